/*
 * Builds and removes cages and zoo grounds on the map grid, and forms water inside cages. Each
 * action pairs a Plan step, which runs the checks and prices without changing the map, with an
 * action that reruns the plan, spends the money, rewrites cell cageID and soil, refreshes the
 * object index's cages, re-lays fences and sends notices. Areas are inclusive cell rectangles, and
 * the checked fence ring is one cell wider than the area on every side. Cage id 0 stands for the
 * zoo grounds, and -1 on a cell means it is in no cage.
 */
#include "world/cage_construction.h"

#include <algorithm>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/random.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"
#include "world/map_layout.h"
#include "world/map_object.h"
#include "world/missions.h"
#include "world/world_notify.h"

namespace {

// Null for any number outside ZooObjectDefs.
const TZooObjectData* Def(int num) {
  if (num < 0 || num >= static_cast<int>(ZooObjectDefs.size())) return nullptr;
  return &ZooObjectDefs[num];
}

int ObjectNum(const TZooObject* object) {
  return object ? object->properties.ZooObjectNum : -1;
}

// Category of the object anchored on the cell ("" when none or unknown).
std::string AnchoredCategory(int x, int y) {
  // ZooMap is indexed without a check, so callers must pass a map cell.
  const TZooObjectData* d = Def(ObjectNum(ZooMap[x][y].ZooObject));
  return d ? d->Category : std::string();
}

void Sound(const std::string& fileName) {
  SimNotify().Sound(fileName);
}

TActionResult Refused(uint8_t code, const std::string& message) {
  return TActionResult{code, message};
}

// A water tile on the cell centre: rotation 2, cell link set, in WaterList,
// a random pattern of the four, hidden while the water view is on.
void PutWater(int x, int y) {
  // PutZooObject gets the cell centre in screen coordinates (view subtracted) and reuses the
  // cell's current ZooObject in place, writing the link back into the cell.
  if (!ZooObjectList || !IsMapCell(x, y)) return;
  TMap& cell = ZooMap[x][y];
  const int index = ZooObjectList->PutZooObject(TileCentreWorldX(x, y) - ViewX, TileCentreWorldY(x, y) - ViewY,
                                                cell.ZooObject, WaterNum, 2, true, true);
  TZooObject* water = ZooObjectList->GetItem(index);
  if (!water) return;
  SetZooObjectType(water, kObjTypeWater);
  const TZooObjectData* def = water->Def();
  water->PatternIndex = (def ? def->ImageStart : 0) + Random(4);
  if (WaterViewOn) water->Visible = false;
}

// Clamps into the smaller of the game's map maximum and the real map size; the outer max with 0
// keeps the range valid on an empty map. Example: mapMaxX 120 on a 100-wide map gives 0 to 99.
int ClampX(int x) {
  return std::clamp(x, 0, std::max(0, std::min(GameState.mapMaxX, MapWidth() - 1)));
}
int ClampY(int y) {
  return std::clamp(y, 0, std::max(0, std::min(GameState.mapMaxY, MapHeight() - 1)));
}

}  // namespace

// Orders the corners whatever way the player dragged: click x 30 and target x 20 give x1 20, x2
// 30.
TCellRect ClampedActionRect() {
  const int cx = ClampX(ClickCellX), cy = ClampY(ClickCellY);
  const int tx = ClampX(TargetCellX), ty = ClampY(TargetCellY);
  return TCellRect{std::min(cx, tx), std::min(cy, ty), std::max(cx, tx), std::max(cy, ty)};
}

// Grows the area by one cell on each side, clipped to the map: x 10 to 20 becomes 9 to 21.
TCellRect FenceRing(const TCellRect& a) {
  const int maxX = MapWidth() - 1, maxY = MapHeight() - 1;
  return TCellRect{std::max(a.x1 - 1, 0), std::max(a.y1 - 1, 0), std::min(a.x2 + 1, maxX),
                   std::min(a.y2 + 1, maxY)};
}

// Corners are skipped. Without zooSoil it gives -1 when no scanned cell is in a cage, the single
// cageID when all caged cells share it, and -2 when two differ. With zooSoil it gives 0 once any
// cell that is not outside soil is found, otherwise -1.
int CageIDForArea(int x1, int y1, int x2, int y2, bool zooSoil) {
  int id = -1;
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      const bool corner = (x == x1 || x == x2) && (y == y1 || y == y2);
      if (corner || !IsMapCell(x, y)) continue;
      const TMapProperties& p = ZooMap[x][y].properties;
      if (!zooSoil) {
        if (p.cageID == -1) continue;
        if (id == -1)
          id = p.cageID;
        else if (id != p.cageID)
          id = -2;
      } else if (p.soilProp != kSoilOutside && id != -2) {
        id = 0;
      }
    }
  return id;
}

