/*
 * Allocates and frees the two cell grids together and tests a world point against the map's
 * diamond bounds.
 */
#include "core/map.h"

#include <cmath>

TMaps ZooMap;
TMapGround MapGround;

void SizeMap(int maxX, int maxY) {
  ZooMap.clear();
  MapGround.clear();
  // Negative sizes leave both grids empty.
  if (maxX < 0 || maxY < 0) return;
  ZooMap.assign(static_cast<size_t>(maxX) + 1, std::vector<TMap>(static_cast<size_t>(maxY) + 1));
  MapGround.assign(static_cast<size_t>(maxX) + 1, std::vector<TMapVisual>(static_cast<size_t>(maxY) + 1));
}

void FreeMap() {
  ZooMap.clear();
  MapGround.clear();
}

bool NearTheMap(float x, float y, int width, int height) {
  if (!std::isfinite(x) || !std::isfinite(y) || width <= 0 || height <= 0) return false;
  const float margin = 128.0f;
  // Extreme cell centres bound the diamond: for 10 x 10 cells left is -512 - 128 = -640 and right
  // 640 + 128 = 768.
  const float left = static_cast<float>(TileCentreWorldX(0, height - 1)) - margin;
  const float right = static_cast<float>(TileCentreWorldX(width - 1, 0)) + margin;
  const float top = static_cast<float>(TileCentreWorldY(0, 0)) - margin;
  const float bottom = static_cast<float>(TileCentreWorldY(width - 1, height - 1)) + margin;
  return x >= left && x <= right && y >= top && y <= bottom;
}
