// The big zoo of docs/examples/big-zoo.json (40 cages, 300 animals, 40
// keepers, 1,500 guests on a path grid) measured for every figure the game
// promises on a 2-core machine without a GPU: one process step (645 µs is
// what speed 50 allows), one frame at 1024 x 768 on the software renderer with
// the HUD at zoom 1.0 and 0.5, saving and loading the zoo, and the peak memory
// of the process with the zoo loaded (peakMB on every benchmark).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/big_zoo.h"
#include "core/datetime.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/sprite_base.h"
#include "platform/device.h"
#include "platform/sprites.h"
#include "shell/render.h"
#include "sim/animal.h"
#include "sim/guest.h"
#include "sim/keeper.h"
#include "world/save_game.h"
#include "world/zoo_clock.h"

namespace {

THeadlessZoo* Zoo(benchmark::State& state) {
  TBigZooOptions o;
  o.hud = true;
  return BigZoo(state, o);
}

void Counters(benchmark::State& state) {
  state.counters["peakMB"] = PeakMemoryMB();
  state.counters["guests"] = GuestCount();
}

// Noon of the next day, so that the guests stay and the zoo is open.
void Noon() {
  GameState.gameTime = static_cast<TDateTime>(DateOf(GameState.gameTime)) + 1 + EncodeTime(12, 0, 0, 0);
}

void BM_BigZooProcessStep(benchmark::State& state) {
  if (!Zoo(state)) return;
  Noon();
  int steps = 0;
  for (auto _ : state) {
    ProcessStep();
    // The frame removes the dead sprites; a frame comes every 50 steps at speed 50.
    if (++steps % 50 == 0) SpriteEngine->Dead();
  }
  state.counters["budgetShare%"] = benchmark::Counter(static_cast<double>(state.iterations()) * 645e-6 / 100.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Counters(state);
}
BENCHMARK(BM_BigZooProcessStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One walking heading (CalcWalkingStep: a square root, an arc sine, a sine and
// a cosine), the part of the step that has to stay as it is: its results are
// kept bit for bit. The inputs are the big zoo's own: over 20 steps at noon
// (after 300 steps, when the guests that stood at first walk), every walker
// (guests, keepers, animals) with a walk speed that is not yet on its
// destination, from where it stands towards where it goes; taken once per
// process. The time is for one pass over all of them; perCall is one call's
// share.
struct TWalkInput {
  float curX, curY, toX, toY, speed;
};

std::vector<TWalkInput> WalkInputs() {
  std::vector<TWalkInput> inputs;
  auto add = [&](float curX, float curY, float toX, float toY, float speed) {
    if (speed > 0 && (curX != toX || curY != toY)) inputs.push_back({curX, curY, toX, toY, speed});
  };
  // The guests stand at first; after a few hundred steps nearly all walk.
  for (int step = 0; step < 300; ++step) ProcessStep();
  for (int step = 0; step < 20; ++step) {
    ProcessStep();
    for (const TGuest* g : GuestList->Items())
      if (g->Visible && !g->IsDead())
        add(g->properties.curX, g->properties.curY, g->DestX(), g->DestY(),
            g->WalkSpeedOf(g->properties.AnimCur) * g->ScaleX);
    for (const TKeeper* k : KeeperList->Items())
      if (k->Visible && !k->IsDead())
        add(k->properties.curX, k->properties.curY, k->DestX(), k->DestY(),
            k->WalkSpeedOf(k->properties.AnimCur) * k->ScaleX);
    for (const TAnimal* a : AnimalList->Items()) {
      const TAnimalProperties& p = a->properties;
      if (!a->Visible || a->Removed()) continue;
      add(p.curX, p.curY, static_cast<float>(TileCentreWorldX(p.DestMapX, p.DestMapY) + p.posModX),
          static_cast<float>(TileCentreWorldY(p.DestMapX, p.DestMapY) + p.posModY),
          a->WalkSpeedOf(p.AnimCur) * a->ScaleX);
    }
  }
  return inputs;
}

void BM_BigZooWalkingHeading(benchmark::State& state) {
  if (!Zoo(state)) return;
  static const std::vector<TWalkInput> inputs = [] {
    Noon();
    return WalkInputs();
  }();
  if (inputs.empty()) {
    state.SkipWithError("nobody walks");
    return;
  }
  for (auto _ : state)
    for (const TWalkInput& in : inputs) {
      float mx = 0, my = 0;
      int rot = 0;
      CalcWalkingStep(in.curX, in.curY, in.toX, in.toY, mx, my, rot, in.speed);
      benchmark::DoNotOptimize(mx);
      benchmark::DoNotOptimize(my);
      benchmark::DoNotOptimize(rot);
    }
  const double calls = static_cast<double>(inputs.size());
  state.counters["callsPerPass"] = calls;
  state.counters["perCall"] = benchmark::Counter(static_cast<double>(state.iterations()) * calls,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BigZooWalkingHeading)->Unit(benchmark::kMicrosecond);

// The big zoo at noon, centred on its middle at the zoom of the benchmark's
// first argument (in hundredths), with one frame drawn (the ground once;
// frames then keep it); nullptr when it cannot be built.
THeadlessZoo* FrameInView(benchmark::State& state) {
  THeadlessZoo* zoo = Zoo(state);
  if (!zoo) return nullptr;
  Noon();
  const float zoom = static_cast<float>(state.range(0)) / 100.0f;
  zoo->SetZoomAndCentre(zoom, TileCentreWorldX(75, 97), TileCentreWorldY(75, 97));
  zoo->RenderFrame();
  return zoo;
}

// A whole frame with the HUD, centred on the middle of the zoo; the argument
// is the zoom in hundredths.
void BM_BigZooFrame(benchmark::State& state) {
  THeadlessZoo* zoo = FrameInView(state);
  if (!zoo) return;
  for (auto _ : state) {
    zoo->RenderFrame();
    zoo->Device().Present();
  }
  Counters(state);
}
BENCHMARK(BM_BigZooFrame)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

// The same frame while the game runs: the HUD's clock shows another minute in
// every frame (12:00 and 12:01 by turns), so the GUI layer cannot stay as it
// was. The argument is the zoom in hundredths.
void BM_BigZooFrameTicking(benchmark::State& state) {
  THeadlessZoo* zoo = FrameInView(state);
  if (!zoo) return;
  const TDateTime noon = GameState.gameTime, later = noon + EncodeTime(0, 1, 0, 0);
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    GameState.gameTime = odd ? later : noon;
    zoo->RenderFrame();
    zoo->Device().Present();
  }
  GameState.gameTime = noon;
  Counters(state);
}
BENCHMARK(BM_BigZooFrameTicking)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

// The parts of that frame, to see where the time goes. Second argument: 0 the
// sprite layer (the ground copied under the sprites, then the sprites), 1 the
// map overlay, 2 the GUI layer, 3 the composition into the back buffer, 4 the
// present.
void BM_BigZooFramePart(benchmark::State& state) {
  THeadlessZoo* zoo = FrameInView(state);
  if (!zoo) return;
  plat::TDevice& d = zoo->Device();
  for (auto _ : state) {
    switch (state.range(1)) {
      case 0:
        RenderSpriteLayer(d);
        break;
      case 1:
        RenderOverlay(d);
        break;
      case 2:
        RenderUpperLayer(d);
        break;
      case 3:
        ComposeLayers(d);
        break;
      default:
        d.Present();
        break;
    }
  }
  state.counters["spritesDrawn"] = SpriteEngine->DrawnCount();
}
BENCHMARK(BM_BigZooFramePart)->ArgsProduct({{100, 50}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);

std::string SaveFile() {
  return (std::filesystem::temp_directory_path() / "faunora-bench-big-zoo.dat").string();
}

void BM_BigZooSave(benchmark::State& state) {
  if (!Zoo(state)) return;
  std::string error;
  for (auto _ : state)
    if (!SaveGame(SaveFile(), error)) {
      state.SkipWithError(("cannot save: " + error).c_str());
      return;
    }
  std::error_code ec;
  state.counters["fileKB"] = static_cast<double>(std::filesystem::file_size(SaveFile(), ec)) / 1024.0;
  Counters(state);
}
BENCHMARK(BM_BigZooSave)->Unit(benchmark::kMillisecond);

// Loads what the save wrote (the zoo stays the same zoo).
void BM_BigZooLoad(benchmark::State& state) {
  if (!Zoo(state)) return;
  std::string error;
  if (!SaveGame(SaveFile(), error)) {
    state.SkipWithError(("cannot save: " + error).c_str());
    return;
  }
  for (auto _ : state) {
    TSaveProblem problem;
    if (!LoadGame(SaveFile(), problem)) {
      state.SkipWithError("the saved big zoo was refused");
      return;
    }
  }
  Counters(state);
  std::remove(SaveFile().c_str());
}
BENCHMARK(BM_BigZooLoad)->Unit(benchmark::kMillisecond);

}  // namespace
