/*
 * Tests the core helpers: isometric conversion between cells and screen points under a moved view,
 * reading cell centres from ZooMap, spending money that is booked into WeekStats, byte-only bit
 * helpers, file and folder search with masks, the user folder taken from XDG_DATA_HOME or HOME,
 * platform calls made with no window, and the log. Many of these helpers read or write globals
 * (GameState, ViewX/ViewY, ClickCellX/Y, WeekStats, MainDevice, the environment and the current
 * folder). Each fixture or test therefore sets what it needs first and puts it back or removes it
 * afterwards, so that tests do not leak into one another.
 */
#include "core/helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/datetime.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/week_stats.h"

namespace fs = std::filesystem;

namespace {

// Gives a 150 by 150 map with the view at the origin; in these tests 150 is the last valid index
// on both axes, as the loops up to 150 inclusive and the clamp results show.
class CellHelpers : public testing::Test {
 protected:
  void SetUp() override {
    GameState.mapMaxX = 150;
    GameState.mapMaxY = 150;
    ViewX = ViewY = 0;
  }
  // Resets the view so later tests that convert screen points do not see an origin moved by this
  // one.
  void TearDown() override { ViewX = ViewY = 0; }
};

TEST_F(CellHelpers, TileCentre) {
  EXPECT_EQ(TileCentreX(0, 0), 64);
  EXPECT_EQ(TileCentreY(0, 0), 32);
  // The expected values imply X = 64 * (x - y) + 64 and Y = 32 * (x + y + 1); for (3, 5) that
  // gives -64 and 288.
  EXPECT_EQ(TileCentreX(3, 5), 64 * 3 - 64 * 5 + 64);
  EXPECT_EQ(TileCentreY(3, 5), 32 * 9);
}

TEST_F(CellHelpers, EveryCellCentreMapsBackToItsCell) {
  // The view origin varies (multiples of 4, as the view keeps them); callers pass
  // world minus view origin.
  const int views[][2] = {{0, 0}, {-9600, 1200}, {404, -36}};
  for (const auto& v : views) {
    ViewX = v[0];
    ViewY = v[1];
    for (int x = 0; x <= 150; ++x)
      for (int y = 0; y <= 150; ++y) {
        // ASSERT stops at the first cell that fails, so one wrong formula reports one cell rather
        // than all 22801 cells of each view.
        const TCell c = ScreenToCell(TileCentreX(x, y) - ViewX, TileCentreY(x, y) - ViewY);
        ASSERT_EQ(c.x, x) << "cell " << x << "," << y << " view " << ViewX << "," << ViewY;
        ASSERT_EQ(c.y, y) << "cell " << x << "," << y << " view " << ViewX << "," << ViewY;
      }
  }
}

TEST_F(CellHelpers, PointsInsideADiamondStayInItsCell) {
  // Points a little off the centre of cell (10, 20), well inside the diamond.
  const int cx = TileCentreX(10, 20), cy = TileCentreY(10, 20);
  // Neighbouring centres lie 64 across and 32 down, so each diamond has a half-width of 64 and a
  // half-height of 32; a point is inside when |dx|/64 + |dy|/32 < 1, e.g. (20, 5) gives 0.3125 +
  // 0.15625 = 0.47.
  const int offsets[][2] = {{30, 0}, {-30, 0}, {0, 14}, {0, -14}, {20, 5}, {-20, -5}};
  for (const auto& o : offsets) {
    const TCell c = ScreenToCell(cx + o[0], cy + o[1]);
    EXPECT_EQ(c.x, 10) << o[0] << "," << o[1];
    EXPECT_EQ(c.y, 20) << o[0] << "," << o[1];
  }
}

TEST_F(CellHelpers, ClampedNeverNegativeAndRemembersClick) {
  // Each point lies left of or above the map's top corner; unclamped, (-64, 32) gives x - y = -2
  // and x + y = 0, that is cell (-1, 1).
  const int points[][2] = {{-5000, 0}, {0, -5000}, {-5000, -5000}, {-64, 32}, {64, -40}, {-100000, 3000}};
  for (const auto& p : points) {
    const TCell c = ScreenToCellClamped(p[0], p[1], false);
    EXPECT_GE(c.x, 0) << p[0] << "," << p[1];
    EXPECT_GE(c.y, 0) << p[0] << "," << p[1];
    // 150 is the mapMaxX and mapMaxY set in SetUp.
    EXPECT_LE(c.x, 150);
    EXPECT_LE(c.y, 150);
  }
  // Far right and below: clamped to the last index.
  const TCell far = ScreenToCellClamped(1000000, 1000000, false);
  EXPECT_EQ(far.x, 150);
  // The -1 sentinel lets the test see that the call passing true wrote the cell into
  // ClickCellX/ClickCellY.
  ClickCellX = ClickCellY = -1;
  const TCell c = ScreenToCellClamped(TileCentreX(4, 7), TileCentreY(4, 7), true);
  EXPECT_EQ(c.x, 4);
  EXPECT_EQ(ClickCellX, 4);
  EXPECT_EQ(ClickCellY, 7);
}

TEST_F(CellHelpers, CellCentreReadsTheMapOrGivesTheDefault) {
  GameState.mapMaxX = 4;
  GameState.mapMaxY = 3;
  // The bounds and the grid agree here, so the outside cases below are either just below zero or
  // one past mapMaxX (5) or mapMaxY (4); each must give back the caller's default.
  SizeMap(4, 3);
  ZooMap[2][1].properties.X = 1234;
  ZooMap[2][1].properties.Y = 567;
  EXPECT_EQ(CellCentreX(2, 1, -7), 1234);
  EXPECT_EQ(CellCentreY(2, 1, -7), 567);
  const int outside[][2] = {{-1, 0}, {0, -1}, {5, 0}, {0, 4}};
  for (const auto& o : outside) {
    EXPECT_EQ(CellCentreX(o[0], o[1], -7), -7);
    EXPECT_EQ(CellCentreY(o[0], o[1], -9), -9);
  }
  // mapMaxX larger than the grid actually held (half-loaded state): still safe.
  GameState.mapMaxX = 40;
  // Index 10 passes the mapMaxX bound of 40 but lies outside the 4-wide grid that SizeMap made,
  // and the default is expected rather than a read.
  EXPECT_EQ(CellCentreX(10, 0, -3), -3);
  // Frees the small grid so later tests do not find it.
  FreeMap();
}

TEST(PointDistance, Pythagoras) {
  // A 3-4-5 triangle, tried in both directions; equal points give zero.
  EXPECT_FLOAT_EQ(PointDistance(0, 0, 3, 4), 5.0f);
  EXPECT_FLOAT_EQ(PointDistance(3, 4, 0, 0), 5.0f);
  EXPECT_FLOAT_EQ(PointDistance(1, 1, 1, 1), 0.0f);
}

// Clears all seven day records and fixes the clock so that Spend books under weekday 2.
class Money : public testing::Test {
 protected:
  void SetUp() override {
    WeekStats.ClearAll();
    GameState.gameTime = EncodeDateTime(2013, 1, 1, 10, 0);  // a Tuesday (ISO 2)
  }
};

TEST_F(Money, SpendExactlyTheMoneyHeldLeavesZeroAndBooksTheKind) {
  GameState.money = 100;
  EXPECT_TRUE(Spend(100, 1));
  EXPECT_EQ(GameState.money, 0);
  // WeekStats is indexed by ISO weekday, so index 2 is Tuesday.
  EXPECT_EQ(WeekStats[2].expenses[1], 100);
  // The figure sits at offset 99 + 4 * kind of Tuesday's record.
  int32_t raw;
  // Records lie back to back at 159 bytes each with Monday first, so Tuesday starts at 159; kind 1
  // sits at 159 + 99 + 4 = 262.
  std::memcpy(&raw, WeekStats.Data() + 159 * 1 + 99 + 4 * 1, 4);
  EXPECT_EQ(raw, 100);
  // No other weekday may receive the booking.
  for (int d = 1; d <= 7; ++d)
    if (d != 2) {
      EXPECT_EQ(WeekStats[d].TotalExpenses(), 0) << "weekday " << d;
    }
}

TEST_F(Money, SpendMoreThanHeldChangesNothing) {
  GameState.money = 99;
  EXPECT_FALSE(CanAfford(100));
  EXPECT_FALSE(Spend(100, 1));
  EXPECT_EQ(GameState.money, 99);
  EXPECT_EQ(WeekStats[2].TotalExpenses(), 0);
}

TEST_F(Money, EveryKindBooksUnderItsOwnOffset) {
  GameState.money = 1000;
  // Kinds run 0 to 10, costing 1 to 11; the costs add up to 66.
  for (int kind = 0; kind < kExpenseKinds; ++kind) ASSERT_TRUE(Spend(kind + 1, kind));
  for (int kind = 0; kind < kExpenseKinds; ++kind) {
    int32_t raw;
    std::memcpy(&raw, WeekStats.Data() + 159 + 99 + 4 * kind, 4);
    EXPECT_EQ(raw, kind + 1) << "kind " << kind;
  }
  EXPECT_EQ(GameState.money, 1000 - 66);
}

TEST_F(Money, UnknownKindIsRefusedWithoutSpending) {
  GameState.money = 500;
  // 11 is one past the last kind and -1 is below the first; both are refused before any money is
  // taken.
  EXPECT_FALSE(Spend(10, 11));
  EXPECT_FALSE(Spend(10, -1));
  EXPECT_EQ(GameState.money, 500);
  EXPECT_EQ(WeekStats[2].TotalExpenses(), 0);
}

TEST_F(Money, TodayFollowsTheGameClock) {
  GameState.money = 50;
  GameState.gameTime = EncodeDateTime(2013, 1, 6, 23, 59);  // Sunday
  // Kind 10 is the last valid kind; Sunday is ISO weekday 7.
  EXPECT_TRUE(Spend(5, 10));
  EXPECT_EQ(WeekStats[7].expenses[10], 5);
}

TEST(Bits, LowByteOnly) {
  const struct {
    int value, bit;
    bool isSet;
    int set, cleared;
  } cases[] = {
      {0b0000'0101, 0, true, 0b0101, 0b0100},
      {0b0000'0101, 1, false, 0b0111, 0b0101},
      {0x80, 7, true, 0x80, 0x00},
      {0x1FF, 8, false, 0xFF, 0xFF},  // bit 8 is outside the byte
      {0x100, 0, false, 0x01, 0x00},  // the high byte is dropped
      {0xFF, -1, false, 0xFF, 0xFF},
  };
  // SetBit and ClearBit return only the low byte, so 0x1FF with bit 8 comes back as 0xFF; bits
  // outside 0 to 7 read as unset and change nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " bit " << c.bit);
    EXPECT_EQ(BitIsSet(c.value, c.bit), c.isSet);
    EXPECT_EQ(SetBit(c.value, c.bit), c.set);
    EXPECT_EQ(ClearBit(c.value, c.bit), c.cleared);
  }
}

// Builds a fresh tree per process id: four files in the root (three matching "*.asvf" regardless
// of case), a-sub holding first.asvf, and b-sub holding inner.asvf and a deep folder with
// deepest.asvf.
class Folders : public testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("faunora-find-" + std::to_string(::getpid()));
    // Removes any tree left by an earlier run under the same process id.
    fs::remove_all(root);
    fs::create_directories(root / "b-sub" / "deep");
    fs::create_directories(root / "a-sub");
    for (const char* f : {"zeta.asvf", "alpha.asvf", "Mid.ASVF", "notes.txt"}) std::ofstream(root / f) << "x";
    std::ofstream(root / "b-sub" / "inner.asvf") << "x";
    std::ofstream(root / "b-sub" / "deep" / "deepest.asvf") << "x";
    std::ofstream(root / "a-sub" / "first.asvf") << "x";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(Folders, FindFilesSortedFilesThenSubfolders) {
  std::vector<std::string> list{"kept"};
  FindFiles(root.string(), "*.asvf", false, list);
  // Results are appended after what the list already holds, and they are bare names in bytewise
  // order, so "Mid.ASVF" ('M' is 0x4D) comes before "alpha.asvf".
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "Mid.ASVF", "alpha.asvf", "zeta.asvf"}));
  list.clear();
  // A trailing slash is accepted; the root's own files come first, then each subfolder in name
  // order, with a folder's files listed before its own subfolders (inner.asvf before
  // deepest.asvf).
  FindFiles(root.string() + "/", "*.asvf", true, list);
  EXPECT_EQ(list, (std::vector<std::string>{"Mid.ASVF", "alpha.asvf", "zeta.asvf", "first.asvf", "inner.asvf",
                                            "deepest.asvf"}));
}

