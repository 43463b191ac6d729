// Frame and process pacing. A frame runs at most MaxFPS times a second; the
// process callback runs on average ProcessRate times a second: every frame
// adds elapsed ms x rate / 1000 (at most 8) to a debt, and Process() runs the
// callback once per whole unit of debt, keeping the fraction.
#pragma once

#include <functional>

namespace plat {

class TTimer {
 public:
  // Milliseconds from any fixed origin.
  using TClock = std::function<double()>;
  // Waits the given milliseconds (tests pass one that advances their clock).
  using TSleep = std::function<void(double)>;

  // Real clock and real sleep.
  TTimer();
  TTimer(TClock clock, TSleep sleep);

  // Frame callback; it may call Process() itself at the point it wants the
  // process steps to run.
  std::function<void()> OnTimer;
  // Process callback.
  std::function<void()> OnProcess;

  void SetProcessRate(double perSecond) { fProcessRate = perSecond; }
  double ProcessRate() const { return fProcessRate; }
  // Frame cap (frames per second, at least 1).
  void SetMaxFPS(int fps);
  int MaxFPS() const { return fMaxFps; }
  // Frames run during the last whole second.
  int FrameRate() const { return fFrameRate; }

  void SetEnabled(bool on);
  bool Enabled() const { return fEnabled; }
  // Forgets the process debt and starts timing afresh from now.
  void Reset();

  // One loop iteration: waits until the next frame is due, adds the process
  // debt for the elapsed time, runs OnTimer, then runs the process callbacks
  // still due. Returns false (without waiting) when disabled.
  bool Iterate();
  // Same without waiting: runs the frame only when it is due. Returns true
  // when a frame ran.
  bool TryFrame();
  // Runs OnProcess once per whole unit of debt, keeping the fraction.
  // Returns how many times it ran.
  int Process();
  // Milliseconds until the next frame is due (0 when due now).
  double MsUntilNextFrame() const;
  // Unrun process units (whole and fraction).
  double ProcessDebt() const { return fDebt; }

  static constexpr double kMaxDebtPerFrame = 8.0;

 private:
  void RunFrame(double now);

  TClock fClock;
  TSleep fSleep;
  double fProcessRate = 31.0;
  int fMaxFps = 30;
  bool fEnabled = false;
  bool fStarted = false;
  double fLastFrame = 0;  // when the last frame ran
  double fDebt = 0;
  int fFrameRate = 0;
  int fFramesThisSecond = 0;
  double fSecondStart = 0;
};

}  // namespace plat
