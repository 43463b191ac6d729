/*
 * Binds one TZooLists owner to the zoo's globals and takes it apart again. AttachLists points
 * every list global at this owner's members, and CreateEngines empties the current zoo before
 * building both sprite engines. Detach runs ClearZoo, then Release, which drops the engines and
 * clears the globals only where they still point at this owner. ClearZoo empties the lists, then
 * unhooks map cells and selections, and only after that lets the engines free the sprites under
 * ZooTearingDown.
 */
#include "world/zoo_lists.h"

#include "core/globals.h"
#include "core/map.h"
#include "core/sprite_base.h"

TZooLists::~TZooLists() {
  // The owner tears down only when it built engines or the globals still point at its lists, so an
  // owner that was never attached leaves another owner's zoo alone.
  if (sprites || ground || MapObjectList == &mapObjects) Detach();
}

void TZooLists::AttachLists() {
  MapObjectList = &mapObjects;
  CageList = &cages;
  AnimalList = &animals;
  ZooObjectList = &objects;
  PathwayList = &pathways;
  WaterList = &water;
  CageFoodList = &food;
  DungList = &dung;
  KeeperList = &keepers;
  EffectList = &effects;
  GuestList = &guests;
  MarkerList = &markers;
}

void TZooLists::CreateEngines(plat::TImageList* images, plat::TCanvas* canvas) {
  // The zoo is emptied through the old engines before they are replaced, so no sprite outlives the
  // engine that drew it.
  ClearZoo();
  sprites = std::make_unique<plat::TSpriteEngine>(images, canvas);
  ground = std::make_unique<plat::TSpriteEngine>(images, canvas);
  SpriteEngine = sprites.get();
  GroundEngine = ground.get();
}

void TZooLists::Attach(plat::TImageList* images, plat::TCanvas* canvas) {
  AttachLists();
  CreateEngines(images, canvas);
}

void TZooLists::Detach() {
  ClearZoo();
  Release();
}

void TZooLists::Release() {
  // Engine globals are cleared only when they are this owner's, so another owner's engines stay
  // installed.
  if (SpriteEngine == sprites.get()) SpriteEngine = nullptr;
  if (GroundEngine == ground.get()) GroundEngine = nullptr;
  sprites.reset();
  ground.reset();
  // MapObjectList stands for the whole set: when it is this owner's, every list global was set by
  // AttachLists and is cleared together.
  if (MapObjectList == &mapObjects) {
    MapObjectList = nullptr;
    CageList = nullptr;
    AnimalList = nullptr;
    ZooObjectList = PathwayList = WaterList = CageFoodList = DungList = nullptr;
    KeeperList = nullptr;
    EffectList = nullptr;
    GuestList = nullptr;
    MarkerList = nullptr;
  }
  FreeMap();
}

void ClearZoo() {
  // 1. The lists let go, so nothing freed below is still referenced.
  for (TZooObjectList* list : {ZooObjectList, PathwayList, WaterList, CageFoodList, DungList})
    if (list) list->Clear();
  if (MapObjectList) MapObjectList->Clear();
  if (CageList) CageList->Clear();
  if (AnimalList) {
    AnimalList->Clear();
    // The species count goes back to zero with the animals.
    AnimalList->SpeciesCount = 0;
  }
  if (KeeperList) KeeperList->Clear();
  if (EffectList) EffectList->Clear();
  if (GuestList) GuestList->Clear();
  if (MarkerList) MarkerList->Clear();

  // 2. Map cells, selections and moves let go.
  for (auto& column : ZooMap)
    for (TMap& cell : column) {
      // Cells drop their sprite pointers before the engines free the sprites in step 3.
      cell.ZooObject = cell.altZooObject = nullptr;
      cell.MapObject = nullptr;
      for (auto& m : cell.MarkerObject) m = nullptr;
    }
  for (auto& column : MapGround)
    for (TMapVisual& v : column) v.ground = nullptr;
  SelectedAnimal = nullptr;
  SelectedGuest = nullptr;
  SelectedCage = nullptr;
  SelectedZooObject = nullptr;
  HoverZooObject = nullptr;
  SelectedKeeper = nullptr;
  // -1 means nothing is being moved, which SimulationMayRun and the frame checks need.
  MovingAnimal = -1;
  MovingZooObject = -1;
  MoveGrabbed = false;
  // The warnings about sick and starving animals belong to the zoo thrown away.
  SickWarningTime = StarvingWarningTime = 0;

  // 3. The engines free the sprites without any bookkeeping.
  ZooTearingDown = true;
  // ZooTearingDown is raised only around the engines' Clear calls, which is when sprites free
  // without the removal bookkeeping.
  if (SpriteEngine) SpriteEngine->Clear();
  if (GroundEngine) GroundEngine->Clear();
  ZooTearingDown = false;
}
