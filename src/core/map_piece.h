// Fence and gate pieces as the map holds them: the saved record and the sprite
// that shows one piece on a cell. The pieces are put up and taken down by the
// cage construction (world/map_object.h); animals and placement only read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/sprite_base.h"

#pragma pack(push, 1)
// Saved raw (50 bytes) after the piece's sprite record.
struct TMapObjectProperties {
  int32_t mapX;
  int32_t mapY;
  int32_t refNum;   // cageID of the cage the piece belongs to (0 = the zoo fence)
  uint8_t objType;  // 1 for every fence and gate piece
  bool gate;        // the piece is part of a gate
  uint8_t resByte[4];
  int32_t resInteger[4];
  float resSingle[4];
};
#pragma pack(pop)
static_assert(sizeof(TMapObjectProperties) == 50, "TMapObjectProperties is saved raw");
static_assert(offsetof(TMapObjectProperties, objType) == 12);
static_assert(offsetof(TMapObjectProperties, gate) == 13);
static_assert(offsetof(TMapObjectProperties, resInteger) == 18);
static_assert(offsetof(TMapObjectProperties, resSingle) == 34);

constexpr uint8_t kMapObjectFence = 1;

class TMapObject : public TBaseSprite {
 public:
  TMapObject(plat::TSpriteEngine* engine, int setX, int setY, int setRefNum);

  TMapObjectProperties properties{};

  // The sprite record (315 bytes) and the 50-byte properties.
  int ToStream(std::vector<uint8_t>& out) const;
  int FromStream(const std::vector<uint8_t>& in, size_t& pos);
};

// The fence piece standing on the cell, nullptr when none (or off the map).
const TMapObject* FencePieceOn(int x, int y);
// A fence piece showing one of the two side corners (patterns 6 and 7) stands
// on the cell: its picture covers the cell, so nothing may stand there.
bool CornerFenceOn(int x, int y);
