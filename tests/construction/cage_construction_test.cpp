// Building, pricing, fencing, watering and bulldozing cages on a small map.
#include <algorithm>
#include <cmath>
#include <map>

#include "sim/animal.h"
#include "world_fixture.h"

using namespace testzoo;

namespace {

// A real animal of species 0 in the zoo's list (it needs no pictures here):
// it came from (prevX, prevY) and walks to, or stands facing, (destX, destY).
TAnimal* Resident(int prevX, int prevY, int destX, int destY, bool walks) {
  if (AnimalDefs.empty()) AnimalDefs.emplace_back();
  AnimalDefs[0].SpecData[skMale].Data[kAnimWalk].walkSpeed = 2;
  auto* a = new TAnimal(SpriteEngine, true);
  TAnimalProperties& p = a->properties;
  p.animalNum = 0;
  p.AnimSex = skMale;
  p.cageID = ZooMap[destX][destY].properties.cageID;
  p.PrevMapX = prevX;
  p.PrevMapY = prevY;
  p.DestMapX = destX;
  p.DestMapY = destY;
  p.AnimCur = walks ? kAnimWalk : kAnimStand;
  AnimalList->Add(a);
  return a;
}

struct BuildCase {
  const char* what;
  std::string soil;
  int x1, y1, x2, y2;
  uint8_t code;
  int existing;
};

}  // namespace

class CanBuildCageTest : public WorldFixture {};

// The rectangles are rings: the area drawn with the cage tool grown by one cell
// on each side, as map input passes them.
TEST_F(CanBuildCageTest, Codes) {
  // Cage 7 stands on 20..24 x 20..24; something anchored at (13, 13); the zoo
  // grounds cover 10..29.
  Build(7, 20, 20, 24, 24);
  Anchor(13, 13, kBench);
  ZooMap[16][26].properties.occupied = 1;
  const BuildCase cases[] = {
      {"smallest cage", "Africa", 10, 10, 13, 13, kBuildOk, -1},
      {"near the left edge", "Africa", 8, 10, 12, 14, kBuildNearEdge, -1},
      {"near the bottom edge", "Africa", 10, 10, 14, 31, kBuildNearEdge, -1},
      {"x2 = mapMaxX - 9 is not near the edge", "Africa", 25, 10, 30, 14, kBuildOutsideZoo, -1},
      {"partly outside the grounds", "Africa", 26, 10, 30, 14, kBuildOutsideZoo, -1},
      {"object inside", "Africa", 11, 11, 15, 15, kBuildBlocked, -1},
      {"a cell reserved by an animal inside", "Africa", 15, 25, 19, 28, kBuildBlocked, -1},
      {"object on the ring around the area is fine", "Africa", 13, 11, 17, 15, kBuildOk, -1},
      {"object on the area's fence corner", "Africa", 12, 12, 17, 17, kBuildBlocked, -1},
      {"object on the area's fence side", "Africa", 12, 10, 16, 15, kBuildBlocked, -1},
      {"enlarges cage 7", "Africa", 18, 21, 22, 24, kBuildOk, 7},
      {"corner in another cage", "Africa", 16, 16, 20, 20, kBuildCornerOfOtherCage, -1},
      {"3 x n is too small", "Africa", 11, 16, 13, 19, kBuildTooSmall, -1},
      {"n x 3 is too small", "Africa", 11, 16, 18, 18, kBuildTooSmall, -1},
      {"zoo enlargement overlapping the grounds", "zoo", 26, 12, 30, 16, kBuildOk, 0},
  };
  for (const auto& c : cases) {
    int existing = 99;
    EXPECT_EQ(CanBuildCage(c.x1, c.y1, c.x2, c.y2, c.soil, existing), c.code) << c.what;
    if (c.code == kBuildOk) {
      EXPECT_EQ(existing, c.existing) << c.what;
    }
  }
}

TEST_F(CanBuildCageTest, ZooEnlargementMustTouchTheGrounds) {
  MakeZoo(60, 10, 29);
  int existing = 0;
  EXPECT_EQ(CanBuildCage(35, 35, 40, 40, "zoo", existing), kBuildBlocked);
  EXPECT_EQ(existing, -1);
  EXPECT_EQ(CanBuildCage(28, 28, 40, 40, "zoo", existing), kBuildOk);
  EXPECT_EQ(existing, 0);
}

