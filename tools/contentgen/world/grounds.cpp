// Ground tiles ("<soil>_soil_128x64") and continent buttons ("<soil>_hud_64x64").
//
// Ground tiles lie edge to edge in any random mix of variants, so every variant
// of a soil has the same flat colour along its edges; variants differ inside
// (soft blotches, tufts, stones), and a fixed set of small features straddles
// the edges at the same places in every variant so the cell grid does not show.
#include <cmath>

#include "world.h"

namespace world {

// Clips to the diamond with corners (64,0), (128,32), (64,64) and (0,32), which touches the middle
// of each side of a 128 by 64 frame. The clip stays in force until the caller's matching
// cairo_restore, since no save happens here.
void DiamondClip(cairo_t* cr) {
  // hard edges: neighbouring tiles meet without seams or overlaps
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_move_to(cr, 64, 0);
  cairo_line_to(cr, 128, 32);
  cairo_line_to(cr, 64, 64);
  cairo_line_to(cr, 0, 32);
  cairo_close_path(cr);
  cairo_clip(cr);
  // Antialiasing is read when the clip is set, so turning it back on here keeps the clip
  // hard-edged while later fills are smoothed.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

using cg::Color;

// Adds an ellipse to the current path without filling it. The restore undoes the scale, but the
// path keeps the scaled shape, so a later stroke width is not stretched by rx and ry.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // A new sub-path stops cairo_arc from joining the ellipse to the previous current point with a
  // straight line, so several ellipses can share one path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// Fills a soft ellipse from a radial gradient in unit space: full alpha at the centre, 0.7 of it
// at 0.65 of the radius, transparent at the rim. With rx 5 and ry 2.2 the centre moves to (cx +
// 0.6, cy + 0.264).
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  // offset away from the top-left light
  cairo_save(cr);
  cairo_translate(cr, cx + rx * 0.12, cy + ry * 0.12);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.08, 0.02, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.65, 0.1, 0.08, 0.02, alpha * 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.08, 0.02, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Builds a lumpy blob from one central circle of 0.75 of the smaller radius plus lobes spread
// evenly around it with jittered angles. Each lobe centre sits rx - r and ry - r from the centre,
// so its edge reaches about rx or ry: with rx 20 and ry 12, a lobe of r 6 at angle 0 is centred 14
// to the right and ends at 20. All circles go into one path before each fill, so overlaps merge
// into one shape.
void Crown(cairo_t* cr, double cx, double cy, double rx, double ry, int lobes, Color c, cg::Rng& rng,
           double outline) {
  struct L {
    double x, y, r;
  };
  std::vector<L> ls;
  ls.push_back({cx, cy, std::min(rx, ry) * 0.75});
  for (int i = 0; i < lobes; ++i) {
    const double a = 2 * M_PI * i / lobes + rng.Real(-0.3, 0.3);
    const double r = std::min(rx, ry) * rng.Real(0.42, 0.6);
    ls.push_back({cx + std::cos(a) * (rx - r), cy + std::sin(a) * (ry - r), r});
  }
  // outline under everything, then the fill, then light on the top-left lobes
  cairo_new_path(cr);
  // Circles widened by outline and filled darker form a rim that shows only around the outer edge
  // once the normal fill covers the inside.
  for (auto& l : ls) cg::Circle(cr, l.x, l.y, l.r + outline);
  cg::SetSource(cr, cg::Darker(c, 0.55));
  cairo_fill(cr);
  for (auto& l : ls) cg::Circle(cr, l.x, l.y, l.r);
  cg::SetSource(cr, c);
  cairo_fill(cr);
  // Each circle is shifted down-right by 0.225 r and shrunk to 0.8 r, then filled with a
  // translucent darker colour, so only the top-left parts keep the plain colour.
  for (auto& l : ls) {
    const double sh = l.r * 0.45;
    cg::Circle(cr, l.x + sh * 0.5, l.y + sh * 0.5, l.r * 0.8);
  }
  cg::SetSource(cr, cg::WithAlpha(cg::Darker(c, 0.25), 0.35));
  cairo_fill(cr);
  for (auto& l : ls) cg::Circle(cr, l.x - l.r * 0.3, l.y - l.r * 0.3, l.r * 0.45);
  cg::SetSource(cr, cg::WithAlpha(cg::Lighter(c, 0.35), 0.55));
  cairo_fill(cr);
}

namespace {

// Drawing parameters for one soil, filled from recipe keys in AddSoil. deco holds the feature
// kinds handed to Deco, and density scales the count of interior features.
struct SoilStyle {
  Color base, dark, light;
  std::vector<std::string> deco;
  std::string pattern;  // "" or "mown"
  double density = 1;
};

// Splits at commas and drops empty pieces: "grass,,dry," gives {"grass", "dry"} and "" gives an
// empty list. The loop runs up to a == s.size() so that the last piece is taken when no comma
// follows it.
std::vector<std::string> SplitComma(const std::string& s) {
  std::vector<std::string> out;
  size_t a = 0;
  while (a <= s.size()) {
    size_t b = s.find(',', a);
    if (b == std::string::npos) b = s.size();
    if (b > a) out.push_back(s.substr(a, b - a));
    a = b + 1;
  }
  return out;
}

// One small feature at (x, y); scale about 1.
void Deco(cairo_t* cr, const std::string& kind, double x, double y, double k, const SoilStyle& st,
          cg::Rng& rng) {
  // Kinds not matched below draw nothing. The number of rng draws differs by kind, so the mix of
  // kinds shifts every later random value of the tile. k scales the whole feature.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (kind == "grass" || kind == "dry") {
    const int n = 3 + rng.Int(3);
    for (int i = 0; i < n; ++i) {
      // Each blade is a curve rising hgt from its base at y and bending sideways by lean. Blades
      // alternate between the dark colour and a mix toward light, and each is stroked on its own.
      const double dx = rng.Real(-3, 3) * k, lean = rng.Real(-2.5, 2.5) * k, hgt = rng.Real(3, 6) * k;
      cairo_move_to(cr, x + dx, y);
      cairo_curve_to(cr, x + dx, y - hgt * 0.5, x + dx + lean * 0.5, y - hgt, x + dx + lean, y - hgt);
      cg::SetSource(cr, i % 2 ? st.dark : cg::Mix(st.dark, st.light, 0.4));
      cairo_set_line_width(cr, 1.1 * k);
      cairo_stroke(cr);
    }
  } else if (kind == "flowers") {
    static const unsigned cols[] = {0xFFFFFF, 0xF6D44A, 0xF09AC0, 0xB9A3F0};
    const Color c = cg::Rgb(cols[rng.Int(4)]);
    // Four petals at quarter turns, squashed vertically to 0.8 of their horizontal spread, all
    // filled in one random colour from the table before the centre dot.
    for (int i = 0; i < 4; ++i) {
      const double a = i * M_PI / 2;
      cg::Circle(cr, x + std::cos(a) * 1.3 * k, y + std::sin(a) * 0.8 * k, 1.1 * k);
    }
    cg::SetSource(cr, c);
    cairo_fill(cr);
    cg::Circle(cr, x, y, 0.7 * k);
    cg::SetSource(cr, cg::Rgb(0xE8A030));
    cairo_fill(cr);
  } else if (kind == "pebbles" || kind == "redstones") {
    const Color c = kind == "pebbles" ? cg::Rgb(0xA9A296) : cg::Rgb(0xB4553A);
    // A stone outlined in a darker shade, with a small highlight up and to the left.
    Ellipse(cr, x, y, 2.6 * k, 1.6 * k);
    cg::FillOutlined(cr, c, cg::Darker(c, 0.45), 0.6);
    Ellipse(cr, x - 0.8 * k, y - 0.6 * k, 1 * k, 0.5 * k);
    cg::SetSource(cr, cg::WithAlpha(cg::Lighter(c, 0.5), 0.8));
    cairo_fill(cr);
  } else if (kind == "cracks") {
    // A three-segment polyline 10 k wide whose inner points wander up to 1.5 k up or down.
    cairo_move_to(cr, x - 5 * k, y);
    cairo_line_to(cr, x - 2 * k, y + rng.Real(-1.5, 1.5) * k);
    cairo_line_to(cr, x + 1 * k, y + rng.Real(-1.5, 1.5) * k);
    cairo_line_to(cr, x + 5 * k, y + rng.Real(-1.5, 1.5) * k);
    cg::SetSource(cr, cg::WithAlpha(st.dark, 0.7));
    cairo_set_line_width(cr, 0.8 * k);
    cairo_stroke(cr);
  } else if (kind == "leaves") {
    static const unsigned cols[] = {0x7FA34A, 0xA8B34E, 0x5E8A3C};
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.Real(0, M_PI));
    Ellipse(cr, 0, 0, 3.2 * k, 1.1 * k);
    cairo_restore(cr);
    cg::SetSource(cr, cg::Rgb(cols[rng.Int(3)]));
    cairo_fill(cr);
  } else if (kind == "needles") {
    // Three needles through (x, y) at random angles, squashed vertically to half, stroked together
    // as one path.
    for (int i = 0; i < 3; ++i) {
      const double a = rng.Real(0, M_PI);
      cairo_move_to(cr, x - std::cos(a) * 3 * k, y - std::sin(a) * 1.5 * k);
      cairo_line_to(cr, x + std::cos(a) * 3 * k, y + std::sin(a) * 1.5 * k);
    }
    cg::SetSource(cr, cg::WithAlpha(cg::Rgb(0x8A5A2E), 0.8));
    cairo_set_line_width(cr, 0.7 * k);
    cairo_stroke(cr);
  } else if (kind == "snow") {
    // A white drift with a smaller, fainter bluish ellipse below and to the right of its centre.
    Ellipse(cr, x, y, 4.5 * k, 2.2 * k);
    cg::SetSource(cr, cg::WithAlpha(cg::Rgb(0xFFFFFF), 0.85));
    cairo_fill(cr);
    Ellipse(cr, x + 1 * k, y + 0.8 * k, 3.5 * k, 1.2 * k);
    cg::SetSource(cr, cg::WithAlpha(cg::Rgb(0xB9D2E6), 0.45));
    cairo_fill(cr);
  } else if (kind == "sparkle") {
    cairo_move_to(cr, x - 1.6 * k, y);
    cairo_line_to(cr, x + 1.6 * k, y);
    cairo_move_to(cr, x, y - 1.6 * k);
    cairo_line_to(cr, x, y + 1.6 * k);
    cg::SetSource(cr, cg::Rgb(0xFFFFFF));
    cairo_set_line_width(cr, 0.7 * k);
    cairo_stroke(cr);
  } else if (kind == "tufts") {  // spiky outback grass
    const int n = 7;
    for (int i = 0; i < n; ++i) {
      // Angles run from just past pi to just before 2 pi, so the seven spikes fan across the upper
      // half only, since cairo's y grows downward: i = 0 gives about 1.07 pi and i = 6 about 1.93
      // pi.
      const double a = M_PI + M_PI * (i + 0.5) / n;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + std::cos(a) * 5 * k, y + std::sin(a) * 4.5 * k);
    }
    cg::SetSource(cr, cg::Rgb(0xB9A44E));
    cairo_set_line_width(cr, 0.9 * k);
    cairo_stroke(cr);
  } else if (kind == "moss") {
    Ellipse(cr, x, y, 3.5 * k, 2 * k);
    cg::SetSource(cr, cg::WithAlpha(st.light, 0.8));
    cairo_fill(cr);
  } else if (kind == "bambooleaf") {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.Real(-0.6, 0.6));
    cairo_move_to(cr, -4 * k, 0);
    // Two curves meeting at -4 k and 4 k make a pointed leaf, drawn in the rotated space and
    // filled after the restore.
    cairo_curve_to(cr, -1 * k, -1.4 * k, 2 * k, -1.2 * k, 4 * k, 0);
    cairo_curve_to(cr, 2 * k, 1 * k, -1 * k, 1 * k, -4 * k, 0);
    cairo_restore(cr);
    cg::SetSource(cr, rng.Int(3) == 0 ? cg::Rgb(0xC9B36A) : cg::Rgb(0x6E9C43));
    cairo_fill(cr);
  }
}

