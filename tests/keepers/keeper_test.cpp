// Keepers and cage care: the record and the streams, how long a job takes,
// cleaning and feeding (and what feeding costs), two keepers never on one
// cell, the salaries at the day change, hiring and sacking, the cages asking
// for keepers through the zoo's clock, and the rehabilitation binding
// through stopping, death, sacking and old saves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/rounding.h"
#include "core/week_stats.h"
#include "keepers/keeper_fixture.h"
#include "world/invariants.h"
#include "world/placement.h"
#include "world/zoo_clock.h"

namespace testzoo {
namespace {

class KeeperTest : public KeeperFixture {
 protected:
  void SetUp() override {
    KeeperFixture::SetUp();
    cage = MakeCage(1, 12, 12, 17, 17);
    ASSERT_NE(cage, nullptr);
  }

  int32_t Expense(int kind) const { return WeekStats[DayOfTheWeek(GameState.gameTime)].expenses[kind]; }

  TCage* cage = nullptr;
};

// --- Record and streams ---------------------------------------------------------------------

TEST_F(KeeperTest, StreamsAreByteIdentical) {
  EXPECT_EQ(kKeeperStreamSize, 334u + 399u + 277u);
  Dung(14, 14);
  TKeeper* idle = Hire();
  TKeeper* working = Hire();
  ASSERT_TRUE(AssignKeeperJob(1, kJobClean, -1, true));
  ASSERT_TRUE(idle->Visible);  // the first idle keeper took the job
  for (int i = 0; i < 100; ++i) Tick();
  working->SpecProperties.rehabAnimalID = 77;

  std::vector<uint8_t> bytes;
  KeeperList->ToStream(bytes);
  ASSERT_EQ(bytes.size(), 4 + 2 * kKeeperStreamSize);
  TKeeperList read;
  size_t pos = 0;
  ASSERT_EQ(read.FromStream(bytes, pos, SpriteEngine), 2);
  EXPECT_EQ(pos, bytes.size());
  std::vector<uint8_t> again;
  read.ToStream(again);
  EXPECT_EQ(again, bytes);
  const TKeeper* copy = read.GetItem(0);
  EXPECT_EQ(copy->Name(), idle->Name());
  EXPECT_EQ(copy->SpecProperties.actualCageID, 1);
  EXPECT_EQ(copy->SpecProperties.readyPercent, idle->SpecProperties.readyPercent);
  EXPECT_EQ(read.GetItem(1)->SpecProperties.rehabAnimalID, 77);

  // Cut short: nothing is created, nothing changes.
  const int sprites = SpriteEngine->Count();
  bytes.resize(bytes.size() - 1);
  pos = 0;
  TKeeperList none;
  EXPECT_EQ(none.FromStream(bytes, pos, SpriteEngine), -1);
  EXPECT_EQ(pos, 0u);
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(SpriteEngine->Count(), sprites);
  read.FreeAll();
  EXPECT_EQ(KeeperCount(), 2) << "the zoo's keepers are untouched";
}

// --- Jobs --------------------------------------------------------------------------------

TEST_F(KeeperTest, AJobTakesAHundredIntervalsOfGameTime) {
  struct TCase {
    const char* name;
    int secondsPerPercent;  // entry 29
    int64_t stepMs;
    int steps;  // the step on which the job is done
  };
  const TCase cases[] = {
      // 1200 s by day: ceil(1200000 / 333) steps.
      {"the default by day", 12, 333, 3604},
      // By night a step adds 20 s, more than a percent: 1200 s in 60 steps.
      {"the default by night", 12, 20000, 60},
      {"a percent a second", 1, 333, 301},
  };
  TKeeper* k = Hire();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameplayParams[GameState.difficulty].SetInt(gp::KeeperJobSeconds, c.secondsPerPercent);
    Dung(14, 14);
    ASSERT_TRUE(AssignKeeperJob(1, kJobClean, -1, true));
    EXPECT_EQ(k->SpecProperties.readyPercent, 0);
    EXPECT_EQ(StepsUntilDone(c.stepMs, c.steps), c.steps);
    EXPECT_FALSE(k->Visible);
  }
  // Halfway through, half the job is done.
  GameplayParams[GameState.difficulty].SetInt(gp::KeeperJobSeconds, 12);
  Dung(14, 14);
  ASSERT_TRUE(AssignKeeperJob(1, kJobClean, -1, true));
  for (int i = 0; i < 1802; ++i) Tick();  // 600.07 s
  EXPECT_EQ(k->SpecProperties.readyPercent, 50);
}

TEST_F(KeeperTest, CleaningRemovesTheDungJobByJob) {
  Dung(13, 13);
  Dung(13, 13);
  TZooObject* last = Dung(15, 16);
  cage->CalculateDirtyPercent();
  EXPECT_EQ(cage->properties.dirtyPercent, 25);  // 3 x 3 of 36 cells
  TKeeper* k = Hire();
  EXPECT_FALSE(k->Visible) << "an idle keeper is not shown";
  notices.keeperChanges = 0;

  ASSERT_TRUE(AssignKeeperJob(1, kJobClean, -1, true));
  // At work on the cell of the last dung, facing it from a neighbour.
  const TPeopleProperties& p = k->properties;
  EXPECT_TRUE(k->Visible);
  EXPECT_EQ(k->Job(), kJobClean);
  EXPECT_EQ(p.DestMapX, 15);
  EXPECT_EQ(p.DestMapY, 16);
  EXPECT_EQ(std::abs(p.PrevMapX - 15) + std::abs(p.PrevMapY - 16), 1);
  EXPECT_EQ(p.curX, TileCentreWorldX(15, 16));
  EXPECT_EQ(p.curY, TileCentreWorldY(15, 16));
  EXPECT_EQ(p.AnimCur, kJobClean);
  EXPECT_EQ(k->ImageName().substr(0, 17), "people.asvfworker");
  EXPECT_EQ(k->AnimStart, kCleanStart);
  EXPECT_EQ(k->SpecProperties.actualCageID, 1);
  EXPECT_GT(notices.keeperChanges, 0);

  // Done: the dung is gone, the cage cleaner, the next dung of the cage next.
  ASSERT_GT(StepsUntilDone(333, 4000), 0);
  EXPECT_FALSE(ZooObjectList->Contains(last));
  EXPECT_FALSE(DungList->Contains(last));
  EXPECT_TRUE(last->IsDead());
  EXPECT_EQ(cage->properties.dirtyPercent, 17);
  EXPECT_TRUE(k->Visible);
  EXPECT_EQ(p.DestMapX, 13);
  EXPECT_EQ(k->SpecProperties.readyPercent, 0);
  ASSERT_GT(StepsUntilDone(333, 4000), 0);
  EXPECT_EQ(p.DestMapX, 13) << "the second dung on the same cell";
  ASSERT_GT(StepsUntilDone(333, 4000), 0);

  // Nothing left: idle and hidden again.
  EXPECT_EQ(DungList->Count(), 0);
  EXPECT_EQ(cage->properties.dirtyPercent, 0);
  EXPECT_FALSE(k->Visible);
  EXPECT_TRUE(k->Idle());
  EXPECT_EQ(k->SpecProperties.actualCageID, -1);
  ASSERT_EQ(notices.jobsDone.size(), 3u);
  for (const auto& j : notices.jobsDone) {
    EXPECT_EQ(j.keeper, k->ID());
    EXPECT_EQ(j.job, kJobClean);
    EXPECT_EQ(j.cageID, 1);
  }
}

TEST_F(KeeperTest, TwoKeepersNeverWorkOnOneCell) {
  Dung(13, 13);
  Dung(13, 13);
  Dung(16, 16);
  TKeeper* a = Hire();
  TKeeper* b = Hire();
  TKeeper* c = Hire();
  EXPECT_TRUE(AssignKeeperJob(1, kJobClean, -1, true));
  EXPECT_TRUE(AssignKeeperJob(1, kJobClean, -1, true));
  EXPECT_EQ(a->properties.DestMapX, 16);
  EXPECT_EQ(b->properties.DestMapX, 13) << "another cell, although a dung of it is left";
  // Both cells are taken: the third keeper finds no work and stays idle.
  EXPECT_FALSE(AssignKeeperJob(1, kJobClean, -1, false));
  EXPECT_FALSE(AssignKeeperJob(1, kJobClean, -1, true));
  EXPECT_TRUE(c->Idle());
  EXPECT_FALSE(c->Visible);
  // A feeding keeper does not keep a cleaner off its cell.
  TZooObject* meat = Object(16, 16, kMeat);
  meat->SetFoodAmountMax(10);
  EXPECT_TRUE(AssignKeeperJob(1, kJobFeed, -1, true));
  EXPECT_EQ(c->properties.DestMapX, 16);
  EXPECT_EQ(c->Job(), kJobFeed);
  // Every keeper busy: no job is given, even for a cage with work.
  Dung(12, 14);
  EXPECT_FALSE(AnyIdleKeeper());
  EXPECT_FALSE(AssignKeeperJob(1, kJobClean, -1, true));
}

// A food place nobody ate from gets its first portions when an eater comes,
// paid as a refill, with no keeper in the zoo; later meals wait for the keepers.
TEST_F(KeeperTest, TheFirstEaterBringsTheFirstPortions) {
  ZooObjectDefs[kMeat].Price = 30;
  GameState.money = 1000;
  const int32_t food = Expense(ekFood);
  TZooObject* meat = Object(14, 14, kMeat);
  EXPECT_FLOAT_EQ(meat->FoodAmount(), 0.0f) << "no lion yet: nothing to put there";
  EXPECT_EQ(GameState.money, 1000);

  TAnimal* lion = Put(15, 15);
  ASSERT_NE(lion, nullptr);
  EXPECT_FLOAT_EQ(meat->FoodAmountMax(), 10.0f);
  EXPECT_FLOAT_EQ(meat->FoodAmount(), 10.0f) << "the lion's portions came with it";
  EXPECT_EQ(GameState.money, 1000 - 300);
  EXPECT_EQ(Expense(ekFood) - food, 300);
  EXPECT_EQ(cage->properties.foodPercent, 100);

  // Eaten empty, the place waits for a keeper, even when another lion comes.
  meat->SetFoodAmount(0);
  Put(16, 16);
  EXPECT_FLOAT_EQ(meat->FoodAmountMax(), 20.0f);
  EXPECT_FLOAT_EQ(meat->FoodAmount(), 0.0f);
  EXPECT_EQ(GameState.money, 700);
}

TEST_F(KeeperTest, FeedingIsPaidUnderFoodAsFarAsTheMoneyGoes) {
  struct TCase {
    const char* name;
    int price;
    float amount;  // held before; the place should hold 10
    int money;
    float filled;      // held after
    int moneyAfter;    //
    const char* line;  // what the info line says, nullptr none
  };
  const TCase cases[] = {
      {"a full refill", 30, 4, 1000, 10, 820, nullptr},
      {"part of a unit", 30, 9.5f, 1000, 10, 985, nullptr},
      {"the money for three units", 30, 4, 100, 7, 10, "[MESSAGE food paritaly filled]"},
      {"a unit short of the whole", 30, 4.5f, 164, 9.5f, 14, "[MESSAGE food paritaly filled]"},
      {"not even a unit", 30, 4, 20, 4, 20, "[MESSAGE food not filled]"},
      {"in debt", 30, 4, -50, 4, -50, "[MESSAGE food not filled]"},
      {"free food", 0, 4, 0, 10, 0, nullptr},
      {"free food in debt", 0, 4, -50, 10, -50, nullptr},
  };
  TZooObject* meat = Object(14, 14, kMeat);
  TKeeper* k = Hire();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZooObjectDefs[kMeat].Price = c.price;
    meat->SetFoodAmountMax(10);
    meat->SetFoodAmount(c.amount);
    cage->CalculateFoodPercent();
    GameState.money = c.money;
    const int32_t food = Expense(ekFood);
    lines.clear();
    ASSERT_TRUE(AssignKeeperJob(1, kJobFeed, -1, true));
    EXPECT_EQ(k->Job(), kJobFeed);
    ASSERT_GT(StepsUntilDone(20000, 100), 0);
    EXPECT_FLOAT_EQ(meat->FoodAmount(), c.filled);
    EXPECT_EQ(GameState.money, c.moneyAfter);
    EXPECT_EQ(Expense(ekFood) - food, c.money - c.moneyAfter);
    EXPECT_EQ(cage->properties.foodPercent, RoundHalfEven(c.filled * 10));
    if (c.line) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].infoType, 201);
      EXPECT_EQ(lines[0].targetKind, TInfoTarget::ZooObject);
      EXPECT_EQ(lines[0].targetID, meat->properties.ID);
      EXPECT_EQ(lines[0].text[0], "[Meat]");
      EXPECT_EQ(lines[0].text[1], c.line);
      EXPECT_EQ(lines[0].text[2], cage->Name());
      EXPECT_EQ(lines[0].text[3], std::string(c.line).replace(std::string(c.line).size() - 1, 1, " text]"));
    } else {
      EXPECT_TRUE(lines.empty());
    }
    // A place not filled up is the same job again; finished otherwise.
    if (meat->FoodAmount() < meat->FoodAmountMax()) {
      EXPECT_TRUE(k->Visible);
      RemoveKeeper(k, TKeeperLeaving::Sacked);
      GameState.money = 100000;
      k = Hire();
    } else {
      EXPECT_FALSE(k->Visible);
    }
  }
}

