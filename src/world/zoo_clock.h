// The zoo's clock: the process step, the day close, opening hours with guest
// arrivals and advertisements, the gates closing, and the checks a frame runs
// on the zoo. Nothing here needs a window: the game's loop only decides when
// to call it, and faunora-tool simulate and the tests call it directly.
//
// Offers:
//   ProcessStep           one step: sprites move, the clock advances, then
//                         the night, weekday and opening-hours rules
//   StepsPerProcessEvent  the steps of one process event (the game speed)
//   RunProcessEvent       the steps of one process event, when nothing holds
//                         the game
//   ZooFrameChecks        the once-a-frame checks on the zoo (after each event
//                         in simulate)
//   DayClose              points collected, the day's line, the report and save
//   SimulationMayRun      whether a process event may run now
#pragma once

#include <string>

#include "core/game_state.h"

// Game time added per process step.
constexpr int kDayStepMs = 333;      // 04:00 .. 19:59
constexpr int kNightStepMs = 20000;  // 20:00 .. 03:59

// Adds one step to gameTime.
void AdvanceClock();

// Guests wanted now: round(animals x entry 27), then for each advertisement
// running today round(N x its multiplier (entries 35, 37, 39)), ties to even.
int WantedGuests(int animalCount, const GameplayRecord& params, TDateTime now, const TDateTime adDays[3]);
// One guest arrives when there are fewer than wanted, or when at least one
// animal lives and there are fewer than the minimum (entry 28).
bool GuestShouldArrive(int guestCount, int animalCount, int wanted, int minimumGuests);

// "Day 12 Tuesday"-style label and "07:05"-style clock of gameTime.
std::string DayLabel(TDateTime t);
std::string ClockLabel(TDateTime t);

// One process step (sprites move, the clock advances, then the day/night rules).
void ProcessStep();

// No main menu, no window holding the game, the game running and nothing
// being moved.
bool SimulationMayRun();

// The number of process steps one event runs at the current speed (one at
// speed 0).
int StepsPerProcessEvent();

// The process steps of one event (StepsPerProcessEvent of them) when the
// simulation may run; returns the number of steps run.
int RunProcessEvent();

// The checks a frame runs on the zoo while nothing holds the game and nothing
// is being moved: the tutorial mission, the zoo events (welcome, rescues,
// goals), then, once the welcome was given, the zoo's closure.
void ZooFrameChecks();

// Day close: points collected, the day's line in the info box, then the
// DayClosed notice (daily report, autosave). Runs from ProcessStep once per night.
void DayClose();

// True while the day close runs (a frame it draws must not run process steps).
bool InDayClose();
