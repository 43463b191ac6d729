// GUI clock and main-thread timers.
#include <algorithm>
#include <chrono>
#include <vector>

#include "gui/gui_types.h"

namespace {
// An empty function here means GuiNow reads the real steady clock.
TGUIClock& ClockFn() {
  static TGUIClock clock;
  return clock;
}
// Holds each timer from construction to destruction; PollGuiTimers walks it.
std::vector<TGUITimer*>& Timers() {
  static std::vector<TGUITimer*> timers;
  return timers;
}
}  // namespace

void SetGuiClock(TGUIClock clock) {
  ClockFn() = std::move(clock);
}

uint64_t GuiNow() {
  if (ClockFn()) return ClockFn()();
  using namespace std::chrono;
  // Milliseconds of the steady clock, which never goes back.
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TGUITimer::TGUITimer(uint32_t interval, std::function<void()> onTimer, bool enabled)
    : OnTimer(std::move(onTimer)), FInterval(interval) {
  Timers().push_back(this);
  SetEnabled(enabled);
}

TGUITimer::~TGUITimer() {
  auto& t = Timers();
  t.erase(std::remove(t.begin(), t.end(), this), t.end());
}

void TGUITimer::SetEnabled(bool value) {
  // The due time is set only when the timer goes from off to on, so enabling a running timer keeps
  // its wait.
  if (value && !FEnabled) FDue = GuiNow() + FInterval;
  FEnabled = value;
}

void TGUITimer::SetInterval(uint32_t value) {
  FInterval = value;
  if (FEnabled) FDue = GuiNow() + FInterval;
}

void TGUITimer::Poll(uint64_t now) {
  if (!FEnabled || now < FDue) return;
  // The next due time counts from now, not from the old due time, so a late poll fires once rather
  // than catching up.
  FDue = now + FInterval;
  if (OnTimer) OnTimer();
}

void PollGuiTimers() {
  uint64_t now = GuiNow();
  // A handler may create or destroy timers: walk a snapshot and skip the ones that went away.
  std::vector<TGUITimer*> snapshot = Timers();
  for (TGUITimer* t : snapshot) {
    auto& live = Timers();
    if (std::find(live.begin(), live.end(), t) != live.end()) t->Poll(now);
  }
}
