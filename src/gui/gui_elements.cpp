// Windows, images, animated images and buttons.
#include "gui/gui_elements.h"

#include <algorithm>
#include <cmath>

#include "core/rounding.h"
#include "gui/gui_draw.h"
#include "platform/images.h"

// The grey level follows Gui->FlashValue, clamped to 0..255, at full opacity; without Gui it is
// plain white.
plat::TColor FlashColor() {
  const int v = Gui != nullptr ? RoundHalfEven(Gui->FlashValue) : 255;
  const uint8_t g = static_cast<uint8_t>(std::clamp(v, 0, 255));
  return plat::ARGB(255, g, g, g);
}

// ---------------------------------------------------------------------------------------------
// TGUIeWindow

TGUIeWindow::TGUIeWindow(float X, float Y, int Width, int Height, int HeaderImagePattern,
                         plat::TImage* HeaderImage, uint8_t skinNum, const std::string& HeaderText,
                         bool HeaderVisible, bool frameless, bool noBG)
    : HeaderText(HeaderText),
      HeaderImagePattern(HeaderImagePattern),
      HeaderImage(HeaderImage),
      HeaderVisible(HeaderVisible),
      frameless(frameless),
      skinNum(skinNum),
      noBG(noBG) {
  FX = X;
  FY = Y;
  this->Width = Width;
  this->Height = Height;
  // Runs the window-appear sound hook, so each window constructed while Gui has one triggers it.
  SetAppearSound(0);
}

void TGUIeWindow::SetAppearSound(uint8_t value) {
  FAppearSound = value;
  if (Gui != nullptr && Gui->Sound_WindowAppear) {
    // The hook is called through a copy, so it keeps running on its own object even if the handler
    // reassigns Gui->Sound_WindowAppear.
    TSoundEvent ev = Gui->Sound_WindowAppear;
    ev(this);
  }
}

void TGUIeWindow::Render(plat::TDevice* GameDevice, int RenderTarget) {
  if (!FObjectVisible) return;
  // Own picture first, then children, so children draw over the window.
  RenderToTarget(this);
  RenderChildren(GameDevice, RenderTarget);
}

void TGUIeWindow::RenderToTarget(TGUIObject*) {
  plat::TCanvas* c = GameCanvas;
  // Drawing uses whole pixels; the stored position may be fractional.
  const float x = RoundHalfEven(FX);
  const float y = RoundHalfEven(FY);
  const float w = Width;
  const float h = Height;
  if (!frameless) {
    // highLight replaces the normal fill with skin colour 2 and applies even when noBG is set.
    if (highLight) {
      guidraw::Fill(c, x, y, w, h, SkinColor(skinNum, 2));
    } else if (!noBG) {
      plat::TColor fill;
      const float flash = Gui != nullptr ? Gui->FlashValue : 255.0f;
      if (ObjectEnabled) {
        if (Flash) {
          // Example: at FlashValue 255, grey = 220 and alpha = 170; at 0, grey is 50 with alpha 0.
          const int grey = std::clamp(RoundHalfEven(flash / 1.5f + 50.0f), 0, 255);
          const int alpha = std::clamp(RoundHalfEven(flash / 1.5f), 0, 255);
          fill = plat::ARGB(alpha, grey, grey, grey);
        } else {
          // A skin index past the table gives a fill of 0.
          fill = skinNum < SkinCount ? SkinColor(skinNum, 1) : 0;  // past the table: see-through
        }
      } else {
        fill = SkinColor(skinNum, 9);
        if (Flash) fill += (static_cast<uint32_t>(RoundHalfEven(flash)) << 24) | 0xFFFFFFu;
      }
      // Skin 255 means no fill, and no frame below.
      if (skinNum != 255) guidraw::Fill(c, x, y, w, h, fill);
    }
    if (!noBG && skinNum != 255)
      guidraw::Frame(c, x, y, x + w, y + h, SkinColor(skinNum, ObjectEnabled ? 0 : 8), plat::beAdd);
  }
  if (HeaderVisible) {
    guidraw::Line(c, x, y + 20, x + w, y + 20, SkinColor(skinNum, 0));
    float tx, ty;
    if (HeaderImagePattern != -1 && HeaderImage != nullptr) {
      const int pw = guidraw::PatternWidth(HeaderImage);
      // The header image is drawn as two patterns: HeaderImagePattern at the left corner and the
      // next one flush with the right edge; the title then starts half a pattern width in.
      guidraw::PatternAt(c, HeaderImage, HeaderImagePattern, x + 1, y + 1, plat::clWhite);
      guidraw::PatternAt(c, HeaderImage, HeaderImagePattern + 1, x + 1 + w - pw, y + 1, plat::clWhite);
      tx = x + 5 + pw / 2.0f;
      ty = y + 2;
    } else {
      // Without a header image a 20 x 20 box outlines the right end of the header.
      guidraw::Frame(c, x + w - 20, y, x + w, y + 20, SkinColor(skinNum, 0), plat::beAdd);
      tx = x + 5;
      ty = y + 5;
    }
    guidraw::TextOut(Fonts, FontNum, GuiText(HeaderText), tx, ty, SkinColor(skinNum, 3),
                     SkinColor(skinNum, 4), 1.0f);
  }
}

