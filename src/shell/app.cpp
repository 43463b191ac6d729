#include "shell/app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/log.h"
#include "core/random.h"
#include "core/sprite_base.h"
#include "core/translate.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/images.h"
#include "platform/messagebox.h"
#include "platform/sprites.h"
#include "platform/timer.h"
#include "shell/language_window.h"
#include "shell/main_hooks.h"
#include "shell/main_loop.h"
#include "shell/resources.h"

namespace fs = std::filesystem;

TMain* MainHandlers = nullptr;

namespace {

template <typename F, typename... A>
void Call(const F& hook, A&&... args) {
  if (hook) hook(std::forward<A>(args)...);
}

double SteadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

int WallClockSecond() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count() % 60);
}

}  // namespace

TClientSize ClampClientSize(int width, int height) {
  return {width < kMinClientWidth ? kMinClientWidth : width,
          height < kMinClientHeight ? kMinClientHeight : height};
}

// --- Window timers ---------------------------------------------------------------

void TWindowTimer::SetEnabled(bool on, double nowMs) {
  if (on && !fEnabled) fStart = nowMs;
  if (on) fStart = nowMs;
  fEnabled = on;
}

void TWindowTimer::Poll(double nowMs) {
  if (!fEnabled || nowMs - fStart < fInterval) return;
  fStart = nowMs;
  if (onTick) onTick();
}

// --- Splash ------------------------------------------------------------------------

TSplashSequence::TSplashSequence() : fTimer(kIntervalMs, false) {
  fTimer.onTick = [this] { Advance(fNow); };
}

void TSplashSequence::Start(double nowMs) {
  fNow = nowMs;
  if (SplashImages.empty()) {
    SplashIndex = -1;
    fTimer.SetEnabled(false, nowMs);
    return;
  }
  SplashIndex = 0;
  fTimer.SetEnabled(true, nowMs);
}

void TSplashSequence::Advance(double nowMs) {
  fNow = nowMs;
  if (SplashIndex < 0) {
    fTimer.SetEnabled(false, nowMs);
    return;
  }
  ++SplashIndex;
  if (SplashIndex >= static_cast<int>(SplashImages.size())) {
    SplashIndex = -1;
    fTimer.SetEnabled(false, nowMs);
  } else {
    fTimer.SetEnabled(true, nowMs);  // the next picture gets its full time
  }
}

// --- Start-up ------------------------------------------------------------------------

bool ContentPresent(std::string& message) {
  const std::string path = ResourcePath("DATA/graphics/faunora.asvf");
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) return true;
  message = "Content data files missing: main archive (" + path + ").";
  return false;
}

void StartupGlobals() {
  ResetGameStateForStartup();
  UserDir = FindUserDir();
  LogOpen("build 641");
  Randomize();
  if (MainHooks.loadSettings)
    MainHooks.loadSettings();
  else
    ResetGameplayParams();
  Call(MainHooks.createGlobalLists);
  ResetDefinitions();
  InitGlobals();
  if (MainHooks.resetViewAndTool) MainHooks.resetViewAndTool();
  std::error_code ec;
  AutosaveExists = fs::exists(UserDir + "save01.dat", ec);
  SplashIndex = -1;
  MarkerBlinkStart = 0;
  MarkerAlpha = 0;
  GameState.difficulty = 1;
  GameState.freePlay = 0;
}

TMain::TMain() : fFrameTimer(std::make_unique<plat::TTimer>()) {
  MainHandlers = this;
  GameTimer = fFrameTimer.get();
  fFrameTimer->SetProcessRate(kProcessRate);
  fFrameTimer->SetMaxFPS(30);
  fFrameTimer->OnTimer = [this] { TimerEvent(); };
  fFrameTimer->OnProcess = [this] { ProcessEvent(); };
  fWaitTimer.onTick = [this] {
    fWaitTimer.SetEnabled(false, NowMs());
    fFrameTimer->SetEnabled(true);
    OnTimerReset();
  };
  fRefreshTimer.onTick = [this] {
    fRefreshTimer.SetEnabled(false, NowMs());
    BackgroundDirty = true;
  };
  DayCloseFrame.stopFrames = [this] { fFrameTimer->SetEnabled(false); };
  DayCloseFrame.drawOneFrame = [this] { TimerEvent(); };
  DayCloseFrame.resumeFramesLater = [this] { fWaitTimer.SetEnabled(true, NowMs()); };
}

