// Research: the step length by the number of buildings, pausing without a
// building, levels and their costs, the refusals of starting a project and
// what a finished project tells the player.
#include <gtest/gtest.h>

#include "core/game_hold.h"
#include "core/week_stats.h"
#include "progression/progression_fixture.h"

namespace testzoo {
namespace {

// Exercises research through the fixture: a test places labs with Lab(), starts a project with
// StartResearch (or only plans it with PlanResearch), then advances game time one second at a time
// with ProcessResearch through PassSeconds, SecondsUntil or SecondsUntilFree. Those helpers return
// the elapsed seconds, or -1 if the limit passes first. Checks read the lion's lock percents and
// levels, GameState.money, the day's WeekStats research expenses, and the notices and info lines
// the fixture collects. Cases within a test share global state (AnimalLocks, the zoo objects,
// money), so loops reset or remove what the next case must not see.
class ResearchTest : public ProgressionFixture {};

TEST_F(ResearchTest, UnlockTakesADayWithOneBuildingAndAboutHalfWithTwo) {
  struct Case {
    int buildings;
    int64_t seconds;  // from the start to 100 %
  };
  // The first step always takes one building's 864 s; then 864 / n each.
  for (const Case c : {Case{1, 100 * 864}, Case{2, 864 + 99 * 432}}) {
    SCOPED_TRACE(c.buildings);
    // Without this the lion is already unlocked from the previous case, and StartResearch refuses
    // with kRefusedUnlocked, as the refusal test shows.
    AnimalLocks.clear();
    const int32_t first = Lab(12, 12);
    int32_t second = -1;
    if (c.buildings == 2) {
      // The other building takes the same project first.
      second = Lab(14, 12);
      ASSERT_TRUE(StartResearch(second, kLion, 0).Done());
    }
    ASSERT_TRUE(StartResearch(first, kLion, 0).Done());
    // The limit of 200000 is well above 86400, so -1 here means the percent never reached 100.
    EXPECT_EQ(SecondsUntil(kLion, 0, 100, 200000), c.seconds);
    EXPECT_TRUE(SpeciesUnlocked("Lion"));
    EXPECT_EQ(Lock(kLion)->nextUnlock[0], 0);
    EXPECT_EQ(Building(first)->properties.researchAnimalID, -1);
    if (second >= 0) {
      EXPECT_EQ(Building(second)->properties.researchAnimalID, -1);
    }
    // The step length depends on how many labs exist, so leftover labs would speed up the next
    // case.
    RemoveZooObject(Building(first));
    if (second >= 0) {
      RemoveZooObject(Building(second));
    }
  }
}

TEST_F(ResearchTest, AProjectWaitsWhileNoBuildingWorksOnIt) {
  const int32_t lab = Lab(12, 12);
  const TActionResult r = StartResearch(lab, kLion, 0);
  ASSERT_TRUE(r.Done()) << int(r.code) << " money " << GameState.money;
  // With one building a percent takes 864 s, so 10 × 864 s gives exactly 10.
  PassSeconds(10 * 864);
  EXPECT_EQ(Percent(kLion, 0), 10);
  RemoveZooObject(Building(lab));
  PassSeconds(20 * 864);
  EXPECT_EQ(Percent(kLion, 0), 10) << "no building, no progress";
  EXPECT_GT(Lock(kLion)->nextUnlock[0], 0) << "the project is still due";
  // A new building takes it up where it stopped.
  const int32_t again = Lab(14, 14);
  ASSERT_TRUE(StartResearch(again, kLion, 0).Done());
  // Progress resumes at 10 rather than 0: the remaining 90 steps at 864 s give 77760 s.
  EXPECT_EQ(SecondsUntil(kLion, 0, 100, 200000), 90 * 864);
}

TEST_F(ResearchTest, LevelsRiseToThreeAndEachCostsMore) {
  GameState.money = 1'000'000;
  UnlockSpecies("Lion");
  const int32_t lab = Lab(12, 12);
  // Price 6000: a level costs 20 %, 40 %, 60 % of it.
  const int64_t costs[3] = {1200, 2400, 3600};
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(ResearchCost(kLion, kResearchHealth), costs[level]);
    // Money and the day's research expense are read before the start, so the asserts compare the
    // differences, not absolute totals.
    const int32_t before = GameState.money;
    const int32_t booked = WeekStats[DayOfTheWeek(GameState.gameTime)].expenses[ekResearch];
    ASSERT_TRUE(StartResearch(lab, kLion, kResearchHealth).Done());
    EXPECT_EQ(before - GameState.money, costs[level]);
    EXPECT_EQ(WeekStats[DayOfTheWeek(GameState.gameTime)].expenses[ekResearch] - booked, costs[level]);
    // Each level is a full 100-step project, and the lab becomes free only when it ends.
    EXPECT_EQ(SecondsUntilFree(lab, 200000), 100 * 864);
    EXPECT_EQ(GetResearchLevel("Lion", kResearchHealth), level + 1);
    EXPECT_EQ(Percent(kLion, kResearchHealth), 0) << "the next level starts from nothing";
  }
  // After three completed levels, a fourth start on the same type is refused.
  const TActionResult top = StartResearch(lab, kLion, kResearchHealth);
  EXPECT_EQ(top.code, kRefusedMaxLevel);
  // The other types are still at 0.
  EXPECT_EQ(GetResearchLevel("Lion", kResearchBreeding), 0);
  // Health levels do not raise the price of type 0, which stays at the base 6000.
  EXPECT_EQ(ResearchCost(kLion, 0), 6000);
}

TEST_F(ResearchTest, RefusesWhatThePanelWouldNotOffer) {
  const int32_t lab = Lab(12, 12);
  const int32_t busy = Lab(14, 12);
  // Occupying this lab gives the "busy" case a building that already has a project.
  ASSERT_TRUE(StartResearch(busy, kLion, 0).Done());
  const int32_t bench = Object(16, 16, kBench)->properties.ID;
  UnlockSpecies("Tiger");  // Asia: no building serves it here
  struct Case {
    const char* what;
    int32_t building;
    int species, type;
    int64_t money;
    uint8_t code;
  };
  // Each case triggers a single refusal. The lion is still locked here, so a level type is
  // refused, and 5999 is one below the 6000 cost.
  const Case cases[] = {
      {"not a research building", bench, kLion, 0, 100000, kRefusedNoResearch},
      {"no such object", 9999, kLion, 0, 100000, kRefusedNoResearch},
      {"busy", busy, kLion, 1, 100000, kRefusedBusy},
      {"another continent", lab, kEmu, 0, 100000, kRefusedContinent},
      {"unknown type", lab, kLion, 4, 100000, kRefusedNothing},
      {"a level of a locked species", lab, kLion, kResearchBreeding, 100000, kRefusedLocked},
      {"too little money", lab, kLion, 0, 5999, kRefusedMoney},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Money is set per case so the "nothing paid" check compares against that case's own amount.
    GameState.money = static_cast<int32_t>(c.money);
    EXPECT_EQ(PlanResearch(c.building, c.species, c.type).code, c.code);
    EXPECT_EQ(StartResearch(c.building, c.species, c.type).code, c.code);
    EXPECT_EQ(GameState.money, c.money) << "nothing paid";
  }
  GameState.money = 5999;
  EXPECT_EQ(StartResearch(lab, kLion, 0).message, "[MESSAGE not enought money to research]");

  // Unlocking what is unlocked already.
  GameState.money = 100000;
  UnlockSpecies("Lion");
  EXPECT_EQ(StartResearch(lab, kLion, 0).code, kRefusedUnlocked);
  // A refused start leaves the building without a project.
  EXPECT_EQ(Building(lab)->properties.researchAnimalID, -1);
}

TEST_F(ResearchTest, StartAndFinishTellThePlayer) {
  GameState.money = 100000;
  const int32_t lab = Lab(12, 12);
  ASSERT_TRUE(StartResearch(lab, kLion, 0).Done());
  ASSERT_EQ(notices.researchStarted.size(), 1u);
  ASSERT_FALSE(lines.empty());
  const TInfoLineRequest& start = lines.back();
  EXPECT_EQ(start.infoType, 11);
  EXPECT_EQ(start.targetKind, TInfoTarget::ZooObject);
  EXPECT_EQ(start.targetID, lab);
  EXPECT_EQ(start.text[0], "[MESSAGE research start 0 0]");
  EXPECT_EQ(start.text[1], "[Lion]");
  // 2013-01-01 12:00 plus 100 steps of 864 s: Wednesday 12:00.
  EXPECT_NE(start.text[3].find("12:00"), std::string::npos) << start.text[3];

  lines.clear();
  {
    // A message box is open when it finishes: the line still comes, the box does not.
    TGameHold box(THold::MessageBox);
    ASSERT_GT(SecondsUntilFree(lab, 200000), 0);
  }
  ASSERT_EQ(notices.researchDone.size(), 1u);
  // The hold that was open at finish time suppressed the box but not the info line.
  EXPECT_FALSE(notices.researchDone[0].messageBox);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text[0], "[MESSAGE research ready 0]");
  EXPECT_EQ(lines[0].text[2], "[MESSAGE research ready text 0 0]");

