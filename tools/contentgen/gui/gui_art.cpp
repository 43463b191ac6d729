// faunora.asvf and objects/gui.asvf: windows, buttons, icons, markers, bubbles.
// Pattern layouts follow what the HUD and the panels ask for (see
// content/requirements/gui.txt for the sizes and counts the game relies on).
#include "gui_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "icons.h"

namespace gui {

using namespace cg;

namespace {

using State = ButtonState;

// Colours of the button families.
const Color kGreenBtn = Rgb(0x4E9A47);
const Color kWoodBtn = Rgb(0xB7793F);
const Color kCreamBtn = Rgb(0xF3E4BE);
const Color kRedBtn = Rgb(0xC8493F);
const Color kBlueBtn = Rgb(0x3F86B8);

// A square-ish button with a symbol centred on it.
void SymbolButton(cairo_t* cr, double w, double h, Color base, State st, Sym s, double symSize,
                  double radius = 8) {
  // The symbol is centred on the face and follows its dx/dy shift and grey flag; Up and Hover
  // raise it one extra pixel. Example: a 64x32 face with a 22 px symbol puts it at 21,5, or 21,4
  // when raised.
  FaceResult f = ButtonFace(cr, 0, 0, w, h, radius, base, st);
  const double lift = (st == State::Up || st == State::Hover) ? 1 : 0;
  DrawSymbol(cr, s, (w - symSize) / 2 + f.dx, (h - symSize) / 2 + f.dy - lift, symSize, f.grey);
}

// Draws one button group starting at pattern base, at the sheet's pattern size. Across this file
// bases are spaced four apart.
void Buttons(Sheet& sh, int base, Color c, Sym s, double symSize, double radius = 8) {
  DrawButtonStates(sh, base, [&](cairo_t* cr, State st) {
    SymbolButton(cr, sh.PatternWidth(), sh.PatternHeight(), c, st, s, symSize, radius);
  });
}

// Button with two symbols side by side (e.g. keeper + plus).
void Buttons2(Sheet& sh, int base, Color c, Sym a, Sym b, double size) {
  DrawButtonStates(sh, base, [&](cairo_t* cr, State st) {
    const double w = sh.PatternWidth(), h = sh.PatternHeight();
    FaceResult f = ButtonFace(cr, 0, 0, w, h, 7, c, st);
    // The first symbol ends 2 px past the middle, so the second (0.8 of the size, 0.15 of the size
    // lower) overlaps it slightly. Size 26 on a 64-wide face: the first spans 8..34, the second
    // starts at 32 and is 20.8 across.
    DrawSymbol(cr, a, w / 2 - size + 2 + f.dx, (h - size) / 2 + f.dy - 1, size, f.grey);
    DrawSymbol(cr, b, w / 2 + f.dx, (h - size) / 2 + f.dy - 1 + size * 0.15, size * 0.8, f.grey);
  });
}

// The path is built under a translate and rotate and then restored before filling. The path keeps
// its rotated device-space shape, so the fill uses the original source state. At angle 0 the tip
// points up; M_PI points down and M_PI/2 points right.
void Triangle(cairo_t* cr, double cx, double cy, double size, double angle, Color c, bool grey) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, -size * 0.55);
  cairo_line_to(cr, size * 0.55, size * 0.4);
  cairo_line_to(cr, -size * 0.55, size * 0.4);
  cairo_close_path(cr);
  cairo_restore(cr);
  // A greyed triangle also swaps the ink outline for a fixed grey.
  FillOutlined(cr, grey ? Greyed(c) : c, grey ? Rgb(0x6A6862) : pal::Ink, 1.2);
}

void ArrowButtons(Sheet& sh, int base, double angle, Color c, double size, Color arrow = pal::CreamLight) {
  DrawButtonStates(sh, base, [&](cairo_t* cr, State st) {
    const double w = sh.PatternWidth(), h = sh.PatternHeight();
    // Corner radius is 30% of the shorter side, so 16x16 arrows get 4.8 and the 14x79 strip gets
    // 4.2.
    FaceResult f = ButtonFace(cr, 0, 0, w, h, std::min(w, h) * 0.3, c, st);
    Triangle(cr, w / 2 + f.dx, h / 2 + f.dy - 0.5, size, angle, arrow, f.grey);
  });
}

// Fills unused patterns with a neutral, clearly blank button so a wrong index shows.
void BlankButtons(Sheet& sh, int from, int to) {
  // from is inclusive and to exclusive, in steps of four: (112, 124) fills the groups at 112, 116
  // and 120.
  for (int i = from; i < to; i += 4)
    DrawButtonStates(sh, i, [&](cairo_t* cr, State st) {
      ButtonFace(cr, 0, 0, sh.PatternWidth(), sh.PatternHeight(), 7, kCreamBtn, st);
    });
}

}  // namespace

// Dark enough for the cream text of skin 7 (and the light blue of skin 2); the wells also carry
// the red text of skin 3 (name input, keeper highlight) and the orange of skin 1.
const Color kNightTop = Rgb(0x2A3B22), kNightBottom = Rgb(0x1E2B18);
const Color kWell = Rgb(0x1B2816), kWellDeep = Rgb(0x141E10);