// --- Work that goes before the job is done ----------------------------------------------------

// A way the work on a cell goes while a keeper is at it.
struct TLostWorkCase {
  const char* name;
  int job;
  int x1, y1;  // the work the keeper is on (the last of the cage)
  int x2, y2;  // more work of the kind, taken next
  std::function<void(int x, int y)> takeAway;
};

void PrintTo(const TLostWorkCase& c, std::ostream* os) {
  *os << c.name;
}

class KeeperLosesWork : public KeeperTest, public testing::WithParamInterface<TLostWorkCase> {
 protected:
  void Work(int x, int y) {
    if (GetParam().job == kJobClean) {
      Dung(x, y);
    } else {
      Object(x, y, kMeat)->SetFoodAmountMax(10);
    }
  }
};

TEST_P(KeeperLosesWork, TheJobEndsAtOnceAndNothingIsBooked) {
  const TLostWorkCase& c = GetParam();
  ZooObjectDefs[kMeat].Price = 30;
  GameState.money = 1000;
  Work(c.x2, c.y2);
  Work(c.x1, c.y1);
  TKeeper* k = Hire();
  ASSERT_TRUE(OrderCageJob(1, c.job).Done());
  ASSERT_EQ(k->properties.DestMapX, c.x1);
  ASSERT_EQ(k->properties.DestMapY, c.y1);
  for (int i = 0; i < 1802; ++i) Tick();
  ASSERT_EQ(k->SpecProperties.readyPercent, 50);
  const int64_t money = GameState.money;
  const int32_t food = Expense(ekFood);
  lines.clear();

  // Gone halfway: the keeper goes straight on to the next work of the kind
  // in the cage, from the start.
  c.takeAway(c.x1, c.y1);
  EXPECT_TRUE(k->Visible);
  EXPECT_EQ(k->Job(), c.job);
  EXPECT_EQ(k->SpecProperties.actualCageID, 1);
  EXPECT_EQ(k->properties.DestMapX, c.x2);
  EXPECT_EQ(k->properties.DestMapY, c.y2);
  EXPECT_EQ(k->SpecProperties.readyPercent, 0);
  EXPECT_EQ(FirstBrokenInvariant(), "");
  Tick();
  EXPECT_EQ(k->SpecProperties.readyPercent, 0) << "the lost job's time does not carry over";

  // The last work gone too: idle and hidden, free for any cage.
  c.takeAway(c.x2, c.y2);
  EXPECT_FALSE(k->Visible);
  EXPECT_TRUE(k->Idle());
  EXPECT_EQ(k->SpecProperties.actualCageID, -1);
  EXPECT_EQ(k->SpecProperties.readyPercent, 0);
  EXPECT_EQ(FirstBrokenInvariant(), "");
  for (int i = 0; i < 3700; ++i) Tick();
  EXPECT_TRUE(notices.jobsDone.empty()) << "no job was done";
  EXPECT_EQ(GameState.money, money);
  EXPECT_EQ(Expense(ekFood), food);
  for (const TInfoLineRequest& line : lines) EXPECT_NE(line.infoType, 201) << line.text[1];
  Dung(14, 14);
  EXPECT_TRUE(OrderCageJob(1, kJobClean).Done());
  EXPECT_EQ(k->Job(), kJobClean);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KeeperLosesWork,
    testing::Values(TLostWorkCase{"FoodPlaceBulldozed", kJobFeed, 15, 15, 13, 13,
                                  [](int x, int y) {
                                    ASSERT_TRUE(BulldozeZooObjects(TCellRect{x, y, x, y}).Done());
                                  }},
                    // The cage's edge rows go, and the dung lying there with them.
                    TLostWorkCase{"DungOnBulldozedCageCells", kJobClean, 15, 17, 13, 16,
                                  [](int, int y) {
                                    ASSERT_TRUE(BulldozeCage(TCellRect{12, y, 17, y}).Done());
                                  }},
                    TLostWorkCase{"DungTakenAway", kJobClean, 15, 15, 13, 13,
                                  [](int x, int y) {
                                    for (int i = DungList->Count() - 1; i >= 0; --i)
                                      if (DungList->GetItem(i)->properties.mapX == x &&
                                          DungList->GetItem(i)->properties.mapY == y)
                                        RemoveZooObject(DungList->GetItem(i));
                                  }}),
    [](const testing::TestParamInfo<TLostWorkCase>& i) { return i.param.name; });

