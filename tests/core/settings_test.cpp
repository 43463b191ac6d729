// settings.dat: the record's bytes, the file's bytes, and what reading does
// with a missing, short, broken or foreign file.
#include "core/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/globals.h"
#include "core/zlib_stream.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> RecordBytes(const TSettings& s) {
  const auto* p = reinterpret_cast<const uint8_t*>(&s);
  return std::vector<uint8_t>(p, p + sizeof s);
}

std::vector<uint8_t> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A settings.dat whose stream holds exactly these record bytes.
std::vector<uint8_t> FileWithRecordBytes(const std::vector<uint8_t>& record) {
  std::vector<uint8_t> file(kSettingsStampSize, 0xAB);
  const auto packed = ZlibCompress(record.data(), record.size());
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

TEST(SettingsRecord, DefaultsSitAtTheirOffsets) {
  const std::vector<uint8_t> b = RecordBytes(DefaultSettings());
  ASSERT_EQ(b.size(), 453u);
  std::vector<uint8_t> expected(453, 0);
  expected[0] = 100;                                   // sound volume
  expected[1] = 100;                                   // music volume
  expected[2] = 1;                                     // full screen
  expected[3] = 0;                                     // no language chosen
  expected[24] = 1;                                    // confirmation windows
  expected[448] = 0;                                   // hints on
  for (int i = 449; i < 453; ++i) expected[i] = 0xFF;  // -1
  EXPECT_EQ(b, expected);
}

TEST(SettingsFile, RoundTripIsByteExact) {
  TSettings s = DefaultSettings();
  s.soundVolume = 35;
  s.musicVolume = 0;
  s.fullScreen = 0;
  s.language.Set("deu");
  s.confirmWindows = 0;
  s.hintsOff = 1;
  s.windowWidth = 1600;
  s.windowHeight = 900;
  s.reserved33[7] = 0x5A;  // unknown bytes travel with the record
  s.reserved449 = 12345;
  const TDateTime stamp = 41275.5;
  const std::vector<uint8_t> file = EncodeSettingsFile(s, stamp);
  ASSERT_GT(file.size(), kSettingsStampSize);
  EXPECT_EQ(std::memcmp(file.data(), &stamp, 8), 0) << "the clock leads the file";
  EXPECT_EQ(file[8], 0x78) << "a zlib stream follows";

  std::vector<uint8_t> unpacked;
  std::string error;
  ASSERT_TRUE(ZlibDecompress(file, 8, 1000, unpacked, error)) << error;
  EXPECT_EQ(unpacked, RecordBytes(s));

  TSettings back = DefaultSettings();
  ASSERT_TRUE(DecodeSettingsFile(file, back, error)) << error;
  EXPECT_EQ(RecordBytes(back), RecordBytes(s));
  EXPECT_EQ(EncodeSettingsFile(back, stamp), file);

  // The leading clock bytes may hold anything.
  std::vector<uint8_t> other = file;
  for (size_t i = 0; i < 8; ++i) other[i] = static_cast<uint8_t>(0xF0 + i);
  ASSERT_TRUE(DecodeSettingsFile(other, back, error)) << error;
  EXPECT_EQ(RecordBytes(back), RecordBytes(s));
}

TEST(SettingsFile, ForeignValuesAreMadeSafe) {
  std::vector<uint8_t> record = RecordBytes(DefaultSettings());
  record[0] = 250;    // sound volume
  record[1] = 101;    // music volume
  record[2] = 7;      // full screen
  record[3] = 99;     // a language length beyond the 20 characters
  record[24] = 0x80;  // confirmation windows
  record[448] = 2;    // hints off
  TSettings s{};
  std::string error;
  ASSERT_TRUE(DecodeSettingsFile(FileWithRecordBytes(record), s, error)) << error;
  EXPECT_EQ(s.soundVolume, 100);
  EXPECT_EQ(s.musicVolume, 100);
  EXPECT_EQ(s.fullScreen, 1);
  EXPECT_EQ(s.language.length, 20);
  EXPECT_EQ(s.confirmWindows, 1);
  EXPECT_EQ(s.hintsOff, 1);
}

// The window size sits in what was reserved room: Integers at 25 and 29. A
// file of an older game holds zeros there, which means "no size kept".
TEST(SettingsFile, WindowSizeIsKeptOnlyWhenItCanBeAWindow) {
  const struct {
    int32_t width, height, keptWidth, keptHeight;
  } cases[] = {
      {1600, 900, 1600, 900},  // a window of the player's
      {640, 480, 640, 480},    // small: the window keeps its minimum when it opens
      {0, 0, 0, 0},            // an older file
      {1600, 0, 0, 0},         // half a size is none
      {-1024, 768, 0, 0},      // negative
      {1024, 16385, 0, 0},     // beyond any screen
      {16384, 16384, 16384, 16384},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> record = RecordBytes(DefaultSettings());
    std::memcpy(&record[25], &c.width, 4);
    std::memcpy(&record[29], &c.height, 4);
    TSettings s{};
    std::string error;
    ASSERT_TRUE(DecodeSettingsFile(FileWithRecordBytes(record), s, error)) << error;
    EXPECT_EQ(s.windowWidth, c.keptWidth) << c.width << " x " << c.height;
    EXPECT_EQ(s.windowHeight, c.keptHeight) << c.width << " x " << c.height;
  }
}

TEST(SettingsFile, AShortStreamFillsWhatItCoversOverTheDefaults) {
  // Only the two volumes and the full-screen byte.
  TSettings s{};
  std::string error;
  ASSERT_TRUE(DecodeSettingsFile(FileWithRecordBytes({30, 40, 0}), s, error)) << error;
  EXPECT_EQ(s.soundVolume, 30);
  EXPECT_EQ(s.musicVolume, 40);
  EXPECT_EQ(s.fullScreen, 0);
  EXPECT_EQ(s.confirmWindows, 1) << "not covered: the default, not zero";
  EXPECT_EQ(s.hintsOff, 0);
  EXPECT_EQ(s.reserved449, -1);
  // An empty stream is all defaults.
  ASSERT_TRUE(DecodeSettingsFile(FileWithRecordBytes({}), s, error)) << error;
  EXPECT_EQ(RecordBytes(s), RecordBytes(DefaultSettings()));
}

// Reading from a user folder of the test's own.
struct SettingsReadTest : ::testing::Test {
  void SetUp() override {
    dir = fs::temp_directory_path() / ("faunora-settings-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "settings.dat";
    Settings = DefaultSettings();
    Settings.soundVolume = 7;  // what a previous read left: never kept by a failed one
  }
  void TearDown() override {
    Settings = DefaultSettings();
    fs::remove_all(dir);
  }
  fs::path dir, file;
};

TEST_F(SettingsReadTest, AMissingFileGivesTheDefaultsAndIsWritten) {
  std::string problem;
  EXPECT_FALSE(ReadSettings(file.string(), problem));
  EXPECT_TRUE(problem.empty()) << problem;
  EXPECT_EQ(RecordBytes(Settings), RecordBytes(DefaultSettings()));
  ASSERT_TRUE(fs::exists(file));
  TSettings written{};
  std::string error;
  ASSERT_TRUE(DecodeSettingsFile(ReadFile(file), written, error)) << error;
  EXPECT_EQ(RecordBytes(written), RecordBytes(DefaultSettings()));
  EXPECT_FALSE(fs::exists(dir / "settings.dat.tmp"));
  EXPECT_FALSE(fs::exists(dir / "settings.dat.bad"));
}

TEST_F(SettingsReadTest, AGoodFileIsReadAndLeftAsItIs) {
  TSettings s = DefaultSettings();
  s.musicVolume = 20;
  s.language.Set("eng");
  const auto bytes = EncodeSettingsFile(s, 3.25);
  WriteFile(file, bytes);
  std::string problem;
  EXPECT_TRUE(ReadSettings(file.string(), problem));
  EXPECT_TRUE(problem.empty()) << problem;
  EXPECT_EQ(RecordBytes(Settings), RecordBytes(s));
  EXPECT_EQ(ReadFile(file), bytes);
}

// A file that cannot be used is kept beside the new one and never stops the game.
TEST_F(SettingsReadTest, ABrokenFileIsKeptAsBadAndReplacedByTheDefaults) {
  const auto good = EncodeSettingsFile(DefaultSettings(), 0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"shorter than the clock", {1, 2, 3, 4, 5}},
      {"only the clock", std::vector<uint8_t>(8, 0)},
      {"garbage", std::vector<uint8_t>(64, 0x5C)},
      {"torn in the middle of the stream",
       std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"one byte of the stream flipped",
       [&] {
         auto b = good;
         b[b.size() - 3] ^= 0xFF;  // the checksum no longer fits
         return b;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "settings.dat.bad");
    WriteFile(file, c.bytes);
    Settings.soundVolume = 7;
    std::string problem;
    EXPECT_FALSE(ReadSettings(file.string(), problem));
    EXPECT_NE(problem.find("settings.dat.bad"), std::string::npos) << problem;
    EXPECT_EQ(RecordBytes(Settings), RecordBytes(DefaultSettings()));
    EXPECT_EQ(ReadFile(dir / "settings.dat.bad"), c.bytes) << "the old file is kept as it was";
    TSettings written{};
    std::string error;
    EXPECT_TRUE(DecodeSettingsFile(ReadFile(file), written, error)) << "a good file replaces it: " << error;
  }
}

TEST_F(SettingsReadTest, AFolderInThePlaceOfTheFileIsMovedAside) {
  fs::create_directories(file / "inside");
  std::string problem;
  EXPECT_FALSE(ReadSettings(file.string(), problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_TRUE(fs::is_directory(dir / "settings.dat.bad" / "inside"));
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(SettingsReadTest, AUserFolderThatCannotBeUsedLeavesTheDefaultsInUse) {
  // The user folder's path runs through a file: nothing can be read or written.
  WriteFile(dir / "not-a-folder", {1, 2, 3});
  const std::string name = (dir / "not-a-folder" / "settings.dat").string();
  std::string problem;
  EXPECT_FALSE(ReadSettings(name, problem));
  EXPECT_NE(problem.find("Cannot write"), std::string::npos) << problem;
  EXPECT_EQ(RecordBytes(Settings), RecordBytes(DefaultSettings()));
  EXPECT_EQ(ReadFile(dir / "not-a-folder"), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(SettingsReadTest, WritingStampsTheClockAndAFailedWriteKeepsTheOldFile) {
  GameState.gameTime = 41300.75;
  Settings.hintsOff = 1;
  std::string error;
  ASSERT_TRUE(WriteSettings(file.string(), error)) << error;
  const auto bytes = ReadFile(file);
  ASSERT_GE(bytes.size(), 8u);
  TDateTime stamp = 0;
  std::memcpy(&stamp, bytes.data(), 8);
  EXPECT_EQ(stamp, 41300.75);
  GameState.gameTime = 0;

  // The temporary file cannot be made (a folder stands in its way).
  fs::create_directories(dir / "settings.dat.tmp" / "x");
  Settings.hintsOff = 0;
  EXPECT_FALSE(WriteSettings(file.string(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFile(file), bytes);
}

}  // namespace
