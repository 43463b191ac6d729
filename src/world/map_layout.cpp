/*
 * Chooses ground pictures for map cells and lays out a fresh map. ClearMap resets every cell
 * record of ZooMap to outside grass and, when GroundEngine exists, builds one ground sprite per
 * cell in MapGround. ApplyGroundPicture and RefreshGroundPictures later re-pick pictures from each
 * cell's stored soil type. PickGroundPicture draws from the game's random generator, so every call
 * may return a different pattern for the same cell. Every change to the ground layer ends by
 * setting BackgroundDirty.
 */
#include "world/map_layout.h"

#include <cstddef>
#include <type_traits>

#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/random.h"
#include "core/sprite_base.h"

std::string GroundImageName(const std::string& soil) {
  // Plain concatenation: for a soil S the result is "habitat_S.asvfS_soil_128x64".
  return "habitat_" + soil + ".asvf" + soil + "_soil_128x64";
}

// Corners are excluded: at (10, 10) x == 10 holds but innerY needs y > 10, and y == 10 holds but
// innerX needs x > 10. With mapMaxX = mapMaxY = 100, the west line is x = 10 with y from 11 to 89.
bool IsBorderLineCell(int x, int y, int mapMaxX, int mapMaxY) {
  const bool innerY = 10 < y && y < mapMaxY - 10;
  const bool innerX = 10 < x && x < mapMaxX - 10;
  return ((x == 10 || x == mapMaxX - 10) && innerY) || ((y == 10 || y == mapMaxY - 10) && innerX);
}

TGroundPicture PickGroundPicture(const std::string& soil, int x, int y) {
  TGroundPicture g;
  g.imageName = GroundImageName(soil);
  // A non-empty soil always takes a soil pattern, whatever the cell's position; only grass cells
  // look at the border lines.
  if (!soil.empty())
    g.pattern = Random(16);
  else if (IsBorderLineCell(x, y, GameState.mapMaxX, GameState.mapMaxY))
    g.pattern = 32 + Random(4);
  else
    g.pattern = Random(32);
  return g;
}

void ApplyGroundPicture(int x, int y) {
  // Off-map cells are ignored, so callers may pass any coordinates.
  if (!IsMapCell(x, y)) return;
  TMapProperties& p = ZooMap[x][y].properties;
  const TGroundPicture g = PickGroundPicture(p.SoilType(), x, y);
  // soilNum keeps the same pattern as the sprite; the largest pattern, 35, fits in the byte.
  p.soilNum = static_cast<uint8_t>(g.pattern);
  if (TBaseSprite* ground = MapGround[x][y].ground) {
    ground->SetImageName(g.imageName);
    ground->PatternIndex = g.pattern;
  }
}

void ClearMap() {
  const int w = MapWidth(), h = MapHeight();
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      TMap& cell = ZooMap[x][y];
      cell.ZooObject = nullptr;
      cell.MapObject = nullptr;
      cell.altZooObject = nullptr;
      TMapProperties& p = cell.properties;
      p.X = TileCentreWorldX(x, y);
      p.Y = TileCentreWorldY(x, y);
      p.SetSoilType("");
      p.soilNum = 0;
      p.soilProp = kSoilOutside;
      p.occupied = 0;
      p.cageID = -1;
      p.markerLevel = 0;
      // Indexed, not by reference: the record is packed and its fields unaligned.
      for (size_t i = 0; i < std::extent_v<decltype(p.resByte)>; ++i) p.resByte[i] = 0;
      for (size_t i = 0; i < std::extent_v<decltype(p.resInteger)>; ++i) p.resInteger[i] = -1;
      for (size_t i = 0; i < std::extent_v<decltype(p.resSingle)>; ++i) p.resSingle[i] = -1.0f;

      // The picture is chosen after the soil was cleared, so every cell starts as grass, with
      // 32..35 on the border lines.
      const TGroundPicture g = PickGroundPicture("", x, y);
      p.soilNum = static_cast<uint8_t>(g.pattern);
      // Without a ground engine the cell gets no sprite, and ApplyGroundPicture later updates only
      // its soilNum.
      if (GroundEngine) {
        auto* ground = new TBaseSprite(GroundEngine);
        ground->SetImageName(g.imageName);
        ground->PatternIndex = g.pattern;
        ground->Width = static_cast<float>(ground->PatternWidth());
        ground->Height = static_cast<float>(ground->PatternHeight());
        ground->X = static_cast<float>(GroundSpriteX(x, y));
        ground->Y = static_cast<float>(GroundSpriteY(x, y));
        ground->SetZ(1);
        ground->ScaleX = ground->ScaleY = 1;
        ground->SetBlendingEffect(plat::beNormal);
        ground->DrawMode = 0;
        MapGround[x][y].ground = ground;
      } else {
        MapGround[x][y].ground = nullptr;
      }
    }
  }
  BackgroundDirty = true;
}

void RefreshGroundPictures() {
  const int w = MapWidth(), h = MapHeight();
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) ApplyGroundPicture(x, y);
  BackgroundDirty = true;
}
