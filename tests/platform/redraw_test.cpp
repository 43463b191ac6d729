// A target drawn only when its draw calls change: the calls are recorded every
// time, an unchanged list leaves the target alone, and a changed one redraws
// it (whole, or only the parts the changed calls reach) to exactly the pixels
// a full drawing of the new calls gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/fixture.h"
#include "platform/images.h"

using namespace plat;
using namespace plat_test;

namespace {

// What a scene draws; each case changes one thing of it.
struct Scene {
  float fillX = 4, fillY = 4;     // a small opaque fill
  TColor fillColor = 0xFF2080C0;
  int glyph = 1;                  // a pattern copied at its own size, as text is
  float glyphX = 30, glyphY = 8;
  int scaledPattern = 2;          // a pattern stretched to 20 x 12
  float angle = 30;               // a pattern turned
  float lineY = 50;
  bool extraFill = false;         // one more call in the middle of the list
  bool dropGlyph = false;         // one call fewer
  int clipW = 20;                 // the clip rectangle of the last part
  TColor addColor = 0x80204060;   // an additive fill
  bool wash = true;               // a see-through fill over the whole target
};

struct RedrawCase {
  const char* name;
  std::function<void(Scene&)> change;
  bool redrawn;
};

class RedrawTest : public ::testing::TestWithParam<RedrawCase> {
 protected:
  void SetUp() override {
    device = HeadlessDevice(64, 64);
    images = std::make_unique<TImageList>(*device);
    sheet = images->AddFromBitmap(
        "sheet", Sheet(8, 8, 4, 1, {0xFFFF0000, 0xC000FF00, 0xFF0000FF, 0x80FFFFFF}), 8, 8, 4);
    cached = device->AddRenderTarget(64, 64, TPixelFormat::A8R8G8B8);
    fresh = device->AddRenderTarget(64, 64, TPixelFormat::A8R8G8B8);
  }

  void Draw(const Scene& s) {
    TCanvas& c = device->Canvas();
    if (s.wash) c.FillRect({0, 0, 64, 64}, 0x30102030);
    c.FillRect({s.fillX, s.fillY, 10, 6}, s.fillColor);
    c.Draw(sheet, 2, 0, 0);  // the same every time
    if (!s.dropGlyph) c.Draw(sheet, s.glyph, s.glyphX, s.glyphY);
    if (s.extraFill) c.FillRect({40, 40, 5, 5}, 0xFFFFFF00);
    c.Draw(sheet, s.scaledPattern, 10, 20, clWhite, beNormal, 2.3f, 1.7f);
    c.DrawRotated(sheet, 3, 48, 20, 10, 10, s.angle);
    c.Line(2, s.lineY, 60, s.lineY + 6, 0xFFFFFFFF);
    c.FillRect({20, 44, 16, 10}, s.addColor, beAdd);
    c.SetClipRect({2, 56, s.clipW, 6});
    c.FillRect({0, 54, 64, 10}, 0xFF808080);
    c.ResetClipRect();
    c.Draw(sheet, 0, 56, 56);
  }