TMain::~TMain() {
  OnDestroy();
  if (MainHandlers == this) MainHandlers = nullptr;
  if (GameTimer == fFrameTimer.get()) GameTimer = nullptr;
  DayCloseFrame = TDayCloseFrame{};
}

double TMain::NowMs() const {
  return SteadyMs();
}

bool TMain::Create(std::string& error) {
  // Per-user folder, log, random seed, settings, lists and globals.
  StartupGlobals();

  // Dictionary of the chosen language (with the language window when needed).
  if (MainHooks.loadLanguage) {
    MainHooks.loadLanguage();
  } else {
    // The language the settings name; the language window asks when several
    // are installed and none is named yet.
    Translator.rootFolder = ResourceRoot;
    std::string noSettings;
    std::string* language = MainHooks.settingsLanguage ? MainHooks.settingsLanguage() : nullptr;
    if (LoadStartLanguage(Translator, language ? *language : noSettings)) Call(MainHooks.saveSettings);
  }
  const std::string title = Translator.GetTR("[GAME title]");

  // Audio. A failure is reported and the game goes on without sound.
  if (MainHooks.initAudio) {
    std::string step;
    int code = 0;
    if (!MainHooks.initAudio(step, code)) {
      char text[160];
      std::snprintf(text, sizeof text, "%s fails, error code: %d", step.c_str(), code);
      plat::ShowError(title, text);
    }
  }

  // The main window, hidden until the content is loaded.
  plat::TDeviceOptions options;
  options.title = title;
  options.fullScreen = MainHooks.fullScreen ? MainHooks.fullScreen() : false;
  options.width = kMinClientWidth;
  options.height = kMinClientHeight;
  options.minWidth = kMinClientWidth;
  options.minHeight = kMinClientHeight;
  options.hidden = true;
  fDevice = std::make_unique<plat::TDevice>();
  if (!fDevice->Create(options, error)) {
    fDevice.reset();
    return false;
  }
  MainDevice = fDevice.get();
  fDevice->SetWindowPosition(0, 0);
  ScreenTilesX = fDevice->Width() / 64 + 1;
  ScreenTilesY = fDevice->Height() / 64 + 1;
  PngToCursor(ResourcePath("DATA/graphics/cursor.png"), 1, 4, 4);

  // One second later the frame timer starts; its first frame connects the platform.
  fWaitTimer.SetEnabled(true, NowMs());
  return true;
}

// --- Platform callbacks --------------------------------------------------------------

void TMain::OnPlatformCreate() {
  if (!fDevice) return;
  ::OnPlatformCreate(*fDevice);
  MainDevice = fDevice.get();
}

void TMain::CreateSpriteEngines() {
  delete SpriteEngine;
  delete GroundEngine;
  SpriteEngine = nullptr;
  GroundEngine = nullptr;
  if (!fDevice || !ContentImages) return;
  for (plat::TSpriteEngine** engine : {&SpriteEngine, &GroundEngine}) {
    *engine = new plat::TSpriteEngine(ContentImages.get(), &fDevice->Canvas());
    (*engine)->VisibleWidth = static_cast<float>(fDevice->Width());
    (*engine)->VisibleHeight = static_cast<float>(fDevice->Height());
    const plat::TPoint pos = fDevice->WindowPosition();
    (*engine)->ScreenOffsetX = pos.x;
    (*engine)->ScreenOffsetY = pos.y;
  }
}

