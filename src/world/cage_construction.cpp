#include "world/cage_construction.h"

#include <algorithm>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/week_stats.h"
#include "sim/cage.h"
#include "world/map_layout.h"
#include "world/map_object.h"

TConstructionHooks ConstructionHooks;

namespace {

const TZooObjectData* Def(int num) {
  if (num < 0 || num >= static_cast<int>(ZooObjectDefs.size())) return nullptr;
  return &ZooObjectDefs[num];
}

int ObjectNum(const TZooObject* object) {
  if (!object || !ConstructionHooks.zooObjectNum) return -1;
  return ConstructionHooks.zooObjectNum(object);
}

// Category of the object anchored on the cell ("" when none or unknown).
std::string AnchoredCategory(int x, int y) {
  const TZooObjectData* d = Def(ObjectNum(ZooMap[x][y].ZooObject));
  return d ? d->Category : std::string();
}

void Sound(const std::string& fileName) {
  if (ConstructionHooks.playSound) ConstructionHooks.playSound(fileName);
}

void InfoLine(const TInfoLineRequest& line) {
  if (ConstructionHooks.addInfoLine) ConstructionHooks.addInfoLine(line);
}

void RefreshOverlays() {
  if (ConstructionHooks.refreshOverlays) ConstructionHooks.refreshOverlays();
}

int ClampX(int x) {
  return std::clamp(x, 0, std::max(0, std::min(GameState.mapMaxX, MapWidth() - 1)));
}
int ClampY(int y) {
  return std::clamp(y, 0, std::max(0, std::min(GameState.mapMaxY, MapHeight() - 1)));
}

}  // namespace

TCellRect ClampedActionRect() {
  const int cx = ClampX(ClickCellX), cy = ClampY(ClickCellY);
  const int tx = ClampX(TargetCellX), ty = ClampY(TargetCellY);
  return TCellRect{std::min(cx, tx), std::min(cy, ty), std::max(cx, tx), std::max(cy, ty)};
}

uint8_t CanBuildCage(int x1, int y1, int x2, int y2, int& existingCage) {
  existingCage = -1;
  if (x1 < 9 || y1 < 9 || x2 > GameState.mapMaxX - 9 || y2 > GameState.mapMaxY - 9) return kBuildNearEdge;
  if (!IsMapCell(x1, y1) || !IsMapCell(x2, y2)) return kBuildNearEdge;
  const bool zoo = SoilTypeName == "zoo";
  uint8_t code = kBuildOk;
  for (int x = x1; x <= x2 && code == kBuildOk; ++x) {
    for (int y = y1; y <= y2 && code == kBuildOk; ++y) {
      const bool corner = (x == x1 || x == x2) && (y == y1 || y == y2);
      if (corner) continue;
      const TMap& cell = ZooMap[x][y];
      const TMapProperties& p = cell.properties;
      if (!zoo) {
        if (p.cageID != -1) existingCage = (existingCage == -1 || existingCage == p.cageID) ? p.cageID : -2;
        if (p.soilProp == kSoilOutside) code = kBuildOutsideZoo;
      } else if (p.soilProp != kSoilOutside) {
        existingCage = 0;
      }
      const bool inside = x > x1 && x < x2 && y > y1 && y < y2;
      if (code == kBuildOk && inside && (cell.ZooObject || p.occupied) && !zoo &&
          (p.cageID == -1 || p.cageID != existingCage))
        code = kBuildBlocked;
    }
  }
  // A zoo enlargement must overlap the zoo grounds.
  if (code == kBuildOk && existingCage != 0 && zoo) code = kBuildBlocked;
  if (code == kBuildOk && !zoo) {
    const int cx[4] = {x1, x2, x1, x2}, cy[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) {
      const int id = ZooMap[cx[i]][cy[i]].properties.cageID;
      if (id != -1 && id != existingCage) code = kBuildCornerOfOtherCage;
    }
  }
  if (code == kBuildOk && (x2 - x1 - 1 <= 1 || y2 - y1 - 1 <= 1)) code = kBuildTooSmall;
  if (code == kBuildOk && existingCage == -2) code = kBuildBlocked;
  return code;
}

