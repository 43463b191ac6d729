/*
 * Holds the global rolling-week statistics and the record totals. Clearing writes zero bytes over
 * the packed records.
 */
#include "core/week_stats.h"

#include <cstring>

TWeekStats WeekStats;

int64_t TWeekStatsRecord::TotalExpenses() const {
  int64_t sum = 0;
  for (int i = 0; i < kExpenseKinds; ++i) sum += expenses[i];
  return sum;
}

int64_t TWeekStatsRecord::TotalIncome() const {
  return static_cast<int64_t>(incomeAnimalPoints) + incomeBonusPoints + incomeVendorPoints + incomeAnimalSell;
}

void TWeekStats::ClearDay(int weekday) {
  // The index operator wraps the weekday first, so weekday 8 clears Monday's record.
  std::memset(&(*this)[weekday], 0, sizeof(TWeekStatsRecord));
}

void TWeekStats::ClearAll() {
  std::memset(fDays, 0, sizeof fDays);
}
