// The game's icon for the desktop's menus and task bar: a lion looking out of
// a green, wood-rimmed tile over a meadow with the zoo's picket fence, in the
// colours and soft outlines of the rest of the art. Drawn on a 256-unit grid
// and scaled. The sizes a menu or a task bar shows (up to 32 pixels) are a
// plain green tile with only the lion's head on it, outlines a whole pixel
// wide and the eyes on the pixel grid; the middle sizes leave out what would
// only blur (whisker dots, brows).
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "gui_art.h"
#include "icons.h"

namespace gui {

using namespace cg;

namespace {

// How much of the lion a size can show: the menu sizes (up to 32 pixels) the
// head alone with outlines a pixel wide, the middle sizes (48 to 96) the whole
// scene without the finest lines, the large sizes everything.
enum class Detail { Menu, Middle, Full };

const Color kMane = Rgb(0xC0692A), kManeDark = Rgb(0x8A4518), kManeLight = Rgb(0xE08A3C);
const Color kFur = Rgb(0xF2B653), kFurLight = Rgb(0xFAD27E), kMuzzle = Rgb(0xFFF1D2);
const Color kNose = Rgb(0x5B2F1E), kOutline = Rgb(0x4A2A14);

// The tile: a soft shadow, the deep green frame with its light rim, and the
// sky-to-meadow picture inside (clipped to the inner rounded square).
void Tile(cairo_t* cr) {
  const double x = 10, y = 8, w = 236, h = 236, r = 54;
  Shadow(cr, x, y, w, h, r, 5, 0.35);
  RoundedRect(cr, x, y, w, h, r);
  FillOutlinedGradient(cr, y, h, pal::GreenLight, pal::GreenDark, Rgb(0x0F2A16), 3);
  RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, r - 4);
  SetSource(cr, WithAlpha(pal::White, 0.3));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);

  const double f = 16;  // frame width
  cairo_save(cr);
  RoundedRect(cr, x + f, y + f, w - 2 * f, h - 2 * f, r - f * 0.7);
  cairo_clip(cr);
  VerticalGradient(cr, y + f, 150, Rgb(0x7EC4EA), Rgb(0xE9F4E4));
  cairo_paint(cr);
  // the sun up on the left, where the light of every picture comes from
  Circle(cr, 62, 62, 30);
  SetSource(cr, Rgb(0xFFF1B0, 0.35));
  cairo_fill(cr);
  Circle(cr, 62, 62, 20);
  SetSource(cr, Rgb(0xFFF1B0));
  cairo_fill(cr);
  // far hill with two trees, the near meadow
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 170);
  cairo_curve_to(cr, 50, 140, 110, 150, 150, 160);
  cairo_curve_to(cr, 190, 170, 220, 140, 256, 150);
  cairo_line_to(cr, 256, 256);
  cairo_line_to(cr, 0, 256);
  cairo_close_path(cr);
  SetSource(cr, Rgb(0xA9CF8E));
  cairo_fill(cr);
  DrawSymbol(cr, Sym::Tree, 196, 112, 44);
  DrawSymbol(cr, Sym::Tree, 30, 126, 34);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 196);
  cairo_curve_to(cr, 70, 176, 170, 184, 256, 190);
  cairo_line_to(cr, 256, 256);
  cairo_line_to(cr, 0, 256);
  cairo_close_path(cr);
  VerticalGradient(cr, 180, 70, Rgb(0x8DC964), Rgb(0x4E9A3E));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The tile of the menu sizes: the same green, lit from the top left, with a
// dark rim one pixel wide (px: units per pixel) and no picture, so the lion's
// orange stands out from it.
void SmallTile(cairo_t* cr, double px) {
  const double inset = px / 2, r = 60;
  RoundedRect(cr, inset, inset, 256 - 2 * inset, 256 - 2 * inset, r);
  cairo_pattern_t* p = cairo_pattern_create_radial(80, 70, 20, 128, 128, 200);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.84, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 1, pal::GreenDark.r, pal::GreenDark.g, pal::GreenDark.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetSource(cr, Rgb(0x0F2A16));
  cairo_set_line_width(cr, px);
  cairo_stroke(cr);
}

