/*
 * Gives the in-memory RGBA bitmap its pixel access, reads PNG headers, decodes and encodes PNGs
 * through libpng's simplified png_image API, and turns a centred rotated rectangle into quad
 * corners. Loading reads the whole file into memory and decodes it there. The header is checked
 * and the pixel count capped before any pixel buffer exists. Saving encodes to memory first and
 * only then hands the bytes to WriteFileReplacing, so a failed encode never touches the file on
 * disk.
 */
#include "platform/bitmap.h"

#include <png.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/files.h"

namespace plat {

void TBitmap::Resize(int w, int h) {
  // Negative sizes clamp to zero, which gives an empty buffer; assign discards old pixels and
  // zeroes every byte, so a resized bitmap is transparent black.
  width = w < 0 ? 0 : w;
  height = h < 0 ? 0 : h;
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  // Bytes are stored R, G, B, A but returned with alpha first, so stored bytes 10, 20, 30, 255
  // give 0xFF0A141E.
  return ARGB(p[3], p[0], p[1], p[2]);
}

void TBitmap::SetPixel(int x, int y, TColor c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ColorR(c);
  p[1] = ColorG(c);
  p[2] = ColorB(c);
  p[3] = ColorA(c);
}

bool PngSize(const uint8_t* data, size_t size, int& width, int& height) {
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // A PNG starts with the 8-byte signature, then the first chunk's length and type; the type at
  // offset 12 must be IHDR, whose big-endian width and height sit at offsets 16 and 20, hence the
  // 24-byte minimum.
  if (!data || size < 24 || std::memcmp(data, kSig, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
    return false;
  auto be32 = [&](size_t at) {
    return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
           uint32_t(data[at + 3]);
  };
  uint32_t w = be32(16), h = be32(20);
  // Zero sides are invalid, and values above 0x7FFFFFFF would turn negative as int.
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool DecodePng(const uint8_t* data, size_t size, TBitmap& out, std::string& error) {
  int w = 0, h = 0;
  if (!PngSize(data, size, w, h)) {
    error = "not a PNG picture";
    return false;
  }
  // Refuse absurd sizes before allocating (a damaged header must not
  // allocate gigabytes).
  if (static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > (1ull << 28)) {
    error = "picture too large (" + std::to_string(w) + "x" + std::to_string(h) + ")";
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = std::string("damaged PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  // The format is set after the header is read, so libpng converts any colour type and bit depth
  // to 8-bit RGBA.
  image.format = PNG_FORMAT_RGBA;
  TBitmap bmp;
  bmp.Resize(static_cast<int>(image.width), static_cast<int>(image.height));
  // A row stride of 0 means tightly packed rows of width*4 bytes, which matches the bitmap's
  // layout.
  if (!png_image_finish_read(&image, nullptr, bmp.rgba.data(), 0, nullptr)) {
    error = std::string("damaged PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  // out is replaced only here, so on any failure the caller's bitmap stays as it was.
  out = std::move(bmp);
  return true;
}

bool LoadPng(const std::string& fileName, TBitmap& out, std::string& error) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error = "Cannot open " + fileName;
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  if (!DecodePng(bytes.data(), bytes.size(), out, why)) {
    error = fileName + ": " + why;
    return false;
  }
  return true;
}

bool EncodePng(const TBitmap& bitmap, std::vector<uint8_t>& out, std::string& error) {
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.rgba.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4) {
    error = "empty or inconsistent picture";
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.width);
  image.height = static_cast<png_uint_32>(bitmap.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // This first call, with no buffer, only reports the encoded size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.rgba.data(), 0, nullptr)) {
    error = std::string("PNG encoding failed: ") + image.message;
    return false;
  }
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.rgba.data(), 0, nullptr)) {
    error = std::string("PNG encoding failed: ") + image.message;
    return false;
  }
  // The second call stores the size it actually wrote, which is used as the final length.
  out.resize(size);
  return true;
}

bool SavePng(const TBitmap& bitmap, const std::string& fileName, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!EncodePng(bitmap, bytes, error)) return false;
  return WriteFileReplacing(fileName, bytes, error);
}

TQuad QuadRotated(float cx, float cy, float w, float h, float angleDegrees) {
  // Corners run top-left, top-right, bottom-right, bottom-left around (cx, cy). With y pointing
  // down, a positive angle turns the quad clockwise: w 4, h 2 at 90 degrees moves the corner (-2,
  // -1) to (cx+1, cy-2).
  const float a = angleDegrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  const float hw = w / 2, hh = h / 2;
  const float dx[4] = {-hw, hw, hw, -hw};
  const float dy[4] = {-hh, -hh, hh, hh};
  TQuad q;
  for (int i = 0; i < 4; ++i) q.p[i] = {cx + dx[i] * c - dy[i] * s, cy + dx[i] * s + dy[i] * c};
  return q;
}

}  // namespace plat
