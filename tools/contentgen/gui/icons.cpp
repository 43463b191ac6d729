/*
 * Draws a set of small vector symbols with cairo, each laid out on a 32 by 32 unit grid, and round
 * badges that frame one symbol on a coloured ring. DrawSymbol moves and scales the context so the
 * grid fills the requested size, sets the file-scope grey flag and outline width, and then calls
 * Draw, whose switch on Sym builds each symbol from back to front. Every colour goes through C or
 * InkC, so a greyed symbol comes out fully greyed without any case checking the flag itself. The
 * helpers read gGrey and gLine while a symbol is drawn, so symbols must be drawn one at a time.
 * DrawBadge paints the ring and an inner disc and then calls DrawSymbol inset inside them.
 */
#include "icons.h"

#include <cmath>

namespace gui {

using namespace cg;

namespace {

// Drawing state of the symbol being drawn (symbols are drawn one at a time).
bool gGrey = false;
// Measured in grid units, not pixels: DrawSymbol sets it so that after scaling the outline has a
// fixed pixel width. The 2.0 here only applies if a helper runs before any DrawSymbol call.
double gLine = 2.0;  // outline width in grid units

// Every fill and stroke colour in the symbols passes through here, so grey mode changes a whole
// symbol without any case checking gGrey.
Color C(Color c) {
  return gGrey ? Greyed(c) : c;
}
// Outline colour. In grey mode it is a fixed literal colour rather than Greyed(pal::Ink).
Color InkC() {
  return gGrey ? Rgb(0x6A6862) : pal::Ink;
}

// Fills the current path with the symbol colour and outlines it in ink at gLine width. Each case
// builds one shape and calls this at once, so later shapes are painted over earlier ones.
void Fo(cairo_t* cr, Color fill) {
  FillOutlined(cr, C(fill), InkC(), gLine);
}
// Strokes the current path with round caps and joins. w is in grid units, so it scales with the
// symbol size; cairo_stroke clears the path for the next shape.
void Line(cairo_t* cr, Color c, double w) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetSource(cr, C(c));
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}
// A stroke drawn as an outlined band: ink under, colour on top.
void Band(cairo_t* cr, Color c, double w) {
  // The ink pass is 2 * 0.9 * gLine wider than the colour pass, which leaves about 0.9 gLine of
  // ink on each side. For example, w = 3 and gLine = 1.45 give an ink stroke of 5.61.
  // stroke_preserve keeps the path for the second pass.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetSource(cr, InkC());
  cairo_set_line_width(cr, w + 2 * gLine * 0.9);
  cairo_stroke_preserve(cr);
  SetSource(cr, C(c));
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}
// Builds an ellipse by scaling a unit circle. The path keeps its stretched shape after
// cairo_restore, while the scale itself is undone, so later line widths are not distorted.
// new_sub_path stops a line being drawn from any current point.
void Ell(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}
// Takes a flat x, y list and closes it back to the first point. At least two values are read
// unconditionally, and a trailing odd value is ignored.
void Poly(cairo_t* cr, std::initializer_list<double> xy) {
  auto it = xy.begin();
  cairo_new_sub_path(cr);
  cairo_move_to(cr, it[0], it[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, it[i], it[i + 1]);
  cairo_close_path(cr);
}
// A fill with no outline, used for highlights, eyes and other small details.
void Dot(cairo_t* cr, double x, double y, double r, Color c) {
  Circle(cr, x, y, r);
  SetSource(cr, C(c));
  cairo_fill(cr);
}

// Alternates 2 * points vertices between radius ro (even indices) and ri (odd), one step of pi /
// points apart, starting straight up at -pi/2. With points = 4, the eight vertices lie 45 degrees
// apart.
void StarPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points = 5) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = -M_PI / 2 + i * M_PI / points, r = (i % 2) ? ri : ro;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The tip is at cy + 11s and the top notch at cy - 5s, with two mirrored curves closing back to
// the tip. s scales the whole heart around its centre.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + 11 * s);
  cairo_curve_to(cr, cx - 16 * s, cy + 1 * s, cx - 11 * s, cy - 12 * s, cx, cy - 5 * s);
  cairo_curve_to(cr, cx + 11 * s, cy - 12 * s, cx + 16 * s, cy + 1 * s, cx, cy + 11 * s);
  cairo_close_path(cr);
}

// A gold disc, then an inner ring at 0.68 r. Its stroke width never drops below 1 grid unit, so
// small coins keep a visible ring.
void CoinAt(cairo_t* cr, double cx, double cy, double r) {
  Circle(cr, cx, cy, r);
  Fo(cr, pal::Gold);
  Circle(cr, cx, cy, r * 0.68);
  SetSource(cr, C(Darker(pal::Gold, 0.2)));
  cairo_set_line_width(cr, std::max(1.0, r * 0.12));
  cairo_stroke(cr);
  // the coin's mark: a small leaf-star
  StarPath(cr, cx, cy, r * 0.42, r * 0.18, 4);
  SetSource(cr, C(Darker(pal::Gold, 0.35)));
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  // A highlight arc from 1.05 pi to 1.45 pi. With y pointing down this sits on the upper left of
  // the rim.
  cairo_arc(cr, cx, cy, r * 0.82, M_PI * 1.05, M_PI * 1.45);
  Line(cr, WithAlpha(pal::White, 0.8), std::max(1.0, r * 0.14));
}

// A rounded torso from cy down to cy + 12s, with a head of radius 5s centred at cy - 5.5s. The
// head's bottom (cy - 0.5s) sits just above the shoulders.
void PersonAt(cairo_t* cr, double cx, double cy, double s, Color shirt) {
  // body
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - 8 * s, cy + 12 * s);
  cairo_curve_to(cr, cx - 8 * s, cy + 2 * s, cx - 5 * s, cy, cx, cy);
  cairo_curve_to(cr, cx + 5 * s, cy, cx + 8 * s, cy + 2 * s, cx + 8 * s, cy + 12 * s);
  cairo_close_path(cr);
  Fo(cr, shirt);
  Circle(cr, cx, cy - 5.5 * s, 5 * s);
  Fo(cr, Rgb(0xF3C9A0));
}

