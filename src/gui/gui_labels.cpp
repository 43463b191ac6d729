// Labels, icon labels and word-wrapped text blocks.
#include "gui/gui_labels.h"

#include "core/rounding.h"
#include "gui/gui_draw.h"

// ---------------------------------------------------------------------------------------------
// TGUIeLabel

TGUIeLabel::TGUIeLabel(float X, float Y, uint8_t skinNum, const std::string& text,
                       const std::string& hintText, bool precisePut, uint8_t FontSize)
    : TGUIObject(hintText), precisePut(precisePut), skinNum(skinNum), FontSize(FontSize) {
  // The position is written to FX/FY directly, before setText measures the text.
  FX = X;
  FY = Y;
  // The qualified call runs the base sizing; TGUIeIconLabel repeats its own setText in its
  // constructor.
  TGUIeLabel::setText(text);
}

void TGUIeLabel::setText(const std::string& newText) {
  FOutText = newText;
  // The size is measured on the text as shown by GuiText, not on the stored text.
  const std::string shown = GuiText(FOutText);
  Height = RoundHalfEven(guidraw::TextHeight(Fonts, FontNum, shown));
  Width = RoundHalfEven(guidraw::TextWidth(Fonts, FontNum, shown));
}

void TGUIeLabel::EditTextKeyPress(TGUIObject*, uint32_t Key) {
  // Backspace removes one whole UTF-8 character; any other key code is appended UTF-8 encoded.
  if (Key == 8)
    Utf8PopBack(FOutText);
  else
    FOutText += Utf8Encode(Key);
  if (TextEdited) {
    // The handler is called on a copy, which stays alive even if the handler reassigns TextEdited.
    TTextEditedEvent ev = TextEdited;
    ev(this);
  }
}

bool TGUIeLabel::BlinkOn() const {
  // True when the label does not flash, when there is no Gui, or while FlashDir equals FlashSpeed.
  return !Flash || Gui == nullptr || Gui->FlashDir == Gui->FlashSpeed;
}

void TGUIeLabel::Render(plat::TDevice* GameDevice, int RenderTarget) {
  // A hidden label renders neither itself nor its children.
  if (!FObjectVisible) return;
  RenderToTarget(this);
  RenderChildren(GameDevice, RenderTarget);
}

void TGUIeLabel::RenderToTarget(TGUIObject*) {
  if (!FObjectVisible || !BlinkOn()) return;
  // precisePut keeps fractional positions; otherwise text is snapped to whole pixels.
  const float x = precisePut ? FX : RoundHalfEven(FX);
  const float y = precisePut ? FY : RoundHalfEven(FY);
  // Skin colour slots 3 and 4 are used normally, 6 and 7 when highlighted.
  const plat::TColor top = SkinColor(skinNum, highlight ? 6 : 3);
  const plat::TColor bottom = SkinColor(skinNum, highlight ? 7 : 4);
  guidraw::TextOut(Fonts, FontNum, GuiText(FOutText), x, y, top, bottom, FontSize);
}

// ---------------------------------------------------------------------------------------------
// TGUIeIconLabel

TGUIeIconLabel::TGUIeIconLabel(float X, float Y, uint8_t skinNum, const std::string& text,
                               plat::TImage* Image, int Pattern, const std::string& hintText, int distance)
    : TGUIeLabel(X, Y, skinNum, text, hintText, false, 2),
      Image(Image),
      Pattern(Pattern),
      TextDistance(distance < 0 ? 5 : distance) {
  // Runs again here because the base constructor could only call the base setText.
  TGUIeIconLabel::setText(text);
}

void TGUIeIconLabel::setText(const std::string& newText) {
  FOutText = newText;
  const std::string shown = GuiText(FOutText);
  const float th = guidraw::TextHeight(Fonts, FontNum, shown);
  const int ph = guidraw::PatternHeight(Image);
  // Width is text plus gap plus icon: text 40, gap 5, icon 16 gives 61.
  Width =
      RoundHalfEven(guidraw::TextWidth(Fonts, FontNum, shown)) + TextDistance + guidraw::PatternWidth(Image);
  // The height is the taller of icon and text.
  Height = th < ph ? ph : RoundHalfEven(th);
}

float TGUIeIconLabel::TextTop() const {
  const std::string shown = GuiText(FOutText);
  const float th = guidraw::TextHeight(Fonts, FontNum, shown);
  // Centres the text on the icon and returns the offset from FY: FY 10.3, icon 16, text 12 gives
  // round(10+8-6)=12, so 1.7.
  return RoundHalfEven(RoundHalfEven(FY) + guidraw::PatternHeight(Image) / 2.0f - th / 2.0f) - FY;
}

