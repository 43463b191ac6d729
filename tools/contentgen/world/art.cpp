// Pictures of the zoo objects that stand on cells: plants, rocks, the forest,
// buildings, scenery, toys, food and dung. Everything is drawn from a few
// parameters; light comes from the top left, outlines are soft and dark.
#include <algorithm>
#include <cmath>
#include <functional>

#include "world.h"

namespace world {

using cg::Color;

namespace {

// Outline colour shared by every shape in this file: the fill colour passed to cg::Darker with
// 0.55, so each outline follows its fill's hue.
Color Out(Color c) {
  return cg::Darker(c, 0.55);
}

// --- iso boxes on the footprint ----------------------------------------------

// Footprint projection: top corner of the footprint diamond at (ox, oy).
struct Foot {
  // Projection the footprint is drawn with; AddObjectPictures builds it with scale n.
  Iso iso;
  // Cells per side of the square footprint, 1 to 4.
  int n;
  // The centre x equals the top corner's x because the diamond is symmetric. The centre y lies 32
  // per cell below the corner, so with the Iso made in AddObjectPictures (oy = ay - 32n) cy lands
  // back on the anchor ay.
  double cx() const { return iso.ox; }
  double cy() const { return iso.oy + 32 * n; }  // footprint centre
};

// Only builds a closed four-corner path; nothing is drawn until the caller fills or outlines it.
void Quad(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
          double y3) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_line_to(cr, x3, y3);
  cairo_close_path(cr);
}

// A box over cells [u0,u1] x [v0,v1] of the footprint, from the ground up to h.
void Box(cairo_t* cr, const Iso& is, double u0, double v0, double u1, double v1, double h, Color c,
         bool top = true) {
  // Faces are painted left, right, then top, so the top's outline covers the upper edges of both
  // walls. The shaded right wall is 0.22 darker and the top 0.18 lighter than c. Heights are
  // subtracted from Y because screen y grows downward.
  const Color o = Out(c);
  // left face (towards the light): along u at v = v1
  Quad(cr, is.X(u0, v1), is.Y(u0, v1) - h, is.X(u1, v1), is.Y(u1, v1) - h, is.X(u1, v1), is.Y(u1, v1),
       is.X(u0, v1), is.Y(u0, v1));
  cg::FillOutlined(cr, c, o, 1.1);
  // right face (in shade): along v at u = u1
  Quad(cr, is.X(u1, v0), is.Y(u1, v0) - h, is.X(u1, v1), is.Y(u1, v1) - h, is.X(u1, v1), is.Y(u1, v1),
       is.X(u1, v0), is.Y(u1, v0));
  cg::FillOutlined(cr, cg::Darker(c, 0.22), o, 1.1);
  if (top) {
    Quad(cr, is.X(u0, v0), is.Y(u0, v0) - h, is.X(u1, v0), is.Y(u1, v0) - h, is.X(u1, v1), is.Y(u1, v1) - h,
         is.X(u0, v1), is.Y(u0, v1) - h);
    cg::FillOutlined(cr, cg::Lighter(c, 0.18), o, 1.1);
  }
}

// A pyramid / hip roof over a box top at height h, peak raised by rise.
void HipRoof(cairo_t* cr, const Iso& is, double u0, double v0, double u1, double v1, double h, double rise,
             double over, Color c) {
  // The overhang widens the eaves on all four sides before any point is projected, e.g. over 0.05
  // turns u 0.15..0.85 into 0.10..0.90.
  u0 -= over, v0 -= over, u1 += over, v1 += over;
  const double um = (u0 + u1) / 2, vm = (v0 + v1) / 2;
  const double ridge = std::max(0.0, (u1 - u0) - (v1 - v0)) / 2;  // ridge along u when longer
  // With u 0..1 and v 0..0.6, ridge is 0.2, so the two peaks sit at u 0.3 and 0.7. A square base
  // or a longer v side gives 0, and both peaks meet in one apex.
  const double pa = um - ridge, pb = um + ridge;
  // Projects a roof point and lifts it by z pixels on screen.
  auto P = [&](double u, double v, double z) {
    return std::pair<double, double>{is.X(u, v), is.Y(u, v) - z};
  };
  auto [ax, ay] = P(pa, vm, h + rise);
  auto [bx, by] = P(pb, vm, h + rise);
  auto [x00, y00] = P(u0, v0, h);
  auto [x10, y10] = P(u1, v0, h);
  auto [x11, y11] = P(u1, v1, h);
  auto [x01, y01] = P(u0, v1, h);
  const Color o = Out(c);
  // back faces first, then the two visible ones
  Quad(cr, x00, y00, x10, y10, bx, by, ax, ay);
  // Shading follows the top-left light: the far v0 slope is 0.1 lighter, the u0 end 0.2 lighter,
  // the near v1 slope plain and the u1 end 0.2 darker.
  cg::FillOutlined(cr, cg::Lighter(c, 0.1), o, 1.1);
  cairo_move_to(cr, x00, y00);
  cairo_line_to(cr, ax, ay);
  cairo_line_to(cr, x01, y01);
  cairo_close_path(cr);
  cg::FillOutlined(cr, cg::Lighter(c, 0.2), o, 1.1);
  Quad(cr, x01, y01, x11, y11, bx, by, ax, ay);
  cg::FillOutlined(cr, c, o, 1.1);
  cairo_move_to(cr, x10, y10);
  cairo_line_to(cr, bx, by);
  cairo_line_to(cr, x11, y11);
  cairo_close_path(cr);
  cg::FillOutlined(cr, cg::Darker(c, 0.2), o, 1.1);
}

// Stripes on the left face of a box (awnings, signs): u0..u1 at v, heights z0..z1.
void LeftFacePanel(cairo_t* cr, const Iso& is, double u0, double u1, double v, double z0, double z1, Color c,
                   int stripes = 0, Color c2 = Color{}) {
  // A flat panel lying in the plane v, spanning u0..u1 and heights z0..z1, outlined in Out(c).
  Quad(cr, is.X(u0, v), is.Y(u0, v) - z1, is.X(u1, v), is.Y(u1, v) - z1, is.X(u1, v), is.Y(u1, v) - z0,
       is.X(u0, v), is.Y(u0, v) - z0);
  cg::FillOutlined(cr, c, Out(c), 1.0);
  // Stepping by two fills every other slice with c2 and no outline, e.g. stripes 4 fills slices 0
  // and 2. With the default 0 the loop never runs.
  for (int i = 0; i < stripes; i += 2) {
    const double a = u0 + (u1 - u0) * i / stripes, b = u0 + (u1 - u0) * (i + 1) / stripes;
    Quad(cr, is.X(a, v), is.Y(a, v) - z1, is.X(b, v), is.Y(b, v) - z1, is.X(b, v), is.Y(b, v) - z0,
         is.X(a, v), is.Y(a, v) - z0);
    cg::SetSource(cr, c2);
    cairo_fill(cr);
  }
}

// An awning sloping out of the left face at v, from height z down to z - drop.
void Awning(cairo_t* cr, const Iso& is, double u0, double u1, double v, double z, double out, double drop,
            Color c, Color c2) {
  // Six slices alternate c and c2. Each runs from the wall at height z out to v + out and drops by
  // drop, so the cloth slants towards the viewer.
  const int stripes = 6;
  for (int i = 0; i < stripes; ++i) {
    const double a = u0 + (u1 - u0) * i / stripes, b = u0 + (u1 - u0) * (i + 1) / stripes;
    Quad(cr, is.X(a, v), is.Y(a, v) - z, is.X(b, v), is.Y(b, v) - z, is.X(b, v + out),
         is.Y(b, v + out) - z + drop, is.X(a, v + out), is.Y(a, v + out) - z + drop);
    cg::FillOutlined(cr, i % 2 ? c2 : c, Out(c), 0.9);
  }
  // scalloped front edge
  for (int i = 0; i < stripes; ++i) {
    // One disc per slice sits on the outer edge. Its radius is half a slice width scaled by 64: u
    // 0.12..0.88 gives 0.76 * 64 / 6 * 0.5, about 4.05.
    const double a = u0 + (u1 - u0) * (i + 0.5) / stripes;
    cg::Circle(cr, is.X(a, v + out), is.Y(a, v + out) - z + drop + 1, (u1 - u0) * 64 / stripes * 0.5);
    cg::FillOutlined(cr, i % 2 ? c2 : c, Out(c), 0.8);
  }
}

// --- small signs ---------------------------------------------------------------

void Glyph(cairo_t* cr, const std::string& g, double x, double y, double s) {
  // Known glyph names draw small pictures centred on (x, y) at size s; any other string falls
  // through to outlined text at 0.55 s.
  if (g == "hotdog") {
    Ellipse(cr, x, y + s * 0.08, s * 0.45, s * 0.2);
    cg::FillOutlined(cr, cg::Rgb(0xE8B45A), cg::Rgb(0x8A5A20), 1);
    Ellipse(cr, x, y - s * 0.02, s * 0.5, s * 0.12);
    cg::FillOutlined(cr, cg::Rgb(0xC2452E), cg::Rgb(0x6E2414), 1);
    cairo_move_to(cr, x - s * 0.35, y - s * 0.04);
    // Six points zigzag between y and y - 0.1 s, drawing a wavy line across the sausage.
    for (int i = 0; i < 6; ++i) cairo_line_to(cr, x - s * 0.3 + i * s * 0.12, y - s * (i % 2 ? 0.1 : 0.0));
    cg::SetSource(cr, cg::Rgb(0xF2C12E));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  } else if (g == "icecream") {
    cairo_move_to(cr, x - s * 0.2, y - s * 0.05);
    cairo_line_to(cr, x + s * 0.2, y - s * 0.05);
    cairo_line_to(cr, x, y + s * 0.5);
    cairo_close_path(cr);
    cg::FillOutlined(cr, cg::Rgb(0xDDA45A), cg::Rgb(0x8A5A20), 1);
    cg::Circle(cr, x - s * 0.08, y - s * 0.15, s * 0.17);
    cg::FillOutlined(cr, cg::Rgb(0xF7B6CF), cg::Rgb(0xA04A70), 1);
    cg::Circle(cr, x + s * 0.1, y - s * 0.22, s * 0.17);
    cg::FillOutlined(cr, cg::Rgb(0xFFF3D6), cg::Rgb(0x9A8A60), 1);
  } else if (g == "newspaper") {
    cairo_rectangle(cr, x - s * 0.35, y - s * 0.3, s * 0.7, s * 0.55);
    cg::FillOutlined(cr, cg::Rgb(0xF8F6EE), cg::Rgb(0x4A4A44), 1);
    for (int i = 0; i < 4; ++i) {
      cairo_move_to(cr, x - s * 0.27, y - s * 0.18 + i * s * 0.11);
      cairo_line_to(cr, x + (i == 0 ? s * 0.27 : s * 0.1), y - s * 0.18 + i * s * 0.11);
    }
    cg::SetSource(cr, cg::Rgb(0x4A4A44));
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    cairo_stroke(cr);
  } else if (g == "snack") {
    Ellipse(cr, x, y - s * 0.12, s * 0.38, s * 0.2);
    cg::FillOutlined(cr, cg::Rgb(0xE2A84E), cg::Rgb(0x8A5A20), 1);
    cairo_rectangle(cr, x - s * 0.4, y - s * 0.04, s * 0.8, s * 0.1);
    cg::FillOutlined(cr, cg::Rgb(0x7A4A2A), cg::Rgb(0x3A2010), 0.8);
    cairo_rectangle(cr, x - s * 0.38, y + s * 0.06, s * 0.76, s * 0.14);
    cg::FillOutlined(cr, cg::Rgb(0xE2A84E), cg::Rgb(0x8A5A20), 1);
  } else if (g == "drink") {
    Quad(cr, x - s * 0.22, y - s * 0.3, x + s * 0.22, y - s * 0.3, x + s * 0.16, y + s * 0.35, x - s * 0.16,
         y + s * 0.35);
    cg::FillOutlined(cr, cg::Rgb(0x5BAEE0), cg::Rgb(0x2C6E9E), 1);
    cairo_move_to(cr, x + s * 0.05, y - s * 0.3);
    cairo_line_to(cr, x + s * 0.15, y - s * 0.55);
    cg::SetSource(cr, cg::Rgb(0xD9473F));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  } else if (g == "gift") {
    cairo_rectangle(cr, x - s * 0.3, y - s * 0.15, s * 0.6, s * 0.45);
    cg::FillOutlined(cr, cg::Rgb(0x8A62B8), cg::Rgb(0x4A2A70), 1);
    cairo_rectangle(cr, x - s * 0.06, y - s * 0.15, s * 0.12, s * 0.45);
    cg::SetSource(cr, cg::Rgb(0xF2C12E));
    cairo_fill(cr);
    Ellipse(cr, x - s * 0.12, y - s * 0.22, s * 0.12, s * 0.07);
    Ellipse(cr, x + s * 0.12, y - s * 0.22, s * 0.12, s * 0.07);
    cg::FillOutlined(cr, cg::Rgb(0xF2C12E), cg::Rgb(0x9A7010), 0.8);
  } else {  // letters: "WC", "i", "?" ...
    cg::TextOutlined(cr, g, cg::Font::SansBold, s * 0.55, x, y + s * 0.2, cg::pal::White, cg::pal::GreenDark,
                     1.2, cg::Align::Center);
  }
}

void SignBoard(cairo_t* cr, double x, double y, double s, const std::string& glyph, Color board) {
  // A board of 1.1 s by s centred on (x, y); the glyph is drawn at 0.9 s so it keeps a margin.
  cg::RoundedRect(cr, x - s * 0.55, y - s * 0.5, s * 1.1, s, s * 0.15);
  cg::FillOutlined(cr, board, Out(board), 1.2);
  Glyph(cr, glyph, x, y, s * 0.9);
}

// --- animals for statues ----------------------------------------------------------

// Draws an animal standing on (0, 0) facing right, about 60 px tall, in colour c.
void Animal(cairo_t* cr, const std::string& a, Color c) {
  // hi and lo give the lit and shaded tones. Far legs are drawn first in lo, then the body, then
  // near legs in c, so depth comes from paint order. An unknown name draws nothing.
  const Color o = Out(c), hi = cg::Lighter(c, 0.22), lo = cg::Darker(c, 0.18);
  auto F = [&](Color f) { cg::FillOutlined(cr, f, o, 1.2); };
  // top is negative (above the feet at y 0), so a rectangle of height -top reaches down to the
  // ground line.
  auto leg = [&](double x, double top, double w, Color f) {
    cg::RoundedRect(cr, x - w / 2, top, w, -top, w * 0.4);
    F(f);
  };
  if (a == "elephant") {
    leg(-16, -22, 9, lo);
    leg(12, -22, 9, lo);
    Ellipse(cr, 0, -32, 28, 18);
    F(c);
    leg(-8, -20, 9, c);
    leg(20, -20, 9, c);
    cairo_move_to(cr, 34, -36);
    cairo_curve_to(cr, 44, -26, 42, -10, 38, -4);
    cairo_line_to(cr, 33, -6);
    cairo_curve_to(cr, 36, -14, 34, -24, 28, -30);
    cairo_close_path(cr);
    F(c);
    cg::Circle(cr, 28, -42, 12);
    F(hi);
    Ellipse(cr, 20, -40, 8, 11);
    F(lo);
    cg::Circle(cr, 31, -45, 1.5);
    cg::SetSource(cr, o);
    cairo_fill(cr);
  } else if (a == "kangaroo") {
    cairo_move_to(cr, -6, -14);
    cairo_curve_to(cr, -20, -10, -30, -4, -38, -1);
    cairo_line_to(cr, -36, 2);
    cairo_curve_to(cr, -24, 0, -12, -4, -2, -8);
    cairo_close_path(cr);
    F(lo);
    Ellipse(cr, 6, -2, 12, 3.5);
    F(lo);
    Ellipse(cr, 0, -22, 12, 18);
    F(c);
    Ellipse(cr, 8, -46, 6, 9);
    F(c);
    Ellipse(cr, 14, -56, 8, 5.5);
    F(hi);
    Ellipse(cr, 9, -64, 2.5, 6);
    F(c);
    cairo_move_to(cr, 9, -36);
    cairo_line_to(cr, 17, -30);
    cg::SetSource(cr, o);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  } else if (a == "lion" || a == "puma") {
    // Lion and puma share one body. The lion adds a tail tuft, a mane circle and a bigger head;
    // the puma gets a pointed ear instead.
    const bool lion = a == "lion";
    leg(-18, -20, 7, lo);
    leg(10, -20, 7, lo);
    cairo_move_to(cr, -26, -26);
    cairo_curve_to(cr, -40, -30, -42, -14, -36, -8);
    cg::SetSource(cr, o);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (lion) {
      cg::Circle(cr, -36, -8, 3.5);
      F(lo);
    }
    Ellipse(cr, -4, -28, 24, lion ? 12 : 10);
    F(c);
    leg(-12, -20, 7, c);
    leg(16, -20, 7, c);
    if (lion) {
      cg::Circle(cr, 20, -40, 14);
      F(lo);
    }
    cg::Circle(cr, 24, -40, lion ? 8.5 : 7.5);
    F(hi);
    Ellipse(cr, 31, -37, 4, 3);
    F(hi);
    if (!lion) {
      cairo_move_to(cr, 18, -46);
      cairo_line_to(cr, 20, -52);
      cairo_line_to(cr, 24, -47);
      cairo_close_path(cr);
      F(c);
    }
  } else if (a == "panda") {
    Ellipse(cr, 0, -18, 20, 18);
    F(c);
    Ellipse(cr, -8, -3, 8, 5);
    F(lo);
    Ellipse(cr, 12, -3, 8, 5);
    F(lo);
    cg::Circle(cr, 2, -44, 13);
    F(hi);
    cg::Circle(cr, -8, -55, 5);
    F(lo);
    cg::Circle(cr, 12, -55, 5);
    F(lo);
    Ellipse(cr, -3, -45, 3.5, 4.5);
    Ellipse(cr, 7, -45, 3.5, 4.5);
    cg::SetSource(cr, lo);
    cairo_fill(cr);
    Ellipse(cr, 14, -24, 6, 9);
    F(lo);
  } else if (a == "penguin") {
    Ellipse(cr, 0, -26, 13, 26);
    F(c);
    Ellipse(cr, 3, -22, 8, 19);
    F(hi);
    cg::Circle(cr, 1, -52, 9);
    F(c);
    cairo_move_to(cr, 8, -54);
    cairo_line_to(cr, 17, -51);
    cairo_line_to(cr, 8, -49);
    cairo_close_path(cr);
    F(lo);
    Ellipse(cr, -10, -26, 4, 13);
    F(lo);
    Ellipse(cr, -2, -1, 6, 2.5);
    Ellipse(cr, 7, -1, 6, 2.5);
    F(lo);
  }
}

// --- natural things -------------------------------------------------------------

void Trunk(cairo_t* cr, double x, double y, double w, double h, double lean, Color c) {
  // Tapers from full width at the ground to half width at the top, whose centre is shifted
  // sideways by lean.
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w / 2, y - h * 0.5, x - w * 0.3 + lean, y - h * 0.8, x - w * 0.25 + lean, y - h);
  cairo_line_to(cr, x + w * 0.25 + lean, y - h);
  cairo_curve_to(cr, x + w * 0.3 + lean, y - h * 0.8, x + w / 2, y - h * 0.5, x + w / 2, y);
  cairo_close_path(cr);
  cg::FillOutlined(cr, c, Out(c), 1.2);
  // A translucent darker strip on the right half shades the side turned away from the top-left
  // light.
  cairo_rectangle(cr, x + w * 0.05, y - h * 0.9, w * 0.3, h * 0.85);
  cg::SetSource(cr, cg::WithAlpha(cg::Darker(c, 0.3), 0.35));
  cairo_fill(cr);
}

