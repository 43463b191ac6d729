// The zoo's animals: the list, placing animals, the recomputation of every
// habitat, the species rules and the money rules.
#include <algorithm>
#include <cstring>
#include <set>
#include <unordered_map>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/map_piece.h"
#include "core/random.h"
#include "core/rounding.h"
#include "platform/images.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/keeper.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"

// animal.cpp: habitat and morale with the cage's company already counted.
void AnimalHabitatWithCompany(TAnimal& a, const TCage* cage, int animals, int sameSpecies,
                              TCagePointsMemo& memo);

namespace {

// Effect slots of the sounds played here.
constexpr int kSlotAnimalCalls = 1;
constexpr int kSlotJingles = 4;

// Bounds-checked lookup into AnimalDefs: any index outside 0..size-1, negatives included, gives
// nullptr, so PutAnimal and the species queries return early instead of indexing past the table.
const TAnimalData* SpeciesAt(int animalNum) {
  if (animalNum < 0 || animalNum >= static_cast<int>(AnimalDefs.size())) return nullptr;
  return &AnimalDefs[static_cast<size_t>(animalNum)];
}

const TZooObjectData* ObjectDefAt(int num) {
  if (num < 0 || num >= static_cast<int>(ZooObjectDefs.size())) return nullptr;
  return &ZooObjectDefs[static_cast<size_t>(num)];
}

// Returns nullptr for any cell IsMapCell rejects, so RemoveAnimal can pass a PrevMapX/PrevMapY of
// -1 without a separate check.
TMap* MapCell(int x, int y) {
  if (!IsMapCell(x, y)) return nullptr;
  return &ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

// A gameplay factor that divides: a broken table must not divide by zero.
double Divisor(int index, double fallback) {
  // A factor of zero or below is replaced by the fallback: with CureFactor at 0, CurePrice divides
  // by 5.0 instead.
  const double v = CurrentGameplay().Single(index);
  return v > 0 ? v : fallback;
}

// The research level picks the gameplay entry: level 2 reads index firstParam + 2. The step is
// that factor times species.aging times 60000, rounded half to even and clamped at 0; for example
// factor 0.5 and aging 10 give 300000 ms.
int64_t StepMs(const TAnimalData& species, int firstParam, int researchType) {
  const int level = GetResearchLevel(species.speciesName, researchType);
  const double factor = CurrentGameplay().Single(firstParam + level);
  return std::max<int64_t>(0, RoundHalfEven(factor * species.aging * 60000.0));
}

}  // namespace

// --- The list --------------------------------------------------------------------------------

TAnimal* TAnimalList::GetItem(int index) const {
  // Out-of-range indices, including the -1 that GetNum returns for an unknown ID, give nullptr;
  // Find and MovingAnimalObject rely on this.
  if (index < 0 || index >= Count()) return nullptr;
  return fItems[static_cast<size_t>(index)];
}

// Appends without checking for duplicates. The returned index holds only until an earlier animal
// is removed, which is why RemoveAnimal shifts MovingAnimal.
int TAnimalList::Add(TAnimal* animal) {
  fItems.push_back(animal);
  return Count() - 1;
}

int TAnimalList::IndexOf(const TAnimal* animal) const {
  auto it = std::find(fItems.begin(), fItems.end(), animal);
  return it == fItems.end() ? -1 : static_cast<int>(it - fItems.begin());
}

// Erases only the first occurrence of the pointer.
bool TAnimalList::Remove(const TAnimal* animal) {
  auto it = std::find(fItems.begin(), fItems.end(), animal);
  if (it == fItems.end()) return false;
  fItems.erase(it);
  return true;
}

// The list is swapped empty before the first delete, so nothing a destructor does to AnimalList
// can disturb this loop's own vector.
void TAnimalList::FreeAll() {
  std::vector<TAnimal*> items;
  items.swap(fItems);
  for (TAnimal* a : items) delete a;
}

// Searches from the back, so the last match wins; animals read from a stream all carry ID -1, and
// several of them can match.
int TAnimalList::GetNum(int32_t ID) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (fItems[static_cast<size_t>(i)]->properties.ID == ID) return i;
  return -1;
}

