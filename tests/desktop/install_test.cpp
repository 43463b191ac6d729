// `cmake --install` of this build into a temporary prefix, as a player or a
// packager runs it: every file where a Linux desktop looks for it, the
// launcher and the metadata accepted by their validators, and the installed
// game started from a folder that has nothing to do with it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/chosen_language.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "platform/bitmap.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/resources.h"

namespace fs = std::filesystem;

namespace {

// Runs a shell command; its exit status (-1 when it did not end normally)
// and everything it printed.
int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe) != nullptr) output += buf.data();
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const fs::path& p) {
  std::string quoted = "'";
  quoted += p.string();
  quoted += '\'';
  return quoted;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One install for every test of the suite (it copies the whole content).
class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    base = fs::temp_directory_path() / ("faunora-install-" + std::to_string(::getpid()));
    fs::remove_all(base);
    prefix = base / "prefix";
    installStatus = RunCommand(
        std::string(FAUNORA_CMAKE) + " --install " + Quote(FAUNORA_BINARY_DIR) + " --prefix " + Quote(prefix),
        installOutput);
  }
  static void TearDownTestSuite() { fs::remove_all(base); }
  void SetUp() override { ASSERT_EQ(installStatus, 0) << installOutput; }

  static inline fs::path base, prefix;
  static inline int installStatus = -1;
  static inline std::string installOutput;
};

TEST_F(InstallTest, EveryFileIsWhereTheDesktopLooks) {
  const std::string id = FAUNORA_APP_ID;
  for (const std::string& file : {
           std::string("bin/faunora"),
           std::string("bin/faunora-tool"),
           std::string("share/faunora/DATA/graphics/faunora.asvf"),
           std::string("share/faunora/DATA/graphics/fonts.asvf"),
           std::string("share/faunora/DATA/graphics/cursor.png"),
           "share/applications/" + id + ".desktop",
           "share/metainfo/" + id + ".metainfo.xml",
           std::string("share/faunora/screenshots/first-zoo.png"),
       })
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  for (const char* folder : {"animals", "objects", "people"})
    EXPECT_FALSE(fs::is_empty(prefix / "share/faunora/DATA/graphics" / folder)) << folder;
  EXPECT_FALSE(fs::is_empty(prefix / "share/faunora/DATA/text"));
  EXPECT_FALSE(fs::is_empty(prefix / "share/faunora/DATA/sound"));
  EXPECT_FALSE(fs::is_empty(prefix / "share/faunora/DATA/music"));
  const auto perms = fs::status(prefix / "bin/faunora").permissions();
  EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << "the game can be run by anyone";

  // The icon in every size the theme knows, each a square picture of that size.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string n = std::to_string(size);
    const fs::path icon = prefix / "share/icons/hicolor" / (n + "x" + n) / "apps" / (id + ".png");
    plat::TBitmap bitmap;
    std::string error;
    ASSERT_TRUE(plat::LoadPng(icon.string(), bitmap, error)) << error;
    EXPECT_EQ(bitmap.width, size) << icon;
    EXPECT_EQ(bitmap.height, size) << icon;
    // Drawn, not empty: the middle is opaque, the rounded corner clear.
    EXPECT_EQ(bitmap.rgba[((size / 2) * size + size / 2) * 4 + 3], 255) << icon;
    EXPECT_EQ(bitmap.rgba[3], 0) << icon;
  }
  plat::TBitmap shot;
  std::string error;
  ASSERT_TRUE(plat::LoadPng((prefix / "share/faunora/screenshots/first-zoo.png").string(), shot, error))
      << error;
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 800);
}

TEST_F(InstallTest, LauncherAndMetadataPassTheirValidators) {
  const std::string id = FAUNORA_APP_ID;
  const fs::path entry = prefix / "share/applications" / (id + ".desktop");
  const std::string text = ReadText(entry);
  EXPECT_NE(text.find("Exec=\"" + (prefix / "bin/faunora").string() + "\"\n"), std::string::npos)
      << "the launcher starts the installed game whatever PATH holds:\n"
      << text;
  EXPECT_NE(text.find("Icon=" + id + "\n"), std::string::npos) << text;
  std::string output;
  EXPECT_EQ(RunCommand("desktop-file-validate " + Quote(entry), output), 0) << output;
  EXPECT_TRUE(output.empty()) << "not even a hint:\n" << output;

  const fs::path metainfo = prefix / "share/metainfo" / (id + ".metainfo.xml");
  EXPECT_EQ(RunCommand("appstreamcli validate --no-net " + Quote(metainfo), output), 0) << output;
  const std::string meta = ReadText(metainfo);
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos);
  EXPECT_NE(meta.find("<screenshot type=\"default\">"), std::string::npos);
}

// The installed game, started from a folder without content, finds its
// DATA in share/faunora: the missing-content stop is not taken and the game
// runs until it is told to end (SIGTERM closes the window as the player does).
// Content that cannot be loaded would end it at once with a non-zero status.
TEST_F(InstallTest, TheInstalledGameRunsFromAnyFolder) {
  const fs::path elsewhere = base / "elsewhere";
  fs::create_directories(elsewhere / "home");
  testsession::ChooseLanguageBeforeStart("eng", (elsewhere / "home/Faunora").string());
  std::string output;
  const int status =
      RunCommand("cd " + Quote(elsewhere) + " && HOME=" + Quote(elsewhere / "home") +
                     " XDG_DATA_HOME=" + Quote(elsewhere / "home") +
                     " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout --preserve-status 10 " +
                     Quote(prefix / "bin/faunora"),
                 output);
  EXPECT_EQ(output.find("Content data files"), std::string::npos) << output;
  EXPECT_EQ(status, 0) << "the game ran and closed cleanly:\n" << output;
  EXPECT_TRUE(fs::is_regular_file(elsewhere / "home/Faunora/settings.dat")) << "it started up";
  EXPECT_FALSE(fs::exists(elsewhere / "DATA"));
}

// The game's own start-up on the installed content, in this process: the
// lookup from the installed executable's folder lands in share/faunora, and
// the first frame loads everything there and starts a zoo.
TEST_F(InstallTest, TheFirstFrameLoadsTheInstalledContent) {
  const fs::path elsewhere = base / "elsewhere-2";
  fs::create_directories(elsewhere);
  std::string message;
  ASSERT_TRUE(LocateContent(elsewhere.string(), (prefix / "bin").string(), message)) << message;
  EXPECT_EQ(fs::path(ResourceRoot), prefix / "share/faunora");
  {
    TMain main;
    testsession::ChooseLanguageBeforeStart();
    std::string error;
    ASSERT_TRUE(main.Create(error)) << error;
    main.TimerEvent();
    StartNewGameFromMenu(1, false);  // the new-game page's play button
    EXPECT_TRUE(main.Connected());
    EXPECT_TRUE(GameInProgress) << "a zoo started on the installed content";
    EXPECT_GT(ZooObjectList->Count(), 1000) << "with its forest";
    main.OnClose();
  }
  Settings = DefaultSettings();
  ResourceRoot.clear();
}

}  // namespace
