// Dispatcher: hit order, visibility and enabled state, the active object, subtree moves,
// press repeat, dragging and closing, release claiming, hints, keyboard and the flash pulse.
#include "gui_fixture.h"

namespace {

TGUIeWindow* Win(float x, float y, int w, int h, int z = 0) {
  auto* win = new TGUIeWindow(x, y, w, h, -1, nullptr, 2, "", false, false, false);
  win->Z = z;
  return win;
}

class DispatchTest : public GuiTest {};

TEST_F(DispatchTest, FrontmostItemTakesThePressAndZOrdersTheRootList) {
  Recorder rec;
  auto* a = Win(100, 100, 200, 200);
  auto* b = Win(150, 150, 200, 200);
  a->MouseDownEvent = rec.Down("a");
  b->MouseDownEvent = rec.Down("b");
  Gui->Add(a);
  Gui->Add(b);

  // Equal Z: the later item is in front.
  EXPECT_TRUE(Press(200, 200));
  // Only a is under (120, 120).
  EXPECT_TRUE(Press(120, 120));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down b", "down a"}));

  // A higher Z moves a to the front at the next frame.
  a->Z = 5;
  Gui->Render(nullptr, -1);
  EXPECT_EQ(Gui->Get(1), a);
  rec.log.clear();
  Press(200, 200);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down a"}));
}

TEST_F(DispatchTest, OneSortPassPerFrame) {
  // Z 3, 2, 1: one bubble pass from the back moves the smallest all the way to the front of the
  // list, the rest settles on later frames.
  for (int z : {3, 2, 1}) Gui->Add(Win(0, 0, 10, 10, z));
  Gui->Render(nullptr, -1);
  EXPECT_EQ(Gui->Get(0)->Z, 1);
  EXPECT_EQ(Gui->Get(1)->Z, 3);
  EXPECT_EQ(Gui->Get(2)->Z, 2);
  Gui->Render(nullptr, -1);
  EXPECT_EQ(Gui->Get(1)->Z, 2);
  EXPECT_EQ(Gui->Get(2)->Z, 3);
}

TEST_F(DispatchTest, PressFallsThroughElementsWithoutHandlerAndInvisibleOnes) {
  Recorder rec;
  auto* back = Win(0, 0, 500, 500);
  back->MouseDownEvent = rec.Down("back");
  auto* plain = Win(0, 0, 500, 500);  // no press handler
  auto* hidden = Win(0, 0, 500, 500);
  hidden->MouseDownEvent = rec.Down("hidden");
  hidden->SetObjectVisible(false);
  Gui->Add(back);
  Gui->Add(plain);
  Gui->Add(hidden);
  EXPECT_TRUE(Press(10, 10));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down back"}));
  // Outside everything: the map gets it.
  EXPECT_FALSE(Press(700, 700));
}

TEST_F(DispatchTest, DisabledElementStillReceivesThePress) {
  Recorder rec;
  auto* w = Win(0, 0, 50, 50);
  w->ObjectEnabled = false;
  w->MouseDownEvent = rec.Down("w");
  Gui->Add(w);
  EXPECT_TRUE(Press(10, 10));
  EXPECT_EQ(rec.log.size(), 1u);
}

TEST_F(DispatchTest, HitRectangleIncludesRightAndBottomEdge) {
  auto* w = Win(10, 20, 30, 40);
  w->MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  Gui->Add(w);
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{10, 20, true}, {40, 60, true}, {41, 60, false}, {40, 61, false}, {9, 30, false}};
  for (const Case& c : cases) EXPECT_EQ(Press(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(DispatchTest, LastChildThatTakesThePressWins) {
  Recorder rec;
  auto* w = Win(0, 0, 300, 300);
  w->MouseDownEvent = rec.Down("parent");
  auto* c1 = Win(10, 10, 100, 100);
  c1->MouseDownEvent = rec.Down("c1");
  auto* c2 = Win(50, 50, 100, 100);
  c2->MouseDownEvent = rec.Down("c2");
  auto* grandchild = Win(60, 60, 10, 10);  // no handler: c2 keeps it
  c2->container->Add(grandchild);
  w->container->Add(c1);
  w->container->Add(c2);
  Gui->Add(w);
  Press(60, 60);
  Press(20, 20);
  Press(250, 250);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"down c2", "down c1", "down parent"}));
}