// ---------------------------------------------------------------------------------------------
// TGUIeImage

TGUIeImage::TGUIeImage(float X, float Y, plat::TImage* Image, int Pattern, const std::string& hintText,
                       bool flash, plat::TColor RenderColor, int fixWidth, int fixHeight, bool centered)
    : TGUIObject(hintText), Image(Image), Pattern(Pattern), RenderColor(RenderColor), centered(centered) {
  FX = X;
  FY = Y;
  if (Image != nullptr) {
    // The pattern size is recorded first; non-negative fixWidth and fixHeight then override Width
    // and Height, and the fix fields keep the drawn size, falling back to Width and Height.
    SetPatternWidth(Image->PatternWidth());
    SetPatternHeight(Image->PatternHeight());
  }
  if (fixWidth >= 0) Width = fixWidth;
  if (fixHeight >= 0) Height = fixHeight;
  this->fixWidth = fixWidth >= 0 ? fixWidth : Width;
  this->fixHeight = fixHeight >= 0 ? fixHeight : Height;
  Flash = flash;
}

void TGUIeImage::Render(plat::TDevice* GameDevice, int RenderTarget) {
  if (!FObjectVisible) return;
  RenderToTarget(this);
  RenderChildren(GameDevice, RenderTarget);
}

void TGUIeImage::RenderToTarget(TGUIObject*) {
  if (!FObjectVisible || Image == nullptr) return;
  const plat::TColor color = Flash ? FlashColor() : RenderColor;
  const float x = RoundHalfEven(FX);
  const float y = RoundHalfEven(FY);
  // Pattern expects a centre point, hence half the size is added.
  float cx = x + Width / 2.0f;
  float cy = y + Height / 2.0f;
  if (centered) {
    // Centred mode shifts the quad by half the difference between pattern and drawn size: a
    // 40-pixel pattern drawn 20 wide moves 10 pixels left.
    cx -= (FPatternWidth - fixWidth) / 2.0f;
    cy -= (FPatternHeight - fixHeight) / 2.0f;
  }
  guidraw::Pattern(GameCanvas, Image, Pattern, cx, cy, fixWidth, fixHeight, color);
}

// ---------------------------------------------------------------------------------------------
// TGUIeAnimatedImage

TGUIeAnimatedImage::TGUIeAnimatedImage(float X, float Y, plat::TImage* Image, int Pattern, int count,
                                       float speed, uint8_t playMode, int hooverStart,
                                       const std::string& hintText, bool flash, plat::TColor RenderColor,
                                       int fixWidth, int fixHeight, bool centered)
    : TGUIeImage(X, Y, Image, Pattern, hintText, flash, RenderColor, fixWidth, fixHeight, centered),
      animStart(Pattern),
      animCount(count),
      animSpeed(playMode == 1 ? -speed : speed),
      animPos(static_cast<float>(Pattern)),
      animHooverStart(hooverStart),
      animPlayMode(playMode) {}

void TGUIeAnimatedImage::Advance() {
  // Pattern is the ceiling of animPos. Example in mode 0 with start 4, count 3, speed 0.5:
  // positions 4.5, 5.5, 6.5 give patterns 5, 6, 7; 7 is past last (6), so animPos returns to 4 and
  // pattern 4 is shown.
  animPos += animSpeed;
  Pattern = static_cast<int32_t>(std::ceil(animPos));
  // While hovered, the same count of patterns is played from animHooverStart.
  const int32_t base = hoover ? animHooverStart : animStart;
  const int32_t last = base + animCount - 1;
  switch (animPlayMode) {
    case 0:
      if (Pattern > last) animPos = base;
      break;
    // Mode 1 runs backwards, since the constructor negated the speed, and wraps from below base to
    // last.
    case 1:
      if (Pattern < base) animPos = last;
      break;
    // Mode 2 bounces: the position is set to the end it passed and the direction flips.
    case 2:
      if (Pattern > last) {
        animPos = last;
        animSpeed = -animSpeed;
      }
      if (Pattern < base) {
        animPos = base;
        animSpeed = -animSpeed;
      }
      break;
    default:
      // Other modes keep the first rounded pattern and never wrap.
      return;
  }
  Pattern = static_cast<int32_t>(std::ceil(animPos));
}

void TGUIeAnimatedImage::Render(plat::TDevice* GameDevice, int RenderTarget) {
  // The animation advances once per render call, so animSpeed is in patterns per rendered frame.
  Advance();
  TGUIeImage::Render(GameDevice, RenderTarget);
}

void TGUIeAnimatedImage::MouseMove(int MX, int MY, TGUIObject*& GUIObj) {
  BaseMouseMove(MX, MY, GUIObj);
  // Hover switching needs a non-negative animHooverStart.
  if (animHooverStart < 0) return;
  const bool inside = Inside(MX, MY);
  if (inside && !hoover) {
    // Shifting by the offset between the two sequences keeps the phase: with start 0 and hover
    // start 8, position 2.5 becomes 10.5.
    animPos += animHooverStart - animStart;
    hoover = true;
  } else if (!inside && hoover) {
    animPos += animStart - animHooverStart;
    hoover = false;
  }
}

