// A zoo built from the real content, driven by synthetic platform events: the
// cage tool, enlarging, water, placing, rotating, moving and bulldozing, each
// answered through its confirmation; plus the overlay's verdict per tool.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "platform/bitmap.h"
#include "platform/device.h"
#include "platform/events.h"
#include "shell/input.h"
#include "shell/render.h"
#include "shell/render_scene.h"
#include "sim/cage.h"
#include "sim/zoo_object.h"
#include "world/map_object.h"
#include "world/new_zoo.h"
#include "world/placement.h"

namespace {

// Each test opens a headless zoo from the built content with seed 1, turns confirmation windows on
// and gives the zoo ten million. Tiles are turned into screen points and sent through
// DispatchInput, so every tool takes the same input path as a player's mouse.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
    // Without built content the fixture skips the test, so none of the helpers below ever run on
    // an unopened zoo.
    if (!DataDirUsable(data))
      GTEST_SKIP() << "no built content in " << data
                   << " (build the 'content' target or set FAUNORA_DATA_DIR)";
    THeadlessZooOptions o;
    o.dataDir = data;
    o.seed = 1;
    std::string error;
    ASSERT_TRUE(zoo.Open(o, error)) << error;
    // GuiConfirmWindowsOn, the money and the view are globals that outlive a test, so each one is
    // set here; ConfirmWindowsOff and NotEnoughMoneyIsSaid change them afterwards.
    GuiConfirmWindowsOn = true;
    GameState.money = 10'000'000;
    // Zoom 1 makes ScreenX/ScreenY plain offsets from the view origin, and tile (75, 132) lies
    // among the cells the tests use (x 69..81, y 126..137).
    zoo.SetZoomAndCentre(1.0f, TileCentreWorldX(75, 132), TileCentreWorldY(75, 132));
    // The entrance is read only after the zoo is open; WhatTheCageToolKeepsFree places its
    // rectangles relative to it.
    ex = NewZooEntranceX();
    ey = NewZooEntranceY();
  }
  void TearDown() override {
    // The input state and the confirmation switch are shared globals, so they are reset before the
    // zoo closes and cannot leak into the next test.
    GuiConfirmWindowsOn = true;
    ResetInputState();
    zoo.Close();
  }

  static int ScreenX(int x, int y) {
    // World centre of the tile minus the view origin, scaled by the zoom and truncated towards
    // zero; at zoom 1 a centre 40 world pixels right of ViewX gives screen x 40.
    return static_cast<int>((TileCentreWorldX(x, y) - ViewX) * CurrentZoom);
  }
  static int ScreenY(int x, int y) {
    return static_cast<int>((TileCentreWorldY(x, y) - ViewY) * CurrentZoom);
  }

  void Send(plat::TEventType type, int sx, int sy, plat::TMouseButton b = plat::mbLeft) {
    plat::TEvent e;
    e.type = type;
    e.x = sx;
    e.y = sy;
    // The button defaults to the left one; the event goes to DispatchInput directly, not through a
    // main window.
    e.button = b;
    DispatchInput(e);
  }
  // Press on one cell, move to another, release there.
  void Drag(int x1, int y1, int x2, int y2) {
    // The move comes before the press so the hover cell is already the start cell when the button
    // goes down.
    Send(plat::TEventType::MouseMove, ScreenX(x1, y1), ScreenY(x1, y1));
    Send(plat::TEventType::MouseDown, ScreenX(x1, y1), ScreenY(x1, y1));
    Send(plat::TEventType::MouseMove, ScreenX(x2, y2), ScreenY(x2, y2));
    Send(plat::TEventType::MouseUp, ScreenX(x2, y2), ScreenY(x2, y2));
  }
  // A click is a drag of zero length: press and release on the same cell.
  void Click(int x, int y) { Drag(x, y, x, y); }
  // Presses a dialog button.
  void Press(TGUIObject* button) {
    ASSERT_NE(button, nullptr);
    // The button's centre in screen coordinates, from its position plus half its size.
    const int bx = static_cast<int>(button->X()) + button->Width / 2;
    const int by = static_cast<int>(button->Y()) + button->Height / 2;
    Send(plat::TEventType::MouseDown, bx, by);
    Send(plat::TEventType::MouseUp, bx, by);
  }
  void AnswerYes() {
    // Only a TGUIpConfirmBuy counts as a confirmation; after the press the window must be gone, so
    // a dialog left open fails here.
    auto* dlg = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
    ASSERT_NE(dlg, nullptr) << "a confirmation is open";
    Press(dlg->yesButton);
    EXPECT_EQ(ConfirmWindow, nullptr);
  }
  void AnswerNo() {
    auto* dlg = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
    ASSERT_NE(dlg, nullptr) << "a confirmation is open";
    Press(dlg->noButton);
    EXPECT_EQ(ConfirmWindow, nullptr);
  }
  std::string MessageText() {
    auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
    // With no message box open this gives an empty string, so a comparison fails with visible text
    // instead of dereferencing null.
    return box ? box->FMessageText : std::string();
  }
  void DismissMessage() {
    auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
    ASSERT_NE(box, nullptr);
    Press(box->yesButton);
    EXPECT_EQ(MessageBoxWindow, nullptr);
  }
  void NoTool() {
    // Every tool selection is cleared (-1, empty soil, false flags), so the tool a step sets next
    // does not mix with the one before.
    PlaceObjectNum = -1;
    SoilTypeName.clear();
    FenceNum = -1;
    WaterMode = BulldozeObjects = BulldozeCages = false;
  }
  int CageFence() const {
    // The first fence definition other than MainFenceNum, the fence used with the "zoo" soil for
    // the grounds; -1 when there is none.
    for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i)
      if (ZooObjectDefs[static_cast<size_t>(i)].ObjectType == otFence && i != MainFenceNum) return i;
    return -1;
  }
  int DefByCategory(const std::string& category) const {
    for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
      const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
      // The first 1 x 1 definition of the category that is not a guest spawn, so a single click
      // covers the whole object; -1 when none matches.
      if (d.Category == category && d.RoomW == 1 && d.RoomH == 1 && d.ObjectType != otGuestSpawn) return i;
    }
    return -1;
  }
  static TMap& Cell(int x, int y) { return ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
  // Scans the whole map and counts the cells carrying the cage ID; a removed cage gives 0.
  static int CageCells(int id) {
    int n = 0;
    for (const auto& col : ZooMap)
      for (const TMap& c : col) n += c.properties.cageID == id;
    return n;
  }

  THeadlessZoo zoo;
  int ex = 0, ey = 0;
};

