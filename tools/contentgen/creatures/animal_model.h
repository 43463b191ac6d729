// The parametric animal: one body model (torso, legs, neck, head, tail and
// features such as manes, horns, antlers, trunks, beaks, flippers and
// markings) whose shape comes entirely from a parameter set, posed per frame.
// A new species is a new parameter set, never new drawing code.
#pragma once

#include <string>
#include <vector>

#include "params.h"
#include "render3d.h"

namespace creatures {

struct AnimalPose {
  double bodyZ = 0, bodyX = 0, pitch = 0, roll = 0;
  double neckAngle = 0, neckYaw = 0, headPitch = 0, headYaw = 0;
  double tailAngle = 0, tailYaw = 0;
  double mouth = 0, blink = 0, ear = 0, trunkCurl = 0, armSwing = 0;
  double water = -1;  // water surface height, < 0 on land
  bool feetSet = false;
  cr3::V3 foot[4];  // ground targets of the legs (local frame)
};

// Animation numbers of the game: 1 stand, 2 idle1, 3 idle2, 4 walk, 5 run,
// 6 water, 7 rest, 8 eat, 9 int.
extern const char* const kAnimNames[10];

class AnimalModel {
 public:
  explicit AnimalModel(const Params& p);

  bool Swims() const { return fSwim; }
  // Pixels per model unit: the species' scale, reduced when some pose would
  // not fit in the 128 x 128 pattern around the ground point.
  double ArtScale() const { return fArtScale * fFit; }
  int FrameCount(int anim) const;
  std::vector<AnimalPose> Animation(int anim) const;
  std::vector<cr3::Prim> Build(const AnimalPose& pose) const;
  // Body travel (model units) per cycle of a moving animation (4, 5, 6).
  double CycleDistance(int anim) const;
  // Target screen speed in pixels per game tick at scale 1 for 4, 5, 6.
  double ScreenSpeed(int anim) const;
  // Where the feet are drawn (after the legs' reach limits the targets).
  std::vector<cr3::V3> DrawnFeet(const AnimalPose& pose) const;
  // Length and width of the ground shadow.
  double ShadowRx() const { return fTorsoLen * 0.55; }
  double ShadowRy() const { return fTorsoW * 0.75; }

 private:
  struct Leg {
    cr3::V3 hip;  // body frame, relative to the torso centre
    double l1 = 10, l2 = 10, bend = 1, r0 = 4, r1 = 3;
    double restX = 0, sideY = 0;
    double walkPhase = 0, runPhase = 0;
    bool front = false;
  };
  cr3::V3 BodyToLocal(const AnimalPose& pose, cr3::V3 p) const;
  AnimalPose Rest() const;
  void GaitFeet(AnimalPose& pose, double t, int anim) const;
  double MuzzleLowZ(const AnimalPose& pose) const;
  void HeadFrame(const AnimalPose& pose, cr3::V3& neckBase, cr3::V3& neckTop, cr3::V3& headC, cr3::V3& hd,
                 cr3::V3& side, cr3::V3& up) const;

  void FitToPattern();

  Params fP;
  double fArtScale, fFit = 1;
  double fTorsoLen, fTorsoH, fTorsoW, fTorsoZ, fBasePitch;
  int fLegCount;
  int fGaitWalk, fGaitRun;  // 0 quadruped, 1 biped, 2 hop
  bool fSwim;
  std::vector<Leg> fLegs;
};

}  // namespace creatures