// ---------------------------------------------------------------------------------------------
// TGUIeButton

TGUIeButton::TGUIeButton(float X, float Y, uint8_t skinNum, plat::TImage* Image, int PatternNormal,
                         int PatternHoover, int PatternClicked, int PatternDisabled, bool Sticky,
                         bool Enabled)
    : Image(Image),
      PatternNormal(PatternNormal),
      PatternHoover(PatternHoover == -1 ? PatternNormal + 1 : PatternHoover),
      PatternClicked(PatternClicked == -1 ? PatternNormal + 2 : PatternClicked),
      PatternDisabled(PatternDisabled == -1 ? PatternNormal + 3 : PatternDisabled),
      Sticky(Sticky),
      skinNum(skinNum) {
  FX = X;
  FY = Y;
  ObjectEnabled = Enabled;
  // A -1 hover, clicked or disabled pattern defaults to PatternNormal + 1, + 2 or + 3; the first
  // pattern shown follows Enabled.
  PatternDisplayed = Enabled ? this->PatternNormal : this->PatternDisabled;
  SetPatternWidth(guidraw::PatternWidth(Image));
  SetPatternHeight(guidraw::PatternHeight(Image));
}

void TGUIeButton::SetButtonEnabled(bool value) {
  ObjectEnabled = value;
  ImageChangeNormal();
}

void TGUIeButton::ImageChangeClick() {
  // Returning early when the clicked pattern is already shown keeps repeated calls from replaying
  // the sound.
  if (PatternDisplayed == PatternClicked) return;
  PatternDisplayed = PatternClicked;
  if (Gui != nullptr && Gui->Sound_ButtonClick) {
    TSoundEvent ev = Gui->Sound_ButtonClick;
    ev(this);
  }
}

void TGUIeButton::ImageChangeClickNoSound() {
  PatternDisplayed = PatternClicked;
}
void TGUIeButton::ImageChangeHoover() {
  PatternDisplayed = PatternHoover;
}
void TGUIeButton::ImageChangeNormal() {
  PatternDisplayed = ObjectEnabled ? PatternNormal : PatternDisabled;
}

void TGUIeButton::MouseMove(int MX, int MY, TGUIObject*& GUIObj) {
  BaseMouseMove(MX, MY, GUIObj);
  // The clicked pattern is left alone while the pointer moves; StandardMouseUpHandle resets it on
  // release.
  if (ObjectEnabled && PatternDisplayed != PatternClicked) {
    if (!Inside(MX, MY))
      ImageChangeNormal();
    else if (!Down)
      ImageChangeHoover();
  }
  // A sticky button shows the clicked pattern for as long as it is held, even outside it, without
  // sound.
  if (Down && Sticky) ImageChangeClickNoSound();
}

bool TGUIeButton::StandardMouseUpHandle(int MX, int MY) {
  const bool result = TGUIObject::StandardMouseUpHandle(MX, MY);
  // A disabled button keeps its disabled pattern and Pressed state on release.
  if (ObjectEnabled) {
    ImageChangeNormal();
    Pressed = false;
  }
  return result;
}

void TGUIeButton::Render(plat::TDevice* GameDevice, int RenderTarget) {
  if (!FObjectVisible) return;
  RenderToTarget(this);
  RenderChildren(GameDevice, RenderTarget);
}

void TGUIeButton::RenderToTarget(TGUIObject*) {
  // Negative PatternDisplayed values select a tint from the switch; -1 and values below -7 draw
  // PatternNormal in white.
  int pattern = PatternDisplayed;
  plat::TColor color = plat::clWhite;
  if (PatternDisplayed >= 0) {
    if (Flash) color = FlashColor();
  } else {
    // A colour swatch: the normal pattern tinted with a fixed colour.
    pattern = PatternNormal;
    switch (PatternDisplayed) {
      case -2:
        color = 0xFFFF0000;
        break;
      case -3:
        color = 0xFF00FF00;
        break;
      case -4:
        color = 0xFF0000FF;
        break;
      case -5:
        color = 0xFFFFFF00;
        break;
      case -6:
        color = 0xFF00FFFF;
        break;
      case -7:
        color = 0xFFAAAAAA;
        break;
      default:
        break;
    }
  }
  // The quad is centred half a pattern size from FX and FY, so its top-left corner lands on the
  // unrounded position, turned by Angle.
  guidraw::Pattern(GameCanvas, Image, pattern, FX + FPatternWidth / 2.0f, FY + FPatternHeight / 2.0f,
                   FPatternWidth, FPatternHeight, color, Angle);
  if (skinNum != 255) {
    const float x = RoundHalfEven(FX);
    const float y = RoundHalfEven(FY);
    // Skin 255 has no frame; otherwise a skin colour 5 outline lies one pixel outside Width x
    // Height.
    guidraw::Frame(GameCanvas, x - 1, y - 1, x + Width + 1, y + Height + 1, SkinColor(skinNum, 5));
  }
}
