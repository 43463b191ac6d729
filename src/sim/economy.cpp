/*
 * Books income into the game's money and today's week-stats record, and moves the statistics from
 * one weekday to the next. StartStatisticsDay first closes the previous day by recomputing each
 * cage's stat while its visitor list still holds that day's guests. It then clears the new day's
 * record, every cage's visitor list and stat slot, and today's guest count.
 */
#include "sim/economy.h"

#include "core/datetime.h"
#include "core/game_state.h"
#include "core/week_stats.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/zoo_object.h"

namespace {
int Today() {
  return DayOfTheWeek(GameState.gameTime);
}
}  // namespace

// Money and the weekday record rise together; a kind outside the four cases changes only the
// money.
void BookIncome(TIncomeKind kind, int32_t amount) {
  GameState.money += amount;
  TWeekStatsRecord& r = WeekStats[Today()];
  switch (kind) {
    case ikAnimalPoints:
      r.incomeAnimalPoints += amount;
      break;
    case ikBonusPoints:
      r.incomeBonusPoints += amount;
      break;
    case ikVendorPoints:
      r.incomeVendorPoints += amount;
      break;
    case ikAnimalSell:
      r.incomeAnimalSell += amount;
      break;
  }
}

int64_t TodayIncome() {
  return WeekStats[Today()].TotalIncome();
}
int64_t TodayExpenses() {
  return WeekStats[Today()].TotalExpenses();
}

void CloseCageStatistics(int day) {
  TWeekStatsRecord& r = WeekStats[day];
  r.cagesVisitors = 0;
  r.cagesPoints = 0;
  if (!CageList) {
    r.cagesMorale = r.cagesHabitat = r.cagesReserved = 0;
    return;
  }
  // Only cages with cells take part. Visitors and points are summed, while morale, habitat and
  // reserved are averaged and truncated.
  int counted = 0;
  long long morale = 0, habitat = 0, reserved = 0;
  for (int i = 0; i < CageList->Count(); ++i) {
    TCage* cage = CageList->GetItem(i);
    if (cage->properties.cageSize <= 0) continue;
    // The closing weekday's own entry, while its visitor list is still full.
    cage->CalculateStat(day);
    // For day 1..7 this is the slot that CalculateStat(day) filled (day 1 is slot 0, day 7 is slot
    // 6); the modulo keeps any other value inside the array.
    const TCageDayStat& st = cage->properties.stat[((day - 1) % 7 + 7) % 7];
    morale += st.morale;
    habitat += st.habitat;
    reserved += st.reserved;
    r.cagesVisitors += st.visitors;
    r.cagesPoints += st.points;
    ++counted;
  }
  if (counted > 0) {
    r.cagesMorale = static_cast<uint8_t>(morale / counted);
    r.cagesHabitat = static_cast<uint8_t>(habitat / counted);
    r.cagesReserved = static_cast<uint8_t>(reserved / counted);
  } else {
    r.cagesMorale = r.cagesHabitat = r.cagesReserved = 0;
  }
}

void StartStatisticsDay(int day) {
  int d = day;
  if (d < 1 || d > 7) d = Today();
  // The day before day 1 wraps round to day 7.
  CloseCageStatistics(d == 1 ? 7 : d - 1);
  WeekStats.ClearDay(d);
  if (CageList) {
    for (int i = 0; i < CageList->Count(); ++i) {
      TCage* cage = CageList->GetItem(i);
      cage->visitorsList.clear();
      cage->ResetStat(d);
    }
  }
  GameState.statsDay = static_cast<uint16_t>(d);
  GameState.todayGuests = 0;
}

int64_t UncollectedPoints() {
  return ZooObjectPoints() + AnimalPoints();
}
