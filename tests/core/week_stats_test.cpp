/*
 * Checks that TWeekStatsRecord is packed byte for byte at the offsets that saved data uses, 159
 * bytes with no padding. It also checks that TWeekStats holds seven such records back to back,
 * Monday first, indexed by weekday 1 to 7 with wrap-around, and that its totals and clearing work.
 */
#include "core/week_stats.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

TEST(WeekStatsLayout, DayRecordIs159BytesAtTheSavedOffsets) {
  struct Field {
    const char* name;
    size_t offset, expected;
  };
  // The offsets show there is no alignment padding: cagesMorale, cagesHabitat and cagesReserved
  // are single bytes at 24 to 26, so the 4-byte cagesVisitors starts at 27, and each vendor block
  // spans 16 bytes.
  const Field fields[] = {
      {"visitorsCount", offsetof(TWeekStatsRecord, visitorsCount), 0},
      {"visitorsPoints", offsetof(TWeekStatsRecord, visitorsPoints), 4},
      {"visitorsVendor", offsetof(TWeekStatsRecord, visitorsVendor), 8},
      {"visitorsDecorations", offsetof(TWeekStatsRecord, visitorsDecorations), 12},
      {"visitorsAnimalsSaw", offsetof(TWeekStatsRecord, visitorsAnimalsSaw), 16},
      {"visitorsSpeciesSaw", offsetof(TWeekStatsRecord, visitorsSpeciesSaw), 20},
      {"cagesMorale", offsetof(TWeekStatsRecord, cagesMorale), 24},
      {"cagesHabitat", offsetof(TWeekStatsRecord, cagesHabitat), 25},
      {"cagesReserved", offsetof(TWeekStatsRecord, cagesReserved), 26},
      {"cagesVisitors", offsetof(TWeekStatsRecord, cagesVisitors), 27},
      {"cagesPoints", offsetof(TWeekStatsRecord, cagesPoints), 31},
      {"vendorFood", offsetof(TWeekStatsRecord, vendorFood), 35},
      {"vendorWater", offsetof(TWeekStatsRecord, vendorWater), 51},
      {"vendorGift", offsetof(TWeekStatsRecord, vendorGift), 67},
      {"vendorToilet", offsetof(TWeekStatsRecord, vendorToilet), 83},
      {"expenses", offsetof(TWeekStatsRecord, expenses), 99},
      {"incomeAnimalPoints", offsetof(TWeekStatsRecord, incomeAnimalPoints), 143},
      {"incomeBonusPoints", offsetof(TWeekStatsRecord, incomeBonusPoints), 147},
      {"incomeVendorPoints", offsetof(TWeekStatsRecord, incomeVendorPoints), 151},
      {"incomeAnimalSell", offsetof(TWeekStatsRecord, incomeAnimalSell), 155},
  };
  EXPECT_EQ(sizeof(TWeekStatsRecord), 159u);
  // 44 bytes hold kExpenseKinds four-byte entries, that is 11.
  EXPECT_EQ(sizeof(TWeekStatsRecord::expenses), 44u);
  for (const Field& f : fields) EXPECT_EQ(f.offset, f.expected) << f.name;
}

TEST(WeekStatsArray, SevenRecordsBackToBackMondayFirst) {
  TWeekStats w;
  EXPECT_EQ(TWeekStats::kBytes, 7u * 159u);
  w[1].visitorsCount = 11;
  w[7].incomeAnimalSell = 77;
  int32_t v;
  std::memcpy(&v, w.Data(), 4);
  EXPECT_EQ(v, 11);
  // Weekday 7 is the last record: 6 * 159 + 155 = 1109.
  std::memcpy(&v, w.Data() + 6 * 159 + 155, 4);
  EXPECT_EQ(v, 77);
}

TEST(WeekStatsArray, OutOfRangeWeekdayStaysInsideTheArray) {
  TWeekStats w;
  // The index wraps modulo 7, with 0 meaning 7: 0 maps to 7, 8 to 1, and -1 to 6.
  EXPECT_EQ(&w[0], &w[7]);
  EXPECT_EQ(&w[8], &w[1]);
  EXPECT_EQ(&w[-1], &w[6]);
}

TEST(WeekStatsArray, TotalsAndClearing) {
  TWeekStats w;
  for (int i = 0; i < kExpenseKinds; ++i) w[3].expenses[i] = i + 1;  // 1..11 -> 66
  w[3].incomeAnimalPoints = 5;
  w[3].incomeBonusPoints = 6;
  w[3].incomeVendorPoints = 7;
  w[3].incomeAnimalSell = 8;
  w[3].visitorsCount = 9;  // not income
  EXPECT_EQ(w[3].TotalExpenses(), 66);
  // Income is the four income fields only: 5 + 6 + 7 + 8 = 26; visitorsCount is not counted.
  EXPECT_EQ(w[3].TotalIncome(), 26);
  w[4].visitorsCount = 1;
  // Clears only day 3; day 4 keeps its value until ClearAll.
  w.ClearDay(3);
  EXPECT_EQ(w[3].TotalExpenses(), 0);
  EXPECT_EQ(w[4].visitorsCount, 1);
  w.ClearAll();
  EXPECT_EQ(w[4].visitorsCount, 0);
}

}  // namespace