TEST_F(Folders, FindFilesMasks) {
  std::vector<std::string> list;
  // "*.*" also matches notes.txt, and the two folders are left out, which gives 4.
  FindFiles(root.string(), "*.*", false, list);
  EXPECT_EQ(list.size(), 4u);  // folders are not listed
  list.clear();
  FindFiles(root.string(), "?eta.asvf", false, list);
  EXPECT_EQ(list, (std::vector<std::string>{"zeta.asvf"}));
  list.clear();
  // A folder that does not exist gives an empty list rather than an error.
  FindFiles((root / "missing").string(), "*", true, list);
  EXPECT_TRUE(list.empty());
}

TEST_F(Folders, FindFoldersListsEveryEntry) {
  std::vector<std::string> list;
  // Lists files and folders alike in bytewise order; when recursing, each folder's contents follow
  // its name right away, depth first, as with "b-sub", "deep", "deepest.asvf", "inner.asvf".
  FindFolders(root.string(), false, list);
  EXPECT_EQ(list,
            (std::vector<std::string>{"Mid.ASVF", "a-sub", "alpha.asvf", "b-sub", "notes.txt", "zeta.asvf"}));
  list.clear();
  FindFolders(root.string(), true, list);
  EXPECT_EQ(list, (std::vector<std::string>{"Mid.ASVF", "a-sub", "first.asvf", "alpha.asvf", "b-sub", "deep",
                                            "deepest.asvf", "inner.asvf", "notes.txt", "zeta.asvf"}));
}

