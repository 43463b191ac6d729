/*
 * One file-local generator, seeded 0 until Randomize or RandSeed runs, backs every free function,
 * so all callers share one sequence. Each Next32 advances a 64-bit linear congruential state and
 * permutes the old state into 32 output bits; State and SetState save and restore it.
 */
#include "core/random.h"

#include <chrono>

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
TRandom gRandom(0);
}  // namespace

void TRandom::Seed(uint64_t seed) {
  // Zero, one step, add the seed, one more step, so equal seeds always give equal sequences.
  fState = 0;
  Next32();
  fState += seed;
  Next32();
}

uint32_t TRandom::Next32() {
  const uint64_t old = fState;
  fState = old * kMultiplier + kIncrement;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int TRandom::Below(int n) {
  if (n <= 0) return 0;
  // Rejection keeps every value equally likely.
  const uint32_t bound = static_cast<uint32_t>(n);
  // (2^32 - n) mod n counts the low values that would make r % n uneven; e.g. n = 3 gives
  // threshold 1, so only r = 0 is drawn again.
  const uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    const uint32_t r = Next32();
    if (r >= threshold) return static_cast<int>(r % bound);
  }
}

double TRandom::Float() {
  const uint64_t hi = Next32();
  const uint64_t lo = Next32();
  const uint64_t bits53 = ((hi << 32) | lo) >> 11;
  return static_cast<double>(bits53) * (1.0 / 9007199254740992.0);
}

int Random(int n) {
  return gRandom.Below(n);
}
double RandomFloat() {
  return gRandom.Float();
}
void RandSeed(uint64_t seed) {
  gRandom.Seed(seed);
}
void Randomize() {
  RandSeed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}
uint64_t GetRandState() {
  return gRandom.State();
}
void SetRandState(uint64_t state) {
  gRandom.SetState(state);
}
