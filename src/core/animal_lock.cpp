/*
 * Creates the per-species research entries in AnimalLocks and answers unlock and research queries
 * from them. Every lookup goes through FindAnimalLock, which scans from the back, so when a name
 * appears twice the later entry counts. AnimalLockFor and UnlockSpecies append an entry when none
 * matches; in a free-play game SpeciesUnlocked and GetResearchLevel answer without looking.
 */
#include "core/animal_lock.h"

#include <cstring>

std::vector<TAnimalLock> AnimalLocks;

int FindAnimalLock(std::string_view speciesName) {
  // Scanning backwards makes the last matching entry win over earlier duplicates.
  for (int i = static_cast<int>(AnimalLocks.size()) - 1; i >= 0; --i)
    if (AnimalLocks[static_cast<size_t>(i)].animalName.View() == speciesName) return i;
  return -1;
}

TAnimalLock& AnimalLockFor(std::string_view speciesName) {
  const int i = FindAnimalLock(speciesName);
  if (i >= 0) return AnimalLocks[static_cast<size_t>(i)];
  TAnimalLock lock;
  // The raw struct is zeroed first, so the name buffer and every date, level and percent start at
  // 0 before the name is set.
  std::memset(&lock, 0, sizeof lock);
  lock.animalName.Set(speciesName);
  // The reference returned stays valid only until the next append to AnimalLocks, which may
  // reallocate.
  AnimalLocks.push_back(lock);
  return AnimalLocks.back();
}

void UnlockSpecies(std::string_view speciesName) {
  TAnimalLock& lock = AnimalLockFor(speciesName);
  lock.lockPercent[0] = 100;
  lock.nextUnlock[0] = 0;
}

bool SpeciesUnlocked(std::string_view speciesName) {
  if (GameState.freePlay) return true;
  const int i = FindAnimalLock(speciesName);
  return i >= 0 && AnimalLocks[static_cast<size_t>(i)].lockPercent[0] >= 100;
}

uint8_t GetResearchLevel(std::string_view speciesName, int researchType) {
  if (GameState.freePlay) return 3;
  if (researchType < kResearchHealth || researchType > kResearchRehab) return 0;
  const int i = FindAnimalLock(speciesName);
  if (i < 0) return 0;
  // A broken save may hold more than the highest level.
  const uint8_t level = AnimalLocks[static_cast<size_t>(i)].researchLevel[researchType - 1];
  return level > 3 ? 3 : level;
}

uint8_t GetLockPercent(std::string_view speciesName, int researchType) {
  if (researchType < 0 || researchType > 4) return 0;
  const int i = FindAnimalLock(speciesName);
  if (i < 0) return 0;
  return AnimalLocks[static_cast<size_t>(i)].lockPercent[researchType];
}
