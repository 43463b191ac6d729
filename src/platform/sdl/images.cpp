/*
 * Holds image sheets of equal-sized patterns and turns them into renderer textures on demand.
 * TImageList owns the images, indexes them by name and bumps a generation number on every change,
 * letting holders of image pointers know when to look them up again. A TImage's source is a
 * bitmap, an in-memory PNG or a checksummed archive record; Load decodes it and cuts the sheet
 * into textures no larger than the device allows. PatternSource loads on demand and maps a pattern
 * number to a texture and rectangle; mirrored and half-size sets are built lazily in the same tile
 * layout.
 */
#include "platform/images.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>

#include "platform/archive.h"
#include "platform/sdl/impl.h"

namespace plat {

TImage::~TImage() = default;

// Hands out a copy of the stored bitmap when there is one; otherwise it checks the byte range,
// compares the CRC when fCheckCrc is set, and decodes the PNG. error may be null.
bool TImage::Decode(TBitmap& out, std::string* error) const {
  if (fBitmap) {
    out = *fBitmap;
    return true;
  }
  // Checking fOffset first lets fSize be compared with size - fOffset, so no sum can overflow: a
  // 100-byte buffer at offset 90 takes at most 10 bytes.
  if (!fBytes || fOffset > fBytes->size() || fSize > fBytes->size() - fOffset) {
    if (error) *error = "image \"" + fName + "\" has no data";
    return false;
  }
  const uint8_t* p = fBytes->data() + fOffset;
  if (fCheckCrc && Crc32(p, fSize) != fCrc) {
    if (error) *error = "image \"" + fName + "\" is damaged (checksum)";
    return false;
  }
  std::string why;
  if (!DecodePng(p, fSize, out, why)) {
    if (error) *error = "image \"" + fName + "\": " + why;
    return false;
  }
  return true;
}

// A Ready image drops back to Pending so the next Load rebuilds its textures; a Failed one stays
// failed.
void TImage::Unload() {
  fTextures.clear();
  fMirrored.clear();
  fHalf[0].clear();
  fHalf[1].clear();
  if (fState == State::Ready) fState = State::Pending;
}

bool TImage::Load() {
  if (fState == State::Ready) {
    // Textures made on a renderer that has gone must be made again.
    bool stale = false;
    for (auto& t : fTextures)
      if (t->life.expired()) stale = true;
    if (!stale) return true;
    fTextures.clear();
    fMirrored.clear();
    fHalf[0].clear();
    fHalf[1].clear();
    fState = State::Pending;
  }
  if (fState == State::Failed) return false;
  auto fail = [&](const std::string& why) {
    fError = why;
    fState = State::Failed;
    fTextures.clear();
    return false;
  };
  TDevice::Impl& d = fDevice->impl();
  if (!d.renderer) return false;  // no device yet: try again later
  if (fPatternWidth <= 0 || fPatternHeight <= 0 || fPatternCount <= 0)
    return fail("image \"" + fName + "\" has no pattern size");
  TBitmap bmp;
  std::string why;
  if (!Decode(bmp, &why)) return fail(why);
  fSheetWidth = bmp.width;
  fSheetHeight = bmp.height;
  // Only whole patterns count: a 100-pixel sheet of 32-pixel patterns has 3 columns.
  fColumns = bmp.width / fPatternWidth;
  const int rowsInSheet = bmp.height / fPatternHeight;
  if (fColumns <= 0 || rowsInSheet <= 0)
    return fail("image \"" + fName + "\": sheet " + std::to_string(bmp.width) + "x" +
                std::to_string(bmp.height) + " is smaller than one pattern");
  // Rows needed for fPatternCount, rounded up and capped by the sheet: 10 patterns in 4 columns
  // need 3.
  const int rowsUsed = std::min(rowsInSheet, (fPatternCount + fColumns - 1) / fColumns);
  int maxTex = d.maxTexture > 0 ? d.maxTexture : (1 << 30);
  if (d.textureLimit > 0) maxTex = std::min(maxTex, d.textureLimit);
  if (fPatternWidth > maxTex || fPatternHeight > maxTex)
    return fail("image \"" + fName + "\": pattern larger than the largest texture");
  // Each texture holds as many whole patterns as fit in maxTex: 64-pixel patterns and maxTex 2048
  // give 32 columns per tile, so a 40-column sheet needs 2 tiles across, the second 8 columns
  // wide.
  fTileColumns = std::min(fColumns, maxTex / fPatternWidth);
  fTileRows = std::min(rowsUsed, maxTex / fPatternHeight);
  fTilesAcross = (fColumns + fTileColumns - 1) / fTileColumns;
  const int tilesDown = (rowsUsed + fTileRows - 1) / fTileRows;
  std::vector<std::unique_ptr<Tex>> textures;
  // Tiles are made row by row, tx fastest; TileTextures and PatternSource turn tile positions into
  // indices in this order.
  for (int ty = 0; ty < tilesDown; ++ty) {
    for (int tx = 0; tx < fTilesAcross; ++tx) {
      TRect part;
      part.x = tx * fTileColumns * fPatternWidth;
      part.y = ty * fTileRows * fPatternHeight;
      part.w = std::min(fTileColumns, fColumns - tx * fTileColumns) * fPatternWidth;
      part.h = std::min(fTileRows, rowsUsed - ty * fTileRows) * fPatternHeight;
      auto tex = std::make_unique<Tex>();
      tex->texture = MakeTexture(d.renderer, bmp, part);
      if (!tex->texture) return fail("image \"" + fName + "\": cannot make a texture: " + SDL_GetError());
      tex->width = part.w;
      tex->height = part.h;
      // Tex uses the renderer's life handle to skip freeing a texture whose renderer is gone, and
      // Load uses it to notice that.
      tex->life = d.life;
      textures.push_back(std::move(tex));
    }
  }
  fTextures = std::move(textures);
  fState = State::Ready;
  fError.clear();
  return true;
}

// Rebuilds Load's tile layout from another sheet divisor times smaller, taking each tile's size
// from fTextures, so it needs a loaded image; on failure out is left unchanged.
bool TImage::TileTextures(const TBitmap& sheet, int divisor, std::vector<std::unique_ptr<Tex>>& out) const {
  const TDevice::Impl& d = fDevice->impl();
  const int pw = fPatternWidth / divisor, ph = fPatternHeight / divisor;
  std::vector<std::unique_ptr<Tex>> made;
  for (size_t i = 0; i < fTextures.size(); ++i) {
    const int tx = static_cast<int>(i) % fTilesAcross, ty = static_cast<int>(i) / fTilesAcross;
    const TRect part{tx * fTileColumns * pw, ty * fTileRows * ph, fTextures[i]->width / divisor,
                     fTextures[i]->height / divisor};
    auto tex = std::make_unique<Tex>();
    tex->texture = MakeTexture(d.renderer, sheet, part);
    if (!tex->texture) return false;
    tex->width = part.w;
    tex->height = part.h;
    tex->life = d.life;
    made.push_back(std::move(tex));
  }
  out = std::move(made);
  return true;
}

// The first call flips a decoded copy of the sheet and uploads it; each pattern is mirrored within
// its own cell, so the source rectangle from PatternSource stays valid. Failure is remembered in
// fMirrorFailed.
bool TImage::MirroredPatternSource(int pattern, Tex*& texture, TRect& source) {
  if (!PatternSource(pattern, texture, source)) return false;
  if (fMirrored.empty()) {
    if (fMirrorFailed) return false;
    TBitmap bmp;
    if (!Decode(bmp)) {
      fMirrorFailed = true;
      return false;
    }
    // Flip every pattern cell of the sheet within itself.
    const int pw = fPatternWidth;
    // Pixels are reversed as 32-bit values, keeping each pixel's bytes in order; columns past the
    // last whole cell are left as they are.
    for (int y = 0; y < bmp.height; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(&bmp.rgba[static_cast<size_t>(y) * bmp.width * 4]);
      for (int c = 0; c < fColumns; ++c) std::reverse(row + c * pw, row + (c + 1) * pw);
    }
    std::vector<std::unique_ptr<Tex>> mirrored;
    if (!TileTextures(bmp, 1, mirrored)) {
      fMirrorFailed = true;
      return false;
    }
    fMirrored = std::move(mirrored);
  }
  const size_t index = std::find_if(fTextures.begin(), fTextures.end(),
                                    [&](const std::unique_ptr<Tex>& t) { return t.get() == texture; }) -
                       fTextures.begin();
  if (index >= fMirrored.size()) return false;
  texture = fMirrored[index].get();
  return true;
}

namespace {

// The sheet at half its size: each pixel the mean of a 2 x 2 block, the
// colours weighted by their opacity (so transparent pixels add no colour to
// an edge), every channel rounded to nearest.
TBitmap HalveBitmap(const TBitmap& in, int width, int height) {
  TBitmap out;
  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t alpha = 0, colour[3] = {0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          // Reads a 2 x 2 block per output pixel, so in must be at least twice width by twice
          // height.
          const uint8_t* p = &in.rgba[(static_cast<size_t>(2 * y + dy) * in.width + 2 * x + dx) * 4];
          alpha += p[3];
          for (int c = 0; c < 3; ++c) colour[c] += uint32_t{p[c]} * p[3];
        }
      uint8_t* q = &out.rgba[(static_cast<size_t>(y) * width + x) * 4];
      if (alpha == 0) continue;
      for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>((colour[c] + alpha / 2) / alpha);
      // Two opaque red pixels and two clear ones give alpha 510, red (130050 + 255) / 510 = 255
      // and alpha (510 + 2) / 4 = 128: the edge fades but keeps its colour.
      q[3] = static_cast<uint8_t>((alpha + 2) / 4);
    }
  return out;
}

}  // namespace

