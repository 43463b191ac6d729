// The rules around animals: habitat and morale for a few cage layouts, the
// cell test, sharing a cage with a dangerous species, the species queries,
// the prices, and the animal cases of the cage's own figures.
#include <gtest/gtest.h>

#include "animals/animal_fixture.h"
#include "core/rounding.h"

namespace testzoo {
namespace {

class AnimalRulesTest : public AnimalFixture {
 protected:
  void SetUp() override {
    AnimalFixture::SetUp();
    cage = MakeCage(7, 12, 12, 17, 17);  // 36 cells of Africa
  }
  TCage* cage = nullptr;
};

TEST_F(AnimalRulesTest, HabitatAndMoraleOfCageLayouts) {
  struct Case {
    const char* what;
    int waterCells;   // formed along x = 13..14 from y = 16 upwards
    int acacias;      // Points 15 each, of Africa
    int shelters;     // Points 20 each
    bool secondLion;  // a lioness joins
    bool asiaSoil;    // the cage's soil does not suit lions
    int habitat, water, space, items, morale;
    bool alone;
  } cases[] = {
      {"bare cage, one lion", 0, 0, 0, false, false, 40, 0, 100, 0, 36, true},
      {"water for one", 2, 0, 0, false, false, 60, 100, 100, 0, 54, true},
      {"water and plants", 2, 3, 0, false, false, 100, 100, 100, 100, 90, true},
      {"a pair shares the water", 2, 3, 0, true, false, 90, 50, 100, 100, 91, false},
      {"a pair with a shelter", 2, 3, 1, true, false, 90, 50, 100, 100, 100, false},
      {"two plants only", 0, 2, 0, false, false, 73, 0, 100, 83, 66, true},
      {"wrong soil: the water does not count", 2, 0, 0, false, true, 40, 100, 100, 0, 36, true},
  };
  const int today = DayOfTheWeek(GameState.gameTime);
  for (const Case& c : cases) {
    cage->properties.soilType.Set(c.asiaSoil ? "Asia" : "Africa");
    TAnimal* lion = Put(15, 14);
    ASSERT_NE(lion, nullptr);
    if (c.secondLion) Put(15, 15, kLion, 2);
    if (c.waterCells > 0) {
      ASSERT_TRUE(FormWater(TCellRect{13, 16, 13 + c.waterCells / 2 - 1, 17}).Done());
    }
    for (int i = 0; i < c.acacias; ++i) Object(16, 13 + i, kAcacia);
    for (int i = 0; i < c.shelters; ++i) Object(13, 13 + i, kShelter);
    const TAnimalProperties& p = lion->properties;
    EXPECT_EQ(p.habitat, c.habitat) << c.what;
    EXPECT_EQ(p.habitatWater, c.water) << c.what;
    EXPECT_EQ(p.habitatSpace, c.space) << c.what;
    EXPECT_EQ(p.habitatItems, c.items) << c.what;
    EXPECT_EQ(p.habitatGround, c.asiaSoil ? 0 : 1) << c.what;
    EXPECT_EQ(p.morale, c.morale) << c.what;
    EXPECT_EQ(p.alone != 0, c.alone) << c.what;
    // The cage's figures of today are the averages of its animals.
    const TCageDayStat& stat = cage->properties.stat[today - 1];
    if (c.secondLion) {
      const TAnimal* lioness = AnimalList->GetItem(1);
      EXPECT_EQ(stat.morale, (p.morale + lioness->properties.morale) / 2) << c.what;
    } else {
      EXPECT_EQ(stat.morale, c.morale) << c.what;
      EXPECT_EQ(stat.habitat, c.habitat) << c.what;
    }
    // Everything taken down again for the next layout.
    while (AnimalList->Count() > 0) RemoveAnimal(AnimalList->GetItem(0));
    while (ZooObjectList->Count() > 0) RemoveZooObject(ZooObjectList->GetItem(0));
    for (int x = 12; x <= 17; ++x)
      for (int y = 12; y <= 17; ++y) ZooMap[x][y].properties.soilProp = kSoilZoo;
    UpdateCageWater();
  }
}

TEST_F(AnimalRulesTest, MoraleFallsToWhatTheAnimalWasFed) {
  TAnimal* a = Put(14, 14);
  a->properties.fed = 15;
  a->CalculateStatusMorale();
  EXPECT_EQ(a->properties.morale, 15);
}

TEST_F(AnimalRulesTest, CellTestCodes) {
  MakeCage(8, 20, 12, 24, 16);
  // Cage 9 with the weak fence B (height and strength 1).
  GameState.lastCageID = 8;
  ASSERT_TRUE(BuildCage(TCellRect{20, 20, 24, 24}, "Africa", kFenceB, "").Done());
  ASSERT_TRUE(FormWater(TCellRect{14, 14, 14, 14}).Done());
  Object(15, 14, kRock);
  Object(15, 15, kAcacia);
  ZooMap[13][15].properties.occupied = 1;
  struct Case {
    const char* what;
    int x, y, species;
    uint8_t code;
  } cases[] = {
      {"inside the cage", 13, 13, kLion, kAnimalCellOk},
      {"beside a plant", 15, 15, kLion, kAnimalCellOk},
      {"zoo grounds", 25, 25, kLion, kAnimalCellNoCage},
      {"outside the zoo", 5, 5, kLion, kAnimalCellNoCage},
      {"off the map", -1, 3, kLion, kAnimalCellNoCage},
      {"an occupied cell", 13, 15, kLion, kAnimalCellTaken},
      {"water", 14, 14, kLion, kAnimalCellWater},
      {"a blocking rock", 15, 14, kLion, kAnimalCellTaken},
      {"under a corner of the fence (pattern 6)", 12, 17, kLion, kAnimalCellTaken},
      {"under a corner of the fence (pattern 7)", 17, 12, kLion, kAnimalCellTaken},
      {"on a straight fence", 12, 14, kLion, kAnimalCellOk},
      {"a fence too weak for lions", 22, 22, kLion, kAnimalCellNoCage},
      {"the weak fence holds emus", 22, 22, kEmu, kAnimalCellOk},
  };
  ASSERT_EQ(ZooMap[12][17].MapObject->PatternIndex, 6);
  for (const Case& c : cases) EXPECT_EQ(CheckAnimalCell(c.x, c.y, c.species), c.code) << c.what;
}

TEST_F(AnimalRulesTest, DangerousSpeciesLiveAlone) {
  MakeCage(8, 20, 12, 24, 16);
  Put(14, 14, kTiger);
  Put(22, 14, kLion);
  struct Case {
    const char* what;
    int x, y, species;
    bool may;
  } cases[] = {
      {"a lion to the tiger", 14, 15, kLion, false},    {"a second tiger", 14, 15, kTiger, true},
      {"a tiger to the lion", 22, 15, kTiger, false},   {"an emu to the lion", 22, 15, kEmu, true},
      {"anything to zoo ground", 25, 25, kTiger, true},
  };
  for (const Case& c : cases) EXPECT_EQ(MayShareCage(c.x, c.y, c.species), c.may) << c.what;
}

TEST_F(AnimalRulesTest, SpeciesQueries) {
  EXPECT_EQ(SuitableFences(kLion), (std::vector<int>{kFenceA, kStrongFence}));
  EXPECT_EQ(SuitableFences(kEmu), (std::vector<int>{kFenceA, kFenceB, kStrongFence}));
  EXPECT_EQ(SpeciesForFence(kFenceB, -1), (std::vector<int>{kEmu, kNoPictures}));
  ContinentList = {"zoo", "Africa", "Australia"};
  EXPECT_EQ(SpeciesForFence(kFenceA, 1), (std::vector<int>{kLion, kNoPictures}));
  EXPECT_EQ(SpeciesForFence(kFenceA, 9), std::vector<int>{});
  EXPECT_EQ(SuitableFoods(kLion), std::vector<int>{kMeat});
  EXPECT_EQ(SpeciesEatingFood(kMeat), (std::vector<int>{kLion, kTiger, kNoPictures}));
  EXPECT_EQ(SpeciesEatingFood(kHay), std::vector<int>{kEmu});
  EXPECT_TRUE(SpeciesHasPictures(kLion, skCub));
  EXPECT_FALSE(SpeciesHasPictures(kNoPictures, skMale));
  // The new cage's warning: is a species of the soil unlocked for the fence?
  GameState.freePlay = 0;
  EXPECT_FALSE(UnlockedSpeciesFits("Africa", kFenceA));
  UnlockSpecies("Lion");
  EXPECT_TRUE(UnlockedSpeciesFits("Africa", kFenceA));
  EXPECT_FALSE(UnlockedSpeciesFits("Africa", kFenceB)) << "too weak for lions";
  EXPECT_FALSE(UnlockedSpeciesFits("Asia", kFenceA));
}

TEST_F(AnimalRulesTest, Prices) {
  // A 60-year-old of price 6000 at the default parameters.
  TAnimal* a = Put(14, 14);
  a->properties.age = 60;
  a->properties.health = 50;
  EXPECT_EQ(SellPrice(*a), 2400);
  EXPECT_EQ(ReleaseReward(*a), 15000);
  EXPECT_EQ(CurePrice(*a), 600);
  // A broken table never divides by zero.
  GameplayParams[GameState.difficulty].SetSingle(gp::CureFactor, 0);
  GameplayParams[GameState.difficulty].SetSingle(gp::SellFactor, 0);
  EXPECT_EQ(CurePrice(*a), 600);
  EXPECT_EQ(SellPrice(*a), 2400);
  // Step lengths follow the research levels (free play: level 3).
  EXPECT_EQ(BreedingStepMs(AnimalDefs[kLion]), RoundHalfEven(0.15 * 120 * 60000.0));
  EXPECT_EQ(RehabStepMs(AnimalDefs[kLion]), RoundHalfEven(0.4 * 120 * 60000.0));
}

TEST_F(AnimalRulesTest, CageFiguresOfItsAnimals) {
  TZooObject* meat = Object(16, 16, kMeat);
  TAnimal* a = Put(14, 14);
  Put(15, 15, kLion, 2);
  EXPECT_FLOAT_EQ(cage->properties.animalOccupied, 8);
  EXPECT_FLOAT_EQ(cage->properties.waterOccupied, 4);
  // Food for both: 10 for him, 8 for her.
  EXPECT_FLOAT_EQ(meat->FoodAmountMax(), 18);
  EXPECT_FALSE(a->properties.noFood);
  // Without food the cage tells its animals so.
  RemoveZooObject(meat);
  cage->SetFeedingAmount();
  EXPECT_TRUE(a->properties.noFood);
  EXPECT_EQ(CageAnimals(7).size(), 2u);
  EXPECT_TRUE(CageAnimals(8).empty());
}

}  // namespace
}  // namespace testzoo
