// Cell centres as stored in the map cells.
#include "core/game_state.h"
#include "core/helpers.h"
#include "core/map.h"

namespace {
bool InMap(int x, int y) {
  return x >= 0 && y >= 0 && x <= GameState.mapMaxX && y <= GameState.mapMaxY && IsMapCell(x, y);
}
}  // namespace

int CellCentreX(int x, int y, int def) {
  return InMap(x, y) ? ZooMap[x][y].properties.X : def;
}

int CellCentreY(int x, int y, int def) {
  return InMap(x, y) ? ZooMap[x][y].properties.Y : def;
}