// Counts distinct animalNum values; an empty list gives 0.
void TAnimalList::CalculateSpeciesCount() {
  std::set<int32_t> species;
  for (const TAnimal* a : fItems) species.insert(int32_t{a->properties.animalNum});  // a copy: the record is packed
  SpeciesCount = static_cast<int32_t>(species.size());
}

// Works in two passes. The first counts the animals per cage and per species within it. The second
// gives each animal its cage's totals and one shared points memo, so each cage's objects are
// summed only once. Example: in a cage with 3 zebras and 1 giraffe, each zebra gets animals 4 and
// sameSpecies 3, and the giraffe gets 4 and 1.
void TAnimalList::CalculateHabitat() {
  // The company of every cage, counted once.
  struct TCageCount {
    int animals = 0;
    std::unordered_map<int32_t, int> bySpecies;
    std::vector<TCageAnimalRef> refs;
  };
  std::unordered_map<int32_t, TCageCount> cages;
  for (const TAnimal* a : fItems) {
    TCageCount& c = cages[int32_t{a->properties.cageID}];
    ++c.animals;
    ++c.bySpecies[int32_t{a->properties.animalNum}];
  }
  TCagePointsMemo points;
  for (TAnimal* a : fItems) {
    TAnimalProperties& p = a->properties;
    const TCageCount& c = cages[int32_t{p.cageID}];
    const auto same = c.bySpecies.find(int32_t{p.animalNum});
    // A cage ID that CageList no longer finds is passed on as a null cage.
    AnimalHabitatWithCompany(*a, CageList ? CageList->Find(p.cageID) : nullptr, c.animals,
                             same == c.bySpecies.end() ? 1 : same->second, points);
    // Breeding needs morale, health and fed of at least 50, habitat of at least 90 and an age of
    // 20..79. Rehabilitation has the same rules but no lower age limit, so a cub keeps its
    // rehabilitation progress. An animal aged 80 loses both.
    if (p.morale < 50 || p.habitat < 90 || p.health < 50 || p.fed < 50 || p.age < 20 || p.age >= 80)
      a->ResetBreeding();
    if (p.morale < 50 || p.habitat < 90 || p.health < 50 || p.fed < 50 || p.age >= 80) a->ResetRehab();
  }
  // Today's statistics of the cages with animals.
  for (const TAnimal* a : fItems) cages[int32_t{a->properties.cageID}].refs.push_back(CageAnimalRef(a));
  // Statistics need every animal of a cage, so the refs are gathered only after the habitat pass.
  // Cages without animals are not in the map and are skipped.
  if (CageList)
    for (auto& [id, c] : cages)
      if (TCage* cage = CageList->Find(id)) cage->CalculateStat(0, c.refs);
  SimNotify().HabitatsRecomputed();
}

