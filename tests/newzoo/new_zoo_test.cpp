// The new zoo: grounds, fence, entrance, pathway, forest, cage 0, state, prices,
// unlocked species; and once on the real built DATA/.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

#include "core/datetime.h"
#include "core/translate.h"
#include "newzoo/newzoo_fixture.h"
#include "shell/headless.h"
#include "shell/resources.h"
#include "world/zoo_lists.h"

namespace nz {
namespace {

// Fixture for the new-zoo tests: on top of ZooFixture it installs two species that the tests below
// rely on by index and name.
class NewZooTest : public ZooFixture {
 protected:
  void SetUp() override {
    // The base SetUp runs first so the fixture's ground engine exists before the global
    // GroundEngine is pointed at it.
    ZooFixture::SetUp();
    GroundEngine = ground.get();
    // Two species; the first named one is unlocked by a new game.
    AnimalDefs.resize(2);
    AnimalDefs[0].speciesName = "Zebra";
    AnimalDefs[1].speciesName = "African Buffalo";
    // Both species get the same base price of 50, so the price test sees one species price per
    // difficulty.
    AnimalDefs[0].BasePrice = AnimalDefs[1].BasePrice = 50;
    // SpeciesNums[0] picks index 1, African Buffalo, the species the play-mode test expects as the
    // single lock entry.
    SpeciesNums[0] = 1;
  }

  // Scans every cell of the map and keeps those whose ZooObject is a forest piece; a set, so each
  // cell is counted once.
  std::set<std::pair<int, int>> ForestCells() {
    std::set<std::pair<int, int>> cells;
    for (int x = 0; x < MapWidth(); ++x)
      for (int y = 0; y < MapHeight(); ++y)
        if (ZooMap[x][y].ZooObject && ZooMap[x][y].ZooObject->properties.ZooObjectNum == kForest)
          cells.insert({x, y});
    return cells;
  }
};

// Difficulty 1 gives the default bounds of 150, and since coordinates run 0..150 inclusive the map
// is 151 cells wide with one ground piece per cell, 22801 in all.
TEST_F(NewZooTest, DefaultMapGroundsGatePathwayAndForest) {
  GameState.difficulty = 1;
  NewZoo();
  ASSERT_EQ(GameState.mapMaxX, 150);
  ASSERT_EQ(GameState.mapMaxY, 150);
  ASSERT_EQ(MapWidth(), 151);
  EXPECT_EQ(GroundEngine->Count(), 151 * 151);

  // Grounds x 67..83, y 124..140 and nothing else.
  for (int x = 0; x <= 150; ++x)
    for (int y = 0; y <= 150; ++y) {
      // The grounds are a 17 by 17 square: 83 - 67 + 1 = 17 and 140 - 124 + 1 = 17.
      const bool in = x >= 67 && x <= 83 && y >= 124 && y <= 140;
      ASSERT_EQ(ZooMap[x][y].properties.soilProp, in ? kSoilZoo : kSoilOutside) << x << "," << y;
      ASSERT_EQ(ZooMap[x][y].properties.SoilType(), in ? "zoo" : "") << x << "," << y;
      // No cell belongs to a cage after a new zoo, even though cage 0 is created.
      ASSERT_EQ(ZooMap[x][y].properties.cageID, -1);
    }

  // The gate of three pieces at (74..76, 140), the rest of the border fenced.
  for (int x = 74; x <= 76; ++x) {
    // The gate sits on the bottom edge of the grounds, y = 140.
    const TMapObject* piece = ZooMap[x][140].MapObject;
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->properties.gate);
    // x - 75 + 1 gives pattern indexes 0, 1, 2 for x = 74, 75, 76.
    EXPECT_EQ(piece->PatternIndex, x - 75 + 1);
  }
  int fence = 0, gates = 0;
  // Every map object is either a gate piece or a fence piece, and none carries a reference number.
  for (int i = 0; i < MapObjectList->Count(); ++i) {
    const TMapObject* p = MapObjectList->GetItem(i);
    (p->properties.gate ? gates : fence) += 1;
    EXPECT_EQ(p->properties.refNum, 0);
  }
  EXPECT_EQ(gates, 3);
  // The border of a 17 by 17 square has 4 * 17 - 4 = 64 cells, the corners shared; minus the 3
  // gate pieces that leaves 61 fence pieces.
  EXPECT_EQ(fence, 4 * 16 - 3);
  // The two opposite corners use their own fence patterns, 4 and 5.
  EXPECT_EQ(ZooMap[67][124].MapObject->PatternIndex, 4);
  EXPECT_EQ(ZooMap[83][140].MapObject->PatternIndex, 5);

