#include "world/placement.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/random.h"
#include "core/week_stats.h"
#include "core/zoo_hooks.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/zoo_object.h"
#include "world/cage_construction.h"
#include "world/map_object.h"
#include "world/pathways.h"

TPlacementHooks PlacementHooks;

namespace {

const TZooObjectData* Def(int num) {
  if (num < 0 || num >= static_cast<int>(ZooObjectDefs.size())) return nullptr;
  return &ZooObjectDefs[static_cast<size_t>(num)];
}

TMap& Cell(int x, int y) {
  return ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

void Sound(const std::string& fileName) {
  if (ConstructionHooks.playSound) ConstructionHooks.playSound(fileName);
}

void RefreshOverlays() {
  if (ConstructionHooks.refreshOverlays) ConstructionHooks.refreshOverlays();
}

void CloseConfirmation() {
  if (ConstructionHooks.closeConfirmation) ConstructionHooks.closeConfirmation();
}

void RecomputeHabitats() {
  if (CageHooks.recomputeHabitats) CageHooks.recomputeHabitats();
}

// Categories whose objects stand inside cages.
bool InCageCategory(const std::string& c) {
  return c == "Habitat" || c == "Food" || c == "Shelter" || c == "Morale";
}

// The fence piece standing on a cell, nullptr when none.
const TMapObject* FencePiece(int x, int y) {
  if (!IsMapCell(x, y)) return nullptr;
  const TMapObject* o = Cell(x, y).MapObject;
  return o && o->properties.objType == kMapObjectFence ? o : nullptr;
}

std::string MainFenceImage() {
  const TZooObjectData* fence = Def(MainFenceNum);
  return fence ? ZooObjectImage(MainFenceNum, fence->FileName) : std::string();
}

// Expense kind of a purchase by category.
int ExpenseKind(const std::string& c) {
  if (c == "Pathways") return ekRoads;
  if (c == "Vendors") return ekVendors;
  if (c == "Scenery Items") return ekDecorations;
  if (c == "Facilities") return ekZooBuildings;
  if (c == "Habitat" || c == "Shelter" || c == "Morale" || c == "Water") return ekCageBuild;
  if (c == "Food") return ekFood;
  return ekAnimalBuy;
}

double RealNow() {
  if (PlacementHooks.realTime) return PlacementHooks.realTime();
  using namespace std::chrono;
  const double unixDays =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() / 86400000.0;
  return unixDays + 25569.0;  // 1970-01-01 as a TDateTime
}

void ResetMarkers() {
  if (PlacementHooks.resetMarkers) PlacementHooks.resetMarkers();
}

void EndMove() {
  MovingZooObject = -1;
  TargetCellX = TargetCellY = -1;
  MoveGrabbed = false;
}

}  // namespace

int EntranceRotation(int ZooObjectNum, int x, int y) {
  const TZooObjectData* def = Def(ZooObjectNum);
  if (!def || def->ObjectType != otGuestSpawn) return -1;
  const std::string f = MainFenceImage();
  auto mainPiece = [&](int cx, int cy) -> const TMapObject* {
    const TMapObject* o = FencePiece(cx, cy);
    return o && !f.empty() && o->ImageName() == f ? o : nullptr;
  };
  int r = -1;
  if (mainPiece(x - 1, y) && mainPiece(x + 1, y)) {
    const int p = mainPiece(x + 1, y)->PatternIndex;
    if (p == 1) r = 2;
    if (p == 3) r = 0;
  }
  if (mainPiece(x, y - 1) && mainPiece(x, y + 1)) {
    const int p = mainPiece(x, y + 1)->PatternIndex;
    if (p == 0) r = 3;
    if (p == 2) r = 1;
  }
  return r;
}

uint8_t CanPlaceZooObject(int x, int y, int ZooObjectNum) {
  const TZooObjectData* def = Def(ZooObjectNum);
  if (!IsMapCell(x, y) || !def) return kPlaceOutsideZoo;
  const TMap& cell = Cell(x, y);
  const int cageID = cell.properties.cageID;

  uint8_t result = cell.properties.soilProp == kSoilOutside ? kPlaceOutsideZoo : kPlaceOk;
  if (cageID == -1) {
    // The footprint must be free (and on the map).
    for (int i = 0; i < std::max(1, def->RoomW) && result != kPlaceBlocked; ++i)
      for (int j = 0; j < std::max(1, def->RoomH); ++j)
        if (!IsMapCell(x + i, y + j) || Cell(x + i, y + j).properties.occupied) {
          result = kPlaceBlocked;
          break;
        }
  }
  if (result == kPlaceOk && cell.ZooObject) {
    // The object being moved does not block its own cell.
    const TZooObject* moving =
        MovingZooObject >= 0 && ZooObjectList ? ZooObjectList->GetItem(MovingZooObject) : nullptr;
    if (!(moving && cell.ZooObject == moving && !moving->Visible)) result = kPlaceBlocked;
  }

  uint8_t status;
  if (InCageCategory(def->Category))
    status = cageID == -1 ? uint8_t{kPlaceNeedsCage} : result;
  else
    status = cageID == -1 ? result : uint8_t{kPlaceNotInCage};
  if (def->Category != "Pathways")
    if (const TMapObject* piece = FencePiece(x, y);
        piece && (piece->PatternIndex == 6 || piece->PatternIndex == 7))
      status = kPlaceBlocked;

  if (def->ObjectType == otGuestSpawn) {
    const TMapObject* piece = FencePiece(x, y);
    if (!piece) return kPlaceEntranceOffFence;
    const int r = EntranceRotation(ZooObjectNum, x, y);
    if (r == -1) return kPlaceEntranceOffFence;
    if (piece->ImageName() == MainFenceImage()) status = kPlaceOk;
    // A gate needs straight fence on both sides.
    auto bent = [](int cx, int cy) {
      const TMapObject* o = FencePiece(cx, cy);
      return o && o->PatternIndex > 3;
    };
    if ((r == 0 || r == 2) && (bent(x + 1, y) || bent(x - 1, y))) status = kPlaceBlocked;
    if ((r == 1 || r == 3) && (bent(x, y + 1) || bent(x, y - 1))) status = kPlaceBlocked;
  }
  return status;
}

void ConfirmBuyObject() {
  const TZooObjectData* def = Def(PlaceObjectNum);
  if (TargetCellX < 0 || TargetCellY < 0 || !IsMapCell(TargetCellX, TargetCellY) || !def || !ZooObjectList) {
    return;
  }
  const int tx = TargetCellX, ty = TargetCellY;
  auto finish = [] {
    if (PlacementHooks.refreshBuyPanel) PlacementHooks.refreshBuyPanel();
    RefreshOverlays();
    TargetCellX = TargetCellY = -1;
    CloseConfirmation();
  };

  // Entrances are gates in the fence: no zoo object, no charge, no message.
  if (def->ObjectType == otGuestSpawn) {
    if (MapObjectList) MapObjectList->putGate(tx, ty, PlaceObjectNum, PlaceRotation);
    finish();
    return;
  }

  const bool food = def->Category == "Food";
  // Food is paid for by the keepers who fill it; everything else now. The map
  // input checked the money, but a purchase that cannot be paid puts nothing.
  if (!food && !CanAfford(def->Price)) {
    finish();
    return;
  }

  const int index =
      ZooObjectList->PutZooObject(TileCentreWorldX(tx, ty) - ViewX, TileCentreWorldY(tx, ty) - ViewY,
                                  Cell(tx, ty).ZooObject, PlaceObjectNum, PlaceRotation, true, true);
  TZooObject* object = ZooObjectList->GetItem(index);
  if (!object) {
    finish();
    return;
  }
  if (!food) Spend(def->Price, ExpenseKind(def->Category));

  std::string sound = def->placeSound;
  if (sound.empty()) {
    if (!food && (def->Category == "Facilities" || def->Category == "Vendors"))
      sound = "Building.wav";
    else if (!food && def->Category == "Pathways")
      sound = "Road.wav";
    else
      sound = "Put_Other.wav";
  }
  Sound("DATA/sound/" + sound);

  if (food) {
    SetZooObjectType(object, kObjTypeCageFood);
    const int cx = IsMapCell(ClickCellX, ClickCellY) ? ClickCellX : tx;
    const int cy = IsMapCell(ClickCellX, ClickCellY) ? ClickCellY : ty;
    if (CageList)
      if (TCage* cage = CageList->Find(Cell(cx, cy).properties.cageID)) cage->SetFeedingAmount();
  }
  if (def->Category == "Pathways") {
    SetZooObjectType(object, kObjTypePathway);
    UpdatePathways();
  }
  if (PlacementHooks.refreshBuyPanel) PlacementHooks.refreshBuyPanel();

  TInfoLineRequest line;
  line.target = object;
  line.imageName = object->ImageName();
  line.imageIndex = object->PatternIndex;
  line.infoType = 2;
  line.text[1] = "[" + def->Name + "]";
  line.text[3] = std::to_string(def->Price);
  if (food) {
    line.text[0] = "[MESSAGE food buy]";
    line.text[2] = "[HINT BUY GUI food price]";
  } else {
    line.text[0] = "[MESSAGE zoo object buy]";
    const std::string& c = def->Category;
    line.text[2] = (c == "Habitat" || c == "Shelter" || c == "Morale" || c == "Water")
                       ? "[HINT BUY GUI habitat price]"
                       : "[HINT BUY GUI zoo object price]";
  }
  if (ConstructionHooks.addInfoLine) ConstructionHooks.addInfoLine(line);

  RefreshOverlays();
  TargetCellX = TargetCellY = -1;
  CloseConfirmation();
}

void StartMoveZooObject(int index) {
  TZooObject* object = ZooObjectList ? ZooObjectList->GetItem(index) : nullptr;
  if (!object) return;
  MovingZooObject = index;
  object->Visible = false;
  const int x = object->properties.mapX, y = object->properties.mapY;
  if (IsMapCell(x, y) && Cell(x, y).properties.cageID == -1) ClearFootprint(object);
  if (ZooHooks.closeObjectPanels) ZooHooks.closeObjectPanels(object);
  Sound("DATA/sound/Put_Up.wav");
  const TZooObjectData* def = object->Def();
  if (def && def->Category == "Vendors") {
    MarkerBlinkStart = RealNow();
    MarkerAlpha = 200;
  }
}

void ConfirmMoveZooObject() {
  TZooObject* object =
      MovingZooObject >= 0 && ZooObjectList ? ZooObjectList->GetItem(MovingZooObject) : nullptr;
  if (!object || TargetCellX < 0 || TargetCellY < 0 || !IsMapCell(TargetCellX, TargetCellY)) {
    if (object) object->Visible = true;
    return;
  }
  ResetMarkers();
  Sound("DATA/sound/Put_Down.wav");

  const int ox = object->properties.mapX, oy = object->properties.mapY;
  const int nx = TargetCellX, ny = TargetCellY;
  // The old footprint goes (it was lifted when the move started), the old
  // anchor lets go, and the object settles on the new cell.
  ClearFootprint(object);
  if (IsMapCell(ox, oy)) {
    TMap& old = Cell(ox, oy);
    if (old.ZooObject == object) old.ZooObject = nullptr;
    if (old.altZooObject == object) old.altZooObject = nullptr;
    old.properties.occupied = 0;
  }
  TZooObjectProperties& p = object->properties;
  p.mapX = nx;
  p.mapY = ny;
  p.curX = static_cast<float>(TileCentreWorldX(nx, ny));
  p.curY = static_cast<float>(TileCentreWorldY(nx, ny));
  const TZooObjectData* def = object->Def();
  object->X = p.curX + static_cast<float>(def ? def->modX : 0);
  object->Y = p.curY + static_cast<float>(def ? def->modY : 0);
  if (def) object->SetZ(ZooObjectZ(*def, p.curY));
  Cell(nx, ny).ZooObject = object;
  if (Cell(nx, ny).properties.cageID == -1) MarkFootprint(object);

  RecomputeHabitats();
  object->Visible = true;
  object->DoMove(1.0f);
  if (CageList)
    for (int i = 0; i < CageList->Count(); ++i) CageList->GetItem(i)->SetFeedingAmount();
  if (object->properties.objType == kObjTypePathway) UpdatePathways();

  EndMove();
  CloseConfirmation();
}

void ConfirmMoveZooObjectNo() {
  TZooObject* object =
      MovingZooObject >= 0 && ZooObjectList ? ZooObjectList->GetItem(MovingZooObject) : nullptr;
  if (object) {
    object->Visible = true;
    ResetMarkers();
    const int x = object->properties.mapX, y = object->properties.mapY;
    if (IsMapCell(x, y) && Cell(x, y).properties.cageID == -1) MarkFootprint(object);
    Sound("DATA/sound/Put_Down.wav");
  }
  EndMove();
  RefreshOverlays();
  CloseConfirmation();
}

uint8_t CanBulldozeObjects(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int64_t capacity = 0;
  if (ZooObjectList)
    for (const TZooObject* o : ZooObjectList->Items())
      if (const TZooObjectData* d = o->Def(); d && d->ObjectType == otResourceCenter) capacity += d->Points;
  bool outside = false;
  for (int x = std::max(0, x1); x <= std::min(MapWidth() - 1, x2); ++x) {
    for (int y = std::max(0, y1); y <= std::min(MapHeight() - 1, y2); ++y) {
      const TMap& cell = Cell(x, y);
      if (!cell.ZooObject) continue;
      if (const TZooObjectData* d = cell.ZooObject->Def(); d && d->ObjectType == otResourceCenter)
        capacity -= d->Points;
      if (cell.properties.soilProp == kSoilOutside) outside = true;
    }
  }
  const int keepers = ZooHooks.keeperCount ? ZooHooks.keeperCount() : 0;
  if (capacity < keepers) return 2;
  return outside ? 1 : 0;
}

void ConfirmBuldozerZooObject() {
  if (PlacementHooks.closeSelectedDisplays) PlacementHooks.closeSelectedDisplays();
  if (!ZooMap.empty()) {
    const TCellRect r = ClampedActionRect();
    Sound("DATA/sound/Bulldozerv2.wav");
    for (int x = r.x1; x <= r.x2; ++x) {
      for (int y = r.y1; y <= r.y2; ++y) {
        TMap& cell = Cell(x, y);
        TZooObject* object = cell.ZooObject;
        if (!object) continue;
        const int num = object->properties.ZooObjectNum;
        if (num == MainEntranceNum || num == MainFenceNum) continue;
        const TZooObjectData* def = object->Def();
        // An entrance hid the fence piece it stands in.
        if (def && def->ObjectType == otGuestSpawn && cell.MapObject) cell.MapObject->Visible = true;
        RemoveZooObject(object);
        cell.ZooObject = nullptr;
        cell.properties.soilProp = kSoilZoo;
      }
    }
    UpdatePathways();
    UpdateCageWater();
    RefreshOverlays();
    BackgroundDirty = true;
    TInfoLineRequest line;
    line.infoType = 5;
    line.text[0] = "[MESSAGE buldozer object]";
    if (ConstructionHooks.addInfoLine) ConstructionHooks.addInfoLine(line);
  }
  TargetCellX = TargetCellY = -1;
  RecomputeHabitats();
  CloseConfirmation();
}

void InstallZooObjectHooks() {
  ConstructionHooks.zooObjectNum = [](const TZooObject* o) { return o ? o->properties.ZooObjectNum : -1; };
  ConstructionHooks.removeZooObject = [](TZooObject* o) { RemoveZooObject(o); };
  ConstructionHooks.isDung = [](const TZooObject* o) { return o && o->properties.objType == kObjTypeDung; };
  ConstructionHooks.putWater = [](int x, int y) -> TZooObject* {
    if (!ZooObjectList || !IsMapCell(x, y)) return nullptr;
    const int index =
        ZooObjectList->PutZooObject(TileCentreWorldX(x, y) - ViewX, TileCentreWorldY(x, y) - ViewY,
                                    Cell(x, y).ZooObject, WaterNum, 2, true, true);
    TZooObject* water = ZooObjectList->GetItem(index);
    if (!water) return nullptr;
    SetZooObjectType(water, kObjTypeWater);
    const TZooObjectData* def = water->Def();
    water->PatternIndex = (def ? def->ImageStart : 0) + Random(4);
    if (PlacementHooks.waterViewOn && PlacementHooks.waterViewOn()) water->Visible = false;
    return water;
  };
  ConstructionHooks.waterCells = [](std::vector<std::pair<int, int>>& cells) {
    if (!WaterList) return;
    // int{...} copies: emplacing the packed fields would bind references to them.
    for (const TZooObject* o : WaterList->Items()) cells.emplace_back(int{o->properties.mapX}, int{o->properties.mapY});
  };
  ZooHooks.orientEntrance = [](int num, int x, int y) {
    const int r = EntranceRotation(num, x, y);
    if (r >= 0 && IsMapCell(x, y) && Cell(x, y).MapObject) Cell(x, y).MapObject->Visible = false;
    return r;
  };
  // The cages read their food places and dung from the sub-lists.
  CageHooks.cageFood = [](std::vector<TCageFoodRef>& out) {
    if (!CageFoodList) return;
    for (TZooObject* o : CageFoodList->Items()) {
      TCageFoodRef ref;
      ref.zooObjectNum = o->properties.ZooObjectNum;
      ref.uniqueName = o->properties.UniqueName.Get();
      ref.mapX = o->properties.mapX;
      ref.mapY = o->properties.mapY;
      // The record is packed: the fields are reached through its bytes.
      auto* bytes = reinterpret_cast<char*>(&o->properties);
      ref.foodAmount = reinterpret_cast<float*>(bytes + offsetof(TZooObjectProperties, FoodAmount));
      ref.foodAmountMax = reinterpret_cast<float*>(bytes + offsetof(TZooObjectProperties, FoodAmountMax));
      out.push_back(ref);
    }
  };
  CageHooks.dung = [](std::vector<TCageDungRef>& out) {
    if (!DungList) return;
    for (const TZooObject* o : DungList->Items())
      out.push_back(TCageDungRef{o->properties.ZooObjectNum, o->properties.mapX, o->properties.mapY});
  };
  ZooHooks.retilePathways = [] { UpdatePathways(); };
  EconomyHooks.zooObjectPoints = [] { return ZooObjectPoints(); };
}
