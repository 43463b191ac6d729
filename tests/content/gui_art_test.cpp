// The GUI art and fonts: every button state distinct, every used icon drawn,
// the same sources giving the same bytes, glyph tables that fit their sheets.
#include "gui_art.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <map>

#include "content/archive_bytes.h"
#include "contentgen.h"
#include "fonts.h"
#include "fontxml.h"
#include "platform/archive.h"

namespace {

// The archives built once for all tests of this file.
struct Built {
  plat::TArchive main, gui, fonts;
  std::vector<uint8_t> mainBytes;
  // The main archive gets the main art plus menu art built from a tiny source with one title line.
  // gui is built alone, and fonts holds one baked recipe. The main bytes are kept for the
  // determinism test.
  Built() {
    cg::ArchiveBuilder m, g, f;
    gui::BuildMainArchive(m);
    gui::BuildMenuArt(m, gui::Sources{"*Title\nline\n"});
    gui::BuildGuiArchive(g);
    std::vector<gui::FontRecipe> recipes;
    std::string error;
    EXPECT_TRUE(gui::ParseFontRecipes("font-normal DejaVuSans.ttf 14\n", recipes, error)) << error;
    for (const auto& r : recipes)
      EXPECT_TRUE(gui::BakeFont(r, "/usr/share/fonts/truetype/dejavu", f, error)) << error;
    mainBytes = Bytes(m);
    EXPECT_TRUE(main.OpenMemory(mainBytes, "faunora.asvf", error)) << error;
    EXPECT_TRUE(gui.OpenMemory(Bytes(g), "gui.asvf", error)) << error;
    EXPECT_TRUE(fonts.OpenMemory(Bytes(f), "fonts.asvf", error)) << error;
  }
  // Each archive is saved with its own Save, so these are the bytes the game reads. The three
  // calls share one temp name, which works because they run one after another.
  static std::vector<uint8_t> Bytes(const cg::ArchiveBuilder& ar) {
    return SavedArchiveBytes(ar, "faunora-gui-art.asvf");
  }
};

// The function-local static builds the archives once per process, on first use, and every test
// shares them.
const Built& Archives() {
  static Built built;
  return built;
}

// Decoded pattern i of an image record.
struct Pattern {
  std::vector<uint32_t> px;  // premultiplied ARGB
  int w = 0, h = 0;
  // Counts the pixels whose alpha is above 128, i.e. more than half covered.
  int Opaque() const {
    int n = 0;
    for (uint32_t p : px) n += (p >> 24) > 128;
    return n;
  }
  // Counts the positions whose premultiplied pixels differ, over the shorter of the two patterns.
  int Differences(const Pattern& o) const {
    int n = 0;
    for (size_t i = 0; i < px.size() && i < o.px.size(); ++i) n += px[i] != o.px[i];
    return n;
  }
};

// An empty result means the key is missing, the record is unreadable or its PNG does not decode.
// The column count is the sheet width divided by the pattern width, and pattern p sits at (p %
// cols, p / cols). For example, with 4 columns pattern 6 starts at x = 2w, y = h.
std::vector<Pattern> Patterns(const plat::TArchive& a, const std::string& key) {
  std::vector<Pattern> out;
  const int i = a.IndexOf(key);
  if (i < 0) return out;
  const plat::ArchiveRecord& r = a.Record(i);
  std::vector<uint8_t> png;
  if (!a.Read(i, png)) return out;
  cairo_surface_t* s = cg::DecodePng(png);
  if (!s) return out;
  const int cols = cairo_image_surface_get_width(s) / r.patternWidth;
  const unsigned char* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (uint32_t p = 0; p < r.patternCount; ++p) {
    Pattern pat;
    pat.w = r.patternWidth;
    pat.h = r.patternHeight;
    const int x0 = (p % cols) * pat.w, y0 = (p / cols) * pat.h;
    for (int y = 0; y < pat.h; ++y)
      for (int x = 0; x < pat.w; ++x)
        pat.px.push_back(reinterpret_cast<const uint32_t*>(d + (y0 + y) * stride)[x0 + x]);
    out.push_back(std::move(pat));
  }
  cairo_surface_destroy(s);
  return out;
}

// Rebuilding from the same sources must reproduce the saved main archive byte for byte.
TEST(GuiArt, SameSourcesGiveTheSameBytes) {
  cg::ArchiveBuilder again;
  gui::BuildMainArchive(again);
  gui::BuildMenuArt(again, gui::Sources{"*Title\nline\n"});
  EXPECT_EQ(Built::Bytes(again), Archives().mainBytes);
}

// Patterns base..base+3 of a group are the button's four states. Each must be over a quarter
// opaque, and every pair must differ in over 1/20 of its pixels. For a 64x32 pattern (area 2048),
// that means more than 512 opaque pixels and more than 102 differences.
TEST(GuiArt, FourStateButtonsShowFourDifferentPictures) {
  // image, archive, the button groups the game uses (base patterns)
  struct Buttons {
    const char* key;
    bool inGui;
    std::vector<int> bases;
  };
  const std::vector<Buttons> all = {
      {"btn_64x32", false, {0, 4}},
      {"btn_16x16", false, {0, 4}},
      {"btn_selectbg_128x128", false, {0}},
      {"gui_buttons_14x79", false, {0, 4}},
      {"gui_buttons_151x20", false, {0, 4}},
      {"gui_buttons_32x32", false, {0, 4, 8, 28, 32}},
      {"gui_buttons_32x32_panel", false, {0, 4, 8, 12, 16, 20}},
      {"gui_buttons_36x27", false, {0, 4, 8}},
      {"gui_buttons_40x40", false, {0, 4}},
      {"gui_buttons_44x44", false, {0, 4, 8, 12, 16, 20, 24}},
      {"gui_buttons_64x32", false, {0, 4, 20, 24}},
      {"gui_buttons_83x81", false, {0}},
      {"hud_64x64", false, {0,  4,  8,  12, 16, 20, 24, 28, 32, 36,  40,  44,  48,  52,  56,  60,
                            64, 68, 72, 76, 80, 84, 88, 92, 96, 100, 104, 108, 124, 128, 132, 136}},
      {"research_64x64_panel", false, {0, 4, 8, 12, 16, 20, 24, 28}},
      {"main_btn", false, {0}},
      {"btn_close_32x32", true, {0}},
      {"buttons_sex_64x32", true, {0, 4}},
  };
  for (const Buttons& b : all) {
    const auto pats = Patterns(b.inGui ? Archives().gui : Archives().main, b.key);
    ASSERT_FALSE(pats.empty()) << b.key;
    const int area = pats[0].w * pats[0].h;
    for (int base : b.bases) {
      // The group's last state must exist before patterns are indexed.
      ASSERT_LT(base + 3, static_cast<int>(pats.size())) << b.key;
      for (int s = 0; s < 4; ++s)
        EXPECT_GT(pats[base + s].Opaque(), area / 4) << b.key << " pattern " << base + s;
      for (int s = 0; s < 4; ++s)
        for (int t = s + 1; t < 4; ++t)
          EXPECT_GT(pats[base + s].Differences(pats[base + t]), area / 20)
              << b.key << " states " << base + s << " and " << base + t << " look alike";
    }
  }
}

// Groups start at multiples of 4, and only the first pattern of each group is compared with the
// first of every later group. In hud_64x64, groups starting at 112..120 are skipped.
TEST(GuiArt, GroupsOfDifferentButtonsLookDifferent) {
  // The nine main buttons and the top toggles must not share a picture.
  for (const char* key : {"hud_64x64", "gui_buttons_44x44", "research_64x64_panel"}) {
    const auto pats = Patterns(Archives().main, key);
    for (size_t a = 0; a + 4 <= pats.size(); a += 4)
      for (size_t b = a + 4; b + 4 <= pats.size(); b += 4) {
        if (key == std::string("hud_64x64") && (a >= 112 && a < 124)) continue;  // unused blanks
        if (key == std::string("hud_64x64") && (b >= 112 && b < 124)) continue;
        EXPECT_GT(pats[a].Differences(pats[b]), pats[a].w * pats[a].h / 20)
            << key << " groups " << a << " and " << b;
      }
  }
}

// Each listed pattern must be opaque over more than 1/fraction of its area, and fraction is 12
// unless a case sets it.
TEST(GuiArt, EveryIconTheGameUsesIsDrawn) {
  struct Used {
    const char* key;
    bool inGui;
    std::vector<int> patterns;
    int fraction = 12;  // at least 1/fraction of the pattern is opaque
  };
  std::vector<int> icons;
  // The icons used are 0..52 except 14, 17, 18, 26 and 42..46.
  for (int i = 0; i <= 52; ++i)
    if (i != 14 && i != 17 && i != 18 && i != 26 && (i < 42 || i > 46)) icons.push_back(i);
  std::vector<int> animalNeeds;
  for (int i = 0; i <= 26; ++i)
    if (i != 6 && i != 14 && i != 22) animalNeeds.push_back(i);
  std::vector<int> visitorNeeds;
  for (int i = 0; i <= 19; ++i)
    if (i != 6 && i != 13) visitorNeeds.push_back(i);
  std::vector<int> floatingVisitor;
  // needs_visitor keeps three frames per need c at 3c..3c+2; needs 4 and 11 are not checked.
  for (int c : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13})
    for (int f = 0; f < 3; ++f) floatingVisitor.push_back(3 * c + f);
  std::vector<int> coins;
  // The coin's animation occupies patterns 18..35.
  for (int i = 18; i < 36; ++i) coins.push_back(i);
  const std::vector<Used> all = {
      {"gui_icons_20x20", false, icons},
      {"gui_needs_animal", false, animalNeeds},
      {"gui_needs_visitor", false, visitorNeeds},
      {"gui_64x64", false, {0, 1, 2}},
      {"marker_128x64", false, {0, 1, 2}},
      {"gui_images_240x171", false, {0, 1, 2, 3}},
      {"uncle_vov_128x128", true, {0, 1}},
      {"icon_achiev_44x44", true, {0, 1, 2}},
      {"arrow_18x20", true, {0, 1}},
      {"stars_64x20", true, {0, 1, 2, 3}},
      {"markers_128x64", true, {2}},
      {"indicator128x64", true, {0, 1}},
      {"vendors128x64", true, {0, 1, 2, 3}, 40},  // translucent by design
      {"money_35x35", true, coins, 60},           // the coin turns edge-on
      {"needs_animal", true, {0, 1, 3, 4, 5, 8, 9, 11, 12}},
      {"needs_visitor", true, floatingVisitor},
  };
  for (const Used& u : all) {
    const auto pats = Patterns(u.inGui ? Archives().gui : Archives().main, u.key);
    ASSERT_FALSE(pats.empty()) << u.key;
    for (int p : u.patterns) {
      ASSERT_LT(p, static_cast<int>(pats.size())) << u.key;
      EXPECT_GT(pats[p].Opaque(), pats[p].w * pats[p].h / u.fraction)
          << u.key << " pattern " << p << " is (nearly) empty";
    }
  }
  // Vedar Aru's two moods are two different faces.
  const auto vov = Patterns(Archives().gui, "uncle_vov_128x128");
  // Indexing without a check works because the loop above already asserted that patterns 0 and 1
  // of this key exist.
  EXPECT_GT(vov[0].Differences(vov[1]), 128 * 128 / 30);
}

