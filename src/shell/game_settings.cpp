/*
 * Keeps the live Settings in step with the screen, the translator and settings.dat. gOnDisk
 * mirrors the file as it was last read or written successfully. That lets SaveSettingsIfChanged
 * skip a write by comparing the raw bytes, and a failed write leaves Settings counted as changed.
 * SetFullScreen switches the device first and records and saves the choice only when the switch
 * works. LoadSettingsAtStartup sets gOnDisk from the file it has just read.
 */
#include "shell/game_settings.h"

#include <algorithm>
#include <cstring>

#include "audio/sound.h"
#include "core/definitions.h"
#include "core/gameplay_file.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "gui/gui_draw.h"
#include "platform/device.h"
#include "platform/messagebox.h"
#include "shell/app.h"

namespace {

// What settings.dat holds as far as this run knows: read at start-up, then
// every successful write.
TSettings gOnDisk = DefaultSettings();

}  // namespace

void ApplySettings() {
  GuiConfirmWindowsOn = Settings.confirmWindows != 0;
  // Without Gui the hint option stays unapplied until ApplySettings runs again.
  if (Gui) Gui->showHint = Settings.hintsOff == 0;
  MusicVolumeChanged();
}

void ApplyLanguage() {
  Translator.Init();
  Translator.LoadDictionary(Translator.GetLangID(Settings.language.Get()));
  // Fallbacks are added after the dictionary loads, for every species index from 0 to
  // AnimalDefs.size() - 1.
  for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i) AddSpeciesTranslationFallbacks(i);
}

bool SaveSettings() {
  std::string error;
  if (WriteSettings(SettingsFileName(), error)) {
    // gOnDisk is updated only on success, so after a failure the next SaveSettingsIfChanged tries
    // again.
    gOnDisk = Settings;
    return true;
  }
  plat::ShowMessageBox(plat::TMessageKind::Warning, "Faunora",
                       "The settings cannot be saved: " + error + ".\nThey stay in use until the game ends.");
  return false;
}

bool SaveSettingsIfChanged() {
  // The whole struct is compared byte for byte against the last known contents of the file.
  if (std::memcmp(&Settings, &gOnDisk, sizeof Settings) == 0) return true;
  return SaveSettings();
}

plat::TPoint WindowedSize(const TSettings& settings, plat::TPoint desktop) {
  // Saved 0 x 0 falls back to the minimum. Saved 3000 x 900 on a 1920 x 1080 desktop becomes 1920
  // x 900, and each side is then raised to at least the minimum, even on a smaller desktop.
  int width = settings.windowWidth > 0 ? settings.windowWidth : kMinClientWidth;
  int height = settings.windowHeight > 0 ? settings.windowHeight : kMinClientHeight;
  if (desktop.x > 0 && desktop.y > 0) {
    width = std::min(width, desktop.x);
    height = std::min(height, desktop.y);
  }
  return {std::max(width, kMinClientWidth), std::max(height, kMinClientHeight)};
}

void RememberWindowSize(int width, int height) {
  // Sizes taken while in full screen and values out of range (zero, negative or above
  // kMaxWindowSide) are not kept, so the stored size stays the last windowed one.
  if (Settings.fullScreen || width <= 0 || height <= 0 || width > kMaxWindowSide || height > kMaxWindowSide)
    return;
  Settings.windowWidth = width;
  Settings.windowHeight = height;
}

bool SetFullScreen(bool on) {
  plat::TDevice* device = MainDevice;
  // With no device, a headless device or no change of mode there is nothing to switch, but the
  // option is still stored and saved below.
  if (device && !device->Headless() && device->FullScreen() != on) {
    // The size of the window is kept before it covers the screen, and it
    // comes back at that size.
    if (on) RememberWindowSize(device->Width(), device->Height());
    // Desktop (0, 0) means the desktop size is unknown, so only the saved size and the minimum
    // apply.
    const plat::TPoint size = WindowedSize(Settings, {0, 0});
    std::string error;
    if (!device->SetFullScreen(on, size.x, size.y, error)) {
      plat::ShowMessageBox(plat::TMessageKind::Warning, "Faunora", error + ".");
      return false;
    }
  }
  Settings.fullScreen = on ? 1 : 0;
  // The result of the save is ignored: the switch stands even when settings.dat cannot be written.
  SaveSettings();
  return true;
}

bool ToggleFullScreen() {
  return SetFullScreen(Settings.fullScreen == 0);
}

std::string LoadSettingsAtStartup() {
  std::string problems;
  ReadSettings(SettingsFileName(), problems);
  // gOnDisk is taken after ReadSettings, so later comparisons are made against what the file held.
  gOnDisk = Settings;
  // A missing gameplay.dat is the usual case: the built-in table.
  const TGameplayReadResult gameplay = ReadGameplay(UserDir + "gameplay.dat");
  if (gameplay.state != TGameplayFileState::Missing && !gameplay.message.empty())
    problems += (problems.empty() ? "" : "\n") + gameplay.message;
  return problems;
}
