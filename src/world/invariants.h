// The zoo's bookkeeping checked against itself: what must hold between the
// entity lists, the map cells, the keepers' bindings, the sprites and the
// money after any step. The checks only read; a long run calls them after
// every day close and stops at the first one that fails.
//
// Offers:
//   FirstBrokenInvariant   the first rule that does not hold, named, or ""
//   TMoneyLedger           the run's money books: start, income, expenses and
//                          the changes the statistics do not book
#pragma once

#include <cstdint>
#include <string>

#include "core/week_stats.h"

// Checks, in this order, and names the first that fails with what breaks it:
//  - IDs are unique per kind (keepers and guests share theirs) and never
//    above the counter they came from; every animal, keeper, guest and zoo
//    object stands at a finite position on the map, and every animal lives
//    in a cage that exists;
//  - every sub-list (pathways, water, food places, dung) holds exactly the
//    objects of ZooObjectList with its objType, once each, and the object
//    index holds every object once under its kind and its anchor cell's cage;
//  - every map cell's links point at living members of their lists: the
//    anchored object stands on that cell, a footprint covers it, a fence
//    piece is listed, a cage ID names a cage;
//  - every keeper bound to a rehabilitation names a living animal whose
//    rehabilitation runs, and every such animal has exactly one keeper; a
//    keeper's cage job names a cage that exists, and its job cell still
//    holds the dung or food place it works on.
std::string FirstBrokenInvariant();

// The money of a run as the books see it. Begin takes the balance and what
// today's statistics already hold; each completed statistics day is added as
// it completes (the day that was running at Begin counts only what came after
// it); Totals adds today's record so far. Balanced when start + income -
// expenses + unbooked equals the money.
class TMoneyLedger {
 public:
  struct TTotals {
    int64_t start = 0, income = 0, expenses = 0, unbooked = 0;
    int64_t Expected() const { return start + income - expenses + unbooked; }
  };

  void Begin();
  // The statistics day of that weekday has just been completed.
  void DayCompleted(const TWeekStatsRecord& record);
  TTotals Totals() const;
  // "" when the books balance, else the figures that do not.
  std::string Problem() const;

 private:
  int64_t fStart = 0, fIncome = 0, fExpenses = 0, fUnbookedAtBegin = 0;
  // What the day that was running at Begin had booked before it.
  int64_t fIncomeBefore = 0, fExpensesBefore = 0;
  bool fFirstDayOpen = true;
};
