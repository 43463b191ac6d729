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
#include <filesystem>
#include <memory>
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
#include "core/random.h"
#include "core/sprite_base.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "platform/device.h"
#include "platform/images.h"
#include "platform/sprites.h"
#include "shell/resources.h"
#include "sim/cage.h"
#include "sim/zoo_object.h"
#include "world/map_object.h"
#include "world/new_zoo.h"
#include "world/placement.h"

namespace {

namespace fs = std::filesystem;

bool ParseInt(const std::string& s, long long& out) {
  try {
    size_t used = 0;
    out = std::stoll(s, &used, 10);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

std::string FormatTime(TDateTime t) {
  const TDateParts d = DecodeDate(t);
  const TTimeParts h = DecodeTime(t);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, h.hour, h.minute,
                h.second);
  return buf;
}

nlohmann::json Describe() {
  using nlohmann::json;
  json out;
  out["mapMaxX"] = GameState.mapMaxX;
  out["mapMaxY"] = GameState.mapMaxY;
  out["difficulty"] = GameState.difficulty;
  out["freePlay"] = GameState.freePlay != 0;
  out["money"] = GameState.money;
  out["gameTime"] = FormatTime(GameState.gameTime);
  out["mission"] = GameState.mission;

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
      pathways.push_back({{"x", p->properties.mapX},
                          {"y", p->properties.mapY},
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
      cages.push_back({{"id", cage->properties.cageID},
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
      if (!ParseInt(args[++i], difficulty) || difficulty < 0 || difficulty > 2) {
        std::fprintf(stderr, "newzoo: --difficulty takes 0, 1 or 2\n");
        return 2;
      }
    } else if (a == "--seed" && hasValue) {
      if (!ParseInt(args[++i], seed) || seed < 0) {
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

  // The game's loader reads <root>/DATA/...
  std::error_code ec;
  const fs::path dataPath = fs::absolute(data, ec).lexically_normal();
  if (ec || !fs::is_directory(dataPath, ec)) {
    std::fprintf(stderr, "newzoo: no content folder %s\n", data.c_str());
    return 1;
  }
  if ((dataPath.filename().empty() ? dataPath.parent_path().filename() : dataPath.filename()) != "DATA") {
    std::fprintf(stderr, "newzoo: the content folder must be named DATA (%s)\n", data.c_str());
    return 1;
  }
  ResourceRoot =
      (dataPath.filename().empty() ? dataPath.parent_path().parent_path() : dataPath.parent_path()).string();

  std::string error;
  plat::TDevice device;
  if (!device.CreateHeadless(1024, 768, error)) {
    std::fprintf(stderr, "newzoo: %s\n", error.c_str());
    return 1;
  }
  CreateResourceLists(device);
  Translator.rootFolder = ResourceRoot;
  Translator.Init();
  if (!Translator.LanguageList.empty()) {
    const int lang = Translator.GetLangID(Translator.defaultLanguage);
    Translator.LoadDictionary(lang < 0 ? 0 : lang);
  }
  if (!OpenResourceArchives(error) || !LoadContent(error)) {
    std::fprintf(stderr, "newzoo: %s\n", error.c_str());
    return 1;
  }

  ResetGameplayParams();
  ResetGameStateForStartup();
  InitGlobals();
  WeekStats.ClearAll();
  GameState.difficulty = static_cast<uint8_t>(difficulty);
  GameState.freePlay = freePlay ? 1 : 0;
  if (seed >= 0)
    RandSeed(static_cast<uint64_t>(seed));
  else
    Randomize();

  auto sprites = std::make_unique<plat::TSpriteEngine>(ContentImages.get(), nullptr);
  auto ground = std::make_unique<plat::TSpriteEngine>(ContentImages.get(), nullptr);
  SpriteEngine = sprites.get();
  GroundEngine = ground.get();
  TMapObjectList mapObjects;
  TCageList cages;
  TZooObjectList objects, pathways, water, food, dung;
  MapObjectList = &mapObjects;
  CageList = &cages;
  ZooObjectList = &objects;
  PathwayList = &pathways;
  WaterList = &water;
  CageFoodList = &food;
  DungList = &dung;
  InstallZooObjectHooks();

  NewZoo();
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

  // The engines free the sprites; the lists only referenced them.
  DiscardZooObjectPoints();
  ClearZooObjectLists();
  mapObjects.Clear();
  sprites.reset();
  ground.reset();
  SpriteEngine = GroundEngine = nullptr;
  MapObjectList = nullptr;
  CageList = nullptr;
  ZooObjectList = PathwayList = WaterList = CageFoodList = DungList = nullptr;
  FreeMap();
  FreeResources();
  return result;
}

FaunoraToolCommand gNewZoo(
    "newzoo", "newzoo --difficulty 0|1|2 [--free-play] [--seed N] [--json] [--data DIR] [--png FILE]",
    RunNewZoo);

}  // namespace
