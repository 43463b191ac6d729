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
  if (!preview.empty()) fs::create_directories(preview);
  cg::Timer timer;
  const std::string src = args.content + "/creatures";

  // Species, two at a time.
  std::vector<SpeciesSource> species;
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
  std::atomic<size_t> next{0};
  std::mutex errMutex;
  std::string firstError;
  auto worker = [&] {
    for (size_t i = next++; i < species.size(); i = next++) {
      std::string e;
      const std::string out = args.out + "/graphics/animals/an" + species[i].shortName + ".asvf";
      if (!BuildSpecies(species[i], out, preview, e)) {
        std::lock_guard<std::mutex> lock(errMutex);
        if (firstError.empty()) firstError = species[i].shortName + ": " + e;
      }
    }
  };
  {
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
    if (!BuildPeopleArchive(guests, args.out + "/graphics/people/guests.asvf", preview, error) ||
        !BuildPeopleArchive(keepers, args.out + "/graphics/people/keepers.asvf", preview, error)) {
      std::fprintf(stderr, "contentgen_creatures: %s\n", error.c_str());
      return 1;
    }
  }
  uintmax_t bytes = 0;
  std::error_code ec;
  for (fs::directory_iterator it(args.out + "/graphics/animals", ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("an", 0) == 0) bytes += it->file_size();
  std::printf("creatures: %zu species (%.1f MB of species archives) in %.1f s\n", species.size(),
              bytes / 1048576.0, timer.Seconds());
  return 0;
}
