// The game clock and the process step: day and night, the day close, the
// statistics day, opening hours with guest arrivals and advertisements, and
// the gates closing. Everything here runs without a window, so tests can drive
// it step by step.
#pragma once

#include <functional>
#include <string>

#include "core/game_state.h"

namespace plat {
class TTimer;
}

// The frame/process timer of the main window (nullptr without a window).
extern plat::TTimer* GameTimer;

// Game time added per process step.
constexpr int kDayStepMs = 333;      // 04:00 .. 19:59
constexpr int kNightStepMs = 20000;  // 20:00 .. 03:59
constexpr double kProcessRate = 31.0;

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
// The process callback: frame cap by speed, the guards, then speed steps.
// Returns the number of steps run.
int ProcessEventSteps();

// Day close: points collected, the day's line in the info box, daily report,
// autosave. Runs from ProcessStep once per night.
void DayClose();

// True while the day close runs (its one drawn frame must not run process steps).
bool InDayClose();

// True while no menu, modal window or move holds the simulation.
bool SimulationMayRun();

// Frame cap for a game speed: 1 -> 30, 5 -> 35, 50 -> 60.
int FrameCapForSpeed(int speed);

// Set by the main window: stops/starts frames around the day-close save.
struct TDayCloseFrame {
  std::function<void()> stopFrames;
  std::function<void()> drawOneFrame;
  std::function<void()> resumeFramesLater;  // enables the one-second wait timer
};
extern TDayCloseFrame DayCloseFrame;

// Process events counted since the last per-second log (for the log only).
extern int ProcessEventsThisSecond;
extern int ProcessEventsLastSecond;

// Fills the hooks whose areas exist (statistics day, cage needs, point
// collection at the day close); hooks already set are kept.
void InstallLoopSimHooks();
struct TLoopSimHooks {
  std::function<void()> collectAnimalPoints;  // every animal's CollectPoints
};
extern TLoopSimHooks LoopSimHooks;
