// Drawing into the GUI target on a headless device: skins, buttons, images and missing pictures.
#include "gui_fixture.h"

namespace {

class DrawingTest : public GuiTest {
 protected:
  plat::TBitmap Frame() {
    Gui->Render(device.get(), target);
    plat::TBitmap bmp;
    EXPECT_TRUE(device->ReadPixels(target, bmp));
    return bmp;
  }
};

TEST_F(DrawingTest, WindowBackgroundAndFrameBySkin) {
  struct Case {
    uint8_t skin;
    bool frameless, noBG, highLight, enabled;
    bool inside, edge;  // whether something is drawn in the middle and on the border
  } cases[] = {
      {2, false, false, false, true, true, true},
      {2, false, false, true, true, true, false},  // highlighted fill
      {255, false, false, false, true, false, false},
      {13, false, false, false, true, false, true},  // see-through background, frame drawn
      {2, true, false, false, true, false, false},
      {2, false, true, false, true, false, false},
      {2, false, false, false, false, true, true},  // disabled colours
  };
  for (const Case& c : cases) {
    Gui->Clear();
    auto* w = new TGUIeWindow(100, 100, 50, 40, -1, nullptr, c.skin, "", false, c.frameless, c.noBG);
    w->highLight = c.highLight;
    w->ObjectEnabled = c.enabled;
    Gui->Add(w);
    plat::TBitmap bmp = Frame();
    EXPECT_EQ(plat::ColorA(bmp.Pixel(125, 120)) > 0, c.inside) << int(c.skin);
    if (!c.highLight) {
      EXPECT_EQ(bmp.Pixel(100, 120) != 0, c.edge) << int(c.skin);
    }
  }
}

TEST_F(DrawingTest, TitleStripIsDrawnEvenWithoutBackground) {
  auto* w = new TGUIeWindow(100, 100, 200, 100, -1, nullptr, 255, "Title", true, false, false);
  Gui->Add(w);
  plat::TBitmap bmp = Frame();
  EXPECT_NE(bmp.Pixel(150, 120), 0u);  // the header underline
  EXPECT_EQ(bmp.Pixel(150, 150), 0u);  // no background
  // Title text starts at (X + 5, Y + 5): the first glyph's box.
  EXPECT_NE(bmp.Pixel(100 + 5 + 2, 100 + 5 + 4), 0u);
}

TEST_F(DrawingTest, ButtonShowsItsDisplayedPatternAndSwatches) {
  plat::TImage* img = MakeImage("btn4", 20, 20, 4, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  auto* b = new TGUIeButton(10, 10, 255, img, 0);
  Gui->Add(b);
  EXPECT_EQ(Frame().Pixel(20, 20), 0xFFFF0000u);
  b->ImageChangeHoover();
  EXPECT_EQ(Frame().Pixel(20, 20), 0xFF00FF00u);
  // A swatch tints the normal pattern: white pattern 3 as normal, swatch -4 is blue.
  b->PatternNormal = 3;
  b->PatternDisplayed = -4;
  EXPECT_EQ(Frame().Pixel(20, 20), 0xFF0000FFu);
  // A framed button gets its frame one pixel outside.
  b->skinNum = 2;
  EXPECT_NE(Frame().Pixel(9, 20), 0u);
}

TEST_F(DrawingTest, FlashingImageUsesTheFlashBrightness) {
  plat::TImage* img = MakeImage("white", 10, 10, 1);
  auto* i = new TGUIeImage(0, 0, img, 0, "", true);
  Gui->Add(i);
  Gui->FlashValue = 100;
  plat::TBitmap bmp = Frame();
  EXPECT_EQ(plat::ColorR(bmp.Pixel(5, 5)), 100);
  i->Flash = false;
  i->RenderColor = 0xFF808080;
  EXPECT_EQ(plat::ColorR(Frame().Pixel(5, 5)), 0x80);
}

TEST_F(DrawingTest, FixedSizeScalesThePattern) {
  plat::TImage* img = MakeImage("big", 64, 64, 1);
  Gui->Add(new TGUIeImage(0, 0, img, 0, "", false, plat::clWhite, 32, 32));
  plat::TBitmap bmp = Frame();
  EXPECT_NE(bmp.Pixel(30, 30), 0u);
  EXPECT_EQ(bmp.Pixel(40, 40), 0u);
}

TEST_F(DrawingTest, MissingPicturesDrawNothing) {
  Gui->Add(new TGUIeImage(0, 0, GuiFindImage("no such image"), 0));
  Gui->Add(new TGUIeButton(0, 0, 255, nullptr, 0));
  Gui->Add(new TGUIeIconLabel(0, 0, 7, "", nullptr, 0));
  auto* anim = new TGUIeAnimatedImage(0, 0, nullptr, 0, 4, 1, 0, -1);
  Gui->Add(anim);
  EXPECT_EQ(Frame().Pixel(5, 5), 0u);
  // A dialog whose panel, icons and buttons are all missing still opens and closes: only its
  // click blocker shows, the same inside the dialog as outside.
  auto* d = new TGUIpConfirmBuy(7, -1, nullptr, 0, nullptr, nullptr, 0, 4, "", "", 1, 2, 3, "", "", "", "",
                                "", "", true);
  Gui->Add(d);
  plat::TBitmap bmp = Frame();
  EXPECT_EQ(bmp.Pixel(300, 300), bmp.Pixel(5, 5));
  Gui->Remove(d);
  Gui->Images = nullptr;
  EXPECT_EQ(GuiFindImage("white"), nullptr);
}

TEST_F(DrawingTest, ProgressBarFillsItsShare) {
  auto* p = new TGUIeProgressbar(100, 100, 2, 100, 20, 0, 100, 30, false, "%", "", false);
  Gui->Add(p);
  plat::TBitmap bmp = Frame();
  // Highlighted colour (column 2) on the left 30 pixels, background (column 1) on the rest.
  EXPECT_EQ(bmp.Pixel(110, 110) & 0x00FFFFFF, SkinColor(2, 2) & 0x00FFFFFF);
  EXPECT_NE(bmp.Pixel(160, 110) & 0x00FFFFFF, SkinColor(2, 2) & 0x00FFFFFF);
}

}  // namespace
