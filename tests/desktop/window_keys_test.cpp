// The main window as a desktop player knows it: Alt+Enter and F11 switch
// between full screen and a window at once and the choice is kept in
// settings.dat; the window comes back at the size it had, also in the next
// run. Driven through the window's own events on a real TMain.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "common/chosen_language.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "gui/gui.h"
#include "platform/device.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/game_settings.h"
#include "shell/input.h"
#include "shell/render_scene.h"
#include "shell/resources.h"

namespace fs = std::filesystem;

namespace {

plat::TEvent Key(uint16_t key, plat::TShiftState shift = 0, bool repeat = false) {
  plat::TEvent e;
  e.type = plat::TEventType::KeyDown;
  e.key = key;
  e.shift = shift;
  e.repeat = repeat;
  return e;
}

constexpr uint16_t kF11 = plat::keys::F1 + 10;

TEST(FullScreenKeys, AltEnterAndF11Only) {
  const struct {
    const char* name;
    plat::TEvent event;
    bool switches;
  } cases[] = {
      {"F11", Key(kF11), true},
      {"Shift+F11", Key(kF11, plat::ssShift), true},
      {"F11 held", Key(kF11, 0, true), true},  // taken, and the window ignores the repeat
      {"Alt+Enter", Key(plat::keys::Return, plat::ssAlt), true},
      {"Alt+Shift+Enter", Key(plat::keys::Return, plat::ssAlt | plat::ssShift), true},
      {"Enter", Key(plat::keys::Return), false},
      {"Ctrl+Alt+Enter", Key(plat::keys::Return, plat::ssAlt | plat::ssCtrl), false},
      {"Alt+F11", Key(kF11, plat::ssAlt), false},
      {"Ctrl+F11", Key(kF11, plat::ssCtrl), false},
      {"Alt+F12", Key(plat::keys::F1 + 11, plat::ssAlt), false},
      {"Alt alone", Key(plat::keys::Menu, plat::ssAlt), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsFullScreenKey(c.event), c.switches) << c.name;
  plat::TEvent up = Key(kF11);
  up.type = plat::TEventType::KeyUp;
  EXPECT_FALSE(IsFullScreenKey(up)) << "the key going up switches nothing";
}

TEST(WindowSize, TheKeptSizeFitsTheDesktopAndTheMinimum) {
  const struct {
    int keptW, keptH, desktopW, desktopH, w, h;
  } cases[] = {
      {0, 0, 1920, 1080, 1024, 768},         // nothing kept: the classic window
      {1600, 900, 1920, 1080, 1600, 900},    // kept
      {1600, 900, 0, 0, 1600, 900},          // the desktop unknown
      {2560, 1440, 1920, 1050, 1920, 1050},  // kept on a bigger screen
      {2560, 1440, 800, 600, 1024, 768},     // a tiny desktop: never below the minimum
      {800, 600, 1920, 1080, 1024, 768},     // below the minimum
  };
  for (const auto& c : cases) {
    TSettings s = DefaultSettings();
    s.windowWidth = c.keptW;
    s.windowHeight = c.keptH;
    const plat::TPoint size = WindowedSize(s, {c.desktopW, c.desktopH});
    EXPECT_EQ(size.x, c.w) << c.keptW << "x" << c.keptH << " on " << c.desktopW << "x" << c.desktopH;
    EXPECT_EQ(size.y, c.h) << c.keptW << "x" << c.keptH << " on " << c.desktopW << "x" << c.desktopH;
  }
}

// The game with a user folder of its own and the built content.
class WindowKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
    if (!DataDirUsable(data)) GTEST_SKIP() << "no built content in " << data;
    ResourceRoot = fs::path(data).parent_path().string();
    home = fs::temp_directory_path() / ("faunora-keys-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home / "Faunora");
    const char* old = std::getenv("XDG_DATA_HOME");
    if (old) oldXdg = old;
    setenv("XDG_DATA_HOME", home.c_str(), 1);
  }
  void TearDown() override {
    main.reset();
    Settings = DefaultSettings();
    ResourceRoot.clear();
    if (!oldXdg.empty()) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    if (!home.empty()) fs::remove_all(home);
  }

  void WriteSettingsFile(const TSettings& s) {
    const auto bytes = EncodeSettingsFile(s, 0);
    std::ofstream(home / "Faunora" / "settings.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  TSettings SettingsOnDisk() {
    std::ifstream in(home / "Faunora" / "settings.dat", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    TSettings s = DefaultSettings();
    std::string error;
    EXPECT_TRUE(DecodeSettingsFile(bytes, s, error)) << error;
    return s;
  }

  // A run of the game as the player starts it: the settings as a new process
  // has them, the window, and the first frame with the content.
  void Start() {
    Settings = DefaultSettings();
    testsession::ChooseLanguageBeforeStart();
    main = std::make_unique<TMain>();
    std::string error;
    ASSERT_TRUE(main->Create(error)) << error;
    main->TimerEvent();
    ASSERT_TRUE(main->Connected());
    ASSERT_NE(Gui, nullptr);
    Pump();
  }
  void Quit() {
    main->OnClose();
    main->OnDestroy();
    main.reset();
  }
  // What the main loop does between frames: the window's events to the window.
  void Pump() {
    plat::TEvent e;
    while (plat::PollEvent(e)) main->HandleWindowEvent(e);
  }
  void Press(const plat::TEvent& e) {
    main->HandleWindowEvent(e);
    Pump();
  }

  fs::path home;
  std::string oldXdg;
  std::unique_ptr<TMain> main;
};

TEST_F(WindowKeysTest, TheKeysSwitchAtOnceAndTheChoiceIsKept) {
  TSettings s = DefaultSettings();
  s.fullScreen = 0;
  WriteSettingsFile(s);
  Start();
  plat::TDevice& window = *main->Device();
  ASSERT_FALSE(window.FullScreen());
  EXPECT_EQ(window.Width(), 1024) << "no size kept yet: the classic window";

  // The player makes the window larger; the screen follows.
  window.Resize(1180, 820);
  Pump();
  EXPECT_EQ(ClientWidth, 1180);
  EXPECT_EQ(Gui->ClientHeight, 820);

  Press(Key(kF11));
  EXPECT_TRUE(window.FullScreen()) << "F11: full screen at once";
  EXPECT_EQ(Settings.fullScreen, 1);
  EXPECT_FALSE(Gui->IsKeyDown(kF11)) << "the switch key is not the game's";
  TSettings disk = SettingsOnDisk();
  EXPECT_EQ(disk.fullScreen, 1) << "kept in settings.dat";
  EXPECT_EQ(disk.windowWidth, 1180) << "with the size of the window it left";
  EXPECT_EQ(disk.windowHeight, 820);
  EXPECT_EQ(ClientWidth, window.Width()) << "the screen is laid out for the new size";

  Press(Key(kF11, 0, true));
  EXPECT_TRUE(window.FullScreen()) << "a held key switches once";
  Press(Key(plat::keys::Return, plat::ssAlt | plat::ssCtrl));
  EXPECT_TRUE(window.FullScreen()) << "Ctrl+Alt+Enter is left to the game";
  Press(Key(plat::keys::Return));
  EXPECT_TRUE(window.FullScreen());

  Press(Key(plat::keys::Return, plat::ssAlt));
  EXPECT_FALSE(window.FullScreen()) << "Alt+Enter: back to a window";
  EXPECT_EQ(window.WindowSize().x, 1180) << "at the size it had";
  EXPECT_EQ(window.WindowSize().y, 820);
  EXPECT_EQ(ClientWidth, 1180);
  EXPECT_EQ(SettingsOnDisk().fullScreen, 0);
  Quit();
}

TEST_F(WindowKeysTest, TheWindowKeepsItsSizeBetweenRuns) {
  TSettings s = DefaultSettings();
  s.fullScreen = 0;
  WriteSettingsFile(s);
  Start();
  main->Device()->Resize(1240, 860);
  Pump();
  Press(Key(kF11));
  Quit();
  TSettings disk = SettingsOnDisk();
  EXPECT_EQ(disk.fullScreen, 1);
  EXPECT_EQ(disk.windowWidth, 1240);
  EXPECT_EQ(disk.windowHeight, 860);

  // The next run starts full screen; its window is the one of the last run.
  Start();
  ASSERT_TRUE(main->Device()->FullScreen());
  EXPECT_EQ(Settings.windowWidth, 1240);
  Press(Key(plat::keys::Return, plat::ssAlt));
  ASSERT_FALSE(main->Device()->FullScreen());
  EXPECT_EQ(main->Device()->WindowSize().x, 1240);
  EXPECT_EQ(main->Device()->WindowSize().y, 860);
  EXPECT_EQ(ClientHeight, 860);
  // A size the player drags the window to is written when the game ends.
  main->Device()->Resize(1100, 800);
  Pump();
  Quit();
  disk = SettingsOnDisk();
  EXPECT_EQ(disk.fullScreen, 0);
  EXPECT_EQ(disk.windowWidth, 1100);
  EXPECT_EQ(disk.windowHeight, 800);

  // And the run after opens a window at that size, as far as the desktop
  // takes it (the offscreen display is 1024 x 768: there the fitting shows;
  // the kept size coming back through a real start is the run above).
  Start();
  ASSERT_FALSE(main->Device()->FullScreen());
  EXPECT_EQ(Settings.windowWidth, 1100) << "read at start-up";
  const plat::TPoint expected = WindowedSize(Settings, plat::UsableDesktopSize());
  EXPECT_EQ(main->Device()->Width(), expected.x);
  EXPECT_EQ(main->Device()->Height(), expected.y);
  Quit();
}

// Without a window (a headless run) the switch keeps the choice only.
TEST_F(WindowKeysTest, TheSettingsSwitchWithoutAWindowKeepsTheChoice) {
  UserDir = (home / "Faunora").string() + "/";
  Settings = DefaultSettings();
  ASSERT_EQ(MainDevice, nullptr);
  EXPECT_TRUE(SetFullScreen(false));
  EXPECT_EQ(SettingsOnDisk().fullScreen, 0);
  EXPECT_TRUE(ToggleFullScreen());
  EXPECT_EQ(SettingsOnDisk().fullScreen, 1);
}

}  // namespace