  std::unique_ptr<TDevice> device;
  std::unique_ptr<TImageList> images;
  TImage* sheet = nullptr;
  int cached = -1, fresh = -1;
};

TEST_P(RedrawTest, ChangedCallsRedrawToThePixelsOfAFullDrawing) {
  const RedrawCase& c = GetParam();
  Scene before;
  ASSERT_TRUE(device->RenderToIfChanged(cached, [&] { Draw(before); }, 0));
  const uint64_t count = device->RenderCount(cached);
  Scene after = before;
  c.change(after);
  EXPECT_EQ(device->RenderToIfChanged(cached, [&] { Draw(after); }, 0), c.redrawn);
  EXPECT_EQ(device->RenderCount(cached), count + (c.redrawn ? 1 : 0));
  device->RenderTo(fresh, [&] { Draw(after); }, 0);
  TBitmap got, want;
  ASSERT_TRUE(device->ReadPixels(cached, got));
  ASSERT_TRUE(device->ReadPixels(fresh, want));
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (got.Pixel(x, y) != want.Pixel(x, y) && differing++ == 0) firstX = x, firstY = y;
  EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
}

const RedrawCase kRedrawCases[] = {
    {"nothing changed", [](Scene&) {}, false},
    {"fill moved", [](Scene& s) { s.fillX = 7; }, true},
    {"fill recoloured", [](Scene& s) { s.fillColor = 0xFF20C080; }, true},
    {"glyph changed", [](Scene& s) { s.glyph = 3; }, true},
    {"glyph moved over the stretched picture", [](Scene& s) { s.glyphX = 14, s.glyphY = 16; }, true},
    {"stretched picture changed", [](Scene& s) { s.scaledPattern = 1; }, true},
    {"turned picture turned further", [](Scene& s) { s.angle = 45; }, true},
    {"fill moved under the turned picture", [](Scene& s) { s.fillX = 40, s.fillY = 18; }, true},
    {"fill moved under the stretched picture", [](Scene& s) { s.fillX = 24, s.fillY = 26; }, true},
    {"line moved", [](Scene& s) { s.lineY = 30; }, true},
    {"call added", [](Scene& s) { s.extraFill = true; }, true},
    {"call dropped", [](Scene& s) { s.dropGlyph = true; }, true},
    {"clip changed", [](Scene& s) { s.clipW = 40; }, true},
    {"additive fill changed", [](Scene& s) { s.addColor = 0xFF0000FF; }, true},
    {"whole target changed", [](Scene& s) { s.wash = false; }, true},
};

INSTANTIATE_TEST_SUITE_P(Changes, RedrawTest, ::testing::ValuesIn(kRedrawCases), CaseName());

// Whatever else draws the target, or draws from another target, makes the
// next recording draw it again even when its calls are the same.
TEST_F(RedrawTest, OtherDrawingOrADrawnTargetAlwaysRedraws) {
  Scene s;
  auto draw = [&] { Draw(s); };
  ASSERT_TRUE(device->RenderToIfChanged(cached, draw, 0));
  EXPECT_FALSE(device->RenderToIfChanged(cached, draw, 0));
  device->RenderTo(cached, [&] { device->Canvas().FillRect({0, 0, 64, 64}, 0xFFFFFFFF); }, 0);
  EXPECT_TRUE(device->RenderToIfChanged(cached, draw, 0)) << "drawn by someone else meanwhile";
  EXPECT_FALSE(device->RenderToIfChanged(cached, draw, 0));
  EXPECT_TRUE(device->RenderToIfChanged(cached, draw, 0xFF000000)) << "another clear colour";

  // A list that draws another target: its pixels may have changed.
  auto fromTarget = [&] { device->Canvas().DrawTarget(fresh, {0, 0, 16, 16}); };
  EXPECT_TRUE(device->RenderToIfChanged(cached, fromTarget, 0));
  EXPECT_TRUE(device->RenderToIfChanged(cached, fromTarget, 0));

  // New targets (a resize makes them) start without a drawing.
  device->RemoveAllRenderTargets();
  cached = device->AddRenderTarget(64, 64, TPixelFormat::A8R8G8B8);
  EXPECT_TRUE(device->RenderToIfChanged(cached, draw, 0));
}

// The calls are recorded, not drawn, while the drawing runs: a drawing that
// draws another target for real meanwhile still works, and what the canvas
// filters with afterwards is what the drawing left.
TEST_F(RedrawTest, NestedDrawingAndFilteringOutliveTheRecording) {
  TCanvas& c = device->Canvas();
  ASSERT_TRUE(device->RenderToIfChanged(
      cached,
      [&] {
        c.SetSmoothScaling(true);
        c.FillRect({0, 0, 8, 8}, 0xFFFF0000);
        device->RenderTo(fresh, [&] { c.FillRect({0, 0, 4, 4}, 0xFF00FF00); }, 0);
      },
      0));
  EXPECT_TRUE(c.SmoothScaling());
  EXPECT_FALSE(c.Recording());
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(fresh, out));
  EXPECT_EQ(out.Pixel(1, 1), 0xFF00FF00u);
  ASSERT_TRUE(device->ReadPixels(cached, out));
  EXPECT_EQ(out.Pixel(1, 1), 0xFFFF0000u);
  c.SetSmoothScaling(false);
}

// An image freed and another made (perhaps at the same address) with other
// pixels: the same calls draw other pixels, so the target is drawn again.
TEST_F(RedrawTest, ANewImageUnderTheSameNameRedraws) {
  TImageList list(*device);
  TImage* img = list.AddFromBitmap("pic", Solid(8, 8, 0xFFFF0000), 8, 8, 1);
  auto draw = [&] { device->Canvas().Draw(list.Find("pic"), 0, 0, 0); };
  ASSERT_TRUE(device->RenderToIfChanged(cached, draw, 0));
  const uint64_t id = img->Id();
  list.Clear();
  img = list.AddFromBitmap("pic", Solid(8, 8, 0xFF0000FF), 8, 8, 1);
  EXPECT_NE(img->Id(), id);
  EXPECT_TRUE(device->RenderToIfChanged(cached, draw, 0));
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(cached, out));
  EXPECT_EQ(out.Pixel(2, 2), 0xFF0000FFu);
}

