// Fence and gate pieces: one TMapObject per cell of a cage's border, owned by
// the sprite engine and listed in MapObjectList (the piece and its record are
// core/map_piece.h). Also the fence picture rules shared by cage building and
// bulldozing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/map_piece.h"
#include "core/sprite_base.h"

// References the pieces; the sprite engine owns them (Remove frees one).
class TMapObjectList {
 public:
  ~TMapObjectList() = default;
  int Count() const { return static_cast<int>(fItems.size()); }
  TMapObject* GetItem(int index) const;
  int Add(TMapObject* piece);
  int IndexOf(const TMapObject* piece) const;
  // Takes the piece out of the list, clears its cell's link when it points to
  // it, and frees it.
  void Remove(TMapObject* piece);
  // Empties the list without freeing (the engine was cleared).
  void Clear() { fItems.clear(); }
  // Frees every piece and empties the list.
  void FreeAll();

  // A gate of three pieces centred on (inX, inY): along x for rot 0 and 2,
  // along y for rot 1 and 3. Replaces whatever stood on those cells.
  void putGate(int inX, int inY, int ZooObjectNum, int rot);

  // Points every piece's cell at it (after a load; gate pieces win over plain
  // pieces on the same cell, as they stand in front of them).
  void LinkCells() const;

  // Integer count, then every piece.
  void ToStream(std::vector<uint8_t>& out) const;
  // Creates each piece in engine; false (list unchanged, nothing created) on
  // broken bytes.
  bool FromStream(plat::TSpriteEngine* engine, const std::vector<uint8_t>& in, size_t& pos);

 private:
  std::vector<TMapObject*> fItems;
};

// Image name of a definition's picture: archive file name + the file name.
std::string ZooObjectImage(int zooObjectNum, const std::string& fileName);

// Whether a cell belongs to a cage's area: for cage 0 (the zoo grounds) any
// cell inside the grounds, for other cages the cells with that cageID. Cells
// off the map are outside.
bool CellInArea(int x, int y, int cageID);

// Fence pattern 0..7 of a border cell from which of its sides (north = y - 1,
// east = x + 1, south = y + 1, west = x - 1) lie in the area.
int FencePattern(bool n, bool e, bool s, bool w);

// Puts a fence piece of the cage on (x, y) when the cell is on the border of the
// cage's area and holds no gate piece. cageIndex is the cage's CageList index.
void PlaceFencePiece(int x, int y, int cageID, int cageIndex);
// Picture, offsets and Z of the cage's freshly placed fence pieces.
void UpdateFencePatterns(int cageID);
// Shows the hidden gates still standing in a straight fence line and removes
// the others. Returns the cells the removed gates stood on.
std::vector<std::pair<int, int>> CheckGates();
// Closes the fence where a removed gate stood: the cells that are still on the
// cage's border get a plain piece with its pattern.
void CloseGateGaps(const std::vector<std::pair<int, int>>& cells, int cageID, int cageIndex);
// Takes down the cage's fence: gate pieces are hidden, the others freed.
void TakeDownFence(int cageID);
