// Every input the fuzzers ever broke a reader with (kept in fuzz/regressions/
// <target>/), and the short inputs at the edges, run through the same target
// code as the fuzz programs: each must go through without a crash, a hang or
// a sanitizer report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace fs = std::filesystem;

namespace {

class FuzzRegressions : public testing::TestWithParam<TFuzzTargetEntry> {
 protected:
  static void SetUpTestSuite() { setenv("FAUNORA_DATA_DIR", FAUNORA_DATA_DIR, 1); }
};

TEST_P(FuzzRegressions, KeptInputsAndEdgesRunClean) {
  const TFuzzTargetEntry& target = GetParam();
  const std::vector<std::vector<uint8_t>> edges = {
      {}, {0}, {1}, {2}, std::vector<uint8_t>(14, 0), std::vector<uint8_t>(14, 0xFF), {'{', '}'}, {'[', ']'}};
  for (const std::vector<uint8_t>& input : edges) EXPECT_EQ(target.run(input.data(), input.size()), 0);

  const fs::path kept = fs::path(FAUNORA_SOURCE_DIR) / "fuzz" / "regressions" / target.name;
  if (!fs::is_directory(kept)) return;
  for (const auto& entry : fs::directory_iterator(kept)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(target.run(bytes.data(), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, testing::ValuesIn(kFuzzTargets),
                         [](const testing::TestParamInfo<TFuzzTargetEntry>& i) { return std::string(i.param.name); });

}  // namespace