void TGUIeIconLabel::RenderToTarget(TGUIObject*) {
  if (!FObjectVisible) return;
  // The icon is drawn even while flashing hides the text.
  guidraw::PatternAt(GameCanvas, Image, Pattern, FX, FY, plat::clWhite);
  if (!BlinkOn()) return;
  const plat::TColor top = SkinColor(skinNum, highlight ? 6 : 3);
  const plat::TColor bottom = SkinColor(skinNum, highlight ? 7 : 4);
  // The text starts after the icon and the gap.
  const float x = RoundHalfEven(FX) + guidraw::PatternWidth(Image) + TextDistance;
  guidraw::TextOut(Fonts, FontNum, GuiText(FOutText), x, FY + TextTop(), top, bottom, 2.0f);
}

// ---------------------------------------------------------------------------------------------
// TGUIeFragmentedLabel

TGUIeFragmentedLabel::TGUIeFragmentedLabel(float X, float Y, int width, int height, uint8_t skinNum,
                                           const std::string& text, bool precisePut, uint8_t startLine)
    : TGUIeWindow(X, Y, 0, 0, -1, nullptr, skinNum, "", false, true, false),
      precisePut(precisePut),
      startLine(startLine),
      maxWidth(width),
      maxHeight(height),
      FOutText(text) {
  // Lines are built immediately, so Width, Height and the child labels are valid after
  // construction.
  ResetData();
}

void TGUIeFragmentedLabel::setText(const std::string& newText) {
  FOutText = newText;
  ResetData();
}

void TGUIeFragmentedLabel::setTextDistance(int32_t value) {
  // Changing the gap rebuilds all line labels.
  FtextDistance = value;
  ResetData();
}

void TGUIeFragmentedLabel::ResetData() {
  // A "<br> " word, with its trailing blank, forces a line break.
  static const std::string kBreak = "<br> ";
  const std::string text = GuiText(FOutText);
  auto width = [this](const std::string& s) { return guidraw::TextWidth(Fonts, FontNum, s); };
  auto height = [this](const std::string& s) { return guidraw::TextHeight(Fonts, FontNum, s); };

  std::string rest = text;
  std::string line;
  FtextHeight = 0;
  // currentLabelID is the 1-based number of the line being filled.
  currentLabelID = 1;
  container->Clear();
  int count = 0;  // lines completed

  // A line label is placed at FY + id*(th+dist), using the current line's height for all lines
  // above it; Width only ever grows.
  auto makeLabel = [&](float dist) {
    const float th = height(line);
    const int id = currentLabelID - 1;
    auto* label = new TGUIeLabel(FX, FY + th * id + id * dist, skinNum, line, "", false, 2);
    container->Add(label);
    FtextHeight += RoundHalfEven(th);
    const float lw = width(line);
    if (lw > Width) Width = RoundHalfEven(lw);
  };

  while (!rest.empty()) {
    const size_t blank = rest.find(' ');
    // A word keeps its trailing blank; the last word of the text has none.
    const std::string word = blank == std::string::npos ? rest : rest.substr(0, blank + 1);
    bool complete = false;
    // The word that does not fit is left in rest and starts the next line.
    if (!line.empty() && width(line) + width(word) > maxWidth) {
      complete = true;
    } else if (word == kBreak) {
      complete = true;
    } else if (line.empty() && width(word) > maxWidth) {
      // A word longer than a line is broken inside: characters go to the line while they fit
      // (at least one, so that a line narrower than one character still makes progress).
      size_t pos = 0;
      while (pos < word.size()) {
        size_t next = pos;
        Utf8Next(word, next);
        if (pos > 0 && width(line + word.substr(pos, next - pos)) > maxWidth) break;
        line += word.substr(pos, next - pos);
        pos = next;
      }
      // The unplaced tail of the long word goes back in front of the rest of the text.
      rest = word.substr(pos) + rest.substr(word.size());
    } else {
      // Before startLine, words are consumed but not added to the line.
      if (count >= startLine) line += word;
      rest.erase(0, word.size());
    }
    if (complete) {
      // Only the break marker is consumed here; an overflowing word stays in rest.
      if (word == kBreak) rest.erase(0, word.size());
      // The gap applies only before the second and later lines.
      const float dist = count == 0 ? 0.0f : static_cast<float>(FtextDistance);
      ++count;
      // A line that would pass maxHeight is not made, but the line number still advances.
      if (height(line) + FtextHeight <= maxHeight) makeLabel(dist);
      ++currentLabelID;
      line.clear();
    }
  }
  const float dist = count == 0 ? 0.0f : static_cast<float>(FtextDistance);
  // The unfinished last line is made under the same height limit.
  if (!line.empty() && height(line) + FtextHeight <= maxHeight) {
    makeLabel(dist);
    ++currentLabelID;
  }
  // Uses the remaining line's height and currentLabelID: height 12, currentLabelID 3, gap -2 gives
  // 36-4=32.
  Height = RoundHalfEven(height(line) * currentLabelID + (currentLabelID - 1) * dist);
}
