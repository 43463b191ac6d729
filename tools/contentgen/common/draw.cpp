/*
 * Implements the colours, palette, path builders and composite materials used to paint every
 * image, all on a cairo context the caller supplies. Path functions only add sub-paths;
 * FillOutlined and FillOutlinedGradient paint them and finish with SoftStroke, and the materials
 * (Panel, Inset, WoodBar, GreenBar, ButtonFace, IsoBox) stack these steps in a fixed order. Text
 * goes through FreeType-backed cairo font faces that are created on first use per Font and kept
 * for the life of the process, with hinting off. WoodBar takes its grain from an Rng seeded per
 * call, so the same seed gives the same plank.
 */
#include "draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace cg {

// Splits 0xRRGGBB into bytes scaled to 0..1; 0x2F6E3C gives r = 47/255 ≈ 0.184, g = 110/255 ≈
// 0.431, b = 60/255 ≈ 0.235.
Color Rgb(unsigned hex, double alpha) {
  return Color{((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, alpha};
}
// Linear blend per channel, alpha included; t is not clamped, so values outside 0..1 extrapolate.
Color Mix(Color a, Color b, double t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Lighter(Color c, double t) {
  return Mix(c, Color{1, 1, 1, c.a}, t);
}
Color Darker(Color c, double t) {
  return Mix(c, Color{0, 0, 0, c.a}, t);
}
Color WithAlpha(Color c, double a) {
  return Color{c.r, c.g, c.b, a};
}
// Luma with 0.3/0.59/0.11 weights, squeezed into 0.55..0.9 so every disabled colour ends up a
// light grey (black gives 0.55, white 0.9); blue is cut by 2% for a warm tint.
Color Greyed(Color c) {
  double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
  l = 0.55 + 0.35 * l;
  return Color{l, l, l * 0.98, c.a};
}

namespace pal {
const Color Cream = Rgb(0xFBF1D6), CreamLight = Rgb(0xFFF9EA), CreamDark = Rgb(0xEADBB4);
const Color Green = Rgb(0x2F6E3C), GreenDark = Rgb(0x1C4526), GreenLight = Rgb(0x5FA35A),
            Leaf = Rgb(0x8DC964);
const Color Wood = Rgb(0xA86D3A), WoodLight = Rgb(0xCF9658), WoodDark = Rgb(0x6B4222);
const Color Ink = Rgb(0x2A2620), InkSoft = Rgb(0x5A5244);
const Color White = Rgb(0xFFFFFF), Shadow = Rgb(0x000000, 0.3);
const Color Sky = Rgb(0x5BAEE0), SkyDark = Rgb(0x2C6E9E), Water = Rgb(0x3E9AD0);
const Color Red = Rgb(0xD9473F), Gold = Rgb(0xF2C12E), Orange = Rgb(0xE8832F), Pink = Rgb(0xE98AB0),
            Purple = Rgb(0x8A62B8), Grey = Rgb(0x9A968C), Sand = Rgb(0xE3C98D);
}  // namespace pal

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Radius is clamped to 0..half the shorter side so corner arcs never overlap; w = 20, h = 10, r
  // = 8 gives r = 5, fully round ends, and a negative r becomes 0.
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  // Without a new sub-path the first arc would be joined by a line from the current point.
  cairo_new_sub_path(cr);
  // Corners go top-right, bottom-right, bottom-left, top-left, clockwise in cairo's y-down space.
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

// Vertices sit on the midpoints of the w x h box's edges: top, right, bottom, left.
void DiamondPath(cairo_t* cr, double cx, double cy, double w, double h) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - h / 2);
  cairo_line_to(cr, cx + w / 2, cy);
  cairo_line_to(cr, cx, cy + h / 2);
  cairo_line_to(cr, cx - w / 2, cy);
  cairo_close_path(cr);
}

void SetSource(cairo_t* cr, Color c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void VerticalGradient(cairo_t* cr, double y, double h, Color top, Color bottom) {
  // Released right after cairo_set_source because the context keeps its own reference to the
  // pattern.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

namespace {
// A wide stroke at a quarter of the outline alpha (2.2 times the width) goes under the thin
// full-colour one; stroke_preserve keeps the path for the second stroke, which consumes it. The
// round joins and caps stay set on the context afterwards.
void SoftStroke(cairo_t* cr, Color outline, double width) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, WithAlpha(outline, outline.a * 0.25));
  cairo_set_line_width(cr, width * 2.2);
  cairo_stroke_preserve(cr);
  SetSource(cr, outline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}
}  // namespace

// fill_preserve keeps the path so the outline strokes exactly the filled shape.
void FillOutlined(cairo_t* cr, Color fill, Color outline, double width) {
  SetSource(cr, fill);
  cairo_fill_preserve(cr);
  SoftStroke(cr, outline, width);
}

void FillOutlinedGradient(cairo_t* cr, double y, double h, Color top, Color bottom, Color outline,
                          double width) {
  VerticalGradient(cr, y, h, top, bottom);
  cairo_fill_preserve(cr);
  SoftStroke(cr, outline, width);
}

// Three rectangles grown by 3, 2 and 1 px on each side, each at alpha/3, so the core where all
// overlap is darkest; with alpha 0.3 each layer is 0.1 and the core reaches 1 - 0.9^3 ≈ 0.27.
void Shadow(cairo_t* cr, double x, double y, double w, double h, double r, double offset, double alpha) {
  // A few widening translucent layers read as a soft shadow.
  for (int i = 3; i >= 1; --i) {
    RoundedRect(cr, x + offset - i, y + offset - i, w + 2 * i, h + 2 * i, r + i);
    SetSource(cr, Color{0, 0, 0, alpha / 3});
    cairo_fill(cr);
  }
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, double frame) {
  Shadow(cr, x, y, w, h, radius, 4, 0.3);
  // Moving in 0.5 px and shrinking by 1 puts the outline on pixel centres and keeps it inside the
  // rectangle.
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
  FillOutlinedGradient(cr, y, h, pal::GreenLight, pal::Green, pal::GreenDark, 1.5);
  // light rim on the lit (top-left) side of the frame
  RoundedRect(cr, x + 2.5, y + 2.5, w - 5, h - 5, radius - 2);
  SetSource(cr, WithAlpha(pal::White, 0.25));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The inner radius shrinks with the frame so the inner corner follows the outer one, never below
  // 2; defaults 14 and 8 give 14 - 4.8 = 9.2.
  const double ir = std::max(2.0, radius - frame * 0.6);
  RoundedRect(cr, x + frame, y + frame, w - 2 * frame, h - 2 * frame, ir);
  FillOutlinedGradient(cr, y + frame, h - 2 * frame, pal::CreamLight, pal::Cream, pal::GreenDark, 1.2);
}

void Inset(cairo_t* cr, double x, double y, double w, double h, double radius) {
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
  // Fill and rim come first, then the darkening is painted inside a clip that restore removes.
  FillOutlined(cr, Lighter(pal::CreamLight, 0.4), WithAlpha(pal::InkSoft, 0.8), 1.0);
  // inner shadow along the top edge
  cairo_save(cr);
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, radius);
  cairo_clip(cr);
  // The shadow band is 6 px tall at most and half the height on short wells: h = 10 gives 5.
  VerticalGradient(cr, y, std::min(6.0, h / 2), Color{0, 0, 0, 0.14}, Color{0, 0, 0, 0});
  cairo_paint(cr);
  cairo_restore(cr);
}

void WoodBar(cairo_t* cr, double x, double y, double w, double h, double radius, uint64_t seed) {
  // Every random value below comes from this one sequence in a fixed order, so adding or moving a
  // call changes all later grain lines and the knot.
  Rng rng(seed);
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
  cairo_save(cr);
  // The clip keeps grain lines and the knot inside the plank shape; the restore further down
  // removes it.
  cairo_clip_preserve(cr);
  VerticalGradient(cr, y, h, pal::WoodLight, pal::Wood);
  cairo_fill_preserve(cr);
  // grain: long gently waving lines
  const int lines = std::max(2, static_cast<int>(h / 5));
  for (int i = 0; i < lines; ++i) {
    const double ly = y + (i + 0.5) * h / lines + rng.Real(-1.2, 1.2);
    const double amp = rng.Real(0.3, 1.4), phase = rng.Real(0, 6.28), len = rng.Real(40, 120);
    cairo_move_to(cr, x, ly);
    // Sampled every 4 px; the phase advances by px / len * 6.28, so len is the wavelength in
    // pixels.
    for (double px = x; px <= x + w; px += 4)
      cairo_line_to(cr, px, ly + amp * std::sin(phase + px / len * 6.28));
    SetSource(cr, WithAlpha(pal::WoodDark, rng.Real(0.15, 0.35)));
    cairo_set_line_width(cr, rng.Real(0.6, 1.3));
    cairo_stroke(cr);
  }
  // a knot now and then
  if (w > 60 && rng.Int(2) == 0) {
    cairo_save(cr);
    cairo_translate(cr, x + rng.Real(0.2, 0.8) * w, y + h * 0.5);
    // The y scale of 0.45 flattens the circle into an ellipse; the path keeps that shape after
    // restore because cairo stores path points in device space.
    cairo_scale(cr, 1.0, 0.45);
    Circle(cr, 0, 0, std::min(h * 0.5, 6.0));
    cairo_restore(cr);
    SetSource(cr, WithAlpha(pal::WoodDark, 0.35));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  SoftStroke(cr, pal::WoodDark, 1.2);
  // highlight on the top edge
  cairo_move_to(cr, x + radius, y + 1.8);
  cairo_line_to(cr, x + w - radius, y + 1.8);
  SetSource(cr, WithAlpha(pal::White, 0.35));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void GreenBar(cairo_t* cr, double x, double y, double w, double h, double radius) {
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
  FillOutlinedGradient(cr, y, h, pal::GreenLight, pal::Green, pal::GreenDark, 1.2);
  cairo_move_to(cr, x + radius, y + 1.8);
  cairo_line_to(cr, x + w - radius, y + 1.8);
  SetSource(cr, WithAlpha(pal::White, 0.3));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Up falls through to default and is returned unchanged.
Color StateColor(Color c, ButtonState state) {
  switch (state) {
    case ButtonState::Hover:
      return Lighter(c, 0.18);
    case ButtonState::Pressed:
      return Darker(c, 0.12);
    case ButtonState::Disabled:
      return Greyed(c);
    default:
      return c;
  }
}

FaceResult ButtonFace(cairo_t* cr, double x, double y, double w, double h, double radius, Color base,
                      ButtonState state) {
  FaceResult res;
  const Color c = StateColor(base, state);
  // The outline comes from base, not the state colour, so it stays the same for up, hover and
  // pressed; disabled uses a fixed grey.
  const Color outline = state == ButtonState::Disabled ? Rgb(0x77746C) : Darker(base, 0.55);
  // On hover the body is inset by 2 instead of 1, which leaves this gold ring visible around it.
  if (state == ButtonState::Hover) {  // warm glow around the button
    RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius + 1);
    SetSource(cr, WithAlpha(pal::Gold, 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  const double inset = state == ButtonState::Hover ? 2.0 : 1.0;
  double bx = x + inset, by = y + inset, bw = w - 2 * inset, bh = h - 2 * inset;
  // The lip is a darker copy shifted 1.5 px down; the body then loses 2 px of height so the lip
  // shows below it. With h = 40 in Up: bh = 38, lip from by + 1.5 to by + 38, body trimmed to 36,
  // a 2 px lip.
  if (state != ButtonState::Pressed && state != ButtonState::Disabled) {
    // a lip under the button: it stands up; pressed buttons sit flat
    RoundedRect(cr, bx, by + 1.5, bw, bh - 1.5, radius);
    SetSource(cr, Darker(base, 0.5));
    cairo_fill(cr);
    bh -= 2;
  }
  RoundedRect(cr, bx, by, bw, bh, radius);
  if (state == ButtonState::Pressed) {
    // The gradient runs darker at the top to lighter at the bottom, the reverse of the raised
    // face.
    FillOutlinedGradient(cr, by, bh, Darker(c, 0.12), Lighter(c, 0.05), outline, 1.2);
    // inner shadow at the top: pushed in
    cairo_save(cr);
    RoundedRect(cr, bx, by, bw, bh, radius);
    cairo_clip(cr);
    VerticalGradient(cr, by, std::min(8.0, bh / 2), Color{0, 0, 0, 0.35}, Color{0, 0, 0, 0});
    cairo_paint(cr);
    cairo_restore(cr);
    // Content of a pressed button is drawn 1 px right and down.
    res.dx = 1;
    res.dy = 1;
  } else {
    FillOutlinedGradient(cr, by, bh, Lighter(c, 0.22), c, outline, 1.2);
    if (state != ButtonState::Disabled) {  // gloss on the upper half
      cairo_save(cr);
      // Gloss covers the top 45% of the body, inset 2 px, with a radius of at least 1.
      RoundedRect(cr, bx + 2, by + 2, bw - 4, bh * 0.45, std::max(1.0, radius - 2));
      SetSource(cr, WithAlpha(pal::White, 0.18));
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
  res.grey = state == ButtonState::Disabled;
  return res;
}

void DrawButtonStates(Sheet& sheet, int base, const std::function<void(cairo_t*, ButtonState)>& draw) {
  // s runs 0..3, which matches the enum values Up, Hover, Pressed, Disabled, into patterns
  // base..base+3.
  for (int s = 0; s < 4; ++s)
    sheet.Draw(base + s, [&](cairo_t* cr) { draw(cr, static_cast<ButtonState>(s)); });
}

void IsoBox(cairo_t* cr, double cx, double cy, double w, double h, double height, Color c) {
  // Faces are drawn left, right, then top, so the top covers the shared edges; with w = 128, h =
  // 64, height = 20 at (0, 0) the left face is (-64, -20), (0, 12), (0, 32), (-64, 0).
  const Color outline = Darker(c, 0.6);
  // left face (towards the light): x from left corner to bottom corner
  cairo_move_to(cr, cx - w / 2, cy - height);
  cairo_line_to(cr, cx, cy + h / 2 - height);
  cairo_line_to(cr, cx, cy + h / 2);
  cairo_line_to(cr, cx - w / 2, cy);
  cairo_close_path(cr);
  FillOutlined(cr, Darker(c, 0.08), outline, 1.0);
  // right face, in shade
  cairo_move_to(cr, cx + w / 2, cy - height);
  cairo_line_to(cr, cx, cy + h / 2 - height);
  cairo_line_to(cr, cx, cy + h / 2);
  cairo_line_to(cr, cx + w / 2, cy);
  cairo_close_path(cr);
  FillOutlined(cr, Darker(c, 0.3), outline, 1.0);
  DiamondPath(cr, cx, cy - height, w, h);
  FillOutlined(cr, Lighter(c, 0.15), outline, 1.0);
}

// --- text ---------------------------------------------------------------

std::string FontFile(Font font) {
  // A fixed folder, so no system font lookup takes part; Font::Sans and any other value fall to
  // DejaVuSans.
  const std::string dir = "/usr/share/fonts/truetype/dejavu/";
  switch (font) {
    case Font::SansBold:
      return dir + "DejaVuSans-Bold.ttf";
    case Font::Serif:
      return dir + "DejaVuSerif.ttf";
    case Font::SerifBold:
      return dir + "DejaVuSerif-Bold.ttf";
    case Font::Mono:
      return dir + "DejaVuSansMono.ttf";
    case Font::MonoBold:
      return dir + "DejaVuSansMono-Bold.ttf";
    default:
      return dir + "DejaVuSans.ttf";
  }
}

namespace {
// The first call for a font starts FreeType if needed and opens the file, throwing runtime_error
// on failure; later calls return the cached face. The FT_Face and cairo face both stay open.
cairo_font_face_t* Face(Font font) {
  static FT_Library library = nullptr;
  static std::map<Font, cairo_font_face_t*> faces;
  auto it = faces.find(font);
  if (it != faces.end()) return it->second;
  if (!library && FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType failed to start");
  FT_Face face = nullptr;
  const std::string file = FontFile(font);
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) throw std::runtime_error("cannot open font " + file);
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  faces[font] = cf;
  return cf;
}

void SelectFont(cairo_t* cr, Font font, double size) {
  cairo_set_font_face(cr, Face(font));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* opt = cairo_font_options_create();
  // No hinting and unrounded metrics give glyph shapes and advances that come only from the
  // outlines, with grey antialiasing.
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
}

// Uses the advance, not the ink box, and needs the font selected first; centring 80 px of advance
// at x = 100 starts at 60.
double AlignedX(cairo_t* cr, const std::string& s, double x, Align align) {
  if (align == Align::Left) return x;
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return align == Align::Center ? x - e.x_advance / 2 : x - e.x_advance;
}
}  // namespace

void Text(cairo_t* cr, const std::string& utf8, Font font, double size, double x, double y, Color c,
          Align align) {
  // save/restore keeps the font, options and source from leaking into the caller's context.
  cairo_save(cr);
  SelectFont(cr, font, size);
  cairo_move_to(cr, AlignedX(cr, utf8, x, align), y);
  SetSource(cr, c);
  cairo_show_text(cr, utf8.c_str());
  cairo_restore(cr);
}

void TextOutlined(cairo_t* cr, const std::string& utf8, Font font, double size, double x, double y,
                  Color fill, Color outline, double outlineWidth, Align align) {
  cairo_save(cr);
  SelectFont(cr, font, size);
  // Clears any pending path so only the glyph outlines are stroked and filled.
  cairo_new_path(cr);
  cairo_move_to(cr, AlignedX(cr, utf8, x, align), y);
  cairo_text_path(cr, utf8.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetSource(cr, outline);
  // Doubled because half the stroke falls inside the glyphs and the fill covers it, leaving
  // outlineWidth outside.
  cairo_set_line_width(cr, outlineWidth * 2);
  cairo_stroke_preserve(cr);
  SetSource(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Selects the same font and options as Text so the width matches what Text draws; restore leaves
// the context's font unchanged.
double TextWidth(cairo_t* cr, const std::string& utf8, Font font, double size) {
  cairo_save(cr);
  SelectFont(cr, font, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  cairo_restore(cr);
  return e.x_advance;
}

}  // namespace cg