void PawAt(cairo_t* cr, double cx, double cy, double s, Color c) {
  // A main pad below the centre and four toes drawn separately, each with its own outline, so the
  // toes stay apart.
  Ell(cr, cx, cy + 4 * s, 7 * s, 6 * s);
  Fo(cr, c);
  Ell(cr, cx - 8.5 * s, cy - 3 * s, 3 * s, 3.8 * s);
  Fo(cr, c);
  Ell(cr, cx - 3 * s, cy - 8.5 * s, 3 * s, 3.8 * s);
  Fo(cr, c);
  Ell(cr, cx + 3 * s, cy - 8.5 * s, 3 * s, 3.8 * s);
  Fo(cr, c);
  Ell(cr, cx + 8.5 * s, cy - 3 * s, 3 * s, 3.8 * s);
  Fo(cr, c);
}

// The two rails are drawn first so the posts cover them. The post width is w / 6.4 and the posts
// are spaced so the first starts at x0 and the last ends at x0 + w. For example, w = 26 gives a
// post width of about 4.06 and a step of about 7.31.
void FencePosts(cairo_t* cr, double x0, double y0, double w, double h, Color c) {
  const int posts = 4;
  const double pw = w / (posts * 1.6);
  for (int i = 0; i < 2; ++i) {
    cairo_rectangle(cr, x0, y0 + h * (0.3 + 0.35 * i), w, h * 0.13);
    Fo(cr, Darker(c, 0.1));
  }
  for (int i = 0; i < posts; ++i) {
    double px = x0 + i * (w - pw) / (posts - 1);
    // Each post has a pointed top: the peak sits at y0, and the sides begin pw * 0.6 lower.
    Poly(cr, {px, y0 + pw * 0.6, px + pw / 2, y0, px + pw, y0 + pw * 0.6, px + pw, y0 + h, px, y0 + h});
    Fo(cr, c);
  }
}

void TreeAt(cairo_t* cr, double cx, double cy, double s) {
  // The trunk goes first so the three crown circles cover its top. The top circle is drawn last
  // and so overlaps the two side circles.
  cairo_rectangle(cr, cx - 2.2 * s, cy + 2 * s, 4.4 * s, 12 * s);
  Fo(cr, pal::Wood);
  Circle(cr, cx - 5 * s, cy, 6 * s);
  Fo(cr, pal::GreenLight);
  Circle(cr, cx + 5 * s, cy, 6 * s);
  Fo(cr, pal::GreenLight);
  Circle(cr, cx, cy - 6 * s, 7.5 * s);
  Fo(cr, pal::Leaf);
}

void ArrowPath(cairo_t* cr, double x0, double y0, double x1, double y1, double head) {
  double a = std::atan2(y1 - y0, x1 - x0);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_move_to(cr, x1 - head * std::cos(a - 0.6), y1 - head * std::sin(a - 0.6));
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x1 - head * std::cos(a + 0.6), y1 - head * std::sin(a + 0.6));
}

// The ring and the arrow each get their own Band, so each has its own ink underlay. The new_path
// calls drop any leftover current point before each part.
void MaleSign(cairo_t* cr, double cx, double cy, double s, Color c) {
  cairo_new_path(cr);
  Circle(cr, cx - 3 * s, cy + 3 * s, 7 * s);
  Band(cr, c, 3.2 * s);
  cairo_new_path(cr);
  ArrowPath(cr, cx + 2 * s, cy - 2 * s, cx + 10 * s, cy - 10 * s, 6 * s);
  Band(cr, c, 3.2 * s);
}

void FemaleSign(cairo_t* cr, double cx, double cy, double s, Color c) {
  cairo_new_path(cr);
  Circle(cr, cx, cy - 4 * s, 7 * s);
  Band(cr, c, 3.2 * s);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + 3 * s);
  cairo_line_to(cr, cx, cy + 13 * s);
  cairo_move_to(cr, cx - 5 * s, cy + 8.5 * s);
  cairo_line_to(cr, cx + 5 * s, cy + 8.5 * s);
  Band(cr, c, 3.2 * s);
}

