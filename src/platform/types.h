// Basic value types shared by every platform header. No SDL here.
#pragma once

#include <cstdint>

namespace plat {

// 32-bit colour, 0xAARRGGBB.
using TColor = uint32_t;

constexpr TColor ARGB(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return (TColor(a) << 24) | (TColor(r) << 16) | (TColor(g) << 8) | TColor(b);
}
constexpr uint8_t ColorA(TColor c) {
  return uint8_t(c >> 24);
}
constexpr uint8_t ColorR(TColor c) {
  return uint8_t(c >> 16);
}
constexpr uint8_t ColorG(TColor c) {
  return uint8_t(c >> 8);
}
constexpr uint8_t ColorB(TColor c) {
  return uint8_t(c);
}

constexpr TColor clWhite = 0xFFFFFFFF;
constexpr TColor clBlack = 0xFF000000;
constexpr TColor clTransparent = 0x00000000;

// How a drawn quad meets what is already in the target.
//  beNormal:   alpha blending, dst = src * srcA + dst * (1 - srcA).
//  beAdd:      dst = dst + src * srcA (colour channels; the target's alpha stays).
//  beMultiply: dst = dst * src per colour channel; the source alpha is not used.
//  beCopy:     dst = src (alpha included); the fast way to lay an opaque layer down.
enum TBlendingEffect : int { beNormal = 0, beAdd = 1, beMultiply = 2, beCopy = 3 };

struct TPoint {
  int x = 0;
  int y = 0;
};

struct TPointF {
  float x = 0;
  float y = 0;
};

struct TRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

struct TRectF {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};

// Four corners of a quad: top-left, top-right, bottom-right, bottom-left.
struct TQuad {
  TPointF p[4];
};

// Four corner colours in the same order as TQuad.
struct TColor4 {
  TColor c[4] = {clWhite, clWhite, clWhite, clWhite};
};

constexpr TColor4 Color4(TColor c) {
  return TColor4{{c, c, c, c}};
}
constexpr TColor4 Color4(TColor tl, TColor tr, TColor br, TColor bl) {
  return TColor4{{tl, tr, br, bl}};
}
// Top colour on the upper corners, bottom colour on the lower ones.
constexpr TColor4 Color4Vertical(TColor top, TColor bottom) {
  return TColor4{{top, top, bottom, bottom}};
}

inline TQuad QuadRect(float x, float y, float w, float h) {
  return TQuad{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
}
// A w x h quad centred on (cx, cy), turned by angle degrees (clockwise on screen).
TQuad QuadRotated(float cx, float cy, float w, float h, float angleDegrees);

// Pixel formats of render targets: X8R8G8B8 ignores alpha (always opaque),
// A8R8G8B8 keeps it.
enum class TPixelFormat { X8R8G8B8, A8R8G8B8 };

}  // namespace plat
