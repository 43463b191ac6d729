// Bitmap fonts: loading from an archive, measuring with kerning, fallbacks and
// drawing with a vertical gradient. The fixture font is built here.
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/archive.h"
#include "platform/canvas.h"
#include "platform/fixture.h"
#include "platform/images.h"

using namespace plat;
using namespace plat_test;

namespace {

// 'A' is a solid 3x6 block, 'B' a 2x6 block, '?' a 3x6 block; space is blank.
const char* kFontXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- fixture -->
<font name="tiny" image="tiny.image" lineHeight="8" baseline="7">
  <glyph code="65" x="0" y="0" w="3" h="6" offsetX="0" offsetY="1" advance="4"/>
  <glyph advance="3" code="66" x="4" y="0" w="2" h="6" offsetY="1" extra="ignored"/>
  <glyph code="63" x="8" y="0" w="3" h="6" offsetX="0" offsetY="1" advance="5"/>
  <glyph code="32" x="0" y="0" w="0" h="0" advance="2"/>
  <unknown/>
</font>
)";

// Builds the 16x8 sheet that the glyph table points into. It holds white blocks 3, 2 and 3 pixels
// wide at x 0, 4 and 8, each six rows high, matching the rectangles of 'A', 'B' and '?'. Pixels
// outside the blocks are never set here.
TBitmap FontSheet() {
  TBitmap b;
  b.Resize(16, 8);
  auto block = [&](int x0, int w) {
    for (int y = 0; y < 6; ++y)
      for (int x = x0; x < x0 + w; ++x) b.SetPixel(x, y, 0xFFFFFFFF);
  };
  block(0, 3);
  block(4, 2);
  block(8, 3);
  return b;
}

// Writes fonts.asvf with the table and the sheet into `dir`.
std::string WriteFontArchive(const std::filesystem::path& dir) {
  TArchiveWriter w;
  // The whole sheet is registered as a single 16x8 pattern. Glyphs address it by their own x, y, w
  // and h, not by pattern index.
  w.AddImage("tiny.image", 16, 8, 1, Png(FontSheet()));
  // Copies the table's characters without the terminating zero.
  w.AddFile("tiny.xml", std::vector<uint8_t>(kFontXml, kFontXml + std::strlen(kFontXml)));
  std::string file = (dir / "fonts.asvf").string(), error;
  // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning void.
  // A failed save is reported and the path is still returned.
  EXPECT_TRUE(w.Save(file, error)) << error;
  return file;
}

struct FontFixture : ::testing::Test {
  void SetUp() override {
    device = HeadlessDevice(32, 16);
    images = std::make_unique<TImageList>(*device);
    fonts = std::make_unique<TFontList>(*images, device->Canvas());
    // Each test writes its own archive into a temporary folder.
    archiveFile = WriteFontArchive(TempDir("fonts"));
    TArchive archive;
    std::string error;
    ASSERT_TRUE(archive.Open(archiveFile, error)) << error;
    // The image is registered under the name the font is given below, which is what links the two.
    // Drawing needs it; measuring works without it, as the broken-tables test shows.
    ASSERT_NE(images->AddFromArchive(archive, archive.IndexOf("tiny.image"), "tiny.image"), nullptr);
    // A record path is the archive file, then " | ", then the record name inside it. Index 0 is
    // expected because the list starts empty.
    font = fonts->Insert(archiveFile + " | tiny.xml", "tiny.image", &error);
    ASSERT_EQ(font, 0) << error;
  }
  std::unique_ptr<TDevice> device;
  std::unique_ptr<TImageList> images;
  std::unique_ptr<TFontList> fonts;
  std::string archiveFile;
  int font = -1;
};

TEST_F(FontFixture, MeasuresTextWithKerningAndFallbacks) {
  struct Case {
    const char* text;
    float kerning;
    float width;
  };
  // Traced for "A B" with kerning -1: advances 4 + 2 + 3 = 9, minus 1 for each of the two gaps,
  // gives 7. For "AZ", Z has no glyph, so '?' with advance 5 gives 4 + 5 = 9. The two UTF-8 bytes
  // of e-acute decode to one code point, so they also add one '?', not two.
  const Case cases[] = {
      {"", 0, 0},          {"A", -1, 4}, {"AB", 0, 7}, {"AB", -1, 6},  // kerning between glyphs only
      {"A B", -1, 7},                                                  // 4 + 2 + 3 - 2
      {"AZ", 0, 9},                                                    // unknown letter drawn as '?'
      {"A\xC3\xA9", 0, 9},  // UTF-8 e-acute: one code point, also '?'
      {"A\xFF", 0, 9},      // a stray byte counts as one unknown character
  };
  for (const Case& c : cases) {
    // Kerning is stored per font, so each case sets its own. The last case leaves 0, which the
    // final check reads back.
    fonts->SetKerning(font, c.kerning);
    EXPECT_FLOAT_EQ(fonts->TextWidth(font, c.text), c.width) << '"' << c.text << "\" kerning " << c.kerning;
  }
  // Height comes from lineHeight 8, not from the 6-row glyphs.
  EXPECT_FLOAT_EQ(fonts->TextHeight(font, "AB"), 8);
  // Index 7 names no font, so the result is 0 rather than a failure.
  EXPECT_FLOAT_EQ(fonts->TextWidth(7, "AB"), 0) << "bad font index";
  EXPECT_FLOAT_EQ(fonts->Kerning(font), 0);
}

