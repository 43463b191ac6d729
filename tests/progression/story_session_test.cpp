// The story through the screen: the game's own window, frames and GUI. A new
// game brings Vedar Aru's welcome, which holds the game until the player
// closes it, and the mission panel; the first missions played as a player
// plays them (a cage, paths around it, its habitat, water and food, the
// first animals, the keepers' room, the keepers, a second animal); a rescue
// offer asks the player through its window, whose "no" turns it down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
#include "panels/daily_report.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "panels/story_windows.h"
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

  // --- Playing through the screen: the view, the map, the buy panel ----------
  void Key(uint16_t key) {
    plat::TEvent e;
    e.type = plat::TEventType::KeyDown;
    e.key = key;
    main->HandleWindowEvent(e);
    e.type = plat::TEventType::KeyUp;
    main->HandleWindowEvent(e);
  }
  void LookAt(int x, int y) {
    SetView(TileCentreWorldX(x, y) - 512.0f, TileCentreWorldY(x, y) - 384.0f);
    Frame();
  }
  static int SX(int x, int y) { return static_cast<int>((TileCentreWorldX(x, y) - ViewX) * CurrentZoom); }
  static int SY(int x, int y) { return static_cast<int>((TileCentreWorldY(x, y) - ViewY) * CurrentZoom); }
  // A drag on the map from one cell to another through the cells between.
  void Drag(int x1, int y1, int x2, int y2) {
    Send(plat::TEventType::MouseMove, SX(x1, y1), SY(x1, y1));
    Send(plat::TEventType::MouseDown, SX(x1, y1), SY(x1, y1));
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 1; i <= steps; ++i) {
      const int x = x1 + (x2 - x1) * i / steps, y = y1 + (y2 - y1) * i / steps;
      Send(plat::TEventType::MouseMove, SX(x, y), SY(x, y));
    }
    Send(plat::TEventType::MouseUp, SX(x2, y2), SY(x2, y2));
    Frame();
  }
  void ClickCell(int x, int y) { Drag(x, y, x, y); }
  void AnswerYes() {
    auto* dlg = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
    ASSERT_NE(dlg, nullptr) << "a question is open; message: " << MessageText();
    Click(dlg->yesButton);
    EXPECT_EQ(ConfirmWindow, nullptr);
  }
  // Vedar Aru's words, other notices and the daily report, closed as a
  // player reads them.
  void CloseNotices() {
    for (int i = 0; i < 5; ++i)
      if (auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow); box && !box->noButton) Click(box->yesButton);
    if (TGUIpDailyReport* report = DailyReportObject()) Click(report->okButton);
  }
  TGUIpBuy* Panel() {
    TGUIpBuy* panel = BuyPanelObject();
    EXPECT_NE(panel, nullptr) << "the buy panel is open";
    return panel;
  }
  static TGUIeButton* Find(const std::vector<TGUIeButton*>& buttons, int id) {
    for (TGUIeButton* b : buttons)
      if (b->ID == id) return b;
    return nullptr;
  }
  // The row button of a definition (a species on the animals page) on the
  // list page, scrolling down to it.
  TGUIeButton* ItemRow(int num) {
    for (int guard = 0; guard < 50 && Panel(); ++guard) {
      const std::vector<int> items = Panel()->Items();
      for (int row = 0; row < static_cast<int>(Panel()->itemButtons.size()); ++row)
        if (items[static_cast<size_t>(Panel()->firstItem + row)] == num)
          return Panel()->itemButtons[static_cast<size_t>(row)];
      if (!Panel()->downButton || !Panel()->downButton->ObjectEnabled) return nullptr;
      Click(Panel()->downButton);
    }
    return nullptr;
  }
  // Opens a buy page through the HUD button and its columns.
  void ChooseItem(TGUIeButton* hudButton, int category, int continent, int item) {
    if (!BuyPanelObject() || !BuyPanelObject()->ObjectVisible() || BuyPanelObject()->actualPage == pageBuyNone)
      Click(hudButton);
    if (!BuyPanelObject() || BuyPanelObject()->actualPage == pageBuyNone) Click(hudButton);
    ASSERT_NE(Panel(), nullptr);
    if (category >= 0) Click(Find(Panel()->categoryButtons, category));
    if (continent >= 0) Click(Find(Panel()->secondButtons, continent));
    TGUIeButton* row = ItemRow(item);
    ASSERT_NE(row, nullptr) << "item " << item;
    Click(row);
  }
  static int DefNamed(const std::string& name) {
    for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i)
      if (ZooObjectDefs[static_cast<size_t>(i)].Name == name) return i;
    return -1;
  }
  static int ContinentIndex(const std::string& name) {
    for (int i = 0; i < static_cast<int>(ContinentList.size()); ++i)
      if (ContinentList[static_cast<size_t>(i)] == name) return i;
    return -1;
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
  ASSERT_NE(MissionPanelObject(), nullptr) << "the first mission is shown";
  Frame();
  EXPECT_EQ(MissionPanelObject()->shownMission, 1);
  EXPECT_EQ(MissionPanelObject()->header->OutText(), Translator.GetTR("[MISSION 1 header]"));
  EXPECT_EQ(HudMode, 8);
  EXPECT_EQ(Hud.MissionsButton->PatternDisplayed, Hud.MissionsButton->PatternClicked)
      << "the missions button shows pressed";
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
  Frame();
  ASSERT_NE(MissionPanelObject(), nullptr);
  EXPECT_EQ(MissionPanelObject()->shownMission, 2) << "the mission panel shows the next one";
  EXPECT_TRUE(Hud.ZooObjectsButton->Flash) << "mission 2 leads to the zoo objects";
}

