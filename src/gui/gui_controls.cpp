// Spin edit, progress bar, chart and hint window.
#include "gui/gui_controls.h"

#include <algorithm>
#include <cstdio>

#include "core/rounding.h"
#include "gui/gui_draw.h"
#include "platform/images.h"

// ---------------------------------------------------------------------------------------------
// TGUIeSpinEdit

namespace {
// If either size is -1, both are dropped and the default box is used: 64 px wide without arrow
// buttons, 80 px with them.
int SpinWidth(int width, int height, bool hide) {
  return (width == -1 || height == -1) ? (hide ? 64 : 80) : width;
}
// The default height of 34 px follows the same rule as the width.
int SpinHeight(int width, int height) {
  return (width == -1 || height == -1) ? 34 : height;
}
}  // namespace

// Style picks the behaviour. Style 1 is a time of day in Fhour:Fminute, with 5-minute steps and a
// second arrow pair for hours. Styles 2 and 4 are numbers from 0 to 100. Style 3 steps an index
// through valueList. Any other style keeps Step and the bounds as they were.
TGUIeSpinEdit::TGUIeSpinEdit(float X, float Y, uint8_t skinNum, plat::TImage* arrowImage, int upPattern,
                             int downPattern, uint8_t style, int width, int height, bool hideButtons)
    : TGUIeWindow(X, Y, SpinWidth(width, height, hideButtons), SpinHeight(width, height), -1, nullptr,
                  skinNum, "", false, false, false),
      Style(style) {
  switch (style) {
    case 1:
      Step = 5;
      break;
    case 2:
      Step = 1, valueMin = 0, valueMax = 100;
      break;
    case 3:
      Step = 1, valueMin = -1, valueMax = -1;
      break;
    case 4:
      Step = 1, valueMin = 0, valueMax = 100;
      break;
    default:
      break;
  }
  // Without an image, FArrowWidth keeps its initial value; UpdateText subtracts it when centring
  // the value text.
  if (arrowImage != nullptr) FArrowWidth = arrowImage->PatternWidth();
  // Without an image, the arrows are laid out as 16x16 cells, which is the size MakeArrow forces
  // on every button anyway.
  const int pw = arrowImage != nullptr ? arrowImage->PatternWidth() : 16;
  const int ph = arrowImage != nullptr ? arrowImage->PatternHeight() : 16;
  if (!hideButtons) {
    // Style 4 puts the up arrow at the left edge and the down arrow at the right edge. The other
    // styles stack both arrows at the right, with down one pattern height below up.
    if (style == 4) {
      UpButton = MakeArrow(1, 2, 255, arrowImage, upPattern, &TGUIeSpinEdit::UpButtonClickEventDefault);
      DownButton = MakeArrow(Width - pw - 1, 2, 255, arrowImage, downPattern,
                             &TGUIeSpinEdit::DownButtonClickEventDefault);
    } else {
      UpButton =
          MakeArrow(Width - pw - 1, 2, 255, arrowImage, upPattern, &TGUIeSpinEdit::UpButtonClickEventDefault);
      DownButton = MakeArrow(Width - pw - 1, ph + 2, 255, arrowImage, downPattern,
                             &TGUIeSpinEdit::DownButtonClickEventDefault);
    }
    // The second pair sits at the left edge and steps the hour. It uses the window's skin, while
    // the main arrows use 255.
    if (style == 1) {
      Up2Button = MakeArrow(1, 1, skinNum, arrowImage, upPattern, &TGUIeSpinEdit::Up2ButtonClickEventDefault);
      Down2Button =
          MakeArrow(1, 15, skinNum, arrowImage, downPattern, &TGUIeSpinEdit::Down2ButtonClickEventDefault);
    }
  }
  // This is only a starting position; UpdateText repositions the label every time it runs.
  valueLabel = new TGUIeLabel(X + (style == 1 ? 20 : 15), Y + 8, skinNum, "");
  container->Add(valueLabel);
}

