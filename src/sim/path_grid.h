// The pathway grid: for every map cell whether it holds a pathway and which of
// its four neighbours do, so that a walker's routing step reads one byte
// instead of looking up four zoo objects and their definitions. The zoo
// object index says when pathways come or go; the grid is built anew, for the
// whole map, at the next question after that.
#pragma once

#include <cstdint>

// Neighbour bits, in the routing order: up-right (x, y - 1), down-right
// (x + 1, y), down-left (x, y + 1), up-left (x - 1, y); then the cell itself.
constexpr uint8_t kPathUpRight = 1;
constexpr uint8_t kPathDownRight = 2;
constexpr uint8_t kPathDownLeft = 4;
constexpr uint8_t kPathUpLeft = 8;
constexpr uint8_t kPathHere = 16;

// Pathways were laid, removed or re-skinned, or the map changed.
void PathwaysChanged();
// The bits of cell (x, y); 0 off the map.
uint8_t PathBits(int x, int y);
// Whether the cell holds a pathway (the anchored zoo object's category is
// "Pathways").
inline bool IsPathCell(int x, int y) { return (PathBits(x, y) & kPathHere) != 0; }
// How many times the grid was built (benchmarks and tests watch it).
int64_t PathGridBuilds();