TEST_F(DispatchTest, ActiveObjectFollowsPressesOnElementsThatCanBeActive) {
  auto* w = Win(0, 0, 300, 300);
  w->MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  auto* input = new TGUIeLabel(10, 10, 7, "name");
  input->canBeActive = true;
  input->MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  w->container->Add(input);
  Gui->Add(w);
  auto* other = Win(500, 500, 50, 50);
  other->MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  Gui->Add(other);

  Press(12, 12);
  EXPECT_EQ(Gui->activeObject, input);
  // Presses elsewhere (on the GUI or the map) leave it.
  Press(510, 510);
  Press(900, 20);
  EXPECT_EQ(Gui->activeObject, input);
  // Destroying it clears the reference.
  Gui->Remove(w);
  EXPECT_EQ(Gui->activeObject, nullptr);
}

TEST_F(DispatchTest, MovingAParentMovesItsWholeSubtree) {
  auto* w = Win(100, 100, 300, 300);
  auto* child = Win(110, 120, 50, 50);
  auto* grandchild = new TGUIeLabel(115, 125, 7, "x");
  child->container->Add(grandchild);
  w->container->Add(child);
  Gui->Add(w);
  w->SetX(160);
  w->SetY(90);
  EXPECT_FLOAT_EQ(child->X(), 170);
  EXPECT_FLOAT_EQ(child->Y(), 110);
  EXPECT_FLOAT_EQ(grandchild->X(), 175);
  EXPECT_FLOAT_EQ(grandchild->Y(), 115);
}

TEST_F(DispatchTest, VisibilityPropagatesEnabledDoesNot) {
  auto* w = Win(0, 0, 300, 300);
  auto* child = Win(10, 10, 50, 50);
  auto* grandchild = Win(20, 20, 5, 5);
  child->container->Add(grandchild);
  w->container->Add(child);
  Gui->Add(w);
  w->SetObjectVisible(false);
  EXPECT_FALSE(child->ObjectVisible());
  EXPECT_FALSE(grandchild->ObjectVisible());
  w->SetObjectVisible(true);
  EXPECT_TRUE(grandchild->ObjectVisible());
  w->ObjectEnabled = false;
  EXPECT_TRUE(child->ObjectEnabled);
}

TEST_F(DispatchTest, HeldPressRepeatsAfter500ThenEvery100AtThePressPosition) {
  std::vector<std::pair<int, int>> calls;
  auto* b = new TGUIeButton(100, 100, 255, nullptr, 0);
  b->Width = b->Height = 20;
  b->MouseDownEvent = [&](TGUIObject*, int x, int y, TMouseButton, TShiftState) { calls.push_back({x, y}); };
  Gui->Add(b);
  ASSERT_TRUE(Press(105, 106));
  EXPECT_EQ(calls.size(), 1u);
  Gui->MouseMove(300, 300);  // the pointer wanders off; the stored position is used
  Step(499);
  EXPECT_EQ(calls.size(), 1u);
  Step(1);
  EXPECT_EQ(calls.size(), 2u);
  Step(99);
  EXPECT_EQ(calls.size(), 2u);
  Step(1);
  Step(100);
  EXPECT_EQ(calls.size(), 4u);
  for (auto& c : calls) EXPECT_EQ(c, std::make_pair(105, 106));
  Release(300, 300);
  Step(1000);
  EXPECT_EQ(calls.size(), 4u);
  // The next press waits the full 500 ms again.
  Press(105, 106);
  Step(100);
  EXPECT_EQ(calls.size(), 5u);
  Step(400);
  EXPECT_EQ(calls.size(), 6u);
}

TEST_F(DispatchTest, RepeatStopsWhenTheHeldElementIsDestroyed) {
  int calls = 0;
  auto* w = Win(0, 0, 100, 100);
  w->MouseDownEvent = [&](TGUIObject*, int, int, TMouseButton, TShiftState) { ++calls; };
  Gui->Add(w);
  Press(10, 10);
  Gui->Remove(w);
  EXPECT_FALSE(Gui->MousePress.Timer.Enabled());
  Step(600);
  EXPECT_EQ(calls, 1);
}

