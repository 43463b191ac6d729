/*
 * A fence or gate piece is a still sprite whose packed properties record follows the base sprite
 * data in the stream. FencePieceOn and CornerFenceOn read the piece linked from a map cell.
 */
#include "core/map_piece.h"

#include <cstring>

#include "core/map.h"

TMapObject::TMapObject(plat::TSpriteEngine* engine, int setX, int setY, int setRefNum) : TBaseSprite(engine) {
  properties.mapX = setX;
  properties.mapY = setY;
  properties.refNum = setRefNum;
  properties.objType = 0;
  properties.gate = false;
  SetStill(true);  // a fence piece or gate never moves
}

int TMapObject::ToStream(std::vector<uint8_t>& out) const {
  TBaseSprite::ToStream(out);
  // The packed record's bytes go out as they lie in memory, in the host's byte order.
  const auto* b = reinterpret_cast<const uint8_t*>(&properties);
  out.insert(out.end(), b, b + sizeof properties);
  return 1;
}

int TMapObject::FromStream(const std::vector<uint8_t>& in, size_t& pos) {
  // Checks pos first so the subtraction cannot wrap; a short stream returns 0 with pos unchanged.
  if (pos > in.size() || in.size() - pos < kBaseSpriteStreamSize + sizeof(TMapObjectProperties)) return 0;
  size_t p = pos;
  TBaseSprite::FromStream(in, p);
  std::memcpy(&properties, in.data() + p, sizeof properties);
  // A broken byte must not become an invalid bool.
  properties.gate =
      reinterpret_cast<const uint8_t*>(in.data() + p)[offsetof(TMapObjectProperties, gate)] != 0;
  pos = p + sizeof properties;
  return 1;
}

const TMapObject* FencePieceOn(int x, int y) {
  if (!IsMapCell(x, y)) return nullptr;
  const TMapObject* o = ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)].MapObject;
  // Any piece whose objType is not kMapObjectFence gives nullptr.
  return o && o->properties.objType == kMapObjectFence ? o : nullptr;
}

bool CornerFenceOn(int x, int y) {
  const TMapObject* piece = FencePieceOn(x, y);
  return piece && (piece->PatternIndex == 6 || piece->PatternIndex == 7);
}
