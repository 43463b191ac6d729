// Zoo objects: everything the player puts on the map one cell at a time
// (pathways, vendors, scenery, facilities, habitat items, food places, water
// tiles) plus the forest and the dung animals drop. Each is a TZooObject sprite
// with a property record that is saved raw; ZooObjectList holds them all and the
// four sub-lists (pathways, water, cage food, dung) reference the ones whose
// objType says so. Habitat plants age and turn into their dead form; vendors
// and other objects earn points that are paid into the money when collected.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/sprite_base.h"

#pragma pack(push, 1)
// Saved raw (395 bytes) after the object's sprite record.
struct TZooObjectProperties {
  int32_t ID;  // unique object ID, -1 when created without one
  TShortString<50> UniqueName;
  int32_t ZooObjectNum;      // ZooObjectDefs index
  uint8_t objType;           // sub-list membership: 0 none, 1 pathway, 2 water, 3 cage food, 4 dung
  int32_t researchAnimalID;  // research buildings: AnimalLocks entry under research, -1 free
  float curX;                // world centre of the anchor cell
  float curY;
  int32_t mapX;  // anchor cell
  int32_t mapY;
  TShortString<255> MediaFileName;  // archive file name of its images
  uint8_t AnimCur;
  uint8_t AnimDir;
  TDateTime lastAction;     // last aging step of a habitat plant; creation time at first
  float FoodAmount;         // food held (cage food)
  float FoodAmountMax;      // food the place should hold
  uint8_t age;              // 0..100, habitat plants only
  int32_t collectedPoints;  // earned, not yet paid into the money
  uint8_t researchType;
  uint8_t resByte[3];
  int32_t resInteger[4];
  float resSingle[4];
};
#pragma pack(pop)

static_assert(sizeof(TZooObjectProperties) == 395, "TZooObjectProperties is saved raw");
static_assert(offsetof(TZooObjectProperties, UniqueName) == 4);
static_assert(offsetof(TZooObjectProperties, ZooObjectNum) == 55);
static_assert(offsetof(TZooObjectProperties, objType) == 59);
static_assert(offsetof(TZooObjectProperties, researchAnimalID) == 60);
static_assert(offsetof(TZooObjectProperties, curX) == 64);
static_assert(offsetof(TZooObjectProperties, curY) == 68);
static_assert(offsetof(TZooObjectProperties, mapX) == 72);
static_assert(offsetof(TZooObjectProperties, mapY) == 76);
static_assert(offsetof(TZooObjectProperties, MediaFileName) == 80);
static_assert(offsetof(TZooObjectProperties, AnimCur) == 336);
static_assert(offsetof(TZooObjectProperties, AnimDir) == 337);
static_assert(offsetof(TZooObjectProperties, lastAction) == 338);
static_assert(offsetof(TZooObjectProperties, FoodAmount) == 346);
static_assert(offsetof(TZooObjectProperties, FoodAmountMax) == 350);
static_assert(offsetof(TZooObjectProperties, age) == 354);
static_assert(offsetof(TZooObjectProperties, collectedPoints) == 355);
static_assert(offsetof(TZooObjectProperties, researchType) == 359);
static_assert(offsetof(TZooObjectProperties, resByte) == 360);
static_assert(offsetof(TZooObjectProperties, resInteger) == 363);
static_assert(offsetof(TZooObjectProperties, resSingle) == 379);

// objType values.
constexpr uint8_t kObjTypeNone = 0;
constexpr uint8_t kObjTypePathway = 1;
constexpr uint8_t kObjTypeWater = 2;
constexpr uint8_t kObjTypeCageFood = 3;
constexpr uint8_t kObjTypeDung = 4;

constexpr size_t kZooObjectStreamSize = kBaseSpriteAnimatedStreamSize + sizeof(TZooObjectProperties);

class TZooObject : public TBaseSpriteAnimated {
 public:
  // With setID the object takes the next lastZooObjectID, else ID -1.
  TZooObject(plat::TSpriteEngine* engine, bool setID);
  // Pays the earned points in first, takes itself out of any list, cell link
  // and selection still holding it, then lets go of its panels and info lines.
  ~TZooObject() override;

