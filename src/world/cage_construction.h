// Building, enlarging, watering and bulldozing cages: the checks that decide
// whether a rectangle may be built, watered or bulldozed, the fence price and the
// confirmed actions. Rectangles are given by two corner cells with x1 <= x2 and
// y1 <= y2.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TZooObject;

// An info box line as the info box takes it.
struct TInfoLineRequest {
  void* target = nullptr;
  std::string imageName;
  int imageIndex = -1;
  int infoType = 0;
  std::string text[6];
};

// What construction needs from zoo objects, animals, the info box, sound, the
// overlays and the dialogs. Each module fills in its part when it starts; an
// unset hook means "nothing there" / "nothing to do".
struct TConstructionHooks {
  // ZooObjectDefs index of a placed object.
  std::function<int(const TZooObject* object)> zooObjectNum;
  // Frees a placed object and takes it out of every list and cell mark.
  std::function<void(TZooObject* object)> removeZooObject;
  // Whether the object is in DungList.
  std::function<bool(const TZooObject* object)> isDung;
  // Puts a water tile on the cell centre (rotation 2, cell link set, in
  // WaterList with objType 2, random pattern 0..3, hidden while the water view
  // is on).
  std::function<TZooObject*(int x, int y)> putWater;
  // Cells on which the objects of WaterList stand.
  std::function<void(std::vector<std::pair<int, int>>& cells)> waterCells;
  // Whether an animal walks to, or stands with its previous cell, in the rectangle.
  std::function<bool(int x1, int y1, int x2, int y2)> animalInRect;
  std::function<void(const std::string& fileName)> playSound;
  std::function<void(const TInfoLineRequest& line)> addInfoLine;
  std::function<void()> refreshOverlays;
  // Removes the confirmation window and clears its holder.
  std::function<void()> closeConfirmation;
  // The text typed in the confirmation's name box; false when there is none.
  std::function<bool(std::string& name)> confirmName;
  // The zoo grounds were enlarged during the mission that asks for it.
  std::function<void()> zooGroundsEnlarged;
};
extern TConstructionHooks ConstructionHooks;

// CanBuildCage codes.
enum : uint8_t {
  kBuildOk = 0,
  kBuildNearEdge = 1,
  kBuildOutsideZoo = 2,
  kBuildBlocked = 3,
  kBuildCornerOfOtherCage = 4,
  kBuildTooSmall = 5,
};

// Whether the rectangle can be built with the chosen soil (SoilTypeName), and
// which cage it would enlarge (existingCage: -1 none, -2 two cages, 0 the zoo
// grounds). The rectangle is the ring: the area drawn with the cage tool grown
// by one cell on each side. Its interior is the new cage, fence cells and
// corners included, and must be free; the ring's own cells only tell which cage
// is enlarged and keep the cage off the map's edge (so the zoo grounds can
// never take in the row below the main entrance). A caller that passes the
// drawn area itself would let the fence swallow what stands on the border.
uint8_t CanBuildCage(int x1, int y1, int x2, int y2, int& existingCage);
// Whether the chosen fence (FenceNum) is high and strong enough for every
// animal of the cage.
bool FenceFitsCage(int cageID);
// Cells that will carry new fence: the price is this count x the fence price.
// Marks the rectangle in the cells' selectedCage.
int CountFenceCells(int x1, int y1, int x2, int y2, int cageID, int fenceNum, const std::string& soil);

// The confirmed cage build or enlargement of the rectangle from the click cell
// to the target cell as cage BuildCageID with SoilTypeName and FenceNum.
void ConfirmBuildCage();
// Gives the cage's cells (for cage 0 the zoo grounds) the soil and its ground
// picture.
void SetCageSoil(int cageID, const std::string& soil);

// Water.
bool CanPlaceWater(int x1, int y1, int x2, int y2);
int CountWaterCells(int x1, int y1, int x2, int y2);
void ConfirmBuyWater();
void UpdateCageWater();

// Cage bulldozer codes: 1 two cages, 2 an object in the way, 3 an animal in the
// way, 4 what is left would have a strip narrower than two cells.
uint8_t CanBulldozeCage(int x1, int y1, int x2, int y2);
void ConfirmBuldozerCage();

// The rectangle spanned by the click cell and the target cell, clamped into the
// map and sorted.
struct TCellRect {
  int x1, y1, x2, y2;
};
TCellRect ClampedActionRect();