TEST_F(CanBuildCageTest, TwoCagesInOneRectangle) {
  Build(7, 12, 12, 15, 15);
  Build(8, 18, 12, 21, 15);
  int existing = 0;
  // The corners lie outside both cages; the sides cross both.
  EXPECT_EQ(CanBuildCage(11, 13, 22, 16, "Africa", existing), kBuildBlocked);
  EXPECT_EQ(existing, -2);
}

// With its pathway bulldozed, the main entrance's gate stands on bare zoo
// ground; a cage laid over it would shut every guest out.
TEST_F(CanBuildCageTest, AGateOfTheZooFenceIsNeverFencedOff) {
  MapObjectList->putGate(20, 20, kEntrance, 0);  // a gate of the grounds (cage 0)
  int existing = 0;
  EXPECT_EQ(CanBuildCage(18, 18, 23, 23, "Africa", existing), kBuildBlocked) << "gate inside the cage";
  EXPECT_EQ(CanBuildCage(18, 21, 23, 26, "Africa", existing), kBuildOk) << "the gate is outside the ring's interior";
  const TActionResult r = Build(7, 19, 19, 22, 22);
  EXPECT_EQ(r.code, kBuildBlocked);
  EXPECT_TRUE(MapObjectList->GetItem(0)->properties.gate);
}

class FenceCountTest : public WorldFixture {};

TEST_F(FenceCountTest, NewCageCountsEveryBorderCellOnce) {
  CageList->Add(7);
  EXPECT_EQ(CountFenceCells(12, 12, 15, 15, 7, kFenceA, "Africa"), 12);
  EXPECT_EQ(CountFenceCells(12, 12, 16, 15, 7, kFenceA, "Africa"), 14);
  // A cage that has no ID yet is priced the same.
  EXPECT_EQ(CountFenceCells(12, 12, 15, 15, -1, kFenceA, "Africa"), 12);
  // The rectangle is marked, the rest is not.
  EXPECT_EQ(ZooMap[12][12].properties.selectedCage, -100);
  EXPECT_EQ(ZooMap[11][12].properties.selectedCage, -2);
}

TEST_F(FenceCountTest, UnchangedFenceIsFree) {
  Build(7, 12, 12, 15, 15);
  EXPECT_EQ(GameState.money, 100000 - 120);
  EXPECT_EQ(CountFenceCells(12, 12, 15, 15, 7, kFenceA, "Africa"), 0);
  // Another soil or fence prices the whole border again.
  EXPECT_EQ(CountFenceCells(12, 12, 15, 15, 7, kFenceB, "Africa"), 12);
  EXPECT_EQ(CountFenceCells(12, 12, 15, 15, 7, kFenceA, "Asia"), 12);
  // Enlarging by two columns: the new far side (4 cells) and the two new cells
  // on each long side less the shared corners; old fence cells that stay on the
  // border are free, the old far side becomes interior.
  EXPECT_EQ(CountFenceCells(12, 12, 17, 15, 7, kFenceA, "Africa"), 6);
}

TEST_F(FenceCountTest, ZooGroundsCountOnlyTheNewBorder) {
  // Enlarging the grounds (10..29) by 26..33 x 12..17: the cells of the
  // rectangle that face wild grass.
  // Only cells of the rectangle that face wild grass: rows y = 12 and 17 for
  // x = 30..33 and the column x = 33 between them. Cells of the old grounds are
  // not cage 0 cells (the grounds are told by soilProp) and are not priced.
  EXPECT_EQ(CountFenceCells(26, 12, 33, 17, 0, kFenceA, "zoo"), 4 + 4 + 4);
}

class BuildCageTest : public WorldFixture {};