  TZooObjectProperties properties{};
  // Panels of the map displays (owned by the GUI; opaque here).
  void* GUIMapDisplay = nullptr;
  void* GUISPDisplay = nullptr;
  void* GUIResearch = nullptr;

  // The object's definition, nullptr when its index is out of range.
  const TZooObjectData* Def() const {
    const int n = properties.ZooObjectNum;
    if (n < 0 || n >= static_cast<int>(ZooObjectDefs.size())) return nullptr;
    return &ZooObjectDefs[static_cast<size_t>(n)];
  }

  // Pays the earned points into the money (zoo object income of today) and
  // shows the money effect. Nothing happens with no points.
  void CollectPoints();

  // One process step: the animation, then the ageing of a living plant.
  void DoMove(float moveCount) override;

  // Food held by a food place and the amount it should hold. The record is
  // packed, so these copy the values rather than hand out pointers into it.
  float FoodAmount() const;
  float FoodAmountMax() const;
  void SetFoodAmount(float amount);
  void SetFoodAmountMax(float amount);

  // The sprite record (334 bytes) and the 395-byte properties.
  int ToStream(std::vector<uint8_t>& out) const;
  // 0 (nothing changed) when the bytes run out, else 1.
  int FromStream(const std::vector<uint8_t>& in, size_t& pos);

 private:
  void Age();
};

// What a zoo object is, for the index of the zoo object list: its definition's
// category, with the forest and the special buildings told apart.
enum class TObjectKind : uint8_t {
  Other = 0,
  Forest,            // the trees round the zoo (ForestNum)
  Pathway,           // "Pathways"
  Water,             // "Water" (the water tiles of a cage)
  Food,              // "Food" (food places in cages)
  Dung,              // "Dump"
  Habitat,           // "Habitat" (plants and rocks of a continent)
  Shelter,           // "Shelter"
  Morale,            // "Morale" (toys)
  Vendor,            // "Vendors"
  Scenery,           // "Scenery Items"
  Facility,          // "Facilities" not named below (toilets, trash bins, entrances)
  Fence,             // "Fences"
  ResearchBuilding,  // object type "research building"
  ResourceCentre,    // object type "resource center"
  VisitorCentre,     // object type "visitor center"
  Count
};
// The kind of a definition (Other for an index out of range).
TObjectKind ObjectKindOf(int zooObjectNum);

// References zoo objects; the sprite engine owns them. The zoo's own list
// (ZooObjectList) also keeps an index of its objects by kind and by the cage
// their anchor cell belongs to, so that a cage's habitat, food and dung are
// found without walking the thousands of trees round the zoo. Add and Remove
// keep the index; whoever changes an object's definition or anchor cell in
// place calls Reindex, and a change of the cells' cages calls RefreshCages.
class TZooObjectList {
 public:
  // The sub-lists (pathways, water, food, dung) keep no index.
  explicit TZooObjectList(bool indexed = true) : fIndexed(indexed) {}
  TZooObjectList(const TZooObjectList&) = delete;
  TZooObjectList& operator=(const TZooObjectList&) = delete;

  int Count() const { return static_cast<int>(fItems.size()); }
  TZooObject* GetItem(int index) const;
  int Add(TZooObject* object);
  int IndexOf(const TZooObject* object) const;
  bool Contains(const TZooObject* object) const { return IndexOf(object) >= 0; }
  // Takes the object out of the list (not freed); false when it was not in it.
  bool Remove(const TZooObject* object);
  // Empties the list without freeing anything (the engine was cleared).
  void Clear();
  // Frees every object (the engine must still exist) and empties the list.
  void FreeAll();
  // Index of the last object with that ID, -1 when none.
  int GetNum(int32_t ID) const;

  // Puts object ZooObjectNum with pattern ZooObjectRotation + ImageStart on
  // the cell under the view point (putX, putY) (world minus the view origin).
  // With ZooObjectSet and a ZooObject given, that object is re-skinned in
  // place; otherwise a new one is made. With ZooObjectSet the var parameter
  // receives the object (callers pass the cell's ZooObject link). Returns the
  // object's index in the list, -1 when a reused object is not in it (then
  // nothing happens). exactPut has no effect.
  int PutZooObject(int putX, int putY, TZooObject*& ZooObject, int ZooObjectNum, int ZooObjectRotation,
                   bool exactPut, bool ZooObjectSet);

