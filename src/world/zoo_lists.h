// The zoo's entity lists and sprite engines in one owner. The game, the tools,
// the tests and the benchmarks each hold one TZooLists, point the globals at it
// and tear the zoo down through ClearZoo, so every zoo is built and thrown away
// the same way.
#pragma once

#include <memory>

#include "core/markers.h"
#include "platform/sprites.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/effects.h"
#include "sim/keeper.h"
#include "sim/guest.h"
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

  // Points the entity list globals at these lists.
  void AttachLists();
  // Creates both engines on images (drawing on canvas when given) and sets
  // SpriteEngine and GroundEngine.
  void CreateEngines(plat::TImageList* images, plat::TCanvas* canvas = nullptr);
  // AttachLists, then CreateEngines.
  void Attach(plat::TImageList* images, plat::TCanvas* canvas = nullptr);
  // ClearZoo, then Release.
  void Detach();
  // The engines free whatever they still hold, the globals are reset and the
  // map is freed.
  void Release();

  std::unique_ptr<plat::TSpriteEngine> sprites, ground;
  TMapObjectList mapObjects;
  TCageList cages;
  TAnimalList animals;
  TZooObjectList objects;  // the zoo's own list, with the index
  TZooObjectList pathways{false}, water{false}, food{false}, dung{false};
  TKeeperList keepers;
  TEffectList effects;
  TGuestList guests;
  TMarkerList markers;
};

// Throws the zoo away: every entity list and the markers are emptied and every
// map cell, selection and move lets go of its sprite first; then the sprite
// engines free the sprites, which do none of the bookkeeping a removal does
// during play (no points paid, no habitat recomputed, no notices). The map
// itself and the game state stay. New game and load start with it.
void ClearZoo();
