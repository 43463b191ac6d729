// Dictionary and name-list checks of contentgen_text, and the copy into DATA/text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "contentgen.h"
#include "textlib.h"

namespace fs = std::filesystem;

namespace {

// Formats only the problems of the chosen severity, keeping their order.
std::vector<std::string> Messages(const std::vector<textgen::Problem>& problems, bool fatal) {
  std::vector<std::string> out;
  for (const auto& p : problems)
    if (p.fatal == fatal) out.push_back(textgen::Format(p));
  return out;
}

TEST(TextDictionary, LineRules) {
  std::map<std::string, int> keys;
  std::vector<textgen::Problem> problems;
  textgen::CheckDictionary(
      "d.txt",
      {"English", "eng", "[GAME title] Faunora", "[NO CLOSE text", "[GLUED]text", "[EMPTY]",
       "[GAME title] Again", "[REVERSENAMES]", "a comment line", "[GUI day prefix] Day "},
      keys, problems);
  EXPECT_EQ(Messages(problems, true),
            (std::vector<std::string>{
                "d.txt:4: error: key without closing \"]\"",
                "d.txt:5: error: put one blank between \"]\" and the text (the character after "
                "\"]\" is dropped)"}));
  const auto warnings = Messages(problems, false);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("empty text for [EMPTY]"), std::string::npos);
  EXPECT_NE(warnings[1].find("[GAME title] repeats line 3"), std::string::npos);
  EXPECT_FALSE(keys.count("[REVERSENAMES]"));  // a switch, not a key
  EXPECT_TRUE(keys.count("[GUI day prefix]"));
}

// A first name, a blank and a last name together may take 11 characters. Robert + 1 + Kemp = 11
// passes, and lengths count code points. An empty list and a single name longer than 10 are errors
// as well.
TEST(TextNames, EveryNameFitsTheGenerator) {
  struct Case {
    std::vector<std::string> first, last, wfirst, wlast;
    size_t errors;
  };
  const std::vector<Case> cases = {
      {{"Ann", "Robert"}, {"Lee", "Kemp"}, {"Ida"}, {}, 0},  // 6 + 1 + 4 = 11 fits
      {{"Roberto"}, {"Kemp"}, {"Ida"}, {}, 1},               // 7 + 1 + 4 = 12
      {{"Ann"}, {"Lee"}, {"Maximiliana"}, {}, 2},            // single name too long, pair too long
      {{"Ann"}, {"Lee"}, {"Ida"}, {"Featherstone"}, 2},      // women's last names checked with women's first
      {{}, {"Lee"}, {"Ida"}, {}, 1},                         // empty list
      {{"\xC3\x85sa"}, {"\xC3\x98stergaard"}, {"Ida"}, {}, 2},  // characters, not bytes: 3 + 1 + 11
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<textgen::Problem> problems;
    textgen::CheckNames("eng", cases[i].first, cases[i].last, cases[i].wfirst, cases[i].wlast, problems);
    EXPECT_EQ(problems.size(), cases[i].errors)
        << "case " << i << ": " << (problems.empty() ? "" : textgen::Format(problems[0]));
  }
}

TEST(TextNames, RescueReasons) {
  std::vector<textgen::Problem> problems;
  textgen::CheckRescueReasons("r.lst", {"that was found alone", "", "that lost its home."}, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_FALSE(problems[0].fatal);
  EXPECT_EQ(problems[0].line, 3);
  problems.clear();
  // A 256-character reason is fatal, and a list of empty lines gives one problem.
  textgen::CheckRescueReasons("r.lst", {std::string(256, 'a')}, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].fatal);
  problems.clear();
  textgen::CheckRescueReasons("r.lst", {"", ""}, problems);
  EXPECT_EQ(problems.size(), 1u);
}

// The BOM is dropped, both CRLF and LF end a line, and a last line without a newline is kept.
// Refused are a stray non-ASCII byte, a cut-off sequence and a lead byte that valid UTF-8 never
// uses.
TEST(TextUtf8, BomAndLineEndingsAndBadBytes) {
  std::vector<std::string> lines;
  const std::string good = "\xEF\xBB\xBF[A] \xC3\xA9\r\n[B] b\nlast";
  ASSERT_TRUE(textgen::SplitUtf8Lines(std::vector<uint8_t>(good.begin(), good.end()), lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"[A] \xC3\xA9", "[B] b", "last"}));
  for (const std::string bad : {"[A] \xE9t\xE9\n", "[A] \xC3\n", "\xC0\xAF"}) {
    EXPECT_FALSE(textgen::SplitUtf8Lines(std::vector<uint8_t>(bad.begin(), bad.end()), lines)) << bad;
  }
}

