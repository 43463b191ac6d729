/*
 * Lets guests in at the gates of the zoo fence. GuestGates filters the map objects down to one
 * piece per gate, SpawnGuest picks one of them at random, and GuestArrivalStep decides when that
 * happens. The only timing state is NextGuestSpawn, which GuestArrivalStep checks first and then
 * moves ahead.
 */
#include "world/guest_arrival.h"

#include <cstddef>
#include <cstring>

#include "core/game_state.h"
#include "core/globals.h"
#include "core/random.h"
#include "sim/animal.h"
#include "world/map_object.h"
#include "world/zoo_clock.h"

std::vector<TMapObject*> GuestGates() {
  std::vector<TMapObject*> gates;
  if (!MapObjectList) return gates;
  for (int i = 0; i < MapObjectList->Count(); ++i) {
    TMapObject* piece = MapObjectList->GetItem(i);
    // A gate is counted through its pieces with PatternIndex 1, 4, 7 and so on. Pieces 2, 3, 5 and
    // 6 are skipped, and so is 0, which the >= 1 test keeps out.
    if (piece && piece->properties.gate && piece->PatternIndex >= 1 && (piece->PatternIndex - 1) % 3 == 0)
      gates.push_back(piece);
  }
  return gates;
}

TGuest* SpawnGuest() {
  const std::vector<TMapObject*> gates = GuestGates();
  if (gates.empty()) return nullptr;
  const TMapObject* gate = gates[static_cast<size_t>(Random(static_cast<int>(gates.size())))];
  return EnterGuest(gate->properties.mapX, gate->properties.mapY);
}

void GuestArrivalStep(TDateTime now) {
  if (now < NextGuestSpawn) return;
  const GameplayRecord& params = CurrentGameplay();
  const int animals = AnimalCount();
  TDateTime adDays[3];
  // The three ad-day stamps are copied byte by byte out of GameState into a local array, which
  // WantedGuests then reads.
  std::memcpy(adDays, reinterpret_cast<const char*>(&GameState) + offsetof(TGameState, adDays), sizeof adDays);
  const int wanted = WantedGuests(animals, params, now, adDays);
  // The next check is scheduled before the arrival decision, so the wait applies even when no
  // guest comes.
  NextGuestSpawn = IncSecond(now, 60 + Random(60));
  if (GuestShouldArrive(GuestCount(), animals, wanted, params.Int(gp::MinGuestsWithAnimals))) SpawnGuest();
}
