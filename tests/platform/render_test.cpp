// Blend effects, corner colours, patterns, targets and lazy image loading,
// read back numerically from the software renderer.
#include <gtest/gtest.h>

#include "platform/archive.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/fixture.h"
#include "platform/images.h"
#include "platform/platform.h"
#include "platform/sprites.h"

using namespace plat;
using namespace plat_test;

namespace {

// One blend of a source colour onto a destination colour, run through a plain fill and through
// textured quads. The expected colours are worked out per channel.
struct BlendCase {
  const char* name;
  TBlendingEffect effect;
  TColor destination;
  TColor source;
  TColor expected;  // alpha not compared: blend rules differ for the target's alpha
};

// Worked numbers for "add half": alpha 0x80 ≈ 0.5 scales each channel 100 down to 50, and adding
// that to 0x64, 0x32, 0x14 gives 150, 100, 70 = 0x96, 0x64, 0x46. For "normal half", 0x80/255 ≈
// 0.502 of red 255 gives 0x80 and the remaining 0.498 of blue 255 gives 0x7F. For "multiply grey",
// 0x80 x 0x80 / 255 ≈ 0x40.
const BlendCase kBlendCases[] = {
    // The night darkening: white multiplied by (196, 196, 136) whatever the alpha.
    {"multiply white", beMultiply, 0xFFFFFFFF, 0x3CC4C488, 0xFFC4C488},
    {"multiply grey", beMultiply, 0xFF808080, 0xFFFF8000, 0xFF804000},
    {"multiply ignores zero alpha", beMultiply, 0xFFFFFFFF, 0x00808080, 0xFF808080},
    {"add half", beAdd, 0xFF643214, 0x80646464, 0xFF966446},
    {"add saturates", beAdd, 0xFFC8C8C8, 0xFFC8C8C8, 0xFFFFFFFF},
    {"add zero alpha adds nothing", beAdd, 0xFF102030, 0x00FFFFFF, 0xFF102030},
    {"normal half", beNormal, 0xFF0000FF, 0x80FF0000, 0xFF80007F},
    {"normal opaque", beNormal, 0xFF0000FF, 0xFF00FF00, 0xFF00FF00},
    {"normal transparent", beNormal, 0xFF0000FF, 0x00FF0000, 0xFF0000FF},
};

class BlendTest : public ::testing::TestWithParam<BlendCase> {};

// The same blend goes through three drawing paths, and each must land on the case's expected
// colour.
TEST_P(BlendTest, FillAndTexturedQuadGiveTheSameColour) {
  const BlendCase& c = GetParam();
  auto device = HeadlessDevice(8, 8);
  TImageList images(*device);
  TImage* white = images.AddFromBitmap("white", Solid(4, 4, 0xFFFFFFFF), 4, 4, 1);
  int target = device->AddRenderTarget(8, 8, TPixelFormat::A8R8G8B8);
  ASSERT_EQ(target, 0);
  TCanvas& canvas = device->Canvas();
  device->RenderTo(
      target,
      [&] {
        // The left half is filled, so pixel (1, 1) reads the fill path.
        canvas.FillRect({0, 0, 4, 8}, c.source, c.effect);
        // A white texture tinted by the source colour equals the fill colour, so both paths should
        // blend identically.
        canvas.TexMap(white, 0, QuadRect(4, 0, 4, 4), Color4(c.source), c.effect);
        // Same through the geometry path: corners equal but the quad is not a rectangle.
        TQuad q = QuadRect(4, 4, 4, 4);
        // Shifting one corner by a quarter pixel keeps the quad from being an axis-aligned
        // rectangle, which sends it through the general geometry path.
        q.p[2].x += 0.25f;
        canvas.TexMap(white, 0, q, Color4(c.source), c.effect);
      },
      c.destination);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(target, out));
  // The false argument leaves alpha uncompared. Tolerance is 1 for the rectangle paths and 2 for
  // the geometry path.
  EXPECT_TRUE(ColorNear(out.Pixel(1, 1), c.expected, 1, false)) << "fill";
  EXPECT_TRUE(ColorNear(out.Pixel(5, 1), c.expected, 1, false)) << "textured quad";
  EXPECT_TRUE(ColorNear(out.Pixel(5, 5), c.expected, 2, false)) << "textured geometry";
}

INSTANTIATE_TEST_SUITE_P(Effects, BlendTest, ::testing::ValuesIn(kBlendCases), CaseName());

