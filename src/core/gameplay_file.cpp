#include "core/gameplay_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/zlib_stream.h"

namespace {

// A decompressed stream longer than this is not a gameplay file.
constexpr size_t kMaxDecoded = 1 << 20;

// What an entry may hold. Entries missing from the table are unused.
struct TEntryRange {
  int first, last;  // entry numbers, inclusive
  bool single;      // read as a Single, else as an Integer
  double min, max;
};

// The ranges the game runs with: maps the new zoo can lay out, money and
// prices that fit the balance, timers and step factors above zero where they
// divide or repeat, chances in per mille and need levels in percent.
constexpr TEntryRange kRanges[] = {
    {0, 1, false, 30, 500},         // map size
    {2, 2, false, 0, 1000000000},   // starting money
    {3, 11, true, 0, 1000},         // guest payment factors
    {12, 12, true, 0, 100},         // level of a low need
    {13, 16, false, 0, 1000},       // illness chance per mille
    {17, 24, true, 0.001, 100},     // breeding and rehabilitation step factors
    {25, 26, false, 1, 1440},       // minutes per hunger point, between health updates
    {27, 27, true, 0, 100},         // guests per animal
    {28, 28, false, 0, 1000},       // minimum guests
    {29, 29, false, 1, 3600},       // seconds per percent of a keeper's job
    {30, 31, false, 0, 86400},      // guest timer seconds
    {32, 32, false, 1, 1000000},    // research seconds
    {33, 33, true, 0.001, 1000},    // cure factor (divides)
    {34, 34, false, 0, 100000000},  // advertisement 1 price
    {35, 35, true, 0, 100},         // its guest factor
    {36, 36, false, 0, 100000000},  // advertisement 2 price
    {37, 37, true, 0, 100},         // its guest factor
    {38, 38, false, 0, 100000000},  // advertisement 3 price
    {39, 39, true, 0, 100},         // its guest factor
    {40, 40, false, 1, 1000000},    // zoo object minutes per year
    {41, 41, false, 0, 100000000},  // species price addend
    {42, 42, true, 0, 1000000},     // species price factor
    {43, 43, true, 0, 100},         // sell factor
    {44, 44, true, 0, 100000},      // rehabilitation reward percent
    {45, 54, true, 0, 1000},        // category price multipliers
    {55, 56, true, 0, 1000},        // research cost factors
    {57, 57, false, 0, 100000},     // hours to the next rescue offer
    {58, 58, true, 0, 1000},        // rescue reward factor
};

const TEntryRange* RangeOf(int index) {
  for (const TEntryRange& r : kRanges)
    if (index >= r.first && index <= r.last) return &r;
  return nullptr;
}

TGameplayTable BuiltInTable() {
  TGameplayTable table;
  for (int d = 0; d < 3; ++d) table[static_cast<size_t>(d)] = DefaultGameplayRecord(d);
  return table;
}

}  // namespace

bool GameplayValueAllowed(int index, uint32_t raw) {
  if (index < 0 || index >= kGameplayEntries) return false;
  const TEntryRange* range = RangeOf(index);
  if (!range) return true;
  double value;
  if (range->single) {
    float f;
    std::memcpy(&f, &raw, sizeof f);
    if (!std::isfinite(f)) return false;
    value = f;
  } else {
    value = static_cast<int32_t>(raw);
  }
  return value >= range->min && value <= range->max;
}

TGameplayReadResult DecodeGameplayFile(const std::vector<uint8_t>& fileBytes, TGameplayTable& table) {
  TGameplayReadResult result;
  table = BuiltInTable();
  std::vector<uint8_t> plain;
  std::string error;
  if (!ZlibDecompress(fileBytes, 0, kMaxDecoded, plain, error)) {
    result.state = TGameplayFileState::NotDecoded;
    result.message = "not a zlib stream of the gameplay table";
    return result;
  }
  const size_t covered = std::min(plain.size(), kGameplayTableBytes) / sizeof(uint32_t);
  for (size_t n = 0; n < covered; ++n) {
    const int record = static_cast<int>(n / kGameplayEntries);
    const int index = static_cast<int>(n % kGameplayEntries);
    const uint8_t* b = plain.data() + n * sizeof(uint32_t);
    // Stored little-endian.
    const uint32_t raw = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    ++result.entriesRead;
    if (GameplayValueAllowed(index, raw))
      table[static_cast<size_t>(record)].raw[index] = raw;
    else
      ++result.entriesReplaced;
  }
  const bool whole = plain.size() >= kGameplayTableBytes;
  result.state = whole ? TGameplayFileState::Complete : TGameplayFileState::Short;
  if (!whole)
    result.message = "the table is " + std::to_string(plain.size()) + " bytes of " +
                     std::to_string(kGameplayTableBytes) + ": the missing entries are built-in";
  if (result.entriesReplaced > 0) {
    if (!result.message.empty()) result.message += "; ";
    result.message += std::to_string(result.entriesReplaced) + " entries out of range: built-in values used";
  }
  return result;
}

TGameplayReadResult ReadGameplayFile(const std::string& fileName, TGameplayTable& table) {
  table = BuiltInTable();
  TGameplayReadResult result;
  std::error_code ec;
  if (!std::filesystem::exists(fileName, ec) && !ec) {
    result.state = TGameplayFileState::Missing;
    result.message = fileName + ": no such file";
    return result;
  }
  std::vector<uint8_t> bytes;
  bool read = false;
  if (std::filesystem::is_regular_file(fileName, ec)) {
    std::ifstream in(fileName, std::ios::binary);
    try {
      if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      read = in && !in.bad();
    } catch (const std::exception&) {
      read = false;
    }
  }
  if (!read) {
    result.state = TGameplayFileState::Unreadable;
    result.message = fileName + ": cannot be read";
    return result;
  }
  result = DecodeGameplayFile(bytes, table);
  if (!result.message.empty()) result.message = fileName + ": " + result.message;
  return result;
}

TGameplayReadResult ReadGameplay(const std::string& fileName) {
  TGameplayTable table;
  const TGameplayReadResult result = ReadGameplayFile(fileName, table);
  for (int d = 0; d < 3; ++d) GameplayParams[d] = table[static_cast<size_t>(d)];
  return result;
}

std::vector<uint8_t> EncodeGameplayFile(const TGameplayTable& table) {
  std::vector<uint8_t> plain;
  plain.reserve(kGameplayTableBytes);
  for (const GameplayRecord& record : table)
    for (const uint32_t raw : record.raw)
      for (int b = 0; b < 4; ++b) plain.push_back(static_cast<uint8_t>(raw >> (8 * b)));
  return ZlibCompress(plain.data(), plain.size());
}