// The glyph table is parsed from the xml record. Every glyph rectangle must lie inside the single
// image pattern, and a glyph's bottom (offsetY + h) may exceed the line height by at most 2.
TEST(GuiFonts, GlyphTableFitsItsSheetAndCoversEuropeanLetters) {
  const plat::TArchive& f = Archives().fonts;
  const int xml = f.IndexOf("font-normal.xml"), img = f.IndexOf("font-normal.image");
  ASSERT_GE(xml, 0);
  ASSERT_GE(img, 0);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(f.Read(xml, bytes));
  cg::FontTable t;
  std::string error;
  ASSERT_TRUE(cg::ParseFontXml(std::string(bytes.begin(), bytes.end()), t, error)) << error;
  const plat::ArchiveRecord& r = f.Record(img);
  EXPECT_EQ(r.patternCount, 1u);
  EXPECT_GT(t.lineHeight, t.baseline);
  for (const auto& [code, g] : t.glyphs) {
    EXPECT_LE(g.x + g.w, r.patternWidth) << code;
    EXPECT_LE(g.y + g.h, r.patternHeight) << code;
    EXPECT_LE(g.offsetY + g.h, t.lineHeight + 2) << code;
  }
  // The string's terminating 0 is part of the range and is skipped.
  for (char32_t c : U"AZaz09 ?!%\u00C4\u00D6\u00DC\u00DF\u00E9\u00F1\u0141\u0160\u017D\u20AC\u2013\u2019") {
    if (c == 0) continue;
    EXPECT_TRUE(t.glyphs.count(static_cast<uint32_t>(c))) << "U+" << std::hex << static_cast<unsigned>(c);
  }
  // W must advance further than i, and the space glyph has an empty rectangle.
  EXPECT_GT(t.glyphs.at('W').advance, t.glyphs.at('i').advance);
  EXPECT_EQ(t.glyphs.at(' ').w * t.glyphs.at(' ').h, 0);
}

