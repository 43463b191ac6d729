// What the map carries besides its sprites: the coverage overlays of the HUD
// toggles (vendors, scenery, which cage cells guests can see), the dimming of
// the cells where the chosen item may not go, the small panel over the
// selected zoo object (name, state, move and rotate), the coins of points
// waiting to be collected and the research panels over research buildings.
// The panels are GUI elements placed from world positions every frame; the
// overlays are sprites in the cells' MarkerObject slots, listed in MarkerList.
//
// Offers:
//   RefreshOverlays, ClearMarkers, RemoveMarkerSprites    the coverage overlays
//   ApplyMapTint, MapTintMode, MapTintDims                the dimming
//   OpenObjectDisplay, CloseObjectDisplay                 the selected object's panel
//   ShowPointsDisplays, ShowResearchPanels                coins and research panels
//   ShowAnimalBubbles, AnimalNeedPatterns                 the animals' need bubbles
//   UpdateMapDisplays                                     every frame: positions and values
//   CloseZooObjectDisplays, RemoveAllMapDisplays          when objects or the zoo go
#pragma once

#include <array>
#include <cstdint>

class TAnimal;
class TZooObject;
class TGUIeWindow;
class TGUIeImage;

// --- Coverage overlays ------------------------------------------------------------------
// Clears the markers, then draws the overlay of the toggle that is on.
void RefreshOverlays();
// Every listed cell: markerLevel 0, its ground (and a water cell's water)
// visible again; the list empties. The sprites stay until an overlay or
// RemoveMarkerSprites takes them.
void ClearMarkers();
// Frees every overlay sprite of every cell.
void RemoveMarkerSprites();
// The three overlays on their own (RefreshOverlays picks one).
void SceneryOverlay();
void VendorOverlay();
void CageViewOverlay();
// The marker fade starts over: no fade running, every overlay sprite at alpha
// 200 (an object was put down, or its move taken back).
void ResetMarkerFade();
// Overlay passes run since start-up (each one scans the map).
int OverlayRefreshCount();

// Vendor overlay bits of markerLevel.
constexpr uint8_t kCoverFood = 1, kCoverWater = 2, kCoverGift = 4, kCoverToilet = 8;

// --- Map tint ---------------------------------------------------------------------------
// 0 none, 1 cells in a cage or outside the grounds (objects that stand
// outside cages), 2 cells not in a cage or outside the grounds (objects that go
// into cages), 3 cells outside the grounds (construction).
extern uint8_t MapTintMode;
void ApplyMapTint(uint8_t mode);
// Whether the current tint dims the cell.
bool MapTintDims(int x, int y);

// --- The selected zoo object's panel -------------------------------------------------------
// Opens the panel of the object (nothing for objects that have none:
// pathways, water, dead forms, entrances, objects off the grounds).
void OpenObjectDisplay(TZooObject* object);
void CloseObjectDisplay();
// The panel shown now (nullptr none) and the object it belongs to.
TGUIeWindow* ObjectDisplayWindow();
TZooObject* ObjectDisplayObject();

// --- Coins and research panels ----------------------------------------------------------------
// On: coins over the objects and animals with points to collect; off: every
// coin and the object panel go.
void ShowPointsDisplays(bool on);
// On: panels over the research buildings with a running project (and over
// the selected building); off: all go.
void ShowResearchPanels(bool on);
// The coin of an object (nullptr when it has none).
TGUIeWindow* PointsCoin(int32_t zooObjectID);
TGUIeImage* ResearchPanelOf(int32_t zooObjectID);

// --- The animals' bubbles and coins ---------------------------------------------------------
// On: a bubble over every animal with eight need icons (only at zoom 1.0;
// they come back by themselves when the zoom returns to 1.0); off: every
// bubble goes. The toggle's handler and the main menu switch them.
void ShowAnimalBubbles(bool on);
bool AnimalBubblesOn();
// The icon patterns of an animal's bubble, row by row: sex, health, morale,
// age; food, habitat, breeding, rehabilitation. Each shows good, warning or bad.
std::array<int, 8> AnimalNeedPatterns(const TAnimal& animal);
// The bubble and the coin of an animal (nullptr when it has none).
TGUIeImage* AnimalBubble(int32_t animalID);
TGUIeWindow* AnimalCoin(int32_t animalID);
// The animal left the zoo: its bubble and coin go at once.
void CloseAnimalDisplays(int32_t animalID);

// Every frame while playing: panels, coins and research panels follow the
// view and show the current values.
void UpdateMapDisplays();

// A zoo object went or is being moved: its displays close.
void CloseZooObjectDisplays(int32_t zooObjectID);
// Every display goes (a new zoo, the GUI going).
void RemoveAllMapDisplays();
