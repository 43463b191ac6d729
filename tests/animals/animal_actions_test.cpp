// The player's actions on animals: what each pays or earns and under which
// kind it is booked, the refusals that change nothing, moving with its
// cancel, the release question, and the points collected at the day close.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "animals/animal_fixture.h"
#include "world/zoo_clock.h"

namespace testzoo {
namespace {

// Each test starts from the fixture with two cages: cell (14,14) lies in cage 7, and cell (22,14)
// lies in cage 8.
class AnimalActionsTest : public AnimalFixture {
 protected:
  void SetUp() override {
    AnimalFixture::SetUp();
    cage = MakeCage(7, 12, 12, 17, 17);
    MakeCage(8, 20, 12, 24, 16);
    // Money and counts are read from today's weekday record of WeekStats.
    today = DayOfTheWeek(GameState.gameTime);
  }
  // Buys a male lion named Leo; a failed buy is reported but still returns -1.
  int32_t Buy(int x = 14, int y = 14, int species = kLion, int sex = 1) {
    int32_t id = -1;
    EXPECT_TRUE(BuyAnimal(species, x, y, sex, "Leo", &id).Done());
    return id;
  }
  TAnimal* Animal(int32_t id) { return AnimalList->Find(id); }
  TCage* cage = nullptr;
  int today = 0;
};

TEST_F(AnimalActionsTest, MoneyIsBookedUnderItsKind) {
  struct Case {
    const char* what;
    std::function<void()> setUp;  // runs on the bought animal `id`
    std::function<TActionResult(int32_t)> act;
    int moneyChange;
    // Points at the WeekStats field the change must also appear in.
    int32_t TWeekStatsRecord::*income;  // nullptr: an expense
    int expense;                        // expense kind, -1: none
    const char* sound;
  };
  int32_t id = -1;
  // Each case starts from a fresh lion: curing at health 50 costs 600 under ekHealing, selling at
  // age 60 earns 2400, and releasing after full rehabilitation earns 15000, both sales booked as
  // incomeAnimalSell.
  const Case cases[] = {
      {"cure at health 50", [&] { Animal(id)->properties.health = 50; }, CureAnimal, -600, nullptr, ekHealing,
       "DATA/sound/Animal_heal.wav"},
      {"sell at 60", [&] { Animal(id)->properties.age = 60; }, SellAnimal, 2400,
       &TWeekStatsRecord::incomeAnimalSell, -1, "DATA/sound/Coin.wav"},
      {"release when rehabilitated",
       [&] {
         Animal(id)->properties.rehabPercent = 100;
         Animal(id)->properties.rehabStarted = 1;
       },
       ReleaseAnimal, 15000, &TWeekStatsRecord::incomeAnimalSell, -1, "DATA/sound/Coin.wav"},
  };
  // Stats and money are reset per case, so each case's bookings stand alone; a lion costs 6000.
  for (const Case& c : cases) {
    WeekStats.ClearAll();
    GameState.money = 100000;
    id = Buy();
    EXPECT_EQ(GameState.money, 100000 - 6000) << c.what << ": bought at its price";
    EXPECT_EQ(WeekStats[today].expenses[ekAnimalBuy], 6000) << c.what;
    EXPECT_EQ(notices.lines.back().text[0], "[MESSAGE animal buy]") << c.what;
    EXPECT_EQ(notices.lines.back().targetID, id) << c.what;
    c.setUp();
    const int32_t before = GameState.money;
    EXPECT_TRUE(c.act(id).Done()) << c.what;
    EXPECT_EQ(GameState.money - before, c.moneyChange) << c.what;
    if (c.income) {
      // Income is booked with the same sign as the money change, e.g. +2400 from the sale.
      EXPECT_EQ(WeekStats[today].*c.income, c.moneyChange) << c.what;
    }
    if (c.expense >= 0) {
      // Expenses are booked positive, so curing's -600 shows as 600 under ekHealing.
      EXPECT_EQ(WeekStats[today].expenses[c.expense], -c.moneyChange) << c.what;
    }
    EXPECT_EQ(notices.sounds.back(), c.sound) << c.what;
    // A release or sale may already have removed the animal; only what is left is removed.
    if (TAnimal* a = Animal(id)) RemoveAnimal(a);
  }
  // No action counts as animal points, and RemoveAnimal banks none because nothing was collected.
  EXPECT_EQ(WeekStats[today].incomeAnimalPoints, 0);
}

// Curing raises health to at least 90 and never lowers it: 95 stays 95, 10 becomes 90.
TEST_F(AnimalActionsTest, CureRestoresHealth) {
  const int32_t id = Buy();
  TAnimal* a = Animal(id);
  a->properties.health = 95;
  a->properties.ill = 1;
  EXPECT_TRUE(CureAnimal(id).Done());
  EXPECT_EQ(a->properties.health, 95) << "never lowered";
  EXPECT_FALSE(a->properties.ill);
  a->properties.health = 10;
  EXPECT_TRUE(CureAnimal(id).Done());
  EXPECT_EQ(a->properties.health, 90);
  EXPECT_EQ(notices.animalsChanged.back(), id);
}

// Every refused action must leave money, the animal count, the last animal ID and today's stats
// byte for byte unchanged.
TEST_F(AnimalActionsTest, RefusalsChangeNothing) {
  // Cell (13,16) inside cage 7 is made water for the first case.
  ZooMap[13][16].properties.soilProp = kSoilWater;
  // The tiger goes into cage 8, so a lion at (22,15) meets it there.
  Buy(22, 14, kTiger);
  const int32_t healthy = Buy(15, 15);
  const int32_t gone = Buy(16, 15);
  // "gone" keeps its ID after removal, for the refusals on an animal that has left.
  RemoveAnimal(Animal(gone));
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::function<TActionResult()> act;
    uint8_t code;
    const char* message;
  } cases[] = {
      {"on water", [] {}, [] { return BuyAnimal(kLion, 13, 16, 1, ""); }, kAnimalCellWater,
       "[MESSAGE animal put 2]"},
      {"outside a cage", [] {}, [] { return BuyAnimal(kLion, 25, 25, 1, ""); }, kAnimalCellNoCage,
       "[MESSAGE animal put 3]"},
      {"with the tiger", [] {}, [] { return BuyAnimal(kLion, 22, 15, 1, ""); }, kRefusedDangerous,
       "[MESSAGE dangerous animal]"},
      {"a locked species", [] { GameState.freePlay = 0; }, [] { return BuyAnimal(kEmu, 14, 13, 1, ""); },
       kRefusedLocked, ""},
      {"no pictures", [] {}, [] { return BuyAnimal(kNoPictures, 14, 13, 1, ""); }, kRefusedNoPictures, ""},
      {"one coin short", [] { GameState.money = 5999; }, [] { return BuyAnimal(kLion, 14, 13, 1, ""); },
       kRefusedMoney, "[MESSAGE not enought money to buy animal]"},
      {"curing a healthy animal", [] {}, [&] { return CureAnimal(healthy); }, kRefusedNotNeeded, ""},
      {"curing without the money",
       [&] {
         Animal(healthy)->properties.health = 0;
         GameState.money = 100;
       },
       [&] { return CureAnimal(healthy); }, kRefusedMoney, "[MESSAGE not enought money to cure animal]"},
      {"releasing too early", [] {}, [&] { return ReleaseAnimal(healthy); }, kRefusedNotNeeded, ""},
      {"selling an animal that has gone", [] {}, [&] { return SellAnimal(gone); }, kRefusedNoAnimal, ""},
      {"curing an animal that has gone", [] {}, [&] { return CureAnimal(gone); }, kRefusedNoAnimal, ""},
      {"selling while one is moved", [&] { StartMoveAnimal(healthy); }, [&] { return SellAnimal(healthy); },
       kRefusedMoving, ""},
      {"a female whose pictures are missing", [] { AnimalDefs[kLion].SpecData[skFemale].imagePrefix = "f"; },
       [] { return BuyAnimal(kLion, 14, 13, 2, ""); }, kRefusedNoPictures, ""},
  };
  // Cases run in order and their setUp changes persist: "curing without the money" sets health 0
  // after the healthy-cure case, and the female pictures stay broken to the end.
  for (const Case& c : cases) {
    GameState.freePlay = 1;
    GameState.money = 100000;
    // freePlay and money are reset first, so "a locked species" and "one coin short" (5999 against
    // a 6000 lion) only affect their own case.
    c.setUp();
    const int32_t money = GameState.money;
    const int animals = AnimalList->Count();
    const int32_t lastID = GameState.lastAnimalID;
    const TWeekStatsRecord stats = WeekStats[today];
    const TActionResult r = c.act();
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_EQ(r.message, c.message) << c.what;
    EXPECT_EQ(GameState.money, money) << c.what;
    EXPECT_EQ(AnimalList->Count(), animals) << c.what;
    EXPECT_EQ(GameState.lastAnimalID, lastID) << c.what << ": no animal made";
    // memcmp catches any field of the record that changed, not just the totals.
    EXPECT_EQ(std::memcmp(&stats, &WeekStats[today], sizeof stats), 0) << c.what;
    // Lets go of the move started by "selling while one is moved", so later cases find no animal
    // in the hand.
    CancelAnimalMove();
  }
}

// An animal in the hand is hidden and blocks the simulation; cancelling puts it back unchanged,
// and putting it down in cage 8 costs nothing.
TEST_F(AnimalActionsTest, MovingAndCancelling) {
  const int32_t id = Buy(14, 14);
  TAnimal* a = Animal(id);
  GameState.running = 1;
  ASSERT_TRUE(StartMoveAnimal(id).Done());
  EXPECT_EQ(MovingAnimal, AnimalList->IndexOf(a));
  EXPECT_FALSE(a->Visible);
  // SimulationMayRun turns false as soon as MovingAnimal is set, even with the game running.
  EXPECT_FALSE(SimulationMayRun()) << "the zoo waits while an animal is in the hand";
  EXPECT_EQ(notices.sounds.back(), "DATA/sound/Put_Up.wav");
  // A second start while one is moved is refused.
  EXPECT_EQ(StartMoveAnimal(id).code, kRefusedMoving);

  // A refused cell keeps it in the hand.
  EXPECT_EQ(MoveAnimal(25, 25).code, kAnimalCellNoCage);
  // The refused drop outside any cage keeps the same index in MovingAnimal.
  EXPECT_EQ(MovingAnimal, AnimalList->IndexOf(a));

  // Cancelled: back where it was, in its cage.
  const float x = a->properties.curX;
  CancelAnimalMove();
  EXPECT_EQ(MovingAnimal, -1);
  EXPECT_TRUE(a->Visible);
  EXPECT_EQ(a->properties.cageID, 7);
  // The cancel restores the exact position, not just the cell.
  EXPECT_FLOAT_EQ(a->properties.curX, x);
  EXPECT_EQ(notices.animalsPutDown.back(), id);

  // Moved to the other cage, for nothing.
  const int32_t money = GameState.money;
  ASSERT_TRUE(StartMoveAnimal(id).Done());
  ASSERT_TRUE(MoveAnimal(22, 14).Done());
  EXPECT_EQ(GameState.money, money);
  EXPECT_EQ(MovingAnimal, -1);
  EXPECT_TRUE(a->Visible);
  EXPECT_EQ(a->properties.cageID, 8);
  EXPECT_EQ(a->properties.PrevMapX, 22);
  // Occupancy moves with the animal: cage 7 back to 0, cage 8 now at 4.
  EXPECT_FLOAT_EQ(cage->properties.animalOccupied, 0);
  EXPECT_FLOAT_EQ(CageList->Find(8)->properties.animalOccupied, 4);
  EXPECT_EQ(notices.sounds.back(), "DATA/sound/Put_Down.wav");
  // With nothing in the hand a drop is refused.
  EXPECT_EQ(MoveAnimal(22, 15).code, kRefusedNoMove);
}

// MovingAnimal is a list index, so it must follow removals of earlier entries.
TEST_F(AnimalActionsTest, AnAnimalLeavingWhileMovedLetsGoOfTheMove) {
  const int32_t first = Buy(14, 14);
  const int32_t second = Buy(15, 15);
  ASSERT_TRUE(StartMoveAnimal(second).Done());
  // The second of two animals sits at index 1.
  ASSERT_EQ(MovingAnimal, 1);
  // The one before it in the list leaves: the move follows its index.
  RemoveAnimal(Animal(first));
  // Removing the first shifts the moved animal down to index 0.
  EXPECT_EQ(MovingAnimal, 0);
  EXPECT_EQ(MovingAnimalObject(), Animal(second));
  RemoveAnimal(Animal(second));
  // Removing the moved animal itself clears the move.
  EXPECT_EQ(MovingAnimal, -1);
}

// Reaching 100 percent asks about the release once, with the price, and a confirmation already
// open suppresses the question.
TEST_F(AnimalActionsTest, TheReleaseQuestion) {
  const int32_t id = Buy(14, 14);
  TAnimalProperties& p = Animal(id)->properties;
  auto ready = [&] {
    p.morale = p.habitat = p.health = p.fed = 100;
    p.canRehab = 1;
    p.rehabStarted = 1;
    p.rehabPercent = 99;
    p.rehabDoneMessage = 0;
    // nextRehab set to now lets the next DoMove take its rehabilitation step from 99 to 100.
    p.nextRehab = GameState.gameTime;
  };
  ready();
  Animal(id)->DoMove(1.0f);
  EXPECT_EQ(p.rehabPercent, 100);
  ASSERT_EQ(notices.releaseQuestions.size(), 1u);
  // The question carries the animal and its release price, 15000.
  EXPECT_EQ(notices.releaseQuestions[0], (std::pair<int32_t, int64_t>{id, 15000}));
  EXPECT_EQ(notices.lines.back().text[2], "[MESSAGE animal rehab text]");
  // Asked once only.
  Animal(id)->DoMove(1.0f);
  EXPECT_EQ(notices.releaseQuestions.size(), 1u);
  // With a confirmation already open the question is not asked.
  ready();
  {
    // The hold lasts only for this scope, covering the one DoMove.
    TGameHold open(THold::Confirmation);
    Animal(id)->DoMove(1.0f);
  }
  EXPECT_EQ(notices.releaseQuestions.size(), 1u);
  // The done flag is still set although no question was asked, so the question is not repeated
  // later.
  EXPECT_TRUE(p.rehabDoneMessage);
  // "yes" later releases it; a second "yes" finds nothing.
  EXPECT_TRUE(ReleaseAnimal(id).Done());
  // The released animal is gone, so a second release finds nothing.
  EXPECT_EQ(ReleaseAnimal(id).code, kRefusedNoAnimal);
}

// Points are banked into money on leaving and at the day close: 12 when b leaves, the remaining 30
// at DayClose, 42 in all.
TEST_F(AnimalActionsTest, PointsAreCollectedAtTheDayCloseAndWhenAnAnimalLeaves) {
  TAnimal* a = Animal(Buy(14, 14));
  TAnimal* b = Animal(Buy(15, 15));
  a->properties.collectedPoints = 30;
  b->properties.collectedPoints = 12;
  EXPECT_EQ(UncollectedPoints(), 42);
  const int32_t money = GameState.money;
  RemoveAnimal(b);
  EXPECT_EQ(GameState.money, money + 12) << "banked when it leaves";
  DayClose();
  EXPECT_EQ(GameState.money, money + 42);
  // Both the early 12 and the day close's 30 land in today's incomeAnimalPoints.
  EXPECT_EQ(WeekStats[today].incomeAnimalPoints, 42);
  EXPECT_EQ(UncollectedPoints(), 0);
}

// ProcessStep moves every sprite once, so 2000 steps at speed 1 walk the lion between cells.
TEST_F(AnimalActionsTest, TheClockMovesTheAnimals) {
  TAnimal* a = Animal(Buy(14, 14));
  GameState.running = 1;
  GameState.speed = 1;
  const float x = a->properties.curX, y = a->properties.curY;
  int cells = 0;
  for (int i = 0; i < 2000; ++i) {
    const int cx = a->properties.curMapX, cy = a->properties.curMapY;
    ProcessStep();
    cells += cx != a->properties.curMapX || cy != a->properties.curMapY;
    // It never leaves its cage.
    ASSERT_EQ(ZooMap[a->properties.curMapX][a->properties.curMapY].properties.cageID, 7) << i;
  }
  EXPECT_TRUE(a->properties.curX != x || a->properties.curY != y);
  EXPECT_GT(cells, 0) << "it walked from cell to cell";
}

}  // namespace
}  // namespace testzoo