void Branch(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Color c) {
  // The same path is stroked twice: stroke_preserve keeps it for a narrower pass in c over a pass
  // 2 px wider in the outline colour. The round line cap stays set on the context after this
  // returns.
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, (x0 + x1) / 2, y0 - (y0 - y1) * 0.2, x1, (y0 + y1) / 2, x1, y1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cg::SetSource(cr, Out(c));
  cairo_set_line_width(cr, w + 2);
  cairo_stroke_preserve(cr);
  cg::SetSource(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// A tree standing at (x, y); scale k (1 = about 120 px tall at most).
void Tree(cairo_t* cr, const std::string& shape, double x, double y, double k, Color leaf, Color bark,
          bool snow, cg::Rng& rng) {
  // Shapes are matched by name; any unmatched name, not only "bare", ends in the dead-tree branch.
  // Every call on rng advances it, so adding or removing a draw changes all later random values in
  // the same picture.
  GroundShadow(cr, x + 6 * k, y, 30 * k, 12 * k);
  if (shape == "cone" || shape == "fir") {
    Trunk(cr, x, y, 9 * k, 22 * k, 0, bark);
    const int tiers = 4;
    for (int i = 0; i < tiers; ++i) {
      // Tiers climb 22 k each and narrow by 6.5 k, drawn bottom first so each higher tier overlaps
      // the one below. With k 1, tier 0 spans y-60 to y-24 at half width 34, and tier 3 spans
      // y-126 to y-90 at 14.5.
      const double top = y - (30 + i * 22) * k - 30 * k, w = (34 - i * 6.5) * k, bot = top + 36 * k;
      cairo_move_to(cr, x, top);
      cairo_curve_to(cr, x + w * 0.4, top + 14 * k, x + w * 0.8, bot - 6 * k, x + w, bot);
      cairo_curve_to(cr, x + w * 0.3, bot + 5 * k, x - w * 0.3, bot + 5 * k, x - w, bot);
      cairo_curve_to(cr, x - w * 0.8, bot - 6 * k, x - w * 0.4, top + 14 * k, x, top);
      cairo_close_path(cr);
      cg::FillOutlined(cr, i % 2 ? leaf : cg::Lighter(leaf, 0.06), Out(leaf), 1.2);
      cairo_move_to(cr, x, top + 4 * k);
      cairo_curve_to(cr, x + w * 0.2, top + 16 * k, x + w * 0.5, bot - 4 * k, x + w * 0.85, bot);
      cairo_line_to(cr, x, bot + 3 * k);
      cairo_close_path(cr);
      cg::SetSource(cr, cg::WithAlpha(cg::Darker(leaf, 0.3), 0.35));
      cairo_fill(cr);
      if (snow) {
        Ellipse(cr, x - w * 0.25, bot - 4 * k, w * 0.45, 3.5 * k);
        cg::SetSource(cr, cg::WithAlpha(cg::pal::White, 0.92));
        cairo_fill(cr);
      }
    }
  } else if (shape == "acacia") {
    Trunk(cr, x, y, 8 * k, 46 * k, 3 * k, bark);
    Branch(cr, x + 2 * k, y - 40 * k, x - 24 * k, y - 66 * k, 4 * k, bark);
    Branch(cr, x + 3 * k, y - 44 * k, x + 26 * k, y - 68 * k, 4 * k, bark);
    for (int i = 0; i < 3; ++i) {
      // Three crowns sit at x - 24 k, x and x + 24 k; the middle one is 6 k higher.
      const double cx = x + (i - 1) * 24 * k, cy = y - (72 + (i == 1 ? 6 : 0)) * k;
      Crown(cr, cx, cy, 30 * k, 10 * k, 6, leaf, rng);
    }
  } else if (shape == "baobab") {
    cairo_move_to(cr, x - 18 * k, y);
    cairo_curve_to(cr, x - 24 * k, y - 30 * k, x - 12 * k, y - 60 * k, x - 10 * k, y - 74 * k);
    cairo_line_to(cr, x + 10 * k, y - 74 * k);
    cairo_curve_to(cr, x + 12 * k, y - 60 * k, x + 24 * k, y - 30 * k, x + 18 * k, y);
    cairo_close_path(cr);
    cg::FillOutlined(cr, bark, Out(bark), 1.3);
    cairo_rectangle(cr, x + 2 * k, y - 70 * k, 12 * k, 66 * k);
    cg::SetSource(cr, cg::WithAlpha(cg::Darker(bark, 0.3), 0.3));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
      // Five short branches fan over x ± 22 k, each topped by a small crown at a random height.
      const double bx = x + (i - 2) * 11 * k;
      Branch(cr, x + (i - 2) * 3 * k, y - 72 * k, bx, y - (86 + rng.Real(0, 8)) * k, 3.5 * k, bark);
      Crown(cr, bx, y - (90 + rng.Real(0, 6)) * k, 10 * k, 7 * k, 4, leaf, rng);
    }
  } else if (shape == "palm" || shape == "eucalyptus" || shape == "birch" || shape == "round" ||
             shape == "plum" || shape == "willow") {
    const bool birch = shape == "birch";
    // Trunk height is 30 for willow, 58 for eucalyptus and 48 for the rest, all times k.
    const double th = shape == "willow" ? 30 : shape == "eucalyptus" ? 58 : 48;
    Trunk(cr, x, y, (birch ? 7 : 9) * k, th * k, rng.Real(-3, 3) * k, bark);
    if (birch)
      for (int i = 0; i < 5; ++i) {
        cairo_rectangle(cr, x - 2.5 * k, y - (8 + i * 9) * k, 3.5 * k, 1.6 * k);
        cg::SetSource(cr, cg::Rgb(0x3A3630));
        cairo_fill(cr);
      }
    if (shape == "eucalyptus") {
      Branch(cr, x, y - 40 * k, x - 18 * k, y - 64 * k, 3 * k, bark);
      Branch(cr, x, y - 46 * k, x + 16 * k, y - 70 * k, 3 * k, bark);
      Crown(cr, x - 20 * k, y - 70 * k, 18 * k, 13 * k, 5, leaf, rng);
      Crown(cr, x + 16 * k, y - 80 * k, 20 * k, 14 * k, 5, leaf, rng);
      Crown(cr, x - 2 * k, y - 92 * k, 16 * k, 12 * k, 5, leaf, rng);
    } else if (shape == "willow") {
      Crown(cr, x, y - 48 * k, 32 * k, 24 * k, 7, leaf, rng);
      for (int i = 0; i < 7; ++i) {
        const double sx = x + (i - 3) * 9 * k;
        cairo_move_to(cr, sx, y - 44 * k);
        cairo_curve_to(cr, sx + 2 * k, y - 30 * k, sx - 1 * k, y - 22 * k, sx + 1 * k, y - 14 * k);
      }
      cg::SetSource(cr, cg::Darker(leaf, 0.2));
      cairo_set_line_width(cr, 2.4 * k);
      cairo_stroke(cr);
    } else {
      // The crown centre sits 22 k above the trunk top.
      const double cy = y - (th + 22) * k;
      Crown(cr, x, cy, (birch ? 24 : 34) * k, (birch ? 34 : 30) * k, 8, leaf, rng);
      if (shape == "plum")
        for (int i = 0; i < 16; ++i) {
          cg::Circle(cr, x + rng.Real(-28, 28) * k, cy + rng.Real(-24, 24) * k, 2.2 * k);
          cg::SetSource(cr, cg::Rgb(i % 3 ? 0xF6B8CF : 0xFFFFFF));
          cairo_fill(cr);
        }
    }
  } else if (shape == "bamboo") {
    for (int i = 0; i < 7; ++i) {
      // Seven culms, each with its own random foot, height of 80..118 k and lean.
      const double sx = x + rng.Real(-20, 20) * k, h = rng.Real(80, 118) * k, lean = rng.Real(-8, 8) * k;
      Branch(cr, sx, y + rng.Real(-4, 4) * k, sx + lean, y - h, 4.2 * k,
             i % 2 ? leaf : cg::Lighter(leaf, 0.12));
      for (int j = 1; j < 5; ++j) {
        const double t = j / 5.0;
        // Node marks sit at 1/5 to 4/5 of the height, shifted by lean * t * t so they drift with
        // the leaning culm.
        cairo_move_to(cr, sx + lean * t * t - 2.5 * k, y - h * t);
        cairo_line_to(cr, sx + lean * t * t + 2.5 * k, y - h * t);
      }
      cg::SetSource(cr, Out(leaf));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      for (int j = 0; j < 3; ++j) {
        // The leaf is shaped in a rotated frame, and the frame is restored before filling so the
        // outline width is not rotated.
        cairo_save(cr);
        cairo_translate(cr, sx + lean + rng.Real(-6, 6) * k, y - h + rng.Real(0, 30) * k);
        cairo_rotate(cr, rng.Real(-0.8, 0.8));
        Ellipse(cr, 7 * k, 0, 8 * k, 2.4 * k);
        cairo_restore(cr);
        cg::FillOutlined(cr, cg::Rgb(0x8BC34A), cg::Rgb(0x33691E), 0.8);
      }
    }
  } else {  // bare: a dead tree
    Trunk(cr, x, y, 9 * k, 50 * k, 2 * k, bark);
    for (int i = 0; i < 5; ++i) {
      const double a = -M_PI / 2 + rng.Real(-0.9, 0.9);
      const double sx = x + rng.Real(-2, 2) * k, sy = y - rng.Real(30, 48) * k, len = rng.Real(20, 34) * k;
      Branch(cr, sx, sy, sx + std::cos(a) * len, sy + std::sin(a) * len, 3 * k, bark);
    }
  }
}

void Rock(cairo_t* cr, double x, double y, double w, double h, Color c, cg::Rng& rng, bool snow = false) {
  // The shadow is offset to the right, away from the top-left light.
  GroundShadow(cr, x + 4, y, w * 0.6, w * 0.25);
  const int n = 9;
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < n; ++i) {
    // Nine points lie on the upper half of an ellipse, at angles pi to 2 pi; the sine is negative
    // there, so they sit above y. Radii are jittered to 85..100 % of the half width and 80..100 %
    // of h.
    const double a = M_PI + M_PI * i / (n - 1);
    pts.push_back({x + std::cos(a) * w / 2 * rng.Real(0.85, 1.0), y + std::sin(a) * h * rng.Real(0.8, 1.0)});
  }
  cairo_move_to(cr, x - w / 2, y);
  for (auto& p : pts) cairo_line_to(cr, p.first, p.second);
  cairo_line_to(cr, x + w / 2, y);
  // The closing curve bulges 0.15 h below the baseline as the rock's underside.
  cairo_curve_to(cr, x + w / 4, y + h * 0.15, x - w / 4, y + h * 0.15, x - w / 2, y);
  cairo_close_path(cr);
  cg::FillOutlined(cr, c, Out(c), 1.3);
  // lit top-left facet and shaded right side
  cairo_move_to(cr, pts[1].first, pts[1].second);
  cairo_line_to(cr, pts[4].first, pts[4].second);
  cairo_line_to(cr, x - w * 0.05, y - h * 0.35);
  cairo_close_path(cr);
  cg::SetSource(cr, cg::WithAlpha(cg::Lighter(c, 0.35), 0.6));
  cairo_fill(cr);
  cairo_move_to(cr, pts[5].first, pts[5].second);
  cairo_line_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w * 0.1, y + h * 0.1);
  cairo_line_to(cr, x + w * 0.05, y - h * 0.4);
  cairo_close_path(cr);
  cg::SetSource(cr, cg::WithAlpha(cg::Darker(c, 0.3), 0.45));
  cairo_fill(cr);
  if (snow) {
    // The snow follows the outline from pts[1] to pts[7] and returns 0.22 h lower, giving a band
    // of constant depth.
    cairo_move_to(cr, pts[1].first, pts[1].second);
    for (int i = 1; i < n - 1; ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
    for (int i = n - 2; i >= 1; --i) cairo_line_to(cr, pts[i].first, pts[i].second + h * 0.22);
    cairo_close_path(cr);
    cg::SetSource(cr, cg::WithAlpha(cg::pal::White, 0.95));
    cairo_fill(cr);
  }
}