// The same effects on a window's renderer (hardware where the display offers
// one, as the game runs): results must match the software renderer.
TEST(WindowDevice, BlendEffectsAndAdditiveAlphaMatchTheSoftwareRenderer) {
  // The last argument 0 keeps any video driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  TDevice device;
  TDeviceOptions options;
  options.hidden = true;
  std::string error;
  // The test is skipped, not failed, where no window can be created.
  if (!device.Create(options, error)) GTEST_SKIP() << "no window possible here: " << error;
  EXPECT_GE(device.Width(), 1024);
  EXPECT_GE(device.Height(), 768);
  // 640x480 is below the minimum, and the next checks confirm the size stays at least 1024x768.
  device.Resize(640, 480);  // the window never gets smaller than 1024 x 768
  EXPECT_GE(device.UpdateClientSize().x, 1024);
  EXPECT_GE(device.Height(), 768);
  TImageList images(device);
  TImage* white = images.AddFromBitmap("white", Solid(4, 4, 0xFFFFFFFF), 4, 4, 1);
  int target = device.AddRenderTarget(8, 8, TPixelFormat::A8R8G8B8);
  ASSERT_GE(target, 0);
  TCanvas& canvas = device.Canvas();
  // One target serves every case, and each RenderTo first clears it to the case's destination
  // colour.
  for (const BlendCase& c : kBlendCases) {
    device.RenderTo(
        target,
        [&] {
          canvas.FillRect({0, 0, 4, 8}, c.source, c.effect);
          canvas.TexMap(white, 0, QuadRect(4, 0, 4, 4), Color4(c.source), c.effect);
        },
        c.destination);
    TBitmap out;
    ASSERT_TRUE(device.ReadPixels(target, out));
    EXPECT_TRUE(ColorNear(out.Pixel(1, 1), c.expected, 1, false))
        << c.name << " on " << device.RendererName();
    EXPECT_TRUE(ColorNear(out.Pixel(5, 1), c.expected, 1, false))
        << c.name << " on " << device.RendererName();
  }
  device.RenderTo(
      target,
      [&] {
        // An additive frame on a target cleared to 0 must give the border the colour at full alpha
        // and leave the interior, such as (3, 3), at 0.
        canvas.FrameRect({0, 0, 8, 8}, 0xFFC08040, beAdd);
      },
      0);
  TBitmap out;
  ASSERT_TRUE(device.ReadPixels(target, out));
  EXPECT_TRUE(ColorNear(out.Pixel(0, 0), 0xFFC08040)) << device.RendererName();
  EXPECT_EQ(out.Pixel(3, 3), 0u);
}

// Targets of both formats, cleared with a colour whose alpha is 0.
TEST(RenderTargets, OpaqueTargetIgnoresAlphaAndTransparentTargetKeepsIt) {
  auto device = HeadlessDevice(8, 8);
  int opaque = device->AddRenderTarget(4, 4, TPixelFormat::X8R8G8B8);
  int clear = device->AddRenderTarget(4, 4, TPixelFormat::A8R8G8B8);
  EXPECT_EQ(device->RenderTargetCount(), 2);
  // An empty drawing function only clears the target.
  device->RenderTo(opaque, {}, 0x00000000);
  device->RenderTo(clear, {}, 0x00000000);
  TBitmap a, b;
  ASSERT_TRUE(device->ReadPixels(opaque, a));
  ASSERT_TRUE(device->ReadPixels(clear, b));
  // The X8R8G8B8 target reads back with alpha 255 although the clear colour had alpha 0.
  EXPECT_EQ(a.Pixel(2, 2), 0xFF000000u);
  EXPECT_EQ(b.Pixel(2, 2), 0x00000000u);
  EXPECT_EQ(device->RenderTargetSize(opaque).x, 4);
  // Index 5 names no target, so RenderTo returns false.
  EXPECT_FALSE(device->RenderTo(5, {}, 0));
  device->RemoveAllRenderTargets();
  EXPECT_EQ(device->RenderTargetCount(), 0);
}

