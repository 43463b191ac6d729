// Drawing costs on the software renderer: many sprites into a target, the
// four-layer composition of a frame, a full ground layer and text.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/platform.h"

using namespace plat;

namespace {

// A headless device of the given size with one sheet, "cell"; a device that cannot be made throws
// and ends the benchmark.
struct Scene {
  TDevice device;
  std::unique_ptr<TImageList> images;
  Scene(int w, int h) {
    std::string error;
    if (!device.CreateHeadless(w, h, error)) throw std::runtime_error(error);
    images = std::make_unique<TImageList>(device);
    // An 8-pattern sheet of 128x64 diamonds with soft edges, like the cells.
    TBitmap sheet;
    // Four patterns across and two down, 512 x 128 pixels.
    sheet.Resize(128 * 4, 64 * 2);
    for (int p = 0; p < 8; ++p)
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
          // d is 0 at the centre and 1 on the diamond's edge: the centre gets alpha 255, x = 0 on
          // the middle row gives d = 63.5/64 ≈ 0.99 and alpha 128, and the corners fall outside
          // with alpha 0.
          const float d = std::abs(x - 63.5f) / 64 + std::abs(y - 31.5f) / 32;
          const uint8_t a = d < 0.95f ? 255 : d < 1.0f ? 128 : 0;
          // Pattern p sits at column p % 4, row p / 4, so pattern 5 starts at (128, 64); red grows
          // with p and blue with x.
          sheet.SetPixel((p % 4) * 128 + x, (p / 4) * 64 + y,
                         ARGB(a, uint8_t(40 + 20 * p), 160, uint8_t(x * 2)));
        }
    images->AddFromBitmap("cell", sheet, 128, 64, 8);
  }
};

// The generator has a fixed seed, so every run gets the same positions; x starts half a cell left
// of the target and y half a cell above it, and Z follows Y.
void FillEngine(TSpriteEngine& engine, int count, float worldW, float worldH, bool tinted, bool mirrored) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> px(-64, worldW - 64), py(-32, worldH - 32);
  for (int i = 0; i < count; ++i) {
    auto* s = new TSprite(&engine);
    s->SetImageName("cell");
    s->PatternIndex = i % 8;
    s->X = px(rng);
    s->Y = py(rng);
    s->SetZ(static_cast<int>(s->Y));
    if (tinted) s->SetColor(0xE0C0FFC0);
    // Only every second sprite is mirrored, and only when asked.
    s->MirrorX = mirrored && (i % 2 == 1);
  }
}

// 2,000 sprites of 128x64 drawn into a 1024x768 target.
void BM_Sprites2000(benchmark::State& state) {
  // Bit 1 of the argument tints the sprites, bit 2 mirrors half of them; the four arguments below
  // cover each mix.
  const bool tinted = state.range(0) & 1, mirrored = state.range(0) & 2;
  Scene scene(1024, 768);
  int target = scene.device.AddRenderTarget(1024, 768, TPixelFormat::A8R8G8B8);
  TSpriteEngine engine(scene.images.get(), &scene.device.Canvas());
  engine.VisibleWidth = 1024;
  engine.VisibleHeight = 768;
  FillEngine(engine, 2000, 1024, 768, tinted, mirrored);
  for (auto _ : state) {
    scene.device.RenderTo(
        target, [&] { engine.Draw(); }, 0);
    TBitmap one;  // make sure the renderer has finished the batch
    scene.device.ReadPixels(target, one);
  }
  state.SetLabel(std::string(tinted ? "tinted" : "white") + (mirrored ? ", half mirrored" : ""));
  state.counters["sprites"] = engine.DrawnCount();
}
BENCHMARK(BM_Sprites2000)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The frame composition: four 1024x768 targets onto the back buffer with
// the map tint and the night multiply.
void BM_ComposeFourTargets(benchmark::State& state) {
  Scene scene(1024, 768);
  TCanvas& c = scene.device.Canvas();
  // The first target has no alpha channel; t2 and t3 are never drawn into and are composed as they
  // are.
  int t0 = scene.device.AddRenderTarget(1024, 768, TPixelFormat::X8R8G8B8);
  int t1 = scene.device.AddRenderTarget(1024, 768, TPixelFormat::A8R8G8B8);
  int t2 = scene.device.AddRenderTarget(1024, 768, TPixelFormat::A8R8G8B8);
  int t3 = scene.device.AddRenderTarget(1024, 768, TPixelFormat::A8R8G8B8);
  // The two layers are filled once before timing, so the loop measures only the composition.
  scene.device.RenderTo(
      t0,
      [&] {
        c.FillRect({0, 0, 1024, 768}, 0xFF407040);
      },
      0xFF000000);
  scene.device.RenderTo(
      t1,
      [&] {
        c.FillRect({100, 100, 600, 400}, 0xC0A06040);
      },
      0);
  const TRectF all{0, 0, 1024, 768};
  for (auto _ : state) {
    scene.device.RenderBackBuffer([&] {
      c.DrawTarget(t0, all, 0xFE898988);
      c.DrawTarget(t1, all, 0xFE898988);
      // Drawn after the two map layers and before t2 and t3, so the multiply darkens only the map.
      c.FillRect(all, 0xFFC4C488, beMultiply);
      c.DrawTarget(t2, all);
      c.DrawTarget(t3, all);
    });
    TBitmap one;
    scene.device.ReadPixels(-1, one);
  }
}
BENCHMARK(BM_ComposeFourTargets)->Unit(benchmark::kMillisecond);

