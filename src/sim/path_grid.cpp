/*
 * Keeps one byte per map cell: kPathHere when the cell's zoo object has the category "Pathways",
 * plus a bit for each of the four neighbours that has it. PathwaysChanged only marks the grid
 * stale. The next PathBits call rebuilds the whole grid, and it also rebuilds when ZooMap's size
 * differs from the stored one. Each build is counted.
 */
#include "sim/path_grid.h"

#include <vector>

#include "core/definitions.h"
#include "core/map.h"
#include "sim/zoo_object.h"

namespace {

// Cell (x, y) is at x * gHeight + y; on a 3 x 4 map, cell (2, 1) is byte 9.
std::vector<uint8_t> gBits;  // column-major, (mapMaxX + 1) x (mapMaxY + 1)
int gWidth = 0, gHeight = 0;
bool gDirty = true;
int64_t gBuilds = 0;

bool HoldsPathway(int x, int y) {
  const TZooObject* o = ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)].ZooObject;
  const TZooObjectData* def = o ? o->Def() : nullptr;
  return def && def->Category == "Pathways";
}

void Build() {
  gWidth = static_cast<int>(ZooMap.size());
  gHeight = gWidth > 0 ? static_cast<int>(ZooMap[0].size()) : 0;
  gBits.assign(static_cast<size_t>(gWidth) * static_cast<size_t>(gHeight), 0);
  // The first pass sets each cell's own bit, because the neighbour pass below reads those bits.
  for (int x = 0; x < gWidth; ++x)
    for (int y = 0; y < gHeight; ++y)
      if (HoldsPathway(x, y)) gBits[static_cast<size_t>(x) * static_cast<size_t>(gHeight) + y] = kPathHere;
  // Off-grid neighbours count as no pathway, so border cells never get a bit pointing outward.
  auto here = [](int x, int y) {
    return x >= 0 && y >= 0 && x < gWidth && y < gHeight &&
           (gBits[static_cast<size_t>(x) * static_cast<size_t>(gHeight) + y] & kPathHere);
  };
  for (int x = 0; x < gWidth; ++x)
    for (int y = 0; y < gHeight; ++y) {
      uint8_t& b = gBits[static_cast<size_t>(x) * static_cast<size_t>(gHeight) + y];
      if (here(x, y - 1)) b |= kPathUpRight;
      if (here(x + 1, y)) b |= kPathDownRight;
      if (here(x, y + 1)) b |= kPathDownLeft;
      if (here(x - 1, y)) b |= kPathUpLeft;
    }
  gDirty = false;
  ++gBuilds;
}

}  // namespace

void PathwaysChanged() {
  gDirty = true;
}

uint8_t PathBits(int x, int y) {
  if (!IsMapCell(x, y)) return 0;
  // A map of another size (a new zoo, a load) needs a new grid too.
  if (gDirty || static_cast<int>(ZooMap.size()) != gWidth || static_cast<int>(ZooMap[0].size()) != gHeight)
    Build();
  return gBits[static_cast<size_t>(x) * static_cast<size_t>(gHeight) + static_cast<size_t>(y)];
}

int64_t PathGridBuilds() {
  return gBuilds;
}