TEST(RenderTargets, ComposedTargetsReadBackFromTheBackBufferAndAsPng) {
  auto device = HeadlessDevice(16, 16);
  int ground = device->AddRenderTarget(16, 16, TPixelFormat::X8R8G8B8);
  int sprites = device->AddRenderTarget(16, 16, TPixelFormat::A8R8G8B8);
  TCanvas& canvas = device->Canvas();
  device->RenderTo(
      ground,
      [&] {
        canvas.FillRect({0, 0, 16, 16}, 0xFF3060C0);
      },
      0xFF000000);
  device->RenderTo(
      sprites,
      [&] {
        canvas.FillRect({8, 0, 8, 16}, 0xFFFF0000);
      },
      0);
  // Targets are composed into the back buffer in call order: sprites over ground, then the
  // multiply over the lower half.
  device->RenderBackBuffer([&] {
    canvas.DrawTarget(ground, {0, 0, 16, 16});
    canvas.DrawTarget(sprites, {0, 0, 16, 16});
    // Night: multiply the client area.
    canvas.FillRect({0, 8, 16, 8}, 0xFF808080, beMultiply);
  });
  TBitmap back;
  // Index -1 selects the back buffer.
  ASSERT_TRUE(device->ReadPixels(-1, back));
  EXPECT_TRUE(ColorNear(back.Pixel(2, 2), 0xFF3060C0));
  EXPECT_TRUE(ColorNear(back.Pixel(12, 2), 0xFFFF0000));
  // Worked numbers: 0x30, 0x60, 0xC0 each times 0x80/255 give 0x18, 0x30, 0x60. Red 0xFF in the
  // next check gives 0x80.
  EXPECT_TRUE(ColorNear(back.Pixel(2, 12), 0xFF183060));
  EXPECT_TRUE(ColorNear(back.Pixel(12, 12), 0xFF800000));

  const std::string file = (TempDir("readback") / "back.png").string();
  std::string error;
  ASSERT_TRUE(device->SaveToPng(-1, file, error)) << error;
  TBitmap loaded;
  ASSERT_TRUE(LoadPng(file, loaded, error)) << error;
  EXPECT_EQ(loaded.width, 16);
  // Comparing the raw bytes demands an exact round trip through PNG.
  EXPECT_EQ(loaded.rgba, back.rgba);
}

TEST(Canvas, FourCornerColoursBlendAcrossTheQuad) {
  auto device = HeadlessDevice(32, 32);
  TImageList images(*device);
  TImage* white = images.AddFromBitmap("white", Solid(32, 32, 0xFFFFFFFF), 32, 32, 1);
  int target = device->AddRenderTarget(32, 32, TPixelFormat::A8R8G8B8);
  device->RenderTo(
      target,
      [&] {
        // Corners are listed as top-left, top-right, bottom-right, bottom-left, as the checks
        // below show.
        device->Canvas().TexMap(white, 0, QuadRect(0, 0, 32, 32),
                                Color4(0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF));
      },
      0);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(target, out));
  // Near each corner its own colour dominates.
  EXPECT_TRUE(ColorNear(out.Pixel(0, 0), 0xFFFF0000, 24));
  EXPECT_TRUE(ColorNear(out.Pixel(31, 0), 0xFF00FF00, 24));
  EXPECT_TRUE(ColorNear(out.Pixel(31, 31), 0xFF0000FF, 24));
  EXPECT_TRUE(ColorNear(out.Pixel(0, 31), 0xFFFFFFFF, 24));
  // The middle of the top edge is half red, half green.
  EXPECT_TRUE(ColorNear(out.Pixel(16, 0), 0xFF808000, 24));
}

TEST(Canvas, CornerColoursKeepTheTexelsInPlace) {
  // A sheet whose left half is black and right half white, drawn with
  // corners of different colours: every texel must stay where it belongs.
  auto device = HeadlessDevice(32, 32);
  TImageList images(*device);
  TBitmap half = Solid(32, 32, 0xFFFFFFFF);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) half.SetPixel(x, y, 0xFF000000);
  TImage* img = images.AddFromBitmap("half", half, 32, 32, 1);
  int target = device->AddRenderTarget(32, 32, TPixelFormat::A8R8G8B8);
  device->RenderTo(
      target,
      [&] {
        device->Canvas().TexMap(img, 0, QuadRect(0, 0, 32, 32), Color4Vertical(0xFFFFFFFF, 0xFFC0C0C0));
      },
      0);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(target, out));
  for (int y = 0; y < 32; y += 5) {
    // Alpha is masked off, and the black left half must stay black under any tint.
    EXPECT_EQ(out.Pixel(4, y) & 0xFFFFFF, 0u) << "row " << y;
    // The right half is tinted somewhere between white and 0xC0, so red stays above 0xB0.
    EXPECT_GT(ColorR(out.Pixel(27, y)), 0xB0) << "row " << y;
  }
}

