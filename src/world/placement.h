// Placing, moving and bulldozing zoo objects: the placement status of a cell,
// the orientation of entrances in the zoo fence, and the confirmed actions of
// the map input (buy, move, cancel a move, bulldoze a rectangle).
#pragma once

#include <cstdint>
#include <functional>

// What placement needs from the panels besides the construction hooks (sound,
// info box, overlays and closing the confirmation are shared with cage
// construction: ConstructionHooks). Unset hooks do nothing.
struct TPlacementHooks {
  // The buy panel shows what was bought (money, counts).
  std::function<void()> refreshBuyPanel;
  // When the zoo object map display is open: marker fade start 0, alpha 200,
  // every marker sprite takes that alpha.
  std::function<void()> resetMarkers;
  // Closes the map displays of the selected object (bulldozer).
  std::function<void()> closeSelectedDisplays;
  // The water view of the map display is on (new water tiles start hidden).
  std::function<bool()> waterViewOn;
  // Real time now (marker fade of a moved vendor); unset: the system clock.
  std::function<double()> realTime;
};
extern TPlacementHooks PlacementHooks;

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

// The purchase at the target cell of PlaceObjectNum with PlaceRotation
// (entrances become gates in the fence). Nothing happens without a target cell.
void ConfirmBuyObject();

// The move button of an object's map display: hides the object and lifts its
// footprint; the map input then asks where it goes.
void StartMoveZooObject(int index);
// The object being moved goes to the target cell.
void ConfirmMoveZooObject();
// The move is cancelled: the object stays where it was.
void ConfirmMoveZooObjectNo();

// CanBulldozeObjects codes: 1 an object stands outside the zoo grounds, 2 the
// keepers would lose their resource centre.
uint8_t CanBulldozeObjects(int x1, int y1, int x2, int y2);
// Removes every object anchored in the rectangle from the click cell to the
// target cell.
void ConfirmBuldozerZooObject();

// Connects the zoo objects to cage construction and to the pathway tiling
// (ConstructionHooks zoo object parts, ZooHooks world parts). Start-up and the
// tools call it once.
void InstallZooObjectHooks();
