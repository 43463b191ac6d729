// fuzz-seeds OUT_DIR EXAMPLES_DIR
//
// Writes the seed inputs of every fuzz target from real files, one folder per
// target under OUT_DIR: a saved game of a small scenario zoo and of a new zoo
// (as a file and as header + unpacked body), settings.dat and gameplay.dat as
// the game writes them, the smallest content archives, every species, zoo
// object and people definition file of the content, the dictionary files and
// name lists, and the example scenarios (all but the big zoo). The content is
// read from FuzzDataDir().
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/gameplay_file.h"
#include "core/settings.h"
#include "fuzz_targets.h"
#include "platform/archive.h"
#include "scenario.h"
#include "shell/render_scene.h"
#include "world/missions.h"
#include "world/new_zoo.h"
#include "world/save_game.h"
#include "core/zlib_stream.h"

namespace fs = std::filesystem;

namespace {

fs::path gOut;
int gWritten = 0;

void Write(const std::string& target, const std::string& name, uint8_t prefix, bool withPrefix,
           const std::vector<uint8_t>& bytes) {
  const fs::path dir = gOut / target;
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  if (withPrefix) out.put(static_cast<char>(prefix));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ++gWritten;
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The zoo as a save file, and as header + unpacked body.
void WriteSave(const std::string& name) {
  const std::vector<uint8_t> file = BuildSaveFile();
  Write("save", name + ".dat", 0, true, file);
  TSaveCheck check;
  if (!CheckSaveBytes(file, check)) return;
  std::vector<uint8_t> open(file.begin(), file.begin() + kSaveHeaderSize);
  std::vector<uint8_t> body;
  std::string error;
  if (!ZlibDecompress(file, kSaveHeaderSize, 64u << 20, body, error)) return;
  open.insert(open.end(), body.begin(), body.end());
  Write("save", name + "-open.bin", 1, true, open);
}

// The file records of an archive: definition files with the prefix of their kind.
void WriteDefinitions(const plat::TArchive* archive, uint8_t kind, const std::string& stem) {
  if (!archive) return;
  std::vector<uint8_t> bytes;
  for (int r = 0; r < archive->RecordCount(); ++r) {
    if (archive->Type(r) != plat::RecordKind::File || !archive->Read(r, bytes)) continue;
    Write("definitions", stem + "-" + archive->Key(r), kind, true, bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz-seeds OUT_DIR EXAMPLES_DIR\n");
    return 2;
  }
  gOut = argv[1];
  const fs::path examples = argv[2];
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path data = FuzzDataDir();

  // Settings and gameplay as the game writes them.
  Write("settings", "default.dat", 0, false, EncodeSettingsFile(DefaultSettings(), 0));
  TSettings chosen = DefaultSettings();
  chosen.language.Set("eng");
  chosen.windowWidth = 1280;
  chosen.windowHeight = 800;
  Write("settings", "chosen.dat", 0, false, EncodeSettingsFile(chosen, 0));
  TGameplayTable table;
  for (int d = 0; d < 3; ++d) table[static_cast<size_t>(d)] = DefaultGameplayRecord(d);
  Write("gameplay", "builtin.dat", 0, false, EncodeGameplayFile(table));

  // Dictionaries and name lists.
  for (const auto& entry : fs::recursive_directory_iterator(data / "text"))
    if (entry.is_regular_file())
      Write("dictionary", entry.path().parent_path().filename().string() + "-" + entry.path().filename().string(),
            0, false, ReadFile(entry.path()));

  // The smallest archives (the fuzzer works best on short inputs).
  std::vector<fs::path> archives;
  for (const auto& entry : fs::recursive_directory_iterator(data))
    if (entry.is_regular_file() && entry.path().extension() == ".asvf") archives.push_back(entry.path());
  std::sort(archives.begin(), archives.end(),
            [](const fs::path& a, const fs::path& b) { return fs::file_size(a) < fs::file_size(b); });
  for (size_t i = 0; i < archives.size() && i < 3; ++i)
    Write("archive", archives[i].filename().string(), 0, false, ReadFile(archives[i]));

  // Scenarios.
  for (const auto& entry : fs::directory_iterator(examples))
    if (entry.path().extension() == ".json" && entry.path().filename() != "big-zoo.json")
      Write("scenario", entry.path().filename().string(), 0, false, ReadFile(entry.path()));

  // The content: definition files, and saved games of a new zoo and of the
  // first example with animals.
  THeadlessZoo zoo;
  THeadlessZooOptions options;
  options.dataDir = data.string();
  options.width = 320;
  options.height = 240;
  options.seed = 0;
  std::string error;
  if (!zoo.Open(options, error)) {
    std::fprintf(stderr, "fuzz-seeds: %s\n", error.c_str());
    return 1;
  }
  for (size_t i = 0; i < AnimalDefs.size(); ++i)
    WriteDefinitions(AnimalDefs[i].MediaFile.get(), 0, "species" + std::to_string(i));
  for (size_t i = 0; i < ZooObjectFiles.size(); ++i)
    WriteDefinitions(ZooObjectFiles[i].MediaFile.get(), 1, "objects" + std::to_string(i));
  for (size_t i = 0; i < PeopleFiles.size(); ++i)
    WriteDefinitions(PeopleFiles[i].MediaFile.get(), 2, "people" + std::to_string(i));

  WriteSave("new-zoo");
  TScenario scenario;
  TToolError failure;
  if (ReadScenarioFile((examples / "first-animals.json").string(), scenario, failure)) {
    GiveWelcome();
    if (ApplyScenario(scenario, failure)) WriteSave("first-animals");
  }
  // The smallest map a game makes: a save a thirtieth the size, so the save
  // target runs many times faster from it.
  TGameplayTable smallMap{GameplayParams[0], GameplayParams[1], GameplayParams[2]};
  for (GameplayRecord& record : smallMap) {
    record.SetInt(gp::MapMaxX, 30);
    record.SetInt(gp::MapMaxY, 30);
  }
  TNewGameSettings small;
  small.seed = 1;
  small.freePlay = true;
  small.gameplay = smallMap;
  StartHeadlessGame(small);
  WriteSave("small-zoo");
  std::printf("fuzz-seeds: %d seeds in %s\n", gWritten, gOut.string().c_str());
  return 0;
}