TEST_F(BuildCageTest, BuildsPaysAndFences) {
  EXPECT_TRUE(Build(7, 12, 12, 15, 15).Done());
  const TCage* cage = CageList->Find(7);
  ASSERT_NE(cage, nullptr);
  EXPECT_EQ(cage->properties.cageSize, 16);
  EXPECT_EQ(cage->properties.soilType.Get(), "Africa");
  EXPECT_EQ(cage->properties.fenceType, kFenceA);
  EXPECT_EQ(cage->properties.fenceTypeName.Get(), "Fence A");
  EXPECT_EQ(WeekStats[2].expenses[ekCageBuild], 120);
  EXPECT_EQ(PiecesOf(7), 12);
  for (int x = 12; x <= 15; ++x)
    for (int y = 12; y <= 15; ++y) {
      EXPECT_EQ(ZooMap[x][y].properties.cageID, 7);
      EXPECT_TRUE(ZooMap[x][y].properties.SoilIs("Africa"));
      EXPECT_LT(ZooMap[x][y].properties.soilNum, 16);
    }
  EXPECT_EQ(ZooMap[11][12].properties.cageID, -1);
  EXPECT_EQ(GameState.lastCageID, 7);
  EXPECT_EQ(cage->Name(), "[CAGE] #1") << "the suggested name: its index in the list";
  EXPECT_TRUE(BackgroundDirty);
  EXPECT_EQ(notices.overlayChanges, 1);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0], "DATA/sound/Fence.wav");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text[0], "[MESSAGE cage build]");
  EXPECT_EQ(lines[0].text[1], "[CONTINENT Africa]");
  EXPECT_EQ(lines[0].text[3], "120");
  EXPECT_EQ(lines[0].imageName, "objects.asvffence_a_icon");
  EXPECT_EQ(lines[0].imageIndex, 3);
}

TEST_F(BuildCageTest, FencePiecePlacement) {
  Build(7, 12, 12, 15, 15);
  const TMapObject* p = Piece(12, 13);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->properties.objType, kMapObjectFence);
  EXPECT_EQ(p->properties.refNum, 7);
  EXPECT_FALSE(p->properties.gate);
  EXPECT_EQ(p->ImageName(), "objects.asvffence_a");
  const int cx = TileCentreWorldX(12, 13), cy = TileCentreWorldY(12, 13);
  EXPECT_EQ(p->X, cx - kFenceW);
  EXPECT_EQ(p->Y, cy - kFenceH - 32);
  EXPECT_EQ(p->OffsetY, 10);
  // Pattern 0 keeps the placement Z less 16.
  EXPECT_EQ(p->Z(), static_cast<int>(std::lround(kFenceH / 1.5 + p->Y)) + 130 - 16);
  EXPECT_EQ(Piece(13, 13), nullptr);  // interior
}

TEST_F(BuildCageTest, RectanglePatterns) {
  Build(7, 12, 12, 15, 15);
  const std::map<std::pair<int, int>, int> want = {
      {{12, 12}, 4}, {{15, 15}, 5}, {{12, 15}, 6}, {{15, 12}, 7}, {{12, 13}, 0}, {{12, 14}, 0},
      {{13, 12}, 1}, {{14, 12}, 1}, {{15, 13}, 2}, {{15, 14}, 2}, {{13, 15}, 3}, {{14, 15}, 3},
  };
  for (const auto& [cell, pattern] : want) {
    const TMapObject* p = Piece(cell.first, cell.second);
    ASSERT_NE(p, nullptr) << cell.first << "," << cell.second;
    EXPECT_EQ(p->PatternIndex, pattern) << cell.first << "," << cell.second;
  }
  EXPECT_EQ(Piece(12, 15)->OffsetX, -20);
  EXPECT_EQ(Piece(15, 12)->OffsetX, 20);
  EXPECT_EQ(Piece(13, 12)->OffsetX, 0);
}

