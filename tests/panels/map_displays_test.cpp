// The map displays: the three coverage overlays, the map tint, the selected
// object's panel with its move and rotate buttons, the points coins of objects
// and animals, the animals' need bubbles and the research panels over
// research buildings.
#include "panels/map_displays.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/animal_lock.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/markers.h"
#include "core/sprite_base.h"
#include "core/view.h"
#include "panels/hud.h"
#include "panels/panels_fixture.h"
#include "shell/input.h"
#include "sim/animal.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"

namespace {

using MapDisplaysTest = PanelsTest;

// Finds the first two single-cell scenery definitions (the first match goes to a, the second to b,
// and the loop stops once b is set). It gives them 60 and 50 points and then checks that the
// scenery overlay adds overlapping levels and caps the sum at 100.
TEST_F(MapDisplaysTest, SceneryCoverageAddsUpToAHundred) {
  int a = -1, b = -1;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()) && b < 0; ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    // Only 1x1 scenery qualifies, so placing an object on one cell fills its whole footprint and
    // the reach counts from that cell.
    if (d.ObjectType != otSee || d.RoomW != 1 || d.RoomH != 1) continue;
    (a < 0 ? a : b) = i;
  }
  ASSERT_GE(b, 0);
  TZooObjectData& da = ZooObjectDefs[static_cast<size_t>(a)];
  TZooObjectData& db = ZooObjectDefs[static_cast<size_t>(b)];
  // The definitions are edited in place, so copies are kept to put them back once the checks are
  // done.
  const TZooObjectData keepA = da, keepB = db;
  da.Points = 60;
  db.Points = 50;
  // With reach 2 and the objects at x 79 and 81 on row 133, x 77 is reached only from 79, x 83
  // only from 81, and x 80 from both, where 60 + 50 = 110 caps to 100.
  da.range = db.range = 2;
  ASSERT_NE(Put(a, 79, 133), nullptr);
  ASSERT_NE(Put(b, 81, 133), nullptr);
  // The overlay is built when the toggle goes on; the second click on the same button below takes
  // the levels and the sprites down again.
  Click(Hud.DecorationsVisibilityButton);
  EXPECT_EQ(Cell(80, 134).properties.markerLevel, 100) << "60 and 50 where both reach, capped";
  EXPECT_EQ(Cell(77, 133).properties.markerLevel, 60) << "only the first reaches";
  EXPECT_EQ(Cell(83, 133).properties.markerLevel, 50) << "only the second reaches";
  ASSERT_NE(Cell(77, 133).MarkerObject[0], nullptr);
  EXPECT_EQ(Cell(77, 133).MarkerObject[0]->Alpha, 160) << "level + 100";
  EXPECT_EQ(Cell(77, 133).MarkerObject[0]->PatternIndex, 1);
  EXPECT_EQ(Cell(20, 20).properties.markerLevel, 0) << "the forest is no zoo ground";
  EXPECT_GT(MarkerList->Count(), 0);
  // Switched off: the levels go, the sprites with them.
  Click(Hud.DecorationsVisibilityButton);
  EXPECT_EQ(MarkerList->Count(), 0);
  EXPECT_EQ(Cell(80, 134).properties.markerLevel, 0);
  EXPECT_EQ(Cell(80, 134).MarkerObject[0], nullptr);
  da = keepA;
  db = keepB;
}