int TAnimalList::PutAnimal(int sqrX, int sqrY, int animalNum, int AnimalSex, bool isCub,
                           const std::string& animalName) {
  // If any precondition fails, nothing has been created yet. After the animal is listed, later
  // failures are detected through Removed().
  const TAnimalData* species = SpeciesAt(animalNum);
  TMap* cell = MapCell(sqrX, sqrY);
  if (!SpriteEngine || !species || !cell) return -1;
  const TDateTime now = GameState.gameTime;

  // 1. The sprite, listed.
  auto* a = new TAnimal(SpriteEngine, true);
  // Listed first, so that if the animal leaves the zoo during SetAnimType or DoMove, RemoveAnimal
  // can find it in the list and take it out.
  Add(a);
  TAnimalProperties& p = a->properties;

  // 2. Species, pictures and name.
  p.animalNum = animalNum;
  // FixedText cuts each text to its field width in the saved record: 50, 255 and 25.
  p.UniqueName.Set(FixedText(species->speciesName, 50));
  p.MediaFileName.Set(FixedText(species->MediaFileName, 255));
  p.name.Set(FixedText(animalName, 25));

  // 3. Sex and look.
  p.female = AnimalSex == 2 ? 1 : 0;
  p.cub = isCub ? 1 : 0;
  // The cub look overrides the sex; sex still decides female.
  p.AnimSex = static_cast<uint8_t>(isCub ? skCub : (p.female ? skFemale : skMale));
  if (const TSpecData* look = a->Look()) a->ScaleX = a->ScaleY = look->Scale;

  // 4. Position.
  p.curX = static_cast<float>(TileCentreWorldX(sqrX, sqrY));
  p.curY = static_cast<float>(TileCentreWorldY(sqrX, sqrY));
  // PlaceSprite needs the animation already set.
  p.AnimCur = kAnimStand;
  a->PlaceSprite();

  // 5. Standing, facing a random way.
  p.PrevMapX = p.DestMapX = sqrX;
  p.PrevMapY = p.DestMapY = sqrY;
  p.targetAnim = kAnimStand;
  // Random(4) + 1 gives 1..4, the range AnimDir allows.
  p.AnimDir = static_cast<uint8_t>(Random(4) + 1);
  p.lastAction = IncMilliSecond(now, -5 * 60000);
  a->SetAnimType(true);
  // Without its pictures the animal has already left again.
  if (a->Removed()) return -1;
  // The size is taken only after SetAnimType has built the pattern.
  a->Width = static_cast<float>(a->PatternWidth());
  a->Height = static_cast<float>(a->PatternHeight());

  // 6. Its cage and a first way to go.
  p.cageID = cell->properties.cageID;
  // Shelter stays at -1.
  p.FoodX = p.FoodY = p.ShelterX = p.ShelterY = -1;
  a->GetRandomDestination();

  // 7. Born in the zoo it can always go back to the wild; bought, three in ten.
  p.rehabStarted = 0;
  p.canRehab = isCub ? 1 : (Random(10) < 3 ? 1 : 0);

  // 8. Fit and fed; a bought animal is 20 to 29 years old.
  p.health = p.morale = p.fed = 100;
  p.age = static_cast<uint8_t>(isCub ? 0 : Random(10) + 20);

  // 9. Timers.
  p.lastAging = p.lastHunger = p.lastHealth = now;
  // Both timers start one full step ahead, so no progress can be made at once. With a
  // BreedingStepMs of 300000, nextBreeding is now plus five minutes.
  p.nextBreeding = IncMilliSecond(now, BreedingStepMs(*species));
  p.isBreeding = 0;
  p.breedPercent = 0;
  p.nextRehab = IncMilliSecond(now, RehabStepMs(*species));
  p.isRehab = 0;
  a->lastUpdate = 0;

  // 10. The first dung is due later; it shows (with nothing changed yet to
  // show floating icons for).
  a->AnimalDump(false);
  // The copy makes the first step compare equal values, so it shows no floating effects.
  a->Visible = true;
  a->prevProperties = a->properties;

  // 11.
  a->DoMove(1.0f);
  // The first step may already have taken the animal out of the zoo.
  if (a->Removed()) return -1;

  // 12. Sound: a birth plays its jingle, a new animal its call.
  if (isCub)
    SimNotify().Jingle("DATA/music/born.ogg", kSlotJingles);
  else
    SimNotify().SoundOnSlot(a->CallSound(), kSlotAnimalCalls);

  // 13. Its cage, the species count and every habitat.
  if (CageList)
    if (TCage* cage = CageList->Find(p.cageID)) cage->CalculateAnimalOccupied();
  // The cage's occupancy and the new company change every habitat, which is why all animals are
  // recomputed.
  CalculateSpeciesCount();
  CalculateHabitat();
  // What a new animal starts with is no change to show floating icons for.
  a->prevProperties = a->properties;
  SimNotify().AnimalAppeared(p.ID);
  // The index is looked up again rather than kept from Add.
  return IndexOf(a);
}

// Writes the count as four native-order bytes, followed by one fixed-size record per animal;
// FromStream reads the same layout.
void TAnimalList::ToStream(std::vector<uint8_t>& out) const {
  const int32_t count = Count();
  const auto* c = reinterpret_cast<const uint8_t*>(&count);
  out.insert(out.end(), c, c + sizeof count);
  for (const TAnimal* a : fItems) a->ToStream(out);
}

