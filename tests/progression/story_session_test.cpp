// The story through the screen: the game's own window, frames and GUI. A new
// game brings Vedar Aru's welcome, which holds the game until the player
// closes it; a cage built through the buy panel finishes the first mission;
// a rescue offer asks the player, whose "no" turns it down.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/translate.h"
#include "core/view.h"
#include "gui/gui.h"
#include "panels/buy_panel.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "platform/device.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/render_scene.h"
#include "shell/resources.h"
#include "sim/cage.h"
#include "world/missions.h"
#include "world/player_actions.h"
#include "world/zoo_clock.h"

namespace {

namespace fs = std::filesystem;

class StorySession : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
    if (!DataDirUsable(data))
      GTEST_SKIP() << "no built content in " << data << " (build the 'content' target or set FAUNORA_DATA_DIR)";
    ResourceRoot = fs::path(data).lexically_normal().parent_path().string();
    auto device = std::make_unique<plat::TDevice>();
    std::string error;
    ASSERT_TRUE(device->CreateHeadless(1024, 768, error)) << error;
    main = std::make_unique<TMain>();
    main->AttachDevice(std::move(device));
    StartupGlobals(main->Zoo());
    ScreenTilesX = 17;
    ScreenTilesY = 13;
    main->TimerEvent();  // content, GUI, HUD and the main menu
    ASSERT_TRUE(main->Connected());
    for (int i = 0; i < 50 && main->Splash().Running(); ++i) Send(plat::TEventType::MouseDown, 500, 400);
    Send(plat::TEventType::MouseUp, 500, 400);
    SplashIndex = -1;
    GuiConfirmWindowsOn = true;
    StartNewGameFromMenu(1, false);  // the new-game page's play button
    ASSERT_TRUE(GameInProgress);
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
  void Send(plat::TEventType type, int x, int y) {
    plat::TEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = plat::mbLeft;
    main->HandleWindowEvent(e);
  }
  void Click(const TGUIObject* o) {
    ASSERT_NE(o, nullptr);
    const int x = static_cast<int>(o->X()) + o->Width / 2, y = static_cast<int>(o->Y()) + o->Height / 2;
    Send(plat::TEventType::MouseMove, x, y);
    Send(plat::TEventType::MouseDown, x, y);
    Send(plat::TEventType::MouseUp, x, y);
    Frame();
  }
  // Process events as the loop runs them (held: none run), then a frame.
  void Play(int events) {
    for (int i = 0; i < events; ++i) {
      main->ProcessEvent();
      Frame();
    }
  }
  std::string MessageText() {
    auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
    return box ? box->FMessageText : std::string();
  }
  bool InfoBoxHas(const std::string& key) {
    for (const TInfoLine& line : MainInfoBox()->infoLines)
      for (const auto& t : line.infoData.lineText)
        if (t.Get() == key) return true;
    return false;
  }

  std::unique_ptr<TMain> main;
};

TEST_F(StorySession, TheWelcomeHoldsTheGameUntilThePlayerClosesIt) {
  EXPECT_EQ(GameState.mission, 1);
  EXPECT_EQ(GameState.money, 0);
  Play(40);
  ASSERT_TRUE(GameState.welcomeDone);
  EXPECT_EQ(GameState.money, CurrentGameplay().Int(gp::StartMoney));
  auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
  ASSERT_NE(box, nullptr) << "Vedar Aru speaks";
  EXPECT_EQ(box->FMessageText, Translator.GetTR("[MESSAGE VEDAR ARU welcome]"));
  EXPECT_TRUE(InfoBoxHas("[MISSION 1 header]")) << "the first mission is shown";
  EXPECT_TRUE(Hud.ConstructButton->Flash) << "the button the first mission needs flashes";
  const TDateTime held = GameState.gameTime;
  Play(5);
  EXPECT_EQ(GameState.gameTime, held) << "no step runs while Vedar Aru speaks";
  Click(box->yesButton);
  EXPECT_EQ(MessageBoxWindow, nullptr);
  Play(5);
  EXPECT_GT(GameState.gameTime, held);
}

TEST_F(StorySession, ACageFinishesTheFirstMission) {
  Play(40);
  ASSERT_TRUE(GameState.welcomeDone);
  if (auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow)) Click(box->yesButton);
  // The cage goes through the player's action, as the map's confirmation calls it.
  int logFence = -1;
  for (size_t i = 0; i < ZooObjectDefs.size(); ++i)
    if (ZooObjectDefs[i].Name == "Log Fence") logFence = static_cast<int>(i);
  ASSERT_GE(logFence, 0);
  ASSERT_TRUE(BuildCage(TCellRect{69, 126, 73, 130}, "Africa", logFence, "").Done());
  GameState.speed = 50;
  Frame();
  EXPECT_EQ(GameState.mission, 2);
  EXPECT_EQ(GameState.speed, 1) << "a finished mission sets speed 1";
  EXPECT_TRUE(Hud.SpeedButton1->Down) << "the speed buttons follow";
  EXPECT_TRUE(InfoBoxHas("[MISSION 2 header]"));
  Frame();
  EXPECT_TRUE(Hud.ZooObjectsButton->Flash) << "mission 2 leads to the zoo objects";
}

TEST_F(StorySession, TheRescueOfferAsksAndNoTurnsItDown) {
  GameState.welcomeDone = 1;
  GameState.mission = 255;
  for (size_t i = 0; i < 16; ++i) GameState.vadadVovShown[i] = 1;
  GameState.money = 100000;  // no bailout in the way
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 10, 0);
  GameState.rescue.nextOffer = GameState.gameTime;
  Frame();
  ASSERT_GE(GameState.rescue.species, 0);
  auto* question = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
  ASSERT_NE(question, nullptr) << "the offer asks the player";
  EXPECT_TRUE(WindowHoldsGame());
  Frame();
  Click(question->noButton);
  EXPECT_EQ(ConfirmWindow, nullptr);
  EXPECT_EQ(GameState.rescue.species, -1) << "turned down";
  EXPECT_GT(GameState.rescue.nextOffer, GameState.gameTime);
}

}  // namespace
