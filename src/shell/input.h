// Map input: what the GUI does not take acts on the map. Selecting animals,
// guests, cages and zoo objects, scrolling by dragging, zooming with the wheel,
// the buttons and the pinch gesture, and the tools of the buy and status panels
// (placing, laying out cages, forming water, moving, bulldozing), each ending in
// a refusal message or a confirmation whose "yes" runs the player action
// (world/player_actions.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/view.h"
#include "platform/events.h"

// Own globals of the map input.
extern bool MapButtonDown;  // left button pressed on the map
extern bool GuiCaptured;    // the press went to the GUI
extern bool MouseDownBusy;  // a mouse-down is being handled
extern int GhostX, GhostY;  // world centre of the hovered cell (ghosts are drawn there)
extern bool HoverFreeze;    // the next mouse move keeps the ghost where it is
extern int LastPinchDistance;
extern bool EventHandled;  // the current wheel or gesture event was used
// The animal being bought: the sex chosen (1 male, 2 female) and the name offered.
extern int BuyAnimalSex;
extern std::string BuyAnimalName;

// The reset used at start-up, new game and load.
void ResetInputState();
// Zoom (the view origin, SetView, is core/view.h).
void SetZoom(float z);
// Zoom steps; a shift state without ssTouch uses the standard step of 40.
void ZoomIn(plat::TShiftState shift);
void ZoomOut(plat::TShiftState shift);
// One frame's approach of CurrentZoom to TargetZoom; true when it changed.
bool ApproachZoom();
// One frame of drag scrolling.
void ScrollByDrag();

// Main window events after the GUI.
void MapMouseMove(int x, int y, plat::TShiftState shift);
void MapMouseDown(int x, int y, plat::TMouseButton button, plat::TShiftState shift);
void MapMouseUp(int x, int y, plat::TMouseButton button, plat::TShiftState shift);
void MapWheel(int delta, plat::TShiftState shift);
void MapPinch(float distance, bool begin);
void MapKeyDown(uint16_t key, plat::TShiftState shift);
void MapKeyUp(uint16_t key, plat::TShiftState shift);
void MapTextInput(const std::string& text);
// One platform event to the right handler.
void DispatchInput(const plat::TEvent& event);
// Alt+Enter or F11 pressed (also when held): the keys that switch between full
// screen and a window. Ctrl with either is left to the game.
bool IsFullScreenKey(const plat::TEvent& event);

// The sex choice of a bought animal answered (1 male, 2 female): the
// confirmation with the name offered and the price.
void ShowConfirmBuyAnimal(int sex);