TEST(MaskMatch, Cases) {
  const struct {
    const char *name, *mask;
    bool match;
  } cases[] = {
      {"an01.asvf", "an*.asvf", true},
      {"xan01.asvf", "an*.asvf", false},
      {"an.asvf", "an*.asvf", true},
      {"anX.asvfx", "an*.asvf", false},
      {"README", "*.*", true},
      {"a.b.c", "*.c", true},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"ABC.TXT", "*.txt", true},
  };
  // Together the cases show that '*' may match nothing, that the mask must cover the whole name,
  // that '?' takes exactly one character, and that case is ignored.
  for (const auto& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

// Saves XDG_DATA_HOME and HOME first, because FindUserDir reads them and the test changes both.
TEST(UserDirTest, FromXdgDataHomeElseHome) {
  const fs::path tmp = fs::temp_directory_path() / ("faunora-home-" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", (tmp / "xdg").c_str(), 1);
  // An absolute XDG_DATA_HOME gives its Faunora subfolder, with a trailing slash, and the folder
  // is created.
  EXPECT_EQ(FindUserDir(), (tmp / "xdg" / "Faunora").string() + "/");
  EXPECT_TRUE(fs::is_directory(tmp / "xdg" / "Faunora"));

  // Unset or relative XDG_DATA_HOME: ~/.local/share.
  setenv("HOME", (tmp / "home").c_str(), 1);
  // A relative XDG_DATA_HOME is treated as if it were unset, so both passes fall back to
  // $HOME/.local/share.
  for (bool relative : {false, true}) {
    if (relative)
      setenv("XDG_DATA_HOME", "relative/dir", 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FindUserDir(), (tmp / "home" / ".local" / "share" / "Faunora").string() + "/");
  }
  EXPECT_TRUE(fs::is_directory(tmp / "home" / ".local" / "share" / "Faunora"));

  if (oldXdg) {
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
  fs::remove_all(tmp);
}

TEST(PlatformHelpers, NoWindowMeansNoCursorAndNoCrash) {
  // With no window, PngToCursor returns false, and both ShowTouchKeyboard calls must return
  // without touching a device.
  MainDevice = nullptr;
  EXPECT_FALSE(PngToCursor("DATA/graphics/cursor.png", 1, 4, 4));
  ShowTouchKeyboard(true);
  ShowTouchKeyboard(false);
}

}  // namespace

#include <unistd.h>

#include "core/log.h"

namespace {

TEST(Log, WritesOnlyWhenBuiltWithTheLog) {
  const fs::path dir = fs::temp_directory_path() / ("faunora-log-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path old = fs::current_path();
  // The log file is made in the current folder, so the test moves into its own temporary folder
  // first.
  fs::current_path(dir);
  LogOpen("build 641");
  LogLine("doGamePlay |process");
  LogRaw("raw");
  LogClose();
  const fs::path file = dir / "faunora-game.log";
  // The result depends on how the program was built: with the log off, no file may appear at all.
  if (!LogEnabled()) {
    EXPECT_FALSE(fs::exists(file)) << "the log is off: no file";
  } else {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // rfind with position 0 is a starts-with check; the log uses CRLF line ends.
    EXPECT_EQ(text.rfind("\r\nbuild 641 - START\r\n------------------------------------------\r\n\r\n", 0),
              0u);
    EXPECT_NE(text.find("] doGamePlay |process\r\n"), std::string::npos);
    EXPECT_NE(text.find("raw\r\nGAME END\r\n"), std::string::npos);
  }
  // Goes back to the old folder before removing dir, since the current folder cannot be removed.
  fs::current_path(old);
  fs::remove_all(dir);
}

}  // namespace