const Iso kTile{64, 0, 1};

// Draws one tile. seed differs per variant and drives the base texture and interior features.
// edgeSeed is shared by all tiles of a soil and drives only the edge features. border adds the
// trodden strip and the stake marker, with borderKind turning the stone ring and picking the flag
// colour. borderKind is read only when border is true. All drawing happens inside DiamondClip,
// between one save and one restore.
void DrawTile(cairo_t* cr, const SoilStyle& st, uint64_t seed, uint64_t edgeSeed, bool border,
              int borderKind) {
  cg::Rng rng(seed);
  cairo_save(cr);
  DiamondClip(cr);
  cg::SetSource(cr, st.base);
  cairo_paint(cr);
  // In u, v the cell splits into four quarters. The loop puts the two where i + j is even, (0,0)
  // and (0.5,0.5), into one path, which forms a two-by-two checker.
  if (st.pattern == "mown") {  // checkerboard mowing, period one cell: joins everywhere
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        if ((i + j) % 2) continue;
        cairo_move_to(cr, kTile.X(i * 0.5, j * 0.5), kTile.Y(i * 0.5, j * 0.5));
        cairo_line_to(cr, kTile.X(i * 0.5 + 0.5, j * 0.5), kTile.Y(i * 0.5 + 0.5, j * 0.5));
        cairo_line_to(cr, kTile.X(i * 0.5 + 0.5, j * 0.5 + 0.5), kTile.Y(i * 0.5 + 0.5, j * 0.5 + 0.5));
        cairo_line_to(cr, kTile.X(i * 0.5, j * 0.5 + 0.5), kTile.Y(i * 0.5, j * 0.5 + 0.5));
        cairo_close_path(cr);
      }
    cg::SetSource(cr, cg::WithAlpha(st.light, 0.18));
    cairo_fill(cr);
  }
  // soft blotches that fade out well inside the cell
  const int blotches = 2 + rng.Int(3);
  for (int i = 0; i < blotches; ++i) {
    // Centres stay within 0.3 to 0.7 of the cell, and the fade is scaled to half height, so a
    // radius of 24 spreads 24 sideways but only 12 up and down.
    const double u = rng.Real(0.3, 0.7), v = rng.Real(0.3, 0.7);
    const double r = rng.Real(12, 24);
    const Color c = rng.Int(2) ? st.dark : st.light;
    cairo_save(cr);
    cairo_translate(cr, kTile.X(u, v), kTile.Y(u, v));
    cairo_scale(cr, 1, 0.5);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  if (border) {
    // the edge of the buildable land: a trodden strip with survey stakes, the
    // same from every side so it reads along both map directions
    cairo_move_to(cr, kTile.X(0.12, 0.12), kTile.Y(0.12, 0.12));
    cairo_line_to(cr, kTile.X(0.88, 0.12), kTile.Y(0.88, 0.12));
    cairo_line_to(cr, kTile.X(0.88, 0.88), kTile.Y(0.88, 0.88));
    cairo_line_to(cr, kTile.X(0.12, 0.88), kTile.Y(0.12, 0.88));
    cairo_close_path(cr);
    cg::SetSource(cr, cg::WithAlpha(cg::Rgb(0xE2CF8E), 0.55));
    cairo_fill(cr);
  }
  // interior features
  const int n = static_cast<int>((10 + rng.Int(8)) * st.density);
  for (int i = 0; i < n && !st.deco.empty(); ++i) {
    const double u = rng.Real(0.12, 0.88), v = rng.Real(0.12, 0.88);
    Deco(cr, st.deco[rng.Int(static_cast<int>(st.deco.size()))], kTile.X(u, v), kTile.Y(u, v),
         rng.Real(0.8, 1.25), st, rng);
  }
  // edge features: the same in every variant, so both neighbours draw them whole
  cg::Rng er(edgeSeed);
  // er is seeded from edgeSeed, so t, the kind and the feature seed come out the same in every
  // variant. For k = 0, 1 and 2, the positions fall near 0.2, 0.5 and 0.8 along a side.
  for (int k = 0; k < 3 && !st.deco.empty(); ++k) {
    const double t = 0.2 + 0.3 * k + er.Real(-0.05, 0.05);
    const std::string& kind = st.deco[er.Int(static_cast<int>(st.deco.size()))];
    const uint64_t fs = er.Next();
    // The same t is used on the sides u = 0, u = 1, v = 0 and v = 1, and each point gets a fresh
    // Rng built from fs. The feature at u = 1 therefore matches the one at u = 0 of the next tile,
    // and each tile shows its own half under the clip.
    const double pts[4][2] = {{0, t}, {1, t}, {t, 0}, {t, 1}};
    for (auto& p : pts) {
      cg::Rng fr(fs);
      Deco(cr, kind, kTile.X(p[0], p[1]), kTile.Y(p[0], p[1]), 0.9, st, fr);
    }
  }
  if (border) {
    // Drawn last so the stones and stake cover the edge features. The marker centre (64, 34) lies
    // 2 below the diamond's centre.
    const double cx = 64, cy = 34;
    // a ring of white marker stones and a stake with a flag
    for (int i = 0; i < 6; ++i) {
      // Six stones 60 degrees apart on an ellipse of 17 by 8.5. Each step of borderKind turns the
      // ring by another 0.4 rad.
      const double a = i * M_PI / 3 + borderKind * 0.4;
      Ellipse(cr, cx + std::cos(a) * 17, cy + std::sin(a) * 8.5, 2.6, 1.6);
      cg::FillOutlined(cr, cg::Rgb(0xF4F0E6), cg::Rgb(0x8C8678), 0.6);
    }
    GroundShadow(cr, cx + 2, cy + 1, 5, 2.2, 0.35);
    // The stake stands 22 high on cy, and the flag triangle hangs from its top right side.
    cairo_rectangle(cr, cx - 1.3, cy - 22, 2.6, 22);
    cg::FillOutlined(cr, cg::pal::WoodLight, cg::pal::WoodDark, 0.8);
    static const unsigned flags[] = {0xD9473F, 0xF2C12E, 0xE8832F, 0xD9473F};
    cairo_move_to(cr, cx + 1.3, cy - 22);
    cairo_line_to(cr, cx + 12, cy - 18.5);
    cairo_line_to(cr, cx + 1.3, cy - 15);
    cairo_close_path(cr);
    // borderKind % 4 picks the flag, so with more than four border tiles the colours repeat.
    cg::FillOutlined(cr, cg::Rgb(flags[borderKind % 4]), cg::Darker(cg::Rgb(flags[borderKind % 4]), 0.5),
                     0.7);
  }
  cairo_restore(cr);
}

}  // namespace

