// Composition of the four layers by time of day, read back from the software
// renderer, and the colour rules behind it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/datetime.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/sprite_base.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "shell/render.h"

namespace {

using plat::TColor;

struct TimeCase {
  int hour, minute;
  bool fill;
  TColor tint;         // both layer tints
  TColor layerColor;   // the vertex colour of the two map layers
  TColor darkFillRgb;  // the multiply colour's channels (alpha ignored), when filled
};

class TimeOfDayTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeOfDayTest, TintsAndDarkening) {
  const TimeCase& c = GetParam();
  DarkAlpha = 0;
  DarkColor = 0;
  const bool fill = ApplyTimeOfDay(c.hour, c.minute);
  EXPECT_EQ(fill, c.fill);
  EXPECT_EQ(GroundTint, c.tint);
  EXPECT_EQ(SpriteTint, c.tint);
  EXPECT_EQ(LayerColor(GroundTint), c.layerColor);
  if (c.fill) {
    EXPECT_EQ(DarkFillColor() & 0xFFFFFF, c.darkFillRgb);
  }
}

INSTANTIATE_TEST_SUITE_P(Clock, TimeOfDayTest,
                         ::testing::Values(
                             // By day the layers keep alpha 255 and channels (255, 255, 254).
                             TimeCase{12, 0, false, 0x00FFFFFF, 0xFFFFFFFE, 0},
                             TimeCase{6, 0, false, 0x00FFFFFF, 0xFFFFFFFE, 0},
                             // Dusk: the fill alone; at 18:59 it multiplies by (137, 137, 254).
                             TimeCase{18, 59, true, 0x00FFFFFF, 0xFFFFFFFE, 0x8989FE},
                             TimeCase{18, 0, true, 0x00FFFFFF, 0xFFFFFFFE, 0xFFFFFE},
                             // 19:30 on the way down.
                             TimeCase{19, 30, true, 0xFFC3C3C3, 0xFEC3C3C2, 0xA7A7C2},
                             // Night: alpha 254, channels (137, 137, 136), multiplied by (196, 196, 136).
                             TimeCase{22, 0, true, 0xFF898989, 0xFE898988, 0xC4C488},
                             TimeCase{4, 59, true, 0xFF898989, 0xFE898988, 0xC4C488},
                             // Dawn at 05:30.
                             TimeCase{5, 30, true, 0xFFC2C2C2, 0xFEC2C2C1, 0xE2E2C4}));

TEST(PulseTest, SwingsBetween140And240) {
  PulseValue = 140;
  PulseDown = false;
  int lo = 255, hi = 0;
  for (int i = 0; i < 60; ++i) {
    AdvancePulse();
    lo = std::min<int>(lo, PulseValue);
    hi = std::max<int>(hi, PulseValue);
  }
  EXPECT_EQ(lo, 140);
  EXPECT_EQ(hi, 240);
  // The ghost colour: alpha one above the pulse (the sum carries), channels (255, 255, 254).
  PulseValue = 200;
  EXPECT_EQ(PulseColor(), 0xC9FFFFFEu);
}

// Layers filled with known colours, then composed at a time of day.
class ComposeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(device.CreateHeadless(64, 48, error)) << error;
    CurrentZoom = 1.0f;
    CreateRenderTargets(device);
    ASSERT_EQ(device.RenderTargetCount(), 4);
  }

  // Ground white, sprites empty but one grey pixel block, overlay empty, GUI
  // one opaque red block at the right.
  void FillLayers() {
    device.RenderTo(
        kTargetGround, [] {}, 0xFFFFFFFF);
    // The sprite layer starts from the ground, then the sprites go on it.
    SpriteEngine = nullptr;
    RenderSpriteLayer(device);
    device.RenderTo(
        kTargetSprites,
        [&] {
          device.Canvas().FillRect({0, 0, 8, 8}, 0xFF808080);
        },
        0, false);
    device.RenderTo(
        kTargetOverlay, [] {}, 0);
    device.RenderTo(
        kTargetGui,
        [&] {
          device.Canvas().FillRect({48, 0, 16, 16}, 0xFFFF0000);
        },
        0);
  }

  TColor Pixel(int x, int y) {
    plat::TBitmap bmp;
    EXPECT_TRUE(device.ReadPixels(-1, bmp));
    return bmp.Pixel(x, y);
  }

  void ComposeAt(int hour, int minute) {
    GameState.gameTime = EncodeDateTime(2013, 1, 1, hour, minute);
    DarkAlpha = 0;
    FillLayers();
    ComposeLayers(device);
  }

  plat::TDevice device;
};

void ExpectRgbNear(TColor c, int r, int g, int b, const char* what) {
  EXPECT_NEAR(plat::ColorR(c), r, 2) << what;
  EXPECT_NEAR(plat::ColorG(c), g, 2) << what;
  EXPECT_NEAR(plat::ColorB(c), b, 2) << what;
}

TEST_F(ComposeTest, NoonShowsTheLayersUntinted) {
  ComposeAt(12, 0);
  ExpectRgbNear(Pixel(30, 30), 255, 255, 254, "ground");
  ExpectRgbNear(Pixel(2, 2), 128, 128, 128, "sprite over ground");
  ExpectRgbNear(Pixel(56, 4), 255, 0, 0, "GUI");
}

TEST_F(ComposeTest, DuskMultipliesTheMapButNotTheGui) {
  ComposeAt(18, 59);
  ExpectRgbNear(Pixel(30, 30), 137, 137, 253, "ground at 18:59");
  ExpectRgbNear(Pixel(56, 4), 255, 0, 0, "GUI keeps its colour");
}

