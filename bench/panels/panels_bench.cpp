// The map displays of a full zoo on the real content: 300 animals in one large
// cage, seen at zoom 1.0 with the HUD. Measured: one frame's update of the map
// displays with every animal's need bubble shown, and with every coin shown
// (the bubbles' icons and the coins' numbers change only when a value does).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "panels/hud.h"
#include "panels/map_displays.h"
#include "shell/render_scene.h"
#include "sim/animal.h"
#include "world/player_actions.h"

namespace {

constexpr int kAnimals = 300;

struct FullCage {
  THeadlessZoo zoo;
  std::string error;
  bool ok = false;

  FullCage() {
    THeadlessZooOptions o;
    o.dataDir = ChooseDataDir(FAUNORA_DATA_DIR);
    o.seed = 3;
    o.hud = true;
    if (!zoo.Open(o, error)) return;
    GameState.freePlay = 1;
    GameState.money = 2'000'000'000;
    if (!BuildCage(TCellRect{15, 60, 135, 135}, "zoo", MainFenceNum, "").Done()) {
      error = "the zoo grounds could not be enlarged";
      return;
    }
    int fence = -1, species = -1;
    for (int i = 0; i < static_cast<int>(AnimalDefs.size()) && species < 0; ++i)
      if (AnimalDefs[static_cast<size_t>(i)].Continent == "Africa") species = i;
    for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
      const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
      if (d.Category == "Fences" && i != MainFenceNum && species >= 0 &&
          d.strength >= AnimalDefs[static_cast<size_t>(species)].strength &&
          d.height >= AnimalDefs[static_cast<size_t>(species)].height)
        fence = i;
    }
    if (fence < 0 || !BuildCage(TCellRect{20, 65, 49, 84}, "Africa", fence, "").Done()) {
      error = "the cage could not be built";
      return;
    }
    for (int i = 0; i < kAnimals; ++i) BuyAnimal(species, 21 + i % 28, 66 + i / 28 * 1, 1 + i % 2, "");
    if (AnimalCount() != kAnimals) {
      error = "only " + std::to_string(AnimalCount()) + " animals could be bought";
      return;
    }
    zoo.SetZoomAndCentre(1.0f, TileCentreWorldX(35, 75), TileCentreWorldY(35, 75));
    ok = true;
  }
};

FullCage* Zoo(benchmark::State& state) {
  static std::unique_ptr<FullCage> zoo;
  if (!zoo) zoo = std::make_unique<FullCage>();
  if (!zoo->ok) {
    state.SkipWithError(("no full cage: " + zoo->error).c_str());
    return nullptr;
  }
  return zoo.get();
}

void BM_UpdateMapDisplays(benchmark::State& state) {
  if (!Zoo(state)) return;
  const bool coins = state.range(0) == 1;
  ClickToggle(coins ? Hud.CollectedPointsButton : Hud.AnimalBubblesButton);
  for (const TAnimal* a : AnimalList->Items()) const_cast<TAnimal*>(a)->properties.collectedPoints = 10;
  int frame = 0;
  for (auto _ : state) {
    // Some animals' values change between frames, as they do while the zoo runs.
    TAnimal* a = AnimalList->GetItem(frame++ % kAnimals);
    a->properties.health = static_cast<uint8_t>(a->properties.health == 100 ? 50 : 100);
    a->properties.collectedPoints += 1;
    UpdateMapDisplays();
  }
  ClickToggle(coins ? Hud.CollectedPointsButton : Hud.AnimalBubblesButton);
  state.SetLabel(coins ? "coins" : "bubbles");
  state.counters["animals"] = AnimalCount();
}
BENCHMARK(BM_UpdateMapDisplays)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
