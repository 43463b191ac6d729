/*
 * Keeps the frame timer's cap in step with the game speed, counts process events per wall-clock
 * second for the log, flags the open statistics page of the buy panel for a refresh once a second,
 * and then hands over to RunProcessEvent.
 */
#include "shell/main_loop.h"

#include <chrono>
#include <string>

#include "core/game_state.h"
#include "core/log.h"
#include "panels/buy_panel.h"
#include "platform/timer.h"
#include "world/zoo_clock.h"

plat::TTimer* GameTimer = nullptr;
int ProcessEventsThisSecond = 0;
int ProcessEventsLastSecond = 0;

namespace {

// 255 lies outside the 0–59 range that WallClockSecond returns, so the first counted event always
// starts a new second and publishes its count.
int gLastProcessSecond = 255;

int WallClockSecond() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count() % 60);
}

}  // namespace

int FrameCapForSpeed(int speed) {
  if (speed >= 50) return 60;
  if (speed >= 5) return 35;
  return 30;
}

int ProcessEventSteps() {
  if (GameTimer != nullptr) {
    const int cap = FrameCapForSpeed(GameState.speed);
    // The cap is written only when it differs, so a steady speed leaves the timer alone; a speed
    // of 20 gets 35.
    if (GameTimer->MaxFPS() != cap) GameTimer->SetMaxFPS(cap);
  }
  // While the simulation is held nothing is counted or logged, so the per-second figures cover
  // running events only.
  if (!SimulationMayRun()) return 0;

  ++ProcessEventsThisSecond;
  const int second = WallClockSecond();
  if (second != gLastProcessSecond) {
    gLastProcessSecond = second;
    ProcessEventsLastSecond = ProcessEventsThisSecond;
    ProcessEventsThisSecond = 0;
    // The statistics charts follow the day once a second.
    if (TGUIpBuy* panel = BuyPanelObject()) {
      const TPageType p = panel->actualPage;
      if (p == pageStatVisitors || p == pageStatVendorsTypes || p == pageStatCages || p == pageStatFinancesTypes)
        panel->doResetData = true;
    }
    LogLine("doGamePlay |" + std::to_string(ProcessEventsLastSecond) + "TPS");
  }
  LogLine("doGamePlay |" + std::to_string(ProcessEventsLastSecond) + " |" +
          std::to_string(GameTimer ? GameTimer->FrameRate() : 0) + "FPS");
  return RunProcessEvent();
}
