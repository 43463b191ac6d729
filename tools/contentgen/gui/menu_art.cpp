// Main menu pictures, the splash card and the mouse cursor.
#include <cmath>
#include <sstream>

#include "draw.h"
#include "gui_art.h"
#include "icons.h"

namespace gui {

using namespace cg;

namespace {

// Builds the ridge by sampling every 8 units a sum of two sines weighted 0.6 and 0.4, so it stays
// within base ± amp. Each call takes four values from rng, so the order of calls fixes every
// hill's shape. The gradient starts at base - amp, the highest point the ridge can reach, and runs
// down to h.
void Hills(cairo_t* cr, double w, double h, double base, double amp, Color top, Color bottom, Rng& rng) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  const double p1 = rng.Real(0, 6), p2 = rng.Real(0, 6), f1 = rng.Real(1.5, 2.5), f2 = rng.Real(3, 5);
  for (double x = 0; x <= w; x += 8)
    cairo_line_to(
        cr, x,
        base - amp * (0.6 * std::sin(p1 + x / w * f1 * M_PI) + 0.4 * std::sin(p2 + x / w * f2 * M_PI)));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  VerticalGradient(cr, base - amp, h - base + amp, top, bottom);
  cairo_fill(cr);
}

// A fixed seed always gives the same picture. Layers are painted back to front, and every random
// draw advances rng, so changing any count or draw order reshapes every later layer.
void Landscape(cairo_t* cr, double w, double h, uint64_t seed) {
  Rng rng(seed);
  VerticalGradient(cr, 0, h * 0.65, Rgb(0x7EC4EA), Rgb(0xF2F0DA));
  cairo_paint(cr);
  // sun low on the left: the light of every picture comes from the top left
  Circle(cr, w * 0.16, h * 0.18, h * 0.07);
  SetSource(cr, Rgb(0xFFF1B0));
  cairo_fill(cr);
  // A wider disc at 30% alpha over the sun gives it a soft halo.
  Circle(cr, w * 0.16, h * 0.18, h * 0.1);
  SetSource(cr, Rgb(0xFFF1B0, 0.3));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {  // clouds
    const double cx = rng.Real(0.05, 0.95) * w, cy = rng.Real(0.06, 0.3) * h,
                 s = rng.Real(0.6, 1.3) * h / 160;
    for (int k = 0; k < 4; ++k)
      Circle(cr, cx + (k - 1.5) * 7 * s, cy - (k == 1 || k == 2 ? 4 * s : 0), 7 * s);
    SetSource(cr, WithAlpha(pal::White, 0.85));
    cairo_fill(cr);
  }
  Hills(cr, w, h, h * 0.52, h * 0.06, Rgb(0xA9CF8E), Rgb(0x8DBE74), rng);
  Hills(cr, w, h, h * 0.62, h * 0.05, Rgb(0x8DC964), Rgb(0x6FAE52), rng);
  // trees on the far hill
  for (int i = 0; i < 14; ++i) {
    const double x = rng.Real(0, w), y = h * rng.Real(0.52, 0.6), s = h * rng.Real(0.05, 0.08);
    // Offsetting the box by s/2 and 0.75s centres the tree on x, with y three quarters of the way
    // down the box.
    DrawSymbol(cr, Sym::Tree, x - s / 2, y - s * 0.75, s);
  }
  Hills(cr, w, h, h * 0.78, h * 0.04, Rgb(0x72B650), Rgb(0x4E9A3E), rng);
  // a path winding to the front
  cairo_new_path(cr);
  // The path is narrow where it meets the far hill (0.46w to 0.5w) and widens to 0.42w to 0.66w at
  // the bottom edge.
  cairo_move_to(cr, w * 0.46, h * 0.64);
  cairo_curve_to(cr, w * 0.56, h * 0.74, w * 0.3, h * 0.84, w * 0.42, h);
  cairo_line_to(cr, w * 0.66, h);
  cairo_curve_to(cr, w * 0.5, h * 0.84, w * 0.66, h * 0.74, w * 0.5, h * 0.64);
  cairo_close_path(cr);
  SetSource(cr, pal::Sand);
  cairo_fill(cr);
  // a wooden fence along the front hill
  const double fy = h * 0.8;
  // Posts are spaced 0.06h apart and skipped over the path's span. The loop starts left of 0 and
  // runs past w, so the fence bleeds off both edges.
  for (double x = -10; x < w + 20; x += h * 0.06) {
    if (x > w * 0.38 && x < w * 0.66) continue;
    cairo_rectangle(cr, x, fy - h * 0.05, h * 0.012, h * 0.07);
    FillOutlined(cr, pal::WoodLight, pal::WoodDark, 1.2);
  }
  for (int k = 0; k < 2; ++k) {
    // Two rail rows, at fy - 0.04h and fy - 0.015h. The left and right pieces of each row are
    // filled together, leaving a gap for the path.
    cairo_rectangle(cr, -10, fy - h * (0.04 - k * 0.025), w * 0.4 + 10, h * 0.008);
    cairo_rectangle(cr, w * 0.66, fy - h * (0.04 - k * 0.025), w * 0.4, h * 0.008);
    FillOutlined(cr, pal::WoodLight, pal::WoodDark, 1.0);
  }
  // flowers in the grass
  for (int i = 0; i < 40; ++i) {
    const double x = rng.Real(0, w), y = h * rng.Real(0.84, 0.99);
    // A rejected flower has still used its two random values, so fewer than 40 flowers are drawn.
    if (x > w * 0.38 && x < w * 0.68) continue;
    DrawSymbol(cr, Sym::Flower, x, y, h * 0.025);
  }
}

void Logo(cairo_t* cr, double w, double cy, double size) {
  // Title word on a wooden sign with leaves, the paw as a friendly mark.
  const double tw = TextWidth(cr, "Faunora", Font::SerifBold, size);
  // The board is 22 units wider than the measured title on each side and reaches from 0.95 size
  // above cy to 0.35 size below it.
  WoodBar(cr, (w - tw) / 2 - 22, cy - size * 0.95, tw + 44, size * 1.3, 14, 301);
  TextOutlined(cr, "Faunora", Font::SerifBold, size, w / 2, cy, pal::CreamLight, pal::GreenDark, size * 0.07,
               Align::Center);
  DrawSymbol(cr, Sym::Leaf, (w - tw) / 2 - 40, cy - size * 1.05, size * 0.6);
  cairo_save(cr);
  // Mirroring around the title's right end plus 40 makes the right leaf's box end 40 units past
  // the text, just as the left leaf's box starts 40 units before it.
  cairo_translate(cr, (w + tw) / 2 + 40, cy - size * 1.05);
  cairo_scale(cr, -1, 1);
  DrawSymbol(cr, Sym::Leaf, 0, 0, size * 0.6);
  cairo_restore(cr);
  DrawSymbol(cr, Sym::Paw, (w + tw) / 2 + 2, cy - size * 0.2, size * 0.55);
}

// Each line loses a trailing CR and a UTF-8 byte-order mark at its start. The mark is removed
// before the '#' test, so a marked comment line is still skipped. Empty lines are kept, because
// the credits use them as spacing.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line = line.substr(3);
    if (!line.empty() && line[0] == '#') continue;
    out.push_back(line);
  }
  return out;
}

}  // namespace