int TAnimalList::FromStream(const std::vector<uint8_t>& in, size_t& pos, plat::TSpriteEngine* engine) {
  // Checking pos against the size first keeps the unsigned subtraction from wrapping.
  if (pos > in.size() || in.size() - pos < sizeof(int32_t)) return -1;
  int32_t count = 0;
  std::memcpy(&count, in.data() + pos, sizeof count);
  // Checks up front that count whole records fit in the remaining bytes, computing in 64 bits so a
  // huge count cannot wrap. For example, 2 animals need 2 × 1020 bytes after the count.
  if (count < 0 || static_cast<uint64_t>(count) * kAnimalStreamSize > in.size() - pos - sizeof count)
    return -1;
  // Reads with a local cursor, so pos moves only when every animal has been read.
  size_t p = pos + sizeof count;
  std::vector<TAnimal*> read;
  read.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    auto* a = new TAnimal(engine, false);
    // A failed read also lists the failing animal, so it is freed together with the animals read
    // before it.
    if (!a->FromStream(in, p)) {
      read.push_back(a);
      // Never part of the game: nothing to pay in, nothing to recompute.
      for (TAnimal* r : read) {
        r->properties.collectedPoints = 0;
        r->fRemoved = true;
        delete r;
      }
      return -1;
    }
    read.push_back(a);
  }
  // Appended to whatever the list already holds; the species count is updated, but habitats are
  // not recomputed here.
  fItems.insert(fItems.end(), read.begin(), read.end());
  CalculateSpeciesCount();
  pos = p;
  return count;
}

// --- Leaving the zoo -------------------------------------------------------------------------

void RemoveAnimal(TAnimal* animal) {
  // A second call does nothing, and fRemoved is set before the recomputations below, so the animal
  // leaves the zoo only once.
  if (!animal || animal->fRemoved) return;
  // Money waiting on it is never lost.
  animal->CollectPoints();
  animal->fRemoved = true;
  animal->Visible = false;
  TAnimalProperties& p = animal->properties;
  if (AnimalList) {
    const int index = AnimalList->IndexOf(animal);
    // Example: with MovingAnimal at 5, removing index 2 makes it 4, and removing index 5 clears
    // it.
    if (index >= 0) {
      AnimalList->Remove(animal);
      // The animal being moved is addressed by its index.
      if (MovingAnimal == index)
        MovingAnimal = -1;
      else if (MovingAnimal > index)
        --MovingAnimal;
    }
  }
  // Both the cell walked to and the cell come from are cleared; MapCell skips -1 and off-map
  // values.
  for (TMap* cell : {MapCell(p.DestMapX, p.DestMapY), MapCell(p.PrevMapX, p.PrevMapY)})
    if (cell) cell->properties.occupied = 0;
  if (SelectedAnimal == animal) SelectedAnimal = nullptr;
  // Whoever was rehabilitating it is free again (also a keeper an old save
  // left bound to it).
  ReleaseRehabKeepers(p.ID);
  SimNotify().AnimalGone(p.ID);
  animal->Dead();
  // What it leaves behind.
  if (CageList)
    if (TCage* cage = CageList->Find(p.cageID)) cage->CalculateAnimalOccupied();
  if (AnimalList) {
    AnimalList->CalculateSpeciesCount();
    AnimalList->CalculateHabitat();
  }
}

// --- Species rules --------------------------------------------------------------------------

bool SpeciesEats(const TAnimalData& species, const TZooObjectData& food) {
  // The food list is dot-delimited, so a list ".Hay.Fruit." matches the name "Hay" but not "Ha",
  // because ".Ha." does not occur in it.
  return species.FoodType.find("." + food.Name + ".") != std::string::npos;
}

// A fence qualifies when its strength and height are each at least the species' own; equal values
// suffice.
std::vector<int> SuitableFences(int animalNum) {
  std::vector<int> fences;
  const TAnimalData* s = SpeciesAt(animalNum);
  if (!s) return fences;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if (d.Category == "Fences" && d.strength >= s->strength && d.height >= s->height) fences.push_back(i);
  }
  return fences;
}