// The vendor overlay stores a bit mask in markerLevel, one bit per need served, and one marker
// sprite slot per kind: the checks show food in slot 0 and water in slot 1.
TEST_F(MapDisplaysTest, VendorCoverageSetsOneBitPerKind) {
  const int food = DefNamed("Snackbar"), drinks = DefNamed("Drinks Stand"),
            centre = DefNamed("Visitor Centre");
  ASSERT_GE(food, 0);
  ASSERT_GE(drinks, 0);
  ASSERT_GE(centre, 0);
  // The two snackbars overlap at (79,134); OR-ing the same bit twice still gives kCoverFood,
  // unlike the scenery overlay, which sums.
  Put(food, 79, 133);
  Put(food, 80, 135);
  Click(Hud.VendorVisibilityButton);
  EXPECT_EQ(Cell(79, 134).properties.markerLevel, kCoverFood) << "two food stands set the food bit once";
  ASSERT_NE(Cell(79, 134).MarkerObject[0], nullptr);
  EXPECT_EQ(Cell(79, 134).MarkerObject[1], nullptr);
  Put(drinks, 81, 133);
  // Put runs no frame, so the overlays are rebuilt explicitly before the cells are read.
  RefreshOverlays();
  EXPECT_EQ(Cell(80, 134).properties.markerLevel, kCoverFood | kCoverWater);
  EXPECT_NE(Cell(80, 134).MarkerObject[1], nullptr);
  EXPECT_EQ(Cell(80, 134).MarkerObject[1]->PatternIndex, 1);
  // A cage's water and food places serve no guest.
  BulldozeZooObjects({79, 133, 81, 135});
  RefreshOverlays();
  EXPECT_EQ(MarkerList->Count(), 0);
  // A cage with a pond and a hay place: if either counted as a stand, the marker list would fill
  // again after the refresh.
  ASSERT_TRUE(BuildCage({69, 126, 73, 130}, "Africa", DefNamed("Log Fence"), "c").Done());
  ASSERT_TRUE(FormWater({70, 127, 71, 128}).Done());
  Put(DefNamed("Hay"), 72, 129);
  RefreshOverlays();
  EXPECT_EQ(MarkerList->Count(), 0) << "water and hay are no stands";
  // The visitor centre serves every need.
  Put(centre, 78, 128);
  RefreshOverlays();
  // One building sets all four bits at once, at (79,130), a cell near its placement at (78,128).
  EXPECT_EQ(Cell(79, 130).properties.markerLevel, kCoverFood | kCoverWater | kCoverGift | kCoverToilet);
}

// Coverage is drawn for the definition in PlaceObjectNum as if it stood at the hovered cell, or at
// the target cell when one is set; -1 in the target means none.
TEST_F(MapDisplaysTest, TheItemBeingPlacedShowsItsCoverage) {
  const int food = DefNamed("Snackbar");
  Click(Hud.VendorVisibilityButton);
  EXPECT_EQ(MarkerList->Count(), 0);
  // Nothing is built here: the overlay reads the tool state alone, which is why the globals are
  // reset to -1 at the end.
  PlaceObjectNum = food;
  HoverCellX = 79;
  HoverCellY = 133;
  RefreshOverlays();
  EXPECT_EQ(Cell(80, 134).properties.markerLevel, kCoverFood) << "at the hovered cell";
  TargetCellX = 70;
  TargetCellY = 128;
  RefreshOverlays();
  EXPECT_EQ(Cell(80, 134).properties.markerLevel, 0) << "a pending target wins";
  // (71,129) lies one cell diagonally from the target (70,128), just as (80,134) lies from the
  // hover (79,133).
  EXPECT_EQ(Cell(71, 129).properties.markerLevel, kCoverFood);
  TargetCellX = TargetCellY = -1;
  PlaceObjectNum = -1;
}

