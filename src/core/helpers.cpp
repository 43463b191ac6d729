/*
 * Converts between cells and view points on the 128 x 64 diamond grid and lists folders in a fixed
 * name order. It moves money either into today's WeekStats row or into a separate unbooked tally,
 * and wraps small platform calls. Every money change is narrowed back into the 32-bit
 * GameState.money.
 */
#include "core/helpers.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/datetime.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/rounding.h"
#include "core/week_stats.h"
#include "platform/device.h"

namespace fs = std::filesystem;

plat::TDevice* MainDevice = nullptr;

int TileCentreX(int x, int y) {
  // Cell (2,1) gives 64*2 - 64 + 64 = 128 here and 32*(2+1+1) = 128 below.
  return 64 * x - 64 * y + 64;
}
int TileCentreY(int x, int y) {
  return 32 * (x + y + 1);
}

// Cells are 128 x 64 diamonds, so a world point maps back by halving the sum and
// the difference of its x/64 and y/32.
int CellFromViewX(float vy, float vx) {
  const double wx = static_cast<double>(ViewX) + vx;
  const double wy = static_cast<double>(ViewY) + vy;
  // Inverse of TileCentreX/Y: for world point (128,128) this is (2 + 4) / 2 - 1 = 2, and
  // CellFromViewY gives -((2 - 4) / 2) = 1, back to cell (2,1).
  return RoundHalfEven((wx / 64.0 + wy * 2.0 / 64.0) / 2.0) - 1;
}

int CellFromViewY(float vy, float vx) {
  const double wx = static_cast<double>(ViewX) + vx;
  const double wy = static_cast<double>(ViewY) + vy;
  return -RoundHalfEven((wx / 64.0 - wy * 2.0 / 64.0) / 2.0);
}

TCell ScreenToCell(int vx, int vy) {
  return {CellFromViewX(static_cast<float>(vy), static_cast<float>(vx)),
          CellFromViewY(static_cast<float>(vy), static_cast<float>(vx))};
}

TCell ScreenToCellClamped(int vx, int vy, bool remember) {
  TCell c = ScreenToCell(vx, vy);
  // The max with 0 keeps the upper bound at or above the lower one, since std::clamp needs lo <=
  // hi; with no map every point clamps to cell 0.
  c.x = std::clamp(c.x, 0, std::max(0, GameState.mapMaxX));
  c.y = std::clamp(c.y, 0, std::max(0, GameState.mapMaxY));
  if (remember) {
    ClickCellX = c.x;
    ClickCellY = c.y;
  }
  return c;
}

float PointDistance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

// --- Folders -------------------------------------------------------------------

bool MatchesMask(const std::string& name, const std::string& mask) {
  if (mask == "*" || mask == "*.*") return true;
  // Iterative wildcard match with back-tracking on the last '*'.
  size_t n = 0, m = 0, starM = std::string::npos, starN = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && same(mask[m], name[n])))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      // A '*' first matches nothing; starM/starN remember where, so a later mismatch can retry
      // with the star taking one more name character.
      starM = m++;
      starN = n;
    } else if (starM != std::string::npos) {
      // For name "a.b.txt" and mask "*.txt" the star grows step by step until it takes "a.b" and
      // the rest matches ".txt".
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

namespace {

struct TEntry {
  std::string name;
  bool isDir;
};

std::vector<TEntry> SortedEntries(const fs::path& folder) {
  std::vector<TEntry> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // A missing or unreadable folder gives nothing; an advance error keeps the entries read so far,
  // and an untyped entry counts as a file.
  if (ec) return out;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code typeEc;
    const bool dir = it->is_directory(typeEc);
    out.push_back({it->path().filename().string(), dir && !typeEc});
  }
  std::sort(out.begin(), out.end(), [](const TEntry& a, const TEntry& b) { return a.name < b.name; });
  return out;
}

void FindFilesIn(const fs::path& folder, const std::string& mask, bool recursive,
                 std::vector<std::string>& list, int depth) {
  if (depth > 64) return;  // a link loop ends here
  const std::vector<TEntry> entries = SortedEntries(folder);
  // Files here come first, then each subfolder's files; names carry no path, so duplicates can
  // appear.
  for (const TEntry& e : entries)
    if (!e.isDir && MatchesMask(e.name, mask)) list.push_back(e.name);
  if (!recursive) return;
  for (const TEntry& e : entries)
    if (e.isDir) FindFilesIn(folder / e.name, mask, true, list, depth + 1);
}

void FindFoldersIn(const fs::path& folder, bool recursive, std::vector<std::string>& list, int depth) {
  if (depth > 64) return;
  const std::vector<TEntry> entries = SortedEntries(folder);
  for (const TEntry& e : entries) {
    // A folder's contents follow its own name at once, before its later siblings.
    list.push_back(e.name);
    if (recursive && e.isDir) FindFoldersIn(folder / e.name, true, list, depth + 1);
  }
}

}  // namespace