TEST_F(SessionTest, ToolsEndToEnd) {
  const int fence = CageFence();
  ASSERT_GE(fence, 0);
  const int64_t fencePrice = ZooObjectDefs[static_cast<size_t>(fence)].Price;

  // 1. A new 4 x 4 cage; saying no first leaves nothing behind.
  SoilTypeName = "Africa";
  FenceNum = fence;
  Drag(69, 126, 72, 129);
  ASSERT_NE(ConfirmWindow, nullptr) << MessageText();
  // The cage list already holds one entry at the start (NotEnoughMoneyIsSaid also expects 1), so a
  // count of 1 means nothing was added.
  EXPECT_EQ(CageList->Count(), 1) << "no record is made before the player says yes";
  AnswerNo();
  EXPECT_EQ(CageList->Count(), 1);
  // Answering no also clears the target cell.
  EXPECT_EQ(TargetCellX, -1);

  int64_t money = GameState.money;
  Drag(69, 126, 72, 129);
  ASSERT_NE(ConfirmWindow, nullptr);
  // BuildCageID is set while the question is open, so it is read before the answer.
  const int cageID = BuildCageID;
  AnswerYes();
  ASSERT_EQ(CageList->Count(), 2);
  EXPECT_EQ(CageList->GetItem(1)->properties.cageID, cageID);
  // The drag (69, 126)-(72, 129) spans 4 x 4 = 16 cells.
  EXPECT_EQ(CageCells(cageID), 16);
  EXPECT_EQ(Cell(70, 127).properties.SoilType(), "Africa");
  EXPECT_LT(GameState.money, money);
  EXPECT_EQ((money - GameState.money) % fencePrice, 0) << "paid per fence cell";

  // 2. Enlarged downwards by three rows.
  money = GameState.money;
  // The drag starts on the cage's last row, 129, and reaches row 132, so the cage becomes 4 x 7 =
  // 28 cells (rows 126..132).
  Drag(69, 129, 72, 132);
  ASSERT_NE(ConfirmWindow, nullptr) << MessageText();
  EXPECT_EQ(BuildCageID, cageID) << "the drag touches the cage, so it is enlarged";
  AnswerYes();
  EXPECT_EQ(CageList->Count(), 2);
  EXPECT_EQ(CageCells(cageID), 28);
  EXPECT_LT(GameState.money, money);

  // 3. Water inside the cage.
  NoTool();
  WaterMode = true;
  // Water is chosen by WaterMode together with WaterNum as the object to place.
  PlaceObjectNum = WaterNum;
  money = GameState.money;
  Drag(70, 127, 71, 128);
  ASSERT_NE(ConfirmWindow, nullptr) << MessageText();
  AnswerYes();
  // The 2 x 2 drag (70, 127)-(71, 128) inside the cage gives four water entries.
  EXPECT_EQ(WaterList->Count(), 4);
  EXPECT_LT(GameState.money, money);

  // 4. An object on the zoo grounds.
  NoTool();
  const int bench = DefByCategory("Scenery Items");
  ASSERT_GE(bench, 0);
  PlaceObjectNum = bench;
  PlaceRotation = 0;
  Click(79, 133);
  ASSERT_NE(ConfirmWindow, nullptr) << MessageText();
  AnswerYes();
  // The new object is found through the map cell it was placed on.
  TZooObject* placed = Cell(79, 133).ZooObject;
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->properties.ZooObjectNum, bench);

  // 5. A second one turned.
  const TZooObjectData& bd = ZooObjectDefs[static_cast<size_t>(bench)];
  // Rotation 1 selects the definition's second image, ImageStart + 1; the check runs only when the
  // definition has more than one image.
  PlaceRotation = 1;
  Click(79, 135);
  AnswerYes();
  TZooObject* turned = Cell(79, 135).ZooObject;
  ASSERT_NE(turned, nullptr);
  if (bd.ImageCount > 1) {
    EXPECT_EQ(turned->PatternIndex, 1 + bd.ImageStart);
  }

  // Placing outside the grounds is refused with the code's message.
  Click(20, 20);
  // Cell (20, 20) is refused without a question; the message is dismissed so no box stays open for
  // the next step.
  EXPECT_EQ(ConfirmWindow, nullptr);
  EXPECT_EQ(MessageText(), Translator.GetTR("[MESSAGE zoo object put 1]"));
  DismissMessage();

  // 6. Moving the first object.
  NoTool();
  // StartMoveZooObject takes the object's index in the list, not a pointer.
  StartMoveZooObject(ZooObjectList->IndexOf(placed));
  ASSERT_GE(MovingZooObject, 0);
  Click(81, 137);
  ASSERT_NE(ConfirmWindow, nullptr) << MessageText();
  AnswerYes();
  // A finished move sets MovingZooObject back to -1 and leaves the old cell empty.
  EXPECT_EQ(MovingZooObject, -1);
  EXPECT_EQ(Cell(81, 137).ZooObject, placed);
  EXPECT_EQ(Cell(79, 133).ZooObject, nullptr);

  // 7. Bulldozing both objects.
  BulldozeObjects = true;
  // The rectangle (79, 135)-(81, 137) holds the turned object at (79, 135) and the moved one at
  // (81, 137), so one drag removes both.
  Drag(79, 135, 81, 137);
  ASSERT_NE(ConfirmWindow, nullptr) << MessageText();
  AnswerYes();
  EXPECT_EQ(Cell(81, 137).ZooObject, nullptr);
  EXPECT_EQ(Cell(79, 135).ZooObject, nullptr);

  // 8. Bulldozing the cage (its water first goes with the objects).
  NoTool();
  BulldozeObjects = true;
  Drag(70, 127, 71, 128);
  // The object bulldozer's question is answered only if one opened, so the step passes whether or
  // not water counts for it.
  if (ConfirmWindow) AnswerYes();
  NoTool();
  BulldozeCages = true;
  // The cage bulldozer's drag covers the whole enlarged cage, x 69..72, y 126..132.
  Drag(69, 126, 72, 132);
  ASSERT_NE(ConfirmWindow, nullptr) << MessageText();
  AnswerYes();
  EXPECT_EQ(CageCells(cageID), 0);
}

