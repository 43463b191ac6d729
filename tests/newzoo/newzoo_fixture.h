// A small zoo for placement, pathway and new-zoo tests: fixture definitions
// with test pictures, a sprite engine (no window, nothing drawn) and the entity
// lists (TZooLists). Info lines, sounds and the other notices are recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/animal_lock.h"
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
#include "sim/economy.h"
#include "sim/zoo_object.h"
#include "world/cage_construction.h"
#include "world/map_layout.h"
#include "world/map_object.h"
#include "world/new_zoo.h"
#include "world/pathways.h"
#include "world/placement.h"
#include "world/player_actions.h"
#include "world/zoo_lists.h"

namespace nz {

// Definition indices of the fixture.
enum Def : int {
  kMainFence = 0,  // "Fences", 8 patterns
  kEntrance,       // main entrance (guest spawn)
  kSideGate,       // another entrance
  kPath,           // default pathway, price 40
  kBench,          // scenery, price 20, square picture
  kKiosk,          // 2 x 2 vendor, price 100, tall picture
  kPalm,           // living plant
  kDeadPalm,       // its dead form ([DEAD] Palm)
  kFood,           // cage food, price 5
  kResource,       // resource centre, keeper capacity 3
  kForest,         // the forest, 40 variants
  kWater,          // water tiles
  kOtherFence,     // a cage fence
  kDefCount
};

constexpr int kFenceW = 128, kFenceH = 96;

inline void AddImage(plat::TImageList& images, const std::string& name, int w, int h, int count) {
  plat::TBitmap bmp;
  bmp.Resize(w, h * count);
  images.AddFromBitmap(name, bmp, w, h, count);
}

class ZooFixture : public ::testing::Test, protected TZooLists {
 protected:
  void SetUp() override {
    RandSeed(4321);
    ResetDefinitions();
    InitGlobals();
    ResetGameStateForStartup();
    ResetGameplayParams();
    WeekStats.ClearAll();
    AnimalLocks.clear();
    images = std::make_unique<plat::TImageList>(device);
    ZooObjectFiles.push_back(TZooObjectFile{"objects.asvf", nullptr});
    MakeDefinitions();

    Attach(images.get());
    GroundEngine = nullptr;
  }

  void TearDown() override {
    Detach();
    images.reset();
    ResetDefinitions();
    AnimalLocks.clear();
  }

  void MakeDefinitions() {
    auto def = [](const std::string& name, const std::string& category, int price, const std::string& file) {
      TZooObjectData d;
      d.MediaFileID = 0;
      d.Name = name;
      d.Category = category;
      d.Price = d.BasePrice = price;
      d.FileName = file;
      return d;
    };
    ZooObjectDefs.resize(kDefCount);
    ZooObjectDefs[kMainFence] = def("Zoo Fence", "Fences", 10, "fence");
    ZooObjectDefs[kEntrance] = def("Main Entrance", "Facilities", 0, "entrance");
    ZooObjectDefs[kEntrance].ObjectType = otGuestSpawn;
    ZooObjectDefs[kEntrance].gateFile = "gate";
    ZooObjectDefs[kSideGate] = def("Side Entrance", "Facilities", 0, "entrance");
    ZooObjectDefs[kSideGate].ObjectType = otGuestSpawn;
    ZooObjectDefs[kSideGate].gateFile = "gate";
    ZooObjectDefs[kPath] = def("Gravel Path", "Pathways", 40, "path");
    ZooObjectDefs[kBench] = def("Bench", "Scenery Items", 20, "bench");
    ZooObjectDefs[kKiosk] = def("Kiosk", "Vendors", 100, "kiosk");
    ZooObjectDefs[kKiosk].RoomW = ZooObjectDefs[kKiosk].RoomH = 2;
    ZooObjectDefs[kPalm] = def("Palm Tree", "Habitat", 30, "palm");
    ZooObjectDefs[kPalm].imageType = itRotate4;
    ZooObjectDefs[kPalm].ImageCount = 4;
    ZooObjectDefs[kDeadPalm] = def("Dead Palm Tree", "Habitat", 0, "deadpalm");
    ZooObjectDefs[kDeadPalm].dead = "Palm";
    ZooObjectDefs[kFood] = def("Hay", "Food", 5, "hay");
    ZooObjectDefs[kResource] = def("Resource Centre", "Facilities", 500, "resource");
    ZooObjectDefs[kResource].ObjectType = otResourceCenter;
    ZooObjectDefs[kResource].Points = 3;
    ZooObjectDefs[kForest] = def("Forest Trees", "Scenery Items", 250, "forest");
    ZooObjectDefs[kForest].ImageCount = 40;
    ZooObjectDefs[kWater] = def("Water", "Water", 7, "water");
    ZooObjectDefs[kOtherFence] = def("Wood Fence", "Fences", 12, "wood");
    DeadFormNums = {kDeadPalm};
    MainFenceNum = kMainFence;
    MainEntranceNum = kEntrance;
    DefaultPathwayNum = kPath;
    ForestNum = kForest;
    WaterNum = kWater;
    AddImage(*images, "objects.asvffence", kFenceW, kFenceH, 8);
    AddImage(*images, "objects.asvfwood", kFenceW, kFenceH, 8);
    AddImage(*images, "objects.asvfgate", 128, 120, 12);
    AddImage(*images, "objects.asvfentrance", 128, 120, 4);
    AddImage(*images, "objects.asvfpath", 128, 64, 24);
    AddImage(*images, "objects.asvfbench", 64, 64, 1);
    AddImage(*images, "objects.asvfkiosk", 256, 300, 1);
    AddImage(*images, "objects.asvfpalm", 100, 160, 4);
    AddImage(*images, "objects.asvfdeadpalm", 100, 160, 1);
    AddImage(*images, "objects.asvfhay", 64, 32, 1);
    AddImage(*images, "objects.asvfresource", 256, 256, 1);
    AddImage(*images, "objects.asvfforest", 128, 192, 40);
    AddImage(*images, "objects.asvfwater", 128, 64, 4);
  }

