// Cage construction on a full-size map (151 x 151 cells) with twenty cages: the
// checks run while dragging and the confirmed build, which must fit in a frame.
#include <benchmark/benchmark.h>

#include <memory>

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
#include "world/player_actions.h"
#include "world/zoo_lists.h"

namespace {

struct Zoo {
  plat::TDevice device;
  std::unique_ptr<plat::TImageList> images;
  TZooLists lists;

  Zoo() {
    RandSeed(5);
    ResetDefinitions();
    InitGlobals();
    WeekStats.ClearAll();
    images = std::make_unique<plat::TImageList>(device);
    plat::TBitmap bmp;
    bmp.Resize(128, 96 * 8);
    images->AddFromBitmap("objects.asvffence", bmp, 128, 96, 8);
    lists.Attach(images.get());
    ZooObjectFiles = {TZooObjectFile{"objects.asvf", nullptr}};
    TZooObjectData fence;
    fence.Name = "Fence";
    fence.Category = "Fences";
    fence.FileName = "fence";
    fence.Price = 10;
    TZooObjectData other = fence;
    other.Name = "Other Fence";
    ZooObjectDefs = {fence, other};

    GameState = TGameState{};
    GameState.mapMaxX = GameState.mapMaxY = 150;
    GameState.money = 1000000000;
    GameState.gameTime = 41275.5;
    SizeMap(150, 150);
    ClearMap();
    for (int x = 10; x <= 140; ++x)
      for (int y = 10; y <= 140; ++y) {
        ZooMap[x][y].properties.soilProp = kSoilZoo;
        ZooMap[x][y].properties.SetSoilType("zoo");
      }
    lists.cages.Add(0)->properties.fenceType = 1;
    Build(10, 10, 140, 140, "zoo", 0);
    // Twenty cages of 8 x 8 in a 5 x 4 grid.
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 4; ++j) Build(14 + 24 * i, 14 + 30 * j, 21 + 24 * i, 21 + 30 * j, "Africa", 0);
  }

  static void Build(int x1, int y1, int x2, int y2, const char* soil, int fence) {
    BuildCage(TCellRect{x1, y1, x2, y2}, soil, fence, "");
  }
};

void BM_CanBuildCage_LargeRectangle(benchmark::State& state) {
  Zoo zoo;
  for (auto _ : state) {
    int existing = 0;
    benchmark::DoNotOptimize(CanBuildCage(12, 12, 138, 138, "Asia", existing));
  }
}
BENCHMARK(BM_CanBuildCage_LargeRectangle)->Unit(benchmark::kMicrosecond);

void BM_CountFenceCells(benchmark::State& state) {
  Zoo zoo;
  for (auto _ : state) benchmark::DoNotOptimize(CountFenceCells(14, 14, 30, 25, 1, 0, "Africa"));
}
BENCHMARK(BM_CountFenceCells)->Unit(benchmark::kMicrosecond);

void BM_BuildCage_Enlarge(benchmark::State& state) {
  Zoo zoo;
  // Rebuilding cage 1 over its enlarged rectangle with the other fence each
  // time repeats every pass of a build: pricing, taking the fence down, soil,
  // fence pieces, patterns, gates.
  int fence = 1;
  for (auto _ : state) {
    Zoo::Build(14, 14, 22, 24, "Africa", fence);
    fence = 1 - fence;
  }
}
BENCHMARK(BM_BuildCage_Enlarge)->Unit(benchmark::kMicrosecond);

void BM_BuildCage_ZooGrounds(benchmark::State& state) {
  Zoo zoo;
  int fence = 1;
  for (auto _ : state) {
    Zoo::Build(10, 10, 140, 140, "zoo", fence);
    fence = 1 - fence;
  }
}
BENCHMARK(BM_BuildCage_ZooGrounds)->Unit(benchmark::kMicrosecond);

}  // namespace
