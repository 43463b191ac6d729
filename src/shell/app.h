// The main window and the program's life: start-up in the documented order, the
// window timers, the render frame (TimerEvent) with its process events, resize,
// the splash sequence and shutdown with the autosave.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/game_state.h"
#include "shell/game_notices.h"
#include "world/zoo_lists.h"

class TGUI;
class TGUIObject;

namespace plat {
class TDevice;
class TTimer;
struct TEvent;
}  // namespace plat

// Smallest client area of the main window.
constexpr int kMinClientWidth = 1024;
constexpr int kMinClientHeight = 768;

struct TClientSize {
  int width;
  int height;
};
// A client area smaller than 1024 x 768 is set back to that size per side.
TClientSize ClampClientSize(int width, int height);

// A window timer: fires onTick every interval ms while enabled. Time comes from
// the caller, so tests can run timers without waiting.
class TWindowTimer {
 public:
  TWindowTimer(int intervalMs, bool enabled) : fInterval(intervalMs), fEnabled(enabled) {}
  std::function<void()> onTick;
  int Interval() const { return fInterval; }
  bool Enabled() const { return fEnabled; }
  // (Re)starts the interval at nowMs when turned on.
  void SetEnabled(bool on, double nowMs);
  // Runs onTick when the interval has passed (once per call at most).
  void Poll(double nowMs);

 private:
  int fInterval;
  bool fEnabled;
  double fStart = 0;
};

// The splash pictures: 15 s each while the splash timer runs; a mouse-down
// moves on at once. SplashIndex is -1 when no splash is shown.
class TSplashSequence {
 public:
  static constexpr int kIntervalMs = 15000;
  TSplashSequence();
  // Starts showing SplashImages from the first (nothing when there are none).
  void Start(double nowMs);
  // Next picture; after the last, SplashIndex -1 and the timer stops.
  void Advance(double nowMs);
  bool Running() const { return fTimer.Enabled(); }
  void Poll(double nowMs) { fTimer.Poll(nowMs); }

 private:
  TWindowTimer fTimer;
  double fNow = 0;
};

class TMain {
 public:
  TMain();
  ~TMain();

  // Program entry after the application is initialised: start-up sequence and
  // the message loop. Returns the exit code.
  int Run();

  // Start-up sequence (main window creation). False when the window cannot be
  // made; the reason is in error. When the player closes the language window
  // instead of choosing, it stops there with Quitting() set.
  bool Create(std::string& error);

  // --- Platform callbacks -------------------------------------------------------
  void OnPlatformCreate();
  void OnPlatformDestroy() {}
  void OnDeviceInit() {}
  void OnDeviceCreate();
  void OnTimerReset();
  void TimerEvent();  // one render frame (the first one connects the platform)
  // The frame's work after connecting: dead sprites, view and HUD, map layers,
  // screen, due process events, modal checks.
  void RunFrame();
  void ProcessEvent();  // one process event (1, 5 or 50 steps), then the day/night music check
  void OnSplashTimer();

  // --- The toolkit's sounds (assigned to Gui when it is made) --------------------
  void Sound_ButtonClick(TGUIObject* sender);   // a button's click sound by its ClickSound
  void Sound_WindowAppear(TGUIObject* sender);  // a window's appear sound by its AppearSound

  // --- Window events ------------------------------------------------------------
  void HandleWindowEvent(const plat::TEvent& event);
  void OnResize(int width, int height);
  // Closing the window: autosave a game in progress, then quit; when the
  // autosave fails the window stays and the main menu asks whether to quit.
  void OnClose();
  // The main menu's quit question confirmed: as closing the window.
  void QuitConfirmed();
  // Frees the platform objects (ignoring failures) at the very end.
  void OnDestroy();

  // Uses a device made by the caller (tests: a headless one) as the main window.
  void AttachDevice(std::unique_ptr<plat::TDevice> device);

  // The day close: frames stop, one frame shows the closed day, and frames
  // resume a second later.
  void DayCloseFrame();

  bool Connected() const { return fConnected; }
  TZooLists& Zoo() { return fZoo; }
  bool Quitting() const { return fQuit; }
  plat::TDevice* Device() const { return fDevice.get(); }
  plat::TTimer& FrameTimer() { return *fFrameTimer; }
  TSplashSequence& Splash() { return fSplash; }
  TWindowTimer& WaitTimer() { return fWaitTimer; }
  TWindowTimer& RefreshTimer() { return fRefreshTimer; }
  double NowMs() const;

  // Frames counted for the log.
  int FramesThisSecond = 0;
  int FramesLastSecond = 0;

 private:
  void CreateSpriteEngines();
  void BuildGui();
  // Slot 1 before the program ends; false when it failed and the player is
  // asked first (the program then goes on).
  bool Autosave();
  void PollWindowTimers();

  TZooLists fZoo;
  TGameNotices fNotices{this};
  std::unique_ptr<TGUI> fGui;  // the GUI this window made (tests may bring their own)

  std::unique_ptr<plat::TDevice> fDevice;
  std::unique_ptr<plat::TTimer> fFrameTimer;
  TWindowTimer fWaitTimer{1000, false};
  TWindowTimer fRefreshTimer{1000, false};
  TSplashSequence fSplash;
  bool fConnected = false;
  bool fQuit = false;
  bool fDestroyed = false;
  int fLastFrameSecond = 255;
};

// The single main window instance (nullptr outside Run / tests).
extern TMain* MainHandlers;

// Main-window start-up steps that need no window: user folder, log, random
// seed, settings and gameplay table, the zoo's lists (zoo), globals. Used by
// Create and by tests. problems (when given) receives what was wrong with the
// settings or gameplay file, empty when nothing was.
void StartupGlobals(TZooLists& zoo, std::string* problems = nullptr);

// The content check made before any window opens: DATA/ is looked for in the
// working folder, beside the executable and in ../share/faunora from it, and
// ResourceRoot becomes the first folder that holds the main archive. False
// with the message naming every place looked in when none does.
bool ContentPresent(std::string& message);