  // Integer count, then every object.
  void ToStream(std::vector<uint8_t>& out) const;
  // Reads a whole list, creating each object in engine without an ID. On
  // broken bytes nothing is created, the list is unchanged and the result false.
  bool FromStream(const std::vector<uint8_t>& in, size_t& pos, plat::TSpriteEngine* engine);

  const std::vector<TZooObject*>& Items() const { return fItems; }

  // --- The index -------------------------------------------------------------------
  bool Indexed() const { return fIndexed; }
  // The objects of a kind, in the order they were indexed.
  const std::vector<TZooObject*>& OfKind(TObjectKind kind) const;
  // The objects anchored on cells of the cage (none for cageID -1: the zoo
  // grounds and the land outside are not indexed by cage).
  const std::vector<TZooObject*>& InCage(int cageID) const;
  // What guests look for on their walk: scenery, vendors, toilets, the
  // visitor centre and the bins (object types see, food, water, gift, toilet,
  // visitor center, trash), without the food places and water of the cages.
  const std::vector<TZooObject*>& ForGuests() const { return fForGuests; }
  // The object changed its definition or anchor cell.
  void Reindex(TZooObject* object);
  // Cells changed their cage: every object whose anchor cell now lies in
  // another cage moves to that cage's entry.
  void RefreshCages();
  // The index built anew from the list.
  void RebuildIndex();
  // Kind and cage under which the object is indexed; false when it is not.
  bool IndexedAs(const TZooObject* object, TObjectKind& kind, int& cageID) const;

 private:
  struct TIndexKey {
    TObjectKind kind;
    int cageID;
    bool forGuests;
  };
  void IndexObject(TZooObject* object);
  void UnindexObject(const TZooObject* object);

  std::vector<TZooObject*> fItems;
  bool fIndexed;
  std::array<std::vector<TZooObject*>, static_cast<size_t>(TObjectKind::Count)> fByKind;
  std::unordered_map<int, std::vector<TZooObject*>> fByCage;
  std::vector<TZooObject*> fForGuests;
  std::unordered_map<const TZooObject*, TIndexKey> fKeys;
};

// Whether guests look for objects of that definition (see ForGuests).
bool GuestsLookFor(int zooObjectNum);

// The cage of the object's anchor cell (-1 off the map or outside cages).
int ZooObjectCage(const TZooObject* object);

// The sub-list that objType stands for (nullptr for 0 or an unknown type).
TZooObjectList* ZooObjectSubList(uint8_t objType);
// Sets objType and moves the object into the matching sub-list (out of the old one).
void SetZooObjectType(TZooObject* object, uint8_t objType);

// Footprint: RoomW x RoomH cells from the anchor in +x and +y. Marking sets
// occupied and altZooObject on every cell of it inside the map; clearing undoes
// the cells whose altZooObject is this object.
void MarkFootprint(TZooObject* object);
void ClearFootprint(TZooObject* object);

// Takes the object out of the game: out of ZooObjectList and every sub-list,
// its cell links and footprint marks cleared, selection and move references
// dropped, hidden and marked dead (the engine frees it and it pays its points
// in then).
void RemoveZooObject(TZooObject* object);

// Z order of an object of that definition standing on a cell centre at world Y.
int ZooObjectZ(const TZooObjectData& def, float curY);

// New game or load: the points of the zoo being thrown away are not paid in.
void DiscardZooObjectPoints();
// Empties ZooObjectList and the four sub-lists without freeing (after the
// engine was cleared).
void ClearZooObjectLists();

// After a load: the four sub-lists are rebuilt from objType, every anchor
// cell's ZooObject link is set (dung takes no cell), and objects anchored outside cages link their
// footprint cells (altZooObject; occupied comes with the saved cells).
void RebuildZooObjectLinks();

// Sum of the points earned and not yet collected over ZooObjectList.
int64_t ZooObjectPoints();
// Every object of ZooObjectList collects its points (day close).
void CollectAllZooObjectPoints();

// Whole game minutes between two moments (ageing interval of plants).
int64_t WholeMinutesBetween(TDateTime from, TDateTime to);