  // The pathway (75, 130) .. (75, 140), straight along y.
  ASSERT_EQ(PathwayList->Count(), 11);
  // 130..140 inclusive is the 11 pathway pieces counted above; the last one lies on the gate row.
  for (int y = 130; y <= 140; ++y) {
    const TZooObject* p = ZooMap[75][y].ZooObject;
    ASSERT_NE(p, nullptr) << y;
    EXPECT_EQ(p->properties.ZooObjectNum, kPath);
    EXPECT_EQ(p->properties.objType, kObjTypePathway);
    EXPECT_EQ(p->PatternIndex, 0);
    EXPECT_TRUE(PathwayList->Contains(p));
  }
  // The pathway ends at y = 130, so the cell just above it is empty.
  EXPECT_EQ(ZooMap[75][129].ZooObject, nullptr);

  // No tree on the grounds or within 3 cells of the entrance; roughly 40 / 140
  // of the other cells wooded.
  const auto forest = ForestCells();
  // Counts the cells outside both the grounds and the clearing, the only ones where trees may
  // stand.
  int wild = 0;
  for (int x = 0; x <= 150; ++x)
    for (int y = 0; y <= 150; ++y) {
      const bool grounds = x >= 67 && x <= 83 && y >= 124 && y <= 140;
      // The clearing is a 7 by 7 square centred on the middle gate piece; most of it overlaps the
      // grounds, the rest reaches outside.
      const bool clearing = std::abs(x - 75) <= 3 && std::abs(y - 140) <= 3;
      if (grounds || clearing) {
        EXPECT_EQ(forest.count({x, y}), 0u) << x << "," << y;
        // A cell kept free of trees may not be marked occupied without an object on it.
        EXPECT_FALSE(ZooMap[x][y].properties.occupied && !ZooMap[x][y].ZooObject) << x << "," << y;
      } else {
        ++wild;
      }
    }
  const double share = static_cast<double>(forest.size()) / wild;
  // 40 / 140 is about 0.286, and the wooded share of the wild cells must fall within 0.02 of it.
  EXPECT_NEAR(share, 40.0 / 140.0, 0.02);
  // Every tree is listed, linked and marks its cell.
  int listedTrees = 0;
  // Each listed tree must be reachable from its own cell through altZooObject and use one of the
  // first 40 patterns.
  for (const TZooObject* o : ZooObjectList->Items())
    if (o->properties.ZooObjectNum == kForest) {
      ++listedTrees;
      EXPECT_EQ(ZooMap[o->properties.mapX][o->properties.mapY].altZooObject, o);
      EXPECT_LT(o->PatternIndex, 40);
    }
  EXPECT_EQ(listedTrees, static_cast<int>(forest.size()));
  // After a new zoo the object list holds only the trees and the 11 pathway pieces.
  EXPECT_EQ(ZooObjectList->Count(), listedTrees + 11);
}

// Leftover values are planted in money, cage ids, ads, messages, rescue and week stats so the test
// can check that NewZoo resets each of them.
TEST_F(NewZooTest, CageZeroStateClockAndMoney) {
  // The translation lets cage 0 resolve its name from the zoo soil key.
  Translator.AddTR("[CONTINENT zoo]", "Zoo grounds");
  GameState.money = 5555;
  GameState.lastCageID = 9;
  GameState.adDays[1] = 41000;
  GameState.vadadVovShown[3] = 1;
  GameState.welcomeDone = 1;
  GameState.rescue.species = 4;
  WeekStats[3].expenses[0] = 77;
  NewZoo();

  ASSERT_EQ(CageList->Count(), 1);
  const TCage* zoo = CageList->GetItem(0);
  EXPECT_EQ(zoo->properties.cageID, 0);
  EXPECT_EQ(zoo->Name(), "Zoo grounds");
  EXPECT_EQ(zoo->properties.soilType.Get(), "zoo");
  EXPECT_EQ(zoo->properties.fenceType, kMainFence);
  EXPECT_EQ(zoo->properties.fenceTypeName.Get(), "Zoo Fence");

  EXPECT_EQ(GameState.money, 0);
  EXPECT_EQ(GameState.gameTime, EncodeDateTime(2013, 1, 1, 12, 0));
  EXPECT_EQ(GameState.lastZooOpen, EncodeDate(2013, 1, 1));
  EXPECT_EQ(GameState.statsDay, 2) << "2013-01-01 is a Tuesday";
  EXPECT_EQ(GameState.mission, 1);
  EXPECT_EQ(GameState.lastCageID, 0);
  EXPECT_EQ(GameState.adDays[1], 0);
  EXPECT_EQ(GameState.vadadVovShown[3], 0);
  EXPECT_EQ(GameState.welcomeDone, 0);
  EXPECT_EQ(GameState.rescue.species, -1);
  EXPECT_EQ(WeekStats[3].expenses[0], 0);
  // The view looks at the entrance.
  EXPECT_EQ(CurrentZoom, 1.0f);
  // The view lands on multiples of 4, which is why ViewX may differ from its target by up to 3.
  EXPECT_EQ(ViewX % 4, 0);
  EXPECT_EQ(ViewY % 4, 0);
  // The target is the entrance tile centre shifted left by 1024 / 3 = 341 pixels.
  EXPECT_LE(std::abs(ViewX - (TileCentreWorldX(75, 140) - 1024 / 3)), 3);
}

TEST_F(NewZooTest, UnlockedSpeciesAndMissionByPlayMode) {
  struct Case {
    bool freePlay;
    uint8_t mission;
    size_t locks;
  };
  // A campaign game starts mission 1 with one species locked; free play starts mission 0 with
  // nothing locked.
  for (const Case c : {Case{false, 1, 1}, Case{true, 0, 0}}) {
    AnimalLocks.clear();
    UnlockSpecies("Zebra");  // left over from the zoo before
    GameState.freePlay = c.freePlay;
    NewZoo();
    EXPECT_EQ(GameState.mission, c.mission);
    ASSERT_EQ(AnimalLocks.size(), c.locks) << "free play " << c.freePlay;
    if (c.locks) {
      EXPECT_EQ(AnimalLocks[0].animalName.Get(), "African Buffalo");
      // The locked species starts fully locked with no next unlock step.
      EXPECT_EQ(AnimalLocks[0].lockPercent[0], 100);
      EXPECT_EQ(AnimalLocks[0].nextUnlock[0], 0);
    }
  }
}

TEST_F(NewZooTest, PricesFollowTheDifficulty) {
  // Parameter 45 is set to 1, 2 and 3 for the three difficulties; the expected path prices 40, 80
  // and 120 scale with it.
  for (int d = 0; d <= 2; ++d) GameplayParams[d].SetSingle(45, 1.0f + d);  // pathways
  // Only the hard difficulty gets parameter 42 changed, and only there does the species price rise
  // from 6000 to 11000.
  GameplayParams[2].SetSingle(42, 200.0f);
  struct Case {
    uint8_t difficulty;
    int pathPrice;
    int speciesPrice;
  };
  for (const Case c : {Case{0, 40, 6000}, Case{1, 80, 6000}, Case{2, 120, 11000}}) {
    GameState.difficulty = c.difficulty;
    NewZoo();
    EXPECT_EQ(ZooObjectDefs[kPath].Price, c.pathPrice) << int(c.difficulty);
    EXPECT_EQ(AnimalDefs[0].Price, c.speciesPrice) << int(c.difficulty);
    // The bench price stays 20 whatever the difficulty.
    EXPECT_EQ(ZooObjectDefs[kBench].Price, 20);
  }
}

// With hard difficulty and free play, the single welcome line carries the welcome, difficulty,
// hard and free-play keys in slots 1 to 4.
TEST_F(NewZooTest, TheWelcomeLineNamesTheDifficulty) {
  GameState.difficulty = 2;
  GameState.freePlay = 1;
  lines.clear();
  NewZoo();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].infoType, 1);
  EXPECT_EQ(lines[0].text[1], "[MESSAGE welcome]");
  EXPECT_EQ(lines[0].text[2], "[MENU difficulty]");
  EXPECT_EQ(lines[0].text[3], "[MENU difficulty hard]");
  EXPECT_EQ(lines[0].text[4], "[MENU difficulty freeplay]");
}

