// 1,500 guests on a large pathway network of the real content: the new zoo's
// grounds enlarged, a grid of paths (about 2,600 cells) with vendors, toilets
// and scenery beside them, ten cages of animals along the top path, and the
// forest round the zoo still standing. Measured: the guests' own step (every
// guest moves once) and a whole process step, each with its share of the
// 645 µs a process step may take.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "shell/render_scene.h"
#include "sim/animal.h"
#include "sim/guest.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"
#include "world/zoo_clock.h"

namespace {

constexpr int kGuests = 1500;

// The first 1 x 1 definition of the category (and object type, unless otNone).
int Find(const std::string& category, TZooObjectType type = otNone) {
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if (d.Category == category && (type == otNone || d.ObjectType == type) && d.RoomW == 1 && d.RoomH == 1 &&
        i != ForestNum)
      return i;
  }
  return -1;
}

int StrongFence() {
  int best = -1;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if (d.Category != "Fences" || i == MainFenceNum) continue;
    if (best < 0 || d.strength + d.height > ZooObjectDefs[static_cast<size_t>(best)].strength +
                                                ZooObjectDefs[static_cast<size_t>(best)].height)
      best = i;
  }
  return best;
}

struct GuestZoo {
  THeadlessZoo zoo;
  std::string error;
  bool ok = false;
  int pathCells = 0, placed = 0;

  GuestZoo() {
    THeadlessZooOptions o;
    o.dataDir = ChooseDataDir(FAUNORA_DATA_DIR);
    o.seed = 7;
    if (!zoo.Open(o, error)) return;
    GameState.freePlay = 1;
    GameState.money = 2'000'000'000;
    GameState.running = 1;
    GameState.speed = 1;
    if (!BuildCage(TCellRect{15, 60, 135, 135}, "zoo", MainFenceNum, "").Done()) {
      error = "the zoo grounds could not be enlarged";
      return;
    }
    const int path = Find("Pathways");
    if (path < 0) {
      error = "no pathway in the content";
      return;
    }
    // Ten cages along the top path, ten animals in each.
    const int fence = StrongFence();
    for (int n = 0; n < 10; ++n) {
      const int x1 = 17 + n * 12;
      GameState.lastCageID = n;
      const int species = n % static_cast<int>(AnimalDefs.size());
      const std::string& soil = AnimalDefs[static_cast<size_t>(species)].Continent;
      if (!BuildCage(TCellRect{x1, 61, x1 + 8, 68}, soil, fence, "").Done()) continue;
      for (int i = 0; i < 10; ++i) BuyAnimal(species, x1 + 2 + i % 5, 63 + i / 5, 1 + i % 2, "");
    }
    // The grid: rows every 6 cells from y = 70, columns every 6 cells from x = 16.
    for (int y = 70; y <= 130; y += 6)
      for (int x = 16; x <= 134; ++x) pathCells += PlaceZooObject(path, x, y, 0).Done();
    for (int x = 16; x <= 134; x += 6)
      for (int y = 71; y <= 130; ++y)
        if ((y - 70) % 6 != 0) pathCells += PlaceZooObject(path, x, y, 0).Done();
    // Vendors, toilets and scenery in the blocks between the paths.
    const std::vector<int> beside = {Find("Vendors", otFood), Find("Vendors", otWater), Find("Vendors", otGift),
                                     Find("Vendors", otToilet), Find("Scenery Items", otSee),
                                     Find("Scenery Items", otSee), Find("Scenery Items", otTrash)};
    int k = 0;
    for (int y = 72; y <= 128; y += 6)
      for (int x = 18; x <= 132; x += 6, ++k) {
        const int def = beside[static_cast<size_t>(k) % beside.size()];
        if (def >= 0) placed += PlaceZooObject(def, x, y, 0).Done();
      }
    // The guests, one on each path cell in turn.
    const std::vector<TZooObject*> paths = ZooObjectList->OfKind(TObjectKind::Pathway);
    if (paths.empty()) {
      error = "no pathway could be laid";
      return;
    }
    for (int i = 0; i < kGuests; ++i) {
      const TZooObject* p = paths[static_cast<size_t>(i) % paths.size()];
      PlaceGuest(p->properties.mapX, p->properties.mapY);
    }
    if (GuestCount() != kGuests) {
      error = "only " + std::to_string(GuestCount()) + " guests";
      return;
    }
    ok = true;
  }
};

GuestZoo* Zoo(benchmark::State& state) {
  static std::unique_ptr<GuestZoo> zoo;
  if (!zoo) zoo = std::make_unique<GuestZoo>();
  if (!zoo->ok) {
    state.SkipWithError(("no guest zoo: " + zoo->error).c_str());
    return nullptr;
  }
  // Noon of the next day each time, so that nobody is sent home.
  GameState.gameTime = static_cast<TDateTime>(DateOf(GameState.gameTime)) + EncodeTime(12, 0, 0, 0);
  return zoo.get();
}

void Counters(benchmark::State& state, const GuestZoo& z) {
  state.counters["guests"] = GuestCount();
  state.counters["pathCells"] = z.pathCells;
  state.counters["vendorsAndScenery"] = z.placed;
  state.counters["objects"] = ZooObjectList->Count();
  state.counters["budgetShare%"] = benchmark::Counter(static_cast<double>(state.iterations()) * 645e-6 / 100.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every guest moves once, the clock a step on.
void BM_GuestsStep(benchmark::State& state) {
  GuestZoo* z = Zoo(state);
  if (!z) return;
  for (auto _ : state) {
    const std::vector<TGuest*> guests = GuestList->Items();
    for (TGuest* g : guests) g->DoMove(1.0f);
    GameState.gameTime = IncMilliSecond(GameState.gameTime, 333);
  }
  Counters(state, *z);
}
BENCHMARK(BM_GuestsStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A whole process step with the guests in the zoo.
void BM_ProcessStep(benchmark::State& state) {
  GuestZoo* z = Zoo(state);
  if (!z) return;
  int steps = 0;
  for (auto _ : state) {
    ProcessStep();
    if (++steps % 50 == 0) SpriteEngine->Dead();
  }
  Counters(state, *z);
}
BENCHMARK(BM_ProcessStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
