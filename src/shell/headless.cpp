/*
 * Loads the game's content for a run without a window. THeadlessContent checks that the given
 * folder is named DATA and points ResourceRoot at the folder that holds it. It then creates a
 * headless device and runs LoadHeadlessContent on it. loaded_ records whether there are resources
 * to release, so Free and the destructor can both run without freeing twice.
 */
#include "shell/headless.h"

#include <cstdint>
#include <filesystem>

#include "core/game_state.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "shell/resources.h"

namespace fs = std::filesystem;

THeadlessContent::~THeadlessContent() {
  Free();
}

bool THeadlessContent::Load(const std::string& dataFolder, int width, int height, bool translations,
                            std::string& error) {
  // The game's loader reads <root>/DATA/...
  std::error_code ec;
  // Making the path absolute and normalised lets "x/DATA" and "x/./DATA" compare alike.
  const fs::path dataPath = fs::absolute(dataFolder, ec).lexically_normal();
  if (ec || !fs::is_directory(dataPath, ec)) {
    error = "no content folder " + dataFolder;
    return false;
  }
  // A trailing separator leaves the filename empty ("/x/DATA/" gives ""), so in that case the name
  // is taken from the parent path.
  if ((dataPath.filename().empty() ? dataPath.parent_path().filename() : dataPath.filename()) != "DATA") {
    error = "the content folder must be named DATA (" + dataFolder + ")";
    return false;
  }
  ResourceRoot =
      (dataPath.filename().empty() ? dataPath.parent_path().parent_path() : dataPath.parent_path()).string();

  // Stops at the first step that fails, with its message in error, and loaded_ stays false.
  if (!device_.CreateHeadless(width, height, error) || !LoadHeadlessContent(device_, translations, error))
    return false;
  loaded_ = true;
  return true;
}

void THeadlessContent::Free() {
  if (!loaded_) return;
  loaded_ = false;
  FreeResources();
}

bool LoadHeadlessContent(plat::TDevice& device, bool translations, std::string& error) {
  CreateResourceLists(device);
  if (translations) {
    Translator.rootFolder = ResourceRoot;
    Translator.Init();
    if (!Translator.LanguageList.empty()) {
      // The language Settings name (a tool's --language), else the default one.
      int lang = Translator.GetLangID(Settings.language.Get());
      if (lang < 0) lang = Translator.GetLangID(Translator.defaultLanguage);
      // An unknown language name falls back to the default language, and if that is unknown too,
      // to index 0.
      Translator.LoadDictionary(lang < 0 ? 0 : lang);
    }
  }
  // The archives open before the content loads, and && stops at the first failure.
  return OpenResourceArchives(error) && LoadContent(error);
}
