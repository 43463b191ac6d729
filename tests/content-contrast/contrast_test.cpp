// Texts on the GUI pictures stay readable: wherever the HUD and the panels put a label on one of
// our pictures, the picture under the label is sampled and compared with the text colours of the
// skin that label uses (the fixed skin table of the toolkit). Window backgrounds that the panels
// draw between picture and text (keeper items, the info box lines) are laid over the picture
// first, and transparent parts of a picture are tried over both a bright and a dark map.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/archive_bytes.h"
#include "contentgen.h"
#include "gui/gui_object.h"
#include "gui_art.h"
#include "platform/archive.h"

namespace {

// An opaque colour in 0..1 floats.
struct Rgb {
  double r, g, b;
};

Rgb FromArgb(uint32_t c) {
  return {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0};
}

// Colour c with alpha a drawn over an opaque colour.
Rgb Over(Rgb under, Rgb c, double a) {
  return {c.r * a + under.r * (1 - a), c.g * a + under.g * (1 - a), c.b * a + under.b * (1 - a)};
}

double Linear(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
double Contrast(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The two pictures archives, made in memory by the GUI art generator.
struct Archives {
  plat::TArchive main, gui;
  std::vector<uint8_t> mainBytes, guiBytes;
  Archives() {
    cg::ArchiveBuilder m, g;
    gui::BuildMainArchive(m);
    gui::BuildMenuArt(m, gui::Sources{"*Credits\nline\n"});
    gui::BuildGuiArchive(g);
    mainBytes = Bytes(m);
    guiBytes = Bytes(g);
    std::string error;
    EXPECT_TRUE(main.OpenMemory(mainBytes, "faunora.asvf", error)) << error;
    EXPECT_TRUE(gui.OpenMemory(guiBytes, "gui.asvf", error)) << error;
  }
  static std::vector<uint8_t> Bytes(const cg::ArchiveBuilder& ar) {
    return SavedArchiveBytes(ar, "faunora-contrast.asvf");
  }
};

const Archives& Content() {
  static Archives a;
  return a;
}

// One pattern of an image, premultiplied ARGB.
struct Pattern {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
};

Pattern Load(const std::string& key, int pattern) {
  Pattern out;
  if (key.empty()) {
    // The bare map: nothing of ours behind the text but the windows laid on it.
    out.w = out.h = 64;
    out.px.assign(64 * 64, 0);
    return out;
  }
  const plat::TArchive& a = key.rfind("gui.asvf", 0) == 0 ? Content().gui : Content().main;
  const std::string name = key.rfind("gui.asvf", 0) == 0 ? key.substr(8) : key;
  const int i = a.IndexOf(name);
  if (i < 0) return out;
  const plat::ArchiveRecord& r = a.Record(i);
  std::vector<uint8_t> png;
  if (!a.Read(i, png) || pattern >= int(r.patternCount)) return out;
  cairo_surface_t* s = cg::DecodePng(png);
  if (!s) return out;
  const int cols = cairo_image_surface_get_width(s) / r.patternWidth;
  const unsigned char* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  out.w = r.patternWidth;
  out.h = r.patternHeight;
  const int x0 = (pattern % cols) * out.w, y0 = (pattern / cols) * out.h;
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x)
      out.px.push_back(reinterpret_cast<const uint32_t*>(d + (y0 + y) * stride)[x0 + x]);
  cairo_surface_destroy(s);
  return out;
}

// A place where a panel draws text of one skin on a picture.
struct TextArea {
  const char* what;
  const char* image;  // "gui.asvf..." for objects/gui.asvf, "" for the bare map
  std::vector<int> patterns;
  int x, y, w, h;  // the text area inside the pattern
  std::vector<int> skins;
  bool highlight = false;         // the skin's highlight text colours (progress bar texts)
  std::vector<int> windows = {};  // skins whose window background lies between picture and text
};

// The map behind a see-through part: bright sand and deep lawn.
const Rgb kMaps[2] = {FromArgb(0xD9C48E), FromArgb(0x2E5A22)};

// Contrast that 97 % of the pixels of the area reach; the rest may be rims and ornaments.
double AreaContrast(const Pattern& p, const TextArea& t, int skin) {
  std::vector<double> worst;
  const int c0 = t.highlight ? 6 : 3;
  const Rgb text[2] = {FromArgb(SkinColors[skin][c0]), FromArgb(SkinColors[skin][c0 + 1])};
  for (int y = t.y; y < t.y + t.h; ++y)
    for (int x = t.x; x < t.x + t.w; ++x) {
      const uint32_t v = p.px[size_t(y) * p.w + x];
      const double a = (v >> 24) / 255.0;
      double low = 1e9;
      for (const Rgb& map : kMaps) {
        // premultiplied: the colour bytes already carry alpha
        Rgb c{((v >> 16) & 255) / 255.0 + map.r * (1 - a), ((v >> 8) & 255) / 255.0 + map.g * (1 - a),
              (v & 255) / 255.0 + map.b * (1 - a)};
        for (int w : t.windows) c = Over(c, FromArgb(SkinColors[w][1]), (SkinColors[w][1] >> 24) / 255.0);
        for (const Rgb& tc : text) low = std::min(low, Contrast(tc, c));
      }
      worst.push_back(low);
    }
  std::sort(worst.begin(), worst.end());
  return worst[worst.size() * 3 / 100];
}

// Where the HUD and the panels write on our pictures, and in which skins.
const std::vector<TextArea>& Areas() {
  static const std::vector<TextArea> areas = {
      // HUD top bar: the eight figures (skin 7) in the display wells
      {"HUD day", "hud_765x120", {0}, 205, 9, 108, 17, {7}},
      {"HUD time", "hud_765x120", {0}, 205, 30, 108, 17, {7}},
      {"HUD money", "hud_765x120", {0}, 345, 9, 108, 17, {7}},
      {"HUD outstanding points", "hud_765x120", {0}, 345, 30, 108, 17, {7}},
      {"HUD cages", "hud_765x120", {0}, 487, 9, 106, 17, {7}},
      {"HUD visitors", "hud_765x120", {0}, 487, 30, 106, 17, {7}},
      {"HUD animals", "hud_765x120", {0}, 628, 9, 105, 17, {7}},
      {"HUD species", "hud_765x120", {0}, 628, 30, 105, 17, {7}},
      // message box and confirmation: the message, the plain rows and the name input line
      {"dialog message", "gui.asvfgui_panel_701x266", {0}, 104, 35, 570, 70, {7}},
      {"dialog row", "hud_294x24", {0}, 27, 3, 250, 18, {7}},
      {"dialog input line", "hud_294x24", {1}, 27, 3, 235, 18, {3}},
      // status panel rows (animal, guest, cage) and the keeper items laid over them
      {"status row", "hud_244x24", {0}, 27, 3, 210, 18, {7}},
      {"keeper item", "hud_244x24", {0}, 27, 3, 210, 18, {7}, false, {7}},
      {"chosen keeper item", "hud_244x24", {0}, 27, 3, 210, 18, {7}, false, {3}},
      // advertise page: names and prices in skin 2 straight on the window
      {"advertisement 1", "gui_window_303x481", {0}, 100, 225, 175, 40, {2}},
      {"advertisement 2", "gui_window_303x481", {0}, 100, 303, 175, 40, {2}},
      {"advertisement 3", "gui_window_303x481", {0}, 100, 381, 175, 40, {2}},
      {"animal page body", "gui_window_303x520", {0}, 28, 40, 246, 400, {7}},
      // buy panel and research panel: list rows, chart captions and values, page titles
      {"buy panel content", "gui_window_494x537", {0}, 37, 42, 407, 454, {7}},
      {"buy panel charts", "gui_window_494x537", {0}, 37, 42, 407, 454, {7}, false, {7}},
      // main menu: settings and new-game texts; the mission panel on the same window
      {"menu settings labels", "gui_window_335x543", {0}, 128, 154, 160, 200, {7}},
      {"menu difficulty text", "gui_window_335x543", {0}, 38, 319, 260, 165, {7}},
      // (labels at the button's y + 8, or + 1 and + 16 on the load and save pages; the glyphs
      // start a few pixels below the label's top, clear of the rim)
      {"menu button label", "main_btn", {0, 1, 2}, 50, 5, 160, 27, {7, 3}},
      {"menu disabled button label", "main_btn", {3}, 50, 5, 160, 27, {4}},
      // the build number at the bottom right corner, under the menu's own skin 7 window
      {"menu build number", "mainbg-bg", {0}, 0, 186, 256, 6, {7}, false, {7}},
      // daily report: title, row titles, today's values (skin 1), differences, its info box
      {"report title", "gui.asvfreport_858x642", {0}, 200, 40, 458, 18, {7}},
      {"report rows", "gui.asvfreport_858x642", {0}, 28, 120, 560, 228, {7}},
      {"report values", "gui.asvfreport_858x642", {0}, 600, 120, 95, 228, {1}},
      {"report differences", "gui.asvfreport_858x642", {0}, 720, 120, 110, 228, {7}},
      // the info box, on the map and in the report: its lines' see-through backgrounds lie on the
      // dark middle of its frame, which is drawn under them
      {"info lines", "gui.asvfinfo_frame_812x163", {0}, 48, 11, 737, 139, {7, 1}, false, {7}},
      {"info important lines", "gui.asvfinfo_frame_812x163", {0}, 48, 11, 737, 139, {7, 1}, false, {9}},
      {"info time stamps", "gui.asvfinfo_frame_812x163", {0}, 48, 11, 120, 139, {3}, false, {7}},
      {"info time stamps of important lines", "gui.asvfinfo_frame_812x163", {0}, 48, 11, 120, 139, {3}, false,
       {9}},
      // goals and rescue windows
      {"goals window", "gui.asvfgui_achiev_844x642", {0}, 30, 44, 784, 560, {7}},
      {"rescue window", "gui_window_489x724", {0}, 30, 44, 429, 640, {7}},
      // research: the progress bar under the kind icon on the map, the list column
      // on the map: the object panel's name and state, the coins' numbers and the research
      // percentage stand on dark windows (a bar's own figures would lie on its light fill)
      {"map display texts", "", {0}, 0, 0, 64, 64, {7}, false, {4}},
      {"research list column", "hud_168x428", {0}, 10, 38, 148, 352, {7}},
  };
  return areas;
}

TEST(TextContrast, EveryLabelReadsOnItsPicture) {
  for (const TextArea& t : Areas())
    for (int pattern : t.patterns) {
      const Pattern p = Load(t.image, pattern);
      ASSERT_GT(p.w, 0) << t.what << ": no picture " << t.image << " pattern " << pattern;
      ASSERT_LE(t.x + t.w, p.w) << t.what;
      ASSERT_LE(t.y + t.h, p.h) << t.what;
      for (int skin : t.skins)
        EXPECT_GE(AreaContrast(p, t, skin), 4.5)
            << t.what << ": skin " << skin << " on " << t.image << " pattern " << pattern;
    }
}

// The measure itself: cream text on a cream fill fails, on a deep green fill passes, and a
// see-through fill is judged over the bright map.
TEST(TextContrast, MeasureTellsReadableFromUnreadable) {
  auto fill = [](uint32_t premultiplied) {
    Pattern p;
    p.w = 10;
    p.h = 10;
    p.px.assign(100, premultiplied);
    return p;
  };
  const TextArea area{"fixture", "", {0}, 0, 0, 10, 10, {7}};
  EXPECT_LT(AreaContrast(fill(0xFFF3E4BE), area, 7), 1.5);
  EXPECT_GT(AreaContrast(fill(0xFF1E2E1A), area, 7), 7.0);
  EXPECT_LT(AreaContrast(fill(0x00000000), area, 7), 2.0);
  // a thin rim (2 % of the area) does not fail a dark area
  Pattern rimmed = fill(0xFF1E2E1A);
  rimmed.px[0] = rimmed.px[1] = 0xFFF3E4BE;
  EXPECT_GT(AreaContrast(rimmed, area, 7), 7.0);
}

}  // namespace