void BuildMenuArt(ArchiveBuilder& ar, const Sources& src) {
  {
    Sheet sh(260, 38, 4, 4);
    // The menu writes its labels on these buttons in cream (skin 7, and red for a broken save),
    // so the faces are deep green; hover shows a gold rim, pressed sinks and darkens. A disabled
    // button is light grey: its label turns dark grey (skin 4).
    DrawButtonStates(sh, 0, [&](cairo_t* cr, ButtonState st) {
      const bool off = st == ButtonState::Disabled, down = st == ButtonState::Pressed;
      const double dy = down ? 1 : 0;
      // The shadow stays fixed while a pressed face moves down by 1 and the shadow lightens to
      // 0.15, so the button looks sunk.
      RoundedRect(cr, 1.5, 2.5, 257, 34, 12);
      SetSource(cr, Color{0, 0, 0, down ? 0.15 : 0.3});
      cairo_fill(cr);
      RoundedRect(cr, 1, 1 + dy, 257, 34, 12);
      if (off)
        FillOutlinedGradient(cr, 1, 34, Rgb(0xE4E1DA), Rgb(0xCFCBC2), Rgb(0x8C887F), 1.5);
      else
        FillOutlinedGradient(cr, 1 + dy, 34, down ? Rgb(0x152313) : Rgb(0x1A2E1C),
                             down ? Rgb(0x101B0F) : Rgb(0x142414), pal::GreenDark, 1.5);
      if (!off) {
        // green rim, gold when hovered
        RoundedRect(cr, 2.5, 2.5 + dy, 254, 31, 11);
        SetSource(cr, st == ButtonState::Hover ? pal::Gold : WithAlpha(pal::GreenLight, 0.8));
        cairo_set_line_width(cr, st == ButtonState::Hover ? 2.2 : 1.4);
        cairo_stroke(cr);
        // leaves at both ends
        DrawSymbol(cr, Sym::Leaf, 8, 9 + dy, 18);
        DrawSymbol(cr, Sym::Leaf, 234, 9 + dy, 18);
      }
    });
    ar.AddImage("main_btn", sh);
  }
  {
    Sheet sh(335, 150, 1);
    sh.Draw(0, [&](cairo_t* cr) {
      // 167.5 is half the 335-unit width, so the tagline is centred under the logo.
      Logo(cr, 335, 92, 48);
      Text(cr, "a zoo of your own", Font::SansBold, 15, 167.5, 132, pal::CreamLight, Align::Center);
    });
    ar.AddImage("main_logo", sh);
  }
  {
    Sheet sh(1024, 768, 1);
    sh.Draw(0, [&](cairo_t* cr) { Landscape(cr, 1024, 768, 401); });
    ar.AddImage("mainbg", sh);
  }
  {
    Sheet sh(256, 192, 1);
    sh.Draw(0, [&](cairo_t* cr) {
      // sky to meadow, and a deep green foot under the build number in the corner
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 192);
      cairo_pattern_add_color_stop_rgb(p, 0.0, 0x7E / 255.0, 0xC4 / 255.0, 0xEA / 255.0);
      // The gradient reaches meadow green at 0.8 of the height (about y 154) and a deep green at
      // 0.94 (about y 180). Stops at 0.94 and 1.0 share one colour, so the last 11 or so pixels
      // are flat.
      cairo_pattern_add_color_stop_rgb(p, 0.8, 0x4E / 255.0, 0x9A / 255.0, 0x3E / 255.0);
      cairo_pattern_add_color_stop_rgb(p, 0.94, 0x1E / 255.0, 0x3A / 255.0, 0x1C / 255.0);
      cairo_pattern_add_color_stop_rgb(p, 1.0, 0x1E / 255.0, 0x3A / 255.0, 0x1C / 255.0);
      cairo_set_source(cr, p);
      cairo_paint(cr);
      cairo_pattern_destroy(p);
    });
    ar.AddImage("mainbg-bg", sh);
  }
  {
    Sheet sh(335, 543, 1);
    sh.Draw(0, [&](cairo_t* cr) {
      DrawWindow(cr, 335, 543, false, 402);
      Logo(cr, 335, 70, 34);
      double y = 120;
      // A heading starts with '*', which is dropped, and is drawn bold, gold and 15 high,
      // advancing 21. Other lines advance 18, and blank lines advance 10. Example: a heading at
      // 120, then a name at 141, with the next line at 159. The line that carries y past 470 is
      // still drawn; everything after it is dropped.
      for (const std::string& line : Lines(src.credits)) {
        if (line.empty()) {
          y += 10;
          continue;
        }
        const bool heading = line[0] == '*';
        const std::string t = heading ? line.substr(1) : line;
        Text(cr, t, heading ? Font::SansBold : Font::Sans, heading ? 15 : 13, 167.5, y,
             heading ? pal::Gold : pal::Cream, Align::Center);
        y += heading ? 21 : 18;
        if (y > 470) break;
      }
    });
    ar.AddImage("credits", sh);
  }
}

