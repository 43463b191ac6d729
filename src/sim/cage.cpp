/*
 * Works out a cage's figures (size, space and water taken, food and dirt levels, weekday
 * statistics) from the zoo map and the global animal, food and dung lists, and holds the cage list
 * that asks keepers for work and saves itself to bytes. The free functions copy what a cage needs
 * out of the live objects into ref structs. The TCage methods that take refs apply the rules to
 * them, and the ones without arguments gather the cage's own refs first. SetFeedingAmount writes
 * amountMax back to food objects, and its no-argument form also writes noFood back to animals.
 * Stream reads either succeed whole or leave the target and position unchanged.
 */
#include "sim/cage.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/map.h"
#include "core/rounding.h"
#include "sim/animal.h"
#include "sim/keeper.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"

namespace {

// Called at the end of most calculations so that anything shown for a cage follows its new
// figures.
void PanelRefresh() {
  SimNotify().CageChanged();
}

// IsMapCell is tested first, so ZooMap is only indexed for a cell on the map; objects lying off
// the map simply count as outside every cage.
bool CellInCage(int x, int y, int cageID) {
  return IsMapCell(x, y) && ZooMap[x][y].properties.cageID == cageID;
}

// Returns nullptr when the species index is outside AnimalDefs or look is not 1..3. Callers skip
// such animals, so they add no space, water or hunger.
const TSpecData* SpecOf(const TCageAnimalRef& a) {
  if (a.speciesNum < 0 || a.speciesNum >= static_cast<int>(AnimalDefs.size())) return nullptr;
  if (a.look < 1 || a.look > 3) return nullptr;
  return &AnimalDefs[a.speciesNum].SpecData[a.look];
}

int Today() {
  return DayOfTheWeek(GameState.gameTime);
}

// Raw bytes in the machine's own layout and byte order; the packed property record, the counts and
// the IDs are all written this way.
void AppendBytes(std::vector<uint8_t>& out, const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  out.insert(out.end(), b, b + n);
}

// Written as size - pos < n so that pos + n is never formed and cannot overflow; on false, neither
// pos nor the target is touched.
bool ReadBytes(const std::vector<uint8_t>& in, size_t& pos, void* p, size_t n) {
  if (pos > in.size() || in.size() - pos < n) return false;
  std::memcpy(p, in.data() + pos, n);
  pos += n;
  return true;
}

}  // namespace

// The const is cast away so that SetFeedingAmount can later write noFood back through the ref; the
// animal's int flag becomes a bool here.
TCageAnimalRef CageAnimalRef(const TAnimal* a) {
  const TAnimalProperties& p = a->properties;
  return TCageAnimalRef{const_cast<TAnimal*>(a), p.animalNum, p.AnimSex, p.morale, p.habitat, p.noFood != 0};
}

// Walks the whole animal list on every call; with no list the result is empty.
std::vector<TCageAnimalRef> CageAnimals(int cageID) {
  std::vector<TCageAnimalRef> animals;
  if (!AnimalList) return animals;
  for (const TAnimal* a : AnimalList->Items())
    if (a->properties.cageID == cageID) animals.push_back(CageAnimalRef(a));
  return animals;
}

namespace {
// The cage's objects: from the zoo object list's index when it keeps one,
// else from the sub-list.
const std::vector<TZooObject*>& CageObjects(int cageID, const TZooObjectList* subList) {
  // The static empty vector gives a reference that outlives the call when there is neither an
  // index nor a sub-list. Entries are not filtered here, so callers check type and cell
  // themselves.
  static const std::vector<TZooObject*> kNone;
  if (ZooObjectList && ZooObjectList->Indexed()) return ZooObjectList->InCage(cageID);
  return subList ? subList->Items() : kNone;
}
}  // namespace

std::vector<TCageFoodRef> CageFood(int cageID) {
  std::vector<TCageFoodRef> food;
  if (!CageFoodList) return food;
  for (TZooObject* o : CageObjects(cageID, CageFoodList)) {
    const TZooObjectProperties& p = o->properties;
    // The cell test also drops objects that the index or sub-list holds but that stand on another
    // cage's cells or off the map.
    if (p.objType != kObjTypeCageFood || !CellInCage(p.mapX, p.mapY, cageID)) continue;
    // amount and amountMax are copied from the object now, so later changes to the object are not
    // seen by this ref.
    food.push_back(TCageFoodRef{o, p.ZooObjectNum, p.UniqueName.Get(), p.mapX, p.mapY, o->FoodAmount(),
                                o->FoodAmountMax()});
  }
  return food;
}

