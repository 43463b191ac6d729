// The zoo's global game state and the difficulty table. Both are saved raw, so
// their byte layout is fixed: packed, little-endian, offsets checked below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A TDateTime counts days since 1899-12-30; its fraction is the time of day.
using TDateTime = double;

// ShortString[N]: a length byte followed by N single-byte characters. Bytes past
// the length are not significant.
template <int N>
struct TShortString {
  static_assert(N > 0 && N <= 255);
  uint8_t length;
  char chars[N];

  static constexpr int Capacity() { return N; }
  // The text; a stored length above N (broken file) is read as N.
  std::string Get() const { return std::string(chars, length <= N ? length : N); }
  // The same text without a copy (valid while the record lives).
  std::string_view View() const { return std::string_view(chars, length <= N ? length : N); }
  // Stores the text, cut to N characters.
  void Set(std::string_view text) {
    const size_t n = text.size() < static_cast<size_t>(N) ? text.size() : static_cast<size_t>(N);
    std::memset(chars, 0, sizeof chars);
    if (n > 0) std::memcpy(chars, text.data(), n);  // an empty view may hold no pointer at all
    length = static_cast<uint8_t>(n);
  }
  void Clear() { Set({}); }
};

#pragma pack(push, 1)

// The animal rescue offer (rules belong to the missions code).
struct TRescueState {
  int32_t species;      // AnimalDefs index, -1 when no offer
  uint8_t sex;          //
  TDateTime deadline;   // offer ends
  TDateTime nextOffer;  // when the next offer comes
  TShortString<255> reason;
};

// Booleans are stored as one byte (0 false, 1 true).
struct TGameState {
  uint8_t running;  // 1 while the simulation runs, 0 while paused
  TDateTime gameTime;
  uint8_t difficulty;  // 0 easy, 1 medium, 2 hard; indexes GameplayParams
  uint8_t speed;       // process steps per process event: 1, 5 or 50
  int32_t money;
  TShortString<255> reservedText;
  int32_t lastAnimalID;
  int32_t lastPeopleID;
  int32_t lastZooObjectID;
  int32_t lastCageID;
  uint8_t mission;      // tutorial mission 1..16, 255 after the tutorial, 0 free play
  int32_t mapMaxX;      // highest map x index
  int32_t mapMaxY;      // highest map y index
  TDateTime adDays[3];  // advertisement 1..3 (stored at [0..2]): the day it runs, 0 = none
  uint16_t statsDay;    // ISO weekday of the WeekStats record being filled
  TDateTime lastDayClose;
  TDateTime lastZooOpen;
  TDateTime lastGatesClosed;
  TDateTime reservedDates[7];
  uint8_t freePlay;
  uint8_t lostAnimals;
  uint8_t welcomeDone;
  uint8_t bailoutGiven;
  TRescueState rescue;
  uint8_t vadadVovShown[16];
  uint8_t dayFlag;
  uint8_t reservedBytes[4];
  int32_t todayGuests;
  int32_t reservedInts[9];
  TDateTime reservedPairs[5];
  TShortString<255> reservedText2;
};

#pragma pack(pop)

static_assert(sizeof(TRescueState) == 277);
static_assert(sizeof(TGameState) == 1040);
static_assert(offsetof(TGameState, running) == 0);
static_assert(offsetof(TGameState, gameTime) == 1);
static_assert(offsetof(TGameState, difficulty) == 9);
static_assert(offsetof(TGameState, speed) == 10);
static_assert(offsetof(TGameState, money) == 11);
static_assert(offsetof(TGameState, reservedText) == 15);
static_assert(offsetof(TGameState, lastAnimalID) == 271);
static_assert(offsetof(TGameState, lastPeopleID) == 275);
static_assert(offsetof(TGameState, lastZooObjectID) == 279);
static_assert(offsetof(TGameState, lastCageID) == 283);
static_assert(offsetof(TGameState, mission) == 287);
static_assert(offsetof(TGameState, mapMaxX) == 288);
static_assert(offsetof(TGameState, mapMaxY) == 292);
static_assert(offsetof(TGameState, adDays) == 296);
static_assert(offsetof(TGameState, statsDay) == 320);
static_assert(offsetof(TGameState, lastDayClose) == 322);
static_assert(offsetof(TGameState, lastZooOpen) == 330);
static_assert(offsetof(TGameState, lastGatesClosed) == 338);
static_assert(offsetof(TGameState, reservedDates) == 346);
static_assert(offsetof(TGameState, freePlay) == 402);
static_assert(offsetof(TGameState, lostAnimals) == 403);
static_assert(offsetof(TGameState, welcomeDone) == 404);
static_assert(offsetof(TGameState, bailoutGiven) == 405);
static_assert(offsetof(TGameState, rescue) == 406);
static_assert(offsetof(TGameState, vadadVovShown) == 683);
static_assert(offsetof(TGameState, dayFlag) == 699);
static_assert(offsetof(TGameState, reservedBytes) == 700);
static_assert(offsetof(TGameState, todayGuests) == 704);
static_assert(offsetof(TGameState, reservedInts) == 708);
static_assert(offsetof(TGameState, reservedPairs) == 744);
static_assert(offsetof(TGameState, reservedText2) == 784);

