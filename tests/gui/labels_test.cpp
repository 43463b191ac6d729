// Labels, icon labels and the word-wrapped block (fixture font: 8 px per character, 16 px lines).
#include "core/translate.h"
#include "gui_fixture.h"

namespace {

class LabelsTest : public GuiTest {
 protected:
  std::vector<std::string> Lines(TGUIeFragmentedLabel& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.container->Count(); ++i)
      out.push_back(static_cast<TGUIeLabel*>(f.container->Get(i))->OutText());
    return out;
  }
};

TEST_F(LabelsTest, LabelSizesToItsText) {
  TGUIeLabel l(0, 0, 7, "hello");
  EXPECT_EQ(l.Width, 40);
  EXPECT_EQ(l.Height, kLineH);
  l.SetOutText("hi");
  EXPECT_EQ(l.Width, 16);
  TGUIeLabel accented(0, 0, 7, "café");
  EXPECT_EQ(accented.Width, 32);
}

TEST_F(LabelsTest, WholeKeyTextsAreTranslatedWhenShown) {
  Translator.AddTR("[GUI test key]", "Zoo");
  TGUIeLabel l(0, 0, 7, "[GUI test key]");
  EXPECT_EQ(l.OutText(), "[GUI test key]");
  EXPECT_EQ(l.Width, 24);
  EXPECT_EQ(GuiText("a [GUI test key] b"), "a [GUI test key] b");
  EXPECT_EQ(GuiText("[GUI missing key]"), "[GUI missing key]");
  Translator.Clear();
}

TEST_F(LabelsTest, EditTextKeyPressAppendsAndDeletesWholeCharacters) {
  TGUIeLabel l(0, 0, 7, "ab");
  int edits = 0;
  l.TextEdited = [&](TGUIObject*) { ++edits; };
  l.EditTextKeyPress(&l, 0xE9);
  EXPECT_EQ(l.OutText(), "abé");
  l.EditTextKeyPress(&l, 8);
  l.EditTextKeyPress(&l, 8);
  l.EditTextKeyPress(&l, 8);
  l.EditTextKeyPress(&l, 8);  // nothing left to delete
  EXPECT_EQ(l.OutText(), "");
  EXPECT_EQ(edits, 5);
}

TEST_F(LabelsTest, IconLabelSizesAroundIconAndText) {
  plat::TImage* icon = MakeImage("icon", 20, 24, 4);
  TGUIeIconLabel l(0, 0, 7, "abc", icon, 1, "", -3);
  EXPECT_EQ(l.TextDistance, 5);
  EXPECT_EQ(l.Width, 24 + 5 + 20);
  EXPECT_EQ(l.Height, 24);  // the icon is taller than the text
  EXPECT_FLOAT_EQ(l.TextTop(), 4);
  plat::TImage* small = MakeImage("small", 10, 10, 1);
  TGUIeIconLabel s(0, 0, 7, "abcd", small, 0, "", 2);
  EXPECT_EQ(s.Width, 32 + 2 + 10);
  EXPECT_EQ(s.Height, kLineH);
}

TEST_F(LabelsTest, FragmentedLabelWrapsWordsAndBreaks) {
  struct Case {
    const char* text;
    int maxWidth;
    std::vector<std::string> lines;
  } cases[] = {
      // The break token ends the line; words keep their trailing blank.
      {"one two <br> three", 1000, {"one two ", "three"}},
      {"one two three", 8 * 8, {"one two ", "three"}},
      // A word wider than a line is cut inside; the rest is wrapped as usual.
      {"abcdefghij xy", 4 * 8, {"abcd", "efgh", "ij ", "xy"}},
      // Two breaks in a row leave an empty line.
      {"a <br> <br> b", 1000, {"a ", "", "b"}},
      // A line narrower than one character still moves on, one character per line.
      {"abc", 4, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    TGUIeFragmentedLabel f(0, 0, c.maxWidth, 1000, 7, c.text);
    EXPECT_EQ(Lines(f), c.lines) << c.text;
  }
}

TEST_F(LabelsTest, FragmentedLabelLineGeometry) {
  TGUIeFragmentedLabel f(10, 20, 1000, 1000, 7, "one two <br> three");
  ASSERT_EQ(f.container->Count(), 2);
  // Later lines overlap by the text distance (-2).
  EXPECT_FLOAT_EQ(f.container->Get(0)->Y(), 20);
  EXPECT_FLOAT_EQ(f.container->Get(1)->Y(), 20 + 16 - 2);
  EXPECT_EQ(f.textHeight(), 32);
  EXPECT_EQ(f.Width, 64);
  // Height counts one line more than the lines made.
  EXPECT_EQ(f.Height, 3 * 16 + 2 * -2);
  f.setTextDistance(0);
  EXPECT_FLOAT_EQ(f.container->Get(1)->Y(), 36);
  // Moving the block moves its lines.
  f.SetY(100);
  EXPECT_FLOAT_EQ(f.container->Get(1)->Y(), 116);
}

TEST_F(LabelsTest, FragmentedLabelEdgeCases) {
  TGUIeFragmentedLabel one(0, 0, 1000, 1000, 7, "single");
  EXPECT_EQ(one.Height, 32);  // two line heights for one line (distance 0 before a second line)

  TGUIeFragmentedLabel empty(0, 0, 1000, 1000, 7, "");
  EXPECT_EQ(empty.container->Count(), 0);
  EXPECT_EQ(empty.Height, 16);

  // Only the lines that fit in the height limit are made; the others still count.
  TGUIeFragmentedLabel limited(0, 0, 4 * 8, 32, 7, "aaa bbb ccc ddd");
  EXPECT_EQ(Lines(limited), (std::vector<std::string>{"aaa ", "bbb "}));
  EXPECT_EQ(limited.currentLabelID, 4);  // four lines counted, only two made

  // The width only grows.
  TGUIeFragmentedLabel shrink(0, 0, 1000, 1000, 7, "a long first text");
  const int wide = shrink.Width;
  shrink.setText("short");
  EXPECT_EQ(shrink.Width, wide);
  EXPECT_EQ(Lines(shrink), (std::vector<std::string>{"short"}));
}

TEST_F(LabelsTest, FlashingLabelShowsOnlyInTheRisingHalf) {
  // Drawn into a target: the label's pixels appear only while the pulse rises.
  auto* l = new TGUIeLabel(10, 10, 0, "X");
  l->Flash = true;
  Gui->Add(l);
  auto pixelAt = [&](int x, int y) {
    plat::TBitmap bmp;
    EXPECT_TRUE(device->ReadPixels(target, bmp));
    return bmp.Pixel(x, y);
  };
  Gui->FlashDir = -Gui->FlashSpeed;
  Gui->Render(device.get(), target);
  EXPECT_EQ(plat::ColorA(pixelAt(13, 15)), 0);
  Gui->FlashDir = Gui->FlashSpeed;
  Gui->Render(device.get(), target);
  EXPECT_GT(plat::ColorA(pixelAt(13, 15)), 0);
}

}  // namespace
