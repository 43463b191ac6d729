// Amounts and coordinates round to the nearest integer, ties to even
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0, -1.5 -> -2).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline int RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double r = std::floor(value);
  const double diff = value - r;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

// A float converts to double exactly, so the tie test sees the float's own value.
inline int RoundHalfEven(float value) {
  return RoundHalfEven(static_cast<double>(value));
}