// A minimal valid content tree. SetUp wipes root before writing, so calling it again resets the
// tree and removes any output.
struct TextFolders : testing::Test {
  fs::path root;
  void SetUp() override {
    root = fs::temp_directory_path() / ("faunora-text-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Write("content/defaultlang.txt", "eng\n");
    Write("content/eng/main.txt", "English\neng\n[GAME title] Faunora\n");
    Write("content/eng/names-first.lst", "Ann\nBob\n");
    Write("content/eng/names-last.lst", "Lee\n");
    Write("content/eng/names-wfirst.lst", "Ida\n");
    Write("content/eng/rescue-reasons.lst", "that was found alone\n");
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  std::string Read(const std::string& rel) {
    std::vector<uint8_t> b;
    cg::ReadFile((root / rel).string(), b);
    return std::string(b.begin(), b.end());
  }
  // Builds from root/content into root/out.
  bool Build(std::vector<textgen::Problem>& problems) {
    return textgen::BuildText((root / "content").string(), (root / "out").string(), problems);
  }
};

// Stale output is removed: eng/old.txt has no source, and no fra folder exists in the content.
// Copies get a BOM in front.
TEST_F(TextFolders, CopiesWithBomAndDropsFilesWhoseSourceIsGone) {
  std::vector<textgen::Problem> problems;
  Write("out/eng/old.txt", "[OLD] stale\n");
  Write("out/fra/main.txt",
        "Fran\xC3\xA7"
        "ais\nfra\n");
  ASSERT_TRUE(Build(problems)) << textgen::Format(problems.at(0));
  EXPECT_EQ(Read("out/eng/main.txt"),
            "\xEF\xBB\xBF"
            "English\neng\n[GAME title] Faunora\n");
  EXPECT_EQ(Read("out/defaultlang.txt"),
            "\xEF\xBB\xBF"
            "eng\n");
  EXPECT_TRUE(fs::exists(root / "out/eng/names-first.lst"));
  EXPECT_FALSE(fs::exists(root / "out/eng/old.txt"));
  EXPECT_FALSE(fs::exists(root / "out/fra"));
}

TEST_F(TextFolders, AFatalProblemWritesNothing) {
  struct Case {
    std::string file, text, expected;
  };
  const std::vector<Case> cases = {
      {"content/eng/main.txt", "English\nen\n", "must equal the folder name"},
      {"content/eng/main.txt", "English\n", "line 1 must be the language's name"},
      {"content/eng/gui.txt", "[BROKEN text\n", "closing"},
      {"content/eng/names-last.lst", "Featherstonehaugh\n", "longer than 10"},
      {"content/eng/gui.txt", "[A] \xFF\n", "not UTF-8"},
  };
  for (const Case& c : cases) {
    // Each case starts from the fresh tree, which also deletes the previous case's output.
    SetUp();
    Write(c.file, c.text);
    std::vector<textgen::Problem> problems;
    EXPECT_FALSE(Build(problems)) << c.file;
    bool found = false;
    for (const auto& p : problems) found |= p.fatal && p.message.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.expected;
    // A fatal problem must leave no output folder at all.
    EXPECT_FALSE(fs::exists(root / "out")) << c.expected;
  }
}

TEST(TextShipped, TheEnglishDictionaryPassesItsOwnChecks) {
  std::vector<textgen::Problem> problems;
  const std::string out = testing::TempDir() + "/faunora-shipped-text";
  // The shipped English text is built into a temp folder, and any problem, even a warning, fails
  // the test.
  EXPECT_TRUE(textgen::BuildText(std::string(FAUNORA_SOURCE_DIR) + "/content/text", out, problems));
  for (const auto& p : problems) ADD_FAILURE() << textgen::Format(p);
  fs::remove_all(out);
}

}  // namespace