TEST_F(BuildCageTest, LShapedCagePatterns) {
  // An L: 12..17 x 12..15 plus 12..15 x 16..19, built as a cage and its
  // enlargement.
  Build(7, 12, 12, 17, 15);
  Build(7, 12, 14, 15, 19);
  EXPECT_EQ(CageList->Find(7)->properties.cageSize, 6 * 4 + 4 * 4);
  // Enlarging with the same fence and soil paid only for the new fence cells.
  const std::map<std::pair<int, int>, int> want = {
      {{12, 12}, 4}, {{17, 12}, 7}, {{17, 15}, 5}, {{15, 19}, 5}, {{12, 19}, 6},
      {{16, 15}, 3}, {{15, 17}, 2}, {{12, 17}, 0}, {{14, 12}, 1}, {{17, 13}, 2},
  };
  for (const auto& [cell, pattern] : want) {
    const TMapObject* p = Piece(cell.first, cell.second);
    ASSERT_NE(p, nullptr) << cell.first << "," << cell.second;
    EXPECT_EQ(p->PatternIndex, pattern) << cell.first << "," << cell.second;
  }
  // The inner corner (15, 15) has all four sides in the cage: no piece.
  EXPECT_EQ(Piece(15, 15), nullptr);
  // Old fence that became interior is gone.
  EXPECT_EQ(Piece(13, 15), nullptr);
  // Row y = 12 (6), x = 17 below it (3), (16, 15), x = 15 below the inner
  // corner (4), row y = 19 (3) and the column x = 12 (6).
  EXPECT_EQ(PiecesOf(7), 6 + 3 + 1 + 4 + 3 + 6);
}

TEST_F(BuildCageTest, RefusalsBuildNothing) {
  struct Case {
    const char* what;
    int money;
    TCellRect area;
    std::string soil;
    int fence;
    uint8_t code;
    const char* message;
  } cases[] = {
      {"one coin short", 119, {12, 12, 15, 15}, "Africa", kFenceA, kRefusedMoney,
       "[MESSAGE not enought money to build cage]"},
      {"too small", 100000, {12, 12, 12, 15}, "Africa", kFenceA, kBuildTooSmall, "[MESSAGE build cage 5]"},
      {"outside the grounds", 100000, {26, 12, 29, 15}, "Africa", kFenceA, kBuildOutsideZoo,
       "[MESSAGE build cage 2]"},
      {"off the map", 100000, {38, 38, 45, 45}, "Africa", kFenceA, kRefusedNothing, ""},
      {"no soil", 100000, {12, 12, 15, 15}, "", kFenceA, kRefusedNothing, ""},
      {"no fence", 100000, {12, 12, 15, 15}, "Africa", -1, kRefusedNothing, ""},
  };
  for (const Case& c : cases) {
    GameState.money = c.money;
    const int lastID = GameState.lastCageID;
    const TActionResult r = BuildCage(c.area, c.soil, c.fence, "");
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_EQ(r.message, c.message) << c.what;
    EXPECT_EQ(GameState.money, c.money) << c.what;
    EXPECT_EQ(GameState.lastCageID, lastID) << c.what << ": a refused cage takes no ID";
    EXPECT_EQ(CageList->Count(), 1) << c.what;
  }
  EXPECT_EQ(ZooMap[13][13].properties.cageID, -1);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(sounds.empty());
}

TEST_F(BuildCageTest, PlanMatchesTheBuild) {
  const TCagePlan plan = PlanCage(TCellRect{12, 12, 15, 15}, "Africa", kFenceA);
  EXPECT_TRUE(plan.check.Done());
  EXPECT_TRUE(plan.isNew);
  EXPECT_EQ(plan.cageID, GameState.lastCageID + 1);
  EXPECT_EQ(plan.price, 120);
  EXPECT_EQ(CageList->Count(), 1) << "planning adds no cage";
  Build(plan.cageID, 12, 12, 15, 15);
  // Enlarging plans the same cage.
  const TCagePlan more = PlanCage(TCellRect{12, 12, 17, 15}, "Africa", kFenceA);
  EXPECT_FALSE(more.isNew);
  EXPECT_EQ(more.cageID, plan.cageID);
  EXPECT_EQ(more.price, 60);
}

TEST_F(BuildCageTest, NameAndSound) {
  Build(7, 12, 12, 15, 15, "Asia", kFenceB, "Löwen");
  EXPECT_EQ(CageList->Find(7)->Name(), "Löwen");
  EXPECT_EQ(sounds.back(), "DATA/sound/Fence_B.wav");
  // Enlarging keeps the name.
  Build(7, 12, 12, 17, 15, "Asia", kFenceB, "Something else");
  EXPECT_EQ(CageList->Find(7)->Name(), "Löwen");
}

