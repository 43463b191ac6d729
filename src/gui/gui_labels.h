// Text elements: a one-line label, a label with an icon in front, and a word-wrapped block made
// of one label per line. Texts that are one whole dictionary key are translated when shown.
#pragma once

#include <cstdint>
#include <string>

#include "gui/gui_elements.h"

class TGUIeLabel : public TGUIObject {
 public:
  TGUIeLabel(float X, float Y, uint8_t skinNum, const std::string& text, const std::string& hintText = "",
             bool precisePut = false, uint8_t FontSize = 2);

  const std::string& OutText() const { return FOutText; }
  void SetOutText(const std::string& text) { setText(text); }
  // Stores the text and sizes the label to it.
  virtual void setText(const std::string& newText);

  bool precisePut;
  TTextEditedEvent TextEdited;
  bool highlight = false;
  uint8_t skinNum;
  uint8_t FontSize;  // alpha factor of the text output; 2 everywhere in the game

  // In-place editing as a key-press handler: backspace (8) deletes the last character, any other
  // key appends it; then TextEdited. The size is not recomputed.
  void EditTextKeyPress(TGUIObject* Sender, uint32_t Key);

  void Render(plat::TDevice* GameDevice, int RenderTarget) override;
  void RenderToTarget(TGUIObject* Sender) override;

 protected:
  // Whether a flashing text is in its visible half (the rising half of the pulse).
  bool BlinkOn() const;
  std::string FOutText;
};

class TGUIeIconLabel : public TGUIeLabel {
 public:
  TGUIeIconLabel(float X, float Y, uint8_t skinNum, const std::string& text, plat::TImage* Image, int Pattern,
                 const std::string& hintText = "", int distance = 5);

  plat::TImage* Image;
  int32_t Pattern;
  int32_t TextDistance;  // gap between icon and text

  void setText(const std::string& newText) override;
  void RenderToTarget(TGUIObject* Sender) override;
  // Top of the text inside the label (the text is centred on the icon).
  float TextTop() const;
};

class TGUIeFragmentedLabel : public TGUIeWindow {
 public:
  TGUIeFragmentedLabel(float X, float Y, int width, int height, uint8_t skinNum, const std::string& text,
                       bool precisePut = false, uint8_t startLine = 0);

  const std::string& OutText() const { return FOutText; }
  void SetOutText(const std::string& text) { setText(text); }
  void setText(const std::string& newText);
  int32_t textDistance() const { return FtextDistance; }
  void setTextDistance(int32_t value);
  int32_t textHeight() const { return FtextHeight; }
  // Rebuilds the line labels from the text.
  void ResetData();

  uint8_t currentLabelID = 1;
  bool precisePut;
  uint8_t startLine;
  int32_t maxWidth;   // wrap width
  int32_t maxHeight;  // lines that would end below this are not made

 private:
  std::string FOutText;
  int32_t FtextHeight = 0;
  int32_t FtextDistance = -2;
};
