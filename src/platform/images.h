// Named pictures cut into equal patterns (frames). Images come from archive
// records; pattern sizes are known at once, the PNG is decoded and uploaded
// the first time it is drawn (or Load() is called). A sheet larger than the
// renderer's texture limit is split into several textures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bitmap.h"
#include "platform/types.h"

namespace plat {

class TArchive;
class TDevice;

class TImage {
 public:
  ~TImage();
  const std::string& Name() const { return fName; }
  // A number no other image of this run has had: a record of draw calls tells
  // by it a new image from a freed one that had the same address. An image's
  // pixels never change once it is made.
  uint64_t Id() const { return fId; }
  int PatternWidth() const { return fPatternWidth; }
  int PatternHeight() const { return fPatternHeight; }
  int PatternCount() const { return fPatternCount; }
  // Decodes and uploads the sheet now if not done yet. False when the PNG
  // is damaged or does not hold the patterns; the image then draws nothing.
  bool Load();
  bool Loaded() const { return fState == State::Ready; }
  bool Failed() const { return fState == State::Failed; }
  // Why loading failed (empty when it did not).
  const std::string& Error() const { return fError; }
  // Sheet size in pixels (0 until loaded).
  int SheetWidth() const { return fSheetWidth; }
  int SheetHeight() const { return fSheetHeight; }
  // Frees the textures; the next draw decodes again.
  void Unload();
  // Decodes the sheet into a bitmap without uploading it (fonts tint their
  // glyph sheets from it). False with a reason for damaged data.
  bool Decode(TBitmap& out, std::string* error = nullptr) const;

  // Backend part (opaque to everyone else).
  struct Tex;
  // Texture and source rectangle of a pattern; false when not drawable.
  bool PatternSource(int pattern, Tex*& texture, TRect& source);
  // Same from a copy whose patterns are flipped left to right in place
  // (the software renderer flips slowly); false when it cannot be made.
  bool MirroredPatternSource(int pattern, Tex*& texture, TRect& source);
  // Same from a copy of the sheet at half its size (each pixel the mean of
  // four, weighted by their opacity), flipped left to right when mirrored:
  // what a pattern drawn at half its size shows, without scaling it on every
  // draw. Made on first use; false when it cannot be (an odd pattern size, a
  // damaged picture).
  bool HalfPatternSource(int pattern, bool mirrored, Tex*& texture, TRect& source);

 private:
  friend class TImageList;
  enum class State { Pending, Ready, Failed };
  TImage() = default;
  // Textures laid out as fTextures from a copy of the sheet (flipped, or
  // shrunk by `divisor`): one per tile of fTextures, its size divided too.
  bool TileTextures(const TBitmap& sheet, int divisor, std::vector<std::unique_ptr<Tex>>& out) const;

  TDevice* fDevice = nullptr;
  uint64_t fId = 0;
  std::string fName;
  int fPatternWidth = 0;
  int fPatternHeight = 0;
  int fPatternCount = 0;
  // Encoded PNG: shared archive bytes (or own bytes) plus the range.
  std::shared_ptr<const std::vector<uint8_t>> fBytes;
  size_t fOffset = 0;
  size_t fSize = 0;
  uint32_t fCrc = 0;
  bool fCheckCrc = false;
  // Decoded picture kept until the first upload (AddFromBitmap).
  std::unique_ptr<TBitmap> fBitmap;
  State fState = State::Pending;
  std::string fError;
  int fSheetWidth = 0;
  int fSheetHeight = 0;
  int fColumns = 0;
  // Patterns per texture tile: tileColumns x tileRows patterns each.
  int fTileColumns = 0;
  int fTileRows = 0;
  int fTilesAcross = 0;
  std::vector<std::unique_ptr<Tex>> fTextures;
  std::vector<std::unique_ptr<Tex>> fMirrored;
  bool fMirrorFailed = false;
  // The half-size copies, plain and mirrored (textures laid out as fTextures).
  std::vector<std::unique_ptr<Tex>> fHalf[2];
  bool fHalfFailed = false;
};

class TImageList {
 public:
  explicit TImageList(TDevice& device);
  ~TImageList();
  TImageList(const TImageList&) = delete;
  TImageList& operator=(const TImageList&) = delete;

  // Adds the image record `index` of the archive under `name`. Returns
  // nullptr (and adds nothing) when the record is not an image. The archive
  // may be closed or moved afterwards: the image shares its bytes.
  TImage* AddFromArchive(const TArchive& archive, int index, const std::string& name);
  // Adds an image from PNG bytes (tests, tools, the cursor).
  TImage* AddFromPng(const std::string& name, std::vector<uint8_t> png, int patternWidth, int patternHeight,
                     int patternCount);
  // Adds an already decoded picture.
  TImage* AddFromBitmap(const std::string& name, const TBitmap& bitmap, int patternWidth, int patternHeight,
                        int patternCount);
  // The image last added under that name, or nullptr.
  TImage* Find(const std::string& name) const;
  int Count() const { return static_cast<int>(fImages.size()); }
  TImage* Item(int index) const;
  // Frees every image. Pointers handed out before become invalid.
  void Clear();
  // Changes whenever an image is added or the list is cleared; sprites use
  // it to refresh cached image pointers. Generations are never repeated by
  // any list of the process, so a list made where a freed one stood is not
  // taken for it.
  uint32_t Generation() const { return fGeneration; }
  TDevice& Device() const { return fDevice; }

 private:
  TImage* Insert(std::unique_ptr<TImage> image);
  static uint32_t NewGeneration();
  TDevice& fDevice;
  std::vector<std::unique_ptr<TImage>> fImages;
  std::unordered_map<std::string, TImage*> fByName;
  uint32_t fGeneration = NewGeneration();
};

}  // namespace plat
