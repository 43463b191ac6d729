// The game on the screen for a scripted player: the real main window with
// its content, GUI, HUD and map input, headless, started from the main menu's
// new-game page into a zoo past the welcome and the tutorial with plenty of
// money. Synthetic window events go through TMain::HandleWindowEvent and every
// frame is the game's own. Session tests derive from it and add what their
// player does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/view.h"
#include "gui/gui.h"
#include "gui/gui_dialogs.h"
#include "panels/hud.h"
#include "platform/device.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/render_scene.h"
#include "shell/resources.h"

namespace testsession {

class ScreenSessionBase : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
    if (!DataDirUsable(data))
      GTEST_SKIP() << "no built content in " << data
                   << " (build the 'content' target or set FAUNORA_DATA_DIR)";
    ResourceRoot = fs::path(data).lexically_normal().parent_path().string();
    auto device = std::make_unique<plat::TDevice>();
    std::string error;
    ASSERT_TRUE(device->CreateHeadless(1024, 768, error)) << error;
    main = std::make_unique<TMain>();
    main->AttachDevice(std::move(device));
    StartupGlobals(main->Zoo());
    ScreenTilesX = 17;
    ScreenTilesY = 13;
    main->TimerEvent();  // content, GUI and HUD, then a new zoo
    ASSERT_TRUE(main->Connected());
    ASSERT_TRUE(Hud.Built());
    // Clicks move through the splash pictures until the game shows.
    for (int i = 0; i < 50 && main->Splash().Running(); ++i) Send(plat::TEventType::MouseDown, 500, 400);
    ASSERT_FALSE(main->Splash().Running());
    Send(plat::TEventType::MouseUp, 500, 400);
    SplashIndex = -1;
    // The game starts at the main menu; its new-game page starts the zoo.
    ASSERT_TRUE(MainMenuOpen());
    StartNewGameFromMenu(1, false);
    GuiConfirmWindowsOn = true;
    // A zoo past the welcome and the tutorial whose goals are all reached:
    // only the player's clicks open windows here (the tutorial has its own
    // session, tests/progression).
    GameState.welcomeDone = 1;
    GameState.mission = 255;
    for (size_t i = 0; i < 16; ++i) GameState.vadadVovShown[i] = 1;
    GameState.money = 2'000'000;
    // The player scrolls to the free grounds beside the entrance.
    LookAt(71, 128);
  }
  void TearDown() override {
    if (main) {
      main->OnClose();
      main->OnDestroy();
    }
    main.reset();
    ResourceRoot.clear();
  }

  void Frame() { main->RunFrame(); }
  // Scrolls the view so that the cell stands in the middle of the window.
  void LookAt(int x, int y) {
    SetView(TileCentreWorldX(x, y) - 512.0f, TileCentreWorldY(x, y) - 384.0f);
    Frame();
  }
  void Send(plat::TEventType type, int x, int y, plat::TMouseButton b = plat::mbLeft) {
    plat::TEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = b;
    main->HandleWindowEvent(e);
  }
  void Key(uint16_t key) {
    plat::TEvent e;
    e.type = plat::TEventType::KeyDown;
    e.key = key;
    main->HandleWindowEvent(e);
    e.type = plat::TEventType::KeyUp;
    main->HandleWindowEvent(e);
  }
  void Type(const std::string& text) {
    plat::TEvent e;
    e.type = plat::TEventType::TextInput;
    e.text = text;
    main->HandleWindowEvent(e);
  }
  // A click on a GUI element, then a frame (panels rebuild before drawing).
  void Click(const TGUIObject* o) {
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->ObjectVisible());
    const int x = static_cast<int>(o->X()) + o->Width / 2, y = static_cast<int>(o->Y()) + o->Height / 2;
    Send(plat::TEventType::MouseMove, x, y);
    Send(plat::TEventType::MouseDown, x, y);
    Send(plat::TEventType::MouseUp, x, y);
    Frame();
  }
  static int SX(int x, int y) { return static_cast<int>((TileCentreWorldX(x, y) - ViewX) * CurrentZoom); }
  static int SY(int x, int y) { return static_cast<int>((TileCentreWorldY(x, y) - ViewY) * CurrentZoom); }
  void AnswerYes() {
    auto* dlg = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
    ASSERT_NE(dlg, nullptr) << "a question is open" << MessageText();
    Click(dlg->yesButton);
    EXPECT_EQ(ConfirmWindow, nullptr);
  }
  std::string MessageText() {
    auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
    return box ? " (message: " + box->FMessageText + ")" : std::string();
  }

  std::unique_ptr<TMain> main;
};

}  // namespace testsession
