// The main menu as a player uses it: the game starts at the menu, clicks on
// its buttons go through the main window's own input (a new game at each
// difficulty, a save to a slot and its label, a load, continue, settings kept,
// the loaded log's lines leading where they led),
// and a picture of the menu at 1024 x 768.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/chosen_language.h"
#include "core/game_hold.h"
#include "core/globals.h"
#include "core/settings.h"
#include "gui/gui.h"
#include "gui/gui_events.h"
#include "panels/daily_report.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "platform/device.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/render_scene.h"
#include "shell/resources.h"
#include "core/animal_lock.h"
#include "core/definitions.h"
#include "core/map.h"
#include "core/view.h"
#include "panels/story_windows.h"
#include "sim/animal.h"
#include "sim/keeper.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"
#include "world/save_game.h"
#include "world/zoo_clock.h"

namespace {

namespace fs = std::filesystem;

class MainMenuSession : public testing::Test {
 protected:
  void SetUp() override {
    if (!DataDirUsable(std::string(FAUNORA_BINARY_DIR) + "/DATA")) GTEST_SKIP() << "no built content";
    ResourceRoot = FAUNORA_BINARY_DIR;
    // A user folder of its own: the slots of tests running side by side stay apart.
    home = fs::temp_directory_path() / ("faunora-menu-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    testsession::ChooseLanguageBeforeStart();
    std::string error;
    ASSERT_TRUE(main.Create(error)) << error;
    for (int k = 1; k <= kSaveSlots; ++k) fs::remove(SaveSlotFile(k));
    AutosaveExists = false;
    main.TimerEvent();
    // The splash pictures go first, as a click would take them away.
    while (main.Splash().Running()) main.Splash().Advance(main.NowMs());
    ASSERT_NE(MainMenu(), nullptr) << "the game starts at the main menu";
  }
  void TearDown() override {
    if (!main.Connected()) return;
    main.OnDestroy();
    ResourceRoot.clear();
    fs::remove_all(home);
  }
  // The menu's button with that ID on the current page (the first such).
  TGUIeButton* Button(int id, int nth = 0) {
    TGUIpMainMenu* menu = MainMenu();
    if (!menu) return nullptr;
    for (int i = 0; i < menu->container->Count(); ++i)
      if (auto* b = dynamic_cast<TGUIeButton*>(menu->container->Get(i)); b && b->ID == id && nth-- == 0) return b;
    return nullptr;
  }
  // A click on the button through the window's input.
  void Click(TGUIeButton* b) {
    ASSERT_NE(b, nullptr);
    ClickAt(static_cast<int>(b->X()) + b->Width / 2, static_cast<int>(b->Y()) + b->Height / 2);
  }
  void ClickAt(int x, int y) {
    plat::TEvent e;
    e.x = x;
    e.y = y;
    e.type = plat::TEventType::MouseMove;
    main.HandleWindowEvent(e);
    e.type = plat::TEventType::MouseDown;
    main.HandleWindowEvent(e);
    e.type = plat::TEventType::MouseUp;
    main.HandleWindowEvent(e);
  }
  // Where a click on each line of the HUD's log puts the view, from (0, 0).
  std::vector<std::pair<float, float>> ViewsAfterClickingEachLine() {
    TGUIpInfoBox* box = MainInfoBox();
    std::vector<std::pair<float, float>> views;
    for (int n = 0; n < static_cast<int>(box->infoLines.size()); ++n) {
      box->firstItem = n;
      box->ResetData();
      SetView(0, 0);
      TGUIeWindow* w = box->itemWindow[0];
      EXPECT_EQ(w->ID, n);
      ClickAt(static_cast<int>(w->X()) + w->Width / 2, static_cast<int>(w->Y()) + w->Height / 2);
      views.push_back({ViewXf, ViewYf});
    }
    box->firstItem = 0;
    box->ResetData();
    return views;
  }
  void ClickMain(int id) { Click(Button(id)); }
  void Key(uint16_t key) {
    plat::TEvent e;
    e.key = key;
    e.type = plat::TEventType::KeyDown;
    main.HandleWindowEvent(e);
    e.type = plat::TEventType::KeyUp;
    main.HandleWindowEvent(e);
  }
  // A new game of medium difficulty through the menu's pages.
  void PlayThroughTheMenu() {
    ClickMain(1);
    Click(Button(1));
    Click(Button(0, 1));
    ASSERT_FALSE(MainMenuOpen());
    ASSERT_TRUE(GameInProgress);
  }

  TMain main;
  fs::path home;
};

TEST_F(MainMenuSession, AtTheFirstStartContinueAndSaveAreGreyed) {
  ASSERT_NE(Button(0), nullptr);
  EXPECT_FALSE(Button(0)->ObjectEnabled);
  EXPECT_FALSE(Button(3)->ObjectEnabled);
  EXPECT_TRUE(Button(1)->ObjectEnabled);
  EXPECT_TRUE(MainMenuOpen());
  ClickMain(0);
  EXPECT_TRUE(MainMenuOpen()) << "continue does nothing without a game";
}

TEST_F(MainMenuSession, ANewGameStartsAtTheChosenDifficulty) {
  for (int difficulty : {0, 2, 1}) {
    if (!MainMenu()) OpenMainMenu();
    ClickMain(1);
    ASSERT_EQ(MainMenu()->actualPage, pageNewGame);
    Click(Button(difficulty));
    Click(Button(0, 1));  // play: the first button with ID 0 is "easy"
    if (MenuMessageBox) {
      // A game is in progress: the question comes first.
      auto* box = dynamic_cast<TGUIeMessageBox*>(MenuMessageBox);
      ASSERT_NE(box, nullptr);
      Click(box->yesButton);
    }
    ASSERT_FALSE(MainMenuOpen()) << difficulty;
    EXPECT_TRUE(GameInProgress);
    EXPECT_EQ(GameState.difficulty, difficulty);
    EXPECT_EQ(GameState.running, 1);
    EXPECT_EQ(GameState.speed, 1);
  }
}

TEST_F(MainMenuSession, SaveToASlotLoadItAndContinue) {
  StartNewGameFromMenu(1, false);
  const int32_t money = GameState.money + 123;
  GameState.money = money;
  TInfoLineRequest line;
  line.infoType = 7;
  line.text[0] = "[MESSAGE zoo close]";
  line.text[3] = "saved line";
  ASSERT_NE(MainInfoBox(), nullptr);
  MainInfoBox()->AddLine(line);
  const size_t lines = MainInfoBox()->infoLines.size();
  OpenMainMenu();
  ClickMain(3);
  ASSERT_EQ(MainMenu()->actualPage, pageSave);
  EXPECT_FALSE(Button(1)->ObjectEnabled) << "the autosave slot is not offered";
  Click(Button(2));
  ASSERT_TRUE(fs::exists(SaveSlotFile(2)));
  EXPECT_EQ(MainMenu()->actualPage, pageMainMenu);
  EXPECT_EQ(LoadingWindow, nullptr) << "the notice went";
  const TSlotLabel label = SlotLabel(2);
  EXPECT_TRUE(label.usable);
  EXPECT_NE(label.text.find("1"), std::string::npos) << label.text;
  EXPECT_EQ(SlotLabel(5).skin, 4) << "an empty slot is greyed";

  GameState.money = 1;
  MainInfoBox()->Clear();
  ClickMain(2);
  ASSERT_EQ(MainMenu()->actualPage, pageLoad);
  EXPECT_FALSE(Button(3)->ObjectEnabled) << "an empty slot cannot be loaded";
  Click(Button(2));
  EXPECT_FALSE(MainMenuOpen());
  EXPECT_EQ(GameState.money, money);
  EXPECT_TRUE(GameInProgress);
  ASSERT_EQ(MainInfoBox()->infoLines.size(), lines) << "the log came back into the HUD's box";
  EXPECT_EQ(MainInfoBox()->infoLines[0].infoData.lineText[3].Get(), "saved line");
  EXPECT_EQ(MainInfoBox()->firstItem, 0);

  OpenMainMenu();
  ClickMain(0);
  EXPECT_FALSE(MainMenuOpen()) << "continue returns to the game";
}

// A loaded log's lines lead where the fresh ones did: to the animal or the
// zoo object they name (an animal and an object with the same ID each to its
// own), nowhere for the lines about a keeper or a cage, and nowhere once
// their target has gone.
TEST_F(MainMenuSession, LoadedLinesLeadWhereTheFreshOnesDid) {
  StartNewGameFromMenu(1, false);
  CloseStoryWindows();
  GameState.money = 10'000'000;
  auto def = [](const std::string& name) {
    for (size_t i = 0; i < ZooObjectDefs.size(); ++i)
      if (ZooObjectDefs[i].Name == name) return static_cast<int>(i);
    return -1;
  };
  auto species = [](const std::string& name) {
    for (size_t i = 0; i < AnimalDefs.size(); ++i)
      if (AnimalDefs[i].speciesName == name) return static_cast<int>(i);
    return -1;
  };
  ASSERT_TRUE(BuildCage(TCellRect{68, 126, 73, 131}, "Africa", def("Wire Mesh Fence"), "").Done());
  ASSERT_TRUE(PlaceZooObject(def("Resource Centre"), 77, 128, 0).Done());
  TZooObject* centre = ZooMap[77][128].ZooObject;
  ASSERT_NE(centre, nullptr);
  TKeeperCandidate candidate;
  ASSERT_TRUE(PlanHireKeeper(candidate).Done());
  ASSERT_TRUE(HireKeeper(candidate).Done());
  UnlockSpecies("Zebra");
  // The zebras' IDs are those of zoo objects too; the first is the centre's.
  GameState.lastAnimalID = centre->properties.ID - 1;
  int32_t zebra = -1, soldLater = -1, soldBefore = -1;
  ASSERT_TRUE(BuyAnimal(species("Zebra"), 69, 127, 1, "Stays", &zebra).Done());
  ASSERT_EQ(zebra, centre->properties.ID);
  ASSERT_TRUE(BuyAnimal(species("Zebra"), 72, 130, 2, "Sold later", &soldLater).Done());
  ASSERT_TRUE(BuyAnimal(species("Zebra"), 70, 130, 2, "Sold before", &soldBefore).Done());
  ASSERT_TRUE(SellAnimal(soldBefore).Done());
  main.TimerEvent();

  TGUIpInfoBox* box = MainInfoBox();
  ASSERT_NE(box, nullptr);
  auto lineOf = [&](int32_t id, const std::string& text) {
    for (size_t n = 0; n < box->infoLines.size(); ++n) {
      const TInfoData& d = box->infoLines[n].infoData;
      if (d.targetID == id && (d.lineText[0].Get() + d.lineText[1].Get()).find(text) != std::string::npos)
        return static_cast<int>(n);
    }
    return -1;
  };
  const int zebraLine = lineOf(zebra, "[MESSAGE animal buy]");
  const int centreLine = lineOf(centre->properties.ID, "[Resource Centre]");
  ASSERT_GE(zebraLine, 0);
  ASSERT_GE(centreLine, 0);
  const std::vector<std::pair<float, float>> fresh = ViewsAfterClickingEachLine();
  const TAnimal* a = AnimalList->Find(zebra);
  EXPECT_NEAR(fresh[static_cast<size_t>(zebraLine)].first, a->X + a->PatternWidth() / 2.0f - 512, 0.5f);
  EXPECT_NEAR(fresh[static_cast<size_t>(centreLine)].first, centre->X + centre->PatternWidth() / 2.0f - 512, 0.5f);
  int leadNowhere = 0;
  for (const auto& v : fresh) leadNowhere += v == std::pair<float, float>{0, 0};
  EXPECT_GE(leadNowhere, 3) << "the keeper's, the cage's and the sold zebra's lines at least";

  std::string error;
  ASSERT_TRUE(SaveGame(SaveSlotFile(2), error)) << error;
  OpenMainMenu();
  ClickMain(2);
  ASSERT_EQ(MainMenu()->actualPage, pageLoad);
  Click(Button(2));
  ASSERT_FALSE(MainMenuOpen());
  ASSERT_EQ(box->infoLines.size(), fresh.size());
  EXPECT_EQ(box->infoLines[static_cast<size_t>(zebraLine)].targetKind, TInfoTarget::None) << "the kind is not saved";
  const std::vector<std::pair<float, float>> loaded = ViewsAfterClickingEachLine();
  for (size_t n = 0; n < fresh.size(); ++n) {
    EXPECT_NEAR(loaded[n].first, fresh[n].first, 0.5f) << "line " << n;
    EXPECT_NEAR(loaded[n].second, fresh[n].second, 0.5f) << "line " << n;
  }

  // Gone after the load: its line leads nowhere now.
  ASSERT_TRUE(SellAnimal(soldLater).Done());
  main.TimerEvent();
  const int goneLine = lineOf(soldLater, "[MESSAGE animal buy]");
  ASSERT_GE(goneLine, 0);
  EXPECT_EQ(ViewsAfterClickingEachLine()[static_cast<size_t>(goneLine)], (std::pair<float, float>{0, 0}));
}

TEST_F(MainMenuSession, ContinueWithoutAGameLoadsTheAutosave) {
  PlayThroughTheMenu();
  const int32_t money = GameState.money += 55;
  ASSERT_TRUE(Autosave());
  ASSERT_TRUE(AutosaveExists);
  // As at the next start: no game in progress, the menu open, the autosave there.
  GameInProgress = false;
  GameState.money = 1;
  main.RunFrame();
  ASSERT_TRUE(MainMenuOpen()) << "without a game the frame opens the menu";
  ASSERT_TRUE(Button(0)->ObjectEnabled);
  ClickMain(0);
  EXPECT_FALSE(MainMenuOpen());
  EXPECT_TRUE(GameInProgress);
  EXPECT_EQ(GameState.money, money);
}

TEST_F(MainMenuSession, ABrokenSlotIsRefusedAndTheZooStays) {
  StartNewGameFromMenu(1, false);
  const int32_t money = GameState.money;
  std::string error;
  ASSERT_TRUE(SaveGame(SaveSlotFile(3), error));
  {
    std::fstream f(SaveSlotFile(3), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(200);
    f.put('\x55');
  }
  OpenMainMenu();
  ClickMain(2);
  Click(Button(3));
  EXPECT_TRUE(MainMenuOpen());
  ASSERT_NE(MenuMessageBox, nullptr) << "the problem is named";
  EXPECT_TRUE(GameInProgress);
  EXPECT_EQ(GameState.money, money);
  Click(dynamic_cast<TGUIeMessageBox*>(MenuMessageBox)->yesButton);
  EXPECT_EQ(MenuMessageBox, nullptr);
}

TEST_F(MainMenuSession, TheHudsMenuButtonOpensTheMenuAndEscapeReturnsToTheGame) {
  PlayThroughTheMenu();
  main.RunFrame();
  // The cage view on and the construction panel open, as a player leaves them.
  Click(Hud.CageVisibilityButton);
  Click(Hud.ConstructButton);
  main.RunFrame();
  ASSERT_TRUE(Hud.CageVisibilityButton->Down);
  ASSERT_NE(BuyPanel, nullptr);

  Click(Hud.MainMenuButton);
  ASSERT_TRUE(MainMenuOpen()) << "the menu opens on the click";
  EXPECT_EQ(MainMenu()->actualPage, pageMainMenu);
  EXPECT_FALSE(MainMenuRequested);
  EXPECT_EQ(BuyPanel, nullptr) << "the panels closed";
  EXPECT_FALSE(Hud.CageVisibilityButton->Down);
  EXPECT_FALSE(WaterViewOn);
  EXPECT_TRUE(Button(0)->ObjectEnabled) << "continue, and save, are offered over a game";
  EXPECT_TRUE(Button(3)->ObjectEnabled);
  main.RunFrame();
  EXPECT_TRUE(MainMenuOpen()) << "the frame keeps it";

  // Escape from a page of the menu goes back to the game.
  GameState.speed = 3;
  ClickMain(2);
  ASSERT_EQ(MainMenu()->actualPage, pageLoad);
  Key(plat::keys::Escape);
  EXPECT_FALSE(MainMenuOpen());
  EXPECT_TRUE(GameInProgress);
  EXPECT_EQ(GameState.running, 1);
  EXPECT_EQ(GameState.speed, 1);
  main.RunFrame();
  EXPECT_FALSE(MainMenuOpen()) << "the frame does not open it again";

  // Escape over the quit question answers it "no"; the next closes the menu.
  Click(Hud.MainMenuButton);
  ASSERT_TRUE(MainMenuOpen());
  ClickMain(6);
  ASSERT_NE(MenuMessageBox, nullptr);
  Key(plat::keys::Escape);
  EXPECT_EQ(MenuMessageBox, nullptr);
  EXPECT_TRUE(MainMenuOpen());
  main.RunFrame();
  EXPECT_FALSE(main.Quitting());
  Key(plat::keys::Escape);
  EXPECT_FALSE(MainMenuOpen());
}

TEST_F(MainMenuSession, EscapeWithoutAGameKeepsTheMenu) {
  Key(plat::keys::Escape);
  EXPECT_TRUE(MainMenuOpen());
  main.RunFrame();
  EXPECT_TRUE(MainMenuOpen());
  EXPECT_FALSE(GameInProgress);
}

TEST_F(MainMenuSession, EscapeFromTheSettingsKeepsThem) {
  PlayThroughTheMenu();
  Click(Hud.MainMenuButton);
  ClickMain(4);
  ASSERT_EQ(MainMenu()->actualPage, pageSettings);
  const bool confirm = Settings.confirmWindows != 0;
  Click(Button(1));  // confirmation windows
  Key(plat::keys::Escape);
  EXPECT_FALSE(MainMenuOpen());
  Settings.confirmWindows = confirm ? 1 : 0;
  std::string problem;
  ASSERT_TRUE(ReadSettings(UserDir + "settings.dat", problem)) << problem;
  EXPECT_EQ(Settings.confirmWindows != 0, !confirm) << "the changed setting reached its file";
}

// --- A failed autosave never costs the zoo or the previous autosave -----------------------------

class FailingAutosave : public MainMenuSession {
 protected:
  void SetUp() override {
    MainMenuSession::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    PlayThroughTheMenu();
    std::string error;
    ASSERT_TRUE(SaveGame(SaveSlotFile(1), error)) << error;
    good = ReadAll(SaveSlotFile(1));
    // From here on the autosave cannot be written: its temporary file is a folder.
    fs::create_directory(SaveSlotFile(1) + ".tmp");
    money = GameState.money += 777;
  }
  static std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  TGUIeMessageBox* Question() { return dynamic_cast<TGUIeMessageBox*>(MenuMessageBox); }
  void CloseWindow() {
    plat::TEvent e;
    e.type = plat::TEventType::Quit;
    main.HandleWindowEvent(e);
  }
  void ExpectTheZooAndTheOldAutosave() {
    EXPECT_TRUE(GameInProgress);
    EXPECT_EQ(GameState.money, money);
    EXPECT_TRUE(ReadAll(SaveSlotFile(1)) == good) << "the previous autosave is kept";
  }
  std::vector<char> good;
  int32_t money = 0;
};

TEST_F(FailingAutosave, ClosingTheWindowAsksAndNoKeepsTheGame) {
  CloseWindow();
  main.RunFrame();
  EXPECT_FALSE(main.Quitting()) << "the window stays";
  ASSERT_TRUE(MainMenuOpen());
  ASSERT_NE(Question(), nullptr) << "the menu asks whether to quit anyway";
  ExpectTheZooAndTheOldAutosave();

  Click(Question()->noButton);
  main.RunFrame();
  EXPECT_FALSE(main.Quitting());
  EXPECT_EQ(MenuMessageBox, nullptr);
  Key(plat::keys::Escape);
  EXPECT_FALSE(MainMenuOpen()) << "back to the game";
  ExpectTheZooAndTheOldAutosave();

  // Closing again asks again; "yes" ends the program with the old autosave.
  CloseWindow();
  ASSERT_NE(Question(), nullptr);
  Click(Question()->yesButton);
  main.RunFrame();
  EXPECT_TRUE(main.Quitting());
  ExpectTheZooAndTheOldAutosave();
}

TEST_F(FailingAutosave, TheProgramEndsCleanlyWithTheQuestionOpen) {
  // The window goes while the menu still asks whether to quit anyway: the
  // question and its click blocker are freed once each.
  CloseWindow();
  ASSERT_NE(Question(), nullptr);
  main.OnDestroy();
  EXPECT_EQ(MenuMessageBox, nullptr);
  EXPECT_EQ(Gui, nullptr);
}

TEST_F(FailingAutosave, TheMenusQuitAsksAgain) {
  Click(Hud.MainMenuButton);
  ClickMain(6);
  ASSERT_NE(Question(), nullptr);
  Click(Question()->yesButton);
  main.RunFrame();
  EXPECT_FALSE(main.Quitting());
  ASSERT_NE(Question(), nullptr) << "the quit anyway question";
  ExpectTheZooAndTheOldAutosave();
  Click(Question()->noButton);
  main.RunFrame();
  EXPECT_FALSE(main.Quitting());
  EXPECT_TRUE(MainMenuOpen());
}

TEST_F(FailingAutosave, TheDayCloseSaysSoAndTheZooRunsOn) {
  ASSERT_NE(MainInfoBox(), nullptr);
  DayClose();
  ExpectTheZooAndTheOldAutosave();
  ASSERT_FALSE(MainInfoBox()->infoLines.empty());
  EXPECT_EQ(MainInfoBox()->infoLines[0].infoData.lineText[1].Get(), "[MENU ERROR save failed]");
  EXPECT_GE(MainInfoBox()->infoLines[0].infoData.infoType, 100) << "an important line";
}

TEST_F(MainMenuSession, TheRestartQuestionSavesTheGameBeforeQuitting) {
  PlayThroughTheMenu();
  GameState.money += 4321;
  Click(Hud.MainMenuButton);
  ClickMain(4);
  const uint8_t fullScreen = Settings.fullScreen;
  Click(Button(0));  // full screen: needs a restart
  Click(Button(0, 1));  // back
  auto* box = dynamic_cast<TGUIeMessageBox*>(MenuMessageBox);
  ASSERT_NE(box, nullptr);
  Click(box->yesButton);
  main.RunFrame();
  EXPECT_TRUE(main.Quitting());
  TSaveCheck check;
  ASSERT_TRUE(CheckSaveFile(SaveSlotFile(1), check)) << check.problem.Text();
  EXPECT_EQ(check.state.money, GameState.money) << "the game in progress was saved";
  Settings.fullScreen = fullScreen;
}

// --- What the screen's views leave in an autosave -----------------------------------------------

int ObjectDefNum(const std::string& name) {
  for (size_t i = 0; i < ZooObjectDefs.size(); ++i)
    if (ZooObjectDefs[i].Name == name) return static_cast<int>(i);
  ADD_FAILURE() << "no zoo object " << name;
  return -1;
}

TEST_F(MainMenuSession, TheCageViewLeavesNothingHiddenInTheDayCloseAutosave) {
  PlayThroughTheMenu();
  GameState.money = 10'000'000;
  ASSERT_TRUE(BuildCage({68, 126, 73, 131}, "Africa", ObjectDefNum("Wire Mesh Fence"), "").Done());
  ASSERT_TRUE(FormWater({69, 128, 72, 129}).Done());
  main.RunFrame();
  Click(Hud.CageVisibilityButton);
  main.RunFrame();
  ASSERT_TRUE(WaterViewOn);
  ASSERT_EQ(WaterList->Count(), 8);
  for (int i = 0; i < WaterList->Count(); ++i) ASSERT_FALSE(WaterList->GetItem(i)->Visible) << "the view hides the water";
  ASSERT_NE(ZooMap[70][127].properties.markerLevel, 0) << "and marks the cage";

  DayClose();
  // The view is as the player left it...
  EXPECT_TRUE(Hud.CageVisibilityButton->Down);
  for (int i = 0; i < WaterList->Count(); ++i) EXPECT_FALSE(WaterList->GetItem(i)->Visible);
  EXPECT_NE(ZooMap[70][127].properties.markerLevel, 0);
  // ...and the autosave holds the zoo without it.
  TSaveCheck check;
  ASSERT_TRUE(CheckSaveFile(SaveSlotFile(1), check)) << check.problem.Text();
  for (size_t c = check.cellsStart; c < check.body.size(); c += sizeof(TMapProperties))
    ASSERT_EQ(check.body[c + offsetof(TMapProperties, markerLevel)], 0) << "cell at body byte " << c;
  ASSERT_NE(DailyReportObject(), nullptr);
  Click(DailyReportObject()->okButton);
  Click(Hud.CageVisibilityButton);  // the view off, as after a load
  ASSERT_FALSE(WaterViewOn);
  TSaveProblem problem;
  ASSERT_TRUE(LoadGame(SaveSlotFile(1), problem)) << problem.Text();
  ASSERT_EQ(WaterList->Count(), 8);
  for (int i = 0; i < WaterList->Count(); ++i) EXPECT_TRUE(WaterList->GetItem(i)->Visible) << "stored water " << i;
  for (int i = 0; i < ZooObjectList->Count(); ++i) EXPECT_TRUE(ZooObjectList->GetItem(i)->Visible) << "object " << i;
}

TEST_F(MainMenuSession, SettingsChangedAreKept) {
  const bool confirm = Settings.confirmWindows != 0;
  ClickMain(4);
  ASSERT_EQ(MainMenu()->actualPage, pageSettings);
  Click(Button(1));  // confirmation windows
  EXPECT_EQ(Settings.confirmWindows != 0, !confirm);
  Click(Button(0, 1));  // back (the full-screen check has ID 0 too)
  EXPECT_EQ(MainMenu()->actualPage, pageMainMenu);
  EXPECT_EQ(MenuMessageBox, nullptr) << "full screen was not toggled";
  std::string problem;
  ASSERT_TRUE(ReadSettings(UserDir + "settings.dat", problem)) << problem;
  EXPECT_EQ(Settings.confirmWindows != 0, !confirm);
}

TEST_F(MainMenuSession, TheMenuDrawsAt1024x768) {
  main.RunFrame();
  const std::string png = (fs::path(FAUNORA_BINARY_DIR) / "main_menu.png").string();
  std::string error;
  ASSERT_TRUE(main.Device()->SaveToPng(-1, png, error)) << error;
  EXPECT_EQ(main.Device()->Width(), 1024);
}

}  // namespace
