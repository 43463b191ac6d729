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
#include "sim/cage.h"
#include "sim/economy.h"

namespace {

constexpr int kLion = 0;
constexpr int kMeat = 0, kFish = 1, kHay = 2, kDung3 = 3, kDung4 = 4;

struct Food {
  int def;
  std::string name;
  int x, y;
  float amount = 0, max = 0;
};

class CageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameState = TGameState{};
    GameState.mapMaxX = GameState.mapMaxY = 29;
    GameState.gameTime = 41275.5;  // Tuesday 2013-01-01, noon
    SizeMap(29, 29);
    for (int x = 0; x < 30; ++x)
      for (int y = 0; y < 30; ++y) ZooMap[x][y].properties.cageID = -1;
    // Cage 7: 5..8 x 5..9, 20 cells.
    for (int x = 5; x <= 8; ++x)
      for (int y = 5; y <= 9; ++y) ZooMap[x][y].properties.cageID = 7;
    ResetDefinitions();
    TAnimalData lion;
    lion.FoodType = ".meat.fish.";
    lion.SpecData[1].hunger = 10;
    lion.SpecData[1].space = 12;
    lion.SpecData[1].water = 3;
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
    WeekStats.ClearAll();
    cages = std::make_unique<TCageList>();
    CageList = cages.get();
    CageHooks = TCageHooks{};
    CageHooks.animalsInCage = [this](int id, std::vector<TCageAnimalRef>& out) {
      for (size_t i = 0; i < animals.size(); ++i)
        if (animalCage[i] == id) out.push_back(animals[i]);
    };
    CageHooks.cageFood = [this](std::vector<TCageFoodRef>& out) {
      for (auto& f : food) out.push_back(TCageFoodRef{f.def, f.name, f.x, f.y, &f.amount, &f.max});
    };
    CageHooks.dung = [this](std::vector<TCageDungRef>& out) { out = dung; };
    CageHooks.requestKeeperJob = [this](int kind, int id) { jobs.push_back({kind, id}); };
    cage = CageList->Add(7);
    cage->CalculateSize();
  }
  void TearDown() override {
    CageHooks = TCageHooks{};
    CageList = nullptr;
    FreeMap();
    ResetDefinitions();
  }

  void AddLion(int look = 1, int morale = 0, int habitat = 0, int cageID = 7) {
    noFood.push_back(false);
    animals.push_back(TCageAnimalRef{nullptr, kLion, look, morale, habitat, nullptr});
    animalCage.push_back(cageID);
  }
  // noFood flags live beside the animals; wire them once all are added.
  void WireNoFood() {
    for (size_t i = 0; i < animals.size(); ++i) animals[i].noFood = reinterpret_cast<bool*>(&noFood[i]);
  }

  std::unique_ptr<TCageList> cages;
  TCage* cage = nullptr;
  std::vector<TCageAnimalRef> animals;
  std::vector<int> animalCage;
  std::vector<char> noFood;
  std::vector<Food> food;
  std::vector<TCageDungRef> dung;
  std::vector<std::pair<int, int>> jobs;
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
  EXPECT_EQ(cage->properties.cageSize, 20);
}

TEST_F(CageTest, SpaceAndWaterOfItsAnimals) {
  AddLion();
  AddLion();
  AddLion(1, 0, 0, 8);  // lives elsewhere
  cage->CalculateAnimalOccupied();
  EXPECT_FLOAT_EQ(cage->properties.animalOccupied, 24);
  EXPECT_FLOAT_EQ(cage->properties.waterOccupied, 6);
  // An empty cage keeps its needs at 0.
  TCage* bare = CageList->Add(8);
  bare->CalculateAnimalOccupied();
  EXPECT_EQ(bare->properties.animalOccupied, 0);
}

TEST_F(CageTest, FoodPercentIsTheEmptiestKind) {
  AddLion();
  food = {{kMeat, "Meat", 5, 5, 5}, {kFish, "Fish", 6, 6, 2.5f}};
  cage->SetFeedingAmount();
  EXPECT_FLOAT_EQ(food[0].max, 5);
  EXPECT_FLOAT_EQ(food[1].max, 5);
  EXPECT_EQ(cage->properties.foodPercent, 50);
}

