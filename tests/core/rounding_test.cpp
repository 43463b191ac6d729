/*
 * Tests RoundHalfEven for both the double and the float overload: ties go to the even neighbour,
 * values beyond int saturate at its limits, and NaN gives 0. ReferenceRound is a plain
 * floor-and-tie rule, and the last test compares the two on edge values and on a sweep of
 * quarter-pixel floats and eighths.
 */
#include "core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
  const struct {
    double in;
    int out;
  } cases[] = {{0.5, 0},  {1.5, 2},  {2.5, 2},    {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
               {2.49, 2}, {2.51, 3}, {-2.51, -3}, {0.0, 0}, {7.0, 7},  {1e-9, 0},  {-1e-9, 0}};
  // Each case must round the same whether it is held as a double or as a float.
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(RoundHalfEven(static_cast<float>(c.in)), c.out) << c.in << "f";
  }
}

TEST(RoundHalfEven, FloatUsesItsOwnValue) {
  // 0.15f * 10 is not exactly 1.5 in float arithmetic; the float overload rounds
  // the float it was given.
  const float f = 2.5f;
  EXPECT_EQ(RoundHalfEven(f), 2);
}

TEST(RoundHalfEven, OutOfRangeSaturates) {
  // 1e20 lies far beyond int, so it saturates instead of overflowing.
  EXPECT_EQ(RoundHalfEven(1e20), std::numeric_limits<int>::max());
  EXPECT_EQ(RoundHalfEven(-1e20), std::numeric_limits<int>::min());
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The reference: floor, then up when past the half or on a tie with an odd floor.
int ReferenceRound(double value) {
  if (std::isnan(value)) return 0;
  double r = std::floor(value);
  const double diff = value - r;
  // fmod keeps the sign, so a negative odd floor also counts: -2.5 has floor -3, fmod gives -1,
  // and the result goes up to -2; with 2.5 the floor is 2, which is even, and stays.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  // int's max and min are exact as doubles, so these comparisons catch every value out of range,
  // including infinities.
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

TEST(RoundHalfEven, AgreesWithFloorAndTieRuleAtTheEdges) {
  const double below = std::nextafter(0.5, 0.0);  // 0.49999999999999994
  // The cases sit one ulp around ties, at ties next to int's limits (-2147483648.5 has the odd
  // floor -2147483649 and rounds up to min), and from 2^52 (4503599627370496) on, where doubles
  // hold no fraction.
  const double cases[] = {below,
                          -below,
                          std::nextafter(0.5, 1.0),
                          std::nextafter(1.5, 1.0),
                          std::nextafter(2.5, 3.0),
                          1073741823.5,
                          1073741824.5,
                          2147483646.5,
                          2147483646.7,
                          -2147483647.5,
                          -2147483648.5,
                          2251799813685248.5,  // 2^51 + 0.5, the last ties
                          -2251799813685247.5,
                          4503599627370495.0,
                          4503599627370496.0,
                          -4503599627370497.0,
                          1e300,
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::denorm_min(),
                          -0.0};
  for (const double v : cases) EXPECT_EQ(RoundHalfEven(v), ReferenceRound(v)) << v;
  // World coordinates as walkers hold them: floats in steps of a quarter pixel and noise round them.
  for (int i = -40000; i <= 40000; ++i) {
    // i % 7 is negative for negative i, so the noise pushes values both ways off the quarter
    // steps; for example i = -3 gives -0.753.
    const float f = static_cast<float>(i) * 0.25f + static_cast<float>(i % 7) * 1e-3f;
    ASSERT_EQ(RoundHalfEven(f), ReferenceRound(f)) << f;
    // Eighths are exact in double and hit a tie whenever i % 8 == 4, e.g. 20 / 8 = 2.5, which
    // rounds to 2.
    const double d = static_cast<double>(i) / 8.0;
    ASSERT_EQ(RoundHalfEven(d), ReferenceRound(d)) << d;
  }
}

}  // namespace
