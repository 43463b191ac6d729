/*
 * Loads, checks and saves the player's options. Saving packs the global Settings record with zlib
 * behind an eight-byte clock stamp. Reading decodes that stream over a default record and clamps
 * its values; on any failure it moves the file aside and writes fresh defaults. EncodeSettingsFile
 * and DecodeSettingsFile work on bytes alone, so they need no file.
 */
#include "core/settings.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/globals.h"
#include "core/zlib_stream.h"
#include "platform/files.h"

namespace fs = std::filesystem;

TSettings Settings = DefaultSettings();

namespace {

// A settings stream never needs more; anything larger is not ours.
constexpr size_t kMaxSettingsStream = 1 << 20;

uint8_t Bool(uint8_t value) {
  return value != 0 ? 1 : 0;
}

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& fileName, std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(fileName, ec)) {
    error = "it is a folder";
    return false;
  }
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error = "it cannot be opened";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "it cannot be read";
    return false;
  }
  return true;
}

}  // namespace

TSettings DefaultSettings() {
  TSettings s;
  // memset zeroes the whole packed record, reserved bytes included, before the few non-zero
  // defaults are set.
  std::memset(&s, 0, sizeof s);
  s.soundVolume = 100;
  s.musicVolume = 100;
  s.fullScreen = 1;
  s.language.Clear();
  s.confirmWindows = 1;
  s.hintsOff = 0;
  s.reserved449 = -1;
  return s;
}

void NormalizeSettings(TSettings& settings) {
  settings.soundVolume = std::min<uint8_t>(settings.soundVolume, 100);
  settings.musicVolume = std::min<uint8_t>(settings.musicVolume, 100);
  settings.fullScreen = Bool(settings.fullScreen);
  settings.confirmWindows = Bool(settings.confirmWindows);
  settings.hintsOff = Bool(settings.hintsOff);
  if (settings.windowWidth < 1 || settings.windowWidth > kMaxWindowSide || settings.windowHeight < 1 ||
      settings.windowHeight > kMaxWindowSide)
    settings.windowWidth = settings.windowHeight = 0;
  // A length byte above the string's capacity is cut down to the capacity, so reading the name
  // stays inside its buffer.
  if (settings.language.length > settings.language.Capacity())
    settings.language.length = static_cast<uint8_t>(settings.language.Capacity());
}

std::vector<uint8_t> EncodeSettingsFile(const TSettings& settings, TDateTime stamp) {
  std::vector<uint8_t> bytes(kSettingsStampSize);
  // The stamp's first eight bytes are copied as they lie in memory, in the machine's byte order.
  std::memcpy(bytes.data(), &stamp, kSettingsStampSize);
  const std::vector<uint8_t> packed =
      ZlibCompress(reinterpret_cast<const uint8_t*>(&settings), sizeof settings);
  bytes.insert(bytes.end(), packed.begin(), packed.end());
  return bytes;
}

bool DecodeSettingsFile(const std::vector<uint8_t>& bytes, TSettings& out, std::string& error) {
  if (bytes.size() <= kSettingsStampSize) {
    error = "the file is too short (" + std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  std::vector<uint8_t> record;
  // Decompression starts after the stamp, which is never read, and refuses streams larger than
  // kMaxSettingsStream.
  if (!ZlibDecompress(bytes, kSettingsStampSize, kMaxSettingsStream, record, error)) return false;
  TSettings s = DefaultSettings();
  // Bytes beyond the record's size are ignored; a shorter record leaves the defaults in the fields
  // it does not reach.
  if (!record.empty()) std::memcpy(&s, record.data(), std::min(record.size(), sizeof s));
  NormalizeSettings(s);
  out = s;
  return true;
}

bool WriteSettings(const std::string& fileName, std::string& error) {
  return plat::WriteFileReplacing(fileName, EncodeSettingsFile(Settings, GameState.gameTime), error);
}

bool ReadSettings(const std::string& fileName, std::string& problem) {
  problem.clear();
  std::error_code ec;
  // symlink_status also counts a dangling link as existing, so a broken link is moved aside rather
  // than written through.
  const bool exists = fs::exists(fs::symlink_status(fileName, ec)) || fs::exists(fileName, ec);
  if (exists) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (ReadWholeFile(fileName, bytes, why) && DecodeSettingsFile(bytes, Settings, why)) return true;
    // Not usable: keep it beside the new one for whoever wants to look at it.
    const std::string bad = fileName + ".bad";
    problem = fileName + " is not a settings file (" + why + "); the default settings are used";
    // Any older .bad file or folder is removed first so that the rename can take its name.
    fs::remove_all(bad, ec);
    fs::rename(fileName, bad, ec);
    // When the move fails, nothing is written, so the broken file is not overwritten.
    if (ec) {
      Settings = DefaultSettings();
      problem += ", and it cannot be moved to " + bad + " (" + ec.message() + "), so it is left as it is";
      return false;
    }
    problem += " and it is kept as " + bad;
  }
  // Reached for a missing file and after a successful move; in both cases the defaults are saved
  // so that the next start finds a readable file.
  Settings = DefaultSettings();
  std::string error;
  // A write failure is appended to any earlier problem after a semicolon; the result is false
  // either way.
  if (!WriteSettings(fileName, error)) problem += (problem.empty() ? "" : "; ") + error;
  return false;
}

std::string SettingsFileName() {
  return UserDir + "settings.dat";
}
