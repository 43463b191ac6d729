// The zoo map: one TMap per cell in ZooMap[x][y], one ground sprite per cell in
// MapGround[x][y]. Cell records are packed and saved raw, cell by cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"

class TBaseSprite;
class TZooObject;
class TMapObject;

// What a cell holds. Saved raw (77 bytes), so the layout is fixed.
#pragma pack(push, 1)
struct TMapProperties {
  int32_t X;                  // world X of the cell centre (64x - 64y + 64)
  int32_t Y;                  // world Y of the cell centre (32(x + y + 1))
  TShortString<25> soilType;  // "" wild grass, "zoo" zoo grounds, else a continent
  uint8_t soilNum;            // pattern of the ground picture shown
  uint8_t soilProp;           // 0 outside the zoo grounds, 255 inside, 1 water cell of a cage
  uint8_t occupied;           // Boolean byte: taken by an object footprint or reserved by an animal
  int32_t cageID;             // cage whose ground this is, -1 none (zoo grounds are told by soilProp)
  uint8_t markerLevel;        // overlay marker state, reset on load
  uint8_t resByte[3];         // reserved, 0
  int32_t selectedCage;       // scratch mark while a rectangle is priced as a cage
  int32_t resInteger[3];      // reserved, -1
  float resSingle[4];         // reserved, -1.0

  std::string SoilType() const { return soilType.Get(); }
  void SetSoilType(std::string_view s) { soilType.Set(s); }
  bool SoilIs(std::string_view s) const {
    return s.size() == soilType.length && std::string_view(soilType.chars, soilType.length) == s;
  }
};
#pragma pack(pop)

static_assert(sizeof(TMapProperties) == 77, "TMapProperties is saved raw");
static_assert(offsetof(TMapProperties, soilType) == 8);
static_assert(offsetof(TMapProperties, soilNum) == 34);
static_assert(offsetof(TMapProperties, soilProp) == 35);
static_assert(offsetof(TMapProperties, occupied) == 36);
static_assert(offsetof(TMapProperties, cageID) == 37);
static_assert(offsetof(TMapProperties, markerLevel) == 41);
static_assert(offsetof(TMapProperties, selectedCage) == 45);
static_assert(offsetof(TMapProperties, resInteger) == 49);
static_assert(offsetof(TMapProperties, resSingle) == 61);

// soilProp values.
constexpr uint8_t kSoilOutside = 0;
constexpr uint8_t kSoilWater = 1;
constexpr uint8_t kSoilZoo = 255;

// One cell: its saved record and links that are rebuilt on load. The links never
// own what they point to.
struct TMap {
  TMapProperties properties{};
  TZooObject* ZooObject = nullptr;     // zoo object anchored on this cell
  TMapObject* MapObject = nullptr;     // fence or gate piece on this cell
  TZooObject* altZooObject = nullptr;  // zoo object whose footprint covers this cell
  TBaseSprite* MarkerObject[4] = {};   // overlay sprites of the map displays
};

struct TMapVisual {
  TBaseSprite* ground = nullptr;  // the cell's ground sprite, owned by GroundEngine
};

using TMaps = std::vector<std::vector<TMap>>;             // [x][y]
using TMapGround = std::vector<std::vector<TMapVisual>>;  // [x][y]

extern TMaps ZooMap;
extern TMapGround MapGround;

// Sizes both grids to (maxX + 1) x (maxY + 1) zeroed cells (links nil,
// selectedCage 0). Ground sprites are not created here: the map layout does that.
void SizeMap(int maxX, int maxY);
// Empties both grids (the ground sprites belong to GroundEngine).
void FreeMap();

// Grid size as allocated (0 when no map).
inline int MapWidth() {
  return static_cast<int>(ZooMap.size());
}
inline int MapHeight() {
  return ZooMap.empty() ? 0 : static_cast<int>(ZooMap[0].size());
}
inline bool IsMapCell(int x, int y) {
  return x >= 0 && y >= 0 && x < MapWidth() && y < MapHeight();
}

// Cell geometry: cells are 128 x 64 diamonds.
constexpr int TileCentreWorldX(int x, int y) {
  return 64 * x - 64 * y + 64;
}
constexpr int TileCentreWorldY(int x, int y) {
  return 32 * (x + y + 1);
}
// A world point that is a number and lies on a map of width x height cells,
// with a cell's margin round it (where sprites of the map may stand).
bool NearTheMap(float x, float y, int width, int height);
constexpr int GroundSpriteX(int x, int y) {
  return 64 * (x - y);
}
constexpr int GroundSpriteY(int x, int y) {
  return 32 * (x + y);
}
