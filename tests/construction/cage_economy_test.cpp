// Cage needs (space, food, dirt), statistics, keeper requests, the cage stream,
// and the economy's income booking and statistics days.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/week_stats.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/zoo_object.h"

namespace {

// Index into AnimalDefs; SetUp defines exactly one animal, so every lion reference points at that
// one definition.
constexpr int kLion = 0;
// Indices into ZooObjectDefs in the order SetUp fills it: Meat, Fish and Hay carry a food type,
// and the two dung kinds carry Infect 3 and 4 and no food type.
constexpr int kMeat = 0, kFish = 1, kHay = 2, kDung3 = 3, kDung4 = 4;

// A food place as the cage reads it: definition, name, cell, amount held.
TCageFoodRef Food(int def, const std::string& name, int x, int y, float amount, float max = 0) {
  // No object pointer is needed because the rules read only the definition, the cell and the
  // amounts; amountMax defaults to 0 so a test can check that SetFeedingAmount overwrites it.
  return TCageFoodRef{nullptr, def, name, x, y, amount, max};
}

class CageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from a fresh game state; a max index of 29 gives a 30 by 30 map, which
    // matches the loops that follow.
    GameState = TGameState{};
    GameState.mapMaxX = GameState.mapMaxY = 29;
    GameState.gameTime = 41275.5;  // Tuesday 2013-01-01, noon
    SizeMap(29, 29);
    // Every cell starts outside any cage, so the only cage cells are the ones marked for cage 7
    // below.
    for (int x = 0; x < 30; ++x)
      for (int y = 0; y < 30; ++y) ZooMap[x][y].properties.cageID = -1;
    // Cage 7: 5..8 x 5..9, 20 cells.
    for (int x = 5; x <= 8; ++x)
      for (int y = 5; y <= 9; ++y) ZooMap[x][y].properties.cageID = 7;
    ResetDefinitions();
    TAnimalData lion;
    // Dotted list of food types; a food definition matches only as a whole word between dots, as
    // FoodNobodyEatsAndNoFood checks with "mea".
    lion.FoodType = ".meat.fish.";
    // Look 1 is what AddLion uses by default: space 12 and water 3 per lion give 24 and 6 for two
    // lions, and hunger 10 is the amount SetFeedingAmount spreads over the matching food places.
    lion.SpecData[1].hunger = 10;
    lion.SpecData[1].space = 12;
    lion.SpecData[1].water = 3;
    // Look 2 sets only hunger, so a look-2 lion has no space or water needs here.
    lion.SpecData[2].hunger = 8;
    AnimalDefs = {lion};
    auto def = [](const std::string& name, const std::string& food, int infect) {
      TZooObjectData d;
      d.Name = name;
      d.FoodType = food;
      d.Infect = infect;
      return d;
    };
    ZooObjectDefs = {def("Meat", "meat", 0), def("Fish", "fish", 0), def("Hay", "hay", 0), def("Dung", "", 3),
                     def("Big Dung", "", 4)};
    // Week records start at zero, so the income and expense checks can compare against exact sums.
    WeekStats.ClearAll();
    // The fixture owns the list and the global CageList only points into it; TearDown clears the
    // global before the unique_ptr frees the list.
    cages = std::make_unique<TCageList>();
    CageList = cages.get();
    cage = CageList->Add(7);
    // Counts the map cells marked 7: 4 columns (5..8) by 5 rows (5..9) give 20.
    cage->CalculateSize();
  }
  void TearDown() override {
    // Animals go first while AnimalList still points at the fixture's list; the map and
    // definitions are freed afterwards.
    TearDownAnimals();
    CageList = nullptr;
    FreeMap();
    ResetDefinitions();
  }

  // Animals of cage 7 as the cage reads them (the cage's own animals come
  // from the animal list; these go to the rules directly).
  void AddLion(int look = 1, int morale = 0, int habitat = 0) {
    // Fields in order: no animal object, the definition, look, morale, habitat, and noFood cleared
    // so the rules must set it.
    animals.push_back(TCageAnimalRef{nullptr, kLion, look, morale, habitat, false});
  }
  // Food places only in cage 7 (the cage's own are read from the map).
  std::vector<TCageFoodRef> InCage(const std::vector<TCageFoodRef>& all) {
    // Keeps only places whose cell belongs to cage 7, matching the selection the cage makes from
    // the map.
    std::vector<TCageFoodRef> in;
    for (const auto& f : all)
      if (ZooMap[f.mapX][f.mapY].properties.cageID == 7) in.push_back(f);
    return in;
  }

  // A real animal of the zoo (free-standing: no sprite engine here) living in
  // the cage with its morale and habitat.
  TAnimal* Resident(int cageID, int morale, int habitat, int32_t points = 0) {
    // The global list is attached the first time a test adds a resident, and is detached again in
    // TearDownAnimals.
    if (!AnimalList) AnimalList = &zooAnimals;
    auto a = std::make_unique<TAnimal>(nullptr, true);
    a->properties.cageID = cageID;
    a->properties.animalNum = kLion;
    a->properties.AnimSex = skMale;
    a->properties.morale = static_cast<uint8_t>(morale);
    a->properties.habitat = static_cast<uint8_t>(habitat);
    a->properties.collectedPoints = points;
    // zooAnimals holds a raw pointer while residents owns the object, so the list must be emptied
    // before residents is cleared.
    zooAnimals.Add(a.get());
    residents.push_back(std::move(a));
    return residents.back().get();
  }
  void TearDownAnimals() {
    // They leave without being paid in or recomputed.
    for (auto& a : residents) a->properties.collectedPoints = 0;
    // The list is emptied before the animals are destroyed, so it never holds a pointer to a
    // deleted animal.
    zooAnimals.Clear();
    AnimalList = nullptr;
    // The flag is raised only while the animals are destroyed and lowered right after, so later
    // tests see it false.
    ZooTearingDown = true;
    residents.clear();
    ZooTearingDown = false;
  }

  std::unique_ptr<TCageList> cages;
  TCage* cage = nullptr;
  TAnimalList zooAnimals;
  std::vector<std::unique_ptr<TAnimal>> residents;
  std::vector<TCageAnimalRef> animals;
  std::vector<TCageFoodRef> food;
  std::vector<TCageDungRef> dung;
};

}  // namespace