TEST_F(DispatchTest, HandlerThatDestroysItsOwnWindowIsSafe) {
  auto* w = Win(0, 0, 100, 100);
  w->MouseDownEvent = [](TGUIObject* s, int, int, TMouseButton, TShiftState) { Gui->Remove(s); };
  Gui->Add(w);
  EXPECT_TRUE(Press(10, 10));
  EXPECT_EQ(Gui->Count(), 0);
  EXPECT_EQ(Gui->MousePress.GUIObject, nullptr);
  Step(600);
}

TEST_F(DispatchTest, DraggingByTheTitleStripIsClampedToTheClientArea) {
  auto* w = Win(100, 100, 200, 150);
  auto* child = Win(120, 130, 20, 20);
  w->container->Add(child);
  w->MouseDownEvent = TGUIMouseEvents::DragCloseClick;
  w->MouseUpEvent = TGUIMouseEvents::DragRelease;
  Gui->Add(w);

  // Below the title strip: no drag.
  Press(150, 130);
  EXPECT_FALSE(w->Dragging);
  Release(150, 130);

  Press(150, 110);
  ASSERT_TRUE(w->Dragging);
  Gui->MouseMove(170, 140);
  EXPECT_FLOAT_EQ(w->X(), 120);
  EXPECT_FLOAT_EQ(w->Y(), 130);
  EXPECT_FLOAT_EQ(child->X(), 140);
  // Far right and below: the pointer stops at client size - 40.
  Gui->MouseMove(5000, 5000);
  EXPECT_FLOAT_EQ(w->X(), 120 + (1024 - 40 - 170));
  EXPECT_FLOAT_EQ(w->Y(), 130 + (768 - 40 - 140));
  Gui->MouseMove(-50, -50);
  EXPECT_FLOAT_EQ(w->X(), -50);
  EXPECT_FLOAT_EQ(child->X(), -30);
  Gui->MouseMove(100, 100);
  Release(100, 100);
  EXPECT_FALSE(w->Dragging);
  EXPECT_FLOAT_EQ(w->X(), 50);
}

TEST_F(DispatchTest, ReleaseOutsideTheDraggedWindowStillEndsTheDrag) {
  // Dragged against the right edge the pointer can leave the window (it stops at the client
  // width - 40); the window must not keep following the pointer after the button is up.
  auto* w = Win(700, 100, 200, 150);
  w->MouseDownEvent = TGUIMouseEvents::DragCloseClick;
  w->MouseUpEvent = TGUIMouseEvents::DragRelease;
  Gui->Add(w);
  Press(710, 110);
  Gui->MouseMove(1020, 110);
  EXPECT_FLOAT_EQ(w->X(), 700 + (1024 - 40 - 710));
  Release(1020, 110);
  EXPECT_FALSE(w->Dragging);
  Gui->MouseMove(500, 300);
  EXPECT_FLOAT_EQ(w->X(), 974);
}

TEST_F(DispatchTest, HoldingADragLongerThanTheRepeatDelayDoesNotMakeTheWindowJump) {
  auto* w = Win(100, 100, 200, 150);
  w->MouseDownEvent = TGUIMouseEvents::DragCloseClick;
  w->MouseUpEvent = TGUIMouseEvents::DragRelease;
  Gui->Add(w);
  Press(150, 110);
  Gui->MouseMove(160, 110);
  Step(600);  // the press repeat fires while the window is dragged
  Gui->MouseMove(161, 110);
  EXPECT_FLOAT_EQ(w->X(), 111);
  Release(161, 110);
  EXPECT_FLOAT_EQ(w->X(), 111);
}

TEST_F(DispatchTest, CloseBoxClosesTheWindowAndClearsItsHolder) {
  for (auto handler : {TGUIMouseEvents::TopWindowClick, TGUIMouseEvents::DragCloseClick}) {
    auto* w = Win(100, 100, 200, 150);
    w->MouseDownEvent = handler;
    Gui->Add(w);
    BuyPanel = w;
    Press(100 + 200 - 10, 105);
    EXPECT_EQ(Gui->Count(), 0);
    EXPECT_EQ(BuyPanel, nullptr);
  }
}

TEST_F(DispatchTest, PressOnAWindowBehindRaisesIt) {
  auto* a = Win(100, 100, 200, 150);
  auto* b = Win(150, 150, 200, 150);
  a->MouseDownEvent = TGUIMouseEvents::TopWindowClick;
  b->MouseDownEvent = TGUIMouseEvents::TopWindowClick;
  Gui->Add(a);
  Gui->Add(b);
  Press(110, 110);
  EXPECT_EQ(Gui->Get(1), a);
  EXPECT_EQ(Gui->Count(), 2);
}