std::vector<TCageDungRef> CageDung(int cageID) {
  std::vector<TCageDungRef> dung;
  if (!DungList) return dung;
  for (const TZooObject* o : CageObjects(cageID, DungList)) {
    const TZooObjectProperties& p = o->properties;
    if (p.objType == kObjTypeDung && CellInCage(p.mapX, p.mapY, cageID))
      dung.push_back(TCageDungRef{p.ZooObjectNum, p.mapX, p.mapY});
  }
  return dung;
}

void RecomputeHabitats() {
  if (AnimalList) AnimalList->CalculateHabitat();
}

TCage::TCage(int cageID) {
  properties.cageID = cageID;
  // The other properties start at zero. A cleaning job is requested once dirt reaches 100 - 50 =
  // 50 percent.
  properties.nextCleanPercent = 50;
}

bool TCage::HasVisitor(int32_t guestID) const {
  return std::find(visitorsList.begin(), visitorsList.end(), guestID) != visitorsList.end();
}

void TCage::AddVisitor(int32_t guestID) {
  // The guest counts once however often it watches; the list's size becomes the day's visitor
  // count.
  if (!HasVisitor(guestID)) visitorsList.push_back(guestID);
}

// cageSize must be set before CalculateDirtyPercent, which divides by it. Every animal's habitat
// is then recomputed, not only this cage's.
void TCage::CalculateSize() {
  int n = 0;
  for (const auto& column : ZooMap)
    for (const auto& cell : column)
      if (cell.properties.cageID == properties.cageID) ++n;
  properties.cageSize = n;
  PanelRefresh();
  CalculateDirtyPercent();
  RecomputeHabitats();
}

void TCage::CalculateAnimalOccupied() {
  std::vector<TCageAnimalRef> animals = CageAnimals(properties.cageID);
  properties.animalOccupied = 0;
  properties.waterOccupied = 0;
  // A cage with no cells keeps zero occupancy and recomputes neither habitats nor feeding.
  if (properties.cageSize > 0) {
    for (const auto& a : animals)
      if (const TSpecData* spec = SpecOf(a)) {
        properties.animalOccupied += spec->space;
        properties.waterOccupied += spec->water;
      }
    // Its animals see the new space and water at once.
    for (const auto& a : animals)
      if (a.animal) a.animal->CalculateStatusHabitat();
    SetFeedingAmount();
  }
  PanelRefresh();
}

// Unlike the no-argument form, this version neither updates the animals' habitat status nor writes
// noFood back. It works on a copy because SetFeedingAmount writes into the refs.
void TCage::CalculateAnimalOccupied(const std::vector<TCageAnimalRef>& animals) {
  properties.animalOccupied = 0;
  properties.waterOccupied = 0;
  if (properties.cageSize > 0) {
    for (const auto& a : animals) {
      if (const TSpecData* spec = SpecOf(a)) {
        properties.animalOccupied += spec->space;
        properties.waterOccupied += spec->water;
      }
    }
    std::vector<TCageAnimalRef> copy = animals;
    std::vector<TCageFoodRef> food = CageFood(properties.cageID);
    SetFeedingAmount(copy, food);
  }
  PanelRefresh();
}

void TCage::SetFeedingAmount() {
  std::vector<TCageAnimalRef> animals = CageAnimals(properties.cageID);
  std::vector<TCageFoodRef> food = CageFood(properties.cageID);
  SetFeedingAmount(animals, food);
  // Only here does noFood reach the animals themselves.
  for (const auto& a : animals)
    if (a.animal) a.animal->properties.noFood = a.noFood ? 1 : 0;
}

