// Windows, images, animated images and buttons: construction rules, picture changes, sounds.
#include "gui_fixture.h"

namespace {

// Uses the shared GUI fixture unchanged.
class ElementsTest : public GuiTest {};

TEST_F(ElementsTest, EveryWindowMadeCallsTheAppearSoundHook) {
  // windowSounds counts calls to the appear-sound hook. Constructing a window and calling
  // SetAppearSound each add one.
  windowSounds = 0;
  TGUIeWindow w(0, 0, 10, 10, -1, nullptr, 2, "", false, false, false);
  EXPECT_EQ(windowSounds, 1);
  w.SetAppearSound(1);
  EXPECT_EQ(windowSounds, 2);
  EXPECT_EQ(w.AppearSound(), 1);
}

TEST_F(ElementsTest, ButtonDefaultPatternsFollowTheNormalOne) {
  plat::TImage* img = MakeImage("btn", 20, 10, 16);
  struct Case {
    int normal, hover, clicked, disabled;
    bool enabled;
    // A -1 pattern is derived from the normal one: +1 for hover, +2 for clicked and +3 for
    // disabled, so 8 gives 9, 10 and 11. In the third case the button is disabled from the start
    // and shows its disabled pattern 7.
    int wantHover, wantClicked, wantDisabled, wantShown;
  } cases[] = {
      {8, -1, -1, -1, true, 9, 10, 11, 8},
      {0, 5, -1, 7, true, 5, 2, 7, 0},
      {4, -1, -1, -1, false, 5, 6, 7, 7},
  };
  for (const Case& c : cases) {
    TGUIeButton b(0, 0, 255, img, c.normal, c.hover, c.clicked, c.disabled, false, c.enabled);
    EXPECT_EQ(b.PatternHoover, c.wantHover);
    EXPECT_EQ(b.PatternClicked, c.wantClicked);
    EXPECT_EQ(b.PatternDisabled, c.wantDisabled);
    EXPECT_EQ(b.PatternDisplayed, c.wantShown);
    // The size comes from one pattern of the 20 x 10 image, whatever pattern is chosen.
    EXPECT_EQ(b.Width, 20);
    EXPECT_EQ(b.Height, 10);
  }
}

TEST_F(ElementsTest, ButtonPicturesFollowThePointerAndTheState) {
  auto* b = new TGUIeButton(100, 100, 255, MakeImage("btn", 40, 20, 4), 0);
  b->MouseDownEvent = TGUIMouseEvents::ButtonDown;
  b->MouseUpEvent = [](TGUIObject*, int, int, TMouseButton, TShiftState) {};
  Gui->Add(b);
  // Hovering shows pattern 1, the derived hover pattern for normal 0.
  Gui->MouseMove(110, 110);
  EXPECT_EQ(b->PatternDisplayed, 1);
  Gui->MouseMove(10, 10);
  EXPECT_EQ(b->PatternDisplayed, 0);

  clicks = 0;
  Press(110, 110);
  EXPECT_EQ(b->PatternDisplayed, 2);
  EXPECT_EQ(clicks, 1);
  // ImageChangeClick plays the sound only when the displayed pattern actually changes.
  b->ImageChangeClick();  // already showing the clicked picture: no second sound
  EXPECT_EQ(clicks, 1);
  Gui->MouseMove(10, 10);  // the clicked picture stays while held
  EXPECT_EQ(b->PatternDisplayed, 2);
  Release(10, 10);
  EXPECT_EQ(b->PatternDisplayed, 0);

  // Disabled: never the hover picture, the disabled one after every release.
  b->SetButtonEnabled(false);
  EXPECT_EQ(b->PatternDisplayed, 3);
  Gui->MouseMove(110, 110);
  EXPECT_EQ(b->PatternDisplayed, 3);
  Press(110, 110);
  EXPECT_EQ(b->PatternDisplayed, 3);
  Release(110, 110);
  EXPECT_EQ(b->PatternDisplayed, 3);
}

TEST_F(ElementsTest, StickyButtonThatIsDownShowsClickedAgainOnTheNextMove) {
  // The ninth argument makes the button sticky. Its release handler sets Down, and from then on
  // any pointer move shows the clicked pattern, even far outside the button.
  auto* b = new TGUIeButton(0, 0, 255, MakeImage("btn", 40, 20, 4), 0, -1, -1, -1, true, true);
  b->MouseUpEvent = [](TGUIObject* s, int, int, TMouseButton, TShiftState) {
    static_cast<TGUIeButton*>(s)->Down = true;
  };
  Gui->Add(b);
  Release(5, 5);
  EXPECT_TRUE(b->Down);
  EXPECT_EQ(b->PatternDisplayed, 0);  // the release put it back to normal
  Gui->MouseMove(5, 5);
  EXPECT_EQ(b->PatternDisplayed, 2);
  Gui->MouseMove(300, 300);
  EXPECT_EQ(b->PatternDisplayed, 2);
}

TEST_F(ElementsTest, GenericButtonHandlers) {
  TGUIeButton b(0, 0, 255, MakeImage("btn", 40, 20, 4), 0);
  clicks = 0;
  // ButtonRelease shows the clicked pattern and sets Pressed silently. ButtonReleaseEvent goes
  // back to normal, and only ButtonDownEvent plays the click.
  TGUIMouseEvents::ButtonRelease(&b, 0, 0, plat::mbLeft, 0);
  EXPECT_EQ(b.PatternDisplayed, 2);
  EXPECT_TRUE(b.Pressed);
  EXPECT_EQ(clicks, 0);
  TGUIMouseEvents::ButtonReleaseEvent(&b, 0, 0, plat::mbLeft, 0);
  EXPECT_EQ(b.PatternDisplayed, 0);
  TGUIMouseEvents::ButtonDownEvent(&b, 0, 0, plat::mbLeft, 0);
  EXPECT_EQ(clicks, 1);
  b.ImageChangeNormal();
  b.ObjectEnabled = false;
  // When the button is disabled, ButtonDown leaves the normal pattern in place.
  TGUIMouseEvents::ButtonDown(&b, 0, 0, plat::mbLeft, 0);
  EXPECT_EQ(b.PatternDisplayed, 0);
  // Not a button: nothing happens.
  TGUIeWindow w(0, 0, 1, 1, -1, nullptr, 0, "", false, false, false);
  // A non-button sender is passed to check that the handler tolerates it.
  TGUIMouseEvents::ButtonDown(&w, 0, 0, plat::mbLeft, 0);
}

TEST_F(ElementsTest, ImageSizeComesFromPatternOrFixedSize) {
  plat::TImage* img = MakeImage("img", 64, 32, 2);
  TGUIeImage plain(0, 0, img, 1);
  EXPECT_EQ(plain.Width, 64);
  EXPECT_EQ(plain.fixWidth, 64);
  EXPECT_EQ(plain.fixHeight, 32);
  // A fixed size sets Width and Height but leaves PatternWidth at the image's 64.
  TGUIeImage scaled(0, 0, img, 1, "", false, plat::clWhite, 32, 16);
  EXPECT_EQ(scaled.Width, 32);
  EXPECT_EQ(scaled.Height, 16);
  EXPECT_EQ(scaled.PatternWidth(), 64);
  TGUIeImage missing(0, 0, nullptr, 0);
  EXPECT_EQ(missing.Width, 0);
}

TEST_F(ElementsTest, AnimatedImageCycles) {
  struct Case {
    uint8_t mode;
    int start, count;
    float speed;
    std::vector<int> want;
  } cases[] = {
      {0, 4, 3, 0.5f, {5, 5, 6, 6, 4, 5}},
      {0, 0, 2, 1.0f, {1, 0, 1, 0}},
      {1, 4, 3, 1.0f, {6, 5, 4, 6, 5}},
      {2, 0, 3, 1.0f, {1, 2, 2, 1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    // Mode 0 counts forward and wraps; speed 0.5 changes the frame every second render. Mode 1
    // counts backward, so starting at 4 wraps to 6 first. Mode 2 bounces and shows each end frame
    // twice: 1, 2, 2, 1, 0, 0, 1.
    TGUIeAnimatedImage a(0, 0, nullptr, c.start, c.count, c.speed, c.mode, -1);
    std::vector<int> got;
    for (size_t i = 0; i < c.want.size(); ++i) {
      a.Render(nullptr, -1);
      got.push_back(a.Pattern);
    }
    EXPECT_EQ(got, c.want) << "mode " << int(c.mode);
  }
}

TEST_F(ElementsTest, AnimatedImageAdvancesWhileHiddenAndSwitchesToTheHoverCycle) {
  auto* a = new TGUIeAnimatedImage(0, 0, MakeImage("anim", 10, 10, 8), 0, 4, 1.0f, 0, 4);
  Gui->Add(a);
  // The animation advances while hidden, from 0 to 1.
  a->SetObjectVisible(false);
  a->Render(nullptr, -1);
  EXPECT_EQ(a->Pattern, 1);
  a->SetObjectVisible(true);
  Gui->MouseMove(5, 5);
  EXPECT_TRUE(a->hoover);
  // On hover the phase carries over: phase 1 advances to phase 2 of the 4..7 cycle, which is 6.
  // Two more renders wrap it to 4, and leaving returns phase 0 to the normal cycle, which then
  // advances to 1.
  a->Render(nullptr, -1);
  EXPECT_EQ(a->Pattern, 6);  // same phase in the hover cycle 4..7
  a->Render(nullptr, -1);
  a->Render(nullptr, -1);
  EXPECT_EQ(a->Pattern, 4);
  Gui->MouseMove(50, 50);
  EXPECT_FALSE(a->hoover);
  a->Render(nullptr, -1);
  EXPECT_EQ(a->Pattern, 1);
}

}  // namespace
