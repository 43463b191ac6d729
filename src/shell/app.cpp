#include "shell/app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "audio/sound.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/log.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/sprite_base.h"
#include "core/translate.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/images.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/sprites.h"
#include "platform/timer.h"
#include "core/game_hold.h"
#include "core/map.h"
#include "gui/gui.h"
#include "gui/gui_draw.h"
#include "panels/buy_panel.h"
#include "panels/dialogs.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "panels/map_displays.h"
#include "panels/status_panel.h"
#include "platform/fonts.h"
#include "shell/game_settings.h"
#include "shell/input.h"
#include "shell/language_window.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "shell/render.h"
#include "shell/resources.h"
#include "world/new_zoo.h"
#include "world/save_game.h"
#include "world/zoo_clock.h"

namespace fs = std::filesystem;

TMain* MainHandlers = nullptr;

namespace {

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
  std::error_code ec;
  const fs::path working = fs::current_path(ec);
  return LocateContent(ec ? std::string(".") : working.string(), plat::ExecutableFolder(), message);
}

void StartupGlobals(TZooLists& zoo, std::string* problems) {
  ResetGameStateForStartup();
  UserDir = FindUserDir();
  LogOpen("build 641");
  Randomize();
  // The options and the difficulty table (defaults for what is missing).
  const std::string optionProblems = LoadSettingsAtStartup();
  if (!optionProblems.empty()) LogLine(optionProblems);
  if (problems) *problems = optionProblems;
  zoo.AttachLists();
  ResetDefinitions();
  InitGlobals();
  ResetInputState();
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
  InstallSimNotify(&fNotices);
  InstallWorldNotify(&fNotices);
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
}

TMain::~TMain() {
  OnDestroy();
  InstallSimNotify(nullptr);
  InstallWorldNotify(nullptr);
  if (MainHandlers == this) MainHandlers = nullptr;
  if (GameTimer == fFrameTimer.get()) GameTimer = nullptr;
}

void TMain::DayCloseFrame() {
  fFrameTimer->SetEnabled(false);
  TimerEvent();
  fWaitTimer.SetEnabled(true, NowMs());
}

double TMain::NowMs() const {
  return SteadyMs();
}

bool TMain::Create(std::string& error) {
  // Per-user folder, log, random seed, settings, lists and globals. A settings
  // file that had to be replaced is told once.
  std::string problems;
  StartupGlobals(fZoo, &problems);
  if (!problems.empty()) plat::ShowMessageBox(plat::TMessageKind::Warning, "Faunora", problems);

  // Dictionary of the chosen language (with the language window when several
  // are installed and none is chosen yet); the choice is kept. A player who
  // closes the window instead of choosing ends the game there.
  Translator.rootFolder = ResourceRoot;
  std::string language = Settings.language.Get();
  switch (LoadStartLanguage(Translator, language)) {
    case TStartLanguage::Chosen:
      Settings.language.Set(language);
      SaveSettings();
      break;
    case TStartLanguage::Closed:
      fQuit = true;
      return true;
    case TStartLanguage::Loaded:
      break;
  }
  const std::string title = Translator.GetTR("[GAME title]");
  GuiConfirmWindowsOn = Settings.confirmWindows != 0;

  // Sound. Without it the game plays on silently; the player is told once.
  std::string audioMessage;
  if (!StartAudio(ResourceRoot, audioMessage)) {
    LogLine(audioMessage + " (" + AudioBinding().LastError() + ")");
    plat::ShowError("Faunora", audioMessage);
  }

  // The main window, hidden until the content is loaded: full screen or a
  // window as the settings say, the window at the size it had last time
  // (1024 x 768 the first time).
  plat::TDeviceOptions options;
  options.title = title;
  options.fullScreen = Settings.fullScreen != 0;
  const plat::TPoint windowSize = WindowedSize(Settings, plat::UsableDesktopSize());
  options.width = windowSize.x;
  options.height = windowSize.y;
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
  ClientWidth = fDevice->Width();
  ClientHeight = fDevice->Height();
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
  if (!fDevice || !ContentImages) return;
  fZoo.CreateEngines(ContentImages.get(), &fDevice->Canvas());
  const plat::TPoint pos = fDevice->WindowPosition();
  for (plat::TSpriteEngine* engine : {SpriteEngine, GroundEngine}) {
    engine->VisibleWidth = static_cast<float>(fDevice->Width());
    engine->VisibleHeight = static_cast<float>(fDevice->Height());
    engine->ScreenOffsetX = pos.x;
    engine->ScreenOffsetY = pos.y;
  }
}

