// Small services shared across the game: cells and screen points, distance,
// folder listing, money, bits on a byte, the mouse cursor, the per-user folder
// and the touch keyboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class TDevice;
}

// The window the game draws into; set by start-up once the device exists.
extern plat::TDevice* MainDevice;

// --- Cells and points --------------------------------------------------------
// World position of a cell centre.
int TileCentreX(int x, int y);
int TileCentreY(int x, int y);

// Cell under a point given relative to the view's top-left corner in world
// pixels (vx, vy). Note the argument order (vy first), kept from the callers.
int CellFromViewX(float vy, float vx);
int CellFromViewY(float vy, float vx);

struct TCell {
  int x;
  int y;
};
TCell ScreenToCell(int vx, int vy);
// ScreenToCell brought into 0..mapMaxX x 0..mapMaxY; with remember it also
// becomes ClickCellX/ClickCellY.
TCell ScreenToCellClamped(int vx, int vy, bool remember);

// World centre of a map cell as stored in ZooMap, or def outside the map.
int CellCentreX(int x, int y, int def);
int CellCentreY(int x, int y, int def);

float PointDistance(float x1, float y1, float x2, float y2);

// --- Folders -------------------------------------------------------------------
// Appends to list the names (no path) of the files in folder matching mask
// ('*' any run, '?' one character, case-insensitive; "*.*" and "*" match every
// name). With recursive every subfolder is searched too. Names of one folder
// come sorted by name, then the subfolders follow in name order, so every
// machine lists the same order. A missing folder adds nothing.
void FindFiles(const std::string& folder, const std::string& mask, bool recursive,
               std::vector<std::string>& list);
// Appends the names of all entries of folder (files too) except "." and "..";
// with recursive, descends into the subfolders. Same ordering as FindFiles.
void FindFolders(const std::string& folder, bool recursive, std::vector<std::string>& list);
// Windows-style mask match used by FindFiles.
bool MatchesMask(const std::string& name, const std::string& mask);

// --- Money -----------------------------------------------------------------------
// money >= amount.
bool CanAfford(int64_t amount);
// When affordable: money -= amount and today's WeekStats expense of that kind
// (0..10) += amount; returns true. Otherwise (or for an unknown kind) nothing
// changes and the result is false.
bool Spend(int64_t amount, int expenseIndex);
// Undoes a Spend of today whose purchase fell through: money += amount and
// today's expense of that kind -= amount. Nothing for an unknown kind.
void Refund(int64_t amount, int expenseIndex);
// Money that comes or goes outside the statistics (the welcome, the bailout,
// Vedar Aru's goal money, rescue rewards, a tool setting the balance): adds
// amount, or sets the balance to value, and keeps the running total of such
// changes that UnbookedMoney reports, so the books can be balanced.
void AddUnbookedMoney(int64_t amount);
void SetMoneyUnbooked(int64_t value);
// The sum of every unbooked change since the program started.
int64_t UnbookedMoney();

// --- Bits on the low byte of a value ---------------------------------------------
// Bits outside 0..7 are never set; SetBit/ClearBit then return the low byte as is.
bool BitIsSet(int value, int bit);
uint8_t SetBit(int value, int bit);
uint8_t ClearBit(int value, int bit);

// --- Numbers as text ----------------------------------------------------------------
// At most two decimals, without trailing zeros or point: 2.5 -> "2.5", 3 -> "3".
std::string ShortDecimal(float v);

// --- Platform services -----------------------------------------------------------
// Makes the PNG the mouse cursor of the main window with the hot spot given.
// isCursor 0 (an icon) is not used on this platform and returns false. False
// too when there is no window or the picture cannot be read.
bool PngToCursor(const std::string& png, int isCursor, int hotX, int hotY);

// The per-user folder: $XDG_DATA_HOME/Faunora/ when XDG_DATA_HOME is an absolute
// path, else ~/.local/share/Faunora/. Created when missing. Ends with '/'.
std::string FindUserDir();

// Brings the main window to the front. The on-screen keyboard is left to the
// desktop, which shows its own when a text field takes the focus.
void ShowTouchKeyboard(bool show);
