/*
 * Tests DecodeTextLines and the TTranslate dictionary. DecodeTextLines must turn UTF-8, with or
 * without a byte-order mark, and UTF-16 in either byte order into the same UTF-8 lines, whatever
 * the line ends. The Dictionary fixture writes language folders under DATA/text in a temporary
 * root, then calls Init, which lists the installed languages, and LoadDictionary, which reads one
 * language's .txt entries and .lst name lists. Later tests check lookups, switches, duplicates,
 * and random name and rescue-reason draws that skip unusable entries and stop after a bounded
 * number of tries.
 */
#include "core/translate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "defs_fixture.h"

namespace {

using defs_test::TempFolder;
using defs_test::WriteBytes;
using defs_test::WriteText;

// Writes the byte-order mark for the chosen order, then two bytes per code unit. 0x00E9 becomes E9
// 00 in little-endian and 00 E9 in big-endian. A character outside the basic plane is already two
// surrogate units in a u16string, so it yields four bytes.
std::vector<uint8_t> Utf16(const std::u16string& text, bool bigEndian) {
  std::vector<uint8_t> out = bigEndian ? std::vector<uint8_t>{0xFE, 0xFF} : std::vector<uint8_t>{0xFF, 0xFE};
  for (char16_t c : text) {
    uint8_t hi = static_cast<uint8_t>(c >> 8), lo = static_cast<uint8_t>(c & 0xFF);
    if (bigEndian) {
      out.push_back(hi);
      out.push_back(lo);
    } else {
      out.push_back(lo);
      out.push_back(hi);
    }
  }
  return out;
}

TEST(TextLines, ByteOrderMarksAndLineEnds) {
  // Every case must give these three lines. CRLF, LF and a lone CR each end a line, the blank line
  // survives, and a final line end adds no empty line.
  const std::vector<std::string> expected{"[A] \xC3\xA9t\xC3\xA9", "", "[B] x"};
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"plain", defs_test::Bytes("[A] \xC3\xA9t\xC3\xA9\r\n\r\n[B] x")},
      {"utf-8 mark", defs_test::Bytes("\xEF\xBB\xBF[A] \xC3\xA9t\xC3\xA9\n\n[B] x\n")},
      {"utf-16 le", Utf16(u"[A] \u00e9t\u00e9\r\n\r\n[B] x", false)},
      {"utf-16 be", Utf16(u"[A] \u00e9t\u00e9\r\r[B] x\r\n", true)},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeTextLines(c.bytes), expected) << c.what;
  // Characters outside the basic plane come through as one UTF-8 sequence.
  EXPECT_EQ(DecodeTextLines(Utf16(u"\U0001F600", false)), (std::vector<std::string>{"\xF0\x9F\x98\x80"}));
  // Empty input gives no lines at all, not one empty line.
  EXPECT_TRUE(DecodeTextLines({}).empty());
}

class Dictionary : public ::testing::Test {
 protected:
  TempFolder root;
  TTranslate tr;

  // Each test reads only the files it wrote, because each has its own root folder.
  void SetUp() override { tr.rootFolder = root.Path(); }
  std::string Lang(const std::string& id, const std::string& file) {
    return root / ("DATA/text/" + id + "/" + file);
  }
  // main.txt holds the display name on its first line and the folder id on its second, followed by
  // dictionary entries.
  void AddLanguage(const std::string& id, const std::string& display) {
    WriteText(Lang(id, "main.txt"), display + "\n" + id + "\n[GAME title] Faunora " + id + "\n");
  }
};

