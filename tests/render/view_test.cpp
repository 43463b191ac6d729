// View origin alignment and the zoom limits of the wheel, the buttons and the pinch.
#include <gtest/gtest.h>

#include <vector>

#include "core/globals.h"
#include "core/map.h"
#include "core/markers.h"
#include "core/sprite_base.h"
#include "platform/sprites.h"
#include "platform/events.h"
#include "shell/input.h"
#include "shell/render.h"
#include "sim/zoo_object.h"

namespace {

// Every test starts from the same globals: view and tool state reset, origin (0, 0) and a 17 x 13
// tile screen.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetViewAndToolGlobals();
    ResetInputState();
    ViewX = ViewY = 0;
    ScreenTilesX = 17;
    ScreenTilesY = 13;
  }
};

TEST_F(ViewTest, OriginStaysOnMultiplesOfFour) {
  struct Case {
    float x, y;
    int vx, vy;
  };
  // Rounded to the nearest (ties to even), then divided by 4 towards zero.
  for (const Case c : {Case{0, 0, 0, 0}, Case{5.4f, 7.6f, 4, 8}, Case{3.5f, 2.5f, 4, 0}, Case{-5, -3, -4, 0},
                       Case{-7.9f, -8, -8, -8}, Case{1001, 2047, 1000, 2044}}) {
    // Traced: 5.4 rounds to 5, 5 / 4 = 1, so 4; 3.5 rounds to 4 and 2.5 to 2, giving 4 and 0; -5 /
    // 4 is -1 towards zero, so -4; -7.9 becomes -8. The float copies keep the unrounded input.
    SetView(c.x, c.y);
    EXPECT_EQ(ViewX, c.vx) << c.x;
    EXPECT_EQ(ViewY, c.vy) << c.y;
    EXPECT_EQ(ViewXf, c.x);
    EXPECT_EQ(ViewYf, c.y);
  }
}

TEST_F(ViewTest, OnlyARealMoveDirtiesTheGround) {
  SetView(100, 100);
  BackgroundDirty = false;
  // 101 and 102 still give the origin (100, 100), so the ground stays clean; 104 changes ViewX and
  // dirties it.
  SetView(101, 102);
  EXPECT_FALSE(BackgroundDirty) << "same multiple of 4";
  SetView(104, 102);
  EXPECT_TRUE(BackgroundDirty);
}

TEST_F(ViewTest, ZoomStaysBetweenHalfAndOne) {
  struct Case {
    float current;
    bool in;
    plat::TShiftState shift;
    int step;
    float target;
  };
  // A step of 1 moves the zoom by 0.04 (0.9 to 0.94, 0.7 to 0.66), clamped to 1.0 and 0.5. With
  // ssTouch the step counts in thousandths: 0.7 - 100 / 1000 = 0.6, and 0.7 + 0.5 is clamped to
  // 1.0.
  for (const Case c :
       {Case{0.98f, true, 0, 1, 1.0f}, Case{0.9f, true, 0, 1, 0.94f}, Case{0.52f, false, 0, 1, 0.5f},
        Case{0.7f, false, 0, 1, 0.66f}, Case{0.7f, false, plat::ssTouch, 100, 0.6f},
        Case{0.7f, true, plat::ssTouch, 500, 1.0f}}) {
    CurrentZoom = c.current;
    ZoomStep = c.step;
    if (c.in)
      ZoomIn(c.shift);
    else
      ZoomOut(c.shift);
    EXPECT_NEAR(TargetZoom, c.target, 1e-5) << c.current << (c.in ? " in" : " out");
  }
}

TEST_F(ViewTest, WheelZoomsByFortyThousandthsAndOnlyOncePerEvent) {
  CurrentZoom = 0.8f;
  plat::TEvent e;
  e.type = plat::TEventType::MouseWheel;
  e.wheelDelta = -120;
  // A wheel of -120 from 0.8 gives 0.76. DispatchInput marks the event handled, so calling
  // MapWheel again for it changes nothing.
  DispatchInput(e);
  EXPECT_NEAR(TargetZoom, 0.76f, 1e-5);
  EXPECT_TRUE(EventHandled);
  MapWheel(-120, 0);  // the same event again: already handled
  EXPECT_NEAR(TargetZoom, 0.76f, 1e-5);
}

TEST_F(ViewTest, PinchZoomsByTheFingerDistance) {
  CurrentZoom = 0.8f;
  // The first pinch only records the distance. From 300 to 350 the delta is 50, so 0.8 + 0.05 =
  // 0.85; from 350 to 250 it is -100, so 0.8 - 0.1 = 0.7, taken from CurrentZoom, not from the
  // previous target.
  MapPinch(300, true);
  EXPECT_EQ(LastPinchDistance, 300);
  MapPinch(350, false);
  EXPECT_NEAR(TargetZoom, 0.85f, 1e-5) << "a touch step keeps |delta| thousandths";
  EXPECT_EQ(ZoomStep, 50);
  MapPinch(250, false);
  EXPECT_NEAR(TargetZoom, 0.7f, 1e-5);
}

TEST_F(ViewTest, ApproachMovesByAtMostOneTwentiethAndRecentres) {
  CurrentZoom = 1.0f;
  TargetZoom = 0.5f;
  SetView(1000, 1000);
  int frames = 0;
  while (ApproachZoom()) ++frames;
  // From 1.0 to 0.5 at most 0.05 a call takes 10 calls; ApproachZoom returns false once the target
  // is reached.
  EXPECT_EQ(frames, 10);
  EXPECT_FLOAT_EQ(CurrentZoom, 0.5f);
  EXPECT_EQ(ViewX % 4, 0);
  EXPECT_EQ(ViewY % 4, 0);
  // Each step adds (tiles / old zoom - tiles) / 2 world pixels: a few pixels, not a screen.
  EXPECT_GT(ViewX, 1000);
  EXPECT_LT(ViewX, 1000 + 10 * 17);
  // A small difference is jumped at once.
  TargetZoom = 0.53f;
  EXPECT_TRUE(ApproachZoom());
  EXPECT_FLOAT_EQ(CurrentZoom, 0.53f);
  EXPECT_FALSE(ApproachZoom());
}

