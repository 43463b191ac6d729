#include "core/animal_lock.h"

#include <cstring>

std::vector<TAnimalLock> AnimalLocks;

int FindAnimalLock(std::string_view speciesName) {
  for (int i = static_cast<int>(AnimalLocks.size()) - 1; i >= 0; --i)
    if (AnimalLocks[static_cast<size_t>(i)].animalName.Get() == speciesName) return i;
  return -1;
}

TAnimalLock& AnimalLockFor(std::string_view speciesName) {
  const int i = FindAnimalLock(speciesName);
  if (i >= 0) return AnimalLocks[static_cast<size_t>(i)];
  TAnimalLock lock;
  std::memset(&lock, 0, sizeof lock);
  lock.animalName.Set(speciesName);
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
