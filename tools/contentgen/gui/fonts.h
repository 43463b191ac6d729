// Baking the bitmap fonts of fonts.asvf from the DejaVu TrueType files.
#pragma once

#include <string>
#include <vector>

#include "contentgen.h"

namespace gui {

// One line of content/gui/fonts.txt: "<stem> <DejaVu file name> <pixel size>".
struct FontRecipe {
  std::string stem;
  std::string file;
  int pixelSize = 0;
};

bool ParseFontRecipes(const std::string& text, std::vector<FontRecipe>& out, std::string& error);
// Adds "<stem>.image" (the glyph sheet, white glyphs with coverage as alpha) and
// "<stem>.xml" (the glyph table) to ar.
bool BakeFont(const FontRecipe& recipe, const std::string& fontDir, cg::ArchiveBuilder& ar,
              std::string& error);

}  // namespace gui
