/*
 * Checks the window shell's rules: the client-area clamp, the polled window timer, the splash
 * sequence and the frame cap by speed, then TMain itself in the MainWindow fixture. The fixture
 * resets the game state and globals before each test and points UserDir at a temporary folder, so
 * each TMain starts alike. The TMain tests call its handlers directly (ProcessEvent, OnClose,
 * OnResize, HandleWindowEvent, RunFrame) and read the results from globals such as GameState,
 * ScreenTilesX, CurrentZoom and SplashIndex. Timers and the splash take the current time in
 * milliseconds as an argument, so the tests step time by hand.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "core/datetime.h"

namespace {

// Each case is a requested size and the expected client size; each side is raised to its minimum
// on its own, so 1920x700 keeps its width but becomes 768 high, and 0x0 gives exactly 1024x768.
TEST(Window, ClientAreaNeverBelow1024x768) {
  const struct {
    int w, h, cw, ch;
  } cases[] = {{800, 600, 1024, 768},
               {1024, 768, 1024, 768},
               {1920, 700, 1920, 768},
               {900, 1200, 1024, 1200},
               {0, 0, 1024, 768}};
  for (const auto& c : cases) {
    const TClientSize s = ClampClientSize(c.w, c.h);
    EXPECT_EQ(s.width, c.cw) << c.w << "x" << c.h;
    EXPECT_EQ(s.height, c.ch) << c.w << "x" << c.h;
  }
}

TEST(Window, TimerFiresAfterItsIntervalWhileEnabled) {
  // Interval 1000 ms, created disabled, so polls do nothing until SetEnabled starts the count.
  TWindowTimer t(1000, false);
  int ticks = 0;
  t.onTick = [&] { ++ticks; };
  t.Poll(5000);
  EXPECT_EQ(ticks, 0) << "disabled";
  t.SetEnabled(true, 5000);
  // Enabled at 5000, the first tick is due at 6000, so 5999 is one millisecond short.
  t.Poll(5999);
  EXPECT_EQ(ticks, 0);
  t.Poll(6000);
  EXPECT_EQ(ticks, 1);
  // The interval restarts from the tick at 6000, so 6500 is too early and 7000 fires the second
  // tick.
  t.Poll(6500);
  EXPECT_EQ(ticks, 1);
  t.Poll(7000);
  EXPECT_EQ(ticks, 2);
  // A timer that disables itself on its tick fires once (the wait timer).
  TWindowTimer once(1000, false);
  int onceTicks = 0;
  once.onTick = [&] {
    ++onceTicks;
    // Disabling from inside onTick stops the timer for good: of the hundred polls over ten seconds
    // only one ticks.
    once.SetEnabled(false, 0);
  };
  once.SetEnabled(true, 0);
  for (double ms = 0; ms < 10000; ms += 100) once.Poll(ms);
  EXPECT_EQ(onceTicks, 1);
}

// Each picture is shown for 15000 ms counted from when it appeared, and Advance restarts that
// count.
TEST(Splash, PicturesFollowEvery15SecondsOrOnAClick) {
  SplashImages = {"splash-a", "splash-b", "splash-c"};
  TSplashSequence splash;
  splash.Start(0);
  EXPECT_EQ(SplashIndex, 0);
  EXPECT_TRUE(splash.Running());
  splash.Poll(14999);
  EXPECT_EQ(SplashIndex, 0);
  splash.Poll(15000);
  EXPECT_EQ(SplashIndex, 1);
  splash.Advance(16000);  // a click
  EXPECT_EQ(SplashIndex, 2);
  // Advanced at 16000, the third picture runs until 31000.
  splash.Poll(30000);
  EXPECT_EQ(SplashIndex, 2) << "the clicked picture gets its full time";
  splash.Poll(31000);
  // Past the last picture the index is -1 and the sequence is no longer running.
  EXPECT_EQ(SplashIndex, -1);
  EXPECT_FALSE(splash.Running());
  SplashImages.clear();
}

TEST(Splash, NoPicturesNoSplash) {
  SplashImages.clear();
  TSplashSequence splash;
  // With an empty picture list Start ends the sequence at once.
  splash.Start(0);
  EXPECT_EQ(SplashIndex, -1);
  EXPECT_FALSE(splash.Running());
}

}  // namespace

#include <memory>
#include <string>
#include <vector>

#include "core/game_hold.h"
#include "platform/device.h"
#include "platform/timer.h"
#include "shell/main_loop.h"
#include "sim/sim_notify.h"
#include "world/world_notify.h"
#include "world/zoo_clock.h"

namespace {

class MainWindow : public testing::Test {
 protected:
  // State is reset before the globals are set up, then UserDir is set for the TMain instances
  // below.
  void SetUp() override {
    ResetGameStateForStartup();
    InitGlobals();
    UserDir = "/tmp/faunora-window-test/";
  }
};

TEST(FrameCap, BySpeed) {
  // Worked values: speed 1 caps at 30 frames, 5 at 35, 50 at 60.
  EXPECT_EQ(FrameCapForSpeed(1), 30);
  EXPECT_EQ(FrameCapForSpeed(5), 35);
  EXPECT_EQ(FrameCapForSpeed(50), 60);
}

TEST_F(MainWindow, TheWindowInstallsTheGamesNoticesForItsLifetime) {
  EXPECT_FALSE(SimNotifyInstalled());
  EXPECT_FALSE(WorldNotifyInstalled());
  {
    TMain main;
    EXPECT_TRUE(SimNotifyInstalled());
    EXPECT_TRUE(WorldNotifyInstalled());
  }
  EXPECT_FALSE(SimNotifyInstalled());
  EXPECT_FALSE(WorldNotifyInstalled());
}

TEST_F(MainWindow, ProcessEventsRunOnlyWhenNothingHoldsTheGame) {
  TMain main;
  GameState.running = 1;
  GameState.speed = 5;
  GameState.gameTime = 41275.5;
  GameState.lastDayClose = GameState.lastZooOpen = GameState.lastGatesClosed = GameState.gameTime;
  GameState.statsDay = 2;
  // Each hold is checked in turn on the same TMain: no time passes while held, and time moves once
  // the hold is gone.
  for (THold h : {THold::MainMenu, THold::Confirmation, THold::MessageBox, THold::StoryWindow,
                  THold::DailyReport}) {
    const TDateTime before = GameState.gameTime;
    {
      // TGameHold lives only in this block, so it is lifted before the ProcessEvent that follows.
      TGameHold hold(h);
      main.ProcessEvent();
      EXPECT_EQ(GameState.gameTime, before) << "hold " << static_cast<int>(h);
    }
    main.ProcessEvent();
    EXPECT_GT(GameState.gameTime, before) << "after hold " << static_cast<int>(h);
  }
}

TEST_F(MainWindow, TheDayCloseDrawsItsFrameWithoutProcessSteps) {
  TMain main;
  GameState.running = 1;
  GameState.speed = 1;
  // At 20:00 with the last close at 20:00 the day before, one ProcessStep reaches the day close:
  // it records the close, stops the frame timer and starts the wait timer.
  GameState.gameTime = EncodeDateTime(2013, 3, 5, 20, 0);
  GameState.statsDay = static_cast<uint16_t>(DayOfTheWeek(GameState.gameTime));
  GameState.lastDayClose = EncodeDateTime(2013, 3, 4, 20, 0);
  main.FrameTimer().SetEnabled(true);
  ProcessStep();
  EXPECT_EQ(GameState.lastDayClose, GameState.gameTime);
  EXPECT_FALSE(main.FrameTimer().Enabled()) << "frames wait a second after the close";
  EXPECT_TRUE(main.WaitTimer().Enabled());
}

TEST_F(MainWindow, ClosingEndsTheGameOnce) {
  // Both quit paths are checked, each with a fresh TMain and a game in progress.
  for (bool fromMenu : {false, true}) {
    GameInProgress = true;
    TMain main;
    if (fromMenu)
      main.QuitConfirmed();
    else
      main.OnClose();
    EXPECT_TRUE(main.Quitting());
    main.OnClose();  // a second close changes nothing
    EXPECT_TRUE(main.Quitting());
  }
  GameInProgress = false;
}

TEST_F(MainWindow, ResizeKeepsTheClientAreaAtLeast1024x768) {
  auto device = std::make_unique<plat::TDevice>();
  std::string error;
  ASSERT_TRUE(device->CreateHeadless(1280, 900, error)) << error;
  TMain main;
  main.AttachDevice(std::move(device));
  // Below the minimum both sides are raised; at 1000x1000 only the width is.
  main.OnResize(800, 600);
  EXPECT_EQ(main.Device()->Width(), 1024);
  EXPECT_EQ(main.Device()->Height(), 768);
  main.OnResize(1000, 1000);
  EXPECT_EQ(main.Device()->Width(), 1024);
  EXPECT_EQ(main.Device()->Height(), 1000);
  // Tile counts from the clamped size: 1024/64+1 = 17 and 1000/64+1 = 16.
  EXPECT_EQ(ScreenTilesX, 1024 / 64 + 1);
  EXPECT_EQ(ScreenTilesY, 1000 / 64 + 1);
  EXPECT_EQ(ClientWidth, 1024);
  EXPECT_EQ(ClientHeight, 1000);
}

// The window takes its tile counts from its new size, so the zoom steps after
// a resize recentre by the window the player sees: each step adds
// (tiles / old zoom - tiles) / 2 world pixels, and the wheel still zooms by 40
// thousandths, jumped at once.
TEST_F(MainWindow, ZoomStepsAfterAResizeUseTheNewTileCounts) {
  auto device = std::make_unique<plat::TDevice>();
  std::string error;
  ASSERT_TRUE(device->CreateHeadless(1024, 768, error)) << error;
  TMain main;
  main.AttachDevice(std::move(device));
  ResetInputState();
  SetView(1000, 1000);

  // The player drags the window larger; the window tells the game.
  main.Device()->Resize(1600, 1000);
  plat::TEvent resize;
  resize.type = plat::TEventType::WindowResized;
  resize.width = 1600;
  resize.height = 1000;
  // The resize event is what updates the tile counts: 1600/64+1 = 26 and 1000/64+1 = 16.
  main.HandleWindowEvent(resize);
  ASSERT_EQ(ScreenTilesX, 1600 / 64 + 1);
  ASSERT_EQ(ScreenTilesY, 1000 / 64 + 1);

  plat::TEvent wheel;
  wheel.type = plat::TEventType::MouseWheel;
  // One wheel event with -120 lowers the zoom by 0.04.
  wheel.wheelDelta = -120;
  struct Step {
    float zoom;
    float viewX, viewY;
  };
  // With sx = 26 and sy = 16, the second step puts viewX at 1000 + (26/0.96 - 26)/2 ≈ 1000.54 and
  // viewY at 1000 + (16/0.96 - 16)/2 ≈ 1000.33.
  const float sx = 1600 / 64 + 1, sy = 1000 / 64 + 1;
  // From zoom 1 the first step adds nothing; the next ones add a little,
  // counted from the snapped view origin.
  const Step steps[] = {
      {0.96f, 1000, 1000},
      {0.92f, 1000 + (sx / 0.96f - sx) / 2, 1000 + (sy / 0.96f - sy) / 2},
      {0.88f, 1000 + (sx / 0.92f - sx) / 2, 1000 + (sy / 0.92f - sy) / 2},
  };
  for (const Step& s : steps) {
    main.HandleWindowEvent(wheel);
    main.RunFrame();
    EXPECT_FLOAT_EQ(CurrentZoom, s.zoom);
    EXPECT_FLOAT_EQ(ViewXf, s.viewX) << s.zoom;
    EXPECT_FLOAT_EQ(ViewYf, s.viewY) << s.zoom;
    // The integer view stays at 1000 in every step: each float offset is counted from this snapped
    // origin, not added to the previous step's.
    EXPECT_EQ(ViewX, 1000);
    EXPECT_EQ(ViewY, 1000);
  }
  ResetInputState();
}

TEST_F(MainWindow, ClickDuringTheSplashOnlyAdvancesIt) {
  SplashImages = {"splash-a", "splash-b"};
  TMain main;
  main.Splash().Start(main.NowMs());
  // A right press reaching the map starts dragging the view.
  plat::TEvent down;
  down.type = plat::TEventType::MouseDown;
  down.button = plat::mbRight;
  // Cleared first so the later check cannot see a drag left by an earlier test.
  Dragging = false;
  main.HandleWindowEvent(down);
  EXPECT_EQ(SplashIndex, 1);
  EXPECT_FALSE(Dragging);
  // The second press leaves the last picture and ends the splash; only the third press reaches the
  // map.
  main.HandleWindowEvent(down);
  EXPECT_EQ(SplashIndex, -1);
  EXPECT_FALSE(Dragging);
  main.HandleWindowEvent(down);
  EXPECT_TRUE(Dragging) << "after the splash clicks reach the game";
  Dragging = false;
  SplashImages.clear();
}

}  // namespace
