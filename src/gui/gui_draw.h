// Shared helpers of the GUI elements: display texts (translation at display time, UTF-8),
// the settings the toolkit reads, and drawing through the platform canvas and fonts. Every
// drawing helper does nothing without a canvas, font list or image, so an element whose
// picture is missing from the content simply draws nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/types.h"

namespace plat {
class TCanvas;
class TFontList;
class TImage;
}  // namespace plat

// Text as shown: a text that is one whole dictionary key ("[GUI header message]") is translated
// here, at the moment it is measured or drawn; any other text is shown as it is.
std::string GuiText(const std::string& text);

// UTF-8 helpers for the text input.
uint32_t Utf8Next(const std::string& text, size_t& pos);
size_t Utf8Count(const std::string& text);
void Utf8PopBack(std::string& text);
std::string Utf8Encode(uint32_t codePoint);

// The "confirm windows" setting: the settings keep it current (on until they say otherwise).
extern bool GuiConfirmWindowsOn;
bool GuiConfirmWindows();
// True while the language has no text input (the dictionary's no-input switch).
bool GuiNoTextInput();

namespace guidraw {
// Pattern as a w x h quad centred on (cx, cy), turned by angle degrees, tinted with color.
void Pattern(plat::TCanvas* canvas, plat::TImage* image, int pattern, float cx, float cy, float w, float h,
             plat::TColor color, float angle = 0.0f);
// Pattern at its natural size with its top-left corner at (x, y).
void PatternAt(plat::TCanvas* canvas, plat::TImage* image, int pattern, float x, float y, plat::TColor color);
void Fill(plat::TCanvas* canvas, float x, float y, float w, float h, plat::TColor color,
          plat::TBlendingEffect effect = plat::beNormal);
// Outline of the rectangle from (x1, y1) to (x2, y2).
void Frame(plat::TCanvas* canvas, float x1, float y1, float x2, float y2, plat::TColor color,
           plat::TBlendingEffect effect = plat::beNormal);
void Line(plat::TCanvas* canvas, float x1, float y1, float x2, float y2, plat::TColor color);
float TextWidth(plat::TFontList* fonts, int fontNum, const std::string& text);
float TextHeight(plat::TFontList* fonts, int fontNum, const std::string& text);
void TextOut(plat::TFontList* fonts, int fontNum, const std::string& text, float x, float y, plat::TColor top,
             plat::TColor bottom, float alpha);
int PatternWidth(const plat::TImage* image);
int PatternHeight(const plat::TImage* image);
}  // namespace guidraw