uint8_t CanBuildCage(int x1, int y1, int x2, int y2, const std::string& soil, int& existingCage) {
  existingCage = -1;
  // The ring must stay 9 cells inside the game's map limits: with mapMaxX 100, x2 may be at most
  // 91.
  if (x1 < 9 || y1 < 9 || x2 > GameState.mapMaxX - 9 || y2 > GameState.mapMaxY - 9) return kBuildNearEdge;
  if (!IsMapCell(x1, y1) || !IsMapCell(x2, y2)) return kBuildNearEdge;
  const bool zoo = soil == "zoo";
  uint8_t code = kBuildOk;
  for (int x = x1; x <= x2 && code == kBuildOk; ++x) {
    for (int y = y1; y <= y2 && code == kBuildOk; ++y) {
      const bool corner = (x == x1 || x == x2) && (y == y1 || y == y2);
      if (corner) continue;
      const TMap& cell = ZooMap[x][y];
      const TMapProperties& p = cell.properties;
      if (!zoo) {
        // existingCage ends as -1 for no cage met, that cage's id, or -2 once two different cages
        // were met.
        if (p.cageID != -1) existingCage = (existingCage == -1 || existingCage == p.cageID) ? p.cageID : -2;
        if (p.soilProp == kSoilOutside) code = kBuildOutsideZoo;
      } else if (p.soilProp != kSoilOutside) {
        existingCage = 0;
      }
      const bool inside = x > x1 && x < x2 && y > y1 && y < y2;
      // An inner cell holding an object or occupied blocks the build unless it already belongs to
      // the cage found so far.
      if (code == kBuildOk && inside && (cell.ZooObject || p.occupied) && !zoo &&
          (p.cageID == -1 || p.cageID != existingCage))
        code = kBuildBlocked;
      // A gate of the zoo fence (the way guests come in) is never fenced off.
      if (code == kBuildOk && inside && !zoo && cell.MapObject && cell.MapObject->properties.gate &&
          cell.MapObject->properties.refNum == 0)
        code = kBuildBlocked;
    }
  }
  // A zoo enlargement must overlap the zoo grounds.
  if (code == kBuildOk && existingCage != 0 && zoo) code = kBuildBlocked;
  // Corners were skipped in the scan and are tested here: one that belongs to a cage other than
  // existingCage refuses the build.
  if (code == kBuildOk && !zoo) {
    const int cx[4] = {x1, x2, x1, x2}, cy[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) {
      const int id = ZooMap[cx[i]][cy[i]].properties.cageID;
      if (id != -1 && id != existingCage) code = kBuildCornerOfOtherCage;
    }
  }
  // The inner span is x2 - x1 - 1 cells and must be at least 2: a ring from 10 to 12 leaves 1 and
  // is too small, 10 to 13 leaves 2.
  if (code == kBuildOk && (x2 - x1 - 1 <= 1 || y2 - y1 - 1 <= 1)) code = kBuildTooSmall;
  if (code == kBuildOk && existingCage == -2) code = kBuildBlocked;
  return code;
}

// A negative cage id never fits.
bool FenceFitsCage(int cageID, int fenceNum) {
  if (cageID < 0) return false;
  return FenceFitsAnimals(CageAnimals(cageID), fenceNum);
}

// With no animals any fence fits, even an unknown number. Otherwise the fence's height and
// strength must each reach every known species' own; unknown species are skipped.
bool FenceFitsAnimals(const std::vector<TCageAnimalRef>& animals, int fenceNum) {
  if (animals.empty()) return true;
  const TZooObjectData* fence = Def(fenceNum);
  if (!fence) return false;
  for (const auto& a : animals) {
    if (a.speciesNum < 0 || a.speciesNum >= static_cast<int>(AnimalDefs.size())) continue;
    const TAnimalData& species = AnimalDefs[a.speciesNum];
    if (fence->height < species.height || fence->strength < species.strength) return false;
  }
  return true;
}