// Two dung on the cell: one taken away leaves the keeper's work there.
TEST_F(KeeperTest, WorkLeftOnTheCellKeepsTheJob) {
  Dung(15, 15);
  TZooObject* second = Dung(15, 15);
  TKeeper* k = Hire();
  ASSERT_TRUE(OrderCageJob(1, kJobClean).Done());
  for (int i = 0; i < 600; ++i) Tick();
  const int ready = k->SpecProperties.readyPercent;
  ASSERT_GT(ready, 0);
  RemoveZooObject(second);
  EXPECT_EQ(k->properties.DestMapX, 15);
  EXPECT_EQ(k->SpecProperties.readyPercent, ready);
  ASSERT_GT(StepsUntilDone(333, 4000), 0);
  EXPECT_EQ(DungList->Count(), 0);
  EXPECT_FALSE(k->Visible);
}

// A food place moved while it is being filled: the keeper follows it and
// fills it at its new place, paid as any refill.
TEST_F(KeeperTest, AFoodPlaceMovedTakesTheKeeperAlong) {
  ZooObjectDefs[kMeat].Price = 30;
  GameState.money = 10000;
  Put(14, 14);  // the lion the place is filled for
  TZooObject* meat = Object(15, 15, kMeat);
  cage->SetFeedingAmount();
  meat->SetFoodAmount(0);
  const float max = meat->FoodAmountMax();
  ASSERT_GT(max, 0);
  TKeeper* k = Hire();
  ASSERT_TRUE(OrderCageJob(1, kJobFeed).Done());
  for (int i = 0; i < 1802; ++i) Tick();
  ASSERT_EQ(k->SpecProperties.readyPercent, 50);

  const int64_t money = GameState.money;
  StartMoveZooObject(ZooObjectList->IndexOf(meat));
  EXPECT_EQ(k->properties.DestMapX, 15) << "lifted, the place is still there";
  ASSERT_TRUE(MoveZooObject(13, 16).Done());
  EXPECT_EQ(k->properties.DestMapX, 13);
  EXPECT_EQ(k->properties.DestMapY, 16);
  EXPECT_EQ(k->SpecProperties.readyPercent, 0);
  EXPECT_EQ(FirstBrokenInvariant(), "");
  ASSERT_GT(StepsUntilDone(333, 4000), 3600) << "a whole job from the start";
  EXPECT_FLOAT_EQ(meat->FoodAmount(), max);
  EXPECT_EQ(GameState.money, money - RoundHalfEven(30.0 * max));
}

