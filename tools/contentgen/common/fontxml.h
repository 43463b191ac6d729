// Reading the glyph tables of fonts.asvf ("<stem>.xml", format docs/fonts.md),
// for the content check and the font contact sheets.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace cg {

struct FontGlyph {
  int x = 0, y = 0, w = 0, h = 0, offsetX = 0, offsetY = 0, advance = 0;
};

struct FontTable {
  std::string name, image;
  int lineHeight = 0, baseline = 0;
  std::map<uint32_t, FontGlyph> glyphs;  // by code point
};

// Parses the <font> element and its <glyph> elements; attributes in any order,
// unknown ones ignored. False with error when the text is not a glyph table.
bool ParseFontXml(const std::string& xml, FontTable& table, std::string& error);

// Code points of UTF-8 text (invalid bytes are skipped).
std::u32string DecodeUtf8(const std::string& text);

}  // namespace cg
