#include "world/zoo_lists.h"

#include "core/globals.h"
#include "core/map.h"
#include "core/sprite_base.h"
#include "world/placement.h"

TZooLists::~TZooLists() {
  if (sprites || ground) Detach();
}

void TZooLists::Attach(plat::TImageList* images, plat::TCanvas* canvas) {
  sprites = std::make_unique<plat::TSpriteEngine>(images, canvas);
  ground = std::make_unique<plat::TSpriteEngine>(images, canvas);
  SpriteEngine = sprites.get();
  GroundEngine = ground.get();
  MapObjectList = &mapObjects;
  CageList = &cages;
  ZooObjectList = &objects;
  PathwayList = &pathways;
  WaterList = &water;
  CageFoodList = &food;
  DungList = &dung;
  InstallZooObjectHooks();
}

void TZooLists::Detach() {
  ClearObjects();
  Release();
}

void TZooLists::ClearObjects() {
  DiscardZooObjectPoints();
  ClearZooObjectLists();
  mapObjects.Clear();
}

void TZooLists::Release() {
  cages.Clear();
  sprites.reset();
  ground.reset();
  SpriteEngine = GroundEngine = nullptr;
  MapObjectList = nullptr;
  CageList = nullptr;
  ZooObjectList = PathwayList = WaterList = CageFoodList = DungList = nullptr;
  FreeMap();
}