// Uses the same rule from the fence's side. A continentIndex of -1 means any continent; any other
// index outside ContinentList gives an empty result.
std::vector<int> SpeciesForFence(int fenceNum, int continentIndex) {
  std::vector<int> species;
  const TZooObjectData* fence = ObjectDefAt(fenceNum);
  if (!fence) return species;
  const bool anyContinent = continentIndex == -1;
  if (!anyContinent && (continentIndex < 0 || continentIndex >= static_cast<int>(ContinentList.size())))
    return species;
  for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i) {
    const TAnimalData& a = AnimalDefs[static_cast<size_t>(i)];
    if (a.strength > fence->strength || a.height > fence->height) continue;
    if (!anyContinent && a.Continent != ContinentList[static_cast<size_t>(continentIndex)]) continue;
    species.push_back(i);
  }
  return species;
}

// Only definitions in the Food category are considered.
std::vector<int> SuitableFoods(int animalNum) {
  std::vector<int> foods;
  const TAnimalData* s = SpeciesAt(animalNum);
  if (!s) return foods;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if (d.Category == "Food" && SpeciesEats(*s, d)) foods.push_back(i);
  }
  return foods;
}

// Every species whose food list names the definition is listed.
std::vector<int> SpeciesEatingFood(int foodNum) {
  std::vector<int> species;
  const TZooObjectData* food = ObjectDefAt(foodNum);
  if (!food) return species;
  for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i)
    if (SpeciesEats(AnimalDefs[static_cast<size_t>(i)], *food)) species.push_back(i);
  return species;
}

// Checks run in priority order: no cage, occupied, water, blocking object. A fence corner then
// turns any of these results, NoCage included, into Taken. Only a free cell goes on to check that
// the cage exists and that its fence type is one SuitableFences lists.
uint8_t CheckAnimalCell(int x, int y, int animalNum) {
  const TMap* cell = MapCell(x, y);
  if (!cell) return kAnimalCellNoCage;
  const TMapProperties& c = cell->properties;
  uint8_t result = kAnimalCellOk;
  if (c.cageID <= 0)
    result = kAnimalCellNoCage;
  else if (c.occupied)
    result = kAnimalCellTaken;
  else if (c.soilProp == kSoilWater)
    result = kAnimalCellWater;
  else if (const TZooObject* o = cell->ZooObject; o && o->Def() && o->Def()->Blocking)
    result = kAnimalCellTaken;
  if (CornerFenceOn(x, y)) result = kAnimalCellTaken;
  if (result != kAnimalCellOk) return result;
  const TCage* cage = CageList ? CageList->Find(c.cageID) : nullptr;
  if (!cage) return kAnimalCellNoCage;
  const std::vector<int> fences = SuitableFences(animalNum);
  if (std::find(fences.begin(), fences.end(), int{cage->properties.fenceType}) == fences.end())
    return kAnimalCellNoCage;
  return kAnimalCellOk;
}

// Also returns true when the cell, the species or the list is missing. Animals of the same species
// are skipped, so a dangerous species may share a cage with its own kind. One animal of another
// species is enough to refuse when either species is dangerous.
bool MayShareCage(int x, int y, int animalNum) {
  const TMap* cell = MapCell(x, y);
  const TAnimalData* s = SpeciesAt(animalNum);
  if (!cell || !s || !AnimalList) return true;
  const int cageID = cell->properties.cageID;
  for (const TAnimal* a : AnimalList->Items()) {
    if (a->properties.cageID != cageID || a->properties.animalNum == animalNum) continue;
    const TAnimalData* other = a->Species();
    if (s->dangerous || (other && other->dangerous)) return false;
  }
  return true;
}

// The look indexes SpecData directly as 1..3. Either of the two standing image names is enough.
bool SpeciesHasPictures(int animalNum, int look) {
  const TAnimalData* s = SpeciesAt(animalNum);
  if (!s || look < 1 || look > 3 || !SpriteEngine || !SpriteEngine->Images()) return false;
  const std::string prefix = s->MediaFileName + s->SpecData[static_cast<size_t>(look)].imagePrefix;
  return SpriteEngine->Images()->Find(prefix + "1dstand") || SpriteEngine->Images()->Find(prefix + "1ustand");
}

