/*
 * Holds the engine pointers, the steering and screen-centrality maths, and the fixed byte records
 * of both sprite bases. Both records share a head (name, pattern, position, colour, mirroring; 303
 * bytes) and a tail (offsets and draw mode; 12 bytes), and the animated record puts its 19 bytes
 * of animation fields between them. The order of the fields in each Put/Get pair must match
 * exactly, or saved records shift.
 */
#include "core/sprite_base.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "core/rounding.h"

plat::TSpriteEngine* SpriteEngine = nullptr;
plat::TSpriteEngine* GroundEngine = nullptr;

void CalcWalkingStep(float curX, float curY, float nextX, float nextY, float& newMX, float& newMY,
                     int& newRot, float speed) {
  // The 100000 terms cancel, leaving dy = nextY - curY, while dx = curX - nextX, so dx > 0 means
  // the target lies at smaller x.
  const double dx = static_cast<double>(curX) - nextX;
  const double dy = (100000.0 - curY) - (100000.0 - nextY);
  const double len = std::sqrt(dx * dx + dy * dy);
  // Standing on the target: no heading to take (the formula would divide by 0).
  if (len == 0) return;
  // alpha starts as the line's angle against the horizontal, 0..90 degrees; min keeps asin's
  // argument from passing 1 through rounding.
  double alpha = std::asin(std::min(1.0, std::fabs(dy) / len)) * 180.0 / std::numbers::pi;
  // Moves alpha into the target's quadrant so that (cos, sin) points at it: a target at larger x
  // gives 0, at smaller x 180, at larger y 90, at smaller y 270.
  if (dx > 0 && dy >= 0)
    alpha = 180 - alpha;
  else if (dx <= 0 && dy >= 0)
    ;  // unchanged
  else if (dx < 0 && dy < 0)
    alpha = 360 - alpha;
  else
    alpha = alpha + 180;
  if (alpha >= 360) alpha -= 360;
  // The heading is truncated and then shifted by 90; e.g. alpha 270.7 gives 360.
  newRot = static_cast<int>(std::trunc(alpha)) + 90;
  // Each tick moves a quarter of speed in world pixels; e.g. speed 8 gives a step of 2.
  const double step = static_cast<double>(speed) * 0.25;
  const double rad = alpha * std::numbers::pi / 180.0;
  newMX = static_cast<float>(std::cos(rad) * step);
  newMY = static_cast<float>(std::sin(rad) * step);
}

namespace {

// Percent lost on one axis: 0 in the central half, rising linearly to 50 at either edge and beyond
// 50 outside the view. For example, size 800 gives q = 200, and a point 100 pixels in from the
// near edge gives a = 100, so the loss is 25.
int EdgeLoss(double size, double delta) {
  // delta: position relative to the view's near edge.
  const double q = size / 4;
  const int rq = RoundHalfEven(q);
  // A tiny view whose quarter rounds to 0 (e.g. size 2) reports no loss instead of dividing by
  // zero.
  if (rq == 0) return 0;
  const int a = RoundHalfEven(q - delta);
  const int b = RoundHalfEven(size - (q + delta));
  int f = 0;
  if (a > 0) f = RoundHalfEven(static_cast<double>(a) / rq * 50);
  if (b < 0) f = RoundHalfEven(static_cast<double>(-b) / rq * 50);
  return f;
}

}  // namespace

int CalcVisibilityPercent(const plat::TSpriteEngine& engine, float x, float y) {
  int f = EdgeLoss(engine.VisibleWidth, static_cast<double>(x) - engine.WorldX);
  f += EdgeLoss(engine.VisibleHeight, static_cast<double>(y) - engine.WorldY);
  // The two axes add up, so a point on a view corner loses 50 + 50 and scores 0; the sum is capped
  // at 100.
  return 100 - std::min(f, 100);
}