TEST(Canvas, CornerColoursOnAPatternOfASheetStayInsideThePattern) {
  // Pattern 1 of a three-pattern strip, drawn larger and smaller with corners
  // of different colours: no texel of patterns 0 or 2 may show.
  auto device = HeadlessDevice(64, 64);
  TImageList images(*device);
  TImage* img =
      images.AddFromBitmap("strip", Sheet(8, 8, 3, 1, {0xFFFF0000, 0xFFFFFFFF, 0xFF0000FF}), 8, 8, 3);
  int target = device->AddRenderTarget(64, 64, TPixelFormat::A8R8G8B8);
  // All corner colours are grey, so pattern 1 (white) always gives R = G = B. A sample taken from
  // red pattern 0 or blue pattern 2 breaks that equality.
  const TColor4 corners = Color4(0xFFFFFFFF, 0xFFE0E0E0, 0xFFC0C0C0, 0xFFD0D0D0);
  // Sizes equal to, larger than, smaller than and fractional against the 8-pixel pattern.
  for (float size : {8.0f, 13.0f, 32.0f, 5.0f, 20.5f}) {
    device->RenderTo(
        target,
        [&] {
          // A fractional position together with a rotated copy exercises sampling at the pattern's
          // edges.
          device->Canvas().TexMap(img, 1, QuadRect(3.3f, 3.6f, size, size), corners);
          device->Canvas().TexMap(img, 1, QuadRotated(45, 45, size, size, 30), corners);
        },
        0);
    TBitmap out;
    ASSERT_TRUE(device->ReadPixels(target, out));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const TColor p = out.Pixel(x, y);
        if (p == 0) continue;
        // ASSERT stops at the first bad pixel instead of reporting thousands.
        ASSERT_TRUE(ColorR(p) == ColorG(p) && ColorG(p) == ColorB(p))
            << "size " << size << " pixel " << x << "," << y << " took a neighbour's texel";
      }
  }
}

TEST(Canvas, PatternsMirroringAndClipping) {
  auto device = HeadlessDevice(16, 16);
  TImageList images(*device);
  // Three columns, two rows; pattern 4 (column 1, row 1) is split: red left, blue right.
  TBitmap sheet = Sheet(4, 4, 3, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFFFF0000, 0xFF000006});
  // Paints the right half of pattern 4 (x 6..7) blue.
  for (int y = 4; y < 8; ++y)
    for (int x = 6; x < 8; ++x) sheet.SetPixel(x, y, 0xFF0000FF);
  TImage* img = images.AddFromBitmap("sheet", sheet, 4, 4, 6);
  int target = device->AddRenderTarget(16, 16, TPixelFormat::A8R8G8B8);
  TCanvas& canvas = device->Canvas();
  device->RenderTo(
      target,
      [&] {
        canvas.Draw(img, 2, 0, 0);
        canvas.Draw(img, 4, 4, 0);
        canvas.Draw(img, 4, 8, 0, clWhite, beNormal, 1, 1, true);
        // Only patterns 0..5 exist; neither this call nor the null image below may draw, which the
        // check at x 13 confirms.
        canvas.Draw(img, 6, 12, 0);  // no such pattern: nothing
        canvas.Draw(nullptr, 0, 12, 0);
        // The clip admits only x 0..1 of the fill's rows 8..15.
        canvas.SetClipRect({0, 8, 2, 8});
        canvas.FillRect({0, 8, 16, 8}, 0xFFFFFFFF);
        canvas.ResetClipRect();
      },
      0);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(target, out));
  EXPECT_EQ(out.Pixel(1, 1), 0xFF000003u);
  EXPECT_EQ(out.Pixel(4, 1), 0xFFFF0000u);
  EXPECT_EQ(out.Pixel(7, 1), 0xFF0000FFu);
  EXPECT_EQ(out.Pixel(8, 1), 0xFF0000FFu) << "mirrored: blue on the left";
  EXPECT_EQ(out.Pixel(11, 1), 0xFFFF0000u);
  EXPECT_EQ(out.Pixel(13, 1), 0u);
  EXPECT_EQ(out.Pixel(1, 10), 0xFFFFFFFFu);
  EXPECT_EQ(out.Pixel(3, 10), 0u) << "outside the clip rectangle";
}

