/*
 * Marker cells are kept in insertion order; Add returns each new cell's index.
 */
#include "core/markers.h"

int TMarkerList::Add(int x, int y) {
  fItems.push_back({x, y});
  return Count() - 1;
}

void TMarkerList::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  fItems.erase(fItems.begin() + index);
}
