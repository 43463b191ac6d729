/*
 * Decides whether a zoo object may stand on a cell and carries out buying, moving and bulldozing
 * objects on the zoo map. CanPlaceZooObject folds the cell's soil, a free footprint, cage
 * membership, corner fence and, for entrances, the surrounding fence into one status code.
 * PlanZooObject adds the money test, and PlaceZooObject runs the plan again before it buys. A move
 * runs StartMoveZooObject first, then MoveZooObject or CancelZooObjectMove; all three share the
 * global MovingZooObject index and the hidden object's lifted footprint. Bulldozing is first
 * tested by CanBulldozeObjects against keeper room and outside cells, then removes the objects in
 * the rectangle and refreshes pathways, cage water and habitats.
 */
#include "world/placement.h"

#include <algorithm>
#include <cstddef>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/random.h"
#include "core/datetime.h"
#include "core/week_stats.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/keeper.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"
#include "world/cage_construction.h"
#include "world/map_object.h"
#include "world/pathways.h"
#include "world/player_actions.h"
#include "world/world_notify.h"

namespace {

// Definition of object number num, or nullptr when num lies outside ZooObjectDefs; every caller
// treats nullptr as "nothing to place".
const TZooObjectData* Def(int num) {
  if (num < 0 || num >= static_cast<int>(ZooObjectDefs.size())) return nullptr;
  return &ZooObjectDefs[static_cast<size_t>(num)];
}

// Indexes ZooMap column x, row y with no range check, so the cell must be on the map.
TMap& Cell(int x, int y) {
  return ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

void Sound(const std::string& fileName) {
  SimNotify().Sound(fileName);
}

// A nonzero code is what makes TActionResult::Done false; the message is the key the game shows.
TActionResult Refused(uint8_t code, const std::string& message) {
  return TActionResult{code, message};
}

// Categories whose objects stand inside cages.
bool InCageCategory(const std::string& c) {
  return c == "Habitat" || c == "Food" || c == "Shelter" || c == "Morale";
}

const TMapObject* FencePiece(int x, int y) {
  return FencePieceOn(x, y);
}

// Empty when MainFenceNum names no definition; EntranceRotation then finds no main piece at all.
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
  // Every category not matched above, animals included, is booked as an animal purchase.
  return ekAnimalBuy;
}

// Clears the shared move state; MovingObject then yields nullptr, so a second put-down or cancel
// is refused or does nothing.
void EndMove() {
  MovingZooObject = -1;
  MoveGrabbed = false;
}

TZooObject* MovingObject() {
  return MovingZooObject >= 0 && ZooObjectList ? ZooObjectList->GetItem(MovingZooObject) : nullptr;
}

}  // namespace

