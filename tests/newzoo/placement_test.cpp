// Putting, buying, moving and bulldozing zoo objects and the placement codes.
#include <gtest/gtest.h>

#include "core/rounding.h"
#include "newzoo/newzoo_fixture.h"
#include "sim/keeper.h"

namespace nz {
namespace {

// Zoo grounds 10..29 with cage 1 over 12..17 (its interior 13..16).
class PlacementTest : public ZooFixture {
 protected:
  // Money is set again after BuildCage so purchase checks start from 100000, and the notices are
  // cleared so each test sees only its own sounds and info lines.
  void SetUp() override {
    ZooFixture::SetUp();
    MakeZoo(40, 10, 29);
    BuildCage(1, 12, 12, 17, 17);
    GameState.money = 100000;
    sounds.clear();
    lines.clear();
  }
  // Counts the cells with a nonzero occupied flag in the inclusive rectangle; for example, 19..22
  // x 19..22 checks 16 cells.
  int Occupied(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y) n += ZooMap[x][y].properties.occupied != 0;
    return n;
  }
};

// A 2 x 2 kiosk at (20, 20) covers 20..21. A count of exactly 4 in the wider 19..22 window proves
// nothing spills over, and altZooObject links each covered cell back to the kiosk. Inside the cage
// nothing is marked and nothing is linked.
TEST_F(PlacementTest, FootprintIsMarkedOnlyOutsideCages) {
  TZooObject* outside = Put(20, 20, kKiosk);
  EXPECT_EQ(ZooMap[20][20].ZooObject, outside);
  EXPECT_EQ(Occupied(19, 19, 22, 22), 4);
  for (int x = 20; x <= 21; ++x)
    for (int y = 20; y <= 21; ++y) EXPECT_EQ(ZooMap[x][y].altZooObject, outside);

  TZooObject* inside = Put(14, 14, kKiosk);
  EXPECT_EQ(ZooMap[14][14].ZooObject, inside);
  EXPECT_EQ(Occupied(13, 13, 16, 16), 0);
  EXPECT_EQ(ZooMap[14][14].altZooObject, nullptr);
}

TEST_F(PlacementTest, PutSetsPictureOffsetsPositionAndZ) {
  struct Case {
    int num;
    int rotation;
    float offsetX, offsetY;
    int z;  // with curY of cell (20, 20) = 1312
  };
  // Offsets centre the picture: the 64 x 64 bench gets -32 and -48, and the 256 x 300 kiosk gets
  // -128 and -150. The kiosk's z adds 40 for RoomW 2. Pathways, food and water get fixed low z
  // values (48, 51, 50) whatever their curY.
  const Case cases[] = {
      {kBench, 0, -32, -32 - 16, 1312 + 32 + 72},    // square: a quarter higher
      {kKiosk, 0, -128, -150, 1312 + 32 + 72 + 40},  // 2 wide: + 20 x RoomW
      {kPath, 2, -64, -32, 48},                      // pathways
      {kFood, 0, -32, -16, 51},                      // food
      {kWater, 2, -64, -32, 50},                     // water
  };
  for (const Case& c : cases) {
    // Every row uses the same cell and removes its object at the end, so the next row starts on an
    // empty cell.
    TZooObject* o = Put(20, 20, c.num, c.rotation);
    ASSERT_NE(o, nullptr);
    SCOPED_TRACE(ZooObjectDefs[c.num].Name);
    EXPECT_EQ(o->properties.ZooObjectNum, c.num);
    EXPECT_EQ(o->properties.UniqueName.Get(), ZooObjectDefs[c.num].Name);
    EXPECT_EQ(o->properties.MediaFileName.Get(), "objects.asvf");
    EXPECT_EQ(o->ImageName(), "objects.asvf" + ZooObjectDefs[c.num].FileName);
    EXPECT_EQ(o->PatternIndex, c.rotation);
    EXPECT_FLOAT_EQ(o->OffsetX, c.offsetX);
    EXPECT_FLOAT_EQ(o->OffsetY, c.offsetY);
    EXPECT_EQ(o->Z(), c.z);
    EXPECT_EQ(o->properties.mapX, 20);
    // curX 64 and curY 1312 are the world tile centre of (20, 20) that Put passes in.
    EXPECT_FLOAT_EQ(o->properties.curX, 64);
    EXPECT_FLOAT_EQ(o->properties.curY, 1312);
    EXPECT_TRUE(o->Visible);
    RemoveZooObject(o);
  }
  // Habitat pictures stand 16 lower; a plant inside the cage.
  TZooObject* palm = Put(14, 14, kPalm, 3);
  // Half of the palm's 160 high picture gives -80, then 16 lower for habitat.
  EXPECT_FLOAT_EQ(palm->OffsetY, -80 + 16);
  // Unlike the fixed pathway values, the plant's z follows its position: rounded curY + 32, plus
  // 99.
  EXPECT_EQ(palm->Z(), RoundHalfEven(palm->properties.curY + 32) + 99);
  EXPECT_EQ(palm->PatternIndex, 3);
}

// The rotation becomes the first animation frame. Two steps of 1.0 at speed 0.5 add 1.0 to
// AnimPos, which moves the pattern from 1 to 2.
TEST_F(PlacementTest, AnimatedObjectsStartLoopingFromTheirPattern) {
  ZooObjectDefs[kWater].imageType = itAnimate;
  ZooObjectDefs[kWater].ImageCount = 3;
  ZooObjectDefs[kWater].animSpeed = 0.5f;
  TZooObject* o = Put(20, 20, kWater, 1);
  EXPECT_TRUE(o->DoAnimate);
  EXPECT_TRUE(o->AnimLooped);
  EXPECT_EQ(o->AnimStart, 1);
  EXPECT_EQ(o->AnimCount, 3);
  EXPECT_FLOAT_EQ(o->AnimSpeed, 0.5f);
  EXPECT_FLOAT_EQ(o->AnimPos, 1.0f);
  EXPECT_EQ(o->PatternIndex, 1);
  o->DoMove(1.0f);
  o->DoMove(1.0f);
  EXPECT_EQ(o->PatternIndex, 2);
}

// If the cell link already names an object in the list, Put re-skins it in place: it keeps the
// same ID, takes the new number, resets its type to none and leaves PathwayList. A link to an
// object the list does not hold gives -1 and adds nothing, so the stranger must be deleted here.
TEST_F(PlacementTest, PutReusesTheLinkedObjectOrRefusesAStrangerOne) {
  TZooObject* bench = Put(20, 20, kBench);
  SetZooObjectType(bench, kObjTypePathway);
  const int32_t id = bench->properties.ID;
  TZooObject* again = Put(20, 20, kKiosk);
  EXPECT_EQ(again, bench) << "re-skinned in place";
  EXPECT_EQ(again->properties.ID, id);
  EXPECT_EQ(again->properties.ZooObjectNum, kKiosk);
  EXPECT_EQ(again->properties.objType, kObjTypeNone);
  EXPECT_EQ(PathwayList->Count(), 0);
  EXPECT_EQ(ZooObjectList->Count(), 1);

  auto* stranger = new TZooObject(SpriteEngine, false);
  TZooObject* link = stranger;
  EXPECT_EQ(ZooObjectList->PutZooObject(0, 0, link, kBench, 0, true, true), -1);
  EXPECT_EQ(ZooObjectList->Count(), 1);
  delete stranger;
}

// One row per rule of the placement status.
TEST_F(PlacementTest, PlacementCodes) {
  // This kiosk blocks 22..23 x 22..23, which the footprint rows of the table use.
  Put(22, 22, kKiosk);                    // occupies 22..23 x 22..23
  TZooObject* palm = Put(14, 14, kPalm);  // inside the cage, no footprint
  (void)palm;
  struct Case {
    int x, y, num;
    uint8_t code;
    const char* what;
  };
  // One row per rule: the cell and object give the status code. The corner rows depend on the
  // fence pattern there: pattern 6 blocks, pattern 7 is ignored by pathways, and the narrow
  // pattern 4 allows anything. Entrances must sit in the main fence, away from its corners.
  const Case cases[] = {
      {25, 25, kBench, kPlaceOk, "free zoo ground"},
      {5, 5, kBench, kPlaceOutsideZoo, "wild grass"},
      {-1, 5, kBench, kPlaceOutsideZoo, "off the map"},
      {23, 23, kBench, kPlaceBlocked, "inside a footprint"},
      {21, 21, kKiosk, kPlaceBlocked, "footprint overlaps another"},
      {20, 20, kPalm, kPlaceNeedsCage, "habitat outside a cage"},
      {20, 20, kFood, kPlaceNeedsCage, "food outside a cage"},
      {15, 15, kFood, kPlaceOk, "food inside a cage"},
      {14, 14, kFood, kPlaceBlocked, "cage cell with an object"},
      {15, 15, kKiosk, kPlaceNotInCage, "vendor inside a cage"},
      {5, 5, kPalm, kPlaceNeedsCage, "habitat on wild grass"},
      {12, 12, kBench, kPlaceNotInCage, "the cage's own corner"},
      {10, 29, kBench, kPlaceBlocked, "a wide corner piece of the zoo fence (6)"},
      {29, 10, kPath, kPlaceOk, "pathways ignore the wide corner pieces (7)"},
      {10, 10, kBench, kPlaceOk, "a narrow corner piece (4)"},
      {20, 20, kSideGate, kPlaceEntranceOffFence, "entrance away from the fence"},
      {20, 29, kSideGate, kPlaceOk, "entrance in the zoo fence"},
      {11, 29, kSideGate, kPlaceBlocked, "entrance beside a corner piece"},
      {14, 12, kSideGate, kPlaceEntranceOffFence, "entrance in a cage fence"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CanPlaceZooObject(c.x, c.y, c.num), c.code) << c.what << " (" << c.x << ", " << c.y << ")";
}

// StartMoveZooObject hides the object and frees its own cell, so the object may be dropped back
// where it stood.
TEST_F(PlacementTest, AMovedObjectDoesNotBlockItsOwnCell) {
  TZooObject* bench = Put(20, 20, kBench);
  EXPECT_EQ(CanPlaceZooObject(20, 20, kBench), kPlaceBlocked);
  StartMoveZooObject(ZooObjectList->IndexOf(bench));
  EXPECT_EQ(CanPlaceZooObject(20, 20, kBench), kPlaceOk);
  EXPECT_FALSE(bench->Visible);
}

// The rotation comes from the main fence pattern beside or below the cell. It is -1 with no fence
// nearby, for objects that are not entrances, and in a cage fence.
TEST_F(PlacementTest, EntranceOrientationFollowsTheMainFence) {
  struct Case {
    int x, y, num, r;
    const char* what;
  };
  const Case cases[] = {
      {20, 29, kSideGate, 0, "bottom side (pattern 3 beside)"},
      {20, 10, kSideGate, 2, "top side (pattern 1 beside)"},
      {10, 20, kSideGate, 3, "left side (pattern 0 below)"},
      {29, 20, kSideGate, 1, "right side (pattern 2 below)"},
      {20, 20, kSideGate, -1, "no fence around"},
      {20, 29, kBench, -1, "not an entrance"},
      {14, 12, kSideGate, -1, "a cage fence is not the main fence"},
  };
  for (const Case& c : cases) EXPECT_EQ(EntranceRotation(c.num, c.x, c.y), c.r) << c.what;
}

// Two tiles at 40 each cost 80, booked as roads in WeekStats[2]. The info line holds the message
// key, the bracketed name, the hint key and the price as text. It targets the second tile, and
// each purchase changes the buy panel once.
TEST_F(PlacementTest, BuyingAPathwayChargesRoadsTilesAndPlaysTheRoadSound) {
  EXPECT_TRUE(Buy(20, 20, kPath).Done());
  EXPECT_TRUE(Buy(21, 20, kPath).Done());
  ASSERT_EQ(PathwayList->Count(), 2);
  TZooObject* first = ZooMap[20][20].ZooObject;
  EXPECT_EQ(first->properties.objType, kObjTypePathway);
  EXPECT_EQ(first->PatternIndex, 1) << "joined along x";
  EXPECT_EQ(GameState.money, 100000 - 80);
  EXPECT_EQ(WeekStats[2].expenses[ekRoads], 80);
  EXPECT_EQ(sounds.back(), "DATA/sound/Road.wav");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text[0], "[MESSAGE zoo object buy]");
  EXPECT_EQ(lines.back().text[1], "[Gravel Path]");
  EXPECT_EQ(lines.back().text[2], "[HINT BUY GUI zoo object price]");
  EXPECT_EQ(lines.back().text[3], "40");
  EXPECT_EQ(lines.back().targetKind, TInfoTarget::ZooObject);
  EXPECT_EQ(lines.back().targetID, ZooMap[21][20].ZooObject->properties.ID);
  EXPECT_EQ(notices.buyPanelChanges, 2);
}

// Money and the booked amount are read before each purchase, so the rows can build on one another.
// The category picks the expense kind: vendor, decoration, cage build or zoo building. The bench's
// own placeSound is prefixed with "DATA/sound/".
TEST_F(PlacementTest, PurchasesBookTheirCategoryAndSound) {
  struct Case {
    int x, y, num;
    int kind;
    const char* sound;
    const char* hint;
  };
  ZooObjectDefs[kBench].placeSound = "Bench.wav";
  const Case cases[] = {
      {20, 20, kKiosk, ekVendors, "DATA/sound/Building.wav", "[HINT BUY GUI zoo object price]"},
      {25, 25, kBench, ekDecorations, "DATA/sound/Bench.wav", "[HINT BUY GUI zoo object price]"},
      {14, 14, kPalm, ekCageBuild, "DATA/sound/Put_Other.wav", "[HINT BUY GUI habitat price]"},
      {26, 20, kResource, ekZooBuildings, "DATA/sound/Building.wav", "[HINT BUY GUI zoo object price]"},
  };
  for (const Case& c : cases) {
    const int32_t money = GameState.money;
    const int32_t booked = WeekStats[2].expenses[c.kind];
    Buy(c.x, c.y, c.num);
    SCOPED_TRACE(ZooObjectDefs[c.num].Name);
    EXPECT_EQ(GameState.money, money - ZooObjectDefs[c.num].Price);
    EXPECT_EQ(WeekStats[2].expenses[c.kind], booked + ZooObjectDefs[c.num].Price);
    EXPECT_EQ(sounds.back(), c.sound);
    EXPECT_EQ(lines.back().text[2], c.hint);
  }
}

// Food in a cage gets the cage food type, joins CageFoodList and appears in cage 1's food list,
// yet its price of 5 is not taken.
TEST_F(PlacementTest, FoodIsCageFoodAndNotCharged) {
  Buy(15, 15, kFood);
  TZooObject* hay = ZooMap[15][15].ZooObject;
  ASSERT_NE(hay, nullptr);
  EXPECT_EQ(hay->properties.objType, kObjTypeCageFood);
  EXPECT_TRUE(CageFoodList->Contains(hay));
  EXPECT_EQ(CageFood(1).size(), 1u) << "the cage reads its new food place";
  EXPECT_EQ(GameState.money, 100000);
  EXPECT_EQ(lines.back().text[0], "[MESSAGE food buy]");
  EXPECT_EQ(lines.back().text[2], "[HINT BUY GUI food price]");
  EXPECT_EQ(sounds.back(), "DATA/sound/Put_Other.wav");
}

// 99 is below the kiosk price of 100, so that row is refused for money. Cells off the map and
// out-of-range definitions are refused with no message. No row may place an object, change money,
// play a sound or add an info line.
TEST_F(PlacementTest, RefusedPurchasesPutNothing) {
  struct Case {
    int money, x, y, num;
    uint8_t code;
    const char* message;
  } cases[] = {
      {99, 20, 20, kKiosk, kRefusedMoney, "[MESSAGE not enought money to buy item]"},
      {100000, 14, 14, kKiosk, kPlaceNotInCage, "[MESSAGE zoo object put 4]"},
      {100000, 20, 20, kPalm, kPlaceNeedsCage, "[MESSAGE zoo object put 3]"},
      {100000, 3, 3, kBench, kPlaceOutsideZoo, "[MESSAGE zoo object put 1]"},
      {100000, -1, 5, kBench, kRefusedNothing, ""},
      {100000, 20, 20, kDefCount, kRefusedNothing, ""},
  };
  for (const Case& c : cases) {
    GameState.money = c.money;
    const TActionResult r = Buy(c.x, c.y, c.num);
    EXPECT_EQ(r.code, c.code) << c.x << "," << c.y;
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(ZooObjectList->Count(), 0);
    EXPECT_EQ(GameState.money, c.money);
  }
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(lines.empty());
}

// An entrance in the zoo fence adds no zoo object and costs its price of 0; instead the fence
// pieces at 19..21 on row 29 are marked as a gate.
TEST_F(PlacementTest, BuyingAnEntranceMakesAGateInTheFence) {
  Buy(20, 29, kSideGate, 0);
  EXPECT_EQ(ZooObjectList->Count(), 0);
  EXPECT_EQ(GameState.money, 100000);
  for (int x = 19; x <= 21; ++x) {
    ASSERT_NE(ZooMap[x][29].MapObject, nullptr);
    EXPECT_TRUE(ZooMap[x][29].MapObject->properties.gate);
  }
}

// Lifting frees the footprint, plays the pick-up sound on slot 2, sets MarkerAlpha to 200 and
// closes the object's panel by ID. Cancelling puts back the visibility, the occupied marks, the
// links and the anchor.
TEST_F(PlacementTest, MoveAndCancelRestoreTheFootprint) {
  TZooObject* kiosk = Put(20, 20, kKiosk);
  StartMoveZooObject(ZooObjectList->IndexOf(kiosk));
  EXPECT_EQ(Occupied(20, 20, 21, 21), 0) << "lifted while moving";
  EXPECT_EQ(sounds.back(), "DATA/sound/Put_Up.wav");
  EXPECT_EQ(notices.soundSlots.back(), 2) << "pick-up sounds share the coins' slot";
  EXPECT_EQ(MarkerAlpha, 200);
  EXPECT_EQ(notices.closedPanels, std::vector<int32_t>{kiosk->properties.ID});
  CancelZooObjectMove();
  EXPECT_TRUE(kiosk->Visible);
  EXPECT_EQ(Occupied(20, 20, 21, 21), 4);
  EXPECT_EQ(ZooMap[21][21].altZooObject, kiosk);
  EXPECT_EQ(ZooMap[20][20].ZooObject, kiosk);
  EXPECT_EQ(MovingZooObject, -1);
  EXPECT_EQ(sounds.back(), "DATA/sound/Put_Down.wav");
  EXPECT_EQ(notices.soundSlots.back(), 2) << "a moved zoo object is put down on slot 2";
}

// A refused spot returns its placement code and keeps MovingZooObject set. A confirmed move frees
// 20..21, marks 24..25 x 25..26 and updates the map cell, curY, Y and a recomputed Z. After that,
// further moves report kRefusedNoMove.
TEST_F(PlacementTest, MoveConfirmedCarriesAnchorAndFootprint) {
  TZooObject* kiosk = Put(20, 20, kKiosk);
  const float oldY = kiosk->Y;
  StartMoveZooObject(ZooObjectList->IndexOf(kiosk));
  EXPECT_EQ(MoveZooObject(14, 14).code, kPlaceNotInCage) << "a refused spot keeps the move going";
  EXPECT_EQ(MovingZooObject, ZooObjectList->IndexOf(kiosk));
  EXPECT_TRUE(MoveZooObject(24, 25).Done());
  EXPECT_EQ(ZooMap[20][20].ZooObject, nullptr);
  EXPECT_EQ(Occupied(20, 20, 21, 21), 0);
  EXPECT_EQ(ZooMap[24][25].ZooObject, kiosk);
  EXPECT_EQ(Occupied(24, 25, 25, 26), 4);
  EXPECT_EQ(kiosk->properties.mapX, 24);
  EXPECT_EQ(kiosk->properties.mapY, 25);
  EXPECT_FLOAT_EQ(kiosk->properties.curY, static_cast<float>(TileCentreWorldY(24, 25)));
  EXPECT_NE(kiosk->Y, oldY);
  EXPECT_EQ(kiosk->Z(), ZooObjectZ(ZooObjectDefs[kKiosk], kiosk->properties.curY));
  EXPECT_TRUE(kiosk->Visible);
  EXPECT_EQ(MovingZooObject, -1);
  EXPECT_EQ(MoveZooObject(20, 20).code, kRefusedNoMove) << "nothing is being moved now";
}

// Codes: 0 means the rectangle may be bulldozed, 1 means forest outside the grounds, 2 means too
// little keeper room would be left. The forest is put after the table but before the loop reads
// it.
TEST_F(PlacementTest, BulldozingCodes) {
  Put(20, 20, kResource);
  Put(25, 25, kResource);
  struct Case {
    int x1, y1, x2, y2;
    uint8_t code;
    const char* what;
  };
  // Without keepers a resource centre may always go.
  const Case cases[] = {
      {19, 19, 21, 21, 0, "a resource centre, no keepers"},
      {21, 21, 24, 24, 0, "nothing anchored in the rectangle"},
      {0, 0, 5, 5, 1, "forest outside the grounds"},
  };
  Put(3, 3, kForest);
  for (const Case& c : cases) EXPECT_EQ(CanBulldozeObjects(c.x1, c.y1, c.x2, c.y2), c.code) << c.what;
  // With keepers the room left must take them all: two centres of 3 hold
  // four keepers, one of them three.
  for (int i = 0; i < 3; ++i) KeeperList->Add(new TKeeper(SpriteEngine, true));
  EXPECT_EQ(CanBulldozeObjects(19, 19, 21, 21), 0) << "three keepers, room for three left";
  KeeperList->Add(new TKeeper(SpriteEngine, true));
  // Each centre holds 3 keepers. Removing one leaves room for 3, which is too few for 4; removing
  // both leaves 0.
  EXPECT_EQ(CanBulldozeObjects(19, 19, 21, 21), 2) << "four keepers, room for three left";
  EXPECT_EQ(CanBulldozeObjects(19, 19, 26, 26), 2) << "both centres";
  EXPECT_EQ(CanBulldozeObjects(21, 21, 24, 24), 0) << "no centre in the rectangle";
}

// The rectangle takes the tiles at 21 and 22 and the kiosk, leaving the tile at 20 alone. The
// water cell at (14, 14) lies inside cage 1, so it counts toward the cage's waterSize.
TEST_F(PlacementTest, BulldozingRemovesObjectsAndRetilesTheRest) {
  PutPath(20, 20);
  PutPath(21, 20);
  PutPath(22, 20);
  TZooObject* kiosk = Put(24, 24, kKiosk);
  ASSERT_TRUE(FormWater(TCellRect{14, 14, 14, 14}).Done());
  ASSERT_EQ(WaterList->Count(), 1);
  EXPECT_EQ(ZooMap[14][14].properties.soilProp, kSoilWater);
  EXPECT_EQ(CageList->Find(1)->properties.waterSize, 1);
  UpdatePathways();

  // One bulldoze closes the selected displays once.
  EXPECT_TRUE(BulldozeZooObjects(TCellRect{21, 19, 25, 25}).Done());
  EXPECT_EQ(notices.selectedDisplaysClosed, 1);
  EXPECT_EQ(ZooMap[24][24].ZooObject, nullptr);
  EXPECT_EQ(Occupied(24, 24, 25, 25), 0);
  EXPECT_FALSE(ZooObjectList->Contains(kiosk));
  ASSERT_EQ(PathwayList->Count(), 1);
  EXPECT_EQ(PathwayList->GetItem(0)->PatternIndex, 0) << "the lone tile left";
  EXPECT_EQ(sounds.back(), "DATA/sound/Bulldozerv2.wav");
  EXPECT_EQ(lines.back().text[0], "[MESSAGE buldozer object]");

  // Water in the cage: bulldozed back to plain cage ground.
  EXPECT_TRUE(BulldozeZooObjects(TCellRect{14, 14, 14, 14}).Done());
  EXPECT_EQ(WaterList->Count(), 0);
  EXPECT_EQ(ZooMap[14][14].properties.soilProp, kSoilZoo);
  EXPECT_EQ(CageList->Find(1)->properties.waterSize, 0);
}

// The fence piece is hidden by hand here, as an entrance in the fence would hide it; bulldozing
// the entrance must show the piece again.
TEST_F(PlacementTest, BulldozingAnEntranceShowsTheFenceAgain) {
  // An entrance object standing in the fence hides the piece it replaces.
  Put(20, 29, kSideGate);
  ASSERT_NE(ZooMap[20][29].MapObject, nullptr);
  ZooMap[20][29].MapObject->Visible = false;
  EXPECT_TRUE(BulldozeZooObjects(TCellRect{20, 29, 20, 29}).Done());
  EXPECT_TRUE(ZooMap[20][29].MapObject->Visible);
  EXPECT_EQ(ZooMap[20][29].ZooObject, nullptr);
}

}  // namespace
}  // namespace nz
