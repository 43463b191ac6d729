#include "fuzz_targets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/gameplay_file.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/translate.h"
#include "core/zlib_stream.h"
#include "platform/archive.h"
#include "scenario.h"
#include "shell/render_scene.h"
#include "world/invariants.h"
#include "world/missions.h"
#include "world/new_zoo.h"
#include "world/save_game.h"
#include "world/zoo_clock.h"

#ifndef FAUNORA_FUZZ_DATA_DIR
#define FAUNORA_FUZZ_DATA_DIR "DATA"
#endif

namespace fs = std::filesystem;

namespace {

// A reader took input it should have refused, or refused what it had
// accepted a moment before: stop here so that the input is kept.
[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::abort();
}

std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) {
  return std::vector<uint8_t>(data, data + size);
}

// The game's content and a zoo to load into, opened on first use and kept for
// the whole run (loading the content takes seconds). It is never freed: the
// GUI's own statics are made while it opens, so they would be gone before it
// at exit.
THeadlessZoo& Zoo() {
  static THeadlessZoo* zoo = nullptr;
  if (!zoo) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    zoo = new THeadlessZoo();
    THeadlessZooOptions options;
    options.dataDir = FuzzDataDir();
    options.width = 320;
    options.height = 240;
    options.seed = 0;
    std::string error;
    if (!zoo->Open(options, error)) Broken("the content cannot be loaded: " + error);
  }
  return *zoo;
}

// A few seconds of the zoo's clock, as the game runs them.
void RunSomeSteps() {
  for (int i = 0; i < 31; ++i) ProcessStep();
  ZooFrameChecks();
}

std::string ScratchFile() {
  static const std::string path =
      (fs::temp_directory_path() / ("faunora-fuzz-" + std::to_string(getpid()) + ".dat")).string();
  return path;
}

}  // namespace

std::string FuzzDataDir() {
  const char* env = std::getenv("FAUNORA_DATA_DIR");
  return env && *env ? env : FAUNORA_FUZZ_DATA_DIR;
}