// Work that went some way that told no keeper (here: its cell changed under
// it) ends the job at the next step without booking anything.
TEST_F(KeeperTest, WorkGoneUnnoticedEndsAtTheNextStep) {
  Dung(15, 15);
  TKeeper* k = Hire();
  ASSERT_TRUE(OrderCageJob(1, kJobClean).Done());
  k->properties.DestMapX = 16;
  EXPECT_FALSE(KeeperWorkThere(*k));
  EXPECT_NE(FirstBrokenInvariant().find("where its work is gone"), std::string::npos);
  Tick();
  EXPECT_EQ(k->properties.DestMapX, 15) << "back to the dung that is left";
  EXPECT_EQ(k->SpecProperties.readyPercent, 0);
  EXPECT_EQ(DungList->Count(), 1);
  EXPECT_TRUE(notices.jobsDone.empty());
  EXPECT_EQ(FirstBrokenInvariant(), "");
}

// --- The cages ask, through the zoo's clock ----------------------------------------------------

TEST_F(KeeperTest, TheCagesCallIdleKeepersThroughTheClock) {
  At(10);
  GameState.lastDayClose = GameState.gameTime;
  GameState.statsDay = static_cast<uint16_t>(DayOfTheWeek(GameState.gameTime));
  // Half the cells dirty: cleaning is due at the default threshold (50).
  for (int i = 0; i < 6; ++i) Dung(13 + i % 3, 13 + i / 3);
  cage->CalculateDirtyPercent();
  ASSERT_EQ(cage->properties.dirtyPercent, 50);
  // A food place that runs empty: feeding is due at the threshold 0.
  TZooObject* meat = Object(16, 16, kMeat);
  meat->SetFoodAmountMax(10);
  cage->CalculateFoodPercent();
  ASSERT_EQ(cage->properties.foodPercent, 0);

  // Without keepers the cages wait.
  ProcessStep();
  EXPECT_EQ(KeeperCount(), 0);

  TKeeper* a = Hire();
  TKeeper* b = Hire();
  ProcessStep();
  EXPECT_EQ(a->Job(), kJobClean);
  EXPECT_EQ(b->Job(), kJobFeed);
  // Both at work, the cages ask no more.
  TKeeper* c = Hire();
  ProcessStep();
  EXPECT_EQ(c->Job(), kJobClean) << "a second cleaner on another dung";
  EXPECT_NE(c->properties.DestMapX * 100 + c->properties.DestMapY,
            a->properties.DestMapX * 100 + a->properties.DestMapY);

  // A while later the food is in and the cage cleaner.
  for (int i = 0; i < 3700; ++i) ProcessStep();
  EXPECT_FLOAT_EQ(meat->FoodAmount(), 10);
  EXPECT_LT(cage->properties.dirtyPercent, 50);
  EXPECT_TRUE(b->Idle());
  EXPECT_GE(notices.jobsDone.size(), 3u);
}