bool FenceFitsCage(int cageID) {
  if (cageID < 0) return false;
  std::vector<TCageAnimalRef> animals;
  if (CageHooks.animalsInCage) CageHooks.animalsInCage(cageID, animals);
  if (animals.empty()) return true;
  const TZooObjectData* fence = Def(FenceNum);
  if (!fence) return false;
  for (const auto& a : animals) {
    if (a.speciesNum < 0 || a.speciesNum >= static_cast<int>(AnimalDefs.size())) continue;
    const TAnimalData& species = AnimalDefs[a.speciesNum];
    if (fence->height < species.height || fence->strength < species.strength) return false;
  }
  return true;
}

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
        TZooObject* forest = cell.ZooObject;
        if (ConstructionHooks.removeZooObject) ConstructionHooks.removeZooObject(forest);
        cell.ZooObject = nullptr;
        cell.altZooObject = nullptr;
        p.occupied = 0;
      }
    }
  }
  if (cageID != 0 && CageList)
    if (TCage* cage = CageList->Find(cageID)) cage->CalculateSize();
}

void ConfirmBuildCage() {
  if (TargetCellX >= 0 && TargetCellY >= 0 && BuildCageID >= 0 && !ZooMap.empty() && CageList) {
    const TCellRect r = ClampedActionRect();
    const int id = BuildCageID;
    const std::string soil = SoilTypeName;
    const TZooObjectData* fence = Def(FenceNum);
    const int fencePrice = fence ? fence->Price : 0;
    const int64_t price =
        static_cast<int64_t>(CountFenceCells(r.x1, r.y1, r.x2, r.y2, id, FenceNum, soil)) * fencePrice;
    if (Spend(price, ekCageBuild)) {
      if (GameState.mission == 14 && id == 0 && ConstructionHooks.zooGroundsEnlarged)
        ConstructionHooks.zooGroundsEnlarged();
      TakeDownFence(id);
      for (int x = r.x1; x <= r.x2; ++x) {
        for (int y = r.y1; y <= r.y2; ++y) {
          TMapProperties& p = ZooMap[x][y].properties;
          if (soil != "zoo")
            p.cageID = id;
          else if (p.soilProp == kSoilOutside)
            p.soilProp = kSoilZoo;
        }
      }
      TCage* cage = CageList->Find(id);
      if (!cage) cage = CageList->Add(id);
      cage->properties.soilType.Set(soil);
      cage->properties.fenceType = FenceNum;
      cage->properties.fenceTypeName.Set(fence ? fence->Name : std::string());
      SetCageSoil(id, soil);
      const int cageIndex = CageList->GetNum(id);
      const int w = MapWidth(), h = MapHeight();
      for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) PlaceFencePiece(x, y, id, cageIndex);
      UpdateFencePatterns(id);
      // A fallen gate leaves no hole where the fence still runs.
      CloseGateGaps(CheckGates(), id, cageIndex);
      std::string name;
      if (ConstructionHooks.confirmName && ConstructionHooks.confirmName(name))
        cage->properties.name.Set(FixedText(name, 255));
      Sound("DATA/sound/" +
            ((fence && !fence->placeSound.empty()) ? fence->placeSound : std::string("Fence.wav")));
      BuildCageID = -1;
      TargetCellX = TargetCellY = -1;
      BackgroundDirty = true;

      TInfoLineRequest line;
      line.infoType = 4;
      line.text[0] = "[MESSAGE cage build]";
      line.text[1] = "[CONTINENT " + soil + "]";
      line.text[2] = "[CAGE price]";
      line.text[3] = std::to_string(price);
      line.text[4] = cage->properties.name.Get();
      if (fence) {
        line.imageName = ZooObjectImage(FenceNum, fence->iconFile);
        line.imageIndex = fence->iconImage;
      }
      InfoLine(line);
    }
  }
  RefreshOverlays();
  TargetCellX = TargetCellY = -1;
  CageBuilding = false;
  if (ConstructionHooks.closeConfirmation) ConstructionHooks.closeConfirmation();
}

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

int CountWaterCells(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int x = std::max(0, x1); x <= std::min(MapWidth() - 1, x2); ++x)
    for (int y = std::max(0, y1); y <= std::min(MapHeight() - 1, y2); ++y)
      if (!ZooMap[x][y].ZooObject || AnchoredCategory(x, y) != "Water") ++n;
  return n;
}

