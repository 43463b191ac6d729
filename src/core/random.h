// The game's one random generator. Everything random in the game draws from it,
// so a seed gives the same game on every machine (the generator is our own, no
// library distributions are involved).
#pragma once

#include <cstdint>

// Uniform integer in 0..n-1; 0 when n <= 0.
int Random(int n);
// Uniform in [0, 1).
double RandomFloat();
// Restarts the sequence from a seed.
void RandSeed(uint64_t seed);
// Seeds from the wall clock (start-up does this once).
void Randomize();

// The generator's whole state, for tests and for putting a sequence back.
uint64_t GetRandState();
void SetRandState(uint64_t state);

// A self-contained generator with the same algorithm (PCG-XSH-RR 64/32), for
// code that wants its own stream.
class TRandom {
 public:
  explicit TRandom(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t Next32();
  int Below(int n);
  double Float();
  uint64_t State() const { return fState; }
  void SetState(uint64_t state) { fState = state; }

 private:
  uint64_t fState = 0;
};
