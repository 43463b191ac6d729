// A full frame (four layers, composition, GUI) and a ground redraw of a new zoo
// on the software renderer at 1024 x 768, at zoom 1.0 and 0.5.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/globals.h"
#include "platform/device.h"
#include "shell/render.h"
#include "shell/render_scene.h"

namespace {

THeadlessZoo* Zoo(benchmark::State& state) {
  static std::unique_ptr<THeadlessZoo> zoo;
  static bool tried = false;
  if (!tried) {
    tried = true;
    zoo = std::make_unique<THeadlessZoo>();
    THeadlessZooOptions o;
    o.dataDir = ChooseDataDir(FAUNORA_DATA_DIR);
    o.seed = 1;
    std::string error;
    if (!zoo->Open(o, error)) {
      zoo.reset();
      state.SkipWithError(("no zoo: " + error).c_str());
    }
  }
  if (!zoo) state.SkipWithError("no built content");
  return zoo.get();
}

void BM_FullFrame(benchmark::State& state) {
  THeadlessZoo* zoo = Zoo(state);
  if (!zoo) return;
  const float zoom = static_cast<float>(state.range(0)) / 100.0f;
  zoo->SetZoomAndCentre(zoom, zoo->EntranceWorldX(), zoo->EntranceWorldY() - 600);
  zoo->SetTime(static_cast<int>(state.range(1)), 0);
  zoo->RenderFrame();  // the ground once; frames then keep it
  for (auto _ : state) {
    zoo->RenderFrame();
    zoo->Device().Present();
  }
}
BENCHMARK(BM_FullFrame)
    ->Args({100, 12})
    ->Args({50, 12})
    ->Args({100, 22})
    ->Args({50, 22})
    ->Unit(benchmark::kMillisecond);

void BM_GroundRedraw(benchmark::State& state) {
  THeadlessZoo* zoo = Zoo(state);
  if (!zoo) return;
  const float zoom = static_cast<float>(state.range(0)) / 100.0f;
  zoo->SetZoomAndCentre(zoom, zoo->EntranceWorldX(), zoo->EntranceWorldY() - 600);
  for (auto _ : state) RenderGroundLayer(zoo->Device());
}
BENCHMARK(BM_GroundRedraw)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The parts of a frame, to see where the time goes.
void BM_FramePart(benchmark::State& state) {
  THeadlessZoo* zoo = Zoo(state);
  if (!zoo) return;
  const float zoom = static_cast<float>(state.range(0)) / 100.0f;
  zoo->SetZoomAndCentre(zoom, zoo->EntranceWorldX(), zoo->EntranceWorldY() - 600);
  zoo->SetTime(static_cast<int>(state.range(2)), 0);
  zoo->RenderFrame();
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
      default:
        ComposeLayers(d);
        break;
    }
  }
}
// Second argument: 0 sprites, 1 overlay, 2 GUI, 3 composition; third: the hour
// (the night tints the sprites and darkens the composed map).
BENCHMARK(BM_FramePart)->ArgsProduct({{100, 50}, {0, 1, 2, 3}, {12, 22}})->Unit(benchmark::kMillisecond);

}  // namespace
