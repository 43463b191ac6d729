// The zoo's clock without a window: the process step, the day close, the
// weekday change, opening hours and the gates, and the holds that stop it.
#include "world/zoo_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/recording_notify.h"
#include "core/datetime.h"
#include "core/game_hold.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/week_stats.h"
#include "sim/cage.h"
#include "world/zoo_lists.h"

namespace {

// The day close's notices in the order they came.
class OrderNotify : public TRecordingNotify {
 public:
  void InfoLine(const TInfoLineRequest& line) override {
    TRecordingNotify::InfoLine(line);
    order.push_back("line " + line.text[1]);
  }
  void DayClosed() override {
    TRecordingNotify::DayClosed();
    order.push_back(InDayClose() ? "closed (inside the close)" : "closed");
  }
  std::vector<std::string> order;
};

// An empty zoo (lists, no map) running at speed 1.
class Loop : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameStateForStartup();
    ResetGameplayParams();
    WeekStats.ClearAll();
    InitGlobals();
    RandSeed(1);
    zoo.AttachLists();
    GameState.running = 1;
    GameState.speed = 1;
  }
  void TearDown() override { zoo.Detach(); }

  // Puts the clock at a moment whose day bookkeeping is already done.
  void StartAt(TDateTime t) {
    GameState.gameTime = t;
    GameState.statsDay = static_cast<uint16_t>(DayOfTheWeek(t));
    GameState.lastDayClose = GameState.lastZooOpen = GameState.lastGatesClosed = IncHour(t, -1);
  }

  // Steps until the clock reaches t (returns the number of steps).
  int64_t RunUntil(TDateTime t) {
    int64_t n = 0;
    while (GameState.gameTime < t) {
      ProcessStep();
      ++n;
    }
    return n;
  }

  int CountLines(int type, const std::string& text) const {
    int n = 0;
    for (const TInfoLineRequest& l : notices.lines)
      if (l.infoType == type)
        for (const std::string& t : l.text) n += t == text;
    return n;
  }

  TZooLists zoo;
  OrderNotify notices;
};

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
  GameState.lastDayClose = EncodeDateTime(2013, 3, 2, 20, 0);
  std::vector<TDateTime> closeTimes;
  class CloseTimes : public OrderNotify {
   public:
    explicit CloseTimes(std::vector<TDateTime>& times) : fTimes(times) {}
    void DayClosed() override { fTimes.push_back(GameState.gameTime); }
    std::vector<TDateTime>& fTimes;
  } times(closeTimes);
  RunUntil(EncodeDateTime(2013, 3, 6, 12, 0));
  ASSERT_EQ(closeTimes.size(), 3u);
  for (size_t i = 0; i < closeTimes.size(); ++i) {
    EXPECT_TRUE(IsNight(closeTimes[i]));
    EXPECT_EQ(HourOf(closeTimes[i]), 20) << "the close comes on the first night step";
    EXPECT_EQ(DateOf(closeTimes[i]), DateOf(EncodeDate(2013, 3, 3)) + static_cast<int64_t>(i));
  }
  EXPECT_EQ(std::count_if(times.lines.begin(), times.lines.end(),
                          [](const TInfoLineRequest& l) { return l.text[1] == "[MESSAGE zoo close]"; }),
            3);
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
    notices.dayCloses = 0;
    StartAt(c.now);
    GameState.lastDayClose = c.lastClose;
    ProcessStep();
    EXPECT_EQ(notices.dayCloses, c.closes ? 1 : 0) << HourOf(c.now);
    if (c.closes) {
      EXPECT_EQ(GameState.lastDayClose, GameState.gameTime);
    }
  }
}

TEST_F(Loop, DayCloseReportsTodaysFiguresIncludingItsOwnCollection) {
  StartAt(EncodeDateTime(2013, 3, 5, 20, 0));  // a Tuesday evening
  GameState.lastDayClose = EncodeDateTime(2013, 3, 4, 20, 0);
  WeekStats[2].expenses[1] = 300;
  WeekStats[2].expenses[10] = 200;
  WeekStats[2].incomeBonusPoints = 40;
  WeekStats[2].incomeAnimalPoints = 60;
  ProcessStep();
  // The line of the day comes first, then the report and the save (inside the close).
  ASSERT_FALSE(notices.order.empty());
  EXPECT_EQ(notices.order.back(), "closed (inside the close)");
  EXPECT_EQ(notices.order[notices.order.size() - 2], "line [MESSAGE zoo close]");
  EXPECT_FALSE(InDayClose());
  ASSERT_EQ(CountLines(9, "[MESSAGE zoo close]"), 1);
  for (const TInfoLineRequest& l : notices.lines) {
    if (l.infoType != 9) continue;
    const std::vector<std::string> texts(l.text, l.text + 6);
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "[MESSAGE zoo close]", "[MESSAGE today income]", "100",
                                               "[MESSAGE today expenses]", "500"}));
  }
}

