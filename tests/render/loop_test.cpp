// The main window's frame with rendering and map input wired in: without a main
// menu the first frame loads the content and starts a new zoo, later frames draw
// it and take the mouse and the screenshot key.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "platform/bitmap.h"
#include "platform/device.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/input.h"
#include "shell/render_scene.h"
#include "shell/resources.h"
#include "core/game_hold.h"
#include "gui/gui.h"
#include "world/zoo_clock.h"

namespace {

namespace fs = std::filesystem;

TEST(GameLoop, StartsIntoANewZooAndDrawsIt) {
  const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
  if (!DataDirUsable(data))
    GTEST_SKIP() << "no built content in " << data << " (build the 'content' target or set FAUNORA_DATA_DIR)";
  ResourceRoot = fs::path(data).lexically_normal().parent_path().string();
  const std::string pics = ::testing::TempDir() + "loop-pics";
  fs::remove_all(pics);
  fs::create_directories(pics);
  setenv("XDG_PICTURES_DIR", pics.c_str(), 1);

  auto device = std::make_unique<plat::TDevice>();
  std::string error;
  ASSERT_TRUE(device->CreateHeadless(1024, 768, error)) << error;
  TMain main;
  main.AttachDevice(std::move(device));
  StartupGlobals(main.Zoo());
  ScreenTilesX = 17;
  ScreenTilesY = 13;

  main.TimerEvent();  // connects: content, targets, engines, GUI, then the new zoo
  StartNewGameFromMenu(1, false);  // the new-game page's play button
  ASSERT_TRUE(main.Connected());
  EXPECT_TRUE(GameInProgress);
  EXPECT_GT(MapWidth(), 100);
  EXPECT_EQ(GameState.money, 0) << "the starting capital comes with the welcome";
  EXPECT_EQ(GameState.mission, 1) << "a new game starts with the tutorial";
  SplashIndex = -1;  // past the splash

  plat::TEvent move;
  move.type = plat::TEventType::MouseMove;
  move.x = 512;
  move.y = 400;
  main.HandleWindowEvent(move);
  EXPECT_GE(HoverCellX, 0);
  main.RunFrame();
  plat::TBitmap screen;
  ASSERT_TRUE(main.Device()->ReadPixels(-1, screen));
  const plat::TColor c = screen.Pixel(200, 600);
  EXPECT_GT(plat::ColorG(c), 40) << "the map is drawn (grass is green)";

  // The wheel zooms out over the next frames.
  plat::TEvent wheel;
  wheel.type = plat::TEventType::MouseWheel;
  wheel.wheelDelta = -120;
  main.HandleWindowEvent(wheel);
  main.RunFrame();
  EXPECT_LT(CurrentZoom, 1.0f);
  EXPECT_EQ(main.Device()->RenderTargetSize(0).x, static_cast<int>(std::ceil(1024 / CurrentZoom - 1e-6)));

  // F12 saves the next frame.
  plat::TEvent key;
  key.type = plat::TEventType::KeyDown;
  key.key = plat::keys::F1 + 11;
  main.HandleWindowEvent(key);
  main.RunFrame();
  int shots = 0;
  for (const auto& e : fs::directory_iterator(pics)) shots += e.path().extension() == ".png";
  EXPECT_EQ(shots, 1);
  unsetenv("XDG_PICTURES_DIR");

  // A few game seconds in, a frame gives the welcome: the starting money and
  // Vedar Aru's message, which then holds the game.
  for (int i = 0; i < 60 && !GameState.welcomeDone; ++i) {
    ProcessStep();
    main.RunFrame();
  }
  EXPECT_TRUE(GameState.welcomeDone);
  EXPECT_EQ(GameState.money, CurrentGameplay().Int(gp::StartMoney));
  EXPECT_NE(MessageBoxWindow, nullptr) << "Vedar Aru welcomes the player";
  EXPECT_TRUE(WindowHoldsGame());
}

}  // namespace