// x and y are relative to the window's FX and FY. Pressing the button runs the given default
// handler on this spin edit, and releasing it restores the normal image.
TGUIeButton* TGUIeSpinEdit::MakeArrow(float x, float y, uint8_t skin, plat::TImage* image, int pattern,
                                      void (TGUIeSpinEdit::*handler)(TGUIObject*, int, int, TMouseButton,
                                                                     TShiftState)) {
  auto* b = new TGUIeButton(FX + x, FY + y, skin, image, pattern, -1, -1, -1, false, true);
  b->SetPatternWidth(16);
  b->SetPatternHeight(16);
  b->parent = this;
  b->MouseDownEvent = [this, handler](TGUIObject* s, int mx, int my, TMouseButton btn, TShiftState sh) {
    (this->*handler)(s, mx, my, btn, sh);
  };
  b->MouseUpEvent = [this](TGUIObject* s, int mx, int my, TMouseButton btn, TShiftState sh) {
    ButtonReleaseEventDefault(s, mx, my, btn, sh);
  };
  container->Add(b);
  return b;
}

// Stores the handler and, if the button exists, replaces its press handler, so the default
// stepping no longer runs for that arrow. The release handler that restores the image is kept.
void TGUIeSpinEdit::SetUpButtonClickEvent(TMouseClickEvent ev) {
  FUpEvent = ev;
  if (UpButton != nullptr) UpButton->MouseDownEvent = std::move(ev);
}
void TGUIeSpinEdit::SetDownButtonClickEvent(TMouseClickEvent ev) {
  FDownEvent = ev;
  if (DownButton != nullptr) DownButton->MouseDownEvent = std::move(ev);
}
void TGUIeSpinEdit::SetUp2ButtonClickEvent(TMouseClickEvent ev) {
  FUp2Event = ev;
  if (Up2Button != nullptr) Up2Button->MouseDownEvent = std::move(ev);
}
void TGUIeSpinEdit::SetDown2ButtonClickEvent(TMouseClickEvent ev) {
  FDown2Event = ev;
  if (Down2Button != nullptr) Down2Button->MouseDownEvent = std::move(ev);
}

// Fvalue is kept as minutes since midnight: hour 7 with minute 30 gives 450. No range check is
// made.
void TGUIeSpinEdit::SetHour(int32_t value) {
  Fhour = value;
  Fvalue = Fhour * 60 + Fminute;
  UpdateText();
}

void TGUIeSpinEdit::SetMinute(int32_t value) {
  Fminute = value;
  Fvalue = Fhour * 60 + Fminute;
  UpdateText();
}

// Splits the minutes back into hour and minute: 450 gives 7 and 30, and 1500 gives 25 and 0.
void TGUIeSpinEdit::SetValue(int32_t value) {
  Fvalue = value;
  Fhour = value / 60;
  Fminute = value % 60;
  UpdateText();
}

// A list of n entries gives indices 0 to n-1. An empty list gives -1 to -1, so stepping lands on
// -1 and UpdateText shows only the suffix.
void TGUIeSpinEdit::ListBounds() {
  valueMax = static_cast<int32_t>(valueList.size()) - 1;
  valueMin = valueList.empty() ? -1 : 0;
}

namespace {
void ShowClicked(TGUIObject* Sender) {
  if (Sender != nullptr && Sender->IsButton()) static_cast<TGUIeButton*>(Sender)->ImageChangeClick();
}
}  // namespace

void TGUIeSpinEdit::UpButtonClickEventDefault(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  ShowClicked(Sender);
  switch (Style) {
    case 1:
      // With Step 5, minute 50 becomes 55, but 55 or above wraps to minute 0 of the next hour.
      // From 23:55 the result is 00:00 with rollOver; otherwise the time stops at 23:59.
      if (Fminute < 60 - Step) {
        Fminute += Step;
      } else {
        Fminute = 0;
        if (Fhour <= 22)
          ++Fhour;
        else if (rollOver)
          Fhour = 0;
        else
          Fminute = 59;
      }
      Fvalue = Fhour * 60 + Fminute;
      break;
    case 2:
    case 4:
      // Going up, only the upper bound is checked, so a value already below valueMin stays below
      // it.
      Fvalue = std::min(Fvalue + Step, valueMax);
      break;
    case 3:
      // The up arrow moves to the previous entry of the list.
      ListBounds();
      // The bounds are re-read from valueList on every press, so a changed list is honoured. From
      // index 0, rollOver jumps to the last entry; otherwise the index stays at 0.
      Fvalue -= Step;
      if (Fvalue < valueMin) Fvalue = rollOver ? valueMax : valueMin;
      break;
    default:
      break;
  }
  UpdateText();
}

