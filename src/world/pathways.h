// Pathway tiling: every pathway tile takes the picture (one of 24 patterns,
// mirrored as needed) that joins it to the pathways and entrances around it.
#pragma once

#include <cstdint>

// Which neighbours of a tile join it: the four sides (N = y - 1, E = x + 1,
// S = y + 1, W = x - 1) and the four diagonals.
struct TPathwayNeighbours {
  bool n = false, e = false, s = false, w = false;
  bool ne = false, se = false, sw = false, nw = false;
};

// The picture of a tile: absolute pattern 0..23 and the mirror flags.
struct TPathwayTile {
  int pattern = 0;
  bool mirrorX = false;
  bool mirrorY = false;
  bool operator==(const TPathwayTile&) const = default;
};

// The tiling rule for one tile.
TPathwayTile PathwayTile(const TPathwayNeighbours& nb);

// The neighbours of the cell (x, y): a side or diagonal joins when the object
// anchored there is a pathway; a side also joins an entrance. Cells off the map
// never join.
TPathwayNeighbours PathwayNeighbours(int x, int y);

// Re-tiles every pathway of PathwayList.
void UpdatePathways();
