// Bitmap fonts baked from DejaVu with FreeType into fonts.asvf (format: docs/fonts.md).
#include "fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <sstream>

#include "draw.h"

namespace gui {

namespace {

// Every character the dictionary and the name lists of the European languages
// need: ASCII, Latin-1, Latin Extended-A and the common typographic marks.
std::vector<uint32_t> Charset() {
  // Collects the code points to bake, in this order: 32..126 (95 codes), 160..383 (224 codes),
  // then the 22 listed marks. Codes the face has no glyph for are dropped later in BakeFont, so
  // this list sets the upper limit of what any font can hold.
  std::vector<uint32_t> cs;
  for (uint32_t c = 32; c < 127; ++c) cs.push_back(c);
  for (uint32_t c = 160; c < 384; ++c) cs.push_back(c);
  for (uint32_t c :
       {0x0218u, 0x0219u, 0x021Au, 0x021Bu, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Au, 0x201Cu, 0x201Du,
        0x201Eu, 0x2022u, 0x2026u, 0x20ACu, 0x2122u, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2640u, 0x2642u})
    cs.push_back(c);
  return cs;
}

// One rendered glyph: w and h are the bitmap size, left and top the FreeType bearings, advance is
// in whole pixels, coverage holds w*h bytes row by row, and x, y is where shelf packing puts it on
// the sheet.
struct Glyph {
  uint32_t code;
  int w, h, left, top, advance;
  std::vector<uint8_t> coverage;
  int x = 0, y = 0;
};

}  // namespace

// Appends one recipe per usable line to out without clearing it, and stops at the first bad line
// with out still holding the recipes before it. n counts every line read, blank and comment lines
// too, so the error names the true line in the file.
bool ParseFontRecipes(const std::string& text, std::vector<FontRecipe>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // These three leading bytes are stripped from any line that starts with them, not only the
    // first.
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line = line.substr(3);
    // A line of spaces only is not empty, so it reaches the extraction below, fails and is
    // reported as an error.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    FontRecipe r;
    // The size must lie in 6..64 inclusive, and the file name may not contain '/', so it always
    // names a file directly inside fontDir. Tokens after the size are ignored.
    if (!(ls >> r.stem >> r.file >> r.pixelSize) || r.pixelSize < 6 || r.pixelSize > 64 ||
        r.file.find('/') != std::string::npos) {
      error = "fonts.txt line " + std::to_string(n) + ": expected '<stem> <DejaVu file> <pixel size 6..64>'";
      return false;
    }
    out.push_back(r);
  }
  if (out.empty()) {
    error = "fonts.txt names no font";
    return false;
  }
  return true;
}

bool BakeFont(const FontRecipe& recipe, const std::string& fontDir, cg::ArchiveBuilder& ar,
              std::string& error) {
  // Created on the first call and kept for all later calls; a failed start leaves lib null, so the
  // next call tries again.
  static FT_Library lib = nullptr;
  if (!lib && FT_Init_FreeType(&lib) != 0) {
    error = "FreeType failed to start";
    return false;
  }
  FT_Face face = nullptr;
  const std::string path = fontDir + "/" + recipe.file;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    error = "cannot open font " + path;
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, recipe.pixelSize);
  // FreeType gives these metrics in 26.6 fixed point; adding 63 before the shift rounds up to
  // whole pixels. For example, 1000/64 = 15.6 becomes 16. The descender is negative, so it is
  // negated first.
  const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  const int descender = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  // One pixel is added between lines, so an ascender of 16 and a descender of 4 give a line height
  // of 21.
  const int lineHeight = ascender + descender + 1;

  std::vector<Glyph> glyphs;
  for (uint32_t code : Charset()) {
    // Characters missing from the face, or failing to render, are skipped without an error, so the
    // glyph table lists only the glyphs that exist.
    if (FT_Get_Char_Index(face, code) == 0) continue;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
    FT_GlyphSlot g = face->glyph;
    Glyph gl{code,
             static_cast<int>(g->bitmap.width),
             static_cast<int>(g->bitmap.rows),
             g->bitmap_left,
             g->bitmap_top,
             static_cast<int>((g->advance.x + 32) >> 6),
             {}};
    gl.coverage.resize(static_cast<size_t>(gl.w) * gl.h);
    // Each row is read at pitch rather than width, because FreeType may pad its rows. This relies
    // on a positive pitch and one byte of coverage per pixel.
    for (int y = 0; y < gl.h; ++y)
      for (int x = 0; x < gl.w; ++x) gl.coverage[y * gl.w + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
    glyphs.push_back(std::move(gl));
  }
  // Every glyph's pixels have already been copied out, so the face can go before packing.
  FT_Done_Face(face);

  // Shelf packing into a sheet 512 wide, one pixel of air around every glyph.
  const int sheetW = 512;
  // x and y start at 1 for the border of air. shelf holds the tallest glyph on the current row,
  // and the next row starts one pixel below it. Example: at x = 500, a glyph 15 wide needs
  // 500+15+1 = 516 > 512, so it moves to x = 1 on a new shelf.
  int x = 1, y = 1, shelf = 0;
  for (Glyph& g : glyphs) {
    if (x + g.w + 1 > sheetW) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    g.x = x;
    g.y = y;
    x += g.w + 1;
    shelf = std::max(shelf, g.h);
  }
  // Takes in the last shelf and one pixel of air below it.
  const int sheetH = y + shelf + 1;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
  // Flush before writing pixels directly and mark dirty afterwards; cairo's rules for direct
  // access to image data need both calls.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (const Glyph& g : glyphs)
    for (int gy = 0; gy < g.h; ++gy)
      for (int gx = 0; gx < g.w; ++gx) {
        // Cairo ARGB32 is premultiplied, so white at alpha a stores a in all four channels;
        // coverage 128 gives 0x80808080.
        const uint32_t a = g.coverage[gy * g.w + gx];
        reinterpret_cast<uint32_t*>(data + (g.y + gy) * stride)[g.x + gx] =
            (a << 24) | (a << 16) | (a << 8) | a;
      }
  cairo_surface_mark_dirty(s);
  std::vector<uint8_t> png = cg::EncodePng(s);
  cairo_surface_destroy(s);

  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font name=\"" << recipe.stem << "\" image=\""
      << recipe.stem << ".image\" lineHeight=\"" << lineHeight << "\" baseline=\"" << ascender << "\">\n";
  for (const Glyph& g : glyphs)
    xml << "  <glyph code=\"" << g.code << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" w=\"" << g.w
        << "\" h=\"" << g.h << "\" offsetX=\"" << g.left << "\" offsetY=\"" << (ascender - g.top)
        << "\" advance=\"" << g.advance << "\"/>\n";
  xml << "</font>\n";
  // Both entries are keyed by the recipe stem, so two recipes with the same stem would add entries
  // under the same names.
  ar.AddImage(recipe.stem + ".image", sheetW, sheetH, 1, std::move(png));
  ar.AddText(recipe.stem + ".xml", xml.str());
  return true;
}

}  // namespace gui
