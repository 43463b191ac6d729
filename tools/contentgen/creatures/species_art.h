// Species archives: every animation of every look, portraits, the tag and the
// definition texts of one species, built from its source file.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "animal_model.h"
#include "contentgen.h"
#include "params.h"

namespace creatures {

// Picture position of the ground point (the cell centre) in a 128 x 128
// pattern, and the [MOD Y] that puts it on the cell centre: the game draws a
// pattern at curY - 80 + modY, so y 96 lands on curY with modY -16.
constexpr int kAnimalPattern = 128;
constexpr double kGroundX = 64, kGroundY = 96;
constexpr int kAnimalModY = -16;

struct Look {
  std::string prefix;  // "", "f", "c"
  Params params;
  std::vector<std::string> keys;  // the section's own game keys
  bool ownFile = false;           // written as female.txt / cub.txt
};

struct SpeciesSource {
  std::string shortName;  // "lion" -> archive "anlion.asvf"
  std::vector<std::string> baseKeys;
  std::vector<Look> looks;  // male/default, female, cub
  std::string continent;
};

bool LoadSpecies(const std::string& path, SpeciesSource& out, std::string& error);
// Cub body derived from the adult one: big head, short legs, no horns or mane.
Params CubParams(const Params& adult);

// Paints one frame of an animal look (shadow, body, water) at ground point gx, gy.
void PaintAnimal(cairo_t* cr, const AnimalModel& model, const AnimalPose& pose, double heading, double gx,
                 double gy, double scale, int frame);

// Text of a look's definition file (game keys plus generated animation keys).
std::string DefinitionText(const SpeciesSource& s, const Look& look, const AnimalModel& model);
// [NN ANIMSPEED] and [NN WALKSPEED] (file values) of a moving animation.
void MovingSpeeds(const AnimalModel& model, int anim, double& animSpeed, double& walkSpeed);

// Builds the archive; returns false with error. previewDir non-empty: also
// writes contact sheets there.
bool BuildSpecies(const SpeciesSource& s, const std::string& outFile, const std::string& previewDir,
                  std::string& error);

}  // namespace creatures
