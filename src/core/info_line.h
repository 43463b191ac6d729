// A line for the info box, as the simulation and the world ask for it. The
// target is named by kind and ID, never by pointer: the info box looks it up
// when the line is clicked, and a target that has gone meanwhile does nothing.
//
// The main info box keeps its lines in InfoHistory, here below the screen, so
// that a save can write them and a load can put them back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

enum class TInfoTarget : uint8_t { None, Animal, Guest, Keeper, ZooObject };

struct TInfoLineRequest {
  TInfoTarget targetKind = TInfoTarget::None;
  int32_t targetID = -1;
  std::string imageName;  // empty: no picture
  int imageIndex = -1;    // negative: no picture
  int infoType = 0;       // decides how the texts are composed (100 and above: important)
  std::string text[6];    // keys are translated when shown; names and numbers are plain text
};

#pragma pack(push, 1)
// One line as it is saved with the game.
struct TInfoData {
  TShortString<50> lineText[6];  // UTF-8, each cut to 50 bytes on a character boundary
  TShortString<255> imageName;   // picture of the line, empty for none
  int32_t imageIndex;            // its pattern; negative = no picture
  int32_t targetID;              // ID of the line's target, -1 none
  uint8_t infoType;              // 100 and above: important lines
  TDateTime timeStamp;           // gameTime when the line was added
};
#pragma pack(pop)

static_assert(sizeof(TInfoData) == 579, "TInfoData is saved raw");
static_assert(offsetof(TInfoData, imageName) == 306);
static_assert(offsetof(TInfoData, imageIndex) == 562);
static_assert(offsetof(TInfoData, targetID) == 566);
static_assert(offsetof(TInfoData, infoType) == 570);
static_assert(offsetof(TInfoData, timeStamp) == 571);

// A line in memory: the saved record, what kind of sprite targetID names (a
// loaded line has none: the kind is not saved, and the info box finds the
// target by its ID and the line's picture) and whether its flashing is over.
struct TInfoLine {
  TInfoData infoData{};
  TInfoTarget targetKind = TInfoTarget::None;
  bool flashDone = false;
};

// Most lines the log keeps.
constexpr int kInfoBoxMaxLines = 100;

// The lines of the game's message log, newest first: the HUD's info box shows
// them, a save writes them and a load replaces them.
extern std::vector<TInfoLine> InfoHistory;
