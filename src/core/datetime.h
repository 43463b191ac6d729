// TDateTime helpers. A TDateTime counts days since 1899-12-30 (day 0); its
// fraction is the time of day. Times are handled to the millisecond: every
// helper rounds to whole milliseconds first, so steps such as 333 ms added many
// times never drift across an hour or day boundary through float noise.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/game_state.h"

constexpr int64_t kMsPerDay = 86400000;

// Whole milliseconds since 1899-12-30 00:00, rounded half away from zero as
// std::llround does. Inline, without the library call: guests, animals and
// timers convert the clock thousands of times a step.
inline int64_t DateTimeToMs(TDateTime t) {
  const double v = t * static_cast<double>(kMsPerDay);
  if (!(std::fabs(v) < 4.0e15)) return std::llround(v);  // beyond exact doubles, or NaN
  int64_t ms = static_cast<int64_t>(v);               // towards zero
  const double fraction = v - static_cast<double>(ms);  // exact below 2^52
  // Without a branch: the fraction of a stored time is noise just above or
  // below a whole millisecond, which a branch would mispredict half the time.
  return ms + static_cast<int64_t>(fraction >= 0.5) - static_cast<int64_t>(fraction <= -0.5);
}
// Whether nowMs >= DateTimeToMs(since) + intervalMs: the timers' test, exact,
// without converting since. DateTimeToMs(since) <= limit holds exactly when
// since's milliseconds lie below limit + 0.5 (at limit + 0.5 itself only for a
// negative time, which rounds away from zero).
inline bool MsReached(int64_t nowMs, TDateTime since, int64_t intervalMs) {
  const double v = since * static_cast<double>(kMsPerDay);
  const int64_t limit = nowMs - intervalMs;
  constexpr int64_t kExact = int64_t{1} << 52;
  if (!(std::fabs(v) < 4.0e15) || limit >= kExact || limit <= -kExact) return nowMs >= DateTimeToMs(since) + intervalMs;
  const double edge = static_cast<double>(limit) + 0.5;
  return v < edge || (v < 0 && v == edge);
}
TDateTime MsToDateTime(int64_t ms);

// Days since 1899-12-30 of a calendar date (proleptic Gregorian).
int64_t DaysFromCivil(int year, int month, int day);

TDateTime EncodeDate(int year, int month, int day);
// Fraction of a day; hours may run past 23 (then it is more than a day).
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second = 0,
                         int millisecond = 0);

struct TDateParts {
  int year, month, day;
};
struct TTimeParts {
  int hour, minute, second, millisecond;
};
TDateParts DecodeDate(TDateTime t);
TTimeParts DecodeTime(TDateTime t);

int HourOf(TDateTime t);
int MinuteOf(TDateTime t);
int SecondOf(TDateTime t);

// The calendar day (whole days since 1899-12-30, midnight).
int64_t DateOf(TDateTime t);
bool SameDay(TDateTime a, TDateTime b);

// ISO weekday: 1 Monday .. 7 Sunday.
int DayOfTheWeek(TDateTime t);

// Whole days between two moments (order does not matter): 23:59 apart is 0.
int64_t DaysBetween(TDateTime a, TDateTime b);

// The day number shown to the player: whole days from 2013-01-01 to t, plus 1.
int64_t DayNumber(TDateTime t);

TDateTime IncMilliSecond(TDateTime t, int64_t ms);
TDateTime IncSecond(TDateTime t, int64_t seconds);
TDateTime IncHour(TDateTime t, int64_t hours);
TDateTime IncDay(TDateTime t, int64_t days);

// Game-clock periods.
// Night: 20:00 to 06:59 (guests leave, the day close may run).
bool IsNight(TDateTime t);
// Opening hours: 07:00 to 18:59 (new guests arrive).
bool IsOpeningHours(TDateTime t);
// Fast clock: 20:00 to 03:59, when a process step adds 20 s instead of 333 ms.
bool IsFastClock(TDateTime t);

// Real time now as a TDateTime (the wall clock: GUI effects only, never game rules).
TDateTime RealTimeNow();
