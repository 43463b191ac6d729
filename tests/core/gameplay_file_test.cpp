// gameplay.dat: a whole file is taken, a short one fills what it covers, a
// broken one gives the built-in table, and values the game cannot run with
// fall back one by one.
#include "core/gameplay_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

// Each record at index d holds the built-in defaults for difficulty d.
TGameplayTable BuiltIn() {
  TGameplayTable t;
  for (int d = 0; d < 3; ++d) t[static_cast<size_t>(d)] = DefaultGameplayRecord(d);
  return t;
}

// The table's bytes as the file stores them (little-endian values, easy first).
std::vector<uint8_t> Plain(const TGameplayTable& t) {
  // Records go in order 0, 1, 2, with each raw word split into 4 bytes, lowest first, giving 3 ×
  // 396 bytes.
  std::vector<uint8_t> bytes;
  for (const GameplayRecord& r : t)
    for (uint32_t v : r.raw)
      for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(v >> (8 * b)));
  return bytes;
}

// compressBound sizes the buffer for the worst case, and compress writes the real length back into
// size for the trim.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& plain) {
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  std::vector<uint8_t> out(size);
  if (compress(out.data(), &size, plain.data(), static_cast<uLong>(plain.size())) != Z_OK) std::abort();
  out.resize(size);
  return out;
}

// Copies the float's bits so a float can be planted in or compared with a raw entry.
uint32_t SingleBits(float f) {
  uint32_t raw;
  std::memcpy(&raw, &f, sizeof raw);
  return raw;
}

TEST(GameplayFile, AWholeFileIsTakenAsItIs) {
  TGameplayTable edited = BuiltIn();
  edited[0].SetInt(gp::StartMoney, 123456);
  edited[1].SetSingle(gp::GuestsPerAnimal, 2.5f);
  edited[2].SetInt(gp::MapMaxX, 200);
  // Each difficulty gets an edit, so the test can confirm every record comes from the file.
  edited[2].SetInt(70, -5);  // unused entries take anything
  TGameplayTable read;
  const TGameplayReadResult r = DecodeGameplayFile(Deflate(Plain(edited)), read);
  EXPECT_EQ(r.state, TGameplayFileState::Complete);
  // 3 × 99 = 297 entries, every one of them read.
  EXPECT_EQ(r.entriesRead, 3 * kGameplayEntries);
  EXPECT_EQ(r.entriesReplaced, 0);
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(Plain(read), Plain(edited));
}

TEST(GameplayFile, EncodingIsTheZlibStreamOfTheTableAndReadsBackByteForByte) {
  TGameplayTable edited = BuiltIn();
  edited[0].SetInt(gp::StartMoney, 777);
  edited[2].SetSingle(gp::SellFactor, 0.25f);
  const std::vector<uint8_t> file = EncodeGameplayFile(edited);
  // The buffer is sized for the whole table, and uncompress replaces size with the length it
  // produced.
  uLongf size = kGameplayTableBytes;
  std::vector<uint8_t> plain(size);
  ASSERT_EQ(uncompress(plain.data(), &size, file.data(), static_cast<uLong>(file.size())), Z_OK);
  plain.resize(size);
  EXPECT_EQ(plain, Plain(edited)) << "little-endian entries, easy first";
  TGameplayTable read;
  EXPECT_EQ(DecodeGameplayFile(file, read).state, TGameplayFileState::Complete);
  // Re-encoding the decoded table gives the same bytes, so the encoding holds no varying data.
  EXPECT_EQ(EncodeGameplayFile(read), file);
}

TEST(GameplayFile, BytesAfterTheTableAreIgnored) {
  TGameplayTable edited = BuiltIn();
  edited[1].SetInt(gp::RescueHours, 48);
  std::vector<uint8_t> plain = Plain(edited);
  // 40 bytes of 0xEE follow the full table.
  plain.resize(plain.size() + 40, 0xEE);
  TGameplayTable read;
  EXPECT_EQ(DecodeGameplayFile(Deflate(plain), read).state, TGameplayFileState::Complete);
  EXPECT_EQ(read[1].Int(gp::RescueHours), 48);
}

