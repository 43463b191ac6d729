// The game's language as a player meets it, through the real start-up and the
// real screen: the first start asks in the language window (driven by queued
// window events) and keeps the answer in settings.dat; a start with a chosen
// language does not ask; the settings page switches the language of the menu,
// the HUD and what is open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "common/scoped_env.h"
#include "common/two_languages.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "gui/gui_controls.h"
#include "gui/gui_dialogs.h"
#include "gui/gui_labels.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "panels/status_panel.h"
#include "platform/device.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/language_window.h"
#include "shell/main_menu.h"
#include "shell/render_scene.h"
#include "shell/resources.h"

namespace fs = std::filesystem;

namespace {

using testsession::TTwoLanguageRoot;

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Shown(const std::string& text, const std::string& language) {
  const bool test = text.compare(0, 2, TTwoLanguageRoot::kPrefix) == 0;
  return language == "tst" ? test : !test;
}

class LanguageStart : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
    if (!DataDirUsable(data)) GTEST_SKIP() << "no built content in " << data;
    game = std::make_unique<TTwoLanguageRoot>(data, ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ResourceRoot = game->root.string();
    NewUserFolder();
  }
  void TearDown() override {
    CloseGame();
    TEvent drop;
    while (plat::QueuedEventCount() > 0) plat::PollEvent(drop);
    Settings = DefaultSettings();
    ResourceRoot.clear();
    xdg.reset();
    for (const fs::path& h : homes) fs::remove_all(h);
  }
  using TEvent = plat::TEvent;

