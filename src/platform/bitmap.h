// An RGBA picture in memory plus PNG reading and writing (libpng). No SDL here,
// so the content tools can use it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

struct TBitmap {
  int width = 0;
  int height = 0;
  // Row-major, 4 bytes per pixel in the order R, G, B, A.
  std::vector<uint8_t> rgba;

  void Resize(int w, int h);
  // 0xAARRGGBB of pixel (x, y); 0 outside the picture.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);
};

// Decodes any PNG libpng reads into 8-bit RGBA. False (with a reason) for
// damaged or unsupported data; never throws.
bool DecodePng(const uint8_t* data, size_t size, TBitmap& out, std::string& error);
bool LoadPng(const std::string& fileName, TBitmap& out, std::string& error);
// Reads only the size from a PNG header.
bool PngSize(const uint8_t* data, size_t size, int& width, int& height);
bool EncodePng(const TBitmap& bitmap, std::vector<uint8_t>& out, std::string& error);
bool SavePng(const TBitmap& bitmap, const std::string& fileName, std::string& error);

}  // namespace plat
