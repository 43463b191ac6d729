// Research and unlock state per species: one TAnimalLock per species that has
// ever been researched or unlocked, kept in AnimalLocks and saved raw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"

#pragma pack(push, 1)
struct TAnimalLock {
  TShortString<50> animalName;  // speciesName of the species: the key of the entry
  TDateTime nextUnlock[5];      // per research type: when the next percent is due, 0 = idle
  uint8_t researchLevel[3];     // health, breeding, rehabilitation (types 1..3 at [0..2]), 0..3
  uint8_t lockPercent[5];       // per research type: progress 0..100; type 0 at 100 = unlocked
};
#pragma pack(pop)

static_assert(sizeof(TAnimalLock) == 99, "TAnimalLock is saved raw");
static_assert(offsetof(TAnimalLock, nextUnlock) == 51);
static_assert(offsetof(TAnimalLock, researchLevel) == 91);
static_assert(offsetof(TAnimalLock, lockPercent) == 94);

extern std::vector<TAnimalLock> AnimalLocks;

// Index of the last entry for the species, -1 when none.
int FindAnimalLock(std::string_view speciesName);

// The entry for the species, appended (all zero, the name set) when missing.
TAnimalLock& AnimalLockFor(std::string_view speciesName);

// Unlocks a species for good: its type-0 progress becomes 100 and no type-0
// project stays due.
void UnlockSpecies(std::string_view speciesName);

// Whether the species may be bought without research in this game.
bool SpeciesUnlocked(std::string_view speciesName);

// Research types: 0 unlocks the species, 1 health, 2 breeding, 3 rehabilitation.
constexpr int kResearchUnlock = 0;
constexpr int kResearchHealth = 1;
constexpr int kResearchBreeding = 2;
constexpr int kResearchRehab = 3;

// Level 0..3 of research type 1..3 for the species (its last entry); 0 without
// an entry or for another type. In a free-play game every level reads 3.
uint8_t GetResearchLevel(std::string_view speciesName, int researchType);
// Progress 0..100 of research type 0..4 for the species (its last entry), 0
// without an entry or for a type out of range.
uint8_t GetLockPercent(std::string_view speciesName, int researchType);
