// The GUI art of faunora.asvf, objects/gui.asvf, splash.asvf and cursor.png.
#pragma once

#include <string>

#include "contentgen.h"

namespace gui {

struct Sources {
  std::string credits;  // content/gui/credits.txt: one line per credits line
};

void BuildMainArchive(cg::ArchiveBuilder& ar);                  // faunora.asvf
void BuildGuiArchive(cg::ArchiveBuilder& ar);                   // objects/gui.asvf
void BuildMenuArt(cg::ArchiveBuilder& ar, const Sources& src);  // menu pictures of faunora.asvf
void BuildSplash(cg::ArchiveBuilder& ar);
std::vector<uint8_t> BuildCursor();

// The window frame shared by every panel background: title band on top, cream body.
void DrawWindow(cairo_t* cr, double w, double h, bool title, uint64_t seed);

}  // namespace gui