// Marks the area in each cell's selectedCage scratch field (every other cell gets -2), then counts
// the cells of cage c, old or selected, that touch an outside cell. A new cage uses -100 so no
// real cageID matches. Example: a new 3 by 3 area on open ground counts its 8 edge cells but not
// its centre.
int CountFenceCells(int x1, int y1, int x2, int y2, int cageID, int fenceNum, const std::string& soil) {
  const int c = cageID == -1 ? -100 : cageID;
  const int w = MapWidth(), h = MapHeight();
  for (auto& column : ZooMap)
    for (auto& cell : column) cell.properties.selectedCage = -2;
  for (int x = std::max(0, x1); x <= std::min(w - 1, x2); ++x)
    for (int y = std::max(0, y1); y <= std::min(h - 1, y2); ++y) ZooMap[x][y].properties.selectedCage = c;

  auto outside = [&](int x, int y) {
    const TMapProperties& p = ZooMap[x][y].properties;
    if (p.cageID == c || p.selectedCage == c) return false;
    // For the zoo grounds (0) a neighbour counts as outside only on outside soil; for a cage, any
    // cell not in it counts.
    return c != 0 || p.soilProp == kSoilOutside;
  };
  int count = 0;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const TMap& cell = ZooMap[x][y];
      if (cell.properties.cageID != c && cell.properties.selectedCage != c) continue;
      const bool border = (y > 0 && outside(x, y - 1)) || (x < w - 1 && outside(x + 1, y)) ||
                          (y < h - 1 && outside(x, y + 1)) || (x > 0 && outside(x - 1, y));
      if (!border) continue;
      // Unchanged fence is free when the cage keeps its fence and soil.
      if (const TMapObject* piece = cell.MapObject; piece && piece->properties.objType == kMapObjectFence) {
        const TCage* owner = CageList ? CageList->Find(piece->properties.refNum) : nullptr;
        if (owner && owner->properties.fenceType == fenceNum && owner->properties.soilType.Get() == soil)
          continue;
      }
      ++count;
    }
  }
  return count;
}

// Cage 0 repaints the zoo ground, meaning cells not outside and in no cage; any other id repaints
// that cage's cells. Cells already on the soil are skipped, and forest is removed only when
// repainting zoo ground.
void SetCageSoil(int cageID, const std::string& soil) {
  const int w = MapWidth(), h = MapHeight();
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      TMap& cell = ZooMap[x][y];
      TMapProperties& p = cell.properties;
      const bool inArea = cageID != 0 ? p.cageID == cageID : (p.soilProp != kSoilOutside && p.cageID == -1);
      if (!inArea || p.SoilIs(soil)) continue;
      p.SetSoilType(soil);
      ApplyGroundPicture(x, y);
      if (cageID == 0 && cell.ZooObject && ForestNum >= 0 && ObjectNum(cell.ZooObject) == ForestNum) {
        RemoveZooObject(cell.ZooObject);
        cell.ZooObject = nullptr;
        cell.altZooObject = nullptr;
        p.occupied = 0;
      }
    }
  }
  if (cageID != 0 && CageList)
    if (TCage* cage = CageList->Find(cageID)) cage->CalculateSize();
}

// Uses the current cage count, not the next id: with 3 cages it gives "#3".
std::string SuggestedCageName() {
  return Translator.GetTR("[CAGE]") + " #" + std::to_string(CageList ? CageList->Count() : 0);
}

// The ring is checked but only the area is priced. A new cage's id is lastCageID + 1, which
// BuildCage claims only after paying. The fence fit is tested only for an existing cage found in
// CageList, and a zero price is refused as nothing to change.
TCagePlan PlanCage(const TCellRect& area, const std::string& soil, int fenceNum) {
  TCagePlan plan;
  const TZooObjectData* fence = Def(fenceNum);
  if (ZooMap.empty() || !CageList || !fence || soil.empty() || !IsMapCell(area.x1, area.y1) ||
      !IsMapCell(area.x2, area.y2)) {
    plan.check = Refused(kRefusedNothing, "");
    return plan;
  }
  const TCellRect ring = FenceRing(area);
  int existing = -1;
  const uint8_t code = CanBuildCage(ring.x1, ring.y1, ring.x2, ring.y2, soil, existing);
  if (code != kBuildOk) {
    plan.check = Refused(code, "[MESSAGE build cage " + std::to_string(code) + "]");
    return plan;
  }
  const int id = CageIDForArea(ring.x1, ring.y1, ring.x2, ring.y2, soil == "zoo");
  if (id == -2) {
    plan.check = Refused(kRefusedNothing, "");
    return plan;
  }
  plan.isNew = id == -1;
  plan.cageID = plan.isNew ? GameState.lastCageID + 1 : id;
  if (!plan.isNew && CageList->Find(id) && !FenceFitsCage(id, fenceNum)) {
    plan.check = Refused(kRefusedFence, "[MESSAGE cant change fence]");
    return plan;
  }
  plan.price = static_cast<int64_t>(CountFenceCells(area.x1, area.y1, area.x2, area.y2, plan.cageID, fenceNum, soil)) *
               fence->Price;
  if (plan.price <= 0)
    plan.check = Refused(kRefusedNothing, "");
  else if (!CanAfford(plan.price))
    plan.check = Refused(kRefusedMoney, "[MESSAGE not enought money to build cage]");
  return plan;
}