// All coordinates are in the 32-unit grid set up by DrawSymbol. Within a case, shapes drawn later
// paint over earlier ones. Sym::None draws nothing.
void Draw(cairo_t* cr, Sym s) {
  switch (s) {
    case Sym::None:
      break;
    case Sym::Paw:
      PawAt(cr, 16, 18, 1.05, pal::Wood);
      break;
    case Sym::Coin:
      CoinAt(cr, 16, 16, 13);
      break;
    case Sym::Cells:
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          // An isometric 3 x 3 grid: cx moves by (i - j) * 5.5 and cy by (i + j) * 3.6. For
          // example, i = 2, j = 0 gives (27, 16.2). Cells alternate between two colours by the
          // parity of i + j.
          double cx = 16 + (i - j) * 5.5, cy = 9 + (i + j) * 3.6;
          DiamondPath(cr, cx, cy, 10, 6.6);
          Fo(cr, (i + j) % 2 ? pal::Leaf : pal::Sand);
        }
      break;
    case Sym::Drop:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 16, 3);
      cairo_curve_to(cr, 20, 10, 26, 15, 26, 20);
      cairo_curve_to(cr, 26, 26, 21.5, 30, 16, 30);
      cairo_curve_to(cr, 10.5, 30, 6, 26, 6, 20);
      cairo_curve_to(cr, 6, 15, 12, 10, 16, 3);
      cairo_close_path(cr);
      Fo(cr, pal::Water);
      Ell(cr, 11.5, 21, 2, 3.5);
      SetSource(cr, C(WithAlpha(pal::White, 0.7)));
      cairo_fill(cr);
      break;
    case Sym::Fence:
      FencePosts(cr, 3, 6, 26, 22, pal::WoodLight);
      break;
    case Sym::Bowl:
      // The heap is drawn before the bowl, so the bowl's front covers the lower half of the heap's
      // ellipse.
      Ell(cr, 16, 16, 11, 5);  // food heap
      Fo(cr, pal::Orange);
      Dot(cr, 12, 14, 2, Lighter(pal::Orange, 0.4));
      Dot(cr, 19, 13, 2, Lighter(pal::Orange, 0.4));
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 3, 17);
      cairo_line_to(cr, 29, 17);
      cairo_curve_to(cr, 28, 25, 23, 28, 16, 28);
      cairo_curve_to(cr, 9, 28, 4, 25, 3, 17);
      cairo_close_path(cr);
      Fo(cr, pal::Red);
      break;
    case Sym::Tag:
      Poly(cr, {4, 10, 18, 10, 28, 17, 18, 24, 4, 24});
      Fo(cr, pal::Sand);
      Circle(cr, 19, 17, 2.2);
      Fo(cr, pal::White);
      cairo_move_to(cr, 7, 15);
      cairo_line_to(cr, 14, 15);
      cairo_move_to(cr, 7, 19);
      cairo_line_to(cr, 12, 19);
      Line(cr, pal::InkSoft, 1.6);
      break;
    case Sym::Shapes:
      Circle(cr, 10, 11, 6.5);
      Fo(cr, pal::Red);
      cairo_rectangle(cr, 17, 4, 11, 11);
      Fo(cr, pal::Sky);
      Poly(cr, {16, 17, 24, 29, 8, 29});
      Fo(cr, pal::Gold);
      break;
    case Sym::Range:
      // Radii 13, 9 and 5, largest first, so each smaller disc lands on top. fill_preserve keeps
      // each circle for Line, which outlines it and clears the path.
      for (int r = 13; r >= 5; r -= 4) {
        Circle(cr, 16, 16, r);
        // The outer ring is a lightened sky, the middle plain sky and the inner the dark sky.
        SetSource(cr, C(r == 13 ? Lighter(pal::Sky, 0.5) : r == 9 ? pal::Sky : pal::SkyDark));
        cairo_fill_preserve(cr);
        Line(cr, pal::Ink, gLine * 0.8);
      }
      Dot(cr, 16, 16, 2, pal::White);
      break;
    case Sym::Bolt:
      Poly(cr, {19, 2, 6, 18, 15, 18, 12, 30, 26, 12, 17, 12});
      Fo(cr, pal::Gold);
      break;
    case Sym::Leaf:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 5, 27);
      cairo_curve_to(cr, 3, 12, 14, 4, 28, 4);
      cairo_curve_to(cr, 28, 18, 20, 29, 5, 27);
      cairo_close_path(cr);
      Fo(cr, pal::Leaf);
      cairo_move_to(cr, 6, 26);
      cairo_curve_to(cr, 12, 18, 18, 12, 24, 8);
      Line(cr, pal::Green, 1.6);
      break;
    case Sym::Star:
      StarPath(cr, 16, 17, 14, 6);
      Fo(cr, pal::Gold);
      StarPath(cr, 14.5, 15, 5, 2);
      SetSource(cr, C(WithAlpha(pal::White, 0.6)));
      cairo_fill(cr);
      break;
    case Sym::Male:
      MaleSign(cr, 15, 17, 1.0, pal::Sky);
      break;
    case Sym::Female:
      FemaleSign(cr, 16, 14, 1.0, pal::Pink);
      break;
    case Sym::Broom:
      cairo_move_to(cr, 25, 3);
      cairo_line_to(cr, 14, 18);
      Band(cr, pal::WoodLight, 3);
      Poly(cr, {10, 14, 19, 21, 13, 30, 3, 27, 4, 22});
      Fo(cr, pal::Gold);
      cairo_move_to(cr, 7, 22);
      cairo_line_to(cr, 6, 27);
      cairo_move_to(cr, 11, 24);
      cairo_line_to(cr, 9, 29);
      Line(cr, Darker(pal::Gold, 0.4), 1.2);
      break;
    case Sym::Heart:
      HeartPath(cr, 16, 16, 1.15);
      Fo(cr, pal::Red);
      cairo_rectangle(cr, 14, 9, 4, 11);
      cairo_rectangle(cr, 10.5, 12.5, 11, 4);
      SetSource(cr, C(pal::White));
      cairo_fill(cr);
      break;
    case Sym::Smile:
    case Sym::Frown:
      Circle(cr, 16, 16, 13);
      Fo(cr, s == Sym::Smile ? pal::Gold : Rgb(0xF0A050));
      Dot(cr, 11.5, 13, 2, pal::Ink);
      Dot(cr, 20.5, 13, 2, pal::Ink);
      cairo_new_path(cr);
      // The smile is an arc around the face centre from 0.2 pi to 0.8 pi, which is the lower side
      // with y down. The frown is centred lower, at y = 27, and spans 1.2 pi to 1.8 pi, the upper
      // side of that circle.
      if (s == Sym::Smile)
        cairo_arc(cr, 16, 16, 7.5, 0.2 * M_PI, 0.8 * M_PI);
      else
        cairo_arc(cr, 16, 27, 7, 1.2 * M_PI, 1.8 * M_PI);
      Line(cr, pal::Ink, 2.2);
      break;
    case Sym::Hourglass:
      cairo_rectangle(cr, 6, 3, 20, 3.5);
      Fo(cr, pal::Wood);
      cairo_rectangle(cr, 6, 25.5, 20, 3.5);
      Fo(cr, pal::Wood);
      // The glass is a six-point outline pinched to a waist at y = 16. Two unoutlined gold
      // triangles then add the sand, one in each half.
      Poly(cr, {9, 6.5, 23, 6.5, 17.5, 16, 23, 25.5, 9, 25.5, 14.5, 16});
      Fo(cr, Lighter(pal::Sky, 0.7));
      Poly(cr, {11, 25.5, 21, 25.5, 16, 19});
      SetSource(cr, C(pal::Gold));
      cairo_fill(cr);
      Poly(cr, {12, 9, 20, 9, 16, 14});
      SetSource(cr, C(pal::Gold));
      cairo_fill(cr);
      break;
    case Sym::Tree:
      TreeAt(cr, 16, 14, 1.05);
      break;
    case Sym::Hearts:
      HeartPath(cr, 11, 14, 0.8);
      Fo(cr, pal::Pink);
      HeartPath(cr, 20, 18, 0.8);
      Fo(cr, pal::Red);
      break;
    case Sym::Burger:
      cairo_new_sub_path(cr);
      cairo_arc(cr, 16, 15, 12, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      Fo(cr, pal::WoodLight);
      RoundedRect(cr, 3, 15, 26, 4, 2);
      Fo(cr, pal::Leaf);
      RoundedRect(cr, 4, 18.5, 24, 4, 2);
      Fo(cr, pal::WoodDark);
      RoundedRect(cr, 4, 22, 24, 6, 3);
      Fo(cr, pal::WoodLight);
      Dot(cr, 12, 8, 1, pal::CreamLight);
      Dot(cr, 18, 7, 1, pal::CreamLight);
      Dot(cr, 21, 10, 1, pal::CreamLight);
      break;
    case Sym::Cup:
      Poly(cr, {7, 8, 25, 8, 22, 29, 10, 29});
      Fo(cr, pal::Sky);
      cairo_rectangle(cr, 8.5, 14, 15, 5);
      SetSource(cr, C(pal::White));
      cairo_fill(cr);
      RoundedRect(cr, 5, 5, 22, 4, 1.5);
      Fo(cr, pal::White);
      cairo_move_to(cr, 17, 5);
      cairo_line_to(cr, 21, 1);
      Band(cr, pal::Red, 2);
      break;
    case Sym::Gift:
      cairo_rectangle(cr, 5, 13, 22, 16);
      Fo(cr, pal::Purple);
      cairo_rectangle(cr, 3, 9, 26, 6);
      Fo(cr, Lighter(pal::Purple, 0.2));
      cairo_rectangle(cr, 14, 9, 4, 20);
      SetSource(cr, C(pal::Gold));
      cairo_fill(cr);
      Ell(cr, 11.5, 6.5, 4.5, 3);
      Fo(cr, pal::Gold);
      Ell(cr, 20.5, 6.5, 4.5, 3);
      Fo(cr, pal::Gold);
      break;
    case Sym::Toilet:
      RoundedRect(cr, 2, 4, 28, 24, 4);
      Fo(cr, pal::SkyDark);
      // The text colour goes through C, so the label greys along with the box.
      Text(cr, "WC", Font::SansBold, 14, 16, 21.5, C(pal::White), Align::Center);
      break;
    case Sym::Flower:
      for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        Circle(cr, 16 + 7 * std::cos(a), 14 + 7 * std::sin(a), 5.2);
        Fo(cr, pal::Pink);
      }
      Circle(cr, 16, 14, 4.2);
      Fo(cr, pal::Gold);
      cairo_move_to(cr, 16, 22);
      cairo_line_to(cr, 16, 31);
      Line(cr, pal::Green, 2.4);
      break;
    case Sym::Sparkle:
      StarPath(cr, 13, 17, 12, 3.5, 4);
      Fo(cr, pal::Gold);
      StarPath(cr, 24, 8, 6, 1.8, 4);
      Fo(cr, pal::Orange);
      StarPath(cr, 25, 24, 4.5, 1.5, 4);
      Fo(cr, pal::Pink);
      break;
    case Sym::Eye:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 2, 16);
      cairo_curve_to(cr, 9, 6, 23, 6, 30, 16);
      cairo_curve_to(cr, 23, 26, 9, 26, 2, 16);
      cairo_close_path(cr);
      Fo(cr, pal::White);
      Circle(cr, 16, 16, 6.5);
      Fo(cr, Rgb(0x6B8E3A));
      Dot(cr, 16, 16, 3, pal::Ink);
      Dot(cr, 14, 14, 1.3, pal::White);
      break;
    case Sym::Binoculars:
      RoundedRect(cr, 4, 6, 9, 16, 3);
      Fo(cr, pal::InkSoft);
      RoundedRect(cr, 19, 6, 9, 16, 3);
      Fo(cr, pal::InkSoft);
      cairo_rectangle(cr, 12, 10, 8, 6);
      Fo(cr, pal::Ink);
      Circle(cr, 8.5, 23, 6);
      Fo(cr, pal::Sky);
      Circle(cr, 23.5, 23, 6);
      Fo(cr, pal::Sky);
      Dot(cr, 7, 21.5, 1.6, WithAlpha(pal::White, 0.8));
      Dot(cr, 22, 21.5, 1.6, WithAlpha(pal::White, 0.8));
      break;
    case Sym::Globe:
      Circle(cr, 16, 16, 13);
      Fo(cr, pal::Water);
      // The clip to radius 12 keeps the continents inside the outlined disc of radius 13. After
      // cairo_restore lifts the clip, the rim is stroked again on top of the continents' edges.
      cairo_save(cr);
      Circle(cr, 16, 16, 12);
      cairo_clip(cr);
      cairo_new_path(cr);
      Poly(cr, {6, 8, 13, 6, 16, 10, 12, 15, 14, 20, 10, 24, 7, 17});
      SetSource(cr, C(pal::Leaf));
      cairo_fill(cr);
      Poly(cr, {19, 7, 26, 9, 28, 15, 22, 17, 20, 13});
      SetSource(cr, C(pal::Leaf));
      cairo_fill(cr);
      Poly(cr, {20, 21, 26, 20, 24, 27, 19, 27});
      SetSource(cr, C(pal::Leaf));
      cairo_fill(cr);
      cairo_restore(cr);
      Circle(cr, 16, 16, 13);
      Line(cr, pal::Ink, gLine);
      break;
    case Sym::Megaphone:
      Poly(cr, {5, 12, 12, 12, 25, 4, 25, 28, 12, 20, 5, 20});
      Fo(cr, pal::Red);
      cairo_rectangle(cr, 9, 20, 4, 7);
      Fo(cr, pal::InkSoft);
      cairo_move_to(cr, 28, 12);
      cairo_line_to(cr, 31, 10);
      cairo_move_to(cr, 28, 20);
      cairo_line_to(cr, 31, 22);
      Line(cr, pal::Ink, 1.6);
      break;
    case Sym::ChartUp:
      cairo_rectangle(cr, 4, 20, 6, 9);
      Fo(cr, pal::Sky);
      cairo_rectangle(cr, 13, 14, 6, 15);
      Fo(cr, pal::Sky);
      cairo_rectangle(cr, 22, 8, 6, 21);
      Fo(cr, pal::Sky);
      cairo_new_path(cr);
      ArrowPath(cr, 3, 15, 26, 3, 6);
      Band(cr, pal::Leaf, 2.4);
      break;
    case Sym::Sprout:
      cairo_move_to(cr, 16, 29);
      cairo_curve_to(cr, 16, 22, 15, 18, 16, 13);
      Line(cr, pal::Green, 2.6);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 16, 17);
      cairo_curve_to(cr, 8, 19, 3, 14, 4, 8);
      cairo_curve_to(cr, 11, 7, 16, 10, 16, 17);
      cairo_close_path(cr);
      Fo(cr, pal::Leaf);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 16, 14);
      cairo_curve_to(cr, 21, 15, 28, 11, 28, 4);
      cairo_curve_to(cr, 21, 3, 16, 7, 16, 14);
      cairo_close_path(cr);
      Fo(cr, pal::Leaf);
      Ell(cr, 16, 29, 9, 2.5);
      Fo(cr, pal::WoodLight);
      break;
    case Sym::Menu:
      for (int i = 0; i < 3; ++i) {
        RoundedRect(cr, 5, 6 + i * 8, 22, 4.5, 2);
        Fo(cr, pal::CreamLight);
      }
      break;
    case Sym::Hammer:
      cairo_move_to(cr, 9, 28);
      cairo_line_to(cr, 21, 12);
      Band(cr, pal::WoodLight, 3.4);
      cairo_save(cr);
      cairo_translate(cr, 21, 10);
      cairo_rotate(cr, 0.93);
      // The head is built under a 0.93 rad rotation about (21, 10). The path keeps its rotated
      // shape after cairo_restore, so Fo fills and outlines it unrotated.
      RoundedRect(cr, -9, -4, 18, 8, 1.5);
      cairo_restore(cr);
      Fo(cr, Rgb(0x8C9299));
      break;
    case Sym::Building:
      cairo_rectangle(cr, 5, 14, 22, 15);
      Fo(cr, pal::CreamLight);
      Poly(cr, {2, 15, 16, 4, 30, 15});
      Fo(cr, pal::Red);
      cairo_rectangle(cr, 13, 20, 6, 9);
      Fo(cr, pal::Wood);
      cairo_rectangle(cr, 7.5, 17.5, 4, 4);
      Fo(cr, pal::Sky);
      cairo_rectangle(cr, 20.5, 17.5, 4, 4);
      Fo(cr, pal::Sky);
      break;
    case Sym::Keeper:
      PersonAt(cr, 16, 17, 1.1, pal::GreenLight);
      // safari hat
      Ell(cr, 16, 10, 9, 2.2);
      Fo(cr, pal::Sand);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 16, 10, 5, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      Fo(cr, pal::Sand);
      break;
    case Sym::Bulldozer:
      RoundedRect(cr, 9, 7, 11, 9, 1.5);
      Fo(cr, pal::Gold);
      cairo_rectangle(cr, 11.5, 9, 6, 5);
      SetSource(cr, C(pal::Sky));
      cairo_fill(cr);
      RoundedRect(cr, 6, 15, 19, 7, 1.5);
      Fo(cr, pal::Gold);
      RoundedRect(cr, 5, 21, 21, 8, 4);
      Fo(cr, pal::InkSoft);
      Dot(cr, 9.5, 25, 1.8, pal::Grey);
      Dot(cr, 15.5, 25, 1.8, pal::Grey);
      Dot(cr, 21.5, 25, 1.8, pal::Grey);
      Poly(cr, {25, 13, 30, 11, 31, 28, 27, 28, 25, 22});
      Fo(cr, Rgb(0x8C9299));
      break;
    case Sym::Person:
      PersonAt(cr, 16, 17, 1.2, pal::Sky);
      break;
    case Sym::Family:
      PersonAt(cr, 9, 14, 0.8, pal::Sky);
      PersonAt(cr, 23, 15, 0.75, pal::Pink);
      PersonAt(cr, 16, 22, 0.55, pal::Gold);
      break;
    case Sym::Chart:
      RoundedRect(cr, 3, 4, 26, 25, 2);
      Fo(cr, pal::White);
      cairo_rectangle(cr, 7, 18, 4, 8);
      Fo(cr, pal::Red);
      cairo_rectangle(cr, 14, 11, 4, 15);
      Fo(cr, pal::Gold);
      cairo_rectangle(cr, 21, 14, 4, 12);
      Fo(cr, pal::Leaf);
      break;
    case Sym::Scroll:
      RoundedRect(cr, 7, 4, 19, 24, 2);
      Fo(cr, pal::CreamLight);
      Ell(cr, 7, 26, 4, 3);
      Fo(cr, pal::CreamDark);
      for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 11, 10 + i * 4.5);
        // The fourth text line ends at x = 17 instead of 22, as a short closing line.
        cairo_line_to(cr, i == 3 ? 17 : 22, 10 + i * 4.5);
      }
      Line(cr, pal::InkSoft, 1.6);
      Dot(cr, 23, 23, 3.5, pal::Red);
      break;
    case Sym::Shop:
      cairo_rectangle(cr, 5, 14, 22, 15);
      Fo(cr, pal::CreamLight);
      for (int i = 0; i < 4; ++i) {
        cairo_new_sub_path(cr);
        // There are four awning panels, 6.5 units wide. Each is closed by a half-circle scallop:
        // cairo_arc runs from angle 0 to pi, right to left through the bottom. Panels alternate
        // red and white.
        cairo_move_to(cr, 3 + i * 6.5, 8);
        cairo_line_to(cr, 9.5 + i * 6.5, 8);
        cairo_line_to(cr, 9.5 + i * 6.5, 13);
        cairo_arc(cr, 6.25 + i * 6.5, 13, 3.25, 0, M_PI);
        cairo_close_path(cr);
        Fo(cr, i % 2 ? pal::White : pal::Red);
      }
      cairo_rectangle(cr, 9, 19, 14, 4);
      Fo(cr, pal::WoodLight);
      break;
    case Sym::Cage:
      DiamondPath(cr, 16, 22, 28, 14);
      Fo(cr, pal::Leaf);
      FencePosts(cr, 4, 6, 24, 17, pal::WoodLight);
      break;
    case Sym::Wallet:
      RoundedRect(cr, 3, 8, 26, 19, 3);
      Fo(cr, pal::Wood);
      RoundedRect(cr, 17, 13, 12, 8, 2);
      Fo(cr, pal::WoodLight);
      Dot(cr, 21, 17, 1.8, pal::Gold);
      break;
    case Sym::CoinOut:
    case Sym::CoinIn: {
      CoinAt(cr, 12, 18, 10);
      const bool in = s == Sym::CoinIn;
      cairo_new_path(cr);
      // CoinIn's arrow points down, from y = 3 to 20, in green. CoinOut's points up, in red. The
      // coin itself is the same for both.
      if (in)
        ArrowPath(cr, 26, 3, 26, 20, 5);
      else
        ArrowPath(cr, 26, 20, 26, 3, 5);
      Band(cr, in ? pal::Leaf : pal::Red, 2.6);
      break;
    }
    case Sym::Rock:
      Poly(cr, {3, 27, 7, 15, 14, 9, 22, 11, 28, 18, 30, 27});
      Fo(cr, Rgb(0xA39E93));
      Poly(cr, {7, 15, 14, 9, 16, 16, 10, 20});
      SetSource(cr, C(WithAlpha(pal::White, 0.35)));
      cairo_fill(cr);
      break;
    case Sym::Meat:
      Ell(cr, 13, 16, 10, 8);
      Fo(cr, Rgb(0xC8504A));
      Ell(cr, 12, 15, 5, 3.5);
      SetSource(cr, C(Rgb(0xF3B6A8)));
      cairo_fill(cr);
      cairo_move_to(cr, 21, 20);
      cairo_line_to(cr, 28, 26);
      Band(cr, pal::CreamLight, 3.2);
      Circle(cr, 28.5, 25, 2.6);
      Fo(cr, pal::CreamLight);
      Circle(cr, 26.5, 28.5, 2.6);
      Fo(cr, pal::CreamLight);
      break;
    case Sym::House:
      cairo_rectangle(cr, 7, 15, 18, 14);
      Fo(cr, pal::WoodLight);
      Poly(cr, {3, 16, 16, 4, 29, 16});
      Fo(cr, pal::Wood);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 12.5, 29);
      cairo_line_to(cr, 12.5, 22);
      cairo_arc(cr, 16, 22, 3.5, M_PI, 2 * M_PI);
      cairo_line_to(cr, 19.5, 29);
      cairo_close_path(cr);
      Fo(cr, pal::WoodDark);
      break;
    case Sym::Ball:
      Circle(cr, 16, 17, 12);
      Fo(cr, pal::Red);
      cairo_save(cr);
      Circle(cr, 16, 17, 11.3);
      cairo_clip(cr);
      cairo_new_path(cr);
      cairo_rectangle(cr, 0, 13, 32, 7);
      SetSource(cr, C(pal::White));
      cairo_fill(cr);
      cairo_restore(cr);
      Dot(cr, 11, 11, 2.5, WithAlpha(pal::White, 0.6));
      break;
    case Sym::Waves:
      for (int i = 0; i < 3; ++i) {
        double y = 9 + i * 7.5;
        cairo_move_to(cr, 3, y);
        for (int k = 0; k < 4; ++k)
          cairo_curve_to(cr, 5 + k * 6.5, y - 4, 7 + k * 6.5, y + 4, 9.5 + k * 6.5, y);
        Band(cr, i == 1 ? pal::Sky : pal::Water, 2.4);
      }
      break;
    case Sym::Path:
      DiamondPath(cr, 16, 18, 30, 20);
      Fo(cr, pal::Leaf);
      Poly(cr, {3, 18, 11, 12.5, 29, 18.5, 21, 24});
      Fo(cr, pal::Sand);
      Dot(cr, 12, 17, 1.2, pal::WoodLight);
      Dot(cr, 18, 19, 1.2, pal::WoodLight);
      Dot(cr, 22, 20, 1, pal::WoodLight);
      break;
    case Sym::Statue:
      cairo_rectangle(cr, 8, 23, 16, 6);
      Fo(cr, Rgb(0xB9B4A8));
      // a seated lion-ish silhouette on the plinth
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 10, 23);
      cairo_curve_to(cr, 10, 15, 13, 12, 16, 12);
      cairo_curve_to(cr, 20, 12, 23, 16, 22, 23);
      cairo_close_path(cr);
      Fo(cr, Rgb(0xD8D3C6));
      Circle(cr, 16, 9, 5);
      Fo(cr, Rgb(0xD8D3C6));
      break;
    case Sym::Tools:
      cairo_move_to(cr, 6, 26);
      cairo_line_to(cr, 26, 6);
      Band(cr, Rgb(0x8C9299), 3.2);
      Circle(cr, 26, 6, 4.5);
      Fo(cr, Rgb(0x8C9299));
      Circle(cr, 27.5, 4.5, 2);
      SetSource(cr, C(pal::CreamLight));
      cairo_fill(cr);
      cairo_move_to(cr, 6, 6);
      cairo_line_to(cr, 24, 24);
      Band(cr, pal::WoodLight, 3.2);
      RoundedRect(cr, 2, 2, 10, 6, 1.5);
      Fo(cr, pal::Red);
      break;
    case Sym::Cross:
      cairo_move_to(cr, 7, 7);
      cairo_line_to(cr, 25, 25);
      cairo_move_to(cr, 25, 7);
      cairo_line_to(cr, 7, 25);
      Band(cr, pal::Red, 5);
      break;
    case Sym::Shrink:
      cairo_rectangle(cr, 4, 4, 24, 24);
      SetSource(cr, C(pal::Leaf));
      cairo_fill_preserve(cr);
      // Dashes of 3 on and 2 off, in grid units. The dash is cleared after the border, so the
      // strokes that follow in this symbol are solid again.
      cairo_set_dash(cr, (const double[]){3, 2}, 2, 0);
      Line(cr, pal::Ink, 1.4);
      cairo_set_dash(cr, nullptr, 0, 0);
      cairo_rectangle(cr, 11, 11, 10, 10);
      Fo(cr, pal::WoodLight);
      cairo_new_path(cr);
      // The two arrows point inward from opposite corners toward the inner square and are stroked
      // together in one Line.
      ArrowPath(cr, 5, 5, 10, 10, 4);
      ArrowPath(cr, 27, 27, 22, 22, 4);
      Line(cr, pal::Ink, 1.8);
      break;
    case Sym::Bubble:
    case Sym::PersonBubble:
      cairo_new_sub_path(cr);
      // The tail starts as an open sub-path and the rounded body is added to the same path, so Fo
      // fills and outlines both as one shape.
      cairo_move_to(cr, 9, 24);
      cairo_line_to(cr, 6, 30);
      cairo_line_to(cr, 14, 24);
      RoundedRect(cr, 2, 3, 28, 22, 8);
      Fo(cr, pal::White);
      // Bubble shows a small heart and an orange block; PersonBubble shows two coloured dots
      // instead.
      if (s == Sym::Bubble) {
        HeartPath(cr, 11, 14, 0.5);
        Fo(cr, pal::Red);
        cairo_rectangle(cr, 17, 11, 9, 6);
        Fo(cr, pal::Orange);
      } else {
        Dot(cr, 11, 14, 4, pal::Sky);
        Circle(cr, 21, 14, 4);
        Fo(cr, pal::Purple);
      }
      break;
    case Sym::Lifebuoy:
      Circle(cr, 16, 16, 13);
      Fo(cr, pal::White);
      Circle(cr, 16, 16, 6);
      SetSource(cr, C(pal::Water));
      cairo_fill_preserve(cr);
      Line(cr, pal::Ink, gLine);
      // Four red arcs centred at 45 degrees plus k times 90 degrees, each 0.76 rad long. A width
      // of 6.5 at radius 9.5 covers radii 6.25 to 12.75, between the hole (6) and the rim (13).
      for (int i = 0; i < 4; ++i) {
        cairo_new_sub_path(cr);
        double a = M_PI / 4 + i * M_PI / 2;
        cairo_arc(cr, 16, 16, 9.5, a - 0.38, a + 0.38);
        Line(cr, pal::Red, 6.5);
      }
      break;
    case Sym::Play:
      Poly(cr, {9, 5, 27, 16, 9, 27});
      Fo(cr, pal::Leaf);
      break;
    case Sym::Pause:
      RoundedRect(cr, 8, 6, 6, 20, 1.5);
      Fo(cr, pal::Gold);
      RoundedRect(cr, 18, 6, 6, 20, 1.5);
      Fo(cr, pal::Gold);
      break;
    case Sym::Flask:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 12, 3);
      cairo_line_to(cr, 20, 3);
      cairo_line_to(cr, 20, 12);
      cairo_line_to(cr, 28, 27);
      cairo_curve_to(cr, 29, 29, 28, 30, 26, 30);
      cairo_line_to(cr, 6, 30);
      cairo_curve_to(cr, 4, 30, 3, 29, 4, 27);
      cairo_line_to(cr, 12, 12);
      cairo_close_path(cr);
      Fo(cr, Lighter(pal::Sky, 0.7));
      Poly(cr, {8.5, 21, 23.5, 21, 27, 28, 5, 28});
      SetSource(cr, C(pal::Leaf));
      cairo_fill(cr);
      Dot(cr, 13, 25, 1.5, pal::White);
      Dot(cr, 18, 23.5, 1, pal::White);
      break;
    case Sym::Calendar:
      RoundedRect(cr, 4, 6, 24, 23, 2.5);
      Fo(cr, pal::White);
      RoundedRect(cr, 4, 6, 24, 7, 2.5);
      Fo(cr, pal::Red);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          cairo_rectangle(cr, 8 + i * 6, 16 + j * 4.2, 3.5, 2.6);
          SetSource(cr, C(i == 1 && j == 1 ? pal::Red : pal::InkSoft));
          cairo_fill(cr);
        }
      cairo_move_to(cr, 10, 3);
      cairo_line_to(cr, 10, 8);
      cairo_move_to(cr, 22, 3);
      cairo_line_to(cr, 22, 8);
      Line(cr, pal::Ink, 2.2);
      break;
    case Sym::Clock:
      Circle(cr, 16, 16, 13);
      Fo(cr, pal::White);
      // i takes the values 0, 3, 6 and 9, so there are four marks at angles 0, pi/2, pi and 3pi/2:
      // the 3, 6, 9 and 12 o'clock positions.
      for (int i = 0; i < 12; i += 3) {
        double a = i * M_PI / 6;
        Dot(cr, 16 + 10 * std::cos(a), 16 + 10 * std::sin(a), 1.2, pal::InkSoft);
      }
      cairo_move_to(cr, 16, 16);
      cairo_line_to(cr, 16, 7.5);
      cairo_move_to(cr, 16, 16);
      cairo_line_to(cr, 22, 19);
      Line(cr, pal::Ink, 2.2);
      break;
    case Sym::Arrow:
      Poly(cr, {16, 3, 29, 17, 21, 17, 21, 29, 11, 29, 11, 17, 3, 17});
      Fo(cr, pal::CreamLight);
      break;
    case Sym::Rotate:
      cairo_new_path(cr);
      cairo_arc(cr, 16, 16, 10, 0.5, 2 * M_PI - 0.4);
      Band(cr, pal::Sky, 3.2);
      Poly(cr, {27, 5, 29, 15, 19, 13});
      Fo(cr, pal::Sky);
      break;
    case Sym::Move:
      for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 16, 16);
        cairo_rotate(cr, i * M_PI / 2);
        // One arrow pointing up is built under a rotation of i * 90 degrees, giving the four
        // directions. Each is filled and outlined after cairo_restore.
        Poly(cr, {0, -14, 6, -7, 2.5, -7, 2.5, -2, -2.5, -2, -2.5, -7, -6, -7});
        cairo_restore(cr);
        Fo(cr, pal::Gold);
      }
      break;
    case Sym::Book:
      Poly(cr, {16, 8, 28, 5, 28, 26, 16, 29});
      Fo(cr, pal::CreamLight);
      Poly(cr, {16, 8, 4, 5, 4, 26, 16, 29});
      Fo(cr, pal::CreamLight);
      cairo_move_to(cr, 7, 11);
      cairo_line_to(cr, 13, 12.5);
      cairo_move_to(cr, 7, 15);
      cairo_line_to(cr, 13, 16.5);
      cairo_move_to(cr, 19, 12.5);
      cairo_line_to(cr, 25, 11);
      Line(cr, pal::InkSoft, 1.3);
      PawAt(cr, 22, 20, 0.3, pal::Wood);
      break;
    case Sym::Sell:
      CoinAt(cr, 13, 18, 10);
      Poly(cr, {17, 2, 30, 2, 30, 15});
      Fo(cr, pal::Leaf);
      Text(cr, "+", Font::SansBold, 12, 25, 10, C(pal::White), Align::Center);
      break;
    case Sym::Pill:
      cairo_save(cr);
      cairo_translate(cr, 16, 16);
      cairo_rotate(cr, -M_PI / 4);
      RoundedRect(cr, -13, -6, 26, 12, 6);
      Fo(cr, pal::White);
      cairo_new_sub_path(cr);
      // The left half is redrawn in red: a straight top edge, then arc_negative from -pi/2 to pi/2
      // through the left, tracing the rounded end of the capsule.
      cairo_move_to(cr, 0, -6);
      cairo_line_to(cr, -7, -6);
      cairo_arc_negative(cr, -7, 0, 6, -M_PI / 2, M_PI / 2);
      cairo_line_to(cr, 0, 6);
      cairo_close_path(cr);
      Fo(cr, pal::Red);
      cairo_restore(cr);
      break;
    case Sym::Release:
      Poly(cr, {3, 29, 3, 17, 13, 17, 13, 29});
      Fo(cr, pal::WoodLight);
      cairo_new_path(cr);
      ArrowPath(cr, 10, 22, 27, 5, 6);
      Band(cr, pal::Leaf, 3.0);
      break;
    case Sym::Stop:
      RoundedRect(cr, 6, 6, 20, 20, 3);
      Fo(cr, pal::Red);
      break;
    case Sym::Check:
      cairo_move_to(cr, 5, 17);
      cairo_line_to(cr, 13, 25);
      cairo_line_to(cr, 27, 7);
      Band(cr, pal::Leaf, 4.5);
      break;
    case Sym::Plus:
    case Sym::Minus:
      cairo_move_to(cr, 6, 16);
      cairo_line_to(cr, 26, 16);
      if (s == Sym::Plus) {
        cairo_move_to(cr, 16, 6);
        cairo_line_to(cr, 16, 26);
      }
      Band(cr, pal::CreamLight, 4.5);
      break;
    case Sym::Question:
    case Sym::Info:
    case Sym::Warning:
      // Warning gets a gold triangle with an exclamation mark. Info and Question share a disc, sky
      // for Info and leaf for Question, with a serif letter.
      if (s == Sym::Warning) {
        Poly(cr, {16, 2, 30, 28, 2, 28});
        Fo(cr, pal::Gold);
        Text(cr, "!", Font::SansBold, 19, 16, 26, C(pal::Ink), Align::Center);
      } else {
        Circle(cr, 16, 16, 13.5);
        Fo(cr, s == Sym::Info ? pal::Sky : pal::Leaf);
        Text(cr, s == Sym::Info ? "i" : "?", Font::SerifBold, 21, 16, 23.5, C(pal::White), Align::Center);
      }
      break;
    case Sym::Skull:
      Poly(cr, {16, 2, 30, 28, 2, 28});
      Fo(cr, pal::Red);
      // claw marks: a dangerous animal
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 11 + i * 4, 12);
        cairo_curve_to(cr, 10 + i * 4, 17, 11 + i * 4, 21, 13 + i * 4, 25);
      }
      Line(cr, pal::White, 2.2);
      break;
  }
}

}  // namespace

