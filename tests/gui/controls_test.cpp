// Spin edits in their four styles, the progress bar, the chart and the hint window.
#include "gui_fixture.h"

namespace {

class ControlsTest : public GuiTest {
 protected:
  TGUIeSpinEdit* Spin(uint8_t style, bool hide = false) {
    // Every spin edit sits at (100, 200); the expected button and label positions below are
    // measured from that corner.
    auto* s = new TGUIeSpinEdit(100, 200, 7, MakeImage("arrows", 16, 16, 8), 0, 4, style, -1, -1, hide);
    Gui->Add(s);
    return s;
  }
  // Presses and releases an arrow through the dispatcher.
  void Click(TGUIeButton* b) {
    // The point 2 px inside the arrow's top-left corner makes the hit land on the button.
    Press(static_cast<int>(b->X()) + 2, static_cast<int>(b->Y()) + 2);
    Release(static_cast<int>(b->X()) + 2, static_cast<int>(b->Y()) + 2);
  }
  std::string Text(TGUIeSpinEdit* s) { return s->valueLabel->OutText(); }
};

// Arrows are 17 px in from the right edge, 163; down is 16 px below up. Style 4 puts up at the
// left, x 101, with both arrows on y 202. Only the clock style has hour buttons and a step of 5.
TEST_F(ControlsTest, SpinEditLayoutPerStyle) {
  struct Case {
    uint8_t style;
    bool hide;
    int width, step;
    float upX, upY, downX, downY;
    bool hourButtons;
  } cases[] = {
      {1, false, 80, 5, 100 + 80 - 17, 202, 100 + 80 - 17, 218, true},
      {2, false, 80, 1, 100 + 80 - 17, 202, 100 + 80 - 17, 218, false},
      {3, false, 80, 1, 100 + 80 - 17, 202, 100 + 80 - 17, 218, false},
      {4, false, 80, 1, 101, 202, 100 + 80 - 17, 202, false},
  };
  for (const Case& c : cases) {
    TGUIeSpinEdit* s = Spin(c.style, c.hide);
    EXPECT_EQ(s->Width, c.width);
    EXPECT_EQ(s->Height, 34);
    EXPECT_EQ(s->Step, c.step);
    ASSERT_NE(s->UpButton, nullptr);
    EXPECT_FLOAT_EQ(s->UpButton->X(), c.upX) << int(c.style);
    EXPECT_FLOAT_EQ(s->UpButton->Y(), c.upY);
    EXPECT_FLOAT_EQ(s->DownButton->X(), c.downX);
    EXPECT_FLOAT_EQ(s->DownButton->Y(), c.downY);
    EXPECT_EQ(s->Up2Button != nullptr, c.hourButtons);
    EXPECT_EQ(s->UpButton->parent, s);
  }
  TGUIeSpinEdit* hidden = Spin(2, true);
  EXPECT_EQ(hidden->Width, 64);
  // Hiding the arrows narrows the control from 80 to 64 and creates no buttons.
  EXPECT_EQ(hidden->UpButton, nullptr);
}

TEST_F(ControlsTest, NumberStylesStopAtTheirBounds) {
  for (uint8_t style : {2, 4}) {
    TGUIeSpinEdit* s = Spin(style);
    s->SetValue(99);
    Click(s->UpButton);
    EXPECT_EQ(s->value(), 100);
    Click(s->UpButton);
    EXPECT_EQ(s->value(), 100);  // numbers do not wrap
    EXPECT_EQ(Text(s), "100");
    s->SetValue(3);
    s->Step = 5;
    // 3 - 5 stops at 0 instead of going negative.
    Click(s->DownButton);
    EXPECT_EQ(s->value(), 0);
    s->valueSuffix = "%";
    s->UpdateText();
    EXPECT_EQ(Text(s), "0%");
  }
}

// Minutes step by 5 and snap to the next multiple first: 05:03 down gives 05:00. Without rollOver,
// 23:55 up stops at 23:59 and 00:00 down stays.
TEST_F(ControlsTest, ClockStyleStepsMinutesAndWrapsHours) {
  struct Case {
    int start;
    bool rollOver;
    bool up;
    std::string want;
  } cases[] = {
      {23 * 60 + 55, true, true, "00:00"}, {23 * 60 + 55, false, true, "23:59"},
      {10 * 60 + 50, true, true, "10:55"}, {10 * 60 + 55, true, true, "11:00"},
      {0, true, false, "23:55"},           {0, false, false, "00:00"},
      {5 * 60, true, false, "04:55"},      {5 * 60 + 3, true, false, "05:00"},
  };
  for (const Case& c : cases) {
    TGUIeSpinEdit* s = Spin(1);
    s->rollOver = c.rollOver;
    s->SetValue(c.start);
    Click(c.up ? s->UpButton : s->DownButton);
    EXPECT_EQ(Text(s), c.want) << c.start << (c.up ? " up" : " down");
    // The value is always kept as hour x 60 + minute.
    EXPECT_EQ(s->value(), s->hour() * 60 + s->minute());
  }
  TGUIeSpinEdit* s = Spin(1);
  s->SetValue(23 * 60);
  // The hour buttons move a full hour and wrap too: 23:00 up gives 00:00.
  Click(s->Up2Button);
  EXPECT_EQ(Text(s), "00:00");
  Click(s->Down2Button);
  EXPECT_EQ(Text(s), "23:00");
  s->rollOver = false;
  Click(s->Up2Button);
  EXPECT_EQ(Text(s), "23:00");
}

TEST_F(ControlsTest, ListStyleMovesThroughEntries) {
  TGUIeSpinEdit* s = Spin(3);
  // Empty list: the value goes to -1 and stays; nothing is shown.
  Click(s->UpButton);
  EXPECT_EQ(s->value(), -1);
  Click(s->DownButton);
  EXPECT_EQ(s->value(), -1);
  EXPECT_EQ(Text(s), "");

  s->valueList = {"small", "medium", "large"};
  s->SetValue(0);
  EXPECT_EQ(Text(s), "small");
  Click(s->UpButton);  // up = previous entry; wraps to the last
  EXPECT_EQ(Text(s), "large");
  Click(s->DownButton);
  EXPECT_EQ(Text(s), "small");
  s->rollOver = false;
  Click(s->UpButton);
  EXPECT_EQ(Text(s), "small");
  s->SetValue(2);
  Click(s->DownButton);
  EXPECT_EQ(Text(s), "large");
}

TEST_F(ControlsTest, HeldArrowRepeatsAndReportsChanges) {
  TGUIeSpinEdit* s = Spin(2);
  std::vector<int> seen;
  s->ValueChangeEvent = [&](TGUIObject* sender) {
    seen.push_back(static_cast<TGUIeSpinEdit*>(sender)->value());
  };
  s->SetValue(10);
  Press(static_cast<int>(s->UpButton->X()) + 2, static_cast<int>(s->UpButton->Y()) + 2);
  // Pattern 2 shows the pressed arrow; release returns it to 0.
  EXPECT_EQ(s->UpButton->PatternDisplayed, 2);
  Step(500);
  Step(100);
  // Releasing away from the arrow still ends the repeat.
  Release(0, 0);
  EXPECT_EQ(s->value(), 13);
  // 10 is reported by SetValue, 11 by the press, and 12 and 13 by two repeats over the 600 ms
  // held.
  EXPECT_EQ(seen, (std::vector<int>{10, 11, 12, 13}));
  EXPECT_EQ(s->UpButton->PatternDisplayed, 0);
}

TEST_F(ControlsTest, AssignedArrowHandlerReplacesTheDefault) {
  TGUIeSpinEdit* s = Spin(2);
  int custom = 0;
  s->SetUpButtonClickEvent([&](TGUIObject*, int, int, TMouseButton, TShiftState) { ++custom; });
  s->SetValue(5);
  Click(s->UpButton);
  EXPECT_EQ(custom, 1);
  // The custom handler replaces the built-in increment, so the value stays 5.
  EXPECT_EQ(s->value(), 5);
  s->SetUp2ButtonClickEvent(
      [](TGUIObject*, int, int, TMouseButton, TShiftState) {});  // no such button: stored only
  EXPECT_TRUE(static_cast<bool>(s->Up2ButtonClickEvent()));
}

TEST_F(ControlsTest, SpinEditCentresItsText) {
  TGUIeSpinEdit* s4 = Spin(4);
  // "50" is 16 px wide and 16 high: x = 100 + 80 / 2 - 8 = 132, y = 200 + 34 / 2 - 8 = 209.
  s4->SetValue(50);  // "50": 16 px wide, centred on the whole control
  EXPECT_FLOAT_EQ(s4->valueLabel->X(), 100 + 40 - 8);
  EXPECT_FLOAT_EQ(s4->valueLabel->Y(), 200 + 17 - 8);
  TGUIeSpinEdit* s2 = Spin(2);
  s2->SetValue(50);  // centred on the part left of the arrows
  // The width left of the arrows is 64, so x = 100 + 32 - 8 = 124.
  EXPECT_FLOAT_EQ(s2->valueLabel->X(), 100 + 32 - 8);
  s2->centered = false;
  s2->UpdateText();
  // Without centring the label sits 15 px in from the left edge.
  EXPECT_FLOAT_EQ(s2->valueLabel->X(), 115);
}

// Fill = (cur - min) / (max - min) x width, clamped to 0..width: (75 - 50) / 100 x 100 = 25, and
// 150 clamps to 100.
TEST_F(ControlsTest, ProgressBarFill) {
  struct Case {
    int min, max, cur, width, want;
  } cases[] = {
      {0, 100, 50, 220, 110},  {0, 100, 0, 220, 0},  {0, 100, 100, 220, 220}, {50, 150, 75, 100, 25},
      {0, 100, 150, 100, 100}, {0, 100, -5, 100, 0}, {10, 10, 10, 100, 0},  // a range without width shows an
                                                                            // empty bar
  };
  for (const Case& c : cases) {
    TGUIeProgressbar p(0, 0, 7, c.width, 20, c.min, c.max, c.cur);
    EXPECT_EQ(p.FillWidth(), c.want) << c.min << ".." << c.max << " at " << c.cur;
  }
}

TEST_F(ControlsTest, ChartPointsAndLabels) {
  TGUIeChart chart(10, 20, 315, 76, 7, {0, 50, 100, 25});
  ASSERT_NE(chart.chartWindow, nullptr);
  EXPECT_EQ(chart.container->Count(), 5);             // the window and one label per value
  // The window sits 10 px below the chart's y of 20, at 30; odd-index labels sit 7 px lower than
  // even ones.
  EXPECT_FLOAT_EQ(chart.container->Get(2)->Y(), 37);  // odd labels are staggered by 7
  EXPECT_FLOAT_EQ(chart.container->Get(3)->Y(), 30);
  std::vector<plat::TPointF> pts = chart.chartWindow->LinePoints();
  ASSERT_EQ(pts.size(), 4u);
  const float top = 30 + 20;         // the highest value: 20 below the window top
  const float bottom = 30 + 66 - 5;  // zero: 5 above the window bottom
  EXPECT_FLOAT_EQ(pts[2].y, top);
  EXPECT_FLOAT_EQ(pts[0].y, bottom);
  EXPECT_NEAR(pts[1].y, (top + bottom) / 2, 1);
  EXPECT_LT(pts[0].x, pts[1].x);

  TGUIeChart flat(0, 0, 100, 76, 7, {0, 0, 0});
  // All-zero values put every point on the zero line, 5 px above the window bottom, instead of
  // dividing by a zero maximum.
  for (const plat::TPointF& p : flat.chartWindow->LinePoints()) EXPECT_FLOAT_EQ(p.y, 10 + 66 - 5);
  TGUIeChart none(0, 0, 100, 76, 7, {});
  EXPECT_TRUE(none.chartWindow->LinePoints().empty());
}

TEST_F(ControlsTest, HintWindowWrapsItsText) {
  TGUIeHint h(100, 100, 0, "first line <br> second");
  EXPECT_EQ(h.Z, 20000);
  // The <br> splits the message into two line labels.
  EXPECT_EQ(h.messageLabel->container->Count(), 2);
  EXPECT_EQ(h.Width, h.messageLabel->Width + 30);
  EXPECT_EQ(h.Height, h.messageLabel->Height + 17);
  // The label is inset 15 px; the window adds 30 to its width and 17 to its height.
  EXPECT_FLOAT_EQ(h.messageLabel->X(), 115);
}

}  // namespace
