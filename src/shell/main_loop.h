// The loop's timing: the frame timer, the frame cap by game speed and the
// process events it runs. The zoo's clock itself (the process step, the day
// close) is world/zoo_clock.h; this only decides when it runs.
#pragma once

namespace plat {
class TTimer;
}

// The frame/process timer of the main window (nullptr without a window).
extern plat::TTimer* GameTimer;

constexpr double kProcessRate = 31.0;

// Frame cap for a game speed: 1 -> 30, 5 -> 35, 50 -> 60.
int FrameCapForSpeed(int speed);

// The process callback: the frame cap follows the speed, the event is counted
// for the log, then the zoo's process event runs (speed steps, unless the
// game is held). Returns the number of steps run.
int ProcessEventSteps();

// Process events counted since the last per-second log (for the log only).
extern int ProcessEventsThisSecond;
extern int ProcessEventsLastSecond;
