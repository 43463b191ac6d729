// The content check: requirement lists, key patterns, languages, images and fonts.
#include "check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "contentgen.h"
#include "fontxml.h"

namespace fs = std::filesystem;

namespace {

// TempData gives each test its own scratch folder under the system temp directory and wipes it on
// construction, so files left by an earlier crashed run cannot leak into a test; the destructor
// removes it again.
struct TempData {
  fs::path root;
  explicit TempData(const std::string& name) {
    // The process id keeps test processes that run at the same time apart, and the name keeps the
    // fixtures of one process apart.
    root = fs::temp_directory_path() / ("faunora-check-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~TempData() { fs::remove_all(root); }
  // Missing parent folders are created first, and binary mode writes "\r\n" line ends and the BOM
  // bytes exactly as given.
  void Write(const std::string& rel, const std::string& text) const {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
};

// Braces hold comma-separated alternatives: a word (which may contain blanks) or an ascending
// integer range a..b. Several brace groups multiply, with the leftmost group varying slowest, so
// {1..2} {x,y} gives 1 x, 1 y, 2 x, 2 y.
TEST(ContentCheckPattern, ExpandsWordsAndRanges) {
  struct Case {
    std::string pattern;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"[GAME title]", {"[GAME title]"}},
      {"[GUI weekday {1..3}]", {"[GUI weekday 1]", "[GUI weekday 2]", "[GUI weekday 3]"}},
      {"[X {a,b c}]", {"[X a]", "[X b c]"}},
      {"[N {1..2,14}]", {"[N 1]", "[N 2]", "[N 14]"}},
      {"[M {1..2} {x,y}]", {"[M 1 x]", "[M 1 y]", "[M 2 x]", "[M 2 y]"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> out;
    std::string error;
    ASSERT_TRUE(cg::ExpandPattern(c.pattern, out, error)) << c.pattern << ": " << error;
    EXPECT_EQ(out, c.expected) << c.pattern;
  }
  // Each bad pattern must fail and leave a message: an unclosed brace, a descending range 3..1 and
  // a range of letters.
  for (const std::string bad : {"[X {1..2]", "[X {3..1}]", "[X {a..b}]"}) {
    std::vector<std::string> out;
    std::string error;
    EXPECT_FALSE(cg::ExpandPattern(bad, out, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

// The text starts with a BOM and mixes six valid lines with four bad ones: a size without "x", a
// count of 0, the unknown kind "sound" and a file line without a name. Blank and comment lines
// produce nothing.
TEST(ContentCheckRequirements, ReadsEveryKindAndReportsBadLines) {
  std::vector<cg::Requirement> reqs;
  std::vector<std::string> errors;
  cg::ParseRequirements(
      "\xEF\xBB\xBF# comment\n"
      "image faunora.asvf btn_64x32 64x32 8\n"
      "image faunora.asvf mainbg any 1\n"
      "\n"
      "font font-normal\n"
      "file music/01 Faunora Menu Title.ogg\n"
      "key [GUI weekday {1..7}]\n"
      "species Giant Panda\n"
      "image faunora.asvf broken 64 8\n"
      "image faunora.asvf nopatterns 4x4 0\n"
      "sound x.wav\n"
      "file\n",
      "gui", reqs, errors);
  // Requirements keep the order of their lines, so reqs[3] is the file line and reqs[5] the
  // species line.
  ASSERT_EQ(reqs.size(), 6u);
  EXPECT_EQ(reqs[0].kind, cg::Requirement::Kind::Image);
  EXPECT_EQ(reqs[0].a, "faunora.asvf");
  EXPECT_EQ(reqs[0].b, "btn_64x32");
  EXPECT_EQ(reqs[0].width, 64);
  EXPECT_EQ(reqs[0].height, 32);
  EXPECT_EQ(reqs[0].count, 8);
  // A size of "any" is stored as width 0.
  EXPECT_EQ(reqs[1].width, 0);  // any size
  // Everything after the kind word is the argument, so the file name keeps its inner blanks.
  EXPECT_EQ(reqs[3].a, "music/01 Faunora Menu Title.ogg");
  EXPECT_EQ(reqs[5].kind, cg::Requirement::Kind::Species);
  EXPECT_EQ(reqs[5].a, "Giant Panda");
  EXPECT_EQ(reqs[5].area, "gui");
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("gui.txt:9"), std::string::npos);
}

// Only .txt files in the folder are lists, each named after its area, so readme.md is skipped. An
// empty area set loads all lists, and {"text"} loads only text.txt.
TEST(ContentCheckRequirements, AreasSelectFiles) {
  TempData d("areas");
  d.Write("req/gui.txt", "file a\n");
  d.Write("req/text.txt", "key [A]\n");
  d.Write("req/readme.md", "not a list\n");
  std::vector<std::string> errors;
  EXPECT_EQ(cg::LoadRequirements((d.root / "req").string(), {}, errors).size(), 2u);
  auto only = cg::LoadRequirements((d.root / "req").string(), {"text"}, errors);
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0].area, "text");
  EXPECT_TRUE(errors.empty());
  // errors is only appended to across calls, so its single entry is the one for the folder that
  // does not exist.
  cg::LoadRequirements((d.root / "none").string(), {}, errors);
  EXPECT_EQ(errors.size(), 1u);
}

// A language is a folder under text/ whose main.txt gives a name line and then an id line; "half"
// has only one line, so it is not loaded.
TEST(ContentCheckLanguages, KeysAndCharactersAsTheGameReadsThem) {
  TempData d("lang");
  d.Write("text/eng/main.txt",
          "\xEF\xBB\xBF"
          "English\neng\n[GAME title] Zoo\n");
  // This file has a CRLF line, the switch [REVERSENAMES] (not a key), a line without a key
  // (ignored) and [B] with no text, which still counts as a key.
  d.Write("text/eng/more.txt", "[A] \xC3\xA9t\xC3\xA9\r\n[REVERSENAMES]\nno key here\n[B]\n");
  d.Write("text/eng/names-first.lst", "\xC3\x85sa\n");
  d.Write("text/half/main.txt", "Only one line\n");  // not a language
  const auto langs = cg::LoadLanguages(d.root.string());
  ASSERT_EQ(langs.size(), 1u);
  EXPECT_EQ(langs[0].id, "eng");
  EXPECT_EQ(langs[0].keys, (std::set<std::string>{"[GAME title]", "[A]", "[B]"}));
  // characters holds the decoded code points of the text that is shown, including the name lists
  // but not the keys themselves.
  EXPECT_TRUE(langs[0].characters.count(U'\u00E9'));
  EXPECT_TRUE(langs[0].characters.count(U'\u00C5'));  // name lists count too
  EXPECT_FALSE(langs[0].characters.count(U'['));      // keys are not shown
}

// deu lacks [GUI weekday 2] and eng has both keys. Each language and missing key gives one line
// that names the area, the language id, the key and the requirement's file:line.
TEST(ContentCheckKeys, EveryMissingKeyOfEveryLanguageIsOneLine) {
  TempData d("keys");
  d.Write("text/eng/main.txt", "English\neng\n[GUI weekday 1] Monday\n[GUI weekday 2] Tuesday\n");
  d.Write("text/deu/main.txt", "Deutsch\ndeu\n[GUI weekday 1] Montag\n");
  std::vector<cg::Requirement> reqs;
  std::vector<std::string> errors, missing;
  cg::ParseRequirements("key [GUI weekday {1..2}]\n", "text", reqs, errors);
  cg::CheckRequirements(d.root.string(), reqs, cg::LoadLanguages(d.root.string()), missing);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], "text deu: key [GUI weekday 2] missing (required by text.txt:1)");
}

// Two languages that do not define the same keys: every key one has and the
// other lacks is named once, with the file it is in; switches are no keys.
TEST(ContentCheckKeys, LanguagesMustDefineTheSameKeys) {
  // Keys are compared across all languages. [ONLY ENG] is in eng and fra but not in deu, and [ONLY
  // DEU] is in deu and fra but not in eng. Each report names one language that defines the key and
  // its file. The switch [REVERSENAMES], found only in deu, is not reported.
  TempData d("agree");
  d.Write("text/eng/main.txt", "English\neng\n[GAME title] Zoo\n");
  d.Write("text/eng/menu.txt", "[MENU Quit] Quit\n[MENU Load] Load\n[ONLY ENG] x\n");
  d.Write("text/deu/main.txt", "Deutsch\ndeu\n[GAME title] Zoo\n[REVERSENAMES]\n");
  d.Write("text/deu/menu.txt", "[MENU Quit] Beenden\n[MENU Load] Laden\n");
  d.Write("text/deu/extra.txt", "[ONLY DEU] y\n");
  d.Write("text/fra/main.txt", "Francais\nfra\n[GAME title] Zoo\n[ONLY ENG] z\n");
  d.Write("text/fra/menu.txt", "[MENU Quit] Quitter\n[MENU Load] Charger\n[ONLY DEU] w\n");
  std::vector<std::string> missing;
  cg::CheckLanguagesAgree(cg::LoadLanguages(d.root.string()), missing);
  // The messages are sorted so that the test does not depend on the order in which they are
  // produced.
  std::sort(missing.begin(), missing.end());
  EXPECT_EQ(missing, (std::vector<std::string>{
                         "text deu: key [ONLY ENG] missing (eng defines it in menu.txt)",
                         "text eng: key [ONLY DEU] missing (deu defines it in extra.txt)",
                     }));

  // The same keys everywhere: nothing to report.
  TempData same("agree-same");
  same.Write("text/eng/main.txt", "English\neng\n[A] a\n");
  // A key that repeats within one language (deu's [A] twice) is no disagreement.
  same.Write("text/deu/main.txt", "Deutsch\ndeu\n[A] b\n[A] c\n");
  missing.clear();
  cg::CheckLanguagesAgree(cg::LoadLanguages(same.root.string()), missing);
  // missing.front() is only evaluated when the expectation fails, and then missing is not empty.
  EXPECT_TRUE(missing.empty()) << missing.front();
}

// An archive with one good image, one too small, one plain file, and one whose
// PNG holds fewer patterns than its record claims.
std::string FixtureArchive(const TempData& d) {
  // "good" has 4 patterns of 8x4 and "few" only 2. "plain" is a text record. "liar" claims 9
  // patterns of 8x4, but its PNG is a 2x2 sheet that has room for none of them.
  cg::ArchiveBuilder ar;
  cg::Sheet good(8, 4, 4), small(8, 4, 2), tiny(2, 2, 1);
  ar.AddImage("good_8x4", good);
  ar.AddImage("few_8x4", small);
  ar.AddText("plain", "text");
  // This overload takes the size, the count and ready PNG bytes separately, which lets the record
  // disagree with its picture.
  ar.AddImage("liar_8x4", 8, 4, 9, tiny.Png());
  // The archive goes to graphics/faunora.asvf under the root, where "image faunora.asvf"
  // requirements are looked up.
  const std::string file = (d.root / "graphics" / "faunora.asvf").string();
  std::string error;
  EXPECT_TRUE(ar.Save(file, error)) << error;
  return file;
}

TEST(ContentCheckImages, EachFaultIsReported) {
  TempData d("images");
  FixtureArchive(d);
  struct Case {
    std::string line;
    std::string expected;  // part of the one line reported; empty = nothing missing
  };
  // The count is a minimum, so 3 is met by 4 patterns. "any" accepts every size, but a given size
  // must match exactly. Messages name paths relative to DATA.
  const std::vector<Case> cases = {
      {"image faunora.asvf good_8x4 8x4 4", ""},
      {"image faunora.asvf good_8x4 any 3", ""},
      {"image faunora.asvf gone_8x4 8x4 1", "image missing"},
      {"image faunora.asvf good_8x4 4x8 1", "pattern size is 8x4, the game needs 4x8"},
      {"image faunora.asvf few_8x4 8x4 3", "2 patterns, the game needs 3"},
      {"image faunora.asvf plain any 1", "plain file"},
      {"image faunora.asvf liar_8x4 any 1", "holds only 0 of its 9 patterns"},
      {"image other.asvf good_8x4 any 1", "archive DATA/graphics/other.asvf"},
      {"file graphics/faunora.asvf", ""},
      {"file sound/none.wav", "file DATA/sound/none.wav: missing"},
  };
  for (const Case& c : cases) {
    std::vector<cg::Requirement> reqs;
    std::vector<std::string> errors, missing;
    cg::ParseRequirements(c.line + "\n", "gui", reqs, errors);
    ASSERT_TRUE(errors.empty()) << c.line;
    // No languages are passed, since image and file checks do not need them.
    cg::CheckRequirements(d.root.string(), reqs, {}, missing);
    if (c.expected.empty()) {
      EXPECT_TRUE(missing.empty()) << c.line << ": " << (missing.empty() ? "" : missing[0]);
    } else {
      ASSERT_EQ(missing.size(), 1u) << c.line;
      EXPECT_NE(missing[0].find(c.expected), std::string::npos) << missing[0];
    }
  }
}

// Attributes are found by name, so their order and unknown ones like "extra" do not matter, and
// glyphs are keyed by their code.
TEST(ContentCheckFonts, GlyphTableReadsInAnyAttributeOrder) {
  cg::FontTable t;
  std::string error;
  ASSERT_TRUE(cg::ParseFontXml(
      "<?xml version=\"1.0\"?>\n<font baseline=\"11\" lineHeight=\"15\" name=\"f\" image=\"f.image\">\n"
      "  <glyph advance=\"7\" code=\"65\" h=\"9\" w=\"6\" y=\"0\" x=\"1\"/>\n"
      "  <glyph code=\"32\" x=\"0\" y=\"0\" w=\"0\" h=\"0\" offsetX=\"0\" offsetY=\"0\" advance=\"4\" "
      "extra=\"1\"/>\n"
      "</font>\n",
      t, error))
      << error;
  EXPECT_EQ(t.lineHeight, 15);
  EXPECT_EQ(t.baseline, 11);
  ASSERT_EQ(t.glyphs.size(), 2u);
  EXPECT_EQ(t.glyphs[65].x, 1);
  EXPECT_EQ(t.glyphs[65].advance, 7);
  // Each of these three lacks something the valid table had: a glyph, the lineHeight, or the glyph
  // attributes after code and x.
  EXPECT_FALSE(cg::ParseFontXml("<font lineHeight=\"15\" baseline=\"11\"></font>", t, error));
  EXPECT_FALSE(cg::ParseFontXml("<font baseline=\"11\"><glyph code=\"1\"/></font>", t, error));
  EXPECT_FALSE(cg::ParseFontXml("<font lineHeight=\"9\" baseline=\"7\"><glyph code=\"65\" x=\"1\"/></font>",
                                t, error));
}

// The font has glyphs for digits, punctuation and the letters of "Monday". The dictionary also
// uses "März", so r, z and ä are reported as U+ codes in ascending order. font-digits has no
// records at all.
TEST(ContentCheckFonts, ACharacterOfTheDictionaryWithoutGlyphIsReported) {
  TempData d("fonts");
  std::string xml = "<font name=\"font-normal\" lineHeight=\"10\" baseline=\"8\">\n";
  // A range-for over U"..." includes the terminating U'\0', so a glyph with code 0 is written too.
  for (char32_t c : U"0123456789:/%#-!._() Monday")
    xml += "<glyph code=\"" + std::to_string(static_cast<unsigned>(c)) +
           "\" x=\"0\" y=\"0\" w=\"1\" h=\"1\" advance=\"1\"/>\n";
  cg::Sheet sheet(4, 4, 1);
  cg::ArchiveBuilder ar;
  ar.AddImage("font-normal.image", sheet);
  ar.AddText("font-normal.xml", xml + "</font>\n");
  std::string error;
  // Fonts are looked up in graphics/fonts.asvf as a "<name>.image" record plus a "<name>.xml"
  // record.
  ASSERT_TRUE(ar.Save((d.root / "graphics" / "fonts.asvf").string(), error));
  d.Write("text/eng/main.txt", "English\neng\n[GUI weekday 1] Monday\n[GUI weekday 2] M\xC3\xA4rz\n");
  std::vector<cg::Requirement> reqs;
  std::vector<std::string> errors, missing;
  // The reports follow the order of the requirements: font-normal first, then font-digits.
  cg::ParseRequirements("font font-normal\nfont font-digits\n", "fonts", reqs, errors);
  cg::CheckRequirements(d.root.string(), reqs, cg::LoadLanguages(d.root.string()), missing);
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0], "font font-normal: no glyph for U+0072 U+007A U+00E4");
  EXPECT_NE(missing[1].find("font-digits.image missing"), std::string::npos);
}

}  // namespace
