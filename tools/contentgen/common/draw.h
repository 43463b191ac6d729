// Palette and cairo drawing primitives of Faunora's art direction.
//
// The look: flat shading with soft outlines, warm cream panels in deep green
// frames, wood accents, high-contrast text areas, light from the top left.
// Every window, button and icon is built from these few primitives so they all
// match; generators draw with them from parameters, never pixel by pixel.
//
//   Color, Mix, Lighter, Darker       colours (0..1 floats) and blends
//   pal::*                            the palette (cream, green, wood, ink, accents)
//   RoundedRect, Circle, Diamond      paths
//   SetSource, VerticalGradient       paint sources
//   FillOutlined                      fill + soft outline (a wide faint stroke
//                                     under a thin dark one), the standard shape
//   Shadow                            soft drop shadow of the current path
//   Panel, Inset, WoodBar, GreenBar   window frames, text wells, wood planks,
//                                     green bars (materials)
//   ButtonState, ButtonFace           the four button states (up, hover, pressed,
//                                     disabled) drawn the same way everywhere;
//                                     ButtonFace returns the content offset (pressed
//                                     content sinks 1 px) and whether to grey it
//   DrawButtonStates                  fills patterns base..base+3 of a sheet
//   Iso: DiamondPath, IsoBox          the 128x64 map cell and shaded boxes on it
//                                     (top face lightest, left face lit, right
//                                     face in shade)
//   Text, TextWidth                   DejaVu text through FreeType (no system
//                                     font lookup, so output is the same anywhere)
#pragma once

#include <cairo.h>

#include <string>

#include "contentgen.h"

namespace cg {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};
Color Rgb(unsigned hex, double alpha = 1.0);  // 0xRRGGBB
Color Mix(Color a, Color b, double t);        // t = 0 gives a
Color Lighter(Color c, double t);             // towards white
Color Darker(Color c, double t);              // towards black
Color WithAlpha(Color c, double a);
Color Greyed(Color c);  // desaturated, for disabled buttons

namespace pal {
extern const Color Cream, CreamLight, CreamDark;        // panel insides
extern const Color Green, GreenDark, GreenLight, Leaf;  // frames, success
extern const Color Wood, WoodLight, WoodDark;           // accents, bars
extern const Color Ink, InkSoft;                        // text and outlines
extern const Color White, Shadow;
extern const Color Sky, SkyDark, Water;  // blue accents
extern const Color Red, Gold, Orange, Pink, Purple, Grey, Sand;
}  // namespace pal

// Paths (they start a new sub-path; nothing is painted).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void DiamondPath(cairo_t* cr, double cx, double cy, double w = 128, double h = 64);

void SetSource(cairo_t* cr, Color c);
// Vertical gradient from top colour at y to bottom colour at y + h.
void VerticalGradient(cairo_t* cr, double y, double h, Color top, Color bottom);

// Fills the current path with fill and draws the soft outline (path is consumed).
void FillOutlined(cairo_t* cr, Color fill, Color outline, double width = 1.5);
// Same with a top-to-bottom gradient fill over [y, y + h].
void FillOutlinedGradient(cairo_t* cr, double y, double h, Color top, Color bottom, Color outline,
                          double width = 1.5);
// Soft shadow under a rounded rectangle (offset down-right, away from the light).
void Shadow(cairo_t* cr, double x, double y, double w, double h, double r, double offset = 3,
            double alpha = 0.28);

// A window: deep green frame (width frame) with a light rim, cream inside.
void Panel(cairo_t* cr, double x, double y, double w, double h, double radius = 14, double frame = 8);
// A recessed text area: pale cream, thin dark rim, inner shadow at the top.
void Inset(cairo_t* cr, double x, double y, double w, double h, double radius = 5);
// A wooden plank with grain lines (seeded, deterministic).
void WoodBar(cairo_t* cr, double x, double y, double w, double h, double radius, uint64_t seed);
// A green bar (title bars, headers).
void GreenBar(cairo_t* cr, double x, double y, double w, double h, double radius);

enum class ButtonState { Up = 0, Hover = 1, Pressed = 2, Disabled = 3 };
struct FaceResult {
  double dx = 0, dy = 0;  // where the content goes (pressed content sinks)
  bool grey = false;      // draw the content greyed out
};
// Draws a button body in rectangle x, y, w, h with colour base for the state.
FaceResult ButtonFace(cairo_t* cr, double x, double y, double w, double h, double radius, Color base,
                      ButtonState state);
// Colour for button content in a state (greyed when disabled).
Color StateColor(Color c, ButtonState state);
// Patterns base..base+3 of sheet: draw(cr, state) for up, hover, pressed, disabled.
void DrawButtonStates(Sheet& sheet, int base, const std::function<void(cairo_t*, ButtonState)>& draw);

// A box standing on a map diamond of size w x h centred at (cx, cy), raised by
// height, with the top face lightest and the right face in shade.
void IsoBox(cairo_t* cr, double cx, double cy, double w, double h, double height, Color c);

enum class Font { Sans, SansBold, Serif, SerifBold, Mono, MonoBold };
enum class Align { Left, Center, Right };
// Draws UTF-8 text with its baseline at y (x by align). pixelSize is the em size.
void Text(cairo_t* cr, const std::string& utf8, Font font, double pixelSize, double x, double y, Color c,
          Align align = Align::Left);
// Text with an outline around each glyph (titles on pictures).
void TextOutlined(cairo_t* cr, const std::string& utf8, Font font, double pixelSize, double x, double y,
                  Color fill, Color outline, double outlineWidth, Align align = Align::Left);
double TextWidth(cairo_t* cr, const std::string& utf8, Font font, double pixelSize);
// Path of the DejaVu file behind a Font (Debian's fonts-dejavu-core).
std::string FontFile(Font font);

}  // namespace cg
