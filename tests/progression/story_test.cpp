// After the tutorial: Vedar Aru's goals one per check with their rewards, the
// rescue offers, deadlines and arrivals, and the end of a zoo (the bailout
// once, then bankruptcy; the authorities after the second animal lost).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/game_hold.h"
#include "core/translate.h"
#include "progression/progression_fixture.h"

namespace testzoo {
namespace {

// Each GoalTest starts after the tutorial with 1000 money. TwoCagesOfHappyAnimalsAreNotEnough
// expects no goal from that sum alone, so a test that needs goal 0 raises the money itself.
class GoalTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    AfterTutorial();
    GameState.money = 1000;
  }
};

// Two goals hold in the same check, but each check reports only the lowest one still open. A goal
// already reported is never reported again.
TEST_F(GoalTest, GoalsAreReachedOnePerCheckLowestFirstAndOnlyOnce) {
  // Goal 0 (money) and goal 6 (a lion lives here) hold at once.
  GameState.money = 400000;
  MakeCage(1, 12, 12, 15, 15);
  Put(13, 13);
  // The first check reports goal 0 alone, although the lion cage already meets goal 6.
  ProcessZooEvents();
  EXPECT_EQ(notices.goals, (std::vector<int>{0}));
  // The reward: one species nobody researched and none of the named ones.
  EXPECT_TRUE(SpeciesUnlocked("Emu") || SpeciesUnlocked("Tiger") || SpeciesUnlocked("Ghost"));
  EXPECT_FALSE(SpeciesUnlocked("Lion")) << "a named species is never the reward";
  // Money is read after goal 0's reward, so the next difference is goal 6's 50000 alone.
  const int32_t before = GameState.money;
  ProcessZooEvents();
  EXPECT_EQ(notices.goals, (std::vector<int>{0, 6}));
  EXPECT_EQ(GameState.money, before + 50000);
  // Two more checks with both goals still true must add nothing to the list.
  ProcessZooEvents();
  ProcessZooEvents();
  EXPECT_EQ(notices.goals, (std::vector<int>{0, 6})) << "each goal once";
  // There is one Vedar Aru call per reported goal, so index 1 belongs to goal 6.
  ASSERT_EQ(notices.vedarAruCalls.size(), 2u);
  EXPECT_EQ(notices.vedarAruCalls[1].key, "[MESSAGE VEDAR ARU happy]");
  EXPECT_EQ(notices.vedarAruCalls[1].goal, 6);
  EXPECT_EQ(notices.vedarAruCalls[1].sound, 2) << "a happy Vedar Aru comes with sound 2";
}

