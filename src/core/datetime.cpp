/*
 * Converts between TDateTime, a count of days since 1899-12-30 with the time of day as the
 * fraction, and calendar dates, clock fields and whole milliseconds. Every reading first goes
 * through DateTimeToMs, then floor division and modulo, so times before day 0 still land in the
 * right day and hour. Dates map through days since 1970-01-01 and are shifted by kUnixEpochDay.
 */
#include "core/datetime.h"

#include <chrono>
#include <cmath>

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // Rounds toward minus infinity: FloorDiv(-7, 2) is -3 from C++ division, the remainder is
  // nonzero and the signs differ, so it becomes -4.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int64_t FloorMod(int64_t a, int64_t b) {
  return a - FloorDiv(a, b) * b;
}

// Days since 1970-01-01 of a civil date and back (H. Hinnant's algorithms).
int64_t UnixDaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counting years from March puts the leap day last. Example, 1970-01-01: y 1969, era 4, yoe 369,
  // doy 306, doe 135080; 4 × 146097 + 135080 − 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

TDateParts CivilFromUnixDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr int64_t kUnixEpochDay = 25569;  // 1970-01-01 as days since 1899-12-30

int64_t MsOfDay(TDateTime t) {
  return FloorMod(DateTimeToMs(t), kMsPerDay);
}

}  // namespace

TDateTime MsToDateTime(int64_t ms) {
  return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

int64_t DaysFromCivil(int year, int month, int day) {
  return UnixDaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDay;
}

TDateTime EncodeDate(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  // Example: 06:30 gives (6 × 60 + 30) × 60 × 1000 = 23,400,000 ms, which is then divided by the
  // milliseconds of a day.
  const int64_t ms = ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
  return MsToDateTime(ms);
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const int64_t ms = DaysFromCivil(year, month, day) * kMsPerDay +
                     ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
  return MsToDateTime(ms);
}

TDateParts DecodeDate(TDateTime t) {
  return CivilFromUnixDays(DateOf(t) - kUnixEpochDay);
}

TTimeParts DecodeTime(TDateTime t) {
  // MsOfDay is never negative, so a time before day 0 still decodes to a clock time between 00:00
  // and 23:59.
  int64_t ms = MsOfDay(t);
  TTimeParts p{};
  p.millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  p.second = static_cast<int>(ms % 60);
  ms /= 60;
  p.minute = static_cast<int>(ms % 60);
  p.hour = static_cast<int>(ms / 60);
  return p;
}

int HourOf(TDateTime t) {
  return static_cast<int>(MsOfDay(t) / 3600000);
}
int MinuteOf(TDateTime t) {
  return static_cast<int>(MsOfDay(t) / 60000 % 60);
}
int SecondOf(TDateTime t) {
  return static_cast<int>(MsOfDay(t) / 1000 % 60);
}

int64_t DateOf(TDateTime t) {
  // Flooring puts one millisecond before day 0 into day -1, not day 0.
  return FloorDiv(DateTimeToMs(t), kMsPerDay);
}

bool SameDay(TDateTime a, TDateTime b) {
  return DateOf(a) == DateOf(b);
}

int DayOfTheWeek(TDateTime t) {
  // Day 0 (1899-12-30) was a Saturday, ISO 6.
  return static_cast<int>(FloorMod(DateOf(t) + 5, 7)) + 1;
}

int64_t DaysBetween(TDateTime a, TDateTime b) {
  // The distance is taken without sign and truncated to whole days, so two times 1.9 days apart
  // give 1.
  int64_t diff = DateTimeToMs(a) - DateTimeToMs(b);
  if (diff < 0) diff = -diff;
  return diff / kMsPerDay;
}

int64_t DayNumber(TDateTime t) {
  static const TDateTime kFirstDay = EncodeDate(2013, 1, 1);
  const int64_t ms = DateTimeToMs(t) - DateTimeToMs(kFirstDay);
  // 2013-01-01 is day 1; earlier times floor to 0 or below.
  return FloorDiv(ms, kMsPerDay) + 1;
}

TDateTime IncMilliSecond(TDateTime t, int64_t ms) {
  return MsToDateTime(DateTimeToMs(t) + ms);
}
TDateTime IncSecond(TDateTime t, int64_t seconds) {
  return IncMilliSecond(t, seconds * 1000);
}
TDateTime IncHour(TDateTime t, int64_t hours) {
  return IncMilliSecond(t, hours * 3600000);
}
TDateTime IncDay(TDateTime t, int64_t days) {
  return IncMilliSecond(t, days * kMsPerDay);
}

bool IsNight(TDateTime t) {
  const int h = HourOf(t);
  // Night runs from 20:00 to 06:59.
  return h >= 20 || h < 7;
}

bool IsOpeningHours(TDateTime t) {
  const int h = HourOf(t);
  // Open from 07:00 to 18:59.
  return h >= 7 && h <= 18;
}

bool IsFastClock(TDateTime t) {
  const int h = HourOf(t);
  // The fast clock runs from 20:00 to 03:59.
  return h >= 20 || h < 4;
}

TDateTime RealTimeNow() {
  using namespace std::chrono;
  // Unix milliseconds become fractional days since 1970-01-01, then shift by the TDateTime day
  // number of that date.
  const double unixDays =
      static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()) /
      86400000.0;
  return unixDays + 25569.0;  // 1970-01-01 as a TDateTime
}
