// The player's actions on keepers: hiring and sacking, ordering a cage cleaned
// or fed, and starting or stopping an animal's rehabilitation.
#include <string>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/week_stats.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/keeper.h"
#include "sim/sim_notify.h"
#include "world/player_actions.h"
#include "world/world_notify.h"

namespace {

// Effect slot of the hire sound.
constexpr int kSlotCoins = 2;

// A result carrying a refusal code and an optional message. Callers treat a default TActionResult,
// returned as {}, as done.
TActionResult Refused(uint8_t code, const std::string& message = {}) {
  return TActionResult{code, message};
}

TAnimal* FindAnimal(int32_t animalID) {
  // A missing list and a removed animal both give nullptr, so every action treats removed animals
  // as absent.
  TAnimal* a = AnimalList ? AnimalList->Find(animalID) : nullptr;
  return a && !a->Removed() ? a : nullptr;
}

TKeeper* FindKeeper(int32_t keeperID) {
  // Removed keepers are likewise reported as not found.
  TKeeper* k = KeeperList ? KeeperList->Find(keeperID) : nullptr;
  return k && !k->Removed() ? k : nullptr;
}

// An info line about a keeper's salary: what happened, the name, the salary.
void SalaryLine(const std::string& what, const std::string& name, int32_t salary, const std::string& image,
                int pattern) {
  TInfoLineRequest line;
  line.imageName = image;
  line.imageIndex = pattern;
  line.infoType = 6;
  // The four text slots are the event, the keeper's name, the salary hint and the salary figure.
  line.text[0] = what;
  line.text[1] = name;
  line.text[2] = "[HINT GUI keeper salary]";
  line.text[3] = std::to_string(salary);
  SimNotify().InfoLine(line);
}

// The rehabilitation of the animal starts from the beginning (or is reset
// when it stops): no progress, its start message may come again.
void ResetRehabProgress(TAnimal& animal) {
  TAnimalProperties& p = animal.properties;
  const TAnimalData* s = animal.Species();
  // Without species data the step is 0 ms, so the next rehabilitation step falls due at the
  // current game time.
  p.nextRehab = IncMilliSecond(GameState.gameTime, s ? RehabStepMs(*s) : 0);
  p.rehabPercent = 0;
  p.startRehab = 1;
  p.rehabDoneMessage = 0;
  p.messages[14] = 0;
}

// Room for one more keeper.
TActionResult RoomCheck() {
  // Without the keeper list or the sprite engine, the refusal carries no message.
  if (!KeeperList || !SpriteEngine) return Refused(kRefusedNothing);
  if (KeeperCount() >= KeeperCapacity())
    return Refused(kRefusedNoRoom, "[MESSAGE not enought space to hire keeper]");
  return {};
}

TActionResult MoneyCheck(int32_t salary) {
  if (!CanAfford(salary)) return Refused(kRefusedMoney, "[MESSAGE not enought money to hire keeper]");
  return {};
}

}  // namespace

// --- Hiring and sacking ---------------------------------------------------------------------

TActionResult PlanHireKeeper(TKeeperCandidate& candidate) {
  // The candidate is cleared first, so after a refusal by the room check or the draw it holds no
  // stale data.
  candidate = TKeeperCandidate{};
  if (TActionResult room = RoomCheck(); !room.Done()) return room;
  if (!DrawKeeperCandidate(candidate)) return Refused(kRefusedNothing);
  // Money is checked last, so a drawn but unaffordable candidate is still returned filled in, with
  // kRefusedMoney.
  return MoneyCheck(candidate.salary);
}