TEST_F(KeeperTest, ACageWithoutFoodPlacesKeepsNoKeeperBusy) {
  // Nothing to fill: foodPercent 0 asks for feeding every step.
  ASSERT_EQ(cage->properties.foodPercent, 0);
  TKeeper* k = Hire();
  for (int i = 0; i < 10; ++i) cage->properties.foodPercent = 0, CageList->ProcessCageNeeds();
  EXPECT_TRUE(k->Idle());
  EXPECT_FALSE(k->Visible);
  EXPECT_TRUE(notices.jobsDone.empty());
}

TEST_F(KeeperTest, TheStatusPanelOrders) {
  Dung(14, 14);
  EXPECT_EQ(OrderCageJob(1, kJobClean).code, kRefusedNoKeeper);
  TKeeper* k = Hire();
  EXPECT_EQ(OrderCageJob(1, kJobFeed).code, kRefusedNothing) << "no food place";
  EXPECT_EQ(OrderCageJob(42, kJobClean).code, kRefusedNothing) << "no such cage";
  EXPECT_TRUE(OrderCageJob(1, kJobClean).Done());
  EXPECT_EQ(k->Job(), kJobClean);
  EXPECT_TRUE(OrderCageJob(1, kJobClean).message.empty());
}

// --- Salaries ---------------------------------------------------------------------------------

