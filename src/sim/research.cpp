/*
 * Advances the animal research projects kept in AnimalLocks, one project per entry and type 0 to
 * 3, each with a percent and a due time nextUnlock. ProcessResearch compares each due time with
 * the game time. For a due project whose species is still defined and which has research buildings
 * on its entry, AdvanceProject adds one percent and schedules the next step from
 * ResearchStepSeconds. More buildings make shorter steps. At 100 percent the schedule is cleared,
 * types 1 to 3 raise a level, the project's buildings are freed, and notices go out.
 */
#include "sim/research.h"

#include <cassert>
#include <cstdio>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_hold.h"
#include "core/globals.h"
#include "core/rounding.h"
#include "core/translate.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"

namespace {

const TAnimalData* SpeciesAt(int animalNum) {
  if (animalNum < 0 || animalNum >= static_cast<int>(AnimalDefs.size())) return nullptr;
  return &AnimalDefs[static_cast<size_t>(animalNum)];
}

int SpeciesByName(const std::string& name) {
  for (size_t i = 0; i < AnimalDefs.size(); ++i)
    if (AnimalDefs[i].speciesName == name) return static_cast<int>(i);
  return -1;
}

// A due time of zero or less means the project is not running.
bool Due(TDateTime next, TDateTime now) {
  return next > 0 && DateTimeToMs(next) <= DateTimeToMs(now);
}

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// One percent of project (lock, type); the project is due and has buildings.
void AdvanceProject(int lockIndex, int type, int animalNum, int buildings, TDateTime now) {
  TAnimalLock& lock = AnimalLocks[static_cast<size_t>(lockIndex)];
  const std::string species = lock.animalName.Get();
  // Capped at 100, so a project already at 100 percent completes again on this step.
  const int percent = lock.lockPercent[type] < 100 ? lock.lockPercent[type] + 1 : 100;
  lock.lockPercent[type] = static_cast<uint8_t>(percent);
  SimNotify().ZooObjectDisplayChanged();
  if (percent < 100) {
    lock.nextUnlock[type] = IncSecond(now, ResearchStepSeconds(animalNum, buildings));
    return;
  }
  lock.nextUnlock[type] = 0;
  int levelBefore = 0;
  int levelAfter = 0;
  // Type 0 keeps its 100 percent and has no level. Types 1 to 3 store their level at index type -
  // 1, capped at 3, and restart from 0 percent.
  if (type >= 1) {
    levelBefore = lock.researchLevel[type - 1];
    levelAfter = levelBefore < 3 ? levelBefore + 1 : 3;
    lock.researchLevel[type - 1] = static_cast<uint8_t>(levelAfter);
    lock.lockPercent[type] = 0;
  }
  // Only buildings on this entry and this type are released and get a "ready" info line.
  for (TZooObject* building : ResearchBuildingsOn(lockIndex, type)) {
    building->properties.researchAnimalID = -1;
    TInfoLineRequest line;
    line.targetKind = TInfoTarget::ZooObject;
    line.targetID = building->properties.ID;
    line.imageName = building->ImageName();
    line.imageIndex = building->PatternIndex;
    line.infoType = 11;
    line.text[0] = "[MESSAGE research ready " + std::to_string(type) + "]";
    line.text[1] = "[" + species + "]";
    line.text[2] = "[MESSAGE research ready text " + std::to_string(type) + " " + std::to_string(levelBefore) + "]";
    SimNotify().InfoLine(line);
  }
  // The last argument is true only while no message box hold is counted.
  SimNotify().ResearchDone(species, type, levelBefore, levelAfter, HoldCount(THold::MessageBox) == 0);
}

}  // namespace

int64_t ResearchCost(int animalNum, int researchType) {
  const TAnimalData* species = SpeciesAt(animalNum);
  if (!species || researchType < 0 || researchType > 3) return -1;
  const GameplayRecord& params = CurrentGameplay();
  const double unlock = static_cast<double>(species->Price) * params.Single(55);
  if (researchType == 0) return RoundHalfEven(unlock);
  const int level = GetResearchLevel(species->speciesName, researchType);
  // With Price 1000 and Single(55) 0.5 the unlock cost is 500. At level 1 with Single(56) 2, the
  // cost is 500 * 2 * 2 = 2000.
  return RoundHalfEven(unlock * (level + 1) * params.Single(56));
}

int64_t ResearchStepSeconds(int animalNum, int buildings) {
  const TAnimalData* species = SpeciesAt(animalNum);
  if (!species || buildings <= 0) return 0;
  // With Research 600, BasePrice 1500 and 2 buildings, a step takes 600 * 1500 / 300 / 2 = 1500
  // seconds.
  return RoundHalfEven(static_cast<double>(CurrentGameplay().Int(gp::Research)) * species->BasePrice / 300.0 /
                       buildings);
}

bool IsResearchBuilding(const TZooObject* object) {
  const TZooObjectData* def = object ? object->Def() : nullptr;
  return def && def->ObjectType == otResearchBuilding;
}

std::vector<TZooObject*> ResearchBuildingsOn(int lockIndex, int researchType) {
  std::vector<TZooObject*> out;
  if (!ZooObjectList || lockIndex < 0) return out;
  for (TZooObject* o : ZooObjectList->OfKind(TObjectKind::ResearchBuilding)) {
    const int32_t project = o->properties.researchAnimalID;
    // A saved game's entry number is checked when it is loaded.
    assert(project < static_cast<int32_t>(AnimalLocks.size()));
    // Dead buildings and buildings on other entries are skipped. A negative researchType keeps
    // buildings of every type.
    if (o->IsDead() || project != lockIndex) continue;
    if (researchType >= 0 && o->properties.researchType != researchType) continue;
    out.push_back(o);
  }
  return out;
}

std::vector<int> ResearchSpeciesOf(const TZooObject* building) {
  std::vector<int> out;
  const TZooObjectData* def = building ? building->Def() : nullptr;
  if (!def) return out;
  // Lists every species on the building's continent, in definition order.
  for (size_t i = 0; i < AnimalDefs.size(); ++i)
    if (AnimalDefs[i].Continent == def->Continent) out.push_back(static_cast<int>(i));
  return out;
}

std::string ResearchEndLabel(TDateTime t) {
  return Translator.GetTR("[GUI day prefix]") + std::to_string(DayNumber(t)) + Translator.GetTR("[GUI day suffix]") +
         " " + Translator.GetTR("[GUI weekday " + std::to_string(DayOfTheWeek(t)) + "]") + " " +
         TwoDigits(HourOf(t)) + ":" + TwoDigits(MinuteOf(t));
}

void ProcessResearch() {
  const TDateTime now = GameState.gameTime;
  // The entries do not change in number below (a finished project frees its
  // buildings; nothing is appended).
  for (size_t i = 0; i < AnimalLocks.size(); ++i) {
    // Each type has its own schedule, so one entry can advance several types in a single call.
    for (int type = 0; type <= 3; ++type) {
      if (!Due(AnimalLocks[i].nextUnlock[type], now)) continue;
      const int animalNum = SpeciesByName(AnimalLocks[i].animalName.Get());
      if (animalNum < 0) continue;  // the species left the definitions: never advances
      const int buildings = static_cast<int>(ResearchBuildingsOn(static_cast<int>(i)).size());
      if (buildings == 0) continue;  // waits, still due, for a building
      AdvanceProject(static_cast<int>(i), type, animalNum, buildings, now);
    }
  }
}