TActionResult HireKeeper(const TKeeperCandidate& candidate, int32_t* keeperID) {
  if (keeperID) *keeperID = -1;
  // The candidate's peopleNum must index PeopleDefs and name a keeper type. The salary is then
  // taken from PeopleDefs, not from candidate.salary.
  if (candidate.peopleNum < 0 || candidate.peopleNum >= static_cast<int>(PeopleDefs.size()) ||
      PeopleDefs[static_cast<size_t>(candidate.peopleNum)].CharType != ctKeeper)
    return Refused(kRefusedNothing);
  const int32_t salary = PeopleDefs[static_cast<size_t>(candidate.peopleNum)].salary;
  // Room and money are checked again, because nothing from an earlier PlanHireKeeper is kept.
  if (TActionResult room = RoomCheck(); !room.Done()) return room;
  if (TActionResult money = MoneyCheck(salary); !money.Done()) return money;
  // Spend may still refuse after CanAfford agreed, and this gives the same refusal.
  if (!Spend(salary, ekKeepers)) return Refused(kRefusedMoney, "[MESSAGE not enought money to hire keeper]");
  TKeeper* keeper = HireKeeperNow(candidate);
  if (!keeper) {
    // Nobody came: the salary goes back where it came from.
    Refund(salary, ekKeepers);
    return Refused(kRefusedNothing);
  }
  const TPeopleData& type = PeopleDefs[static_cast<size_t>(candidate.peopleNum)];
  const std::string& sound = candidate.female ? type.placeSoundFemale : type.placeSoundMale;
  // The hire sound is chosen by the keeper's sex and played only if the type names one.
  if (!sound.empty()) SimNotify().SoundOnSlot("DATA/sound/" + sound, kSlotCoins);
  SalaryLine("[MESSAGE keeper hire]", keeper->Name(), salary, keeper->ImageName(), keeper->PatternIndex);
  // keeperID stays -1 unless the hire succeeds.
  if (keeperID) *keeperID = keeper->ID();
  return {};
}

TActionResult PlanSackKeeper(int32_t keeperID) {
  if (!FindKeeper(keeperID)) return Refused(kRefusedNoKeeper);
  return {};
}

TActionResult SackKeeper(int32_t keeperID) {
  TActionResult check = PlanSackKeeper(keeperID);
  if (!check.Done()) return check;
  // The keeper is looked up again, since the plan returns only a result.
  TKeeper* keeper = FindKeeper(keeperID);
  // Sacking costs and pays nothing.
  SalaryLine("[MESSAGE keeper sack]", keeper->Name(), keeper->Salary(), {}, -1);
  RemoveKeeper(keeper, TKeeperLeaving::Sacked);
  return {};
}

// --- Cage care -------------------------------------------------------------------------------

TActionResult OrderCageJob(int cageID, int job) {
  // Only the clean and feed jobs can be ordered this way.
  if (job != kJobClean && job != kJobFeed) return Refused(kRefusedNothing);
  if (!CageList || !CageList->Find(cageID)) return Refused(kRefusedNothing);
  // Having no idle keeper gets its own code, kept apart from a failed assignment.
  if (!AnyIdleKeeper()) return Refused(kRefusedNoKeeper);
  // PlanStartRehab passes false and StartRehab then passes true for the same job, so the last
  // argument separates a trial from the real assignment.
  if (!AssignKeeperJob(cageID, job, -1, true)) return Refused(kRefusedNothing);
  return {};
}

// --- Rehabilitation --------------------------------------------------------------------------

TActionResult PlanStartRehab(int32_t animalID) {
  const TAnimal* animal = FindAnimal(animalID);
  if (!animal) return Refused(kRefusedNoAnimal);
  if (!animal->properties.canRehab || animal->properties.rehabStarted) return Refused(kRefusedNotNeeded);
  if (!AssignKeeperJob(animalID, kJobRehab, -1, false))
    return Refused(kRefusedNoKeeper, "[MESSAGE no keeper to rehab]");
  return {};
}

TActionResult StartRehab(int32_t animalID) {
  TActionResult check = PlanStartRehab(animalID);
  if (!check.Done()) return check;
  if (!AssignKeeperJob(animalID, kJobRehab, -1, true))
    return Refused(kRefusedNoKeeper, "[MESSAGE no keeper to rehab]");
  TAnimal* animal = FindAnimal(animalID);
  // The flag is set only after a keeper has been assigned, which keeps CheckRehabilitation's
  // one-keeper-per-running-rehabilitation rule true.
  animal->properties.rehabStarted = 1;
  ResetRehabProgress(*animal);
  SimNotify().AnimalChanged(animalID);
  return {};
}

TActionResult PlanStopRehab(int32_t animalID) {
  const TAnimal* animal = FindAnimal(animalID);
  if (!animal) return Refused(kRefusedNoAnimal);
  if (!animal->properties.rehabStarted) return Refused(kRefusedNotNeeded);
  return {};
}

TActionResult StopRehab(int32_t animalID) {
  TActionResult check = PlanStopRehab(animalID);
  if (!check.Done()) return check;
  TAnimal* animal = FindAnimal(animalID);
  // Clearing the flag and releasing the keepers happen together. A bound keeper would otherwise
  // point at an animal whose rehabilitation no longer runs.
  animal->properties.rehabStarted = 0;
  ResetRehabProgress(*animal);
  ReleaseRehabKeepers(animalID);
  SimNotify().AnimalChanged(animalID);
  return {};
}