TEST(GameplayFile, AShortTableFillsTheEntriesItCoversAndKeepsTheRestBuiltIn) {
  TGameplayTable edited = BuiltIn();
  for (GameplayRecord& r : edited) r.SetInt(gp::MinGuestsWithAnimals, 9);
  // Easy complete, medium up to the middle of entry 30 (the half value does not count).
  std::vector<uint8_t> plain = Plain(edited);
  // 396 + 120 + 2 = 518 bytes: record 0 whole, medium entries 0–29 whole, and only 2 of entry 30's
  // 4 bytes, so 99 + 30 entries count as read.
  plain.resize(sizeof(GameplayRecord) + 30 * 4 + 2);
  TGameplayTable read;
  const TGameplayReadResult r = DecodeGameplayFile(Deflate(plain), read);
  EXPECT_EQ(r.state, TGameplayFileState::Short);
  EXPECT_TRUE(r.Decoded());
  EXPECT_EQ(r.entriesRead, kGameplayEntries + 30);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(read[0].Int(gp::MinGuestsWithAnimals), 9);
  EXPECT_EQ(read[1].Int(gp::MinGuestsWithAnimals), 9);           // entry 28: covered
  EXPECT_EQ(read[1].raw[30], DefaultGameplayRecord(1).raw[30]);  // cut in half
  // The hard record lies wholly beyond the cut and keeps its default.
  EXPECT_EQ(read[2].Int(gp::MinGuestsWithAnimals), DefaultGameplayRecord(2).Int(gp::MinGuestsWithAnimals));
}

// Files the game cannot decode give the built-in table.
struct BrokenCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

// Lets gtest print the case name instead of the bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

class BrokenGameplayFile : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenGameplayFile, GivesTheBuiltInTable) {
  TGameplayTable read = BuiltIn();
  // The out table is prefilled so the test proves it is overwritten with the built-in table and
  // not left as it was.
  for (GameplayRecord& r : read) r.SetInt(gp::StartMoney, 1);  // what stood before is not kept
  const TGameplayReadResult r = DecodeGameplayFile(GetParam().bytes, read);
  EXPECT_EQ(r.state, TGameplayFileState::NotDecoded);
  EXPECT_FALSE(r.Decoded());
  EXPECT_EQ(r.entriesRead, 0);
  EXPECT_EQ(Plain(read), Plain(BuiltIn()));
}

// Half a zlib stream ends before the data and checksum are complete.
std::vector<uint8_t> CutStream() {
  TGameplayTable edited = BuiltIn();
  edited[0].SetInt(gp::StartMoney, 1);
  std::vector<uint8_t> z = Deflate(Plain(edited));
  z.resize(z.size() / 2);
  return z;
}

// The last byte belongs to zlib's Adler-32 trailer.
std::vector<uint8_t> DamagedStream() {
  std::vector<uint8_t> z = Deflate(Plain(BuiltIn()));
  z[z.size() - 1] ^= 0xFF;  // the checksum no longer matches
  return z;
}

// Empty input, plain text, the raw table with no zlib framing, a truncated stream and a bad
// checksum. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Files, BrokenGameplayFile,
                         testing::Values(BrokenCase{"Empty", {}},
                                         BrokenCase{"NotZlib", {'g', 'a', 'm', 'e', 'p', 'l', 'a', 'y'}},
                                         BrokenCase{"RawTableWithoutZlib", Plain(BuiltIn())},
                                         BrokenCase{"StreamCutInHalf", CutStream()},
                                         BrokenCase{"ChecksumDamaged", DamagedStream()}),
                         [](const testing::TestParamInfo<BrokenCase>& i) { return i.param.name; });

// A value the game cannot run with falls back to its built-in value; its
// neighbours are still taken from the file.
struct ValueCase {
  const char* name;
  int index;
  uint32_t raw;
  bool allowed;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.name;
}

class GameplayValue : public testing::TestWithParam<ValueCase> {};