// A second NewZoo must drop the selection, the extra cage, its cell marks, the kiosk and its
// collected points, leaving sprites for exactly the new zoo and map objects.
TEST_F(NewZooTest, ANewZooReplacesTheOldOneCompletely) {
  NewZoo();
  GameState.money = 100000;
  BuildCage(1, 70, 126, 74, 130);
  ASSERT_EQ(ZooMap[72][128].properties.cageID, 1);
  TZooObject* kiosk = Put(78, 128, kKiosk);
  kiosk->properties.collectedPoints = 500;
  SelectedZooObject = kiosk;
  NewZoo();
  EXPECT_EQ(SelectedZooObject, nullptr);
  EXPECT_EQ(CageList->Count(), 1);
  EXPECT_EQ(ZooMap[72][128].properties.cageID, -1);
  EXPECT_EQ(EffectList->Count(), 0) << "the old zoo's points are not paid in";
  EXPECT_EQ(SpriteEngine->Count(), ZooObjectList->Count() + MapObjectList->Count());
  EXPECT_EQ(GroundEngine->Count(), 151 * 151);
  EXPECT_EQ(ZooMap[78][128].ZooObject, nullptr);
}

TEST_F(NewZooTest, ABrokenMapSizeIsBroughtIntoRange) {
  // Parameters 0 and 1 of difficulty 1 get sizes far below and far above the allowed 30..500, and
  // NewZoo must clamp them.
  GameplayParams[1].SetInt(0, 3);
  GameplayParams[1].SetInt(1, 100000);
  GameState.difficulty = 1;
  NewZoo();
  EXPECT_GE(GameState.mapMaxX, 30);
  EXPECT_LE(GameState.mapMaxY, 500);
  // The grounds stay placed from the map size: on the default map 150 / 2 = 75 and 150 - 10 = 140,
  // the middle gate cell.
  const int cx = GameState.mapMaxX / 2, ey = GameState.mapMaxY - 10;
  EXPECT_EQ(ZooMap[cx][ey].properties.soilProp, kSoilZoo);
  EXPECT_NE(ZooMap[cx][ey].MapObject, nullptr);
}

