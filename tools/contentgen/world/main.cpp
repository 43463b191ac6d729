// contentgen_world: builds every zoo object archive of DATA/graphics/objects/
// from content/world/*.txt. Usage: contentgen_world --content DIR --out DIR
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "world.h"

namespace world {

// Returns def when k is absent. A key written bare in a recipe holds "1".
std::string Recipe::Get(const std::string& k, const std::string& def) const {
  auto it = p.find(k);
  return it == p.end() ? def : it->second;
}

// The whole value must parse: "1.5" gives 1.5, while "1.5x" or a missing key gives def. A value
// left empty, as in "density=", gives 0, because strtod stops at the terminator at once.
double Recipe::Num(const std::string& k, double def) const {
  auto it = p.find(k);
  if (it == p.end()) return def;
  char* end = nullptr;
  const double v = std::strtod(it->second.c_str(), &end);
  return end && *end == 0 ? v : def;
}

cg::Color Recipe::Col(const std::string& k, cg::Color def) const {
  auto it = p.find(k);
  // Only "#" followed by six characters is accepted; anything else, such as "#fff", yields def.
  if (it == p.end() || it->second.size() != 7 || it->second[0] != '#') return def;
  return cg::Rgb(static_cast<unsigned>(std::strtoul(it->second.c_str() + 1, nullptr, 16)));
}

// The first whitespace-separated word becomes kind. Each later word is split at its first '=', so
// "a=b=c" sets a to "b=c". insert_or_assign lets a repeated key keep its last value. Values cannot
// contain blanks.
Recipe ParseRecipe(const std::string& text) {
  Recipe r;
  std::istringstream in(text);
  std::string word;
  in >> r.kind;
  while (in >> word) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos)
      r.p.insert_or_assign(word, std::string(1, '1'));  // a bare word is a flag
    else
      r.p.insert_or_assign(word.substr(0, eq), word.substr(eq + 1));
  }
  return r;
}

namespace {
// Returns the text up to and including the first ']', so "[Name] Lion" gives "[Name]". A line
// without ']' gives "" and so matches no bracketed key.
std::string LineKey(const std::string& line) {
  const size_t e = line.find(']');
  return e == std::string::npos ? std::string() : line.substr(0, e + 1);
}
}  // namespace

// Returns what follows the key and its one blank on the first matching line, so "[Name] Lion"
// gives "Lion". A missing key and a key written alone both give "", which is why Has is needed to
// tell them apart.
std::string Def::Key(const std::string& key) const {
  for (const auto& l : lines)
    if (LineKey(l) == key) return l.size() > key.size() + 1 ? l.substr(key.size() + 1) : std::string();
  return "";
}

bool Def::Has(const std::string& key) const {
  for (const auto& l : lines)
    if (LineKey(l) == key) return true;
  return false;
}

void Def::Set(const std::string& key, const std::string& value) {
  // Replaces the first line with this key or appends a new one. An empty value writes the key
  // alone, which Key then reads back as "".
  const std::string line = value.empty() ? key : key + " " + value;
  for (auto& l : lines)
    if (LineKey(l) == key) {
      l = line;
      return;
    }
  lines.push_back(line);
}

// Parses base 10 and requires the whole value to be consumed: "12" gives 12, while "12a" or an
// absent key gives def.
int Def::KeyInt(const std::string& key, int def) const {
  const std::string v = Key(key);
  if (v.empty()) return def;
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  return end && *end == 0 ? static_cast<int>(n) : def;
}

// Reads one source file line by line and stops at the first error, writing "file:line: message"
// into error. Lines before the first "== id" may only be '@' archive directives. After it, "@art "
// lines and "[key] value" lines belong to the latest definition. Ids must be unique within the
// file and contain no dot or blank. After the loop, every definition must have an @art line.
bool ParseSource(const std::string& file, const std::string& text, Source& out, std::string& error) {
  out.file = file;
  std::istringstream in(text);
  std::string line;
  int no = 0;
  std::set<std::string> ids;
  while (std::getline(in, line)) {
    ++no;
    // Stripping '\r' makes files with CRLF line ends parse the same way.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& what) {
      error = file + ":" + std::to_string(no) + ": " + what;
      return false;
    };
    if (line.rfind("== ", 0) == 0) {
      Def d;
      d.id = line.substr(3);
      d.sourceLine = no;
      if (d.id.empty() || d.id.find('.') != std::string::npos || d.id.find(' ') != std::string::npos)
        return fail("bad definition id '" + d.id + "'");
      if (!ids.insert(d.id).second) return fail("definition id '" + d.id + "' used twice");
      out.defs.push_back(d);
    } else if (line.rfind("@art ", 0) == 0) {
      if (out.defs.empty()) return fail("@art before the first definition");
      out.defs.back().art = ParseRecipe(line.substr(5));
    } else if (line[0] == '@') {
      if (!out.defs.empty()) return fail("archive directive after a definition");
      out.directives.push_back(ParseRecipe(line.substr(1)));
    } else if (line[0] == '[') {
      const size_t e = line.find(']');
      if (out.defs.empty()) return fail("definition line before '== id'");
      if (e == std::string::npos) return fail("missing ']'");
      // "[Key]" alone and "[Key] value" pass, while "[Key]value" and "[Key] " with nothing after
      // the blank fail.
      if (e + 1 < line.size() && (line[e + 1] != ' ' || e + 2 >= line.size()))
        return fail("write exactly one blank and a value after ']'");
      out.defs.back().lines.push_back(line);
    } else {
      return fail("unexpected line '" + line + "'");
    }
  }
  for (const auto& d : out.defs)
    if (d.art.kind.empty()) {
      error = file + ":" + std::to_string(d.sourceLine) + ": definition '" + d.id + "' has no @art line";
      return false;
    }
  return true;
}

