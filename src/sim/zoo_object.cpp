/*
 * Implements zoo object sprites and the lists that reference them. Each object carries a packed
 * property record that is saved raw after its sprite record; living habitat plants age in it, and
 * vendors and other objects pay their collected points into the money from it. TZooObjectList
 * keeps its kind and cage index in step through Add and Remove, and objType decides which of the
 * four sub-lists also holds an object. Removal runs through Forget, which clears list membership,
 * cell links, footprint marks and the move, selection and hover references. The destructor runs
 * Forget too, so an object freed without RemoveZooObject leaves nothing dangling. After a load,
 * RebuildZooObjectLinks restores the sub-lists and cell links from the saved records.
 */
#include "sim/zoo_object.h"

#include <algorithm>
#include <cstring>

#include "core/datetime.h"
#include "core/map.h"
#include "core/random.h"
#include "core/rounding.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/effects.h"
#include "sim/keeper.h"
#include "sim/path_grid.h"
#include "sim/sim_notify.h"

namespace {
// Declared ahead so the destructor can call it; it is defined further down, beside
// RemoveZooObject.
void Forget(TZooObject* object);
}

TZooObject::TZooObject(plat::TSpriteEngine* engine, bool setID) : TBaseSpriteAnimated(engine) {
  // Zeroes the whole packed record, so the strings, food amounts and reserved fields start empty
  // before the fields below are set.
  std::memset(&properties, 0, sizeof properties);
  // IDs count up from the game state's counter, so each object made with setID gets a new one; a
  // loaded object keeps the ID its stream record carries.
  properties.ID = setID ? ++GameState.lastZooObjectID : -1;
  properties.objType = kObjTypeNone;
  properties.researchAnimalID = -1;
  properties.collectedPoints = 0;
  // lastAction starts at creation, so a plant's first ageing step comes one interval after it is
  // placed; the random starting age keeps plants placed together from dying in the same step.
  properties.lastAction = GameState.gameTime;
  properties.age = static_cast<uint8_t>(Random(20));
}

TZooObject::~TZooObject() {
  // A zoo being torn down has already let go of its objects and pays nothing.
  if (ZooTearingDown) return;
  // Earned points are never lost.
  CollectPoints();
  // An object freed without being removed first leaves no dangling reference.
  Forget(this);
  SimNotify().CloseZooObjectPanels(properties.ID);
}

float TZooObject::FoodAmount() const {
  float v;
  std::memcpy(&v, reinterpret_cast<const char*>(&properties) + offsetof(TZooObjectProperties, FoodAmount), sizeof v);
  return v;
}

float TZooObject::FoodAmountMax() const {
  float v;
  std::memcpy(&v, reinterpret_cast<const char*>(&properties) + offsetof(TZooObjectProperties, FoodAmountMax),
              sizeof v);
  return v;
}

void TZooObject::SetFoodAmount(float amount) {
  std::memcpy(reinterpret_cast<char*>(&properties) + offsetof(TZooObjectProperties, FoodAmount), &amount,
              sizeof amount);
}

void TZooObject::SetFoodAmountMax(float amount) {
  std::memcpy(reinterpret_cast<char*>(&properties) + offsetof(TZooObjectProperties, FoodAmountMax), &amount,
              sizeof amount);
}

void TZooObject::CollectPoints() {
  const int32_t points = properties.collectedPoints;
  // Zero or negative balances are left as they are and spawn no money effect.
  if (points <= 0) return;
  BookIncome(ikVendorPoints, points);
  properties.collectedPoints = 0;
  // The effect appears at the centre of the sprite's picture, shifted 17 pixels left.
  SpawnMoneyEffect(X + OffsetX + static_cast<float>(PatternWidth()) / 2 - 17,
                   Y + OffsetY + static_cast<float>(PatternHeight()) / 2);
}

void TZooObject::DoMove(float moveCount) {
  TBaseSpriteAnimated::DoMove(moveCount);
  // Once the base step has left the object dead, nothing more happens to it.
  if (IsDead()) return;
  const TZooObjectData* def = Def();
  // Living plants are never set still here, so the engine keeps stepping them and Age can count
  // the minutes.
  if (def && def->Category == "Habitat" && def->dead.empty()) {
    Age();
    return;
  }
  // Neither animated nor a living plant: nothing happens to it step by step
  // until it gets an animation, so the sprite engine passes it by.
  if (!DoAnimate || AnimCount <= 0) SetStill(true);
}