TEST_F(KeeperTest, SalariesAtTheDayChange) {
  struct TCase {
    const char* name;
    int money;
    std::vector<bool> stays;  // per keeper, in list order (salary 100 each)
  };
  const TCase cases[] = {
      {"exactly enough money", 100, {true}},
      {"one unit short", 99, {false}},
      {"enough for the first of two", 150, {true, false}},
      {"enough for both", 200, {true, true}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameState.money = 100000;
    std::vector<TKeeper*> keepers;
    for (size_t i = 0; i < c.stays.size(); ++i) keepers.push_back(Hire());
    std::vector<int32_t> ids;
    for (TKeeper* k : keepers) ids.push_back(k->ID());
    // The last step of Monday; the next one starts Tuesday's statistics.
    GameState.gameTime = EncodeDateTime(2013, 1, 7, 23, 59, 50);
    GameState.lastDayClose = GameState.gameTime;
    GameState.statsDay = 1;
    GameState.money = c.money;
    notices.lines.clear();
    notices.keepersGone.clear();
    notices.keeperQuitBoxes = 0;

    ProcessStep();
    ASSERT_EQ(DayOfTheWeek(GameState.gameTime), 2);
    int quits = 0, paid = 0;
    for (size_t i = 0; i < c.stays.size(); ++i) {
      const bool listed = KeeperList->GetNum(ids[i]) >= 0;
      EXPECT_EQ(listed, c.stays[i]) << i;
      c.stays[i] ? ++paid : ++quits;
    }
    EXPECT_EQ(GameState.money, c.money - 100 * paid);
    EXPECT_EQ(Expense(ekKeepers), 100 * paid) << "booked on the new day";
    EXPECT_EQ(notices.keeperQuitBoxes, quits > 0 ? 1 : 0) << "one message box";
    ASSERT_EQ(static_cast<int>(notices.keepersGone.size()), quits);
    int lines203 = 0;
    for (const TInfoLineRequest& l : notices.lines)
      if (l.infoType == 203) {
        ++lines203;
        EXPECT_EQ(l.text[1], "[MESSAGE keeper quit]");
        EXPECT_EQ(l.text[2], "[MESSAGE keeper quit text]");
      }
    EXPECT_EQ(lines203, quits);
    for (const auto& [id, reason] : notices.keepersGone) EXPECT_EQ(reason, 0);
    for (TKeeper* k : std::vector<TKeeper*>(KeeperList->Items())) RemoveKeeper(k, TKeeperLeaving::Sacked);
  }
}

// --- Hiring and sacking ---------------------------------------------------------------------------

TEST_F(KeeperTest, HiringNeedsRoomAndTheFirstSalary) {
  TKeeperCandidate candidate;
  // No resource centre: no room.
  TActionResult r = PlanHireKeeper(candidate);
  EXPECT_EQ(r.code, kRefusedNoRoom);
  EXPECT_EQ(r.message, "[MESSAGE not enought space to hire keeper]");

  TZooObject* centre = Centre();
  EXPECT_EQ(KeeperCapacity(), kCentrePoints);
  // The candidate is drawn before the question; nothing is hired yet.
  GameState.money = 1000;
  ASSERT_TRUE(PlanHireKeeper(candidate).Done());
  EXPECT_EQ(candidate.peopleNum, kWorkerType);
  EXPECT_EQ(candidate.salary, 100);
  EXPECT_EQ(KeeperCount(), 0);
  EXPECT_EQ(GameState.money, 1000);

  // Yes: exactly that candidate, the first salary paid.
  int32_t id = -1;
  ASSERT_TRUE(HireKeeper(candidate, &id).Done());
  TKeeper* k = KeeperList->Find(id);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Name(), candidate.name);
  EXPECT_EQ(k->Female(), candidate.female);
  EXPECT_EQ(k->PatternIndex, candidate.pattern);
  EXPECT_EQ(k->properties.UniqueName.Get(), "Worker");
  EXPECT_FALSE(k->Visible);
  EXPECT_TRUE(k->Idle());
  EXPECT_EQ(GameState.money, 900);
  EXPECT_EQ(Expense(ekKeepers), 100);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().infoType, 6);
  EXPECT_EQ(lines.back().text[0], "[MESSAGE keeper hire]");
  EXPECT_EQ(lines.back().text[1], candidate.name);
  EXPECT_EQ(lines.back().text[2], "[HINT GUI keeper salary]");
  EXPECT_EQ(lines.back().text[3], "100");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back(), candidate.female ? "DATA/sound/hire_f.wav" : "DATA/sound/hire_m.wav");

  // Up to the room the centre gives, not beyond.
  ASSERT_TRUE(PlanHireKeeper(candidate).Done());
  ASSERT_TRUE(HireKeeper(candidate).Done());
  ASSERT_TRUE(PlanHireKeeper(candidate).Done());
  // The question stood open while the money went: refused at "yes", nothing hired.
  GameState.money = 99;
  r = HireKeeper(candidate);
  EXPECT_EQ(r.code, kRefusedMoney);
  EXPECT_EQ(r.message, "[MESSAGE not enought money to hire keeper]");
  EXPECT_EQ(KeeperCount(), 2);
  EXPECT_EQ(GameState.money, 99);
  r = PlanHireKeeper(candidate);
  EXPECT_EQ(r.code, kRefusedMoney);
  GameState.money = 1000;
  ASSERT_TRUE(PlanHireKeeper(candidate).Done());
  ASSERT_TRUE(HireKeeper(candidate).Done());
  TKeeperCandidate refused;
  EXPECT_EQ(PlanHireKeeper(refused).code, kRefusedNoRoom);
  EXPECT_EQ(refused.peopleNum, -1) << "nobody is offered";
  EXPECT_EQ(HireKeeper(candidate).code, kRefusedNoRoom);
  EXPECT_EQ(KeeperCount(), 3);

  // The centre cannot go while its keepers need it; taken away anyway, nobody
  // is dismissed, only hiring is refused.
  EXPECT_EQ(PlanBulldozeZooObjects(TCellRect{11, 11, 11, 11}).code, 2);
  RemoveZooObject(centre);
  EXPECT_EQ(KeeperCapacity(), 0);
  EXPECT_EQ(KeeperCount(), 3);
  EXPECT_EQ(PlanHireKeeper(candidate).code, kRefusedNoRoom);
}