TEST_P(GameplayValue, IsTakenOrFallsBack) {
  const ValueCase& c = GetParam();
  // Checks the allowance test directly and then its effect inside a full decode.
  EXPECT_EQ(GameplayValueAllowed(c.index, c.raw), c.allowed);

  TGameplayTable edited = BuiltIn();
  // The value is planted only in the medium record.
  edited[1].raw[c.index] = c.raw;
  edited[1].SetInt(gp::MinGuestsWithAnimals, 7);  // a good neighbour
  TGameplayTable read;
  const TGameplayReadResult r = DecodeGameplayFile(Deflate(Plain(edited)), read);
  EXPECT_EQ(r.state, TGameplayFileState::Complete);
  // A value that is not allowed counts as exactly one replaced entry.
  EXPECT_EQ(r.entriesReplaced, c.allowed ? 0 : 1);
  EXPECT_EQ(read[1].raw[c.index], c.allowed ? c.raw : DefaultGameplayRecord(1).raw[c.index]);
  EXPECT_EQ(read[1].Int(gp::MinGuestsWithAnimals), 7);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Non-finite floats are rejected. A negative category multiplier is rejected but 2.0 is taken.
// Zero is rejected for CureFactor and AnimalArraySingleA. Map sizes 5 and 100000 fail while 500
// passes. Negative start money and 1001 for AnimalArrayInt fail. RescueHours 0 is taken, and
// unused entry 80 takes even NaN.
INSTANTIATE_TEST_SUITE_P(
    Entries, GameplayValue,
    testing::Values(ValueCase{"GuestsPerAnimalNaN", gp::GuestsPerAnimal, SingleBits(kNaN), false},
                    ValueCase{"PriceFactorInfinite", gp::SpeciesPriceFactor, SingleBits(kInf), false},
                    ValueCase{"CategoryMultiplierMinusInfinite", gp::CategoryPriceFirst, SingleBits(-kInf),
                              false},
                    ValueCase{"CategoryMultiplierNegative", gp::CategoryPriceFirst, SingleBits(-1.0f), false},
                    ValueCase{"CategoryMultiplierDoubled", gp::CategoryPriceFirst, SingleBits(2.0f), true},
                    ValueCase{"CureFactorZeroDivides", gp::CureFactor, SingleBits(0.0f), false},
                    ValueCase{"BreedingStepZero", gp::AnimalArraySingleA, SingleBits(0.0f), false},
                    ValueCase{"MapTooSmall", gp::MapMaxX, 5, false},
                    ValueCase{"MapTooLarge", gp::MapMaxY, 100000, false},
                    ValueCase{"MapLargest", gp::MapMaxY, 500, true},
                    ValueCase{"StartMoneyNegative", gp::StartMoney, static_cast<uint32_t>(-1), false},
                    ValueCase{"IllnessAboveThousandPerMille", gp::AnimalArrayInt, 1001, false},
                    ValueCase{"RescueHoursZero", gp::RescueHours, 0, true},
                    ValueCase{"UnusedEntryAnything", 80, SingleBits(kNaN), true}),
    [](const testing::TestParamInfo<ValueCase>& i) { return i.param.name; });

// Reading from disk: a missing file and an unreadable one are told apart; a
// read fills GameplayParams.
class GameplayFileOnDisk : public testing::Test {
 protected:
  // The random seed and the fixture's address make a folder that other runs should not share. The
  // reset starts each test from the built-in GameplayParams.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("faunora-gameplay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir);
    ResetGameplayParams();
  }
  // Removes the folder and restores GameplayParams so later tests see the built-in values.
  void TearDown() override {
    std::filesystem::remove_all(dir);
    ResetGameplayParams();
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (dir / name).string();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::filesystem::path dir;
};

TEST_F(GameplayFileOnDisk, ReadGameplayFillsTheTable) {
  TGameplayTable edited = BuiltIn();
  edited[2].SetSingle(gp::SellFactor, 0.5f);
  // ReadGameplay decodes into the global GameplayParams.
  const TGameplayReadResult r = ReadGameplay(Write("gameplay.dat", Deflate(Plain(edited))));
  EXPECT_EQ(r.state, TGameplayFileState::Complete);
  EXPECT_FLOAT_EQ(GameplayParams[2].Single(gp::SellFactor), 0.5f);
}

TEST_F(GameplayFileOnDisk, AMissingFileGivesTheBuiltInTable) {
  // An entry is dirtied so the missing-file path must restore its default.
  GameplayParams[1].SetInt(gp::StartMoney, 1);
  const TGameplayReadResult r = ReadGameplay((dir / "none.dat").string());
  EXPECT_EQ(r.state, TGameplayFileState::Missing);
  EXPECT_EQ(GameplayParams[1].Int(gp::StartMoney), DefaultGameplayRecord(1).Int(gp::StartMoney));
}

TEST_F(GameplayFileOnDisk, AFolderIsUnreadable) {
  // A folder named gameplay.dat exists but cannot be read as a file, so the result is Unreadable
  // rather than Missing.
  std::filesystem::create_directories(dir / "gameplay.dat");
  TGameplayTable read;
  // ReadGameplayFile fills the table it is given instead of the globals.
  const TGameplayReadResult r = ReadGameplayFile((dir / "gameplay.dat").string(), read);
  EXPECT_EQ(r.state, TGameplayFileState::Unreadable);
  EXPECT_EQ(Plain(read), Plain(BuiltIn()));
}

}  // namespace