// The cage overlay hides each cage cell's ground and marks the cell: level 255 with pattern 0
// where it is unseen, any other positive level with pattern 1 where guests can see it.
TEST_F(MapDisplaysTest, CageViewMarksWhatGuestsSee) {
  // A cage beside the entrance path and one far from any path.
  const TActionResult near = BuildCage({76, 128, 79, 131}, "Africa", DefNamed("Log Fence"), "near");
  ASSERT_TRUE(near.Done()) << near.message;
  // Every cell from (76,128) to (79,131), sixteen in all, must carry this one cage ID.
  const int nearID = Cell(77, 129).properties.cageID;
  Click(Hud.CageVisibilityButton);
  ASSERT_GT(MarkerList->Count(), 0);
  int seen = 0, unseen = 0;
  for (int x = 76; x <= 79; ++x)
    for (int y = 128; y <= 131; ++y) {
      ASSERT_EQ(Cell(x, y).properties.cageID, nearID);
      const int level = Cell(x, y).properties.markerLevel;
      EXPECT_GT(level, 0);
      EXPECT_FALSE(MapGround[x][y].ground->Visible) << "the cage's ground is hidden";
      (level == 255 ? unseen : seen) += 1;
      ASSERT_NE(Cell(x, y).MarkerObject[0], nullptr);
      EXPECT_EQ(Cell(x, y).MarkerObject[0]->PatternIndex, level == 255 ? 0 : 1);
    }
  EXPECT_GT(seen, 0) << "the path runs beside the cage";
  // Off again: the ground comes back.
  Click(Hud.CageVisibilityButton);
  EXPECT_TRUE(MapGround[77][129].ground->Visible);
  EXPECT_EQ(Cell(77, 129).MarkerObject[0], nullptr);
  (void)unseen;
}

// From the table: mode 1 dims cage cells and the forest, mode 2 dims the open grounds and the
// forest, mode 3 dims only the forest, and mode 0 dims nothing. A dimmed ground has red 180, an
// undimmed one 255.
TEST_F(MapDisplaysTest, TintDimsWhereTheItemMayNotGo) {
  ASSERT_TRUE(BuildCage({69, 126, 72, 129}, "Africa", DefNamed("Log Fence"), "c").Done());
  struct Case {
    uint8_t mode;
    int x, y;
    bool dims;
  };
  const Case cases[] = {
      {1, 79, 133, false}, {1, 70, 127, true},  {1, 20, 20, true},  // outside cages
      {2, 79, 133, true},  {2, 70, 127, false}, {2, 20, 20, true},  // into cages
      {3, 79, 133, false}, {3, 70, 127, false}, {3, 20, 20, true},  // construction
      {0, 20, 20, false},
  };
  // The modes run one after another on the same map, so each ApplyMapTint must also undo the
  // previous mode's dimming; the last case checks that the forest returns to red 255.
  for (const Case& c : cases) {
    ApplyMapTint(c.mode);
    EXPECT_EQ(MapTintDims(c.x, c.y), c.dims) << "mode " << int(c.mode) << " at " << c.x << "," << c.y;
    EXPECT_EQ(MapGround[c.x][c.y].ground->Red, c.dims ? 180 : 255);
  }
}

// Looks for a 1x1 scenery item drawn in two or four rotations, so that the rotate button visibly
// changes its pattern index.
TEST_F(MapDisplaysTest, TheSelectedObjectsPanel) {
  int rotating = -1;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()) && rotating < 0; ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if ((d.imageType == itRotate2 || d.imageType == itRotate4) && d.Category == "Scenery Items" &&
        d.RoomW == 1 && d.RoomH == 1)
      rotating = i;
  }
  ASSERT_GE(rotating, 0);
  TZooObject* object = Put(rotating, 79, 133, 0);
  ASSERT_NE(object, nullptr);
  // A click on the object selects it and opens its panel over it.
  ClickCell(79, 133);
  ASSERT_EQ(SelectedZooObject, object);
  TGUIeWindow* panel = ObjectDisplayWindow();
  ASSERT_NE(panel, nullptr);
  // The panel sits 70 pixels left of and above the object's screen position, rounded; e.g. object
  // x 1000 with ViewX 800 gives panel x 130.
  EXPECT_EQ(panel->X(), std::round((object->X - ViewX) - 70));
  EXPECT_EQ(panel->Y(), std::round((object->Y - ViewY) - 70));
  TGUIeButton* move = nullptr;
  TGUIeButton* rotate = nullptr;
  // The two buttons are told apart by their normal pattern: 32 marks move, and any other button is
  // taken as rotate.
  for (int i = 0; i < panel->container->Count(); ++i)
    if (auto* b = dynamic_cast<TGUIeButton*>(panel->container->Get(i)))
      (b->PatternNormal == 32 ? move : rotate) = b;
  ASSERT_NE(move, nullptr);
  ASSERT_NE(rotate, nullptr);
  // Move sits 80 below the panel's top edge, and rotate sits 35 right of its left edge.
  EXPECT_EQ(move->Y(), panel->Y() + 80);
  EXPECT_EQ(rotate->X(), panel->X() + 35);
  // The panel follows the view.
  SetView(ViewXf + 40, ViewYf);
  Frame();
  EXPECT_EQ(panel->X(), std::round((object->X - ViewX) - 70));
  // Rotate turns the object.
  const int before = object->PatternIndex;
  Click(rotate);
  EXPECT_NE(object->PatternIndex, before);
  // Move lifts it; the panel closes.
  Click(move);
  // A move is recorded as the object's index in ZooObjectList, and lifting the object drops the
  // selection; CancelZooObjectMove then sets it back down.
  EXPECT_EQ(MovingZooObject, ZooObjectList->IndexOf(object));
  EXPECT_EQ(ObjectDisplayWindow(), nullptr);
  EXPECT_EQ(SelectedZooObject, nullptr);
  CancelZooObjectMove();
  // Pathways and the forest open no panel.
  ClickCell(75, 133);
  EXPECT_EQ(ObjectDisplayWindow(), nullptr);
}