// Both half copies, plain and mirrored, are built together on first use and a failure is
// remembered; odd pattern sizes are refused so that halving each rectangle stays exact.
bool TImage::HalfPatternSource(int pattern, bool mirrored, Tex*& texture, TRect& source) {
  Tex* full = nullptr;
  TRect src;
  if (!PatternSource(pattern, full, src)) return false;
  if (fPatternWidth % 2 != 0 || fPatternHeight % 2 != 0) return false;
  if (fHalf[0].empty()) {
    if (fHalfFailed) return false;
    TBitmap bmp;
    if (!Decode(bmp)) {
      fHalfFailed = true;
      return false;
    }
    const int hw = fPatternWidth / 2, hh = fPatternHeight / 2;
    // The whole patterns of the sheet (a ragged edge is never drawn).
    const TBitmap half = HalveBitmap(bmp, fColumns * hw, (bmp.height / fPatternHeight) * hh);
    TBitmap flipped = half;
    for (int y = 0; y < flipped.height; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(&flipped.rgba[static_cast<size_t>(y) * flipped.width * 4]);
      for (int c = 0; c < fColumns; ++c) std::reverse(row + c * hw, row + (c + 1) * hw);
    }
    std::vector<std::unique_ptr<Tex>> made[2];
    // Divisor 2 halves each full tile's position and size, giving one half tile per full tile and
    // the same indices.
    if (!TileTextures(half, 2, made[0]) || !TileTextures(flipped, 2, made[1])) {
      fHalfFailed = true;
      return false;
    }
    fHalf[0] = std::move(made[0]);
    fHalf[1] = std::move(made[1]);
  }
  const size_t index = std::find_if(fTextures.begin(), fTextures.end(),
                                    [&](const std::unique_ptr<Tex>& t) { return t.get() == full; }) -
                       fTextures.begin();
  if (index >= fHalf[mirrored ? 1 : 0].size()) return false;
  texture = fHalf[mirrored ? 1 : 0][index].get();
  source = {src.x / 2, src.y / 2, src.w / 2, src.h / 2};
  return true;
}

