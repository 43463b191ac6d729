// The zoo object list's index: objects by kind and by the cage of their anchor
// cell.
#include <algorithm>

#include "core/definitions.h"
#include "core/map.h"
#include "sim/path_grid.h"
#include "sim/zoo_object.h"

namespace {

// Shared empty list handed back by OfKind and InCage when there is nothing to return, so callers
// always get a reference to a live vector and never a dangling one.
const std::vector<TZooObject*> kNone;

// Removes only the first match met from the back and keeps the order of the rest; a pointer that
// is not in the vector leaves it unchanged.
void Erase(std::vector<TZooObject*>& v, const TZooObject* object) {
  // From the back: the objects removed most often (dung, a plant that died)
  // are usually among the recent ones.
  for (size_t i = v.size(); i-- > 0;)
    if (v[i] == object) {
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

}  // namespace

// Out-of-range numbers give Other. The forest number is tested before the object type, and the
// three object types before the category string, so the earliest match wins. Example: a definition
// of type otResourceCenter with category "Food" comes out ResourceCentre, not Food. A category not
// listed falls to Other.
TObjectKind ObjectKindOf(int zooObjectNum) {
  if (zooObjectNum < 0 || zooObjectNum >= static_cast<int>(ZooObjectDefs.size())) return TObjectKind::Other;
  if (zooObjectNum == ForestNum) return TObjectKind::Forest;
  const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(zooObjectNum)];
  switch (d.ObjectType) {
    case otResearchBuilding:
      return TObjectKind::ResearchBuilding;
    case otResourceCenter:
      return TObjectKind::ResourceCentre;
    case otVisitorCenter:
      return TObjectKind::VisitorCentre;
    default:
      break;
  }
  const std::string& c = d.Category;
  if (c == "Pathways") return TObjectKind::Pathway;
  if (c == "Water") return TObjectKind::Water;
  if (c == "Food") return TObjectKind::Food;
  if (c == "Dump") return TObjectKind::Dung;
  if (c == "Habitat") return TObjectKind::Habitat;
  if (c == "Shelter") return TObjectKind::Shelter;
  if (c == "Morale") return TObjectKind::Morale;
  if (c == "Vendors") return TObjectKind::Vendor;
  if (c == "Scenery Items") return TObjectKind::Scenery;
  if (c == "Facilities") return TObjectKind::Facility;
  if (c == "Fences") return TObjectKind::Fence;
  return TObjectKind::Other;
}

// The Forest, Food, Water and Dung kinds are ruled out first, whatever their type. Only then does
// the ObjectType decide: an otFood definition in category "Food" gives false, while an otFood
// definition in category "Vendors" gives true.
bool GuestsLookFor(int zooObjectNum) {
  if (zooObjectNum < 0 || zooObjectNum >= static_cast<int>(ZooObjectDefs.size())) return false;
  switch (ObjectKindOf(zooObjectNum)) {
    case TObjectKind::Forest:
    case TObjectKind::Food:
    case TObjectKind::Water:
    case TObjectKind::Dung:
      return false;  // the trees round the zoo and what stands in the cages
    default:
      break;
  }
  switch (ZooObjectDefs[static_cast<size_t>(zooObjectNum)].ObjectType) {
    case otSee:
    case otFood:
    case otWater:
    case otGift:
    case otToilet:
    case otVisitorCenter:
    case otTrash:
      return true;
    default:
      return false;
  }
}

// Gives -1 for a null object or an anchor off the map; otherwise it gives the anchor cell's cageID
// as stored, which is itself -1 for a cell in no cage.
int ZooObjectCage(const TZooObject* object) {
  if (!object) return -1;
  const int x = object->properties.mapX, y = object->properties.mapY;
  if (!IsMapCell(x, y)) return -1;
  return ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)].properties.cageID;
}

// A kind past the end of fByKind gets the empty list instead of an out-of-range index.
const std::vector<TZooObject*>& TZooObjectList::OfKind(TObjectKind kind) const {
  const auto k = static_cast<size_t>(kind);
  return k < fByKind.size() ? fByKind[k] : kNone;
}