// The coin centres on the sprite: the drawn x plus half the pattern width, less 17. E.g. drawn x
// 500 with width 64 gives 500 + 32 - 17 = 515.
TEST_F(MapDisplaysTest, CoinsCollectThePoints) {
  TZooObject* stand = Put(DefNamed("Snackbar"), 79, 133);
  ASSERT_NE(stand, nullptr);
  stand->properties.collectedPoints = 250;
  Click(Hud.CollectedPointsButton);
  TGUIeWindow* coin = PointsCoin(stand->properties.ID);
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->ObjectVisible());
  const float x = std::round((stand->X + stand->OffsetX - ViewX + stand->PatternWidth() / 2.0f - 17));
  EXPECT_EQ(coin->X(), x);
  TGUIeLabel* number = nullptr;
  for (int i = 0; i < coin->container->Count(); ++i)
    if (auto* l = dynamic_cast<TGUIeLabel*>(coin->container->Get(i))) number = l;
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->OutText(), "250");
  const int64_t money = GameState.money;
  // The coin's first child is its button; the click moves the 250 points into money and zeroes the
  // store. The coin stays, hidden, until the toggle goes off.
  Click(coin->container->Get(0));
  EXPECT_EQ(GameState.money, money + 250);
  EXPECT_EQ(stand->properties.collectedPoints, 0);
  EXPECT_FALSE(coin->ObjectVisible()) << "nothing left to collect";
  Click(Hud.CollectedPointsButton);
  EXPECT_EQ(PointsCoin(stand->properties.ID), nullptr);
}

