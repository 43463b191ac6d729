// The game started as a player starts it, with the settings file the player
// left behind (or a missing or broken one), and the sounds the running game
// makes through its real wiring: the toolkit's click and window sounds, the
// day/night music switch of the process step, the zoom and the ambience, and
// a machine whose audio cannot start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "audio/sound.h"
#include "common/chosen_language.h"
#include "common/scoped_env.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/gameplay_file.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "gui/gui_dialogs.h"
#include "gui/gui_draw.h"
#include "gui/gui_events.h"
#include "panels/dialogs.h"
#include "platform/device.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/game_settings.h"
#include "shell/input.h"
#include "shell/render_scene.h"
#include "shell/resources.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"
#include "world/placement.h"
#include "world/player_actions.h"
#include "world/zoo_clock.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GameStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
    if (!DataDirUsable(data)) GTEST_SKIP() << "no built content in " << data;
    ResourceRoot = fs::path(data).parent_path().string();
    home = fs::temp_directory_path() / ("faunora-start-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home / "Faunora");
    xdg = std::make_unique<ScopedEnv>("XDG_DATA_HOME", home.string());
    userDir = home / "Faunora";
  }
  void TearDown() override {
    Settings = DefaultSettings();
    GuiConfirmWindowsOn = true;
    ResourceRoot.clear();
    xdg.reset();
    if (!home.empty()) fs::remove_all(home);
  }

  void WriteSettingsFile(const TSettings& s) {
    const auto bytes = EncodeSettingsFile(s, 0);
    std::ofstream(userDir / "settings.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  void Press(TGUIObject* button) {
    ASSERT_NE(button, nullptr);
    plat::TEvent e;
    e.x = static_cast<int>(button->X()) + button->Width / 2;
    e.y = static_cast<int>(button->Y()) + button->Height / 2;
    e.button = plat::mbLeft;
    e.type = plat::TEventType::MouseMove;
    main->HandleWindowEvent(e);
    e.type = plat::TEventType::MouseDown;
    main->HandleWindowEvent(e);
    e.type = plat::TEventType::MouseUp;
    main->HandleWindowEvent(e);
  }

  // Lets the real time of fades pass (at most three seconds).
  static bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      AudioUpdate();
    }
    return done();
  }

  // The game channel playing a track at the full music volume (0 none).
  static int LoudChannel() {
    plat::TAudio& a = AudioBinding();
    const float full = Settings.musicVolume / 100.0f;
    for (int d = 1; d <= 2; ++d)
      if (GameMusic[d] && a.Playing(GameMusic[d]) && !a.Sliding(GameMusic[d]) &&
          std::abs(a.Volume(GameMusic[d]) - full) < 1e-4)
        return d;
    return 0;
  }

  fs::path home, userDir;
  std::unique_ptr<ScopedEnv> xdg;
  std::unique_ptr<TMain> main;
};

