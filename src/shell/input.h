// Map input: what the GUI does not take acts on the map. Selecting animals,
// guests, cages and zoo objects, scrolling by dragging, zooming with the wheel,
// the buttons and the pinch gesture, and the tools of the buy and status panels
// (placing, laying out cages, forming water, moving, bulldozing), each ending in
// a refusal message or a confirmation whose "yes" runs the owning action.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/events.h"

class TZooObject;

// Own globals of the map input.
extern bool MapButtonDown;  // left button pressed on the map
extern bool GuiCaptured;    // the press went to the GUI
extern bool MouseDownBusy;  // a mouse-down is being handled
extern int GhostX, GhostY;  // world centre of the hovered cell (ghosts are drawn there)
extern bool HoverFreeze;    // the next mouse move keeps the ghost where it is
extern int LastPinchDistance;
extern bool EventHandled;  // the current wheel or gesture event was used

// Calls into areas that come later (animals, guests, panels, sound). Unset hooks
// are skipped.
struct TInputHooks {
  std::function<bool()> mainMenuOpen;
  std::function<void()> closeMainMenu;
  // Steps 1 and 2 of a plain left press: the animal on the cell and the guest
  // near the pointer (world position) become selected.
  std::function<void(int cx, int cy, float worldX, float worldY)> selectCreatures;
  // Placing an animal (PlaceAnimalNum >= 0) on the cell: cell test, sex choice.
  std::function<void(int cx, int cy)> placeAnimal;
  // Releasing the animal being moved on the cell: cell test, confirmation.
  std::function<void(int cx, int cy)> moveAnimal;
  // Panels: the status panel page (1 animal, 2 guest, 3 cage) or closing it,
  // the buy panel closing unless pinned, the zoo object display.
  std::function<void(int page)> openStatusPage;
  std::function<void()> closeStatusPanel;
  std::function<void()> closeBuyPanelUnlessPinned;
  std::function<void()> closeObjectDisplays;  // zoo object display and research panel
  std::function<void(TZooObject* object)> openObjectDisplay;
  std::function<void()> reapplyBuyItem;  // the buy panel's current item again (keeps the tool)
  // A species of that soil is fully researched with the fence among its fences.
  std::function<bool(const std::string& soil, int fenceNum)> researchedSpeciesFor;
  std::function<void(const std::string& fileName)> playSound;
  // Escape: the panels close, the HUD buttons are released, the map tint goes.
  std::function<void()> escape;
  // The zoom changed: bubbles shown only at zoom 1, ambient sound.
  std::function<void(float zoom)> zoomChanged;
  // ResetInputState's parts of other areas (HUD mode and buttons, map display
  // mode, music flag, warnings, mission counters, info box offset).
  std::function<void()> resetOthers;
  // The HUD's main buttons are released after a GUI press.
  std::function<void()> releaseHudButtons;
  // The confirmation's "no" handler of the HUD (unset: the built-in one).
  std::function<void()> confirmNo;
};
extern TInputHooks InputHooks;

// The reset used at start-up, new game and load.
void ResetInputState();
// View origin (kept on multiples of 4) and zoom.
void SetView(float x, float y);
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

// Messages and confirmations of the map input.
void ShowMessage(const std::string& key, int iconPattern = 0);
void ShowRefusal(const std::string& key);
struct TConfirmRow {
  int icon = -1;
  std::string text;
  std::string hint;
};
// Opens the confirmation (unless one is open) for the cell; yes runs onYes.
// Returns false when a confirmation was already open.
bool AskConfirmation(int cx, int cy, const std::string& message, const TConfirmRow rows[3], bool inputLine,
                     std::function<void()> onYes, std::function<void()> onNo = nullptr);
// The confirmation's "no": no target, a cage being built is dropped, the dialogs close.
void ConfirmBuyNo();
// Closes the confirmation window (keeps everything else).
void CloseConfirmation();
void CloseMessageBox();

// Installs the map input and rendering into the main loop's hooks (and the
// construction hooks the dialogs serve).
void InstallMapShellHooks();