// A research building shows a panel only while researchAnimalID names a lock; setting it back to
// -1 removes the panel at the next ShowResearchPanels call.
TEST_F(MapDisplaysTest, ResearchPanelsShowRunningProjects) {
  int building = -1;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()) && building < 0; ++i)
    if (ZooObjectDefs[static_cast<size_t>(i)].ObjectType == otResearchBuilding) building = i;
  if (building < 0) GTEST_SKIP() << "no research building in the content";
  const TZooObjectData& def = ZooObjectDefs[static_cast<size_t>(building)];
  TZooObject* lab = nullptr;
  // Scans the cells row by row and places the building at the first spot PlanZooObject accepts,
  // because its footprint comes from the content.
  for (int y = 128; y <= 136 && !lab; ++y)
    for (int x = 76; x <= 82 && !lab; ++x)
      if (PlanZooObject(building, x, y).Done()) lab = Put(building, x, y);
  ASSERT_NE(lab, nullptr) << def.Name;
  ShowResearchPanels(true);
  EXPECT_EQ(ResearchPanelOf(lab->properties.ID), nullptr) << "an idle building shows none";
  ASSERT_FALSE(AnimalDefs.empty());
  TAnimalLock& lock = AnimalLockFor(AnimalDefs[0].speciesName);
  // Index 2 is used for both the lock's percent and the building's researchType; with it the panel
  // shows pattern 24 of the research panel image.
  lock.lockPercent[2] = 40;
  lab->properties.researchAnimalID = FindAnimalLock(AnimalDefs[0].speciesName);
  lab->properties.researchType = 2;
  ShowResearchPanels(true);
  TGUIeImage* panel = ResearchPanelOf(lab->properties.ID);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->X(), std::round((lab->X - ViewX) - 70));
  // This panel sits 98 above the building's screen y, higher than the object panel's 70, with the
  // same 70 to the left.
  EXPECT_EQ(panel->Y(), std::round((lab->Y - ViewY) - 98));
  bool breeding = false;
  for (int i = 0; i < panel->container->Count(); ++i)
    if (auto* img = dynamic_cast<TGUIeImage*>(panel->container->Get(i)))
      breeding |= img->Image == GuiFindImage("research_64x64_panel") && img->Pattern == 24;
  EXPECT_TRUE(breeding) << "the breeding icon";
  lab->properties.researchAnimalID = -1;
  ShowResearchPanels(true);
  EXPECT_EQ(ResearchPanelOf(lab->properties.ID), nullptr) << "finished: the panel goes";
  // Clears the lock entries this test created or changed through AnimalLockFor.
  AnimalLocks.clear();
}

// AnimalNeedPatterns gives one pattern per slot: 0 sex, 1 health, 2 morale, 3 age, 4 food, 5
// habitat, 6 breeding and 7 going back to the wild. Each case starts from the healthy baseline and
// changes one thing.
TEST_F(MapDisplaysTest, AnimalBubbleIconsTellGoodWarningAndBad) {
  AfricaCage();
  TAnimal* a = BuyAnimalAt("African Buffalo", 70, 128, true);
  ASSERT_NE(a, nullptr);
  const TAnimalProperties healthy = [&] {
    TAnimalProperties p = a->properties;
    p.female = 1;
    p.health = p.morale = 100;
    p.age = 50;
    p.fed = 100;
    p.noFood = p.ill = 0;
    p.habitat = 100;
    // nextBreeding lies after gameTime so the baseline is not due; the "breeding step due" case
    // sets it equal to gameTime.
    p.nextBreeding = GameState.gameTime + 1;
    p.isBreeding = 1;
    p.canRehab = p.rehabStarted = p.isRehab = 1;
    p.rehabDoneMessage = 0;
    return p;
  }();
  struct Case {
    const char* name;
    void (*change)(TAnimalProperties&);
    int slot, pattern;
  };
  // Thresholds read from the cases: morale 19 is bad (9), 89 a warning (17) and 90 good (1); fed
  // 19 is bad, 49 a warning and 50 good; age 50 is good, 19 and 80 are warnings and 90 is bad.
  const Case cases[] = {
      {"all well", [](TAnimalProperties&) {}, 1, 0},
      {"female", [](TAnimalProperties&) {}, 0, 26},
      {"male", [](TAnimalProperties& p) { p.female = 0; }, 0, 25},
      {"health 15, not ill", [](TAnimalProperties& p) { p.health = 15; }, 1, 8},
      {"health 89", [](TAnimalProperties& p) { p.health = 89; }, 1, 16},
      {"ill with full health", [](TAnimalProperties& p) { p.ill = 1; }, 1, 16},
      {"morale 19", [](TAnimalProperties& p) { p.morale = 19; }, 2, 9},
      {"morale 89", [](TAnimalProperties& p) { p.morale = 89; }, 2, 17},
      {"morale 90", [](TAnimalProperties& p) { p.morale = 90; }, 2, 1},
      {"age 90", [](TAnimalProperties& p) { p.age = 90; }, 3, 10},
      {"age 80", [](TAnimalProperties& p) { p.age = 80; }, 3, 18},
      {"age 19", [](TAnimalProperties& p) { p.age = 19; }, 3, 18},
      {"age 50", [](TAnimalProperties&) {}, 3, 2},
      {"no food in the cage", [](TAnimalProperties& p) { p.noFood = 1; }, 4, 11},
      {"fed 19", [](TAnimalProperties& p) { p.fed = 19; }, 4, 11},
      {"fed 49", [](TAnimalProperties& p) { p.fed = 49; }, 4, 19},
      {"fed 50", [](TAnimalProperties& p) { p.fed = 50; }, 4, 3},
      {"habitat 19", [](TAnimalProperties& p) { p.habitat = 19; }, 5, 12},
      {"habitat 89", [](TAnimalProperties& p) { p.habitat = 89; }, 5, 20},
      {"breeding step due", [](TAnimalProperties& p) { p.nextBreeding = GameState.gameTime; }, 6, 13},
      {"not breeding", [](TAnimalProperties& p) { p.isBreeding = 0; }, 6, 21},
      {"breeding", [](TAnimalProperties&) {}, 6, 5},
      {"cannot go back to the wild", [](TAnimalProperties& p) { p.canRehab = 0; }, 7, 24},
      {"rehabilitated", [](TAnimalProperties& p) { p.rehabDoneMessage = 1; }, 7, 15},
      {"no keeper rehabilitates it", [](TAnimalProperties& p) { p.rehabStarted = 0; }, 7, 23},
      {"being rehabilitated", [](TAnimalProperties&) {}, 7, 7},
  };
  for (const Case& c : cases) {
    // The baseline is restored before each change, so only one property differs from the healthy
    // state in every case.
    a->properties = healthy;
    c.change(a->properties);
    EXPECT_EQ(AnimalNeedPatterns(*a)[static_cast<size_t>(c.slot)], c.pattern) << c.name;
  }
}