TEST_F(BuildCageTest, ZooGroundsEnlargement) {
  MakeZoo(50, 10, 29);  // room for the new fence nine cells from the edge
  TZooObject* forest = Anchor(31, 14, kForest);
  ZooMap[31][14].properties.occupied = 1;
  Build(0, 26, 12, 33, 17, "zoo");
  for (int x = 26; x <= 33; ++x)
    for (int y = 12; y <= 17; ++y) {
      EXPECT_EQ(ZooMap[x][y].properties.soilProp, kSoilZoo);
      EXPECT_TRUE(ZooMap[x][y].properties.SoilIs("zoo"));
      EXPECT_EQ(ZooMap[x][y].properties.cageID, -1);
    }
  EXPECT_EQ(ZooMap[34][14].properties.soilProp, kSoilOutside);
  // The forest on the new ground is cleared away.
  EXPECT_TRUE(forest->IsDead());
  EXPECT_FALSE(ZooObjectList->Contains(forest));
  EXPECT_EQ(ZooMap[31][14].ZooObject, nullptr);
  EXPECT_FALSE(ZooMap[31][14].properties.occupied);
  // The zoo fence runs round the new outline: a corner of the grounds at
  // (10, 10), the new corner at (33, 12).
  ASSERT_NE(Piece(10, 10), nullptr);
  EXPECT_EQ(Piece(10, 10)->PatternIndex, 4);
  ASSERT_NE(Piece(33, 12), nullptr);
  EXPECT_EQ(Piece(33, 12)->PatternIndex, 7);
  EXPECT_EQ(Piece(29, 14), nullptr);  // now inside
}

TEST_F(BuildCageTest, FenceFitsAnimals) {
  TAnimalData strong;
  strong.height = 4;
  strong.strength = 5;
  AnimalDefs = {strong};
  EXPECT_FALSE(FenceFitsCage(-1, kFenceA));
  EXPECT_TRUE(FenceFitsCage(7, kFenceA));  // empty cage
  const std::vector<TCageAnimalRef> animals = {TCageAnimalRef{nullptr, 0, 1, 0, 0, false}};
  EXPECT_TRUE(FenceFitsAnimals(animals, kFenceA));
  EXPECT_FALSE(FenceFitsAnimals(animals, kFenceB));
  EXPECT_TRUE(FenceFitsAnimals({}, kFenceB));

  // A cage with a real animal living in it.
  Build(7, 12, 12, 15, 15);
  Resident(13, 13, 13, 13, false);
  EXPECT_TRUE(FenceFitsCage(7, kFenceA));
  EXPECT_FALSE(FenceFitsCage(7, kFenceB));
  EXPECT_TRUE(FenceFitsCage(8, kFenceB)) << "no animal lives in cage 8";
  // Enlarging it with the weak fence is refused, and nothing is paid.
  const int64_t money = GameState.money;
  const TActionResult r = Build(7, 12, 12, 17, 15, "Africa", kFenceB);
  EXPECT_EQ(r.code, kRefusedFence);
  EXPECT_EQ(r.message, "[MESSAGE cant change fence]");
  EXPECT_EQ(GameState.money, money);
}

class GateTest : public WorldFixture {};

TEST_F(GateTest, PutGateReplacesFencePieces) {
  Build(7, 12, 12, 17, 15);
  MapObjectList->putGate(14, 12, kGate, 0);
  for (int i = -1; i <= 1; ++i) {
    const TMapObject* p = Piece(14 + i, 12);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->properties.gate);
    EXPECT_EQ(p->properties.refNum, 7);
    EXPECT_EQ(p->PatternIndex, i + 1);
    EXPECT_EQ(p->OffsetY, 5);
    EXPECT_EQ(p->ImageName(), "objects.asvfgate");
    EXPECT_EQ(p->X, TileCentreWorldX(14 + i, 12) - kGateW);
  }
  EXPECT_EQ(PiecesOf(7), 16);  // three fence pieces became three gate pieces
  // Along y with rotation 3; on the zoo fence the gate belongs to cage 0.
  MapObjectList->putGate(10, 20, kGate, 3);
  const TMapObject* mid = Piece(10, 20);
  EXPECT_EQ(mid->properties.refNum, 0);
  EXPECT_EQ(mid->PatternIndex, 10);
  EXPECT_EQ(mid->OffsetY, -26);
  EXPECT_EQ(Piece(10, 21)->PatternIndex, 11);
  // The main entrance takes no offsets.
  MapObjectList->putGate(20, 10, kEntrance, 1);
  EXPECT_EQ(Piece(20, 10)->OffsetX, 0);
  EXPECT_EQ(Piece(20, 10)->OffsetY, 0);
}