void DarkPanel(cairo_t* cr, double x, double y, double w, double h, double radius, double frame) {
  // Layers from back to front: shadow, gradient frame, white rim two pixels inside it, then the
  // dark field inset by frame, then a faint wood rim inside the field.
  Shadow(cr, x, y, w, h, radius, 4, 0.3);
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
  FillOutlinedGradient(cr, y, h, pal::GreenLight, pal::Green, pal::GreenDark, 1.5);
  // light rim on the lit (top-left) side of the frame
  RoundedRect(cr, x + 2.5, y + 2.5, w - 5, h - 5, radius - 2);
  SetSource(cr, WithAlpha(pal::White, 0.25));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The inner radius shrinks with the frame width but never drops below 2. Radius 16 with frame 9
  // gives 10.6; radius 10 with frame 4 gives 7.6.
  const double ir = std::max(2.0, radius - frame * 0.6);
  RoundedRect(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, ir);
  FillOutlinedGradient(cr, y + frame, h - 2 * frame, kNightTop, kNightBottom, pal::GreenDark, 1.2);
  // a faint wooden inner rim keeps the warm accent of the frames
  RoundedRect(cr, x + frame + 2.5, y + frame + 2.5, w - 2 * frame - 5, h - 2 * frame - 5,
              std::max(2.0, ir - 2));
  SetSource(cr, WithAlpha(pal::WoodLight, 0.3));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The recess is filled and outlined first. A shadow is then painted down from the top edge under a
// clip one pixel inside the outline, so it never covers the outline.
void DarkWell(cairo_t* cr, double x, double y, double w, double h, double radius, Color fill) {
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
  FillOutlined(cr, fill, WithAlpha(pal::Ink, 0.8), 1.0);
  cairo_save(cr);
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, radius);
  cairo_clip(cr);
  // The shadow is at most 5 px tall and never more than half the well: a 22-high well gets 5, an
  // 8-high one 4.
  VerticalGradient(cr, y, std::min(5.0, h / 2), Color{0, 0, 0, 0.35}, Color{0, 0, 0, 0});
  cairo_paint(cr);
  cairo_restore(cr);
  // light catches the lower edge of the recess
  cairo_move_to(cr, x + radius, y + h - 1.2);
  cairo_line_to(cr, x + w - radius, y + h - 1.2);
  SetSource(cr, WithAlpha(pal::CreamLight, 0.22));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The panel starts at 2,2 and is 8 px smaller than the canvas, which leaves 6 px at the right and
// bottom for its shadow. seed only reaches WoodBar, through the title plank.
void DrawWindow(cairo_t* cr, double w, double h, bool title, uint64_t seed) {
  DarkPanel(cr, 2, 2, w - 8, h - 8, 16, 9);
  if (title) {
    WoodBar(cr, 14, 10, w - 32, 20, 7, seed);
    // leaf ornaments at the ends of the title plank
    for (int side = 0; side < 2; ++side) {
      // The leaves sit 8 px left of these anchors, at 14 and w-38, each 17 px across, straddling
      // the plank ends.
      const double x = side ? w - 30 : 22;
      DrawSymbol(cr, Sym::Leaf, x - 8, 11, 17);
    }
  }
  // a few vines in the lower corners keep the frames friendly
  for (int side = 0; side < 2; ++side) {
    const double x = side ? w - 22 : 14;
    DrawSymbol(cr, Sym::Leaf, x - 6, h - 26, 14);
  }
}

namespace {

// Each window is a single-pattern sheet exactly the window's size, stored under key.
void AddWindow(ArchiveBuilder& ar, const std::string& key, int w, int h, bool title, uint64_t seed) {
  Sheet sh(w, h, 1);
  sh.Draw(0, [&](cairo_t* cr) { DrawWindow(cr, w, h, title, seed); });
  ar.AddImage(key, sh);
}

// --- gui_icons_20x20 ------------------------------------------------------

const Sym kIcons20[53] = {
    Sym::Paw,        Sym::Coin,      Sym::Cells,    Sym::Drop,     Sym::Fence,    Sym::Bowl,      Sym::Tag,
    Sym::Shapes,     Sym::Coin,      Sym::Range,    Sym::Bolt,     Sym::Leaf,     Sym::Coin,      Sym::Star,
    Sym::Question,   Sym::Male,      Sym::Broom,    Sym::Question, Sym::Question, Sym::Paw,       Sym::Heart,
    Sym::Smile,      Sym::Hourglass, Sym::Bowl,     Sym::Tree,     Sym::Hearts,   Sym::Question,  Sym::Star,
    Sym::Burger,     Sym::Cup,       Sym::Gift,     Sym::Toilet,   Sym::Flower,   Sym::Sparkle,   Sym::Eye,
    Sym::Binoculars, Sym::Tag,       Sym::Globe,    Sym::Cells,    Sym::Drop,     Sym::Bowl,      Sym::Broom,
    Sym::Question,   Sym::Question,  Sym::Question, Sym::Question, Sym::Question, Sym::Megaphone, Sym::Coin,
    Sym::ChartUp,    Sym::Star,      Sym::Female,   Sym::Sprout,
};

// The switch is checked first. The table is read only for the default case, so table entries at
// the overridden indices never reach the sheet.
void Icons20(ArchiveBuilder& ar) {
  Sheet sh(20, 20, 53, 10);
  for (int i = 0; i < 53; ++i)
    sh.Draw(i, [&](cairo_t* cr) {
      switch (i) {
        // Composite icons: a full-size base symbol with a smaller symbol overlapping one corner.
        case 8:  // object price: coin with a little tag
          DrawSymbol(cr, Sym::Coin, 0, 2, 18);
          DrawSymbol(cr, Sym::Tag, 8, 0, 12);
          break;
        case 12:  // habitat item price: coin with a leaf
          DrawSymbol(cr, Sym::Coin, 0, 2, 18);
          DrawSymbol(cr, Sym::Leaf, 9, 0, 11);
          break;
        case 19:  // species with sex: paw with both signs
          DrawSymbol(cr, Sym::Paw, 0, 2, 17);
          DrawSymbol(cr, Sym::Male, 10, 0, 10);
          DrawSymbol(cr, Sym::Female, 10, 10, 10);
          break;
        case 27:  // guest points: star on a coin
          DrawSymbol(cr, Sym::Coin, 0, 0, 20);
          DrawSymbol(cr, Sym::Star, 5, 5, 10);
          break;
        case 36:  // cage name: fence with a tag
          DrawSymbol(cr, Sym::Fence, 0, 0, 18);
          DrawSymbol(cr, Sym::Tag, 8, 9, 12);
          break;
        case 38:  // cage size
          DrawSymbol(cr, Sym::Cells, 0, 0, 20);
          break;
        case 40:  // food with next-feed threshold
          DrawSymbol(cr, Sym::Bowl, 0, 1, 20);
          break;
        // The only icon drawn as a plain shape rather than a symbol.
        case 50:  // efficiency unit: a filled pip
          RoundedRect(cr, 4, 3, 12, 14, 3);
          FillOutlined(cr, pal::Leaf, pal::GreenDark, 1.0);
          break;
        case 14:
        case 17:
        case 18:
        case 26:
        case 42:
        case 43:
        case 44:
        case 45:
        // Each of these indices gets the same faint dot instead of a symbol.
        case 46:  // not used by the game: a faint dot keeps the grid readable
          Circle(cr, 10, 10, 3);
          SetSource(cr, WithAlpha(pal::Grey, 0.5));
          cairo_fill(cr);
          break;
        default:
          DrawSymbol(cr, kIcons20[i], 0, 0, 20);
      }
    });
  ar.AddImage("gui_icons_20x20", sh);
}

// --- hud_64x64: main buttons and category columns -------------------------

struct HudButton {
  // base is the first of the button's patterns. b set to None gives a single large symbol. When a
  // is Cross, b is the object drawn under the cross instead of a corner symbol.
  int base;
  Sym a, b;  // b = small corner symbol or None
  Color color;
};

void Hud64(ArchiveBuilder& ar) {
  // 140 patterns make 35 groups of four: the 32 listed buttons plus the three blank groups at
  // 112..120.
  Sheet sh(64, 64, 140, 12);
  const Color main = kGreenBtn, cat = kWoodBtn, stat = kBlueBtn;
  const std::vector<HudButton> buttons = {
      {0, Sym::Menu, Sym::None, main},       {4, Sym::Hammer, Sym::None, main},
      {8, Sym::Paw, Sym::None, main},        {12, Sym::Building, Sym::None, main},
      {16, Sym::Keeper, Sym::None, main},    {20, Sym::Bulldozer, Sym::None, main},
      {24, Sym::Megaphone, Sym::None, main}, {28, Sym::Chart, Sym::None, main},
      {32, Sym::Scroll, Sym::None, main},    {36, Sym::Person, Sym::Chart, stat},
      {40, Sym::Shop, Sym::Chart, stat},     {44, Sym::Cage, Sym::Chart, stat},
      {48, Sym::Wallet, Sym::Chart, stat},   {52, Sym::CoinOut, Sym::Paw, stat},
      {56, Sym::CoinOut, Sym::Person, stat}, {60, Sym::CoinIn, Sym::None, stat},
      {64, Sym::Fence, Sym::None, cat},      {68, Sym::Tree, Sym::None, cat},
      {72, Sym::Meat, Sym::None, cat},       {76, Sym::House, Sym::None, cat},
      {80, Sym::Ball, Sym::None, cat},       {84, Sym::Waves, Sym::None, cat},
      {88, Sym::Cross, Sym::Building, cat},  {92, Sym::Shrink, Sym::None, cat},
      {96, Sym::Path, Sym::None, cat},       {100, Sym::Shop, Sym::None, cat},
      {104, Sym::Statue, Sym::Flower, cat},  {108, Sym::Tools, Sym::None, cat},
      {124, Sym::Burger, Sym::Chart, stat},  {128, Sym::Cup, Sym::Chart, stat},
      {132, Sym::Gift, Sym::Chart, stat},    {136, Sym::Toilet, Sym::Chart, stat},
  };
  for (const HudButton& hb : buttons) {
    DrawButtonStates(sh, hb.base, [&](cairo_t* cr, State st) {
      FaceResult f = ButtonFace(cr, 0, 0, 64, 64, 12, hb.color, st);
      const double lift = (st == State::Up || st == State::Hover) ? 1 : 0;
      // The object is drawn first at 40 px and the cross over its lower right at 30 px; return
      // skips the corner-badge layout below.
      if (hb.a == Sym::Cross) {  // discard objects: the object with a red cross over it
        DrawSymbol(cr, hb.b, 12 + f.dx, 10 + f.dy - lift, 40, f.grey);
        DrawSymbol(cr, Sym::Cross, 26 + f.dx, 26 + f.dy - lift, 30, f.grey);
        return;
      }
      if (hb.b == Sym::None) {
        // A 42 px symbol at 11,10 leaves an 11 px margin on each side of the 64 px face.
        DrawSymbol(cr, hb.a, 11 + f.dx, 10 + f.dy - lift, 42, f.grey);
      } else {
        DrawSymbol(cr, hb.a, 7 + f.dx, 7 + f.dy - lift, 38, f.grey);
        // The corner badge is a cream disc centred at 45,45 (spanning 32..58). The 20 px symbol at
        // 35,35 is centred on it, and the main symbol shrinks to 38 px to make room.
        Circle(cr, 45 + f.dx, 45 + f.dy - lift, 13);
        FillOutlined(cr, f.grey ? Greyed(pal::CreamLight) : pal::CreamLight, pal::InkSoft, 1.0);
        DrawSymbol(cr, hb.b, 35 + f.dx, 35 + f.dy - lift, 20, f.grey);
      }
    });
  }
  BlankButtons(sh, 112, 124);
  ar.AddImage("hud_64x64", sh);
}

// --- HUD bars -------------------------------------------------------------

void HudTop(ArchiveBuilder& ar) {
  // The outline is stepped: full width down to y 44, stepping in at x 572 down to 110, then the
  // narrow left part down to 120 with a curved corner at each step.
  Sheet sh(765, 120, 1);
  sh.Draw(0, [&](cairo_t* cr) {
    // Body: full height under the play and speed buttons, a tall middle for the
    // toggles, a short strip for the displays on the right.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 760, 0);
    cairo_line_to(cr, 760, 44);
    cairo_curve_to(cr, 760, 54, 754, 56, 744, 56);
    cairo_line_to(cr, 585, 56);
    cairo_curve_to(cr, 575, 56, 572, 60, 572, 68);
    cairo_line_to(cr, 572, 96);
    cairo_curve_to(cr, 572, 106, 566, 110, 556, 110);
    cairo_line_to(cr, 150, 110);
    cairo_curve_to(cr, 138, 110, 132, 114, 130, 120);
    cairo_line_to(cr, 0, 120);
    cairo_close_path(cr);
    // This outline is filled at 25% black. The body below follows it 2 px short on the right and
    // bottom edges, so the dark fill shows as an edge there.
    cairo_save(cr);
    cairo_translate(cr, 2, 2);
    SetSource(cr, Color{0, 0, 0, 0.25});
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 758, 0);
    cairo_line_to(cr, 758, 42);
    cairo_curve_to(cr, 758, 52, 752, 54, 742, 54);
    cairo_line_to(cr, 583, 54);
    cairo_curve_to(cr, 573, 54, 570, 58, 570, 66);
    cairo_line_to(cr, 570, 94);
    cairo_curve_to(cr, 570, 104, 564, 108, 554, 108);
    cairo_line_to(cr, 148, 108);
    cairo_curve_to(cr, 136, 108, 130, 112, 128, 120);
    cairo_line_to(cr, 0, 120);
    cairo_close_path(cr);
    FillOutlinedGradient(cr, 0, 120, pal::GreenLight, pal::Green, pal::GreenDark, 1.5);
    // wood plank behind the play and speed buttons
    WoodBar(cr, 2, 1, 124, 86, 10, 11);
    // display wells: four columns of two
    const double xs[4] = {181, 321, 461, 601};
    // Column c shows syms[2c] in its top row and syms[2c+1] in its bottom row.
    const Sym syms[8] = {Sym::Calendar, Sym::Clock,  Sym::Coin, Sym::Star,
                         Sym::Cage,     Sym::Person, Sym::Paw,  Sym::Binoculars};
    for (int c = 0; c < 4; ++c) {
      DarkWell(cr, xs[c], 5, 136, 44, 6);
      // The divider at 27.5 splits each 44-high well into two rows; the symbols sit at y 8 and 29.
      cairo_move_to(cr, xs[c] + 4, 27.5);
      cairo_line_to(cr, xs[c] + 132, 27.5);
      SetSource(cr, WithAlpha(pal::CreamDark, 0.25));
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      DrawSymbol(cr, syms[c * 2], xs[c] + 3, 8, 18);
      DrawSymbol(cr, syms[c * 2 + 1], xs[c] + 3, 29, 18);
    }
    // wood strip behind the seven toggles
    WoodBar(cr, 170, 53, 394, 50, 10, 12);
    // the two groups (bubbles/points, overlays) and the rescue button get sockets
    const double gx[3][2] = {{174, 327}, {342, 494}, {510, 560}};
    for (auto& g : gx) {
      RoundedRect(cr, g[0], 55, g[1] - g[0], 46, 8);
      SetSource(cr, WithAlpha(pal::WoodDark, 0.35));
      cairo_fill(cr);
    }
    // green rim on the lit side
    cairo_move_to(cr, 0, 1.5);
    cairo_line_to(cr, 756, 1.5);
    SetSource(cr, WithAlpha(pal::White, 0.3));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  });
  ar.AddImage("hud_765x120", sh);
}

void HudLeft(ArchiveBuilder& ar) {
  // The body is 74 px wide with a rounded bottom-right corner; anything drawn past x 100 falls
  // outside the sheet.
  Sheet sh(100, 643, 1);
  sh.Draw(0, [&](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 128, 0);  // joins the top bar's corner
    cairo_line_to(cr, 74, 0);
    cairo_line_to(cr, 74, 620);
    cairo_curve_to(cr, 74, 634, 66, 641, 52, 641);
    cairo_line_to(cr, 0, 641);
    cairo_close_path(cr);
    FillOutlinedGradient(cr, 0, 643, pal::Green, pal::GreenDark, pal::GreenDark, 1.5);
    // a wooden socket behind each of the nine main buttons (70 px apart, from y = -2)
    for (int i = 0; i < 9; ++i) {
      // Sockets are 68 tall at a 70 px pitch starting at y -4, so the first is cut off at the top
      // and the ninth ends at 624.
      RoundedRect(cr, 0, -4 + 70 * i, 70, 68, 12);
      SetSource(cr, WithAlpha(pal::Ink, 0.25));
      cairo_fill(cr);
    }
    // The strip runs down the body's right edge (x 66..74) to where the corner curve begins.
    WoodBar(cr, 66, 0, 8, 620, 3, 13);
  });
  ar.AddImage("hud_100x643", sh);
}

