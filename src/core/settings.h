// The player's options (settings.dat in the user folder): the Settings record,
// stored packed after eight bytes of the game clock and zlib-compressed. Start-up
// reads it, the language window and the settings page write it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

#pragma pack(push, 1)

// Booleans are one byte; reading takes any non-zero byte as true.
struct TSettings {
  uint8_t soundVolume;        // sound effects, 0..100
  uint8_t musicVolume;        // music, 0..100
  uint8_t fullScreen;         // full-screen window (Alt+Enter and F11 switch it at once)
  TShortString<20> language;  // language ID; empty until the player chose one
  uint8_t confirmWindows;     // refusal messages and the confirmations' "no" are shown
  // Client size of the window when the game is not full screen, kept between
  // runs in the first bytes of the reserved room (0 x 0, as every older file
  // holds there: 1024 x 768).
  int32_t windowWidth;
  int32_t windowHeight;
  uint8_t reserved33[394];
  uint8_t reserved427;
  uint8_t reserved428[20];
  uint8_t hintsOff;     // hints switched off
  int32_t reserved449;  // -1
};

#pragma pack(pop)

static_assert(sizeof(TSettings) == 453);
static_assert(offsetof(TSettings, soundVolume) == 0);
static_assert(offsetof(TSettings, musicVolume) == 1);
static_assert(offsetof(TSettings, fullScreen) == 2);
static_assert(offsetof(TSettings, language) == 3);
static_assert(offsetof(TSettings, confirmWindows) == 24);
static_assert(offsetof(TSettings, windowWidth) == 25);
static_assert(offsetof(TSettings, windowHeight) == 29);
static_assert(offsetof(TSettings, reserved33) == 33);
static_assert(offsetof(TSettings, reserved427) == 427);
static_assert(offsetof(TSettings, reserved428) == 428);
static_assert(offsetof(TSettings, hintsOff) == 448);
static_assert(offsetof(TSettings, reserved449) == 449);

// The options in use.
extern TSettings Settings;

// Full volumes, full screen, no language chosen, confirmations on, no window
// size remembered, hints on, reserved bytes 0 and the Integer at 449 -1.
TSettings DefaultSettings();

// Largest window side the settings keep; anything beyond is not a window.
constexpr int32_t kMaxWindowSide = 16384;

// Values a hand-edited or foreign file may hold, made safe: volumes above 100
// become 100, every non-zero Boolean becomes 1 (true), and a window size with
// a side below 1 or above kMaxWindowSide is forgotten (0 x 0).
void NormalizeSettings(TSettings& settings);

// The leading bytes of settings.dat: the game clock at the time of writing
// (ignored on reading).
constexpr size_t kSettingsStampSize = 8;

// The bytes of a settings.dat holding the record.
std::vector<uint8_t> EncodeSettingsFile(const TSettings& settings, TDateTime stamp);

// The record in the bytes of a settings.dat, normalised. A stream shorter than
// the record fills the fields it covers and leaves the defaults in the rest.
// False with the reason when the file is too short to hold a stream or the
// stream does not decode; out is not changed then.
bool DecodeSettingsFile(const std::vector<uint8_t>& bytes, TSettings& out, std::string& error);

// Reads Settings from the file. True when the file existed and was read.
// Otherwise Settings gets the defaults and a new file is written with them: a
// missing file is no fault, a file that cannot be read or does not decode is
// first moved aside to fileName + ".bad" (replacing an older one) so nothing is
// lost. problem tells what was wrong (a broken file, a failed write), empty
// when nothing was.
bool ReadSettings(const std::string& fileName, std::string& problem);

// Writes Settings (through a temporary file that replaces the old one only
// when complete). False with the reason; the old file then stays as it was.
bool WriteSettings(const std::string& fileName, std::string& error);

// The settings file in the user folder.
std::string SettingsFileName();