void BuildSplash(ArchiveBuilder& ar) {
  Sheet sh(640, 400, 1);
  sh.Draw(0, [&](cairo_t* cr) {
    RoundedRect(cr, 0, 0, 640, 400, 18);
    // The clip gives the landscape rounded corners. It is reset before the border so the stroke is
    // not cut. At an inset of 1.5, the 3-wide line stays inside the 640x400 card.
    cairo_clip(cr);
    Landscape(cr, 640, 400, 501);
    Logo(cr, 640, 150, 80);
    // A cream pill from y 183 to 209 sits behind the tagline, whose baseline is at 201.
    RoundedRect(cr, 40, 183, 560, 26, 13);
    SetSource(cr, WithAlpha(pal::CreamLight, 0.85));
    cairo_fill(cr);
    Text(cr, "Build cages, lay paths, care for animals and welcome the guests.", Font::SansBold, 15, 320, 201,
         pal::GreenDark, Align::Center);
    cairo_reset_clip(cr);
    RoundedRect(cr, 1.5, 1.5, 637, 397, 18);
    SetSource(cr, pal::GreenDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  ar.AddImage("title", sh);
}

std::vector<uint8_t> BuildCursor() {
  // 32x32 arrow whose tip sits at the hot spot (4, 4).
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
  cairo_t* cr = cairo_create(s);
  auto arrow = [&]() {
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 4);
    cairo_line_to(cr, 4, 25);
    cairo_line_to(cr, 9.5, 20);
    cairo_line_to(cr, 13.5, 28.5);
    cairo_line_to(cr, 17.5, 26.5);
    cairo_line_to(cr, 13.5, 18.5);
    cairo_line_to(cr, 20.5, 18.5);
    cairo_close_path(cr);
  };
  // The shadow is the same arrow shifted by 1.5 and drawn first at 30% black. The face is then
  // filled and, through fill_preserve, stroked on the same path.
  cairo_save(cr);
  cairo_translate(cr, 1.5, 1.5);
  arrow();
  SetSource(cr, Color{0, 0, 0, 0.3});
  cairo_fill(cr);
  cairo_restore(cr);
  arrow();
  // The gradient covers y 4 to 28, the arrow's height.
  VerticalGradient(cr, 4, 24, pal::CreamLight, pal::Cream);
  cairo_fill_preserve(cr);
  SetSource(cr, pal::GreenDark);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_destroy(cr);
  // The PNG is taken after the context is destroyed and before the surface is freed. The function
  // returns only the encoded bytes.
  std::vector<uint8_t> png = EncodePng(s);
  cairo_surface_destroy(s);
  return png;
}

}  // namespace gui
