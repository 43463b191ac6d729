// How long loading the content takes: opening every archive, registering every
// image (without decoding it) and parsing every definition file. Also the
// dictionary lookup that runs for every visible text every frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "core/translate.h"
#include "platform/archive.h"
#include "platform/device.h"
#include "platform/images.h"
#include "shell/resources.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

// The archive's folder chain is created first, because the synthetic layout writes into nested
// folders that do not exist yet.
void SaveArchive(const plat::TArchiveWriter& w, const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  std::string error;
  w.Save(path, error);
}

// A content folder larger than the game's: 60 species of 9 animations x 2
// directions x 3 looks, 400 zoo objects, 20 people types.
std::string MakeSyntheticContent() {
  // The folder is written once per process; later calls return the same root without rewriting any
  // archive.
  static std::string root;
  if (!root.empty()) return root;
  // mkdtemp replaces the XXXXXX in place and creates the folder, so it needs a writable
  // NUL-terminated copy of the pattern.
  std::string pattern = (fs::temp_directory_path() / "faunora-bench-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  root = mkdtemp(buf.data());
  const std::string g = root + "/DATA/graphics/";
  const std::vector<uint8_t> png(20000, 7);  // stands in for a picture: never decoded while loading

  plat::TArchiveWriter main, fonts;
  // The main archive holds 300 GUI images of 64 x 64.
  for (int i = 0; i < 300; ++i) main.AddImage("gui_" + std::to_string(i), 64, 64, 16, png);
  SaveArchive(main, g + "faunora.asvf");
  fonts.AddFile("font-normal.xml", Bytes("<font/>"));
  SaveArchive(fonts, g + "fonts.asvf");

  for (int s = 0; s < 60; ++s) {
    plat::TArchiveWriter a;
    // The first 11 species take names from kSpeciesNames; the rest are numbered, e.g. s = 20 gives
    // "Species 20" on continent C6.
    std::string name = s < 11 ? kSpeciesNames[s] : "Species " + std::to_string(s);
    std::string text = "[NAME] " + name + "\n[PRICE] " + std::to_string(100 + s) + "\n[CONTINENT] C" +
                       std::to_string(s % 7) + "\n[HUNGER] 12,5\n[SPACE NEEDED] 20\n";
    // n never exceeds 9, so nn is always "01" to "09"; n = 3 adds "[03 ANIMSPEED] 0.5", "[03
    // WALKSPEED] 1" and "[03 PLAYMODE] fw".
    for (int n = 1; n <= 9; ++n) {
      std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
      text += "[" + nn + " ANIMSPEED] 0.5\n[" + nn + " WALKSPEED] 1\n[" + nn + " PLAYMODE] fw\n";
    }
    a.AddFile("animal.txt", Bytes(text));
    a.AddFile("female.txt", Bytes("[USE IMAGE] female\n[SCALE] 0.9\n"));
    // 3 looks x 9 animations x 2 directions give 54 images per species, named like "1uanim" for
    // the plain look or "f9danim".
    for (const char* look : {"", "f", "c"})
      for (int n = 1; n <= 9; ++n)
        for (const char* dir : {"u", "d"})
          a.AddImage(look + std::to_string(n) + dir + "anim", 128, 128, 16, png);
    SaveArchive(a, g + "animals/an" + std::to_string(1000 + s) + ".asvf");
  }
  for (int f = 0; f < 8; ++f) {
    plat::TArchiveWriter o;
    for (int i = 0; i < 50; ++i) {
      int k = f * 50 + i;
      std::string text = "[NAME] Object " + std::to_string(k) + "\n[FILE] img" + std::to_string(k) +
                         "\n[CATEGORY] Scenery Items\n[PRICE] 250\n[ROOM HEIGHT] 2\n[IMAGE TYPE] rotate 4\n";
      // Object 0 alone carries the main entrance, main fence, default pathway, forest and water
      // markers.
      if (k == 0) text += "[MAIN ENTRANCE]\n[MAIN FENCE]\n[DEFAULT PATHWAY]\n[FOREST]\n[WATER]\n";
      // Objects 1 to 5 and 6 to 11 have their text replaced by just a vendor or statue name; their
      // images are still added below.
      if (k >= 1 && k <= 5) text = "[NAME] " + std::string(kVendorNames[k - 1]) + "\n";
      if (k >= 6 && k <= 11) text = "[NAME] " + std::string(kStatueNames[k - 6]) + "\n";
      o.AddFile("obj" + std::to_string(k) + ".txt", Bytes(text));
      o.AddImage("img" + std::to_string(k), 256, 192, 4, png);
    }
    SaveArchive(o, g + "objects/o" + std::to_string(f) + ".asvf");
  }
  plat::TArchiveWriter p;
  for (int i = 0; i < 20; ++i) {
    p.AddFile("p" + std::to_string(i) + ".txt", Bytes("[NAME] P\n[01 START] 0\n[01 COUNT] 8\n"));
    p.AddImage("p" + std::to_string(i) + "_d", 64, 96, 80, png);
    p.AddImage("p" + std::to_string(i) + "_u", 64, 96, 80, png);
  }
  SaveArchive(p, g + "people/people.asvf");
  return root;
}

// Each pass opens the archives, either through OnPlatformCreate on a headless 64 x 64 device or
// through OpenResourceArchives, then parses the content and frees it, so every pass starts from
// nothing; images holds the count from the last pass.
void LoadFrom(benchmark::State& state, const std::string& root, bool withDevice) {
  plat::TDevice device;
  std::string error;
  if (withDevice && !device.CreateHeadless(64, 64, error)) {
    state.SkipWithError(("no headless renderer: " + error).c_str());
    return;
  }
  ResourceRoot = root;
  size_t images = 0;
  for (auto _ : state) {
    if (withDevice)
      OnPlatformCreate(device);
    else if (!OpenResourceArchives(error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    TContentReport report;
    if (!LoadContent(error, report)) {
      state.SkipWithError(error.c_str());
      break;
    }
    images = report.contentImages.size() + report.guiImages.size();
    // Keeps the parsed definitions from being treated as unused.
    benchmark::DoNotOptimize(AnimalDefs.data());
    FreeResources();
  }
  state.counters["images"] = static_cast<double>(images);
  state.counters["species"] = static_cast<double>(AnimalDefs.size());
  state.counters["objects"] = static_cast<double>(ZooObjectDefs.size());
  // The definitions and root are reset so later benchmarks do not see this content.
  ResetDefinitions();
  ResourceRoot.clear();
}

void BM_LoadBuiltContent(benchmark::State& state) {
  const std::string data = FAUNORA_DATA_DIR;
  if (ListArchiveFiles(data + "/graphics/animals", "an*.asvf").empty()) {
    state.SkipWithError("the built DATA/ has no species archives yet");
    return;
  }
  // The root is the parent of the data folder; argument 1 measures the load with the device, 0
  // without it.
  LoadFrom(state, fs::path(data).parent_path().string(), state.range(0) != 0);
}
BENCHMARK(BM_LoadBuiltContent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadSyntheticContent(benchmark::State& state) {
  LoadFrom(state, MakeSyntheticContent(), state.range(0) != 0);
}
BENCHMARK(BM_LoadSyntheticContent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// GetTR with a dictionary of the game's size, half the lookups missing.
void BM_GetTR(benchmark::State& state) {
  TTranslate t;
  std::vector<std::string> keys;
  for (int i = 0; i < 3000; ++i) {
    keys.push_back("[GUI some key number " + std::to_string(i) + "]");
    t.AddTR(keys.back(), "Some translated text " + std::to_string(i));
  }
  // Keys 0 to 2999 hit and 3000 to 5999 miss; n wraps at 6000, so each full cycle runs 3000 hits,
  // then 3000 misses.
  for (int i = 0; i < 3000; ++i) keys.push_back("[MISSING key " + std::to_string(i) + "]");
  size_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.GetTR(keys[n]));
    n = (n + 1) % keys.size();
  }
}
BENCHMARK(BM_GetTR);

}  // namespace