int64_t WholeMinutesBetween(TDateTime from, TDateTime to) {
  // Integer division truncates: 119999 ms gives 1 minute, and a 'to' before 'from' gives a
  // negative count.
  return (DateTimeToMs(to) - DateTimeToMs(from)) / 60000;
}

void TZooObject::Age() {
  const TZooObjectData* def = Def();
  // Only living plants age; a dead form carries [DEAD] and never does.
  if (!def || def->Category != "Habitat" || !def->dead.empty()) return;
  // Gameplay entry 40 is compared with whole minutes; if it were 30, a plant would advance once 30
  // whole minutes had passed since lastAction.
  const int32_t interval = CurrentGameplay().Int(40);
  if (WholeMinutesBetween(properties.lastAction, GameState.gameTime) < interval) return;
  // lastAction moves to now rather than by one interval, so a long gap between steps still yields
  // a single age step.
  properties.lastAction = GameState.gameTime;
  // A plant at age 100 dies on its next due step, so one starting at 0 dies on its 101st due step.
  if (properties.age < 100) {
    ++properties.age;
    return;
  }

  // The plant dies and turns into its dead form.
  const int x = properties.mapX, y = properties.mapY;
  const std::string name = def->Name;
  const TZooObjectImageType dyingImageType = def->imageType;
  const std::string dyingImage = ImageName();
  const int dyingPattern = PatternIndex;
  const float atX = properties.curX, atY = properties.curY;
  RemoveZooObject(this);
  // Habitats are recomputed right after the plant leaves, before its dead form is placed.
  RecomputeHabitats();

  int replacement = -1;
  // Picks the dead form whose dead tag occurs in the plant's name; when several match, the last
  // one in DeadFormNums wins, and indices out of range are skipped.
  for (int32_t num : DeadFormNums) {
    if (num < 0 || num >= static_cast<int>(ZooObjectDefs.size())) continue;
    const std::string& dead = ZooObjectDefs[static_cast<size_t>(num)].dead;
    if (!dead.empty() && name.find(dead) != std::string::npos) replacement = num;
  }
  // Rotation is drawn from 2 or 4 choices for rotating image types, and is 0 for the rest.
  int rotation = 0;
  if (replacement >= 0) {
    const TZooObjectImageType t = ZooObjectDefs[static_cast<size_t>(replacement)].imageType;
    rotation = t == itRotate2 ? Random(2) : t == itRotate4 ? Random(4) : 0;
  } else {
    rotation = dyingImageType == itRotate2 ? Random(2) : dyingImageType == itRotate4 ? Random(4) : 0;
  }

  TInfoLineRequest line;
  // The line names the plant and, when its cell belongs to a known cage, that cage; it shows the
  // dying plant's picture unless a dead form replaces it.
  line.infoType = 2;
  line.text[0] = "[MESSAGE habitat died]";
  line.text[1] = "[" + name + "]";
  line.text[2] = "[MESSAGE habitat died text]";
  if (IsMapCell(x, y) && CageList)
    if (const TCage* cage = CageList->Find(ZooMap[x][y].properties.cageID)) line.text[3] = cage->Name();
  line.imageName = dyingImage;
  line.imageIndex = dyingPattern;

  // The dead form goes on the plant's own cell (its cell centre, not the sprite
  // position, which carries the picture offsets).
  if (replacement >= 0 && ZooObjectList && IsMapCell(x, y)) {
    // PutZooObject takes view coordinates, hence the view origin subtracted from the stored cell
    // centre; the cell's ZooObject link receives the placed object.
    const int index =
        ZooObjectList->PutZooObject(static_cast<int>(atX) - ViewX, static_cast<int>(atY) - ViewY,
                                    ZooMap[x][y].ZooObject, replacement, rotation, true, true);
    // The line then targets the dead form by its ID and shows the dead form's picture.
    if (TZooObject* dead = ZooObjectList->GetItem(index)) {
      line.targetKind = TInfoTarget::ZooObject;
      line.targetID = dead->properties.ID;
      line.imageName = dead->ImageName();
      line.imageIndex = dead->PatternIndex;
    }
  }
  SimNotify().InfoLine(line);
}