void ConfirmBuyWater() {
  if (TargetCellX < 0 || TargetCellY < 0 || BuildCageID < 0 || ZooMap.empty()) return;
  const TCellRect r = ClampedActionRect();
  const TZooObjectData* water = Def(WaterNum);
  const int64_t price =
      static_cast<int64_t>(CountWaterCells(r.x1, r.y1, r.x2, r.y2)) * (water ? water->Price : 0);
  if (!Spend(price, ekCageBuild)) return;
  for (int x = r.x1; x <= r.x2; ++x) {
    for (int y = r.y1; y <= r.y2; ++y) {
      TMap& cell = ZooMap[x][y];
      if (cell.properties.cageID != BuildCageID || cell.ZooObject) continue;
      if (ConstructionHooks.putWater) ConstructionHooks.putWater(x, y);
      cell.properties.soilProp = kSoilWater;
    }
  }
  UpdateCageWater();
  Sound("DATA/sound/" +
        ((water && !water->placeSound.empty()) ? water->placeSound : std::string("Put_Other.wav")));
  BackgroundDirty = true;
  TInfoLineRequest line;
  line.infoType = 5;
  line.text[0] = "[MESSAGE buy water]";
  if (CageList)
    if (const TCage* cage = CageList->Find(BuildCageID)) line.text[1] = cage->properties.name.Get();
  line.text[2] = "[HINT BUY GUI habitat price]";
  line.text[3] = std::to_string(price);
  if (water) {
    line.imageName = ZooObjectImage(WaterNum, water->FileName);
    line.imageIndex = water->ImageStart;
  }
  InfoLine(line);
}

void UpdateCageWater() {
  if (!CageList) return;
  std::vector<std::pair<int, int>> cells;
  if (ConstructionHooks.waterCells) ConstructionHooks.waterCells(cells);
  for (int i = 0; i < CageList->Count(); ++i) CageList->GetItem(i)->properties.waterSize = 0;
  for (const auto& [x, y] : cells) {
    if (!IsMapCell(x, y)) continue;
    const int id = ZooMap[x][y].properties.cageID;
    if (id < 0) continue;
    if (TCage* cage = CageList->Find(id)) ++cage->properties.waterSize;
  }
  for (int i = 0; i < CageList->Count(); ++i) CageList->GetItem(i)->CalculateAnimalOccupied();
  if (CageHooks.recomputeHabitats) CageHooks.recomputeHabitats();
}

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
  if (ConstructionHooks.animalInRect && ConstructionHooks.animalInRect(x1, y1, x2, y2)) return 3;
  // Only a cage can be left too thin; a rectangle of plain zoo ground is not.
  if (b < 0) return 0;
  auto keeps = [&](int x, int y) {
    return IsMapCell(x, y) && ZooMap[x][y].properties.cageID == b &&
           !(x >= x1 && x <= x2 && y >= y1 && y <= y2);
  };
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

void ConfirmBuldozerCage() {
  if (ZooMap.empty()) return;
  const TCellRect r = ClampedActionRect();
  Sound("DATA/sound/Bulldozerv2.wav");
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
    BuildCageID = ref;
    TakeDownFence(ref);
    for (int x = r.x1; x <= r.x2; ++x) {
      for (int y = r.y1; y <= r.y2; ++y) {
        TMap& cell = ZooMap[x][y];
        // Only the cage's own cells return to zoo ground.
        if (cell.properties.cageID != ref) continue;
        cell.properties.cageID = -1;
        cell.properties.SetSoilType("zoo");
        cell.properties.occupied = 0;
        cell.MapObject = nullptr;
        ApplyGroundPicture(x, y);
        if (cell.ZooObject && ConstructionHooks.isDung && ConstructionHooks.isDung(cell.ZooObject)) {
          TZooObject* dung = cell.ZooObject;
          if (ConstructionHooks.removeZooObject) ConstructionHooks.removeZooObject(dung);
          cell.ZooObject = nullptr;
        }
      }
    }
    const int cageIndex = CageList ? CageList->GetNum(ref) : -1;
    const int w = MapWidth(), h = MapHeight();
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) PlaceFencePiece(x, y, ref, cageIndex);
    UpdateFencePatterns(ref);
    CloseGateGaps(CheckGates(), ref, cageIndex);
    if (CageList)
      if (TCage* cage = CageList->Find(ref)) cage->CalculateSize();
    RefreshOverlays();
    BackgroundDirty = true;
  }
  TInfoLineRequest line;
  line.infoType = 5;
  line.text[0] = "[MESSAGE buldozer cage]";
  InfoLine(line);
}
