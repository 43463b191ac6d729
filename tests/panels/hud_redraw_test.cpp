// The GUI layer of a zoo with the HUD is drawn again only when what the HUD
// shows changes, and then shows the change in the very next frame, with the
// pixels a complete drawing of the GUI gives.
#include <cctype>
#include <functional>
#include <string>

#include "core/datetime.h"
#include "core/game_state.h"
#include "gui/gui_events.h"
#include "panels/hud.h"
#include "panels_fixture.h"
#include "platform/bitmap.h"
#include "platform/device.h"
#include "shell/render.h"

namespace {

class HudRedrawTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Flashing and the hint follow the real clock: held still, two drawings
    // of one GUI are equal (the hint is shown by hand below).
    Gui->FlashDir = Gui->FlashSpeed = 0;
    if (HintTimer) HintTimer->SetEnabled(false);
    Frame();
  }
  uint64_t GuiDrawings() { return zoo.Device().RenderCount(kTargetGui); }
  plat::TBitmap GuiPixels() {
    plat::TBitmap out;
    EXPECT_TRUE(zoo.Device().ReadPixels(kTargetGui, out));
    return out;
  }
  // The GUI layer drawn whole, on new targets (as after a resize).
  plat::TBitmap WholeDrawing() {
    CreateRenderTargets(zoo.Device());
    Frame();
    return GuiPixels();
  }
  static int Differing(const plat::TBitmap& a, const plat::TBitmap& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
  }
};

TEST_F(HudRedrawTest, AnUnchangedHudIsNotDrawnAgain) {
  const uint64_t drawn = GuiDrawings();
  const plat::TBitmap before = GuiPixels();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(GuiDrawings(), drawn);
  EXPECT_EQ(Differing(GuiPixels(), before), 0);
}

class HudChangeTest;
struct HudChange {
  const char* name;
  std::function<void(HudChangeTest&)> change;
};

class HudChangeTest : public HudRedrawTest, public ::testing::WithParamInterface<HudChange> {
 public:
  using PanelsTest::Send;
  using PanelsTest::Click;
};

TEST_P(HudChangeTest, AChangeShowsInTheNextFrame) {
  const uint64_t drawn = GuiDrawings();
  const plat::TBitmap before = GuiPixels();
  GetParam().change(*this);
  Frame();
  EXPECT_GT(GuiDrawings(), drawn);
  const plat::TBitmap after = GuiPixels();
  EXPECT_GT(Differing(after, before), 0) << "the change does not show";
  EXPECT_EQ(Differing(after, WholeDrawing()), 0) << "other pixels than a complete drawing";
}

const HudChange kHudChanges[] = {
    {"money", [](HudChangeTest&) { GameState.money += 123'456; }},
    {"clock a minute on", [](HudChangeTest&) { GameState.gameTime += EncodeTime(0, 1, 0, 0); }},
    {"button picture field set directly",
     [](HudChangeTest&) { Hud.StaffButton->PatternDisplayed = Hud.StaffButton->PatternClicked; }},
    {"picture colour field set directly", [](HudChangeTest&) { Hud.LeftBar->RenderColor = 0xFF808080; }},
    {"pointer over a button",
     [](HudChangeTest& t) {
       const TGUIObject* b = Hud.AnimalsButton;
       t.Send(plat::TEventType::MouseMove, static_cast<int>(b->X()) + b->Width / 2,
              static_cast<int>(b->Y()) + b->Height / 2);
     }},
    {"panel opened", [](HudChangeTest& t) { t.Click(Hud.AnimalsButton); }},
    {"button hidden", [](HudChangeTest&) { Hud.StaffButton->SetObjectVisible(false); }},
};

INSTANTIATE_TEST_SUITE_P(Hud, HudChangeTest, ::testing::ValuesIn(kHudChanges), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// The hint over a button (its timer fired by hand) shows in the next frame.
TEST_F(HudRedrawTest, AHintShowsInTheNextFrame) {
  const TGUIObject* b = Hud.StaffButton;
  Send(plat::TEventType::MouseMove, static_cast<int>(b->X()) + b->Width / 2, static_cast<int>(b->Y()) + b->Height / 2);
  Frame();
  const plat::TBitmap before = GuiPixels();
  ASSERT_NE(HintOnTimer, nullptr);
  HintOnTimer->OnTimer();
  ASSERT_NE(HintWindow, nullptr);
  Frame();
  const plat::TBitmap after = GuiPixels();
  EXPECT_GT(Differing(after, before), 0) << "the hint does not show";
  EXPECT_EQ(Differing(after, WholeDrawing()), 0);
}

// A resize makes new targets: the GUI is drawn on them at once.
TEST_F(HudRedrawTest, NewTargetsAreDrawnAtOnce) {
  zoo.Device().Resize(1100, 800);
  CreateRenderTargets(zoo.Device());
  Frame();
  const plat::TBitmap after = GuiPixels();
  EXPECT_EQ(after.width, 1100);
  int shown = 0;
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x < after.width; ++x) shown += plat::ColorA(after.Pixel(x, y)) != 0;
  EXPECT_GT(shown, 1000) << "the HUD is missing from the new GUI layer";
}

}  // namespace