int TZooObject::ToStream(std::vector<uint8_t>& out) const {
  // The properties follow the sprite record as their raw memory bytes, so the save format is the
  // packed 395-byte layout in the machine's byte order.
  TBaseSpriteAnimated::ToStream(out);
  const auto* b = reinterpret_cast<const uint8_t*>(&properties);
  out.insert(out.end(), b, b + sizeof properties);
  // Returns 1 whatever the base record wrote.
  return 1;
}

int TZooObject::FromStream(const std::vector<uint8_t>& in, size_t& pos) {
  // The full sprite-plus-properties size is checked before anything is read, and pos only advances
  // on success because reading goes through the local p.
  if (pos > in.size() || in.size() - pos < kZooObjectStreamSize) return 0;
  size_t p = pos;
  if (!TBaseSpriteAnimated::FromStream(in, p)) return 0;
  std::memcpy(&properties, in.data() + p, sizeof properties);
  pos = p + sizeof properties;
  return 1;
}

// ---------------------------------------------------------------------------

TZooObject* TZooObjectList::GetItem(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return fItems[static_cast<size_t>(index)];
}

int TZooObjectList::Add(TZooObject* object) {
  fItems.push_back(object);
  // IndexObject keeps the kind and cage index in step; the new object's index is the last slot.
  IndexObject(object);
  return Count() - 1;
}

void TZooObjectList::Clear() {
  fItems.clear();
  // Clear drops the whole index as well, and an indexed list reports a pathway change, since its
  // pathway objects are gone.
  for (auto& v : fByKind) v.clear();
  fByCage.clear();
  fForGuests.clear();
  fKeys.clear();
  if (fIndexed) PathwaysChanged();
}

int TZooObjectList::IndexOf(const TZooObject* object) const {
  auto it = std::find(fItems.begin(), fItems.end(), object);
  return it == fItems.end() ? -1 : static_cast<int>(it - fItems.begin());
}

bool TZooObjectList::Remove(const TZooObject* object) {
  // The last match: objects are usually removed soon after they were added.
  for (size_t i = fItems.size(); i-- > 0;) {
    if (fItems[i] == object) {
      fItems.erase(fItems.begin() + static_cast<std::ptrdiff_t>(i));
      UnindexObject(object);
      return true;
    }
  }
  return false;
}

void TZooObjectList::FreeAll() {
  // The items are moved out and the list cleared before any delete, because each destructor calls
  // Forget, which would otherwise search and shrink ZooObjectList while it is being walked.
  std::vector<TZooObject*> items;
  items.swap(fItems);
  Clear();
  for (TZooObject* o : items) delete o;
}

int TZooObjectList::GetNum(int32_t ID) const {
  // Searches from the end, so among duplicate IDs, such as several objects made without one, the
  // last is found.
  for (int i = Count() - 1; i >= 0; --i)
    if (fItems[static_cast<size_t>(i)]->properties.ID == ID) return i;
  return -1;
}

void TZooObjectList::ToStream(std::vector<uint8_t>& out) const {
  // The count is written as a raw 4-byte integer.
  const int32_t count = Count();
  const auto* c = reinterpret_cast<const uint8_t*>(&count);
  out.insert(out.end(), c, c + sizeof count);
  for (const TZooObject* o : fItems) o->ToStream(out);
}

