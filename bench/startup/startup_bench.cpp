// The game's first frame, as the game's own window runs it: the archives, the
// fonts and the content loaded onto the device, the render targets, the sprite
// engines and the GUI made, the main menu opened and drawn. The one-second
// wait before it belongs to the game's rules and is not measured. Each
// iteration is a new main window on a headless 1024 x 768 device.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/big_zoo.h"
#include "platform/device.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/resources.h"

namespace {

void BM_FirstFrameToMainMenu(benchmark::State& state) {
  const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
  if (!DataDirUsable(data)) {
    state.SkipWithError(("no built content in " + data).c_str());
    return;
  }
  ResourceRoot = std::filesystem::path(data).lexically_normal().parent_path().string();
  for (auto _ : state) {
    state.PauseTiming();
    auto device = std::make_unique<plat::TDevice>();
    std::string error;
    if (!device->CreateHeadless(1024, 768, error)) {
      state.SkipWithError(("no device: " + error).c_str());
      return;
    }
    auto main = std::make_unique<TMain>();
    main->AttachDevice(std::move(device));
    StartupGlobals(main->Zoo());
    state.ResumeTiming();
    main->TimerEvent();
    state.PauseTiming();
    if (!MainMenuOpen()) {
      state.SkipWithError("the first frame did not open the main menu");
      return;
    }
    main.reset();
    state.ResumeTiming();
  }
  state.counters["peakMB"] = PeakMemoryMB();
}
BENCHMARK(BM_FirstFrameToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
