// Compound controls: the spin edit, the progress bar, the line chart with its drawing window,
// and the tooltip window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_labels.h"

// A value with arrow buttons. Style 1 clock time (hours and minutes, with a second pair of arrows
// for the hour), 2 number with both arrows at the right, 3 entry of valueList, 4 number with one
// arrow at each side.
class TGUIeSpinEdit : public TGUIeWindow {
 public:
  TGUIeSpinEdit(float X, float Y, uint8_t skinNum, plat::TImage* arrowImage, int upPattern, int downPattern,
                uint8_t style, int width = -1, int height = -1, bool hideButtons = false);

  uint8_t Style;
  int32_t hour() const { return Fhour; }
  int32_t minute() const { return Fminute; }
  void SetHour(int32_t value);    // value := hour x 60 + minute, text refreshed
  void SetMinute(int32_t value);  // likewise
  int32_t value() const { return Fvalue; }
  void SetValue(int32_t value);  // hour := value div 60, minute := value mod 60, text refreshed
  std::string valueSuffix;
  int32_t valueMax = 0;
  int32_t valueMin = 0;
  uint8_t Step = 1;
  std::vector<std::string> valueList;
  bool centered = true;
  bool rollOver = true;
  TGUIeLabel* valueLabel = nullptr;
  TGUIeButton* UpButton = nullptr;
  TGUIeButton* DownButton = nullptr;
  TGUIeButton* Up2Button = nullptr;       // hour up (style 1)
  TGUIeButton* Down2Button = nullptr;     // hour down (style 1)
  TSpinEditChangeEvent ValueChangeEvent;  // at every text refresh, before the text changes
  TMouseClickEvent ButtonReleaseEvent;    // stored; the arrows keep the default release handler

  // Assigning one of these replaces the default press handler of that arrow.
  void SetUpButtonClickEvent(TMouseClickEvent ev);
  void SetDownButtonClickEvent(TMouseClickEvent ev);
  void SetUp2ButtonClickEvent(TMouseClickEvent ev);
  void SetDown2ButtonClickEvent(TMouseClickEvent ev);
  const TMouseClickEvent& UpButtonClickEvent() const { return FUpEvent; }
  const TMouseClickEvent& DownButtonClickEvent() const { return FDownEvent; }
  const TMouseClickEvent& Up2ButtonClickEvent() const { return FUp2Event; }
  const TMouseClickEvent& Down2ButtonClickEvent() const { return FDown2Event; }

  // Default arrow handlers (Sender is the arrow button).
  virtual void UpButtonClickEventDefault(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                         TShiftState Shift);
  virtual void DownButtonClickEventDefault(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                           TShiftState Shift);
  virtual void Up2ButtonClickEventDefault(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                          TShiftState Shift);
  virtual void Down2ButtonClickEventDefault(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                            TShiftState Shift);
  virtual void ButtonReleaseEventDefault(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                         TShiftState Shift);

  // Refreshes the shown text (calls ValueChangeEvent first).
  void UpdateText();

 private:
  void ListBounds();
  TGUIeButton* MakeArrow(float x, float y, uint8_t skin, plat::TImage* image, int pattern,
                         void (TGUIeSpinEdit::*handler)(TGUIObject*, int, int, TMouseButton, TShiftState));
  int32_t Fhour = 0;
  int32_t Fminute = 0;
  int32_t Fvalue = 0;
  int FArrowWidth = 16;
  TMouseClickEvent FUpEvent, FDownEvent, FUp2Event, FDown2Event;
};

class TGUIeProgressbar : public TGUIObject {
 public:
  TGUIeProgressbar(float X, float Y, uint8_t skinNum, int width, int height, int32_t minValue,
                   int32_t maxValue, int32_t currentValue, bool showMinMax = false,
                   const std::string& suffix = "", const std::string& outText = "",
                   bool showCurrentValue = true, bool noFrame = false, plat::TImage* frameImage = nullptr,
                   int frameImageNum = 0);

  int32_t minValue;
  int32_t maxValue;
  int32_t currentValue;
  uint8_t skinNum;
  bool showMinMax;
  bool showCurrentValue;
  bool noFrame;
  std::string suffix;
  std::string outText;  // shown instead of the number when not empty
  plat::TImage* frameImage;
  int32_t frameImageNum;

  // Width of the filled part in pixels.
  int FillWidth() const;

  void Render(plat::TDevice* GameDevice, int RenderTarget) override;
  void RenderToTarget(TGUIObject* Sender) override;
};

class TGUIeChartWindow : public TGUIeWindow {
 public:
  TGUIeChartWindow(float X, float Y, int width, int height, const std::vector<int32_t>& values, int skin);

  std::vector<int32_t> chartData;
  int32_t maxData = 0;
  double divider = 1.0;
  int32_t chartSkin;

  // Screen points of the polyline (one per value).
  std::vector<plat::TPointF> LinePoints();
  void RenderToTarget(TGUIObject* Sender) override;
};

class TGUIeChart : public TGUIeWindow {
 public:
  TGUIeChart(float X, float Y, int width, int height, int chartSkin, const std::vector<int32_t>& values,
             int fontNum = -1);

  std::vector<int32_t> chartData;
  TGUIeChartWindow* chartWindow = nullptr;
  int32_t chartSkin;
  // Rebuilds the chart window and the value labels from chartData.
  void ResetData();

 private:
  int FFontNum;
};

// Tooltip window: a framed block of wrapped text.
class TGUIeHint : public TGUIeWindow {
 public:
  TGUIeHint(float X, float Y, uint8_t skinNum, const std::string& text);

  std::string messageText;
  TGUIeFragmentedLabel* messageLabel;
};