// The zoo's white picket fence with its dark green posts, across the front.
void Fence(cairo_t* cr) {
  cairo_save(cr);
  RoundedRect(cr, 26, 24, 204, 204, 40);
  cairo_clip(cr);
  for (int k = 0; k < 2; ++k) {
    cairo_rectangle(cr, 0, 206 + k * 14, 256, 5);
    FillOutlined(cr, pal::CreamLight, pal::InkSoft, 1.2);
  }
  for (double px = 18; px < 256; px += 15) {
    const bool post = static_cast<int>(px) % 4 == 2;
    cairo_new_path(cr);
    cairo_move_to(cr, px - 4, 236);
    cairo_line_to(cr, px - 4, 202);
    cairo_line_to(cr, px, 196);
    cairo_line_to(cr, px + 4, 202);
    cairo_line_to(cr, px + 4, 236);
    cairo_close_path(cr);
    FillOutlined(cr, post ? pal::GreenDark : pal::White, pal::InkSoft, 1.2);
  }
  cairo_restore(cr);
}

// The mane: a ring of rounded tufts around the head, lit from the top left.
// The outline goes round the ring only: it is stroked at twice its width
// first and the fill then covers its inner half and the tufts' overlaps.
// line: the outline's visible width.
void Mane(cairo_t* cr, double cx, double cy, double radius, int tufts, double line, Detail detail) {
  auto path = [&] {
    cairo_new_path(cr);
    for (int i = 0; i < tufts; ++i) {
      const double a = 2 * M_PI * i / tufts - M_PI / 2;
      Circle(cr, cx + std::cos(a) * radius * 0.74, cy + std::sin(a) * radius * 0.76, radius * 0.3);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius * 0.8, 0, 2 * M_PI);
  };
  path();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (detail != Detail::Menu) {
    // a soft edge outside the outline, as the rest of the art has
    SetSource(cr, WithAlpha(kOutline, 0.3));
    cairo_set_line_width(cr, line * 3.2);
    cairo_stroke_preserve(cr);
  }
  SetSource(cr, kOutline);
  cairo_set_line_width(cr, line * 2);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.45, radius * 0.15, cx,
                                                   cy, radius * 1.1);
  cairo_pattern_add_color_stop_rgb(p, 0, kManeLight.r, kManeLight.g, kManeLight.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, kMane.r, kMane.g, kMane.b);
  cairo_pattern_add_color_stop_rgb(p, 1, kManeDark.r, kManeDark.g, kManeDark.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  if (detail == Detail::Menu) return;
  // strands: short curved strokes between the tufts, darker than the mane
  for (int i = 0; i < tufts; ++i) {
    const double a = 2 * M_PI * (i + 0.5) / tufts - M_PI / 2;
    const double r0 = radius * 0.62, r1 = radius * 0.9;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
    cairo_line_to(cr, cx + std::cos(a + 0.06) * r1, cy + std::sin(a + 0.06) * r1);
    SetSource(cr, WithAlpha(kManeDark, 0.55));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

// The lion's head centred on (cx, cy), s times the size of the 256 grid; px
// is one pixel of the picture in grid units.
void Lion(cairo_t* cr, double cx, double cy, double s, Detail detail, double px) {
  const bool small = detail == Detail::Menu;
  const double line = small ? px * 0.5 : 3;
  Mane(cr, cx, cy, 92 * s, small ? 11 : 14, small ? px : 3.5, detail);
  // In the menu sizes the face takes more of the mane, which would otherwise
  // leave it a few pixels wide.
  const double f = small ? s * 1.18 : s;
  // ears
  for (int side = -1; side <= 1; side += 2) {
    Circle(cr, cx + side * 44 * f, cy - 44 * f, 17 * f);
    FillOutlined(cr, kFur, kOutline, line);
    if (!small) {
      Circle(cr, cx + side * 44 * f, cy - 43 * f, 8 * f);
      SetSource(cr, Rgb(0xD98F5C));
      cairo_fill(cr);
    }
  }
  // face: rounder at the cheeks, narrowing to the chin
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - 58 * f);
  cairo_curve_to(cr, cx + 40 * f, cy - 58 * f, cx + 60 * f, cy - 30 * f, cx + 58 * f, cy + 4 * f);
  cairo_curve_to(cr, cx + 56 * f, cy + 40 * f, cx + 30 * f, cy + 62 * f, cx, cy + 62 * f);
  cairo_curve_to(cr, cx - 30 * f, cy + 62 * f, cx - 56 * f, cy + 40 * f, cx - 58 * f, cy + 4 * f);
  cairo_curve_to(cr, cx - 60 * f, cy - 30 * f, cx - 40 * f, cy - 58 * f, cx, cy - 58 * f);
  cairo_close_path(cr);
  FillOutlinedGradient(cr, cy - 58 * f, 120 * f, kFurLight, kFur, kOutline, line);
  // muzzle: two cream cheeks
  for (int side = -1; side <= 1; side += 2) {
    Circle(cr, cx + side * 15 * f, cy + 28 * f, 19 * f);
    SetSource(cr, kMuzzle);
    cairo_fill(cr);
  }
  Circle(cr, cx, cy + 44 * f, 12 * f);
  SetSource(cr, kMuzzle);
  cairo_fill(cr);
  // eyes with a highlight towards the light; in the menu sizes each eye sits
  // on whole pixels, at least one wide and two high, so it stays sharp
  for (int side = -1; side <= 1; side += 2) {
    double ex = cx + side * 24 * f, ey = cy - 8 * f;
    double rx = 8 * f, ry = 10 * f;
    if (small) {
      ex = (std::floor(ex / px) + 0.5) * px;
      ey = std::round(ey / px) * px;
      rx = std::max(px * 0.55, 7 * f);
      ry = std::max(px, 11 * f);
    }
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_scale(cr, rx, ry);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetSource(cr, Rgb(0x2A1A10));
    cairo_fill(cr);
    if (!small) {
      Circle(cr, ex - 2.5 * f, ey - 4 * f, 3 * f);
      SetSource(cr, pal::White);
      cairo_fill(cr);
    }
  }
  // nose; in the menu sizes larger and centred on a pixel row, or the cream
  // of the muzzle around it would wash it out
  cairo_save(cr);
  const double noseY = small ? (std::floor((cy + 15 * f) / px) + 0.5) * px : cy + 15 * f;
  cairo_translate(cr, cx, noseY);
  if (small) cairo_scale(cr, 1.4, 1.4);
  cairo_new_path(cr);
  cairo_move_to(cr, -13 * f, -3 * f);
  cairo_curve_to(cr, -13 * f, -9 * f, 13 * f, -9 * f, 13 * f, -3 * f);
  cairo_curve_to(cr, 10 * f, 5 * f, 4 * f, 9 * f, 0, 9 * f);
  cairo_curve_to(cr, -4 * f, 9 * f, -10 * f, 5 * f, -13 * f, -3 * f);
  cairo_close_path(cr);
  cairo_restore(cr);
  SetSource(cr, kNose);
  cairo_fill(cr);
  if (small) return;
  // mouth: a friendly smile below the nose
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + 24 * f);
  cairo_line_to(cr, cx, cy + 32 * f);
  cairo_move_to(cr, cx - 13 * f, cy + 34 * f);
  cairo_curve_to(cr, cx - 8 * f, cy + 40 * f, cx - 2 * f, cy + 38 * f, cx, cy + 32 * f);
  cairo_curve_to(cr, cx + 2 * f, cy + 38 * f, cx + 8 * f, cy + 40 * f, cx + 13 * f, cy + 34 * f);
  SetSource(cr, kNose);
  cairo_set_line_width(cr, 2.5 * f + 0.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  if (detail != Detail::Full) return;
  // whisker dots
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 3; ++k) {
      Circle(cr, cx + side * (10 + k * 7) * f, cy + (27 + (k == 1 ? -3 : 0)) * f, 1.8 * f);
      SetSource(cr, Rgb(0xB98A5A));
      cairo_fill(cr);
    }
  // brows: a touch of the mane's colour
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + side * 15 * f, cy - 22 * f);
    cairo_curve_to(cr, cx + side * 22 * f, cy - 27 * f, cx + side * 30 * f, cy - 26 * f, cx + side * 34 * f,
                   cy - 21 * f);
    SetSource(cr, WithAlpha(kManeDark, 0.8));
    cairo_set_line_width(cr, 3 * f + 0.5);
    cairo_stroke(cr);
  }
}

}  // namespace

const std::vector<int>& AppIconSizes() {
  static const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

std::vector<uint8_t> BuildAppIcon(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, size / 256.0, size / 256.0);
  const double px = 256.0 / size;
  if (size <= 32) {
    // The head as large as the tile takes with a pixel of green and the
    // mane's outline round it.
    SmallTile(cr, px);
    Lion(cr, 128, 128, (128 - 2.5 * px) / 97.5, Detail::Menu, px);
  } else {
    Tile(cr);
    Fence(cr);
    Lion(cr, 128, 112, 0.84, size < 128 ? Detail::Middle : Detail::Full, px);
  }
  cairo_destroy(cr);
  std::vector<uint8_t> png = EncodePng(surface);
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace gui
