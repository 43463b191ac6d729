// Small synthesis building blocks shared by effects, voices, ambience and music.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "audio.h"

namespace audiogen::dsp {

constexpr double kTwoPi = 6.283185307179586;

// Fast deterministic white noise (xorshift), -1..1.
class Noise {
 public:
  explicit Noise(uint64_t seed) : fState(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (fState == 0) fState = 1;
  }
  float Next() {
    fState ^= fState << 13;
    fState ^= fState >> 7;
    fState ^= fState << 17;
    return static_cast<float>(static_cast<int64_t>(fState >> 11) - (int64_t(1) << 52)) /
           float(int64_t(1) << 52);
  }
  double Uniform() { return (Next() + 1.0) * 0.5; }

 private:
  uint64_t fState;
};

// Topology-preserving state variable filter: low, band and high outputs at once.
class Svf {
 public:
  void Set(double cutoff, double q) {
    cutoff = std::clamp(cutoff, 10.0, kRate * 0.45);
    g = std::tan(M_PI * cutoff / kRate);
    k = 1.0 / std::max(q, 0.05);
    a1 = 1.0 / (1.0 + g * (g + k));
  }
  // Returns low-pass; band and high are left in lastBand / lastHigh.
  double Process(double x) {
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + g * a1 * v3;  // a2 = g*a1
    const double v2 = ic2 + g * v1;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    lastBand = v1;
    lastHigh = x - k * v1 - v2;
    return v2;
  }
  double lastBand = 0, lastHigh = 0;

 private:
  double g = 0, k = 1, a1 = 1, ic1 = 0, ic2 = 0;
};

// One-pole low-pass for smoothing and cheap tone control.
class OnePole {
 public:
  void Set(double cutoff) { a = 1.0 - std::exp(-kTwoPi * cutoff / kRate); }
  double Process(double x) { return y += a * (x - y); }

 private:
  double a = 1, y = 0;
};

// Band-limited-ish oscillators with PolyBLEP edges (clean at game sample rates).
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
inline double Saw(double phase, double dt) {
  return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
}
// Zero-mean pulse: the level is shifted by the duty so that no DC is left.
inline double Pulse(double phase, double dt, double duty) {
  double v = (phase < duty ? 1.0 : -1.0) - (2.0 * duty - 1.0);
  v += PolyBlep(phase, dt);
  double p2 = phase - duty;
  if (p2 < 0) p2 += 1.0;
  v -= PolyBlep(p2, dt);
  return v;
}
inline double Triangle(double phase) {
  return 1.0 - 4.0 * std::fabs(phase - 0.5);
}

// Stereo reverb: four combs and two all-passes per side (Schroeder style),
// run over a whole buffer as a send effect.
void Reverb(const std::vector<float>& sendL, const std::vector<float>& sendR, std::vector<float>& outL,
            std::vector<float>& outR, double roomSize, double damp, double wet);

}  // namespace audiogen::dsp