void TGUIeSpinEdit::DownButtonClickEventDefault(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  ShowClicked(Sender);
  switch (Style) {
    case 1:
      if (Fminute != 0) {
        // From a nonzero minute, the step stops at 0 instead of crossing the hour, so 00:03 goes
        // to 00:00.
        Fminute = std::max(Fminute - Step, 0);  // minutes stay within 0..59
      } else {
        // From minute 0, the time goes to minute 55 of the previous hour. At 00:00 it wraps to
        // 23:55 with rollOver; otherwise it stays at 00:00.
        Fminute = 60 - Step;
        if (Fhour != 0)
          --Fhour;
        else if (rollOver)
          Fhour = 23;
        else
          Fminute = 0;
      }
      Fvalue = Fhour * 60 + Fminute;
      break;
    case 2:
    case 4:
      // This mirrors the up case: only the lower bound is enforced.
      Fvalue = std::max(Fvalue - Step, valueMin);
      break;
    case 3:
      ListBounds();
      // Down moves to the next entry. Past the last entry it wraps to 0 with rollOver; otherwise
      // it stays on the last one.
      Fvalue += Step;
      if (Fvalue > valueMax) Fvalue = rollOver ? valueMin : valueMax;
      break;
    default:
      break;
  }
  UpdateText();
}

// Steps only the hour, wrapping 23 to 0 only with rollOver. Fvalue is recomputed only for style 1,
// so other styles change just Fhour.
void TGUIeSpinEdit::Up2ButtonClickEventDefault(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  ShowClicked(Sender);
  if (Fhour < 23)
    ++Fhour;
  else if (rollOver)
    Fhour = 0;
  if (Style == 1) Fvalue = Fhour * 60 + Fminute;
  UpdateText();
}

// Hour 0 goes to 23 only with rollOver; otherwise it stays at 0.
void TGUIeSpinEdit::Down2ButtonClickEventDefault(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  ShowClicked(Sender);
  if (Fhour != 0)
    --Fhour;
  else if (rollOver)
    Fhour = 23;
  if (Style == 1) Fvalue = Fhour * 60 + Fminute;
  UpdateText();
}

void TGUIeSpinEdit::ButtonReleaseEventDefault(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (Sender != nullptr && Sender->IsButton()) static_cast<TGUIeButton*>(Sender)->ImageChangeNormal();
}

void TGUIeSpinEdit::UpdateText() {
  if (ValueChangeEvent) {
    // The handler is called through a copy, so it may replace ValueChangeEvent while it runs. It
    // runs before the label is updated, and it also runs when there is no label.
    TSpinEditChangeEvent ev = ValueChangeEvent;
    ev(this);
  }
  if (valueLabel == nullptr) return;
  valueLabel->skinNum = skinNum;
  std::string text;
  switch (Style) {
    case 1: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(Fhour), static_cast<int>(Fminute));
      text = buf;
      break;
    }
    // An index outside the list, including -1 for an empty list, leaves the text empty before the
    // suffix is added.
    case 3:
      ListBounds();
      if (!valueList.empty() && Fvalue >= 0 && Fvalue < static_cast<int32_t>(valueList.size()))
        text = valueList[Fvalue];
      break;
    default:
      text = std::to_string(Fvalue);
      break;
  }
  text += valueSuffix;
  valueLabel->setText(text);
  // The label is placed using the size of GuiText(text), not of the raw text.
  const std::string shown = GuiText(text);
  const float tw = guidraw::TextWidth(Fonts, FontNum, shown);
  const float th = guidraw::TextHeight(Fonts, FontNum, shown);
  float x;
  // Style 4 centres the text in the whole width, because its arrows sit at both ends. Other styles
  // centre it in the width left of the arrow column: Width 80, FArrowWidth 16 and text 20 px wide
  // give FX + 22. Uncentred text uses the constructor's offsets.
  if (centered)
    x = Style == 4 ? FX + Width / 2.0f - tw / 2.0f : FX + (Width - FArrowWidth) / 2.0f - tw / 2.0f;
  else
    x = FX + (Style == 1 ? 20 : 15);
  valueLabel->SetX(x);
  // The label is always centred vertically in the box, whatever the style.
  valueLabel->SetY(FY + Height / 2.0f - th / 2.0f);
}

