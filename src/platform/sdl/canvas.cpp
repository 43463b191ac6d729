/*
 * Draws textured quads, fills, frames, lines and clip changes through an SDL renderer, or, while a
 * call list is set, appends each request to it as a fixed-size TCall instead of drawing. Replay
 * feeds recorded calls back through the same drawing methods and restores each call's smoothing
 * flag. ChangedParts compares two recorded lists to find the screen rectangles that differ,
 * DrawnParts finds the tiles any call touches, and ReplayPart clears one rectangle and redraws
 * only the calls reaching it, with clipping held inside it through fLimit. On the software
 * renderer, multiply fills are written straight into the back buffer surface, and additive blends
 * into alpha targets are computed on read-back pixels. BeginRecording and EndRecording bracket a
 * recording; PauseRecording and ResumeRecording save and restore the list and its target-read
 * flag.
 */
#include "platform/canvas.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/images.h"
#include "platform/sdl/impl.h"

namespace plat {
namespace {

// Splits a packed colour into SDL's four channel bytes, for the per-vertex colours of geometry.
SDL_Color ToSdl(TColor c) {
  return SDL_Color{ColorR(c), ColorG(c), ColorB(c), ColorA(c)};
}

// Tolerance of a hundredth of a pixel, so 31.995 and 32 count as equal when testing rectangle
// corners and copy sizes.
bool Near(float a, float b) {
  return std::fabs(a - b) < 0.01f;
}

// True when all four corner colours are equal; only then can one colour and alpha modulation stand
// in for per-vertex colours.
bool SameColors(const TColor4& c) {
  return c.c[0] == c.c[1] && c.c[0] == c.c[2] && c.c[0] == c.c[3];
}

// A quad that is a (possibly turned) rectangle: centre, size and angle.
struct RectShape {
  // Centre, side lengths (never negative) and turn in degrees, as SDL_RenderCopyExF takes them.
  float cx, cy, w, h, angle;
  // Set only by the unturned branch of AsRectangle.
  bool axisAligned;
  // Set when the corners run right to left or bottom to top; both stay false for turned
  // rectangles.
  bool flipX, flipY;
};

// Corners are read in the order top-left, top-right, bottom-right, bottom-left. For example,
// a(10,20), b(0,20), c(0,50), d(10,50) passes the first test and gives w 10, h 30, centre (5,35)
// and flipX true.
bool AsRectangle(const TQuad& q, RectShape& r) {
  const TPointF& a = q.p[0];
  const TPointF& b = q.p[1];
  const TPointF& c = q.p[2];
  const TPointF& d = q.p[3];
  // Axis-aligned, possibly with reversed sides (a mirrored rectangle).
  if (Near(a.y, b.y) && Near(c.y, d.y) && Near(a.x, d.x) && Near(b.x, c.x)) {
    r.w = std::fabs(b.x - a.x);
    r.h = std::fabs(d.y - a.y);
    r.cx = (a.x + b.x) / 2;
    r.cy = (a.y + d.y) / 2;
    r.angle = 0;
    r.axisAligned = true;
    r.flipX = b.x < a.x;
    r.flipY = d.y < a.y;
    return true;
  }
  // Turned rectangle: opposite sides equal and a right angle at a.
  const float ux = b.x - a.x, uy = b.y - a.y, vx = d.x - a.x, vy = d.y - a.y;
  // c must equal b plus the a-to-d side, so the corners form a parallelogram; the right-angle test
  // below then makes it a rectangle.
  if (!Near(c.x, b.x + vx) || !Near(c.y, b.y + vy)) return false;
  const float lu = std::sqrt(ux * ux + uy * uy), lv = std::sqrt(vx * vx + vy * vy);
  // A side shorter than 1e-4 would make the angle and the right-angle test meaningless.
  if (lu < 1e-4f || lv < 1e-4f) return false;
  // The dot product is compared relative to the side lengths: the cosine between the sides must
  // stay under 0.001.
  if (std::fabs(ux * vx + uy * vy) > 0.001f * lu * lv) return false;
  // Orientation: v must be u turned by +90 degrees (clockwise on screen).
  if (ux * vy - uy * vx < 0) return false;
  // Unlike the first branch, the size here is the side lengths, not axis extents.
  r.w = lu;
  r.h = lv;
  // The centre is the midpoint of the diagonal from a to c.
  r.cx = (a.x + c.x) / 2;
  r.cy = (a.y + c.y) / 2;
  // The angle follows side a-to-b; with y pointing down, u = (0,10) gives 90 degrees, a clockwise
  // turn on screen.
  r.angle = std::atan2(uy, ux) * 180.0f / 3.14159265358979f;
  r.axisAligned = false;
  r.flipX = r.flipY = false;
  return true;
}

}  // namespace

// The device is held by reference, so it must outlive the canvas.
TCanvas::TCanvas(TDevice& device) : fDevice(device) {}

namespace {

using TCall = TCanvas::TCall;
// Recorded lists are compared byte for byte: no padding.
static_assert(sizeof(TCall) == 104);

// Packs the corners into f[0..7] as x,y pairs and the corner colours into c[0..3]; CallQuad and
// CallColors read them back in the same order.
TCall QuadCall(TCall::Kind kind, const TQuad& quad, const TColor4& colors, TBlendingEffect effect) {
  TCall call;
  call.kind = kind;
  for (int i = 0; i < 4; ++i) {
    call.f[2 * i] = quad.p[i].x;
    call.f[2 * i + 1] = quad.p[i].y;
    call.c[i] = colors.c[i];
  }
  call.effect = effect;
  return call;
}

// Rebuilds the quad from f[0..7] in the order QuadCall wrote it.
TQuad CallQuad(const TCall& call) {
  TQuad q;
  for (int i = 0; i < 4; ++i) q.p[i] = {call.f[2 * i], call.f[2 * i + 1]};
  return q;
}

// Rebuilds the corner colours from c[0..3].
TColor4 CallColors(const TCall& call) {
  return Color4(call.c[0], call.c[1], call.c[2], call.c[3]);
}

// f[0..3] hold x, y, w, h (for lines, the two end points) and c[0] holds the single colour; the
// other fields keep TCall's defaults.
TCall RectCall(TCall::Kind kind, float x, float y, float w, float h, TColor color, TBlendingEffect effect) {
  TCall call;
  call.kind = kind;
  call.f[0] = x, call.f[1] = y, call.f[2] = w, call.f[3] = h;
  call.c[0] = color;
  call.effect = effect;
  return call;
}

// The pattern's size goes with the call: a recorded image may be gone by
// the time an old record is compared, and is never read then.
TCall ImageCall(TCall call, TImage* image, int pattern) {
  // With a null image, the id and the pattern size stay zero.
  call.image = image;
  call.imageId = image ? image->Id() : 0;
  call.pattern = pattern;
  call.size[0] = image ? image->PatternWidth() : 0;
  call.size[1] = image ? image->PatternHeight() : 0;
  return call;
}

}  // namespace

// Bit 4 records smoothing; bits 1 and 2 (mirror X and Y) are set by TexMap and DrawHalf before
// this call. The caller has already checked that fRecord is set.
void TCanvas::Record(TCall call) {
  // Filtering changes what a scaled texture draws: it goes with the call.
  if (fSmooth) call.flags |= 4;
  fRecord->push_back(call);
}

// Appends to the given list without clearing it, and starts a fresh target-read flag.
void TCanvas::BeginRecording(std::vector<TCall>* calls) {
  fRecord = calls;
  fRecordReadsTargets = false;
}

// Drawing done while paused goes straight to the renderer; the returned state lets ResumeRecording
// carry on appending to the same list.
TCanvas::TPausedRecording TCanvas::PauseRecording() {
  const TPausedRecording paused{fRecord, fRecordReadsTargets};
  fRecord = nullptr;
  fRecordReadsTargets = false;
  return paused;
}

void TCanvas::ResumeRecording(const TPausedRecording& paused) {
  fRecord = paused.calls;
  fRecordReadsTargets = paused.readsTargets;
}

// Reports whether any recorded call reads a render target (TexMapTarget or TexMapTargetRegion), so
// the list's result depends on those targets' contents.
bool TCanvas::EndRecording() {
  fRecord = nullptr;
  return fRecordReadsTargets;
}

// Each call goes through the public drawing method, so if recording is active at the time, the
// replayed calls are appended to that record instead of drawn.
void TCanvas::Replay(const std::vector<TCall>& calls) {
  const bool smooth = fSmooth;
  for (const TCall& call : calls) {
    // Smoothing is taken from each recorded call, not from the current setting.
    fSmooth = (call.flags & 4) != 0;
    const auto effect = static_cast<TBlendingEffect>(call.effect);
    // Bit 1 mirrors X and bit 2 mirrors Y, as TexMap and DrawHalf stored them.
    const bool mirrorX = (call.flags & 1) != 0, mirrorY = (call.flags & 2) != 0;
    switch (call.kind) {
      case TCall::kTexMap:
        TexMap(call.image, call.pattern, CallQuad(call), CallColors(call), effect, mirrorX, mirrorY);
        break;
      case TCall::kHalf:
        // Half calls keep x, y in f[0..1] and record only the X mirror.
        DrawHalf(call.image, call.pattern, call.f[0], call.f[1], call.c[0], effect, mirrorX);
        break;
      case TCall::kRegion:
        // g[0..3] hold the part of the pattern, in pattern pixels.
        TexMapRegion(call.image, call.pattern, TRectF{call.g[0], call.g[1], call.g[2], call.g[3]}, CallQuad(call),
                     CallColors(call), effect);
        break;
      case TCall::kTarget:
        TexMapTarget(call.pattern, CallQuad(call), CallColors(call), effect);
        break;
      case TCall::kTargetRegion:
        // The target part was stored as floats in g[0..3] and is cast back to whole pixels.
        TexMapTargetRegion(call.pattern,
                           TRect{static_cast<int>(call.g[0]), static_cast<int>(call.g[1]),
                                 static_cast<int>(call.g[2]), static_cast<int>(call.g[3])},
                           CallQuad(call), CallColors(call), effect);
        break;
      case TCall::kFill:
        FillRect(TRectF{call.f[0], call.f[1], call.f[2], call.f[3]}, call.c[0], effect);
        break;
      case TCall::kQuad:
        FillQuad(CallQuad(call), CallColors(call), effect);
        break;
      case TCall::kFrame:
        FrameRect(TRectF{call.f[0], call.f[1], call.f[2], call.f[3]}, call.c[0], effect);
        break;
      case TCall::kLine:
        Line(call.f[0], call.f[1], call.f[2], call.f[3], call.c[0], effect);
        break;
      case TCall::kClip:
        // The clip rectangle travels in f[0..3] as floats.
        SetClipRect(TRect{static_cast<int>(call.f[0]), static_cast<int>(call.f[1]), static_cast<int>(call.f[2]),
                          static_cast<int>(call.f[3])});
        break;
      case TCall::kNoClip:
        ResetClipRect();
        break;
      default:
        // Unknown kinds draw nothing.
        break;
    }
  }
  // The caller's smoothing setting is put back after the per-call changes.
  fSmooth = smooth;
}

namespace {

// Draws part `src` of a texture on the quad.
void DrawTexture(SDL_Renderer* r, SDL_Texture* tex, int texW, int texH, const SDL_Rect& src,
                 const TQuad& quad, const TColor4& colors, SDL_BlendMode blend, bool mirrorX, bool mirrorY,
                 bool smooth) {
  // An empty source part draws nothing.
  if (src.w <= 0 || src.h <= 0) return;
  SDL_SetTextureBlendMode(tex, blend);
  RectShape shape;
  // A uniformly coloured rectangle is drawn as a texture copy with colour modulation; anything
  // else goes through per-vertex geometry below.
  if (SameColors(colors) && AsRectangle(quad, shape)) {
    const TColor c = colors.c[0];
    SDL_SetTextureColorMod(tex, ColorR(c), ColorG(c), ColorB(c));
    SDL_SetTextureAlphaMod(tex, ColorA(c));
    // A turned copy or one whose size differs from the source counts as scaled; unscaled copies
    // use nearest sampling even when smoothing is on, so they stay pixel exact.
    const bool scaled = !Near(shape.w, float(src.w)) || !Near(shape.h, float(src.h)) || !shape.axisAligned;
    SDL_SetTextureScaleMode(tex, smooth && scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    int flip = SDL_FLIP_NONE;
    // A requested mirror and a reversed quad cancel out: mirrorX with flipX set means no
    // horizontal flip.
    if (mirrorX != shape.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (mirrorY != shape.flipY) flip |= SDL_FLIP_VERTICAL;
    // SDL takes the unturned box around the centre and rotates it about its own centre.
    SDL_FRect dst{shape.cx - shape.w / 2, shape.cy - shape.h / 2, shape.w, shape.h};
    // The plain copy is used when there is no turn and no flip.
    if (shape.angle == 0 && flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(r, tex, &src, &dst);
    else
      SDL_RenderCopyExF(r, tex, &src, &dst, shape.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Corners of different colours (or a free quad): geometry.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  // Modulation left by the copy path would otherwise multiply with the vertex colours.
  SDL_SetTextureAlphaMod(tex, 255);
  // Geometry may scale freely, so smoothing here follows only the setting.
  SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  // Texture coordinates are normalised over the whole texture: a source at x 32, width 16 on a
  // 128-wide sheet gives u from 0.25 to 0.375.
  float u0 = float(src.x) / texW, u1 = float(src.x + src.w) / texW;
  float v0 = float(src.y) / texH, v1 = float(src.y + src.h) / texH;
  // Mirroring swaps the coordinate ends, so no flip flag is needed on this path.
  if (mirrorX) std::swap(u0, u1);
  if (mirrorY) std::swap(v0, v1);
  // Coordinates follow the corner order top-left, top-right, bottom-right, bottom-left.
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {quad.p[i].x, quad.p[i].y};
    v[i].color = ToSdl(colors.c[i]);
    v[i].tex_coord = {us[i], vs[i]};
  }
  // Two triangles, 0-1-2 and 0-2-3, cover the quad.
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, tex, v, 4, kIndices, 6);
}

}  // namespace

namespace {

// Clip changes draw nothing themselves but alter how later calls draw.
bool IsClipCall(const TCall& call) {
  return call.kind == TCall::kClip || call.kind == TCall::kNoClip;
}

// Pixels a call may touch (a pixel of margin for rounding and filtering);
// empty for the clip changes.
TRect CallBounds(const TCall& call) {
  // Returns x, y, w, h in whole pixels, widened by two pixels on every side.
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  switch (call.kind) {
    case TCall::kClip:
    case TCall::kNoClip:
      // Clip changes have empty bounds, so they overlap nothing.
      return {0, 0, 0, 0};
    case TCall::kFill:
    case TCall::kFrame:
      // Fills and frames take their rectangle from f[0..3] as x, y, w, h.
      x1 = call.f[0], y1 = call.f[1], x2 = call.f[0] + call.f[2], y2 = call.f[1] + call.f[3];
      break;
    case TCall::kLine:
      // Lines take the box spanned by their two end points.
      x1 = std::min(call.f[0], call.f[2]), x2 = std::max(call.f[0], call.f[2]);
      y1 = std::min(call.f[1], call.f[3]), y2 = std::max(call.f[1], call.f[3]);
      break;
    case TCall::kHalf:
      x1 = call.f[0], y1 = call.f[1];
      // Half calls hold no size of their own; half the recorded pattern size is used.
      x2 = x1 + call.size[0] / 2;
      y2 = y1 + call.size[1] / 2;
      break;
    default:
      // Quad kinds (textured, region, target, target region and plain) take the box around their
      // four corners.
      x1 = x2 = call.f[0], y1 = y2 = call.f[1];
      for (int i = 1; i < 4; ++i) {
        x1 = std::min(x1, call.f[2 * i]), x2 = std::max(x2, call.f[2 * i]);
        y1 = std::min(y1, call.f[2 * i + 1]), y2 = std::max(y2, call.f[2 * i + 1]);
      }
      break;
  }
  // Far outside any target (or not a number): the whole plane.
  const float kFar = 1e7f;
  // A NaN fails each comparison, so it also lands here.
  if (!(x1 > -kFar && y1 > -kFar && x2 < kFar && y2 < kFar)) return {-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
  // For example, a fill at x 10.5, width 5 spans 10.5 to 15.5 and becomes x 8, width 10.
  const int ix1 = static_cast<int>(std::floor(x1)) - 2, iy1 = static_cast<int>(std::floor(y1)) - 2;
  const int ix2 = static_cast<int>(std::ceil(x2)) + 2, iy2 = static_cast<int>(std::ceil(y2)) + 2;
  return {ix1, iy1, ix2 - ix1, iy2 - iy1};
}

// Whether a call draws the same pixels inside any clip as without it: fills,
// frames and textures copied at their own size, unturned and unflipped.
bool ClipSafe(const TCall& call) {
  // The cases below are judged from the recorded fields alone, without the image.
  switch (call.kind) {
    case TCall::kFill:
    case TCall::kFrame:
    case TCall::kHalf:
      // These are drawn with fixed pixel placement, so a clip only cuts away pixels and never
      // changes the ones that remain.
      return true;
    case TCall::kTexMap:
    case TCall::kRegion: {
      // Any recorded mirror flag rules the call out.
      if (call.flags & 3) return false;
      // Corners of different colours are drawn as geometry, which a clip may change.
      if (!SameColors(CallColors(call))) return false;
      RectShape shape;
      if (!AsRectangle(CallQuad(call), shape) || !shape.axisAligned || shape.flipX || shape.flipY) return false;
      float w = 0, h = 0;
      if (call.kind == TCall::kRegion) {
        // The part must lie inside the pattern on whole pixels, or TexMapRegion would clamp or
        // round it.
        w = call.g[2], h = call.g[3];
        // A part reaching past its pattern is cut: its size is not the quad's.
        if (call.g[0] < 0 || call.g[1] < 0 || call.g[0] + w > call.size[0] || call.g[1] + h > call.size[1] ||
            call.g[0] != std::floor(call.g[0]) ||
            call.g[1] != std::floor(call.g[1]) || w != std::floor(w) || h != std::floor(h))
          return false;
      } else {
        // A whole-pattern copy uses the pattern size recorded with the call.
        w = static_cast<float>(call.size[0]), h = static_cast<float>(call.size[1]);
      }
      // The copy is unscaled only when the quad is the source size within Near's tolerance.
      return Near(shape.w, w) && Near(shape.h, h);
    }
    default:
      // Lines, plain quads and target copies are treated as changing under a clip.
      return false;
  }
}

// Rectangles are half-open, so touching edges do not overlap and an empty rectangle overlaps
// nothing.
bool Overlap(const TRect& a, const TRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// True when inner lies wholly within outer, edges included.
bool Contains(const TRect& outer, const TRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The bounding box of both rectangles, even when they are apart.
TRect Union(const TRect& a, const TRect& b) {
  const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
  const int x2 = std::max(a.x + a.w, b.x + b.w), y2 = std::max(a.y + a.h, b.y + b.h);
  return {x1, y1, x2 - x1, y2 - y1};
}

// A disjoint pair gives a zero width or height, never a negative one.
TRect Intersect(const TRect& a, const TRect& b) {
  const int x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
  const int x2 = std::min(a.x + a.w, b.x + b.w), y2 = std::min(a.y + a.h, b.y + b.h);
  return {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

bool SameCall(const TCall& a, const TCall& b) {
  // Every byte counts, including the image pointer, id and flags.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Merges overlapping parts until none overlap.
void MergeParts(std::vector<TRect>& parts) {
  // Scanning restarts after each merge, because a grown rectangle may now overlap parts already
  // passed.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < parts.size() && !merged; ++i)
      for (size_t j = i + 1; j < parts.size(); ++j)
        if (Overlap(parts[i], parts[j])) {
          parts[i] = Union(parts[i], parts[j]);
          // The merged part is dropped; i keeps the union.
          parts.erase(parts.begin() + static_cast<long>(j));
          merged = true;
          break;
        }
  }
}

}  // namespace

// Fills parts with screen rectangles that cover every difference between the two lists. Returns
// true when they cover under half the screen, and false when a differing stretch holds a clip
// change or the parts are too large.
bool TCanvas::ChangedParts(const std::vector<TCall>& before, const std::vector<TCall>& after, int width,
                           int height, std::vector<TRect>& parts) {
  parts.clear();
  const TRect all{0, 0, width, height};
  // Length of the common prefix.
  size_t head = 0;
  while (head < before.size() && head < after.size() && SameCall(before[head], after[head])) ++head;
  size_t tail = 0;
  // Common suffix, limited to what the prefix left, so the two never share a call.
  while (tail < before.size() - head && tail < after.size() - head &&
         SameCall(before[before.size() - 1 - tail], after[after.size() - 1 - tail]))
    ++tail;
  // Sizes of the differing middle stretches: with 10 calls before, 11 after, a prefix of 4 and a
  // suffix of 5, nb is 1 and na is 2.
  const size_t nb = before.size() - head - tail, na = after.size() - head - tail;
  // Returns false for a clip change, whose effect on other calls cannot be placed in one
  // rectangle.
  auto add = [&](const TCall& call) {
    if (IsClipCall(call)) return false;
    const TRect b = Intersect(CallBounds(call), all);
    // Bounds falling wholly off screen add nothing.
    if (b.w > 0 && b.h > 0) parts.push_back(b);
    return true;
  };
  // With equal lengths, calls are compared pair by pair, and both the old and the new call of a
  // differing pair are added.
  if (nb == na) {
    for (size_t i = head; i < head + na; ++i)
      if (!SameCall(before[i], after[i]) && (!add(before[i]) || !add(after[i]))) return false;
  } else {
    // With different lengths, every call in both middle stretches is added.
    for (size_t i = head; i < head + nb; ++i)
      if (!add(before[i])) return false;
    for (size_t i = head; i < head + na; ++i)
      if (!add(after[i])) return false;
  }
  // A part must hold whole every call that draws other pixels when clipped.
  for (bool grown = true; grown;) {
    // Merging first gives parts that do not overlap before each growth pass.
    MergeParts(parts);
    grown = false;
    for (TRect& part : parts)
      for (const TCall& call : after) {
        // Calls whose pixels stay the same under a clip may be cut by a part's edge.
        if (ClipSafe(call) || IsClipCall(call)) continue;
        const TRect b = Intersect(CallBounds(call), all);
        // A call that a part only partly covers would draw differently when replayed clipped to
        // it, so the part grows to hold the call whole.
        if (b.w > 0 && b.h > 0 && Overlap(part, b) && !Contains(part, b)) {
          part = Union(part, b);
          grown = true;
        }
      }
  }
  int64_t area = 0;
  for (const TRect& part : parts) area += static_cast<int64_t>(part.w) * part.h;
  // For example, on 800 by 600 the parts must total under 240000 pixels.
  return area * 2 < static_cast<int64_t>(width) * height;
}

// Builds rectangles covering the tiles equal to kind: each row's runs of such tiles, merged
// downward with a run of exactly the same columns on the row above.
std::vector<TRect> TileRects(const std::vector<uint8_t>& tiles, uint8_t kind, int width, int height, int tile) {
  std::vector<TRect> parts;
  // Nonpositive sizes give no rectangles.
  if (width <= 0 || height <= 0 || tile <= 0) return parts;
  // Rounds up, so a partial tile at the edge counts: width 100 with tile 32 gives 4 across.
  const int across = (width + tile - 1) / tile, down = (height + tile - 1) / tile;
  // A grid of the wrong size gives no rectangles.
  if (tiles.size() != static_cast<size_t>(across) * down) return parts;
  // Runs of such tiles in each row; a run under one of the same columns in
  // the row above lengthens it.
  std::vector<size_t> open;  // parts ending on the row above
  for (int ty = 0; ty < down; ++ty) {
    // Rectangles that reach this row become the open list for the next one.
    std::vector<size_t> next;
    for (int tx = 0; tx < across;) {
      if (tiles[static_cast<size_t>(ty) * across + tx] != kind) {
        ++tx;
        continue;
      }
      // end stops one past the last tile of the run.
      int end = tx;
      while (end < across && tiles[static_cast<size_t>(ty) * across + end] == kind) ++end;
      // The last column is cut to the screen: with width 100 and tile 32, a run from tile 3 to 4
      // gives x 96, width 4.
      const int x = tx * tile, w = std::min(width, end * tile) - x;
      // The last row is cut to the screen height the same way.
      const int y = ty * tile, h = std::min(height, (ty + 1) * tile) - y;
      bool joined = false;
      // Only an exact match of x and width lengthens a rectangle; any other run starts a new one.
      for (size_t i : open)
        if (parts[i].x == x && parts[i].w == w) {
          parts[i].h += h;
          next.push_back(i);
          joined = true;
          break;
        }
      if (!joined) {
        parts.push_back({x, y, w, h});
        next.push_back(parts.size() - 1);
      }
      tx = end;
    }
    // Rectangles not reaching this row are closed.
    open = std::move(next);
  }
  return parts;
}

// Marks each tile touched by any call's bounds on screen, then returns those tiles as rectangles
// through TileRects.
std::vector<TRect> TCanvas::DrawnParts(const std::vector<TCall>& calls, int width, int height, int tile) {
  if (width <= 0 || height <= 0 || tile <= 0) return {};
  const int across = (width + tile - 1) / tile, down = (height + tile - 1) / tile;
  std::vector<uint8_t> used(static_cast<size_t>(across) * down, 0);
  const TRect all{0, 0, width, height};
  for (const TCall& call : calls) {
    const TRect b = Intersect(CallBounds(call), all);
    // Clip changes and calls wholly off screen mark nothing.
    if (b.w <= 0 || b.h <= 0) continue;
    // Bounds are clipped to the screen, so they are never negative and the divisions give tile
    // indices; the last pixel, y + h - 1, gives the last tile row.
    for (int ty = b.y / tile; ty <= (b.y + b.h - 1) / tile; ++ty)
      for (int tx = b.x / tile; tx <= (b.x + b.w - 1) / tile; ++tx) used[static_cast<size_t>(ty) * across + tx] = 1;
  }
  return TileRects(used, 1, width, height, tile);
}

// Clears the part with clearColor, writing it in place with blending off, then redraws the calls
// reaching it with everything clipped to it.
void TCanvas::ReplayPart(const std::vector<TCall>& calls, const TRect& part, TColor clearColor) {
  SDL_Renderer* r = fDevice.impl().renderer;
  // No renderer or an empty part draws nothing.
  if (!r || part.w <= 0 || part.h <= 0) return;
  const SDL_Rect clip{part.x, part.y, part.w, part.h};
  SDL_RenderSetClipRect(r, &clip);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, ColorR(clearColor), ColorG(clearColor), ColorB(clearColor), ColorA(clearColor));
  SDL_RenderFillRect(r, &clip);
  // Limits clip changes made during the replay to the part.
  fLimit = part;
  std::vector<TCall> reaching;
  for (const TCall& call : calls) {
    const TRect b = CallBounds(call);
    // Clip changes are always kept, so the clip state seen by the kept calls matches the full
    // list.
    if (IsClipCall(call) || Overlap(b, part)) reaching.push_back(call);
  }
  Replay(reaching);
  // A width of -1 turns the limit off again.
  fLimit = TRect{0, 0, -1, -1};
  SDL_RenderSetClipRect(r, nullptr);
}

// While recording, the call is stored whether or not the pattern can be drawn; it is checked only
// when drawn.
void TCanvas::TexMap(TImage* image, int pattern, const TQuad& quad, const TColor4& colors,
                     TBlendingEffect effect, bool mirrorX, bool mirrorY) {
  if (!image) return;
  if (fRecord) {
    TCall call = ImageCall(QuadCall(TCall::kTexMap, quad, colors, effect), image, pattern);
    // Bits 1 and 2 carry the mirrors; Record adds the smoothing bit.
    call.flags = (mirrorX ? 1 : 0) | (mirrorY ? 2 : 0);
    Record(call);
    return;
  }
  TImage::Tex* tex = nullptr;
  TRect src;
  // The software renderer flips through a slow path: draw mirrored patterns
  // from a flipped copy of the sheet instead.
  if (mirrorX && !mirrorY && fDevice.impl().software && image->MirroredPatternSource(pattern, tex, src)) {
    DrawTexture(fDevice.impl().renderer, tex->texture, tex->width, tex->height,
                SDL_Rect{src.x, src.y, src.w, src.h}, quad, colors, SdlBlend(fDevice.impl(), effect), false,
                false, fSmooth);
    return;
  }
  // A pattern that has no source draws nothing.
  if (!image->PatternSource(pattern, tex, src)) return;
  DrawTexture(fDevice.impl().renderer, tex->texture, tex->width, tex->height,
              SDL_Rect{src.x, src.y, src.w, src.h}, quad, colors, SdlBlend(fDevice.impl(), effect), mirrorX,
              mirrorY, fSmooth);
}

// Returns false when there is no image or no half-size source, whether or not recording is on.
bool TCanvas::DrawHalf(TImage* image, int pattern, float x, float y, TColor color, TBlendingEffect effect,
                       bool mirrorX) {
  TImage::Tex* tex = nullptr;
  TRect src;
  if (!image || !image->HalfPatternSource(pattern, mirrorX, tex, src)) return false;
  if (fRecord) {
    // The position is stored with a zero size; CallBounds and ClipSafe work from the recorded
    // pattern size.
    TCall call = ImageCall(RectCall(TCall::kHalf, x, y, 0, 0, color, effect), image, pattern);
    call.flags = mirrorX ? 1 : 0;
    Record(call);
    return true;
  }
  // The quad takes the half source's own size, so the copy is unscaled.
  DrawTexture(fDevice.impl().renderer, tex->texture, tex->width, tex->height,
              SDL_Rect{src.x, src.y, src.w, src.h},
              QuadRect(x, y, static_cast<float>(src.w), static_cast<float>(src.h)), Color4(color),
              SdlBlend(fDevice.impl(), effect), false, false, fSmooth);
  return true;
}

// The part is given in pattern pixels, relative to the pattern's corner on its sheet.
void TCanvas::TexMapRegion(TImage* image, int pattern, const TRectF& part, const TQuad& quad,
                           const TColor4& colors, TBlendingEffect effect) {
  if (!image) return;
  if (fRecord) {
    TCall call = ImageCall(QuadCall(TCall::kRegion, quad, colors, effect), image, pattern);
    // g[0..3] hold the part as given; clamping happens only when drawn.
    call.g[0] = part.x, call.g[1] = part.y, call.g[2] = part.w, call.g[3] = part.h;
    Record(call);
    return;
  }
  TImage::Tex* tex = nullptr;
  TRect src;
  if (!image->PatternSource(pattern, tex, src)) return;
  // Keep the part inside the pattern.
  int x0 = std::max(0, int(std::floor(part.x))), y0 = std::max(0, int(std::floor(part.y)));
  int x1 = std::min(src.w, int(std::ceil(part.x + part.w))),
      y1 = std::min(src.h, int(std::ceil(part.y + part.h)));
  // A part wholly outside the pattern draws nothing.
  if (x1 <= x0 || y1 <= y0) return;
  DrawTexture(fDevice.impl().renderer, tex->texture, tex->width, tex->height,
              SDL_Rect{src.x + x0, src.y + y0, x1 - x0, y1 - y0}, quad, colors,
              SdlBlend(fDevice.impl(), effect), false, false, fSmooth);
}

// The part is given in the target's pixels.
void TCanvas::TexMapTargetRegion(int target, const TRect& part, const TQuad& quad, const TColor4& colors,
                                 TBlendingEffect effect) {
  if (fRecord) {
    TCall call = QuadCall(TCall::kTargetRegion, quad, colors, effect);
    call.pattern = target;
    call.g[0] = static_cast<float>(part.x), call.g[1] = static_cast<float>(part.y);
    call.g[2] = static_cast<float>(part.w), call.g[3] = static_cast<float>(part.h);
    Record(call);
    // Marks the list as depending on target contents, for EndRecording.
    fRecordReadsTargets = true;
    return;
  }
  TDevice::Impl& d = fDevice.impl();
  // An index out of range, or the target now being drawn to, draws nothing.
  if (target < 0 || target >= static_cast<int>(d.targets.size()) || target == d.current) return;
  const TDevice::Impl::Target& t = d.targets[target];
  const int x0 = std::max(0, part.x), y0 = std::max(0, part.y);
  // The part is cut to the target's size.
  const int x1 = std::min(t.width, part.x + part.w), y1 = std::min(t.height, part.y + part.h);
  if (x1 <= x0 || y1 <= y0) return;
  DrawTexture(d.renderer, t.texture, t.width, t.height, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, quad, colors,
              SdlBlend(d, effect), false, false, fSmooth);
}

// Copies a whole render target onto the quad.
void TCanvas::TexMapTarget(int target, const TQuad& quad, const TColor4& colors, TBlendingEffect effect) {
  if (fRecord) {
    TCall call = QuadCall(TCall::kTarget, quad, colors, effect);
    call.pattern = target;
    Record(call);
    // Marks the list as depending on target contents, for EndRecording.
    fRecordReadsTargets = true;
    return;
  }
  TDevice::Impl& d = fDevice.impl();
  // An index out of range, or the target now being drawn to, draws nothing.
  if (target < 0 || target >= static_cast<int>(d.targets.size()) || target == d.current) return;
  const TDevice::Impl::Target& t = d.targets[target];
  DrawTexture(d.renderer, t.texture, t.width, t.height, SDL_Rect{0, 0, t.width, t.height}, quad, colors,
              SdlBlend(d, effect), false, false, fSmooth);
}

// The quad is the pattern size times the scale factors, placed at x, y.
void TCanvas::Draw(TImage* image, int pattern, float x, float y, TColor color, TBlendingEffect effect,
                   float scaleX, float scaleY, bool mirrorX, bool mirrorY) {
  if (!image) return;
  TexMap(image, pattern, QuadRect(x, y, image->PatternWidth() * scaleX, image->PatternHeight() * scaleY),
         Color4(color), effect, mirrorX, mirrorY);
}

// Stretches the pattern over dest with one colour.
void TCanvas::DrawStretched(TImage* image, int pattern, const TRectF& dest, TColor color,
                            TBlendingEffect effect) {
  TexMap(image, pattern, QuadRect(dest.x, dest.y, dest.w, dest.h), Color4(color), effect);
}

// Builds a turned quad around cx, cy; AsRectangle later recovers the angle for a copy.
void TCanvas::DrawRotated(TImage* image, int pattern, float cx, float cy, float w, float h,
                          float angleDegrees, TColor color, TBlendingEffect effect) {
  TexMap(image, pattern, QuadRotated(cx, cy, w, h, angleDegrees), Color4(color), effect);
}

// Copies a whole target stretched over dest.
void TCanvas::DrawTarget(int target, const TRectF& dest, TColor color, TBlendingEffect effect) {
  TexMapTarget(target, QuadRect(dest.x, dest.y, dest.w, dest.h), Color4(color), effect);
}

namespace {

// The software renderer's ADD leaves a target's alpha alone, so an additive
// frame drawn on a transparent window background would never show. In
// targets with alpha it is done here instead: colour += source x source
// alpha, alpha += source alpha.
bool NeedsSoftwareAdd(const TDevice::Impl& d, TBlendingEffect effect) {
  // Applies only while drawing into a target, never to the back buffer.
  return effect == beAdd && !d.addRaisesAlpha && d.current >= 0 &&
         d.targets[d.current].format == TPixelFormat::A8R8G8B8;
}

// Reads back the covered pixels, adds the colour with saturation and writes them back through a
// temporary texture.
void SoftwareAdd(TDevice::Impl& d, const SDL_FRect& area, TColor color) {
  const TDevice::Impl::Target& t = d.targets[d.current];
  // Edges are rounded, not the size, so neighbouring areas meet: x 1.4, width 2.2 gives x 1, width
  // 3.
  SDL_Rect r{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
             static_cast<int>(std::lround(area.x + area.w)) - static_cast<int>(std::lround(area.x)),
             static_cast<int>(std::lround(area.y + area.h)) - static_cast<int>(std::lround(area.y))};
  SDL_Rect bounds{0, 0, t.width, t.height};
  // The renderer's clip also limits the read-back area.
  if (SDL_RenderIsClipEnabled(d.renderer)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(d.renderer, &clip);
    SDL_IntersectRect(&bounds, &clip, &bounds);
  }
  SDL_Rect part;
  // Nothing visible means nothing to do.
  if (!SDL_IntersectRect(&r, &bounds, &part)) return;
  std::vector<uint32_t> px(static_cast<size_t>(part.w) * part.h);
  // A failed read leaves the target unchanged.
  if (SDL_RenderReadPixels(d.renderer, &part, SDL_PIXELFORMAT_ARGB8888, px.data(), part.w * 4) != 0) return;
  const uint32_t sa = ColorA(color);
  // The source colour is premultiplied by its alpha: red 200 at alpha 128 adds 100.
  const uint32_t sr = ColorR(color) * sa / 255, sg = ColorG(color) * sa / 255, sb = ColorB(color) * sa / 255;
  for (uint32_t& p : px) {
    // Each channel saturates at 255.
    const uint32_t a = std::min<uint32_t>(255, (p >> 24) + sa);
    const uint32_t cr = std::min<uint32_t>(255, ((p >> 16) & 0xFF) + sr);
    const uint32_t cg = std::min<uint32_t>(255, ((p >> 8) & 0xFF) + sg);
    const uint32_t cb = std::min<uint32_t>(255, (p & 0xFF) + sb);
    p = (a << 24) | (cr << 16) | (cg << 8) | cb;
  }
  // A texture is made and destroyed for each call.
  SDL_Texture* tex =
      SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, part.w, part.h);
  if (!tex) return;
  SDL_UpdateTexture(tex, nullptr, px.data(), part.w * 4);
  // Blending off makes the computed pixels replace the target's.
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(d.renderer, tex, nullptr, &part);
  SDL_DestroyTexture(tex);
}

}  // namespace

namespace {

// The surface the software renderer draws the back buffer into, when it is
// one whose pixels this code may change between the renderer's own drawing:
// 32-bit pixels, no viewport, scale or logical size in the way.
SDL_Surface* BackBufferSurface(TDevice::Impl& d) {
  // Only the software renderer, drawing to the back buffer (current target -1).
  if (!d.software || d.current != -1 || !d.renderer) return nullptr;
  SDL_Surface* s = d.surface;
  // Without a surface held by the device, the window's surface is used.
  if (!s && d.window) s = SDL_GetWindowSurface(d.window);
  if (!s || !s->format) return nullptr;
  const Uint32 format = s->format->format;
  // Only four-byte pixel layouts match the byte loop in MultiplyBackBuffer.
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return nullptr;
  int w = 0, h = 0;
  // The renderer's output must match the surface pixel for pixel.
  if (SDL_GetRendererOutputSize(d.renderer, &w, &h) != 0 || w != s->w || h != s->h) return nullptr;
  SDL_Rect viewport;
  SDL_RenderGetViewport(d.renderer, &viewport);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(d.renderer, &sx, &sy);
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(d.renderer, &lw, &lh);
  // Any viewport offset, scale or logical size would move pixels away from rectangle coordinates.
  if (viewport.x != 0 || viewport.y != 0 || viewport.w != w || viewport.h != h || sx != 1 || sy != 1 || lw != 0)
    return nullptr;
  return s;
}

// dst x m / 255 rounded down, as the software renderer multiplies, for
// dst x m up to 255 x 255, in sums that vectorise.
inline uint16_t MulDiv255(uint16_t x) {
  // For example, 255 x 255 = 65025 gives (65025 + 1 + 254) >> 8 = 255, and 255 x 128 = 32640 gives
  // 128.
  return static_cast<uint16_t>((x + 1 + (x >> 8)) >> 8);
}

}  // namespace

// The multiply fill over the software renderer's back buffer (the tint and
// darkening of the map, every frame over the whole window): the renderer
// multiplies pixel by pixel in plain C, this does the same sums over whole
// rows. The alpha byte stays, or is cleared as the renderer clears it where
// the surface has none. False when it cannot be done here.
bool TCanvas::MultiplyBackBuffer(const TRectF& rect, TColor color) {
  // Returns true when the fill is done here or covers nothing, and false to leave it to the
  // renderer.
  TDevice::Impl& d = fDevice.impl();
  // Only whole pixels: the renderer's own rounding of fractions is not repeated here.
  if (rect.x != std::floor(rect.x) || rect.y != std::floor(rect.y) || rect.w != std::floor(rect.w) ||
      rect.h != std::floor(rect.h) || std::fabs(rect.x) > 1e6f || std::fabs(rect.y) > 1e6f ||
      rect.w > 1e6f || rect.h > 1e6f)
    return false;
  // Null when the back buffer cannot be written here.
  SDL_Surface* s = BackBufferSurface(d);
  if (!s) return false;
  SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
                static_cast<int>(rect.h)};
  SDL_Rect bounds{0, 0, s->w, s->h};
  if (SDL_RenderIsClipEnabled(d.renderer)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(d.renderer, &clip);
    // An empty clip leaves nothing to draw, which counts as done.
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return true;
  }
  // An area wholly off the surface or clip counts as done.
  if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
  // What the renderer has queued goes on first.
  if (SDL_RenderFlush(d.renderer) != 0) return false;
  // Surfaces that need locking are locked before their pixels are touched.
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  // ARGB8888 keeps its alpha byte (multiplier 255); RGB888 has the byte cleared (multiplier 0).
  const bool keepAlpha = s->format->format == SDL_PIXELFORMAT_ARGB8888;
  // Bytes of a pixel in memory: blue, green, red, alpha. One multiplier per
  // byte of a row makes the loop one plain sum per byte.
  const uint16_t m[4] = {ColorB(color), ColorG(color), ColorR(color), static_cast<uint16_t>(keepAlpha ? 255 : 0)};
  // Bytes in one row of the area, four per pixel.
  const size_t n = static_cast<size_t>(area.w) * 4;
  std::vector<uint16_t> mul(n);
  // The four byte multipliers repeat along the row.
  for (size_t i = 0; i < n; ++i) mul[i] = m[i & 3];
  const uint16_t* __restrict mp = mul.data();
  for (int y = area.y; y < area.y + area.h; ++y) {
    // Rows are found through the surface pitch, which may exceed width times four.
    uint8_t* __restrict p = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + area.x * 4;
    // A byte times a multiplier is at most 65025, so the product fits in 16 bits.
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(MulDiv255(static_cast<uint16_t>(p[i] * mp[i])));
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

// While recording, empty rectangles are dropped.
void TCanvas::FillRect(const TRectF& rect, TColor color, TBlendingEffect effect) {
  if (fRecord) {
    if (rect.w > 0 && rect.h > 0) Record(RectCall(TCall::kFill, rect.x, rect.y, rect.w, rect.h, color, effect));
    return;
  }
  SDL_Renderer* r = fDevice.impl().renderer;
  if (!r || rect.w <= 0 || rect.h <= 0) return;
  // A multiply falls back to the renderer when the back buffer path declines.
  if (effect == beMultiply && MultiplyBackBuffer(rect, color)) return;
  if (NeedsSoftwareAdd(fDevice.impl(), effect)) {
    SoftwareAdd(fDevice.impl(), SDL_FRect{rect.x, rect.y, rect.w, rect.h}, color);
    return;
  }
  // The ordinary path sets the blend mode and colour, then fills.
  SDL_SetRenderDrawBlendMode(r, SdlBlend(fDevice.impl(), effect));
  SDL_SetRenderDrawColor(r, ColorR(color), ColorG(color), ColorB(color), ColorA(color));
  SDL_FRect fr{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(r, &fr);
}

// Plain quads are recorded whatever their shape.
void TCanvas::FillQuad(const TQuad& quad, const TColor4& colors, TBlendingEffect effect) {
  if (fRecord) {
    Record(QuadCall(TCall::kQuad, quad, colors, effect));
    return;
  }
  SDL_Renderer* r = fDevice.impl().renderer;
  if (!r) return;
  RectShape shape;
  // A uniformly coloured, unturned rectangle goes through FillRect, so the multiply and additive
  // paths apply to it too.
  if (SameColors(colors) && AsRectangle(quad, shape) && shape.axisAligned) {
    FillRect({shape.cx - shape.w / 2, shape.cy - shape.h / 2, shape.w, shape.h}, colors.c[0], effect);
    return;
  }
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {quad.p[i].x, quad.p[i].y};
    v[i].color = ToSdl(colors.c[i]);
    // Texture coordinates are unused without a texture.
    v[i].tex_coord = {0, 0};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  // Untextured geometry takes the renderer's draw blend mode.
  SDL_SetRenderDrawBlendMode(r, SdlBlend(fDevice.impl(), effect));
  SDL_RenderGeometry(r, nullptr, v, 4, kIndices, 6);
}

// While recording, empty rectangles are dropped.
void TCanvas::FrameRect(const TRectF& rect, TColor color, TBlendingEffect effect) {
  if (fRecord) {
    if (rect.w > 0 && rect.h > 0) Record(RectCall(TCall::kFrame, rect.x, rect.y, rect.w, rect.h, color, effect));
    return;
  }
  SDL_Renderer* r = fDevice.impl().renderer;
  if (!r || rect.w <= 0 || rect.h <= 0) return;
  SDL_SetRenderDrawBlendMode(r, SdlBlend(fDevice.impl(), effect));
  SDL_SetRenderDrawColor(r, ColorR(color), ColorG(color), ColorB(color), ColorA(color));
  // Four edges that do not overlap, so blended frames have even corners.
  const float x0 = std::round(rect.x), y0 = std::round(rect.y);
  const float w = std::round(rect.w), h = std::round(rect.h);
  // Top and bottom run the full width; the sides fill only the rows between them.
  SDL_FRect edges[4] = {
      {x0, y0, w, 1}, {x0, y0 + h - 1, w, 1}, {x0, y0 + 1, 1, h - 2}, {x0 + w - 1, y0 + 1, 1, h - 2}};
  // Height 1 draws the top alone and height 2 draws top and bottom; only taller frames draw the
  // sides.
  int n = h > 2 ? 4 : (h > 1 ? 2 : 1);
  if (NeedsSoftwareAdd(fDevice.impl(), effect)) {
    // Each edge gets its own additive read-back.
    for (int i = 0; i < n; ++i) SoftwareAdd(fDevice.impl(), edges[i], color);
    return;
  }
  SDL_RenderFillRectsF(r, edges, n);
}

// The fill is inset by one pixel so it and the border never cover the same pixel.
void TCanvas::Rectangle(const TRectF& rect, TColor fill, TColor border, TBlendingEffect effect) {
  FillRect({rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2}, fill, effect);
  FrameRect(rect, border, effect);
}

void TCanvas::Line(float x1, float y1, float x2, float y2, TColor color, TBlendingEffect effect) {
  if (fRecord) {
    // The end points are stored in f[0..3] in the place of x, y, w, h.
    Record(RectCall(TCall::kLine, x1, y1, x2, y2, color, effect));
    return;
  }
  SDL_Renderer* r = fDevice.impl().renderer;
  if (!r) return;
  SDL_SetRenderDrawBlendMode(r, SdlBlend(fDevice.impl(), effect));
  SDL_SetRenderDrawColor(r, ColorR(color), ColorG(color), ColorB(color), ColorA(color));
  SDL_RenderDrawLineF(r, x1, y1, x2, y2);
}

void TCanvas::SetClipRect(const TRect& rect) {
  if (fRecord) {
    // Clip rectangles are stored as floats in f[0..3], with colour 0 and normal blending.
    Record(RectCall(TCall::kClip, static_cast<float>(rect.x), static_cast<float>(rect.y),
                    static_cast<float>(rect.w), static_cast<float>(rect.h), 0, beNormal));
    return;
  }
  SDL_Renderer* r = fDevice.impl().renderer;
  if (!r) return;
  // Negative sizes become zero, an empty clip.
  TRect clip{rect.x, rect.y, std::max(0, rect.w), std::max(0, rect.h)};
  // During ReplayPart the clip is cut to the part being redrawn.
  if (fLimit.w >= 0) clip = Intersect(clip, fLimit);
  SDL_Rect sr{clip.x, clip.y, clip.w, clip.h};
  SDL_RenderSetClipRect(r, &sr);
}

void TCanvas::ResetClipRect() {
  if (fRecord) {
    Record(RectCall(TCall::kNoClip, 0, 0, 0, 0, 0, beNormal));
    return;
  }
  SDL_Renderer* r = fDevice.impl().renderer;
  if (!r) return;
  // During ReplayPart, resetting returns to the part, not to the whole screen.
  if (fLimit.w >= 0) {
    const SDL_Rect sr{fLimit.x, fLimit.y, fLimit.w, fLimit.h};
    SDL_RenderSetClipRect(r, &sr);
  } else {
    SDL_RenderSetClipRect(r, nullptr);
  }
}

// Applies to later drawing and to the smoothing bit of calls recorded afterwards.
void TCanvas::SetSmoothScaling(bool on) {
  fSmooth = on;
}

}  // namespace plat
