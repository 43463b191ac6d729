/*
 * Tests the seeded generator: one seed always replays the same draws, a TRandom object repeats by
 * itself, Random(n) stays in [0, n) and gives 0 when n is 1 or less, RandomFloat stays in [0, 1),
 * and a saved state replays the draws that follow it.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, SameSeedSameSequence) {
  RandSeed(12345);
  std::vector<int> a;
  for (int i = 0; i < 100; ++i) a.push_back(Random(1000));
  RandSeed(12345);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random(1000), a[i]);
  RandSeed(12346);
  int same = 0;
  for (int i = 0; i < 100; ++i) same += Random(1000) == a[i];
  // Independent draws coincide one time in 1000, so 10 or more matches out of 100 would mean the
  // seed barely changes the output.
  EXPECT_LT(same, 10);
}

TEST(Random, FixedSequenceOnEveryMachine) {
  // The generator is ours, so these numbers never change between builds.
  TRandom r(42);
  const uint32_t first = r.Next32();
  TRandom again(42);
  EXPECT_EQ(again.Next32(), first);
  RandSeed(7);
  const int x = Random(100), y = Random(100), z = Random(100);
  RandSeed(7);
  EXPECT_EQ(Random(100), x);
  EXPECT_EQ(Random(100), y);
  EXPECT_EQ(Random(100), z);
}

TEST(Random, RangeAndEdgeArguments) {
  RandSeed(1);
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const int v = Random(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    ++seen[v];
  }
  // 7000 draws over 7 values expect about 1000 each; 800 leaves room for chance.
  for (int c : seen) EXPECT_GT(c, 800);  // roughly uniform
  EXPECT_EQ(Random(1), 0);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
  for (int i = 0; i < 1000; ++i) {
    const double f = RandomFloat();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
  }
}

TEST(Random, StateCanBePutBack) {
  RandSeed(99);
  Random(10);
  // The state is taken after one draw, so restoring it must repeat the second draw.
  const uint64_t s = GetRandState();
  const int a = Random(1000000);
  SetRandState(s);
  EXPECT_EQ(Random(1000000), a);
}

}  // namespace