bool TZooObjectList::FromStream(const std::vector<uint8_t>& in, size_t& pos, plat::TSpriteEngine* engine) {
  if (pos > in.size() || in.size() - pos < sizeof(int32_t)) return false;
  int32_t count = 0;
  std::memcpy(&count, in.data() + pos, sizeof count);
  // Rejects a count whose objects could not fit in the bytes left; the 64-bit product cannot
  // overflow, so 10 objects need 10 times kZooObjectStreamSize bytes after the count.
  if (count < 0 || static_cast<uint64_t>(count) * kZooObjectStreamSize > in.size() - pos - sizeof count)
    return false;
  size_t p = pos + sizeof count;
  std::vector<TZooObject*> read;
  read.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // No new ID is taken here, because FromStream copies the saved ID into the record.
    auto* o = new TZooObject(engine, false);
    if (!o->FromStream(in, p)) {
      delete o;
      // Points are zeroed before each delete because the destructor would otherwise book them as
      // income.
      for (TZooObject* r : read) {
        r->properties.collectedPoints = 0;  // never part of the game
        delete r;
      }
      return false;
    }
    read.push_back(o);
  }
  // Objects join the list and its index only after all of them were read, so a failure leaves the
  // list and pos as they were.
  fItems.insert(fItems.end(), read.begin(), read.end());
  for (TZooObject* o : read) IndexObject(o);
  pos = p;
  return true;
}

// ---------------------------------------------------------------------------

TZooObjectList* ZooObjectSubList(uint8_t objType) {
  // Only the four sub-list types map to a list; kObjTypeNone and any other value give nullptr.
  switch (objType) {
    case kObjTypePathway:
      return PathwayList;
    case kObjTypeWater:
      return WaterList;
    case kObjTypeCageFood:
      return CageFoodList;
    case kObjTypeDung:
      return DungList;
    default:
      return nullptr;
  }
}

void SetZooObjectType(TZooObject* object, uint8_t objType) {
  if (!object) return;
  // Changing type takes the object out of its old sub-list; Contains keeps it from being added
  // twice when the type stays the same.
  if (object->properties.objType != objType)
    if (TZooObjectList* old = ZooObjectSubList(object->properties.objType)) old->Remove(object);
  object->properties.objType = objType;
  if (TZooObjectList* list = ZooObjectSubList(objType))
    if (!list->Contains(object)) list->Add(object);
}

namespace {
template <class F>
void ForFootprint(const TZooObject* object, F&& f) {
  const TZooObjectData* def = object->Def();
  // Sizes below 1, and a missing definition, count as a one-cell footprint.
  const int w = def ? std::max(1, def->RoomW) : 1;
  const int h = def ? std::max(1, def->RoomH) : 1;
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) {
      const int x = object->properties.mapX + i, y = object->properties.mapY + j;
      // Cells off the map are skipped, so a footprint reaching past the edge marks only its inside
      // part.
      if (IsMapCell(x, y)) f(ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)]);
    }
}
}  // namespace

void MarkFootprint(TZooObject* object) {
  if (!object) return;
  ForFootprint(object, [&](TMap& cell) {
    cell.properties.occupied = 1;
    cell.altZooObject = object;
  });
}

void ClearFootprint(TZooObject* object) {
  if (!object) return;
  ForFootprint(object, [&](TMap& cell) {
    // Cells now claimed by another object keep their marks, so clearing one object never frees a
    // neighbour's cells.
    if (cell.altZooObject != object) return;
    cell.properties.occupied = 0;
    cell.altZooObject = nullptr;
  });
}

namespace {
// Takes the object out of every list, cell link and reference; true when it
// was still somewhere in the game.
void Forget(TZooObject* object) {
  if (ZooObjectList) {
    const int index = ZooObjectList->IndexOf(object);
    // MovingZooObject is a list index: with index 7 being moved, removing index 3 makes it 6, and
    // removing index 7 ends the move.
    if (index >= 0) {
      ZooObjectList->Remove(object);
      // The object being moved is addressed by its index.
      if (MovingZooObject == index)
        MovingZooObject = -1;
      else if (MovingZooObject > index)
        --MovingZooObject;
    }
  }
  if (TZooObjectList* list = ZooObjectSubList(object->properties.objType)) list->Remove(object);
  // Every sub-list is searched as well, so an object still listed under a type it no longer
  // carries is taken out too.
  for (TZooObjectList* list : {PathwayList, WaterList, CageFoodList, DungList})
    if (list && list->Count() > 0 && list->Contains(object)) list->Remove(object);
  ClearFootprint(object);
  // The anchor cell's links are dropped only where they still point to this object.
  const int x = object->properties.mapX, y = object->properties.mapY;
  if (IsMapCell(x, y)) {
    TMap& cell = ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
    if (cell.ZooObject == object) cell.ZooObject = nullptr;
    if (cell.altZooObject == object) {
      cell.altZooObject = nullptr;
      cell.properties.occupied = 0;
    }
  }
  // Selection and hover are plain pointers and would dangle once the object is freed.
  if (SelectedZooObject == object) SelectedZooObject = nullptr;
  if (HoverZooObject == object) HoverZooObject = nullptr;
}
}  // namespace

