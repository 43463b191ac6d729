#include "core/rounding.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
  const struct {
    double in;
    int out;
  } cases[] = {{0.5, 0},  {1.5, 2},  {2.5, 2},    {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
               {2.49, 2}, {2.51, 3}, {-2.51, -3}, {0.0, 0}, {7.0, 7},  {1e-9, 0},  {-1e-9, 0}};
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
  EXPECT_EQ(RoundHalfEven(1e20), std::numeric_limits<int>::max());
  EXPECT_EQ(RoundHalfEven(-1e20), std::numeric_limits<int>::min());
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