// Each case restarts the fixture, does what its goal needs, and expects exactly that goal in one
// check with its shown flag set. Then it runs the case's own reward check.
TEST_F(GoalTest, EachRewardIsGiven) {
  struct Case {
    int goal;
    std::function<void()> reach;
    std::function<void()> rewarded;
  };
  // This time is taken from the first SetUp. Case 2 compares against it after a fresh SetUp, so it
  // relies on every SetUp starting the clock at the same time.
  const TDateTime now = GameState.gameTime;
  // This is captured by reference: the loop sets it before each check, and goal 5's reward lambda
  // reads it afterwards.
  int32_t moneyBefore = 0;
  const Case cases[] = {
      {1,
       [&] {
         MakeCage(1, 12, 12, 15, 15);
         Put(13, 13);
         // One animal plus 200 guests today reaches goal 1.
         GameState.todayGuests = 200;
       },
       [&] {
         // There are two animals: the one put in the cage and the free cub, which is item 1.
         EXPECT_EQ(AnimalCount(), 2) << "a free cub";
         EXPECT_TRUE(AnimalList->GetItem(1)->properties.cub);
         EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const TInfoLineRequest& l) {
           return l.text[3] == "[MESSAGE VEDAR ARU baby animal for free]";
         }));
       }},
      {2, [&] { WeekStats[3].visitorsCount = 1000; },
       [&] { EXPECT_EQ(GameState.adDays[2], IncHour(now, 24)) << "advertisement 3 tomorrow"; }},
      {3,
       [&] {
         // Six kinds of scenery with the forest, which is counted and taken off.
         Object(5, 5, kForest);
         // Each pass copies the bench definition under a new name, so it counts as its own scenery
         // kind. Five copies plus the forest make six.
         for (int i = 0; i < 5; ++i) {
           TZooObjectData d = ZooObjectDefs[kBench];
           d.Name = "Scenery " + std::to_string(i);
           ZooObjectDefs.push_back(d);
           Object(20 + i, 20, static_cast<int>(ZooObjectDefs.size()) - 1);
         }
       },
       [&] { EXPECT_GT(notices.buyPanelChanges, 0); }},
      {5,
       [&] {
         // DayOfTheWeek is used 1-based here, so today's statistics sit at stat[today - 1].
         const int today = DayOfTheWeek(GameState.gameTime);
         for (int id = 1; id <= 3; ++id) {
           // Cage id n spans x from 11 + 5(n-1) to 14 + 5(n-1): 11..14, 16..19 and 21..24. The
           // cages never overlap.
           TCage* c = MakeCage(id, 11 + 5 * (id - 1), 11, 14 + 5 * (id - 1), 14);
           c->properties.stat[today - 1].morale = 100;
         }
       },
       [&] { EXPECT_EQ(GameState.money, moneyBefore + 30000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goal);
    // Tearing down and setting up again drops the previous case's cages, animals and money.
    TearDown();
    SetUp();
    // The goal list is cleared so the assertion below sees only this case's goal.
    notices.goals.clear();
    c.reach();
    // Money is read after reach(), so what building the case costs is not counted against the
    // reward.
    moneyBefore = GameState.money;
    ProcessZooEvents();
    ASSERT_EQ(notices.goals, (std::vector<int>{c.goal}));
    EXPECT_TRUE(GameState.vadadVovShown[c.goal]);
    c.rewarded();
  }
}

// With the same setup as goal 5 but one cage fewer, goal 5 is not reached.
TEST_F(GoalTest, TwoCagesOfHappyAnimalsAreNotEnough) {
  const int today = DayOfTheWeek(GameState.gameTime);
  for (int id = 1; id <= 2; ++id)
    MakeCage(id, 11 + 5 * (id - 1), 11, 14 + 5 * (id - 1), 14)->properties.stat[today - 1].morale = 100;
  ProcessZooEvents();
  EXPECT_TRUE(notices.goals.empty());
}

// Every species is passed to AnimalLockFor before the check. Goal 0 must then pay
// kGoalFallbackMoney on top of 400000, and its message must name that sum instead of a species.
TEST_F(GoalTest, ARewardThatCannotBeGivenBecomesMoneyAndSaysSo) {
  // Goal 0 with every species researched already: nothing is left to unlock.
  for (const TAnimalData& s : AnimalDefs) AnimalLockFor(s.speciesName);
  GameState.money = 400000;
  ProcessZooEvents();
  ASSERT_EQ(notices.goals, (std::vector<int>{0}));
  EXPECT_EQ(GameState.money, 400000 + kGoalFallbackMoney);
  const std::string shown = VedarAruText("[MESSAGE VEDAR ARU happy]", 0);
  EXPECT_NE(shown.find(std::to_string(kGoalFallbackMoney)), std::string::npos) << shown;
  EXPECT_EQ(shown.find("[MESSAGE VEDAR ARU 0 reward]"), std::string::npos) << "no species is promised";
  // The info line names the same reward.
  bool line = false;
  // Each info line of type 8 overwrites the flag, so only the last such line decides the result.
  for (const TInfoLineRequest& l : lines)
    if (l.infoType == 8) line = l.text[3].find(std::to_string(kGoalFallbackMoney)) != std::string::npos;
  EXPECT_TRUE(line);
}

