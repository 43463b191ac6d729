// Process-wide globals shared by the whole game: the entity lists, the view,
// selection and tool state, the run-time flags and the well-known definition
// indices. One zoo at a time, all on the GUI thread, no locks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/week_stats.h"

// Entity list classes; each is defined by the code that owns the entities.
class TMapObjectList;
class TCageList;
class TAnimalList;
class TZooObjectList;
class TGuestList;
class TKeeperList;
class TMarkerList;
class TEffectList;

class TAnimal;
class TGuest;
class TCage;
class TZooObject;

// Created once at start-up (in the order below) and kept until exit; a new game
// or a load empties them. nullptr until created.
extern TMapObjectList* MapObjectList;
extern TCageList* CageList;
extern TAnimalList* AnimalList;
extern TZooObjectList* ZooObjectList;  // master list of placed zoo objects
extern TZooObjectList* PathwayList;    // objType 1 (also in ZooObjectList)
extern TZooObjectList* WaterList;      // objType 2
extern TZooObjectList* CageFoodList;   // objType 3
extern TZooObjectList* DungList;       // objType 4
extern TGuestList* GuestList;
extern TKeeperList* KeeperList;
extern TMarkerList* MarkerList;
extern TEffectList* EffectList;

// The splash image names (SplashImages, SplashIndex) live with the resource
// loading (shell/resources.h).

// ---------------------------------------------------------------------------
// View state.
extern float CurrentZoom;  // 0.5 .. 1.0
extern float TargetZoom;   // approached by 0.05 per frame
extern int ZoomStep;       // zoom change per step in thousandths
extern int ViewX, ViewY;   // world position of the view's top-left corner (multiple of 4)
extern float ViewXf, ViewYf;
extern int ScreenTilesX, ScreenTilesY;
extern bool BackgroundDirty;
extern int MouseX, MouseY;
extern bool Dragging;
extern int DragStartX, DragStartY;
extern int HoverCellX, HoverCellY;    // -1 when none
extern bool HoverChanged;             // the hover cell moved since the overlays were refreshed
extern int ClickCellX, ClickCellY;    // cell of the last mouse-down on the map
extern int TargetCellX, TargetCellY;  // cell of the action waiting for confirmation

// ---------------------------------------------------------------------------
// Selection and tool state; -1 / false / nullptr mean none.
extern int PlaceObjectNum;  // ZooObjectDefs index of the object to place
extern int PlaceAnimalNum;  // AnimalDefs index of the species to place
extern uint8_t PlaceRotation;
extern std::string SoilTypeName;  // up to 25 characters; empty when the cage tool is off
extern int FenceNum;
extern bool WaterMode;
extern bool BulldozeObjects, BulldozeCages;
extern bool CageBuilding;
extern int BuildCageID;
extern int MovingAnimal;     // AnimalList index of the animal being moved
extern int MovingZooObject;  // ZooObjectList index of the object being moved
extern bool MoveGrabbed;
extern TAnimal* SelectedAnimal;
extern TGuest* SelectedGuest;
extern TCage* SelectedCage;
extern TZooObject* SelectedZooObject;
extern TZooObject* HoverZooObject;
extern TDateTime MarkerBlinkStart;  // real time of the marker fade start, 0 = none
extern int MarkerAlpha;             // 200 falling to 100
extern bool WaterViewOn;            // the map display shows water cells (water tiles are hidden)

// ---------------------------------------------------------------------------
// Run-time globals.
extern bool GameInProgress;  // a zoo was started or loaded since start-up
extern bool AutosaveExists;  // save01.dat exists in UserDir
extern TDateTime NextGuestSpawn;
extern std::string UserDir;  // per-user folder, ends with '/'
// Client size of the main window (kept by the window; 1024 x 768 without one).
extern int ClientWidth, ClientHeight;
// True while a zoo is torn down: sprites freed then do none of the bookkeeping a
// removal does during play (points, payments, habitat, notices).
extern bool ZooTearingDown;

// The well-known definition indices (MainEntranceNum, VendorNums, ...) and the
// definition arrays live with the definitions (core/definitions.h).

// The view, selection and tool globals to their start-up values: zoom 1, every
// cell and index -1, tool flags off, no selection, empty soil name, no marker fade.
void ResetViewAndToolGlobals();

// Start-up values of every global of this file (lists untouched): the reset
// above, GameInProgress false, NextGuestSpawn a random whole day 0..14 after the
// epoch (so the first spawn check passes at once). AutosaveExists is set by the
// caller, which knows UserDir.
void InitGlobals();
