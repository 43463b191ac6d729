/*
 * Builds the GUI test bed: a headless 1024 x 768 device with one render target, an image list and
 * a font list on top of it, a generated fixture font over an all-white glyph sheet, and a TGUI
 * whose sound callbacks only count calls. SetUp must keep its order, because the image list needs
 * the device, the font list needs the images and the canvas, and the GUI needs the fonts. TearDown
 * releases them in reverse. The GUI clock reads the fixture's `now`, which Step advances before it
 * polls the timers.
 */
#include "gui_fixture.h"

#include "platform/bitmap.h"

namespace {
std::string FixtureFontXml() {
  // One 8 x 16 cell per code point: printable ASCII plus a few accented letters.
  std::string xml = "<font name=\"fixture\" image=\"fixture-font\" lineHeight=\"16\" baseline=\"12\">\n";
  std::vector<uint32_t> codes;
  // 95 printable ASCII codes plus the 5 below make 100 glyphs.
  for (uint32_t c = 32; c < 127; ++c) codes.push_back(c);
  for (uint32_t c : {0xE9u, 0xE8u, 0xFCu, 0xF1u, 0x10Du}) codes.push_back(c);
  int x = 0;
  for (uint32_t c : codes) {
    // Glyph n sits in its own 8-pixel column at x = 8n; the last code, 0x10D, starts at 99 * 8 =
    // 792. The space is 0 wide but still advances 8, so every code point measures kGlyphW.
    xml += "<glyph code=\"" + std::to_string(c) + "\" x=\"" + std::to_string(x) + "\" y=\"0\" w=\"" +
           std::string(c == 32 ? "0" : "6") + "\" h=\"12\" offsetX=\"1\" offsetY=\"2\" advance=\"8\"/>\n";
    x += 8;
  }
  xml += "</font>\n";
  return xml;
}
}  // namespace

void GuiTest::SetUp() {
  // The lambda captures this; TearDown clears the clock so that no later test calls into a dead
  // fixture.
  SetGuiClock([this] { return now; });
  device = std::make_unique<plat::TDevice>();
  std::string error;
  ASSERT_TRUE(device->CreateHeadless(1024, 768, error)) << error;
  target = device->AddRenderTarget(1024, 768, plat::TPixelFormat::A8R8G8B8);
  images = std::make_unique<plat::TImageList>(*device);
  fonts = std::make_unique<plat::TFontList>(*images, device->Canvas());
  // Glyph sheet: white boxes, one per cell.
  plat::TBitmap sheet;
  // 960 pixels hold 120 cells, more than the 800 the 100 glyphs use.
  sheet.Resize(8 * 120, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8 * 120; ++x) sheet.SetPixel(x, y, 0xFFFFFFFF);
  images->AddFromBitmap("fixture-font", sheet, 8 * 120, 16, 1);
  ASSERT_EQ(fonts->InsertFromXml(FixtureFontXml(), "fixture-font", &error), 0) << error;
  // No kerning, so text widths stay exactly 8 per code point, as W assumes.
  fonts->SetKerning(0, 0);
  Gui = new TGUI(fonts.get(), 0, &device->Canvas());
  Gui->Images = images.get();
  Gui->Sound_ButtonClick = [this](TGUIObject*) { ++clicks; };
  Gui->Sound_WindowAppear = [this](TGUIObject*) { ++windowSounds; };
  GuiConfirmWindowsOn = true;
}

void GuiTest::TearDown() {
  // The hint timer goes before the GUI it belongs to is deleted.
  DestroyHintTimer();
  delete Gui;
  Gui = nullptr;
  // GuiEvents and GuiConfirmWindowsOn are globals and are reset so the next test starts from the
  // same state.
  GuiEvents = nullptr;
  GuiConfirmWindowsOn = true;
  fonts.reset();
  images.reset();
  device.reset();
  SetGuiClock(nullptr);
}

plat::TImage* GuiTest::MakeImage(const std::string& name, int w, int h, int patternCount,
                                 const std::vector<plat::TColor>& colors) {
  plat::TBitmap bmp;
  // Patterns lie side by side; colors repeat cyclically, e.g. 4 patterns with 2 colors fill 0, 1,
  // 0, 1.
  bmp.Resize(w * patternCount, h);
  for (int p = 0; p < patternCount; ++p)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) bmp.SetPixel(p * w + x, y, colors[p % colors.size()]);
  return images->AddFromBitmap(name, bmp, w, h, patternCount);
}

void GuiTest::Step(uint64_t ms) {
  now += ms;
  PollGuiTimers();
}

int GuiTest::W(const std::string& s) {
  // Counts code points, not bytes: "café" has 5 bytes but 4 code points, so it measures 32.
  return static_cast<int>(Utf8Count(s)) * kGlyphW;
}
