#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/chosen_language.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/sprite_base.h"
#include "core/translate.h"
#include "platform/device.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "core/game_hold.h"
#include "gui/gui.h"
#include "panels/daily_report.h"
#include "panels/dialogs.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"
#include "world/placement.h"
#include "world/player_actions.h"
#include "world/world_notify.h"
#include "shell/resources.h"

namespace fs = std::filesystem;

namespace {

// The check before the window opens looks in the working folder and by the
// executable (here the test's, which has no DATA beside it), and the message
// names the main archive and where it was looked for.
TEST(Startup, ContentCheckNamesTheMissingArchive) {
  const fs::path dir = fs::temp_directory_path() / ("faunora-nocontent-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  const std::string savedRoot = ResourceRoot;
  std::string message;
  const bool present = ContentPresent(message);
  fs::current_path(before);
  EXPECT_FALSE(present);
  EXPECT_EQ(message.rfind("Content data files missing: ", 0), 0u) << message;
  EXPECT_NE(message.find((dir / "DATA").string() + " (the working folder)"), std::string::npos) << message;
  EXPECT_EQ(ResourceRoot, savedRoot);
  fs::remove_all(dir);
}

#ifdef FAUNORA_GAME_EXE
// The built game with its generated content: start-up opens the window, the
// first frame loads everything, creates the sprite engines and shows the
// window; a resize below the minimum is set back.
TEST(Startup, FirstFrameLoadsTheContent) {
  ResourceRoot = FAUNORA_BINARY_DIR;
  TMain main;
  EXPECT_TRUE(SimNotifyInstalled()) << "the game hears the simulation";
  EXPECT_TRUE(WorldNotifyInstalled()) << "the game hears the world";
  testsession::ChooseLanguageBeforeStart();
  std::string error;
  ASSERT_TRUE(main.Create(error)) << error;
  EXPECT_EQ(UserDir.back(), '/');
  EXPECT_TRUE(fs::is_directory(UserDir));
  EXPECT_EQ(GameState.difficulty, 1);
  EXPECT_EQ(Translator.GetTR("[GAME title]"), "Faunora") << "the dictionary is loaded at start-up";
  EXPECT_FALSE(main.Connected());
  EXPECT_TRUE(main.WaitTimer().Enabled());
  main.TimerEvent();
  EXPECT_TRUE(main.Connected());
  EXPECT_NE(SpriteEngine, nullptr);
  EXPECT_NE(GroundEngine, nullptr);
  EXPECT_EQ(MainDevice, main.Device());
  EXPECT_FALSE(GameInProgress) << "the game starts at the main menu";
  ASSERT_NE(MainMenu(), nullptr);
  EXPECT_TRUE(MainMenuOpen());
  StartNewGameFromMenu(1, false);
  EXPECT_TRUE(GameInProgress);
  EXPECT_FALSE(MainMenuOpen());
  EXPECT_GT(ZooObjectList->Count(), 1000) << "the new zoo has its forest";
  main.OnResize(640, 480);
  EXPECT_GE(main.Device()->Width(), 1024);
  EXPECT_GE(main.Device()->Height(), 768);
  EXPECT_TRUE(BackgroundDirty);
  EXPECT_TRUE(main.RefreshTimer().Enabled());
  main.OnClose();
  main.OnDestroy();
  EXPECT_EQ(SpriteEngine, nullptr);
  EXPECT_EQ(ZooObjectList, nullptr) << "the zoo went with the window";
  ResourceRoot.clear();
}

// The game started as a player starts it: while a real confirmation, message
// box or move holds it, its process events run no step.
TEST(Startup, NoStepRunsBehindTheGamesWindows) {
  ResourceRoot = FAUNORA_BINARY_DIR;
  TMain main;
  testsession::ChooseLanguageBeforeStart();
  std::string error;
  ASSERT_TRUE(main.Create(error)) << error;
  // The tests share one user folder: whatever settings an earlier run left
  // there, the questions below must be asked.
  Settings.confirmWindows = 1;
  main.TimerEvent();
  StartNewGameFromMenu(1, false);  // the new-game page's play button
  ASSERT_TRUE(GameInProgress);
  ASSERT_NE(Gui, nullptr);
  ASSERT_TRUE(GameState.running);

  auto stepsRun = [&] {
    const TDateTime before = GameState.gameTime;
    main.ProcessEvent();
    return GameState.gameTime != before;
  };
  EXPECT_TRUE(stepsRun()) << "nothing open: the zoo runs";

  ASSERT_TRUE(AskConfirmation(10, 10, "[GUI CONFIRM zoo object buy]", nullptr, false, [] {}));
  EXPECT_TRUE(WindowHoldsGame());
  EXPECT_FALSE(stepsRun()) << "behind the confirmation";
  ConfirmBuyNo();
  EXPECT_TRUE(stepsRun());

  ShowMessage("[MESSAGE not enought money to buy item]");
  ASSERT_NE(MessageBoxWindow, nullptr);
  EXPECT_FALSE(stepsRun()) << "behind the message box";
  CloseMessageBox();
  EXPECT_TRUE(stepsRun());

  // The daily report holds the zoo until OK.
  ASSERT_NE(OpenDailyReport(), nullptr);
  EXPECT_FALSE(stepsRun()) << "behind the daily report";
  CloseDailyReport();
  EXPECT_TRUE(stepsRun());

  // Lifting a vendor to move it holds the zoo until it is put down.
  int index = -1;
  for (int i = 0; i < ZooObjectList->Count() && index < 0; ++i)
    if (ZooObjectList->GetItem(i)->properties.objType == kObjTypePathway) index = i;
  ASSERT_GE(index, 0);
  StartMoveZooObject(index);
  EXPECT_FALSE(stepsRun()) << "while an object is being moved";
  CancelZooObjectMove();
  EXPECT_TRUE(stepsRun());

  main.OnClose();
  main.OnDestroy();
  ResourceRoot.clear();
}

// A copy of the game in a folder of its own, without content anywhere it
// looks: it stops with the message that names every place.
TEST(Startup, GameWithoutContentStopsWithTheMessage) {
  const fs::path dir = fs::temp_directory_path() / ("faunora-empty-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "work");
  fs::create_directories(dir / "game" / "bin");
  fs::copy_file(FAUNORA_GAME_EXE, dir / "game" / "bin" / "faunora");
  const std::string cmd = "cd '" + (dir / "work").string() +
                          "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                          dir.string() + "/home' '" + (dir / "game" / "bin" / "faunora").string() + "' 2>&1";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe) != nullptr) output += buf.data();
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << "the game crashed: " << output;
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(output.find("Content data files missing: "), std::string::npos) << output;
  for (const fs::path& place : {dir / "work", dir / "game" / "bin", dir / "game" / "share" / "faunora"})
    EXPECT_NE(output.find((place / "DATA").string()), std::string::npos) << place << " in " << output;
  fs::remove_all(dir);
}

// Runs the built game in folder until it ends; its exit status and output.
int RunGame(const fs::path& dir, std::string& output) {
  // A player who chose the language before: the game goes straight to its content.
  testsession::ChooseLanguageBeforeStart("eng", (dir / "home" / "Faunora").string());
  const std::string cmd = "cd '" + dir.string() +
                          "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                          dir.string() + "/home' timeout 120 '" + FAUNORA_GAME_EXE + "' 2>&1";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 256> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe) != nullptr) output += buf.data();
  return ::pclose(pipe);
}

// An archive cut short (a copy broken off, a disk that filled up) stops the
// game with a message that names it, not with a species or object missing.
TEST(Startup, TruncatedArchiveStopsWithItsName) {
  const fs::path data = FAUNORA_DATA_DIR;
  if (ListArchiveFiles((data / "graphics" / "animals").string(), "an*.asvf").empty())
    GTEST_SKIP() << "no built content in " << data << " (build the 'content' target)";
  for (const char* folder : {"animals", "objects"}) {
    SCOPED_TRACE(folder);
    const std::string archive = ListArchiveFiles((data / "graphics" / folder).string(), "*.asvf").front();
    const fs::path dir =
        fs::temp_directory_path() / ("faunora-truncated-" + std::to_string(::getpid()) + "-" + folder);
    fs::remove_all(dir);
    // DATA is the built content, each file linked, except a truncated copy of
    // the first archive of the folder.
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      const fs::path to = dir / "DATA" / fs::relative(entry.path(), data);
      if (entry.is_directory()) {
        fs::create_directories(to);
      } else if (entry.path().filename() == archive && entry.path().parent_path().filename() == folder) {
        fs::copy_file(entry.path(), to);
        fs::resize_file(to, fs::file_size(to) * 2 / 3);
      } else {
        fs::create_symlink(entry.path(), to);
      }
    }
    std::string output;
    const int status = RunGame(dir, output);
    ASSERT_TRUE(WIFEXITED(status)) << "the game crashed: " << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("Content data files damaged: "), std::string::npos) << output;
    EXPECT_NE(output.find("DATA/graphics/" + std::string(folder) + "/" + archive), std::string::npos)
        << output;
    fs::remove_all(dir);
  }
}
#endif

}  // namespace