// A map drawn at half size straight into a window-sized target: patterns drawn
// at their own size come from the half-size copy of their sheet, whose pixels
// average four, weighted by opacity; mirroring, split sheets, odd sizes and
// layers that keep hard edges are covered.
TEST(SpriteEngine, HalfScaleDrawsFromTheHalfSizeCopies) {
  auto device = HeadlessDevice(16, 16);
  // The 12x8 sheet exceeds the 8-pixel limit.
  device->LimitTextureSize(8);  // the sheet below is split into two textures
  TImageList images(*device);
  // Three columns, two rows of 4x4; pattern 4 is red left, blue right, and
  // pattern 5 holds one opaque red pixel in each 2x2 block, the rest clear.
  TBitmap sheet = Sheet(4, 4, 3, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFFFF0000, 0});
  for (int y = 4; y < 8; ++y)
    for (int x = 6; x < 8; ++x) sheet.SetPixel(x, y, 0xFF0000FF);
  // Sets one red pixel at the top-left of each 2x2 block of pattern 5 (x 8..11, y 4..7).
  for (int y = 4; y < 8; y += 2)
    for (int x = 8; x < 12; x += 2) sheet.SetPixel(x, y, 0xFFFF0000);
  images.AddFromBitmap("sheet", sheet, 4, 4, 6);
  images.AddFromBitmap("odd", Solid(3, 3, 0xFF00FF00), 3, 3, 1);
  TCanvas& canvas = device->Canvas();
  TSpriteEngine engine(&images, &canvas);
  // At half scale, 4x4 patterns become 2x2, and sprites at X 8, 16, 24 land at target x 4, 8, 12.
  engine.DrawScale = 0.5f;
  engine.VisibleWidth = engine.VisibleHeight = 32;
  // The lambda keeps no pointer. The sprites reach engine.Draw only through the engine passed to
  // their constructor.
  auto sprite = [&](const char* name, int pattern, float x, float y, bool mirror) {
    auto* s = new TSprite(&engine);
    s->SetImageName(name);
    s->PatternIndex = pattern;
    s->X = x;
    s->Y = y;
    s->MirrorX = mirror;
  };
  sprite("sheet", 4, 0, 0, false);
  sprite("sheet", 4, 8, 0, true);
  sprite("sheet", 5, 16, 0, false);
  sprite("odd", 0, 24, 0, false);
  const int target = device->AddRenderTarget(16, 16, TPixelFormat::A8R8G8B8);
  // The black clear colour lets a blended colour be read straight from its channels.
  device->RenderTo(target, [&] { engine.Draw(); }, 0xFF000000);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(target, out));
  EXPECT_EQ(out.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(out.Pixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(out.Pixel(2, 0), 0xFF000000u) << "the half-size pattern is only 2 pixels wide";
  EXPECT_EQ(out.Pixel(4, 0), 0xFF0000FFu) << "mirrored: blue on the left";
  EXPECT_EQ(out.Pixel(5, 1), 0xFFFF0000u);
  // One opaque red of four: red at a quarter opacity, not a darkened red.
  const TColor quarter = out.Pixel(8, 1);
  // Quarter-opaque red over black: 255/4 ≈ 64 red, with no green or blue.
  EXPECT_NEAR(ColorR(quarter), 64, 1);
  EXPECT_EQ(ColorG(quarter) + ColorB(quarter), 0);
  // An odd pattern size has no half-size copy: it is scaled instead.
  EXPECT_EQ(out.Pixel(12, 0), 0xFF00FF00u);

  // A layer that keeps hard edges scales the patterns: every pixel is one of
  // the sheet's own.
  engine.HalfCopies = false;
  // Drawn again with half-size copies turned off, so the 4x4 patterns are scaled down instead.
  device->RenderTo(target, [&] { engine.Draw(); }, 0xFF000000);
  ASSERT_TRUE(device->ReadPixels(target, out));
  const TColor hard = out.Pixel(8, 1);
  // Without averaging, the pixel must be exactly a sheet colour or the black background.
  EXPECT_TRUE(hard == 0xFFFF0000u || hard == 0xFF000000u) << std::hex << hard;
  EXPECT_EQ(out.Pixel(0, 0), 0xFFFF0000u);
}

TEST(Canvas, ShapesFrameAndLine) {
  auto device = HeadlessDevice(16, 16);
  int target = device->AddRenderTarget(16, 16, TPixelFormat::A8R8G8B8);
  TCanvas& canvas = device->Canvas();
  device->RenderTo(
      target,
      [&] {
        // The frame covers x 1..6 and y 1..5.
        canvas.FrameRect({1, 1, 6, 5}, 0xFFFF0000);
        // The fill is green and the border blue, so corner (8, 8) reads blue and (10, 10) green.
        canvas.Rectangle({8, 8, 6, 6}, 0xFF00FF00, 0xFF0000FF);
        canvas.Line(0, 15, 7, 15, 0xFFFFFFFF);
      },
      0);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(target, out));
  EXPECT_EQ(out.Pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(out.Pixel(6, 5), 0xFFFF0000u);
  EXPECT_EQ(out.Pixel(3, 3), 0u) << "a frame is hollow";
  EXPECT_EQ(out.Pixel(7, 1), 0u) << "a frame stays inside its width";
  EXPECT_EQ(out.Pixel(8, 8), 0xFF0000FFu);
  EXPECT_EQ(out.Pixel(10, 10), 0xFF00FF00u);
  EXPECT_EQ(out.Pixel(4, 15), 0xFFFFFFFFu);
}

TEST(Canvas, AdditiveDrawingRaisesTheAlphaOfATransparentTarget) {
  // Window frames are drawn additively; on a window without background the
  // frame must still show once the target is laid over the map.
  auto device = HeadlessDevice(16, 16);
  int gui = device->AddRenderTarget(16, 16, TPixelFormat::A8R8G8B8);
  TCanvas& canvas = device->Canvas();
  device->RenderTo(
      gui,
      [&] {
        canvas.FrameRect({0, 0, 8, 8}, 0xFFC08040, beAdd);
        canvas.FillRect({8, 8, 8, 8}, 0x80FFFFFF, beNormal);
        // Worked numbers: the half white fill left 0x80808080, and adding 0x402000 at alpha 0x80
        // adds about 0x20, 0x10, 0. That gives 0xA0, 0x90, 0x80, with alpha raised to 0xFF, within
        // 2 of the expected colour.
        canvas.FillRect({8, 8, 4, 4}, 0x80402000, beAdd);  // adds onto the half-transparent fill
        canvas.SetClipRect({0, 12, 16, 4});
        // The clip covers rows 12..15, so only the lower half of this 4x8 fill lands.
        canvas.FillRect({0, 8, 4, 8}, 0xFFFFFFFF, beAdd);  // only the clipped part
        canvas.ResetClipRect();
      },
      0);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(gui, out));
  EXPECT_TRUE(ColorNear(out.Pixel(0, 0), 0xFFC08040));
  EXPECT_EQ(out.Pixel(3, 3), 0u);
  EXPECT_TRUE(ColorNear(out.Pixel(9, 9), 0xFFA08F80, 2));
  EXPECT_EQ(out.Pixel(1, 10), 0u);
  EXPECT_EQ(out.Pixel(1, 13), 0xFFFFFFFFu);

  // Over the blue background, the frame stays visible and its hollow inside shows blue.
  device->RenderBackBuffer([&] {
    canvas.FillRect({0, 0, 16, 16}, 0xFF000080);
    canvas.DrawTarget(gui, {0, 0, 16, 16});
  });
  ASSERT_TRUE(device->ReadPixels(-1, out));
  EXPECT_TRUE(ColorNear(out.Pixel(0, 0), 0xFFC08040));
  EXPECT_TRUE(ColorNear(out.Pixel(3, 3), 0xFF000080));
}