// ---------------------------------------------------------------------------------------------
// TGUIeProgressbar

TGUIeProgressbar::TGUIeProgressbar(float X, float Y, uint8_t skinNum, int width, int height, int32_t minValue,
                                   int32_t maxValue, int32_t currentValue, bool showMinMax,
                                   const std::string& suffix, const std::string& outText,
                                   bool showCurrentValue, bool noFrame, plat::TImage* frameImage,
                                   int frameImageNum)
    : minValue(minValue),
      maxValue(maxValue),
      currentValue(currentValue),
      skinNum(skinNum),
      showMinMax(showMinMax),
      showCurrentValue(showCurrentValue),
      noFrame(noFrame),
      suffix(suffix),
      outText(outText),
      frameImage(frameImage),
      frameImageNum(frameImageNum) {
  FX = X;
  FY = Y;
  Width = width;
  Height = height;
}

// Takes the fraction of the range times Width, rounds it half to even and clamps it to 0..Width.
// For example, min 0, max 200, current 50 and Width 120 give 30. Values past either end give a
// full or an empty bar.
int TGUIeProgressbar::FillWidth() const {
  // A range without width (max not above min) shows an empty bar instead of dividing by zero.
  if (maxValue <= minValue) return 0;
  const double part =
      (static_cast<double>(currentValue) - minValue) / (static_cast<double>(maxValue) - minValue);
  return std::clamp(RoundHalfEven(part * 100.0 * (Width / 100.0)), 0, std::max(Width, 0));
}

void TGUIeProgressbar::Render(plat::TDevice* GameDevice, int RenderTarget) {
  // A hidden bar draws neither itself nor its children.
  if (!FObjectVisible) return;
  RenderToTarget(this);
  RenderChildren(GameDevice, RenderTarget);
}

void TGUIeProgressbar::RenderToTarget(TGUIObject*) {
  plat::TCanvas* c = GameCanvas;
  const float x = RoundHalfEven(FX);
  const float y = RoundHalfEven(FY);
  auto tw = [this](const std::string& s) { return guidraw::TextWidth(Fonts, FontNum, s); };
  float margin = 0;
  const std::string minText = std::to_string(minValue);
  // With showMinMax, the bar starts after a margin five digits wide. The minimum is right-aligned
  // to a four-digit width inside that margin, and the maximum is drawn one digit width past the
  // bar's right end.
  if (showMinMax) margin = tw("00000");
  const int fill = FillWidth();
  const float left = x + margin;
  // Every text is centred on the height of a digit, so all texts share one vertical position.
  const float textY = RoundHalfEven(y + Height / 2.0f - guidraw::TextHeight(Fonts, FontNum, "0") / 2.0f);
  if (showMinMax)
    guidraw::TextOut(Fonts, FontNum, minText, x + tw("0000") - tw(minText), textY, SkinColor(skinNum, 3),
                     SkinColor(skinNum, 4), 1.0f);
  // The empty part is filled from the fill edge to the right end, then the filled part from the
  // left, so the two areas never overlap.
  guidraw::Fill(c, left + fill, y, Width - fill, Height, SkinColor(skinNum, 1));
  guidraw::Fill(c, left, y, fill, Height, SkinColor(skinNum, 2));
  // The frame is blended additively over both fills.
  if (!noFrame) guidraw::Frame(c, left, y, left + Width, y + Height, SkinColor(skinNum, 0), plat::beAdd);
  if (showCurrentValue) {
    // When outText is set it replaces the number; the suffix is appended in both cases.
    const std::string text = (outText.empty() ? std::to_string(currentValue) : GuiText(outText)) + suffix;
    guidraw::TextOut(Fonts, FontNum, text, left + Width / 2.0f - tw(text) / 2.0f, textY,
                     SkinColor(skinNum, 6), SkinColor(skinNum, 7), 1.0f);
  }
  if (showMinMax)
    guidraw::TextOut(Fonts, FontNum, std::to_string(maxValue), left + Width + tw("0"), textY,
                     SkinColor(skinNum, 3), SkinColor(skinNum, 4), 1.0f);
  // Drawn last, over the frame and texts, at the bar's top-left corner.
  if (frameImage != nullptr) guidraw::PatternAt(c, frameImage, frameImageNum, left, y, plat::clWhite);
}

