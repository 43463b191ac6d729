// Money and the rolling week of statistics. Payments go through Spend
// (core/helpers.h), which books them under one of the eleven expense kinds of
// today's WeekStats record; incomes are booked here.
#pragma once

#include <cstdint>

// Income fields of a day record.
enum TIncomeKind : int {
  ikAnimalPoints = 0,  // an animal's collected points
  ikBonusPoints = 1,   // a guest's payment on leaving
  ikVendorPoints = 2,  // a zoo object's collected points
  ikAnimalSell = 3,    // selling or releasing an animal
};

// money += amount and the income field of today's record += amount.
void BookIncome(TIncomeKind kind, int32_t amount);

// Today's income and expenses (today = weekday of the game clock).
int64_t TodayIncome();
int64_t TodayExpenses();

// Averages and sums of the cages' statistics of weekday d into WeekStats[d].
void CloseCageStatistics(int day);
// Starts the record of weekday day (-1: today's weekday): closes the cage
// statistics of the weekday before, empties the cages' visitor lists, zeroes the
// day record and the cages' stat entry of that weekday, statsDay := day,
// todayGuests := 0.
void StartStatisticsDay(int day);

// Sum of the points earned by zoo objects and animals and not yet paid in.
int64_t UncollectedPoints();