// Reads colours, the deco list, the pattern, the density and the frame counts from the recipe.
// dark and light default to 0.2 darker and lighter than base. Frames 0 to variants - 1 are plain
// tiles, and the next borders frames are border tiles with borderKind 0, 1 and so on. Frame i gets
// seed base + 7919 * (i + 1) and the soil-wide edge seed base, so variants differ inside but share
// their edge features. base hashes "soil:" plus the soil name, so every run gives the same output.
void AddSoil(cg::ArchiveBuilder& ab, const std::string& soil, const Recipe& r) {
  SoilStyle st;
  st.base = r.Col("base", cg::Rgb(0x7DB04E));
  st.dark = r.Col("dark", cg::Darker(st.base, 0.2));
  st.light = r.Col("light", cg::Lighter(st.base, 0.2));
  st.deco = SplitComma(r.Get("deco", "grass"));
  st.pattern = r.Get("pattern");
  st.density = r.Num("density", 1);
  const int variants = r.Int("variants", 16);
  const int borders = r.Int("borders", 0);
  cg::Sheet sheet(128, 64, variants + borders, 8);
  const uint64_t base = Seed("soil:" + soil);
  for (int i = 0; i < variants + borders; ++i)
    sheet.Draw(
        i, [&](cairo_t* cr) { DrawTile(cr, st, base + 7919 * (i + 1), base, i >= variants, i - variants); });
  ab.AddImage(soil + "_soil_128x64", sheet);
}