TEST(Images, PatternSizesAnswerAtOnceAndThePngIsDecodedOnFirstDraw) {
  auto device = HeadlessDevice(16, 16);
  TArchiveWriter writer;
  // The archive record carries the pattern size and count, so they are known before any decoding.
  writer.AddImage("good", 4, 4, 3, Png(Sheet(4, 4, 3, 1, {0xFF112233, 0xFF445566, 0xFF778899})));
  // A PNG-like start followed by bytes that cannot decode.
  writer.AddImage("broken", 8, 8, 2, {0x89, 'P', 'N', 'G', 1, 2, 3});
  writer.AddFile("text", {'h', 'i'});
  TArchive archive;
  std::string error;
  ASSERT_TRUE(archive.OpenMemory(writer.Build(), "test.asvf", error)) << error;
  TImageList images(*device);
  // The name is only a key; Find matches it exactly.
  TImage* good = images.AddFromArchive(archive, archive.IndexOf("good"), "test.asvfgood");
  TImage* broken = images.AddFromArchive(archive, archive.IndexOf("broken"), "broken");
  EXPECT_EQ(images.AddFromArchive(archive, archive.IndexOf("text"), "text"), nullptr) << "not an image";
  ASSERT_NE(good, nullptr);
  ASSERT_NE(broken, nullptr);
  // The archive is replaced before any image is decoded.
  archive = TArchive();  // images keep the bytes they need

  EXPECT_EQ(images.Find("test.asvfgood"), good);
  EXPECT_EQ(images.Find("missing"), nullptr);
  EXPECT_EQ(good->PatternWidth(), 4);
  EXPECT_EQ(good->PatternCount(), 3);
  EXPECT_EQ(broken->PatternHeight(), 8);
  // No image is decoded until it is first drawn.
  EXPECT_FALSE(good->Loaded());
  EXPECT_FALSE(broken->Loaded());

  int target = device->AddRenderTarget(16, 16, TPixelFormat::A8R8G8B8);
  device->RenderTo(
      target,
      [&] {
        device->Canvas().Draw(good, 1, 0, 0);
        device->Canvas().Draw(broken, 0, 8, 0);
      },
      0);
  EXPECT_TRUE(good->Loaded());
  // The broken image fails on its first draw, its error names it, and it leaves its area at 0.
  EXPECT_TRUE(broken->Failed());
  EXPECT_NE(broken->Error().find("broken"), std::string::npos) << broken->Error();
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(target, out));
  EXPECT_EQ(out.Pixel(1, 1), 0xFF445566u);
  EXPECT_EQ(out.Pixel(9, 1), 0u);
}

