// faunora-tool save-info FILE [--json] [--data DIR]
//
// Reads a saved game through the game's own checks (the first pass of a load,
// against the installed content) and prints one JSON object: version,
// gameTime, mission, money, mapSize [x, y] (cells), the count of every block,
// valid, and problem (the first problem found, or null). Exit codes: 0 a valid
// file, 4 a refused or unreadable one (the object is printed all the same,
// valid false, and the problem goes to standard error too), 1 the content the
// checks need cannot be loaded, 2 bad arguments.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command.h"
#include "core/game_state.h"
#include "shell/headless.h"
#include "shell/resources.h"
#include "world/save_game.h"
#include "world/zoo_lists.h"
#include "zoo_run.h"

namespace {

int Usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "save-info: %s\n", problem.c_str());
  std::fprintf(stderr, "usage: faunora-tool save-info FILE [--json] [--data DIR]\n");
  return 2;
}

int RunSaveInfo(const std::vector<std::string>& args) {
  std::string file, dataDir = "DATA";
  bool compact = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--json") {
      compact = true;
    } else if (a == "--data") {
      if (i + 1 >= args.size()) return Usage("--data needs a value");
      dataDir = args[++i];
    } else if (!a.empty() && a[0] == '-') {
      return Usage("unexpected argument " + a);
    } else if (file.empty()) {
      file = a;
    } else {
      return Usage("one saved game at a time");
    }
  }
  if (file.empty()) return Usage("the saved game FILE is missing");

  std::string error;
  THeadlessContent content;
  if (!content.Load(dataDir, 1024, 768, true, error)) {
    std::fprintf(stderr, "save-info: %s\n", error.c_str());
    return 1;
  }
  // The ground pictures are looked up as the game's sprite engine finds them.
  TZooLists lists;
  lists.Attach(ContentImages.get());

  TSaveCheck check;
  const bool valid = CheckSaveFile(file, check);
  nlohmann::json blocks = nlohmann::json::object();
  for (int b = 0; b < sbBlockCount; ++b) blocks[kSaveBlockNames[b]] = check.counts[b];
  nlohmann::json out;
  out["version"] = check.header.version;
  out["gameTime"] = SaveHeaderUsable(check.header) ? nlohmann::json(FormatTime(check.header.gameTime)) : nlohmann::json();
  out["mission"] = static_cast<int>(check.header.mission);
  if (valid) {
    out["money"] = static_cast<int32_t>(check.state.money);
    out["mapSize"] = {static_cast<int32_t>(check.state.mapMaxX) + 1, static_cast<int32_t>(check.state.mapMaxY) + 1};
  } else {
    out["money"] = nullptr;
    out["mapSize"] = nullptr;
  }
  out["blocks"] = blocks;
  out["valid"] = valid;
  out["problem"] = valid ? nlohmann::json() : nlohmann::json(check.problem.Text());
  std::printf("%s\n", out.dump(compact ? -1 : 2).c_str());
  if (!valid) {
    std::fprintf(stderr, "save-info: %s refused: %s\n", file.c_str(), check.problem.Text().c_str());
    return 4;
  }
  return 0;
}

FaunoraToolCommand gSaveInfo("save-info", "save-info FILE [--json] [--data DIR]", RunSaveInfo);

}  // namespace
