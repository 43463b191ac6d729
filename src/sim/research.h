// Research: a research building works on one species of its own continent at
// a time, on one research type (0 unlocks the species, 1 health, 2 breeding,
// 3 rehabilitation). A project is paid when it starts and then advances one
// percent per research step; the more buildings work on the same species, the
// shorter the step. The state per species lives in AnimalLocks
// (core/animal_lock.h), the project of a building in its zoo object record.
//
// Offers:
//   ResearchCost           what starting a project costs
//   ResearchStepSeconds    game seconds of one step with n buildings
//   ResearchBuildingsOn    the research buildings working on a species
//   ResearchSpeciesOf      the species a research building serves
//   ResearchEndLabel       "Day 3 Thursday 07:05" of a moment
//   ProcessResearch        advances every project (every process step)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"

class TZooObject;

// round(Price x entry 55) to unlock; round(Price x entry 55 x (level + 1) x
// entry 56) for a level of type 1..3, level being the species' current one.
// -1 for an unknown species or type.
int64_t ResearchCost(int animalNum, int researchType);

// Game seconds of one research step of the species with n buildings on it:
// round(entry 32 x BasePrice / 300 / n).
int64_t ResearchStepSeconds(int animalNum, int buildings);

// The research buildings whose project is AnimalLocks entry lockIndex (any
// type; type >= 0: only that type).
std::vector<TZooObject*> ResearchBuildingsOn(int lockIndex, int researchType = -1);

// Whether the object is a research building (its definition's object type).
bool IsResearchBuilding(const TZooObject* object);

// The species (AnimalDefs indices, in definition order) whose Continent is
// the building definition's: the rows of its research panel.
std::vector<int> ResearchSpeciesOf(const TZooObject* building);

// The day, weekday and time of t as the research notices write it.
std::string ResearchEndLabel(TDateTime t);

// Advances the projects whose next percent is due: a project without a
// building waits; at 100 percent type 0 unlocks the species for good and
// types 1..3 raise the level (at most 3) and start again at 0; the buildings
// of the finished project become free.
void ProcessResearch();