TEST_F(KeeperTest, TheLastKeeperTypeIsNeverDrawn) {
  TPeopleData spare = PeopleDefs[kWorkerType];
  spare.name = "Spare";
  PeopleDefs.push_back(spare);
  std::set<int> types;
  int women = 0;
  TKeeperCandidate c;
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(DrawKeeperCandidate(c));
    types.insert(c.peopleNum);
    women += c.female;
    EXPECT_GE(c.pattern, 0);
    EXPECT_LT(c.pattern, 4);
  }
  EXPECT_EQ(types, std::set<int>{kWorkerType});
  // A woman one time in five.
  EXPECT_GT(women, 20);
  EXPECT_LT(women, 60);
  PeopleDefs.clear();
  EXPECT_FALSE(DrawKeeperCandidate(c));
}

TEST_F(KeeperTest, SackingCostsNothing) {
  Dung(14, 14);
  TKeeper* k = Hire();
  ASSERT_TRUE(AssignKeeperJob(1, kJobClean, -1, true));
  SelectedKeeper = k;
  const int32_t id = k->ID();
  const int32_t money = GameState.money;
  lines.clear();
  ASSERT_TRUE(SackKeeper(id).Done());
  EXPECT_EQ(GameState.money, money);
  EXPECT_EQ(KeeperCount(), 0);
  EXPECT_TRUE(k->Removed());
  EXPECT_TRUE(k->IsDead());
  EXPECT_FALSE(k->Visible);
  EXPECT_EQ(SelectedKeeper, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text[0], "[MESSAGE keeper sack]");
  EXPECT_EQ(lines[0].text[3], "100");
  ASSERT_EQ(notices.keepersGone.size(), 1u);
  EXPECT_EQ(notices.keepersGone[0], (std::pair<int32_t, int>{id, 1}));
  EXPECT_EQ(SackKeeper(id).code, kRefusedNoKeeper) << "asked twice";
  // Its cell is free for the next keeper.
  TKeeper* next = Hire();
  EXPECT_TRUE(AssignKeeperJob(1, kJobClean, -1, true));
  EXPECT_EQ(next->properties.DestMapX, 14);
}

// --- Rehabilitation -----------------------------------------------------------------------

TEST_F(KeeperTest, RehabilitationBindsOneKeeperToTheAnimal) {
  TAnimal* a = Rehabable(14, 14);
  const int32_t id = a->ID();
  TActionResult r = PlanStartRehab(id);
  EXPECT_EQ(r.code, kRefusedNoKeeper);
  EXPECT_EQ(r.message, "[MESSAGE no keeper to rehab]");

  TKeeper* k = Hire();
  a->properties.canRehab = 0;
  EXPECT_EQ(PlanStartRehab(id).code, kRefusedNotNeeded);
  a->properties.canRehab = 1;
  ASSERT_TRUE(StartRehab(id).Done());
  EXPECT_TRUE(a->properties.rehabStarted);
  EXPECT_EQ(a->properties.rehabPercent, 0);
  EXPECT_EQ(k->SpecProperties.rehabAnimalID, id);
  EXPECT_EQ(k->Job(), kJobRehab);
  EXPECT_FALSE(k->Idle());
  EXPECT_FALSE(k->Visible) << "rehabilitation shows nothing";
  EXPECT_EQ(RehabKeeperOf(id), k);
  EXPECT_EQ(PlanStartRehab(id).code, kRefusedNotNeeded) << "already started";

  // Bound, it does no cage work.
  Dung(16, 16);
  EXPECT_FALSE(AssignKeeperJob(1, kJobClean, -1, true));

  // Given to another keeper, the binding moves: never two keepers on one animal.
  TKeeper* other = Hire();
  ASSERT_TRUE(AssignKeeperJob(id, kJobRehab, KeeperList->IndexOf(other), true));
  EXPECT_EQ(other->SpecProperties.rehabAnimalID, id);
  EXPECT_EQ(k->SpecProperties.rehabAnimalID, -1);
  EXPECT_TRUE(k->Idle());

  // Stopped: the keeper is free.
  ASSERT_TRUE(StopRehab(id).Done());
  EXPECT_FALSE(a->properties.rehabStarted);
  EXPECT_EQ(other->SpecProperties.rehabAnimalID, -1);
  EXPECT_EQ(StopRehab(id).code, kRefusedNotNeeded);
}

