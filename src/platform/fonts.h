// Bitmap fonts (format: docs/fonts.md): a white glyph sheet in an image list
// plus an XML glyph table in an archive. Text is UTF-8.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

class TArchive;
class TCanvas;
class TImage;
class TImageList;

struct TGlyph {
  int x = 0, y = 0, w = 0, h = 0;
  int offsetX = 0, offsetY = 0;
  int advance = 0;
};

struct TFontData {
  std::string name;
  std::string imageName;
  int lineHeight = 0;
  int baseline = 0;
  std::map<uint32_t, TGlyph> glyphs;
};

// Parses a glyph table. False with a reason when it is not a font table.
bool ParseFontXml(const std::string& xml, TFontData& out, std::string& error);

class TFontList {
 public:
  TFontList(TImageList& images, TCanvas& canvas);
  ~TFontList();
  TFontList(const TFontList&) = delete;
  TFontList& operator=(const TFontList&) = delete;

  // Inserts a font named "archive path | record key" (for example
  // "/DATA/graphics/fonts.asvf | font-normal.xml") drawn from the image
  // `imageName` of the image list. A path starting with "/" that does not
  // exist is taken relative to the working folder. Returns the font index,
  // or -1 (with a reason in *error) when the archive or record is missing or
  // the table is broken.
  int Insert(const std::string& archiveAndRecord, const std::string& imageName, std::string* error = nullptr);
  // Same from an open archive and a record key.
  int InsertFromArchive(const TArchive& archive, const std::string& recordKey, const std::string& imageName,
                        std::string* error = nullptr);
  // Same from the XML text itself.
  int InsertFromXml(const std::string& xml, const std::string& imageName, std::string* error = nullptr);
  int Count() const { return static_cast<int>(fFonts.size()); }
  void Clear();
  const TFontData* Data(int font) const;

  // Pixels added after every glyph but the last (may be negative).
  void SetKerning(int font, float kerning);
  float Kerning(int font) const;

  // Width of the text in pixels: advances plus kerning between glyphs.
  float TextWidth(int font, const std::string& text) const;
  // Height of a line (the font's line height; 0 for a bad font index).
  float TextHeight(int font, const std::string& text) const;
  // Draws the text with the top of its line at (x, y): glyphs are tinted by a
  // vertical gradient from topColor (line top) to bottomColor (line bottom)
  // and their alpha is multiplied by alpha (clamped to 0..1 overall, so the
  // value 2 the labels pass keeps opaque colours opaque).
  void TextOut(int font, const std::string& text, float x, float y, TColor topColor, TColor bottomColor,
               float alpha = 1.0f);

 private:
  struct Font;
  TImageList& fImages;
  TCanvas& fCanvas;
  std::vector<std::unique_ptr<Font>> fFonts;
};

// Decodes one UTF-8 code point at text[pos], advancing pos; invalid bytes
// give U+FFFD and advance by one.
uint32_t NextCodePoint(const std::string& text, size_t& pos);

}  // namespace plat