// --- Money ----------------------------------------------------------------------------------

int64_t CurePrice(const TAnimal& animal) {
  // Price divided by the cure factor, per point of missing health. Price 1000, factor 5 and health
  // 60 give 1000 / 5 / 100 × 40 = 80; full health costs 0.
  const TAnimalData* s = animal.Species();
  if (!s) return 0;
  return RoundHalfEven(s->Price / Divisor(gp::CureFactor, 5.0) / 100.0 * (100 - animal.properties.health));
}

// Scales with the years left until 100. Price 1000, age 30 and factor 1 give 1000 / 100 × 70 =
// 700; an age of 100 or more gives 0.
int64_t SellPrice(const TAnimal& animal) {
  const TAnimalData* s = animal.Species();
  if (!s) return 0;
  const int years = std::max(0, 100 - static_cast<int>(animal.properties.age));
  return RoundHalfEven(s->Price / 100.0 * years / Divisor(gp::SellFactor, 1.0));
}

// Depends only on the species price and the gameplay factor, not on the animal's health or age.
int64_t ReleaseReward(const TAnimal& animal) {
  const TAnimalData* s = animal.Species();
  if (!s) return 0;
  return RoundHalfEven(s->Price / 100.0 * CurrentGameplay().Single(gp::RehabilitationFactor));
}

int64_t BreedingStepMs(const TAnimalData& species) {
  return StepMs(species, gp::AnimalArraySingleA, kResearchBreeding);
}

int64_t RehabStepMs(const TAnimalData& species) {
  return StepMs(species, gp::AnimalArraySingleB, kResearchRehab);
}

// --- The zoo's animals ------------------------------------------------------------------------

int AnimalCount() {
  return AnimalList ? AnimalList->Count() : 0;
}

// Summed in 64 bits.
int64_t AnimalPoints() {
  int64_t sum = 0;
  if (AnimalList)
    for (const TAnimal* a : AnimalList->Items()) sum += a->properties.collectedPoints;
  return sum;
}

void CollectAllAnimalPoints() {
  if (!AnimalList) return;
  for (TAnimal* a : AnimalList->Items()) a->CollectPoints();
}

// A walking animal, judged by whether its current animation has a walk speed, is tested at its
// destination; a standing animal is tested at its previous cell.
bool AnimalInRect(int x1, int y1, int x2, int y2) {
  if (!AnimalList) return false;
  auto inside = [&](int x, int y) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; };
  for (const TAnimal* a : AnimalList->Items()) {
    const TAnimalProperties& p = a->properties;
    const bool walks = a->WalkSpeedOf(p.AnimCur) != 0;
    if (walks ? inside(p.DestMapX, p.DestMapY) : inside(p.PrevMapX, p.PrevMapY)) return true;
  }
  return false;
}

// Uses curMapX/curMapY, the cell under the position, unlike AnimalInRect. The scan keeps the last
// match.
TAnimal* AnimalOnCell(int x, int y) {
  if (!AnimalList) return nullptr;
  TAnimal* found = nullptr;
  for (TAnimal* a : AnimalList->Items())
    if (a->properties.curMapX == x && a->properties.curMapY == y) found = a;
  return found;
}

// A MovingAnimal of -1 means none; an index beyond the list also gives nullptr through GetItem.
TAnimal* MovingAnimalObject() {
  return MovingAnimal >= 0 && AnimalList ? AnimalList->GetItem(MovingAnimal) : nullptr;
}

// Only species whose Continent equals the soil and whose unlock percentage is at least 100 count;
// the first species with a suitable fence ends the search.
bool UnlockedSpeciesFits(const std::string& soil, int fenceNum) {
  for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i) {
    const TAnimalData& a = AnimalDefs[static_cast<size_t>(i)];
    if (a.Continent != soil || GetLockPercent(a.speciesName, kResearchUnlock) < 100) continue;
    const std::vector<int> fences = SuitableFences(i);
    if (std::find(fences.begin(), fences.end(), fenceNum) != fences.end()) return true;
  }
  return false;
}
