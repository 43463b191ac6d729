/*
 * Tests of the main loop. They cover how far the game clock moves per step by day and by night,
 * the nightly day close and its report and save, sending guests home, the weekday rollover,
 * advertisements ending when the gates close, guest arrival, and the date and clock labels. The
 * Loop fixture resets the shared globals (GameState, MainHooks, DayCloseFrame, WeekStats) and
 * swaps in hooks that count calls and record info lines. Each test then drives AdvanceClock,
 * ProcessStep or ProcessEventSteps and checks those counters. TearDown clears the hooks again,
 * because they capture the fixture or the test's locals by reference.
 */
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/week_stats.h"
#include "shell/main_hooks.h"

namespace {

// One recorded addInfoLine call, kept so CountLines can match its type and texts afterwards.
struct InfoLine {
  int type;
  std::vector<std::string> texts;
};

// A zoo with hooks that only count, running at speed 1.
class Loop : public testing::Test {
 protected:
  // Every test starts from freshly reset globals and seed 1, so the random gaps between guest
  // spawns repeat from run to run.
  void SetUp() override {
    MainHooks = TMainHooks{};
    DayCloseFrame = TDayCloseFrame{};
    ResetGameStateForStartup();
    ResetGameplayParams();
    WeekStats.ClearAll();
    InitGlobals();
    RandSeed(1);
    // The trailing slash matters: the day close saves to this folder plus "save01.dat".
    UserDir = "/tmp/faunora-loop-test/";
    GameState.running = 1;
    GameState.speed = 1;
    MainHooks.addInfoLine = [this](int type, const std::vector<std::string>& texts) {
      lines.push_back({type, texts});
    };
    MainHooks.collectAllPoints = [this] { ++closes; };
    MainHooks.removeAllGuests = [this] {
      ++guestRemovals;
      guests = 0;
    };
    MainHooks.animalCount = [this] { return animals; };
    MainHooks.guestCount = [this] { return guests; };
    MainHooks.spawnGuest = [this] {
      ++guests;
      ++spawned;
    };
    // No test here expects any argument other than -1, so any other day number fails the test that
    // triggered it.
    MainHooks.startStatisticsDay = [this](int day) {
      EXPECT_EQ(day, -1);
      ++statDays;
    };
    MainHooks.payKeepers = [this] { ++payDays; };
  }
  // Clearing the hooks here means no lambda keeps pointing at this fixture or at a finished test's
  // locals.
  void TearDown() override {
    MainHooks = TMainHooks{};
    DayCloseFrame = TDayCloseFrame{};
  }

  // Puts the clock at a moment whose day bookkeeping is already done.
  void StartAt(TDateTime t) {
    GameState.gameTime = t;
    // The weekday index runs from Sunday as 0, so Monday is 1 and Tuesday is WeekStats[2]. The
    // three last-event times go one hour back; for a 12:00 start they become 11:00.
    GameState.statsDay = static_cast<uint16_t>(DayOfTheWeek(t));
    GameState.lastDayClose = GameState.lastZooOpen = GameState.lastGatesClosed = IncHour(t, -1);
  }

  // Steps until the clock reaches t (returns the number of steps).
  int64_t RunUntil(TDateTime t) {
    int64_t n = 0;
    // Stops at the first step that reaches or passes t, so the clock can overshoot t by up to one
    // step: 333 ms by day, 20 s by night.
    while (GameState.gameTime < t) {
      ProcessStep();
      ++n;
    }
    return n;
  }

  // Counts every matching text in every line of that type, so a text repeated inside one line
  // counts more than once.
  int CountLines(int type, const std::string& text) const {
    int n = 0;
    for (const InfoLine& l : lines)
      if (l.type == type)
        for (const std::string& t : l.texts) n += t == text;
    return n;
  }