TEST_F(GoalTest, AMessageBoxKeepsVedarAruQuietButTheGoalCounts) {
  GameState.money = 400000;
  // The hold lives until the end of the test, so it is active during the check. The goal is still
  // recorded, but Vedar Aru is not called.
  TGameHold box(THold::MessageBox);
  ProcessZooEvents();
  EXPECT_EQ(notices.goals, (std::vector<int>{0}));
  EXPECT_TRUE(notices.vedarAruCalls.empty());
}

// One check runs with freePlay set and one with mission 7. Neither may report a goal, even with
// 400000 money.
TEST_F(GoalTest, FreePlayAndTheTutorialHaveNoGoals) {
  GameState.money = 400000;
  GameState.freePlay = 1;
  ProcessZooEvents();
  GameState.freePlay = 0;
  GameState.mission = 7;
  ProcessZooEvents();
  EXPECT_TRUE(notices.goals.empty());
}

// --- Rescue ---------------------------------------------------------------------------

class RescueTest : public ProgressionFixture {
 protected:
  // Once Emu, Tiger and Ghost are unlocked, the lion is the only species left. The offer test
  // relies on that.
  void SetUp() override {
    ProgressionFixture::SetUp();
    AfterTutorial();
    UnlockSpecies("Emu");
    UnlockSpecies("Tiger");
    UnlockSpecies("Ghost");
    // The goals are reached: only the rescue acts here.
    for (size_t i = 0; i < 16; ++i) GameState.vadadVovShown[i] = 1;
  }
  // A cage where a lion can live: Africa, fence A, 16 cells, two of water, an
  // acacia and meat.
  TCage* LionCage() {
    // The cage spans 12..15 in both directions, giving 4 x 4 = 16 cells.
    TCage* cage = MakeCage(1, 12, 12, 15, 15);
    LionCageItems();
    return cage;
  }
  void LionCageItems() {
    // The water runs from (12,12) to (13,12), which is two cells.
    EXPECT_TRUE(FormWater(TCellRect{12, 12, 13, 12}).Done());
    Object(15, 15, kAcacia);
    Object(14, 15, kMeat);
  }
  // A species of -1 means no offer is pending. nextOffer 0 leaves no next offer scheduled.
  void ClearRescueForTest() {
    GameState.rescue.species = -1;
    GameState.rescue.sex = 0;
    GameState.rescue.deadline = 0;
    GameState.rescue.nextOffer = 0;
  }
  // An offer of a lion (sex 1) arriving at deadline.
  void Offer(TDateTime deadline) {
    // nextOffer is 0 while an offer stands, as the offer test expects after a new offer.
    GameState.rescue.species = kLion;
    GameState.rescue.sex = 1;
    GameState.rescue.deadline = deadline;
    GameState.rescue.nextOffer = 0;
  }
};

// The bounds are checked minute by minute. 08:59 and 19:00 bring no offer, while 09:00 and 18:59
// do.
TEST_F(RescueTest, OffersComeOnlyBetweenNineAndSeven) {
  struct Case {
    int hour, minute;
    bool offered;
  };
  for (const Case c : {Case{8, 59, false}, Case{9, 0, true}, Case{18, 59, true}, Case{19, 0, false}}) {
    // The trace label is hour * 100 + minute, so 18:59 shows as 1859.
    SCOPED_TRACE(c.hour * 100 + c.minute);
    ClearRescueForTest();
    At(c.hour, c.minute);
    // nextOffer lies one hour in the past, so an offer is due and only the clock decides.
    GameState.rescue.nextOffer = IncHour(GameState.gameTime, -1);
    ProcessZooEvents();
    EXPECT_EQ(GameState.rescue.species >= 0, c.offered);
    if (!c.offered) continue;
    // The one species nobody researched, a sex, a day to prepare.
    EXPECT_EQ(GameState.rescue.species, kLion);
    EXPECT_GE(GameState.rescue.sex, 1);
    EXPECT_LE(GameState.rescue.sex, 2);
    EXPECT_EQ(GameState.rescue.deadline, IncHour(GameState.gameTime, 24));
    EXPECT_EQ(GameState.rescue.nextOffer, 0);
    EXPECT_EQ(notices.sounds.back(), "DATA/sound/New_Mission.wav");
  }
}