TEST_F(Dictionary, InitListsInstalledLanguages) {
  AddLanguage("eng", "English");
  AddLanguage("deu", "Deutsch");
  WriteText(Lang("broken", "main.txt"), "Only one line\n");
  WriteText(root / "DATA/text/empty/readme.md", "no main.txt");
  // The "broken" folder is left out because its main.txt has a single line. The "empty" folder is
  // left out because it has no main.txt.
  tr.Init();
  // Sorted by folder name.
  EXPECT_EQ(tr.LanguageList, (std::vector<std::string>{"Deutsch", "English"}));
  EXPECT_EQ(tr.DirList, (std::vector<std::string>{"deu", "eng"}));
  EXPECT_EQ(tr.defaultLanguage, "eng");
  // The id is matched case-insensitively, and the result indexes DirList.
  EXPECT_EQ(tr.GetLangID("ENG"), 1);
  EXPECT_EQ(tr.GetLangID("fra"), -1);
  EXPECT_EQ(tr.GetLangDir(0), "deu");
  EXPECT_EQ(tr.GetLangDir(5), "");
}

TEST_F(Dictionary, DefaultLanguageFile) {
  AddLanguage("eng", "English");
  // The named default is taken even though no "deu" folder is installed. A blank file falls back
  // to "eng".
  WriteText(root / "DATA/text/defaultlang.txt", "deu\n");
  tr.Init();
  EXPECT_EQ(tr.defaultLanguage, "deu");
  WriteText(root / "DATA/text/defaultlang.txt", "\n");
  tr.Init();
  EXPECT_EQ(tr.defaultLanguage, "eng");
}

TEST_F(Dictionary, LinesKeysAndSwitches) {
  AddLanguage("eng", "English");
  WriteText(Lang("eng", "b.txt"),
            "[DUP] from b\n"
            "[NOSEP]text\n"
            "[APOS] it\xE2\x80\x99s Bob\xE2\x80\x99s and Ann\xE2\x80\x99s\n"
            "[REVERSENAMES]\n"
            "[NO INPUT]\n"
            "not a key\n"
            "[EMPTY]\n"
            "[BR] one <br> two\n");
  // Written after b.txt but read before it, so the order of reading does not follow the order of
  // writing.
  WriteText(Lang("eng", "a.txt"), "[DUP] from a\n[ONLY A] a\n");
  // Only .txt files feed the dictionary, so entries in a .lst file are never looked up.
  WriteText(Lang("eng", "c.lst"), "[IGNORED] not a dictionary file\n");
  tr.Init();
  tr.LoadDictionary(0);
  EXPECT_EQ(tr.selectedLanguage, 0);
  EXPECT_EQ(tr.GetTR("[GAME title]"), "Faunora eng");
  EXPECT_EQ(tr.GetTR("[DUP]"), "from b");  // b.txt is read after a.txt
  EXPECT_EQ(tr.GetTR("[ONLY A]"), "a");
  EXPECT_EQ(tr.GetTR("[NOSEP]"), "ext");  // no separator: the first character is lost
  EXPECT_EQ(tr.GetTR("[APOS]"), "it's Bob's and Ann\xE2\x80\x99s");  // only the first two
  EXPECT_EQ(tr.GetTR("[EMPTY]"), "");
  EXPECT_EQ(tr.GetTR("[BR]"), "one <br> two");
  EXPECT_EQ(tr.GetTR("[IGNORED]"), "[IGNORED]");
  EXPECT_EQ(tr.GetTR("[MISSING key]"), "[MISSING key]");
  EXPECT_EQ(tr.GetTR("[dup]"), "[dup]");  // keys are case-sensitive
  EXPECT_TRUE(tr.reverseNames);
  EXPECT_TRUE(tr.noInput);
  // Switch lines only set flags and are not stored as entries.
  EXPECT_FALSE(tr.HasTR("[REVERSENAMES]"));
  EXPECT_FALSE(tr.HasTR("[NO INPUT]"));
  // Both entries of the duplicate stay in the lists; the lookup takes the last.
  EXPECT_EQ(std::count(tr.Findex.begin(), tr.Findex.end(), "[DUP]"), 2);

  // Loading again clears the switches and the old entries.
  WriteText(Lang("eng", "b.txt"), "[DUP] new b\n");
  // The reload clears both flags and every earlier entry, so "[NOSEP]", which is no longer in any
  // file, is not found.
  tr.LoadDictionary(0);
  EXPECT_FALSE(tr.reverseNames);
  EXPECT_FALSE(tr.noInput);
  EXPECT_EQ(tr.GetTR("[DUP]"), "new b");
  EXPECT_EQ(tr.GetTR("[NOSEP]"), "[NOSEP]");
}

