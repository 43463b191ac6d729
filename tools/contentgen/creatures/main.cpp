// Content generator "creatures": the species archives (DATA/graphics/animals/
// an<short>.asvf) and the people archives (DATA/graphics/people/guests.asvf,
// keepers.asvf), drawn from content/creatures/.
//
//   contentgen_creatures --content <repo>/content --out <build>/DATA
//                        [--preview DIR] [--only NAME]
//
// --preview writes contact sheets of every animation and look, the portraits,
// the tags and the people sheets into DIR; --only limits the run to one species
// (source file stem) or "people".
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "contentgen.h"
#include "people_art.h"
#include "species_art.h"

namespace fs = std::filesystem;
using namespace creatures;

// Returns 2 for bad arguments and 1 when any species or people archive fails to load or build.
int main(int argc, char** argv) {
  cg::Args args;
  std::string error;
  if (!cg::ParseArgs(argc, argv, args, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  std::string preview, only;
  for (size_t i = 0; i < args.extra.size(); ++i) {
    if (args.extra[i] == "--preview" && i + 1 < args.extra.size())
      preview = args.extra[++i];
    else if (args.extra[i] == "--only" && i + 1 < args.extra.size())
      only = args.extra[++i];
    else {
      std::fprintf(stderr, "contentgen_creatures: unknown argument %s\n", args.extra[i].c_str());
      return 2;
    }
  }
  // Created before any worker writes preview sheets into it.
  if (!preview.empty()) fs::create_directories(preview);
  cg::Timer timer;
  const std::string src = args.content + "/creatures";

  // Species, two at a time.
  std::vector<SpeciesSource> species;
  // Every species file is loaded before any drawing, so a parse error stops the run before an
  // archive is written.
  for (const std::string& f : cg::ListFiles(src + "/species")) {
    if (fs::path(f).extension() != ".txt") continue;
    if (!only.empty() && fs::path(f).stem().string() != only) continue;
    SpeciesSource s;
    if (!LoadSpecies(src + "/species/" + f, s, error)) {
      std::fprintf(stderr, "contentgen_creatures: %s\n", error.c_str());
      return 1;
    }
    species.push_back(std::move(s));
  }
  // The counter is a shared work queue: each worker claims the next unbuilt index until the list
  // is used up.
  std::atomic<size_t> next{0};
  std::mutex errMutex;
  std::string firstError;
  auto worker = [&] {
    // next++ hands out the old value, so no two threads take the same species.
    for (size_t i = next++; i < species.size(); i = next++) {
      std::string e;
      const std::string out = args.out + "/graphics/animals/an" + species[i].shortName + ".asvf";
      if (!BuildSpecies(species[i], out, preview, e)) {
        std::lock_guard<std::mutex> lock(errMutex);
        // Only the first failure is kept; the other species still build.
        if (firstError.empty()) firstError = species[i].shortName + ": " + e;
      }
    }
  };
  {
    // Both threads are joined before firstError is read.
    std::thread t1(worker), t2(worker);
    t1.join();
    t2.join();
  }
  if (!firstError.empty()) {
    std::fprintf(stderr, "contentgen_creatures: %s\n", firstError.c_str());
    return 1;
  }

  // People: guests and keepers, one archive each, types in file-name order.
  if (only.empty() || only == "people") {
    std::vector<PersonSource> guests, keepers;
    for (const std::string& f : cg::ListFiles(src + "/people")) {
      if (fs::path(f).extension() != ".txt") continue;
      PersonSource p;
      if (!LoadPerson(src + "/people/" + f, p, error)) {
        std::fprintf(stderr, "contentgen_creatures: %s\n", error.c_str());
        return 1;
      }
      (p.keeper ? keepers : guests).push_back(std::move(p));
    }
    // Guests come first; if they fail the keepers archive is not attempted, and both share one
    // error string.
    if (!BuildPeopleArchive(guests, args.out + "/graphics/people/guests.asvf", preview, error) ||
        !BuildPeopleArchive(keepers, args.out + "/graphics/people/keepers.asvf", preview, error)) {
      std::fprintf(stderr, "contentgen_creatures: %s\n", error.c_str());
      return 1;
    }
  }
  // The overview needs every species, so a --only run skips it.
  if (!preview.empty() && only.empty()) {
    // One overview picture: every species standing, a few females and cubs, and
    // the people types.
    struct Slot {
      size_t species, look;
    };
    std::vector<Slot> slots;
    // Look 0 of every species, plus look 1 and look 2 for the named species only.
    for (size_t i = 0; i < species.size(); ++i) slots.push_back({i, 0});
    for (size_t i = 0; i < species.size(); ++i) {
      const std::string& n = species[i].shortName;
      if (n == "lion" || n == "redkangaroo") slots.push_back({i, 1});
      if (n == "lion" || n == "africanelephant" || n == "giraffe" || n == "emperorpenguin")
        slots.push_back({i, 2});
    }
    const int cols = 8, cw = 112, ch = 112;
    // Ceiling division: 17 slots give (17 + 7) / 8 = 3 rows; 76 extra pixels hold the people
    // strip.
    const int rows = static_cast<int>((slots.size() + cols - 1) / cols);
    cairo_surface_t* ov = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cw, rows * ch + 76);
    cairo_t* cr = cairo_create(ov);
    cairo_set_source_rgb(cr, 0.93, 0.95, 0.9);
    cairo_paint(cr);
    for (size_t k = 0; k < slots.size(); ++k) {
      // Each cell's ground point is its horizontal centre, 22 px above its bottom edge.
      const double gx = (k % cols) * cw + cw / 2.0, gy = (k / cols) * ch + ch - 22.0;
      cg::DiamondPath(cr, gx, gy, 112, 56);
      cairo_set_source_rgb(cr, 0.6, 0.74, 0.46);
      cairo_fill(cr);
      AnimalModel model(species[slots[k].species].looks[slots[k].look].params);
      const double scale = slots[k].look == 2 ? 0.6 : 0.85;
      // First frame of animation 1, the standing pose.
      PaintAnimal(cr, model, model.Animation(1)[0], 0, gx, gy, scale, 0);
    }
    std::vector<std::string> peopleFiles;
    for (const std::string& f : cg::ListFiles(src + "/people"))
      if (fs::path(f).extension() == ".txt") peopleFiles.push_back(f);
    for (size_t k = 0; k < peopleFiles.size(); ++k) {
      PersonSource p;
      // A person that fails to load is left out of the picture instead of ending the run.
      if (!LoadPerson(src + "/people/" + peopleFiles[k], p, error)) continue;
      HumanModel hm(p.params);
      cr3::View v;
      // Alternate people face two headings, spaced 70 px apart along the strip.
      v.heading = k % 2 ? 0 : -30;
      v.scale = 1.2;
      v.ox = 40 + k * 70.0;
      v.oy = rows * ch + 66.0;
      v.outlineWidth = 1.8;
      cr3::GroundShadow(cr, v, 0, hm.Height() * 0.12, hm.Height() * 0.12, 0.28);
      cr3::Render(cr, v, hm.Build(hm.Rest()));
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(ov, (preview + "/overview.png").c_str());
    cairo_surface_destroy(ov);
  }
  uintmax_t bytes = 0;
  std::error_code ec;
  // Sums every file in the animals folder whose name starts with "an"; a directory error ends the
  // loop instead of throwing.
  for (fs::directory_iterator it(args.out + "/graphics/animals", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("an", 0) == 0) bytes += it->file_size();
  std::printf("creatures: %zu species (%.1f MB of species archives) in %.1f s\n", species.size(),
              bytes / 1048576.0, timer.Seconds());
  return 0;
}