// The parts of a target that may hold pixels: disjoint, holding every pixel
// that is not clear, and leaving out what no call reached; the whole target
// when its drawing is unknown or its clear colour shows.
TEST_F(RedrawTest, DrawnPartsHoldEveryDrawnPixelOnce) {
  Scene s;
  s.wash = false;
  ASSERT_TRUE(device->RenderToIfChanged(cached, [&] { Draw(s); }, 0));
  const std::vector<TRect> parts = device->DrawnParts(cached);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(cached, out));
  int64_t area = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    area += static_cast<int64_t>(parts[i].w) * parts[i].h;
    for (size_t j = i + 1; j < parts.size(); ++j) {
      const TRect& a = parts[i];
      const TRect& b = parts[j];
      EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
          << "parts " << i << " and " << j << " overlap";
    }
  }
  EXPECT_LT(area, 64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      if (out.Pixel(x, y) == 0) continue;
      bool inside = false;
      for (const TRect& r : parts) inside = inside || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
      EXPECT_TRUE(inside) << "pixel " << x << "," << y << " left out";
    }

  // Split into parts of only opaque pixels and the rest, also after only a
  // part was drawn again (most of a large fill made see-through).
  for (TColor big : {TColor{0xFF336699}, TColor{0x80336699}}) {
    device->RenderToIfChanged(
        cached,
        [&] {
          Draw(s);
          device->Canvas().FillRect({0, 16, 48, 16}, 0xFF336699);  // whole opaque tiles
          device->Canvas().FillRect({16, 16, 32, 16}, big);
        },
        0);
    ASSERT_TRUE(device->ReadPixels(cached, out));
    std::vector<TRect> opaque;
    const std::vector<TRect> mixed = device->DrawnParts(cached, &opaque);
    EXPECT_FALSE(opaque.empty());
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        auto in = [&](const std::vector<TRect>& rs) {
          int n = 0;
          for (const TRect& r : rs) n += x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
          return n;
        };
        const int o = in(opaque), m = in(mixed);
        EXPECT_LE(o + m, 1) << "pixel " << x << "," << y << " in two parts";
        if (o) {
          EXPECT_EQ(ColorA(out.Pixel(x, y)), 255) << "pixel " << x << "," << y << " in an opaque part";
        }
        if (out.Pixel(x, y) != 0) {
          EXPECT_EQ(o + m, 1) << "pixel " << x << "," << y << " left out";
        }
      }
  }

  const std::vector<TRect> whole{{0, 0, 64, 64}};
  auto same = [](const std::vector<TRect>& a, const std::vector<TRect>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w || a[i].h != b[i].h) return false;
    return true;
  };
  ASSERT_TRUE(device->RenderToIfChanged(cached, [&] { Draw(s); }, 0xFF000000));
  EXPECT_TRUE(same(device->DrawnParts(cached), whole)) << "an opaque clear colour";
  device->RenderTo(cached, [&] { Draw(s); }, 0);
  EXPECT_TRUE(same(device->DrawnParts(cached), whole)) << "drawn without a record";
  EXPECT_TRUE(device->DrawnParts(99).empty());
}

// Mirrored patterns of a sheet split over several textures come from the
// mirrored copy of their own tile.
TEST(Images, MirroredPatternsOfASplitSheet) {
  auto device = HeadlessDevice(32, 32);
  device->LimitTextureSize(8);
  TImageList images(*device);
  // 4 columns x 2 rows of 4x4 patterns: pattern i is colour i on its left
  // half and white on its right half.
  std::vector<TColor> colors;
  for (int i = 0; i < 8; ++i) colors.push_back(ARGB(255, 0, static_cast<uint8_t>(20 * i + 10), 0));
  TBitmap sheet = Sheet(4, 4, 4, 2, colors);
  for (int y = 0; y < 8; ++y)
    for (int c = 0; c < 4; ++c)
      for (int x = 2; x < 4; ++x) sheet.SetPixel(4 * c + x, y, 0xFFFFFFFF);
  TImage* img = images.AddFromBitmap("split", sheet, 4, 4, 8);
  const int target = device->AddRenderTarget(32, 4, TPixelFormat::A8R8G8B8);
  device->RenderTo(
      target,
      [&] {
        for (int i = 0; i < 8; ++i)
          device->Canvas().Draw(img, i, static_cast<float>(4 * i), 0, clWhite, beNormal, 1, 1, true);
      },
      0);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(target, out));
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(out.Pixel(4 * i, 1), 0xFFFFFFFFu) << "pattern " << i << ": white on the left";
    EXPECT_EQ(out.Pixel(4 * i + 3, 1), colors[static_cast<size_t>(i)]) << "pattern " << i;
  }
}

}  // namespace
