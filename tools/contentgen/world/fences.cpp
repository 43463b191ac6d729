// Fences (8 border pieces), gates (12 pieces: 4 sides x left part, opening,
// right part), pathways (24 tiles) and water (4 tiles).
//
// A fence piece stands on the outer edge of its border cell: piece 0 on the
// upper-left edge, 1 upper-right, 2 lower-right, 3 lower-left, 4 top corner (upper
// left + upper right), 5 bottom corner, 6 left corner, 7 right corner. Pieces of
// neighbouring cells meet at the cell corners, so a cage's border is one fence.
#include <algorithm>
#include <cmath>

#include "world.h"

namespace world {

using cg::Color;

namespace {

struct Pt {
  double x, y;
};

struct FenceStyle {
  std::string kind;  // picket, log, wire, stone, electric, glass, bamboo
  double height = 28;
  Color main, accent;
};

FenceStyle StyleOf(const Recipe& r) {
  FenceStyle s;
  s.kind = r.Get("style", "picket");
  s.height = r.Num("height", 28);
  s.main = r.Col("main", cg::Rgb(0xF3EBD8));
  s.accent = r.Col("accent", cg::Rgb(0x2F6E3C));
  return s;
}

// Faces along x (screen direction down-right) catch the top-left light.
bool Lit(Pt a, Pt b) {
  return (b.x - a.x) * (b.y - a.y) > 0;
}

void Post(cairo_t* cr, Pt p, double h, double w, Color c, bool round = false) {
  GroundShadow(cr, p.x + 2, p.y + 1, w * 0.9, w * 0.45, 0.22);
  if (round) {
    cairo_rectangle(cr, p.x - w / 2, p.y - h, w, h);
    cg::FillOutlined(cr, c, cg::Darker(c, 0.55), 1.0);
    Ellipse(cr, p.x, p.y - h, w / 2, w / 4);
    cg::FillOutlined(cr, cg::Lighter(c, 0.25), cg::Darker(c, 0.55), 0.8);
    return;
  }
  cairo_rectangle(cr, p.x - w / 2, p.y - h, w / 2, h);
  cg::FillOutlined(cr, c, cg::Darker(c, 0.55), 1.0);
  cairo_rectangle(cr, p.x, p.y - h, w / 2, h);
  cg::FillOutlined(cr, cg::Darker(c, 0.22), cg::Darker(c, 0.55), 1.0);
  cairo_move_to(cr, p.x - w / 2, p.y - h);
  cairo_line_to(cr, p.x, p.y - h - w / 3);
  cairo_line_to(cr, p.x + w / 2, p.y - h);
  cairo_close_path(cr);
  cg::FillOutlined(cr, cg::Lighter(c, 0.2), cg::Darker(c, 0.55), 0.8);
}

// A band between two ground points from height h0 up to h1 (a rail or a panel).
void Band(cairo_t* cr, Pt a, Pt b, double h0, double h1, Color c, double outline = 1.0, double alpha = 1) {
  cairo_move_to(cr, a.x, a.y - h0);
  cairo_line_to(cr, b.x, b.y - h0);
  cairo_line_to(cr, b.x, b.y - h1);
  cairo_line_to(cr, a.x, a.y - h1);
  cairo_close_path(cr);
  cg::FillOutlined(cr, cg::WithAlpha(c, alpha), cg::Darker(c, 0.55), outline);
}

Pt Lerp(Pt a, Pt b, double t) {
  return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// One straight run of fence from a to b (both on the ground), posts included.
void Run(cairo_t* cr, const FenceStyle& s, Pt a, Pt b, uint64_t seed) {
  cg::Rng rng(seed);
  const double H = s.height;
  const bool lit = Lit(a, b);
  const Color face = lit ? s.main : cg::Darker(s.main, 0.16);
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  if (s.kind == "picket") {
    Band(cr, a, b, H * 0.25, H * 0.36, cg::Darker(face, 0.1));
    Band(cr, a, b, H * 0.68, H * 0.79, cg::Darker(face, 0.1));
    const int n = static_cast<int>(len / 8);
    for (int i = 1; i < n; ++i) {
      const Pt p = Lerp(a, b, (i + 0.0) / n);
      const double top = H * 0.92;
      cairo_move_to(cr, p.x - 2.2, p.y);
      cairo_line_to(cr, p.x - 2.2, p.y - top);
      cairo_line_to(cr, p.x, p.y - top - 3.5);
      cairo_line_to(cr, p.x + 2.2, p.y - top);
      cairo_line_to(cr, p.x + 2.2, p.y);
      cairo_close_path(cr);
      cg::FillOutlined(cr, face, cg::Darker(s.main, 0.5), 0.9);
    }
    Post(cr, a, H + 2, 6, s.accent);
    Post(cr, b, H + 2, 6, s.accent);
  } else if (s.kind == "log") {
    Post(cr, a, H, 6, s.main, true);
    Post(cr, Lerp(a, b, 0.5), H * 0.95, 5.5, s.main, true);
    Band(cr, a, b, H * 0.3, H * 0.3 + 4.5, cg::Lighter(face, 0.08), 1.0);
    Band(cr, a, b, H * 0.72, H * 0.72 + 4.5, cg::Lighter(face, 0.08), 1.0);
    Post(cr, b, H, 6, s.main, true);
  } else if (s.kind == "wire") {
    // mesh panel: faint fill and a diamond lattice
    Band(cr, a, b, 1, H, cg::Rgb(0xB8C4C8), 0.0, 0.18);
    cairo_save(cr);
    cairo_move_to(cr, a.x, a.y - 1);
    cairo_line_to(cr, b.x, b.y - 1);
    cairo_line_to(cr, b.x, b.y - H);
    cairo_line_to(cr, a.x, a.y - H);
    cairo_close_path(cr);
    cairo_clip(cr);
    const int n = static_cast<int>(len / 5) + 1;
    for (int i = -n; i <= 2 * n; ++i) {
      const Pt p = Lerp(a, b, i / static_cast<double>(n));
      const Pt q = Lerp(a, b, (i + H / 5.0) / n);
      cairo_move_to(cr, p.x, p.y);
      cairo_line_to(cr, q.x, q.y - H);
      cairo_move_to(cr, q.x, q.y);
      cairo_line_to(cr, p.x, p.y - H);
    }
    cg::SetSource(cr, cg::WithAlpha(cg::Rgb(0x59666B), 0.55));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    Band(cr, a, b, H - 2.5, H, cg::Rgb(0x8E9A9E), 0.8);
    Post(cr, a, H + 2, 4, cg::Rgb(0x7D8A8F), true);
    Post(cr, Lerp(a, b, 0.5), H + 2, 3.5, cg::Rgb(0x7D8A8F), true);
    Post(cr, b, H + 2, 4, cg::Rgb(0x7D8A8F), true);
  } else if (s.kind == "stone") {
    // a wall with a thick cap; block joints in rows
    Band(cr, a, b, 0, H, face, 1.2);
    cairo_save(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, b.x, b.y - H);
    cairo_line_to(cr, a.x, a.y - H);
    cairo_close_path(cr);
    cairo_clip(cr);
    const int rows = static_cast<int>(H / 8);
    for (int r = 1; r <= rows; ++r) {
      const double h = H * r / (rows + 1);
      cairo_move_to(cr, a.x, a.y - h);
      cairo_line_to(cr, b.x, b.y - h);
      const int blocks = static_cast<int>(len / 14) + 1;
      for (int k = 0; k <= blocks; ++k) {
        const Pt p = Lerp(a, b, (k + (r % 2) * 0.5) / blocks);
        cairo_move_to(cr, p.x, p.y - h);
        cairo_line_to(cr, p.x, p.y - h + H / (rows + 1));
      }
    }
    cg::SetSource(cr, cg::WithAlpha(cg::Darker(s.main, 0.5), 0.55));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {  // a few lighter stones
      const Pt p = Lerp(a, b, rng.Real(0.1, 0.9));
      Ellipse(cr, p.x, p.y - rng.Real(4, H - 6), 3.5, 2);
      cg::SetSource(cr, cg::WithAlpha(cg::Lighter(face, 0.3), 0.5));
      cairo_fill(cr);
    }
    cairo_restore(cr);
    Band(cr, a, b, H, H + 4, cg::Lighter(s.main, 0.2), 1.0);
  } else if (s.kind == "electric") {
    Post(cr, a, H + 2, 5, s.main, true);
    Post(cr, b, H + 2, 5, s.main, true);
    for (int k = 0; k < 4; ++k) {
      const double h = H * (0.22 + 0.24 * k);
      cairo_move_to(cr, a.x, a.y - h);
      cairo_curve_to(cr, Lerp(a, b, 0.33).x, Lerp(a, b, 0.33).y - h + 1.2, Lerp(a, b, 0.66).x,
                     Lerp(a, b, 0.66).y - h + 1.2, b.x, b.y - h);
      cg::SetSource(cr, cg::Rgb(0x3B3B36));
      cairo_set_line_width(cr, 1.3);
      cairo_stroke(cr);
    }
    for (Pt p : {a, b})
      for (int k = 0; k < 4; ++k) {
        cg::Circle(cr, p.x, p.y - H * (0.22 + 0.24 * k), 1.7);
        cg::FillOutlined(cr, s.accent, cg::Darker(s.accent, 0.5), 0.6);
      }
    // warning sign in the middle
    const Pt m = Lerp(a, b, 0.5);
    cairo_move_to(cr, m.x, m.y - H * 0.62 - 7);
    cairo_line_to(cr, m.x + 6, m.y - H * 0.62 + 4);
    cairo_line_to(cr, m.x - 6, m.y - H * 0.62 + 4);
    cairo_close_path(cr);
    cg::FillOutlined(cr, cg::Rgb(0xF2C12E), cg::Rgb(0x2A2620), 0.9);
    cairo_move_to(cr, m.x + 0.8, m.y - H * 0.62 - 3);
    cairo_line_to(cr, m.x - 1.2, m.y - H * 0.62 + 0.5);
    cairo_line_to(cr, m.x + 1.2, m.y - H * 0.62 + 0.5);
    cairo_line_to(cr, m.x - 0.8, m.y - H * 0.62 + 3);
    cg::SetSource(cr, cg::Rgb(0x2A2620));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  } else if (s.kind == "glass") {
    Band(cr, a, b, 3, H, cg::Rgb(0xBFE6F5), 0.0, 0.38);
    for (int k = 0; k < 2; ++k) {  // light streaks
      const Pt p = Lerp(a, b, 0.25 + 0.35 * k);
      cairo_move_to(cr, p.x - 3, p.y - H * 0.3);
      cairo_line_to(cr, p.x + 4, p.y - H * 0.8);
    }
    cg::SetSource(cr, cg::WithAlpha(cg::Rgb(0xFFFFFF), 0.75));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Band(cr, a, b, 0, 4, cg::Rgb(0xA3B3BA), 0.9);
    Band(cr, a, b, H - 2.5, H + 1, cg::Rgb(0xD8EEF6), 0.9);
    Post(cr, a, H + 2, 4.5, s.main, false);
    Post(cr, b, H + 2, 4.5, s.main, false);
  } else {  // bamboo
    const int n = static_cast<int>(len / 5.5);
    for (int i = 0; i <= n; ++i) {
      const Pt p = Lerp(a, b, static_cast<double>(i) / n);
      const double top = H * rng.Real(0.88, 1.0);
      cairo_rectangle(cr, p.x - 2.4, p.y - top, 4.8, top);
      cg::FillOutlined(cr, i % 2 ? face : cg::Lighter(face, 0.1), cg::Darker(s.main, 0.5), 0.8);
      for (double h = top * 0.3; h < top; h += top * 0.33) {
        cairo_move_to(cr, p.x - 2.4, p.y - h);
        cairo_line_to(cr, p.x + 2.4, p.y - h);
      }
      cg::SetSource(cr, cg::Darker(s.main, 0.35));
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
    Band(cr, a, b, H * 0.3, H * 0.3 + 3, s.accent, 0.8);
    Band(cr, a, b, H * 0.72, H * 0.72 + 3, s.accent, 0.8);
  }
}

// Diamond corners of a cell whose centre is (ax, ay).
struct Corners {
  Pt L, T, R, B;
};
Corners CornersAt(double ax, double ay) {
  return {{ax - 64, ay}, {ax, ay - 32}, {ax + 64, ay}, {ax, ay + 32}};
}

// The runs of fence piece p, back to front.
std::vector<std::pair<Pt, Pt>> PieceRuns(int p, const Corners& c) {
  switch (p) {
    case 0:
      return {{c.L, c.T}};
    case 1:
      return {{c.T, c.R}};
    case 2:
      return {{c.R, c.B}};
    case 3:
      return {{c.L, c.B}};
    case 4:
      return {{c.L, c.T}, {c.T, c.R}};
    case 5:
      return {{c.R, c.B}, {c.L, c.B}};
    case 6:
      return {{c.L, c.T}, {c.L, c.B}};
    default:
      return {{c.T, c.R}, {c.R, c.B}};
  }
}

// Fence pieces: pattern 160 x 176, cell centre at (80, 128), so posts on the
// cell corners are never cut by the pattern edge. The map puts a piece at
// (centre + mod - size) with a 10 px drop; corner pieces 6 and 7 are drawn 20 px
// further left / right, so their art sits 20 px to the other side and the fence
// lands on the cell corner all the same. A fence's own gate uses the same mods
// without the drop, so its cell centre sits at (80, 138).
constexpr int kFenceW = 160, kFenceH = 176, kFenceAX = 80, kFenceAY = 128;
constexpr int kFenceModX = kFenceW - kFenceAX, kFenceModY = kFenceH + 32 - 10 - kFenceAY;

// A gate side, from the piece at -1 towards the piece at +1.
std::pair<Pt, Pt> GateEdge(int rot, const Corners& c) {
  switch (rot) {
    case 0:
      return {c.L, c.B};  // lower-left edge, along x
    case 1:
      return {c.R, c.B};  // lower-right edge, along y
    case 2:
      return {c.T, c.R};  // upper-right edge, along x
    default:
      return {c.T, c.L};  // upper-left edge, along y
  }
}

struct GateStyle {
  std::string kind;  // "fence" (a cage gate in the fence's own style), "arch", "wood"
  FenceStyle fence;
  std::string sign;
  Color arch;
};

void Pillar(cairo_t* cr, Pt p, double h, double w, Color c) {
  GroundShadow(cr, p.x + 3, p.y + 2, w * 0.9, w * 0.45, 0.3);
  cairo_rectangle(cr, p.x - w / 2, p.y - h, w / 2, h);
  cg::FillOutlined(cr, cg::Lighter(c, 0.05), cg::Darker(c, 0.55), 1.1);
  cairo_rectangle(cr, p.x, p.y - h, w / 2, h);
  cg::FillOutlined(cr, cg::Darker(c, 0.2), cg::Darker(c, 0.55), 1.1);
  cg::DiamondPath(cr, p.x, p.y - h, w + 3, (w + 3) / 2);
  cg::FillOutlined(cr, cg::Lighter(c, 0.3), cg::Darker(c, 0.55), 1.0);
  cg::Circle(cr, p.x, p.y - h - 5, 3.5);
  cg::FillOutlined(cr, cg::pal::Gold, cg::Darker(cg::pal::Gold, 0.5), 0.8);
}

// Text along the run a -> b on a vertical board whose bottom edge is lifted by lift.
void BoardText(cairo_t* cr, Pt a, Pt b, double lift, const std::string& text, double size) {
  if (b.x < a.x) std::swap(a, b);
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  cairo_save(cr);
  cairo_matrix_t m;
  cairo_matrix_init(&m, (b.x - a.x) / len, (b.y - a.y) / len, 0, 1, a.x, a.y - lift);
  cairo_transform(cr, &m);
  cg::TextOutlined(cr, text, cg::Font::SansBold, size, len / 2, 0, cg::pal::CreamLight, cg::pal::GreenDark,
                   1.2, cg::Align::Center);
  cairo_restore(cr);
}

void GatePiece(cairo_t* cr, const GateStyle& g, int rot, int piece, double ax, double ay, uint64_t seed) {
  const Corners c = CornersAt(ax, ay);
  const auto [s, e] = GateEdge(rot, c);
  if (g.kind == "fence") {
    const double H = g.fence.height;
    if (piece != 0) {
      Run(cr, g.fence, s, e, seed);
      return;
    }
    // a swinging gate of the fence's material between two stout posts
    const Color col = Lit(s, e) ? g.fence.main : cg::Darker(g.fence.main, 0.16);
    const Pt m1 = Lerp(s, e, 0.12), m2 = Lerp(s, e, 0.88);
    Band(cr, m1, m2, 2, H * 0.9, cg::WithAlpha(col, 1), 1.0, 0.35);
    for (int k = 0; k < 3; ++k) Band(cr, m1, m2, H * (0.12 + 0.34 * k), H * (0.12 + 0.34 * k) + 3, col, 0.9);
    cairo_move_to(cr, m1.x, m1.y - H * 0.12);
    cairo_line_to(cr, m2.x, m2.y - H * 0.8);
    cg::SetSource(cr, cg::Darker(col, 0.35));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    Post(cr, s, H + 8, 7, g.fence.accent);
    Post(cr, e, H + 8, 7, g.fence.accent);
    return;
  }
  const double PH = g.kind == "arch" ? 112 : 80;  // pillar height
  const Color pc = g.arch;
  if (piece != 0) {
    Run(cr, g.fence, s, e, seed);
    // a flower tub next to the pillar on the outer side
    const Pt at = Lerp(s, e, piece < 0 ? 0.72 : 0.28);
    const Pt tub{at.x, at.y + 10};
    GroundShadow(cr, tub.x + 2, tub.y + 1, 9, 4.5, 0.3);
    cairo_rectangle(cr, tub.x - 8, tub.y - 10, 16, 10);
    cg::FillOutlined(cr, cg::pal::Wood, cg::pal::WoodDark, 1);
    cg::Rng rng(seed);
    Crown(cr, tub.x, tub.y - 15, 10, 7, 5, cg::Rgb(0x5FA35A), rng, 1.0);
    for (int k = 0; k < 5; ++k) {
      cg::Circle(cr, tub.x + rng.Real(-7, 7), tub.y - 15 + rng.Real(-5, 3), 1.8);
      cg::SetSource(cr, k % 2 ? cg::pal::Pink : cg::pal::Gold);
      cairo_fill(cr);
    }
    return;
  }
  // the opening: two pillars and an arched board with the sign
  const bool sBack = s.y < e.y;  // draw the farther pillar first
  const Pt p1 = sBack ? s : e, p2 = sBack ? e : s;
  const double pw = g.kind == "arch" ? 16 : 12;
  Pillar(cr, p1, PH, pw, pc);
  const double bl = PH - 36, bh = PH - 8;
  cairo_move_to(cr, s.x, s.y - bl);
  cairo_line_to(cr, e.x, e.y - bl);
  cairo_line_to(cr, e.x, e.y - bh);
  const Pt mid = Lerp(s, e, 0.5);
  cairo_curve_to(cr, Lerp(s, e, 0.7).x, Lerp(s, e, 0.7).y - bh - 14, Lerp(s, e, 0.3).x,
                 Lerp(s, e, 0.3).y - bh - 14, s.x, s.y - bh);
  cairo_close_path(cr);
  cg::FillOutlined(cr, g.kind == "arch" ? cg::pal::Green : cg::pal::Wood,
                   g.kind == "arch" ? cg::pal::GreenDark : cg::pal::WoodDark, 1.3);
  BoardText(cr, s, e, bl + 9, g.sign,
            std::min(g.kind == "arch" ? 19.0 : 12.0, 52.0 / (0.7 * std::max<size_t>(1, g.sign.size()))));
  (void)mid;
  Pillar(cr, p2, PH, pw, pc);
  if (g.kind == "arch")  // pennants on the pillars
    for (Pt p : {p1, p2}) {
      cairo_move_to(cr, p.x, p.y - PH - 8);
      cairo_line_to(cr, p.x, p.y - PH - 26);
      cg::SetSource(cr, cg::pal::WoodDark);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      cairo_move_to(cr, p.x, p.y - PH - 26);
      cairo_line_to(cr, p.x + 13, p.y - PH - 22);
      cairo_line_to(cr, p.x, p.y - PH - 18);
      cairo_close_path(cr);
      cg::FillOutlined(cr, cg::pal::Red, cg::Darker(cg::pal::Red, 0.5), 0.8);
    }
}

GateStyle GateStyleOf(const Recipe& r) {
  GateStyle g;
  g.kind = r.Get("gate", "arch");
  g.fence = StyleOf(r);
  g.sign = r.Get("sign", "ZOO");
  for (auto& ch : g.sign)
    if (ch == '_') ch = ' ';
  g.arch = r.Col("pillar", cg::Rgb(0xE3C98D));
  return g;
}

}  // namespace

bool AddFencePictures(cg::ArchiveBuilder& ab, Def& d, std::string& error) {
  const FenceStyle st = StyleOf(d.art);
  if (st.height < 8 || st.height > 90) {
    error = "fence height out of range";
    return false;
  }
  const uint64_t seed = Seed(d.id);
  cg::Sheet sheet(kFenceW, kFenceH, 8, 8);
  for (int p = 0; p < 8; ++p)
    sheet.Draw(p, [&](cairo_t* cr) {
      const double ax = kFenceAX + (p == 6 ? 20 : p == 7 ? -20 : 0);
      for (auto& run : PieceRuns(p, CornersAt(ax, kFenceAY))) Run(cr, st, run.first, run.second, seed + p);
    });
  ab.AddImage(d.id, sheet);
  // icon: a short run of the fence
  cg::Sheet icon(64, 64, 1, 1);
  icon.Draw(0, [&](cairo_t* cr) {
    const double k = std::min(0.8, 40.0 / (st.height + 12));
    cairo_translate(cr, 32, 48);
    cairo_scale(cr, k, k);
    cg::DiamondPath(cr, 0, 0, 128 * 0.55, 64 * 0.55);
    cg::SetSource(cr, cg::WithAlpha(cg::Rgb(0x8DC964), 0.8));
    cairo_fill(cr);
    Run(cr, st, Pt{-30, -8}, Pt{30, 8}, seed);
  });
  ab.AddImage(d.id + "_icon", icon);
  // its gate: 4 sides x 3 pieces, same placement as the fence pieces
  GateStyle g;
  g.kind = "fence";
  g.fence = st;
  cg::Sheet gate(kFenceW, kFenceH, 12, 12);
  for (int p = 0; p < 12; ++p)
    gate.Draw(
        p, [&](cairo_t* cr) { GatePiece(cr, g, p / 3, p % 3 - 1, kFenceAX, kFenceAY + 10, seed + 100 + p); });
  ab.AddImage(d.id + "_gate", gate);
  d.Set("[FILE]", d.id);
  d.Set("[IMAGE TYPE]", "fence");
  d.Set("[IMAGE START]", "0");
  d.Set("[IMAGE COUNT]", "8");
  d.Set("[MOD X]", std::to_string(kFenceModX));
  d.Set("[MOD Y]", std::to_string(kFenceModY));
  d.Set("[ICON FILE]", d.id + "_icon");
  d.Set("[ICON IMAGE]", "0");
  d.Set("[GATE FILE]", d.id + "_gate");
  d.Set("[GATE IMAGE]", "0");
  return true;
}

bool AddGatePictures(cg::ArchiveBuilder& ab, Def& d, std::string& error) {
  const GateStyle g = GateStyleOf(d.art);
  const bool main = d.Has("[MAIN ENTRANCE]");
  if (g.kind != "arch" && g.kind != "wood") {
    error = "gate kind must be arch or wood";
    return false;
  }
  // Gate pieces: X = cell centre + modX - width, Y = cell centre + modY - height - 32.
  // The main entrance is drawn without offsets; other entrances get per-side
  // offsets (0,5) (64,5) (64,-26) (0,-26), so their pictures are wider and each
  // side's art sits where those offsets take it back to the fence line. Both
  // leave room around the cell corners so the pillars are never cut.
  const int W = main ? 192 : 224, H = main ? 192 : 224, modX = main ? 96 : 80, modY = main ? 74 : 100;
  const int offX[4] = {0, 64, 64, 0}, offY[4] = {5, 5, -26, -26};
  const uint64_t seed = Seed(d.id);
  cg::Sheet sheet(W, H, 12, 12);
  for (int p = 0; p < 12; ++p) {
    const int rot = p / 3;
    const double ax = W - modX - (main ? 0 : offX[rot]);
    const double ay = H + 32 - modY - (main ? 0 : offY[rot]);
    sheet.Draw(p, [&](cairo_t* cr) { GatePiece(cr, g, rot, p % 3 - 1, ax, ay, seed + p); });
  }
  ab.AddImage(d.id + "_gate", sheet);
  // The entrance's own picture: the whole gate, one pattern per side. It is the
  // buy-panel picture and the ghost shown on the map before buying, which the map
  // draws like a placed object (square picture: centred, raised by a quarter of
  // its height, plus the mods), so the gate is drawn where it will stand.
  const int P = 16 * ((2 * (150 + modX) + 15) / 16);
  const double gx = P / 2.0 - modX, gy = P * 3 / 4.0 - modY;
  cg::Sheet preview(P, P, 4, 4);
  for (int rot = 0; rot < 4; ++rot)
    preview.Draw(rot, [&](cairo_t* cr) {
      const double sx = (rot == 0 || rot == 2) ? 64 : -64, sy = 32;
      for (int k = -1; k <= 1; ++k)  // back to front
        GatePiece(cr, g, rot, k, gx + k * sx, gy + k * sy, seed + 3 * rot + k + 1);
    });
  ab.AddImage(d.id, preview);
  d.Set("[FILE]", d.id);
  d.Set("[IMAGE START]", "0");
  d.Set("[IMAGE COUNT]", "4");
  d.Set("[MOD X]", std::to_string(modX));
  d.Set("[MOD Y]", std::to_string(modY));
  d.Set("[GATE FILE]", d.id + "_gate");
  d.Set("[GATE IMAGE]", "0");
  return true;
}

// --- pathways ------------------------------------------------------------------

namespace {

// Arms N E S W and the filled diagonals NE SE SW NW of each of the 24 tiles.
struct PathShape {
  bool n, e, s, w, ne, se, sw, nw;
};
PathShape ShapeOf(int p) {
  PathShape x{};
  auto all = [&] { x.n = x.e = x.s = x.w = true; };
  switch (p) {
    case 0:
      x.n = x.s = true;
      break;
    case 1:
      x.e = x.w = true;
      break;
    case 2:
      all();
      x.se = x.nw = true;
      break;
    case 3:
      all();
      x.ne = x.sw = true;
      break;
    case 4:
    case 5:
    case 6:
    case 7:
      x.e = x.s = x.w = true;
      x.se = p == 5 || p == 7;
      x.sw = p == 6 || p == 7;
      break;
    case 8:
    case 9:
    case 10:
    case 11:
      x.n = x.s = x.w = true;
      x.nw = p == 9 || p == 11;
      x.sw = p == 10 || p == 11;
      break;
    case 12:
    case 13:
      x.s = x.w = true;
      x.sw = p == 13;
      break;
    case 14:
    case 15:
      x.n = x.w = true;
      x.nw = p == 15;
      break;
    case 16:
      all();
      break;
    case 17:
      all();
      x.se = true;
      break;
    case 18:
      all();
      x.sw = true;
      break;
    case 19:
      all();
      x.se = x.sw = true;
      break;
    case 20:
      all();
      x.sw = x.nw = true;
      break;
    case 21:
      all();
      x.se = x.sw = x.nw = true;
      break;
    case 22:
      all();
      x.ne = x.se = x.sw = true;
      break;
    default:
      all();
      x.ne = x.se = x.sw = x.nw = true;
      break;
  }
  return x;
}

struct PathStyle {
  std::string kind;  // gravel, brick, flag, cobble
  Color base, joint, edge;
};

const Iso kCell{64, 0, 1};
constexpr double kArm = 0.22;  // arm edges at u, v = kArm and 1 - kArm

void IsoQuad(cairo_t* cr, double u0, double v0, double u1, double v1) {
  cairo_move_to(cr, kCell.X(u0, v0), kCell.Y(u0, v0));
  cairo_line_to(cr, kCell.X(u1, v0), kCell.Y(u1, v0));
  cairo_line_to(cr, kCell.X(u1, v1), kCell.Y(u1, v1));
  cairo_line_to(cr, kCell.X(u0, v1), kCell.Y(u0, v1));
  cairo_close_path(cr);
}

void DrawPathTile(cairo_t* cr, const PathStyle& st, int pattern, uint64_t seed) {
  const PathShape x = ShapeOf(pattern);
  bool paved[3][3] = {};  // [iu][iv]
  paved[1][1] = true;
  paved[1][0] = x.n;
  paved[1][2] = x.s;
  paved[0][1] = x.w;
  paved[2][1] = x.e;
  paved[2][0] = x.ne;
  paved[2][2] = x.se;
  paved[0][2] = x.sw;
  paved[0][0] = x.nw;
  // sub-square bounds; outer ones reach past the tile edge so the hard clip
  // leaves full coverage right up to it
  const double lo[3] = {-0.1, kArm, 1 - kArm}, hi[3] = {kArm, 1 - kArm, 1.1};
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_move_to(cr, 64, 0);
  cairo_line_to(cr, 128, 32);
  cairo_line_to(cr, 64, 64);
  cairo_line_to(cr, 0, 32);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (paved[i][j]) IsoQuad(cr, lo[i], lo[j], hi[i], hi[j]);
  cairo_clip_preserve(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cg::SetSource(cr, st.base);
  cairo_fill(cr);
  cg::Rng rng(seed);
  // surface texture on a grid that lines up with the cell edges
  const int n = st.kind == "brick" ? 6 : st.kind == "flag" ? 3 : st.kind == "cobble" ? 5 : 0;
  if (n == 0) {  // gravel: dots
    for (int k = 0; k < 260; ++k) {
      const double u = rng.Real(-0.02, 1.02), v = rng.Real(-0.02, 1.02);
      Ellipse(cr, kCell.X(u, v), kCell.Y(u, v), rng.Real(0.6, 1.4), rng.Real(0.4, 0.8));
      cg::SetSource(cr,
                    cg::WithAlpha(rng.Int(2) ? cg::Lighter(st.base, 0.35) : st.joint, rng.Real(0.35, 0.8)));
      cairo_fill(cr);
    }
  } else {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const double u0 = double(i) / n, v0 = double(j) / n, g = st.kind == "cobble" ? 0.16 / n : 0.06 / n;
        const Color c = cg::Mix(st.base, rng.Int(2) ? cg::Lighter(st.base, 0.3) : cg::Darker(st.base, 0.15),
                                rng.Real(0, 0.6));
        if (st.kind == "cobble") {
          const double uc = u0 + 0.5 / n, vc = v0 + 0.5 / n;
          cairo_save(cr);
          cairo_translate(cr, kCell.X(uc, vc), kCell.Y(uc, vc));
          cairo_scale(cr, 1, 0.5);
          cg::Circle(cr, 0, 0, 64.0 * 1.414 / n / 2 * 0.82);
          cairo_restore(cr);
          cg::SetSource(cr, c);
          cairo_fill(cr);
        } else {
          IsoQuad(cr, u0 + g, v0 + g, u0 + 1.0 / n - g, v0 + 1.0 / n - g);
          cg::SetSource(cr, c);
          cairo_fill(cr);
        }
      }
    // joints: every grid line, the cell edges included (each neighbour draws half)
    if (st.kind != "cobble") {
      for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        cairo_move_to(cr, kCell.X(t, -0.1), kCell.Y(t, -0.1));
        cairo_line_to(cr, kCell.X(t, 1.1), kCell.Y(t, 1.1));
        cairo_move_to(cr, kCell.X(-0.1, t), kCell.Y(-0.1, t));
        cairo_line_to(cr, kCell.X(1.1, t), kCell.Y(1.1, t));
      }
      cg::SetSource(cr, cg::WithAlpha(st.joint, 0.8));
      cairo_set_line_width(cr, st.kind == "flag" ? 1.6 : 1.0);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
  // kerbs: between paved and unpaved sub-squares inside the tile
  cairo_save(cr);
  DiamondClip(cr);
  const double b[4] = {0, kArm, 1 - kArm, 1};
  auto seg = [&](double u0, double v0, double u1, double v1) {
    cairo_move_to(cr, kCell.X(u0, v0), kCell.Y(u0, v0));
    cairo_line_to(cr, kCell.X(u1, v1), kCell.Y(u1, v1));
  };
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (i < 2 && paved[i][j] != paved[i + 1][j]) seg(b[i + 1], b[j], b[i + 1], b[j + 1]);
      if (j < 2 && paved[i][j] != paved[i][j + 1]) seg(b[i], b[j + 1], b[i + 1], b[j + 1]);
    }
  cg::SetSource(cr, st.edge);
  cairo_set_line_width(cr, 2.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

bool AddPathPictures(cg::ArchiveBuilder& ab, Def& d, std::string& error) {
  PathStyle st;
  st.kind = d.art.Get("style", "gravel");
  if (st.kind != "gravel" && st.kind != "brick" && st.kind != "flag" && st.kind != "cobble") {
    error = "path style must be gravel, brick, flag or cobble";
    return false;
  }
  st.base = d.art.Col("base", cg::Rgb(0xE3C98D));
  st.joint = d.art.Col("joint", cg::Darker(st.base, 0.3));
  st.edge = d.art.Col("edge", cg::Darker(st.base, 0.45));
  const uint64_t seed = Seed(d.id);
  cg::Sheet sheet(128, 64, 24, 8);
  for (int p = 0; p < 24; ++p) sheet.Draw(p, [&](cairo_t* cr) { DrawPathTile(cr, st, p, seed + p); });
  ab.AddImage(d.id, sheet);
  d.Set("[FILE]", d.id);
  d.Set("[IMAGE START]", "0");
  d.Set("[IMAGE COUNT]", "1");
  d.Set("[MOD X]", "0");
  d.Set("[MOD Y]", "0");
  return true;
}

bool AddWaterPictures(cg::ArchiveBuilder& ab, Def& d, std::string&) {
  const Color deep = d.art.Col("base", cg::Rgb(0x3E9AD0));
  const uint64_t seed = Seed(d.id);
  cg::Sheet sheet(128, 64, 4, 4);
  for (int p = 0; p < 4; ++p)
    sheet.Draw(p, [&](cairo_t* cr) {
      cg::Rng rng(seed + p);
      DiamondClip(cr);
      cg::SetSource(cr, deep);
      cairo_paint(cr);
      // ripples and glints, kept inside the cell so any mix of tiles joins
      for (int k = 0; k < 5; ++k) {
        const double u = rng.Real(0.25, 0.75), v = rng.Real(0.25, 0.75);
        const double x = kCell.X(u, v), y = kCell.Y(u, v), w = rng.Real(6, 12);
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w / 2, y - 2.2, x + w / 2, y - 2.2, x + w, y);
        cg::SetSource(cr, cg::WithAlpha(cg::Lighter(deep, 0.55), 0.8));
        cairo_set_line_width(cr, 1.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      }
      for (int k = 0; k < 3; ++k) {
        const double u = rng.Real(0.2, 0.8), v = rng.Real(0.2, 0.8);
        Ellipse(cr, kCell.X(u, v), kCell.Y(u, v), 1.6, 0.8);
        cg::SetSource(cr, cg::WithAlpha(cg::pal::White, 0.8));
        cairo_fill(cr);
      }
      if (p == 3) {  // a water lily
        const double x = kCell.X(0.6, 0.45), y = kCell.Y(0.6, 0.45);
        Ellipse(cr, x, y, 7.5, 3.8);
        cg::FillOutlined(cr, cg::Rgb(0x6DAE4A), cg::Rgb(0x2F5E25), 0.8);
        cg::Circle(cr, x + 1, y - 1.5, 2.2);
        cg::FillOutlined(cr, cg::pal::Pink, cg::Darker(cg::pal::Pink, 0.4), 0.6);
      }
    });
  ab.AddImage(d.id, sheet);
  d.Set("[FILE]", d.id);
  d.Set("[IMAGE TYPE]", "water");
  d.Set("[IMAGE START]", "0");
  d.Set("[IMAGE COUNT]", "4");
  d.Set("[MOD X]", "0");
  d.Set("[MOD Y]", "0");
  return true;
}

}  // namespace world
