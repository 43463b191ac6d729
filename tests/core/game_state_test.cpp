/*
 * Tests the byte layout of the packed TGameState and TRescueState records, TShortString, and the
 * startup reset of GameState and the other globals. It also tests the GameplayRecord parameter
 * table, whose 99 four-byte entries hold either an int32 or a float per difficulty. The layout
 * test walks fields in declaration order and checks that each starts where the previous one ended,
 * so added padding or a resized field fails at once. GameState, GameplayParams and the other
 * globals are process-wide, and several tests write them. The CurrentGameplay test puts difficulty
 * back to 1 when it finishes.
 */
#include "core/game_state.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "core/globals.h"

namespace {

TEST(GameStateLayout, RecordIsPackedAtTheSavedOffsets) {
  // Pairs each measured offset and size with the value the saved record requires.
  struct Field {
    const char* name;
    size_t offset;
    size_t expected;
    size_t size;
    size_t expectedSize;
  };
  const Field fields[] = {
      {"running", offsetof(TGameState, running), 0, sizeof(TGameState::running), 1},
      {"gameTime", offsetof(TGameState, gameTime), 1, sizeof(TGameState::gameTime), 8},
      {"difficulty", offsetof(TGameState, difficulty), 9, sizeof(TGameState::difficulty), 1},
      {"speed", offsetof(TGameState, speed), 10, sizeof(TGameState::speed), 1},
      {"money", offsetof(TGameState, money), 11, sizeof(TGameState::money), 4},
      {"reservedText", offsetof(TGameState, reservedText), 15, sizeof(TGameState::reservedText), 256},
      {"lastAnimalID", offsetof(TGameState, lastAnimalID), 271, sizeof(TGameState::lastAnimalID), 4},
      {"lastPeopleID", offsetof(TGameState, lastPeopleID), 275, sizeof(TGameState::lastPeopleID), 4},
      {"lastZooObjectID", offsetof(TGameState, lastZooObjectID), 279, sizeof(TGameState::lastZooObjectID), 4},
      {"lastCageID", offsetof(TGameState, lastCageID), 283, sizeof(TGameState::lastCageID), 4},
      {"mission", offsetof(TGameState, mission), 287, sizeof(TGameState::mission), 1},
      {"mapMaxX", offsetof(TGameState, mapMaxX), 288, sizeof(TGameState::mapMaxX), 4},
      {"mapMaxY", offsetof(TGameState, mapMaxY), 292, sizeof(TGameState::mapMaxY), 4},
      {"adDays", offsetof(TGameState, adDays), 296, sizeof(TGameState::adDays), 24},
      {"statsDay", offsetof(TGameState, statsDay), 320, sizeof(TGameState::statsDay), 2},
      {"lastDayClose", offsetof(TGameState, lastDayClose), 322, sizeof(TGameState::lastDayClose), 8},
      {"lastZooOpen", offsetof(TGameState, lastZooOpen), 330, sizeof(TGameState::lastZooOpen), 8},
      {"lastGatesClosed", offsetof(TGameState, lastGatesClosed), 338, sizeof(TGameState::lastGatesClosed), 8},
      {"reservedDates", offsetof(TGameState, reservedDates), 346, sizeof(TGameState::reservedDates), 56},
      {"freePlay", offsetof(TGameState, freePlay), 402, sizeof(TGameState::freePlay), 1},
      {"lostAnimals", offsetof(TGameState, lostAnimals), 403, sizeof(TGameState::lostAnimals), 1},
      {"welcomeDone", offsetof(TGameState, welcomeDone), 404, sizeof(TGameState::welcomeDone), 1},
      {"bailoutGiven", offsetof(TGameState, bailoutGiven), 405, sizeof(TGameState::bailoutGiven), 1},
      {"rescue", offsetof(TGameState, rescue), 406, sizeof(TGameState::rescue), 277},
      {"vadadVovShown", offsetof(TGameState, vadadVovShown), 683, sizeof(TGameState::vadadVovShown), 16},
      {"dayFlag", offsetof(TGameState, dayFlag), 699, sizeof(TGameState::dayFlag), 1},
      {"reservedBytes", offsetof(TGameState, reservedBytes), 700, sizeof(TGameState::reservedBytes), 4},
      {"todayGuests", offsetof(TGameState, todayGuests), 704, sizeof(TGameState::todayGuests), 4},
      {"reservedInts", offsetof(TGameState, reservedInts), 708, sizeof(TGameState::reservedInts), 36},
      {"reservedPairs", offsetof(TGameState, reservedPairs), 744, sizeof(TGameState::reservedPairs), 40},
      {"reservedText2", offsetof(TGameState, reservedText2), 784, sizeof(TGameState::reservedText2), 256},
  };
  // 1040 bytes in total, with no trailing padding.
  EXPECT_EQ(sizeof(TGameState), 1040u);
  size_t next = 0;
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.offset, f.expected);
    EXPECT_EQ(f.size, f.expectedSize);
    // next holds the end of the previous field, so any mismatch is padding or an overlap.
    EXPECT_EQ(f.offset, next) << "gap or overlap before this field";
    next = f.offset + f.size;
  }
  // The last field must end exactly at the struct's size.
  EXPECT_EQ(next, 1040u);
}