TActionResult BuildCage(const TCellRect& r, const std::string& soil, int fenceNum, const std::string& name) {
  const TCagePlan plan = PlanCage(r, soil, fenceNum);
  if (!plan.check.Done()) return plan.check;
  const TZooObjectData* fence = Def(fenceNum);
  const int64_t price = plan.price;
  // Spend is checked again after the plan, since it can still fail.
  if (!Spend(price, ekCageBuild)) return Refused(kRefusedMoney, "[MESSAGE not enought money to build cage]");
  const int id = plan.cageID;
  // The new id is claimed only once the money is spent.
  if (plan.isNew) GameState.lastCageID = id;
  // Taken before the cage is added, so the number counts only the cages already there.
  const std::string suggested = SuggestedCageName();
  // Mission 14 asks for larger zoo grounds.
  if (GameState.mission == 14 && id == 0) MissionCount1 = 1;

  // The cage's old fence comes down before its cells are rewritten; fences are laid again below.
  TakeDownFence(id);
  for (int x = r.x1; x <= r.x2; ++x) {
    for (int y = r.y1; y <= r.y2; ++y) {
      TMapProperties& p = ZooMap[x][y].properties;
      // For zoo grounds only outside soil turns to zoo soil and cageID is left alone; for a cage
      // every area cell joins it.
      if (soil != "zoo")
        p.cageID = id;
      else if (p.soilProp == kSoilOutside)
        p.soilProp = kSoilZoo;
    }
  }
  // Objects standing on cells that changed their cage follow them.
  if (ZooObjectList) ZooObjectList->RefreshCages();
  TCage* cage = CageList->Find(id);
  // The cage is added when CageList has no entry for the id.
  if (!cage) cage = CageList->Add(id);
  if (plan.isNew) cage->properties.name.Set(FixedText(name.empty() ? suggested : name, 255));
  cage->properties.soilType.Set(soil);
  cage->properties.fenceType = fenceNum;
  cage->properties.fenceTypeName.Set(fence->Name);
  SetCageSoil(id, soil);
  const int cageIndex = CageList->GetNum(id);
  const int w = MapWidth(), h = MapHeight();
  // Every map cell is offered to PlaceFencePiece for this cage and its list index.
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) PlaceFencePiece(x, y, id, cageIndex);
  UpdateFencePatterns(id);
  // A fallen gate leaves no hole where the fence still runs.
  CloseGateGaps(CheckGates(), id, cageIndex);
  Sound("DATA/sound/" + (!fence->placeSound.empty() ? fence->placeSound : std::string("Fence.wav")));
  BackgroundDirty = true;

  TInfoLineRequest line;
  line.infoType = 4;
  line.text[0] = "[MESSAGE cage build]";
  line.text[1] = "[CONTINENT " + soil + "]";
  line.text[2] = "[CAGE price]";
  line.text[3] = std::to_string(price);
  line.text[4] = cage->properties.name.Get();
  line.imageName = ZooObjectImage(fenceNum, fence->iconFile);
  line.imageIndex = fence->iconImage;
  SimNotify().InfoLine(line);
  WorldNotify().OverlaysChanged();
  return {};
}

// The top-left cell must be in a real cage (above 0); every cell must be in that same cage, and
// any object anchored there must be water.
bool CanPlaceWater(int x1, int y1, int x2, int y2) {
  if (!IsMapCell(x1, y1) || !IsMapCell(x2, y2)) return false;
  const int cage = ZooMap[x1][y1].properties.cageID;
  if (cage <= 0) return false;
  for (int x = x1; x <= x2; ++x) {
    for (int y = y1; y <= y2; ++y) {
      if (ZooMap[x][y].properties.cageID != cage) return false;
      if (ZooMap[x][y].ZooObject && AnchoredCategory(x, y) != "Water") return false;
    }
  }
  return true;
}