void RemoveZooObject(TZooObject* object) {
  if (!object) return;
  Forget(object);
  // The object is hidden and marked dead rather than deleted; when it is freed later, the
  // destructor's Forget finds nothing left to undo.
  object->Visible = false;
  object->Dead();
  // A keeper working on it stops at once.
  const uint8_t kind = object->properties.objType;
  // Only removing dung or cage food makes the keepers' jobs be checked.
  if (kind == kObjTypeDung || kind == kObjTypeCageFood) EndLostKeeperJobs();
}

int ZooObjectZ(const TZooObjectData& def, float curY) {
  const std::string& c = def.Category;
  int z;
  // Morale and water sit on layer 50; habitat, shelter and guest-spawn objects sort by row plus
  // 99, everything else by row plus 72, so curY 100 gives 132 + 99 = 231 for a habitat.
  if (c == "Morale" || c == "Water")
    z = 50;
  else if (c == "Habitat" || c == "Shelter" || def.ObjectType == otGuestSpawn)
    z = RoundHalfEven(curY + 32) + 99;
  else
    z = RoundHalfEven(curY + 32) + 72;
  // Wide objects move forward by 20 per cell of width, so RoomW 3 adds 60; food, dump and pathway
  // categories then override all of this with the fixed layers 51 and 48.
  if (def.RoomW > 1) z += 20 * def.RoomW;
  if (c == "Food" || c == "Dump") z = 51;
  if (c == "Pathways") z = 48;
  return z;
}

void DiscardZooObjectPoints() {
  if (!ZooObjectList) return;
  // Points are zeroed rather than collected, so the destructors that follow book nothing.
  for (TZooObject* o : ZooObjectList->Items()) o->properties.collectedPoints = 0;
}

void ClearZooObjectLists() {
  // The lists are emptied without freeing; the move index and the selection and hover pointers are
  // reset because they refer to objects of the zoo being dropped.
  for (TZooObjectList* list : {ZooObjectList, PathwayList, WaterList, CageFoodList, DungList})
    if (list) list->Clear();
  MovingZooObject = -1;
  SelectedZooObject = nullptr;
  HoverZooObject = nullptr;
}

void RebuildZooObjectLinks() {
  // The sub-lists start empty, so objects already in them are not added a second time.
  for (TZooObjectList* list : {PathwayList, WaterList, CageFoodList, DungList})
    if (list) list->Clear();
  if (!ZooObjectList) return;
  for (TZooObject* o : ZooObjectList->Items()) {
    if (TZooObjectList* list = ZooObjectSubList(o->properties.objType)) list->Add(o);
    // Dung lies about on a cell without taking it.
    if (o->properties.objType == kObjTypeDung) continue;
    const int x = o->properties.mapX, y = o->properties.mapY;
    if (!IsMapCell(x, y)) continue;
    TMap& anchor = ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
    anchor.ZooObject = o;
    // Footprint links are set only when the anchor lies outside every cage (cageID -1); inside a
    // cage only the anchor is linked.
    if (anchor.properties.cageID == -1) ForFootprint(o, [&](TMap& cell) { cell.altZooObject = o; });
  }
}

int64_t ZooObjectPoints() {
  // An int64_t sum keeps the int32 points of many objects from overflowing.
  int64_t sum = 0;
  if (ZooObjectList)
    for (const TZooObject* o : ZooObjectList->Items()) sum += o->properties.collectedPoints;
  return sum;
}

void CollectAllZooObjectPoints() {
  if (!ZooObjectList) return;
  // Each object with positive points books them as income and spawns its money effect.
  for (TZooObject* o : ZooObjectList->Items()) o->CollectPoints();
}