TEST_F(CageTest, TwoLionsShareTwoMeatPlaces) {
  AddLion();
  AddLion();
  food = {{kMeat, "Meat", 5, 5, 5}, {kMeat, "Meat", 6, 6, 10}, {kMeat, "Meat", 20, 20, 10}};
  cage->SetFeedingAmount();
  EXPECT_FLOAT_EQ(food[0].max, 10);
  EXPECT_FLOAT_EQ(food[1].max, 10);
  EXPECT_FLOAT_EQ(food[2].max, 0) << "outside the cage";
  // Places of one kind are summed: 15 of 20.
  EXPECT_EQ(cage->properties.foodPercent, 75);
}

TEST_F(CageTest, FoodNobodyEatsAndNoFood) {
  AddLion();
  WireNoFood();
  cage->SetFeedingAmount();
  EXPECT_EQ(cage->properties.foodPercent, 0);
  EXPECT_TRUE(noFood[0]);

  food = {{kMeat, "Meat", 5, 5, 10}, {kHay, "Hay", 6, 6, 0, 99}};
  cage->SetFeedingAmount();
  EXPECT_FALSE(noFood[0]);
  EXPECT_EQ(food[1].max, 0);
  EXPECT_EQ(cage->properties.foodPercent, 100);
  // A food type is matched as a whole word between dots.
  ZooObjectDefs[kMeat].FoodType = "mea";
  cage->SetFeedingAmount();
  EXPECT_TRUE(noFood[0]);
}

TEST_F(CageTest, DirtAndCleaningRequest) {
  dung = {{kDung3, 5, 5}, {kDung3, 6, 6}, {kDung4, 7, 7}, {kDung4, 20, 20}};
  cage->CalculateDirtyPercent();
  EXPECT_EQ(cage->properties.dirtyPercent, 50);
  CageList->ProcessCageNeeds();
  EXPECT_NE(std::find(jobs.begin(), jobs.end(), std::make_pair(kJobClean, 7)), jobs.end());
  // Dirt is capped at 100.
  for (int i = 0; i < 10; ++i) dung.push_back({kDung4, 5, 6});
  cage->CalculateDirtyPercent();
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
    jobs.clear();
    CageList->ProcessCageNeeds();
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
  cage->CalculateStat();  // Tuesday
  const TCageDayStat& st = cage->properties.stat[1];
  EXPECT_EQ(st.morale, 75);
  EXPECT_EQ(st.habitat, 45);
  EXPECT_EQ(st.visitors, 2);
  EXPECT_EQ(st.points, 33);
  cage->ResetStat(2);
  EXPECT_EQ(cage->properties.stat[1].points, 0);
}

TEST_F(CageTest, StreamKeepsVisitorsAndStatistics) {
  cage->properties.name.Set("Savanne");
  cage->properties.waterSize = 3;
  for (int d = 0; d < 7; ++d)
    cage->properties.stat[d] = TCageDayStat{uint8_t(d), uint8_t(d + 1), 0, d * 10, d * 100};
  cage->AddVisitor(11);
  cage->AddVisitor(-4);
  CageList->Add(9);
  std::vector<uint8_t> bytes;
  CageList->ToStream(bytes);
  EXPECT_EQ(bytes.size(), 4u + (449 + 4 + 8) + (449 + 4));

  TCageList back;
  size_t pos = 0;
  ASSERT_TRUE(back.FromStream(bytes, pos));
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
  EXPECT_EQ(pos, 0u);
  std::vector<uint8_t> huge = bytes;
  huge[4 + 449] = 0xFF;  // visitor count far beyond the data
  huge[4 + 449 + 3] = 0x7F;
  pos = 0;
  EXPECT_FALSE(back.FromStream(huge, pos));
}

