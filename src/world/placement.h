// Placing, moving and bulldozing zoo objects: the placement status of a cell
// and the orientation of entrances in the zoo fence. The player's actions
// themselves (buy, move, bulldoze) are in world/player_actions.h.
#pragma once

#include <cstdint>

// CanPlaceZooObject codes.
enum : uint8_t {
  kPlaceOk = 0,
  kPlaceOutsideZoo = 1,
  kPlaceBlocked = 2,
  kPlaceNeedsCage = 3,
  kPlaceNotInCage = 4,
  kPlaceEntranceOffFence = 5,
};

// Whether object ZooObjectNum may be put on (x, y). Cells off the map give 1.
uint8_t CanPlaceZooObject(int x, int y, int ZooObjectNum);

// Orientation (0..3) of an entrance on (x, y): along x when the cells left and
// right hold main fence pieces, along y when those above and below do; -1 when
// neither, or when the object is no entrance.
int EntranceRotation(int ZooObjectNum, int x, int y);

// The move button of an object's map display: hides the object and lifts its
// footprint; the map input then asks where it goes (MoveZooObject).
void StartMoveZooObject(int index);

// CanBulldozeObjects codes: 1 an object stands outside the zoo grounds, 2 the
// keepers would lose their resource centre.
uint8_t CanBulldozeObjects(int x1, int y1, int x2, int y2);