void Tuft(cairo_t* cr, double x, double y, double w, double h, Color c, int blades, cg::Rng& rng) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Pass 0 strokes every blade thick in the outline colour. Pass 1 strokes thinner in c, with a
  // lighter shade on alternate blades, so each blade gets a dark rim.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < blades; ++i) {
      // Each blade takes a fresh generator seeded from rng.Next(), so rng advances once per blade
      // per pass.
      cg::Rng r2(rng.Next());
      // Blades spread across w, centred on x: with 7 blades and w 16, the offsets run from -3.5 *
      // 16/7 to 2.5 * 16/7.
      const double bx = x + (i - blades / 2.0) * w / blades, lean = r2.Real(-w / 3, w / 3),
                   bh = h * r2.Real(0.6, 1);
      cairo_move_to(cr, bx, y);
      cairo_curve_to(cr, bx, y - bh * 0.5, bx + lean * 0.4, y - bh * 0.9, bx + lean, y - bh);
      cg::SetSource(cr, pass == 0 ? Out(c) : (i % 2 ? c : cg::Lighter(c, 0.15)));
      cairo_set_line_width(cr, pass == 0 ? 3.8 : 2.0);
      cairo_stroke(cr);
    }
}

void FoodPile(cairo_t* cr, const std::string& f, double x, double y, cg::Rng& rng) {
  // a flat wooden feeding tray
  GroundShadow(cr, x + 3, y + 2, 34, 13);
  // A 64 by 32 wooden diamond with a lighter inset raised 3 px forms the tray that every food lies
  // on.
  cg::DiamondPath(cr, x, y, 64, 32);
  cg::FillOutlined(cr, cg::pal::Wood, cg::pal::WoodDark, 1.2);
  cg::DiamondPath(cr, x, y - 3, 56, 28);
  cg::FillOutlined(cr, cg::pal::WoodLight, cg::pal::WoodDark, 1.0);
  // Places n items at random points of an ellipse rx by ry around (x, y - 5). Points nearer the
  // centre are lifted by up to 6 px, so the pile heaps up in the middle.
  auto blobs = [&](int n, double rx, double ry, std::function<void(double, double)> one) {
    for (int i = 0; i < n; ++i) {
      const double a = rng.Real(0, 2 * M_PI), r = rng.Real(0, 1);
      one(x + std::cos(a) * rx * r, y - 5 + std::sin(a) * ry * r - (1 - r) * 6);
    }
  };
  if (f == "meat") {
    blobs(6, 16, 6, [&](double px, double py) {
      Ellipse(cr, px, py, 7, 4.5);
      cg::FillOutlined(cr, cg::Rgb(0xC8463C), cg::Rgb(0x6E1E18), 1);
      Ellipse(cr, px - 1.5, py - 1, 3, 1.6);
      cg::SetSource(cr, cg::Rgb(0xF2B8A8));
      cairo_fill(cr);
    });
    Branch(cr, x - 10, y - 8, x + 8, y - 12, 3, cg::Rgb(0xF4EEDC));
  } else if (f == "fish") {
    blobs(6, 16, 6, [&](double px, double py) {
      Ellipse(cr, px, py, 8, 3.2);
      cg::FillOutlined(cr, cg::Rgb(0x9FB8C8), cg::Rgb(0x3E5A6E), 1);
      cairo_move_to(cr, px + 7, py);
      cairo_line_to(cr, px + 12, py - 3);
      cairo_line_to(cr, px + 12, py + 3);
      cairo_close_path(cr);
      cg::FillOutlined(cr, cg::Rgb(0x9FB8C8), cg::Rgb(0x3E5A6E), 0.8);
    });
  } else if (f == "hay") {
    Iso is{x, y - 14, 0.32};
    Box(cr, is, 0.1, 0.1, 0.9, 0.9, 16, cg::Rgb(0xE6C45A));
    for (int i = 0; i < 14; ++i) {
      const double px = x + rng.Real(-18, 18), py = y - rng.Real(6, 26);
      cairo_move_to(cr, px, py);
      cairo_line_to(cr, px + rng.Real(-5, 5), py - rng.Real(2, 5));
    }
    cg::SetSource(cr, cg::Rgb(0xA88A2A));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  } else if (f == "fruit" || f == "vegetables" || f == "seeds") {
    static const unsigned fruit[] = {0xE2483C, 0xF29A2E, 0xF2D13A, 0x8CC04A};
    static const unsigned veg[] = {0xF08A2C, 0x7DBE4A, 0xC9E07A, 0xB0503A};
    // Seeds get 50 small specks and the other two foods 9 pieces each. Each piece picks its colour
    // from rng, so the colours differ between patterns.
    blobs(f == "seeds" ? 50 : 9, 17, 7, [&](double px, double py) {
      if (f == "seeds") {
        Ellipse(cr, px, py + 2, 1.4, 0.9);
        cg::SetSource(cr, cg::Rgb(rng.Int(2) ? 0x8A6A3A : 0xD9B46A));
        cairo_fill(cr);
        return;
      }
      const Color c = cg::Rgb((f == "fruit" ? fruit : veg)[rng.Int(4)]);
      if (f == "vegetables" && rng.Int(2)) {
        cairo_move_to(cr, px - 7, py - 2);
        cairo_line_to(cr, px + 7, py);
        cairo_line_to(cr, px - 7, py + 2);
        cairo_close_path(cr);
        cg::FillOutlined(cr, cg::Rgb(0xF08A2C), cg::Rgb(0x8A3E10), 0.9);
      } else {
        cg::Circle(cr, px, py, 4.5);
        cg::FillOutlined(cr, c, Out(c), 1);
        cg::Circle(cr, px - 1.5, py - 1.5, 1.4);
        cg::SetSource(cr, cg::WithAlpha(cg::pal::White, 0.6));
        cairo_fill(cr);
      }
    });
  } else if (f == "bamboo" || f == "eucalyptus" || f == "leaves") {
    for (int i = 0; i < 5; ++i) {
      const double px = x + rng.Real(-14, 14), py = y - rng.Real(2, 8);
      if (f == "bamboo") {
        Branch(cr, px - 14, py + 3, px + 14, py - 5, 3.5, cg::Rgb(0x8DBE4A));
      } else {
        Branch(cr, px - 10, py + 2, px + 10, py - 4, 1.5, cg::Rgb(0x7A5A3A));
        for (int j = 0; j < 5; ++j) {
          Ellipse(cr, px - 8 + j * 4, py - 1 - j * 0.6 + (j % 2 ? 3 : -3), 3.8, 1.8);
          const Color c = f == "eucalyptus" ? cg::Rgb(0x8FAE9A) : cg::Rgb(j % 2 ? 0x6FAE3E : 0x9CC65A);
          cg::FillOutlined(cr, c, Out(c), 0.7);
        }
      }
    }
  } else {  // lichen on a stone slab
    // Any food name not matched above falls through to lichen on a stone slab.
    Rock(cr, x, y - 2, 40, 14, cg::Rgb(0xA8A49A), rng);
    blobs(9, 14, 4, [&](double px, double py) {
      Ellipse(cr, px, py - 6, 4, 2.2);
      cg::FillOutlined(cr, cg::Rgb(0xC9D8A0), cg::Rgb(0x6E7E4A), 0.8);
    });
  }
}