TEST_F(GateTest, GateStaysWhileTheFenceRunsThroughIt) {
  Build(7, 12, 12, 17, 15);
  MapObjectList->putGate(14, 12, kGate, 0);
  // Enlarging away from the gate's side keeps it.
  Build(7, 12, 12, 17, 18);
  for (int i = -1; i <= 1; ++i) {
    ASSERT_NE(Piece(14 + i, 12), nullptr);
    EXPECT_TRUE(Piece(14 + i, 12)->properties.gate);
    EXPECT_TRUE(Piece(14 + i, 12)->Visible);
  }
}

TEST_F(GateTest, GateFallsWhenTheCageGrowsOverIt) {
  Build(7, 12, 12, 17, 15);
  MapObjectList->putGate(14, 12, kGate, 0);
  ASSERT_TRUE(Build(7, 12, 11, 17, 15).Done());
  // (14, 12) is inside now: the gate is gone and nothing stands there.
  for (int i = -1; i <= 1; ++i) EXPECT_EQ(Piece(14 + i, 12), nullptr);
  for (int i = 0; i < MapObjectList->Count(); ++i) EXPECT_FALSE(MapObjectList->GetItem(i)->properties.gate);
  // The new side is a plain fence.
  ASSERT_NE(Piece(14, 11), nullptr);
  EXPECT_EQ(Piece(14, 11)->PatternIndex, 1);
}

TEST_F(GateTest, FallenGateLeavesNoHoleInTheFence) {
  Build(7, 12, 12, 17, 15);
  MapObjectList->putGate(13, 12, kGate, 0);
  // The gate's outer piece sits on the corner: rebuilding (the cage grows a
  // column) finds nothing at (11, 12), so the gate cannot stand; the fence is
  // closed again.
  ASSERT_TRUE(Build(7, 12, 12, 18, 15).Done());
  const int want[3] = {4, 1, 1};
  for (int i = 0; i < 3; ++i) {
    const TMapObject* p = Piece(12 + i, 12);
    ASSERT_NE(p, nullptr) << 12 + i;
    EXPECT_FALSE(p->properties.gate);
    EXPECT_EQ(p->PatternIndex, want[i]);
  }
  EXPECT_EQ(PiecesOf(7), 18);
}

class WaterTest : public WorldFixture {};

TEST_F(WaterTest, PlaceCountAndBuy) {
  Build(7, 12, 12, 17, 17);
  Build(8, 20, 12, 23, 15);
  EXPECT_TRUE(CanPlaceWater(13, 13, 14, 14));
  EXPECT_FALSE(CanPlaceWater(16, 13, 18, 14)) << "reaches outside the cage";
  EXPECT_FALSE(CanPlaceWater(24, 24, 25, 25)) << "zoo ground";
  Anchor(15, 15, kBench);
  EXPECT_FALSE(CanPlaceWater(14, 14, 15, 15)) << "a bench in the way";

  const int64_t money = GameState.money;
  EXPECT_TRUE(FormWater(TCellRect{13, 13, 14, 14}).Done());
  EXPECT_EQ(GameState.money, money - 4 * 7);
  EXPECT_EQ(WaterList->Count(), 4);
  EXPECT_EQ(CageList->Find(7)->properties.waterSize, 4);
  EXPECT_EQ(ZooMap[13][13].properties.soilProp, kSoilWater);
  EXPECT_EQ(lines.back().text[0], "[MESSAGE buy water]");
  EXPECT_EQ(lines.back().text[3], "28");
  EXPECT_EQ(sounds.back(), "DATA/sound/Put_Other.wav");

  // A rectangle that already holds water charges only the other cells.
  EXPECT_TRUE(CanPlaceWater(13, 13, 14, 15));
  EXPECT_EQ(CountWaterCells(13, 13, 14, 15), 2);
  EXPECT_TRUE(FormWater(TCellRect{13, 13, 14, 15}).Done());
  EXPECT_EQ(GameState.money, money - 6 * 7);
  EXPECT_EQ(CageList->Find(7)->properties.waterSize, 6);
  EXPECT_EQ(CageList->Find(8)->properties.waterSize, 0);
}