// Counts the cells, clipped to the map, without water: empty cells and cells with another object.
// Cells that already hold water are free.
int CountWaterCells(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int x = std::max(0, x1); x <= std::min(MapWidth() - 1, x2); ++x)
    for (int y = std::max(0, y1); y <= std::min(MapHeight() - 1, y2); ++y)
      if (!ZooMap[x][y].ZooObject || AnchoredCategory(x, y) != "Water") ++n;
  return n;
}

// The ring must give one cage; CanPlaceWater then checks the area itself. An area already all
// water has price 0 and is refused.
TWaterPlan PlanWater(const TCellRect& area) {
  TWaterPlan plan;
  const TZooObjectData* water = Def(WaterNum);
  if (ZooMap.empty() || !water || !IsMapCell(area.x1, area.y1) || !IsMapCell(area.x2, area.y2)) {
    plan.check = Refused(kRefusedNothing, "");
    return plan;
  }
  const TCellRect ring = FenceRing(area);
  plan.cageID = CageIDForArea(ring.x1, ring.y1, ring.x2, ring.y2, false);
  if (plan.cageID < 0 || !CanPlaceWater(area.x1, area.y1, area.x2, area.y2)) {
    plan.check = Refused(kRefusedNothing, "");
    return plan;
  }
  plan.price = static_cast<int64_t>(CountWaterCells(area.x1, area.y1, area.x2, area.y2)) * water->Price;
  if (plan.price <= 0)
    plan.check = Refused(kRefusedNothing, "");
  else if (!CanAfford(plan.price))
    plan.check = Refused(kRefusedMoney, "[MESSAGE not enought money to form water]");
  return plan;
}

TActionResult FormWater(const TCellRect& r) {
  const TWaterPlan plan = PlanWater(r);
  if (!plan.check.Done()) return plan.check;
  const TZooObjectData* water = Def(WaterNum);
  if (!Spend(plan.price, ekCageBuild)) return Refused(kRefusedMoney, "[MESSAGE not enought money to form water]");
  for (int x = r.x1; x <= r.x2; ++x) {
    for (int y = r.y1; y <= r.y2; ++y) {
      TMap& cell = ZooMap[x][y];
      // Cells holding any object, water included, are skipped.
      if (cell.properties.cageID != plan.cageID || cell.ZooObject) continue;
      PutWater(x, y);
      cell.properties.soilProp = kSoilWater;
    }
  }
  UpdateCageWater();
  Sound("DATA/sound/" + (!water->placeSound.empty() ? water->placeSound : std::string("Put_Other.wav")));
  BackgroundDirty = true;
  TInfoLineRequest line;
  line.infoType = 5;
  line.text[0] = "[MESSAGE buy water]";
  if (const TCage* cage = CageList ? CageList->Find(plan.cageID) : nullptr) line.text[1] = cage->properties.name.Get();
  line.text[2] = "[HINT BUY GUI habitat price]";
  line.text[3] = std::to_string(plan.price);
  line.imageName = ZooObjectImage(WaterNum, water->FileName);
  line.imageIndex = water->ImageStart;
  SimNotify().InfoLine(line);
  return {};
}

// Every cage's water count is reset before the recount from WaterList, so water that is gone is
// not counted; occupancy and habitats are recalculated afterwards.
void UpdateCageWater() {
  if (!CageList) return;
  for (int i = 0; i < CageList->Count(); ++i) CageList->GetItem(i)->properties.waterSize = 0;
  for (const TZooObject* o : WaterList ? WaterList->Items() : std::vector<TZooObject*>{}) {
    const int x = o->properties.mapX, y = o->properties.mapY;
    if (!IsMapCell(x, y)) continue;
    const int id = ZooMap[x][y].properties.cageID;
    if (id < 0) continue;
    if (TCage* cage = CageList->Find(id)) ++cage->properties.waterSize;
  }
  for (int i = 0; i < CageList->Count(); ++i) CageList->GetItem(i)->CalculateAnimalOccupied();
  RecomputeHabitats();
}

