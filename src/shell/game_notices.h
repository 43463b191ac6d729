// What the simulation and the world tell the game, turned into what the
// player sees and hears. The main window installs one for its lifetime; each
// notice goes to the part of the screen (or the sound) that shows it.
#pragma once

#include "sim/sim_notify.h"
#include "world/world_notify.h"

class TMain;

class TGameNotices final : public TSimNotify, public TWorldNotify {
 public:
  explicit TGameNotices(TMain& main) : fMain(main) {}

  // --- The world -------------------------------------------------------------
  void DayClosed() override;

  // --- Animals ----------------------------------------------------------------
  void AnimalDiedOfAge(const std::string& name, const std::string& speciesKey) override;
  void AskReleaseAnimal(int32_t animalID, int64_t reward) override;

 private:
  TMain& fMain;
};
