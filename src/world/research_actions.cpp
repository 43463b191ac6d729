// The player starts a research project in a research building.
#include <algorithm>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/week_stats.h"
#include "sim/research.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"

namespace {

// Resolves the ID to a list index with GetNum, then checks the object. It returns nullptr for a
// negative ID, a missing list, a dead object or an object that is not a research building.
TZooObject* ResearchBuilding(int32_t id) {
  if (!ZooObjectList || id < 0) return nullptr;
  TZooObject* o = ZooObjectList->GetItem(ZooObjectList->GetNum(id));
  return o && !o->IsDead() && IsResearchBuilding(o) ? o : nullptr;
}

TActionResult Refusal(uint8_t code, std::string message = {}) {
  return TActionResult{code, std::move(message)};
}

}  // namespace

// The order of the tests decides which refusal the player sees: building, busy, species served,
// type, lock state, level and then money.
TActionResult PlanResearch(int32_t buildingID, int animalNum, int researchType) {
  const TZooObject* building = ResearchBuilding(buildingID);
  if (!building) return Refusal(kRefusedNoResearch);
  if (building->properties.researchAnimalID != -1) return Refusal(kRefusedBusy);
  const std::vector<int> rows = ResearchSpeciesOf(building);
  if (std::find(rows.begin(), rows.end(), animalNum) == rows.end()) return Refusal(kRefusedContinent);
  if (researchType < 0 || researchType > 3) return Refusal(kRefusedNothing);
  // animalNum indexes AnimalDefs only after it was found among the building's species.
  const std::string& species = AnimalDefs[static_cast<size_t>(animalNum)].speciesName;
  // A species counts as unlocked when entry 0 of its lock percentages has reached 100.
  const bool unlocked = GetLockPercent(species, 0) >= 100;
  if (researchType == 0 && unlocked) return Refusal(kRefusedUnlocked);
  if (researchType > 0) {
    if (!unlocked) return Refusal(kRefusedLocked);
    const int i = FindAnimalLock(species);
    // Types 1 to 3 read researchLevel at type minus one; for example type 2 reads
    // researchLevel[1], and a value of 3 refuses.
    if (AnimalLocks[static_cast<size_t>(i)].researchLevel[researchType - 1] >= 3) return Refusal(kRefusedMaxLevel);
  }
  if (!CanAfford(ResearchCost(animalNum, researchType)))
    return Refusal(kRefusedMoney, "[MESSAGE not enought money to research]");
  return {};
}

TActionResult StartResearch(int32_t buildingID, int animalNum, int researchType) {
  // Repeats the plan, and a failed Spend is refused before anything else changes.
  TActionResult check = PlanResearch(buildingID, animalNum, researchType);
  if (!check.Done()) return check;
  const int64_t cost = ResearchCost(animalNum, researchType);
  if (!Spend(cost, ekResearch)) return Refusal(kRefusedMoney, "[MESSAGE not enought money to research]");
  TZooObject* building = ResearchBuilding(buildingID);
  const TAnimalData& species = AnimalDefs[static_cast<size_t>(animalNum)];
  const TDateTime now = GameState.gameTime;

  // 1. The species' entry (a new one starts with nothing done).
  AnimalLockFor(species.speciesName);
  const int lockIndex = FindAnimalLock(species.speciesName);
  TAnimalLock& lock = AnimalLocks[static_cast<size_t>(lockIndex)];
  // 2. The first step always takes one building's time.
  lock.nextUnlock[researchType] = IncSecond(now, ResearchStepSeconds(animalNum, 1));
  // 3. The building takes the project.
  building->properties.researchAnimalID = lockIndex;
  building->properties.researchType = static_cast<uint8_t>(researchType);
  // 4. When it should be done with every building on the species.
  const int buildings = static_cast<int>(ResearchBuildingsOn(lockIndex).size());
  // The building took the project in step 3, so the count here includes it. The remaining steps
  // are 100 minus the lock percent; for example 40 percent done leaves 60 steps of the
  // per-building step time.
  const TDateTime end =
      IncSecond(now, ResearchStepSeconds(animalNum, buildings) * (100 - lock.lockPercent[researchType]));
  const int level = researchType == 0 ? 0 : lock.researchLevel[researchType - 1];

  // 5. The info line.
  TInfoLineRequest line;
  line.targetKind = TInfoTarget::ZooObject;
  line.targetID = building->properties.ID;
  line.imageName = building->ImageName();
  line.imageIndex = building->PatternIndex;
  line.infoType = 11;
  line.text[0] = "[MESSAGE research start " + std::to_string(researchType) + " " + std::to_string(level) + "]";
  line.text[1] = "[" + species.speciesName + "]";
  line.text[2] = "[MESSAGE research start text]";
  line.text[3] = ResearchEndLabel(end);
  SimNotify().InfoLine(line);
  SimNotify().ResearchStarted(species.speciesName, researchType, level);
  return {};
}
