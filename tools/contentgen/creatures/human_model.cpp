/*
 * Draws a person as capsules, ellipsoids and balls from a parameter set and a pose, for the
 * creature renderer. Rest gives the standing feet and Walk overwrites only their x and z (y is
 * kept), so a walking pose should start from Rest. Build places each leg's knee with Knee, a
 * two-segment reach solver. It applies the pose's lean and yaw about the hips to everything above
 * the legs, then adds clothes, hair, hats, arms and the prop held that frame. DrawnFeet repeats
 * Build's hip and leg numbers so callers see where the feet land after reach clamping.
 */
#include "human_model.h"

#include <algorithm>
#include <cmath>

namespace creatures {

using cr3::Ball;
using cr3::Cap;
using cr3::Ell;
using cr3::Prim;
using cr3::V3;

namespace {
// Smoothstep: 0, 0.5 and 1 map to themselves, with zero slope at both ends, so a swinging foot
// starts and lands without a jolt.
double Smooth(double s) {
  return s * s * (3 - 2 * s);
}

// Two equal-or-unequal segments from hip to foot: a is how far along the hip-to-foot line the knee
// sits, h its sideways offset. Example: l1 = l2 = 10 and dist = 12 gives a = 144/24 = 6 and h =
// sqrt(100 - 36) = 8.
V3 Knee(V3 hip, V3& foot, double l1, double l2) {
  V3 d = foot - hip;
  double dist = cr3::Len(d);
  V3 dn = cr3::Norm(d);
  // A target beyond reach is pulled in to 99.9% of the full leg and written back through the
  // reference, which is how DrawnFeet learns the drawn foot.
  if (dist > (l1 + l2) * 0.999) {
    dist = (l1 + l2) * 0.999;
    foot = hip + dn * dist;
  }
  // Keeps the division below finite when the foot sits on the hip.
  dist = std::max(dist, 1.0);
  const double a = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
  const double h = std::sqrt(std::max(0.0, l1 * l1 - a * a));
  // The bend direction is +x with its part along the leg removed, so knees point forward; a leg
  // lying along x falls back to plain +x.
  V3 perp = V3{1, 0, 0} - dn * dn.x;
  if (cr3::Len(perp) < 1e-6) perp = {1, 0, 0};
  return hip + dn * a + cr3::Norm(perp) * h;
}
}  // namespace

HumanModel::HumanModel(const Params& p) : fP(p), fH(p.Num("height", 40)) {}

HumanPose HumanModel::Rest() const {
  HumanPose r;
  // Feet stand slightly wider than the hips, which Build and DrawnFeet place at 0.06 h either
  // side.
  const double sy = fH * 0.065;
  r.foot[0] = {0, -sy, 0};
  r.foot[1] = {0, sy, 0};
  return r;
}

double HumanModel::WalkDistance() const {
  return fH * 0.62;
}

void HumanModel::Walk(HumanPose& pose, double t) const {
  // A foot is on the ground for 60% of the cycle and slides back by sweep = 0.6 D, so its speed is
  // sweep / duty = D per cycle, matching the body's travel. For h = 40, D = 24.8 and sweep =
  // 14.88.
  const double duty = 0.6, D = WalkDistance(), sweep = D * duty;
  for (int i = 0; i < 2; ++i) {
    // Leg 0 runs half a cycle ahead of leg 1; u is wrapped into [0, 1).
    double u = t + (i == 0 ? 0.5 : 0.0);
    u -= std::floor(u);
    double x, z = 0;
    // Stance moves the foot linearly from +sweep/2 to -sweep/2.
    if (u < duty) {
      x = sweep * (0.5 - u / duty);
    } else {
      // Swing returns it forward along the smoothstep curve while lifting it in a sine arc up to
      // 0.07 h.
      const double s = (u - duty) / (1 - duty);
      x = sweep * (-0.5 + Smooth(s));
      z = fH * 0.07 * std::sin(M_PI * s);
    }
    pose.foot[i].x = x;
    pose.foot[i].z = z;
    // Arms swing against the legs.
    pose.armSwing[i] = -28 * std::cos(2 * M_PI * (t + (i == 0 ? 0.0 : 0.5)));
    pose.elbow[i] = 18;
  }
  // The body bobs twice per cycle, once per step.
  pose.bodyZ = fH * 0.012 * std::cos(4 * M_PI * t);
}

std::vector<V3> HumanModel::DrawnFeet(const HumanPose& pose) const {
  // These hip and leg numbers must stay equal to Build's, or the reported feet drift from the
  // drawn ones. Lean and yaw are ignored here as in Build's legs.
  const double hipZ = fH * 0.48, ll = hipZ * 0.515;
  std::vector<V3> feet;
  for (int i = 0; i < 2; ++i) {
    V3 hip{0, (i == 0 ? -1 : 1) * fH * 0.06, hipZ + pose.bodyZ};
    // Targets are raised 0.02 h to the ankle, as in Build, and lowered again after clamping.
    V3 foot = pose.foot[i] + V3{0, 0, fH * 0.02};
    Knee(hip, foot, ll, ll);
    feet.push_back(foot - V3{0, 0, fH * 0.02});
  }
  return feet;
}

std::vector<Prim> HumanModel::Build(const HumanPose& pose) const {
  const Params& P = fP;
  const double h = fH;
  const cg::Color skin = P.Col("c.skin", cg::Rgb(0xe8b890));
  const cg::Color shirt = P.Col("c.shirt", cg::Rgb(0x4a78c0));
  const cg::Color pants = P.Col("c.pants", cg::Rgb(0x3a3f58));
  const cg::Color shoes = P.Col("c.shoes", cg::Rgb(0x3a2e26));
  const cg::Color hair = P.Col("c.hair", cg::Rgb(0x4a3020));
  const bool kid = P.Num("kid", 0) > 0;
  // A child's head is 20% larger relative to height.
  const double headR = h * (kid ? 0.12 : 0.1);
  std::vector<Prim> out;

  const double hipZ = h * 0.48;
  const V3 hipC{0, 0, hipZ + pose.bodyZ};
  // Lean turns about y and yaw about z, with the hip height as pivot, then the bob is added
  // through hipC.
  auto T = [&](V3 p) {  // upper body: lean and turn about the hips
    V3 q = p - V3{0, 0, hipZ};
    q = cr3::RotY(q, pose.lean);
    q = cr3::RotZ(q, pose.yaw);
    return q + hipC;
  };

  // Legs.
  const double ll = hipZ * 0.515;
  const bool shorts = P.Num("shorts", 0) > 0;
  for (int i = 0; i < 2; ++i) {
    const double s = i == 0 ? -1 : 1;
    V3 hip = hipC + V3{0, s * h * 0.06, 0};
    V3 foot = pose.foot[i] + V3{0, 0, h * 0.02};
    V3 knee = Knee(hip, foot, ll, ll);
    // The +y side counts as far and is drawn 14% darker, for legs and arms alike.
    const bool far = s > 0;
    auto sh = [&](cg::Color c) { return far ? cg::Darker(c, 0.14) : c; };
    out.push_back(Cap(hip, knee, h * 0.05, h * 0.042, sh(pants)));
    out.push_back(Cap(knee, foot, h * 0.042, h * 0.033, sh(shorts ? skin : pants)));
    Prim shoe = Ell(foot + V3{h * 0.03, 0, -h * 0.005}, {1, 0, 0}, {0, 1, 0}, h * 0.055, h * 0.035, h * 0.025,
                    sh(shoes));
    out.push_back(shoe);
  }
  // Skirt or dress.
  if (P.Num("skirt", 0) > 0) {
    // Hangs from just above the hips to 0.17 h below, widening from 0.1 h to 0.14 h.
    Prim sk = Cap(T({0, 0, hipZ + h * 0.02}), T({0, 0, hipZ - h * 0.17}), h * 0.1, h * 0.14,
                  P.Col("c.skirt", pants));
    sk.depthBias = 0.5;
    out.push_back(sk);
  }
  // Hips and torso.
  V3 fx = cr3::RotZ(cr3::RotY({1, 0, 0}, pose.lean), pose.yaw), fy = cr3::RotZ({0, 1, 0}, pose.yaw);
  out.push_back(Ell(T({0, 0, hipZ + h * 0.02}), fx, fy, h * 0.07, h * 0.105, h * 0.07, pants));
  Prim torso = Ell(T({0, 0, hipZ + h * 0.18}), fx, fy, h * 0.085, h * 0.125, h * 0.165, shirt);
  if (P.Has("c.stripe")) {  // striped shirt
    // Three bands along the torso's third axis start at -0.55, -0.15 and 0.25 and are each 0.16
    // wide.
    for (int i = 0; i < 3; ++i) {
      cr3::Mark m;
      m.kind = cr3::Mark::Band;
      m.axis = 2;
      m.t0 = -0.55 + 0.4 * i;
      m.t1 = m.t0 + 0.16;
      m.color = P.Col("c.stripe", cg::Rgb(0xffffff));
      torso.marks.push_back(m);
    }
  }
  if (P.Has("c.badge")) {
    cr3::Mark m;
    m.kind = cr3::Mark::Spot;
    m.dir = cr3::Norm(V3{0.8, -0.5, 0.35});
    m.radius = 0.28;
    m.color = P.Col("c.badge", cg::Rgb(0xf0c030));
    torso.marks.push_back(m);
  }
  out.push_back(torso);
  if (P.Num("backpack", 0) > 0) {
    Prim bp = Ell(T({-h * 0.1, 0, hipZ + h * 0.2}), fx, fy, h * 0.05, h * 0.09, h * 0.1,
                  P.Col("c.bag", cg::Rgb(0xc04a3a)));
    out.push_back(bp);
  }
  // Neck and head.
  V3 neck = T({0, 0, hipZ + h * 0.33});
  out.push_back(Cap(T({0, 0, hipZ + h * 0.28}), neck, h * 0.03, h * 0.03, skin));
  const double hy = pose.yaw + pose.headYaw;
  // Head axes: forward hd with the head's pitch and combined yaw, side hs, and hup from their
  // cross product; the head centre sits 0.95 headR up from the neck top.
  V3 hd = cr3::RotZ(cr3::RotY({1, 0, 0}, pose.headPitch), hy), hs = cr3::RotZ({0, 1, 0}, hy);
  V3 hup = cr3::Cross(hd, hs);
  V3 hc = neck + hup * (headR * 0.95);
  out.push_back(Ell(hc, hd, hs, headR, headR * 0.95, headR * 1.05, skin));
  const int style = static_cast<int>(P.Num("hair", 0));
  // Style 3 draws no hair; 1 adds long hair behind, 2 a ponytail, any other value only the cap of
  // hair.
  if (style != 3) {
    Prim hr = Ell(hc - hd * (headR * 0.32) + hup * (headR * 0.22), hd, hs, headR * 0.98, headR * 1.04,
                  headR * 0.95, hair);
    hr.depthBias = -0.05;
    out.push_back(hr);
    if (style == 1) {  // long hair down the back
      Prim lh = Ell(hc - hd * (headR * 0.55) - hup * (headR * 0.6), hd, hs, headR * 0.6, headR * 0.95,
                    headR * 1.1, hair);
      lh.depthBias = -0.1;
      out.push_back(lh);
    } else if (style == 2) {  // ponytail
      Prim pt = Ell(hc - hd * (headR * 1.15) - hup * (headR * 0.15), cr3::Norm(hd * -0.5 - hup), hs,
                    headR * 0.6, headR * 0.32, headR * 0.32, hair);
      out.push_back(pt);
    }
  }
  // Eyes.
  for (int s = -1; s <= 1; s += 2) {
    Prim e = Ball(hc + hd * (headR * 0.86) + hs * (s * headR * 0.36) + hup * (headR * 0.1), h * 0.02,
                  cg::Rgb(0x1c1410));
    e.outline = false;
    e.shaded = false;
    e.depthBias = 0.02;
    out.push_back(e);
  }
  // The mouth appears only when open beyond 0.05 and grows with the opening.
  if (pose.mouth > 0.05) {
    Prim m = Ball(hc + hd * (headR * 0.9) - hup * (headR * 0.42), h * 0.016 * (0.5 + pose.mouth),
                  cg::Rgb(0x6a2020));
    m.outline = false;
    m.depthBias = 0.02;
    out.push_back(m);
  }
  // Hats.
  const int hat = static_cast<int>(P.Num("hat", 0));
  if (hat == 1) {  // cap with a peak
    const cg::Color hc2 = P.Col("c.hat", shirt);
    out.push_back(Ell(hc + hup * (headR * 0.42) - hd * (headR * 0.05), hd, hs, headR * 1.05, headR * 1.02,
                      headR * 0.62, hc2));
    Prim peak = Ell(hc + hup * (headR * 0.35) + hd * (headR * 0.95), hd, hs, headR * 0.55, headR * 0.7,
                    headR * 0.12, hc2);
    peak.depthBias = 0.1;
    out.push_back(peak);
  } else if (hat == 2) {  // sun hat
    const cg::Color hc2 = P.Col("c.hat", cg::Rgb(0xe8d8a0));
    Prim brim = Ell(hc + hup * (headR * 0.62) - hd * (headR * 0.1), hd, hs, headR * 1.38, headR * 1.38,
                    headR * 0.1, hc2);
    brim.depthBias = 1.6;  // over the face and the hair, never under them
    out.push_back(brim);
    Prim crown = Ell(hc + hup * (headR * 0.85) - hd * (headR * 0.1), hd, hs, headR * 0.85, headR * 0.85,
                     headR * 0.5, hc2);
    crown.depthBias = 1.61;
    out.push_back(crown);
  }
  // Arms.
  const bool longSleeves = P.Num("sleeves", 0) > 0;
  V3 hands[2];
  for (int i = 0; i < 2; ++i) {
    const double s = i == 0 ? -1 : 1;
    V3 sh = T({0, s * h * 0.125, hipZ + h * 0.29});
    // The upper arm starts pointing down, swings about y, spreads outward by armOut (sign s sends
    // each arm to its own side), then takes the body's lean and yaw. The forearm adds the elbow
    // bend to the swing and half the spread.
    V3 ud = cr3::RotX(cr3::RotY({0, 0, -1}, pose.armSwing[i]), s * pose.armOut[i]);
    ud = cr3::RotZ(cr3::RotY(ud, pose.lean), pose.yaw);
    V3 el = sh + ud * (h * 0.16);
    V3 fd = cr3::RotZ(cr3::RotY(cr3::RotX(cr3::RotY({0, 0, -1}, pose.armSwing[i] + pose.elbow[i]),
                                          s * pose.armOut[i] * 0.5),
                                pose.lean),
                      pose.yaw);
    V3 hand = el + fd * (h * 0.15);
    hands[i] = hand;
    const bool far = s > 0;
    auto shd = [&](cg::Color c) { return far ? cg::Darker(c, 0.14) : c; };
    Prim ua = Cap(sh, el, h * 0.038, h * 0.033, shd(shirt));
    Prim la = Cap(el, hand, h * 0.031, h * 0.027, shd(longSleeves ? shirt : skin));
    ua.depthBias = la.depthBias = 0.05;
    out.push_back(ua);
    out.push_back(la);
    Prim hb = Ball(hand, h * 0.033, shd(skin));
    hb.depthBias = 0.06;
    out.push_back(hb);
  }
  // Props in the right hand (index 0, the near side).
  V3 hand = hands[0];
  switch (pose.prop) {
    case Prop::IceCream: {
      Prim cone =
          Cap(hand - V3{0, 0, h * 0.02}, hand + V3{0, 0, h * 0.07}, h * 0.008, h * 0.03, cg::Rgb(0xd8a050));
      cone.depthBias = 0.2;
      Prim scoop = Ball(hand + V3{0, 0, h * 0.09}, h * 0.038, P.Col("c.treat", cg::Rgb(0xf4b0c8)));
      scoop.depthBias = 0.21;
      out.push_back(cone);
      out.push_back(scoop);
      break;
    }
    case Prop::Cup: {
      Prim cup =
          Cap(hand - V3{0, 0, h * 0.03}, hand + V3{0, 0, h * 0.05}, h * 0.028, h * 0.034, cg::Rgb(0xf4f0e8));
      cup.depthBias = 0.2;
      out.push_back(cup);
      Prim straw = Cap(hand + V3{0, 0, h * 0.05}, hand + V3{-h * 0.01, 0, h * 0.1}, h * 0.006, h * 0.006,
                       cg::Rgb(0xe04040));
      straw.depthBias = 0.21;
      out.push_back(straw);
      break;
    }
    case Prop::Camera: {
      // Held with both hands, centred between them, turned only by the body's yaw.
      Prim cam = Ell((hands[0] + hands[1]) * 0.5 + V3{h * 0.02, 0, 0}, cr3::RotZ({1, 0, 0}, pose.yaw),
                     cr3::RotZ({0, 1, 0}, pose.yaw), h * 0.03, h * 0.06, h * 0.035, cg::Rgb(0x30302e));
      cam.depthBias = 0.3;
      out.push_back(cam);
      break;
    }
    case Prop::Broom: {
      // The stick is tilted 62 degrees from horizontal and turned by yaw plus propAngle; it
      // reaches 0.25 h behind the hand and 0.35 h past it to the brush head.
      V3 d = cr3::Norm(cr3::RotZ(cr3::RotY({1, 0, 0}, -62), pose.yaw + pose.propAngle));
      V3 top = hand - d * (h * 0.25), bottom = hand + d * (h * 0.35);
      Prim stick = Cap(top, bottom, h * 0.012, h * 0.012, cg::Rgb(0x9a6a38));
      stick.depthBias = 0.3;
      out.push_back(stick);
      Prim head = Ell(bottom, cr3::RotZ({0, 1, 0}, pose.yaw + pose.propAngle), {0, 0, 1}, h * 0.09, h * 0.04,
                      h * 0.03, cg::Rgb(0xd8b860));
      head.depthBias = 0.3;
      out.push_back(head);
      break;
    }
    case Prop::Bucket: {
      // The bucket hangs 0.08 h below the other hand on a thin handle.
      V3 b = hands[1] - V3{0, 0, h * 0.08};
      Prim bucket =
          Cap(b - V3{0, 0, h * 0.05}, b + V3{0, 0, h * 0.04}, h * 0.05, h * 0.065, cg::Rgb(0x7890a0));
      bucket.depthBias = -0.1;
      out.push_back(bucket);
      out.push_back(Cap(hands[1], b + V3{0, 0, h * 0.04}, h * 0.005, h * 0.005, cg::Rgb(0x404040)));
      // Three pieces fly out from the near hand, spreading further forward as propAngle grows.
      if (pose.propAngle > 0.1) {  // food flying from the right hand
        for (int k = 0; k < 3; ++k) {
          Prim f = Ball(hand + V3{h * (0.05 + 0.06 * k) * pose.propAngle, (k - 1) * h * 0.03, h * 0.02 * k},
                        h * 0.022, cg::Rgb(k == 1 ? 0x7aa040 : 0xc07030));
          f.depthBias = 0.4;
          out.push_back(f);
        }
      }
      break;
    }
    default:
      break;
  }
  return out;
}

}  // namespace creatures