TEST_F(CageTest, NewCageDefaults) {
  TCage c(12);
  EXPECT_EQ(c.properties.cageID, 12);
  EXPECT_EQ(c.properties.nextCleanPercent, 50);
  EXPECT_EQ(c.properties.nextFeedPercent, 0);
  EXPECT_EQ(c.properties.cageSize, 0);
  EXPECT_EQ(c.Name(), "");
  EXPECT_TRUE(c.visitorsList.empty());
  // The fixture's cage was sized in SetUp; 20 is its 4 by 5 cell area.
  EXPECT_EQ(cage->properties.cageSize, 20);
}

TEST_F(CageTest, SpaceAndWaterOfItsAnimals) {
  AddLion();
  AddLion();
  cage->CalculateAnimalOccupied(animals);
  EXPECT_FLOAT_EQ(cage->properties.animalOccupied, 24);
  EXPECT_FLOAT_EQ(cage->properties.waterOccupied, 6);
  // A cage with no cells keeps its needs at 0.
  TCage* bare = CageList->Add(8);
  // Cage 8 has no marked cells, so its size stays 0 and it keeps its needs at 0 even with two
  // lions passed in.
  bare->CalculateAnimalOccupied(animals);
  EXPECT_EQ(bare->properties.animalOccupied, 0);
  // Without animals in the zoo, the cage's own count is 0.
  cage->CalculateAnimalOccupied();
  EXPECT_EQ(cage->properties.animalOccupied, 0);
  // The cage's own animals come from the zoo's animal list.
  Resident(7, 0, 0);
  Resident(7, 0, 0);
  Resident(8, 0, 0);  // lives elsewhere
  cage->CalculateAnimalOccupied();
  EXPECT_FLOAT_EQ(cage->properties.animalOccupied, 24);
  EXPECT_FLOAT_EQ(cage->properties.waterOccupied, 6);
  // No food place: the cage tells its animals.
  EXPECT_TRUE(residents[0]->properties.noFood);
}

