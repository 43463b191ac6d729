// People archives: guest and keeper types, one image per drawn direction
// ("<file>_d", "<file>_u") holding the frames of every animation.
#pragma once

#include <string>
#include <vector>

#include "human_model.h"
#include "params.h"

namespace creatures {

// People patterns are square: the game draws them at (-w/2, -h/2 - h/4) from
// the walking point, so the feet go to (32, 48) of a 64 x 64 pattern.
constexpr int kPersonPattern = 64;
constexpr double kPersonGroundX = 32, kPersonGroundY = 48;

struct PersonAnim {
  int number;    // NN of the definition keys
  int count;     // frames
  double speed;  // [NN ANIMSPEED]
  bool keeperOnly;
};
// The animations in pattern order (walk speed only on 03).
const std::vector<PersonAnim>& PersonAnims();

struct PersonSource {
  std::string stem;  // record key without ".txt", image stem
  bool keeper = false;
  std::vector<std::string> keys;
  Params params;
};

bool LoadPerson(const std::string& path, PersonSource& out, std::string& error);
std::vector<HumanPose> PersonFrames(const HumanModel& model, const PersonAnim& anim, bool keeper,
                                    const Params& p);
double PersonWalkAnimSpeed(const HumanModel& model, double& walkSpeed);
std::string PersonDefinition(const PersonSource& s, const HumanModel& model);
// Writes the archive of the given types (in order).
bool BuildPeopleArchive(const std::vector<PersonSource>& types, const std::string& outFile,
                        const std::string& previewDir, std::string& error);

}  // namespace creatures
