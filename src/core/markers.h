// The cells that carry overlay sprites of the map displays (vendor and scenery
// coverage, the cage view). MarkerList names them so that clearing an overlay
// visits only those cells; each cell keeps its overlay value in markerLevel and
// its sprites in MarkerObject[0..3] (core/map.h).
#pragma once

#include <cstddef>
#include <vector>

struct TMarker {
  int X = 0;  // map cell
  int Y = 0;
};

class TMarkerList {
 public:
  int Count() const { return static_cast<int>(fItems.size()); }
  int Add(int x, int y);
  TMarker GetItem(int index) const { return fItems[static_cast<std::size_t>(index)]; }
  void SetItem(int index, const TMarker& marker) { fItems[static_cast<std::size_t>(index)] = marker; }
  void Remove(int index);
  void Clear() { fItems.clear(); }
  const std::vector<TMarker>& Items() const { return fItems; }

 private:
  std::vector<TMarker> fItems;
};