TEST_F(GameStartTest, TheOptionsOfTheFileAreAppliedAndTheGameSoundsFollowThem) {
  TSettings s = DefaultSettings();
  s.soundVolume = 50;
  s.musicVolume = 40;
  s.fullScreen = 0;
  s.hintsOff = 1;
  s.language.Set("eng");
  WriteSettingsFile(s);
  const auto fileBefore = ReadFile(userDir / "settings.dat");

  main = std::make_unique<TMain>();
  std::string error;
  ASSERT_TRUE(main->Create(error)) << error;
  EXPECT_EQ(Settings.musicVolume, 40);
  EXPECT_FALSE(main->Device()->FullScreen()) << "a window of 1024 x 768";
  EXPECT_EQ(main->Device()->Width(), 1024);
  EXPECT_EQ(main->Device()->Height(), 768);
  EXPECT_TRUE(GuiConfirmWindowsOn);
  ASSERT_TRUE(AudioActive());

  // The first frame loads the content; the zoo starts as the menu would start it.
  main->TimerEvent();
  StartNewGameFromMenu(1, false);  // the new-game page's play button
  ASSERT_TRUE(GameInProgress);
  ASSERT_NE(Gui, nullptr);
  EXPECT_FALSE(Gui->showHint) << "hints are off";
  EXPECT_NE(LoudChannel(), 0) << "the game music plays at the music volume";
  EXPECT_TRUE(AudioBinding().Sliding(MenuMusic)) << "the menu music of the loading end fades out";
  ASSERT_NE(AmbienceStream, 0u);
  EXPECT_FLOAT_EQ(AudioBinding().Volume(AmbienceStream), 0.5f);
  SetZoom(0.5f);
  EXPECT_FLOAT_EQ(AudioBinding().Volume(AmbienceStream), 0.25f) << "the ambience follows the zoom";
  SetZoom(1.0f);

  // The toolkit's sounds: the message box pops up, its button clicks.
  while (main->Splash().Running()) main->OnSplashTimer();  // a click would only turn the splash on
  ShowMessage("[MESSAGE not enought money to buy item]");
  auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(StreamFile(EffectSlots[3]), "DATA/sound/popup.wav");
  EXPECT_FLOAT_EQ(AudioBinding().Volume(EffectSlots[3]), 0.5f);
  Press(box->yesButton);
  EXPECT_EQ(StreamFile(EffectSlots[0]), "DATA/sound/Button_4_classic.wav")
      << "the box's buttons click with sound 3";
  EXPECT_EQ(MessageBoxWindow, nullptr);

  // The world's and the simulation's sounds arrive through the notices.
  int path = -1;
  for (int i = 0; i < ZooObjectList->Count() && path < 0; ++i)
    if (ZooObjectList->GetItem(i)->properties.objType == kObjTypePathway) path = i;
  ASSERT_GE(path, 0);
  StartMoveZooObject(path);
  EXPECT_EQ(StreamFile(EffectSlots[2]), "DATA/sound/Put_Up.wav");
  CancelZooObjectMove();
  EXPECT_EQ(StreamFile(EffectSlots[2]), "DATA/sound/Put_Down.wav");
  SimNotify().Sound("DATA/sound/Fence.wav");
  EXPECT_EQ(StreamFile(EffectSlots[0]), "DATA/sound/Fence.wav");
  const std::string call =
      "DATA/sound/animals/" +
      AnimalDefs.front().MediaFileName.substr(0, AnimalDefs.front().MediaFileName.find('.') + 1) + "wav";
  SimNotify().AnimalCall(call, 90);
  ASSERT_NE(PoolSlots[kPoolSlots - 1], 0u) << call;
  EXPECT_EQ(StreamFile(PoolSlots[kPoolSlots - 1]), call);
  EXPECT_NEAR(AudioBinding().Volume(PoolSlots[kPoolSlots - 1]), 0.5f * 0.30f, 1e-5);
  const int before = LoudChannel();
  SimNotify().Jingle("DATA/music/born.ogg", 0);
  EXPECT_EQ(StreamFile(EffectSlots[0]), "DATA/music/born.ogg");
  EXPECT_TRUE(AudioBinding().Sliding(GameMusic[before])) << "the music makes way";
  PlaySound("DATA/sound/Coin.wav", 0);  // a click cuts the jingle: the music comes back
  EXPECT_TRUE(WaitUntil([] { return LoudChannel() != 0; }));

  // The clock crosses 19:00 in a process step: the night track takes over.
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 18, 59, 59, 900);
  ASSERT_FALSE(NightMusic);
  main->ProcessEvent();
  EXPECT_GE(HourOf(GameState.gameTime), 19);
  EXPECT_TRUE(NightMusic);
  const int night = LoudChannel();
  ASSERT_NE(night, 0);
  EXPECT_EQ(StreamFile(GameMusic[night]), "DATA/music/07 A Quiet Night in the Zoo.ogg");
  EXPECT_EQ(StreamFile(AmbienceStream), "DATA/sound/Ambience_night.wav");

  EXPECT_EQ(ReadFile(userDir / "settings.dat"), fileBefore) << "reading never rewrites a good file";
  main->OnClose();
  main->OnDestroy();
  EXPECT_FALSE(AudioActive());
}

TEST_F(GameStartTest, WithoutASettingsFileTheDefaultsAreWrittenAndUsed) {
  Settings.confirmWindows = 0;  // left over from before: the file's defaults win
  GuiConfirmWindowsOn = false;
  // With several languages installed the first start asks: the player takes
  // the preselected one.
  testsession::AnswerLanguageWindowWithEnter();
  main = std::make_unique<TMain>();
  std::string error;
  ASSERT_TRUE(main->Create(error)) << error;
  testsession::DropQueuedEvents();
  ASSERT_TRUE(fs::is_regular_file(userDir / "settings.dat"));
  TSettings written{};
  ASSERT_TRUE(DecodeSettingsFile(ReadFile(userDir / "settings.dat"), written, error)) << error;
  TSettings defaults = DefaultSettings();
  if (Translator.LanguageList.size() > 1) defaults.language.Set(Translator.defaultLanguage);
  EXPECT_EQ(std::memcmp(&written, &defaults, sizeof defaults), 0);
  EXPECT_TRUE(GuiConfirmWindowsOn);
  EXPECT_TRUE(main->Device()->FullScreen()) << "full screen by default";
  main->TimerEvent();
  ASSERT_NE(Gui, nullptr);
  EXPECT_TRUE(Gui->showHint);
  main->OnClose();
  main->OnDestroy();
}