// --- the drawing of one pattern --------------------------------------------------

struct Ctx {
  // Context handed to a painter for one pattern.
  cairo_t* cr;
  // Recipe parameters, read through Get, Num and Col, each with a default.
  const Recipe& r;
  Foot f;
  // Index of the pattern being drawn: a rotation, a frame or a variant.
  int pattern;
  // Generator seeded per pattern in AddObjectPictures.
  cg::Rng rng;
};

using Painter = std::function<void(Ctx&)>;

void PaintTree(Ctx& c) {
  // dead reads the shape without a default, so only an explicit "bare" picks the dead-tree bark
  // default, while the shape itself defaults to "round".
  const bool dead = c.r.Get("shape") == "bare";
  // The trunk shifts up to 4 px sideways per pattern, so the variants of one tree differ slightly.
  Tree(c.cr, c.r.Get("shape", "round"), c.f.cx() + c.rng.Real(-4, 4), c.f.cy() + 4, c.r.Num("scale", 1.0),
       c.r.Col("leaf", cg::Rgb(0x5FA35A)), c.r.Col("bark", dead ? cg::Rgb(0x8A7A6A) : cg::Rgb(0x8A5A32)),
       c.r.Get("snow") == "1", c.rng);
}

void PaintForest(Ctx& c) {
  // a cluster of one to three trees, conifers and broadleaves mixed
  static const unsigned leaves[] = {0x4E8F46, 0x5FA35A, 0x3F7F4A, 0x6BAA4E, 0x2F7050};
  // One to three trees at random offsets within ±24 by ±10 px.
  const int trees = 1 + c.rng.Int(3);
  struct T {
    double x, y;
  };
  std::vector<T> ts;
  for (int i = 0; i < trees; ++i) ts.push_back({c.rng.Real(-24, 24), c.rng.Real(-10, 10)});
  // Sorting by y draws trees further back first, so nearer ones overlap them.
  std::sort(ts.begin(), ts.end(), [](const T& a, const T& b) { return a.y < b.y; });
  for (auto& t : ts) {
    // rng.Int(5) also indexes the five-entry table, so it yields 0..4, and the values 0 and 1 make
    // a cone: two chances in five.
    const bool cone = c.rng.Int(5) < 2;
    const Color leaf = cg::Rgb(leaves[c.rng.Int(5)]);
    Tree(c.cr, cone ? "cone" : "round", c.f.cx() + t.x, c.f.cy() + 4 + t.y, c.rng.Real(0.65, 0.95), leaf,
         cg::Rgb(0x7A4E2C), false, c.rng);
  }
}

