// gameplay.dat: the difficulty table (GameplayParams) as the player may edit
// it. The whole file is one zlib stream of the three 396-byte records, easy
// first. The game only reads it; the built-in table serves when it is missing.
//
// Reading never leaves a broken table behind:
//   - a file that cannot be read or does not decode gives the built-in table;
//   - a stream shorter than the table fills the entries it covers, the rest
//     keep their built-in values (a value cut in half counts as missing);
//   - an entry that is not a finite number or lies outside the range the game
//     can live with gets its built-in value back.
//
// Offers:
//   TGameplayTable           the three records, in difficulty order
//   DecodeGameplayFile       the bytes of a file into a table
//   ReadGameplayFile         a file into a table
//   ReadGameplay             a file into GameplayParams (start-up)
//   GameplayValueAllowed     whether one stored value may stand
//   EncodeGameplayFile       a table as the bytes of a file (the game itself
//                            never writes one: for tools and tests)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

using TGameplayTable = std::array<GameplayRecord, 3>;

// Bytes of the decompressed table.
constexpr size_t kGameplayTableBytes = 3 * sizeof(GameplayRecord);

enum class TGameplayFileState : uint8_t {
  Missing,     // no such file: the built-in table
  Unreadable,  // the file exists but could not be read: the built-in table
  NotDecoded,  // not a complete zlib stream: the built-in table
  Short,       // decoded, but shorter than the table: the rest is built-in
  Complete,    // decoded, the whole table covered
};

struct TGameplayReadResult {
  TGameplayFileState state = TGameplayFileState::Missing;
  int entriesRead = 0;      // values taken from the file (0 .. 297)
  int entriesReplaced = 0;  // values of the file refused and set to their built-in value
  std::string message;      // what went wrong, empty when the whole file was taken

  // The file was decoded (fully or in part).
  bool Decoded() const { return state == TGameplayFileState::Short || state == TGameplayFileState::Complete; }
};

// Whether the stored bits raw may stand as entry index of a record: the
// entries read as Singles must be finite, and every known entry must lie in
// the range the game can run with. Unused entries (59..98) take anything.
bool GameplayValueAllowed(int index, uint32_t raw);

// The bytes of a gameplay.dat into table (always a usable table afterwards).
TGameplayReadResult DecodeGameplayFile(const std::vector<uint8_t>& fileBytes, TGameplayTable& table);

// The file into table (always a usable table afterwards).
TGameplayReadResult ReadGameplayFile(const std::string& fileName, TGameplayTable& table);

// The file into GameplayParams, as start-up reads UserDir + "gameplay.dat".
TGameplayReadResult ReadGameplay(const std::string& fileName);

// The bytes of a gameplay.dat holding the table.
std::vector<uint8_t> EncodeGameplayFile(const TGameplayTable& table);