// The real content: the new zoo the game builds from the built DATA/.
TEST(NewZooDataTest, RealContentBuildsTheStartingZoo) {
  namespace fs = std::filesystem;
  const std::string data = FAUNORA_DATA_DIR;
  // The test only runs when the built data holds species and object graphics.
  if (!fs::is_directory(data + "/graphics/animals") || fs::is_empty(data + "/graphics/animals") ||
      !fs::is_directory(data + "/graphics/objects"))
    GTEST_SKIP() << "no species archives in " << data;
  THeadlessContent content;
  std::string error;
  ASSERT_TRUE(content.Load(data, 320, 240, false, error)) << error;

  // A real game reset at difficulty 1, with the zoo lists attached to the loaded images, so the
  // pictures can be checked.
  ResetForNewGame(1);
  TZooLists zoo;
  zoo.Attach(ContentImages.get());

  NewZoo();
  EXPECT_EQ(GameState.mapMaxX, 150);
  EXPECT_EQ(PathwayList->Count(), 11);
  for (int x = 74; x <= 76; ++x) {
    ASSERT_NE(ZooMap[x][140].MapObject, nullptr);
    EXPECT_TRUE(ZooMap[x][140].MapObject->properties.gate);
    EXPECT_GT(ZooMap[x][140].MapObject->PatternWidth(), 0) << "the gate picture exists";
  }
  const TZooObject* path = ZooMap[75][135].ZooObject;
  ASSERT_NE(path, nullptr);
  EXPECT_GT(path->PatternWidth(), 0) << "the pathway picture exists";
  ASSERT_EQ(AnimalLocks.size(), 1u);
  EXPECT_EQ(AnimalLocks[0].animalName.Get(), AnimalDefs[SpeciesNums[0]].speciesName);
  int trees = 0;
  // Trees are counted by ForestNum from the loaded definitions rather than the fixture's kForest.
  for (const TZooObject* o : ZooObjectList->Items()) trees += o->properties.ZooObjectNum == ForestNum;
  EXPECT_GT(trees, 1000);
  EXPECT_GT(MapGround[0][0].ground->PatternWidth(), 0) << "the grass picture exists";

  // Teardown runs in reverse of setup and clears the definitions and locks, so the globals are
  // left empty afterwards.
  zoo.Detach();
  content.Free();
  ResetDefinitions();
  AnimalLocks.clear();
}

}  // namespace
}  // namespace nz