TEST_F(Loop, DayCloseCollectsTheZooObjectsPoints) {
  TZooObject kiosk(nullptr, true);
  kiosk.properties.collectedPoints = 75;
  ZooObjectList->Add(&kiosk);
  StartAt(EncodeDateTime(2013, 3, 5, 20, 0));  // a Tuesday evening
  GameState.lastDayClose = EncodeDateTime(2013, 3, 4, 20, 0);
  const int32_t money = GameState.money;
  ProcessStep();
  EXPECT_EQ(GameState.money, money + 75);
  EXPECT_EQ(WeekStats[2].incomeVendorPoints, 75);
  EXPECT_EQ(kiosk.properties.collectedPoints, 0);
  ZooObjectList->Clear();
}

TEST_F(Loop, NewWeekdayStartsStatisticsOnce) {
  StartAt(EncodeDateTime(2013, 3, 3, 23, 59, 50));  // Sunday
  GameState.lastDayClose = GameState.gameTime;
  GameState.dayFlag = 7;
  WeekStats[1].visitorsCount = 99;  // last week's Monday
  WeekStats[7].visitorsCount = 12;
  RunUntil(EncodeDateTime(2013, 3, 4, 1, 0));
  EXPECT_EQ(notices.endedDays, std::vector<int>{7}) << "Sunday's record is complete";
  EXPECT_EQ(WeekStats[1].visitorsCount, 0) << "Monday starts empty";
  EXPECT_EQ(WeekStats[7].visitorsCount, 12);
  EXPECT_EQ(GameState.statsDay, 1);  // Monday
  EXPECT_EQ(GameState.dayFlag, 0);
}

TEST_F(Loop, AdvertisementBoughtForTodayEndsWhenTheGatesCloseThatDay) {
  StartAt(EncodeDateTime(2013, 3, 3, 18, 0));
  GameState.lastGatesClosed = EncodeDateTime(2013, 3, 2, 19, 0);
  GameState.adDays[0] = EncodeDateTime(2013, 3, 3, 9, 30);  // bought yesterday at 09:30 for today
  GameState.adDays[2] = EncodeDateTime(2013, 3, 4, 17, 0);  // tomorrow's

  RunUntil(EncodeDateTime(2013, 3, 3, 18, 59, 59));
  EXPECT_GT(GameState.adDays[0], 0.0) << "still running during opening hours";
  RunUntil(EncodeDateTime(2013, 3, 3, 19, 0, 1));
  EXPECT_EQ(GameState.adDays[0], 0.0);
  EXPECT_GT(GameState.adDays[2], 0.0);
  EXPECT_EQ(CountLines(1, "[MESSAGE zoo gates closed text1]"), 1);
  EXPECT_EQ(CountLines(7, "[MESSAGE advertisement finished]"), 1);
  EXPECT_EQ(CountLines(7, "[ADVERTISEMENT #1]"), 1);
  EXPECT_EQ(notices.statusPages, std::vector<int>{5});

  // The gates close once a day.
  RunUntil(EncodeDateTime(2013, 3, 4, 6, 0));
  EXPECT_EQ(CountLines(1, "[MESSAGE zoo gates closed text1]"), 1);
  // Tomorrow's advertisement opens and ends with tomorrow.
  RunUntil(EncodeDateTime(2013, 3, 4, 19, 1));
  EXPECT_EQ(CountLines(7, "[MESSAGE advertisement started]"), 1);
  EXPECT_EQ(GameState.adDays[2], 0.0);
  EXPECT_EQ(CountLines(1, "[MESSAGE zoo gates closed text1]"), 2);
}

TEST_F(Loop, ZooOpensOnceADayWithTheDaysAdvertisements) {
  StartAt(EncodeDateTime(2013, 3, 3, 6, 59, 59));
  GameState.lastZooOpen = EncodeDateTime(2013, 3, 2, 7, 0);
  GameState.adDays[1] = EncodeDateTime(2013, 3, 3, 1, 0);
  RunUntil(EncodeDateTime(2013, 3, 3, 12, 0));
  EXPECT_EQ(CountLines(1, "[MESSAGE zoo open text1]"), 1);
  EXPECT_EQ(CountLines(7, "[ADVERTISEMENT #2]"), 1);
  EXPECT_EQ(CountLines(7, "[MESSAGE advertisement started text]"), 1);
}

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