  std::vector<InfoLine> lines;
  int closes = 0, guestRemovals = 0, animals = 0, guests = 0, spawned = 0, statDays = 0, payDays = 0;
};

// Steps are 333 ms from 04:00 up to 19:59:59.900 and 20 s from 20:00 until just before 04:00. The
// step size depends on the start time, so 19:59:59.900 still takes a day step.
TEST_F(Loop, ClockStepsByDayAndNight) {
  const struct {
    int h, m, s, ms;
    int64_t stepMs;
  } cases[] = {
      {4, 0, 0, 0, 333},      {12, 0, 0, 0, 333},  {19, 59, 59, 900, 333}, {20, 0, 0, 0, 20000},
      {23, 59, 50, 0, 20000}, {0, 0, 0, 0, 20000}, {3, 59, 59, 0, 20000},
  };
  for (const auto& c : cases) {
    const TDateTime t = EncodeDateTime(2013, 3, 3, c.h, c.m, c.s, c.ms);
    GameState.gameTime = t;
    AdvanceClock();
    EXPECT_EQ(DateTimeToMs(GameState.gameTime) - DateTimeToMs(t), c.stepMs) << c.h << ":" << c.m;
  }
}

TEST_F(Loop, DayAndNightLastAsLongAsTheGameIntends) {
  // One daytime hour at speed 1: about 349 real seconds at 31 process events a second.
  const int64_t hourSteps = [] {
    GameState.gameTime = EncodeDateTime(2013, 3, 3, 8, 0);
    int64_t n = 0;
    while (GameState.gameTime < EncodeDateTime(2013, 3, 3, 9, 0)) {
      AdvanceClock();
      ++n;
    }
    return n;
  }();
  EXPECT_NEAR(hourSteps / 31.0, 349.0, 1.0);

  // The night from 20:00 to 04:00: about 46 seconds.
  GameState.gameTime = EncodeDateTime(2013, 3, 3, 20, 0);
  // Eight night hours are 28,800 s; at 20 s a step that is 1,440 steps, or about 46.5 real seconds
  // at 31 a second.
  int64_t nightSteps = 0;
  while (GameState.gameTime < EncodeDateTime(2013, 3, 4, 4, 0)) {
    AdvanceClock();
    ++nightSteps;
  }
  EXPECT_EQ(nightSteps, 1440);
  EXPECT_NEAR(nightSteps / 31.0, 46.0, 1.0);
}

TEST_F(Loop, DayCloseRunsOncePerNight) {
  StartAt(EncodeDateTime(2013, 3, 3, 12, 0));
  // Overrides StartAt's 11:00 stamp so the evenings of the 3rd, 4th and 5th each owe exactly one
  // close.
  GameState.lastDayClose = EncodeDateTime(2013, 3, 2, 20, 0);
  std::vector<TDateTime> closeTimes;
  // Replaces the counting hook to record when each close happened.
  MainHooks.collectAllPoints = [&] { closeTimes.push_back(GameState.gameTime); };
  RunUntil(EncodeDateTime(2013, 3, 6, 12, 0));
  ASSERT_EQ(closeTimes.size(), 3u);
  for (size_t i = 0; i < closeTimes.size(); ++i) {
    EXPECT_TRUE(IsNight(closeTimes[i]));
    EXPECT_EQ(HourOf(closeTimes[i]), 20) << "the close comes on the first night step";
    // The i-th close falls on the i-th evening, counted from 3 March.
    EXPECT_EQ(DateOf(closeTimes[i]), DateOf(EncodeDate(2013, 3, 3)) + static_cast<int64_t>(i));
  }
  EXPECT_EQ(CountLines(9, "[MESSAGE zoo close]"), 3);
}

TEST_F(Loop, GameLoadedAtNightClosesTheDayOnItsFirstStep) {
  const struct {
    TDateTime now, lastClose;
    bool closes;
  } cases[] = {
      // Loaded at 22:00 with the last close yesterday evening: close now.
      {EncodeDateTime(2013, 3, 3, 22, 0), EncodeDateTime(2013, 3, 2, 20, 0, 20), true},
      // Loaded after midnight, the close of this night already done: nothing.
      {EncodeDateTime(2013, 3, 4, 2, 0), EncodeDateTime(2013, 3, 3, 20, 0, 20), false},
      // Loaded in the early morning with the last close two nights ago: close now.
      {EncodeDateTime(2013, 3, 4, 5, 0), EncodeDateTime(2013, 3, 2, 20, 0), true},
  };
  for (const auto& c : cases) {
    closes = 0;
    StartAt(c.now);
    GameState.lastDayClose = c.lastClose;
    // A single step must be enough to decide whether the day close runs.
    ProcessStep();
    EXPECT_EQ(closes, c.closes ? 1 : 0) << HourOf(c.now);
    if (c.closes) {
      // The close stamps lastDayClose with the clock as it stands after this step has advanced it.
      EXPECT_EQ(GameState.lastDayClose, GameState.gameTime);
    }
  }
}

// 300 + 200 expenses give 500. The 40 bonus points plus the 60 added by the collect hook give 100,
// so the report is built after the collection. The expected order is: collect, report, stop
// frames, show the wait, draw one frame, save, hide the wait, resume frames.
TEST_F(Loop, DayCloseReportsTodaysFiguresIncludingItsOwnCollection) {
  StartAt(EncodeDateTime(2013, 3, 5, 20, 0));  // a Tuesday evening
  GameState.lastDayClose = EncodeDateTime(2013, 3, 4, 20, 0);
  WeekStats[2].expenses[1] = 300;
  WeekStats[2].expenses[10] = 200;
  WeekStats[2].incomeBonusPoints = 40;
  std::vector<std::string> order;
  MainHooks.collectAllPoints = [&] {
    order.push_back("collect");
    WeekStats[2].incomeAnimalPoints += 60;
  };
  MainHooks.openDailyReport = [&] { order.push_back("report"); };
  MainHooks.pleaseWait = [&](bool show) { order.push_back(show ? "wait" : "unwait"); };
  MainHooks.saveGame = [&](const std::string& path) {
    order.push_back("save " + path);
    return true;
  };
  DayCloseFrame.stopFrames = [&] { order.push_back("stop"); };
  // Drawing this frame while still inside the day close keeps the draw from running process steps
  // of its own.
  DayCloseFrame.drawOneFrame = [&] {
    order.push_back("frame");
    // The frame drawn for the save must not run process steps of its own.
    EXPECT_TRUE(InDayClose());
  };
  DayCloseFrame.resumeFramesLater = [&] { order.push_back("resume"); };
  ProcessStep();
  EXPECT_EQ(order, (std::vector<std::string>{"collect", "report", "stop", "wait", "frame",
                                             "save /tmp/faunora-loop-test/save01.dat", "unwait", "resume"}));
  // The day-close state must be cleared before ProcessStep returns.
  EXPECT_FALSE(InDayClose());
  ASSERT_EQ(CountLines(9, "[MESSAGE zoo close]"), 1);
  for (const InfoLine& l : lines) {
    if (l.type != 9) continue;
    EXPECT_EQ(l.texts, (std::vector<std::string>{"1", "[MESSAGE zoo close]", "[MESSAGE today income]", "100",
                                                 "[MESSAGE today expenses]", "500"}));
  }
}

// Every start is at :59.900, so one 333 ms step crosses into the next minute. From 06:58 the clock
// ends at 06:59:00.233, still night, so guests are removed; from 19:59 it ends at 20:00:00.233, so
// they are removed there too.
TEST_F(Loop, NightSendsGuestsHomeEveryStepAndNotByDay) {
  const struct {
    int h, m;
    bool removed;
  } cases[] = {{6, 58, true}, {7, 0, false}, {18, 0, false}, {19, 30, false}, {19, 59, true}, {23, 0, true}};
  for (const auto& c : cases) {
    guestRemovals = 0;
    StartAt(EncodeDateTime(2013, 3, 3, c.h, c.m, 59, 900));
    // Stamping the last close at the current time keeps the day close from running in this step.
    GameState.lastDayClose = GameState.gameTime;
    ProcessStep();
    EXPECT_EQ(guestRemovals > 0, c.removed) << c.h << ":" << c.m;
  }
}

// The first night step goes from Sunday 23:59:50 to 00:00:10 Monday. Over the whole hour,
// statistics start once and keepers are paid once, and dayFlag is cleared.
TEST_F(Loop, NewWeekdayStartsStatisticsAndPaysKeepersOnce) {
  StartAt(EncodeDateTime(2013, 3, 3, 23, 59, 50));  // Sunday
  GameState.lastDayClose = GameState.gameTime;
  GameState.dayFlag = 7;
  RunUntil(EncodeDateTime(2013, 3, 4, 1, 0));
  EXPECT_EQ(statDays, 1);
  EXPECT_EQ(payDays, 1);
  EXPECT_EQ(GameState.statsDay, 1);  // Monday
  EXPECT_EQ(GameState.dayFlag, 0);
}

TEST_F(Loop, AdvertisementBoughtForTodayEndsWhenTheGatesCloseThatDay) {
  StartAt(EncodeDateTime(2013, 3, 3, 18, 0));
  GameState.lastGatesClosed = EncodeDateTime(2013, 3, 2, 19, 0);
  // An advertisement counts for the calendar day of its timestamp; the time of day plays no part.
  GameState.adDays[0] = EncodeDateTime(2013, 3, 3, 9, 30);  // bought yesterday at 09:30 for today
  GameState.adDays[2] = EncodeDateTime(2013, 3, 4, 17, 0);  // tomorrow's
  std::vector<int> refreshedPages;
  MainHooks.refreshStatusPanelPage = [&](int page) { refreshedPages.push_back(page); };

  // Before 19:00 the advertisement stays active.
  RunUntil(EncodeDateTime(2013, 3, 3, 18, 59, 59));
  EXPECT_GT(GameState.adDays[0], 0.0) << "still running during opening hours";
  RunUntil(EncodeDateTime(2013, 3, 3, 19, 0, 1));
  EXPECT_EQ(GameState.adDays[0], 0.0);
  EXPECT_GT(GameState.adDays[2], 0.0);
  EXPECT_EQ(CountLines(1, "[MESSAGE zoo gates closed text1]"), 1);
  EXPECT_EQ(CountLines(7, "[MESSAGE advertisement finished]"), 1);
  EXPECT_EQ(CountLines(7, "[ADVERTISEMENT #1]"), 1);
  // Page 5 of the status panel refreshes once, when the advertisement ends.
  EXPECT_EQ(refreshedPages, std::vector<int>{5});

  // The gates close once a day.
  RunUntil(EncodeDateTime(2013, 3, 4, 6, 0));
  EXPECT_EQ(CountLines(1, "[MESSAGE zoo gates closed text1]"), 1);
  // Tomorrow's advertisement opens and ends with tomorrow.
  RunUntil(EncodeDateTime(2013, 3, 4, 19, 1));
  EXPECT_EQ(CountLines(7, "[MESSAGE advertisement started]"), 1);
  EXPECT_EQ(GameState.adDays[2], 0.0);
  EXPECT_EQ(CountLines(1, "[MESSAGE zoo gates closed text1]"), 2);
}

// adDays[1] is dated today, so it starts with the 07:00 opening and is announced as the second
// advertisement.
TEST_F(Loop, ZooOpensOnceADayWithTheDaysAdvertisements) {
  StartAt(EncodeDateTime(2013, 3, 3, 6, 59, 59));
  GameState.lastZooOpen = EncodeDateTime(2013, 3, 2, 7, 0);
  GameState.adDays[1] = EncodeDateTime(2013, 3, 3, 1, 0);
  RunUntil(EncodeDateTime(2013, 3, 3, 12, 0));
  EXPECT_EQ(CountLines(1, "[MESSAGE zoo open text1]"), 1);
  EXPECT_EQ(CountLines(7, "[ADVERTISEMENT #2]"), 1);
  EXPECT_EQ(CountLines(7, "[MESSAGE advertisement started text]"), 1);
}

// Three animals at 4.0 guests each want 12. Each advertisement dated the same day as today
// multiplies the count, and the result is rounded after each factor. Advertisements dated another
// day have no effect.
TEST(GuestArrival, WantedGuestsWithAdvertisementMultipliers) {
  const GameplayRecord params = DefaultGameplayRecord(1);
  const TDateTime today = EncodeDateTime(2013, 3, 3, 10, 0);
  const TDateTime sameDay = EncodeDateTime(2013, 3, 3, 23, 0);
  const TDateTime otherDay = EncodeDateTime(2013, 3, 4, 10, 0);
  const struct {
    int animals;
    TDateTime ads[3];
    int wanted;
  } cases[] = {
      {0, {0, 0, 0}, 0},
      {3, {0, 0, 0}, 12},                       // 3 x 4.0
      {3, {sameDay, 0, 0}, 13},                 // round(12 x 1.05 = 12.6)
      {3, {0, sameDay, 0}, 13},                 // round(12 x 1.07 = 12.84)
      {3, {0, 0, sameDay}, 14},                 // round(12 x 1.14 = 13.68)
      {3, {sameDay, sameDay, sameDay}, 16},     // 13 -> round(13.91) = 14 -> round(15.96) = 16
      {3, {otherDay, otherDay, otherDay}, 12},  // another day's advertisements do nothing
      {10, {0, 0, sameDay}, 46},                // round(40 x 1.14 = 45.6)
      {50, {sameDay, 0, 0}, 210},               // 200 x 1.05
  };
  for (const auto& c : cases) EXPECT_EQ(WantedGuests(c.animals, params, today, c.ads), c.wanted) << c.animals;
}

// A guest arrives while guests are below the wanted number. A guest also arrives while guests are
// below the minimum, but only if at least one animal is alive.
TEST(GuestArrival, ArrivalRule) {
  const struct {
    int guests, animals, wanted, minimum;
    bool arrives;
  } cases[] = {
      {0, 0, 0, 5, false},  // no animals, nobody wanted
      {3, 1, 4, 5, true},   // below wanted
      {4, 1, 4, 5, true},   // at wanted but below the minimum with an animal alive
      {5, 1, 4, 5, false},  // at the minimum and above wanted
      {4, 0, 4, 5, false},  // the minimum counts only with animals
      {20, 6, 24, 5, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GuestShouldArrive(c.guests, c.animals, c.wanted, c.minimum), c.arrives)
        << c.guests << " guests " << c.animals << " animals";
}

TEST_F(Loop, GuestsArriveOnlyInOpeningHoursAtTheSpawnTimes) {
  // 2 animals at 4.0 guests each give the 8 guests checked later.
  animals = 2;  // wants 8 guests
  StartAt(EncodeDateTime(2013, 3, 3, 6, 0));
  NextGuestSpawn = 3.0;  // long past: the first check passes at once
  RunUntil(EncodeDateTime(2013, 3, 3, 6, 59, 59, 500));
  EXPECT_EQ(spawned, 0) << "no guests before 07:00";
  RunUntil(EncodeDateTime(2013, 3, 3, 7, 0, 1));
  EXPECT_EQ(spawned, 1);
  // The next check comes 60..119 s later.
  const double gap = (NextGuestSpawn - GameState.gameTime) * 86400.0;
  EXPECT_GE(gap, 59.0);
  EXPECT_LE(gap, 120.0);
  RunUntil(EncodeDateTime(2013, 3, 3, 9, 0));
  EXPECT_EQ(guests, 8) << "arrivals stop at the wanted number";
  // No arrivals between 19:00 and 19:59, and the guests stay until 20:00.
  guests = 0;
  const int before = spawned;
  RunUntil(EncodeDateTime(2013, 3, 3, 19, 0));
  const int atSeven = spawned;
  EXPECT_GT(atSeven, before);
  guestRemovals = 0;
  RunUntil(EncodeDateTime(2013, 3, 3, 19, 59, 59));
  EXPECT_EQ(spawned, atSeven);
  EXPECT_EQ(guestRemovals, 0);
}

// Runs as many 333 ms steps as the speed value, but only while the game runs, no menu or modal is
// open, and neither moving index is 0 or above. A value of -1 means nothing is being moved.
TEST_F(Loop, ProcessEventRunsSpeedStepsOnlyWhenNothingHoldsTheGame) {
  StartAt(EncodeDateTime(2013, 3, 3, 12, 0));
  bool menu = false, modal = false;
  MainHooks.mainMenuOpen = [&] { return menu; };
  MainHooks.modalOpen = [&] { return modal; };
  const struct {
    bool running, menu, modal;
    int movingAnimal, movingObject, speed, steps;
  } cases[] = {
      {true, false, false, -1, -1, 1, 1},   {true, false, false, -1, -1, 5, 5},
      {true, false, false, -1, -1, 50, 50}, {false, false, false, -1, -1, 5, 0},
      {true, true, false, -1, -1, 5, 0},    {true, false, true, -1, -1, 5, 0},
      {true, false, false, 0, -1, 5, 0},    {true, false, false, -1, 3, 5, 0},
  };
  for (const auto& c : cases) {
    GameState.running = c.running;
    menu = c.menu;
    modal = c.modal;
    MovingAnimal = c.movingAnimal;
    MovingZooObject = c.movingObject;
    GameState.speed = static_cast<uint8_t>(c.speed);
    const int64_t before = DateTimeToMs(GameState.gameTime);
    EXPECT_EQ(ProcessEventSteps(), c.steps);
    EXPECT_EQ(DateTimeToMs(GameState.gameTime) - before, 333 * c.steps);
  }
  // These globals are shared, so they go back to -1 for the following tests.
  MovingAnimal = MovingZooObject = -1;
}

// A night step moves 23:59:50 on 1 January to 00:00:10 on 2 January. The labels show day 2,
// weekday 3 and 00:00, which proves they are set after the clock advances.
TEST_F(Loop, EveryStepShowsTheDateAndClockAfterAdvancing) {
  std::vector<std::string> shown;
  MainHooks.setDateLabels = [&](const std::string& day, const std::string& clock) {
    shown.push_back(day + " " + clock);
  };
  StartAt(EncodeDateTime(2013, 1, 1, 23, 59, 50));
  GameState.lastDayClose = GameState.gameTime;
  ProcessStep();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "[GUI day prefix]2[GUI day suffix] [GUI weekday 3] 00:00");
}

TEST(FrameCap, BySpeed) {
  EXPECT_EQ(FrameCapForSpeed(1), 30);
  EXPECT_EQ(FrameCapForSpeed(5), 35);
  EXPECT_EQ(FrameCapForSpeed(50), 60);
}

// Seconds are dropped, not rounded, so 19:59:59.999 shows as 19:59.
TEST(Labels, ClockHasLeadingZeros) {
  EXPECT_EQ(ClockLabel(EncodeDateTime(2013, 1, 1, 7, 5)), "07:05");
  EXPECT_EQ(ClockLabel(EncodeDateTime(2013, 1, 1, 19, 59, 59, 999)), "19:59");
  EXPECT_EQ(ClockLabel(EncodeDateTime(2013, 1, 1, 0, 0)), "00:00");
  // Without a dictionary the keys show: prefix, day number, suffix, weekday.
  EXPECT_EQ(DayLabel(EncodeDateTime(2013, 1, 2, 9, 0)), "[GUI day prefix]2[GUI day suffix] [GUI weekday 3]");
}

}  // namespace
