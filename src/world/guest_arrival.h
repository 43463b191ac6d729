// Guests come in at the gates of the zoo fence: the gates, one guest let in,
// and the arrival rule of the opening hours.
#pragma once

#include <vector>

#include "core/datetime.h"
#include "sim/guest.h"

class TMapObject;

// The gates guests come in at: one piece of each gate (the gate pieces whose
// pattern minus 1 is a multiple of 3), in the order of the map objects.
std::vector<TMapObject*> GuestGates();

// Lets one guest in at a gate drawn at random (EnterGuest at its cell).
// Without a gate nothing happens. Returns the guest or nullptr.
TGuest* SpawnGuest();

// The arrival rule, run every process step of the opening hours: once
// NextGuestSpawn has passed it is set 60..119 s ahead, and one guest comes in
// while the zoo has fewer guests than it wants (WantedGuests, or the minimum
// of entry 28 while any animal lives in the zoo).
void GuestArrivalStep(TDateTime now);
