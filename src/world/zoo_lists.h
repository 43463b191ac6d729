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
class TImageList;
}  // namespace plat

struct TZooLists {
  TZooLists() = default;
  TZooLists(const TZooLists&) = delete;
  TZooLists& operator=(const TZooLists&) = delete;
  ~TZooLists();

  // Creates both engines on images, sets SpriteEngine, GroundEngine and the
  // entity list globals, and installs the zoo object hooks.
  void Attach(plat::TImageList* images);
  // The engines free the sprites; the lists only referenced them.
  void Detach();

  std::unique_ptr<plat::TSpriteEngine> sprites, ground;
  TMapObjectList mapObjects;
  TCageList cages;
  TZooObjectList objects, pathways, water, food, dung;
};