// Loads the image, then finds the pattern's tile and its cell within it; false for a pattern
// outside 0..fPatternCount-1 or when loading fails.
bool TImage::PatternSource(int pattern, Tex*& texture, TRect& source) {
  if (pattern < 0 || pattern >= fPatternCount) return false;
  if (!Load()) return false;
  const int col = pattern % fColumns;
  const int row = pattern / fColumns;
  const int tileX = col / fTileColumns, tileY = row / fTileRows;
  const size_t index = static_cast<size_t>(tileY) * fTilesAcross + tileX;
  if (index >= fTextures.size()) return false;  // a pattern the sheet does not hold
  texture = fTextures[index].get();
  source.x = (col % fTileColumns) * fPatternWidth;
  source.y = (row % fTileRows) * fPatternHeight;
  source.w = fPatternWidth;
  source.h = fPatternHeight;
  // Catches rows the sheet lacks: with 2-row tiles and 3 rows used, row 3 lands in the second,
  // one-row tile at y one pattern height, beyond that tile.
  return source.y + source.h <= texture->height;
}

TImageList::TImageList(TDevice& device) : fDevice(device) {}
TImageList::~TImageList() = default;

uint32_t TImageList::NewGeneration() {
  static std::atomic<uint32_t> last{0};
  return ++last;
}

