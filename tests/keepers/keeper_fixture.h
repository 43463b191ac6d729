// A zoo with keepers: the animal fixture's cages, species, food, dung and
// pictures, the people fixture's types (one keeper type, "Worker", salary 100)
// and a resource centre that makes room for keepers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animals/animal_fixture.h"
#include "people/people_fixture.h"
#include "sim/keeper.h"
#include "world/player_actions.h"

namespace testzoo {

// Zoo object definition added after the animal fixture's.
constexpr int kResourceCentre = 14;  // room for kCentrePoints keepers
constexpr int kCentrePoints = 3;

class KeeperFixture : public AnimalFixture {
 protected:
  void SetUp() override {
    AnimalFixture::SetUp();
    AddTestPeople(*images);
    TZooObjectData centre;
    centre.MediaFileID = 0;
    centre.Name = "Resource Centre";
    centre.Category = "Facilities";
    centre.ObjectType = otResourceCenter;
    centre.Points = kCentrePoints;
    centre.Price = centre.BasePrice = 500;
    ZooObjectDefs.push_back(centre);
    ASSERT_EQ(static_cast<int>(ZooObjectDefs.size()) - 1, kResourceCentre);
  }

  // Room for keepers: a resource centre on the zoo grounds.
  TZooObject* Centre(int x = 11, int y = 11) {
    TZooObject* o = Anchor(x, y, kResourceCentre);
    ZooObjectList->Reindex(o);
    return o;
  }

  // A keeper hired through the player's action (a centre is put down first
  // when there is no room).
  TKeeper* Hire() {
    if (KeeperCount() >= KeeperCapacity()) Centre(11, 11 + KeeperCapacity());
    TKeeperCandidate candidate;
    EXPECT_TRUE(PlanHireKeeper(candidate).Done());
    int32_t id = -1;
    EXPECT_TRUE(HireKeeper(candidate, &id).Done());
    return KeeperList->Find(id);
  }

  // One process step's keeper work after the clock advanced by ms.
  void Tick(int64_t ms = 333) {
    GameState.gameTime = IncMilliSecond(GameState.gameTime, ms);
    ProcessKeeperJobs();
  }

  // Steps of ms until a job is done, at most limit (-1: not done by then).
  int StepsUntilDone(int64_t ms, int limit) {
    const size_t done = notices.jobsDone.size();
    for (int i = 1; i <= limit; ++i) {
      Tick(ms);
      if (notices.jobsDone.size() > done) return i;
    }
    return -1;
  }

  // An animal of the cage that may be rehabilitated.
  TAnimal* Rehabable(int x, int y) {
    TAnimal* a = Put(x, y);
    a->properties.canRehab = 1;
    return a;
  }
};

}  // namespace testzoo