TEST_F(Loop, GuestArrivalChecksComeOnlyInOpeningHours) {
  StartAt(EncodeDateTime(2013, 3, 3, 6, 0));
  NextGuestSpawn = 3.0;  // long past: the first check passes at once
  RunUntil(EncodeDateTime(2013, 3, 3, 6, 59, 59, 500));
  EXPECT_EQ(NextGuestSpawn, 3.0) << "no check before 07:00";
  RunUntil(EncodeDateTime(2013, 3, 3, 7, 0, 1));
  // The next check comes 60..119 s later.
  const double gap = (NextGuestSpawn - GameState.gameTime) * 86400.0;
  EXPECT_GE(gap, 59.0);
  EXPECT_LE(gap, 120.0);
  // No checks between 19:00 and 19:59.
  RunUntil(EncodeDateTime(2013, 3, 3, 19, 0));
  const TDateTime last = NextGuestSpawn;
  RunUntil(EncodeDateTime(2013, 3, 3, 19, 59, 59));
  EXPECT_EQ(NextGuestSpawn, last);
}

TEST_F(Loop, ProcessEventRunsSpeedStepsOnlyWhenNothingHoldsTheGame) {
  StartAt(EncodeDateTime(2013, 3, 3, 12, 0));
  const struct {
    bool running;
    int hold;  // a THold, or -1 for none
    int movingAnimal, movingObject, speed, steps;
  } cases[] = {
      {true, -1, -1, -1, 1, 1},
      {true, -1, -1, -1, 5, 5},
      {true, -1, -1, -1, 50, 50},
      {false, -1, -1, -1, 5, 0},
      {true, static_cast<int>(THold::MainMenu), -1, -1, 5, 0},
      {true, static_cast<int>(THold::Confirmation), -1, -1, 5, 0},
      {true, static_cast<int>(THold::MessageBox), -1, -1, 5, 0},
      {true, static_cast<int>(THold::StoryWindow), -1, -1, 5, 0},
      {true, static_cast<int>(THold::DailyReport), -1, -1, 5, 0},
      {true, -1, 0, -1, 5, 0},
      {true, -1, -1, 3, 5, 0},
  };
  for (const auto& c : cases) {
    GameState.running = c.running;
    std::unique_ptr<TGameHold> hold;
    if (c.hold >= 0) hold = std::make_unique<TGameHold>(static_cast<THold>(c.hold));
    MovingAnimal = c.movingAnimal;
    MovingZooObject = c.movingObject;
    GameState.speed = static_cast<uint8_t>(c.speed);
    const int64_t before = DateTimeToMs(GameState.gameTime);
    EXPECT_EQ(RunProcessEvent(), c.steps) << "hold " << c.hold;
    EXPECT_EQ(DateTimeToMs(GameState.gameTime) - before, 333 * c.steps);
  }
  MovingAnimal = MovingZooObject = -1;
  EXPECT_FALSE(MainMenuOpen());
  EXPECT_FALSE(WindowHoldsGame()) << "a hold ends with its window";
}

TEST_F(Loop, TheLabelsShowTheClockAfterTheStep) {
  StartAt(EncodeDateTime(2013, 1, 1, 23, 59, 50));
  GameState.lastDayClose = GameState.gameTime;
  ProcessStep();
  EXPECT_EQ(DayLabel(GameState.gameTime) + " " + ClockLabel(GameState.gameTime),
            "[GUI day prefix]2[GUI day suffix] [GUI weekday 3] 00:00");
}

TEST(Labels, ClockHasLeadingZeros) {
  EXPECT_EQ(ClockLabel(EncodeDateTime(2013, 1, 1, 7, 5)), "07:05");
  EXPECT_EQ(ClockLabel(EncodeDateTime(2013, 1, 1, 19, 59, 59, 999)), "19:59");
  EXPECT_EQ(ClockLabel(EncodeDateTime(2013, 1, 1, 0, 0)), "00:00");
  // Without a dictionary the keys show: prefix, day number, suffix, weekday.
  EXPECT_EQ(DayLabel(EncodeDateTime(2013, 1, 2, 9, 0)), "[GUI day prefix]2[GUI day suffix] [GUI weekday 3]");
}

}  // namespace