// A second image under a name takes over the name index, so Find returns the newer one while Item
// lists both; the new generation makes sprites look their images up again.
TImage* TImageList::Insert(std::unique_ptr<TImage> image) {
  static std::atomic<uint64_t> lastId{0};
  image->fId = ++lastId;
  image->fDevice = &fDevice;
  TImage* raw = image.get();
  fImages.push_back(std::move(image));
  fByName[raw->fName] = raw;
  fGeneration = NewGeneration();
  return raw;
}

TImage* TImageList::AddFromArchive(const TArchive& archive, int index, const std::string& name) {
  if (index < 0 || index >= archive.RecordCount()) return nullptr;
  const ArchiveRecord& rec = archive.Record(index);
  if (rec.kind != RecordKind::Image) return nullptr;
  std::unique_ptr<TImage> img(new TImage());
  img->fName = name;
  img->fPatternWidth = rec.patternWidth;
  img->fPatternHeight = rec.patternHeight;
  img->fPatternCount = static_cast<int>(std::min<uint32_t>(rec.patternCount, 0x7FFFFFFF));
  img->fBytes = archive.SharedBytes();
  img->fOffset = rec.offset;
  img->fSize = rec.size;
  img->fCrc = rec.crc;
  img->fCheckCrc = true;
  return Insert(std::move(img));
}

TImage* TImageList::AddFromPng(const std::string& name, std::vector<uint8_t> png, int patternWidth,
                               int patternHeight, int patternCount) {
  std::unique_ptr<TImage> img(new TImage());
  img->fName = name;
  img->fPatternWidth = patternWidth;
  img->fPatternHeight = patternHeight;
  img->fPatternCount = patternCount;
  // Taken before png is moved from on the next line.
  img->fSize = png.size();
  img->fBytes = std::make_shared<const std::vector<uint8_t>>(std::move(png));
  return Insert(std::move(img));
}

TImage* TImageList::AddFromBitmap(const std::string& name, const TBitmap& bitmap, int patternWidth,
                                  int patternHeight, int patternCount) {
  std::unique_ptr<TImage> img(new TImage());
  img->fName = name;
  img->fPatternWidth = patternWidth;
  img->fPatternHeight = patternHeight;
  img->fPatternCount = patternCount;
  img->fBitmap = std::make_unique<TBitmap>(bitmap);
  return Insert(std::move(img));
}

TImage* TImageList::Find(const std::string& name) const {
  auto it = fByName.find(name);
  return it == fByName.end() ? nullptr : it->second;
}

TImage* TImageList::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return fImages[index].get();
}

// The new generation makes sprites drop the image pointers they cached.
void TImageList::Clear() {
  fByName.clear();
  fImages.clear();
  fGeneration = NewGeneration();
}

}  // namespace plat