TEST_F(CageTest, FoodPercentIsTheEmptiestKind) {
  AddLion();
  food = {Food(kMeat, "Meat", 5, 5, 5), Food(kFish, "Fish", 6, 6, 2.5f)};
  // One lion's hunger of 10 over its two food kinds gives a maximum of 5 per place; meat holds 5
  // of 5 and fish 2.5 of 5, and the lower 50 percent is reported.
  cage->SetFeedingAmount(animals, food);
  EXPECT_FLOAT_EQ(food[0].amountMax, 5);
  EXPECT_FLOAT_EQ(food[1].amountMax, 5);
  EXPECT_EQ(cage->properties.foodPercent, 50);
}

TEST_F(CageTest, TwoLionsShareTwoMeatPlaces) {
  AddLion();
  AddLion();
  food = InCage({Food(kMeat, "Meat", 5, 5, 5), Food(kMeat, "Meat", 6, 6, 10), Food(kMeat, "Meat", 20, 20, 10)});
  ASSERT_EQ(food.size(), 2u) << "(20, 20) is outside the cage";
  cage->SetFeedingAmount(animals, food);
  // Two lions need 20 in total, split as 10 per meat place.
  EXPECT_FLOAT_EQ(food[0].amountMax, 10);
  EXPECT_FLOAT_EQ(food[1].amountMax, 10);
  // Places of one kind are summed: 15 of 20.
  EXPECT_EQ(cage->properties.foodPercent, 75);
}

TEST_F(CageTest, FoodNobodyEatsAndNoFood) {
  AddLion();
  // An empty food list gives 0 percent and marks the lion as having no food.
  cage->SetFeedingAmount(animals, food);
  EXPECT_EQ(cage->properties.foodPercent, 0);
  EXPECT_TRUE(animals[0].noFood);

  food = {Food(kMeat, "Meat", 5, 5, 10), Food(kHay, "Hay", 6, 6, 0, 99)};
  cage->SetFeedingAmount(animals, food);
  EXPECT_FALSE(animals[0].noFood);
  // Hay is not in the lion's food list, so its maximum is reset from 99 to 0 and it does not pull
  // the percentage down; the single meat place holds 10 of 10.
  EXPECT_EQ(food[1].amountMax, 0);
  EXPECT_EQ(cage->properties.foodPercent, 100);
  // A food type is matched as a whole word between dots.
  ZooObjectDefs[kMeat].FoodType = "mea";
  cage->SetFeedingAmount(animals, food);
  EXPECT_TRUE(animals[0].noFood);
}

TEST_F(CageTest, DirtAndCleaningRequest) {
  // Each dung entry is {definition, x, y}; Infect 3 + 3 + 4 = 10 over the 20 cells matches the
  // expected 50.
  dung = {{kDung3, 5, 5}, {kDung3, 6, 6}, {kDung4, 7, 7}};
  cage->CalculateDirtyPercent(dung);
  EXPECT_EQ(cage->properties.dirtyPercent, 50);
  const auto jobs = CageList->NeededJobs();
  // NeededJobs yields (job, cage ID) pairs; a dirt of 50 reaches the cage's nextCleanPercent of
  // 50.
  EXPECT_NE(std::find(jobs.begin(), jobs.end(), std::make_pair(kJobClean, 7)), jobs.end());
  // Dirt is capped at 100.
  for (int i = 0; i < 10; ++i) dung.push_back({kDung4, 5, 6});
  // Ten more Big Dung raise the sum from 10 to 50, which would be 250 percent of 20 cells.
  cage->CalculateDirtyPercent(dung);
  EXPECT_EQ(cage->properties.dirtyPercent, 100);
}