// ---------------------------------------------------------------------------------------------
// Chart

TGUIeChartWindow::TGUIeChartWindow(float X, float Y, int width, int height,
                                   const std::vector<int32_t>& values, int skin)
    : TGUIeWindow(X, Y, width, height, -1, nullptr, static_cast<uint8_t>(skin), "", false, false, false),
      chartData(values),
      chartSkin(skin) {}

// Scales the data so the largest value reaches Height - 25 px. Height 125 and a maximum of 50 give
// divider 2, so value 25 is drawn at FY + 70, which is 50 px above the zero line at FY + 120.
// All-zero data uses divider 1. maxData and divider are kept in the members.
std::vector<plat::TPointF> TGUIeChartWindow::LinePoints() {
  std::vector<plat::TPointF> pts;
  const int n = static_cast<int>(chartData.size());
  if (n == 0) return pts;
  maxData = *std::max_element(chartData.begin(), chartData.end());
  if (maxData != 0) {
    divider = (Height - 25.0) / maxData;
  } else {
    maxData = Height - 25;
    divider = 1.0;
  }
  // Points are spaced Width / n apart, starting half a column in: Width 200 and 4 values give x at
  // FX + 25, 75, 125 and 175 when FX is whole.
  const int x0 = RoundHalfEven((Width - 2.0) / n / 2.0 + FX);
  const int y0 = RoundHalfEven(FY + 20.0);
  const int top = RoundHalfEven(maxData * divider);
  for (int i = 0; i < n; ++i)
    pts.push_back({static_cast<float>(x0 + RoundHalfEven(static_cast<double>(i) * Width / n)),
                   static_cast<float>(y0 + top - RoundHalfEven(divider * chartData[i]))});
  return pts;
}

void TGUIeChartWindow::RenderToTarget(TGUIObject* Sender) {
  TGUIeWindow::RenderToTarget(Sender);
  const std::vector<plat::TPointF> pts = LinePoints();
  // With fewer than two values no line is drawn, only the window.
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    guidraw::Line(GameCanvas, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, SkinColor(chartSkin, 3));
}

TGUIeChart::TGUIeChart(float X, float Y, int width, int height, int chartSkin,
                       const std::vector<int32_t>& values, int fontNum)
    : TGUIeWindow(X, Y, width, height, -1, nullptr, 255, "", false, false, false),
      chartData(values),
      chartSkin(chartSkin),
      FFontNum(fontNum) {
  ResetData();
}

// Rebuilds all children from chartData. The container is cleared, and the chart window is placed
// 10 px below the top. One value label goes at each column's left edge, with odd-indexed labels 7
// px lower, so neighbours alternate between two rows.
void TGUIeChart::ResetData() {
  container->Clear();
  chartWindow = new TGUIeChartWindow(FX, FY + 10, Width, Height - 10, chartData, chartSkin);
  container->Add(chartWindow);
  const int n = static_cast<int>(chartData.size());
  for (int i = 0; i < n; ++i) {
    auto* label = new TGUIeLabel(FX + 1 + i * (Width - 2.0f) / n, FY + 10 + (i % 2) * 7,
                                 static_cast<uint8_t>(chartSkin), std::to_string(chartData[i]));
    container->Add(label);
    // A negative fontNum keeps the labels' own font.
    if (FFontNum >= 0) {
      label->FontNum = FFontNum;
      label->setText(label->OutText());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// TGUIeHint

TGUIeHint::TGUIeHint(float X, float Y, uint8_t skinNum, const std::string& text)
    : TGUIeWindow(X, Y, 1, 1, -1, nullptr, skinNum, "", false, false, false), messageText(text) {
  Z = 20000;
  // The window starts at 1x1 and takes its size from the label, adding 15 px of margin on each
  // side and 17 px to the height.
  messageLabel = new TGUIeFragmentedLabel(X + 15, Y + 17, 400, 500, skinNum, text);
  container->Add(messageLabel);
  Width = messageLabel->Width + 30;
  Height = messageLabel->Height + 17;
}