TEST_F(DispatchTest, ReleaseGoesToTheButtonUnderThePointerAndResetsEveryButton) {
  Recorder rec;
  auto* w = Win(0, 0, 400, 400);
  w->MouseUpEvent = rec.Up("window");
  auto* b1 = new TGUIeButton(10, 10, 255, nullptr, 0);
  b1->Width = b1->Height = 30;
  b1->MouseUpEvent = rec.Up("b1");
  auto* plain = Win(5, 5, 100, 100);  // a later non-button child over the button
  plain->MouseUpEvent = rec.Up("plain");
  auto* b2 = new TGUIeButton(200, 200, 255, nullptr, 4);
  b2->Width = b2->Height = 30;
  b2->MouseUpEvent = rec.Up("b2");
  w->container->Add(b1);
  w->container->Add(plain);
  w->container->Add(b2);
  Gui->Add(w);

  b1->ImageChangeClickNoSound();
  b1->Pressed = true;
  b2->ImageChangeClickNoSound();
  // Over b1 and plain: the button claimed the release first.
  EXPECT_TRUE(Release(15, 15));
  // Over plain only: no button took it, so plain does.
  Release(80, 80);
  // Over nothing but the window.
  Release(350, 350);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"up b1", "up plain", "up window"}));
  EXPECT_EQ(b1->PatternDisplayed, 0);
  EXPECT_FALSE(b1->Pressed);
  EXPECT_EQ(b2->PatternDisplayed, 4);  // every button is back to normal after a release
}

TEST_F(DispatchTest, ReleaseOverAButtonRunsItEvenWithoutAPressOnIt) {
  Recorder rec;
  auto* b = new TGUIeButton(10, 10, 255, nullptr, 0);
  b->Width = b->Height = 30;
  b->MouseUpEvent = rec.Up("b");
  Gui->Add(b);
  EXPECT_FALSE(Press(500, 500));
  EXPECT_TRUE(Release(20, 20));
  EXPECT_EQ(rec.log.size(), 1u);
  // A disabled button does not run.
  b->SetButtonEnabled(false);
  EXPECT_FALSE(Release(20, 20));
}

TEST_F(DispatchTest, HintShowsAfterTheDelayAndFollowsThePointer) {
  CreateHintTimer();
  auto* back = Win(0, 0, 400, 400);
  back->HintText = "back hint";
  auto* front = Win(50, 50, 100, 100);
  front->HintText = "front hint";
  auto* blank = Win(300, 300, 50, 50);
  blank->HintText = " ";
  Gui->Add(back);
  Gui->Add(front);
  Gui->Add(blank);

  Gui->MouseMove(60, 60);
  Step(499);
  EXPECT_EQ(HintWindow, nullptr);
  Step(1);
  ASSERT_NE(HintWindow, nullptr);
  EXPECT_EQ(HintWindow->messageText, "front hint");
  EXPECT_FLOAT_EQ(HintWindow->X(), 80);
  Gui->MouseMove(70, 75);
  EXPECT_FLOAT_EQ(HintWindow->X(), 90);
  EXPECT_FLOAT_EQ(HintWindow->Y(), 95);

  // A one-blank hint hides the hint behind it.
  Gui->MouseMove(310, 310);
  Step(500);
  EXPECT_EQ(HintWindow, nullptr);

  Gui->MouseMove(10, 10);
  Step(500);
  ASSERT_NE(HintWindow, nullptr);
  EXPECT_EQ(HintWindow->messageText, "back hint");
  EXPECT_EQ(Gui->Count(), 4);  // rebuilt, not piled up
  Step(500);
  EXPECT_EQ(Gui->Count(), 4);

  Gui->showHint = false;
  Step(500);
  EXPECT_EQ(HintWindow, nullptr);
}