TEST_F(ViewTest, DragScrollsByTheMouseOverTheZoom) {
  CurrentZoom = 0.5f;
  SetView(400, 400);
  MouseX = 100;
  MouseY = 100;
  // The right button starts a drag. The mouse then moves by (-10, +20), and the view moves by
  // minus that over the zoom: 400 + 10 / 0.5 = 420 and 400 - 20 / 0.5 = 360. The drag start
  // follows the mouse, so the next scroll is relative to it.
  MapMouseDown(100, 100, plat::mbRight, 0);
  EXPECT_TRUE(Dragging);
  MouseX = 90;
  MouseY = 120;
  ScrollByDrag();
  EXPECT_FLOAT_EQ(ViewXf, 420);
  EXPECT_FLOAT_EQ(ViewYf, 360);
  EXPECT_EQ(DragStartX, 90);
  MapMouseUp(90, 120, plat::mbRight, 0);
  EXPECT_FALSE(Dragging);
  EXPECT_TRUE(HoverFreeze) << "the ghost stays put after a drag";
}

TEST_F(ViewTest, ResetClearsTools) {
  PlaceObjectNum = 3;
  SoilTypeName = "Asia";
  FenceNum = 2;
  WaterMode = BulldozeCages = true;
  CurrentZoom = TargetZoom = 0.6f;
  TargetCellX = 5;
  // Besides the tools, ResetInputState sets the zoom back to 1 with step 1, clears the target and
  // ends the game in progress.
  ResetInputState();
  EXPECT_EQ(PlaceObjectNum, -1);
  EXPECT_TRUE(SoilTypeName.empty());
  EXPECT_EQ(FenceNum, -1);
  EXPECT_FALSE(WaterMode || BulldozeCages);
  EXPECT_EQ(CurrentZoom, 1.0f);
  EXPECT_EQ(TargetZoom, 1.0f);
  EXPECT_EQ(ZoomStep, 1);
  EXPECT_EQ(TargetCellX, -1);
  EXPECT_FALSE(GameInProgress);
}

}  // namespace

namespace {

// Times are TDateTime days, so one second is 1 / 86400. Fading needs an object being placed, a
// blink start and a marked cell, and begins 1.5 s after the start. Each call takes 10 off the
// alpha down to 100: 200 falls to 100 after ten calls. With nothing placed the alpha returns to
// 200.
TEST(MarkerFadeTest, FadesWhilePlacingAfterOneAndAHalfSeconds) {
  ResetViewAndToolGlobals();
  // One marked cell with an overlay sprite.
  SizeMap(3, 3);
  TMarkerList markers;
  MarkerList = &markers;
  plat::TSpriteEngine engine(nullptr, nullptr);
  auto* sprite = new TBaseSprite(&engine);
  ZooMap[1][2].MarkerObject[0] = sprite;
  const TDateTime t0 = 45000.5;
  const double second = 1.0 / 86400.0;
  PlaceObjectNum = 4;
  MarkerBlinkStart = t0;
  MarkerAlpha = 200;
  FadeMarkers(t0 + 1.6 * second);
  EXPECT_EQ(MarkerAlpha, 200) << "nothing marked: nothing fades";
  markers.Add(1, 2);
  FadeMarkers(t0 + 1.4 * second);
  EXPECT_EQ(MarkerAlpha, 200);
  FadeMarkers(t0 + 1.6 * second);
  EXPECT_EQ(MarkerAlpha, 190) << "ten less a frame";
  EXPECT_EQ(sprite->Alpha, 190) << "the marked cells' sprites take it";
  for (int i = 0; i < 15; ++i) FadeMarkers(t0 + 1.6 * second);
  EXPECT_EQ(MarkerAlpha, 100) << "never below 100";
  // Nothing placed or moved: back to 200.
  PlaceObjectNum = -1;
  FadeMarkers(t0 + 2 * second);
  EXPECT_EQ(MarkerAlpha, 200);
  // No fade start: nothing happens.
  PlaceObjectNum = 4;
  MarkerBlinkStart = 0;
  MarkerAlpha = 150;
  FadeMarkers(t0 + 9 * second);
  EXPECT_EQ(MarkerAlpha, 150);
  PlaceObjectNum = -1;
  ZooMap[1][2].MarkerObject[0] = nullptr;
  MarkerList = nullptr;
  FreeMap();
}

// The hovered object is tinted (255, 120, 120), and the one hovered before gets green 255 back.
// The list is cleared and the global unset at the end, so no global is left pointing at the
// objects on this test's stack.
TEST(HoverTintTest, NewObjectRedOldOneRestored) {
  ResetViewAndToolGlobals();
  TZooObjectList list;
  ZooObjectList = &list;
  TZooObject a(nullptr, false), b(nullptr, false);
  list.Add(&a);
  list.Add(&b);
  SetHoverZooObject(&a);
  EXPECT_EQ(a.Red, 255);
  EXPECT_EQ(a.Green, 120);
  EXPECT_EQ(a.Blue, 120);
  SetHoverZooObject(&b);
  EXPECT_EQ(a.Green, 255);
  EXPECT_EQ(b.Green, 120);
  SetHoverZooObject(nullptr);
  EXPECT_EQ(b.Green, 255);
  EXPECT_EQ(HoverZooObject, nullptr);
  list.Clear();
  ZooObjectList = nullptr;
}

}  // namespace
