// zlib streams: what goes in comes back at every level, whatever the size of
// the unpacked data against the reader's first guess, and a broken, short or
// too long stream is refused with its reason.
#include "core/zlib_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Bytes that pack well (runs of zeros, as the saved records hold) or hardly
// at all (a generator's output), of the given size.
std::vector<uint8_t> Plain(size_t size, bool packsWell) {
  std::vector<uint8_t> v(size);
  uint32_t x = 12345;
  for (size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    v[i] = packsWell ? (i % 331 < 7 ? static_cast<uint8_t>(x >> 24) : 0) : static_cast<uint8_t>(x >> 24);
  }
  return v;
}

// The stream after a header of `from` bytes, as the files keep it.
std::vector<uint8_t> File(const std::vector<uint8_t>& plain, int level, size_t from = 13) {
  std::vector<uint8_t> file(from, 0xEE);
  const std::vector<uint8_t> packed = ZlibCompress(plain.data(), plain.size(), level);
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

struct TRoundTrip {
  const char* name;
  size_t size;
  bool packsWell;
  int level;
};

class ZlibRoundTrip : public ::testing::TestWithParam<TRoundTrip> {};

TEST_P(ZlibRoundTrip, GivesBackTheBytes) {
  const TRoundTrip& c = GetParam();
  const std::vector<uint8_t> plain = Plain(c.size, c.packsWell);
  std::vector<uint8_t> file = File(plain, c.level);
  // Bytes after the stream's end are not part of it.
  file.insert(file.end(), {1, 2, 3});
  std::vector<uint8_t> out{9, 9};
  std::string error;
  ASSERT_TRUE(ZlibDecompress(file, 13, plain.size(), out, error)) << error;
  EXPECT_EQ(out, plain);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ZlibRoundTrip,
    ::testing::Values(
        // Empty data is still a stream.
        TRoundTrip{"Empty", 0, true, kZlibDefaultLevel},
        TRoundTrip{"OneByte", 1, false, kZlibFastestLevel},
        // The reader's first guess is far too small: it grows many times.
        TRoundTrip{"PacksWellFastest", 6 << 20, true, kZlibFastestLevel},
        TRoundTrip{"PacksWellDefault", 6 << 20, true, kZlibDefaultLevel},
        // Larger packed than unpacked: the guess is far too large.
        TRoundTrip{"RandomFastest", 300000, false, kZlibFastestLevel},
        TRoundTrip{"ExactlyTheFirstGuess", 64 << 10, true, 9}),
    [](const ::testing::TestParamInfo<TRoundTrip>& info) { return std::string(info.param.name); });

TEST(ZlibStream, TheFastestLevelReadsLikeTheDefault) {
  const std::vector<uint8_t> plain = Plain(1 << 20, true);
  std::vector<uint8_t> fast, standard;
  std::string error;
  ASSERT_TRUE(ZlibDecompress(File(plain, kZlibFastestLevel), 13, plain.size(), fast, error)) << error;
  ASSERT_TRUE(ZlibDecompress(File(plain, kZlibDefaultLevel), 13, plain.size(), standard, error)) << error;
  EXPECT_EQ(fast, standard);
}

struct TBroken {
  const char* name;
  size_t maxSize;
  size_t cutTo;      // the file cut to this many bytes (0: whole)
  size_t flipAt;     // a byte of the stream changed (0: none)
  size_t from;       // where the reader starts
  const char* reason;
};

class ZlibBroken : public ::testing::TestWithParam<TBroken> {};

TEST_P(ZlibBroken, IsRefusedWithItsReasonAndNothingOut) {
  const TBroken& c = GetParam();
  const std::vector<uint8_t> plain = Plain(1 << 20, true);
  std::vector<uint8_t> file = File(plain, kZlibFastestLevel);
  if (c.cutTo > 0) file.resize(c.cutTo);
  if (c.flipAt > 0) file[13 + c.flipAt] ^= 0xFF;
  std::vector<uint8_t> out{1, 2, 3};
  std::string error;
  EXPECT_FALSE(ZlibDecompress(file, c.from, c.maxSize, out, error));
  EXPECT_TRUE(out.empty());
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ZlibBroken,
    ::testing::Values(
        // One byte more than allowed, and far more (the limit below the guess).
        TBroken{"OneByteTooLong", (1 << 20) - 1, 0, 0, 13, "more than 1048575 bytes"},
        TBroken{"FarTooLong", 1000, 0, 0, 13, "more than 1000 bytes"},
        TBroken{"CutShort", size_t{1} << 30, 13 + 200, 0, 13, "cut short"},
        TBroken{"OnlyTheHeader", size_t{1} << 30, 14, 0, 13, "cut short"},
        TBroken{"NothingAfterTheHeader", size_t{1} << 30, 13, 0, 13, "no compressed data"},
        TBroken{"NotAStream", size_t{1} << 30, 0, 0, 0, "corrupt"},
        TBroken{"DamagedHead", size_t{1} << 30, 0, 1, 13, "corrupt"}),
    [](const ::testing::TestParamInfo<TBroken>& info) { return std::string(info.param.name); });

TEST(ZlibStream, AStreamOfExactlyTheLimitIsRead) {
  const std::vector<uint8_t> plain = Plain(200000, true);
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(ZlibDecompress(File(plain, kZlibFastestLevel), 13, plain.size(), out, error)) << error;
  EXPECT_EQ(out.size(), plain.size());
}

}  // namespace
