// The sprite engines and entity lists of a zoo without the game shell: the
// new-zoo tool, tests and benchmarks own one, point the globals at it and get
// the real zoo object hooks. Detach clears the zoo (points, lists, map) and
// resets the globals; the destructor does it when still attached.
#pragma once

#include <memory>

#include "platform/sprites.h"
#include "sim/cage.h"
#include "sim/zoo_object.h"
#include "world/map_object.h"

namespace plat {
class TCanvas;
class TImageList;
}  // namespace plat

struct TZooLists {
  TZooLists() = default;
  TZooLists(const TZooLists&) = delete;
  TZooLists& operator=(const TZooLists&) = delete;
  ~TZooLists();

  // Creates both engines on images (drawing on canvas when given), sets
  // SpriteEngine, GroundEngine and the entity list globals, and installs the
  // zoo object hooks.
  void Attach(plat::TImageList* images, plat::TCanvas* canvas = nullptr);
  // ClearObjects, then Release.
  void Detach();
  // Forgets the zoo objects (their unpaid points first) and map objects; the
  // sprites stay with the engines.
  void ClearObjects();
  // The engines free the sprites; the lists only referenced them. Resets the
  // globals and frees the map.
  void Release();

  std::unique_ptr<plat::TSpriteEngine> sprites, ground;
  TMapObjectList mapObjects;
  TCageList cages;
  TZooObjectList objects, pathways, water, food, dung;
};
