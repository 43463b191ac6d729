// Amounts and coordinates round to the nearest integer, ties to even
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0, -1.5 -> -2).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline int RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  // Below 2^52 in size, adding and taking away 2^52 (of the value's sign)
  // leaves the nearest integer, ties to even, in the default rounding mode and
  // without a branch on the fraction (walkers round their coordinates every
  // step, and such a branch is mispredicted half the time). Larger values are
  // whole already.
  constexpr double kWhole = 4503599627370496.0;  // 2^52
  double r = value;
  if (std::fabs(value) < kWhole) {
    const double shift = std::copysign(kWhole, value);
    r = (value + shift) - shift;
  }
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

// A float converts to double exactly, so the tie test sees the float's own value.
inline int RoundHalfEven(float value) {
  return RoundHalfEven(static_cast<double>(value));
}
