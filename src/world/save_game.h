// Saved games: one file per slot, a short plain header (version, clock,
// mission) that the menu reads to label the slot, then one zlib stream with
// the game state, every entity list, the research locks, the week's
// statistics, the info-box history and the map cells.
//
// A load never costs the player the running zoo: the whole file is read and
// checked first (sizes against the bytes left, counts, map size, exact length,
// every name among the definitions, every ground picture, every index), and
// only a file that passes replaces the zoo. A save is written beside the old
// file and then replaces it, so a crash while saving leaves the previous save.
//
// Offers:
//   SaveSlotFile        UserDir + "saveNN.dat"
//   ReadSaveHeader      version, clock and mission of a file (the slot label)
//   CheckSaveFile       the first pass of a load: what the file holds, or the
//                       first problem found (faunora-tool save-info)
//   LoadGame            check, then replace the zoo
//   BuildSaveFile       the bytes of a save of the zoo as it stands
//   SaveGame            writes them through the replace-through-temp writer
//   Autosave            slot 1, while a game is in progress (day close, quit,
//                       window closing)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

constexpr int32_t kSaveVersion = 2;      // written
constexpr size_t kSaveHeaderSize = 13;   // version, gameTime, mission
constexpr int kSaveSlots = 8;            // slot 1 is the autosave
constexpr int kMaxSavedMapMax = 500;     // the largest map a game makes
constexpr int kMinSavedMapMax = 20;

// UserDir + "save" + two digits + ".dat" for slot 1..8.
std::string SaveSlotFile(int slot);

struct TSaveHeader {
  int32_t version = 0;
  TDateTime gameTime = 0;
  uint8_t mission = 0;
};
// False when the file cannot be opened or is shorter than the header.
bool ReadSaveHeader(const std::string& fileName, TSaveHeader& header);
// A readable version (1 or 2) and a clock that is a finite date the game can
// have reached (2013 onwards, before the year 3000).
bool SaveHeaderUsable(const TSaveHeader& header);

// What a refused file was refused for: a dictionary key the player sees and a
// detail naming the place in the file.
struct TSaveProblem {
  std::string key;     // "[MENU ERROR damaged file]", "[MENU incorrect file version]", ...
  std::string detail;  // e.g. "animal 3: species \"Emu\" is not installed"
  bool empty() const { return key.empty(); }
  // The key translated, then the detail.
  std::string Message() const;
  // The key itself and the detail, for logs and tools.
  std::string Text() const;
};

// The blocks of the body, in file order.
enum TSaveBlock : int {
  sbMapObjects = 0,
  sbCages,
  sbAnimals,
  sbZooObjects,
  sbGuests,
  sbKeepers,
  sbLocks,
  sbInfoLines,
  sbBlockCount
};
extern const char* const kSaveBlockNames[sbBlockCount];  // "mapObjects", "cages", ...

// The outcome of the first pass.
struct TSaveCheck {
  TSaveHeader header;
  TGameState state{};  // the saved game state (version 1 converted)
  int32_t counts[sbBlockCount] = {};
  TSaveProblem problem;
  bool valid = false;

  // The body as it will be read, with every definition index already set from
  // the names, and where each block starts in it.
  std::vector<uint8_t> body;
  size_t blockStart[sbBlockCount] = {};
  size_t weekStatsStart = 0;
  size_t cellsStart = 0;
};

// Reads and checks the whole file against the loaded definitions (and the
// ground pictures of the sprite engine's image list). Changes nothing.
bool CheckSaveFile(const std::string& fileName, TSaveCheck& check);
// The same on bytes in memory.
bool CheckSaveBytes(const std::vector<uint8_t>& bytes, TSaveCheck& check);

// Loads the file: the first pass, then (only when it passes) the zoo is thrown
// away through ClearZoo and rebuilt from the file, the map's links and ground
// pictures are made again and the prices recomputed for the loaded
// difficulty. A refused file changes nothing at all. Needs the sprite engines.
// GameInProgress is the caller's.
bool LoadGame(const std::string& fileName, TSaveProblem& problem);

// A move in progress is taken back and a view that hides sprites is left out
// of the stored sprites, so the file shows the zoo as it stands.
std::vector<uint8_t> BuildSaveFile();
// Writes the save; false with the reason when the file cannot be written (the
// previous file then stays as it was). Keeps AutosaveExists current.
bool SaveGame(const std::string& fileName, std::string& error);

// Slot 1, only while a game is in progress and a user folder is known (the
// headless tools have none). True when nothing needed saving or the save
// worked; a failure is logged and remembered in AutosaveFailed.
bool Autosave();
// The last autosave failed (the quit question then says so).
extern bool AutosaveFailed;
