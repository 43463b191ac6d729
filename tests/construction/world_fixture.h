// A small zoo for construction tests: a square map with a rectangle of zoo
// grounds, the zoo's lists with sprite engines on test pictures (no window,
// nothing is drawn), a few zoo object definitions, and the notices recorded.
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
#include "common/recording_notify.h"
#include "sim/cage.h"
#include "sim/zoo_object.h"
#include "world/cage_construction.h"
#include "world/map_layout.h"
#include "world/map_object.h"
#include "world/player_actions.h"
#include "world/zoo_lists.h"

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
    ResetDefinitions();
    InitGlobals();
    WeekStats.ClearAll();
    images = std::make_unique<plat::TImageList>(device);
    zoo.Attach(images.get());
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
    AddImage(*images, "objects.asvfwater", 128, 64, 4);

    MakeZoo(40, 10, 29);
    // The zoo grounds as cage 0.
    TCage* grounds = CageList->Add(0);
    grounds->properties.soilType.Set("zoo");
    grounds->properties.fenceType = kFenceA;
  }

  void TearDown() override {
    zoo.Detach();
    images.reset();
    ResetDefinitions();
  }

  // A zoo object of that definition anchored on the cell (in ZooObjectList).
  TZooObject* Anchor(int x, int y, int defNum) {
    auto* o = new TZooObject(SpriteEngine, true);
    o->properties.ZooObjectNum = defNum;
    o->properties.mapX = x;
    o->properties.mapY = y;
    ZooObjectList->Add(o);
    ZooMap[x][y].ZooObject = o;
    return o;
  }

  // Builds (or enlarges) cage id over the rectangle through the player's action.
  TActionResult Build(int id, int x1, int y1, int x2, int y2, const std::string& soil = "Africa",
                      int fence = kFenceA, const std::string& name = "") {
    // A new cage takes the next ID.
    if (!CageList->Find(id)) GameState.lastCageID = id - 1;
    return BuildCage(TCellRect{x1, y1, x2, y2}, soil, fence, name);
  }

  TMapObject* Piece(int x, int y) { return ZooMap[x][y].MapObject; }
  int PiecesOf(int id) {
    int n = 0;
    for (int i = 0; i < MapObjectList->Count(); ++i) n += MapObjectList->GetItem(i)->properties.refNum == id;
    return n;
  }

  plat::TDevice device;
  std::unique_ptr<plat::TImageList> images;
  TZooLists zoo;
  TRecordingNotify notices;
  std::vector<std::string>& sounds = notices.sounds;
  std::vector<TInfoLineRequest>& lines = notices.lines;
};

}  // namespace testzoo