// x and y are the top-left corner and size is in pixels. Everything runs between cairo_save and
// cairo_restore, so the scale, clip and dash settings of any symbol do not leak to the caller.
void DrawSymbol(cairo_t* cr, Sym s, double x, double y, double size, bool grey) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 32.0, size / 32.0);
  gGrey = grey;
  // Targets an outline of size / 22 pixels, but never below 1 pixel, then converts that to grid
  // units. Size 32 gives 1.45 units (1.45 px); size 16 gives max(1, 0.73) * 2 = 2 units, which is
  // 1 px after scaling.
  gLine = std::max(1.0, size / 22.0) * 32.0 / size;
  // Clears any path left in the caller's context so the first shape does not join onto it.
  cairo_new_path(cr);
  Draw(cr, s);
  // gGrey is reset so helpers used later are not greyed by a previous badge; gLine keeps its last
  // value.
  gGrey = false;
  cairo_restore(cr);
}

void DrawBadge(cairo_t* cr, Sym s, double x, double y, double size, Color ring, bool grey) {
  // The ring disc is inset 0.8 px from the badge edge and outlined 1 px wide in pixels, because no
  // scaling is active here.
  Circle(cr, x + size / 2, y + size / 2, size / 2 - 0.8);
  FillOutlined(cr, grey ? Greyed(ring) : ring, Darker(ring, 0.5), 1.0);
  // The inner disc is inset 2.0 px, so a band about 1.2 px wide of ring colour shows around it.
  Circle(cr, x + size / 2, y + size / 2, size / 2 - 2.0);
  SetSource(cr, Lighter(pal::CreamLight, 0.3));
  cairo_fill(cr);
  // The symbol takes 78 percent of the badge, offset 11 percent on each side (0.11 + 0.78 + 0.11 =
  // 1), so it is centred. For example, a 40 px badge gets a 31.2 px symbol at offset 4.4.
  DrawSymbol(cr, s, x + size * 0.11, y + size * 0.11, size * 0.78, grey);
}

}  // namespace gui