TEST_F(CageTest, KeeperRequests) {
  struct Case {
    int dirty, nextClean, food, nextFeed;
    bool clean, feed;
  } cases[] = {
      {0, 50, 100, 0, false, false}, {49, 50, 100, 0, false, false}, {50, 50, 100, 0, true, false},
      {1, 100, 100, 0, true, false}, {0, 100, 100, 0, false, false}, {0, 50, 0, 0, false, true},
      {0, 50, 1, 0, false, false},   {0, 50, 30, 30, false, true},   {0, 50, 31, 30, false, false},
  };
  for (const auto& c : cases) {
    cage->properties.dirtyPercent = c.dirty;
    cage->properties.nextCleanPercent = static_cast<uint8_t>(c.nextClean);
    cage->properties.foodPercent = static_cast<uint8_t>(c.food);
    cage->properties.nextFeedPercent = static_cast<uint8_t>(c.nextFeed);
    const auto jobs = CageList->NeededJobs();
    std::vector<std::pair<int, int>> want;
    if (c.clean) want.push_back({kJobClean, 7});
    if (c.feed) want.push_back({kJobFeed, 7});
    EXPECT_EQ(jobs, want) << c.dirty << " " << c.nextClean << " " << c.food << " " << c.nextFeed;
  }
}

TEST_F(CageTest, StatisticsOfADay) {
  AddLion(1, 70, 40);
  AddLion(2, 81, 50);
  cage->AddVisitor(5);
  cage->AddVisitor(9);
  cage->AddVisitor(5);
  cage->properties.stat[1].points = 33;
  // Tuesday's entry is stat[1]: morale (70 + 81) / 2 = 75.5 is stored as 75, habitat (40 + 50) / 2
  // = 45, and visitor 5 counted once gives 2; the points already in the entry stay.
  cage->CalculateStat(0, animals);  // today: Tuesday
  const TCageDayStat& st = cage->properties.stat[1];
  EXPECT_EQ(st.morale, 75);
  EXPECT_EQ(st.habitat, 45);
  EXPECT_EQ(st.visitors, 2);
  EXPECT_EQ(st.points, 33);
  // Days passed to ResetStat follow statsDay numbering (Monday is 1), so 2 clears stat[1].
  cage->ResetStat(2);
  EXPECT_EQ(cage->properties.stat[1].points, 0);
}

TEST_F(CageTest, StreamKeepsVisitorsAndStatistics) {
  cage->properties.name.Set("Savanne");
  cage->properties.waterSize = 3;
  for (int d = 0; d < 7; ++d)
    cage->properties.stat[d] = TCageDayStat{uint8_t(d), uint8_t(d + 1), 0, d * 10, d * 100};
  cage->AddVisitor(11);
  // A negative visitor ID is stored and read back unchanged.
  cage->AddVisitor(-4);
  CageList->Add(9);
  std::vector<uint8_t> bytes;
  CageList->ToStream(bytes);
  // A 4-byte cage count, then 449 bytes per cage and a 4-byte visitor count, then 4 bytes per
  // visitor: cage 7 has two visitors (8 bytes) and cage 9 has none.
  EXPECT_EQ(bytes.size(), 4u + (449 + 4 + 8) + (449 + 4));

  TCageList back;
  size_t pos = 0;
  ASSERT_TRUE(back.FromStream(bytes, pos));
  // A good read advances pos past the last byte.
  EXPECT_EQ(pos, bytes.size());
  ASSERT_EQ(back.Count(), 2);
  const TCage* c = back.GetItem(0);
  EXPECT_EQ(c->properties.cageID, 7);
  EXPECT_EQ(c->Name(), "Savanne");
  EXPECT_EQ(c->properties.waterSize, 3);
  EXPECT_EQ(c->visitorsList, (std::vector<int32_t>{11, -4}));
  for (int d = 0; d < 7; ++d) {
    EXPECT_EQ(c->properties.stat[d].habitat, d + 1);
    EXPECT_EQ(c->properties.stat[d].points, d * 100);
  }
  EXPECT_EQ(back.GetNum(9), 1);

  // Broken bytes keep the old list.
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
  pos = 0;
  EXPECT_FALSE(back.FromStream(cut, pos));
  EXPECT_EQ(back.Count(), 2);
  // A failed read leaves pos where it started as well as keeping the old list.
  EXPECT_EQ(pos, 0u);
  std::vector<uint8_t> huge = bytes;
  // Offset 4 + 449 is where cage 7's visitor count begins, just after the list count and its
  // 449-byte record.
  huge[4 + 449] = 0xFF;  // visitor count far beyond the data
  huge[4 + 449 + 3] = 0x7F;
  pos = 0;
  EXPECT_FALSE(back.FromStream(huge, pos));
}