void TMain::OnDeviceCreate() {
  ResourceHooks.startSplashTimer = [this] { fSplash.Start(NowMs()); };
  ResourceHooks.createSpriteEngines = [this] { CreateSpriteEngines(); };
  if (!ResourceHooks.mainMenuOpen && MainHooks.mainMenuOpen)
    ResourceHooks.mainMenuOpen = MainHooks.mainMenuOpen;
  if (!ResourceHooks.openMainMenu && MainHooks.openMainMenu)
    ResourceHooks.openMainMenu = MainHooks.openMainMenu;
  ResourceHooks.showMainWindow = [this] {
    if (fDevice) fDevice->Show();
  };
  ::OnDeviceCreate();
}

void TMain::AttachDevice(std::unique_ptr<plat::TDevice> device) {
  fDevice = std::move(device);
  MainDevice = fDevice.get();
}

void TMain::OnTimerReset() {
  fFrameTimer->Reset();
}

void TMain::OnSplashTimer() {
  fSplash.Advance(NowMs());
}

// --- The frame ---------------------------------------------------------------------

void TMain::TimerEvent() {
  if (!fConnected) {
    if (!fDevice) return;
    // The first frame connects the platform: archives, device, content.
    fConnected = true;
    OnPlatformCreate();
    OnDeviceInit();
    OnDeviceCreate();
  }
  RunFrame();
}

void TMain::RunFrame() {
  const bool menuOpen = MainHooks.mainMenuOpen && MainHooks.mainMenuOpen();

  // 1. Dead sprites go.
  if (SpriteEngine) SpriteEngine->Dead();

  // 2. View, HUD figures and the map layers.
  if (!menuOpen) {
    ++FramesThisSecond;
    const int second = WallClockSecond();
    if (second != fLastFrameSecond) {
      fLastFrameSecond = second;
      FramesLastSecond = FramesThisSecond;
      FramesThisSecond = 0;
      LogLine("TimerEvent |" + std::to_string(FramesLastSecond) + "TPS");
    }
    LogLine("TimerEvent |" + std::to_string(FramesLastSecond) + " |" +
            std::to_string(fFrameTimer->FrameRate()) + "FPS");
    if (MainHooks.approachZoom && MainHooks.approachZoom()) {
      Call(MainHooks.recentreView);
      BackgroundDirty = true;
    }
    Call(MainHooks.scrollByDrag);
    Call(MainHooks.fadeMarkers);
    Call(MainHooks.updateHudFigures);
    if (HoverChanged && (PlaceObjectNum >= 0 || MovingZooObject >= 0)) {
      HoverChanged = false;
      Call(MainHooks.refreshOverlays);
    }
    Call(MainHooks.updateMapDisplays);
    Call(MainHooks.renderMapLayers);
  }

  // 3. GUI and the screen.
  if (MainHooks.composeScreen) {
    MainHooks.composeScreen();
  } else if (fDevice) {
    fDevice->RenderBackBuffer([] {});
    fDevice->Present();
  }
  if (GroundEngine) GroundEngine->Dead();

  // 4. The process events that are due (not from the frame drawn inside a day close).
  if (!InDayClose()) fFrameTimer->Process();

  // 5.
  BackgroundDirty = false;

  // 6. Modal checks while the menu is closed.
  if (!menuOpen) {
    const bool modal = MainHooks.modalOpen && MainHooks.modalOpen();
    if (!modal && MovingAnimal == -1 && MovingZooObject == -1) {
      Call(MainHooks.updateHudButtons);
      Call(MainHooks.checkMission);
      Call(MainHooks.processZooEvents);
      if (!GameInProgress) {
        Call(MainHooks.openMainMenu);
      } else if (GameState.welcomeDone) {
        Call(MainHooks.checkZooClosure);
      }
    }
    Call(MainHooks.flashInfoBox);
    Call(MainHooks.showResearchPanels);
  }
}

void TMain::ProcessEvent() {
  ProcessEventSteps();
}