std::vector<uint8_t> SaveFileOfFuzzInput(const uint8_t* data, size_t size) {
  if (size < 1) return {};
  if (data[0] % 2 == 0) return Bytes(data + 1, size - 1);
  // The header, then the body as it is before packing: the mutations reach the
  // blocks instead of breaking the stream.
  if (size < 1 + kSaveHeaderSize) return Bytes(data + 1, size - 1);
  std::vector<uint8_t> file(data + 1, data + 1 + kSaveHeaderSize);
  const std::vector<uint8_t> packed =
      ZlibCompress(data + 1 + kSaveHeaderSize, size - 1 - kSaveHeaderSize);
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

int FuzzSave(const uint8_t* data, size_t size) {
  Zoo();
  const std::vector<uint8_t> bytes = SaveFileOfFuzzInput(data, size);
  TSaveCheck check;
  if (!CheckSaveBytes(bytes, check)) return 0;
  {
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  TSaveProblem problem;
  if (!LoadGame(ScratchFile(), problem)) Broken("the checks passed a file the load refused: " + problem.detail);
  // A file the checks take gives a zoo whose records agree with each other.
  if (const std::string broken = FirstBrokenInvariant(); !broken.empty())
    Broken("the checks passed a file whose zoo is broken: " + broken);
  GameInProgress = true;
  RunSomeSteps();
  // Whatever was loaded and run must save into a file the game takes back.
  TSaveCheck again;
  if (!CheckSaveBytes(BuildSaveFile(), again)) Broken("the loaded zoo saves a file it refuses: " + again.problem.detail);
  return 0;
}

int FuzzSettings(const uint8_t* data, size_t size) {
  TSettings settings = DefaultSettings();
  std::string error;
  if (!DecodeSettingsFile(Bytes(data, size), settings, error)) return 0;
  if (settings.soundVolume > 100 || settings.musicVolume > 100 || settings.fullScreen > 1 ||
      settings.confirmWindows > 1 || settings.hintsOff > 1)
    Broken("settings.dat was read with values out of range");
  (void)settings.language.Get();
  TSettings again = DefaultSettings();
  if (!DecodeSettingsFile(EncodeSettingsFile(settings, 0), again, error)) Broken("settings written are refused: " + error);
  return 0;
}

int FuzzGameplay(const uint8_t* data, size_t size) {
  TGameplayTable table;
  DecodeGameplayFile(Bytes(data, size), table);
  for (const GameplayRecord& record : table)
    for (int i = 0; i < static_cast<int>(sizeof(GameplayRecord) / 4); ++i) {
      uint32_t raw;
      std::memcpy(&raw, reinterpret_cast<const uint8_t*>(&record) + 4 * i, 4);
      if (!GameplayValueAllowed(i, raw)) Broken("gameplay.dat was read with entry " + std::to_string(i) + " out of range");
    }
  return 0;
}

int FuzzArchive(const uint8_t* data, size_t size) {
  plat::TArchive archive;
  std::string error;
  if (!archive.OpenMemory(Bytes(data, size), "fuzz.asvf", error)) return 0;
  std::vector<uint8_t> record;
  std::string text;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    (void)archive.Type(i);
    if (archive.IndexOf(archive.Key(i)) < i) Broken("IndexOf missed the last record of a key");
    archive.Read(i, record, &error);
    archive.ReadText(i, text, &error);
  }
  return 0;
}

int FuzzDefinitions(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::vector<std::string> lines = DecodeTextLines(Bytes(data + 1, size - 1));
  ResetDefinitions();
  TDefIssues issues;
  switch (data[0] % 3) {
    case 0: {
      AnimalDefs.resize(1);
      ResetAnimalData(0);
      for (int kind = skMale; kind <= skCub; ++kind) {
        ParseAnimalFile(lines, kind, 0, &issues, "fuzz");
        MergeSpeciesContinent(0);
      }
      DeriveAnimalData(0);
      AddSpeciesTranslationFallbacks(0);
      break;
    }
    case 1: {
      ZooObjectDefs.emplace_back();
      ParseZooObjectFile(lines, 0, &issues, "fuzz");
      MergeZooObjectContinent(0);
      AdjustZooObjectModY([](const std::string&) { return 64; });
      break;
    }
    default:
      PeopleDefs.emplace_back();
      ParsePeopleFile(lines, 0, &issues, "fuzz");
      break;
  }
  std::string message;
  CheckContent(message);
  ComputePrices();
  ResetDefinitions();
  return 0;
}

int FuzzDictionary(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = DecodeTextLines(Bytes(data, size));
  TTranslate dictionary;
  dictionary.AddDictionaryLines(lines);
  for (const std::string& line : lines) {
    (void)dictionary.GetTR(line);
    (void)dictionary.GetTRh(line);
  }
  // The same lines as the four name lists, dealt out in turn.
  std::vector<std::string>* lists[] = {&dictionary.FNames1, &dictionary.FNames2, &dictionary.FNames3,
                                       &dictionary.FNames4};
  for (size_t i = 0; i < lines.size(); ++i) lists[i % 4]->push_back(lines[i]);
  for (int i = 0; i < 4; ++i) {
    (void)dictionary.GetName0();
    (void)dictionary.GetName1();
    (void)dictionary.GetName2();
    (void)dictionary.GetName3();
    (void)dictionary.GetForename(i % 2 == 0);
  }
  for (const std::string& line : lines) (void)Utf8Length(line);
  return 0;
}

int FuzzScenario(const uint8_t* data, size_t size) {
  const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  TScenario scenario;
  std::string error;
  if (!ParseScenario(j, scenario, error)) return 0;
  Zoo();
  TNewGameSettings game;
  game.seed = 0;
  StartHeadlessGame(game);
  GiveWelcome();
  TToolError failure;
  ApplyScenario(scenario, failure);
  RunSomeSteps();
  return 0;
}
