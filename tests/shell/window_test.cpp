#include <gtest/gtest.h>

#include "core/globals.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/input.h"
#include "shell/resources.h"

namespace {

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
  TWindowTimer t(1000, false);
  int ticks = 0;
  t.onTick = [&] { ++ticks; };
  t.Poll(5000);
  EXPECT_EQ(ticks, 0) << "disabled";
  t.SetEnabled(true, 5000);
  t.Poll(5999);
  EXPECT_EQ(ticks, 0);
  t.Poll(6000);
  EXPECT_EQ(ticks, 1);
  t.Poll(6500);
  EXPECT_EQ(ticks, 1);
  t.Poll(7000);
  EXPECT_EQ(ticks, 2);
  // A timer that disables itself on its tick fires once (the wait timer).
  TWindowTimer once(1000, false);
  int onceTicks = 0;
  once.onTick = [&] {
    ++onceTicks;
    once.SetEnabled(false, 0);
  };
  once.SetEnabled(true, 0);
  for (double ms = 0; ms < 10000; ms += 100) once.Poll(ms);
  EXPECT_EQ(onceTicks, 1);
}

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
  splash.Poll(30000);
  EXPECT_EQ(SplashIndex, 2) << "the clicked picture gets its full time";
  splash.Poll(31000);
  EXPECT_EQ(SplashIndex, -1);
  EXPECT_FALSE(splash.Running());
  SplashImages.clear();
}

TEST(Splash, NoPicturesNoSplash) {
  SplashImages.clear();
  TSplashSequence splash;
  splash.Start(0);
  EXPECT_EQ(SplashIndex, -1);
  EXPECT_FALSE(splash.Running());
}

}  // namespace

#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "shell/main_hooks.h"

namespace {

class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    MainHooks = TMainHooks{};
    ResetGameStateForStartup();
    InitGlobals();
    UserDir = "/tmp/faunora-window-test/";
  }
  void TearDown() override { MainHooks = TMainHooks{}; }
};