// --- Window events -------------------------------------------------------------------

void TMain::HandleWindowEvent(const plat::TEvent& event) {
  switch (event.type) {
    case plat::TEventType::Quit:
      OnClose();
      return;
    case plat::TEventType::WindowResized:
      OnResize(event.width, event.height);
      return;
    case plat::TEventType::MouseMove:
      MouseX = event.x;
      MouseY = event.y;
      break;
    case plat::TEventType::MouseDown:
      MouseX = event.x;
      MouseY = event.y;
      // While the splash runs a click only moves to the next picture.
      if (fSplash.Running()) {
        fSplash.Advance(NowMs());
        return;
      }
      break;
    default:
      break;
  }
  Call(MainHooks.dispatchInput, event);
}

void TMain::OnResize(int width, int height) {
  const TClientSize size = ClampClientSize(width, height);
  if (!fDevice) return;
  if (size.width != width || size.height != height) fDevice->Resize(size.width, size.height);
  fDevice->UpdateClientSize();
  ScreenTilesX = fDevice->Width() / 64 + 1;
  ScreenTilesY = fDevice->Height() / 64 + 1;
  if (!fConnected) return;
  Call(MainHooks.recreateRenderTargets);
  if (MainHooks.mainMenuOpen && MainHooks.mainMenuOpen()) Call(MainHooks.relayoutMainMenu);
  const plat::TPoint pos = fDevice->WindowPosition();
  for (plat::TSpriteEngine* engine : {SpriteEngine, GroundEngine}) {
    if (!engine) continue;
    engine->VisibleWidth = static_cast<float>(fDevice->Width());
    engine->VisibleHeight = static_cast<float>(fDevice->Height());
    engine->ScreenOffsetX = pos.x;
    engine->ScreenOffsetY = pos.y;
  }
  Call(MainHooks.resizeSpriteEngines, fDevice->Width(), fDevice->Height(), pos.x, pos.y);
  Call(MainHooks.relayoutInfoBox);
  BackgroundDirty = true;
  fRefreshTimer.SetEnabled(true, NowMs());
}

void TMain::Autosave() {
  if (GameInProgress && MainHooks.saveGame) MainHooks.saveGame(UserDir + "save01.dat");
}

void TMain::OnClose() {
  if (fQuit) return;
  Autosave();
  fQuit = true;
  LogClose();
}

void TMain::QuitConfirmed() {
  if (fQuit) return;
  Autosave();
  fQuit = true;
  LogClose();
}

void TMain::OnDestroy() {
  if (fDestroyed) return;
  fDestroyed = true;
  try {
    fFrameTimer->SetEnabled(false);
    delete SpriteEngine;
    delete GroundEngine;
    SpriteEngine = nullptr;
    GroundEngine = nullptr;
    FreeResources();
    MainDevice = nullptr;
    if (fDevice) fDevice->Destroy();
    fDevice.reset();
    Call(MainHooks.shutdownAudio);
  } catch (...) {
    // The program is ending; nothing left to save.
  }
}

void TMain::PollWindowTimers() {
  const double now = NowMs();
  fWaitTimer.Poll(now);
  fRefreshTimer.Poll(now);
  fSplash.Poll(now);
}

int TMain::Run() {
  std::string message;
  if (!ContentPresent(message)) FatalContentError(message);
  std::string error;
  if (!Create(error)) {
    plat::ShowFatal("Faunora", "The game window cannot be opened: " + error);
    return 1;
  }
  plat::TEvent event;
  while (!fQuit) {
    while (!fQuit && plat::PollEvent(event)) HandleWindowEvent(event);
    if (fQuit) break;
    PollWindowTimers();
    if (fFrameTimer->Enabled()) {
      fFrameTimer->Iterate();
    } else if (plat::WaitEvent(event, 5)) {
      HandleWindowEvent(event);
    }
    Call(MainHooks.updateAudio);
  }
  OnDestroy();
  return 0;
}