// Only fence pieces whose picture is the main fence's count. Left and right main pieces set the
// rotation from the right piece's pattern: 1 gives 2, 3 gives 0. Above and below main pieces set
// it from the lower piece's pattern: 0 gives 3, 2 gives 1. The second test runs last, so it wins
// when both axes match. Example: right pattern 3 gives 0, and a lower pattern 2 then makes it 1.
// Other patterns leave -1 unless the other axis sets a value.
int EntranceRotation(int ZooObjectNum, int x, int y) {
  const TZooObjectData* def = Def(ZooObjectNum);
  if (!def || def->ObjectType != otGuestSpawn) return -1;
  const std::string f = MainFenceImage();
  auto mainPiece = [&](int cx, int cy) -> const TMapObject* {
    const TMapObject* o = FencePiece(cx, cy);
    // A non-empty f is required, so without a main fence definition no neighbour qualifies.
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

  // Outside soil starts as kPlaceOutsideZoo. The footprint test below runs only on cells in no
  // cage, and it can still turn the result into kPlaceBlocked.
  uint8_t result = cell.properties.soilProp == kSoilOutside ? kPlaceOutsideZoo : kPlaceOk;
  // The footprint covers RoomW by RoomH cells from (x, y), at least 1 by 1. Example: RoomW 2 and
  // RoomH 3 test x..x+1 by y..y+2, and any cell off the map or occupied blocks the place.
  if (cageID == -1) {
    // The footprint must be free (and on the map).
    for (int i = 0; i < std::max(1, def->RoomW) && result != kPlaceBlocked; ++i)
      for (int j = 0; j < std::max(1, def->RoomH); ++j)
        if (!IsMapCell(x + i, y + j) || Cell(x + i, y + j).properties.occupied) {
          result = kPlaceBlocked;
          break;
        }
  }
  // Applies inside cages too. An anchored object blocks the cell unless it is the hidden object
  // being moved, which leaves its own anchor cell open.
  if (result == kPlaceOk && cell.ZooObject) {
    // The object being moved does not block its own cell.
    const TZooObject* moving =
        MovingZooObject >= 0 && ZooObjectList ? ZooObjectList->GetItem(MovingZooObject) : nullptr;
    if (!(moving && cell.ZooObject == moving && !moving->Visible)) result = kPlaceBlocked;
  }

  // In-cage categories need a cage and then keep result; a cell outside cages gives
  // kPlaceNeedsCage even when the soil was outside. All other categories keep result only outside
  // cages.
  uint8_t status;
  if (InCageCategory(def->Category))
    status = cageID == -1 ? uint8_t{kPlaceNeedsCage} : result;
  else
    status = cageID == -1 ? result : uint8_t{kPlaceNotInCage};
  // A corner fence piece blocks everything except pathways.
  if (def->Category != "Pathways")
    if (CornerFenceOn(x, y)) status = kPlaceBlocked;

  // Entrances must stand on a fence piece and have a rotation. A main fence piece under them
  // resets status to Ok, overriding earlier blocks such as an occupied cell or a corner. Bent
  // neighbours (pattern above 3) along the gate's axis then block it again: rotations 0 and 2 look
  // left and right, 1 and 3 look up and down.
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

// The side-effect-free tests: map input uses them to choose between refusal and confirmation, and
// PlaceZooObject repeats them. The refusal message key embeds the numeric status code.
TActionResult PlanZooObject(int zooObjectNum, int x, int y) {
  const TZooObjectData* def = Def(zooObjectNum);
  if (!def || !ZooObjectList || !IsMapCell(x, y)) return Refused(kRefusedNothing, "");
  const uint8_t code = CanPlaceZooObject(x, y, zooObjectNum);
  if (code != kPlaceOk) return Refused(code, "[MESSAGE zoo object put " + std::to_string(code) + "]");
  // Food is paid for by the keepers who fill it, but the place itself must be affordable.
  if (!CanAfford(def->Price)) return Refused(kRefusedMoney, "[MESSAGE not enought money to buy item]");
  return {};
}

TActionResult PlaceZooObject(int zooObjectNum, int tx, int ty, int rotation) {
  // Repeated because the zoo may have changed while the confirmation was open.
  TActionResult check = PlanZooObject(zooObjectNum, tx, ty);
  if (!check.Done()) return check;
  const TZooObjectData* def = Def(zooObjectNum);

  // Entrances are gates in the fence: no zoo object, no charge, no message.
  if (def->ObjectType == otGuestSpawn) {
    // Entrances go into the map object list as gates. No zoo object is made and nothing is
    // charged.
    if (MapObjectList) MapObjectList->putGate(tx, ty, zooObjectNum, rotation);
    WorldNotify().BuyPanelChanged();
    WorldNotify().OverlaysChanged();
    return {};
  }

  const bool food = def->Category == "Food";
  // The position passed is the tile centre minus the view offset, and the cell's current anchored
  // object is handed along.
  const int index =
      ZooObjectList->PutZooObject(TileCentreWorldX(tx, ty) - ViewX, TileCentreWorldY(tx, ty) - ViewY,
                                  Cell(tx, ty).ZooObject, zooObjectNum, rotation, true, true);
  TZooObject* object = ZooObjectList->GetItem(index);
  // The charge comes after this test, so a put that yields no object costs nothing.
  if (!object) return Refused(kRefusedNothing, "");
  // Food places are not charged here, although PlanZooObject still needed the price to be
  // affordable.
  if (!food) Spend(def->Price, ExpenseKind(def->Category));

  // The definition's own placeSound wins. Otherwise facilities and vendors use the building sound,
  // pathways the road sound, and food and everything else Put_Other.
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

  // A new food place changes the cage's feeding amount, so only the cage under the anchor cell is
  // recomputed.
  if (food) {
    SetZooObjectType(object, kObjTypeCageFood);
    if (CageList)
      if (TCage* cage = CageList->Find(Cell(tx, ty).properties.cageID)) cage->SetFeedingAmount();
  }
  // The type is set first so UpdatePathways counts this tile; retiling every pathway lets the
  // neighbours join to it.
  if (def->Category == "Pathways") {
    SetZooObjectType(object, kObjTypePathway);
    UpdatePathways();
  }
  WorldNotify().BuyPanelChanged();

  // Slot 0 holds the message, 1 the bracketed name, 2 the price hint and 3 the price. Water counts
  // as habitat for the hint.
  TInfoLineRequest line;
  line.targetKind = TInfoTarget::ZooObject;
  line.targetID = object->properties.ID;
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
  SimNotify().InfoLine(line);
  WorldNotify().OverlaysChanged();
  return {};
}

// Hides the object and, only outside cages, clears its footprint. This mirrors CanPlaceZooObject,
// which tests footprints only outside cages, so the object does not block its own new place.
// Vendors also start the marker blink at alpha 200.
void StartMoveZooObject(int index) {
  TZooObject* object = ZooObjectList ? ZooObjectList->GetItem(index) : nullptr;
  if (!object) return;
  MovingZooObject = index;
  object->Visible = false;
  const int x = object->properties.mapX, y = object->properties.mapY;
  if (IsMapCell(x, y) && Cell(x, y).properties.cageID == -1) ClearFootprint(object);
  SimNotify().CloseZooObjectPanels(object->properties.ID);
  SimNotify().SoundOnSlot("DATA/sound/Put_Up.wav", 2);
  const TZooObjectData* def = object->Def();
  if (def && def->Category == "Vendors") {
    MarkerBlinkStart = RealTimeNow();
    MarkerAlpha = 200;
  }
}

// The test runs while the object is still hidden, so its old anchor cell does not block it. Only
// after that does the old cell let go and the new cell take the object, footprint and index.
TActionResult MoveZooObject(int nx, int ny) {
  TZooObject* object = MovingObject();
  if (!object) return Refused(kRefusedNoMove, "");
  if (!IsMapCell(nx, ny)) return Refused(kPlaceOutsideZoo, "[MESSAGE zoo object put 1]");
  const uint8_t code = CanPlaceZooObject(nx, ny, object->properties.ZooObjectNum);
  if (code != kPlaceOk) return Refused(code, "[MESSAGE zoo object put " + std::to_string(code) + "]");
  WorldNotify().MarkersReset();
  SimNotify().SoundOnSlot("DATA/sound/Put_Down.wav", 2);

  const int ox = object->properties.mapX, oy = object->properties.mapY;
  // The old footprint goes (it was lifted when the move started), the old
  // anchor lets go, and the object settles on the new cell.
  ClearFootprint(object);
  // The old anchor cell is freed whether the object was linked there as ZooObject or as
  // altZooObject.
  if (IsMapCell(ox, oy)) {
    TMap& old = Cell(ox, oy);
    if (old.ZooObject == object) old.ZooObject = nullptr;
    if (old.altZooObject == object) old.altZooObject = nullptr;
    old.properties.occupied = 0;
  }
  TZooObjectProperties& p = object->properties;
  p.mapX = nx;
  p.mapY = ny;
  // curX and curY are the new tile centre in world coordinates; X and Y add the definition's modX
  // and modY, and Z comes from the definition and curY.
  p.curX = static_cast<float>(TileCentreWorldX(nx, ny));
  p.curY = static_cast<float>(TileCentreWorldY(nx, ny));
  const TZooObjectData* def = object->Def();
  object->X = p.curX + static_cast<float>(def ? def->modX : 0);
  object->Y = p.curY + static_cast<float>(def ? def->modY : 0);
  if (def) object->SetZ(ZooObjectZ(*def, p.curY));
  Cell(nx, ny).ZooObject = object;
  if (Cell(nx, ny).properties.cageID == -1) MarkFootprint(object);
  // Reindexed only after mapX, mapY and the position have changed.
  if (ZooObjectList) ZooObjectList->Reindex(object);

  // The object may have left one cage and entered another, so habitats and every cage's feeding
  // amount are recomputed rather than just the two cages involved.
  RecomputeHabitats();
  object->Visible = true;
  object->DoMove(1.0f);
  if (CageList)
    for (int i = 0; i < CageList->Count(); ++i) CageList->GetItem(i)->SetFeedingAmount();
  if (object->properties.objType == kObjTypePathway) UpdatePathways();
  // A keeper filling the food place on its old cell has lost its work there.
  if (object->properties.objType == kObjTypeCageFood) EndLostKeeperJobs();

  // Clears the move only on success; a refused put-down above leaves the object lifted for another
  // try.
  EndMove();
  return {};
}

// Shows the object again and restores its footprint only outside cages, mirroring
// StartMoveZooObject; the position is untouched. EndMove and the overlay refresh run even when
// nothing was moving.
void CancelZooObjectMove() {
  if (TZooObject* object = MovingObject()) {
    object->Visible = true;
    WorldNotify().MarkersReset();
    const int x = object->properties.mapX, y = object->properties.mapY;
    if (IsMapCell(x, y) && Cell(x, y).properties.cageID == -1) MarkFootprint(object);
    SimNotify().SoundOnSlot("DATA/sound/Put_Down.wav", 2);
  }
  EndMove();
  WorldNotify().OverlaysChanged();
}

// Corners are put in order and clamped to the map. Each cell whose anchored object is a resource
// centre takes its Points off KeeperCapacity; if the rest falls below KeeperCount the answer is 2,
// which outranks 1. Example: capacity 10, one centre of 4 points in the rectangle and 7 keepers
// gives 6 < 7, so 2. Only cells holding an object can report outside soil.
uint8_t CanBulldozeObjects(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int64_t capacity = KeeperCapacity();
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
  if (capacity < KeeperCount()) return 2;
  return outside ? 1 : 0;
}

// An empty map is refused outright; otherwise codes 1 and 2 go into the message key.
TActionResult PlanBulldozeZooObjects(const TCellRect& r) {
  if (ZooMap.empty()) return Refused(kRefusedNothing, "");
  const uint8_t code = CanBulldozeObjects(r.x1, r.y1, r.x2, r.y2);
  if (code != 0) return Refused(code, "[MESSAGE buldozer objects " + std::to_string(code) + "]");
  return {};
}

// Loops over r as given, so it relies on the order TCellRect requires (x1 <= x2, y1 <= y2).
TActionResult BulldozeZooObjects(const TCellRect& r) {
  TActionResult check = PlanBulldozeZooObjects(r);
  if (!check.Done()) return check;
  WorldNotify().CloseSelectedDisplays();
  Sound("DATA/sound/Bulldozerv2.wav");
  for (int x = r.x1; x <= r.x2; ++x) {
    for (int y = r.y1; y <= r.y2; ++y) {
      TMap& cell = Cell(x, y);
      TZooObject* object = cell.ZooObject;
      if (!object) continue;
      const int num = object->properties.ZooObjectNum;
      // The main entrance and main fence stay; every other anchored object goes and its cell's
      // soil becomes zoo soil.
      if (num == MainEntranceNum || num == MainFenceNum) continue;
      const TZooObjectData* def = object->Def();
      // An entrance hid the fence piece it stands in.
      if (def && def->ObjectType == otGuestSpawn && cell.MapObject) cell.MapObject->Visible = true;
      RemoveZooObject(object);
      cell.ZooObject = nullptr;
      cell.properties.soilProp = kSoilZoo;
    }
  }
  // These refreshes run once after the whole rectangle instead of once per removed object.
  UpdatePathways();
  UpdateCageWater();
  WorldNotify().OverlaysChanged();
  BackgroundDirty = true;
  TInfoLineRequest line;
  line.infoType = 5;
  line.text[0] = "[MESSAGE buldozer object]";
  SimNotify().InfoLine(line);
  RecomputeHabitats();
  return {};
}