TEST(GameStateLayout, RescueRecordFields) {
  // species takes 4 bytes, sex 1, deadline and nextOffer 8 each, and reason fills the remaining
  // 256 bytes up to 277.
  EXPECT_EQ(sizeof(TRescueState), 277u);
  EXPECT_EQ(offsetof(TRescueState, species), 0u);
  EXPECT_EQ(offsetof(TRescueState, sex), 4u);
  EXPECT_EQ(offsetof(TRescueState, deadline), 5u);
  EXPECT_EQ(offsetof(TRescueState, nextOffer), 13u);
  EXPECT_EQ(offsetof(TRescueState, reason), 21u);
}

TEST(GameStateLayout, ValuesLandLittleEndianAtTheirBytes) {
  // The record is zeroed so only the three written fields carry bytes.
  TGameState s{};
  s.money = 0x01020304;
  s.statsDay = 0x0506;
  s.gameTime = 1.0;  // 0x3FF0000000000000
  const auto* b = reinterpret_cast<const uint8_t*>(&s);
  // money sits at offset 11 with its lowest byte first: 0x04 at 11 and 0x01 at 14.
  EXPECT_EQ(b[11], 0x04);
  EXPECT_EQ(b[14], 0x01);
  EXPECT_EQ(b[320], 0x06);
  EXPECT_EQ(b[321], 0x05);
  // gameTime fills bytes 1–8. The top bytes of 1.0, 0x3F and 0xF0, land at the end, at 8 and 7.
  EXPECT_EQ(b[8], 0x3F);
  EXPECT_EQ(b[7], 0xF0);
}

TEST(ShortString, KeepsLengthByteAndCutsAtCapacity) {
  // Holds a length byte plus room for 5 characters.
  TShortString<5> s{};
  s.Set("abc");
  EXPECT_EQ(s.length, 3);
  EXPECT_EQ(s.Get(), "abc");
  // Set cuts anything longer than 5 characters and stores 5 as the length.
  s.Set("abcdefgh");
  EXPECT_EQ(s.length, 5);
  EXPECT_EQ(s.Get(), "abcde");
  // A broken stored length never reads past the characters.
  s.length = 200;
  // Get limits the stored length to the capacity before it reads.
  EXPECT_EQ(s.Get(), "abcde");
  s.Clear();
  EXPECT_EQ(s.Get(), "");
}

TEST(GameStateStartup, StartValues) {
  // Non-start values are written first to prove the reset overwrites them.
  GameState.money = 99;
  GameState.freePlay = 1;
  ResetGameStateForStartup();
  EXPECT_EQ(GameState.difficulty, 1);
  EXPECT_EQ(GameState.freePlay, 0);
  EXPECT_EQ(GameState.money, 0);
  EXPECT_EQ(GameState.rescue.species, -1);
}

TEST(GameplayParams, RecordIs99FourByteValues) {
  // 99 entries of 4 bytes give 396 bytes with no padding.
  EXPECT_EQ(sizeof(GameplayRecord), 396u);
}

TEST(GameplayParams, IntAndSingleShareTheFourBytes) {
  GameplayRecord r{};
  // SetSingle stores the float's IEEE bits, and 1.5f is 0x3FC00000.
  r.SetSingle(3, 1.5f);
  EXPECT_EQ(r.raw[3], 0x3FC00000u);
  r.SetInt(4, -2);
  // SetInt stores two's complement, so −2 reads back from the raw word unchanged.
  EXPECT_EQ(r.raw[4], 0xFFFFFFFEu);
  EXPECT_EQ(r.Int(4), -2);
  // Out-of-range entries read 0 and are not written.
  r.SetInt(99, 5);
  EXPECT_EQ(r.Int(99), 0);
  EXPECT_EQ(r.Int(-1), 0);
}

// One expected value per difficulty, where isInt chooses between Int and Single for the read.
struct DefaultCase {
  int index;
  bool isInt;
  double easy, medium, hard;
};