TEST_F(Dictionary, EncodedDictionaryFiles) {
  AddLanguage("eng", "English");
  // Three files in one language, each decoded by its own byte-order mark.
  WriteBytes(Lang("eng", "le.txt"), Utf16(u"[LE] \u00fcber\r\n", false));
  WriteBytes(Lang("eng", "be.txt"), Utf16(u"[BE] \u00e0 bient\u00f4t\r\n", true));
  WriteBytes(Lang("eng", "u8.txt"), defs_test::Bytes("\xEF\xBB\xBF[U8] caf\xC3\xA9\n"));
  tr.Init();
  tr.LoadDictionary(0);
  EXPECT_EQ(tr.GetTR("[LE]"),
            "\xC3\xBC"
            "ber");
  EXPECT_EQ(tr.GetTR("[BE]"), "\xC3\xA0 bient\xC3\xB4t");
  EXPECT_EQ(tr.GetTR("[U8]"), "caf\xC3\xA9");
}

TEST_F(Dictionary, LanguageIndexOutsideTheListLoadsTheFirst) {
  AddLanguage("deu", "Deutsch");
  AddLanguage("eng", "English");
  tr.Init();
  // Both 7 and -1 fall outside the list and load index 0. That is "deu", because the list is
  // sorted by folder name.
  tr.LoadDictionary(7);
  EXPECT_EQ(tr.selectedLanguage, 0);
  EXPECT_EQ(tr.GetTR("[GAME title]"), "Faunora deu");
  tr.LoadDictionary(-1);
  EXPECT_EQ(tr.selectedLanguage, 0);
}

TEST_F(Dictionary, NoLanguageInstalled) {
  // With no language installed, loading discards the entry added before it and leaves every list
  // empty.
  tr.Init();
  tr.AddTR("[X]", "x");
  tr.LoadDictionary(0);
  EXPECT_EQ(tr.selectedLanguage, -1);
  EXPECT_TRUE(tr.Findex.empty());
  EXPECT_EQ(tr.GetTR("[X]"), "[X]");
  EXPECT_EQ(tr.GetName(false), "");
  EXPECT_EQ(tr.GetForename(true), "");
  EXPECT_EQ(tr.GetRescueReason(), "");
}

TEST_F(Dictionary, AddTRAndGetTRh) {
  tr.AddTR("[K]", "ab");
  tr.AddTR("[K]", "x\xC3\xA9y");  // a later entry wins
  tr.AddTR("[ONE]", "a");
  EXPECT_EQ(tr.GetTR("[K]"), "x\xC3\xA9y");
  // Each character is followed by CRLF, and a multi-byte sequence counts as one character.
  EXPECT_EQ(tr.GetTRh("[K]"), "x\r\n\xC3\xA9\r\ny\r\n");
  EXPECT_EQ(tr.GetTRh("[ONE]"), "");
  EXPECT_EQ(tr.GetTRh("[NONE]"), "[\r\nN\r\nO\r\nN\r\nE\r\n]\r\n");
}

