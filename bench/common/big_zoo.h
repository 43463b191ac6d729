// The big zoo of docs/examples/big-zoo.json, built for a benchmark exactly as
// faunora-tool simulate builds it: a new zoo (difficulty 1, seed 0), the
// welcome's money, then the scenario through the same player actions. One per
// process, made at the first call; later calls return the same zoo.
#pragma once

#include <string>

#include "shell/render_scene.h"

namespace benchmark {
class State;
}

struct TBigZooOptions {
  bool hud = false;  // the game's HUD and notices on the zoo's GUI
};

// The zoo, or nullptr after marking the benchmark skipped with the reason
// (no built content, the scenario refused).
THeadlessZoo* BigZoo(benchmark::State& state, const TBigZooOptions& options = {});

// The scenario file in the checkout.
std::string BigZooFile();

// The process's peak resident memory so far, in MB (VmHWM), or -1.
double PeakMemoryMB();