void PlacementMods(const Geo& g, bool habitat, int& modX, int& modY) {
  // A placed object: X = cell centre + modX, offset -w/2; Y = cell centre + modY,
  // offset -h/2 (square pictures another -h/4), habitat items 16 lower; objects
  // deeper than one cell are raised by h * rh div 12 after loading.
  const double offX = -g.w / 2.0;
  // For a square picture of 64 by 64, offY is -32 - 16 = -48.
  double offY = g.w == g.h ? -g.h / 2.0 - g.h / 4.0 : -g.h / 2.0;
  if (habitat) offY += 16;
  // Uses integer division: h 96 with rh 2 raises the object by 16.
  const int raise = g.rh > 1 ? g.h * g.rh / 12 : 0;
  // Each extra cell of rw moves the footprint 32 right and 16 down, and each extra cell of rh
  // moves it 32 left and 16 down. For example, w 128, h 64, rw = rh = 1, no habitat and ax = ay =
  // 0 give offX -64 and offY -32, so modX is 64 and modY is 32.
  const double fx = 32.0 * (g.rw - 1) - 32.0 * (g.rh - 1);
  const double fy = 16.0 * (g.rw - 1) + 16.0 * (g.rh - 1);
  modX = static_cast<int>(std::lround(fx - offX - g.ax));
  modY = static_cast<int>(std::lround(fy - offY - g.ay)) - raise;
}

// Hashes each byte by XOR and then multiply, with unsigned wrap-around, so a given name yields the
// same seed on every run and platform.
uint64_t Seed(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace world

namespace {

// Builds one archive. Directives come first. Then each definition adds the pictures chosen by its
// @art kind, with any kind not listed going to AddObjectPictures, and its key lines as "<id>.txt".
// The result is saved to <out>/graphics/objects/<archive>, and bytes is set to the saved size; it
// stays unchanged if reading the file back fails.
bool BuildArchive(world::Source& src, const std::string& outDir, std::string& error, size_t& bytes) {
  cg::ArchiveBuilder ab;
  // main always names archives "<stem>.asvf", so five characters are cut off.
  const std::string stem = src.archive.substr(0, src.archive.size() - 5);  // without ".asvf"
  for (const auto& d : src.directives) {
    if (d.kind == "soil" || d.kind == "hud") {
      if (stem.rfind("habitat_", 0) != 0) {
        error = src.file + ": @" + d.kind + " only belongs in habitat_<soil> archives";
        return false;
      }
      // "habitat_" is eight characters long, so "habitat_grass" gives soil "grass".
      const std::string soil = stem.substr(8);
      if (d.kind == "soil")
        world::AddSoil(ab, soil, d);
      else
        world::AddHud(ab, soil, d);
    } else {
      error = src.file + ": unknown directive @" + d.kind;
      return false;
    }
  }
  for (auto& d : src.defs) {
    bool ok;
    const std::string& k = d.art.kind;
    if (k == "fence")
      ok = world::AddFencePictures(ab, d, error);
    else if (k == "gate")
      ok = world::AddGatePictures(ab, d, error);
    else if (k == "path")
      ok = world::AddPathPictures(ab, d, error);
    else if (k == "water")
      ok = world::AddWaterPictures(ab, d, error);
    else
      ok = world::AddObjectPictures(ab, d, error);
    if (!ok) {
      // The picture builders fill error with their own message; this adds the file and id in
      // front.
      error = src.file + ": " + d.id + ": " + error;
      return false;
    }
    std::string text;
    for (const auto& l : d.lines) text += l + "\n";
    ab.AddText(d.id + ".txt", text);
  }
  const std::string path = outDir + "/graphics/objects/" + src.archive;
  if (!ab.Save(path, error)) return false;
  std::vector<uint8_t> data;
  if (cg::ReadFile(path, data)) bytes = data.size();
  return true;
}

}  // namespace

// Returns 2 for bad arguments, and 1 when there are no sources or the first file fails to read,
// parse or build.
int main(int argc, char** argv) {
  cg::Timer timer;
  cg::Args args;
  std::string error;
  if (!cg::ParseArgs(argc, argv, args, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  const std::string dir = args.content + "/world";
  std::vector<std::string> files;
  for (const auto& f : cg::ListFiles(dir))
    if (f.size() > 4 && f.substr(f.size() - 4) == ".txt") files.push_back(f);
  if (files.empty()) {
    std::fprintf(stderr, "contentgen_world: no sources in %s\n", dir.c_str());
    return 1;
  }
  size_t total = 0, defs = 0;
  for (const auto& f : files) {
    std::vector<uint8_t> raw;
    if (!cg::ReadFile(dir + "/" + f, raw, &error)) {
      std::fprintf(stderr, "contentgen_world: %s\n", error.c_str());
      return 1;
    }
    world::Source src;
    src.archive = f.substr(0, f.size() - 4) + ".asvf";
    if (!world::ParseSource(dir + "/" + f, std::string(raw.begin(), raw.end()), src, error)) {
      std::fprintf(stderr, "contentgen_world: %s\n", error.c_str());
      return 1;
    }
    size_t bytes = 0;
    if (!BuildArchive(src, args.out, error, bytes)) {
      std::fprintf(stderr, "contentgen_world: %s\n", error.c_str());
      return 1;
    }
    total += bytes;
    defs += src.defs.size();
    std::printf("  %-24s %3zu definitions %8zu bytes\n", src.archive.c_str(), src.defs.size(), bytes);
  }
  std::printf("contentgen_world: %zu archives, %zu definitions, %zu bytes, generated in %.2f s\n",
              files.size(), defs, total, timer.Seconds());
  return 0;
}