TEST_F(Dictionary, NameListsFollowReverseNames) {
  struct Case {
    bool reverse;
    bool wlast;
  } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
  for (const Case& c : cases) {
    TempFolder folder;
    TTranslate t;
    t.rootFolder = folder.Path();
    auto lang = [&](const std::string& f) { return folder / ("DATA/text/eng/" + f); };
    WriteText(lang("main.txt"), std::string("English\neng\n") + (c.reverse ? "[REVERSENAMES]\n" : ""));
    WriteText(lang("names-first.lst"), "Bob\n");
    WriteText(lang("names-last.lst"), "Fox\n");
    WriteText(lang("names-wfirst.lst"), "Ann\n");
    if (c.wlast) WriteText(lang("names-wlast.lst"), "Lee\n");
    // Two blank lines come before the only reason, and the draw must skip them.
    WriteText(lang("rescue-reasons.lst"), "\n\nlost its mother\n");
    t.Init();
    t.LoadDictionary(0);
    // Without names-wlast.lst, women take their last names from names-last.lst and womanLastnames
    // is false.
    std::string womanLast = c.wlast ? "Lee" : "Fox";
    EXPECT_EQ(t.womanLastnames, c.wlast);
    EXPECT_EQ(t.GetForename(false), "Bob");
    EXPECT_EQ(t.GetLastname(false), "Fox");
    EXPECT_EQ(t.GetForename(true), "Ann");
    EXPECT_EQ(t.GetLastname(true), womanLast);
    if (c.reverse) {
      // Reversing swaps the lists, so FNames1 holds last names and FNames2 forenames, and GetName
      // puts the last name first.
      EXPECT_EQ(t.FNames1, (std::vector<std::string>{"Fox"}));
      EXPECT_EQ(t.FNames2, (std::vector<std::string>{"Bob"}));
      EXPECT_EQ(t.GetName(false), "Fox Bob");
      EXPECT_EQ(t.GetName(true), womanLast + " Ann");
    } else {
      EXPECT_EQ(t.GetName(false), "Bob Fox");
      EXPECT_EQ(t.GetName(true), "Ann " + womanLast);
    }
    EXPECT_EQ(t.GetRescueReason(), "lost its mother");
  }
}

TEST_F(Dictionary, NameDrawsAreBounded) {
  // A fixed seed makes the draws repeatable.
  RandSeed(7);
  tr.FNames1 = {"Bartholomew-Maximilian", "Christopherson"};  // all longer than 10
  tr.FNames2 = {"Fox"};
  tr.FNames3 = {"Ann"};
  tr.FNames4 = {"Lee"};
  tr.FRescueReasons = {"", ""};
  // Each returns the last entry drawn instead of looping for ever.
  std::string first = tr.GetName0();
  EXPECT_TRUE(first == tr.FNames1[0] || first == tr.FNames1[1]);
  std::string full = tr.GetName(false);
  // Every forename is too long, yet a name is still returned. "Christopherson Fox" has 18
  // characters.
  EXPECT_GT(Utf8Length(full), 11u);
  EXPECT_EQ(tr.GetRescueReason(), "");
  // Lengths count characters, not bytes.
  tr.FNames1 = {"\xC3\x89milie-Zo\xC3\xA9"};  // 10 characters in 12 bytes
  EXPECT_EQ(tr.GetName0(), tr.FNames1[0]);
  tr.FNames1 = {"\xC3\x89milie-Zo\xC3\xA9", "Bj\xC3\xB6rn"};  // only the short one fits a full name
  tr.FNames2 = {"\xC3\x85s"};
  // The long entry never fits a full name, so all 20 draws give the same name.
  for (int n = 0; n < 20; ++n) EXPECT_EQ(tr.GetName(false), "Bj\xC3\xB6rn \xC3\x85s");
}

TEST_F(Dictionary, NameDrawsSkipTooLongAndEmptyEntries) {
  RandSeed(3);
  // Only "Kim" fits: the empty entry and the 13-character entry are always passed over, which 30
  // draws confirm.
  tr.FNames1 = {"", "Alexandrovich", "Kim"};
  tr.FNames2 = {"Fox"};
  tr.FNames3 = {"Jo"};
  tr.FNames4 = {"Wellington-Smythe", "Li"};
  tr.FRescueReasons = {"", "was found hurt", ""};
  for (int n = 0; n < 30; ++n) {
    EXPECT_EQ(tr.GetName0(), "Kim");
    EXPECT_EQ(tr.GetName(true), "Jo Li");
    EXPECT_EQ(tr.GetRescueReason(), "was found hurt");
  }
}

}  // namespace