TEST(GameplayParams, BuiltInDefaultsForAllThreeDifficulties) {
  // Entries 45–54 and 59 upward are left out here and are checked by the loops below.
  const DefaultCase cases[] = {
      {0, true, 150, 150, 150},      {1, true, 150, 150, 150},      {2, true, 300000, 250000, 250000},
      {3, false, 1.5, 1.0, 0.75},    {4, false, 1.0, 0.75, 0.5},    {5, false, 0.5, 0.5, 0.5},
      {6, false, 0.2, 0.2, 0.2},     {7, false, 1.5, 1.5, 1.5},     {8, false, 5.0, 5.0, 5.0},
      {9, false, 1.0, 1.0, 1.0},     {10, false, 0.2, 0.2, 0.2},    {11, false, 0.0025, 0.0025, 0.0025},
      {12, false, 20, 20, 20},       {13, true, 100, 100, 100},     {14, true, 50, 50, 50},
      {15, true, 25, 25, 25},        {16, true, 5, 5, 5},           {17, false, 0.6, 0.6, 0.6},
      {18, false, 0.45, 0.45, 0.45}, {19, false, 0.25, 0.25, 0.25}, {20, false, 0.15, 0.15, 0.15},
      {21, false, 0.7, 0.7, 0.7},    {22, false, 0.6, 0.6, 0.6},    {23, false, 0.5, 0.5, 0.5},
      {24, false, 0.4, 0.4, 0.4},    {25, true, 11, 11, 11},        {26, true, 30, 30, 30},
      {27, false, 4.0, 4.0, 4.0},    {28, true, 5, 5, 5},           {29, true, 12, 12, 12},
      {30, true, 100, 100, 100},     {31, true, 100, 100, 100},     {32, true, 864, 864, 864},
      {33, false, 5.0, 5.0, 5.0},    {34, true, 1000, 1000, 1000},  {35, false, 1.05, 1.05, 1.05},
      {36, true, 2000, 2000, 2000},  {37, false, 1.07, 1.07, 1.07}, {38, true, 5000, 5000, 5000},
      {39, false, 1.14, 1.14, 1.14}, {40, true, 288, 288, 288},     {41, true, 1000, 1000, 1000},
      {42, false, 100, 100, 100},    {43, false, 1.0, 1.0, 1.0},    {44, false, 250, 250, 250},
      {55, false, 1.0, 1.0, 1.0},    {56, false, 0.2, 0.2, 0.2},    {57, true, 96, 96, 96},
      {58, false, 2.0, 2.0, 2.0},
  };
  // Difficulty 0, 1 and 2 match the easy, medium and hard columns.
  for (int d = 0; d < 3; ++d) {
    const GameplayRecord r = DefaultGameplayRecord(d);
    for (const DefaultCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "difficulty " << d << " entry " << c.index);
      const double want = d == 0 ? c.easy : d == 1 ? c.medium : c.hard;
      if (c.isInt)
        EXPECT_EQ(r.Int(c.index), static_cast<int32_t>(want));
      else
        EXPECT_FLOAT_EQ(r.Single(c.index), static_cast<float>(want));
    }
    // All ten category multipliers default to 1.0.
    for (int i = 45; i <= 54; ++i) EXPECT_FLOAT_EQ(r.Single(i), 1.0f) << "category multiplier " << i;
    // Entries past 58 are zero bits in every difficulty.
    for (int i = 59; i < kGameplayEntries; ++i) EXPECT_EQ(r.raw[i], 0u) << "unused entry " << i;
  }
}

TEST(GameplayParams, CurrentRecordFollowsDifficultyAtOnce) {
  // Restores the built-in tables so earlier tests cannot affect the values.
  ResetGameplayParams();
  GameState.difficulty = 0;
  // CurrentGameplay reads GameState.difficulty on each call, so a change takes effect without a
  // reset. 300000 is entry 2's easy default.
  EXPECT_EQ(CurrentGameplay().Int(gp::StartMoney), 300000);
  GameState.difficulty = 2;
  EXPECT_FLOAT_EQ(CurrentGameplay().Single(3), 0.75f);
  // A broken difficulty reads the hard table instead of memory past the array.
  GameState.difficulty = 7;
  // Any difficulty beyond the table gives the hard record, index 2.
  EXPECT_EQ(&CurrentGameplay(), &GameplayParams[2]);
  // This puts back 1, the difficulty that ResetGameStateForStartup sets.
  GameState.difficulty = 1;
}

TEST(Globals, StartupValues) {
  // Globals are dirtied first so InitGlobals is proven to reset them.
  PlaceObjectNum = 3;
  WaterMode = true;
  CurrentZoom = 0.5f;
  SoilTypeName = "Africa";
  InitGlobals();
  EXPECT_FLOAT_EQ(CurrentZoom, 1.0f);
  EXPECT_FLOAT_EQ(TargetZoom, 1.0f);
  EXPECT_EQ(ZoomStep, 1);
  for (int v : {HoverCellX, HoverCellY, ClickCellX, ClickCellY, TargetCellX, TargetCellY, PlaceObjectNum,
                PlaceAnimalNum, FenceNum, MovingAnimal, MovingZooObject, BuildCageID})
    EXPECT_EQ(v, -1);
  EXPECT_FALSE(WaterMode || BulldozeObjects || BulldozeCages || CageBuilding || MoveGrabbed);
  EXPECT_EQ(SelectedAnimal, nullptr);
  EXPECT_TRUE(SoilTypeName.empty());
  EXPECT_EQ(MarkerAlpha, 0);
  EXPECT_FALSE(GameInProgress);
  // A whole number of days 0..14 after the epoch.
  EXPECT_GE(NextGuestSpawn, 0.0);
  EXPECT_LE(NextGuestSpawn, 14.0);
  // The value must equal its own truncation, which means it is a whole number of days.
  EXPECT_EQ(NextGuestSpawn, static_cast<double>(static_cast<int>(NextGuestSpawn)));
}

}  // namespace
