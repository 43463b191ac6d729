// The GUI art of faunora.asvf, objects/gui.asvf, splash.asvf and cursor.png.
#pragma once

#include <string>
#include <vector>

#include "contentgen.h"
#include "draw.h"

namespace gui {

struct Sources {
  std::string credits;  // content/gui/credits.txt: one line per credits line
};

void BuildMainArchive(cg::ArchiveBuilder& ar);                  // faunora.asvf
void BuildGuiArchive(cg::ArchiveBuilder& ar);                   // objects/gui.asvf
void BuildMenuArt(cg::ArchiveBuilder& ar, const Sources& src);  // menu pictures of faunora.asvf
void BuildSplash(cg::ArchiveBuilder& ar);
std::vector<uint8_t> BuildCursor();

// The desktop icon (menus, task bar) as size x size PNG bytes, and the sizes a
// desktop's icon theme looks for.
std::vector<uint8_t> BuildAppIcon(int size);
const std::vector<int>& AppIconSizes();

// The window frame shared by every panel background: title band on top, deep green body. The
// panels write on these pictures in the cream text of their skins, so every place that carries
// text is dark.
void DrawWindow(cairo_t* cr, double w, double h, bool title, uint64_t seed);

// Body colours of the dark panels and text wells.
extern const cg::Color kNightTop, kNightBottom, kWell, kWellDeep;
// A window: green frame with a light rim and a deep green body with a faint wood inner rim.
void DarkPanel(cairo_t* cr, double x, double y, double w, double h, double radius = 14, double frame = 8);
// A recessed text well for cream text: dark fill, inner shadow at the top, light lower edge.
void DarkWell(cairo_t* cr, double x, double y, double w, double h, double radius = 5, cg::Color fill = kWell);

}  // namespace gui
