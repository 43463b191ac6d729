// Laying out a fresh map and choosing a cell's ground picture.
#pragma once

#include <string>

// Ground picture of a cell with soil s: the image and its pattern.
struct TGroundPicture {
  std::string imageName;
  int pattern = 0;
};

// Image name of a soil's ground: the image s + "_soil_128x64" in the archive
// "habitat_" + s + ".asvf".
std::string GroundImageName(const std::string& soil);

// True on the four border lines of the playable area, which take the border
// grass patterns 32..35.
bool IsBorderLineCell(int x, int y, int mapMaxX, int mapMaxY);

// Soil cells take a random pattern 0..15; wild grass 0..31, on the border
// lines 32..35. Draws from the game's random generator.
TGroundPicture PickGroundPicture(const std::string& soil, int x, int y);

// Sets the cell's soilNum and its ground sprite (when it has one) to a fresh
// picture of its soilType.
void ApplyGroundPicture(int x, int y);

// Resets every cell of the sized ZooMap to wild grass outside the zoo, creates
// the ground sprites in GroundEngine (when there is one) and marks the ground
// layer for redrawing.
void ClearMap();

// Picks a fresh ground picture for every cell from its saved soilType (load).
void RefreshGroundPictures();
