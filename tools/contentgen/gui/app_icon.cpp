// The game's icon for the desktop's menus and task bar: a lion looking out of
// a green, wood-rimmed tile over a meadow with the zoo's picket fence, in the
// colours and soft outlines of the rest of the art. Drawn on a 256-unit grid
// and scaled; the small sizes leave out what would only blur (hills, fence,
// whiskers) and let the lion fill more of the tile.
#include <cmath>

#include "draw.h"
#include "gui_art.h"
#include "icons.h"

namespace gui {

using namespace cg;

namespace {

const Color kMane = Rgb(0xC0692A), kManeDark = Rgb(0x8A4518), kManeLight = Rgb(0xE08A3C);
const Color kFur = Rgb(0xF2B653), kFurLight = Rgb(0xFAD27E), kMuzzle = Rgb(0xFFF1D2);
const Color kNose = Rgb(0x5B2F1E), kOutline = Rgb(0x4A2A14);

// The tile: a soft shadow, the deep green frame with its light rim, and the
// sky-to-meadow picture inside (clipped to the inner rounded square).
void Tile(cairo_t* cr, bool small) {
  const double x = 10, y = 8, w = 236, h = 236, r = 54;
  if (!small) Shadow(cr, x, y, w, h, r, 5, 0.35);
  RoundedRect(cr, x, y, w, h, r);
  FillOutlinedGradient(cr, y, h, pal::GreenLight, pal::GreenDark, Rgb(0x0F2A16), small ? 6 : 3);
  RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, r - 4);
  SetSource(cr, WithAlpha(pal::White, 0.3));
  cairo_set_line_width(cr, small ? 5 : 3);
  cairo_stroke(cr);