void FindFiles(const std::string& folder, const std::string& mask, bool recursive,
               std::vector<std::string>& list) {
  FindFilesIn(fs::path(folder.empty() ? "." : folder), mask, recursive, list, 0);
}

void FindFolders(const std::string& folder, bool recursive, std::vector<std::string>& list) {
  FindFoldersIn(fs::path(folder.empty() ? "." : folder), recursive, list, 0);
}

// --- Money ---------------------------------------------------------------------

bool CanAfford(int64_t amount) {
  return static_cast<int64_t>(GameState.money) >= amount;
}

bool Spend(int64_t amount, int expenseIndex) {
  // The kind is checked before the balance, so an unknown kind fails even when affordable.
  if (expenseIndex < 0 || expenseIndex >= kExpenseKinds) return false;
  if (!CanAfford(amount)) return false;
  // Refund must run on the same game day to reverse this same row.
  TWeekStatsRecord& today = WeekStats[DayOfTheWeek(GameState.gameTime)];
  GameState.money = static_cast<int32_t>(GameState.money - amount);
  today.expenses[expenseIndex] = static_cast<int32_t>(today.expenses[expenseIndex] + amount);
  return true;
}

void Refund(int64_t amount, int expenseIndex) {
  if (expenseIndex < 0 || expenseIndex >= kExpenseKinds) return;
  TWeekStatsRecord& today = WeekStats[DayOfTheWeek(GameState.gameTime)];
  GameState.money = static_cast<int32_t>(GameState.money + amount);
  today.expenses[expenseIndex] = static_cast<int32_t>(today.expenses[expenseIndex] - amount);
}

namespace {
int64_t gUnbookedMoney = 0;
}  // namespace

void AddUnbookedMoney(int64_t amount) {
  const int32_t before = GameState.money;
  GameState.money = static_cast<int32_t>(GameState.money + amount);
  // The tally gets the change actually made after the 32-bit narrowing, not the amount asked for,
  // so it matches the balance.
  gUnbookedMoney += static_cast<int64_t>(GameState.money) - before;
}

void SetMoneyUnbooked(int64_t value) {
  AddUnbookedMoney(value - GameState.money);
}

int64_t UnbookedMoney() {
  return gUnbookedMoney;
}

// --- Numbers as text -------------------------------------------------------------

std::string ShortDecimal(float v) {
  char buf[32];
  // %.2f rounds first, then trailing zeros and a bare point go: 2.50 -> "2.5", 3.00 -> "3." ->
  // "3".
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// --- Bits ----------------------------------------------------------------------

bool BitIsSet(int value, int bit) {
  if (bit < 0 || bit > 7) return false;
  // Only the low byte is looked at: value 0x105 with bit 2 reads 0x05 and gives true.
  return ((value & 0xFF) >> bit) & 1;
}

uint8_t SetBit(int value, int bit) {
  const uint8_t low = static_cast<uint8_t>(value & 0xFF);
  if (bit < 0 || bit > 7) return low;
  return static_cast<uint8_t>(low | (1u << bit));
}

uint8_t ClearBit(int value, int bit) {
  const uint8_t low = static_cast<uint8_t>(value & 0xFF);
  if (bit < 0 || bit > 7) return low;
  return static_cast<uint8_t>(low & ~(1u << bit));
}

// --- Platform services -----------------------------------------------------------

bool PngToCursor(const std::string& png, int isCursor, int hotX, int hotY) {
  if (isCursor != 1 || MainDevice == nullptr || !MainDevice->Active()) return false;
  std::string error;
  return MainDevice->SetCursorFromPng(png, hotX, hotY, error);
}

std::string FindUserDir() {
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    fs::path homeDir = (home != nullptr && home[0] != '\0') ? fs::path(home) : fs::path();
    if (homeDir.empty()) {
      // Fallbacks in order: a non-empty HOME, the current user's password entry, then the working
      // folder.
      if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) homeDir = pw->pw_dir;
    }
    if (homeDir.empty()) {
      std::error_code cwdEc;
      homeDir = fs::current_path(cwdEc);
    }
    base = fs::path(homeDir) / ".local" / "share";
  }
  const fs::path dir = base / "Faunora";
  std::error_code ec;
  // Creation errors are ignored; the path is returned anyway.
  fs::create_directories(dir, ec);
  std::string result = dir.string();
  if (result.empty() || result.back() != '/') result += '/';
  return result;
}

void ShowTouchKeyboard(bool /*show*/) {
  // The show flag has no effect; the window is raised only when the device is active and not
  // headless.
  if (MainDevice != nullptr && MainDevice->Active() && !MainDevice->Headless()) MainDevice->Raise();
}