TEST_F(DispatchTest, KeysGoToTheActiveObject) {
  std::vector<uint32_t> typed;
  std::vector<uint16_t> downs;
  auto* input = new TGUIeLabel(0, 0, 7, "");
  input->KeyPressEvent = [&](TGUIObject*, uint32_t k) { typed.push_back(k); };
  input->KeyPressAllEvent = [&](TGUIObject*, uint16_t k, TShiftState) { downs.push_back(k); };
  Gui->Add(input);

  Gui->KeyDown(65, 0);  // no active object yet
  Gui->KeyPress('a');
  EXPECT_TRUE(typed.empty());
  EXPECT_TRUE(downs.empty());

  Gui->activeObject = input;
  Gui->KeyDown(37, 0);
  Gui->KeyDown(37, 0);
  Gui->TextInput("é!");
  EXPECT_EQ(typed, (std::vector<uint32_t>{0xE9, '!'}));
  EXPECT_EQ(downs, (std::vector<uint16_t>{37, 37}));
  EXPECT_EQ(Gui->KeyPressList, (std::vector<uint16_t>{65, 37}));
  Gui->KeyUp(65, 0);
  EXPECT_FALSE(Gui->IsKeyDown(65));
  EXPECT_TRUE(Gui->IsKeyDown(37));

  uint32_t key = 0;
  EXPECT_TRUE(Gui->GetKeyPress(key));
  EXPECT_EQ(key, static_cast<uint32_t>('!'));
  EXPECT_FALSE(Gui->GetKeyPress(key));
}

TEST_F(DispatchTest, FlashIsATriangleWaveOnRealTime) {
  std::vector<float> values;
  Gui->Render(nullptr, -1);  // first frame starts the clock
  for (int i = 0; i < 40; ++i) {
    now += 1000 / 30 + (i % 3 == 0 ? 1 : 0);  // 33.3 ms a step
    Gui->Render(nullptr, -1);
    values.push_back(Gui->FlashValue);
  }
  // From 255 down to 100 in steps of 10, then up again.
  EXPECT_FLOAT_EQ(values[0], 255);
  EXPECT_FLOAT_EQ(values[1], 245);
  EXPECT_FLOAT_EQ(values[14], 115);
  EXPECT_FLOAT_EQ(values[15], 100);
  EXPECT_FLOAT_EQ(values[16], 110);
  for (float v : values) {
    EXPECT_GE(v, 100);
    EXPECT_LE(v, 255);
  }
  // Twice the time, twice the steps.
  Gui->FlashValue = 150;
  Gui->FlashDir = 10;
  now += 67;
  Gui->Render(nullptr, -1);
  EXPECT_FLOAT_EQ(Gui->FlashValue, 170);
}

TEST_F(DispatchTest, AWindowRemovedFromItsOwnHandlerGoesWhenTheEventIsOver) {
  // The window's button closes the window; the handler still uses both after asking.
  TGUIeWindow* win = Win(10, 10, 100, 100);
  Gui->Add(win);
  auto* button = new TGUIeButton(20, 20, 255, nullptr, 0);
  button->Width = button->Height = 20;
  win->container->Add(button);
  const uint64_t winSerial = win->Serial(), buttonSerial = button->Serial();
  bool aliveInHandler = false;
  button->MouseUpEvent = [&](TGUIObject* sender, int, int, TMouseButton, TShiftState) {
    Gui->RemoveLater(win);
    Gui->RemoveLater(win);  // asked twice, removed once
    aliveInHandler = TGUIObject::Alive(win, winSerial) && TGUIObject::Alive(sender, buttonSerial);
    EXPECT_FALSE(win->ObjectVisible()) << "hidden at once";
  };
  Press(25, 25);
  EXPECT_TRUE(Release(25, 25));
  EXPECT_TRUE(aliveInHandler);
  EXPECT_FALSE(TGUIObject::Alive(win, winSerial));
  EXPECT_FALSE(TGUIObject::Alive(button, buttonSerial));
  EXPECT_EQ(Gui->Count(), 0);

  // Asked while drawing (or outside any event): gone after the frame; one
  // destroyed meanwhile by someone else is left alone.
  TGUIeWindow* a = Win(0, 0, 10, 10);
  TGUIeWindow* b = Win(0, 0, 10, 10);
  Gui->Add(a);
  Gui->Add(b);
  const uint64_t aSerial = a->Serial();
  Gui->RemoveLater(a);
  Gui->RemoveLater(b);
  Gui->Remove(b);
  EXPECT_TRUE(TGUIObject::Alive(a, aSerial));
  Gui->Render(nullptr, -1);
  EXPECT_FALSE(TGUIObject::Alive(a, aSerial));
  EXPECT_EQ(Gui->Count(), 0);
}

}  // namespace
