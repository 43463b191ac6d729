// The daily statistics: one 159-byte record per ISO weekday (a rolling week),
// saved raw with the game.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One vendor group of a day: customers, points, needs sum, needs count.
struct TVendorStats {
  int32_t customers;
  int32_t points;
  int32_t needsSum;
  int32_t needsCount;
};

constexpr int kExpenseKinds = 11;

// Expense kinds (index into TWeekStatsRecord::expenses).
enum TExpenseKind : int {
  ekAnimalBuy = 0,
  ekCageBuild = 1,
  ekFood = 2,
  ekHealing = 3,
  ekResearch = 4,
  ekKeepers = 5,
  ekRoads = 6,
  ekDecorations = 7,
  ekVendors = 8,
  ekZooBuildings = 9,
  ekAdvertisements = 10,
};

struct TWeekStatsRecord {
  int32_t visitorsCount;        // guests who left
  int32_t visitorsPoints;       // points guests gave animals
  int32_t visitorsVendor;       // money guests spent at vendors
  int32_t visitorsDecorations;  // sum of the leaving guests' pretty-zoo bonus
  int32_t visitorsAnimalsSaw;   // sum of percent of animals seen
  int32_t visitorsSpeciesSaw;   // sum of percent of species seen
  uint8_t cagesMorale;          // average morale over the cages
  uint8_t cagesHabitat;         // average habitat value over the cages
  uint8_t cagesReserved;        // 0
  int32_t cagesVisitors;
  int32_t cagesPoints;
  TVendorStats vendorFood;
  TVendorStats vendorWater;
  TVendorStats vendorGift;
  TVendorStats vendorToilet;
  int32_t expenses[kExpenseKinds];  // by TExpenseKind
  int32_t incomeAnimalPoints;
  int32_t incomeBonusPoints;
  int32_t incomeVendorPoints;
  int32_t incomeAnimalSell;

  // Sum of the eleven expense figures.
  int64_t TotalExpenses() const;
  // Sum of the four income figures.
  int64_t TotalIncome() const;
};

#pragma pack(pop)

static_assert(sizeof(TVendorStats) == 16);
static_assert(sizeof(TWeekStatsRecord) == 159);
static_assert(offsetof(TWeekStatsRecord, visitorsCount) == 0);
static_assert(offsetof(TWeekStatsRecord, visitorsPoints) == 4);
static_assert(offsetof(TWeekStatsRecord, visitorsVendor) == 8);
static_assert(offsetof(TWeekStatsRecord, visitorsDecorations) == 12);
static_assert(offsetof(TWeekStatsRecord, visitorsAnimalsSaw) == 16);
static_assert(offsetof(TWeekStatsRecord, visitorsSpeciesSaw) == 20);
static_assert(offsetof(TWeekStatsRecord, cagesMorale) == 24);
static_assert(offsetof(TWeekStatsRecord, cagesHabitat) == 25);
static_assert(offsetof(TWeekStatsRecord, cagesReserved) == 26);
static_assert(offsetof(TWeekStatsRecord, cagesVisitors) == 27);
static_assert(offsetof(TWeekStatsRecord, cagesPoints) == 31);
static_assert(offsetof(TWeekStatsRecord, vendorFood) == 35);
static_assert(offsetof(TWeekStatsRecord, vendorWater) == 51);
static_assert(offsetof(TWeekStatsRecord, vendorGift) == 67);
static_assert(offsetof(TWeekStatsRecord, vendorToilet) == 83);
static_assert(offsetof(TWeekStatsRecord, expenses) == 99);
static_assert(offsetof(TWeekStatsRecord, incomeAnimalPoints) == 143);
static_assert(offsetof(TWeekStatsRecord, incomeBonusPoints) == 147);
static_assert(offsetof(TWeekStatsRecord, incomeVendorPoints) == 151);
static_assert(offsetof(TWeekStatsRecord, incomeAnimalSell) == 155);

// WeekStats[1..7], indexed by ISO weekday (1 Monday .. 7 Sunday). The seven
// records lie back to back (Monday first) as they are saved.
class TWeekStats {
 public:
  // Weekday 1..7; any other value is brought into range (((d - 1) mod 7) + 1),
  // so a broken statsDay never reaches outside the array.
  TWeekStatsRecord& operator[](int weekday) { return fDays[Slot(weekday)]; }
  const TWeekStatsRecord& operator[](int weekday) const { return fDays[Slot(weekday)]; }

  // Zeroes one day record / all seven.
  void ClearDay(int weekday);
  void ClearAll();

  // The seven records as stored (7 * 159 bytes).
  uint8_t* Data() { return reinterpret_cast<uint8_t*>(fDays); }
  const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(fDays); }
  static constexpr size_t kBytes = 7 * sizeof(TWeekStatsRecord);

 private:
  static int Slot(int weekday) {
    int s = (weekday - 1) % 7;
    return s < 0 ? s + 7 : s;
  }
  TWeekStatsRecord fDays[7]{};
};

extern TWeekStats WeekStats;