// Bubbles exist only while the toggle is on and the zoom is 1.0; frames create, update or remove
// them as the animals change, arrive or leave.
TEST_F(MapDisplaysTest, AnimalBubblesShowAtFullZoomOnly) {
  AfricaCage();
  TAnimal* a = BuyAnimalAt("Zebra", 70, 128);
  ASSERT_NE(a, nullptr);
  const int32_t id = a->ID();
  Frame();
  EXPECT_EQ(AnimalBubble(id), nullptr) << "no bubbles until the toggle is on";
  Click(Hud.AnimalBubblesButton);
  TGUIeImage* bubble = AnimalBubble(id);
  ASSERT_NE(bubble, nullptr);
  // The bubble's left edge is the animal's screen x plus half its pattern width, and its vertical
  // centre is 14 below the animal's screen y.
  EXPECT_EQ(bubble->X(), std::round(a->X - ViewX + a->PatternWidth() / 2.0f));
  EXPECT_EQ(bubble->Y(), std::round(a->Y - ViewY - bubble->Height / 2.0f + 14));
  ASSERT_EQ(bubble->container->Count(), 8);
  // Two rows of four icons, good, warning or bad by the animal's state.
  const std::array<int, 8> patterns = AnimalNeedPatterns(*a);
  for (int k = 0; k < 8; ++k) {
    const auto* icon = static_cast<const TGUIeImage*>(bubble->container->Get(k));
    // The icons run in two rows of four; e.g. k = 5 is column 1, row 1, at 14 + 21 = 35 right of
    // and 4 + 22 = 26 below the bubble's corner.
    EXPECT_EQ(icon->X(), bubble->X() + 14 + 21 * (k % 4)) << k;
    EXPECT_EQ(icon->Y(), bubble->Y() + 4 + 22 * (k / 4)) << k;
    EXPECT_EQ(icon->Pattern, patterns[static_cast<size_t>(k)]) << k;
  }
  // A change of state shows at the next frame.
  a->properties.health = 10;
  Frame();
  bubble = AnimalBubble(id);
  // Slot 1 is health; at 10, below the table's 15, it shows the bad pattern 8 after one frame.
  EXPECT_EQ(static_cast<const TGUIeImage*>(bubble->container->Get(1))->Pattern, 8);
  // The bubbles lie below every window: a press on one reaches the map.
  EXPECT_LT(Gui->IndexOf(bubble), Gui->IndexOf(InfoBox));

  // Zooming out takes them away; back at 1.0 they return.
  zoo.SetZoomAndCentre(0.5f, TileCentreWorldX(75, 132), TileCentreWorldY(75, 132));
  Frame();
  EXPECT_EQ(AnimalBubble(id), nullptr);
  zoo.SetZoomAndCentre(1.0f, TileCentreWorldX(75, 132), TileCentreWorldY(75, 132));
  Frame();
  ASSERT_NE(AnimalBubble(id), nullptr);
  // An animal in the hand shows none until it is put down.
  ASSERT_TRUE(StartMoveAnimal(id).Done());
  Frame();
  // While the animal is lifted, its bubble is kept but hidden; it shows again once the move is
  // cancelled.
  EXPECT_FALSE(AnimalBubble(id)->ObjectVisible());
  CancelAnimalMove();
  Frame();
  EXPECT_TRUE(AnimalBubble(id)->ObjectVisible());
  // A new animal gets one; a sold one loses its own.
  TAnimal* b = BuyAnimalAt("Zebra", 71, 129, true);
  ASSERT_NE(b, nullptr);
  Frame();
  EXPECT_NE(AnimalBubble(b->ID()), nullptr);
  ASSERT_TRUE(SellAnimal(id).Done());
  Frame();
  EXPECT_EQ(AnimalBubble(id), nullptr);
  // Off: every bubble goes.
  Click(Hud.AnimalBubblesButton);
  EXPECT_EQ(AnimalBubble(b->ID()), nullptr);

  // Turned on while zoomed out: the toggle is down, no bubble shows.
  zoo.SetZoomAndCentre(0.5f, TileCentreWorldX(75, 132), TileCentreWorldY(75, 132));
  Frame();
  Click(Hud.AnimalBubblesButton);
  // The button keeps the choice even at zoom 0.5, where no bubble is made.
  EXPECT_TRUE(Hud.AnimalBubblesButton->Down);
  EXPECT_EQ(AnimalBubble(b->ID()), nullptr);
}