TEST_F(CageTest, ListLookups) {
  CageList->Add(3);
  CageList->Add(7);
  // The list holds 7, 3, 7 at indices 0, 1, 2, so the search returns the last match.
  EXPECT_EQ(CageList->GetNum(7), 2) << "the last match";
  EXPECT_EQ(CageList->GetNum(4), -1);
  EXPECT_EQ(CageList->Find(3), CageList->GetItem(1));
  CageList->Remove(2);
  // Removing index 2 leaves the first 7 as the only match.
  EXPECT_EQ(CageList->GetNum(7), 0);
  EXPECT_EQ(CageList->GetItem(5), nullptr);
}

// Reuses the cage fixture, so cage 7, the definitions and the cleared week records are in place.
class EconomyTest : public CageTest {};

TEST_F(EconomyTest, IncomeIsBookedUnderItsKind) {
  struct Case {
    TIncomeKind kind;
    // Pointer to the week record field that each income kind is booked into.
    int32_t TWeekStatsRecord::*field;
  } cases[] = {
      {ikAnimalPoints, &TWeekStatsRecord::incomeAnimalPoints},
      {ikBonusPoints, &TWeekStatsRecord::incomeBonusPoints},
      {ikVendorPoints, &TWeekStatsRecord::incomeVendorPoints},
      {ikAnimalSell, &TWeekStatsRecord::incomeAnimalSell},
  };
  int32_t money = 0;
  for (const auto& c : cases) {
    BookIncome(c.kind, 37);
    money += 37;
    EXPECT_EQ(GameState.money, money);
    // The clock is on Tuesday, so bookings land in WeekStats[2] and Monday's record stays 0.
    EXPECT_EQ(WeekStats[2].*c.field, 37);
    EXPECT_EQ(WeekStats[1].*c.field, 0);
  }
  // The four bookings of 37 each.
  EXPECT_EQ(TodayIncome(), 4 * 37);
  // The 148 booked as income covers the 100, so the spend goes through and is booked as today's
  // expense.
  ASSERT_TRUE(Spend(100, ekFood));
  EXPECT_EQ(TodayExpenses(), 100);
}

TEST_F(EconomyTest, SpendingIsBookedOrRefused) {
  GameState.money = 100;
  // A spend equal to the money held is allowed and leaves 0.
  EXPECT_TRUE(Spend(100, ekCageBuild));
  EXPECT_EQ(GameState.money, 0);
  EXPECT_EQ(WeekStats[2].expenses[ekCageBuild], 100);
  GameState.money = 99;
  // One unit short refuses the spend; neither the money nor the expense record changes.
  EXPECT_FALSE(Spend(100, ekCageBuild));
  EXPECT_EQ(GameState.money, 99);
  EXPECT_EQ(WeekStats[2].expenses[ekCageBuild], 100);
}