// The one game state. Start-up values: see ResetGameStateForStartup().
extern TGameState GameState;

// Zeroes the record and sets the start-up values: difficulty 1 (medium), not free
// play, speed 1, not running, no rescue offer.
void ResetGameStateForStartup();

// ---------------------------------------------------------------------------
// Difficulty table: 99 four-byte values per difficulty, each an Integer or a
// Single by position. Known entries are named below; 59..98 are unused (0).

constexpr int kGameplayEntries = 99;

struct GameplayRecord {
  uint32_t raw[kGameplayEntries];  // the stored bits, little-endian on disk

  // Inline: the walkers read their entries thousands of times a step.
  int32_t Int(int index) const {
    if (index < 0 || index >= kGameplayEntries) return 0;
    return static_cast<int32_t>(raw[index]);
  }
  float Single(int index) const {
    if (index < 0 || index >= kGameplayEntries) return 0.0f;
    float value;
    std::memcpy(&value, &raw[index], sizeof value);
    return value;
  }
  void SetInt(int index, int32_t value);
  void SetSingle(int index, float value);
};
static_assert(sizeof(GameplayRecord) == 396);

// Entry numbers of the known values.
namespace gp {
constexpr int MapMaxX = 0;
constexpr int MapMaxY = 1;
constexpr int StartMoney = 2;
constexpr int GuestFactorA = 3;
constexpr int GuestFactorB = 4;
constexpr int AnimalArrayInt = 13;        // 13..16
constexpr int AnimalArraySingleA = 17;    // 17..20
constexpr int AnimalArraySingleB = 21;    // 21..24
constexpr int HungerMinutes = 25;         // Integer: game minutes per point of hunger by day
constexpr int HealthMinutes = 26;         // Integer: game minutes between health updates
constexpr int GuestsPerAnimal = 27;       // Single
constexpr int MinGuestsWithAnimals = 28;  // Integer
constexpr int KeeperJobSeconds = 29;      // Integer: game seconds per percent of a keeper's job
constexpr int PeopleActionRandom = 30;    // Integer: random part of a person's timers, seconds
constexpr int PeopleActionFixed = 31;     // Integer: fixed part of a person's timers, seconds
constexpr int Research = 32;
constexpr int CureFactor = 33;
constexpr int AdPrice1 = 34;       // price of advertisement i (1..3): 34 + 2 (i - 1)
constexpr int AdMultiplier1 = 35;  // guest multiplier of advertisement i: 35 + 2 (i - 1)
constexpr int SpeciesPriceAdd = 41;
constexpr int SpeciesPriceFactor = 42;
constexpr int SellFactor = 43;
constexpr int RehabilitationFactor = 44;
constexpr int CategoryPriceFirst = 45;  // 45..54
constexpr int RescueHours = 57;
constexpr int RescueReward = 58;
}  // namespace gp

// Indexed by GameState.difficulty (0..2).
extern GameplayRecord GameplayParams[3];

// The record of the current difficulty (a difficulty above 2 reads the hard one).
inline const GameplayRecord& CurrentGameplay() {
  return GameplayParams[GameState.difficulty < 2 ? GameState.difficulty : 2];
}

// The built-in table used when gameplay.dat is missing.
GameplayRecord DefaultGameplayRecord(int difficulty);
// Copies the built-in table into GameplayParams.
void ResetGameplayParams();
