// The story of a game: the welcome, each tutorial mission's finishing
// condition, what moving to the next mission does, and that the frame-side
// checks wait while a window holds the game.
#include <gtest/gtest.h>

#include <functional>

#include "core/game_hold.h"
#include "progression/progression_fixture.h"

namespace testzoo {
namespace {

// FrameChecks is the entry the frame uses; the tests below show that it is skipped while a hold or
// a moved animal is active.
class MissionTest : public ProgressionFixture {
 protected:
  // The three checks as the frame runs them.
  void FrameChecks() { ZooFrameChecks(); }
};

TEST_F(MissionTest, TheWelcomeComesNineGameSecondsInWithTheStartingMoney) {
  // Both rounds share one fixture, so every field the checks read is reset at the top of each
  // round.
  for (const bool freePlay : {false, true}) {
    SCOPED_TRACE(freePlay);
    notices.vedarAruCalls.clear();
    notices.welcomes = 0;
    GameState.freePlay = freePlay;
    GameState.welcomeDone = 0;
    GameState.money = 0;
    GameState.gameTime = EncodeDateTime(2013, 1, 1, 12, 0, 9);
    ProcessZooEvents();
    EXPECT_FALSE(GameState.welcomeDone) << "9 seconds are not more than 9";
    EXPECT_EQ(GameState.money, 0);
    // A third of a second past 12:00:09 is enough, since the welcome needs game time strictly
    // beyond it. It then sets money to the gameplay's StartMoney.
    GameState.gameTime = EncodeDateTime(2013, 1, 1, 12, 0, 9, 333);
    ProcessZooEvents();
    EXPECT_TRUE(GameState.welcomeDone);
    EXPECT_EQ(GameState.money, CurrentGameplay().Int(gp::StartMoney));
    EXPECT_EQ(notices.welcomes, 1);
    if (freePlay) {
      EXPECT_TRUE(notices.vedarAruCalls.empty()) << "free play has no welcome text";
    } else {
      ASSERT_EQ(notices.vedarAruCalls.size(), 1u);
      EXPECT_EQ(notices.vedarAruCalls[0].key, "[MESSAGE VEDAR ARU welcome]");
      EXPECT_EQ(notices.vedarAruCalls[0].icon, 0);
      EXPECT_EQ(notices.vedarAruCalls[0].sound, 5);
    }
    // Only once: the money spent stays spent.
    GameState.money = 7;
    // The welcome is not granted a second time: money stays 7 and the welcome count stays 1.
    ProcessZooEvents();
    EXPECT_EQ(GameState.money, 7);
    EXPECT_EQ(notices.welcomes, 1);
  }
}

// Each mission with what finishes it; before that the mission stays.
TEST_F(MissionTest, EachMissionFinishesWhenItsConditionHolds) {
  // Each case gives the mission to test, a trace label and a lambda that builds exactly what
  // should finish it.
  struct Case {
    int mission;
    const char* what;
    std::function<void()> fulfil;
  };
  const Case cases[] = {
      {1, "a cage", [&] { MakeCage(1, 12, 12, 15, 15); }},
      {2, "paths along every side of the cage",
       [&] {
         // The cage spans cells 12 to 15. Paths go on columns 11 and 16 and rows 11 and 16 for
         // each i from 12 to 15: 16 cells, none on the corners.
         MakeCage(1, 12, 12, 15, 15);
         for (int i = 12; i <= 15; ++i) {
           Path(11, i);
           Path(16, i);
           Path(i, 11);
           Path(i, 16);
         }
       }},
      {3, "a habitat item of a continent", [&] { Object(20, 20, kAcacia); }},
      {4, "water in a cage",
       [&] {
         MakeCage(1, 12, 12, 15, 15);
         // The water covers the single cell 13,13 inside the cage. Done() confirms the action
         // succeeded and did not just leave the mission unfinished.
         EXPECT_TRUE(FormWater(TCellRect{13, 13, 13, 13}).Done());
       }},
      {5, "the first named species eats",
       [&] {
         // The lion is the first named species. It stands in its eating animation with its food
         // set to cell 13,13, where meat with amount 10 lies.
         SpeciesNums[0] = kLion;
         MakeCage(1, 12, 12, 15, 15);
         TZooObject* meat = Object(13, 13, kMeat);
         meat->SetFoodAmount(10);
         TAnimal* lion = Put(14, 14);
         lion->properties.AnimCur = kAnimEat;
         lion->properties.FoodX = 13;
         lion->properties.FoodY = 13;
       }},
      {6, "room for a keeper", [&] { Object(20, 20, kKeeperRoom); }},
      {7, "two keepers",
       [&] {
         Object(20, 20, kKeeperRoom);
         for (int i = 0; i < 2; ++i) {
           TKeeperCandidate candidate;
           // Each keeper needs both steps, planning then hiring, to succeed; two rounds give two
           // keepers.
           EXPECT_TRUE(PlanHireKeeper(candidate).Done());
           EXPECT_TRUE(HireKeeper(candidate).Done());
         }
       }},
      {8, "a male and a female",
       [&] {
         MakeCage(1, 12, 12, 15, 15);
         // The two lions differ only in the last argument, 1 and 2.
         Put(13, 13, kLion, 1);
         Put(14, 14, kLion, 2);
       }},
      {9, "three sights",
       [&] {
         for (int x : {20, 22, 24}) Object(x, 20, kSight);
       }},
      {10, "a visitor centre", [&] { Object(20, 20, kVisitorCentre); }},
      {11, "an advertisement booked", [&] { GameState.adDays[0] = GameState.gameTime + 1; }},
      {12, "a research building", [&] { Lab(20, 20); }},
      {13, "a second species unlocked",
       [&] {
         UnlockSpecies("Lion");
         UnlockSpecies("Emu");
       }},
      {14, "the zoo grounds enlarged",
       [&] {
         // Room for the new fence nine cells from the map's edge.
         MakeZoo(50, 10, 29);
         // The mission is set again after MakeZoo and before Build, so the fence is built while
         // mission 14 is in place.
         GameState.mission = 14;
         EXPECT_TRUE(Build(0, 26, 12, 33, 17, "zoo", kFenceA).Done());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh zoo for each.
    TearDown();
    // The zoo is rebuilt for each case, so cages, objects and keepers from earlier cases cannot
    // finish a later mission.
    SetUp();
    GameState.mission = static_cast<uint8_t>(c.mission);
    // Speed starts at 50 so that the check for speed 1 after finishing can tell a change.
    GameState.speed = 50;
    // A fresh zoo must not already meet the condition; otherwise the second check would prove
    // nothing.
    CheckMission();
    EXPECT_EQ(GameState.mission, c.mission) << "not done before";
    c.fulfil();
    CheckMission();
    EXPECT_EQ(GameState.mission, c.mission + 1);
    EXPECT_EQ(GameState.speed, 1) << "a finished mission sets speed 1";
    ASSERT_FALSE(notices.missions.empty());
    EXPECT_EQ(notices.missions.back(), c.mission + 1);
    // Moving on resets both counters, to 0 and -1.
    EXPECT_EQ(MissionCount1, 0);
    EXPECT_EQ(MissionCount2, -1);
  }
}

// Only column 11 gets paths, 4 of the 16 cells, so mission 2 stays open.
TEST_F(MissionTest, HalfAPathIsNotEnough) {
  GameState.mission = 2;
  MakeCage(1, 12, 12, 15, 15);
  for (int i = 12; i <= 15; ++i) Path(11, i);
  CheckMission();
  EXPECT_EQ(GameState.mission, 2);
}

// Cage 0 is the zoo grounds. Even at size 400 it does not count as the cage mission 1 asks for.
TEST_F(MissionTest, TheZooGroundsAloneAreNoCage) {
  GameState.mission = 1;
  ASSERT_GT(CageList->Find(0) ? 1 : 0, 0);
  CageList->Find(0)->properties.cageSize = 400;
  CheckMission();
  EXPECT_EQ(GameState.mission, 1);
}

TEST_F(MissionTest, TheLastTwoStepsEndTheTutorial) {
  GameState.mission = 15;
  CheckMission();
  EXPECT_EQ(GameState.mission, 16);
  ASSERT_FALSE(notices.vedarAruCalls.empty());
  EXPECT_EQ(notices.vedarAruCalls.back().key, "[MESSAGE VEDAR ARU tutorial end]");
  EXPECT_EQ(notices.vedarAruCalls.back().sound, 4);
  EXPECT_EQ(notices.tutorialEnds, 1);
  // Integer division by an hour truncates, so any offer between 96 and just under 144 hours later
  // passes.
  const int64_t hours = (DateTimeToMs(GameState.rescue.nextOffer) - DateTimeToMs(GameState.gameTime)) / 3600000;
  EXPECT_GE(hours, 96);
  EXPECT_LE(hours, 143);
  const size_t sounds0 = notices.sounds.size();
  CheckMission();
  // After 16 comes 255, which opens the goal window without a sound; a third call leaves 255
  // unchanged.
  EXPECT_EQ(GameState.mission, 255);
  EXPECT_EQ(notices.goalWindows, 1);
  EXPECT_EQ(notices.sounds.size(), sounds0) << "no mission sound after the last";
  CheckMission();
  EXPECT_EQ(GameState.mission, 255);
}

TEST_F(MissionTest, ANewMissionSoundsAndRefreshesWithoutSwitchingOverlays) {
  GameState.mission = 11;
  // An ad day equal to the current game time is enough to finish mission 11.
  GameState.adDays[0] = GameState.gameTime;
  const int overlays0 = notices.overlayChanges;
  CheckMission();
  EXPECT_EQ(GameState.mission, 12);
  ASSERT_FALSE(notices.sounds.empty());
  EXPECT_EQ(notices.sounds.back(), "DATA/sound/New_Mission.wav");
  EXPECT_EQ(notices.soundSlots.back(), 3);
  // The overlay handling runs exactly once, while the buy panel and speed are refreshed at least
  // once.
  EXPECT_EQ(notices.overlayChanges, overlays0 + 1);
  EXPECT_GT(notices.buyPanelChanges, 0);
  EXPECT_GT(notices.speedChanges, 0);
}

TEST_F(MissionTest, TheFrameChecksWaitWhileAWindowHoldsTheGame) {
  GameState.mission = 11;
  GameState.adDays[0] = GameState.gameTime;
  // Each hold is scoped to one loop round and released at its end, so each kind blocks the checks
  // alone.
  for (const THold kind : {THold::MessageBox, THold::Confirmation, THold::StoryWindow, THold::DailyReport,
                           THold::MainMenu}) {
    TGameHold hold(kind);
    FrameChecks();
    EXPECT_EQ(GameState.mission, 11) << static_cast<int>(kind);
  }
  // MovingAnimal 0 blocks the checks; -1 lets mission 11 finish.
  MovingAnimal = 0;
  FrameChecks();
  EXPECT_EQ(GameState.mission, 11) << "nor while an animal is moved";
  MovingAnimal = -1;
  FrameChecks();
  EXPECT_EQ(GameState.mission, 12);
}

TEST_F(MissionTest, TheSimulationRunsTheChecksThroughTheClock) {
  // A new-game start: the frame checks after process steps give the welcome.
  GameState.welcomeDone = 0;
  GameState.money = 0;
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 12, 0);
  GameState.running = 1;
  GameState.speed = 1;
  // Up to 40 process events, each followed by the frame checks. The loop stops once the welcome
  // fires, which needs the process events to move game time past nine seconds.
  for (int i = 0; i < 40 && !GameState.welcomeDone; ++i) {
    RunProcessEvent();
    FrameChecks();
  }
  EXPECT_TRUE(GameState.welcomeDone);
  EXPECT_EQ(GameState.money, CurrentGameplay().Int(gp::StartMoney));
}

}  // namespace
}  // namespace testzoo