TEST_F(EconomyTest, NewDayClosesYesterdayAndClearsToday) {
  // Monday was filled: cage 7 with two animals and visitors, cage 9 empty.
  GameState.gameTime = 41274.5;  // Monday
  GameState.statsDay = 1;
  // Two residents of cage 7 give morale (60 + 81) / 2 = 70.5 stored as 70 and habitat (30 + 41) /
  // 2 = 35.5 stored as 35; the cage 4 animal does not count.
  Resident(7, 60, 30);
  Resident(7, 81, 41);
  Resident(4, 10, 10);  // lives elsewhere
  cage->AddVisitor(1);
  cage->AddVisitor(2);
  cage->properties.stat[0].points = 70;
  CageList->Add(9);  // size 0: not counted
  WeekStats[1].visitorsCount = 12;
  WeekStats[2].visitorsCount = 99;  // last week's Tuesday
  cage->properties.stat[1].points = 5;
  GameState.todayGuests = 40;

  GameState.gameTime = 41275.1;  // Tuesday
  // With -1 the new day comes out as 2, Tuesday's number under the clock set just above.
  StartStatisticsDay(-1);
  EXPECT_EQ(GameState.statsDay, 2);
  EXPECT_EQ(GameState.todayGuests, 0);
  // Tuesday's record from last week is cleared, while Monday's 12 is kept as the closed day.
  EXPECT_EQ(WeekStats[2].visitorsCount, 0);
  EXPECT_EQ(WeekStats[1].visitorsCount, 12);
  // Only cage 7 counts, so the zoo's Monday values equal its closing values, including its 70
  // points.
  EXPECT_EQ(WeekStats[1].cagesMorale, 70);
  EXPECT_EQ(WeekStats[1].cagesHabitat, 35);
  EXPECT_EQ(WeekStats[1].cagesVisitors, 2);
  EXPECT_EQ(WeekStats[1].cagesPoints, 70);
  // Monday's own cage entry holds the closing values.
  EXPECT_EQ(cage->properties.stat[0].visitors, 2);
  EXPECT_EQ(cage->properties.stat[0].morale, 70);
  EXPECT_EQ(cage->properties.stat[0].habitat, 35);
  // Tuesday's cage entry loses last week's 5 points, and the visitor list is emptied for the new
  // day.
  EXPECT_EQ(cage->properties.stat[1].points, 0);
  EXPECT_TRUE(cage->visitorsList.empty());
}

TEST_F(EconomyTest, MondayClosesSundayAndEmptyZoo) {
  CageList->Clear();
  WeekStats[7].cagesMorale = 50;
  WeekStats[7].cagesPoints = 3;
  // Monday closes Sunday, whose record is WeekStats[7]; with no cages every cage value is written
  // as 0.
  StartStatisticsDay(1);
  EXPECT_EQ(GameState.statsDay, 1);
  EXPECT_EQ(WeekStats[7].cagesMorale, 0);
  EXPECT_EQ(WeekStats[7].cagesPoints, 0);
}

TEST_F(EconomyTest, UncollectedPoints) {
  // Before any object list is attached, the sum is 0.
  EXPECT_EQ(UncollectedPoints(), 0);
  TZooObjectList objects;
  ZooObjectList = &objects;
  TZooObject a(nullptr, true), b(nullptr, true);
  a.properties.collectedPoints = 30;
  b.properties.collectedPoints = 12;
  objects.Add(&a);
  objects.Add(&b);
  // 30 + 12 from the two objects.
  EXPECT_EQ(UncollectedPoints(), 42);
  // The animals' points count as well.
  Resident(7, 50, 50, 8);
  // The resident's 8 raise the sum to 50.
  EXPECT_EQ(UncollectedPoints(), 50);
  a.properties.collectedPoints = b.properties.collectedPoints = 0;  // nothing to pay when they go
  // The list is emptied and the global detached before the local objects go out of scope.
  objects.Clear();
  ZooObjectList = nullptr;
}