// Gives 1 for a bad rectangle or two cages, 2 for an object other than fence, 3 for an animal, 4
// when a cage would be left too thin, and 0 when it may go ahead.
uint8_t CanBulldozeCage(int x1, int y1, int x2, int y2) {
  if (!IsMapCell(x1, y1) || !IsMapCell(x2, y2)) return 1;
  // b is the first cage met in the scan: the rectangle may start on zoo ground
  // around the cage.
  int b = -1;
  for (int x = x1; x <= x2; ++x) {
    for (int y = y1; y <= y2; ++y) {
      const int id = ZooMap[x][y].properties.cageID;
      if (b == -1) b = id;
      if (id != -1 && id != b) return 1;
      if (ZooMap[x][y].ZooObject && AnchoredCategory(x, y) != "Fences") return 2;
    }
  }
  if (AnimalInRect(x1, y1, x2, y2)) return 3;
  // Only a cage can be left too thin; a rectangle of plain zoo ground is not.
  if (b < 0) return 0;
  // A kept cell is one of cage b lying outside the rectangle.
  auto keeps = [&](int x, int y) {
    return IsMapCell(x, y) && ZooMap[x][y].properties.cageID == b &&
           !(x >= x1 && x <= x2 && y >= y1 && y <= y2);
  };
  // Each kept cell touching the rectangle, diagonals included, must sit in some 2 by 2 block of
  // kept cells; a cage cut down to a one-cell strip fails with 4.
  for (int x = x1; x <= x2; ++x) {
    for (int y = y1; y <= y2; ++y) {
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          const int nx = x + dx, ny = y + dy;
          if ((dx == 0 && dy == 0) || !keeps(nx, ny)) continue;
          // The remaining cell must be part of a 2 x 2 block of remaining cells.
          bool block = false;
          for (int sx = -1; sx <= 1 && !block; sx += 2)
            for (int sy = -1; sy <= 1 && !block; sy += 2)
              block = keeps(nx + sx, ny) && keeps(nx, ny + sy) && keeps(nx + sx, ny + sy);
          if (!block) return 4;
        }
      }
    }
  }
  return 0;
}

TActionResult PlanBulldozeCage(const TCellRect& r) {
  if (ZooMap.empty()) return Refused(kRefusedNothing, "");
  const uint8_t code = CanBulldozeCage(r.x1, r.y1, r.x2, r.y2);
  if (code != 0) return Refused(code, "[MESSAGE buldozer cage " + std::to_string(code) + "]");
  return {};
}

TActionResult BulldozeCage(const TCellRect& r) {
  TActionResult check = PlanBulldozeCage(r);
  if (!check.Done()) return check;
  Sound("DATA/sound/Bulldozerv2.wav");
  // ref ends as -1 for no cage cells, the cage's id, or -2 for several; only a single cage changes
  // the map.
  int ref = -1;
  for (int x = r.x1; x <= r.x2; ++x) {
    for (int y = r.y1; y <= r.y2; ++y) {
      const int id = ZooMap[x][y].properties.cageID;
      if (id == -1) continue;
      if (ref == -1)
        ref = id;
      else if (ref != id)
        ref = -2;
    }
  }
  if (ref >= 0) {
    TakeDownFence(ref);
    for (int x = r.x1; x <= r.x2; ++x) {
      for (int y = r.y1; y <= r.y2; ++y) {
        TMap& cell = ZooMap[x][y];
        // Only the cage's own cells return to zoo ground.
        if (cell.properties.cageID != ref) continue;
        cell.properties.cageID = -1;
        cell.properties.SetSoilType("zoo");
        cell.properties.occupied = 0;
        // Freed cells also lose their map object link.
        cell.MapObject = nullptr;
        ApplyGroundPicture(x, y);
      }
    }
    // Dung left on the cells that went goes with them.
    if (DungList)
      for (int i = DungList->Count() - 1; i >= 0; --i) {
        TZooObject* dung = DungList->GetItem(i);
        const int x = dung->properties.mapX, y = dung->properties.mapY;
        // Only dung inside the rectangle on cells now in no cage is removed.
        if (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2 && ZooMap[x][y].properties.cageID == -1)
          RemoveZooObject(dung);
      }
    const int cageIndex = CageList ? CageList->GetNum(ref) : -1;
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) PlaceFencePiece(x, y, ref, cageIndex);
    UpdateFencePatterns(ref);
    CloseGateGaps(CheckGates(), ref, cageIndex);
    if (ZooObjectList) ZooObjectList->RefreshCages();
    if (CageList)
      if (TCage* cage = CageList->Find(ref)) cage->CalculateSize();
    WorldNotify().OverlaysChanged();
    BackgroundDirty = true;
  }
  // The info line is sent even when the rectangle held no cage cells.
  TInfoLineRequest line;
  line.infoType = 5;
  line.text[0] = "[MESSAGE buldozer cage]";
  SimNotify().InfoLine(line);
  return {};
}