TEST(GuiFonts, RecipesRefuseWhatCannotBeBaked) {
  struct Case {
    std::string text;
    bool ok;
  };
  // A recipe line is the name, a font file and a size. A BOM and comments are accepted, and so are
  // sizes 6 and 64. Refused are a missing size, size 3, a path that climbs out of the font folder,
  // and a text with no recipe at all.
  const std::vector<Case> cases = {
      {"# comment\nfont-normal DejaVuSans.ttf 14\n", true},
      {"\xEF\xBB\xBF"
       "a DejaVuSans.ttf 6\nb DejaVuSans-Bold.ttf 64\n",
       true},
      {"font-normal DejaVuSans.ttf\n", false},
      {"font-normal DejaVuSans.ttf 3\n", false},
      {"font-normal ../../etc/passwd 14\n", false},
      {"# nothing\n", false},
  };
  for (const Case& c : cases) {
    std::vector<gui::FontRecipe> out;
    std::string error;
    EXPECT_EQ(gui::ParseFontRecipes(c.text, out, error), c.ok) << c.text;
  }
  cg::ArchiveBuilder ar;
  std::string error;
  // A font file that does not exist fails, and the error names that file.
  EXPECT_FALSE(gui::BakeFont({"x", "NoSuchFont.ttf", 12}, "/usr/share/fonts/truetype/dejavu", ar, error));
  EXPECT_NE(error.find("NoSuchFont"), std::string::npos);
}

TEST(GuiCursor, ArrowTipAtTheHotSpot) {
  cairo_surface_t* s = cg::DecodePng(gui::BuildCursor());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(s), 32);
  // Row 4 starts at 4 * stride bytes. The top byte of each pixel is alpha.
  const uint32_t* row4 = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                           4 * cairo_image_surface_get_stride(s));
  EXPECT_GT(row4[4] >> 24, 100u);  // the tip is drawn at (4, 4)
  EXPECT_EQ(row4[1] >> 24, 0u);    // left of it is clear
  cairo_surface_destroy(s);
}

}  // namespace