TEST_F(FontFixture, DrawsGlyphsWithAVerticalGradientAndAlphaFactor) {
  // A new A8R8G8B8 target cleared to 0, so any pixel no glyph touches reads back as 0.
  int target = device->AddRenderTarget(32, 16, TPixelFormat::A8R8G8B8);
  fonts->SetKerning(font, -1);
  device->RenderTo(
      target,
      [&] {
        // Red at the top of the line, blue at the bottom. Factor 2 on colours that are already
        // opaque changes nothing visible.
        fonts->TextOut(font, "AB", 2, 0, 0xFFFF0000, 0xFF0000FF, 2.0f);
        // Half-transparent colours with factor 1 stay half transparent...
        fonts->TextOut(font, "A", 10, 8, 0x80FFFFFF, 0x80FFFFFF, 1.0f);
        // ...and factor 2 makes them opaque.
        fonts->TextOut(font, "A", 20, 8, 0x80FFFFFF, 0x80FFFFFF, 2.0f);
      },
      0);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(target, out));
  // Glyph rows lie at line rows 1..6 of 8: top row 1.5/8, bottom row 6.5/8 of the way.
  EXPECT_TRUE(ColorNear(out.Pixel(2, 1), ARGB(255, 207, 0, 48), 2));
  // Worked numbers: row 1 sits 1.5/8 = 0.1875 of the way down, giving red 255 x 0.8125 ≈ 207 and
  // blue 255 x 0.1875 ≈ 48. Row 6 sits 6.5/8 of the way down, which swaps them.
  EXPECT_TRUE(ColorNear(out.Pixel(4, 6), ARGB(255, 48, 0, 207), 2));
  EXPECT_EQ(out.Pixel(2, 0), 0u) << "offsetY moves the glyph down";
  EXPECT_NE(out.Pixel(5, 3), 0u) << "B starts at 2 + 4 - 1";
  EXPECT_NE(out.Pixel(6, 3), 0u);
  EXPECT_EQ(out.Pixel(7, 3), 0u) << "B is two pixels wide";
  // Alpha blending into a transparent target: colour x alpha, alpha kept.
  EXPECT_TRUE(ColorNear(out.Pixel(11, 10), 0x80808080, 2));
  // Alpha 0x80 doubled by factor 2 reaches full, so white stays white. At factor 1 the half alpha
  // left 0x80 in every channel at (11, 10).
  EXPECT_TRUE(ColorNear(out.Pixel(21, 10), 0xFFFFFFFF, 2));
}

// Every failed insert must return -1 and an error containing the case's word, and must add
// nothing, so the count stays 0.
TEST(Fonts, BrokenTablesAndMissingPiecesGiveAnErrorNotAFont) {
  auto device = HeadlessDevice(8, 8);
  TImageList images(*device);
  TFontList fonts(images, device->Canvas());
  struct Case {
    const char* xml;
    const char* why;
  };
  const Case cases[] = {
      {"<glyph code=\"65\" x=\"0\" y=\"0\" w=\"1\" h=\"1\" advance=\"1\"/>", "no <font>"},
      {"<font name=\"x\">", "lacks lineHeight"},
      {"<font lineHeight=\"ten\">", "not a number"},
      {"<font lineHeight=\"0\">", "positive"},
      {"<font lineHeight=\"8\"><glyph code=\"65\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></font>", "lacks advance"},
      {"<font lineHeight=\"8\"><glyph code=\"65\" x=\"-1\" y=\"0\" w=\"1\" h=\"1\" advance=\"1\"/>",
       "negative"},
      {"<font lineHeight=\"8\"", "unterminated"},
      {"<font lineHeight=8>", "unquoted"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(fonts.InsertFromXml(c.xml, "img", &error), -1) << c.xml;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.xml << " -> " << error;
  }
  EXPECT_EQ(fonts.Count(), 0);

  std::string archive = WriteFontArchive(TempDir("fonts-broken")), error;
  // The archive exists but holds no record named other.xml, and the error must name the record.
  EXPECT_EQ(fonts.Insert(archive + " | other.xml", "img", &error), -1);
  EXPECT_NE(error.find("other.xml"), std::string::npos) << error;
  EXPECT_EQ(fonts.Insert("/no/such/fonts.asvf | tiny.xml", "img", &error), -1);
  EXPECT_NE(error.find("fonts.asvf"), std::string::npos) << error;
  // A path without the " | " separator is refused.
  EXPECT_EQ(fonts.Insert(archive, "img", &error), -1) << "no record part";
  // A font whose image is missing measures but draws nothing.
  int f = fonts.InsertFromXml(kFontXml, "absent", &error);
  ASSERT_EQ(f, 0) << error;
  EXPECT_FLOAT_EQ(fonts.TextWidth(f, "A"), 4);
  // Nothing is checked after this call; it only has to run without the image.
  fonts.TextOut(f, "A", 0, 0, clWhite, clWhite);
}

TEST(Fonts, ArchivePathsStartingWithASlashAreFoundInTheWorkingFolder) {
  const auto dir = TempDir("fonts-relative");
  std::filesystem::create_directories(dir / "DATA" / "graphics");
  WriteFontArchive(dir / "DATA" / "graphics");
  auto device = HeadlessDevice(8, 8);
  TImageList images(*device);
  TFontList fonts(images, device->Canvas());
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  std::string error;
  int f = fonts.Insert("/DATA/graphics/fonts.asvf | tiny.xml", "tiny.image", &error);
  // The working folder is restored before any check, so a failing check cannot leave later tests
  // running in the temporary folder.
  std::filesystem::current_path(before);
  EXPECT_EQ(f, 0) << error;
}

}  // namespace
