/*
 * Read-only consistency checks over the zoo's lists, map cells, keeper bindings and money. Each
 * Check function returns "" or a sentence naming the first failure it meets, and
 * FirstBrokenInvariant runs them in a fixed order, stopping at the first non-empty result.
 * CheckZooObjects fills the set of living zoo objects, and CheckCells then relies on that set.
 * TMoneyLedger snapshots the balance and today's statistics at Begin, adds each completed
 * WeekStats record, and compares start + income - expenses + unbooked with GameState.money.
 */
#include "world/invariants.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/datetime.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/guest.h"
#include "sim/keeper.h"
#include "sim/zoo_object.h"
#include "world/map_object.h"

namespace {

// Built piece by piece: g++ 12 warns (wrongly) about "(" + std::string.
std::string Pair(const std::string& a, const std::string& b) {
  std::string s(1, '(');
  s += a;
  s += ", ";
  s += b;
  s += ')';
  return s;
}

std::string Cell(int x, int y) {
  // Cell(3, 7) gives "(3, 7)".
  return Pair(std::to_string(x), std::to_string(y));
}

std::string ObjectName(const TZooObject* o) {
  const TZooObjectData* def = o->Def();
  // Without a definition the name reads "?", for example "zoo object 12 (? at (3, 7))".
  return "zoo object " + std::to_string(o->properties.ID) + " (" + (def ? def->Name : std::string("?")) + " at " +
         Cell(o->properties.mapX, o->properties.mapY) + ")";
}

// Labels used only in messages; any other type reads "?".
const char* SubListName(uint8_t objType) {
  switch (objType) {
    case kObjTypePathway:
      return "pathways";
    case kObjTypeWater:
      return "water";
    case kObjTypeCageFood:
      return "food places";
    case kObjTypeDung:
      return "dung";
    default:
      return "?";
  }
}

// --- Zoo objects, their sub-lists and the index ---------------------------------------------

std::string CheckZooObjects(std::unordered_set<const TZooObject*>& living) {
  // Without an object list there is nothing to check, so this counts as a pass.
  if (!ZooObjectList) return {};
  for (const TZooObject* o : ZooObjectList->Items()) {
    // living is an output shared with CheckCells. A failed insert means the same pointer appears
    // twice in the list.
    if (o->IsDead()) return ObjectName(o) + " is dead but still in the zoo object list";
    if (!living.insert(o).second) return ObjectName(o) + " is twice in the zoo object list";
  }
  // Every objType value from kObjTypePathway through kObjTypeDung is tried; a type with no
  // sub-list (null) is skipped.
  for (uint8_t type = kObjTypePathway; type <= kObjTypeDung; ++type) {
    const TZooObjectList* sub = ZooObjectSubList(type);
    if (!sub) continue;
    std::unordered_set<const TZooObject*> seen;
    // Each sub-list member must be living, must carry the sub-list's type, and must appear only
    // once.
    for (const TZooObject* o : sub->Items()) {
      if (!living.count(o))
        return std::string("the ") + SubListName(type) + " list holds an object that is not in the zoo object list";
      if (o->properties.objType != type)
        return ObjectName(o) + " is in the " + SubListName(type) + " list with object type " +
               std::to_string(o->properties.objType);
      if (!seen.insert(o).second) return ObjectName(o) + " is twice in the " + SubListName(type) + " list";
    }
    // This is the reverse direction. Together with the loop above, the sub-list and the objects of
    // that type in the main list hold the same set.
    for (const TZooObject* o : ZooObjectList->Items())
      if (o->properties.objType == type && !seen.count(o))
        return ObjectName(o) + " has object type " + std::to_string(type) + " but is missing from the " +
               SubListName(type) + " list";
  }
  // The index is checked only while the list keeps one.
  if (!ZooObjectList->Indexed()) return {};
  size_t indexed = 0;
  // Every kind below the Count sentinel is walked, and all index entries are summed so they can be
  // compared with the list at the end.
  for (size_t k = 0; k < static_cast<size_t>(TObjectKind::Count); ++k) {
    for (const TZooObject* o : ZooObjectList->OfKind(static_cast<TObjectKind>(k)))
      if (!living.count(o)) return "the object index holds an object that is not in the zoo object list";
    indexed += ZooObjectList->OfKind(static_cast<TObjectKind>(k)).size();
  }
  for (const TZooObject* o : ZooObjectList->Items()) {
    TObjectKind kind;
    int cageID;
    // The kind and cage an object is filed under must match what its ZooObjectNum and its anchor
    // cell give today.
    if (!ZooObjectList->IndexedAs(o, kind, cageID)) return ObjectName(o) + " is missing from the object index";
    if (kind != ObjectKindOf(o->properties.ZooObjectNum))
      return ObjectName(o) + " is indexed under the wrong kind";
    if (cageID != ZooObjectCage(o))
      return ObjectName(o) + " is indexed under cage " + std::to_string(cageID) + " but stands in cage " +
             std::to_string(ZooObjectCage(o));
  }
  // Every living object is already known to be indexed and every index entry is living. A larger
  // total therefore means some object is filed more than once.
  if (indexed != living.size())
    return "the object index holds " + std::to_string(indexed) + " objects for " + std::to_string(living.size()) +
           " in the zoo object list";
  return {};
}

// --- Map cells -------------------------------------------------------------------------------

std::string CheckCells(const std::unordered_set<const TZooObject*>& living) {
  // A dead piece fails at once; the rest form the set the cells' fence links are tested against.
  std::unordered_set<const TMapObject*> pieces;
  if (MapObjectList)
    for (int i = 0; i < MapObjectList->Count(); ++i) {
      const TMapObject* piece = MapObjectList->GetItem(i);
      if (piece->IsDead()) return "a fence piece is dead but still in the fence list";
      pieces.insert(piece);
    }
  // Every cell is scanned, column by column.
  for (int x = 0; x < MapWidth(); ++x)
    for (int y = 0; y < MapHeight(); ++y) {
      const TMap& cell = ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
      if (const TZooObject* o = cell.ZooObject) {
        if (!living.count(o)) return "cell " + Cell(x, y) + " links a zoo object that is not in the zoo";
        // ZooObject marks the anchor cell only, so the object's own mapX/mapY must equal this
        // cell.
        if (o->properties.mapX != x || o->properties.mapY != y)
          return "cell " + Cell(x, y) + " links " + ObjectName(o) + ", which is anchored elsewhere";
      }
      if (const TZooObject* o = cell.altZooObject) {
        if (!living.count(o)) return "cell " + Cell(x, y) + " is covered by a zoo object that is not in the zoo";
        const TZooObjectData* def = o->Def();
        // A missing definition or a size below 1 counts as 1. An object anchored at (4, 2) with
        // RoomW 3 and RoomH 2 covers x 4..6 and y 2..3, so a mark on (7, 2) fails.
        const int w = def ? std::max(1, def->RoomW) : 1, h = def ? std::max(1, def->RoomH) : 1;
        if (x < o->properties.mapX || x >= o->properties.mapX + w || y < o->properties.mapY ||
            y >= o->properties.mapY + h)
          return "cell " + Cell(x, y) + " is marked as covered by " + ObjectName(o) + ", whose footprint is elsewhere";
      }
      if (cell.MapObject && !pieces.count(cell.MapObject))
        return "cell " + Cell(x, y) + " links a fence piece that is not in the fence list";
      const int cageID = cell.properties.cageID;
      // A negative cageID means no cage. Any value of 0 or above must be found in CageList.
      if (cageID >= 0 && (!CageList || !CageList->Find(cageID)))
        return "cell " + Cell(x, y) + " belongs to cage " + std::to_string(cageID) + ", which does not exist";
    }
  return {};
}

// --- Keepers and rehabilitation ----------------------------------------------------------------

std::string CheckRehabilitation() {
  // Counts the keepers bound to each animal ID, so the second pass can require exactly one per
  // running rehabilitation.
  std::unordered_map<int32_t, int> keepersOf;
  if (KeeperList)
    for (const TKeeper* k : KeeperList->Items()) {
      const int32_t id = k->SpecProperties.rehabAnimalID;
      const int32_t cage = k->SpecProperties.actualCageID;
      // A negative actualCageID means the keeper has no cage job.
      if (cage >= 0 && (!CageList || !CageList->Find(cage)))
        return "keeper " + std::to_string(k->ID()) + " works in cage " + std::to_string(cage) +
               ", which does not exist";
      // Removed keepers skip the job-cell test but still go through the rehabilitation checks
      // below.
      if (!k->Removed() && !KeeperWorkThere(*k))
        return "keeper " + std::to_string(k->ID()) + " works on cell (" +
               std::to_string(k->properties.DestMapX) + ", " + std::to_string(k->properties.DestMapY) +
               ") of cage " + std::to_string(cage) + ", where its work is gone";
      // A negative rehabAnimalID means the keeper is not bound to any animal.
      if (id < 0) continue;
      const TAnimal* a = AnimalList ? AnimalList->Find(id) : nullptr;
      if (!a || a->Removed())
        return "keeper " + std::to_string(k->ID()) + " rehabilitates animal " + std::to_string(id) +
               ", which is not in the zoo";
      if (!a->properties.rehabStarted)
        return "keeper " + std::to_string(k->ID()) + " is bound to animal " + std::to_string(id) +
               ", whose rehabilitation does not run";
      ++keepersOf[id];
    }
  if (AnimalList)
    for (const TAnimal* a : AnimalList->Items()) {
      if (!a->properties.rehabStarted) continue;
      // Both 0 and 2 or more keepers fail. count() comes first so that animals without a keeper
      // are not added to the map.
      const int n = keepersOf.count(a->ID()) ? keepersOf[a->ID()] : 0;
      if (n != 1)
        return "animal " + std::to_string(a->ID()) + " is being rehabilitated by " + std::to_string(n) +
               " keepers";
    }
  return {};
}

// --- Positions and IDs -------------------------------------------------------------------------

// World positions of the map with a cell's margin round it.
bool OnTheMap(float x, float y) {
  return NearTheMap(x, y, MapWidth(), MapHeight());
}

std::string Where(float x, float y) {
  // std::to_string prints floats with six decimals, for example "(1.500000, 2.000000)".
  return Pair(std::to_string(x), std::to_string(y));
}

std::string CheckPositionsAndIDs() {
  std::unordered_set<int32_t> ids;
  // Cage IDs must be unique and no higher than GameState.lastCageID.
  if (CageList)
    for (int i = 0; i < CageList->Count(); ++i) {
      const int32_t id = CageList->GetItem(i)->properties.cageID;
      if (!ids.insert(id).second) return "cage ID " + std::to_string(id) + " is used twice";
      if (id > GameState.lastCageID) return "cage ID " + std::to_string(id) + " is above the last cage ID";
    }
  // The ID set is cleared between kinds, so an animal and a cage may share a number.
  ids.clear();
  if (AnimalList)
    for (const TAnimal* a : AnimalList->Items()) {
      const std::string name = "animal " + std::to_string(a->ID());
      if (a->IsDead() || a->Removed()) return name + " is gone but still in the animal list";
      if (!ids.insert(a->ID()).second) return "animal ID " + std::to_string(a->ID()) + " is used twice";
      if (a->ID() > GameState.lastAnimalID) return name + " has an ID above the last animal ID";
      if (!OnTheMap(a->X, a->Y)) return name + " stands off the map at " + Where(a->X, a->Y);
      const int32_t cage = a->properties.cageID;
      if (!CageList || !CageList->Find(cage))
        return name + " lives in cage " + std::to_string(cage) + ", which does not exist";
    }
  ids.clear();
  // A generic lambda shared by keepers and guests. It writes into the captured ids set, which is
  // not cleared between the two lists, so a keeper and a guest may not share an ID.
  auto people = [&](const auto* list, const char* what) -> std::string {
    if (!list) return {};
    for (const auto* p : list->Items()) {
      const std::string name = std::string(what) + " " + std::to_string(p->ID());
      if (p->IsDead() || p->Removed()) return name + " is gone but still listed";
      if (!ids.insert(p->ID()).second) return "people ID " + std::to_string(p->ID()) + " is used twice";
      if (p->ID() > GameState.lastPeopleID) return name + " has an ID above the last people ID";
      if (!OnTheMap(p->X, p->Y)) return name + " stands off the map at " + Where(p->X, p->Y);
    }
    return {};
  };
  if (std::string p = people(KeeperList, "keeper"); !p.empty()) return p;
  if (std::string p = people(GuestList, "guest"); !p.empty()) return p;
  // Zoo object IDs start a fresh set.
  ids.clear();
  if (ZooObjectList)
    for (const TZooObject* o : ZooObjectList->Items()) {
      if (!OnTheMap(o->X, o->Y)) return ObjectName(o) + " stands off the map at " + Where(o->X, o->Y);
      const int32_t id = o->properties.ID;  // a copy: the record is packed
      // An object with a negative ID still has its position checked above, but it takes no part in
      // the uniqueness and counter checks.
      if (id < 0) continue;
      if (!ids.insert(id).second) return "zoo object ID " + std::to_string(id) + " is used twice";
      if (id > GameState.lastZooObjectID)
        return ObjectName(o) + " has an ID above the last zoo object ID";
    }
  return {};
}

int64_t Income(const TWeekStatsRecord& r) {
  return r.TotalIncome();
}
int64_t Expenses(const TWeekStatsRecord& r) {
  return r.TotalExpenses();
}

const TWeekStatsRecord& Today() {
  // The statistics record of the current weekday, which is still taking bookings.
  return WeekStats[DayOfTheWeek(GameState.gameTime)];
}

}  // namespace

