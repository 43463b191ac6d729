// faunora-tool newzoo --difficulty 0|1|2 [--free-play] [--seed N] [--json] [--data DIR]
//
// Builds a new zoo headless on the content of DATA/ (the folder given with
// --data, else ./DATA) exactly as the game does when a new game starts, and
// prints one JSON object describing it: map size, difficulty, money, clock,
// mission, the zoo grounds, the gate, pathways, forest, cages and the species
// that can be bought at once. With --json the object is printed on one line,
// otherwise indented. The same seed gives the same zoo on every machine.
// --png FILE also draws the view the game opens on (ground, then everything
// standing on the map) into a 1024 x 768 picture.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command.h"
#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/sprite_base.h"
#include "platform/device.h"
#include "platform/images.h"
#include "platform/sprites.h"
#include "shell/headless.h"
#include "shell/resources.h"
#include "sim/cage.h"
#include "sim/zoo_object.h"
#include "world/map_object.h"
#include "world/new_zoo.h"
#include "world/placement.h"
#include "world/zoo_lists.h"
#include "zoo_run.h"

namespace {

nlohmann::json Describe() {
  using nlohmann::json;
  json out;
  // "+" copies the packed fields: the JSON values take references.
  out["mapMaxX"] = +GameState.mapMaxX;
  out["mapMaxY"] = +GameState.mapMaxY;
  out["difficulty"] = +GameState.difficulty;
  out["freePlay"] = GameState.freePlay != 0;
  out["money"] = +GameState.money;
  out["gameTime"] = FormatTime(GameState.gameTime);
  out["mission"] = +GameState.mission;

  int minX = -1, minY = -1, maxX = -1, maxY = -1;
  json gateCells = json::array(), forest = json::array();
  for (int x = 0; x < MapWidth(); ++x)
    for (int y = 0; y < MapHeight(); ++y) {
      const TMap& cell = ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
      if (cell.properties.soilProp == kSoilZoo) {
        if (minX < 0 || x < minX) minX = x;
        if (minY < 0 || y < minY) minY = y;
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
      }
      if (cell.MapObject && cell.MapObject->properties.gate) gateCells.push_back({x, y});
      if (cell.ZooObject && cell.ZooObject->properties.ZooObjectNum == ForestNum) forest.push_back({x, y});
    }
  out["grounds"] = {{"minX", minX}, {"minY", minY}, {"maxX", maxX}, {"maxY", maxY}};
  out["gateCells"] = gateCells;

  json pathways = json::array();
  if (PathwayList)
    for (const TZooObject* p : PathwayList->Items())
      pathways.push_back({{"x", +p->properties.mapX},
                          {"y", +p->properties.mapY},
                          {"pattern", p->PatternIndex},
                          {"mirrorX", p->MirrorX},
                          {"mirrorY", p->MirrorY}});
  out["pathways"] = pathways;
  out["forest"] = forest;

  json cages = json::array();
  if (CageList)
    for (int i = 0; i < CageList->Count(); ++i) {
      const TCage* cage = CageList->GetItem(i);
      int size = cage->properties.cageSize;
      if (cage->properties.cageID == 0) {
        // The zoo grounds are told by soilProp, not by cageID: their size is
        // the grounds outside every other cage.
        size = 0;
        for (const auto& column : ZooMap)
          for (const TMap& cell : column)
            size += cell.properties.soilProp != kSoilOutside && cell.properties.cageID == -1;
      }
      cages.push_back({{"id", +cage->properties.cageID},
                       {"name", cage->Name()},
                       {"soil", cage->properties.soilType.Get()},
                       {"fence", cage->properties.fenceTypeName.Get()},
                       {"size", size}});
    }
  out["cages"] = cages;

  json unlocked = json::array();
  for (const TAnimalLock& lock : AnimalLocks)
    if (lock.lockPercent[0] == 100) unlocked.push_back(lock.animalName.Get());
  out["unlockedSpecies"] = unlocked;
  return out;
}

int RunNewZoo(const std::vector<std::string>& args) {
  long long difficulty = -1, seed = -1;
  bool freePlay = false, compact = false;
  std::string data = "DATA", png;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--difficulty" && hasValue) {
      if (!ParseWholeNumber(args[++i], difficulty) || difficulty < 0 || difficulty > 2) {
        std::fprintf(stderr, "newzoo: --difficulty takes 0, 1 or 2\n");
        return 2;
      }
    } else if (a == "--seed" && hasValue) {
      if (!ParseWholeNumber(args[++i], seed) || seed < 0) {
        std::fprintf(stderr, "newzoo: --seed takes a whole number of at least 0\n");
        return 2;
      }
    } else if (a == "--data" && hasValue) {
      data = args[++i];
    } else if (a == "--png" && hasValue) {
      png = args[++i];
    } else if (a == "--free-play") {
      freePlay = true;
    } else if (a == "--json") {
      compact = true;
    } else {
      std::fprintf(stderr, "newzoo: unexpected argument %s\n", a.c_str());
      return 2;
    }
  }
  if (difficulty < 0) {
    std::fprintf(
        stderr,
        "usage: faunora-tool newzoo --difficulty 0|1|2 [--free-play] [--seed N] [--json] [--data DIR]\n");
    return 2;
  }

  std::string error;
  THeadlessContent content;
  if (!content.Load(data, 1024, 768, true, error)) {
    std::fprintf(stderr, "newzoo: %s\n", error.c_str());
    return 1;
  }
  plat::TDevice& device = content.Device();

  TZooLists zoo;
  zoo.Attach(ContentImages.get());
  TNewGameSettings game;
  game.difficulty = static_cast<int>(difficulty);
  game.freePlay = freePlay;
  game.seed = seed;
  StartHeadlessGame(game);
  const nlohmann::json out = Describe();
  std::printf("%s\n", out.dump(compact ? -1 : 2).c_str());

  int result = 0;
  if (!png.empty()) {
    for (plat::TSpriteEngine* engine : {GroundEngine, SpriteEngine}) {
      engine->SetCanvas(&device.Canvas());
      engine->VisibleWidth = static_cast<float>(device.Width());
      engine->VisibleHeight = static_cast<float>(device.Height());
      engine->WorldX = static_cast<float>(ViewX);
      engine->WorldY = static_cast<float>(ViewY);
    }
    device.RenderBackBuffer([] {
      GroundEngine->Draw();
      SpriteEngine->Draw();
    });
    if (!device.SaveToPng(-1, png, error)) {
      std::fprintf(stderr, "newzoo: %s\n", error.c_str());
      result = 1;
    }
  }

  zoo.Detach();
  content.Free();
  return result;
}

FaunoraToolCommand gNewZoo(
    "newzoo", "newzoo --difficulty 0|1|2 [--free-play] [--seed N] [--json] [--data DIR] [--png FILE]",
    RunNewZoo);

}  // namespace
