// The layers form one line: a file under src/<layer>/ may include headers of
// its own layer and of the layers below it, never of one above; only the
// platform layer includes SDL.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first.
const std::vector<std::string> kLayers = {"platform", "core", "sim", "world", "audio", "gui", "panels", "shell"};

int LayerIndex(const std::string& name) {
  const auto it = std::find(kLayers.begin(), kLayers.end(), name);
  return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

struct TInclude {
  std::string file;
  int line;
  std::string target;
};

std::vector<TInclude> IncludesOf(const fs::path& file) {
  static const std::regex include(R"re(^\s*#\s*include\s*[<"]([^>"]+)[>"])re");
  std::vector<TInclude> out;
  std::ifstream in(file);
  std::string text;
  for (int n = 1; std::getline(in, text); ++n) {
    std::smatch m;
    if (std::regex_search(text, m, include)) out.push_back({file.string(), n, m[1]});
  }
  return out;
}

// Every source file of the layers, with its layer.
std::vector<std::pair<fs::path, int>> SourceFiles() {
  std::vector<std::pair<fs::path, int>> files;
  const fs::path src = fs::path(FAUNORA_SOURCE_DIR) / "src";
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string layer = fs::relative(e.path(), src).begin()->string();
    files.emplace_back(e.path(), LayerIndex(layer));
  }
  return files;
}

TEST(Layers, EveryFolderIsAKnownLayer) {
  const auto files = SourceFiles();
  ASSERT_FALSE(files.empty());
  for (const auto& [file, layer] : files) EXPECT_GE(layer, 0) << file << " is in no known layer";
}

TEST(Layers, NoFileIncludesAHigherLayer) {
  for (const auto& [file, layer] : SourceFiles()) {
    for (const TInclude& inc : IncludesOf(file)) {
      const auto slash = inc.target.find('/');
      if (slash == std::string::npos) continue;
      const int target = LayerIndex(inc.target.substr(0, slash));
      if (target < 0) continue;  // a system or library header
      EXPECT_LE(target, layer) << inc.file << ":" << inc.line << " includes " << inc.target << ", which is above "
                               << kLayers[static_cast<size_t>(layer)];
    }
  }
}

TEST(Layers, OnlyThePlatformIncludesSdl) {
  for (const auto& [file, layer] : SourceFiles()) {
    if (layer == LayerIndex("platform")) continue;
    for (const TInclude& inc : IncludesOf(file))
      EXPECT_EQ(inc.target.rfind("SDL", 0), std::string::npos) << inc.file << ":" << inc.line;
  }
}

// The check itself: a made-up include of a higher layer is caught.
TEST(Layers, TheCheckCatchesAnUpwardInclude) {
  const fs::path dir = fs::temp_directory_path() / "faunora-layers-test";
  fs::create_directories(dir);
  const fs::path probe = dir / "probe.cpp";
  std::ofstream(probe) << "#include \"core/globals.h\"\n  #include \"shell/app.h\"\n";
  const auto incs = IncludesOf(probe);
  ASSERT_EQ(incs.size(), 2u);
  EXPECT_EQ(incs[1].target, "shell/app.h");
  EXPECT_GT(LayerIndex("shell"), LayerIndex("sim"));
  fs::remove_all(dir);
}

}  // namespace