// Declining clears the offer and schedules the next one 96 to 143 whole hours later. A second
// decline with nothing pending is refused.
TEST_F(RescueTest, TurningAnOfferDownSetsTheNextOne) {
  Offer(IncHour(GameState.gameTime, 24));
  ASSERT_TRUE(DeclineRescue().Done());
  EXPECT_EQ(GameState.rescue.species, -1);
  EXPECT_EQ(GameState.rescue.deadline, 0);
  // The millisecond difference is divided by 3600000, truncating to whole hours.
  const int64_t hours = (DateTimeToMs(GameState.rescue.nextOffer) - DateTimeToMs(GameState.gameTime)) / 3600000;
  EXPECT_GE(hours, 96);
  EXPECT_LE(hours, 143);
  EXPECT_EQ(DeclineRescue().code, kRefusedNoRescue);
}

// FindRescueCage returns a cage index or -1, and writes a bitmask of met needs for the best place
// into best. Each unmet need clears one bit.
TEST_F(RescueTest, FindRescueCageClearsABitForEachUnmetNeed) {
  Offer(IncHour(GameState.gameTime, 24));
  uint8_t best = 0;
  EXPECT_EQ(FindRescueCage(best), -1) << "only the zoo grounds";
  // With only the zoo grounds, every bit but 0x80 is set.
  EXPECT_EQ(best, 0x7F);
  TCage* cage = LionCage();
  // A cage meeting every need gives 0xFF and is returned as CageList->GetNum(1).
  EXPECT_EQ(FindRescueCage(best), CageList->GetNum(1));
  EXPECT_EQ(best, 0xFF);
  struct Case {
    const char* what;
    uint8_t bit;
    std::function<void()> spoil, mend;
  };
  // The cage's own values are saved so each case's mend restores them exactly.
  const std::string soil = cage->properties.soilType.Get();
  const float occupied = cage->properties.animalOccupied;
  const int32_t water = cage->properties.waterSize;
  const int32_t size = cage->properties.cageSize;
  const Case cases[] = {
      {"soil", 0x40, [&] { cage->properties.soilType.Set("Asia"); }, [&] { cage->properties.soilType.Set(soil); }},
      {"fence", 0x20, [&] { cage->properties.fenceType = kFenceB; }, [&] { cage->properties.fenceType = kFenceA; }},
      {"empty", 0x10, [&] { cage->properties.animalOccupied = 4; },
       [&] { cage->properties.animalOccupied = occupied; }},
      {"space", 0x08, [&] { cage->properties.cageSize = 3; }, [&] { cage->properties.cageSize = size; }},
      {"water", 0x04, [&] { cage->properties.waterSize = 1; }, [&] { cage->properties.waterSize = water; }},
      {"food", 0x01, [&] { AnimalDefs[kLion].FoodType = ".Hay."; },
       [&] { AnimalDefs[kLion].FoodType = ".Meat."; }},
  };
  // Each case spoils one need and restores it before the next case. For example, fence B gives
  // 0xFF & ~0x20 = 0xDF, and no cage is returned.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    EXPECT_EQ(FindRescueCage(best), -1);
    EXPECT_EQ(best, static_cast<uint8_t>(0xFF & ~c.bit));
    c.mend();
  }
  // Habitat items: 15 points over 16 cells round to 1; without them 0.
  RemoveZooObject(ZooMap[15][15].ZooObject);
  EXPECT_EQ(FindRescueCage(best), -1);
  EXPECT_EQ(best, 0xFF & ~0x02);
}

