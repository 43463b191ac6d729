/*
 * Tests date-time helpers in which a TDateTime is a double whose whole part counts days from
 * 1899-12-30 and whose fraction is the time of day. The tests cover encoding of known dates, round
 * trips through the decode helpers, ISO weekdays, day numbering, whole-day distances and the
 * hour-based predicates. The rest check that 333 ms steps do not drift, and that DateTimeToMs and
 * MsReached round exactly as std::llround does. Each test builds its own values, and no state is
 * shared between them.
 */
#include "core/datetime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DateTime, EpochAndKnownDates) {
  // Day 0 is 1899-12-30, so 1900-01-01 is day 2 and 1970-01-01 is day 25569.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(1970, 1, 1), 25569.0);
  EXPECT_EQ(EncodeDate(2013, 1, 1), 41275.0);
  // 2000 is a leap year because it divides by 400; 1900 divides by 100 but not 400, so February
  // 1900 has 28 days.
  EXPECT_EQ(EncodeDate(2000, 3, 1) - EncodeDate(2000, 2, 28), 2.0);  // leap year
  EXPECT_EQ(EncodeDate(1900, 3, 1) - EncodeDate(1900, 2, 28), 1.0);  // not a leap year
}

TEST(DateTime, DecodeRoundTrips) {
  const struct {
    int y, mo, d, h, mi, s, ms;
  } cases[] = {{2013, 1, 1, 0, 0, 0, 0},
               {2013, 12, 31, 23, 59, 59, 999},
               {2024, 2, 29, 12, 30, 15, 333},
               {1899, 12, 30, 4, 0, 0, 0},
               {2100, 3, 1, 19, 59, 0, 0}};
  for (const auto& c : cases) {
    // Cases include 23:59:59.999, which must not round up into the next day when it is decoded.
    const TDateTime t = EncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    const TDateParts dp = DecodeDate(t);
    const TTimeParts tp = DecodeTime(t);
    EXPECT_EQ(dp.year, c.y);
    EXPECT_EQ(dp.month, c.mo);
    EXPECT_EQ(dp.day, c.d);
    EXPECT_EQ(tp.hour, c.h);
    EXPECT_EQ(tp.minute, c.mi);
    EXPECT_EQ(tp.second, c.s);
    EXPECT_EQ(tp.millisecond, c.ms);
    // HourOf and MinuteOf must agree with DecodeTime on the same value.
    EXPECT_EQ(HourOf(t), c.h);
    EXPECT_EQ(MinuteOf(t), c.mi);
  }
}

TEST(DateTime, IsoWeekday) {
  const struct {
    int y, m, d, iso;
  } cases[] = {
      {1899, 12, 30, 6},  // Saturday
      {2013, 1, 1, 2},    // Tuesday
      {2013, 1, 6, 7},    // Sunday
      {2013, 1, 7, 1},    // Monday
      {2024, 2, 29, 4},   // Thursday
  };
  for (const auto& c : cases) {
    // ISO numbering runs from 1 for Monday to 7 for Sunday, so day 0, a Saturday, gives 6.
    EXPECT_EQ(DayOfTheWeek(EncodeDate(c.y, c.m, c.d)), c.iso) << c.y << "-" << c.m << "-" << c.d;
    // The last millisecond of a day must still give that day's weekday, so the time fraction must
    // not push the day over.
    EXPECT_EQ(DayOfTheWeek(EncodeDateTime(c.y, c.m, c.d, 23, 59, 59, 999)), c.iso);
  }
}

TEST(DateTime, DayNumberStartsAtOneOn2013_01_01) {
  // Day 1 is 2013-01-01. 2014-01-01 is 365 days later, which gives 366, and the time of day is
  // ignored.
  EXPECT_EQ(DayNumber(EncodeDate(2013, 1, 1)), 1);
  EXPECT_EQ(DayNumber(EncodeDateTime(2013, 1, 1, 23, 59)), 1);
  EXPECT_EQ(DayNumber(EncodeDate(2013, 1, 2)), 2);
  EXPECT_EQ(DayNumber(EncodeDateTime(2014, 1, 1, 8, 0)), 366);
}

TEST(DateTime, DaysBetweenCountsWholeDaysEitherWay) {
  const TDateTime a = EncodeDateTime(2013, 1, 1, 20, 0);
  // Whole 24-hour spans are counted, not calendar days. From 20:00 to 19:59:59.999 the next day is
  // still 0.
  EXPECT_EQ(DaysBetween(a, EncodeDateTime(2013, 1, 2, 19, 59, 59, 999)), 0);
  EXPECT_EQ(DaysBetween(a, EncodeDateTime(2013, 1, 2, 20, 0)), 1);
  // The order of the arguments does not change the result.
  EXPECT_EQ(DaysBetween(EncodeDateTime(2013, 1, 2, 20, 0), a), 1);
  // 41275 is the day number of 2013-01-01, and the 20:00 part is dropped.
  EXPECT_EQ(DaysBetween(0.0, a), 41275);
}