// The GUI with the HUD on it.
void TMain::BuildGui() {
  if (Gui || !fDevice || !Fonts) return;
  fGui = std::make_unique<TGUI>(Fonts.get(), FontNormal < 0 ? 0 : FontNormal, &fDevice->Canvas());
  Gui = fGui.get();
  Gui->Images = GuiImages.get();
  Gui->ContentImages = ContentImages.get();
  Gui->ClientWidth = fDevice->Width();
  Gui->ClientHeight = fDevice->Height();
  Gui->Sound_ButtonClick = [this](TGUIObject* sender) { Sound_ButtonClick(sender); };
  Gui->Sound_WindowAppear = [this](TGUIObject* sender) { Sound_WindowAppear(sender); };
  ApplySettings();
  HudSetup(FontDigits < 0 ? 0 : FontDigits);
}

void TMain::Sound_ButtonClick(TGUIObject* sender) {
  if (auto* button = dynamic_cast<TGUIeButton*>(sender)) PlayButtonClickSound(button->ClickSound);
}

void TMain::Sound_WindowAppear(TGUIObject* sender) {
  if (auto* window = dynamic_cast<TGUIeWindow*>(sender)) PlayWindowAppearSound(window->AppearSound());
}

void TMain::OnDeviceCreate() {
  // The content, then the splash, the targets, the engines and the GUI; then
  // the main menu, and the window shows.
  ::OnDeviceCreate();
  if (SplashIndex == 0) fSplash.Start(NowMs());
  if (fDevice) CreateRenderTargets(*fDevice);
  CreateSpriteEngines();
  BuildGui();
  OpenMainMenu();
  if (fDevice) fDevice->Show();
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
  if (MainMenuRequested) OpenMainMenu();
  const bool menuOpen = MainMenuOpen();

  // Sound: slides move on, ended streams report.
  AudioUpdate();

  // 1. Dead sprites go.
  if (SpriteEngine) SpriteEngine->Dead();

  // 2. View and the map layers.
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
    if (ApproachZoom()) BackgroundDirty = true;
    ScrollByDrag();
    FadeMarkers(RealTimeNow());
    UpdateHudFigures();
    // The overlays follow the item being placed or moved, once per cell.
    if (HoverChanged && (PlaceObjectNum >= 0 || MovingZooObject >= 0)) {
      HoverChanged = false;
      RefreshOverlays();
    }
    UpdateMapDisplays();
    if (fDevice) RenderMapLayers(*fDevice);
  }

  // 3. GUI and the screen.
  if (fDevice) ComposeScreen(*fDevice);
  if (GroundEngine) GroundEngine->Dead();

  // 4. The process events that are due (not from the frame drawn inside a day close).
  if (!InDayClose()) fFrameTimer->Process();

  // 5.
  BackgroundDirty = false;

  // 6. The checks on the zoo while nothing holds the game.
  if (!menuOpen && !WindowHoldsGame() && MovingAnimal == -1 && MovingZooObject == -1) {
    UpdateHudButtons();
    ZooFrameChecks();
    if (!GameInProgress) OpenMainMenu();
  }
  // The quit question of the main menu was answered yes (the game was saved).
  if (MenuQuitRequested) {
    MenuQuitRequested = false;
    if (!fQuit) {
      SaveSettingsIfChanged();
      fQuit = true;
      LogClose();
    }
  }
  if (!menuOpen) {
    if (TGUIpInfoBox* box = MainInfoBox()) box->SetFlash();
    ShowResearchPanels(true);
  }
}