TEST_F(RescueTest, TheAnimalArrivesOnAFreeCellAtTheDeadline) {
  LionCage();
  At(10);
  Offer(IncHour(GameState.gameTime, 24));
  // Money starts at 0, so the reward can be checked as exactly twice the lion's price.
  GameState.money = 0;
  ProcessZooEvents();
  EXPECT_EQ(AnimalCount(), 0) << "not before the deadline";
  // The clock is moved exactly to the deadline.
  GameState.gameTime = IncHour(GameState.gameTime, 24);
  ProcessZooEvents();
  ASSERT_EQ(AnimalCount(), 1);
  const TAnimal* lion = AnimalList->GetItem(0);
  EXPECT_EQ(lion->properties.cageID, 1);
  EXPECT_NE(ZooMap[lion->properties.curMapX][lion->properties.curMapY].properties.soilProp, kSoilWater)
      << "never on water";
  EXPECT_GE(lion->properties.health, 20);
  EXPECT_LE(lion->properties.health, 49);
  EXPECT_EQ(GameState.money, 2 * AnimalDefs[kLion].Price) << "the reward";
  EXPECT_TRUE(SpeciesUnlocked("Lion")) << "a species without an entry becomes buyable at once";
  ASSERT_EQ(notices.rescuesArrived.size(), 1u);
  EXPECT_TRUE(notices.rescuesArrived[0].second);
  EXPECT_EQ(lines.back().text[3], "[MESSAGE RESCUE animal for free]");
  EXPECT_EQ(GameState.rescue.species, -1);
  EXPECT_GT(GameState.rescue.nextOffer, 0);
}

// The lion's research is started in a lab that is then removed. The rescue arrives at once, and
// the research stops at 99 percent until another building works on it.
TEST_F(RescueTest, ASpeciesUnderResearchIsUnlockedByTheNextStep) {
  LionCage();
  // The lion's unlock was started and the building then taken away.
  GameState.money = 100000;
  const int32_t lab = Lab(20, 20);
  ASSERT_TRUE(StartResearch(lab, kLion, 0).Done());
  RemoveZooObject(Building(lab));
  Offer(GameState.gameTime);
  ProcessZooEvents();
  ASSERT_EQ(AnimalCount(), 1);
  EXPECT_EQ(Percent(kLion, 0), 99);
  EXPECT_FALSE(SpeciesUnlocked("Lion"));
  // Ten seconds with no lab leave the research at 99 percent.
  PassSeconds(10);
  EXPECT_EQ(Percent(kLion, 0), 99) << "only a building working on it completes it";
  const int32_t again = Lab(22, 22);
  ASSERT_TRUE(StartResearch(again, kLion, 0).Done());
  PassSeconds(864);
  EXPECT_TRUE(SpeciesUnlocked("Lion"));
}

// Two cases are checked: a bare cage that meets no need, and a fitting cage whose cells are all
// occupied. Both must fail with no animal, no success notice and no unlock, and both must schedule
// the next offer.
TEST_F(RescueTest, WithoutASuitableCageOrAFreeCellTheRescueFails) {
  for (const bool cageFits : {false, true}) {
    SCOPED_TRACE(cageFits);
    TearDown();
    SetUp();
    notices.rescuesFailed.clear();
    TCage* cage = MakeCage(1, 12, 12, 15, 15);
    if (cageFits) {
      LionCageItems();
      // Every cell is taken: the cage fits on paper but no cell takes the lion.
      for (int x = 12; x <= 15; ++x)
        for (int y = 12; y <= 15; ++y) ZooMap[x][y].properties.occupied = 1;
      // This confirms that FindRescueCage accepts the cage, so in this case the failure comes from
      // the cells alone.
      uint8_t best = 0;
      Offer(GameState.gameTime);
      ASSERT_GE(FindRescueCage(best), 0);
    }
    (void)cage;
    Offer(GameState.gameTime);
    ProcessZooEvents();
    EXPECT_EQ(AnimalCount(), 0);
    ASSERT_EQ(notices.rescuesFailed.size(), 1u);
    EXPECT_TRUE(notices.rescuesArrived.empty()) << "no success is told";
    EXPECT_EQ(GameState.rescue.species, -1);
    EXPECT_GT(GameState.rescue.nextOffer, 0);
    EXPECT_FALSE(SpeciesUnlocked("Lion"));
  }
}