TEST(DateTime, NightOpeningHoursAndFastClock) {
  const struct {
    int h, m;
    bool night, open, fast;
  } cases[] = {
      {0, 0, true, false, true},    {3, 59, true, false, true},   {4, 0, true, false, false},
      {6, 59, true, false, false},  {7, 0, false, true, false},   {12, 0, false, true, false},
      {18, 59, false, true, false}, {19, 0, false, false, false}, {19, 59, false, false, false},
      {20, 0, true, false, true},   {23, 59, true, false, true},
  };
  for (const auto& c : cases) {
    // From the table: night is 20:00–06:59, opening hours are 07:00–18:59, 19:00–19:59 is neither,
    // and the fast clock runs 20:00–03:59.
    const TDateTime t = EncodeDateTime(2013, 5, 5, c.h, c.m);
    SCOPED_TRACE(testing::Message() << c.h << ":" << c.m);
    EXPECT_EQ(IsNight(t), c.night);
    EXPECT_EQ(IsOpeningHours(t), c.open);
    EXPECT_EQ(IsFastClock(t), c.fast);
  }
}

TEST(DateTime, ManySmallStepsDoNotDrift) {
  // 10800 steps of 333 ms are exactly 3596.4 s.
  TDateTime t = EncodeDateTime(2013, 1, 1, 4, 0);
  // 333 ms is not exact as a fraction of a day, so adding it 10800 times must not build up error
  // in the stored value.
  for (int i = 0; i < 10800; ++i) t = IncMilliSecond(t, 333);
  EXPECT_EQ(DateTimeToMs(t) - DateTimeToMs(EncodeDateTime(2013, 1, 1, 4, 0)), 3596400);
  // 3596.4 s after 04:00 is 04:59:56.4, and SecondOf drops the .4.
  EXPECT_EQ(HourOf(t), 4);
  EXPECT_EQ(MinuteOf(t), 59);
  EXPECT_EQ(SecondOf(t), 56);
}

// Milliseconds round half away from zero, exactly as the library's llround,
// at ties, just below them, before 1899 and far in the future.
TEST(DateTime, MillisecondsRoundHalfAwayFromZero) {
  // This is the number of milliseconds in a day.
  constexpr double kDay = 86400000.0;
  // Ties of ±0.5 ms, −2.5 ms (which must round to −3), a value just below a tie, a date before day
  // 0 and values of ±1e9 days.
  const double cases[] = {0.0,
                          0.5 / kDay,
                          -0.5 / kDay,
                          1.5 / kDay,
                          -2.5 / kDay,
                          std::nextafter(0.5, 0.0) / kDay,
                          41275.5,
                          41275.0 + 12345.5 / kDay,
                          41275.0 + std::nextafter(12345.5, 0.0) / kDay,
                          -693593.25,
                          2958465.999999,
                          1.0e9,
                          -1.0e9};
  // The result must match rounding the scaled double directly with llround.
  for (const double t : cases) EXPECT_EQ(DateTimeToMs(t), std::llround(t * kDay)) << t;
}

// The timers' test decides as converting the start time would, on both sides
// of the edge, at ties (a negative tie rounds away from zero) and beyond the
// exact range.
TEST(DateTime, MsReachedMatchesTheConvertedTest) {
  constexpr double kDay = 86400000.0;
  const double since[] = {0.0,
                          -1.0,
                          0.5 / kDay,
                          -0.5 / kDay,
                          -2.5 / kDay,
                          std::nextafter(0.5, 0.0) / kDay,
                          -std::nextafter(0.5, 0.0) / kDay,
                          41275.0 + 12345.5 / kDay,
                          41275.0 + std::nextafter(12345.5, 0.0) / kDay,
                          41275.0 + std::nextafter(12345.5, 1e9) / kDay,
                          -693593.25,
                          2958465.999999,
                          1.0e9,
                          -1.0e9};
  // The intervals include a negative one and a full day.
  const int64_t intervals[] = {0, 1, 333, 100000, -7, 86400000};
  for (const double t : since)
    for (const int64_t interval : intervals) {
      // The timer fires at edge, so MsReached must be false one ms before and true at edge and
      // after.
      const int64_t edge = DateTimeToMs(t) + interval;
      for (const int64_t now : {edge - 1, edge, edge + 1})
        EXPECT_EQ(MsReached(now, t, interval), now >= edge) << t << " + " << interval << " at " << now;
    }
  // Times as the clock makes them: steps of 333 ms from a morning, each
  // checked against the clock a third of a second before, at and after.
  TDateTime t = EncodeDateTime(2013, 3, 1, 7, 0);
  // t advances only after each body, so the first check uses 07:00 itself.
  for (int i = 0; i < 5000; ++i, t = IncMilliSecond(t, 333)) {
    const int64_t ms = DateTimeToMs(t);
    // With interval 0 the edge is t's own millisecond. ASSERT stops the test at the first mismatch
    // instead of reporting thousands.
    for (const int64_t now : {ms - 333, ms - 1, ms, ms + 1}) ASSERT_EQ(MsReached(now, t, 0), now >= ms) << i;
  }
}

TEST(DateTime, SameDayAndIncrements) {
  const TDateTime t = EncodeDateTime(2013, 1, 1, 23, 0);
  EXPECT_TRUE(SameDay(t, EncodeDate(2013, 1, 1)));
  // 23:00 plus one hour crosses midnight into 2 January.
  EXPECT_FALSE(SameDay(IncHour(t, 1), t));
  EXPECT_TRUE(SameDay(IncHour(t, 1), EncodeDate(2013, 1, 2)));
  EXPECT_EQ(IncDay(t, 1), EncodeDateTime(2013, 1, 2, 23, 0));
  // 60 seconds carry into the minute.
  EXPECT_EQ(IncSecond(t, 60), EncodeDateTime(2013, 1, 1, 23, 1));
}

}  // namespace