void TCage::SetFeedingAmount(std::vector<TCageAnimalRef>& animals, std::vector<TCageFoodRef>& food) {
  // Zeroed first so that each place's max is the sum over this call's animals only.
  for (auto& f : food) f.amountMax = 0;

  std::vector<TCageFoodRef*> fitting;
  for (auto& a : animals) {
    a.noFood = true;
    const TSpecData* spec = SpecOf(a);
    if (!spec) continue;
    const std::string& eats = AnimalDefs[a.speciesNum].FoodType;
    // A species lists its foods between dots (".meat.fish."); a food place fits
    // when its own food type appears there as a whole word.
    fitting.clear();
    for (auto& f : food) {
      if (f.zooObjectNum < 0 || f.zooObjectNum >= static_cast<int>(ZooObjectDefs.size())) continue;
      // Dots on both sides make the match a whole word: ".fish." is not found in ".catfish.".
      const std::string word = "." + ZooObjectDefs[f.zooObjectNum].FoodType + ".";
      if (eats.find(word) != std::string::npos) fitting.push_back(&f);
    }
    if (fitting.empty()) continue;
    // Hunger is split evenly over the fitting places: hunger 6 and two fitting places add 3 to
    // each. An animal with no valid spec or no fitting place keeps noFood true.
    const float share = spec->hunger / static_cast<float>(fitting.size());
    for (auto* f : fitting) f->amountMax += share;
    a.noFood = false;
  }
  // A place that nobody ate from gets its first portions at once when an eater
  // comes (bought, born or moved in, or the place put down beside one), paid
  // as a keeper's refill: without it the first animals of a zoo that has no
  // keepers yet could never eat.
  bool stocked = false;
  for (const auto& f : food) {
    if (!f.object) continue;
    // Read before SetFoodAmountMax, because it tests the object's old max of 0 together with an
    // empty place and a new non-zero max.
    const bool firstEater = f.object->FoodAmountMax() <= 0 && f.amountMax > 0 && f.object->FoodAmount() <= 0;
    f.object->SetFoodAmountMax(f.amountMax);
    if (firstEater) {
      RefillFoodPlace(*f.object, this);
      stocked = true;
    }
  }
  // After a refill the copied amounts may no longer match the objects, so the levels are read
  // again; otherwise the refs are still current.
  if (stocked)
    CalculateFoodPercent();
  else
    CalculateFoodPercent(food);
}

void TCage::CalculateFoodPercent() {
  CalculateFoodPercent(CageFood(properties.cageID));
}

// Places are grouped by uniqueName. Each group's level is its summed amount over its summed max,
// and the cage shows the lowest level: groups at 30/60 (50) and 10/40 (25) give 25. Groups with
// max 0 are skipped, so if every group has max 0 the level is 100. No food, or a cage with no
// cells, gives 0.
void TCage::CalculateFoodPercent(const std::vector<TCageFoodRef>& food) {
  properties.foodPercent = 0;
  if (properties.cageSize > 0) {
    std::map<std::string, std::pair<double, double>> groups;  // name -> (amount, max)
    for (const auto& f : food) {
      auto& g = groups[f.uniqueName];
      g.first += f.amount;
      g.second += f.amountMax;
    }
    if (!groups.empty()) {
      int percent = 100;
      for (const auto& [name, g] : groups)
        if (g.second > 0) percent = std::min(percent, RoundHalfEven(g.first / g.second * 100.0));
      properties.foodPercent = static_cast<uint8_t>(std::clamp(percent, 0, 100));
    }
  }
  PanelRefresh();
}

void TCage::CalculateDirtyPercent() {
  CalculateDirtyPercent(CageDung(properties.cageID));
}

// The dung's summed Infect values as a percentage of the cage's cells, capped at 100. Three dung
// with Infect 2 in 12 cells give 6 / 12 * 100 = 50. Dung with an unknown definition adds nothing.
void TCage::CalculateDirtyPercent(const std::vector<TCageDungRef>& dung) {
  properties.dirtyPercent = 0;
  if (properties.cageSize > 0) {
    long long s = 0;
    for (const auto& d : dung) {
      if (!CellInCage(d.mapX, d.mapY, properties.cageID)) continue;
      if (d.zooObjectNum >= 0 && d.zooObjectNum < static_cast<int>(ZooObjectDefs.size()))
        s += ZooObjectDefs[d.zooObjectNum].Infect;
    }
    properties.dirtyPercent =
        std::min(100, RoundHalfEven(static_cast<double>(s) / properties.cageSize * 100.0));
  }
  PanelRefresh();
}

void TCage::CalculateStat(int day) {
  CalculateStat(day, CageAnimals(properties.cageID));
}

void TCage::CalculateStat(int day, const std::vector<TCageAnimalRef>& animals) {
  // Any day outside 1..7, including the default 0, means today's slot.
  if (day < 1 || day > 7) day = Today();
  TCageDayStat& st = properties.stat[day - 1];
  int morale = 0, habitat = 0;
  if (!animals.empty()) {
    long long m = 0, h = 0;
    for (const auto& a : animals) {
      m += a.morale;
      h += a.habitat;
    }
    // The averages are truncated, and with no animals they are 0. The points field is left as it
    // was.
    morale = static_cast<int>(m / static_cast<long long>(animals.size()));
    habitat = static_cast<int>(h / static_cast<long long>(animals.size()));
  }
  st.morale = static_cast<uint8_t>(std::clamp(morale, 0, 255));
  st.habitat = static_cast<uint8_t>(std::clamp(habitat, 0, 255));
  st.reserved = 0;
  // Taken from the current list, so this must run before the day's list is cleared.
  st.visitors = static_cast<int32_t>(visitorsList.size());
}

