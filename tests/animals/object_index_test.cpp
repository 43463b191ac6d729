// The zoo object list's index (by kind and by cage) stays what a full scan of
// the list finds, through a random series of the player's places, moves and
// bulldozes, cages built and taken down, dung dropped and a new game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "animals/animal_fixture.h"
#include "world/placement.h"

namespace testzoo {
namespace {

class ObjectIndexTest : public AnimalFixture {
 protected:
  // Every indexed list against a scan of ZooObjectList.
  void ExpectIndexMatchesScan(const std::string& when) {
    // Multisets rather than sets, so an object the index holds twice under one kind or cage shows
    // up as a difference in counts instead of being folded into one entry.
    std::map<TObjectKind, std::multiset<const TZooObject*>> kinds;
    std::map<int, std::multiset<const TZooObject*>> cages;
    for (const TZooObject* o : ZooObjectList->Items()) {
      kinds[ObjectKindOf(o->properties.ZooObjectNum)].insert(o);
      // Objects whose cage id is negative join no cage group here, so the index's list for cage
      // -1, checked below, must come back empty.
      if (const int id = ZooObjectCage(o); id >= 0) cages[id].insert(o);
      TObjectKind kind;
      int cage;
      // Each listed object must also be known to IndexedAs; the kind and cage it reports back are
      // not compared with the scan.
      ASSERT_TRUE(ZooObjectList->IndexedAs(o, kind, cage)) << when;
    }
    for (int k = 0; k < static_cast<int>(TObjectKind::Count); ++k) {
      const auto kind = static_cast<TObjectKind>(k);
      const auto& indexed = ZooObjectList->OfKind(kind);
      EXPECT_EQ(std::multiset<const TZooObject*>(indexed.begin(), indexed.end()), kinds[kind])
          << when << ", kind " << k;
    }
    // Only ids from -1 to 30 are compared; cage 7 of the streaming test and the cages built from
    // id 10 on in the random series fall in this range while fewer than about twenty cages get
    // built.
    for (int id = -1; id <= 30; ++id) {
      const auto& indexed = ZooObjectList->InCage(id);
      EXPECT_EQ(std::multiset<const TZooObject*>(indexed.begin(), indexed.end()), cages[id])
          << when << ", cage " << id;
    }
  }
};

TEST_F(ObjectIndexTest, FollowsARandomSeriesOfChanges) {
  GameState.money = 100'000'000;
  // A fixed seed gives the same series on every run, so the lower bounds on the counters at the
  // end hold every time.
  std::mt19937 rng(20130101);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int placeable[] = {kBench, kMeat, kHay, kAcacia, kRock, kShelter};
  int cages = 0;
  int placed = 0, moved = 0, bulldozed = 0;
  for (int step = 0; step < 600; ++step) {
    // Ten outcomes: 0 to 3 place an object, 4 and 5 move one, 6 bulldozes, 7 builds a cage or else
    // forms water, 8 takes a cage down, 9 drops dung.
    const int what = pick(0, 9);
    const int x = pick(10, 29), y = pick(10, 29);
    if (what <= 3) {
      placed += PlaceZooObject(placeable[pick(0, 5)], x, y, 0).Done();
    } else if (what <= 5 && ZooObjectList->Count() > 0) {
      const int index = pick(0, ZooObjectList->Count() - 1);
      // Water is never moved; the continue also skips this step's index check.
      if (ZooObjectList->GetItem(index)->Def()->Category == "Water") continue;
      StartMoveZooObject(index);
      // A failed move is cancelled so that no started move is left open when the next step runs.
      if (MoveZooObject(x, y).Done())
        ++moved;
      else
        CancelZooObjectMove();
    } else if (what == 6) {
      // The area is clamped to 29, so it covers at most 2 by 2 cells inside the tested square.
      bulldozed += BulldozeZooObjects(TCellRect{x, y, std::min(29, x + 1), std::min(29, y + 1)}).Done();
    } else if (what == 7) {
      // Set from the count of cages built so far, so a failed build leaves the id where the next
      // try picks it up.
      GameState.lastCageID = 10 + cages;
      if (BuildCage(TCellRect{x, y, std::min(29, x + pick(2, 5)), std::min(29, y + pick(2, 5))}, "Africa",
                    kFenceA, "")
              .Done())
        ++cages;
      else if (FormWater(TCellRect{x, y, x, y}).Done())
        ++placed;
    } else if (what == 8) {
      BulldozeCage(TCellRect{x, y, std::min(29, x + pick(0, 3)), std::min(29, y + pick(0, 3))});
    } else if (ZooMap[x][y].properties.cageID > 0) {
      // Dung only ever falls on cells that belong to a cage, so it always enters some cage's list.
      Dung(x, y);
    }
    // Checked at step 0 and every 50th step after, besides the final check.
    if (step % 50 == 0) ExpectIndexMatchesScan("step " + std::to_string(step));
  }
  ExpectIndexMatchesScan("the end");
  // These bounds show each kind of change really happened, so the index was exercised by all of
  // them.
  EXPECT_GT(placed, 20);
  EXPECT_GT(moved, 5);
  EXPECT_GT(bulldozed, 5);
  EXPECT_GT(cages, 2);
  EXPECT_FALSE(ZooObjectList->InCage(11).empty() && ZooObjectList->InCage(12).empty());

  // The engine frees what was removed; the index holds nothing freed.
  SpriteEngine->Dead();
  ExpectIndexMatchesScan("after the dead sprites went");
  // Rebuilt from nothing it is the same.
  ZooObjectList->RebuildIndex();
  ExpectIndexMatchesScan("rebuilt");
  // Thrown away with the zoo.
  ClearZoo();
  // After ClearZoo every kind's list is empty, not just the ones the series filled.
  for (int k = 0; k < static_cast<int>(TObjectKind::Count); ++k)
    EXPECT_TRUE(ZooObjectList->OfKind(static_cast<TObjectKind>(k)).empty());
}

TEST_F(ObjectIndexTest, KindsOfTheDefinitions) {
  // Set so that kForest counts as the forest definition for the case below.
  ForestNum = kForest;
  struct Case {
    int def;
    TObjectKind kind;
  } cases[] = {
      {kFenceA, TObjectKind::Fence},  {kWater, TObjectKind::Water},     {kGate, TObjectKind::Facility},
      {kForest, TObjectKind::Forest}, {kBench, TObjectKind::Scenery},   {kMeat, TObjectKind::Food},
      {kDung, TObjectKind::Dung},     {kShelter, TObjectKind::Shelter}, {kAcacia, TObjectKind::Habitat},
      {-1, TObjectKind::Other},       {999, TObjectKind::Other},
  };
  // Both -1 and 999 lie outside the definitions, and both give Other.
  for (const Case& c : cases) EXPECT_EQ(ObjectKindOf(c.def), c.kind) << c.def;
  // Changing only ObjectType turns the bench from Scenery into ResearchBuilding, so that field
  // takes precedence over whatever made it Scenery.
  ZooObjectDefs[kBench].ObjectType = otResearchBuilding;
  EXPECT_EQ(ObjectKindOf(kBench), TObjectKind::ResearchBuilding);
}

TEST_F(ObjectIndexTest, StreamedObjectsAreIndexed) {
  MakeCage(7, 12, 12, 17, 17);
  Object(13, 13, kAcacia);
  Object(14, 14, kMeat);
  Dung(15, 15);
  std::vector<uint8_t> bytes;
  ZooObjectList->ToStream(bytes);
  TZooObjectList loaded;
  size_t pos = 0;
  // The copy rebuilds its index while reading, without RebuildIndex being called.
  ASSERT_TRUE(loaded.FromStream(bytes, pos, SpriteEngine));
  // The acacia, the meat and the dung all lie in cage 7.
  EXPECT_EQ(loaded.InCage(7).size(), 3u);
  EXPECT_EQ(loaded.OfKind(TObjectKind::Dung).size(), 1u);
  // The loaded list is separate from ZooObjectList, so its objects are freed here by hand.
  loaded.FreeAll();
}

}  // namespace
}  // namespace testzoo