TEST(Images, DamagedRecordYieldsAMissingPicture) {
  auto device = HeadlessDevice(8, 8);
  TArchiveWriter writer;
  writer.AddImage("pic", 2, 2, 1, Png(Solid(2, 2, 0xFFFFFFFF)));
  std::vector<uint8_t> bytes = writer.Build();
  // Flips one bit in the byte 20 from the end of the archive.
  bytes[bytes.size() - 20] ^= 0x40;  // inside the PNG data
  TArchive archive;
  std::string error;
  ASSERT_TRUE(archive.OpenMemory(bytes, "damaged.asvf", error)) << error;
  TImageList images(*device);
  TImage* pic = images.AddFromArchive(archive, 0, "pic");
  ASSERT_NE(pic, nullptr);
  // Load fails, and the error carries the archive name given to OpenMemory.
  EXPECT_FALSE(pic->Load());
  EXPECT_NE(pic->Error().find("damaged"), std::string::npos) << pic->Error();
}

TEST(Images, SheetsLargerThanTheTextureLimitAreSplit) {
  auto device = HeadlessDevice(32, 32);
  device->LimitTextureSize(8);
  TImageList images(*device);
  std::vector<TColor> colors;
  // Red 10i + 5 gives every pattern its own colour.
  for (int i = 0; i < 14; ++i) colors.push_back(ARGB(255, static_cast<uint8_t>(10 * i + 5), 0, 0));
  // 5 columns x 3 rows of 4x4 patterns (20 x 12 pixels), 14 of them used.
  TImage* img = images.AddFromBitmap("big", Sheet(4, 4, 5, 3, colors), 4, 4, 14);
  // 64 pixels hold the 14 patterns side by side; each is checked at its centre.
  int target = device->AddRenderTarget(64, 4, TPixelFormat::A8R8G8B8);
  device->RenderTo(
      target,
      [&] {
        for (int i = 0; i < 14; ++i) device->Canvas().Draw(img, i, static_cast<float>(4 * i), 0);
      },
      0);
  ASSERT_TRUE(img->Loaded());
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(target, out));
  for (int i = 0; i < 14; ++i) EXPECT_EQ(out.Pixel(4 * i + 2, 2), colors[i]) << "pattern " << i;
}

TEST(Images, ALargerListReplacesNamesAndClearForgetsThem) {
  auto device = HeadlessDevice(8, 8);
  TImageList images(*device);
  TImage* first = images.AddFromBitmap("a", Solid(2, 2, 0xFFFFFFFF), 2, 2, 1);
  // The same name is added a second time, at another size.
  TImage* second = images.AddFromBitmap("a", Solid(4, 4, 0xFFFFFFFF), 4, 4, 1);
  EXPECT_NE(first, second);
  EXPECT_EQ(images.Find("a"), second) << "the image added last wins";
  EXPECT_EQ(images.Count(), 2);
  images.Clear();
  EXPECT_EQ(images.Find("a"), nullptr);
  EXPECT_EQ(images.Count(), 0);
}