// Negative ids never have an entry, and a cage whose last object was unindexed has none either,
// because UnindexObject erases emptied lists.
const std::vector<TZooObject*>& TZooObjectList::InCage(int cageID) const {
  if (cageID < 0) return kNone;
  auto it = fByCage.find(cageID);
  return it == fByCage.end() ? kNone : it->second;
}

// Does nothing until fIndexed is set. Unindexing first means a second call moves the object to its
// new lists instead of listing it twice. The key stored in fKeys is what UnindexObject later uses
// to find the lists, so it must describe exactly where the object was pushed.
void TZooObjectList::IndexObject(TZooObject* object) {
  if (!fIndexed || !object) return;
  UnindexObject(object);
  const int num = object->properties.ZooObjectNum;
  const TIndexKey key{ObjectKindOf(num), ZooObjectCage(object), GuestsLookFor(num)};
  // Indexes fByKind without a bounds check, so it needs a slot for every kind ObjectKindOf can
  // return.
  fByKind[static_cast<size_t>(key.kind)].push_back(object);
  // An object whose anchor is in no cage (-1) goes into no cage list.
  if (key.cageID >= 0) fByCage[key.cageID].push_back(object);
  if (key.forGuests) fForGuests.push_back(object);
  if (key.kind == TObjectKind::Pathway) PathwaysChanged();
  fKeys[object] = key;
}

// Objects with no key are ignored. It works from the stored key, not the object's current state,
// so it still finds the right lists after the object's number or cell has changed.
void TZooObjectList::UnindexObject(const TZooObject* object) {
  if (!fIndexed) return;
  auto it = fKeys.find(object);
  if (it == fKeys.end()) return;
  const TIndexKey key = it->second;
  // The key was copied above, so erasing the map entry first does not invalidate it.
  fKeys.erase(it);
  Erase(fByKind[static_cast<size_t>(key.kind)], object);
  if (key.forGuests) Erase(fForGuests, object);
  if (key.kind == TObjectKind::Pathway) PathwaysChanged();
  if (key.cageID >= 0) {
    auto c = fByCage.find(key.cageID);
    if (c != fByCage.end()) {
      Erase(c->second, object);
      // Emptied cage lists are dropped, so fByCage holds only cages that have objects.
      if (c->second.empty()) fByCage.erase(c);
    }
  }
}

// Only objects that already have a key are handled; an object with none must go through
// IndexObject or RebuildIndex first. It re-indexes only when the freshly computed kind, cage or
// guest flag differs from the stored one.
void TZooObjectList::Reindex(TZooObject* object) {
  if (!fIndexed || !object || !fKeys.count(object)) return;
  const TIndexKey& key = fKeys[object];
  const int num = object->properties.ZooObjectNum;
  if (key.kind == ObjectKindOf(num) && key.cageID == ZooObjectCage(object) && key.forGuests == GuestsLookFor(num))
    return;
  IndexObject(object);
}

// Only the cage part of each key is compared here; an object with no key yet gets indexed. This is
// called after cells have changed their cageID.
void TZooObjectList::RefreshCages() {
  if (!fIndexed) return;
  for (TZooObject* o : fItems) {
    auto it = fKeys.find(o);
    if (it == fKeys.end() || it->second.cageID != ZooObjectCage(o)) IndexObject(o);
  }
}

// PathwaysChanged is called here because clearing the lists drops every pathway; every fItems
// entry is then indexed again in list order.
void TZooObjectList::RebuildIndex() {
  if (!fIndexed) return;
  for (auto& v : fByKind) v.clear();
  fByCage.clear();
  fForGuests.clear();
  PathwaysChanged();
  fKeys.clear();
  for (TZooObject* o : fItems) IndexObject(o);
}

// Reports the stored key, which can lag behind the object until Reindex or RefreshCages runs; on
// false, kind and cageID are left untouched.
bool TZooObjectList::IndexedAs(const TZooObject* object, TObjectKind& kind, int& cageID) const {
  auto it = fKeys.find(object);
  if (it == fKeys.end()) return false;
  kind = it->second.kind;
  cageID = it->second.cageID;
  return true;
}