// The cage tool keeps the whole new cage free, its fence cells and corners
// included, while the cells around it may hold anything; and the zoo grounds
// cannot be taken past the entrance row, so the main entrance stays.
TEST_F(SessionTest, WhatTheCageToolKeepsFree) {
  const int fence = CageFence();
  // The default pathway runs along x = ex from ey - 10 to the entrance.
  struct Case {
    const char* what;
    const char* soil;
    int fence;
    int x1, y1, x2, y2;
    const char* refusal;  // nullptr: the tool asks
  };
  // The first case puts the pathway (x = ex) on the cage's left side and is refused; the third
  // starts at ex + 1, so the pathway lies just outside and the tool asks. The last one reaches row
  // ey + 1, past the entrance row.
  const Case cases[] = {
      {"the pathway along a side", "Africa", fence, ex, ey - 9, ex + 3, ey - 6, "[MESSAGE build cage 3]"},
      {"the pathway's end on a corner", "Africa", fence, ex, ey - 13, ex + 3, ey - 10,
       "[MESSAGE build cage 3]"},
      {"the pathway beside the cage", "Africa", fence, ex + 1, ey - 9, ex + 4, ey - 6, nullptr},
      {"the grounds over the entrance row", "zoo", MainFenceNum, ex - 5, ey - 5, ex + 5, ey + 1,
       "[MESSAGE build cage 1]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoTool();
    SoilTypeName = c.soil;
    FenceNum = c.fence;
    Drag(c.x1, c.y1, c.x2, c.y2);
    if (c.refusal) {
      EXPECT_EQ(ConfirmWindow, nullptr);
      EXPECT_EQ(MessageText(), Translator.GetTR(c.refusal));
      if (MessageBoxWindow) DismissMessage();
    } else {
      EXPECT_NE(ConfirmWindow, nullptr) << MessageText();
      // Answering no keeps the map unchanged, so each case meets the same pathway and gates.
      if (ConfirmWindow) AnswerNo();
    }
  }
  // Afterwards the pathway cells ey - 10..ey and the three visible gates must still be in place:
  // no case built over them.
  for (int y = ey - 10; y <= ey; ++y) {
    ASSERT_NE(Cell(ex, y).ZooObject, nullptr) << y;
    EXPECT_EQ(Cell(ex, y).ZooObject->properties.ZooObjectNum, DefaultPathwayNum) << y;
  }
  for (int x = ex - 1; x <= ex + 1; ++x) {
    const TMapObject* gate = Cell(x, ey).MapObject;
    ASSERT_NE(gate, nullptr) << x;
    EXPECT_TRUE(gate->properties.gate && gate->Visible) << x;
  }
}

TEST_F(SessionTest, CageOverTwoCagesBuildsNothing) {
  SoilTypeName = "Africa";
  FenceNum = CageFence();
  // Two 3 x 3 cages, x 68..70 and x 74..76, leave columns 71..73 free between them for the drag
  // below.
  Drag(68, 126, 70, 128);
  AnswerYes();
  Drag(74, 126, 76, 128);
  if (ConfirmWindow) AnswerYes();
  // The count is taken after both cages exist, so an unchanged count shows the refused drag added
  // nothing.
  const int cages = CageList->Count();
  // The drag's ring meets both cages.
  Drag(71, 127, 73, 127);
  EXPECT_EQ(ConfirmWindow, nullptr);
  EXPECT_EQ(MessageText(), Translator.GetTR("[MESSAGE build cage 4]")) << "a corner of the ring lies in another cage";
  EXPECT_EQ(CageList->Count(), cages);
}

TEST_F(SessionTest, NotEnoughMoneyIsSaid) {
  // With no money the cage tool refuses before asking, and the cage list keeps its single starting
  // entry.
  GameState.money = 0;
  SoilTypeName = "Africa";
  FenceNum = CageFence();
  Drag(69, 126, 72, 129);
  EXPECT_EQ(ConfirmWindow, nullptr);
  EXPECT_EQ(MessageText(), Translator.GetTR("[MESSAGE not enought money to build cage]"));
  EXPECT_EQ(CageList->Count(), 1);
}

TEST_F(SessionTest, AClickWhileAskingOpensNoSecondDialog) {
  PlaceObjectNum = DefByCategory("Scenery Items");
  Click(79, 133);
  TGUIeWindow* first = ConfirmWindow;
  ASSERT_NE(first, nullptr);
  // A second click while the first question is open neither replaces the dialog nor moves the
  // target from 79.
  Click(80, 133);
  EXPECT_EQ(ConfirmWindow, first);
  EXPECT_EQ(TargetCellX, 79);
}

// The overlay's verdict for each tool on a free and a refused place.
TEST_F(SessionTest, OverlayValidityPerTool) {
  const int fence = CageFence();
  const int bench = DefByCategory("Scenery Items");
  TCell tree{-1, -1};
  // Finds a forest object in the 60 x 60 corner; the break leaves only the inner loop, and the
  // outer condition tree.x < 0 then stops the outer one.
  for (int x = 0; x < 60 && tree.x < 0; ++x)
    for (int y = 0; y < 60; ++y)
      if (Cell(x, y).ZooObject && Cell(x, y).ZooObject->properties.ZooObjectNum == ForestNum) {
        tree = {x, y};
        break;
      }
  ASSERT_GE(tree.x, 0);
  struct Case {
    const char* name;
    std::function<void()> tool;
    int x, y;
    bool blocked;
  };
  // Each case sets its tool and the target cell directly, without input events, then reads
  // ComputeOverlayArea; the area's cx must be the target's x.
  const Case cases[] = {
      {"one cell is too small for a cage", [&] { SoilTypeName = "Africa", FenceNum = fence; }, 70, 128, true},
      {"cage in the forest", [&] { SoilTypeName = "Africa", FenceNum = fence; }, 20, 20, true},
      {"water without a cage", [] { WaterMode = true; }, 70, 128, true},
      {"object on the grounds", [&] { PlaceObjectNum = bench; }, 79, 133, false},
      {"object on the pathway", [&] { PlaceObjectNum = bench; }, 75, 133, true},
      {"object in the forest", [&] { PlaceObjectNum = bench; }, 20, 20, true},
      {"object bulldozer on the grounds", [] { BulldozeObjects = true; }, 79, 133, false},
      {"object bulldozer on a tree", [] { BulldozeObjects = true; }, tree.x, tree.y, true},
      {"cage bulldozer on plain grounds", [] { BulldozeCages = true; }, 79, 133, false},
  };
  for (const Case& c : cases) {
    NoTool();
    c.tool();
    TargetCellX = c.x;
    TargetCellY = c.y;
    const TOverlayArea a = ComputeOverlayArea();
    EXPECT_EQ(a.blocked, c.blocked) << c.name;
    EXPECT_EQ(a.cx, c.x) << c.name;
  }
  // The target is cleared so no overlay is left pointing at the last case's cell.
  TargetCellX = TargetCellY = -1;
}

TEST_F(SessionTest, OverlayAreaPriceAndFootprint) {
  const int fence = CageFence();
  SoilTypeName = "Africa";
  FenceNum = fence;
  Send(plat::TEventType::MouseMove, ScreenX(69, 126), ScreenY(69, 126));
  // The button stays down, so the overlay shows the drag in progress, (69, 126)-(72, 129).
  Send(plat::TEventType::MouseDown, ScreenX(69, 126), ScreenY(69, 126));
  Send(plat::TEventType::MouseMove, ScreenX(72, 129), ScreenY(72, 129));
  TOverlayArea a = ComputeOverlayArea();
  EXPECT_EQ(a.Cells(), 16);
  EXPECT_FALSE(a.blocked);
  // A 4 x 4 cage has 16 - 2 x 2 = 12 fence cells, since only its inner 2 x 2 holds no fence.
  EXPECT_EQ(a.price, 12 * ZooObjectDefs[static_cast<size_t>(fence)].Price)
      << "a 4 x 4 cage has 12 fence cells";
  // The overlay draws the area: the marker covers the dragged cells.
  zoo.RenderFrame();
  plat::TBitmap overlay;
  // The overlay target is read back: a pixel inside the dragged area must be drawn (alpha above
  // 0), and one at (66, 122), outside it, must stay clear.
  ASSERT_TRUE(zoo.Device().ReadPixels(kTargetOverlay, overlay));
  EXPECT_GT(plat::ColorA(overlay.Pixel(ScreenX(70, 127), ScreenY(70, 127))), 0);
  EXPECT_EQ(plat::ColorA(overlay.Pixel(ScreenX(66, 122), ScreenY(66, 122))), 0);
  // The release opens the question, which is answered no so nothing is built.
  Send(plat::TEventType::MouseUp, ScreenX(72, 129), ScreenY(72, 129));
  if (ConfirmWindow) AnswerNo();

  // A placed object's area is its footprint from the current cell.
  NoTool();
  // The first definition larger than 1 x 1 is used; the overlay's width and height, counting both
  // ends, must equal its RoomW and RoomH.
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if (d.RoomW > 1 || d.RoomH > 1) {
      PlaceObjectNum = i;
      TargetCellX = 78;
      TargetCellY = 130;
      a = ComputeOverlayArea();
      EXPECT_EQ(a.x2 - a.x1 + 1, d.RoomW);
      EXPECT_EQ(a.y2 - a.y1 + 1, d.RoomH);
      break;
    }
  }
  TargetCellX = TargetCellY = -1;
}

}  // namespace

namespace {

// With confirmation windows switched off, questions answer themselves and
// refusals stay silent; "not enough money" is still said.
TEST_F(SessionTest, ConfirmWindowsOff) {
  // Restored to true in TearDown.
  GuiConfirmWindowsOn = false;
  PlaceObjectNum = DefByCategory("Scenery Items");
  Click(79, 133);
  EXPECT_EQ(ConfirmWindow, nullptr);
  EXPECT_NE(Cell(79, 133).ZooObject, nullptr) << "bought at once";
  // A refused place gives no message box while confirmations are off.
  Click(20, 20);
  EXPECT_EQ(MessageBoxWindow, nullptr) << "a refusal is not shown";
  GameState.money = 0;
  // With money at 0 the purchase is refused, and this message is shown even with confirmations
  // off.
  Click(80, 133);
  EXPECT_EQ(MessageText(), Translator.GetTR("[MESSAGE not enought money to buy item]"));
}

}  // namespace
