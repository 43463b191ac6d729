// The animals' small zoo with what research and the missions need: a research
// building of Africa and one of Australia, the lion at a base price of 300
// (one percent every 864 game seconds with one building), and helpers that let
// game time pass for the research.
#pragma once

#include <gtest/gtest.h>

#include "animals/animal_fixture.h"
#include "people/people_fixture.h"
#include "sim/keeper.h"
#include "core/datetime.h"
#include "sim/research.h"
#include "world/missions.h"
#include "world/player_actions.h"
#include "world/zoo_clock.h"

namespace testzoo {

constexpr int kLab = 14;             // research building of Africa
constexpr int kOutbackLab = 15;      // research building of Australia
constexpr int kPathway = 16;         // a pathway
constexpr int kKeeperRoom = 17;      // resource centre with room for 2 keepers
constexpr int kVisitorCentre = 18;   // visitor centre
constexpr int kSight = 19;           // a scenery item guests look at (otSee)

class ProgressionFixture : public AnimalFixture {
 protected:
  void SetUp() override {
    AnimalFixture::SetUp();
    AddTestPeople(*images);
    GameState.freePlay = 0;
    AnimalLocks.clear();
    AnimalDefs[kLion].BasePrice = 300;
    auto lab = [](const std::string& continent) {
      TZooObjectData d;
      d.MediaFileID = 0;
      d.Name = "Lab " + continent;
      d.Category = "Facilities";
      d.ObjectType = otResearchBuilding;
      d.Continent = continent;
      d.Price = d.BasePrice = 500;
      return d;
    };
    ZooObjectDefs.push_back(lab("Africa"));
    ZooObjectDefs.push_back(lab("Australia"));
    auto def = [](const std::string& name, const std::string& category, TZooObjectType type, int points) {
      TZooObjectData d;
      d.MediaFileID = 0;
      d.Name = name;
      d.Category = category;
      d.ObjectType = type;
      d.Points = points;
      d.Price = d.BasePrice = 50;
      return d;
    };
    ZooObjectDefs.push_back(def("Path", "Pathways", otNone, 0));
    ZooObjectDefs.push_back(def("Keeper Room", "Facilities", otResourceCenter, 2));
    ZooObjectDefs.push_back(def("Visitor Centre", "Vendors", otVisitorCenter, 0));
    ZooObjectDefs.push_back(def("Statue", "Scenery Items", otSee, 0));
    // The named species of the goals: only the lion is one of them here.
    SpeciesNums.fill(-1);
    SpeciesNums[1] = kLion;
    CheapestAnimalNum = kEmu;
    AnimalDefs[kEmu].Price = 4000;
    GameState.mission = 1;
    GameState.welcomeDone = 1;
    ResetMissionCounters();
  }

  // A pathway on the cell, in the pathway list.
  TZooObject* Path(int x, int y) {
    TZooObject* o = Object(x, y, kPathway);
    SetZooObjectType(o, kObjTypePathway);
    return o;
  }

  // A zoo past the tutorial, where the goals and rescues run.
  void AfterTutorial() {
    GameState.mission = 255;
    GameState.welcomeDone = 1;
  }

  // A research building on the cell (zoo grounds), by its ID.
  int32_t Lab(int x, int y, int def = kLab) { return Object(x, y, def)->properties.ID; }

  const TAnimalLock* Lock(int species) const {
    const int i = FindAnimalLock(AnimalDefs[static_cast<size_t>(species)].speciesName);
    return i >= 0 ? &AnimalLocks[static_cast<size_t>(i)] : nullptr;
  }
  int Percent(int species, int type) const {
    const TAnimalLock* l = Lock(species);
    return l ? l->lockPercent[type] : -1;
  }

  // Game time passes second by second, the research checked at each.
  void PassSeconds(int64_t seconds) {
    for (int64_t s = 0; s < seconds; ++s) {
      GameState.gameTime = IncSecond(GameState.gameTime, 1);
      ProcessResearch();
    }
  }
  // Seconds until the type's percent reaches target (at most limit).
  int64_t SecondsUntil(int species, int type, int target, int64_t limit) {
    for (int64_t s = 1; s <= limit; ++s) {
      GameState.gameTime = IncSecond(GameState.gameTime, 1);
      ProcessResearch();
      if (Percent(species, type) == target) return s;
    }
    return -1;
  }
  TZooObject* Building(int32_t id) const { return ZooObjectList->GetItem(ZooObjectList->GetNum(id)); }
  // Seconds until the building's project is done and it is free (at most limit).
  int64_t SecondsUntilFree(int32_t id, int64_t limit) {
    for (int64_t s = 1; s <= limit; ++s) {
      GameState.gameTime = IncSecond(GameState.gameTime, 1);
      ProcessResearch();
      if (Building(id)->properties.researchAnimalID == -1) return s;
    }
    return -1;
  }
};

}  // namespace testzoo