namespace {

template <class T>
void Put(std::vector<uint8_t>& out, T v) {
  uint8_t b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.insert(out.end(), b, b + sizeof(T));
}

template <class T>
T Get(const uint8_t*& p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  p += sizeof(T);
  return v;
}

void PutBool(std::vector<uint8_t>& out, bool v) {
  out.push_back(v ? 1 : 0);
}
bool GetBool(const uint8_t*& p) {
  return *p++ != 0;
}

// ImageName .. MirrorY (fields 1..11).
void PutHead(std::vector<uint8_t>& out, const plat::TSprite& s) {
  const std::string& name = s.ImageName();
  // Names longer than 255 bytes are cut to 255 so that the length fits its one byte; the rest of
  // the 256-byte field is filled with zeros.
  const size_t n = std::min<size_t>(name.size(), 255);
  out.push_back(static_cast<uint8_t>(n));
  out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n));
  out.insert(out.end(), 255 - n, 0);
  Put<int32_t>(out, s.PatternIndex);
  Put<int32_t>(out, s.Angle360);
  Put<float>(out, s.X);
  Put<float>(out, s.Y);
  Put<int32_t>(out, s.Z());
  Put<float>(out, s.ScaleX);
  Put<float>(out, s.ScaleY);
  PutBool(out, s.Visible);
  Put<int32_t>(out, s.Red);
  Put<int32_t>(out, s.Green);
  Put<int32_t>(out, s.Blue);
  Put<int32_t>(out, s.Alpha);
  PutBool(out, s.MirrorX);
  PutBool(out, s.MirrorY);
}

void GetHead(const uint8_t*& p, plat::TSprite& s) {
  // The length byte, at most 255, chooses how many of the following bytes form the name; the
  // pointer always skips the full 256.
  const uint8_t len = *p;
  s.SetImageName(std::string(reinterpret_cast<const char*>(p + 1), len));
  p += 256;
  s.PatternIndex = Get<int32_t>(p);
  s.Angle360 = Get<int32_t>(p);
  s.X = Get<float>(p);
  s.Y = Get<float>(p);
  s.SetZ(Get<int32_t>(p));
  s.ScaleX = Get<float>(p);
  s.ScaleY = Get<float>(p);
  s.Visible = GetBool(p);
  s.Red = Get<int32_t>(p);
  s.Green = Get<int32_t>(p);
  s.Blue = Get<int32_t>(p);
  s.Alpha = Get<int32_t>(p);
  s.MirrorX = GetBool(p);
  s.MirrorY = GetBool(p);
}

void PutTail(std::vector<uint8_t>& out, const plat::TSprite& s) {
  Put<float>(out, s.OffsetX);
  Put<float>(out, s.OffsetY);
  Put<int32_t>(out, s.DrawMode);
}

void GetTail(const uint8_t*& p, plat::TSprite& s) {
  s.OffsetX = Get<float>(p);
  s.OffsetY = Get<float>(p);
  s.DrawMode = Get<int32_t>(p);
  // The drawn size is the pattern size of the picture.
  s.Width = static_cast<float>(s.PatternWidth());
  s.Height = static_cast<float>(s.PatternHeight());
}

}  // namespace

int TBaseSprite::ToStream(std::vector<uint8_t>& out) const {
  PutHead(out, *this);
  PutTail(out, *this);
  return 1;
}

int TBaseSprite::FromStream(const std::vector<uint8_t>& in, size_t& pos) {
  // The first test keeps in.size() - pos from wrapping around when pos lies past the end.
  if (pos > in.size() || in.size() - pos < kBaseSpriteStreamSize) return 0;
  const uint8_t* p = in.data() + pos;
  GetHead(p, *this);
  GetTail(p, *this);
  pos += kBaseSpriteStreamSize;
  return 1;
}

int TBaseSpriteAnimated::ToStream(std::vector<uint8_t>& out) const {
  PutHead(out, *this);
  Put<int32_t>(out, AnimCount);
  Put<int32_t>(out, AnimStart);
  Put<float>(out, AnimPos);
  Put<float>(out, AnimSpeed);
  PutBool(out, AnimLooped);
  out.push_back(static_cast<uint8_t>(AnimPlayMode));
  PutBool(out, DoAnimate);
  PutTail(out, *this);
  return 1;
}

int TBaseSpriteAnimated::FromStream(const std::vector<uint8_t>& in, size_t& pos) {
  if (pos > in.size() || in.size() - pos < kBaseSpriteAnimatedStreamSize) return 0;
  const uint8_t* p = in.data() + pos;
  GetHead(p, *this);
  AnimCount = Get<int32_t>(p);
  AnimStart = Get<int32_t>(p);
  AnimPos = Get<float>(p);
  AnimSpeed = Get<float>(p);
  AnimLooped = GetBool(p);
  const uint8_t mode = *p++;
  // A mode byte above 2 falls back to pmForward, so a damaged byte never gives an out-of-range
  // enum value.
  AnimPlayMode = mode <= 2 ? static_cast<plat::TAnimPlayMode>(mode) : plat::pmForward;
  DoAnimate = GetBool(p);
  GetTail(p, *this);
  pos += kBaseSpriteAnimatedStreamSize;
  return 1;
}