  GameState.money = 100000;
  ASSERT_TRUE(StartResearch(lab, kLion, kResearchRehab).Done());
  ASSERT_GT(SecondsUntilFree(lab, 200000), 0);
  ASSERT_EQ(notices.researchDone.size(), 2u);
  // With no hold open, this finish does show a box.
  EXPECT_TRUE(notices.researchDone[1].messageBox);
  EXPECT_EQ(notices.researchDone[1].levelBefore, 0);
  EXPECT_EQ(notices.researchDone[1].levelAfter, 1);
}

TEST_F(ResearchTest, TwoTypesOnOneSpeciesShareTheSpeedAndFinishApart) {
  GameState.money = 100000;
  UnlockSpecies("Lion");
  const int32_t health = Lab(12, 12);
  const int32_t breeding = Lab(14, 12);
  ASSERT_TRUE(StartResearch(health, kLion, kResearchHealth).Done());
  // 432 s is half of the first 864 s step, so health's first step is half done when breeding
  // starts.
  PassSeconds(432);
  ASSERT_TRUE(StartResearch(breeding, kLion, kResearchBreeding).Done());
  // Both buildings count for both projects: after the first step 432 s each.
  const int64_t healthDone = SecondsUntilFree(health, 200000);
  // The rest of the first step takes 432 s, then 99 steps at 432 s with two buildings: 43200 s in
  // all.
  EXPECT_EQ(healthDone, 432 + 99 * 432);
  // Breeding started 432 s later, so it is still one step from done.
  EXPECT_NE(Building(breeding)->properties.researchAnimalID, -1) << "the other type's building keeps working";
  EXPECT_EQ(GetResearchLevel("Lion", kResearchHealth), 1);
  EXPECT_EQ(GetResearchLevel("Lion", kResearchBreeding), 0);
}

}  // namespace
}  // namespace testzoo
