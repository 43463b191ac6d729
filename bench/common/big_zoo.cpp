/*
 * Builds the benchmark's big zoo once per process and reads the process's peak memory. TBigZoo's
 * constructor reads the scenario, opens a headless zoo with seed 0, gives the welcome money, then
 * applies the scenario; any failure leaves ok false with the reason in error. BigZoo keeps that
 * one zoo in a function-static pointer, so options count only on the first call and a failed build
 * is reported again on every later call.
 */
#include "common/big_zoo.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "scenario.h"
#include "world/missions.h"

namespace {

struct TBigZoo {
  THeadlessZoo zoo;
  std::string error;
  bool ok = false;

  explicit TBigZoo(const TBigZooOptions& options) {
    TScenario scenario;
    TToolError failure;
    if (!ReadScenarioFile(BigZooFile(), scenario, failure)) {
      error = failure.message;
      return;
    }
    THeadlessZooOptions o;
    o.dataDir = ChooseDataDir(FAUNORA_DATA_DIR);
    o.seed = 0;
    o.hud = options.hud;
    if (!zoo.Open(o, error)) return;
    GiveWelcome();
    if (!ApplyScenario(scenario, failure)) {
      error = failure.message;
      return;
    }
    ok = true;
  }
};

}  // namespace

std::string BigZooFile() {
  return std::string(FAUNORA_SOURCE_DIR) + "/docs/examples/big-zoo.json";
}

THeadlessZoo* BigZoo(benchmark::State& state, const TBigZooOptions& options) {
  static std::unique_ptr<TBigZoo> zoo;
  if (!zoo) zoo = std::make_unique<TBigZoo>(options);
  if (!zoo->ok) {
    state.SkipWithError(("no big zoo: " + zoo->error).c_str());
    return nullptr;
  }
  return &zoo->zoo;
}

double PeakMemoryMB() {
  // VmHWM is read in kB and divided by 1024; other keys have the rest of their line skipped, and
  // -1 comes back when the file or the key is absent.
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      in >> kb;
      return kb / 1024.0;
    }
    std::getline(in, key);
  }
  return -1;
}
