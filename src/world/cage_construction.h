// Building, enlarging, watering and bulldozing cages: the checks that decide
// whether a rectangle may be built, watered or bulldozed, the fence price and the
// confirmed actions. Rectangles are given by two corner cells with x1 <= x2 and
// y1 <= y2.
#pragma once

#include <cstdint>
#include <string>

#include <vector>

#include "sim/cage.h"
#include "world/player_actions.h"

// CanBuildCage codes.
enum : uint8_t {
  kBuildOk = 0,
  kBuildNearEdge = 1,
  kBuildOutsideZoo = 2,
  kBuildBlocked = 3,
  kBuildCornerOfOtherCage = 4,
  kBuildTooSmall = 5,
};

// Whether the rectangle can be built with the soil, and which cage it would
// enlarge (existingCage: -1 none, -2 two cages, 0 the zoo grounds). The
// rectangle is the ring: the area drawn with the cage tool grown by one cell on
// each side (FenceRing). Its interior is the new cage, fence cells and corners
// included, and must be free; the ring's own cells only tell which cage is
// enlarged and keep the cage off the map's edge (so the zoo grounds can never
// take in the row below the main entrance). A caller that passes the drawn
// area itself would let the fence swallow what stands on the border.
uint8_t CanBuildCage(int x1, int y1, int x2, int y2, const std::string& soil, int& existingCage);
// Whether the fence is high and strong enough for every animal of the cage,
// or for the given animals.
bool FenceFitsCage(int cageID, int fenceNum);
bool FenceFitsAnimals(const std::vector<TCageAnimalRef>& animals, int fenceNum);
// Cells that will carry new fence: the price is this count x the fence price.
// Marks the rectangle in the cells' selectedCage.
int CountFenceCells(int x1, int y1, int x2, int y2, int cageID, int fenceNum, const std::string& soil);

// The cage the ring of a build touches (its cells except the four corners):
// -1 none, -2 more than one, else its ID (0: the zoo grounds for soil "zoo").
int CageIDForArea(int x1, int y1, int x2, int y2, bool zooSoil);
// Gives the cage's cells (for cage 0 the zoo grounds) the soil and its ground
// picture.
void SetCageSoil(int cageID, const std::string& soil);

// Water.
bool CanPlaceWater(int x1, int y1, int x2, int y2);
int CountWaterCells(int x1, int y1, int x2, int y2);
// Recounts every cage's water cells from WaterList.
void UpdateCageWater();

// Cage bulldozer codes: 1 two cages, 2 an object in the way, 3 an animal in the
// way, 4 what is left would have a strip narrower than two cells.
uint8_t CanBulldozeCage(int x1, int y1, int x2, int y2);

// The rectangle spanned by the click cell and the target cell, clamped into the
// map and sorted.
TCellRect ClampedActionRect();
// The area grown by one cell on every side, clamped into the map: the ring the
// fence of a cage on area stands on.
TCellRect FenceRing(const TCellRect& area);