// Zoom 0.5: the two map layers are stretched to twice their size.
void BM_ComposeStretched(benchmark::State& state) {
  Scene scene(1024, 768);
  TCanvas& c = scene.device.Canvas();
  // Half-size targets drawn over the full 1024 x 768 rectangle, each pixel covering two by two.
  int t0 = scene.device.AddRenderTarget(512, 384, TPixelFormat::X8R8G8B8);
  int t1 = scene.device.AddRenderTarget(512, 384, TPixelFormat::A8R8G8B8);
  const TRectF all{0, 0, 1024, 768};
  // Argument 0 draws with nearest sampling, 1 with linear.
  c.SetSmoothScaling(state.range(0) != 0);
  state.SetLabel(state.range(0) ? "linear" : "nearest");
  for (auto _ : state) {
    scene.device.RenderBackBuffer([&] {
      c.DrawTarget(t0, all, 0xFEFFFFFE);
      c.DrawTarget(t1, all, 0xFEFFFFFE);
    });
    TBitmap one;
    scene.device.ReadPixels(-1, one);
  }
}
BENCHMARK(BM_ComposeStretched)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The ground layer: 22,801 cell sprites of a 151 x 151 map, the view
// showing about a hundred of them.
void BM_GroundLayer(benchmark::State& state) {
  Scene scene(1024, 768);
  int target = scene.device.AddRenderTarget(1024, 768, TPixelFormat::X8R8G8B8);
  TSpriteEngine engine(scene.images.get(), &scene.device.Canvas());
  engine.VisibleWidth = 1024;
  engine.VisibleHeight = 768;
  // 151 x 151 cells give 22,801 sprites at isometric places, X = 64(x - y) and Y = 32(x + y): cell
  // (1,0) lands at (64, 32), cell (0,1) at (-64, 32).
  for (int x = 0; x <= 150; ++x)
    for (int y = 0; y <= 150; ++y) {
      auto* s = new TSprite(&engine);
      s->SetImageName("cell");
      // Neighbouring cells get different patterns: (0,0) is 0, (1,0) is 7, (0,1) is 1.
      s->PatternIndex = (x * 7 + y) % 8;
      s->X = 64.0f * (x - y);
      s->Y = 32.0f * (x + y);
      s->SetZ(1);
    }
  // Moves the view into the map; the "drawn" counter reports how many sprites were drawn of all
  // those made.
  engine.WorldX = -500;
  engine.WorldY = 2000;
  for (auto _ : state) {
    scene.device.RenderTo(
        target, [&] { engine.Draw(); }, 0xFF000000);
    TBitmap one;
    scene.device.ReadPixels(target, one);
  }
  state.counters["drawn"] = engine.DrawnCount();
}
BENCHMARK(BM_GroundLayer)->Unit(benchmark::kMillisecond);

// Moving 5,000 animated sprites one step.
void BM_MoveAnimated(benchmark::State& state) {
  // No images and no canvas: only the sprites' movement is timed, nothing is drawn.
  TSpriteEngine engine(nullptr, nullptr);
  for (int i = 0; i < 5000; ++i) {
    auto* s = new TAnimatedSprite(&engine);
    // The play mode cycles through three values by i % 3, so each is used by a third of the
    // sprites.
    s->SetAnim("walk", 0, 16, 0.25f, true, false, true, static_cast<TAnimPlayMode>(i % 3));
  }
  for (auto _ : state) engine.Move(1.0f);
}
BENCHMARK(BM_MoveAnimated)->Unit(benchmark::kMicrosecond);

}  // namespace