// Draws an emblem centred at (cx, cy), sized by s; names not matched draw nothing. When grey is
// set, C passes every colour through cg::Greyed, so one drawing serves both looks.
void DrawEmblem(cairo_t* cr, const std::string& e, double cx, double cy, double s, bool grey) {
  auto C = [&](unsigned hex) { return grey ? cg::Greyed(cg::Rgb(hex)) : cg::Rgb(hex); };
  const Color ink = C(0x2A2620);
  cg::Rng rng(Seed(e));
  if (e == "acacia") {
    cg::Circle(cr, cx, cy - s * 0.05, s * 0.42);
    cg::FillOutlined(cr, C(0xF4A43A), C(0xB8641E), 1);
    cairo_move_to(cr, cx - s * 0.45, cy + s * 0.25);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 0.25);
    cairo_set_line_width(cr, 2);
    cg::SetSource(cr, C(0x8A5A2A));
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy + s * 0.25);
    cairo_line_to(cr, cx + s * 0.03, cy - s * 0.05);
    cairo_line_to(cr, cx - s * 0.15, cy - s * 0.18);
    cairo_move_to(cr, cx + s * 0.03, cy - s * 0.05);
    cairo_line_to(cr, cx + s * 0.16, cy - s * 0.17);
    cairo_set_line_width(cr, 2.2);
    cg::SetSource(cr, C(0x4A3020));
    cairo_stroke(cr);
    Ellipse(cr, cx, cy - s * 0.22, s * 0.36, s * 0.09);
    cg::FillOutlined(cr, C(0x4E7A2C), C(0x24401A), 1);
  } else if (e == "bamboo") {
    for (int i = 0; i < 3; ++i) {
      // Stem tops alternate between 0.4 s and 0.32 s above the centre. The height subtracts that
      // lowering, so every stem ends at cy + 0.4 s.
      const double x = cx + (i - 1) * s * 0.22, top = cy - s * (0.4 - 0.08 * (i % 2));
      cairo_rectangle(cr, x - s * 0.06, top, s * 0.12, s * 0.8 - (top - (cy - s * 0.4)));
      cg::FillOutlined(cr, C(0x7CB342), C(0x33691E), 1);
      // Nodes start 0.18 s below a stem top and repeat every 0.2 s while they stay above cy + 0.38
      // s.
      for (double y = top + s * 0.18; y < cy + s * 0.38; y += s * 0.2) {
        cairo_move_to(cr, x - s * 0.07, y);
        cairo_line_to(cr, x + s * 0.07, y);
      }
      cairo_set_line_width(cr, 1.2);
      cg::SetSource(cr, C(0x33691E));
      cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      cairo_translate(cr, cx + (i - 1) * s * 0.22 + s * 0.12, cy - s * 0.15 + i * s * 0.12);
      cairo_rotate(cr, -0.5 + i * 0.4);
      Ellipse(cr, 0, 0, s * 0.13, s * 0.04);
      cairo_restore(cr);
      cg::FillOutlined(cr, C(0x9CCC65), C(0x33691E), 0.8);
    }
  } else if (e == "pine") {
    cairo_rectangle(cr, cx - s * 0.05, cy + s * 0.2, s * 0.1, s * 0.2);
    cg::FillOutlined(cr, C(0x7A4A26), ink, 1);
    for (int i = 0; i < 3; ++i) {
      const double top = cy - s * 0.45 + i * s * 0.18, w = s * (0.2 + i * 0.1);
      cairo_move_to(cr, cx, top);
      cairo_line_to(cr, cx + w, top + s * 0.32);
      cairo_line_to(cr, cx - w, top + s * 0.32);
      cairo_close_path(cr);
      cg::FillOutlined(cr, C(0x2F7D4A), C(0x143D22), 1);
    }
  } else if (e == "rock") {
    cg::Circle(cr, cx + s * 0.22, cy - s * 0.22, s * 0.14);
    cg::FillOutlined(cr, C(0xF6D04D), C(0xC08A20), 1);
    cairo_move_to(cr, cx - s * 0.45, cy + s * 0.25);
    cairo_curve_to(cr, cx - s * 0.4, cy - s * 0.1, cx - s * 0.3, cy - s * 0.12, cx, cy - s * 0.12);
    cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.12, cx + s * 0.42, cy - s * 0.05, cx + s * 0.45,
                   cy + s * 0.25);
    cairo_close_path(cr);
    cg::FillOutlined(cr, C(0xC8552E), C(0x6E2A14), 1.2);
    cairo_move_to(cr, cx - s * 0.2, cy - s * 0.06);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.2);
    cairo_move_to(cr, cx + s * 0.1, cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.2);
    cg::SetSource(cr, C(0x8E3A1C));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  } else if (e == "snowflake") {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both passes build the same six arms, each with two side twigs at 0.26 s. The first pass
    // strokes them wide and dark, the second narrow and white on top, which leaves a dark outline.
    // Arm 0 points straight up at angle -pi/2.
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 - M_PI / 2;
        const double ex = cx + std::cos(a) * s * 0.42, ey = cy + std::sin(a) * s * 0.42;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        const double mx = cx + std::cos(a) * s * 0.26, my = cy + std::sin(a) * s * 0.26;
        for (int sgn = -1; sgn <= 1; sgn += 2) {
          cairo_move_to(cr, mx, my);
          cairo_line_to(cr, mx + std::cos(a + sgn * 0.7) * s * 0.13, my + std::sin(a + sgn * 0.7) * s * 0.13);
        }
      }
      cg::SetSource(cr, pass == 0 ? C(0x2C6E9E) : C(0xFFFFFF));
      cairo_set_line_width(cr, pass == 0 ? 4.5 : 2.2);
      cairo_stroke(cr);
    }
  } else if (e == "gate") {
    // Two posts at plus and minus 0.32 s stand under an arch closed from an upper and a lower
    // curve, above a lighter panel.
    for (int sgn = -1; sgn <= 1; sgn += 2) {
      cairo_rectangle(cr, cx + sgn * s * 0.32 - s * 0.08, cy - s * 0.25, s * 0.16, s * 0.65);
      cg::FillOutlined(cr, C(0xCF9658), C(0x6B4222), 1);
    }
    cairo_move_to(cr, cx - s * 0.45, cy - s * 0.22);
    cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.5, cx + s * 0.2, cy - s * 0.5, cx + s * 0.45, cy - s * 0.22);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 0.1);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.36, cx - s * 0.2, cy - s * 0.36, cx - s * 0.45, cy - s * 0.1);
    cairo_close_path(cr);
    cg::FillOutlined(cr, C(0x2F6E3C), C(0x1C4526), 1);
    cairo_rectangle(cr, cx - s * 0.22, cy + s * 0.05, s * 0.44, s * 0.34);
    cg::FillOutlined(cr, C(0x8DC964), C(0x2F6E3C), 1);
    (void)ink;
  }
  (void)rng;
}

// Builds the continent button. The emblem defaults to "gate" and the face colour to the palette
// cream. The face is 60 square at (2,2) in a 64 frame. The emblem sits at (32, 31) plus f.dx and
// f.dy and is greyed with f.grey, as returned by ButtonFace for each state.
void AddHud(cg::ArchiveBuilder& ab, const std::string& soil, const Recipe& r) {
  cg::Sheet sheet(64, 64, 4, 4);
  const Color face = r.Col("face", cg::pal::Cream);
  const std::string emblem = r.Get("emblem", "gate");
  cg::DrawButtonStates(sheet, 0, [&](cairo_t* cr, cg::ButtonState s) {
    const cg::FaceResult f = cg::ButtonFace(cr, 2, 2, 60, 60, 10, face, s);
    DrawEmblem(cr, emblem, 32 + f.dx, 31 + f.dy, 44, f.grey);
  });
  ab.AddImage(soil + "_hud_64x64", sheet);
}

}  // namespace world