TEST_F(WaterTest, NotEnoughMoney) {
  Build(7, 12, 12, 17, 17);
  GameState.money = 27;
  const TActionResult r = FormWater(TCellRect{13, 13, 14, 14});
  EXPECT_EQ(r.code, kRefusedMoney);
  EXPECT_EQ(r.message, "[MESSAGE not enought money to form water]");
  EXPECT_EQ(GameState.money, 27);
  EXPECT_EQ(WaterList->Count(), 0);
  EXPECT_EQ(ZooMap[13][13].properties.soilProp, kSoilZoo);
}

class BulldozeCageTest : public WorldFixture {};

TEST_F(BulldozeCageTest, Codes) {
  Build(7, 12, 12, 15, 17);  // 4 x 6
  Build(8, 20, 12, 25, 17);
  Anchor(21, 14, kBench);
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    uint8_t code;
  } cases[] = {
      {"one end of cage 7", 12, 12, 15, 13, 0},
      {"whole cage 7 with zoo ground", 11, 11, 16, 18, 0},
      {"two cages", 14, 14, 21, 15, 1},
      {"an object", 20, 14, 22, 15, 2},
      {"middle strip along the long side", 13, 12, 13, 17, 4},
      {"a strip across the middle", 12, 14, 15, 14, 0},
      {"a strip leaving a one-cell row", 12, 13, 15, 17, 4},
      {"plain zoo ground", 16, 16, 18, 18, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CanBulldozeCage(c.x1, c.y1, c.x2, c.y2), c.code) << c.what;

  // An animal in the way: a standing one by the cell it came from, a walking
  // one by the cell it walks to. The rectangle alone would be allowed.
  struct AnimalCase {
    const char* what;
    int prevX, prevY, destX, destY;
    bool walks;
    uint8_t code;
  } animals[] = {
      {"an animal standing in it", 12, 17, 12, 16, false, 3},
      {"an animal walking within it", 12, 17, 12, 16, true, 3},
      {"an animal walking into it", 12, 15, 12, 16, true, 3},
      {"an animal that stands beside it", 12, 15, 12, 16, false, 0},
      {"an animal walking out of it", 12, 16, 12, 15, true, 0},
  };
  for (const auto& c : animals) {
    TAnimal* a = Resident(c.prevX, c.prevY, c.destX, c.destY, c.walks);
    EXPECT_EQ(CanBulldozeCage(12, 16, 15, 17), c.code) << c.what;
    EXPECT_EQ(PlanBulldozeCage(TCellRect{12, 16, 15, 17}).message,
              c.code ? "[MESSAGE buldozer cage 3]" : "")
        << c.what;
    RemoveAnimal(a);
  }
}

TEST_F(BulldozeCageTest, ShrinksTheCage) {
  Build(7, 12, 12, 15, 17);
  const int64_t money = GameState.money;
  EXPECT_TRUE(BulldozeCage(TCellRect{12, 16, 15, 17}).Done());
  EXPECT_EQ(GameState.money, money);
  for (int x = 12; x <= 15; ++x) {
    EXPECT_EQ(ZooMap[x][16].properties.cageID, -1);
    EXPECT_TRUE(ZooMap[x][16].properties.SoilIs("zoo"));
    EXPECT_EQ(ZooMap[x][17].MapObject, nullptr);
  }
  EXPECT_EQ(CageList->Find(7)->properties.cageSize, 16);
  // The fence is rebuilt round what is left.
  ASSERT_NE(Piece(12, 15), nullptr);
  EXPECT_EQ(Piece(12, 15)->PatternIndex, 6);
  EXPECT_EQ(PiecesOf(7), 12);
  EXPECT_EQ(sounds.back(), "DATA/sound/Bulldozerv2.wav");
  EXPECT_EQ(lines.back().text[0], "[MESSAGE buldozer cage]");
}