TEST_F(GameStartTest, ABrokenSettingsFileIsKeptAsideAndTheGameStarts) {
  const std::vector<uint8_t> garbage(40, 0x33);
  std::ofstream(userDir / "settings.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(garbage.data()), static_cast<std::streamsize>(garbage.size()));
  testsession::AnswerLanguageWindowWithEnter();
  main = std::make_unique<TMain>();
  std::string error;
  ASSERT_TRUE(main->Create(error)) << error;
  testsession::DropQueuedEvents();
  EXPECT_EQ(ReadFile(userDir / "settings.dat.bad"), garbage);
  TSettings written{};
  EXPECT_TRUE(DecodeSettingsFile(ReadFile(userDir / "settings.dat"), written, error)) << error;
  EXPECT_EQ(Settings.soundVolume, 100);
  main->TimerEvent();
  StartNewGameFromMenu(1, false);  // the new-game page's play button
  EXPECT_TRUE(GameInProgress);
  main->OnClose();
  main->OnDestroy();
}

// gameplay.dat in the user folder sets the table of each difficulty; a value
// the game cannot run with keeps its built-in one, and the file stays as it is.
TEST_F(GameStartTest, TheGameplayFileSetsEachDifficultysTable) {
  TGameplayTable table;
  for (int d = 0; d < 3; ++d) table[static_cast<size_t>(d)] = DefaultGameplayRecord(d);
  table[0].SetInt(gp::StartMoney, 111111);
  table[1].SetInt(gp::StartMoney, 222222);
  table[2].SetInt(gp::StartMoney, 333333);
  table[2].SetSingle(gp::GuestsPerAnimal, std::nanf(""));
  const auto bytes = EncodeGameplayFile(table);
  std::ofstream(userDir / "gameplay.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  testsession::ChooseLanguageBeforeStart("eng", userDir.string());

  main = std::make_unique<TMain>();
  std::string error;
  ASSERT_TRUE(main->Create(error)) << error;
  EXPECT_EQ(GameplayParams[0].Int(gp::StartMoney), 111111);
  EXPECT_EQ(GameplayParams[1].Int(gp::StartMoney), 222222);
  EXPECT_EQ(GameplayParams[2].Int(gp::StartMoney), 333333);
  EXPECT_EQ(GameplayParams[2].raw[gp::GuestsPerAnimal], DefaultGameplayRecord(2).raw[gp::GuestsPerAnimal]);
  EXPECT_EQ(ReadFile(userDir / "gameplay.dat"), bytes) << "the game never writes it";
  main->TimerEvent();
  StartNewGameFromMenu(1, false);  // the new-game page's play button
  ASSERT_TRUE(GameInProgress);
  EXPECT_EQ(GameState.difficulty, 1);
  // The welcome, a few game seconds in, brings the starting money.
  for (int i = 0; i < 60 && !GameState.welcomeDone; ++i) {
    ProcessStep();
    main->RunFrame();
  }
  EXPECT_EQ(GameState.money, 222222) << "the medium zoo starts with the file's money";
  main->OnClose();
  main->OnDestroy();
  ResetGameplayParams();
}

// What the settings page needs: change Settings, apply, save.
TEST_F(GameStartTest, TheSettingsPageAppliesAndSavesTheOptions) {
  testsession::ChooseLanguageBeforeStart("eng", userDir.string());
  main = std::make_unique<TMain>();
  std::string error;
  ASSERT_TRUE(main->Create(error)) << error;
  main->TimerEvent();
  ASSERT_NE(Gui, nullptr);
  // The menu opens at once, while its music of the loading end still fades.
  TGameHold menuOpen(THold::MainMenu);
  StartMenuMusic();

  Settings.confirmWindows = 0;
  Settings.hintsOff = 1;
  Settings.musicVolume = 30;
  ApplySettings();
  EXPECT_FALSE(GuiConfirmWindowsOn);
  EXPECT_FALSE(Gui->showHint);
  EXPECT_FLOAT_EQ(AudioBinding().Volume(MenuMusic), 0.3f);

  Settings.language.Set("eng");
  ApplyLanguage();
  EXPECT_EQ(Translator.GetTR("[GAME title]"), "Faunora");

  ASSERT_TRUE(SaveSettings());
  TSettings written{};
  ASSERT_TRUE(DecodeSettingsFile(ReadFile(userDir / "settings.dat"), written, error)) << error;
  EXPECT_EQ(written.confirmWindows, 0);
  EXPECT_EQ(written.hintsOff, 1);
  EXPECT_EQ(written.musicVolume, 30);
  EXPECT_EQ(written.language.Get(), "eng");
  main->OnClose();
  main->OnDestroy();
}

// A machine without sound still plays, silently.
TEST_F(GameStartTest, WithoutAudioTheGamePlaysSilently) {
  ScopedEnv noSound("SDL_AUDIODRIVER", "no-such-driver");
  testsession::ChooseLanguageBeforeStart("eng", userDir.string());
  main = std::make_unique<TMain>();
  std::string error;
  ASSERT_TRUE(main->Create(error)) << error;
  EXPECT_FALSE(AudioActive());
  main->TimerEvent();
  StartNewGameFromMenu(1, false);  // the new-game page's play button
  ASSERT_TRUE(GameInProgress);
  ShowMessage("[MESSAGE not enought money to buy item]");
  CloseMessageBox();
  const TDateTime before = GameState.gameTime;
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 18, 59, 59, 900);
  main->ProcessEvent();
  main->TimerEvent();
  EXPECT_GT(GameState.gameTime, before) << "the zoo runs";
  for (plat::TStreamHandle h : EffectSlots) EXPECT_EQ(h, 0u);
  EXPECT_EQ(GameMusic[1], 0u);
  EXPECT_EQ(AmbienceStream, 0u);
  main->OnClose();
  main->OnDestroy();
}

}  // namespace