  // A (size x size) map of wild grass with zoo grounds over [z0, z1] in x and
  // y, fenced with the main fence as cage 0.
  void MakeZoo(int size, int z0, int z1) {
    GameState.mapMaxX = GameState.mapMaxY = size - 1;
    GameState.money = 100000;
    GameState.gameTime = 41275.5;  // 2013-01-01 12:00, a Tuesday
    SizeMap(size - 1, size - 1);
    ClearMap();
    for (int x = z0; x <= z1; ++x)
      for (int y = z0; y <= z1; ++y) ZooMap[x][y].properties.soilProp = kSoilZoo;
    TCage* zoo = CageList->Add(0);
    zoo->properties.soilType.Set("zoo");
    zoo->properties.fenceType = kMainFence;
    SetCageSoil(0, "zoo");
    for (int x = 0; x < size; ++x)
      for (int y = 0; y < size; ++y) PlaceFencePiece(x, y, 0, 0);
    UpdateFencePatterns(0);
  }

  // Builds cage id over the rectangle with the player's cage action.
  void BuildCage(int id, int x1, int y1, int x2, int y2) {
    if (!CageList->Find(id)) GameState.lastCageID = id - 1;
    ASSERT_TRUE(::BuildCage(TCellRect{x1, y1, x2, y2}, "Africa", kOtherFence, "").Done());
  }

  // Puts an object on a cell as the game does (cell centre, cell linked).
  TZooObject* Put(int x, int y, int num, int rotation = 0) {
    const int i = ZooObjectList->PutZooObject(TileCentreWorldX(x, y) - ViewX, TileCentreWorldY(x, y) - ViewY,
                                              ZooMap[x][y].ZooObject, num, rotation, true, true);
    return ZooObjectList->GetItem(i);
  }
  TZooObject* PutPath(int x, int y) {
    TZooObject* p = Put(x, y, kPath);
    SetZooObjectType(p, kObjTypePathway);
    return p;
  }

  // Buys object num on (x, y) through the player's action.
  TActionResult Buy(int x, int y, int num, int rotation = 0) { return PlaceZooObject(num, x, y, rotation); }

  plat::TDevice device;
  std::unique_ptr<plat::TImageList> images;
  TRecordingNotify notices;
  std::vector<std::string>& sounds = notices.sounds;
  std::vector<TInfoLineRequest>& lines = notices.lines;
};

}  // namespace nz