// The first missions as a player plays them, the mission number checked
// after each: the cage (construct, fences, Africa, a fence, a drag on the
// map), paths all around it, a habitat item, water, a food place and the
// first animal eating there, the keepers' room, two keepers, and a second
// animal of the other sex.
TEST_F(StorySession, TheFirstMissionsThroughTheScreen) {
  Play(40);
  ASSERT_TRUE(GameState.welcomeDone);
  CloseNotices();
  GameState.money = 2'000'000;  // the tutorial's lessons, not its budget
  LookAt(71, 128);
  const int africa = ContinentIndex("Africa");
  ASSERT_GE(africa, 1);

  // 1: a cage.
  // The tutorial offers only fences that hold its first species.
  const TAnimalData& first = AnimalDefs[static_cast<size_t>(SpeciesNums[0])];
  int fence = -1;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()) && fence < 0; ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if (d.Category == "Fences" && i != MainFenceNum && d.strength >= first.strength && d.height >= first.height)
      fence = i;
  }
  ASSERT_GE(fence, 0);
  ChooseItem(Hud.ConstructButton, catFences, africa, fence);
  ASSERT_EQ(FenceNum, fence);
  Drag(69, 126, 73, 130);
  AnswerYes();
  Frame();
  ASSERT_EQ(GameState.mission, 2) << "a cage finishes the first mission";
  const int cageID = ZooMap[71][128].properties.cageID;
  ASSERT_GT(cageID, 0);
  ASSERT_NE(MissionPanelObject(), nullptr);
  EXPECT_EQ(MissionPanelObject()->shownMission, 2);

  // 2: pathways all around the cage, one side at a time.
  ChooseItem(Hud.ZooObjectsButton, catPathways, -1, DefaultPathwayNum);
  Drag(68, 125, 74, 125);
  Drag(68, 131, 74, 131);
  Drag(68, 126, 68, 130);
  Drag(74, 126, 74, 130);
  Frame();
  ASSERT_EQ(GameState.mission, 3) << "paths along the cage";

  // 3: a habitat item of Africa in the cage.
  CloseNotices();
  int habitat = -1;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()) && habitat < 0; ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if (d.Category == "Habitat" && d.Continent == "Africa" && d.RoomW == 1 && d.RoomH == 1) habitat = i;
  }
  ASSERT_GE(habitat, 0);
  ChooseItem(Hud.ConstructButton, catHabitat, africa, habitat);
  ClickCell(73, 130);
  AnswerYes();
  Frame();
  ASSERT_EQ(GameState.mission, 4) << "a habitat item";

  // 4: water in the cage.
  ChooseItem(Hud.ConstructButton, catWater, -1, WaterNum);
  Drag(69, 126, 70, 127);
  AnswerYes();
  Frame();
  ASSERT_EQ(GameState.mission, 5) << "water";

  // 5: a food place the first species eats from, and the first animal.
  const int buffalo = SpeciesNums[0];
  ASSERT_GE(buffalo, 0);
  const std::vector<int> foods = SuitableFoods(buffalo);
  ASSERT_FALSE(foods.empty());
  ChooseItem(Hud.ConstructButton, catFood, -1, foods.front());
  ClickCell(72, 127);
  AnswerYes();
  EXPECT_EQ(GameState.mission, 5) << "food alone is not enough";
  ChooseItem(Hud.AnimalsButton, -1, africa, buffalo);
  ASSERT_EQ(PlaceAnimalNum, buffalo);
  ClickCell(71, 129);
  auto* sex = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
  ASSERT_NE(sex, nullptr) << "the sex choice";
  ASSERT_NE(sex->noButton, nullptr);
  Click(sex->noButton);  // a female
  AnswerYes();
  ASSERT_EQ(AnimalCount(), 1);
  Key(plat::keys::Escape);
  // Keepers come with the next two missions: the first buffalo's portions
  // were put into the place when she came, and paid.
  TZooObject* food = ZooMap[72][127].ZooObject;
  ASSERT_NE(food, nullptr);
  Frame();
  EXPECT_GT(food->FoodAmount(), 0.0f);
  EXPECT_EQ(food->FoodAmount(), food->FoodAmountMax());
  // The game runs until she eats there.
  Click(Hud.SpeedButton3);
  for (int i = 0; i < 20000 && GameState.mission == 5; ++i) {
    if (WindowHoldsGame()) CloseNotices();
    main->ProcessEvent();
    if (i % 20 == 0) Frame();
  }
  Frame();
  ASSERT_EQ(GameState.mission, 6) << "the buffalo ate";
  EXPECT_EQ(GameState.speed, 1) << "a finished mission sets speed 1";

  // 6: the keepers' room.
  CloseNotices();
  int room = -1;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()) && room < 0; ++i)
    if (ZooObjectDefs[static_cast<size_t>(i)].ObjectType == otResourceCenter) room = i;
  ASSERT_GE(room, 0);
  ChooseItem(Hud.ZooObjectsButton, catFacilities, -1, room);
  bool placed = false;
  for (int y = 133; y <= 137 && !placed; ++y)
    for (int x = 76; x <= 82 && !placed; ++x)
      if (PlanZooObject(room, x, y).Done()) {
        LookAt(x, y);
        ClickCell(x, y);
        AnswerYes();
        placed = true;
      }
  ASSERT_TRUE(placed);
  Frame();
  ASSERT_EQ(GameState.mission, 7) << "room for keepers";

  // 7: two keepers, hired as the staff page's question hires them.
  CloseNotices();
  for (int k = 0; k < 2; ++k) {
    TKeeperCandidate candidate;
    ASSERT_TRUE(PlanHireKeeper(candidate).Done());
    ASSERT_TRUE(HireKeeper(candidate).Done());
  }
  Frame();
  ASSERT_EQ(GameState.mission, 8) << "two keepers";

  // 8: a male beside her.
  CloseNotices();
  ChooseItem(Hud.AnimalsButton, -1, africa, buffalo);
  LookAt(71, 128);
  ClickCell(72, 129);
  sex = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
  ASSERT_NE(sex, nullptr);
  Click(sex->yesButton);  // a male
  AnswerYes();
  ASSERT_EQ(AnimalCount(), 2);
  Frame();
  ASSERT_EQ(GameState.mission, 9) << "a pair";
  ASSERT_NE(MissionPanelObject(), nullptr);
  Frame();
  EXPECT_EQ(MissionPanelObject()->shownMission, 9);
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
  TGUIpRescueAnimal* question = RescueWindowObject();
  ASSERT_NE(question, nullptr) << "the offer asks the player";
  EXPECT_TRUE(question->decide);
  EXPECT_TRUE(WindowHoldsGame());
  Frame();
  const TDateTime held = GameState.gameTime;
  Play(3);
  EXPECT_EQ(GameState.gameTime, held) << "no step runs while the offer waits";
  Click(question->declineButton);
  EXPECT_EQ(VadadVovWindow, nullptr);
  EXPECT_EQ(GameState.rescue.species, -1) << "turned down";
  EXPECT_GT(GameState.rescue.nextOffer, GameState.gameTime);
}

}  // namespace
