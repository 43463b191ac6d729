// A player looking after the zoo through the status panel, on the screen:
// synthetic window events go through the main window, the real GUI with its
// HUD and the map input. A click on an animal opens its page; the animal is
// cured and sold through the questions; the staff button's page hires a
// keeper, the advertise button's page books an advertisement; Escape closes
// the panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/markers.h"
#include "core/view.h"
#include "gui/gui.h"
#include "panels/buy_panel.h"
#include "panels/daily_report.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "panels/map_displays.h"
#include "panels/status_panel.h"
#include "platform/device.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/render_scene.h"
#include "shell/resources.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/keeper.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"

namespace {

namespace fs = std::filesystem;

class StatusSession : public ::testing::Test {
 protected:
  void SetUp() override {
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

  void ClickCell(int x, int y) {
    Send(plat::TEventType::MouseMove, SX(x, y), SY(x, y));
    Send(plat::TEventType::MouseDown, SX(x, y), SY(x, y));
    Send(plat::TEventType::MouseUp, SX(x, y), SY(x, y));
    Frame();
  }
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
  TGUIpStatus* Panel() {
    TGUIpStatus* panel = StatusPanelObject();
    EXPECT_NE(panel, nullptr) << "the status panel is open";
    return panel;
  }
  int InfoLines() { return static_cast<int>(MainInfoBox()->infoLines.size()); }
  static int DefNamed(const std::string& name) {
    for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i)
      if (ZooObjectDefs[static_cast<size_t>(i)].Name == name) return i;
    return -1;
  }

  std::unique_ptr<TMain> main;
};

TEST_F(StatusSession, LooksAfterAnAnimalTheStaffAndTheAdvertising) {
  // The zoo so far, built as the player would have built it: a cage with a
  // buffalo, and a resource centre for the keepers.
  int fence = -1;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i)
    if (ZooObjectDefs[static_cast<size_t>(i)].Name == "Wire Mesh Fence") fence = i;
  ASSERT_GE(fence, 0);
  ASSERT_TRUE(BuildCage(TCellRect{68, 125, 73, 131}, "Africa", fence, "").Done());
  int buffalo = -1;
  for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i)
    if (AnimalDefs[static_cast<size_t>(i)].speciesName == "African Buffalo") buffalo = i;
  ASSERT_GE(buffalo, 0);
  UnlockSpecies("African Buffalo");
  int32_t id = -1;
  ASSERT_TRUE(BuyAnimal(buffalo, 70, 129, 2, "Bessie", &id).Done());
  ASSERT_TRUE(PlaceZooObject(DefNamed("Large Resource Centre"), 80, 136, 0).Done());
  TAnimal* animal = AnimalList->Find(id);
  animal->properties.health = 40;
  animal->properties.ill = 1;
  // The buffalo right of where the panel will stand.
  SetView(TileCentreWorldX(70, 129) - 700.0f, TileCentreWorldY(70, 129) - 400.0f);
  Frame();

  // --- A click on the buffalo opens its page.
  ClickCell(70, 129);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->actualPage, pageAnimal);
  EXPECT_EQ(SelectedAnimal, animal);
  EXPECT_EQ(Panel()->rowLabels[0]->OutText(), "Bessie");
  EXPECT_EQ(Panel()->rowBars[2]->currentValue, 40);

  // --- Cured through the question.
  int64_t money = GameState.money;
  const int64_t cure = CurePrice(*animal);
  int lines = InfoLines();
  Click(Panel()->cureButton);
  AnswerYes();
  EXPECT_EQ(GameState.money, money - cure);
  EXPECT_GE(animal->properties.health, 90);
  EXPECT_EQ(animal->properties.ill, 0);
  EXPECT_EQ(InfoLines(), lines + 1);
  EXPECT_FALSE(Panel()->cureButton->ObjectEnabled) << "nothing left to cure";
  EXPECT_EQ(Panel()->rowBars[2]->currentValue, animal->properties.health);

  // --- Sold through the question: the animal and the panel go.
  money = GameState.money;
  const int64_t price = SellPrice(*animal);
  Click(Panel()->sellButton);
  AnswerYes();
  EXPECT_EQ(GameState.money, money + price);
  EXPECT_EQ(AnimalList->Find(id), nullptr);
  EXPECT_EQ(StatusPanel, nullptr);
  EXPECT_EQ(SelectedAnimal, nullptr);

  // --- The staff button: a keeper hired.
  Click(Hud.StaffButton);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->actualPage, pageKeeper);
  EXPECT_EQ(HudMode, 4);
  EXPECT_TRUE(Panel()->itemWindows.empty());
  money = GameState.money;
  Click(Panel()->hireButton);
  AnswerYes();
  ASSERT_EQ(KeeperList->Count(), 1);
  EXPECT_EQ(GameState.money, money - KeeperList->GetItem(0)->Salary());
  ASSERT_EQ(Panel()->itemWindows.size(), 1u);
  // Picked in the list, the keeper can be sacked.
  Click(Panel()->itemWindows[0]);
  EXPECT_EQ(Panel()->HighlightID, 0);
  EXPECT_TRUE(Panel()->sackButton->ObjectEnabled);

  // --- The advertise button: the posters booked for tomorrow.
  Click(Hud.AdvertiseButton);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->actualPage, pageAdvertise);
  EXPECT_EQ(HudMode, 6);
  money = GameState.money;
  Click(Panel()->adButtons[0]);
  AnswerYes();
  EXPECT_EQ(GameState.money, money - AdvertisementPrice(0));
  EXPECT_GT(GameState.adDays[0], 0);
  EXPECT_FALSE(Panel()->adButtons[0]->ObjectEnabled);

  // --- Escape closes the panel.
  Key(plat::keys::Escape);
  EXPECT_EQ(StatusPanel, nullptr);
  EXPECT_EQ(HudMode, 0);
}

}  // namespace