void PaintPlant(Ctx& c) {
  const std::string s = c.r.Get("shape", "grass");
  const Color col = c.r.Col("leaf", cg::Rgb(0x7DBE4A));
  const double x = c.f.cx(), y = c.f.cy() + 4;
  cairo_t* cr = c.cr;
  // Grass-like shapes are clumps of tufts, and reeds add a seed head at tuft height. An unknown
  // shape draws nothing.
  if (s == "grass" || s == "dry" || s == "reeds" || s == "spinifex") {
    const int clumps = s == "spinifex" ? 3 : 4;
    GroundShadow(cr, x + 3, y, 34, 12, 0.2);
    for (int i = 0; i < clumps; ++i) {
      const double px = x + c.rng.Real(-22, 22), py = y + c.rng.Real(-8, 8);
      const double h = s == "reeds" ? 46 : s == "spinifex" ? 16 : 26;
      Tuft(cr, px, py, s == "spinifex" ? 26 : 16, h, col, s == "spinifex" ? 11 : 7, c.rng);
      if (s == "reeds") {
        Ellipse(cr, px + 2, py - h, 2, 6);
        cg::FillOutlined(cr, cg::Rgb(0x7A4E2C), cg::Rgb(0x3A2010), 0.8);
      }
    }
  } else if (s == "fern" || s == "bush" || s == "berry" || s == "flowers" || s == "saltbush" ||
             s == "shrub") {
    GroundShadow(cr, x + 4, y, 30, 11);
    const double rx = s == "fern" ? 28 : 26, ry = s == "flowers" ? 12 : 18;
    if (s == "fern") {
      for (int i = 0; i < 9; ++i) {
        // Nine fronds fan over the upper half circle, starting at pi + pi/18 and stepping by pi/9.
        const double a = M_PI + M_PI * (i + 0.5) / 9;
        Branch(cr, x, y - 2, x + std::cos(a) * rx, y - 2 + std::sin(a) * 26, 3,
               i % 2 ? col : cg::Lighter(col, 0.1));
      }
    } else {
      Crown(cr, x, y - ry, rx, ry, 7, col, c.rng);
    }
    if (s == "berry" || s == "flowers") {
      const Color b = c.r.Col("dot", s == "berry" ? cg::Rgb(0xB8304A) : cg::Rgb(0xF6D44A));
      for (int i = 0; i < 14; ++i) {
        // 14 dots are scattered inside the crown's box, kept a few px off its edges.
        cg::Circle(cr, x + c.rng.Real(-rx + 6, rx - 6), y - ry + c.rng.Real(-ry + 5, ry - 4), 2.3);
        cg::FillOutlined(cr, b, Out(b), 0.6);
      }
    }
  } else if (s == "lichen" || s == "moss") {
    Rock(cr, x, y, 44, 18, cg::Rgb(0x9E9A90), c.rng);
    for (int i = 0; i < 10; ++i) {
      Ellipse(cr, x + c.rng.Real(-16, 16), y - c.rng.Real(4, 14), c.rng.Real(3, 6), 2.5);
      cg::FillOutlined(cr, col, Out(col), 0.7);
    }
  } else if (s == "cactus") {
    GroundShadow(cr, x + 4, y, 14, 6);
    cg::RoundedRect(cr, x - 6, y - 44, 12, 44, 6);
    cg::FillOutlined(cr, col, Out(col), 1.2);
  }
}

