/*
 * Builds and animates a procedural 3D animal from named parameters. The constructor reads body
 * sizes from Params and places two or four legs with walk and run phases. It must then call
 * FitToPattern, which poses and bounds every animation, so fLegs has to be filled first.
 * Animation(anim) makes looping AnimalPose frames from Rest, with help from GaitFeet, HeadFrame
 * and MuzzleLowZ. Build turns one pose into cr3 primitives and solves each leg with the two-bone
 * Joint. BodyToLocal maps torso-space points through roll, pitch and the body offset, and every
 * stage shares it.
 */
#include "animal_model.h"

#include <algorithm>
#include <cmath>

namespace creatures {

using cr3::Ball;
using cr3::Cap;
using cr3::Ell;
using cr3::Mark;
using cr3::Prim;
using cr3::V3;

// Indexed by the animation numbers 1 to 9 used by FrameCount and Animation; index 0 is unused.
const char* const kAnimNames[10] = {"",    "stand", "idle1", "idle2", "walk",
                                    "run", "water", "rest",  "eat",   "int"};

namespace {
constexpr double kPi = M_PI;
// Smoothstep maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so a swinging foot
// starts and stops gently.
double Smooth(double s) {
  return s * s * (3 - 2 * s);
}
// k periods per unit of t, shifted by ph periods. For example Wave(0.25) is 1. Because t runs over
// [0,1), any whole k gives a loop with no seam.
double Wave(double t, double k = 1, double ph = 0) {
  return std::sin(2 * kPi * (k * t + ph));
}
V3 Lerp(V3 a, V3 b, double t) {
  return a + (b - a) * t;
}

// Two-bone leg: joint position for hip, foot, bone lengths, bending towards dir.
V3 Joint(V3 hip, V3& foot, double l1, double l2, V3 bendDir) {
  // Solves the hip, joint and foot triangle by intersecting circles. a is the distance along
  // hip-to-foot to the joint's projection, and h is the joint's offset from that line. For
  // example, l1 = l2 = 10 and dist = 12 give a = 6 and h = 8. A foot beyond 99.9% of reach is
  // pulled toward the hip, and the caller sees that through the reference.
  V3 d = foot - hip;
  double dist = cr3::Len(d);
  const double maxD = (l1 + l2) * 0.999, minD = std::fabs(l1 - l2) + 0.5;
  V3 dn = cr3::Norm(d);
  if (dist > maxD) {
    foot = hip + dn * maxD;
    dist = maxD;
  }
  // A too-short distance is clamped only for the math, which keeps a finite; the foot itself is
  // not moved.
  dist = std::max(dist, minD);
  const double a = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
  const double h = std::sqrt(std::max(0.0, l1 * l1 - a * a));
  // The bend hint is projected to be perpendicular to the leg. A negative bend flips the knee
  // backward. If the hint is parallel to the leg, world up is used with its along-leg part
  // removed.
  V3 perp = bendDir - dn * cr3::Dot(bendDir, dn);
  if (cr3::Len(perp) < 1e-6) perp = V3{0, 0, 1} - dn * dn.z;
  perp = cr3::Norm(perp);
  return hip + dn * a + perp * h;
}

unsigned Mix(unsigned a, unsigned b) {
  // A wrapping integer hash of two values. The same seed and index always give the same stripe and
  // spot variation, so the markings stay identical from frame to frame.
  return a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
}

}  // namespace

AnimalModel::AnimalModel(const Params& p) : fP(p) {
  fArtScale = p.Num("scale", 1.0);
  fTorsoLen = p.Num("torso.len", 56);
  fTorsoH = p.Num("torso.h", 26);
  fTorsoW = p.Num("torso.w", 22);
  fTorsoZ = p.Num("torso.z", 40);
  fBasePitch = p.Num("torso.pitch", 0);
  fLegCount = static_cast<int>(p.Num("legs", 4));
  // A walk with four legs defaults to gait 0 and any other leg count to gait 1. The run gait
  // defaults to the walk gait.
  fGaitWalk = static_cast<int>(p.Num("gait.walk", fLegCount == 4 ? 0 : 1));
  fGaitRun = static_cast<int>(p.Num("gait.run", fGaitWalk));
  fSwim = p.Num("swim", 0) > 0;

  AnimalPose rest;
  rest.pitch = 0;
  // Hips sit below the torso centre by a fraction of its half height.
  const double hipDrop = -fTorsoH * 0.5 * p.Num("leg.attach", 0.35);
  auto addLeg = [&](double x, double y, bool front, double wPhase, double rPhase) {
    Leg l;
    l.hip = {x, y, hipDrop};
    l.front = front;
    // Leg length comes from the hip height in an unrolled, unpitched pose. Example with defaults
    // torso.z 40, torso.h 26, leg.attach 0.35: hipDrop is -4.55, so h.z is 35.45, total is about
    // 37.6, and l1 = l2 is about 18.8.
    V3 h = BodyToLocal(rest, l.hip);
    l.restX = h.x + (front ? p.Num("leg.front.reach", 0) : p.Num("leg.hind.reach", 0));
    l.sideY = h.y * p.Num("leg.stance", 1.0);
    // The 4.0 floor keeps legs usable when hips sit at or below the ground.
    const double H = std::max(4.0, h.z);
    const double total = H * p.Num("leg.slack", 1.06);
    const double ratio = p.Num(front ? "leg.front.ratio" : "leg.hind.ratio", p.Num("leg.ratio", 0.5));
    l.l1 = total * ratio;
    l.l2 = total * (1 - ratio);
    l.bend = front ? p.Num("leg.front.bend", 1) : p.Num("leg.hind.bend", -1);
    l.r0 = p.Num(front ? "leg.front.r0" : "leg.hind.r0", p.Num("leg.r0", 5));
    l.r1 = p.Num(front ? "leg.front.r1" : "leg.hind.r1", p.Num("leg.r1", 3));
    l.walkPhase = wPhase;
    l.runPhase = rPhase;
    fLegs.push_back(l);
  };
  const double half = fTorsoLen / 2;
  const double spread = fTorsoW / 2 * p.Num("leg.spread", 0.55);
  if (fLegCount == 4) {
    // With torso.len 56 the front hips are at x = 28 * 0.62 = 17.36 and the hind hips at -17.36.
    const double fx = half * p.Num("leg.front.x", 0.62), hx = -half * p.Num("leg.hind.x", 0.62);
    // Lateral walk (hind, fore, hind, fore); bounding gallop.
    addLeg(fx, -spread, true, 0.75, 0.1);  // front right
    // Walk phases 0.75, 0.25, 0.5 and 0 spread the four feet a quarter cycle apart.
    addLeg(fx, spread, true, 0.25, 0.0);   // front left
    addLeg(hx, -spread, false, 0.5, 0.6);  // hind right
    addLeg(hx, spread, false, 0.0, 0.5);   // hind left
  } else {
    // Two legs alternate half a cycle apart when walking. When running with gait 2 (hopping), both
    // run phases are 0, so the feet move together.
    const double hx = -half * p.Num("leg.hind.x", 0.1);
    addLeg(hx, -spread, false, 0.5, 0.0);
    addLeg(hx, spread, false, 0.0, fGaitRun == 2 ? 0.0 : 0.5);
  }
  // Runs last because Animation and Build read fLegs and the torso sizes set above.
  FitToPattern();
}

void AnimalModel::FitToPattern() {
  // Every pose, both drawn directions, with the shadow and the water ripples,
  // must keep a margin of 3 pixels inside the pattern around (64, 96).
  const double gx = 64, gy = 96, margin = 3, size = 128;
  // need starts at 1, so fFit is at most 1. Each fit ratio can only shrink it.
  double need = 1.0;
  for (int anim = 1; anim <= 9; ++anim) {
    // The water animation is bounded only for swimmers.
    if (anim == 6 && !fSwim) continue;
    for (const AnimalPose& pose : Animation(anim)) {
      std::vector<Prim> prims = Build(pose);
      // Ripples are sized 1.45 times the shadow and drawn at the water level; a dry pose gets a
      // plain shadow on the ground.
      const double ring = pose.water >= 0 ? 1.45 : 1.0;
      prims.push_back(Ell({pose.bodyX, 0, std::max(0.0, pose.water)}, {1, 0, 0}, {0, 1, 0},
                          ShadowRx() * 1.05 * ring, ShadowRy() * 1.2 * ring, 0.01, cg::Rgb(0)));
      for (double heading : {0.0, 90.0}) {
        cr3::View v;
        v.heading = heading;
        v.scale = fArtScale;
        v.ox = gx;
        v.oy = gy;
        // The bounds start at the ground point, so that point always lies inside them.
        double x0 = gx, y0 = gy, x1 = gx, y1 = gy;
        cr3::GrowBounds(v, prims, x0, y0, x1, y1);
        // Distances from the ground point may shrink linearly with the scale.
        auto fit = [&](double extent, double room) { return extent > room ? room / extent : 1.0; };
        // Example: a pose reaching 120 pixels above gy = 96 has only 93 pixels of room, so that
        // term is 93/120 = 0.775.
        need = std::min({need, fit(gx - x0, gx - margin), fit(x1 - gx, size - margin - gx),
                         fit(gy - y0, gy - margin), fit(y1 - gy, size - margin - gy)});
      }
    }
  }
  fFit = need;
}

V3 AnimalModel::BodyToLocal(const AnimalPose& pose, V3 p) const {
  // Roll about x is applied before pitch about y. The pitch adds the base pitch, and the torso is
  // then lifted to fTorsoZ + bodyZ.
  V3 q = cr3::RotX(p, pose.roll);
  q = cr3::RotY(q, fBasePitch + pose.pitch);
  return q + V3{pose.bodyX, 0, fTorsoZ + pose.bodyZ};
}

// Frame counts per animation number; any other number gives one frame.
int AnimalModel::FrameCount(int anim) const {
  switch (anim) {
    case 1:
      return 6;
    case 2:
      return 12;
    case 3:
      return 12;
    case 4:
      return 12;
    case 5:
      return 8;
    case 6:
      return 10;
    case 7:
      return 8;
    case 8:
      return 10;
    case 9:
      return 10;
    default:
      return 1;
  }
}

AnimalPose AnimalModel::Rest() const {
  AnimalPose r;
  r.neckAngle = fP.Num("neck.angle", 40);
  r.headPitch = fP.Num("head.pitch", -25);
  r.tailAngle = fP.Num("tail.angle", -60);
  r.feetSet = true;
  // At rest every foot is planted at its leg's rest x and side y, with feetSet true.
  for (size_t i = 0; i < fLegs.size(); ++i) r.foot[i] = {fLegs[i].restX, fLegs[i].sideY, 0};
  return r;
}

// Returns the ground distance covered in one cycle: the stance sweep divided by the stance
// fraction (duty). Example for walk gait 0 with torso.z 40: sweep is 0.62 * 40 = 24.8 and duty is
// 0.62, giving 40. These duties match those in GaitFeet, so the planted feet keep pace with the
// body.
double AnimalModel::CycleDistance(int anim) const {
  const double H = fTorsoZ;
  double sweep, duty;
  if (anim == 5) {
    const int g = fGaitRun;
    duty = g == 0 ? 0.38 : (g == 2 ? 0.35 : 0.45);
    sweep = fP.Num("run.sweep", g == 2 ? 0.9 : 0.95) * H;
  } else if (anim == 6) {
    // Swimming has no planted feet, so its distance is just a fraction of the torso height.
    return fP.Num("swim.distance", 0.9) * H;
  } else {
    const int g = fGaitWalk;
    duty = g == 2 ? 0.4 : 0.62;
    sweep = fP.Num("walk.sweep", g == 1 ? 0.55 : 0.62) * H;
  }
  // A planted foot must stay within reach of its hip over the whole sweep,
  // else the leg would lift it and the foot would slide.
  AnimalPose rest;
  for (const Leg& l : fLegs) {
    const double hipZ = BodyToLocal(rest, l.hip).z - fTorsoZ * 0.08;
    const double reach = (l.l1 + l.l2) * 0.96;
    // The sweep is limited to the chord of the reach circle at hip height. Example: reach 36 and
    // hipZ 32 give 2 * sqrt(272), about 33. If reach is not above hipZ, the sweep is left
    // unchanged.
    if (reach > hipZ) sweep = std::min(sweep, 2 * std::sqrt(reach * reach - hipZ * hipZ));
  }
  return sweep / duty;
}

double AnimalModel::ScreenSpeed(int anim) const {
  // Speeds are plain parameters, not derived from CycleDistance.
  if (anim == 5) return fP.Num("run.speed", 2.2);
  if (anim == 6) return fP.Num("swim.speed", 0.7);
  return fP.Num("walk.speed", 0.95);
}

// Each leg's phase u lies in [0,1). During stance (u < duty) the foot slides linearly from restX +
// sweep/2 to restX - sweep/2. During swing it eases forward along a lifted half-sine arc. Since
// sweep = D * duty, a planted foot moves back D per cycle, the same distance the body covers.
void AnimalModel::GaitFeet(AnimalPose& pose, double t, int anim) const {
  const bool run = anim == 5;
  const int gait = run ? fGaitRun : fGaitWalk;
  double duty;
  if (gait == 0)
    duty = run ? 0.38 : 0.62;
  else if (gait == 2)
    duty = run ? 0.35 : 0.4;
  else
    duty = run ? 0.45 : 0.62;
  const double D = CycleDistance(anim);
  const double sweep = D * duty;
  const double lift = fTorsoZ * (run ? 0.22 : 0.14) * fP.Num("step.lift", 1);
  for (size_t i = 0; i < fLegs.size(); ++i) {
    const Leg& l = fLegs[i];
    double u = t + (run ? l.runPhase : l.walkPhase);
    u -= std::floor(u);
    double x, z = 0;
    if (u < duty) {
      x = l.restX + sweep * (0.5 - u / duty);
    } else {
      const double s = (u - duty) / (1 - duty);
      x = l.restX + sweep * (-0.5 + Smooth(s));
      z = lift * std::sin(kPi * s);
    }
    pose.foot[i] = {x, l.sideY, z};
  }
  pose.feetSet = true;
  if (gait == 2) {
    // Hopping: the body flies while the feet are off the ground.
    double u = t + fLegs[0].walkPhase * 0 + (run ? fLegs[0].runPhase : 0);
    u -= std::floor(u);
    // During flight the body and all feet rise on a half sine and the tail lifts. During stance
    // the body dips slightly and the tail drops.
    if (u >= duty) {
      const double s = (u - duty) / (1 - duty);
      pose.bodyZ += fTorsoZ * (run ? 0.35 : 0.16) * std::sin(kPi * s);
      for (size_t i = 0; i < fLegs.size(); ++i)
        pose.foot[i].z += fTorsoZ * (run ? 0.3 : 0.12) * std::sin(kPi * s);
      pose.tailAngle += (run ? 12 : 6) * std::sin(kPi * s);
    } else {
      pose.bodyZ -= fTorsoZ * 0.06 * std::sin(kPi * u / duty);
      pose.tailAngle -= 4 * std::sin(kPi * u / duty);
    }
  } else if (gait == 1) {
    // Gait 1 bobs twice per cycle and rolls once per cycle by the waddle amount, which defaults to
    // 0.
    pose.bodyZ += fTorsoZ * 0.03 * std::cos(4 * kPi * t);
    pose.roll += fP.Num("waddle", 0) * std::sin(2 * kPi * t);
  } else {
    // Gait 0 running bobs and rocks in pitch once per cycle. Walking only bobs a little, twice per
    // cycle.
    pose.bodyZ += (run ? fTorsoZ * 0.07 * Wave(t, 1, 0.1) : fTorsoZ * 0.015 * std::cos(4 * kPi * t));
    pose.pitch += run ? 4 * Wave(t, 1, 0.35) : 0;
  }
}

// The neck base sits on the front top of the torso. The neck points by neckAngle about y and then
// by neckYaw about z. The head direction hd uses headPitch and the sum of both yaws. side and up
// complete the head frame, and the head centre is pushed forward along hd. With neck.follow at its
// default of 0, the neck angle ignores the torso pitch.
void AnimalModel::HeadFrame(const AnimalPose& pose, V3& neckBase, V3& neckTop, V3& headC, V3& hd, V3& side,
                            V3& up) const {
  const double half = fTorsoLen / 2;
  neckBase = BodyToLocal(pose, {half * fP.Num("neck.x", 0.72), 0, fTorsoH / 2 * fP.Num("neck.z", 0.35)});
  const double nl = fP.Num("neck.len", 20);
  const double worldPitch = fBasePitch + pose.pitch;
  const double neckWorld = pose.neckAngle + worldPitch * fP.Num("neck.follow", 0.0);
  V3 nd = cr3::RotZ(cr3::RotY({1, 0, 0}, neckWorld), pose.neckYaw);
  neckTop = neckBase + nd * nl;
  hd = cr3::RotZ(cr3::RotY({1, 0, 0}, pose.headPitch), pose.neckYaw + pose.headYaw);
  side = cr3::RotZ({0, 1, 0}, pose.neckYaw + pose.headYaw);
  up = cr3::Cross(hd, side);
  const double hl = fP.Num("head.len", 22), hh = fP.Num("head.h", 13);
  headC = neckTop + hd * (hl * fP.Num("head.offset", 0.3)) + up * (hh * 0.05);
}

// Estimates the lowest head point as the lower of the muzzle tip and the head bottom. A trunk
// lowers it further by 60% of its length.
double AnimalModel::MuzzleLowZ(const AnimalPose& pose) const {
  V3 nb, nt, hc, hd, side, up;
  HeadFrame(pose, nb, nt, hc, hd, side, up);
  const double hl = fP.Num("head.len", 22);
  V3 tip = hc + hd * (hl * 0.5 + fP.Num("muzzle.len", 10) * 0.6);
  const double trunk = fP.Num("trunk", 0);
  double z = std::min(tip.z, hc.z - fP.Num("head.h", 13) * 0.5);
  if (trunk > 0) z -= trunk * 0.6;
  return z;
}

std::vector<AnimalPose> AnimalModel::Animation(int anim) const {
  const int n = FrameCount(anim);
  std::vector<AnimalPose> out;
  const AnimalPose rest = Rest();
  const double tailSwing = fP.Num("tail.swing", 18);
  for (int f = 0; f < n; ++f) {
    // t = f/n never reaches 1, so the frame after the last would repeat frame 0 and the cycle
    // loops.
    const double t = static_cast<double>(f) / n;
    AnimalPose p = rest;
    switch (anim) {
      case 1:  // stand: breathing and a lazy tail
        p.bodyZ = 0.35 * Wave(t);
        p.tailYaw = tailSwing * 0.3 * Wave(t);
        p.headPitch += 1.5 * Wave(t, 1, 0.25);
        break;
      case 2:  // idle1: looks around
        p.headYaw = 38 * Wave(t);
        p.neckYaw = 14 * Wave(t);
        p.neckAngle += 6 * std::sin(kPi * t);
        p.ear = std::fabs(Wave(t));
        p.tailYaw = tailSwing * 0.3 * Wave(t, 2);
        break;
      case 3:  // idle2: tail swish, head shake, ear flick
        p.tailYaw = tailSwing * Wave(t, 2);
        p.tailAngle += 12 * std::sin(kPi * t);
        p.headPitch += 10 * std::sin(2 * kPi * t) * std::sin(kPi * t);
        p.headYaw = 12 * Wave(t, 3) * std::sin(kPi * t);
        p.neckAngle -= 8 * std::sin(kPi * t);
        p.ear = std::sin(kPi * t);
        // Blinks only on the middle frame, frame 6 of 12.
        p.blink = (f == n / 2) ? 1 : 0;
        p.trunkCurl = 0.3 * std::sin(kPi * t);
        break;
      case 4:  // walk
        GaitFeet(p, t, 4);
        p.headPitch += 3 * Wave(t, 2);
        p.neckAngle += (fGaitWalk == 0 ? 3 : 1) * Wave(t, 2, 0.25);
        p.tailYaw = tailSwing * 0.4 * Wave(t);
        p.armSwing = Wave(t);
        p.trunkCurl = 0.1 * Wave(t);
        break;
      case 5:  // run
        GaitFeet(p, t, 5);
        p.neckAngle += (fGaitRun == 0 ? -12 : 0) + 5 * Wave(t, 1, 0.6);
        p.headPitch += 4 * Wave(t, 1, 0.6);
        p.tailAngle += 25;
        p.tailYaw = tailSwing * 0.2 * Wave(t);
        p.ear = 0.6;
        p.armSwing = Wave(t);
        p.trunkCurl = 0.35;
        break;
      case 6: {  // water: swims with the back above the surface, legs paddling
        const double rv = fTorsoH / 2;
        // Pitch cancels the base pitch so the swimmer lies level. The torso centre ends rv * 0.55
        // above ground zero, and the water line is rv * 0.25 higher. A water level of zero or more
        // marks the pose as swimming in FitToPattern and Build.
        p.pitch = -fBasePitch + fP.Num("swim.pitch", 0) + 2 * Wave(t);
        p.bodyZ = rv * 0.55 - fTorsoZ + 1.2 * Wave(t, 1);
        p.water = rv * 0.55 + rv * 0.25;
        p.neckAngle = std::max(rest.neckAngle, 25.0) + 8;
        p.headPitch = rest.headPitch + 12;
        p.feetSet = true;
        for (size_t i = 0; i < fLegs.size(); ++i) {
          V3 hip = BodyToLocal(p, fLegs[i].hip);
          const double ph = t + fLegs[i].walkPhase;
          const double reach = (fLegs[i].l1 + fLegs[i].l2) * 0.75;
          // Feet paddle on an ellipse below each hip, half a cycle apart as in walking.
          p.foot[i] = {hip.x + reach * 0.45 * std::sin(2 * kPi * ph), fLegs[i].sideY,
                       hip.z - reach * (0.75 + 0.2 * std::cos(2 * kPi * ph))};
        }
        p.tailYaw = tailSwing * 0.5 * Wave(t);
        p.armSwing = Wave(t);
        p.trunkCurl = 0.8;
        break;
      }
      case 7: {  // rest: lies down and breathes slowly
        const int mode = static_cast<int>(fP.Num("rest.mode", 0));
        const double rv = fTorsoH / 2;
        if (mode == 2) {  // on the belly (upright birds)
          p.pitch = -fBasePitch + 8;
          // Lying on the belly puts the torso centre at 0.95 of its half height above the ground.
          p.bodyZ = rv * 0.95 - fTorsoZ;
        } else if (mode == 1) {  // sitting back on the haunches
          p.pitch = fP.Num("rest.pitch", 10);
          p.bodyZ = -fTorsoZ * fP.Num("rest.drop", 0.35);
        } else {
          // By default the torso lies so that its centre is 0.92 of its half height above the
          // ground.
          p.bodyZ = rv * fP.Num("rest.height", 0.92) - fTorsoZ;
        }
        p.bodyZ += 0.4 * Wave(t);
        p.neckAngle = rest.neckAngle * 0.55;
        p.headPitch = rest.headPitch - 10 + 2 * Wave(t);
        p.tailAngle = -15;
        p.tailYaw = 40;
        // Eyes are fully shut on frames 2 and 3 of every 4 and 80% shut otherwise.
        p.blink = (f % 4 == 2 || f % 4 == 3) ? 1 : 0.8;
        p.feetSet = true;
        for (size_t i = 0; i < fLegs.size(); ++i) {
          const Leg& l = fLegs[i];
          V3 hip = BodyToLocal(p, l.hip);
          // Folded feet are placed forward of the hips by a share of the leg length, just above
          // the ground. Joint pulls any out-of-reach foot back toward its hip.
          const double fold = (l.l1 + l.l2);
          if (mode == 1)
            p.foot[i] = {hip.x + fold * 0.35, l.sideY * 1.2, 0.5};
          else
            p.foot[i] = {hip.x + fold * (l.front ? 0.75 : 0.55), l.sideY * 1.25, 0.8};
        }
        p.trunkCurl = 0;
        break;
      }
      case 8: {  // eat: head to the ground, chewing
        p.headPitch = fP.Num("eat.headPitch", -70);
        double best = p.neckAngle;
        // Lowers the neck from the rest angle in 2-degree steps until the muzzle is within
        // muzzle.r + 1 of the ground. If it never gets there, best ends at the last angle tried,
        // which is -88 for an even rest angle.
        for (double a = rest.neckAngle; a >= -88; a -= 2) {
          AnimalPose q = p;
          q.neckAngle = a;
          best = a;
          if (MuzzleLowZ(q) <= fP.Num("muzzle.r", 6) + 1) break;
        }
        const double dip = std::sin(kPi * std::min(1.0, t * 4));
        // dip is sin(pi * min(1, 4t)), so it peaks at t = 0.125 and is 0 from t = 0.25 on. Most
        // frames therefore hold 85% of the found bend. Frame 0 goes only 60% of the way.
        p.neckAngle = rest.neckAngle + (best - rest.neckAngle) * (f == 0 ? 0.6 : 1.0) * (0.85 + 0.15 * dip);
        p.mouth = 0.35 * std::max(0.0, Wave(t, 3));
        p.tailYaw = tailSwing * 0.4 * Wave(t);
        p.ear = 0.3 * Wave(t, 2);
        p.trunkCurl = 0.15 * Wave(t, 2);
        if (fLegCount == 4) {
          // Long-necked browsers splay the forelegs to reach down.
          const double lack = MuzzleLowZ(p) - fP.Num("muzzle.r", 6);
          if (lack > 2) {
            p.pitch = -std::min(14.0, lack * 0.5);
            for (size_t i = 0; i < fLegs.size(); ++i)
              if (fLegs[i].front) p.foot[i].y *= 2.2;
          }
        }
        break;
      }
      case 9: {  // int: raises the head and calls
        const double s = std::sin(kPi * t);
        p.neckAngle = rest.neckAngle + fP.Num("call.neck", 22) * s;
        p.headPitch = rest.headPitch + fP.Num("call.head", 30) * s;
        p.mouth = std::max(0.0, std::sin(kPi * (t * 1.6 - 0.3)));
        p.ear = s;
        p.tailAngle += 20 * s;
        p.tailYaw = tailSwing * 0.5 * Wave(t, 2);
        p.bodyZ = 0.6 * s;
        p.trunkCurl = 1.2 * s;
        p.armSwing = s;
        break;
      }
      default:
        break;
    }
    out.push_back(p);
  }
  return out;
}

// Returns the feet as Build draws them: after Joint has pulled any out-of-reach foot toward its
// hip. The knee position is discarded.
std::vector<V3> AnimalModel::DrawnFeet(const AnimalPose& pose) const {
  std::vector<V3> feet;
  for (size_t i = 0; i < fLegs.size(); ++i) {
    const Leg& l = fLegs[i];
    V3 hip = BodyToLocal(pose, l.hip);
    V3 foot = pose.feetSet ? pose.foot[i] : V3{l.restX, l.sideY, 0};
    Joint(hip, foot, l.l1, l.l2, V3{l.bend, 0, 0.05});
    feet.push_back(foot);
  }
  return feet;
}

std::vector<Prim> AnimalModel::Build(const AnimalPose& pose) const {
  const Params& P = fP;
  std::vector<Prim> out;
  // Colours fall back in chains. For example, c.muzzle falls back to c.head, which falls back to
  // c.body.
  const cg::Color body = P.Col("c.body", cg::Rgb(0xa08060));
  const cg::Color cChest = P.Col("c.chest", body), cMid = P.Col("c.mid", body), cHips = P.Col("c.hips", body);
  const cg::Color cNeck = P.Col("c.neck", body), cHead = P.Col("c.head", body);
  const cg::Color cMuzzle = P.Col("c.muzzle", cHead), cNose = P.Col("c.nose", cg::Rgb(0x2a2220));
  const cg::Color cEye = P.Col("c.eye", cg::Rgb(0x17120e)), cEar = P.Col("c.ear", cHead);
  const cg::Color cLeg = P.Col("c.leg", body), cLegLow = P.Col("c.legLow", cLeg),
                  cHoof = P.Col("c.hoof", cg::Rgb(0x3a3028));
  const cg::Color cMane = P.Col("c.mane", cg::Rgb(0x5a3a20)), cTail = P.Col("c.tail", body);
  const cg::Color cMark = P.Col("c.mark", cg::Rgb(0x1c1612));
  const double half = fTorsoLen / 2, rv = fTorsoH / 2, rw = fTorsoW / 2;
  const unsigned seed = static_cast<unsigned>(P.Num("seed", 7));

  // --- torso: chest, middle and hindquarters
  V3 ax = cr3::RotY(cr3::RotX({1, 0, 0}, pose.roll), fBasePitch + pose.pitch);
  V3 ay = cr3::RotY(cr3::RotX({0, 1, 0}, pose.roll), fBasePitch + pose.pitch);
  const double chest = P.Num("chest", 1.0), hips = P.Num("hips", 0.95), mid = P.Num("belly", 1.0);
  Prim pChest = Ell(BodyToLocal(pose, {half * 0.42, 0, rv * 0.04 * chest}), ax, ay, half * 0.6 * chest,
                    rw * chest, rv * chest, cChest);
  Prim pMid =
      Ell(BodyToLocal(pose, {0, 0, -rv * 0.04}), ax, ay, half * 0.72, rw * 0.97 * mid, rv * 0.96 * mid, cMid);
  Prim pHips = Ell(BodyToLocal(pose, {-half * 0.45, 0, 0}), ax, ay, half * 0.56 * hips, rw * hips * 0.97,
                   rv * hips, cHips);
  // Stripes and spots on the torso.
  auto addStripes = [&](Prim& p, int count, double tFrom, double tTo, double width, double arc, unsigned s) {
    for (int i = 0; i < count; ++i) {
      Mark m;
      m.kind = Mark::Band;
      m.axis = 0;
      const double tc = tFrom + (tTo - tFrom) * (i + 0.5) / count;
      m.t0 = tc - width;
      m.t1 = tc + width;
      m.a0 = kPi / 2 - arc;
      m.a1 = kPi / 2 + arc;
      m.wobble = width * 0.9;
      m.freq = 2.5 + (Mix(s, i) % 3);
      m.phase = (Mix(s + 1, i) % 100) / 100.0 * 6.28;
      m.color = P.Col("c.stripe", cMark);
      p.marks.push_back(m);
    }
  };
  auto addSpots = [&](Prim& p, int count, double radius, unsigned s, double minUp) {
    // Spreads spots over the unit sphere with a golden-angle spiral. y steps evenly from near 1 to
    // near -1, and the angle gets a small seeded jitter. Directions whose z falls below minUp are
    // skipped, so fewer than count spots may be added.
    const double golden = kPi * (3 - std::sqrt(5.0));
    for (int i = 0; i < count; ++i) {
      const double y = 1 - 2.0 * (i + 0.5) / count;
      const double r = std::sqrt(1 - y * y);
      const double th = golden * i + (Mix(s, i) % 100) * 0.01;
      V3 d{r * std::cos(th), r * std::sin(th), y};  // unit sphere; z = up axis
      if (d.z < minUp) continue;
      Mark m;
      m.kind = Mark::Spot;
      m.dir = d;
      m.radius = radius * (0.8 + (Mix(s + 7, i) % 40) / 100.0);
      m.jag = P.Num("spots.jag", 0.35);
      m.seed = Mix(s, i);
      m.color = P.Col("c.spot", cMark);
      p.marks.push_back(m);
    }
  };
  const int stripes = static_cast<int>(P.Num("stripes", 0));
  const double sw = P.Num("stripes.w", 0.07), sArc = P.Num("stripes.arc", 1.9);
  if (stripes > 0) {
    // Stripes are split over the three torso parts. For example, 6 stripes give chest 3, middle 2
    // and hips 3.
    addStripes(pChest, stripes / 3 + 1, -0.2, 0.85, sw, sArc, seed);
    addStripes(pMid, stripes / 3, -0.75, 0.75, sw, sArc, seed + 3);
    addStripes(pHips, stripes / 3 + 1, -0.9, 0.4, sw, sArc, seed + 5);
  }
  const int spots = static_cast<int>(P.Num("spots", 0));
  const double spotR = P.Num("spots.r", 0.22);
  if (spots > 0) {
    addSpots(pChest, spots, spotR, seed, -0.35);
    addSpots(pMid, spots, spotR, seed + 11, -0.35);
    addSpots(pHips, spots, spotR, seed + 13, -0.35);
  }
  if (P.Has("band.t0")) {
    Mark m;
    m.kind = Mark::Band;
    m.axis = 0;
    m.t0 = P.Num("band.t0", -0.2);
    m.t1 = P.Num("band.t1", 0.4);
    m.color = P.Col("c.band", cMark);
    pChest.marks.push_back(m);
  }
  if (P.Has("c.belly")) {  // pale underside (the front of upright birds)
    Mark m;
    m.kind = Mark::Band;
    m.axis = 2;
    m.t0 = -1.0;
    m.t1 = P.Num("belly.t", -0.3);
    m.color = P.Col("c.belly", body);
    // The belly band is inserted ahead of the stripes and spots already added to each part.
    for (Prim* p : {&pChest, &pMid, &pHips}) p->marks.insert(p->marks.begin(), m);
  }
  pChest.edge = pMid.edge = pHips.edge = false;
  out.push_back(pChest);
  out.push_back(pMid);
  out.push_back(pHips);
  if (P.Num("hump", 0) > 0) {
    const double h = P.Num("hump", 0);
    Prim hump = Ell(BodyToLocal(pose, {half * 0.38, 0, rv * 0.55}), ax, ay, half * 0.32, rw * 0.55, h,
                    P.Col("c.hump", cChest));
    hump.depthBias = 0.5;
    out.push_back(hump);
  }
  if (P.Num("pouch", 0) > 0) {
    const double s = P.Num("pouch", 0);
    Prim pouch = Ell(BodyToLocal(pose, {half * 0.05, 0, -rv * 0.55}), ax, ay, s * 1.1, rw * 0.75, s,
                     P.Col("c.pouch", P.Col("c.belly", body)));
    pouch.depthBias = 0.6;
    out.push_back(pouch);
  }

  // --- legs
  const V3 fwd{1, 0, 0};
  for (size_t i = 0; i < fLegs.size(); ++i) {
    const Leg& l = fLegs[i];
    V3 hip = BodyToLocal(pose, l.hip);
    V3 foot = pose.feetSet ? pose.foot[i] : V3{l.restX, l.sideY, 0};
    // Joint may pull foot back toward the hip, so the lower segment and the hoof use the clamped
    // foot.
    V3 joint = Joint(hip, foot, l.l1, l.l2, fwd * l.bend + V3{0, 0, 0.05});
    // Legs with positive hip y count as the far side and are darkened, like the arm with s > 0
    // below.
    const bool far = l.hip.y > 0;
    auto shade = [&](cg::Color c) { return far ? cg::Darker(c, 0.16) : c; };
    Prim up = Cap(hip, joint, l.r0, (l.r0 + l.r1) / 2, shade(l.front ? P.Col("c.legFront", cLeg) : cLeg));
    Prim lo = Cap(joint, foot, (l.r0 + l.r1) / 2 * 0.95, l.r1, shade(cLegLow));
    up.outline = lo.outline = true;
    out.push_back(up);
    out.push_back(lo);
    const double fl = P.Num("foot.len", l.r1 * 1.4), fh = P.Num("foot.h", l.r1 * 0.9);
    // The hoof sits forward of the foot point and raised so that it rests on the ground.
    V3 fc = foot + V3{fl * 0.35, 0, fh * 0.55};
    Prim ft = Ell(fc, {1, 0, 0}, {0, 1, 0}, fl * 0.65, l.r1 * 1.05, fh * 0.7, shade(cHoof));
    out.push_back(ft);
  }

  // --- arms or flippers (two-legged bodies and kangaroos)
  const int armType = static_cast<int>(P.Num("arm.type", 0));
  if (armType > 0) {
    for (int s = -1; s <= 1; s += 2) {
      const double al = P.Num("arm.len", 14);
      V3 sh = BodyToLocal(pose, {half * P.Num("arm.x", 0.45), s * rw * 0.85, rv * P.Num("arm.z", 0.1)});
      const bool far = s > 0;
      cg::Color c = P.Col("c.arm", cLeg);
      if (far) c = cg::Darker(c, 0.16);
      if (armType == 2) {  // flipper
        // Example: armSwing 1 flaps 18 + 44 = 62 degrees in water and 18 + 8.8 = 26.8 degrees on
        // land.
        const double flap = 18 + 22 * pose.armSwing * (pose.water >= 0 ? 2 : 0.4);
        V3 down = cr3::RotX(V3{0, 0, -1}, -s * flap);
        down = cr3::RotY(down, -10);
        Prim fp = Ell(sh + down * (al * 0.5), down, {1, 0, 0}, al * 0.5, P.Num("arm.w", 4), 1.6, c);
        out.push_back(fp);
      } else if (armType == 3) {  // folded wing
        Prim wp = Ell(BodyToLocal(pose, {half * 0.05, s * rw * 0.8, rv * 0.2}), ax, ay, al * 0.5, 2.5,
                      al * 0.28, c);
        wp.depthBias = 0.3;
        out.push_back(wp);
      } else {  // small forearms
        V3 elbow = sh + cr3::RotY(V3{0.45, 0, -1}, -8 * pose.armSwing) * (al * 0.5);
        V3 paw = elbow + V3{0.8, 0, -0.2} * (al * 0.5);
        out.push_back(Cap(sh, elbow, P.Num("arm.r", 3), P.Num("arm.r", 3) * 0.8, c));
        out.push_back(Cap(elbow, paw, P.Num("arm.r", 3) * 0.8, P.Num("arm.r", 3) * 0.6, c));
      }
    }
  }

  // --- tail
  const double tl = P.Num("tail.len", 18);
  if (tl > 0) {
    V3 base = BodyToLocal(pose, {-half * P.Num("tail.x", 0.95), 0, rv * P.Num("tail.z", 0.3)});
    const int segs = 4;
    const double r0 = P.Num("tail.r0", 2.5), r1 = P.Num("tail.r1", 1.4);
    const double curve = P.Num("tail.curve", 0);
    // The tail angle follows the body pitch by tail.follow. Each of the four segments takes (s +
    // 1)/4 of the yaw, so the swing grows toward the tip. ang grows by curve per segment, and the
    // radius tapers linearly from r0 to r1.
    double ang = pose.tailAngle + (fBasePitch + pose.pitch) * P.Num("tail.follow", 1.0);
    V3 cur = base;
    for (int s = 0; s < segs; ++s) {
      V3 d = cr3::RotZ(cr3::RotY({-1, 0, 0}, -ang), pose.tailYaw * (s + 1) / segs);
      V3 next = cur + d * (tl / segs);
      const double ra = r0 + (r1 - r0) * s / segs, rb = r0 + (r1 - r0) * (s + 1) / segs;
      Prim tp = Cap(cur, next, ra, rb, cTail);
      tp.depthBias = -0.2;
      out.push_back(tp);
      cur = next;
      ang += curve;
    }
    if (P.Num("tail.tuft", 0) > 0) {
      Prim tuft = Ball(cur, P.Num("tail.tuft", 0), P.Col("c.tuft", cMane));
      tuft.r[0] *= 1.3;
      out.push_back(tuft);
    }
  }

  // --- neck, head and face
  V3 nb, nt, hc, hd, side, up;
  HeadFrame(pose, nb, nt, hc, hd, side, up);
  const double nr0 = P.Num("neck.r0", 8), nr1 = P.Num("neck.r1", 6);
  {
    V3 nd = cr3::Norm(nt - nb);
    const double nl = cr3::Len(nt - nb);
    V3 nside = cr3::Norm(cr3::Cross({0, 0, 1}, nd));
    // A vertical neck has no cross product with up, so a fixed side axis is used instead.
    if (cr3::Len(cr3::Cross({0, 0, 1}, nd)) < 1e-6) nside = {0, 1, 0};
    Prim n1 = Ell(Lerp(nb, nt, 0.3), nd, nside, nl * 0.42 + nr0 * 0.4, nr0, nr0 * 1.08, cNeck);
    Prim n2 = Ell(Lerp(nb, nt, 0.72), nd, nside, nl * 0.36 + nr1 * 0.3, nr1, nr1 * 1.05, cNeck);
    if (spots > 0 && P.Num("spots.neck", 0) > 0) {
      addSpots(n1, spots, spotR * 1.1, seed + 17, -0.9);
      addSpots(n2, spots, spotR * 1.1, seed + 19, -0.9);
    }
    if (stripes > 0 && P.Num("stripes.neck", 0) > 0) {
      addStripes(n1, 3, -0.8, 0.8, sw * 1.4, sArc, seed + 23);
      addStripes(n2, 3, -0.8, 0.8, sw * 1.4, sArc, seed + 29);
    }
    n1.edge = n2.edge = false;
    out.push_back(n1);
    out.push_back(n2);
    if (P.Num("throat", 0) > 0) {
      const double th = P.Num("throat", 0);
      Prim tp = Ell(Lerp(nb, nt, 0.35) - V3{0, 0, nr0 * 0.55}, nd, nside, nl * 0.35, nr0 * 0.85, th,
                    P.Col("c.throat", cg::Rgb(0xf0ece0)));
      tp.depthBias = 0.4;
      out.push_back(tp);
    }
    if (P.Num("crest", 0) > 0) {
      const double cs = P.Num("crest", 0);
      Prim cp = Cap(nb + V3{0, 0, nr0 * 0.85}, nt + up * (nr1 * 0.8) - hd * 2, cs, cs * 0.8, cMane);
      cp.depthBias = -0.3;
      out.push_back(cp);
    }
    if (P.Num("dewlap", 0) > 0) {
      const double dl = P.Num("dewlap", 0);
      V3 top = Lerp(nb, nt, 0.85) - up * (nr1 * 0.6);
      out.push_back(Cap(top, top - V3{0, 0, dl}, 2.2, 1.4, cNeck));
    }
  }
  const double hl = P.Num("head.len", 22), hh = P.Num("head.h", 13), hw = P.Num("head.w", 12);
  Prim head = Ell(hc, hd, side, hl / 2, hw / 2, hh / 2, cHead);
  if (P.Num("eyepatch", 0) > 0) {
    for (int s = -1; s <= 1; s += 2) {
      Mark m;
      m.kind = Mark::Spot;
      m.dir = cr3::Norm(V3{0.75, s * 0.62, 0.2});
      m.radius = P.Num("eyepatch", 0.35);
      m.color = P.Col("c.eyepatch", cMark);
      head.marks.push_back(m);
    }
  }
  if (P.Num("cheek", 0) > 0) {
    for (int s = -1; s <= 1; s += 2) {
      Mark m;
      m.kind = Mark::Spot;
      m.dir = cr3::Norm(V3{-0.35, s * 0.85, -0.15});
      m.radius = P.Num("cheek", 0.4);
      m.color = P.Col("c.cheek", cg::Rgb(0xf2b232));
      head.marks.push_back(m);
    }
  }
  if (P.Num("face", 0) > 0) {  // pale face front (cats, reindeer)
    Mark m;
    m.kind = Mark::Spot;
    m.dir = cr3::Norm(V3{1, 0, -0.25});
    m.radius = P.Num("face", 0.5);
    m.color = P.Col("c.face", cMuzzle);
    head.marks.push_back(m);
  }
  if (P.Num("head.stripes", 0) > 0) {
    Mark m;
    const int n = static_cast<int>(P.Num("head.stripes", 0));
    for (int i = 0; i < n; ++i) {
      m.kind = Mark::Band;
      m.axis = 0;
      const double tc = -0.7 + 1.1 * (i + 0.5) / n;
      m.t0 = tc - 0.06;
      m.t1 = tc + 0.06;
      m.a0 = kPi / 2 - 1.5;
      m.a1 = kPi / 2 + 1.5;
      m.wobble = 0.05;
      m.color = P.Col("c.stripe", cMark);
      head.marks.push_back(m);
    }
  }
  out.push_back(head);
  // Muzzle and jaw.
  const double ml = P.Num("muzzle.len", 10), mr = P.Num("muzzle.r", 6);
  // The muzzle centre is computed even when ml is 0, because the trunk and tusks start from it.
  V3 mc = hc + hd * (hl * 0.42 + ml * 0.2) - up * P.Num("muzzle.drop", 1.5);
  if (ml > 0) {
    V3 mdir = cr3::Norm(hd - up * P.Num("muzzle.droop", 0.1));
    Prim muz = Ell(mc, mdir, side, ml / 2 + mr * 0.3, mr * P.Num("muzzle.wide", 0.9), mr, cMuzzle);
    muz.depthBias = 0.2;
    out.push_back(muz);
    if (P.Num("nose", 1) > 0) {
      Prim nose = Ell(mc + mdir * (ml / 2 + mr * 0.15) + up * (mr * 0.35), mdir, side, mr * 0.3,
                      mr * P.Num("nose", 1) * 0.5, mr * 0.35, cNose);
      nose.outline = false;
      nose.depthBias = 0.4;
      out.push_back(nose);
    }
    if (pose.mouth > 0.02) {
      // The jaw opens downward from hd by mouth * 0.6 radians.
      V3 jdir = cr3::Norm(cr3::RotY(hd, 0) * std::cos(pose.mouth * 0.6) - up * std::sin(pose.mouth * 0.6));
      V3 jb = hc + hd * (hl * 0.25) - up * (hh * 0.3);
      Prim mouth = Ell(jb + jdir * (ml * 0.6), jdir, side, ml * 0.55, mr * 0.6, mr * 0.4 * (0.4 + pose.mouth),
                       cg::Rgb(0x5a1e1e));
      mouth.depthBias = 0.25;
      mouth.outline = false;
      out.push_back(mouth);
      Prim jaw = Cap(jb + jdir * (hl * 0.22), jb + jdir * (hl * 0.28 + ml * 0.3), mr * 0.5, mr * 0.45,
                     cg::Darker(cMuzzle, 0.08));
      jaw.depthBias = 0.3;
      out.push_back(jaw);
    }
  }
  // Beak.
  if (P.Num("beak", 0) > 0) {
    const double bl = P.Num("beak", 0);
    V3 b0 = hc + hd * (hl * 0.4);
    V3 bdir = cr3::Norm(hd - up * P.Num("beak.droop", 0.15));
    Prim bk = Cap(b0, b0 + bdir * bl, hh * 0.22, 0.7, P.Col("c.beak", cg::Rgb(0x3a3430)));
    bk.depthBias = 0.3;
    out.push_back(bk);
    if (pose.mouth > 0.05) {
      V3 ldir = cr3::Norm(bdir - up * (0.5 * pose.mouth));
      Prim lb = Cap(b0 - up * 0.8, b0 - up * 0.8 + ldir * bl * 0.9, hh * 0.16, 0.6,
                    P.Col("c.beakLow", P.Col("c.beak", cg::Rgb(0x3a3430))));
      lb.depthBias = 0.25;
      out.push_back(lb);
    }
  }
  // Eyes.
  {
    const double er = P.Num("eye.r", 1.6);
    for (int s = -1; s <= 1; s += 2) {
      V3 ec =
          hc + hd * (hl * P.Num("eye.x", 0.18)) + up * (hh * P.Num("eye.z", 0.2)) + side * (s * hw * 0.42);
      Prim e = Ell(ec, hd, side, er, er, er * (1 - 0.8 * pose.blink), cEye);
      e.outline = false;
      e.shaded = false;
      e.depthBias = 0.35;
      out.push_back(e);
      // A highlight is added only to open eyes at least 1.4 units in radius.
      if (pose.blink < 0.5 && er >= 1.4) {
        Prim g = Ball(ec + up * (er * 0.35) + hd * (er * 0.3), er * 0.35, cg::Rgb(0xffffff, 0.9));
        g.outline = false;
        g.shaded = false;
        g.depthBias = 0.36;
        out.push_back(g);
      }
    }
  }
  // Ears.
  const int earType = static_cast<int>(P.Num("ear.type", 1));
  const double es = P.Num("ear.size", 6);
  if (earType > 0 && es > 0) {
    for (int s = -1; s <= 1; s += 2) {
      V3 base = hc + up * (hh * 0.38) + side * (s * hw * P.Num("ear.side", 0.32)) -
                hd * (hl * P.Num("ear.back", 0.12));
      // The s < 0 ear flicks fully and the other at 60%. Only pointed and long ears use the flick.
      const double flick = pose.ear * 12 * (s < 0 ? 1 : 0.6);
      Prim e;
      if (earType == 3) {  // large flat ears at the side of the head
        V3 c = hc + side * (s * (hw * 0.5 + 1)) - hd * (hl * 0.15) - up * (es * 0.1);
        V3 a0 = cr3::RotZ(up, 0);
        e = Ell(c - hd * (es * 0.25), a0, hd, es, es * 0.85, 1.5, cEar);
        V3 flap = cr3::Norm(side * s + hd * (-0.2 - 0.5 * pose.ear));
        // The flat ear's thin axis becomes the flap direction, and its second axis is rebuilt as a
        // perpendicular.
        e.ax[2] = flap;
        e.ax[1] = cr3::Norm(cr3::Cross(flap, e.ax[0]));
        e.c = c + flap * (es * 0.35);
      } else if (earType == 5) {  // drooping to the side
        V3 d = cr3::Norm(side * s + up * (0.1 + 0.3 * pose.ear) - hd * 0.3);
        e = Ell(base + d * (es * 0.6), d, hd, es * 0.8, es * 0.4, es * 0.16, cEar);
      } else if (earType == 2) {  // round
        V3 d = cr3::Norm(up + side * (s * 0.55) - hd * 0.2);
        e = Ell(base + d * (es * 0.45), d, side, es * 0.7, es * 0.7, es * 0.3, cEar);
        e.ax[2] = cr3::Norm(hd * 0.8 + side * (s * 0.2));
        e.ax[1] = cr3::Norm(cr3::Cross(e.ax[2], e.ax[0]));
      } else {  // upright pointed (1) or long (4)
        V3 d = cr3::Norm(up + side * (s * P.Num("ear.spread", 0.45)) - hd * (0.25 + flick * 0.02));
        e = Ell(base + d * (es * 0.75), d, side, es, es * (earType == 4 ? 0.38 : 0.45), es * 0.18, cEar);
        e.ax[2] = cr3::Norm(hd * 0.9 + side * (s * 0.3));
        e.ax[1] = cr3::Norm(cr3::Cross(e.ax[2], e.ax[0]));
      }
      out.push_back(e);
    }
  }
  // Mane around neck and head.
  if (P.Num("mane", 0) > 0) {
    const double m = P.Num("mane", 0);
    V3 nd = cr3::Norm(nt - nb);
    Prim m1 = Ell(Lerp(nb, nt, 0.6) + V3{0, 0, 1.5}, nd, {0, 1, 0}, m * 1.05, m * 0.9, m * 1.0, cMane);
    m1.depthBias = -0.4;
    Prim m2 = Ell(nt + hd * (hl * 0.05) + up * 1.0, up, side, m * 0.95, m * 0.85, m * 0.7, cMane);
    m2.depthBias = -0.6;
    out.push_back(m1);
    out.push_back(m2);
  }
  // Horns (buffalo-like): boss and curved horns.
  if (P.Num("horns", 0) > 0) {
    const double hs = P.Num("horns", 0);
    const cg::Color ch = P.Col("c.horn", cg::Rgb(0x4a4440));
    if (P.Num("horn.boss", 0) > 0) {
      Prim boss = Ell(hc + up * (hh * 0.42) - hd * (hl * 0.1), side, hd, hw * 0.55, hl * 0.18, hs * 0.14, ch);
      boss.depthBias = 0.3;
      out.push_back(boss);
    }
    for (int s = -1; s <= 1; s += 2) {
      V3 b = hc + up * (hh * 0.4) + side * (s * hw * 0.3) - hd * (hl * 0.1);
      // Four points take the horn outward and down, then outward, then up at the tip. Three
      // capsules taper from 0.2 hs down to 0.035 hs + 0.3.
      V3 pts[4] = {b, b + side * (s * hs * 0.55) - up * (hs * 0.2) - hd * (hs * 0.05),
                   b + side * (s * hs * 0.95) + up * (hs * 0.02) - hd * (hs * 0.08),
                   b + side * (s * hs * 1.05) + up * (hs * 0.42) + hd * (hs * 0.02)};
      for (int k = 0; k < 3; ++k) {
        Prim hp = Cap(pts[k], pts[k + 1], hs * (0.2 - 0.055 * k), hs * (0.2 - 0.055 * (k + 1)) + 0.3, ch);
        hp.depthBias = 0.1;
        out.push_back(hp);
      }
    }
  }
  // Antlers: 1 branching, 2 palmate.
  if (P.Num("antlers", 0) > 0) {
    const double as = P.Num("antlers", 0);
    const int type = static_cast<int>(P.Num("antler.type", 1));
    const cg::Color ca = P.Col("c.antler", cg::Rgb(0x8a7050));
    // Antler radius is at least 0.8.
    const double r = std::max(0.8, as * 0.06);
    for (int s = -1; s <= 1; s += 2) {
      V3 b = hc + up * (hh * 0.42) + side * (s * hw * 0.22) - hd * (hl * 0.12);
      if (type == 2) {
        V3 beamEnd = b + side * (s * as * 0.45) + up * (as * 0.12);
        out.push_back(Cap(b, beamEnd, r * 1.2, r, ca));
        V3 pd = cr3::Norm(side * s + up * 0.45 - hd * 0.15);
        Prim palm = Ell(beamEnd + pd * (as * 0.38), pd, up - hd * 0.35, as * 0.46, as * 0.3, r * 0.8, ca);
        out.push_back(palm);
        for (int k = 0; k < 4; ++k) {
          V3 tb = beamEnd + pd * (as * (0.2 + 0.17 * k)) + up * (as * 0.12);
          out.push_back(Cap(tb, tb + cr3::Norm(up * 1.0 + hd * 0.3) * (as * 0.2), r * 0.7, r * 0.4, ca));
        }
      } else {
        V3 pts[4] = {b, b + up * (as * 0.45) + side * (s * as * 0.22) - hd * (as * 0.28),
                     b + up * (as * 0.9) + side * (s * as * 0.4) - hd * (as * 0.22),
                     b + up * (as * 1.15) + side * (s * as * 0.42) + hd * (as * 0.15)};
        for (int k = 0; k < 3; ++k)
          out.push_back(Cap(pts[k], pts[k + 1], r * (1.2 - 0.2 * k), r * (1.0 - 0.2 * k), ca));
        for (int k = 1; k <= 2; ++k)
          out.push_back(
              Cap(pts[k], pts[k] + cr3::Norm(hd * 0.9 + up * 0.6) * (as * 0.28), r * 0.7, r * 0.45, ca));
        // Only the s < 0 antler gets a brow tine.
        if (s < 0)  // brow tine
          out.push_back(
              Cap(b + up * (as * 0.15), b + up * (as * 0.2) + hd * (as * 0.35), r * 0.8, r * 0.6, ca));
      }
    }
  }
  // Ossicones.
  if (P.Num("ossicones", 0) > 0) {
    const double os = P.Num("ossicones", 0);
    for (int s = -1; s <= 1; s += 2) {
      V3 b = hc + up * (hh * 0.35) + side * (s * hw * 0.25) - hd * (hl * 0.15);
      V3 t = b + cr3::Norm(up - hd * 0.25 + side * (s * 0.15)) * os;
      out.push_back(Cap(b, t, 1.3, 1.1, cHead));
      Prim tip = Ball(t, 1.5, cg::Rgb(0x2a2018));
      out.push_back(tip);
    }
  }
  // Trunk and tusks.
  if (P.Num("trunk", 0) > 0) {
    const double tl2 = P.Num("trunk", 0);
    const int segs = 6;
    V3 cur = mc + hd * (ml * 0.3);
    double r = P.Num("trunk.r0", 4.5);
    const double r1 = P.Num("trunk.r1", 2);
    const double curl = pose.trunkCurl;
    for (int s = 0; s < segs; ++s) {
      // Angles are in degrees from hd toward world up. With curl 0 they are -85 four times, then
      // -60 twice, so the tip flares. With curl 1 they run -45, -5, 35, 75, 115, 155, rolling the
      // trunk up.
      const double ang = -85 + curl * 40 * (s + 1) + (s >= segs - 2 ? 25 : 0) * (1 - curl);
      V3 d = cr3::Norm(hd * std::cos(ang * kPi / 180) + V3{0, 0, 1} * std::sin(ang * kPi / 180));
      V3 next = cur + d * (tl2 / segs);
      // Each segment closes one sixth of the remaining gap to r1. For example, 4.5 toward 2 ends
      // near 2.84 after six segments, not at 2.
      const double rn = r + (r1 - r) / segs;
      Prim tp = Cap(cur, next, r, rn, P.Col("c.trunk", cHead));
      tp.depthBias = 0.5 + 0.01 * s;
      out.push_back(tp);
      cur = next;
      r = rn;
    }
  }
  if (P.Num("tusks", 0) > 0) {
    const double ts = P.Num("tusks", 0);
    for (int s = -1; s <= 1; s += 2) {
      // Tusks start on each side just below the muzzle centre, sweep forward and down, then turn
      // up.
      V3 b = mc + side * (s * mr * 0.55) - up * (mr * 0.35);
      V3 m1 = b + hd * (ts * 0.5) - up * (ts * 0.35) + side * (s * ts * 0.08);
      V3 m2 = m1 + hd * (ts * 0.5) + up * (ts * 0.12);
      out.push_back(Cap(b, m1, 1.6, 1.3, P.Col("c.tusk", cg::Rgb(0xf2ecd8))));
      out.push_back(Cap(m1, m2, 1.3, 0.6, P.Col("c.tusk", cg::Rgb(0xf2ecd8))));
    }
  }
  return out;
}

}  // namespace creatures