// The animal's coin is placed like a vendor's: horizontally it centres on the sprite less 17, and
// vertically it sits at the sprite's middle.
TEST_F(MapDisplaysTest, AnimalCoinsCollectThePoints) {
  AfricaCage();
  TAnimal* a = BuyAnimalAt("Zebra", 70, 128);
  ASSERT_NE(a, nullptr);
  a->properties.collectedPoints = 120;
  zoo.SetZoomAndCentre(1.0f, TileCentreWorldX(70, 128), TileCentreWorldY(70, 128));
  Click(Hud.CollectedPointsButton);
  TGUIeWindow* coin = AnimalCoin(a->ID());
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->ObjectVisible());
  EXPECT_EQ(coin->X(), std::round(a->X + a->OffsetX - ViewX + a->PatternWidth() / 2.0f - 17));
  EXPECT_EQ(coin->Y(), std::round(a->Y + a->OffsetY - ViewY + a->PatternHeight() / 2.0f));
  const int64_t money = GameState.money;
  Click(coin->container->Get(0));
  EXPECT_EQ(GameState.money, money + 120);
  EXPECT_EQ(a->properties.collectedPoints, 0);
  EXPECT_FALSE(coin->ObjectVisible()) << "nothing left to collect";
  // The bubbles and the coins exclude each other.
  Click(Hud.AnimalBubblesButton);
  EXPECT_FALSE(Hud.CollectedPointsButton->Down);
  EXPECT_EQ(AnimalCoin(a->ID()), nullptr);
  EXPECT_NE(AnimalBubble(a->ID()), nullptr);
}

}  // namespace