TEST_F(CageTest, ListLookups) {
  CageList->Add(3);
  CageList->Add(7);
  EXPECT_EQ(CageList->GetNum(7), 2) << "the last match";
  EXPECT_EQ(CageList->GetNum(4), -1);
  EXPECT_EQ(CageList->Find(3), CageList->GetItem(1));
  CageList->Remove(2);
  EXPECT_EQ(CageList->GetNum(7), 0);
  EXPECT_EQ(CageList->GetItem(5), nullptr);
}

class EconomyTest : public CageTest {};

TEST_F(EconomyTest, IncomeIsBookedUnderItsKind) {
  struct Case {
    TIncomeKind kind;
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
    EXPECT_EQ(WeekStats[2].*c.field, 37);
    EXPECT_EQ(WeekStats[1].*c.field, 0);
  }
  EXPECT_EQ(TodayIncome(), 4 * 37);
  ASSERT_TRUE(Spend(100, ekFood));
  EXPECT_EQ(TodayExpenses(), 100);
}

TEST_F(EconomyTest, SpendingIsBookedOrRefused) {
  GameState.money = 100;
  EXPECT_TRUE(Spend(100, ekCageBuild));
  EXPECT_EQ(GameState.money, 0);
  EXPECT_EQ(WeekStats[2].expenses[ekCageBuild], 100);
  GameState.money = 99;
  EXPECT_FALSE(Spend(100, ekCageBuild));
  EXPECT_EQ(GameState.money, 99);
  EXPECT_EQ(WeekStats[2].expenses[ekCageBuild], 100);
}

TEST_F(EconomyTest, NewDayClosesYesterdayAndClearsToday) {
  // Monday was filled: cage 7 with two animals and visitors, cage 9 empty.
  GameState.gameTime = 41274.5;  // Monday
  GameState.statsDay = 1;
  AddLion(1, 60, 30);
  AddLion(1, 81, 41);
  cage->AddVisitor(1);
  cage->AddVisitor(2);
  cage->properties.stat[0].points = 70;
  CageList->Add(9);  // size 0: not counted
  WeekStats[1].visitorsCount = 12;
  WeekStats[2].visitorsCount = 99;  // last week's Tuesday
  cage->properties.stat[1].points = 5;
  GameState.todayGuests = 40;

  GameState.gameTime = 41275.1;  // Tuesday
  StartStatisticsDay(-1);
  EXPECT_EQ(GameState.statsDay, 2);
  EXPECT_EQ(GameState.todayGuests, 0);
  EXPECT_EQ(WeekStats[2].visitorsCount, 0);
  EXPECT_EQ(WeekStats[1].visitorsCount, 12);
  EXPECT_EQ(WeekStats[1].cagesMorale, 70);
  EXPECT_EQ(WeekStats[1].cagesHabitat, 35);
  EXPECT_EQ(WeekStats[1].cagesVisitors, 2);
  EXPECT_EQ(WeekStats[1].cagesPoints, 70);
  // Monday's own cage entry holds the closing values.
  EXPECT_EQ(cage->properties.stat[0].visitors, 2);
  EXPECT_EQ(cage->properties.stat[0].morale, 70);
  EXPECT_EQ(cage->properties.stat[1].points, 0);
  EXPECT_TRUE(cage->visitorsList.empty());
}

TEST_F(EconomyTest, MondayClosesSundayAndEmptyZoo) {
  CageList->Clear();
  WeekStats[7].cagesMorale = 50;
  WeekStats[7].cagesPoints = 3;
  StartStatisticsDay(1);
  EXPECT_EQ(GameState.statsDay, 1);
  EXPECT_EQ(WeekStats[7].cagesMorale, 0);
  EXPECT_EQ(WeekStats[7].cagesPoints, 0);
}

TEST_F(EconomyTest, UncollectedPoints) {
  EXPECT_EQ(UncollectedPoints(), 0);
  EconomyHooks.zooObjectPoints = [] { return int64_t{30}; };
  EconomyHooks.animalPoints = [] { return int64_t{12}; };
  EXPECT_EQ(UncollectedPoints(), 42);
  EconomyHooks = TEconomyHooks{};
}