std::string FirstBrokenInvariant() {
  // IDs first: the other checks find things by them.
  if (std::string p = CheckPositionsAndIDs(); !p.empty()) return p;
  // CheckZooObjects must run before CheckCells, because it fills the living set that CheckCells
  // tests cell links against.
  std::unordered_set<const TZooObject*> living;
  if (std::string p = CheckZooObjects(living); !p.empty()) return p;
  if (std::string p = CheckCells(living); !p.empty()) return p;
  return CheckRehabilitation();
}

// --- The money books ---------------------------------------------------------------------------

void TMoneyLedger::Begin() {
  // The starting balance and the ledger's own sums are reset here.
  fStart = GameState.money;
  fIncome = fExpenses = 0;
  // The unbooked baseline; Totals reports only the change since this call.
  fUnbookedAtBegin = UnbookedMoney();
  // What the running day had booked before Begin, to be taken off later so it is not counted.
  fIncomeBefore = Income(Today());
  fExpensesBefore = Expenses(Today());
  fFirstDayOpen = true;
}

void TMoneyLedger::DayCompleted(const TWeekStatsRecord& record) {
  fIncome += Income(record);
  fExpenses += Expenses(record);
  // The completed record of the day running at Begin still holds the pre-Begin bookings, so they
  // are taken off once. With 500 booked at Begin and 800 at close, 300 is added.
  if (fFirstDayOpen) {
    fIncome -= fIncomeBefore;
    fExpenses -= fExpensesBefore;
    fFirstDayOpen = false;
  }
}

TMoneyLedger::TTotals TMoneyLedger::Totals() const {
  TTotals t;
  t.start = fStart;
  // Adds the record still running today on top of the completed days.
  t.income = fIncome + Income(Today());
  t.expenses = fExpenses + Expenses(Today());
  // While the Begin day is still open, its pre-Begin part is excluded here as well. With 500 at
  // Begin and 650 now, income is 150.
  if (fFirstDayOpen) {
    t.income -= fIncomeBefore;
    t.expenses -= fExpensesBefore;
  }
  t.unbooked = UnbookedMoney() - fUnbookedAtBegin;
  return t;
}

std::string TMoneyLedger::Problem() const {
  const TTotals t = Totals();
  // Start 1000 + income 300 - expenses 200 + unbooked 0 expects a balance of 1100; any other value
  // of GameState.money fails.
  if (t.Expected() == GameState.money) return {};
  return "the money is " + std::to_string(GameState.money) + " but the books say " + std::to_string(t.Expected()) +
         " (start " + std::to_string(t.start) + " + income " + std::to_string(t.income) + " - expenses " +
         std::to_string(t.expenses) + " + unbooked " + std::to_string(t.unbooked) + ")";
}
