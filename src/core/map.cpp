#include "core/map.h"

TMaps ZooMap;
TMapGround MapGround;

void SizeMap(int maxX, int maxY) {
  ZooMap.clear();
  MapGround.clear();
  if (maxX < 0 || maxY < 0) return;
  ZooMap.assign(static_cast<size_t>(maxX) + 1, std::vector<TMap>(static_cast<size_t>(maxY) + 1));
  MapGround.assign(static_cast<size_t>(maxX) + 1, std::vector<TMapVisual>(static_cast<size_t>(maxY) + 1));
}

void FreeMap() {
  ZooMap.clear();
  MapGround.clear();
}