TEST_F(KeeperTest, TheBindingEndsWithTheRehabilitation) {
  struct TCase {
    const char* name;
    void (*end)(TAnimal* a, TKeeper* k);
    bool animalLives;
  };
  const TCase cases[] = {
      {"the animal dies", [](TAnimal* a, TKeeper*) { RemoveAnimal(a); }, false},
      {"the animal is released",
       [](TAnimal* a, TKeeper*) {
         a->properties.rehabPercent = 100;
         EXPECT_TRUE(ReleaseAnimal(a->ID()).Done());
       },
       false},
      {"the conditions fail in its step",
       [](TAnimal* a, TKeeper*) {
         a->properties.habitat = 10;
         a->DoMove(1.0f);
       },
       true},
      {"too old to go back to the wild",
       [](TAnimal* a, TKeeper*) {
         a->properties.age = 85;
         a->DoMove(1.0f);
       },
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TAnimal* a = Rehabable(14, 14);
    TKeeper* k = Hire();
    ASSERT_TRUE(StartRehab(a->ID()).Done());
    c.end(a, k);
    EXPECT_EQ(k->SpecProperties.rehabAnimalID, -1);
    EXPECT_TRUE(k->Idle());
    if (c.animalLives) {
      EXPECT_FALSE(a->properties.rehabStarted);
      RemoveAnimal(a);
    }
    RemoveKeeper(k, TKeeperLeaving::Sacked);
  }
}

TEST_F(KeeperTest, SackingOrUnpaidKeepersStopTheRehabilitation) {
  TAnimal* a = Rehabable(14, 14);
  TKeeper* k = Hire();
  ASSERT_TRUE(StartRehab(a->ID()).Done());
  ASSERT_TRUE(SackKeeper(k->ID()).Done());
  EXPECT_FALSE(a->properties.rehabStarted);

  k = Hire();
  ASSERT_TRUE(StartRehab(a->ID()).Done());
  GameState.money = 0;
  PayKeepers();
  EXPECT_EQ(KeeperCount(), 0);
  EXPECT_FALSE(a->properties.rehabStarted);
  // Freed without leaving first (the engine), it lets go the same way.
  GameState.money = 1000;
  k = Hire();
  ASSERT_TRUE(StartRehab(a->ID()).Done());
  delete k;
  EXPECT_FALSE(a->properties.rehabStarted);
  EXPECT_EQ(KeeperCount(), 0);
}

TEST_F(KeeperTest, AKeeperBoundToAnAnimalThatIsGoneIsIdle) {
  // As an old save may hold it: bound to an animal no longer in the zoo, or
  // to one whose rehabilitation stopped.
  TAnimal* a = Rehabable(14, 14);
  TKeeper* gone = Hire();
  TKeeper* stopped = Hire();
  gone->SpecProperties.rehabAnimalID = 999;
  stopped->SpecProperties.rehabAnimalID = a->ID();
  EXPECT_TRUE(gone->Idle());
  EXPECT_TRUE(stopped->Idle());
  EXPECT_EQ(gone->Job(), kJobNone);
  Dung(16, 16);
  ASSERT_TRUE(AssignKeeperJob(1, kJobClean, -1, true));
  EXPECT_EQ(gone->Job(), kJobClean);
  EXPECT_EQ(gone->SpecProperties.rehabAnimalID, -1) << "healed once it works";
  ASSERT_TRUE(StartRehab(a->ID()).Done());
  EXPECT_EQ(RehabKeeperOf(a->ID()), stopped);
}

// --- On the map and the teardown ---------------------------------------------------------------

TEST_F(KeeperTest, TheKeeperAtWorkOnACell) {
  Dung(14, 15);
  TKeeper* idle = Hire();
  EXPECT_EQ(KeeperAt(14, 15), nullptr);
  ASSERT_TRUE(AssignKeeperJob(1, kJobClean, -1, true));
  EXPECT_EQ(KeeperAt(14, 15), idle);
  EXPECT_EQ(KeeperAt(14, 14), nullptr);
}

TEST_F(KeeperTest, ClearingTheZooLetsGoOfTheKeepers) {
  TAnimal* a = Rehabable(14, 14);
  TKeeper* k = Hire();
  ASSERT_TRUE(StartRehab(a->ID()).Done());
  SelectedKeeper = k;
  notices.keepersGone.clear();
  ClearZoo();
  EXPECT_EQ(KeeperCount(), 0);
  EXPECT_EQ(SelectedKeeper, nullptr);
  EXPECT_TRUE(notices.keepersGone.empty()) << "a zoo thrown away tells nothing";
}

}  // namespace
}  // namespace testzoo
