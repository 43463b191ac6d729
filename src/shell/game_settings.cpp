#include "shell/game_settings.h"

#include "audio/sound.h"
#include "core/definitions.h"
#include "core/gameplay_file.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "gui/gui_draw.h"
#include "platform/messagebox.h"

void ApplySettings() {
  GuiConfirmWindowsOn = Settings.confirmWindows != 0;
  if (Gui) Gui->showHint = Settings.hintsOff == 0;
  MusicVolumeChanged();
}

void ApplyLanguage() {
  Translator.Init();
  Translator.LoadDictionary(Translator.GetLangID(Settings.language.Get()));
  for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i) AddSpeciesTranslationFallbacks(i);
}

bool SaveSettings() {
  std::string error;
  if (WriteSettings(SettingsFileName(), error)) return true;
  plat::ShowMessageBox(plat::TMessageKind::Warning, "Faunora",
                       "The settings cannot be saved: " + error + ".\nThey stay in use until the game ends.");
  return false;
}

std::string LoadSettingsAtStartup() {
  std::string problems;
  ReadSettings(SettingsFileName(), problems);
  // A missing gameplay.dat is the usual case: the built-in table.
  const TGameplayReadResult gameplay = ReadGameplay(UserDir + "gameplay.dat");
  if (gameplay.state != TGameplayFileState::Missing && !gameplay.message.empty())
    problems += (problems.empty() ? "" : "\n") + gameplay.message;
  return problems;
}
