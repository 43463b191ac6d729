// Shared machinery of the content generators (library contentgen_common).
//
// Every generator under tools/contentgen/<area>/ is one small program that reads
// content/<area>/ and writes its part of DATA/. They all use these helpers so that
// the output is deterministic (same sources, same bytes) and incremental (a file
// whose bytes did not change is not rewritten, so its time stamp stays).
//
// What is here:
//   cg::Args / cg::ParseArgs     --content DIR --out DIR [extra args...]
//   cg::EncodePng                cairo ARGB32 surface -> PNG bytes (straight RGBA,
//                                fixed zlib level, no time chunk: deterministic)
//   cg::Sheet                    a pattern grid (one archive image): Cell(i) gives a
//                                cairo context clipped and translated to pattern i
//   cg::ArchiveBuilder           collects images (sheets) and files, then writes an
//                                .asvf through plat::TArchiveWriter if it changed
//   cg::WriteFileIfChanged,      plain-file output (cursor.png, text, sounds)
//   cg::ReadFile, cg::ListFiles  source input, listing sorted by name
//   cg::Rng                      seeded SplitMix64: Next(), Int(n) (0..n-1),
//                                Real(a, b); seed it from a fixed number per image
//   cg::Timer                    wall-clock timing for the "generated in" line
//
// Drawing primitives and the palette are in draw.h.
#pragma once

#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cg {

struct Args {
  std::string content;             // the repository's content/ folder
  std::string out;                 // DATA/ in the build tree
  std::vector<std::string> extra;  // anything else, in order
};

// Reads "--content DIR --out DIR" plus extra arguments. Returns false with a
// usage message in error when one of the two folders is missing.
bool ParseArgs(int argc, char** argv, Args& args, std::string& error);

// PNG bytes of an ARGB32 (premultiplied) surface, written as 8-bit straight RGBA.
std::vector<uint8_t> EncodePng(cairo_surface_t* surface);
// Decodes PNG bytes into a new ARGB32 surface (nullptr on failure). For tools
// that read archives back (contact sheets, checks).
cairo_surface_t* DecodePng(const std::vector<uint8_t>& png, std::string* error = nullptr);

// One archive image: count patterns of pw x ph in a grid of columns (0 = choose
// a near-square grid that keeps the sheet under 4096 pixels wide).
class Sheet {
 public:
  Sheet(int patternWidth, int patternHeight, int count, int columns = 0);
  ~Sheet();
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  int PatternWidth() const { return fPw; }
  int PatternHeight() const { return fPh; }
  int Count() const { return fCount; }
  int Columns() const { return fColumns; }
  cairo_surface_t* Surface() const { return fSurface; }

  // Draws pattern i: f gets a context whose origin is the pattern's top-left
  // corner and whose clip is the pattern rectangle.
  void Draw(int i, const std::function<void(cairo_t*)>& f);
  std::vector<uint8_t> Png() const { return EncodePng(fSurface); }

 private:
  int fPw, fPh, fCount, fColumns;
  cairo_surface_t* fSurface;
};

class ArchiveBuilder {
 public:
  void AddImage(const std::string& key, const Sheet& sheet);
  void AddImage(const std::string& key, int patternWidth, int patternHeight, int count,
                std::vector<uint8_t> png);
  void AddFile(const std::string& key, std::vector<uint8_t> data);
  void AddText(const std::string& key, const std::string& text);
  // Writes the archive when its bytes differ from the file on disk. Creates
  // the folder. Returns false with error on failure.
  bool Save(const std::string& fileName, std::string& error) const;
  size_t Count() const;

 private:
  struct Item {
    std::string key;
    bool image;
    int pw, ph, count;
    std::vector<uint8_t> data;
  };
  std::vector<Item> fItems;
};

bool WriteFileIfChanged(const std::string& fileName, const std::vector<uint8_t>& bytes, std::string& error);
bool WriteFileIfChanged(const std::string& fileName, const std::string& text, std::string& error);
bool ReadFile(const std::string& fileName, std::vector<uint8_t>& out, std::string* error = nullptr);
// Regular files of a folder (names only, not recursive), sorted by name.
std::vector<std::string> ListFiles(const std::string& folder);

// Deterministic random numbers (SplitMix64). Never seeded from the clock.
class Rng {
 public:
  explicit Rng(uint64_t seed = 1) : fState(seed) {}
  uint64_t Next();
  int Int(int n);  // 0..n-1, 0 when n <= 0
  double Real(double lo, double hi);

 private:
  uint64_t fState;
};

class Timer {
 public:
  Timer() : fStart(std::chrono::steady_clock::now()) {}
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - fStart).count();
  }

 private:
  std::chrono::steady_clock::time_point fStart;
};

}  // namespace cg
