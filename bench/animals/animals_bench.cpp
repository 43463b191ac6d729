// A busy zoo on the real content: the new zoo's grounds enlarged and 40 cages
// of 10 x 10 cells, each with water, food, a shelter and plants of its
// continent, and 300 animals bought into them, all through the player's
// actions. Measured: one process step (every sprite moves, the clock and the
// zoo's rules), and one recomputation of every animal's habitat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "shell/render_scene.h"
#include "sim/animal.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"
#include "world/zoo_clock.h"

namespace {

constexpr int kCages = 40;
constexpr int kAnimals = 300;

int Find(const std::string& category, const std::string& continent = {}) {
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if (d.Category == category && (continent.empty() || d.Continent == continent) && d.RoomW == 1 &&
        d.RoomH == 1)
      return i;
  }
  return -1;
}

int FoodFor(const TAnimalData& species) {
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if (d.Category == "Food" && species.FoodType.find("." + d.Name + ".") != std::string::npos) return i;
  }
  return -1;
}

// The strongest fence a cage can have.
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

struct BusyZoo {
  THeadlessZoo zoo;
  std::string error;
  bool ok = false;

  BusyZoo() {
    THeadlessZooOptions o;
    o.dataDir = ChooseDataDir(FAUNORA_DATA_DIR);
    o.seed = 3;
    if (!zoo.Open(o, error)) return;
    GameState.freePlay = 1;
    GameState.money = 2'000'000'000;
    GameState.running = 1;
    GameState.speed = 1;
    // The grounds enlarged far into the forest.
    if (!BuildCage(TCellRect{15, 60, 135, 135}, "zoo", MainFenceNum, "").Done()) {
      error = "the zoo grounds could not be enlarged";
      return;
    }
    // Species by continent, the continents in the order the species name them.
    std::map<std::string, std::vector<int>> species;
    std::vector<std::string> continents;
    for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i) {
      const std::string& c = AnimalDefs[static_cast<size_t>(i)].Continent;
      if (species[c].empty()) continents.push_back(c);
      species[c].push_back(i);
    }
    const int fence = StrongFence();
    int bought = 0;
    for (int n = 0; n < kCages; ++n) {
      const int x1 = 16 + (n % 10) * 12, y1 = 62 + (n / 10) * 12;
      const std::string soil = continents[static_cast<size_t>(n) % continents.size()];
      GameState.lastCageID = n;
      if (!BuildCage(TCellRect{x1, y1, x1 + 9, y1 + 9}, soil, fence, "").Done()) {
        error = "cage " + std::to_string(n) + " could not be built";
        return;
      }
      FormWater(TCellRect{x1 + 1, y1 + 7, x1 + 2, y1 + 8});
      const int kind =
          species[soil][static_cast<size_t>(n / static_cast<int>(continents.size())) % species[soil].size()];
      if (const int food = FoodFor(AnimalDefs[static_cast<size_t>(kind)]); food >= 0)
        PlaceZooObject(food, x1 + 5, y1 + 5, 0);
      if (const int shelter = Find("Shelter"); shelter >= 0) PlaceZooObject(shelter, x1 + 8, y1 + 1, 0);
      if (const int plant = Find("Habitat", soil); plant >= 0)
        for (int i = 0; i < 4; ++i) PlaceZooObject(plant, x1 + 1 + 2 * i, y1 + 1, 0);
      // Seven or eight animals of one species.
      const int want = (kAnimals - bought) / (kCages - n);
      for (int i = 0; i < want; ++i)
        bought += BuyAnimal(kind, x1 + 2 + i % 6, y1 + 3 + i / 6, 1 + i % 2, "").Done();
    }
    if (AnimalCount() != kAnimals) {
      error = "only " + std::to_string(AnimalCount()) + " animals could be bought";
      return;
    }
    ok = true;
  }
};

BusyZoo* Zoo(benchmark::State& state) {
  static std::unique_ptr<BusyZoo> zoo;
  if (!zoo) zoo = std::make_unique<BusyZoo>();
  if (!zoo->ok) {
    state.SkipWithError(("no busy zoo: " + zoo->error).c_str());
    return nullptr;
  }
  return zoo.get();
}

void BM_ProcessStep(benchmark::State& state) {
  if (!Zoo(state)) return;
  int steps = 0;
  for (auto _ : state) {
    ProcessStep();
    // The frame frees what the steps removed, about once per 50 steps.
    if (++steps % 50 == 0) SpriteEngine->Dead();
  }
  state.counters["animals"] = AnimalCount();
  state.counters["objects"] = ZooObjectList->Count();
  state.counters["budgetShare%"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 645e-6 / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProcessStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_CalculateHabitat(benchmark::State& state) {
  if (!Zoo(state)) return;
  for (auto _ : state) AnimalList->CalculateHabitat();
  state.counters["animals"] = AnimalCount();
  state.counters["budgetShare%"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 645e-6 / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalculateHabitat)->Unit(benchmark::kMicrosecond);

}  // namespace
