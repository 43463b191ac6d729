// The parametric person (guests and keepers): body, clothes, hair, hats and the
// props they hold, posed per frame and drawn with the creature renderer.
#pragma once

#include <vector>

#include "params.h"
#include "render3d.h"

namespace creatures {

enum class Prop { None, IceCream, Cup, Camera, Broom, Bucket };

struct HumanPose {
  double bodyZ = 0, lean = 0, yaw = 0, headYaw = 0, headPitch = 0;
  cr3::V3 foot[2];
  double armSwing[2] = {0, 0};  // upper arm forward angle (degrees)
  double armOut[2] = {8, 8};    // upper arm sideways angle
  double elbow[2] = {10, 10};   // elbow bend (degrees)
  Prop prop = Prop::None;
  double propAngle = 0;
  double mouth = 0;
};

class HumanModel {
 public:
  explicit HumanModel(const Params& p);
  HumanPose Rest() const;
  std::vector<cr3::Prim> Build(const HumanPose& pose) const;
  // Walk cycle of n frames at phase t; body travel per cycle in model units.
  void Walk(HumanPose& pose, double t) const;
  double WalkDistance() const;
  double Height() const { return fH; }
  // Where the feet are drawn (the legs' reach limits the targets).
  std::vector<cr3::V3> DrawnFeet(const HumanPose& pose) const;

 private:
  Params fP;
  double fH;
};

}  // namespace creatures
