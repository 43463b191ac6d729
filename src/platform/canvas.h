// Drawing on the current render target (or the back buffer). Get the canvas
// from TDevice::Canvas(); draw inside TDevice::RenderTo / RenderBackBuffer
// callbacks. Antialiasing and mip-mapping are off.
#pragma once

#include <vector>

#include "platform/types.h"

namespace plat {

class TDevice;
class TImage;

class TCanvas {
 public:
  explicit TCanvas(TDevice& device);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // --- Textured quads -------------------------------------------------------
  // Maps pattern `pattern` of `image` onto the four corners; every corner's
  // colour multiplies the texels (vertex colour x texel). Nothing is drawn
  // for a null image, a pattern out of range or a picture that failed to
  // decode. Mirroring flips the pattern inside the quad.
  void TexMap(TImage* image, int pattern, const TQuad& quad, const TColor4& colors,
              TBlendingEffect effect = beNormal, bool mirrorX = false, bool mirrorY = false);
  // The pattern at half its size, its top-left corner at (x, y), from the
  // image's half-size copy (mirrored left to right when asked). False, with
  // nothing drawn, when the image has no such copy: draw it scaled instead.
  bool DrawHalf(TImage* image, int pattern, float x, float y, TColor color, TBlendingEffect effect,
                bool mirrorX);
  // Same with the texture of render target `target`.
  void TexMapTarget(int target, const TQuad& quad, const TColor4& colors, TBlendingEffect effect = beNormal);
  // A part (in target pixels, kept inside the target) of render target `target`
  // on a quad: composing only the used part of a mostly empty layer.
  void TexMapTargetRegion(int target, const TRect& part, const TQuad& quad, const TColor4& colors,
                          TBlendingEffect effect = beNormal);
  // A part (srcX, srcY, srcW, srcH in pattern pixels) of a pattern on a quad.
  void TexMapRegion(TImage* image, int pattern, const TRectF& src, const TQuad& quad, const TColor4& colors,
                    TBlendingEffect effect = beNormal);

  // Convenience: pattern with its top-left at (x, y), at its pattern size
  // times the scale, tinted with one colour.
  void Draw(TImage* image, int pattern, float x, float y, TColor color = clWhite,
            TBlendingEffect effect = beNormal, float scaleX = 1.0f, float scaleY = 1.0f, bool mirrorX = false,
            bool mirrorY = false);
  // Pattern stretched over the rectangle.
  void DrawStretched(TImage* image, int pattern, const TRectF& dest, TColor color = clWhite,
                     TBlendingEffect effect = beNormal);
  // Pattern as a w x h quad centred on (cx, cy), turned by angle degrees.
  void DrawRotated(TImage* image, int pattern, float cx, float cy, float w, float h, float angleDegrees,
                   TColor color = clWhite, TBlendingEffect effect = beNormal);
  // Whole render target stretched over the rectangle.
  void DrawTarget(int target, const TRectF& dest, TColor color = clWhite, TBlendingEffect effect = beNormal);

  // --- Shapes ---------------------------------------------------------------
  void FillRect(const TRectF& rect, TColor color, TBlendingEffect effect = beNormal);
  // Filled quad with four corner colours.
  void FillQuad(const TQuad& quad, const TColor4& colors, TBlendingEffect effect = beNormal);
  // One-pixel outline of the pixels x .. x+w-1, y .. y+h-1.
  void FrameRect(const TRectF& rect, TColor color, TBlendingEffect effect = beNormal);
  // Filled rectangle with a one-pixel border.
  void Rectangle(const TRectF& rect, TColor fill, TColor border, TBlendingEffect effect = beNormal);
  void Line(float x1, float y1, float x2, float y2, TColor color, TBlendingEffect effect = beNormal);

  // --- State ----------------------------------------------------------------
  // Clips later drawing to the rectangle (in target pixels) until reset.
  void SetClipRect(const TRect& rect);
  void ResetClipRect();
  // Linear filtering for textures drawn larger or smaller than their pixels
  // (off by default: nearest pixel).
  void SetSmoothScaling(bool on);
  bool SmoothScaling() const { return fSmooth; }

  // --- Recording --------------------------------------------------------------
  // One drawing call with every argument that decides its pixels. Two lists
  // of calls that are equal byte for byte draw the same pixels on the same
  // target (an image's pixels never change; images are told apart by Id).
  struct TCall {
    enum Kind : int32_t { kTexMap, kHalf, kRegion, kTarget, kTargetRegion, kFill, kQuad, kFrame, kLine, kClip,
                          kNoClip, kSmooth };
    TImage* image = nullptr;
    uint64_t imageId = 0;
    float f[8] = {};  // the quad's corners, or a rectangle, or a line's ends
    float g[4] = {};  // the source part of a region
    TColor c[4] = {};
    int32_t kind = kTexMap;
    int32_t pattern = 0;  // or the render target
    int32_t effect = 0;
    int32_t flags = 0;  // mirrorX 1, mirrorY 2, filtering on 4
    int32_t size[2] = {};  // the image's pattern size
  };
  // From Begin to End the drawing calls (and the clip and filtering changes)
  // are appended to `calls` instead of drawn.
  void BeginRecording(std::vector<TCall>* calls);
  // Ends it; true when the calls draw a render target (whose pixels may
  // change under equal calls).
  bool EndRecording();
  bool Recording() const { return fRecord != nullptr; }
  // Stops a recording for a while (drawing goes to the target meanwhile) and
  // takes it up again.
  struct TPausedRecording {
    std::vector<TCall>* calls = nullptr;
    bool readsTargets = false;
  };
  TPausedRecording PauseRecording();
  void ResumeRecording(const TPausedRecording& paused);
  // Draws recorded calls on the current target.
  void Replay(const std::vector<TCall>& calls);
  // The parts of a width x height target where `after` draws other pixels
  // than `before` (both drawn on a cleared target): each part holds every
  // differing call of either list whole, and every call that is scaled,
  // turned or a line (those draw other pixels when clipped) is either inside
  // a part or outside all of them. False when the whole target is the
  // better choice (a clip change, most of the target changed).
  static bool ChangedParts(const std::vector<TCall>& before, const std::vector<TCall>& after, int width,
                           int height, std::vector<TRect>& parts);
  // Rectangles that do not overlap and hold every pixel the calls may have
  // drawn on a width x height target (in whole tiles of `tile` pixels).
  static std::vector<TRect> DrawnParts(const std::vector<TCall>& calls, int width, int height, int tile);
  // Redraws one part of the current target: cleared to clearColor, then
  // every call that reaches it, clipped to it.
  void ReplayPart(const std::vector<TCall>& calls, const TRect& part, TColor clearColor);

 private:
  void Record(TCall call);
  bool MultiplyBackBuffer(const TRectF& rect, TColor color);
  TDevice& fDevice;
  bool fSmooth = false;
  std::vector<TCall>* fRecord = nullptr;
  // Clip of a part being redrawn (w < 0: none); recorded clips are cut to it.
  TRect fLimit{0, 0, -1, -1};
  bool fRecordReadsTargets = false;
};

}  // namespace plat