  // An empty user folder: the game has never run here.
  void NewUserFolder() {
    const fs::path home = fs::temp_directory_path() / ("faunora-langhome-" + std::to_string(::getpid()) + "-" +
                                                       std::to_string(homes.size()));
    fs::remove_all(home);
    fs::create_directories(home / "Faunora");
    homes.push_back(home);
    xdg.reset();  // the previous folder's variable goes back first
    xdg = std::make_unique<ScopedEnv>("XDG_DATA_HOME", home.string());
    userDir = home / "Faunora";
  }
  void CloseGame() {
    if (!main) return;
    main->OnClose();
    main->OnDestroy();
    main.reset();
  }
  void WriteLanguage(const std::string& language) {
    TSettings s = DefaultSettings();
    s.language.Set(language);
    const auto bytes = EncodeSettingsFile(s, 0);
    std::ofstream(userDir / "settings.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  TSettings WrittenSettings() {
    TSettings written{};
    std::string error;
    EXPECT_TRUE(DecodeSettingsFile(ReadBytes(userDir / "settings.dat"), written, error)) << error;
    return written;
  }
  // The language window as it opens on this game folder.
  TLanguageChooser Chooser() {
    TTranslate t;
    t.rootFolder = ResourceRoot;
    t.Init();
    return TLanguageChooser(t.LanguageList, t.DirList, t.defaultLanguage);
  }
  int LineOf(const std::string& id) {
    TTranslate t;
    t.rootFolder = ResourceRoot;
    t.Init();
    return t.GetLangID(id);
  }
  static TEvent Mouse(plat::TEventType type, const TLanguageChooser::TBox& box, plat::TShiftState shift = 0) {
    TEvent e;
    e.type = type;
    e.x = box.x + box.w / 2;
    e.y = box.y + box.h / 2;
    e.button = plat::mbLeft;
    e.shift = shift;
    return e;
  }
  static TEvent QuitEvent() {
    TEvent e;
    e.type = plat::TEventType::Quit;
    return e;
  }
  static TEvent KeyDown(uint16_t key) {
    TEvent e;
    e.type = plat::TEventType::KeyDown;
    e.key = key;
    return e;
  }
  // The game's start-up, its first frame (content, GUI, the main menu), and
  // the splash clicked away.
  void StartGame() {
    main = std::make_unique<TMain>();
    std::string error;
    ASSERT_TRUE(main->Create(error)) << error;
    main->TimerEvent();
    ASSERT_TRUE(main->Connected());
    while (main->Splash().Running()) main->Splash().Advance(main->NowMs());
    SplashIndex = -1;
  }
  // A label of the main menu showing this key's text ("" when none does).
  static std::string MenuLabel(const std::string& key) {
    TGUIpMainMenu* menu = MainMenu();
    if (!menu) return "";
    const std::string want = Translator.GetTR(key);
    for (int i = 0; i < menu->container->Count(); ++i)
      if (auto* l = dynamic_cast<TGUIeLabel*>(menu->container->Get(i)); l && l->OutText() == want) return want;
    return "";
  }
  void Click(TGUIObject* o) {
    ASSERT_NE(o, nullptr);
    TEvent e;
    e.x = static_cast<int>(o->X()) + o->Width / 2;
    e.y = static_cast<int>(o->Y()) + o->Height / 2;
    e.button = plat::mbLeft;
    for (auto type : {plat::TEventType::MouseMove, plat::TEventType::MouseDown, plat::TEventType::MouseUp}) {
      e.type = type;
      main->HandleWindowEvent(e);
    }
    main->RunFrame();
  }
  TGUIeButton* MenuButton(int id) {
    TGUIpMainMenu* menu = MainMenu();
    for (int i = 0; menu && i < menu->container->Count(); ++i)
      if (auto* b = dynamic_cast<TGUIeButton*>(menu->container->Get(i)); b && b->ID == id) return b;
    return nullptr;
  }
  // The back button at the foot of a menu page (the lowest button).
  TGUIeButton* BackButton() {
    TGUIpMainMenu* menu = MainMenu();
    TGUIeButton* lowest = nullptr;
    for (int i = 0; menu && i < menu->container->Count(); ++i)
      if (auto* b = dynamic_cast<TGUIeButton*>(menu->container->Get(i)); b && (!lowest || b->Y() > lowest->Y()))
        lowest = b;
    return lowest;
  }

  // The texts (other than figures) and hints of a panel and everything on it.
  static std::set<std::string> PanelTexts(TGUIObject* panel) {
    std::set<std::string> texts;
    std::vector<TGUIObject*> todo = {panel};
    while (!todo.empty()) {
      TGUIObject* o = todo.back();
      todo.pop_back();
      if (auto* l = dynamic_cast<TGUIeLabel*>(o);
          l && l->OutText().find_first_not_of("0123456789 .,") != std::string::npos)
        texts.insert(l->OutText());
      if (o->HintText.size() > 1) texts.insert(o->HintText);
      for (int i = 0; i < o->container->Count(); ++i) todo.push_back(o->container->Get(i));
    }
    return texts;
  }

  std::unique_ptr<TTwoLanguageRoot> game;
  std::unique_ptr<ScopedEnv> xdg;
  std::vector<fs::path> homes;
  fs::path userDir;
  std::unique_ptr<TMain> main;
};

// No settings.dat and two languages: the window asks, the answer is written to
// settings.dat and the game comes up in it. Closed without an answer, the
// game ends there; settings.dat holds no language, so the next start asks
// again.
TEST_F(LanguageStart, TheFirstStartAsksAndKeepsTheAnswer) {
  const TLanguageChooser chooser = Chooser();
  ASSERT_EQ(chooser.Languages().size(), 2u);
  const int tst = LineOf("tst"), eng = LineOf("eng");
  ASSERT_GE(tst, 0);
  ASSERT_EQ(chooser.Selected(), eng) << "the default language is preselected";
  using T = plat::TEventType;
  struct Case {
    const char* what;
    std::vector<TEvent> input;
    std::string chosen;  // "" = the window closed without an answer
  };
  const std::vector<Case> cases = {
      {"a click on the line, then OK",
       {Mouse(T::MouseDown, chooser.LineBox(tst)), Mouse(T::MouseUp, chooser.LineBox(tst)),
        Mouse(T::MouseMove, chooser.OkButton()), Mouse(T::MouseDown, chooser.OkButton()),
        Mouse(T::MouseUp, chooser.OkButton())},
       "tst"},
      {"the arrow key, then Enter",
       {KeyDown(tst > eng ? plat::keys::Down : plat::keys::Up), KeyDown(plat::keys::Return)},
       "tst"},
      {"a double click on the line", {Mouse(T::MouseDown, chooser.LineBox(tst), plat::ssDouble)}, "tst"},
      {"OK on the preselected line",
       {Mouse(T::MouseDown, chooser.OkButton()), Mouse(T::MouseUp, chooser.OkButton())},
       "eng"},
      {"the window closed", {QuitEvent()}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewUserFolder();
    Settings = DefaultSettings();
    for (const TEvent& e : c.input) plat::QueueEvent(e);
    if (c.chosen.empty()) {
      main = std::make_unique<TMain>();
      std::string error;
      ASSERT_TRUE(main->Create(error)) << error;
      EXPECT_TRUE(main->Quitting()) << "the game ends";
      EXPECT_EQ(main->Device(), nullptr) << "before its window opens";
    } else {
      ASSERT_NO_FATAL_FAILURE(StartGame());
      EXPECT_FALSE(main->Quitting());
    }
    EXPECT_EQ(plat::QueuedEventCount(), 0u) << "the window took the player's input";
    EXPECT_EQ(Settings.language.Get(), c.chosen);
    EXPECT_EQ(WrittenSettings().language.Get(), c.chosen);
    if (!c.chosen.empty()) {
      EXPECT_EQ(Translator.GetLangDir(Translator.selectedLanguage), c.chosen);
      EXPECT_TRUE(Shown(Translator.GetTR("[GAME title]"), c.chosen));
      ASSERT_NE(MainMenu(), nullptr);
      const std::string label = MenuLabel("[MENU New Game]");
      EXPECT_FALSE(label.empty()) << "the main menu shows its buttons' texts";
      EXPECT_TRUE(Shown(label, c.chosen)) << label;
    }
    CloseGame();
  }
}

// With a language in settings.dat the window never shows: the event queued
// for it is still waiting after the start-up.
TEST_F(LanguageStart, AChosenLanguageIsLoadedWithoutAsking) {
  for (const std::string language : {"tst", "eng"}) {
    SCOPED_TRACE(language);
    NewUserFolder();
    WriteLanguage(language);
    const auto before = ReadBytes(userDir / "settings.dat");
    plat::QueueEvent(QuitEvent());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(plat::QueuedEventCount(), 1u) << "no language window took it";
    TEvent drop;
    while (plat::QueuedEventCount() > 0) plat::PollEvent(drop);
    EXPECT_EQ(Translator.GetLangDir(Translator.selectedLanguage), language);
    EXPECT_TRUE(Shown(MenuLabel("[MENU Load Game]"), language));
    EXPECT_EQ(ReadBytes(userDir / "settings.dat"), before) << "nothing to write";
    CloseGame();
  }
}

// In a game, the HUD's menu button, the settings page, the other language and
// back: the menu, the HUD's hints and day label, the info box and the panel
// left open behind the menu show the new language, and settings.dat keeps it.
TEST_F(LanguageStart, TheSettingsPageSwitchesTheLanguageOfEverythingShown) {
  WriteLanguage("eng");
  ASSERT_NO_FATAL_FAILURE(StartGame());
  StartNewGameFromMenu(1, false);
  // Past the welcome and the tutorial: only the player's clicks open windows.
  GameState.welcomeDone = 1;
  GameState.mission = 255;
  for (size_t i = 0; i < 16; ++i) GameState.vadadVovShown[i] = 1;
  GameState.money = 2'000'000;
  main->RunFrame();
  ASSERT_TRUE(Hud.Built());
  ASSERT_NE(MainInfoBox(), nullptr);
  auto infoTexts = [] {
    std::string all;
    TGUIpInfoBox* box = MainInfoBox();
    std::vector<TGUIObject*> todo;
    for (int i = 0; i < box->container->Count(); ++i) todo.push_back(box->container->Get(i));
    while (!todo.empty()) {
      TGUIObject* o = todo.back();
      todo.pop_back();
      if (auto* l = dynamic_cast<TGUIeLabel*>(o)) all += l->OutText() + "|";
      for (int i = 0; i < o->container->Count(); ++i) todo.push_back(o->container->Get(i));
    }
    return all;
  };
  const std::string hintBefore = Hud.ConstructButton->HintText;
  const std::string dayBefore = Hud.DayLabel->OutText();
  const std::string infoBefore = infoTexts();
  const std::string welcomeBefore = Translator.GetTR("[MESSAGE welcome]");
  EXPECT_TRUE(Shown(hintBefore, "eng")) << hintBefore;
  EXPECT_NE(infoBefore.find(Translator.GetTR("[MESSAGE welcome]")), std::string::npos) << infoBefore;

  // The advertising panel is open when the menu opens over the game (as it does
  // when the autosave at the end fails and the menu asks).
  Click(Hud.AdvertiseButton);
  ASSERT_NE(StatusPanelObject(), nullptr);
  const std::set<std::string> panelBefore = PanelTexts(StatusPanelObject());
  ASSERT_FALSE(panelBefore.empty());
  OpenMainMenu();
  main->RunFrame();
  ASSERT_NE(MainMenu(), nullptr);
  Click(MenuButton(4));
  ASSERT_EQ(MainMenu()->actualPage, pageSettings);
  TGUIeSpinEdit* languages = MainMenu()->langSpinEdit;
  ASSERT_NE(languages, nullptr);
  const int tst = LineOf("tst");
  for (int i = 0; i < 2 && languages->value() != tst; ++i) Click(languages->UpButton);
  ASSERT_EQ(languages->value(), tst);
  EXPECT_TRUE(Shown(Translator.GetTR("[MENU Settings]"), "eng")) << "the choice counts on leaving the page";

  Click(BackButton());
  ASSERT_NE(MainMenu(), nullptr);
  EXPECT_EQ(MainMenu()->actualPage, pageMainMenu);
  EXPECT_EQ(Settings.language.Get(), "tst");
  EXPECT_EQ(WrittenSettings().language.Get(), "tst");
  const std::string settingsLabel = MenuLabel("[MENU Settings]");
  EXPECT_TRUE(Shown(settingsLabel, "tst")) << settingsLabel;
  EXPECT_EQ(Hud.ConstructButton->HintText, TTwoLanguageRoot::kPrefix + hintBefore);
  EXPECT_NE(Hud.DayLabel->OutText(), dayBefore);
  EXPECT_TRUE(Shown(Hud.DayLabel->OutText(), "tst")) << Hud.DayLabel->OutText();
  const std::string infoAfter = infoTexts();
  EXPECT_NE(infoAfter.find(Translator.GetTR("[MESSAGE welcome]")), std::string::npos) << infoAfter;
  EXPECT_EQ(("|" + infoAfter).find("|" + welcomeBefore), std::string::npos)
      << "the info box shows no line of the old language: " << infoAfter;
  // The status panel behind the menu: its texts and hints (the advertising
  // page holds only the dictionary's and the prices).
  const std::set<std::string> panelAfter = PanelTexts(StatusPanelObject());
  ASSERT_FALSE(panelAfter.empty());
  for (const std::string& t : panelAfter) EXPECT_TRUE(Shown(t, "tst")) << t;
  for (const std::string& t : panelBefore) EXPECT_EQ(panelAfter.count(TTwoLanguageRoot::kPrefix + t), 1u) << t;

}

}  // namespace
