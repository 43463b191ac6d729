// A small zoo for construction tests: a square map with a rectangle of zoo
// grounds, a sprite engine with test pictures (no window, nothing is drawn), a
// few zoo object definitions and empty lists.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/random.h"
#include "core/sprite_base.h"
#include "core/week_stats.h"
#include "platform/bitmap.h"
#include "platform/device.h"
#include "platform/images.h"
#include "platform/sprites.h"
#include "sim/cage.h"
#include "world/cage_construction.h"
#include "world/map_layout.h"
#include "world/map_object.h"

namespace testzoo {

// Definition indices of the fixture.
constexpr int kFenceA = 0;  // Price 10, height 5, strength 5
constexpr int kFenceB = 1;  // Price 25, height 1, strength 1
constexpr int kWater = 2;   // Price 7
constexpr int kGate = 3;    // an ordinary gate (guest spawn)
constexpr int kForest = 4;
constexpr int kBench = 5;  // a scenery item
constexpr int kEntrance = 6;

constexpr int kFenceW = 128, kFenceH = 96;
constexpr int kGateW = 128, kGateH = 120;

inline void AddImage(plat::TImageList& images, const std::string& name, int w, int h, int count) {
  plat::TBitmap bmp;
  bmp.Resize(w, h * count);
  images.AddFromBitmap(name, bmp, w, h, count);
}

class WorldFixture : public ::testing::Test {
 protected:
  // Map of (size x size) cells; zoo grounds over [zoo0, zoo1] in x and y.
  void MakeZoo(int size, int zoo0, int zoo1) {
    GameState = TGameState{};
    GameState.mapMaxX = size - 1;
    GameState.mapMaxY = size - 1;
    GameState.money = 100000;
    GameState.gameTime = 41275.5;  // a Tuesday noon
    SizeMap(size - 1, size - 1);
    ClearMap();
    for (int x = zoo0; x <= zoo1; ++x)
      for (int y = zoo0; y <= zoo1; ++y) {
        ZooMap[x][y].properties.soilProp = kSoilZoo;
        ZooMap[x][y].properties.SetSoilType("zoo");
      }
  }

  void SetUp() override {
    RandSeed(1234);
    objects.reserve(1024);  // stand-in objects are addressed by pointer
    ResetDefinitions();
    InitGlobals();
    WeekStats.ClearAll();
    images = std::make_unique<plat::TImageList>(device);
    engine = std::make_unique<plat::TSpriteEngine>(images.get(), nullptr);
    SpriteEngine = engine.get();
    GroundEngine = nullptr;
    ZooObjectFiles.push_back(TZooObjectFile{"objects.asvf", nullptr});
    auto def = [](const std::string& name, const std::string& category, int price) {
      TZooObjectData d;
      d.MediaFileID = 0;
      d.Name = name;
      d.Category = category;
      d.Price = d.BasePrice = price;
      return d;
    };
    TZooObjectData fa = def("Fence A", "Fences", 10);
    fa.FileName = "fence_a";
    fa.height = fa.strength = 5;
    fa.iconFile = "fence_a_icon";
    fa.iconImage = 3;
    TZooObjectData fb = def("Fence B", "Fences", 25);
    fb.FileName = "fence_b";
    fb.height = fb.strength = 1;
    fb.placeSound = "Fence_B.wav";
    TZooObjectData water = def("Water", "Water", 7);
    water.FileName = "water";
    TZooObjectData gate = def("Gate", "Facilities", 50);
    gate.ObjectType = otGuestSpawn;
    gate.gateFile = "gate";
    TZooObjectData forest = def("Forest", "Scenery Items", 0);
    TZooObjectData bench = def("Bench", "Scenery Items", 20);
    TZooObjectData entrance = def("Main Entrance", "Facilities", 0);
    entrance.ObjectType = otGuestSpawn;
    entrance.gateFile = "gate";
    ZooObjectDefs = {fa, fb, water, gate, forest, bench, entrance};
    WaterNum = kWater;
    ForestNum = kForest;
    MainEntranceNum = kEntrance;
    AddImage(*images, "objects.asvffence_a", kFenceW, kFenceH, 8);
    AddImage(*images, "objects.asvffence_b", kFenceW, kFenceH, 8);
    AddImage(*images, "objects.asvfgate", kGateW, kGateH, 12);

    cages = std::make_unique<TCageList>();
    mapObjects = std::make_unique<TMapObjectList>();
    CageList = cages.get();
    MapObjectList = mapObjects.get();
    CageHooks = TCageHooks{};
    ConstructionHooks = TConstructionHooks{};
    ConstructionHooks.zooObjectNum = [this](const TZooObject* o) {
      for (size_t i = 0; i < objects.size(); ++i)
        if (Obj(static_cast<int>(i)) == o) return objects[i];
      return -1;
    };
    ConstructionHooks.playSound = [this](const std::string& f) { sounds.push_back(f); };
    ConstructionHooks.addInfoLine = [this](const TInfoLineRequest& l) { lines.push_back(l); };
    ConstructionHooks.closeConfirmation = [this] { ++closed; };
    MakeZoo(40, 10, 29);
    // The zoo grounds as cage 0.
    TCage* zoo = CageList->Add(0);
    zoo->properties.soilType.Set("zoo");
    zoo->properties.fenceType = kFenceA;
  }

  void TearDown() override {
    mapObjects->FreeAll();
    MapObjectList = nullptr;
    CageList = nullptr;
    SpriteEngine = nullptr;
    engine.reset();
    images.reset();
    FreeMap();
    ResetDefinitions();
    CageHooks = TCageHooks{};
    ConstructionHooks = TConstructionHooks{};
  }

  // Stand-in zoo objects: opaque addresses with a definition index each.
  TZooObject* Obj(int i) { return reinterpret_cast<TZooObject*>(&objects[static_cast<size_t>(i)]); }
  TZooObject* Anchor(int x, int y, int defNum) {
    objects.push_back(defNum);
    TZooObject* o = Obj(static_cast<int>(objects.size()) - 1);
    ZooMap[x][y].ZooObject = o;
    return o;
  }

  // Builds cage id over the rectangle through the confirmed action.
  void Build(int id, int x1, int y1, int x2, int y2, const std::string& soil = "Africa",
             int fence = kFenceA) {
    if (!CageList->Find(id)) CageList->Add(id);
    BuildCageID = id;
    SoilTypeName = soil;
    FenceNum = fence;
    ClickCellX = x1;
    ClickCellY = y1;
    TargetCellX = x2;
    TargetCellY = y2;
    ConfirmBuildCage();
  }

  TMapObject* Piece(int x, int y) { return ZooMap[x][y].MapObject; }
  int PiecesOf(int id) {
    int n = 0;
    for (int i = 0; i < MapObjectList->Count(); ++i) n += MapObjectList->GetItem(i)->properties.refNum == id;
    return n;
  }

  plat::TDevice device;
  std::unique_ptr<plat::TImageList> images;
  std::unique_ptr<plat::TSpriteEngine> engine;
  std::unique_ptr<TCageList> cages;
  std::unique_ptr<TMapObjectList> mapObjects;
  std::vector<int> objects;
  std::vector<std::string> sounds;
  std::vector<TInfoLineRequest> lines;
  int closed = 0;
};

}  // namespace testzoo