void TMain::ProcessEvent() {
  // After the steps the music follows the clock across 05:00 and 19:00.
  if (ProcessEventSteps() > 0) CheckDayNightMusic();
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
    case plat::TEventType::KeyDown:
      // Alt+Enter and F11 switch between full screen and a window; the GUI
      // and the map never see them (a held key switches once).
      if (IsFullScreenKey(event)) {
        if (!event.repeat) ToggleFullScreen();
        return;
      }
      break;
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
  DispatchInput(event);
  // The HUD's menu button asked for the main menu.
  if (MainMenuRequested) OpenMainMenu();
}

void TMain::OnResize(int width, int height) {
  const TClientSize size = ClampClientSize(width, height);
  if (!fDevice) return;
  if (size.width != width || size.height != height) fDevice->Resize(size.width, size.height);
  fDevice->UpdateClientSize();
  ClientWidth = fDevice->Width();
  ClientHeight = fDevice->Height();
  // A window's size is kept for the next start.
  if (!fDevice->FullScreen()) RememberWindowSize(ClientWidth, ClientHeight);
  // Recomputed here as well as at start-up, so the zoom steps keep centring
  // the view in a resized window.
  ScreenTilesX = fDevice->Width() / 64 + 1;
  ScreenTilesY = fDevice->Height() / 64 + 1;
  if (!fConnected) return;
  CreateRenderTargets(*fDevice);
  if (Gui) {
    Gui->ClientWidth = fDevice->Width();
    Gui->ClientHeight = fDevice->Height();
  }
  if (TGUIpInfoBox* box = MainInfoBox()) box->ResetData();
  // The status panel finds its place again beside the re-placed info box.
  StatusPanelChanged();
  const plat::TPoint pos = fDevice->WindowPosition();
  for (plat::TSpriteEngine* engine : {SpriteEngine, GroundEngine}) {
    if (!engine) continue;
    engine->VisibleWidth = static_cast<float>(fDevice->Width());
    engine->VisibleHeight = static_cast<float>(fDevice->Height());
    engine->ScreenOffsetX = pos.x;
    engine->ScreenOffsetY = pos.y;
  }
  BackgroundDirty = true;
  fRefreshTimer.SetEnabled(true, NowMs());
}

bool TMain::Autosave() {
  if (::Autosave()) return true;
  // The zoo would be lost: the program stays, and the main menu asks whether
  // to quit anyway (the player may save in another slot first).
  if (fConnected && Gui) {
    AskQuitWithoutAutosave();
    return false;
  }
  // No screen to ask on (and so no zoo shown): the player can only be told.
  plat::ShowMessageBox(plat::TMessageKind::Warning, "Faunora", Translator.GetTR("[MENU ERROR save failed]"));
  return true;
}

void TMain::OnClose() {
  if (fQuit) return;
  if (!Autosave()) return;
  SaveSettingsIfChanged();  // the window's size
  fQuit = true;
  LogClose();
}

void TMain::QuitConfirmed() {
  if (fQuit) return;
  if (!Autosave()) return;
  SaveSettingsIfChanged();
  fQuit = true;
  LogClose();
}

void TMain::OnDestroy() {
  if (fDestroyed) return;
  fDestroyed = true;
  try {
    fFrameTimer->SetEnabled(false);
    // The zoo goes before the engines and the content its sprites draw from.
    fZoo.Detach();
    if (fGui) {
      if (Gui == fGui.get()) {
        // Windows with a click blocker take it out while the GUI still stands
        // (a Vedar Aru message may be open when the game ends).
        CloseConfirmation();
        CloseMessageBox();
        // The menu's question stays open when the window closes on a failed
        // autosave.
        if (MenuMessageBox && Gui->Contains(MenuMessageBox)) Gui->Remove(MenuMessageBox);
        MenuMessageBox = nullptr;
        FreeHud();
        Gui = nullptr;
      }
      fGui.reset();
    }
    FreeResources();
    StopAudio();
    MainDevice = nullptr;
    if (fDevice) fDevice->Destroy();
    fDevice.reset();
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
  }
  OnDestroy();
  return 0;
}