  const double f = small ? 14 : 16;  // frame width
  cairo_save(cr);
  RoundedRect(cr, x + f, y + f, w - 2 * f, h - 2 * f, r - f * 0.7);
  cairo_clip(cr);
  VerticalGradient(cr, y + f, 150, Rgb(0x7EC4EA), Rgb(0xE9F4E4));
  cairo_paint(cr);
  if (!small) {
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
  }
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
void Mane(cairo_t* cr, double cx, double cy, double radius, int tufts, bool small) {
  auto path = [&] {
    cairo_new_path(cr);
    for (int i = 0; i < tufts; ++i) {
      const double a = 2 * M_PI * i / tufts - M_PI / 2;
      Circle(cr, cx + std::cos(a) * radius * 0.74, cy + std::sin(a) * radius * 0.76, radius * 0.3);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius * 0.8, 0, 2 * M_PI);
  };
  const double line = small ? 7 : 3.5;
  path();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetSource(cr, WithAlpha(kOutline, 0.3));
  cairo_set_line_width(cr, line * 3.2);
  cairo_stroke_preserve(cr);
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
  if (small) return;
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

void Lion(cairo_t* cr, double cx, double cy, double s, bool small) {
  const double line = small ? 6 : 3;
  Mane(cr, cx, cy, 92 * s, small ? 11 : 14, small);
  // ears
  for (int side = -1; side <= 1; side += 2) {
    Circle(cr, cx + side * 44 * s, cy - 44 * s, 17 * s);
    FillOutlined(cr, kFur, kOutline, line);
    if (!small) {
      Circle(cr, cx + side * 44 * s, cy - 43 * s, 8 * s);
      SetSource(cr, Rgb(0xD98F5C));
      cairo_fill(cr);
    }
  }
  // face: rounder at the cheeks, narrowing to the chin
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - 58 * s);
  cairo_curve_to(cr, cx + 40 * s, cy - 58 * s, cx + 60 * s, cy - 30 * s, cx + 58 * s, cy + 4 * s);
  cairo_curve_to(cr, cx + 56 * s, cy + 40 * s, cx + 30 * s, cy + 62 * s, cx, cy + 62 * s);
  cairo_curve_to(cr, cx - 30 * s, cy + 62 * s, cx - 56 * s, cy + 40 * s, cx - 58 * s, cy + 4 * s);
  cairo_curve_to(cr, cx - 60 * s, cy - 30 * s, cx - 40 * s, cy - 58 * s, cx, cy - 58 * s);
  cairo_close_path(cr);
  FillOutlinedGradient(cr, cy - 58 * s, 120 * s, kFurLight, kFur, kOutline, line);
  // muzzle: two cream cheeks
  for (int side = -1; side <= 1; side += 2) {
    Circle(cr, cx + side * 15 * s, cy + 28 * s, 19 * s);
    SetSource(cr, kMuzzle);
    cairo_fill(cr);
  }
  Circle(cr, cx, cy + 44 * s, 12 * s);
  SetSource(cr, kMuzzle);
  cairo_fill(cr);
  // eyes with a highlight towards the light
  for (int side = -1; side <= 1; side += 2) {
    const double ex = cx + side * 24 * s, ey = cy - 8 * s;
    cairo_save(cr);
    cairo_translate(cr, ex, ey);
    cairo_scale(cr, 1, 1.25);
    Circle(cr, 0, 0, (small ? 9 : 8) * s);
    cairo_restore(cr);
    SetSource(cr, Rgb(0x2A1A10));
    cairo_fill(cr);
    if (!small) {
      Circle(cr, ex - 2.5 * s, ey - 4 * s, 3 * s);
      SetSource(cr, pal::White);
      cairo_fill(cr);
    }
  }
  // nose
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 13 * s, cy + 12 * s);
  cairo_curve_to(cr, cx - 13 * s, cy + 6 * s, cx + 13 * s, cy + 6 * s, cx + 13 * s, cy + 12 * s);
  cairo_curve_to(cr, cx + 10 * s, cy + 20 * s, cx + 4 * s, cy + 24 * s, cx, cy + 24 * s);
  cairo_curve_to(cr, cx - 4 * s, cy + 24 * s, cx - 10 * s, cy + 20 * s, cx - 13 * s, cy + 12 * s);
  cairo_close_path(cr);
  SetSource(cr, kNose);
  cairo_fill(cr);
  if (small) return;
  // mouth: a friendly smile below the nose
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + 24 * s);
  cairo_line_to(cr, cx, cy + 32 * s);
  cairo_move_to(cr, cx - 13 * s, cy + 34 * s);
  cairo_curve_to(cr, cx - 8 * s, cy + 40 * s, cx - 2 * s, cy + 38 * s, cx, cy + 32 * s);
  cairo_curve_to(cr, cx + 2 * s, cy + 38 * s, cx + 8 * s, cy + 40 * s, cx + 13 * s, cy + 34 * s);
  SetSource(cr, kNose);
  cairo_set_line_width(cr, 2.5 * s + 0.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // whisker dots
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 3; ++k) {
      Circle(cr, cx + side * (10 + k * 7) * s, cy + (27 + (k == 1 ? -3 : 0)) * s, 1.8 * s);
      SetSource(cr, Rgb(0xB98A5A));
      cairo_fill(cr);
    }
  // brows: a touch of the mane's colour
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + side * 15 * s, cy - 22 * s);
    cairo_curve_to(cr, cx + side * 22 * s, cy - 27 * s, cx + side * 30 * s, cy - 26 * s, cx + side * 34 * s,
                   cy - 21 * s);
    SetSource(cr, WithAlpha(kManeDark, 0.8));
    cairo_set_line_width(cr, 3 * s + 0.5);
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
  // Up to 32 pixels the tile is plain and the lion fills it; from 48 the
  // whole scene shows.
  const bool small = size <= 32;
  Tile(cr, small);
  if (small) {
    Lion(cr, 128, 132, 1.12, true);
  } else {
    Fence(cr);
    Lion(cr, 128, 112, 0.84, false);
  }
  cairo_destroy(cr);
  std::vector<uint8_t> png = EncodePng(surface);
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace gui
