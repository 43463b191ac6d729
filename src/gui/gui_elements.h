// The basic drawable elements: framed windows, images (plain and animated) and four-state
// picture buttons.
#pragma once

#include <cstdint>
#include <string>

#include "gui/gui_object.h"

// A framed, optionally titled rectangle; the base of every panel, dialog and compound control.
class TGUIeWindow : public TGUIObject {
 public:
  TGUIeWindow(float X, float Y, int Width, int Height, int HeaderImagePattern, plat::TImage* HeaderImage,
              uint8_t skinNum, const std::string& HeaderText, bool HeaderVisible, bool frameless, bool noBG);

  std::string HeaderText;
  int32_t HeaderImagePattern;  // first of the two title patterns, -1 none
  plat::TImage* HeaderImage;
  bool HeaderVisible;
  bool frameless;   // neither background nor frame
  uint8_t skinNum;  // row of SkinColors; 255 = no background and no frame
  bool highLight = false;
  bool noBG;  // neither background nor frame, but the title strip is still drawn

  // Assigning the appear sound calls Gui->Sound_WindowAppear with the window (0 is silent).
  uint8_t AppearSound() const { return FAppearSound; }
  void SetAppearSound(uint8_t value);

  void Render(plat::TDevice* GameDevice, int RenderTarget) override;
  void RenderToTarget(TGUIObject* Sender) override;

 private:
  uint8_t FAppearSound = 0;
};

// One pattern of a named image.
class TGUIeImage : public TGUIObject {
 public:
  TGUIeImage(float X, float Y, plat::TImage* Image, int Pattern, const std::string& hintText = "",
             bool flash = false, plat::TColor RenderColor = plat::clWhite, int fixWidth = -1,
             int fixHeight = -1, bool centered = false);

  plat::TImage* Image;
  int32_t Pattern;
  int32_t PatternWidth() const { return FPatternWidth; }
  int32_t PatternHeight() const { return FPatternHeight; }
  void SetPatternWidth(int32_t value) { FPatternWidth = Width = value; }
  void SetPatternHeight(int32_t value) { FPatternHeight = Height = value; }
  plat::TColor RenderColor;
  int32_t fixWidth;  // drawn size; a size other than the pattern's scales the picture into it
  int32_t fixHeight;
  bool centered;

  void Render(plat::TDevice* GameDevice, int RenderTarget) override;
  void RenderToTarget(TGUIObject* Sender) override;

 private:
  int32_t FPatternWidth = 0;
  int32_t FPatternHeight = 0;
};

// An image cycling through its patterns once per frame, with an optional hover cycle.
class TGUIeAnimatedImage : public TGUIeImage {
 public:
  TGUIeAnimatedImage(float X, float Y, plat::TImage* Image, int Pattern, int count, float speed,
                     uint8_t playMode, int hooverStart, const std::string& hintText = "", bool flash = false,
                     plat::TColor RenderColor = plat::clWhite, int fixWidth = -1, int fixHeight = -1,
                     bool centered = false);

  bool animPingPongInc = true;
  int32_t animStart;
  int32_t animCount;
  float animSpeed;
  float animPos;
  int32_t animHooverStart;  // first pattern of the hover cycle; negative = none
  uint8_t animPlayMode;     // 0 forward loop, 1 backward loop, 2 back and forth
  bool hoover = false;

  void MouseMove(int MX, int MY, TGUIObject*& GUIObj) override;
  void Render(plat::TDevice* GameDevice, int RenderTarget) override;
  // One animation step (Render runs it once per frame, also while hidden).
  void Advance();
};

// A four-state picture button: normal, hover, clicked (also "toggled on"), disabled.
class TGUIeButton : public TGUIObject {
 public:
  TGUIeButton(float X, float Y, uint8_t skinNum, plat::TImage* Image, int PatternNormal,
              int PatternHoover = -1, int PatternClicked = -1, int PatternDisabled = -1, bool Sticky = false,
              bool Enabled = true);

  plat::TImage* Image;
  int32_t PatternDisplayed;
  int32_t PatternNormal;
  int32_t PatternHoover;
  int32_t PatternClicked;
  int32_t PatternDisabled;
  int32_t Pattern() const { return PatternNormal; }
  void SetPattern(int32_t value) { PatternNormal = value; }
  int32_t PatternWidth() const { return FPatternWidth; }
  int32_t PatternHeight() const { return FPatternHeight; }
  void SetPatternWidth(int32_t value) { FPatternWidth = Width = value; }
  void SetPatternHeight(int32_t value) { FPatternHeight = Height = value; }
  bool Sticky;
  bool Down = false;
  bool Pressed = false;
  float Angle = 0.0f;
  uint8_t ClickSound = 0;  // 0 silent, 1..5 one of the click sounds
  uint8_t skinNum;         // frame around the button; 255 = none

  bool ButtonEnabled() const { return ObjectEnabled; }
  void SetButtonEnabled(bool value);

  void ImageChangeClick();         // clicked picture, with the click sound when it changes
  void ImageChangeClickNoSound();  // clicked picture
  void ImageChangeHoover();        // hover picture
  void ImageChangeNormal();        // normal picture, or the disabled one when disabled

  void MouseMove(int MX, int MY, TGUIObject*& GUIObj) override;
  void Render(plat::TDevice* GameDevice, int RenderTarget) override;
  bool StandardMouseUpHandle(int MX, int MY) override;
  void RenderToTarget(TGUIObject* Sender) override;
  bool IsButton() const override { return true; }

 private:
  int32_t FPatternWidth = 0;
  int32_t FPatternHeight = 0;
};

// Brightness colour of the flash pulse: grey FlashValue, opaque.
plat::TColor FlashColor();
