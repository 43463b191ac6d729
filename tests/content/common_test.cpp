// The shared generator helpers: PNG bytes, pattern sheets, archives written only
// when they change, the seeded generator.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "contentgen.h"
#include "draw.h"
#include "platform/archive.h"

namespace fs = std::filesystem;

namespace {

// The buffer is flushed first so that pending cairo drawing is in memory. Rows are addressed by
// stride, which can exceed 4 * width, and the pixel is read as a native uint32 in ARGB32 layout.
uint32_t Pixel(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  return reinterpret_cast<const uint32_t*>(d + y * cairo_image_surface_get_stride(s))[x];
}

// Same scheme as the other scratch folders: a pid suffix, and wiped before use.
fs::path TempFolder(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("faunora-content-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Half-transparent orange fills only the left 2x2 of a 4x2 surface. Encoding twice must give equal
// bytes, and decoding must restore the size.
TEST(ContentPng, RoundTripKeepsTranslucentColoursAndIsDeterministic) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 2);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 1.0, 0.5, 0.25, 0.5);  // half transparent orange
  cairo_rectangle(cr, 0, 0, 2, 2);
  cairo_fill(cr);
  cairo_destroy(cr);
  const std::vector<uint8_t> a = cg::EncodePng(s), b = cg::EncodePng(s);
  EXPECT_EQ(a, b);
  cairo_surface_t* back = cg::DecodePng(a);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(back), 4);
  EXPECT_EQ(cairo_image_surface_get_height(back), 2);
  // Premultiplied values survive the trip through straight alpha within one step.
  const uint32_t in = Pixel(s, 1, 1), out = Pixel(back, 1, 1);
  // Each of the A, R, G and B bytes is compared. Converting premultiplied to straight alpha and
  // back rounds, so 1 step of tolerance is allowed.
  for (int shift : {24, 16, 8, 0})
    EXPECT_NEAR(static_cast<int>((in >> shift) & 255), static_cast<int>((out >> shift) & 255), 1);
  EXPECT_EQ(Pixel(back, 3, 0), 0u);  // untouched pixels stay fully transparent
  cairo_surface_destroy(back);
  cairo_surface_destroy(s);
}