// --- The zoo's end ----------------------------------------------------------------------

class ClosureTest : public ProgressionFixture {};

// After one bailout, money below the cheapest species closes the zoo with reason 0. The bailout
// sets money to a quarter of the start money.
TEST_F(ClosureTest, TheBailoutComesOnceThenTheZooGoesBankrupt) {
  GameInProgress = true;
  GameState.money = 3999;  // the emu, the cheapest, costs 4000
  ZooFrameChecks();
  EXPECT_TRUE(GameState.bailoutGiven);
  EXPECT_EQ(GameState.money, CurrentGameplay().Int(gp::StartMoney) / 4);
  EXPECT_EQ(notices.bailouts, (std::vector<int32_t>{GameState.money}));
  ASSERT_EQ(notices.vedarAruCalls.size(), 1u);
  EXPECT_EQ(notices.vedarAruCalls[0].key, "[MESSAGE VEDAR ARU out of money]");
  EXPECT_EQ(notices.vedarAruCalls[0].icon, 1);
  EXPECT_EQ(notices.vedarAruCalls[0].sound, 3);
  EXPECT_TRUE(GameInProgress);
  // A second check with the bailout money closes nothing.
  ZooFrameChecks();
  EXPECT_TRUE(notices.closures.empty()) << "enough money again";

  // The bailout is used up, so 100 money now closes the zoo as bankrupt.
  GameState.money = 100;
  ZooFrameChecks();
  EXPECT_EQ(notices.closures, (std::vector<int>{0}));
  EXPECT_FALSE(GameInProgress);
  EXPECT_EQ(notices.vedarAruCalls.back().key, "[MESSAGE zoo closed bankrupt]");
  EXPECT_EQ(notices.vedarAruCalls.back().sound, 6);
}

// An animal in the zoo prevents the bailout even at 0 money.
TEST_F(ClosureTest, AnAnimalOrMoneyKeepsTheZooOpen) {
  GameInProgress = true;
  MakeCage(1, 12, 12, 15, 15);
  Put(13, 13);
  GameState.money = 0;
  ZooFrameChecks();
  EXPECT_FALSE(GameState.bailoutGiven) << "an animal still earns";
  EXPECT_TRUE(GameInProgress);
}

// One lost animal only warns. Two lost animals close the zoo with reason 1, even when bankruptcy
// with the bailout used up would also apply.
TEST_F(ClosureTest, TheSecondAnimalLostClosesTheZoo) {
  GameInProgress = true;
  GameState.money = 100000;
  GameState.lostAnimals = 1;
  ZooFrameChecks();
  EXPECT_TRUE(GameInProgress) << "the first brings a warning only";
  GameState.lostAnimals = 2;
  GameState.bailoutGiven = 1;
  GameState.money = 0;  // bankrupt as well: the authorities' reason wins
  ZooFrameChecks();
  EXPECT_EQ(notices.closures, (std::vector<int>{1}));
  EXPECT_FALSE(GameInProgress);
  EXPECT_EQ(notices.vedarAruCalls.back().key, "[MESSAGE zoo closed authorities]");
}

// welcomeDone is 0, so two lost animals do not close the zoo.
TEST_F(ClosureTest, NothingClosesBeforeTheWelcome) {
  GameInProgress = true;
  GameState.welcomeDone = 0;
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 12, 0);
  GameState.lostAnimals = 2;
  ZooFrameChecks();
  EXPECT_TRUE(GameInProgress);
}

}  // namespace
}  // namespace testzoo