TEST(Device, HeadlessResizeKeepsTargetsAndImagesUsable) {
  auto device = HeadlessDevice(16, 16);
  TImageList images(*device);
  TImage* img = images.AddFromBitmap("p", Solid(2, 2, 0xFF00FF00), 2, 2, 1);
  device->AddRenderTarget(8, 8, TPixelFormat::A8R8G8B8);
  device->RenderTo(
      0, [&] { device->Canvas().Draw(img, 0, 0, 0); }, 0);
  // Resizing must keep target 0 and the image usable for drawing.
  device->Resize(32, 24);
  EXPECT_EQ(device->Width(), 32);
  EXPECT_EQ(device->Height(), 24);
  ASSERT_EQ(device->RenderTargetCount(), 1);
  device->RenderTo(
      0, [&] { device->Canvas().Draw(img, 0, 0, 0); }, 0);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(0, out));
  EXPECT_EQ(out.Pixel(1, 1), 0xFF00FF00u);
}

// The multiply fill over the back buffer (the map's tint and darkening) is
// done outside the renderer on the software back buffer: every channel value
// under every multiplier must come out as the renderer's own fill on a target
// gives, inside a clip, and for a rectangle of fractions.
struct MultiplyCase {
  const char* name;
  TColor color;
  TRectF rect;
  bool clip;
};

class MultiplyTest : public ::testing::TestWithParam<MultiplyCase> {};

// The same drawing goes once into a target by the renderer and once into the back buffer, and the
// two results must match bit for bit.
TEST_P(MultiplyTest, TheBackBufferMultipliesAsTheRenderer) {
  const MultiplyCase& c = GetParam();
  auto device = HeadlessDevice(256, 256);
  TImageList images(*device);
  // Every value in every channel: red across, green down, blue and alpha mixed.
  TBitmap all;
  all.Resize(256, 256);
  // Each pixel gets a different mix: alpha 255 - (x ^ y), red x, green y, blue x + 3y wrapped to 8
  // bits.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      all.SetPixel(x, y, ARGB(static_cast<uint8_t>(255 - (x ^ y)), static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                              static_cast<uint8_t>(x + 3 * y)));
  TImage* img = images.AddFromBitmap("all", all, 256, 256, 1);
  const int target = device->AddRenderTarget(256, 256, TPixelFormat::A8R8G8B8);
  auto draw = [&] {
    TCanvas& canvas = device->Canvas();
    // beCopy replaces pixels outright, alpha included, so both destinations start from identical
    // bytes.
    canvas.Draw(img, 0, 0, 0, clWhite, beCopy);
    if (c.clip) canvas.SetClipRect({20, 30, 100, 90});
    canvas.FillRect(c.rect, c.color, beMultiply);
    canvas.ResetClipRect();
  };
  device->RenderTo(target, draw, 0);
  device->RenderBackBuffer(draw);
  TBitmap want, got;
  ASSERT_TRUE(device->ReadPixels(target, want));
  ASSERT_TRUE(device->ReadPixels(-1, got));
  int differing = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      if (got.Pixel(x, y) != want.Pixel(x, y) && differing++ < 3)
        ADD_FAILURE() << "at " << x << "," << y << std::hex << ": 0x" << got.Pixel(x, y) << " not 0x"
                      << want.Pixel(x, y);
  EXPECT_EQ(differing, 0);
  int multiplied = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) multiplied += got.Pixel(x, y) != all.Pixel(x, y);
  // Guards against a fill that changed nothing, which would match trivially.
  EXPECT_GT(multiplied, 1000) << "nothing multiplied";
}

// Cases covering the full buffer with several colours, a part of it, a clip, a rectangle reaching
// past the left, right and bottom edges, and fractional edges.
const MultiplyCase kMultiplyCases[] = {
    {"noon layer colour", 0xFFFFFFFE, {0, 0, 256, 256}, false},
    {"night", 0xFF898989, {0, 0, 256, 256}, false},
    {"darkening at dusk", 0x3CC4C488, {0, 0, 256, 256}, false},
    {"black", 0xFF000000, {0, 0, 256, 256}, false},
    {"odd channels", 0x01FE0180, {0, 0, 256, 256}, false},
    {"part of the buffer", 0xFF808080, {10, 20, 100, 50}, false},
    {"inside a clip", 0xFF404040, {0, 0, 256, 256}, true},
    {"reaching outside", 0xFF404040, {-40, 200, 400, 100}, false},
    {"fractions", 0xFF404040, {10.5f, 20.25f, 100.5f, 50.75f}, false},
};

INSTANTIATE_TEST_SUITE_P(Fills, MultiplyTest, ::testing::ValuesIn(kMultiplyCases), CaseName());

}  // namespace