TEST_F(MainWindow, FrameRunsTheModalChecksOnlyWhenNothingIsOpen) {
  struct Case {
    bool menu, modal, moving, inProgress, welcome;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {true, false, false, true, true, {}},
      {false,
       false,
       false,
       true,
       false,
       {"hud", "figures", "layers", "buttons", "mission", "events", "flash", "research"}},
      {false,
       false,
       false,
       true,
       true,
       {"hud", "figures", "layers", "buttons", "mission", "events", "closure", "flash", "research"}},
      {false,
       false,
       false,
       false,
       true,
       {"hud", "figures", "layers", "buttons", "mission", "events", "menu", "flash", "research"}},
      {false, true, false, true, true, {"hud", "figures", "layers", "flash", "research"}},
      {false, false, true, true, true, {"hud", "figures", "layers", "flash", "research"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> calls;
    auto log = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
    MainHooks.mainMenuOpen = [&] { return c.menu; };
    MainHooks.modalOpen = [&] { return c.modal; };
    MainHooks.fadeMarkers = log("hud");
    MainHooks.updateHudFigures = log("figures");
    MainHooks.renderMapLayers = log("layers");
    MainHooks.updateHudButtons = log("buttons");
    MainHooks.checkMission = log("mission");
    MainHooks.processZooEvents = log("events");
    MainHooks.openMainMenu = log("menu");
    MainHooks.checkZooClosure = log("closure");
    MainHooks.flashInfoBox = log("flash");
    MainHooks.showResearchPanels = log("research");
    MovingZooObject = c.moving ? 2 : -1;
    GameInProgress = c.inProgress;
    GameState.welcomeDone = c.welcome;
    TMain main;
    main.RunFrame();
    EXPECT_EQ(calls, c.calls) << "menu " << c.menu << " modal " << c.modal << " moving " << c.moving
                              << " inProgress " << c.inProgress << " welcome " << c.welcome;
  }
  MovingZooObject = -1;
}

TEST_F(MainWindow, FrameRefreshesOverlaysWhenTheHoverMovedWhilePlacing) {
  int refreshes = 0;
  MainHooks.refreshOverlays = [&] { ++refreshes; };
  TMain main;
  HoverChanged = true;
  main.RunFrame();
  EXPECT_EQ(refreshes, 0) << "nothing is being placed";
  EXPECT_TRUE(HoverChanged);
  PlaceObjectNum = 4;
  main.RunFrame();
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(HoverChanged);
  PlaceObjectNum = -1;
}

TEST_F(MainWindow, ClosingAutosavesOnlyAGameInProgress) {
  for (bool inProgress : {false, true}) {
    for (bool fromMenu : {false, true}) {
      std::vector<std::string> saved;
      MainHooks.saveGame = [&](const std::string& path) {
        saved.push_back(path);
        return true;
      };
      GameInProgress = inProgress;
      TMain main;
      if (fromMenu)
        main.QuitConfirmed();
      else
        main.OnClose();
      EXPECT_TRUE(main.Quitting());
      if (inProgress)
        EXPECT_EQ(saved, std::vector<std::string>{"/tmp/faunora-window-test/save01.dat"});
      else
        EXPECT_TRUE(saved.empty());
      main.OnClose();  // a second close saves nothing more
      EXPECT_EQ(saved.size(), inProgress ? 1u : 0u);
    }
  }
  GameInProgress = false;
}

TEST_F(MainWindow, ResizeKeepsTheClientAreaAtLeast1024x768) {
  auto device = std::make_unique<plat::TDevice>();
  std::string error;
  ASSERT_TRUE(device->CreateHeadless(1280, 900, error)) << error;
  TMain main;
  main.AttachDevice(std::move(device));
  main.OnResize(800, 600);
  EXPECT_EQ(main.Device()->Width(), 1024);
  EXPECT_EQ(main.Device()->Height(), 768);
  main.OnResize(1000, 1000);
  EXPECT_EQ(main.Device()->Width(), 1024);
  EXPECT_EQ(main.Device()->Height(), 1000);
  EXPECT_EQ(ScreenTilesX, 1024 / 64 + 1);
  EXPECT_EQ(ScreenTilesY, 1000 / 64 + 1);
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
  MainHooks.dispatchInput = DispatchInput;
  MainHooks.approachZoom = ApproachZoom;
  ResetInputState();
  SetView(1000, 1000);

  // The player drags the window larger; the window tells the game.
  main.Device()->Resize(1600, 1000);
  plat::TEvent resize;
  resize.type = plat::TEventType::WindowResized;
  resize.width = 1600;
  resize.height = 1000;
  main.HandleWindowEvent(resize);
  ASSERT_EQ(ScreenTilesX, 1600 / 64 + 1);
  ASSERT_EQ(ScreenTilesY, 1000 / 64 + 1);

  plat::TEvent wheel;
  wheel.type = plat::TEventType::MouseWheel;
  wheel.wheelDelta = -120;
  struct Step {
    float zoom;
    float viewX, viewY;
  };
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
    EXPECT_EQ(ViewX, 1000);
    EXPECT_EQ(ViewY, 1000);
  }
  ResetInputState();
}

TEST_F(MainWindow, ClickDuringTheSplashOnlyAdvancesIt) {
  SplashImages = {"splash-a", "splash-b"};
  int dispatched = 0;
  MainHooks.dispatchInput = [&](const plat::TEvent&) { ++dispatched; };
  TMain main;
  main.Splash().Start(main.NowMs());
  plat::TEvent down;
  down.type = plat::TEventType::MouseDown;
  main.HandleWindowEvent(down);
  EXPECT_EQ(SplashIndex, 1);
  EXPECT_EQ(dispatched, 0);
  main.HandleWindowEvent(down);
  EXPECT_EQ(SplashIndex, -1);
  main.HandleWindowEvent(down);
  EXPECT_EQ(dispatched, 1) << "after the splash clicks reach the game";
  SplashImages.clear();
}

}  // namespace
