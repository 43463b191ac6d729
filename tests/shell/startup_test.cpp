#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "shell/app.h"
#include "shell/resources.h"

namespace fs = std::filesystem;

namespace {

TEST(Startup, ContentCheckNamesTheMissingArchive) {
  const fs::path dir = fs::temp_directory_path() / ("faunora-nocontent-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string savedRoot = ResourceRoot;
  ResourceRoot = dir.string();
  std::string message;
  EXPECT_FALSE(ContentPresent(message));
  EXPECT_EQ(message.rfind("Content data files missing: ", 0), 0u) << message;
  ResourceRoot = savedRoot;
  fs::remove_all(dir);
}

#ifdef FAUNORA_GAME_EXE
TEST(Startup, GameWithoutContentStopsWithTheMessage) {
  const fs::path dir = fs::temp_directory_path() / ("faunora-empty-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string cmd = "cd '" + dir.string() +
                          "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                          dir.string() + "/home' '" + FAUNORA_GAME_EXE + "' 2>&1";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe) != nullptr) output += buf.data();
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << "the game crashed: " << output;
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(output.find("Content data files missing: "), std::string::npos) << output;
  fs::remove_all(dir);
}
#endif

}  // namespace