void TCage::ResetStat(int day) {
  // Unlike CalculateStat, an out-of-range day does nothing here.
  if (day < 1 || day > 7) return;
  properties.stat[day - 1] = TCageDayStat{};
}

void TCage::ToStream(std::vector<uint8_t>& out) const {
  AppendBytes(out, &properties, sizeof properties);
  const int32_t n = static_cast<int32_t>(visitorsList.size());
  AppendBytes(out, &n, sizeof n);
  for (int32_t id : visitorsList) AppendBytes(out, &id, sizeof id);
}

bool TCage::FromStream(const std::vector<uint8_t>& in, size_t& pos) {
  // Everything is read into locals and committed only at the end, so a failure leaves the cage and
  // pos as they were.
  size_t p = pos;
  TCageProperties props;
  int32_t n = 0;
  if (!ReadBytes(in, p, &props, sizeof props) || !ReadBytes(in, p, &n, sizeof n) || n < 0) return false;
  // The count is checked against the bytes left before the vector is sized, so it only ever holds
  // IDs the buffer can supply.
  if (static_cast<size_t>(n) > (in.size() - p) / sizeof(int32_t)) return false;
  std::vector<int32_t> visitors(static_cast<size_t>(n));
  if (n > 0 && !ReadBytes(in, p, visitors.data(), visitors.size() * sizeof(int32_t))) return false;
  properties = props;
  visitorsList = std::move(visitors);
  pos = p;
  return true;
}

TCage* TCageList::GetItem(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return fItems[static_cast<size_t>(index)].get();
}

int TCageList::Add(std::unique_ptr<TCage> cage) {
  fItems.push_back(std::move(cage));
  return Count() - 1;
}

TCage* TCageList::Add(int cageID) {
  fItems.push_back(std::make_unique<TCage>(cageID));
  return fItems.back().get();
}

void TCageList::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  fItems.erase(fItems.begin() + index);
}

// Searched from the end, so when two cages share an ID the later one is found.
int TCageList::GetNum(int cageID) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (fItems[static_cast<size_t>(i)]->properties.cageID == cageID) return i;
  return -1;
}

TCage* TCageList::Find(int cageID) const {
  return GetItem(GetNum(cageID));
}

std::vector<std::pair<int, int>> TCageList::NeededJobs() const {
  std::vector<std::pair<int, int>> jobs;
  for (const auto& cage : fItems) {
    const TCageProperties& p = cage->properties;
    // Clean when there is any dirt and it reaches 100 - nextCleanPercent. Feed when food is below
    // full and at or below nextFeedPercent; with nextFeedPercent 0, that means only when the food
    // level is 0.
    if (p.dirtyPercent > 0 && p.dirtyPercent >= 100 - p.nextCleanPercent) jobs.emplace_back(kJobClean, p.cageID);
    if (p.foodPercent < 100 && p.nextFeedPercent >= p.foodPercent) jobs.emplace_back(kJobFeed, p.cageID);
  }
  return jobs;
}

// Uses the same two tests as NeededJobs. Cages earlier in the list are served first, and the scan
// stops once an assignment leaves no keeper idle.
void TCageList::ProcessCageNeeds() {
  // The jobs go to idle keepers; while every keeper is busy (or there is
  // none) the cages wait without anything being looked for.
  if (!AnyIdleKeeper()) return;
  for (const auto& cage : fItems) {
    const TCageProperties& p = cage->properties;
    if (p.dirtyPercent > 0 && p.dirtyPercent >= 100 - p.nextCleanPercent) {
      if (AssignKeeperJob(p.cageID, kJobClean, -1, true) && !AnyIdleKeeper()) return;
    }
    if (p.foodPercent < 100 && p.nextFeedPercent >= p.foodPercent) {
      if (AssignKeeperJob(p.cageID, kJobFeed, -1, true) && !AnyIdleKeeper()) return;
    }
  }
}

void TCageList::ToStream(std::vector<uint8_t>& out) const {
  const int32_t n = Count();
  AppendBytes(out, &n, sizeof n);
  for (const auto& c : fItems) c->ToStream(out);
}

// The whole new list is built before fItems is replaced. Each cage starts with ID -1, which the
// read record then overwrites.
bool TCageList::FromStream(const std::vector<uint8_t>& in, size_t& pos) {
  size_t p = pos;
  int32_t n = 0;
  if (!ReadBytes(in, p, &n, sizeof n) || n < 0) return false;
  std::vector<std::unique_ptr<TCage>> items;
  for (int32_t i = 0; i < n; ++i) {
    auto cage = std::make_unique<TCage>(-1);
    if (!cage->FromStream(in, p)) return false;
    items.push_back(std::move(cage));
  }
  fItems = std::move(items);
  pos = p;
  return true;
}
