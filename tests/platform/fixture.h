// Small helpers shared by the platform tests: a headless device, pictures
// built in code, and colour comparison.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/device.h"
#include "platform/types.h"

namespace plat_test {

inline std::unique_ptr<plat::TDevice> HeadlessDevice(int w = 64, int h = 64) {
  auto device = std::make_unique<plat::TDevice>();
  std::string error;
  EXPECT_TRUE(device->CreateHeadless(w, h, error)) << error;
  return device;
}

// A w x h picture filled with one colour.
inline plat::TBitmap Solid(int w, int h, plat::TColor c) {
  plat::TBitmap b;
  b.Resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, c);
  return b;
}

inline std::vector<uint8_t> Png(const plat::TBitmap& b) {
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(plat::EncodePng(b, out, error)) << error;
  return out;
}

// A sheet of `columns` x `rows` patterns of pw x ph, pattern i filled with colors[i].
inline plat::TBitmap Sheet(int pw, int ph, int columns, int rows, const std::vector<plat::TColor>& colors) {
  plat::TBitmap b;
  b.Resize(pw * columns, ph * rows);
  for (size_t i = 0; i < colors.size(); ++i) {
    const int cx = static_cast<int>(i) % columns, cy = static_cast<int>(i) / columns;
    for (int y = 0; y < ph; ++y)
      for (int x = 0; x < pw; ++x) b.SetPixel(cx * pw + x, cy * ph + y, colors[i]);
  }
  return b;
}

// Channels equal within `tolerance`.
inline ::testing::AssertionResult ColorNear(plat::TColor actual, plat::TColor expected, int tolerance = 1,
                                            bool checkAlpha = true) {
  auto diff = [](int a, int b) { return a > b ? a - b : b - a; };
  bool ok = diff(plat::ColorR(actual), plat::ColorR(expected)) <= tolerance &&
            diff(plat::ColorG(actual), plat::ColorG(expected)) <= tolerance &&
            diff(plat::ColorB(actual), plat::ColorB(expected)) <= tolerance &&
            (!checkAlpha || diff(plat::ColorA(actual), plat::ColorA(expected)) <= tolerance);
  if (ok) return ::testing::AssertionSuccess();
  char buf[96];
  std::snprintf(buf, sizeof buf, "got 0x%08X, expected 0x%08X (+-%d)", actual, expected, tolerance);
  return ::testing::AssertionFailure() << buf;
}

// A fresh folder under the test's temporary area, one per running test (ctest
// runs the tests of a fixture side by side, and they must not clear each
// other's files).
inline std::filesystem::path TempDir(const std::string& name) {
  const char* base = std::getenv("XDG_DATA_HOME");
  std::string test = "outside-a-test";
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    test = std::string(info->test_suite_name()) + "." + info->name();
  for (char& ch : test)
    if (ch == '/') ch = '_';
  std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp") / "platform-tests" / test / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Test name of a table case: the case's name with everything but letters and
// digits made '_' (for INSTANTIATE_TEST_SUITE_P).
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    std::string n = info.param.name;
    for (char& ch : n)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
  }
};

}  // namespace plat_test