TEST_F(BulldozeCageTest, WholeCageLeavesAnEmptyRecord) {
  Build(7, 12, 12, 15, 15);
  // Dung lies on its cell without holding it.
  TZooObject* dung = Anchor(13, 13, kBench);
  ZooMap[13][13].ZooObject = nullptr;
  SetZooObjectType(dung, kObjTypeDung);
  EXPECT_TRUE(BulldozeCage(TCellRect{11, 11, 16, 16}).Done());
  ASSERT_NE(CageList->Find(7), nullptr);
  EXPECT_EQ(CageList->Find(7)->properties.cageSize, 0);
  EXPECT_EQ(PiecesOf(7), 0);
  EXPECT_TRUE(dung->IsDead()) << "dung goes with the cage";
  EXPECT_EQ(DungList->Count(), 0);
  // Zoo ground around the cage is left as it was.
  EXPECT_EQ(ZooMap[11][11].properties.soilProp, kSoilZoo);
  EXPECT_EQ(ZooMap[11][11].properties.cageID, -1);
}

TEST_F(BulldozeCageTest, TwoCagesAreRefused) {
  Build(7, 12, 12, 15, 15);
  Build(8, 17, 12, 20, 15);
  const size_t linesBefore = lines.size();
  const TActionResult r = BulldozeCage(TCellRect{14, 13, 18, 14});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.message, "[MESSAGE buldozer cage 1]");
  EXPECT_EQ(ZooMap[14][13].properties.cageID, 7);
  EXPECT_EQ(ZooMap[18][13].properties.cageID, 8);
  EXPECT_EQ(lines.size(), linesBefore);
}

TEST_F(GateTest, SavedPiecesComeBackOnTheirCells) {
  Build(7, 12, 12, 17, 15);
  MapObjectList->putGate(14, 12, kGate, 0);
  std::vector<uint8_t> bytes;
  MapObjectList->ToStream(bytes);
  const int count = MapObjectList->Count();
  MapObjectList->FreeAll();
  EXPECT_EQ(Piece(12, 12), nullptr);
  size_t pos = 0;
  ASSERT_TRUE(MapObjectList->FromStream(SpriteEngine, bytes, pos));
  ASSERT_EQ(MapObjectList->Count(), count);
  MapObjectList->LinkCells();
  ASSERT_NE(Piece(12, 12), nullptr);
  EXPECT_EQ(Piece(12, 12)->PatternIndex, 4);
  EXPECT_EQ(Piece(12, 12)->Width, kFenceW);
  ASSERT_NE(Piece(14, 12), nullptr);
  EXPECT_TRUE(Piece(14, 12)->properties.gate);
  EXPECT_EQ(Piece(14, 12)->PatternIndex, 1);
}

TEST(MapObjectStream, RoundTrip) {
  TMapObjectList list;
  auto* a = new TMapObject(nullptr, 3, 4, 7);
  a->properties.objType = kMapObjectFence;
  a->properties.gate = true;
  a->PatternIndex = 5;
  a->X = 12.5f;
  list.Add(a);
  list.Add(new TMapObject(nullptr, 8, 9, 0));
  std::vector<uint8_t> bytes;
  list.ToStream(bytes);
  EXPECT_EQ(bytes.size(), 4u + 2 * (315 + 50));

  TMapObjectList back;
  size_t pos = 0;
  ASSERT_TRUE(back.FromStream(nullptr, bytes, pos));
  EXPECT_EQ(pos, bytes.size());
  ASSERT_EQ(back.Count(), 2);
  const TMapObject* b = back.GetItem(0);
  EXPECT_EQ(b->properties.mapX, 3);
  EXPECT_EQ(b->properties.mapY, 4);
  EXPECT_EQ(b->properties.refNum, 7);
  EXPECT_TRUE(b->properties.gate);
  EXPECT_EQ(b->PatternIndex, 5);
  EXPECT_EQ(b->X, 12.5f);

  // A cut stream creates nothing.
  bytes.resize(bytes.size() - 1);
  TMapObjectList broken;
  pos = 0;
  EXPECT_FALSE(broken.FromStream(nullptr, bytes, pos));
  EXPECT_EQ(broken.Count(), 0);
  EXPECT_EQ(pos, 0u);
  list.FreeAll();
  back.FreeAll();
}