TEST(ContentPng, DecodeRefusesWhatIsNotAPng) {
  std::string error;
  EXPECT_EQ(cg::DecodePng({}, &error), nullptr);
  // The PNG signature followed by truncated data is refused like empty input, and the error text
  // is filled in.
  EXPECT_EQ(cg::DecodePng({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0}, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(ContentSheet, PatternsSitInTheGridAndStayInTheirCell) {
  // Pattern p sits at column p % 2 and row p / 2, so 5 patterns need 3 rows: 20x24 pixels. Pattern
  // 3 is at column 1, row 1, which covers x 10..19 and y 8..15.
  cg::Sheet sheet(10, 8, 5, 2);  // 2 columns, 3 rows
  EXPECT_EQ(cairo_image_surface_get_width(sheet.Surface()), 20);
  EXPECT_EQ(cairo_image_surface_get_height(sheet.Surface()), 24);
  // Pattern 3 paints everything it can: only its own cell (column 1, row 1) changes.
  sheet.Draw(3, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
  });
  // The cell's two inner corners are red, while (9,8) in pattern 2 and (10,16) in pattern 5's
  // empty cell stay clear.
  EXPECT_EQ(Pixel(sheet.Surface(), 10, 8), 0xFFFF0000u);
  EXPECT_EQ(Pixel(sheet.Surface(), 19, 15), 0xFFFF0000u);
  EXPECT_EQ(Pixel(sheet.Surface(), 9, 8), 0u);
  EXPECT_EQ(Pixel(sheet.Surface(), 10, 16), 0u);
  // Index 7 is beyond the count of 5, so the callback must never run.
  sheet.Draw(7, [](cairo_t*) { FAIL() << "pattern outside the count is not drawn"; });
}

// With automatic columns, 140 button patterns get a column count that is a multiple of 4, a row of
// 700-wide patterns stays within 4096 pixels, and a single pattern gets one column.
TEST(ContentSheet, AutomaticColumnsKeepButtonGroupsOnOneRow) {
  cg::Sheet buttons(64, 64, 140);
  EXPECT_EQ(buttons.Columns() % 4, 0);
  cg::Sheet wide(700, 20, 9);
  EXPECT_LE(wide.Columns() * 700, 4096);
  cg::Sheet single(5, 5, 1);
  EXPECT_EQ(single.Columns(), 1);
}

TEST(ContentArchive, SavedArchiveReadsBackAndIsNotRewrittenWhenUnchanged) {
  const fs::path dir = TempFolder("archive");
  // The "sub" folder does not exist yet, so Save must create it.
  const std::string file = (dir / "sub" / "test.asvf").string();
  cg::Sheet sheet(4, 4, 3);
  cg::ArchiveBuilder ar;
  ar.AddImage("dots_4x4", sheet);
  ar.AddText("notes.txt", "hello");
  std::string error;
  ASSERT_TRUE(ar.Save(file, error)) << error;

  // The archive is read back with the platform reader.
  plat::TArchive back;
  ASSERT_TRUE(back.Open(file, error)) << error;
  ASSERT_EQ(back.RecordCount(), 2);
  const plat::ArchiveRecord& img = back.Record(back.IndexOf("dots_4x4"));
  EXPECT_EQ(img.kind, plat::RecordKind::Image);
  EXPECT_EQ(img.patternWidth, 4);
  EXPECT_EQ(img.patternHeight, 4);
  EXPECT_EQ(img.patternCount, 3u);
  std::vector<uint8_t> text;
  ASSERT_TRUE(back.Read(back.IndexOf("notes.txt"), text));
  EXPECT_EQ(std::string(text.begin(), text.end()), "hello");

  // Same bytes: the file keeps its time stamp, so nothing downstream rebuilds.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  // The time stamp is set a day back so that a rewrite would visibly change it.
  fs::last_write_time(file, old);
  ASSERT_TRUE(ar.Save(file, error));
  EXPECT_EQ(fs::last_write_time(file), old);
  // Different bytes: rewritten, and no temporary file stays behind.
  ar.AddText("more.txt", "x");
  ASSERT_TRUE(ar.Save(file, error));
  EXPECT_NE(fs::last_write_time(file), old);
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  fs::remove_all(dir);
}

TEST(ContentArchive, SaveReportsAFolderItCannotWrite) {
  const fs::path dir = TempFolder("blocked");
  // A plain file stands where a folder must be created, so Save must fail with a message.
  std::ofstream(dir / "file") << "x";  // a file where a folder should be
  cg::ArchiveBuilder ar;
  ar.AddText("a.txt", "a");
  std::string error;
  EXPECT_FALSE(ar.Save((dir / "file" / "x.asvf").string(), error));
  EXPECT_FALSE(error.empty());
  fs::remove_all(dir);
}

// Equal seeds give equal sequences, and seeds 42 and 43 must differ at least once in 100 draws.
// Int(n) stays in [0, n) and Real(lo, hi) in [lo, hi). Int of 0 or a negative number gives 0.
TEST(ContentRng, SameSeedSameNumbersAndRangesHold) {
  cg::Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint64_t x = a.Next();
    EXPECT_EQ(x, b.Next());
    differs |= x != c.Next();
  }
  EXPECT_TRUE(differs);
  for (int i = 0; i < 1000; ++i) {
    const int v = a.Int(7);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 7);
    const double r = a.Real(-2, 3);
    EXPECT_GE(r, -2);
    EXPECT_LT(r, 3);
  }
  EXPECT_EQ(a.Int(0), 0);
  EXPECT_EQ(a.Int(-5), 0);
}

TEST(ContentArgs, BothFoldersAreNeeded) {
  struct Case {
    std::vector<const char*> argv;
    bool ok;
  };
  // Flag order does not matter and an unknown extra flag is accepted, but a flag without its value
  // fails. Every failing case mentions --content, even when only --out is missing.
  const std::vector<Case> cases = {
      {{"gen", "--content", "c", "--out", "o"}, true},
      {{"gen", "--out", "o", "--content", "c", "--extra"}, true},
      {{"gen", "--content", "c"}, false},
      {{"gen", "--out"}, false},
      {{"gen"}, false},
  };
  for (const Case& c : cases) {
    cg::Args args;
    std::string error;
    std::vector<char*> argv;
    for (const char* a : c.argv) argv.push_back(const_cast<char*>(a));
    EXPECT_EQ(cg::ParseArgs(static_cast<int>(argv.size()), argv.data(), args, error), c.ok) << c.argv.size();
    if (c.ok) {
      EXPECT_EQ(args.content, "c");
      EXPECT_EQ(args.out, "o");
    } else {
      EXPECT_NE(error.find("--content"), std::string::npos);
    }
  }
}

// The four states fill patterns 0..3 of one sheet. Every pair must differ in more than 150 of the
// 1200 pixels.
TEST(ContentDraw, ButtonStatesAreClearlyDifferent) {
  // Up, hover, pressed and disabled of the same button differ in many pixels.
  cg::Sheet sheet(40, 30, 4);
  cg::DrawButtonStates(sheet, 0, [](cairo_t* cr, cg::ButtonState st) {
    cg::ButtonFace(cr, 0, 0, 40, 30, 6, cg::Rgb(0x4E9A47), st);
  });
  cairo_surface_t* s = sheet.Surface();
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      int changed = 0;
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) changed += Pixel(s, a * 40 + x, y) != Pixel(s, b * 40 + x, y);
      EXPECT_GT(changed, 150) << "states " << a << " and " << b;
    }
}

}  // namespace
