/*
 * Holds the storage and start-up values of the game-wide globals declared in the header. Neither
 * function here touches the entity list pointers. InitGlobals runs ResetViewAndToolGlobals first
 * and then sets the run-time values. A new game can therefore call the reset alone to drop tool
 * and selection state without touching GameInProgress or the spawn time.
 */
#include "core/globals.h"

#include "core/random.h"

TMapObjectList* MapObjectList = nullptr;
TCageList* CageList = nullptr;
TAnimalList* AnimalList = nullptr;
TZooObjectList* ZooObjectList = nullptr;
TZooObjectList* PathwayList = nullptr;
TZooObjectList* WaterList = nullptr;
TZooObjectList* CageFoodList = nullptr;
TZooObjectList* DungList = nullptr;
TGuestList* GuestList = nullptr;
TKeeperList* KeeperList = nullptr;
TMarkerList* MarkerList = nullptr;
TEffectList* EffectList = nullptr;

float CurrentZoom = 1.0f;
float TargetZoom = 1.0f;
int ZoomStep = 1;
int ViewX = 0, ViewY = 0;
float ViewXf = 0.0f, ViewYf = 0.0f;
int ScreenTilesX = 0, ScreenTilesY = 0;
bool BackgroundDirty = false;
int MouseX = 0, MouseY = 0;
bool Dragging = false;
int DragStartX = 0, DragStartY = 0;
int HoverCellX = -1, HoverCellY = -1;
bool HoverChanged = false;
int ClickCellX = -1, ClickCellY = -1;
int TargetCellX = -1, TargetCellY = -1;

int PlaceObjectNum = -1;
int PlaceAnimalNum = -1;
// PlaceRotation is a byte, so the reset sets it to 0 rather than -1 like the other tool indices.
uint8_t PlaceRotation = 0;
std::string SoilTypeName;
int FenceNum = -1;
bool WaterMode = false;
bool BulldozeObjects = false, BulldozeCages = false;
bool CageBuilding = false;
int BuildCageID = -1;
int MovingAnimal = -1;
int MovingZooObject = -1;
bool MoveGrabbed = false;
TAnimal* SelectedAnimal = nullptr;
TGuest* SelectedGuest = nullptr;
TCage* SelectedCage = nullptr;
TZooObject* SelectedZooObject = nullptr;
TZooObject* HoverZooObject = nullptr;
TDateTime MarkerBlinkStart = 0.0;
int MarkerAlpha = 0;
bool WaterViewOn = false;

bool GameInProgress = false;
bool AutosaveExists = false;
TDateTime NextGuestSpawn = 0.0;
std::string UserDir;
int ClientWidth = 1024, ClientHeight = 768;
bool ZooTearingDown = false;

// Leaves ViewX/ViewY and their float copies, the mouse and drag-start positions, ScreenTilesX/Y
// and WaterViewOn as they are, so the view keeps its place across the reset.
void ResetViewAndToolGlobals() {
  CurrentZoom = TargetZoom = 1.0f;
  ZoomStep = 1;
  BackgroundDirty = false;
  Dragging = false;
  HoverCellX = HoverCellY = -1;
  HoverChanged = false;
  ClickCellX = ClickCellY = -1;
  TargetCellX = TargetCellY = -1;
  PlaceObjectNum = -1;
  PlaceAnimalNum = -1;
  PlaceRotation = 0;
  SoilTypeName.clear();
  FenceNum = -1;
  WaterMode = false;
  BulldozeObjects = BulldozeCages = false;
  CageBuilding = false;
  BuildCageID = -1;
  MovingAnimal = -1;
  MovingZooObject = -1;
  MoveGrabbed = false;
  SelectedAnimal = nullptr;
  SelectedGuest = nullptr;
  SelectedCage = nullptr;
  SelectedZooObject = nullptr;
  HoverZooObject = nullptr;
  MarkerBlinkStart = 0.0;
  MarkerAlpha = 0;
}

void InitGlobals() {
  ResetViewAndToolGlobals();
  GameInProgress = false;
  NextGuestSpawn = static_cast<TDateTime>(Random(15));
}