void PaintRock(Ctx& c) {
  const std::string s = c.r.Get("shape", "boulder");
  const Color col = c.r.Col("stone", cg::Rgb(0xA09A8E));
  const double x = c.f.cx(), y = c.f.cy() + 6;
  cairo_t* cr = c.cr;
  const bool snow = c.r.Get("snow") == "1";
  // The smaller, darker rock behind and to the right is drawn first, so the larger one overlaps
  // it.
  if (s == "boulder") {
    Rock(cr, x + 8, y + 2, 40, 26, cg::Darker(col, 0.05), c.rng, snow);
    Rock(cr, x - 6, y - 2, 56, 40, col, c.rng, snow);
  } else if (s == "kopje") {  // stacked granite
    Rock(cr, x, y + 2, 70, 30, col, c.rng, snow);
    Rock(cr, x - 8, y - 22, 40, 26, cg::Lighter(col, 0.05), c.rng, snow);
    Rock(cr, x + 14, y - 20, 28, 18, cg::Darker(col, 0.05), c.rng, snow);
  } else if (s == "mound") {  // termite mound
    GroundShadow(cr, x + 6, y, 22, 9);
    cairo_move_to(cr, x - 18, y);
    cairo_curve_to(cr, x - 16, y - 30, x - 8, y - 52, x - 2, y - 64);
    cairo_curve_to(cr, x + 2, y - 56, x + 6, y - 48, x + 8, y - 40);
    cairo_curve_to(cr, x + 12, y - 36, x + 16, y - 20, x + 18, y);
    cairo_close_path(cr);
    cg::FillOutlined(cr, col, Out(col), 1.3);
    cairo_rectangle(cr, x + 2, y - 38, 14, 36);
    cg::SetSource(cr, cg::WithAlpha(cg::Darker(col, 0.3), 0.3));
    cairo_fill(cr);
  } else if (s == "ice") {
    // Two ice blocks are drawn as boxes on smaller Iso scales; the second is offset right and
    // lower.
    Iso is{x, y - 26, 0.42};
    Box(cr, is, 0.1, 0.1, 0.9, 0.9, 30, cg::Rgb(0xCDEBF7));
    Iso is2{x + 16, y - 16, 0.24};
    Box(cr, is2, 0.1, 0.1, 0.9, 0.9, 18, cg::Rgb(0xB6DEF2));
    cairo_move_to(cr, x - 18, y - 30);
    cairo_line_to(cr, x - 10, y - 44);
    cg::SetSource(cr, cg::WithAlpha(cg::pal::White, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  } else if (s == "log") {
    GroundShadow(cr, x + 4, y, 34, 10);
    // The log is a slanted band from (x0, y0) to (x1, y1), 10 px tall, with its cut-end ellipse at
    // the right.
    const double x0 = x - 28, y0 = y - 6, x1 = x + 24, y1 = y + 12;
    cairo_move_to(cr, x0, y0 - 9);
    cairo_line_to(cr, x1, y1 - 9);
    cairo_line_to(cr, x1, y1 + 1);
    cairo_line_to(cr, x0, y0 + 1);
    cairo_close_path(cr);
    cg::FillOutlined(cr, cg::Rgb(0x8A5A32), Out(cg::Rgb(0x8A5A32)), 1.2);
    Ellipse(cr, x1, y1 - 4, 5, 6);
    cg::FillOutlined(cr, cg::Rgb(0xD9B07A), cg::Rgb(0x6A4222), 1.0);
    cg::Circle(cr, x - 6, y - 4, 3);
    cg::SetSource(cr, cg::Rgb(0x7DBE4A));
    cairo_fill(cr);
  } else if (s == "snowdrift") {
    GroundShadow(cr, x + 4, y, 36, 12, 0.18);
    Crown(cr, x, y - 10, 38, 14, 6, cg::Rgb(0xF4F8FC), c.rng, 1.0);
  } else if (s == "stump") {
    GroundShadow(cr, x + 4, y, 18, 8);
    Iso is{x, y - 14, 0.25};
    // The stump is painted bottom up: base ellipse, side rectangle, then the pale top ellipse.
    Ellipse(cr, x, y - 2, 12, 6);
    cg::FillOutlined(cr, cg::Rgb(0x7A4E2C), cg::Rgb(0x3A2010), 1);
    cairo_rectangle(cr, x - 12, y - 16, 24, 14);
    cg::FillOutlined(cr, cg::Rgb(0x7A4E2C), cg::Rgb(0x3A2010), 1);
    Ellipse(cr, x, y - 16, 12, 6);
    cg::FillOutlined(cr, cg::Rgb(0xD9B07A), cg::Rgb(0x6A4222), 1);
    (void)is;
  }
}

// Buildings: footprint n x n, counters / doors on the left face.
void PaintBuilding(Ctx& c) {
  // Each shape stacks a box, its left-face panels, an awning and a roof in that order, so later
  // parts cover earlier ones. Positions are given in footprint fractions, so the Iso's scale
  // handles the growth with n.
  cairo_t* cr = c.cr;
  const std::string s = c.r.Get("shape", "kiosk");
  const Color wall = c.r.Col("wall", cg::Rgb(0xF3E6C8));
  const Color roof = c.r.Col("roof", cg::Rgb(0xC8553D));
  const Color accent = c.r.Col("accent", cg::Rgb(0xD9473F));
  const std::string glyph = c.r.Get("sign", "");
  const Iso& is = c.f.iso;
  const double n = c.f.n;
  // Shadow and paving grow with n; for example, n 2 paves a 248 by 124 diamond.
  GroundShadow(cr, c.f.cx() + 6, c.f.cy() + 4, 58 * n, 28 * n, 0.25);
  // paved base (not under cage shelters)
  if (s != "hut" && s != "cave" && s != "igloo") {
    cg::DiamondPath(cr, c.f.cx(), c.f.cy(), 124 * n, 62 * n);
    cg::FillOutlined(cr, cg::Rgb(0xE8DCC0), cg::Rgb(0x9A8A6A), 1);
  }
  if (s == "kiosk") {
    // The box ends at v 0.72, the face that the panels, awning and roof edge all use.
    Box(cr, is, 0.14, 0.14, 0.86, 0.72, 36, wall);
    LeftFacePanel(cr, is, 0.2, 0.8, 0.72, 10, 17, accent);
    LeftFacePanel(cr, is, 0.24, 0.76, 0.72, 19, 32, cg::Rgb(0x5A4030));  // serving hatch
    Awning(cr, is, 0.12, 0.88, 0.72, 50, 0.18, 10, accent, cg::pal::White);
    HipRoof(cr, is, 0.14, 0.14, 0.86, 0.72, 50, 16, 0.02, roof);
    // A sign floats 80 px above the footprint centre, but only when the recipe names one.
    if (!glyph.empty()) SignBoard(cr, c.f.cx(), c.f.cy() - 80, 28, glyph, cg::pal::CreamLight);
  } else if (s == "well") {
    Box(cr, is, 0.25, 0.25, 0.75, 0.75, 14, cg::Rgb(0xB8B0A0));
    // An Iso lifted by the 14 px box height, so X and Y give points on the box top; the water
    // diamond is centred there.
    Iso top{is.ox, is.oy - 14, is.s};
    cg::DiamondPath(cr, top.X(0.5, 0.5), top.Y(0.5, 0.5), 52, 26);
    cg::FillOutlined(cr, cg::Rgb(0x3E9AD0), cg::Rgb(0x2C6E9E), 1);
    // Two posts at u 0.28 and 0.72 hold up the small roof.
    for (double u : {0.28, 0.72}) {
      cairo_rectangle(cr, is.X(u, 0.5) - 2, is.Y(u, 0.5) - 50, 4, 40);
      cg::FillOutlined(cr, cg::pal::Wood, cg::pal::WoodDark, 1);
    }
    HipRoof(cr, is, 0.22, 0.38, 0.78, 0.62, 50, 14, 0.06, roof);
    if (!glyph.empty())
      SignBoard(cr, is.X(0.5, 0.82) - 22, is.Y(0.5, 0.82) - 24, 20, glyph, cg::pal::CreamLight);
  } else if (s == "toilet") {
    Box(cr, is, 0.15, 0.15, 0.85, 0.85, 40, wall);
    for (double u : {0.3, 0.62}) {
      // Two doors at u 0.3 and 0.62, each given its own colour by the u < 0.5 test.
      LeftFacePanel(cr, is, u, u + 0.14, 0.85, 0, 28, u < 0.5 ? cg::Rgb(0x5BAEE0) : cg::Rgb(0xE98AB0));
    }
    HipRoof(cr, is, 0.15, 0.15, 0.85, 0.85, 40, 18, 0.05, roof);
    // The toilet always shows "WC", whatever the sign parameter, 84 px per cell above the centre.
    SignBoard(cr, c.f.cx(), c.f.cy() - 84 * n, 24, "WC", cg::pal::Green);
  } else if (s == "shop" || s == "house" || s == "research" || s == "resource" || s == "snackbar") {
    // Wall height is 64 for a house, 48 for a resource and 44 for the others.
    const double h = s == "house" ? 64 : s == "resource" ? 48 : 44;
    Box(cr, is, 0.12, 0.12, 0.88, 0.85, h, wall);
    // windows and a door on the left face
    const int win = static_cast<int>(3 * n);
    for (int i = 0; i < win; ++i) {
      const double u = 0.18 + 0.7 * (i + 0.5) / win;
      if (i == win / 2) {
        LeftFacePanel(cr, is, u - 0.05, u + 0.05, 0.85, 0, h * 0.6,
                      s == "resource" ? cg::pal::Wood : cg::Rgb(0x7A4E2C));
      } else {
        LeftFacePanel(cr, is, u - 0.04, u + 0.04, 0.85, h * 0.35, h * 0.7, cg::Rgb(0x9FD3EE));
      }
    }
    if (s == "shop" || s == "snackbar")
      Awning(cr, is, 0.14, 0.86, 0.85, h * 0.85, 0.1, 10, accent, cg::pal::White);
    if (s == "research") {
      HipRoof(cr, is, 0.12, 0.12, 0.88, 0.85, h, 8, 0.02, roof);
      // The dome sits on the roof, 8 px above the wall top.
      const double dx = is.X(0.55, 0.45), dy = is.Y(0.55, 0.45) - h - 8;
      cairo_arc(cr, dx, dy, 26 * n * 0.7, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      cg::FillOutlinedGradient(cr, dy - 26 * n, 26 * n, cg::Rgb(0xF4F4F0), cg::Rgb(0xB8BCC0),
                               cg::Rgb(0x4A4E52));
      cairo_rectangle(cr, dx - 4, dy - 26 * n * 0.7, 8, 12);
      cg::SetSource(cr, cg::Rgb(0x2A3E52));
      cairo_fill(cr);
      // the continent's emblem on a round plaque over the door
      const double ex = is.X(0.62, 0.85), ey = is.Y(0.62, 0.85) - h * 0.78;
      cg::Circle(cr, ex, ey, 15);
      cg::FillOutlined(cr, cg::pal::CreamLight, cg::pal::GreenDark, 1.4);
      // The emblem name comes from the recipe, or "gate" when none is given.
      DrawEmblem(cr, c.r.Get("emblem", "gate"), ex, ey, 24, false);
    } else if (s == "resource") {
      HipRoof(cr, is, 0.12, 0.12, 0.88, 0.85, h, 26, 0.05, roof);
      // crates and a barrow in front
      Iso cr1{is.X(0.9, 0.95), is.Y(0.9, 0.95) - 6, 0.16};
      // A small crate, drawn as a box on its own Iso near the front corner.
      Box(cr, cr1, 0, 0, 1, 1, 10, cg::pal::WoodLight);
      SignBoard(cr, is.X(0.5, 0.85), is.Y(0.5, 0.85) - h - 34, 28, "K", cg::pal::Green);
    } else {
      // House roofs rise 34 px, the other shop-like roofs 22.
      HipRoof(cr, is, 0.12, 0.12, 0.88, 0.85, h, s == "house" ? 34 : 22, 0.05, roof);
      if (!glyph.empty())
        SignBoard(cr, is.X(0.5, 0.85), is.Y(0.5, 0.85) - h - (s == "house" ? 30 : 28), s == "house" ? 34 : 28,
                  glyph, s == "house" ? cg::pal::Green : cg::pal::CreamLight);
    }
  } else if (s == "hut" || s == "cave" || s == "igloo") {
    // Cage shelters get no paving, and their base point drops 6 px below the centre.
    const double x = c.f.cx(), y = c.f.cy() + 6;
    if (s == "hut") {
      // Hut walls and roof scale with n in pixels as well as through the Iso.
      Box(cr, is, 0.2, 0.2, 0.8, 0.8, 30 * n, cg::Rgb(0xB07A48));
      LeftFacePanel(cr, is, 0.42, 0.62, 0.8, 0, 22 * n, cg::Rgb(0x3A2818));
      HipRoof(cr, is, 0.2, 0.2, 0.8, 0.8, 30 * n, 30 * n, 0.1, cg::Rgb(0xD9B45A));
    } else if (s == "cave") {
      Rock(cr, x, y, 110 * n * 0.8, 60 * n * 0.8, cg::Rgb(0xA09A8E), c.rng);
      cairo_arc(cr, x - 10 * n, y - 4, 18 * n, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      cg::FillOutlined(cr, cg::Rgb(0x2E2A26), cg::Rgb(0x1A1816), 1);
    } else {
      GroundShadow(cr, x + 6, y, 50 * n, 20 * n, 0.2);
      cairo_arc(cr, x, y, 44 * n, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      cg::FillOutlinedGradient(cr, y - 44 * n, 44 * n, cg::Rgb(0xFFFFFF), cg::Rgb(0xCFE3F0),
                               cg::Rgb(0x5A7A90));
      for (int row = 1; row < 4; ++row) {
        const double ry = y - row * 11 * n;
        // Half the dome's chord at height row * 11 n: for n 1 and row 1 it is sqrt(44² - 11²) ≈
        // 42.6. max keeps the root's argument from going negative.
        const double half = std::sqrt(std::max(0.0, 44.0 * 44 * n * n - (row * 11.0 * n) * (row * 11.0 * n)));
        cairo_move_to(cr, x - half, ry);
        cairo_line_to(cr, x + half, ry);
      }
      cg::SetSource(cr, cg::WithAlpha(cg::Rgb(0x7A9AB0), 0.6));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      // The entrance arc, radius 14 n, sits left of centre and 4 px below the dome's base line.
      cairo_arc(cr, x - 12 * n, y + 4, 14 * n, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      cg::FillOutlined(cr, cg::Rgb(0x2A3E52), cg::Rgb(0x1A2430), 1);
    }
  }
}

void PaintScenery(Ctx& c) {
  cairo_t* cr = c.cr;
  // Dispatches on the recipe's kind rather than a shape parameter, because every scenery kind in
  // kKinds shares this painter.
  const std::string s = c.r.kind;
  const double x = c.f.cx(), y = c.f.cy() + 4;
  const Iso& is = c.f.iso;
  if (s == "statue") {
    const Color stone = c.r.Col("stone", cg::Rgb(0xC9B48A));
    GroundShadow(cr, x + 6, y, 36, 14);
    Box(cr, is, 0.28, 0.28, 0.72, 0.72, 30, cg::Rgb(0xD8D2C4));
    cairo_save(cr);
    // The animal stands 4 px above the 30 px pedestal top, scaled by 1.05; save and restore keep
    // the transform local.
    cairo_translate(cr, x, y - 30 - 4);
    cairo_scale(cr, 1.05, 1.05);
    Animal(cr, c.r.Get("animal", "lion"), stone);
    cairo_restore(cr);
  } else if (s == "bench") {
    // a slatted park bench along x, seat facing the viewer
    GroundShadow(cr, x + 4, y, 40, 13);
    // The bench has its own Iso at 0.62 scale, 22 px above the ground point, so its parts are
    // given in bench units.
    Iso b{x, y - 22, 0.62};
    for (double u : {0.12, 0.82})
      for (double v : {0.4, 0.62}) Box(cr, b, u, v, u + 0.06, v + 0.04, 12, cg::Rgb(0x3E4A44));
    LeftFacePanel(cr, b, 0.05, 0.95, 0.36, 14, 30, cg::Rgb(0x3E4A44));
    for (int k = 0; k < 3; ++k)
      LeftFacePanel(cr, b, 0.05, 0.95, 0.36, 16 + k * 5, 19.5 + k * 5, cg::pal::WoodLight);
    for (int k = 0; k < 3; ++k)
      Box(cr, b, 0.05, 0.38 + k * 0.1, 0.95, 0.46 + k * 0.1, 12, cg::pal::WoodLight);
  } else if (s == "flowerbed") {
    Box(cr, is, 0.15, 0.15, 0.85, 0.85, 8, cg::Rgb(0xC8B89A));
    Iso top{is.ox, is.oy - 8, is.s};
    cg::DiamondPath(cr, top.X(0.5, 0.5), top.Y(0.5, 0.5), 80, 40);
    cg::FillOutlined(cr, cg::Rgb(0x6A4A30), cg::Rgb(0x3A2818), 1);
    static const unsigned cols[] = {0xE2483C, 0xF2D13A, 0xE98AB0, 0xFFFFFF, 0x8A62B8};
    for (int i = 0; i < 24; ++i) {
      const double u = c.rng.Real(0.22, 0.78), v = c.rng.Real(0.22, 0.78);
      const double px = top.X(u, v), py = top.Y(u, v);
      Tuft(cr, px, py, 4, 7, cg::Rgb(0x5FA35A), 3, c.rng);
      cg::Circle(cr, px, py - 8, 2.6);
      // Flower colours cycle through five entries by index plus pattern, so each pattern shifts
      // the colours.
      const Color fc = cg::Rgb(cols[(i + c.pattern) % 5]);
      cg::FillOutlined(cr, fc, Out(fc), 0.6);
    }
  } else if (s == "fountain") {
    GroundShadow(cr, x + 4, y, 48, 18, 0.2);
    Box(cr, is, 0.12, 0.12, 0.88, 0.88, 10, cg::Rgb(0xD8D2C4));
    Iso top{is.ox, is.oy - 10, is.s};
    cg::DiamondPath(cr, top.X(0.5, 0.5), top.Y(0.5, 0.5), 88, 44);
    cg::FillOutlined(cr, cg::Rgb(0x5BAEE0), cg::Rgb(0x2C6E9E), 1);
    const double fx = top.X(0.5, 0.5), fy = top.Y(0.5, 0.5);
    cairo_rectangle(cr, fx - 4, fy - 30, 8, 30);
    cg::FillOutlined(cr, cg::Rgb(0xD8D2C4), cg::Rgb(0x6A665C), 1);
    // water jet, moving with the frame
    const double ph = c.pattern * M_PI / 2;
    for (int k = 0; k < 6; ++k) {
      // Six jets sit 60° apart, turned by 0.3 of the phase; each jet's peak height also wobbles by
      // 3 px with sin(ph + k).
      const double a = k * M_PI / 3 + ph * 0.3;
      const double ex = fx + std::cos(a) * 26, ey = fy + std::sin(a) * 10;
      cairo_move_to(cr, fx, fy - 34);
      cairo_curve_to(cr, fx + std::cos(a) * 10, fy - 52 - 3 * std::sin(ph + k), ex, ey - 24, ex, ey);
    }
    cg::SetSource(cr, cg::WithAlpha(cg::Rgb(0xCFEFFF), 0.9));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    for (int k = 0; k < 8; ++k) {
      // Eight droplets on a 22 by 8 px ellipse around the basin centre, rotated by ph.
      cg::Circle(cr, fx + std::cos(k + ph) * 22, fy + std::sin(k + ph) * 8, 1.5);
      cg::SetSource(cr, cg::WithAlpha(cg::pal::White, 0.9));
      cairo_fill(cr);
    }
  } else if (s == "lamp") {
    GroundShadow(cr, x + 3, y, 10, 5);
    // A 92 px post, a trapezoid lantern from 92 to 106 px up, and a pointed cap reaching 114.
    cairo_rectangle(cr, x - 2.5, y - 92, 5, 92);
    cg::FillOutlined(cr, cg::Rgb(0x3A4A42), cg::Rgb(0x1A2420), 1);
    Ellipse(cr, x, y - 2, 7, 3.5);
    cg::FillOutlined(cr, cg::Rgb(0x3A4A42), cg::Rgb(0x1A2420), 1);
    cairo_move_to(cr, x - 9, y - 92);
    cairo_line_to(cr, x + 9, y - 92);
    cairo_line_to(cr, x + 6, y - 106);
    cairo_line_to(cr, x - 6, y - 106);
    cairo_close_path(cr);
    cg::FillOutlined(cr, cg::Rgb(0xFFF0A8), cg::Rgb(0x1A2420), 1.2);
    cairo_move_to(cr, x - 9, y - 106);
    cairo_line_to(cr, x, y - 114);
    cairo_line_to(cr, x + 9, y - 106);
    cairo_close_path(cr);
    cg::FillOutlined(cr, cg::Rgb(0x3A4A42), cg::Rgb(0x1A2420), 1);
  } else if (s == "topiary") {
    Box(cr, is, 0.3, 0.3, 0.7, 0.7, 14, cg::Rgb(0xC0704A));
    Crown(cr, x, y - 34, 20, 16, 6, cg::Rgb(0x4E8F46), c.rng);
    Crown(cr, x, y - 62, 14, 12, 5, cg::Rgb(0x5FA35A), c.rng);
    Crown(cr, x, y - 82, 8, 8, 4, cg::Rgb(0x6BAA4E), c.rng);
  } else if (s == "planter") {
    Box(cr, is, 0.3, 0.3, 0.7, 0.7, 18, cg::Rgb(0xE3C98D));
    Trunk(cr, x, y - 18, 6, 50, 4, cg::Rgb(0x9A7A52));
    for (int i = 0; i < 7; ++i) {
      const double a = M_PI + M_PI * (i + 0.5) / 7;
      Branch(cr, x + 4, y - 68, x + 4 + std::cos(a) * 30, y - 62 + std::sin(a) * 12 + 8, 3.5,
             i % 2 ? cg::Rgb(0x5FA35A) : cg::Rgb(0x7DBE4A));
    }
  } else if (s == "birdbath") {
    GroundShadow(cr, x + 3, y, 16, 7);
    cairo_rectangle(cr, x - 4, y - 30, 8, 30);
    cg::FillOutlined(cr, cg::Rgb(0xD8D2C4), cg::Rgb(0x6A665C), 1);
    Ellipse(cr, x, y - 32, 20, 8);
    cg::FillOutlined(cr, cg::Rgb(0xD8D2C4), cg::Rgb(0x6A665C), 1.2);
    Ellipse(cr, x, y - 33, 15, 5);
    cg::FillOutlined(cr, cg::Rgb(0x5BAEE0), cg::Rgb(0x2C6E9E), 0.8);
    Ellipse(cr, x + 8, y - 40, 5, 3.5);
    cg::FillOutlined(cr, cg::Rgb(0x9A6A3A), cg::Rgb(0x3A2818), 0.8);
    cg::Circle(cr, x + 12, y - 43, 2.6);
    cg::FillOutlined(cr, cg::Rgb(0x9A6A3A), cg::Rgb(0x3A2818), 0.8);
  } else if (s == "sundial") {
    Box(cr, is, 0.32, 0.32, 0.68, 0.68, 24, cg::Rgb(0xD8D2C4));
    Iso top{is.ox, is.oy - 24, is.s};
    cg::DiamondPath(cr, top.X(0.5, 0.5), top.Y(0.5, 0.5), 40, 20);
    cg::FillOutlined(cr, cg::Rgb(0xD9A94A), cg::Rgb(0x7A5A20), 1);
    cairo_move_to(cr, top.X(0.5, 0.5), top.Y(0.5, 0.5));
    cairo_line_to(cr, top.X(0.5, 0.5) + 4, top.Y(0.5, 0.5) - 12);
    cairo_line_to(cr, top.X(0.5, 0.5) + 10, top.Y(0.5, 0.5));
    cairo_close_path(cr);
    cg::FillOutlined(cr, cg::Rgb(0xB8862A), cg::Rgb(0x5A3A10), 0.8);
  } else if (s == "trashbin") {
    GroundShadow(cr, x + 3, y, 14, 6);
    cairo_move_to(cr, x - 11, y - 30);
    cairo_line_to(cr, x + 11, y - 30);
    cairo_line_to(cr, x + 9, y);
    cairo_line_to(cr, x - 9, y);
    cairo_close_path(cr);
    const Color bc = c.r.Col("body", cg::Rgb(0x2F6E3C));
    cg::FillOutlinedGradient(cr, y - 30, 30, cg::Lighter(bc, 0.2), bc, Out(bc));
    // Three ribs lean slightly inward towards the bottom of the bin.
    for (int k = -1; k <= 1; ++k) {
      cairo_move_to(cr, x + k * 5, y - 26);
      cairo_line_to(cr, x + k * 4.5, y - 4);
    }
    cg::SetSource(cr, cg::WithAlpha(Out(bc), 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Ellipse(cr, x, y - 31, 13, 4.5);
    cg::FillOutlined(cr, cg::Lighter(bc, 0.1), Out(bc), 1);
  }
}

void PaintToy(Ctx& c) {
  cairo_t* cr = c.cr;
  const std::string s = c.r.Get("shape", "ball");
  const double x = c.f.cx(), y = c.f.cy() + 4;
  const Iso& is = c.f.iso;
  if (s == "ball") {
    GroundShadow(cr, x + 8, y + 2, 24, 9);
    cg::Circle(cr, x, y - 20, 20);
    cg::FillOutlined(cr, cg::Rgb(0xD9473F), cg::Rgb(0x6E1E18), 1.4);
    // A band between radius 11 and 20, from -0.4 to 1.2 rad: the outer arc runs forwards and the
    // inner arc back.
    cairo_arc(cr, x, y - 20, 20, -0.4, 1.2);
    cairo_arc_negative(cr, x, y - 20, 11, 1.2, -0.4);
    cairo_close_path(cr);
    cg::SetSource(cr, cg::Rgb(0xF2C12E));
    cairo_fill(cr);
    cg::Circle(cr, x - 7, y - 28, 5);
    cg::SetSource(cr, cg::WithAlpha(cg::pal::White, 0.7));
    cairo_fill(cr);
  } else if (s == "climber") {
    GroundShadow(cr, x + 6, y, 48, 18, 0.2);
    const double H = 60;
    const double us[2] = {0.2, 0.8}, vs[2] = {0.2, 0.8};
    // Four posts stand at the corners u, v ∈ {0.2, 0.8}, then rails at half and full height along
    // the near and right sides, then the platform at H.
    for (double u : us)
      for (double v : vs) Branch(cr, is.X(u, v), is.Y(u, v), is.X(u, v), is.Y(u, v) - H, 5, cg::pal::Wood);
    for (double z : {H * 0.5, H}) {
      Branch(cr, is.X(0.2, 0.8), is.Y(0.2, 0.8) - z, is.X(0.8, 0.8), is.Y(0.8, 0.8) - z, 4,
             cg::pal::WoodLight);
      Branch(cr, is.X(0.8, 0.2), is.Y(0.8, 0.2) - z, is.X(0.8, 0.8), is.Y(0.8, 0.8) - z, 4, cg::pal::Wood);
    }
    Quad(cr, is.X(0.2, 0.2), is.Y(0.2, 0.2) - H, is.X(0.8, 0.2), is.Y(0.8, 0.2) - H, is.X(0.8, 0.8),
         is.Y(0.8, 0.8) - H, is.X(0.2, 0.8), is.Y(0.2, 0.8) - H);
    cg::FillOutlined(cr, cg::pal::WoodLight, cg::pal::WoodDark, 1.2);
    for (int k = 1; k < 5; ++k) {
      // Ladder rungs on the near-left post at 1/5 to 4/5 of H.
      const double z = H * k / 5;
      cairo_move_to(cr, is.X(0.2, 0.8) + 6, is.Y(0.2, 0.8) - z);
      cairo_line_to(cr, is.X(0.2, 0.8) + 20, is.Y(0.2, 0.8) - z + 7);
    }
    cg::SetSource(cr, cg::pal::WoodDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  } else if (s == "swing") {
    GroundShadow(cr, x + 4, y, 30, 10);
    // Two slanted legs and a top bar, then two ropes, then the tyre seat.
    Branch(cr, x - 26, y + 4, x - 16, y - 56, 4, cg::pal::Wood);
    Branch(cr, x + 26, y - 4, x + 16, y - 60, 4, cg::pal::Wood);
    Branch(cr, x - 20, y - 56, x + 20, y - 60, 4, cg::pal::WoodLight);
    cairo_move_to(cr, x - 2, y - 57);
    cairo_line_to(cr, x - 2, y - 26);
    cairo_move_to(cr, x + 6, y - 58);
    cairo_line_to(cr, x + 6, y - 26);
    cg::SetSource(cr, cg::Rgb(0x5A5244));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, x + 2, y - 18, 10, 0, 2 * M_PI);
    // The inner circle is traced the opposite way, so cairo's default winding fill rule leaves it
    // as the tyre's hole.
    cairo_arc_negative(cr, x + 2, y - 18, 5, 2 * M_PI, 0);
    cg::FillOutlined(cr, cg::Rgb(0x3A3A3A), cg::Rgb(0x101010), 1);
  } else if (s == "logpile") {
    GroundShadow(cr, x + 4, y, 34, 12);
    // Rows of 3, 2 and 1 logs; each row is shifted half a log (10.5 px) right and 16 px up, so the
    // stack forms a triangle.
    for (int row = 0; row < 3; ++row)
      for (int k = 0; k < 3 - row; ++k) {
        const double px = x - 21 + k * 21 + row * 10.5, py = y - 8 - row * 16;
        cg::Circle(cr, px, py, 10.5);
        cg::FillOutlined(cr, cg::Rgb(0xD9B07A), cg::Rgb(0x6A4222), 1.1);
        cg::Circle(cr, px, py, 3.5);
        cg::SetSource(cr, cg::WithAlpha(cg::Rgb(0x8A5A32), 0.6));
        cairo_fill(cr);
      }
  } else if (s == "scratch") {
    GroundShadow(cr, x + 4, y, 18, 7);
    Box(cr, is, 0.3, 0.3, 0.7, 0.7, 6, cg::pal::WoodLight);
    cairo_rectangle(cr, x - 8, y - 76, 16, 70);
    cg::FillOutlined(cr, cg::Rgb(0xC9A870), cg::pal::WoodDark, 1.1);
    for (int k = 0; k < 11; ++k) {
      cairo_move_to(cr, x - 8, y - 72 + k * 6);
      cairo_line_to(cr, x + 8, y - 69 + k * 6);
    }
    cg::SetSource(cr, cg::Rgb(0x9A7A4A));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  } else if (s == "pool") {  // a paddling tub
    GroundShadow(cr, x + 4, y, 50, 19, 0.2);
    Ellipse(cr, x, y - 8, 48, 21);
    cg::FillOutlined(cr, cg::Rgb(0x6A8A9A), cg::Rgb(0x2A3A42), 1.2);
    Ellipse(cr, x, y - 11, 42, 16);
    cg::FillOutlined(cr, cg::Rgb(0x5BAEE0), cg::Rgb(0x2C6E9E), 0.8);
  }
}

void PaintFood(Ctx& c) {
  FoodPile(c.cr, c.r.Get("food", "meat"), c.f.cx(), c.f.cy() + 4, c.rng);
}

void PaintDung(Ctx& c) {
  // size scales all three droppings.
  const double k = c.r.Num("size", 1);
  const Color col = c.r.Col("colour", cg::Rgb(0x6A4A2A));
  const double x = c.f.cx(), y = c.f.cy() + 3;
  for (int i = 0; i < 3; ++i) {
    // Three ellipses 5 k apart; the middle one is raised 2 k and drawn lighter.
    const double px = x + (i - 1) * 5 * k, py = y - (i == 1 ? 2 : 0) * k;
    Ellipse(c.cr, px, py, 5 * k, 3 * k);
    cg::FillOutlined(c.cr, i == 1 ? cg::Lighter(col, 0.1) : col, Out(col), 0.8);
  }
}

// One entry per art kind: its name, its pattern size and headroom at n 1, and the painter that
// draws it.
struct Kind {
  const char* name;
  int w, h;  // pattern size per footprint cell count n = 1 (scaled by n)
  int top;   // headroom above the footprint diamond (n = 1)
  Painter paint;
};

// Looked up by name in AddObjectPictures. The scenery kinds all use PaintScenery, which reads the
// kind again.
const Kind kKinds[] = {
    {"tree", 128, 192, 128, PaintTree},        {"forest", 128, 192, 128, PaintForest},
    {"plant", 128, 128, 64, PaintPlant},       {"rock", 128, 128, 64, PaintRock},
    {"building", 128, 160, 96, PaintBuilding}, {"statue", 128, 192, 128, PaintScenery},
    {"bench", 128, 128, 64, PaintScenery},     {"flowerbed", 128, 128, 64, PaintScenery},
    {"fountain", 128, 128, 64, PaintScenery},  {"lamp", 128, 192, 128, PaintScenery},
    {"topiary", 128, 160, 96, PaintScenery},   {"planter", 128, 160, 96, PaintScenery},
    {"birdbath", 128, 128, 64, PaintScenery},  {"sundial", 128, 128, 64, PaintScenery},
    {"trashbin", 128, 128, 64, PaintScenery},  {"toy", 128, 128, 64, PaintToy},
    {"food", 128, 128, 64, PaintFood},         {"dung", 64, 32, 0, PaintDung},
};

}  // namespace

// Draws every pattern of one object into a sheet added to the archive under d.id, then writes the
// file, image and placement keys back into d. Returns false with error set for an unknown kind, a
// non-square or out-of-range footprint, or a bad rot.
bool AddObjectPictures(cg::ArchiveBuilder& ab, Def& d, std::string& error) {
  const Kind* kind = nullptr;
  // There is no break, so if two entries shared a name the last one would win.
  for (const auto& k : kKinds)
    if (d.art.kind == k.name) kind = &k;
  if (!kind) {
    error = "unknown art kind '" + d.art.kind + "'";
    return false;
  }
  // Both sizes default to 1; a 2 by 3 or a 5 by 5 footprint is refused.
  const int rw = d.KeyInt("[ROOM WIDTH]", 1), rh = d.KeyInt("[ROOM HEIGHT]", 1);
  if (rw != rh || rw < 1 || rw > 4) {
    error = "footprints are square, 1 to 4 cells";
    return false;
  }
  const int n = rw;
  Geo g;
  g.rw = rw;
  g.rh = rh;
  // Dung ignores n and top: it is a fixed 64 by 32 picture anchored at its centre.
  if (d.art.kind == "dung") {
    g.w = 64, g.h = 32, g.ax = 32, g.ay = 16;
  } else {
    // Headroom defaults to the kind's top plus 48 px per extra cell and can be overridden by
    // "top". For a building with n 2: top 144, w 256, h 128 + 144 = 272, anchor (128, 208).
    const int top = d.art.Int("top", kind->top + (n - 1) * 48);
    g.w = kind->w * n;
    g.h = 64 * n + top;
    g.ax = g.w / 2.0;
    g.ay = top + 32.0 * n;
  }
  int count = 1;
  std::string type = "still";
  // rot wins over frames, and frames over variants. Variants keep the "still" type, and without
  // any of the three there is one pattern.
  if (d.art.p.count("rot")) {
    count = d.art.Int("rot", 2);
    if (count != 2 && count != 4) {
      error = "rot must be 2 or 4";
      return false;
    }
    type = count == 2 ? "rotate 2" : "rotate 4";
  } else if (d.art.p.count("frames")) {
    count = d.art.Int("frames", 4);
    type = "animate";
  } else if (d.art.p.count("variants")) {
    count = d.art.Int("variants", 1);
  }
  // Seeded from the id, so an object draws the same on every run.
  const uint64_t seed = Seed(d.id);
  cg::Sheet sheet(g.w, g.h, count, 0);
  for (int p = 0; p < count; ++p)
    sheet.Draw(p, [&](cairo_t* cr) {
      // Each pattern gets a generator seeded with seed + 131 p, so its picture does not depend on
      // how many values earlier patterns drew. The Iso puts the footprint's top corner 32 n above
      // the anchor, at scale n.
      Ctx c{cr, d.art, Foot{Iso{g.ax, g.ay - 32.0 * n, double(n)}, n}, p, cg::Rng(seed + 131 * p)};
      kind->paint(c);
    });
  ab.AddImage(d.id, sheet);
  // The icon repeats pattern 0's random arrangement, since both call FoodPile with an Rng seeded
  // with seed.
  if (d.art.kind == "food") {
    // icon: the tray alone, filling its picture (the buy panel's species rows
    // show the foods a species eats at this size)
    cg::Sheet icon(64, 64, 1, 1);
    icon.Draw(0, [&](cairo_t* cr) {
      cg::Rng rng(seed);
      FoodPile(cr, d.art.Get("food", "meat"), 32, 44, rng);
    });
    ab.AddImage(d.id + "_icon", icon);
    d.Set("[ICON FILE]", d.id + "_icon");
    d.Set("[ICON IMAGE]", "0");
  }
  int modX = 0, modY = 0;
  // Placement offsets come from the geometry and from whether the object's category is Habitat.
  PlacementMods(g, d.Key("[CATEGORY]") == "Habitat", modX, modY);
  d.Set("[FILE]", d.id);
  d.Set("[IMAGE TYPE]", type);
  d.Set("[IMAGE START]", "0");
  d.Set("[IMAGE COUNT]", std::to_string(count));
  // Only animated pictures get a speed (the recipe's "speed", default 0.15) and the fw play mode.
  if (type == "animate") {
    d.Set("[ANIMSPEED]", d.art.Get("speed", "0.15"));
    d.Set("[PLAYMODE]", "fw");
  }
  d.Set("[MOD X]", std::to_string(modX));
  d.Set("[MOD Y]", std::to_string(modY));
  return true;
}

}  // namespace world
