/*
 * Paces a loop: a frame is due once 1000/MaxFPS ms have passed since the last one, and each frame
 * turns the elapsed time into process debt that Process spends in whole units. Iterate sleeps
 * until the frame is due, while TryFrame returns at once when it is not. After Reset or
 * re-enabling, the next frame only sets the timing baseline and adds no debt.
 */
#include "platform/timer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace plat {

TTimer::TTimer()
    : TTimer(
          [] {
            using namespace std::chrono;
            return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
          },
          [](double ms) {
            if (ms > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
          }) {}

TTimer::TTimer(TClock clock, TSleep sleep) : fClock(std::move(clock)), fSleep(std::move(sleep)) {}

void TTimer::SetMaxFPS(int fps) {
  fMaxFps = std::max(1, fps);
}

void TTimer::SetEnabled(bool on) {
  if (on && !fEnabled) Reset();
  fEnabled = on;
}

void TTimer::Reset() {
  fStarted = false;
  fDebt = 0;
  fFramesThisSecond = 0;
}

double TTimer::MsUntilNextFrame() const {
  if (!fStarted) return 0;
  // At the default 30 FPS the gap is 33.3 ms, so a frame at 100 ms makes the next one due at
  // 133.3.
  const double due = fLastFrame + 1000.0 / fMaxFps;
  return std::max(0.0, due - fClock());
}

void TTimer::RunFrame(double now) {
  if (!fStarted) {
    fStarted = true;
    fLastFrame = now;
    fSecondStart = now;
  } else {
    const double elapsed = std::max(0.0, now - fLastFrame);
    // At rate 31, a 100 ms gap adds 3.1. A 1 s stall would add 31 but is capped at 8.
    fDebt += std::min(elapsed * fProcessRate / 1000.0, kMaxDebtPerFrame);
    fLastFrame = now;
  }
  ++fFramesThisSecond;
  if (now - fSecondStart >= 1000.0) {
    fFrameRate = fFramesThisSecond;
    fFramesThisSecond = 0;
    fSecondStart = now;
  }
  if (OnTimer) OnTimer();
  Process();
}

bool TTimer::Iterate() {
  if (!fEnabled) return false;
  const double wait = MsUntilNextFrame();
  if (wait > 0 && fSleep) fSleep(wait);
  RunFrame(fClock());
  return true;
}

bool TTimer::TryFrame() {
  if (!fEnabled || MsUntilNextFrame() > 0) return false;
  RunFrame(fClock());
  return true;
}

int TTimer::Process() {
  int runs = 0;
  // A debt of 3.1 runs OnProcess three times and leaves 0.1 for later frames.
  while (fDebt >= 1.0) {
    fDebt -= 1.0;
    ++runs;
    if (OnProcess) OnProcess();
  }
  return runs;
}

}  // namespace plat
