#include "world/zoo_lists.h"

#include "core/globals.h"
#include "core/map.h"
#include "core/sprite_base.h"
#include "world/placement.h"

TZooLists::~TZooLists() {
  if (sprites || ground) Detach();
}

void TZooLists::Attach(plat::TImageList* images) {
  sprites = std::make_unique<plat::TSpriteEngine>(images, nullptr);
  ground = std::make_unique<plat::TSpriteEngine>(images, nullptr);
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
  DiscardZooObjectPoints();
  ClearZooObjectLists();
  mapObjects.Clear();
  cages.Clear();
  sprites.reset();
  ground.reset();
  SpriteEngine = GroundEngine = nullptr;
  MapObjectList = nullptr;
  CageList = nullptr;
  ZooObjectList = PathwayList = WaterList = CageFoodList = DungList = nullptr;
  FreeMap();
}