// --- markers and overlays ------------------------------------------------

void DiamondFill(cairo_t* cr, Color fill, Color rim, double inset = 2) {
  // The diamond is centred in the 128x64 cell and shrunk by inset. inset 2 gives 124x62; inset 0
  // fills the cell.
  DiamondPath(cr, 64, 32, 128 - inset * 2, 64 - inset);
  SetSource(cr, fill);
  cairo_fill_preserve(cr);
  SetSource(cr, rim);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Pattern 0 is a green diamond, 1 a red one with a white X, 2 one with hazard stripes.
void Markers(ArchiveBuilder& ar) {
  Sheet sh(128, 64, 3, 3);
  sh.Draw(0, [&](cairo_t* cr) { DiamondFill(cr, Rgb(0x7BD36A, 0.45), Rgb(0xE9FFE0, 0.95)); });
  sh.Draw(1, [&](cairo_t* cr) {
    DiamondFill(cr, Rgb(0xE0483C, 0.5), Rgb(0xFFD9D2, 0.95));
    cairo_move_to(cr, 50, 25);
    cairo_line_to(cr, 78, 39);
    cairo_move_to(cr, 78, 25);
    cairo_line_to(cr, 50, 39);
    SetSource(cr, Rgb(0xFFFFFF, 0.9));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  });
  sh.Draw(2, [&](cairo_t* cr) {  // bulldozer: hazard stripes inside the diamond
    cairo_save(cr);
    DiamondPath(cr, 64, 32, 124, 62);
    cairo_clip(cr);
    SetSource(cr, Rgb(0xF2C12E, 0.55));
    cairo_paint(cr);
    // Parallelograms 8 px wide every 16 px. i from -8 to 11 spans x -128..216, so the slanted
    // stripes cover the whole cell before the clip trims them to the diamond.
    for (int i = -8; i < 12; ++i) {
      cairo_move_to(cr, i * 16, 64);
      cairo_line_to(cr, i * 16 + 32, 0);
      cairo_line_to(cr, i * 16 + 40, 0);
      cairo_line_to(cr, i * 16 + 8, 64);
      cairo_close_path(cr);
    }
    SetSource(cr, Rgb(0x2A2620, 0.5));
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline is drawn after the clip is restored, so it is not cut off.
    DiamondPath(cr, 64, 32, 124, 62);
    SetSource(cr, Rgb(0xF2C12E, 0.95));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  ar.AddImage("marker_128x64", sh);
}

// --- need bubbles --------------------------------------------------------

// Good / warning / bad colours of the need badges.
const Color kGood = Rgb(0x4FA84A), kWarn = Rgb(0xE8A22F), kBad = Rgb(0xD6423A);

void NeedBadge(Sheet& sh, int i, Sym s, Color ring) {
  // The badge takes the pattern's full width from its top-left corner.
  sh.Draw(i, [&](cairo_t* cr) { DrawBadge(cr, s, 0, 0, sh.PatternWidth(), ring); });
}

void NeedsAnimal(ArchiveBuilder& ar) {
  // Layout in rows of eight: good rings at 0..7, bad at 8..15, warning at 16..23, then the three
  // single badges at 24..26. Smile becomes Frown in the bad and warning rows.
  Sheet sh(20, 20, 27, 9);
  const Sym slot[8] = {Sym::Heart, Sym::Smile,  Sym::Hourglass, Sym::Bowl,
                       Sym::Tree,  Sym::Hearts, Sym::None,      Sym::Sprout};
  for (int k = 0; k < 8; ++k) {
    // Slot 6 has no need, so patterns 6, 14 and 22 are left for the placeholder dots below.
    if (slot[k] == Sym::None) continue;
    NeedBadge(sh, k, slot[k], kGood);
    NeedBadge(sh, 16 + k, slot[k] == Sym::Smile ? Sym::Frown : slot[k], kWarn);
    NeedBadge(sh, 8 + k, slot[k] == Sym::Smile ? Sym::Frown : slot[k], kBad);
  }
  // 24: rehabilitation not possible: sprout, greyed, crossed
  sh.Draw(24, [&](cairo_t* cr) {
    // The true argument draws the sprout greyed, and a red slash runs corner to corner over it.
    DrawBadge(cr, Sym::Sprout, 0, 0, 20, pal::Grey, true);
    cairo_move_to(cr, 4, 16);
    cairo_line_to(cr, 16, 4);
    SetSource(cr, kBad);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  });
  NeedBadge(sh, 25, Sym::Male, pal::Sky);
  NeedBadge(sh, 26, Sym::Female, pal::Pink);
  for (int i : {6, 14, 22})
    sh.Draw(i, [&](cairo_t* cr) {
      Circle(cr, 10, 10, 3);
      SetSource(cr, WithAlpha(pal::Grey, 0.5));
      cairo_fill(cr);
    });
  ar.AddImage("gui_needs_animal", sh);
}

void NeedsVisitor(ArchiveBuilder& ar) {
  // Rows of seven: good at 0..5, bad at 7..12, warning at 14..19. Patterns 6 and 13 get the dots,
  // so the bad and warning rows keep the same order as the good row.
  Sheet sh(20, 20, 20, 7);
  const Sym slot[6] = {Sym::Burger, Sym::Cup, Sym::Gift, Sym::Toilet, Sym::Flower, Sym::Sparkle};
  for (int k = 0; k < 6; ++k) {
    NeedBadge(sh, k, slot[k], kGood);
    NeedBadge(sh, 7 + k, slot[k], kBad);
    NeedBadge(sh, 14 + k, slot[k], kWarn);
  }
  for (int i : {6, 13})
    sh.Draw(i, [&](cairo_t* cr) {
      Circle(cr, 10, 10, 3);
      SetSource(cr, WithAlpha(pal::Grey, 0.5));
      cairo_fill(cr);
    });
  ar.AddImage("gui_needs_visitor", sh);
}

// A speech bubble whose tail leaves the body at baseX and points down to tipX.
// The game puts an animal's bubble with its left edge over the animal's
// middle (the tail points down-left at it) and a guest's centred over the guest.
void Bubble(ArchiveBuilder& ar, const std::string& key, int w, int h, int bodyH, double baseX, double tipX) {
  Sheet sh(w, h, 1);
  sh.Draw(0, [&](cairo_t* cr) {
    // The body is bodyH tall; the tail is a triangle with an 18 px base centred at baseX, reaching
    // down to tipX at the bottom.
    RoundedRect(cr, 1.5, 1.5, w - 3, bodyH - 3, 12);
    cairo_move_to(cr, baseX - 9, bodyH - 2);
    cairo_line_to(cr, tipX, h - 1.5);
    cairo_line_to(cr, baseX + 9, bodyH - 2);
    cairo_close_path(cr);
    // With the winding rule the body and tail fill as one shape. Each subpath is still outlined,
    // though, which leaves the body's bottom edge visible across the tail base.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillOutlined(cr, pal::White, pal::InkSoft, 1.2);
    // clean up the seam between body and tail
    cairo_rectangle(cr, baseX - 8, bodyH - 4, 16, 3);
    SetSource(cr, pal::White);
    cairo_fill(cr);
  });
  ar.AddImage(key, sh);
}

// --- buttons ---------------------------------------------------------------

void SmallButtons(ArchiveBuilder& ar) {
  {  // yes/OK and no/back
    // Check at group 0, cross at group 4.
    Sheet sh(64, 32, 8, 4);
    Buttons(sh, 0, kGreenBtn, Sym::Check, 22);
    Buttons(sh, 4, kRedBtn, Sym::Cross, 20);
    ar.AddImage("btn_64x32", sh);
  }
  {  // spin arrows
    Sheet sh(16, 16, 8, 4);
    // Angle 0 gives the up arrow at 0 and M_PI the down arrow at 4.
    ArrowButtons(sh, 0, 0, kWoodBtn, 9);
    ArrowButtons(sh, 4, M_PI, kWoodBtn, 9);
    ar.AddImage("btn_16x16", sh);
  }
  {  // select background of the buy lists
    Sheet sh(128, 128, 4, 4);
    DrawButtonStates(sh, 0, [&](cairo_t* cr, State st) {
      // The Pressed state marks the chosen item. It gets a pale green base and a ring, but is
      // drawn with an Up face so it does not look sunk.
      const Color base = st == State::Pressed ? Rgb(0xCFE8B8) : kCreamBtn;
      FaceResult f = ButtonFace(cr, 0, 0, 128, 128, 14, base, st == State::Pressed ? State::Up : st);
      (void)f;
      if (st == State::Pressed) {  // chosen item: green ring
        RoundedRect(cr, 3, 3, 122, 120, 12);
        SetSource(cr, pal::Green);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
      }
    });
    ar.AddImage("btn_selectbg_128x128", sh);
  }
  {  // species strip scroll right / left
    Sheet sh(14, 79, 8, 8);
    // M_PI/2 points right and -M_PI/2 left, which matches the order in the comment above.
    ArrowButtons(sh, 0, M_PI / 2, kWoodBtn, 10);
    ArrowButtons(sh, 4, -M_PI / 2, kWoodBtn, 10);
    ar.AddImage("gui_buttons_14x79", sh);
  }
  {  // list up / down
    Sheet sh(151, 20, 8, 4);
    for (int g = 0; g < 2; ++g)
      DrawButtonStates(sh, g * 4, [&](cairo_t* cr, State st) {
        FaceResult f = ButtonFace(cr, 0, 0, 151, 20, 8, kWoodBtn, st);
        for (int k = -1; k <= 1; ++k)
          Triangle(cr, 75.5 + k * 22 + f.dx, 9.5 + f.dy, 10, g ? M_PI : 0, pal::CreamLight, f.grey);
      });
    ar.AddImage("gui_buttons_151x20", sh);
  }
  {  // 32x32 item buttons
    // Groups: book 0, male 4, female 8, blanks 12..24, rotate 28, move 32.
    Sheet sh(32, 32, 36, 12);
    Buttons(sh, 0, kBlueBtn, Sym::Book, 24, 7);
    Buttons(sh, 4, Rgb(0x6FA8D6), Sym::Male, 24, 7);
    Buttons(sh, 8, Rgb(0xE7A2BE), Sym::Female, 24, 7);
    BlankButtons(sh, 12, 28);
    Buttons(sh, 28, kCreamBtn, Sym::Rotate, 24, 7);
    Buttons(sh, 32, kCreamBtn, Sym::Move, 24, 7);
    ar.AddImage("gui_buttons_32x32", sh);
  }
  {  // animal page
    Sheet sh(32, 32, 24, 12);
    // The start and stop buttons share the sprout and differ in the small play or stop symbol at
    // the lower right and in the face colour.
    DrawButtonStates(sh, 0, [&](cairo_t* cr, State st) {  // rehab start: sprout + play
      FaceResult f = ButtonFace(cr, 0, 0, 32, 32, 7, kGreenBtn, st);
      DrawSymbol(cr, Sym::Sprout, 3 + f.dx, 3 + f.dy, 22, f.grey);
      DrawSymbol(cr, Sym::Play, 16 + f.dx, 16 + f.dy, 13, f.grey);
    });
    Buttons(sh, 4, kCreamBtn, Sym::Move, 24, 7);
    Buttons(sh, 8, Rgb(0xE9C04A), Sym::Sell, 24, 7);
    Buttons(sh, 12, kCreamBtn, Sym::Pill, 24, 7);
    DrawButtonStates(sh, 16, [&](cairo_t* cr, State st) {  // rehab stop
      FaceResult f = ButtonFace(cr, 0, 0, 32, 32, 7, kRedBtn, st);
      DrawSymbol(cr, Sym::Sprout, 3 + f.dx, 3 + f.dy, 22, f.grey);
      DrawSymbol(cr, Sym::Stop, 16 + f.dx, 16 + f.dy, 13, f.grey);
    });
    Buttons(sh, 20, kGreenBtn, Sym::Release, 24, 7);
    ar.AddImage("gui_buttons_32x32_panel", sh);
  }
  {  // speeds
    Sheet sh(36, 27, 12, 4);
    for (int g = 0; g < 3; ++g)
      DrawButtonStates(sh, g * 4, [&](cairo_t* cr, State st) {
        FaceResult f = ButtonFace(cr, 0, 0, 36, 27, 7, kGreenBtn, st);
        const int n = g + 1;
        // The group of g+1 arrows is centred on x 18: three arrows give x0 = 10 and arrows at 10,
        // 18 and 26.
        const double step = 8, x0 = 18 - (n - 1) * step / 2;
        for (int k = 0; k < n; ++k)
          Triangle(cr, x0 + k * step + f.dx, 13 + f.dy, 12, M_PI / 2, pal::Gold, f.grey);
      });
    ar.AddImage("gui_buttons_36x27", sh);
  }
  {  // check boxes: 0-3 checked, 4-7 unchecked
    Sheet sh(40, 40, 8, 4);
    for (int g = 0; g < 2; ++g)
      DrawButtonStates(sh, g * 4, [&](cairo_t* cr, State st) {
        FaceResult f = ButtonFace(cr, 0, 0, 40, 40, 8, kWoodBtn, st);
        // Both groups draw the empty box; only group 0 adds the check over it.
        Inset(cr, 8 + f.dx, 7 + f.dy, 24, 24, 4);
        if (g == 0) DrawSymbol(cr, Sym::Check, 7 + f.dx, 5 + f.dy, 27, f.grey);
      });
    ar.AddImage("gui_buttons_40x40", sh);
  }
  {  // top toggles
    Sheet sh(44, 44, 28, 8);
    Buttons(sh, 0, kCreamBtn, Sym::Bubble, 32, 10);
    Buttons(sh, 4, kCreamBtn, Sym::PersonBubble, 32, 10);
    Buttons(sh, 8, kCreamBtn, Sym::Shop, 32, 10);
    Buttons(sh, 12, kCreamBtn, Sym::Flower, 32, 10);
    // The coin is drawn at 30 px where the other toggles use 32.
    Buttons(sh, 16, kCreamBtn, Sym::Coin, 30, 10);
    Buttons(sh, 20, kCreamBtn, Sym::Cage, 32, 10);
    Buttons(sh, 24, Rgb(0xF0B0A8), Sym::Lifebuoy, 32, 10);
    ar.AddImage("gui_buttons_44x44", sh);
  }
  {  // keeper and cage care
    Sheet sh(64, 32, 28, 4);
    Buttons2(sh, 0, kGreenBtn, Sym::Keeper, Sym::Plus, 26);
    Buttons2(sh, 4, kRedBtn, Sym::Keeper, Sym::Minus, 26);
    // Groups 8, 12 and 16 are blank between the keeper buttons and the care buttons.
    BlankButtons(sh, 8, 20);
    Buttons(sh, 20, kCreamBtn, Sym::Broom, 26, 7);
    Buttons(sh, 24, kCreamBtn, Sym::Bowl, 26, 7);
    ar.AddImage("gui_buttons_64x32", sh);
  }
  {  // play / pause: 0 running (shows pause), 2 paused (shows play)
    Sheet sh(83, 81, 4, 4);
    DrawButtonStates(sh, 0, [&](cairo_t* cr, State st) {
      // A dark disc one pixel larger than the face serves as its shadow.
      Circle(cr, 41.5, 40.5, 39);
      SetSource(cr, Color{0, 0, 0, 0.25});
      cairo_fill(cr);
      // A 76 px square face with radius 38 is a circle. The Pressed state turns red and shows
      // Play; every other state is green and shows Pause.
      FaceResult f = ButtonFace(cr, 3, 2, 76, 76, 38, st == State::Pressed ? kRedBtn : kGreenBtn, st);
      DrawSymbol(cr, st == State::Pressed ? Sym::Play : Sym::Pause, 20 + f.dx, 18 + f.dy, 42, f.grey);
    });
    ar.AddImage("gui_buttons_83x81", sh);
  }
}

// --- research -------------------------------------------------------------

void Research(ArchiveBuilder& ar) {
  // Pattern index is run*16 + k*4 + state, so a running breeding project starts at 16 + 8 = 24.
  Sheet sh(64, 64, 32, 8);
  // groups: unlock, rehab, breeding, health; idle (0..15) then running (16..31)
  const Sym kind[4] = {Sym::Paw, Sym::Sprout, Sym::Hearts, Sym::Heart};
  for (int run = 0; run < 2; ++run)
    for (int k = 0; k < 4; ++k)
      DrawButtonStates(sh, run * 16 + k * 4, [&](cairo_t* cr, State st) {
        FaceResult f = ButtonFace(cr, 0, 0, 64, 64, 12, run ? Rgb(0x5FA35A) : kCreamBtn, st);
        DrawSymbol(cr, kind[k], 9 + f.dx, 9 + f.dy, 38, f.grey);
        if (k == 0) {  // unlock: a key over the paw
          // Only the unlock group adds this symbol, at the top right.
          DrawSymbol(cr, Sym::Question, 36 + f.dx, 4 + f.dy, 20, f.grey);
        }
        // the flask says "research"; running projects show it bubbling on gold
        Circle(cr, 47 + f.dx, 47 + f.dy, 13);
        // The disc under the flask is gold for running projects, cream for idle ones, and greyed
        // gold whenever the face is grey.
        FillOutlined(cr, f.grey ? Greyed(pal::Gold) : (run ? pal::Gold : pal::CreamLight), pal::InkSoft, 1.0);
        DrawSymbol(cr, Sym::Flask, 37 + f.dx, 37 + f.dy, 20, f.grey);
      });
  ar.AddImage("research_64x64_panel", sh);
}

// --- status panel pictures ------------------------------------------------

void Scene(cairo_t* cr, double w, double h, uint64_t seed) {
  // sky and meadow behind every status picture
  RoundedRect(cr, 1, 1, w - 2, h - 2, 10);
  cairo_save(cr);
  // The clip keeps sky, meadow and clouds inside the rounded frame; the preserved path is ignored
  // by paint and cleared by cairo_new_path below.
  cairo_clip_preserve(cr);
  VerticalGradient(cr, 0, h * 0.6, Rgb(0xA8D8F0), Rgb(0xE4F3F8));
  cairo_paint(cr);
  Rng rng(seed);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h * 0.62);
  // The horizon gets a point every 20 px, each moved up to 4 px either way. A 240-wide scene gives
  // 13 points, and the seeded Rng supplies the jitter.
  for (double x = 0; x <= w; x += 20) cairo_line_to(cr, x, h * 0.6 + rng.Real(-4, 4));
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  VerticalGradient(cr, h * 0.55, h * 0.45, pal::Leaf, pal::GreenLight);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {  // clouds
    const double cx = rng.Real(20, w - 20), cy = rng.Real(12, h * 0.3);
    // Each cloud is three circles 10 px apart, with the middle one raised 4 px.
    for (int k = 0; k < 3; ++k) Circle(cr, cx + (k - 1) * 10, cy + (k == 1 ? -4 : 0), 9);
    SetSource(cr, WithAlpha(pal::White, 0.85));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void StatusPictures(ArchiveBuilder& ar) {
  Sheet sh(240, 171, 4, 4);
  for (int i = 0; i < 4; ++i)
    sh.Draw(i, [&](cairo_t* cr) {
      // Each picture gets its own seed, 40..43, so the four backgrounds differ.
      Scene(cr, 240, 171, 40 + i);
      switch (i) {
        case 0:  // advertise: a billboard
          cairo_rectangle(cr, 70, 70, 8, 80);
          FillOutlined(cr, pal::Wood, pal::Ink);
          cairo_rectangle(cr, 162, 70, 8, 80);
          FillOutlined(cr, pal::Wood, pal::Ink);
          RoundedRect(cr, 40, 22, 160, 80, 6);
          FillOutlined(cr, pal::CreamLight, pal::Ink, 2);
          TextOutlined(cr, "ZOO", Font::SansBold, 30, 120, 58, pal::Red, pal::White, 1.5, Align::Center);
          DrawSymbol(cr, Sym::Paw, 56, 64, 30);
          DrawSymbol(cr, Sym::Star, 154, 64, 30);
          DrawSymbol(cr, Sym::Megaphone, 180, 110, 48);
          break;
        case 1:  // keeper with broom and bucket
          DrawSymbol(cr, Sym::Keeper, 70, 40, 110);
          DrawSymbol(cr, Sym::Broom, 150, 80, 70);
          DrawSymbol(cr, Sym::Bowl, 20, 110, 50);
          break;
        case 2:  // guests
          DrawSymbol(cr, Sym::Family, 30, 30, 130);
          DrawSymbol(cr, Sym::Cup, 170, 95, 40);
          DrawSymbol(cr, Sym::Burger, 190, 60, 36);
          break;
        case 3:  // cage: meadow inside a fence, a tree
          DiamondPath(cr, 120, 125, 200, 70);
          FillOutlined(cr, Rgb(0x9BD06A), pal::GreenDark, 1.5);
          DrawSymbol(cr, Sym::Tree, 130, 40, 80);
          DrawSymbol(cr, Sym::Paw, 80, 100, 34);
          DrawSymbol(cr, Sym::Fence, 20, 100, 60);
          DrawSymbol(cr, Sym::Fence, 160, 100, 60);
          break;
      }
      // The frame is stroked last, over whatever the picture drew near the edge.
      RoundedRect(cr, 1, 1, 238, 169, 10);
      SetSource(cr, pal::GreenDark);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    });
  ar.AddImage("gui_images_240x171", sh);
}

// --- small panels ---------------------------------------------------------

void Rows(ArchiveBuilder& ar) {
  {
    Sheet sh(294, 24, 2, 1);
    sh.Draw(0, [&](cairo_t* cr) { DarkWell(cr, 0, 1, 294, 22, 6); });
    // Same well as pattern 0 but with the deeper fill, then a gold outline and a wooden stroke at
    // the right end.
    sh.Draw(1, [&](cairo_t* cr) {  // text input row: deeper, with a gold rim and a pencil at the right
      DarkWell(cr, 0, 1, 294, 22, 6, kWellDeep);
      RoundedRect(cr, 1, 2, 292, 20, 6);
      SetSource(cr, pal::Gold);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
      cairo_move_to(cr, 272, 18);
      cairo_line_to(cr, 285, 5);
      SetSource(cr, pal::Wood);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    });
    ar.AddImage("hud_294x24", sh);
  }
  {
    Sheet sh(244, 24, 1);
    sh.Draw(0, [&](cairo_t* cr) { DarkWell(cr, 0, 1, 244, 22, 6); });
    ar.AddImage("hud_244x24", sh);
  }
  {
    Sheet sh(141, 76, 1);
    sh.Draw(0, [&](cairo_t* cr) {
      // Two 66 px wells side by side fill the panel's inner area.
      DarkPanel(cr, 0, 0, 139, 74, 10, 4);
      DarkWell(cr, 5, 4, 66, 66, 6);
      DarkWell(cr, 71, 4, 66, 66, 6);
    });
    ar.AddImage("hud_141x76", sh);
  }
  {
    Sheet sh(168, 428, 1);
    sh.Draw(0, [&](cairo_t* cr) {
      DarkPanel(cr, 0, 0, 166, 426, 12, 6);
      // Wood plates at the top and bottom of the tall panel, each with its own seed.
      WoodBar(cr, 6, 6, 154, 26, 6, 21);
      WoodBar(cr, 6, 394, 154, 26, 6, 22);
    });
    ar.AddImage("hud_168x428", sh);
  }
  {
    Sheet sh(52, 31, 1);
    sh.Draw(0, [&](cairo_t* cr) {
      cairo_rectangle(cr, 0, 3, 52, 25);
      // A green strip with a thin wood bar through its middle.
      FillOutlinedGradient(cr, 3, 25, pal::GreenLight, pal::Green, pal::GreenDark, 1.2);
      WoodBar(cr, 0, 10, 52, 11, 3, 23);
    });
    ar.AddImage("gui_connection_52x31", sh);
  }
}

void SmallDialogIcons(ArchiveBuilder& ar) {
  Sheet sh(64, 64, 3, 3);
  sh.Draw(0, [&](cairo_t* cr) {  // notice / question: blue circle with "!"
    Circle(cr, 32, 32, 28);
    FillOutlined(cr, pal::Sky, pal::Ink, 2);
    Circle(cr, 32, 32, 23);
    SetSource(cr, WithAlpha(pal::White, 0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The exclamation mark is drawn as centred text in the sans bold font, not as a symbol.
    Text(cr, "!", Font::SansBold, 40, 32, 46, pal::White, Align::Center);
  });
  sh.Draw(1, [&](cairo_t* cr) {  // good news: green circle with a star
    Circle(cr, 32, 32, 28);
    FillOutlined(cr, pal::GreenLight, pal::Ink, 2);
    DrawSymbol(cr, Sym::Star, 12, 11, 40);
  });
  // The skull is drawn without a disc behind it.
  sh.Draw(2, [&](cairo_t* cr) { DrawSymbol(cr, Sym::Skull, 3, 3, 58); });
  ar.AddImage("gui_64x64", sh);
}

void AnimalTag(ArchiveBuilder& ar) {
  Sheet sh(128, 128, 1);
  sh.Draw(0, [&](cairo_t* cr) {
    // a wooden sign with a padlocked paw: this species still needs research
    cairo_rectangle(cr, 60, 80, 8, 44);
    FillOutlined(cr, pal::Wood, pal::Ink);
    WoodBar(cr, 14, 18, 100, 70, 10, 31);
    DrawSymbol(cr, Sym::Paw, 26, 28, 50);
    // padlock
    cairo_new_path(cr);
    // With y growing downward, the arc from M_PI to 2*M_PI is the upper half circle, which forms
    // the shackle. It is stroked 5 wide in ink and then 3 wide in grey, which leaves a dark
    // outline.
    cairo_arc(cr, 88, 50, 9, M_PI, 2 * M_PI);
    SetSource(cr, pal::Ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    SetSource(cr, Rgb(0x8C9299));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, 75, 50, 26, 22, 4);
    FillOutlined(cr, pal::Gold, pal::Ink, 1.6);
    Circle(cr, 88, 59, 3);
    SetSource(cr, pal::Ink);
    cairo_fill(cr);
    // The flask below the board is the only part that touches the post.
    DrawSymbol(cr, Sym::Flask, 84, 92, 30);
  });
  ar.AddImage("animaltag", sh);
}

}  // namespace

// Each call adds its own named images to ar. Five window sizes share DrawWindow; only the 335x543
// one has no title plank.
void BuildMainArchive(ArchiveBuilder& ar) {
  Markers(ar);
  SmallDialogIcons(ar);
  SmallButtons(ar);
  Icons20(ar);
  Bubble(ar, "gui_bubble_animal", 108, 60, 50, 24, 5);
  Bubble(ar, "gui_bubble_visitor", 90, 58, 48, 45, 45);
  NeedsAnimal(ar);
  NeedsVisitor(ar);
  Rows(ar);
  StatusPictures(ar);
  AddWindow(ar, "gui_window_303x481", 303, 481, true, 101);
  AddWindow(ar, "gui_window_303x520", 303, 520, true, 102);
  AddWindow(ar, "gui_window_335x543", 335, 543, false, 103);
  AddWindow(ar, "gui_window_489x724", 489, 724, true, 104);
  AddWindow(ar, "gui_window_494x537", 494, 537, true, 105);
  HudTop(ar);
  HudLeft(ar);
  Hud64(ar);
  Research(ar);
  AnimalTag(ar);
}

// ===========================================================================
// objects/gui.asvf

namespace {

void VedarAru(ArchiveBuilder& ar) {
  Sheet sh(128, 128, 2, 2);
  // Mood 0 and mood 1 differ only in the sky colour, brow tilt, mouth arc and the drop on the
  // temple.
  for (int mood = 0; mood < 2; ++mood)
    sh.Draw(mood, [&](cairo_t* cr) {
      // round frame with a sky behind
      Circle(cr, 64, 64, 62);
      FillOutlinedGradient(cr, 2, 124, mood ? Rgb(0xC9D3DA) : Rgb(0xBFE3F5), Rgb(0xEAF6E0), pal::GreenDark,
                           2.5);
      cairo_save(cr);
      Circle(cr, 64, 64, 60);
      // Everything up to the matching restore is clipped to a circle two pixels inside the frame,
      // so the shoulders and hat cannot spill over the ring.
      cairo_clip(cr);
      // shoulders in a green keeper's shirt with a collar
      cairo_new_path(cr);
      cairo_move_to(cr, 14, 128);
      cairo_curve_to(cr, 18, 98, 40, 92, 64, 92);
      cairo_curve_to(cr, 88, 92, 110, 98, 114, 128);
      cairo_close_path(cr);
      FillOutlined(cr, pal::GreenLight, pal::Ink, 2);
      cairo_new_path(cr);
      cairo_move_to(cr, 52, 93);
      cairo_line_to(cr, 64, 108);
      cairo_line_to(cr, 76, 93);
      FillOutlined(cr, pal::CreamLight, pal::Ink, 1.5);
      // neck, face, ears
      cairo_rectangle(cr, 56, 78, 16, 18);
      FillOutlined(cr, Rgb(0xD9A074), pal::Ink, 1.5);
      Circle(cr, 36, 62, 7);
      FillOutlined(cr, Rgb(0xD9A074), pal::Ink, 1.5);
      Circle(cr, 92, 62, 7);
      FillOutlined(cr, Rgb(0xD9A074), pal::Ink, 1.5);
      cairo_save(cr);
      // Ellipses are built as a unit circle under translate and scale and then restored before
      // filling. The path keeps the scaled shape, while the outline width is not scaled.
      cairo_translate(cr, 64, 60);
      cairo_scale(cr, 27, 31);
      Circle(cr, 0, 0, 1);
      cairo_restore(cr);
      FillOutlined(cr, Rgb(0xE6B088), pal::Ink, 2);
      // grey beard round the chin
      cairo_new_path(cr);
      cairo_move_to(cr, 40, 64);
      cairo_curve_to(cr, 42, 96, 86, 96, 88, 64);
      cairo_curve_to(cr, 80, 80, 48, 80, 40, 64);
      FillOutlined(cr, Rgb(0xE8E4DC), pal::InkSoft, 1.2);
      // safari hat
      cairo_save(cr);
      cairo_translate(cr, 64, 38);
      cairo_scale(cr, 44, 9);
      Circle(cr, 0, 0, 1);
      cairo_restore(cr);
      FillOutlined(cr, pal::Sand, pal::Ink, 2);
      cairo_new_path(cr);
      cairo_move_to(cr, 40, 38);
      cairo_curve_to(cr, 40, 14, 88, 14, 88, 38);
      cairo_close_path(cr);
      FillOutlined(cr, pal::Sand, pal::Ink, 2);
      cairo_rectangle(cr, 41, 31, 46, 6);
      FillOutlined(cr, pal::Green, pal::Ink, 1.2);
      // eyes and brows
      const double browTilt = mood ? -5 : 2;
      for (int side = -1; side <= 1; side += 2) {
        const double ex = 64 + side * 11;
        Circle(cr, ex, 58, 3.6);
        SetSource(cr, pal::Ink);
        cairo_fill(cr);
        Circle(cr, ex - 1, 57, 1.1);
        SetSource(cr, pal::White);
        cairo_fill(cr);
        cairo_move_to(cr, ex - 6, 49 + (side < 0 ? browTilt : 0));
        cairo_line_to(cr, ex + 6, 49 + (side > 0 ? browTilt : 0));
        SetSource(cr, Rgb(0x8A8378));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
      }
      // nose
      cairo_save(cr);
      cairo_translate(cr, 64, 66);
      cairo_scale(cr, 5, 4);
      Circle(cr, 0, 0, 1);
      cairo_restore(cr);
      FillOutlined(cr, Rgb(0xD98E6A), pal::Ink, 1.0);
      // moustache and mouth
      cairo_new_path(cr);
      // Arcs from 0.15 to 0.85 pi lie in the lower half of the circle, which gives a smile. Arcs
      // from 1.2 to 1.8 pi, centred lower at 84, give a frown.
      if (mood == 0)
        cairo_arc(cr, 64, 70, 10, 0.15 * M_PI, 0.85 * M_PI);
      else
        cairo_arc(cr, 64, 84, 8, 1.2 * M_PI, 1.8 * M_PI);
      SetSource(cr, pal::Ink);
      cairo_set_line_width(cr, 2.6);
      cairo_stroke(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, 52, 74);
      cairo_curve_to(cr, 56, 68, 62, 70, 64, 72);
      cairo_curve_to(cr, 66, 70, 72, 68, 76, 74);
      cairo_curve_to(cr, 70, 72, 66, 74, 64, 75);
      cairo_curve_to(cr, 62, 74, 58, 72, 52, 74);
      FillOutlined(cr, Rgb(0xCFC9BE), pal::InkSoft, 1.0);
      // The worry drop is drawn only for mood 1.
      if (mood == 1) {  // a drop of worry on the temple
        cairo_new_path(cr);
        cairo_move_to(cr, 86, 40);
        cairo_curve_to(cr, 89, 46, 92, 48, 92, 51);
        cairo_curve_to(cr, 92, 55, 86, 55, 86, 51);
        cairo_curve_to(cr, 86, 48, 87, 45, 86, 40);
        FillOutlined(cr, Rgb(0x9FD3F2), pal::SkyDark, 1.0);
      }
      cairo_restore(cr);
      // Drawn after the clip is restored, so the full 3 px ring shows over the edge of the
      // portrait.
      Circle(cr, 64, 64, 61);
      SetSource(cr, pal::GreenDark);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    });
  ar.AddImage("uncle_vov_128x128", sh);
}

void Coins(ArchiveBuilder& ar) {
  // 36 patterns hold the 18-frame turn twice: frame = i % 18.
  Sheet sh(35, 35, 36, 18);
  for (int i = 0; i < 36; ++i)
    sh.Draw(i, [&](cairo_t* cr) {
      const int frame = i % 18;
      // The horizontal squeeze follows |cos|: frame 0 is 1, frame 6 is 0.5, and frame 9 would
      // reach 0 but is held at 0.08 so the coin never vanishes.
      const double sx = std::max(0.08, std::fabs(std::cos(frame * M_PI / 18)));
      cairo_save(cr);
      cairo_translate(cr, 17.5, 17.5);
      cairo_scale(cr, sx, 1);
      // the rim shows while the coin is edge-on
      Circle(cr, 0, 0, 15);
      // The outline becomes 6 wide once 1.5/sx exceeds 6, that is when sx is below 0.25. Frame 8
      // (sx ≈ 0.17) gets 6; frame 7 (sx ≈ 0.34) keeps 1.5.
      FillOutlined(cr, Darker(pal::Gold, 0.2), pal::Ink, 1.5 / sx > 6 ? 6 : 1.5);
      cairo_restore(cr);
      cairo_save(cr);
      cairo_translate(cr, 17.5, 17.5);
      cairo_scale(cr, sx, 1);
      // The face symbol gets the same squeeze as the rim under it.
      DrawSymbol(cr, Sym::Coin, -15, -15, 30);
      cairo_restore(cr);
    });
  ar.AddImage("money_35x35", sh);
}

// Floating effect icons: a need symbol with an arrow up (better) or down (worse).
void EffectIcon(cairo_t* cr, Sym s, int trend, double bob) {
  // Trend picks the ring colour: good above zero, bad below, sky at zero. bob moves the badge and
  // the arrow up or down together.
  DrawBadge(cr, s, 2, 2 + bob, 26, trend > 0 ? kGood : trend < 0 ? kBad : pal::Sky);
  if (trend != 0) {
    cairo_new_path(cr);
    // A rising trend runs the arrow from y 20 up to 6 with its head at the top; a falling one
    // reverses both.
    const double x = 27, y0 = trend > 0 ? 20 : 6, y1 = trend > 0 ? 6 : 20;
    cairo_move_to(cr, x, y0 + bob);
    cairo_line_to(cr, x, y1 + bob);
    cairo_move_to(cr, x - 4, y1 + bob + (trend > 0 ? 4 : -4));
    cairo_line_to(cr, x, y1 + bob);
    cairo_line_to(cr, x + 4, y1 + bob + (trend > 0 ? 4 : -4));
    SetSource(cr, pal::Ink);
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A thick ink stroke under a thinner coloured one outlines the arrow.
    cairo_stroke_preserve(cr);
    SetSource(cr, trend > 0 ? pal::Leaf : Rgb(0xFF8A7A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

void FloatingNeeds(ArchiveBuilder& ar) {
  {
    Sheet sh(32, 32, 13, 13);
    const Sym s[13] = {Sym::Heart, Sym::Smile, Sym::None,  Sym::Bowl, Sym::Tree, Sym::Hearts, Sym::None,
                       Sym::None,  Sym::Heart, Sym::Frown, Sym::None, Sym::Bowl, Sym::Tree};
    for (int i = 0; i < 13; ++i)
      sh.Draw(i, [&](cairo_t* cr) {
        if (s[i] == Sym::None) return;
        // Indices below 8 rise and the rest fall; None slots return early and stay transparent.
        EffectIcon(cr, s[i], i < 8 ? 1 : -1, 0);
      });
    ar.AddImage("needs_animal", sh);
  }
  {
    Sheet sh(32, 32, 42, 12);
    // code c: symbol and whether it is good news
    struct Code {
      Sym s;
      int trend;
    };
    // Pattern index is code*3 + frame. Codes 4 and 11 are None and stay empty, so "burger worse",
    // frame 2, is pattern 23.
    const Code codes[14] = {{Sym::Burger, 1}, {Sym::Cup, 1},   {Sym::Gift, 1},    {Sym::Toilet, 1},
                            {Sym::None, 0},   {Sym::Eye, 1},   {Sym::Coin, 1},    {Sym::Burger, -1},
                            {Sym::Cup, -1},   {Sym::Gift, -1}, {Sym::Toilet, -1}, {Sym::None, 0},
                            {Sym::Frown, -1}, {Sym::Coin, -1}};
    for (int c = 0; c < 14; ++c)
      for (int f = 0; f < 3; ++f)
        sh.Draw(c * 3 + f, [&](cairo_t* cr) {
          if (codes[c].s == Sym::None) return;
          // Frame 1 lifts the icon 1.5 px and frame 2 drops it 1.5 px; frame 0 stays at rest.
          EffectIcon(cr, codes[c].s, codes[c].trend, f == 1 ? -1.5 : f == 2 ? 1.5 : 0);
        });
    ar.AddImage("needs_visitor", sh);
  }
}

void Overlays(ArchiveBuilder& ar) {
  {
    Sheet sh(128, 64, 3, 3);
    for (int i = 0; i < 3; ++i)
      sh.Draw(i, [&](cairo_t* cr) {
        // Patterns 0 and 1 stay transparent; only pattern 2 holds the arrow.
        if (i != 2) return;
        // bobbing selection arrow above the chosen animal, guest or object
        cairo_new_path(cr);
        // The arrow points down: its tip is at 64,60, the head is 32 px wide at y 36, and the
        // shaft runs 57..71 up to y 8.
        cairo_move_to(cr, 64, 60);
        cairo_line_to(cr, 48, 36);
        cairo_line_to(cr, 57, 36);
        cairo_line_to(cr, 57, 8);
        cairo_line_to(cr, 71, 8);
        cairo_line_to(cr, 71, 36);
        cairo_line_to(cr, 80, 36);
        cairo_close_path(cr);
        FillOutlinedGradient(cr, 8, 52, pal::Gold, pal::Orange, pal::Ink, 2);
      });
    ar.AddImage("markers_128x64", sh);
  }
  {
    Sheet sh(128, 64, 2, 2);
    // Pattern 0 uses inset 0 to fill the whole cell; its rim has zero alpha, so only the fill
    // shows.
    sh.Draw(0, [&](cairo_t* cr) { DiamondFill(cr, Rgb(0x3A3A48, 0.75), Rgb(0x3A3A48, 0.0), 0); });
    sh.Draw(1, [&](cairo_t* cr) { DiamondFill(cr, Rgb(0xF2E27A, 0.7), Rgb(0xFFFFFF, 0.6), 1); });
    ar.AddImage("indicator128x64", sh);
  }
  {  // four vendor coverages in four quarters of the cell, so several can show at once
    Sheet sh(128, 64, 4, 4);
    const Color c[4] = {pal::Orange, pal::Sky, pal::Purple, Rgb(0x2E7FA8)};
    const Sym s[4] = {Sym::Burger, Sym::Cup, Sym::Gift, Sym::Toilet};
    // Quarter centres: top-left, top-right, bottom-left, bottom-right of the 128x64 diamond. Each
    // small diamond is 44x22 and its 16 px symbol is centred on it.
    const double qx[4] = {40, 88, 40, 88}, qy[4] = {20, 20, 44, 44};
    for (int i = 0; i < 4; ++i)
      sh.Draw(i, [&](cairo_t* cr) {
        DiamondPath(cr, 64, 32, 124, 62);
        SetSource(cr, WithAlpha(c[i], 0.22));
        cairo_fill(cr);
        DiamondPath(cr, qx[i], qy[i], 44, 22);
        SetSource(cr, WithAlpha(c[i], 0.7));
        cairo_fill(cr);
        DrawSymbol(cr, s[i], qx[i] - 8, qy[i] - 8, 16);
      });
    ar.AddImage("vendors128x64", sh);
  }
}

void Frames(ArchiveBuilder& ar) {
  {  // message boxes and confirmations
    Sheet sh(701, 266, 1);
    sh.Draw(0, [&](cairo_t* cr) { DrawWindow(cr, 701, 266, false, 201); });
    ar.AddImage("gui_panel_701x266", sh);
  }
  for (int n = 1; n <= 12; ++n) {  // button columns of the buy panel
    // n slots at a 70 px pitch plus 8 px of margin: n = 3 gives a height of 218.
    const int h = 70 * n + 8;
    Sheet sh(76, h, 1);
    sh.Draw(0, [&](cairo_t* cr) {
      DarkPanel(cr, 0, 0, 74, h - 2, 12, 5);
      for (int k = 0; k < n; ++k) {
        // Slot k is a 66 px square at y 4 + 70k, inside the panel's 5 px frame.
        RoundedRect(cr, 5, 4 + 70 * k, 66, 66, 11);
        SetSource(cr, WithAlpha(pal::GreenLight, 0.25));
        cairo_fill(cr);
      }
    });
    ar.AddImage("gui_panel_" + std::to_string(n), sh);
  }
  {  // frame around the four-line info box, drawn under the lines: its near-black middle is what
     // the lines' see-through olive and red are read against, over any ground
    Sheet sh(812, 163, 1);
    sh.Draw(0, [&](cairo_t* cr) {
      RoundedRect(cr, 4, 4, 804, 155, 8);
      SetSource(cr, Rgb(0x080A06));
      cairo_fill(cr);
      // The two rounded rectangles together, filled with the even-odd rule, paint only the ring
      // between them, so the dark middle stays uncovered.
      RoundedRect(cr, 1, 1, 810, 161, 12);
      RoundedRect(cr, 8, 8, 796, 147, 6);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      VerticalGradient(cr, 0, 163, pal::GreenLight, pal::Green);
      cairo_fill(cr);
      RoundedRect(cr, 1, 1, 810, 161, 12);
      SetSource(cr, pal::GreenDark);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      RoundedRect(cr, 8, 8, 796, 147, 6);
      cairo_stroke(cr);
      // The 212 px bar is centred on the top edge (300 + 106 = 406, half of 812).
      WoodBar(cr, 300, 0, 212, 8, 3, 202);
    });
    ar.AddImage("info_frame_812x163", sh);
  }
  {  // daily report
    Sheet sh(858, 642, 1);
    sh.Draw(0, [&](cairo_t* cr) {
      DrawWindow(cr, 858, 642, true, 203);
      // soft bands behind the six comparison rows (titles at y 120 ... 330)
      for (double y : {120, 155, 190, 235, 270, 330}) {
        // Each band starts 5 px above its row's y and is 28 tall.
        RoundedRect(cr, 20, y - 5, 818, 28, 6);
        SetSource(cr, WithAlpha(pal::Ink, 0.35));
        cairo_fill(cr);
      }
      // rules above the totals and the balance
      for (double y : {226.0, 318.0}) {
        cairo_move_to(cr, 24, y);
        cairo_line_to(cr, 834, y);
        SetSource(cr, WithAlpha(pal::WoodLight, 0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
      }
      // a deeper tray under the problems list (the info box sits at 29, 414 with its frame 6 px
      // around it): its lines are see-through olive and show the orange of skin 1
      RoundedRect(cr, 21, 406, 816, 167, 10);
      // The tray covers 21..837 by 406..573.
      FillOutlined(cr, kWellDeep, WithAlpha(pal::Ink, 0.6), 1.0);
      DrawSymbol(cr, Sym::Scroll, 800, 40, 36);
    });
    ar.AddImage("report_858x642", sh);
  }
  {  // goals window
    Sheet sh(844, 642, 1);
    sh.Draw(0, [&](cairo_t* cr) {
      DrawWindow(cr, 844, 642, true, 204);
      DrawSymbol(cr, Sym::Star, 786, 40, 36);
    });
    ar.AddImage("gui_achiev_844x642", sh);
  }
  {
    Sheet sh(18, 20, 2, 2);
    sh.Draw(0, [&](cairo_t* cr) {
      cairo_move_to(cr, 9, 1.5);
      cairo_line_to(cr, 17, 11);
      cairo_line_to(cr, 12, 11);
      cairo_line_to(cr, 12, 18.5);
      cairo_line_to(cr, 6, 18.5);
      cairo_line_to(cr, 6, 11);
      cairo_line_to(cr, 1, 11);
      cairo_close_path(cr);
      FillOutlined(cr, pal::Leaf, pal::GreenDark, 1.2);
    });
    sh.Draw(1, [&](cairo_t* cr) {
      cairo_move_to(cr, 9, 18.5);
      cairo_line_to(cr, 17, 9);
      cairo_line_to(cr, 12, 9);
      cairo_line_to(cr, 12, 1.5);
      cairo_line_to(cr, 6, 1.5);
      cairo_line_to(cr, 6, 9);
      cairo_line_to(cr, 1, 9);
      cairo_close_path(cr);
      FillOutlined(cr, pal::Red, Darker(pal::Red, 0.5), 1.2);
    });
    ar.AddImage("arrow_18x20", sh);
  }
  {
    Sheet sh(44, 44, 3, 3);
    sh.Draw(0, [&](cairo_t* cr) {
      Circle(cr, 22, 22, 19);
      FillOutlined(cr, pal::Leaf, pal::GreenDark, 1.6);
      DrawSymbol(cr, Sym::Check, 6, 6, 32);
    });
    sh.Draw(1, [&](cairo_t* cr) {
      Circle(cr, 22, 22, 19);
      FillOutlined(cr, pal::CreamDark, pal::InkSoft, 1.6);
      DrawSymbol(cr, Sym::Hourglass, 10, 10, 24);
    });
    sh.Draw(2, [&](cairo_t* cr) {
      Circle(cr, 22, 22, 19);
      FillOutlined(cr, Rgb(0xF4B5AE), Darker(pal::Red, 0.4), 1.6);
      DrawSymbol(cr, Sym::Cross, 9, 9, 26);
    });
    ar.AddImage("icon_achiev_44x44", sh);
  }
  {
    Sheet sh(32, 32, 1);
    sh.Draw(0, [&](cairo_t* cr) { DrawSymbol(cr, Sym::Skull, 0, 0, 32); });
    ar.AddImage("danger_32x32", sh);
  }
  {  // progress bar frame: transparent inside, the bar shows through
    Sheet sh(220, 20, 1);
    sh.Draw(0, [&](cairo_t* cr) {
      RoundedRect(cr, 1, 1, 218, 18, 6);
      SetSource(cr, pal::GreenDark);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      RoundedRect(cr, 2.5, 2.5, 215, 6, 3);
      SetSource(cr, WithAlpha(pal::White, 0.3));
      cairo_fill(cr);
    });
    ar.AddImage("progressbar_220x20", sh);
  }
  {
    Sheet sh(64, 20, 4, 4);
    for (int level = 0; level < 4; ++level)
      sh.Draw(level, [&](cairo_t* cr) {
        // Star k is greyed when k >= level: level 0 greys all three, level 3 none.
        for (int k = 0; k < 3; ++k) DrawSymbol(cr, Sym::Star, 2 + k * 20.5, 0, 20, k >= level);
      });
    ar.AddImage("stars_64x20", sh);
  }
  {
    Sheet sh(32, 32, 4, 4);
    DrawButtonStates(sh, 0, [&](cairo_t* cr, State st) {
      FaceResult f = ButtonFace(cr, 0, 0, 32, 32, 8, kRedBtn, st);
      // The X follows the face's dx/dy shift and turns grey with it.
      cairo_move_to(cr, 10 + f.dx, 9 + f.dy);
      cairo_line_to(cr, 22 + f.dx, 21 + f.dy);
      cairo_move_to(cr, 22 + f.dx, 9 + f.dy);
      cairo_line_to(cr, 10 + f.dx, 21 + f.dy);
      SetSource(cr, f.grey ? Greyed(pal::White) : pal::White);
      cairo_set_line_width(cr, 4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    });
    ar.AddImage("btn_close_32x32", sh);
  }
  {
    Sheet sh(64, 32, 8, 4);
    // Same colours and symbols as the sex buttons in gui_buttons_32x32, at 64x32.
    Buttons(sh, 0, Rgb(0x6FA8D6), Sym::Male, 26);
    Buttons(sh, 4, Rgb(0xE7A2BE), Sym::Female, 26);
    ar.AddImage("buttons_sex_64x32", sh);
  }
}

}  // namespace

// Each call adds its own named images for objects/gui.asvf.
void BuildGuiArchive(ArchiveBuilder& ar) {
  Frames(ar);
  VedarAru(ar);
  Coins(ar);
  FloatingNeeds(ar);
  Overlays(ar);
}

}  // namespace gui
