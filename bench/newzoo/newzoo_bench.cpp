// The new zoo on the default map (151 x 151 cells: 22,801 ground sprites, the
// forest, fence, entrance and pathway) and pathway tiling with 2,000 tiles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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
#include "sim/cage.h"
#include "sim/zoo_object.h"
#include "world/map_object.h"
#include "world/new_zoo.h"
#include "world/pathways.h"
#include "world/placement.h"
#include "world/zoo_lists.h"

namespace {

struct Zoo {
  plat::TDevice device;
  std::unique_ptr<plat::TImageList> images;
  TZooLists lists;

  // Adds one blank bitmap holding count frames of w x h stacked downwards, named "objects.asvf"
  // plus name; for example "fence" with 8 frames of 128x96 gives a 128x768 bitmap.
  void Image(const std::string& name, int w, int h, int count) {
    plat::TBitmap bmp;
    bmp.Resize(w, h * count);
    images->AddFromBitmap("objects.asvf" + name, bmp, w, h, count);
  }

  Zoo() {
    RandSeed(7);
    ResetDefinitions();
    InitGlobals();
    ResetGameStateForStartup();
    ResetGameplayParams();
    WeekStats.ClearAll();
    images = std::make_unique<plat::TImageList>(device);
    Image("fence", 128, 96, 8);
    Image("gate", 128, 120, 12);
    Image("path", 128, 64, 24);
    Image("forest", 128, 192, 40);
    // The soil sheets for two soils, none and "zoo", each 36 frames of 128x64; the names come out
    // as "habitat_.asvf_soil_128x64" and "habitat_zoo.asvfzoo_soil_128x64".
    for (const char* soil : {"", "zoo"}) {
      plat::TBitmap bmp;
      bmp.Resize(128, 64 * 36);
      images->AddFromBitmap(std::string("habitat_") + soil + ".asvf" + soil + "_soil_128x64", bmp, 128, 64,
                            36);
    }
    ZooObjectFiles = {TZooObjectFile{"objects.asvf", nullptr}};
    auto def = [](const char* name, const char* category, const char* file) {
      TZooObjectData d;
      d.Name = name;
      d.Category = category;
      d.FileName = file;
      return d;
    };
    // The order matters: the numbers given below to MainFenceNum, MainEntranceNum,
    // DefaultPathwayNum and ForestNum are positions in this list.
    ZooObjectDefs = {def("Zoo Fence", "Fences", "fence"), def("Main Entrance", "Facilities", "gate"),
                     def("Gravel Path", "Pathways", "path"), def("Forest Trees", "Scenery Items", "forest")};
    ZooObjectDefs[1].ObjectType = otGuestSpawn;
    ZooObjectDefs[1].gateFile = "gate";
    // Matches the 40 frames of the forest sheet added above.
    ZooObjectDefs[3].ImageCount = 40;
    MainFenceNum = 0;
    MainEntranceNum = 1;
    DefaultPathwayNum = 2;
    ForestNum = 3;
    // Attached only after the definitions and images exist; the destructor detaches them again.
    lists.Attach(images.get());
  }

  ~Zoo() { lists.Detach(); }
};

void BM_NewZoo(benchmark::State& state) {
  // Each iteration builds the whole new zoo again on the same setup; DoNotOptimize keeps the count
  // from being dropped.
  Zoo zoo;
  for (auto _ : state) {
    NewZoo();
    benchmark::DoNotOptimize(ZooObjectList->Count());
  }
  state.counters["objects"] = ZooObjectList->Count();
  state.counters["groundSprites"] = GroundEngine->Count();
}
BENCHMARK(BM_NewZoo)->Unit(benchmark::kMillisecond);

void BM_UpdatePathways2000(benchmark::State& state) {
  Zoo zoo;
  NewZoo();
  // A grid of paths over the middle of the map: rows and columns two apart
  // give straight pieces, crossings, Ts and corners.
  int placed = PathwayList->Count();
  // The count starts from the pathway NewZoo has already laid, so the loop stops at 2,000 tiles in
  // all.
  for (int x = 20; x <= 130 && placed < 2000; ++x)
    for (int y = 20; y <= 120 && placed < 2000; ++y) {
      // A cell gets a path only when x or y is a multiple of 3; for example (21,22) is skipped and
      // (21,24) is laid.
      if (x % 3 != 0 && y % 3 != 0) continue;
      TMap& cell = ZooMap[x][y];
      // Whatever stands on the cell is removed first, so the path is put on a free cell.
      if (cell.ZooObject) RemoveZooObject(cell.ZooObject);
      const int i =
          ZooObjectList->PutZooObject(TileCentreWorldX(x, y) - ViewX, TileCentreWorldY(x, y) - ViewY,
                                      cell.ZooObject, DefaultPathwayNum, 2, true, true);
      SetZooObjectType(ZooObjectList->GetItem(i), kObjTypePathway);
      ++placed;
    }
  SpriteEngine->Dead();
  for (auto _ : state) {
    // The same tiles are tiled again in every iteration.
    UpdatePathways();
    benchmark::ClobberMemory();
  }
  state.counters["tiles"] = PathwayList->Count();
}
BENCHMARK(BM_UpdatePathways2000)->Unit(benchmark::kMicrosecond);

}  // namespace