TEST_F(ComposeTest, NightTintsAndDarkensTheMap) {
  ComposeAt(22, 0);
  // White x (137, 137, 136) at alpha 254 over black, then x (196, 196, 136) / 255.
  const TColor ground = Pixel(30, 30);
  ExpectRgbNear(ground, 105, 105, 72, "ground at night");
  ExpectRgbNear(Pixel(56, 4), 255, 0, 0, "GUI keeps its colour");
}

TEST_F(ComposeTest, MapLayersFollowTheZoom) {
  CurrentZoom = 0.5f;
  CreateRenderTargets(device);
  // At one half the map is drawn at the window's size, each sprite scaled.
  EXPECT_EQ(device.RenderTargetSize(kTargetGround).x, 64);
  EXPECT_EQ(device.RenderTargetSize(kTargetSprites).y, 48);
  // The overlay and the GUI stay at the client size, so they stay sharp.
  EXPECT_EQ(device.RenderTargetSize(kTargetOverlay).x, 64);
  EXPECT_EQ(device.RenderTargetSize(kTargetGui).y, 48);
  EXPECT_EQ(MapLayerSize(1024, 0.95f), 1078);
  EXPECT_EQ(MapLayerSize(1024, 0.5f), 1024);
  EXPECT_EQ(MapLayerSize(1024, 1.0f), 1024);
  // The ground still covers the whole window.
  ComposeAt(12, 0);
  ExpectRgbNear(Pixel(63, 47), 255, 255, 254, "bottom-right corner");
  CurrentZoom = 1.0f;
}

// The composed map at every zoom: the window starts from a colour no layer
// has, so a part the map layer does not cover shows; every map pixel must be
// exactly the layer colour times the darkening (white ground) or a known
// fraction of it (the grey sprite block), and the GUI keeps its own colour.
struct ComposedColours {
  float zoom;
  int hour, minute;
  TColor ground, sprite;  // RGB of the white ground and of the 128-grey block
};

class ComposedColourTest : public ComposeTest, public ::testing::WithParamInterface<ComposedColours> {};

TEST_P(ComposedColourTest, MapPixelsFollowTheClockExactly) {
  const ComposedColours& c = GetParam();
  CurrentZoom = c.zoom;
  CreateRenderTargets(device);
  device.RenderBackBuffer(nullptr, 0xFFFF00FF);
  ComposeAt(c.hour, c.minute);
  CurrentZoom = 1.0f;
  plat::TBitmap bmp;
  ASSERT_TRUE(device.ReadPixels(-1, bmp));
  EXPECT_EQ(bmp.Pixel(1, 1) & 0xFFFFFF, c.sprite);
  EXPECT_EQ(bmp.Pixel(56, 4) & 0xFFFFFF, 0xFF0000u) << "GUI";
  int wrong = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool spriteOrEdge = x < 8 && y < 8;
      const bool gui = x >= 48 && y < 16;
      if (!spriteOrEdge && !gui && (bmp.Pixel(x, y) & 0xFFFFFF) != c.ground) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "map pixels other than the ground colour";
}

INSTANTIATE_TEST_SUITE_P(ZoomAndClock, ComposedColourTest,
                         ::testing::Values(ComposedColours{1.0f, 12, 0, 0xFFFFFE, 0x80807F},
                                           ComposedColours{0.5f, 12, 0, 0xFFFFFE, 0x80807F},
                                           ComposedColours{0.75f, 12, 0, 0xFFFFFE, 0x80807F},
                                           ComposedColours{1.0f, 18, 59, 0x8989FD, 0x44447E},
                                           ComposedColours{0.5f, 18, 59, 0x8989FD, 0x44447E},
                                           ComposedColours{1.0f, 22, 0, 0x696949, 0x343424},
                                           ComposedColours{0.5f, 22, 0, 0x696949, 0x343424},
                                           ComposedColours{0.75f, 22, 0, 0x696949, 0x343424},
                                           ComposedColours{1.0f, 5, 30, 0xACAC94, 0x56564A},
                                           ComposedColours{0.5f, 5, 30, 0xACAC94, 0x56564A}));

TEST(ScreenshotTest, FolderFollowsThePicturesSetting) {
  const std::string tmp = ::testing::TempDir();
  setenv("XDG_PICTURES_DIR", tmp.c_str(), 1);
  EXPECT_EQ(ScreenshotFolder(), tmp + (tmp.back() == '/' ? "" : "/"));
  // A relative or missing folder is not used.
  setenv("XDG_PICTURES_DIR", "relative/pics", 1);
  EXPECT_NE(ScreenshotFolder(), "relative/pics/");
  unsetenv("XDG_PICTURES_DIR");
}

TEST(ScreenshotTest, SavesTheComposedFrame) {
  plat::TDevice device;
  std::string error;
  ASSERT_TRUE(device.CreateHeadless(32, 24, error)) << error;
  const std::string tmp = ::testing::TempDir() + "shots";
  std::filesystem::create_directories(tmp);
  setenv("XDG_PICTURES_DIR", tmp.c_str(), 1);
  device.RenderBackBuffer([] {}, 0xFF336699);
  const std::string a = SaveScreenshot(device, error);
  const std::string b = SaveScreenshot(device, error);
  unsetenv("XDG_PICTURES_DIR");
  ASSERT_FALSE(a.empty()) << error;
  EXPECT_NE(a, b) << "a second shot in the same second gets its own name";
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_EQ(a.rfind(tmp, 0), 0u);
}

}  // namespace
