// Display texts, settings hooks and drawing helpers of the GUI elements.
#include "gui/gui_draw.h"

#include "core/translate.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/images.h"

// On until the settings change it.
bool GuiConfirmWindowsOn = true;

bool GuiConfirmWindows() {
  return GuiConfirmWindowsOn;
}

bool GuiNoTextInput() {
  return Translator.noInput;
}

std::string GuiText(const std::string& text) {
  // Only a bracketed text is a key; anything shorter than two characters or not bracketed is shown
  // unchanged.
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return text;
  // A ']' before the end means several keys: "[A] [B]" finds ']' at 2, not 6, so it is returned as
  // it is.
  if (text.find(']') != text.size() - 1) return text;  // several keys: already composed by the caller
  return Translator.GetTR(text);
}

uint32_t Utf8Next(const std::string& text, size_t& pos) {
  return plat::NextCodePoint(text, pos);
}

size_t Utf8Count(const std::string& text) {
  size_t n = 0;
  // Each call advances pos past one code point, so n counts code points: "aé" (3 bytes) gives 2.
  for (size_t pos = 0; pos < text.size(); ++n) Utf8Next(text, pos);
  return n;
}

void Utf8PopBack(std::string& text) {
  if (text.empty()) return;
  size_t i = text.size() - 1;
  // Step back over continuation bytes (at most three) to the lead byte.
  while (i > 0 && (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80 && text.size() - i < 4) --i;
  text.erase(i);
}

std::string Utf8Encode(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Example: 0xE9 gives the two bytes C3 A9.
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Surrogate values give an empty string, as does anything above 0x10FFFF by falling through;
    // the input handler rejects an empty result.
    if (cp >= 0xD800 && cp <= 0xDFFF) return std::string();
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

namespace guidraw {

void Pattern(plat::TCanvas* canvas, plat::TImage* image, int pattern, float cx, float cy, float w, float h,
             plat::TColor color, float angle) {
  if (canvas == nullptr || image == nullptr) return;
  canvas->TexMap(image, pattern, plat::QuadRotated(cx, cy, w, h, angle), plat::Color4(color), plat::beNormal);
}

void PatternAt(plat::TCanvas* canvas, plat::TImage* image, int pattern, float x, float y,
               plat::TColor color) {
  if (canvas == nullptr || image == nullptr) return;
  // The quad takes the pattern's own size from the image.
  canvas->TexMap(image, pattern, plat::QuadRect(x, y, image->PatternWidth(), image->PatternHeight()),
                 plat::Color4(color), plat::beNormal);
}

void Fill(plat::TCanvas* canvas, float x, float y, float w, float h, plat::TColor color,
          plat::TBlendingEffect effect) {
  // Zero or negative sizes draw nothing.
  if (canvas == nullptr || w <= 0 || h <= 0) return;
  canvas->FillRect(plat::TRectF{x, y, w, h}, color, effect);
}

void Frame(plat::TCanvas* canvas, float x1, float y1, float x2, float y2, plat::TColor color,
           plat::TBlendingEffect effect) {
  if (canvas == nullptr) return;
  // FrameRect takes width and height, so the corners are converted.
  canvas->FrameRect(plat::TRectF{x1, y1, x2 - x1, y2 - y1}, color, effect);
}

void Line(plat::TCanvas* canvas, float x1, float y1, float x2, float y2, plat::TColor color) {
  if (canvas == nullptr) return;
  canvas->Line(x1, y1, x2, y2, color, plat::beNormal);
}

float TextWidth(plat::TFontList* fonts, int fontNum, const std::string& text) {
  // An unknown font measures as 0, so a width limit checked with it always passes.
  if (fonts == nullptr || fontNum < 0 || fontNum >= fonts->Count()) return 0;
  return fonts->TextWidth(fontNum, text);
}

float TextHeight(plat::TFontList* fonts, int fontNum, const std::string& text) {
  if (fonts == nullptr || fontNum < 0 || fontNum >= fonts->Count()) return 0;
  return fonts->TextHeight(fontNum, text);
}

void TextOut(plat::TFontList* fonts, int fontNum, const std::string& text, float x, float y, plat::TColor top,
             plat::TColor bottom, float alpha) {
  // Empty text is skipped as well.
  if (fonts == nullptr || fontNum < 0 || fontNum >= fonts->Count() || text.empty()) return;
  fonts->TextOut(fontNum, text, x, y, top, bottom, alpha);
}

int PatternWidth(const plat::TImage* image) {
  return image != nullptr ? image->PatternWidth() : 0;
}
int PatternHeight(const plat::TImage* image) {
  return image != nullptr ? image->PatternHeight() : 0;
}

}  // namespace guidraw
