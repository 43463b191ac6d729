// Test bed for the GUI toolkit: a headless device, a fixture font (every glyph 8 pixels wide,
// lines 16 pixels high), fixture images, Gui on a 1024 x 768 client and a hand-stepped clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/images.h"

constexpr int kGlyphW = 8;
constexpr int kLineH = 16;

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Fixture image: patternCount patterns of w x h, pattern i filled with colors[i % size].
  plat::TImage* MakeImage(const std::string& name, int w, int h, int patternCount,
                          const std::vector<plat::TColor>& colors = {0xFFFFFFFF});
  // Advances the GUI clock and runs the due timers.
  void Step(uint64_t ms);
  // Width of a text in the fixture font.
  static int W(const std::string& s);

  // Synthetic pointer actions through the dispatcher.
  bool Press(int x, int y, TMouseButton b = plat::mbLeft) { return Gui->MouseDown(x, y, b, 0); }
  bool Release(int x, int y, TMouseButton b = plat::mbLeft) { return Gui->MouseUp(x, y, b, 0); }

  std::unique_ptr<plat::TDevice> device;
  std::unique_ptr<plat::TImageList> images;
  std::unique_ptr<plat::TFontList> fonts;
  int target = -1;
  uint64_t now = 1000;
  int clicks = 0;        // click-sound calls
  int windowSounds = 0;  // window-appear calls
};

// Element that records presses and releases.
struct Recorder {
  std::vector<std::string> log;
  TMouseClickEvent Down(const std::string& name) {
    return [this, name](TGUIObject*, int, int, TMouseButton, TShiftState) { log.push_back("down " + name); };
  }
  TMouseClickEvent Up(const std::string& name) {
    return [this, name](TGUIObject*, int, int, TMouseButton, TShiftState) { log.push_back("up " + name); };
  }
};
