// Archives: reading rules, damaged files, and the asvf tool's pack, list and
// extract round trip (the tool built with this test is run as a program).
#include "platform/archive.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/files.h"
#include "platform/fixture.h"

using namespace plat;
using namespace plat_test;
namespace fs = std::filesystem;

namespace {

// Result of one tool run: status stays -1 when the pipe cannot be opened or the tool did not exit
// normally, and output holds stdout and stderr together.
struct RunResult {
  int status = -1;
  std::string output;
};

// Runs the tool through the shell and waits for it. The executable path is single-quoted, but args
// go in as given, so callers quote paths with Quote. "2>&1" merges stderr so tests can search
// error messages in output. The loop reads to end of stream before pclose, which returns the wait
// status that the WIFEXITED and WEXITSTATUS macros decode.
RunResult RunAsvf(const std::string& args) {
  RunResult r;
  std::string cmd = "'";
  cmd.append(ASVF_EXE).append("' ").append(args).append(" 2>&1");
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// Single-quotes a path for the shell so that folders with spaces survive word splitting, such as
// the case names "orphan pattern" and "bad pattern text" used below.
std::string Quote(const fs::path& p) {
  std::string q = "'";
  q.append(p.string()).append("'");
  return q;
}

// Parent folders are created first so nested keys such as "sub/notes.txt" can be written directly.
void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AsvfTool, PackListExtractRoundTripIsDeterministic) {
  const fs::path dir = TempDir("asvf-roundtrip");
  const fs::path src = dir / "src";
  // Three 4x4 patterns side by side make a 12x4 sheet; the pattern file "4 4 3" gives width,
  // height and count, and is what makes the .png an image record.
  const std::vector<uint8_t> png = Png(Sheet(4, 4, 3, 1, {0xFF0000FF, 0xFF00FF00, 0xFFFF0000}));
  WriteText(src / "font-normal.xml", "<font lineHeight=\"18\"/>\n");
  WriteBytes(src / "marker_128x64.png", png);
  WriteText(src / "marker_128x64.png.pattern", "4 4 3\n");
  WriteBytes(src / "plain.png", png);  // no pattern file: a plain file
  WriteText(src / "sub" / "notes.txt", "hello");

  // The expected listing is one tab-separated line per record: kind, key, pattern size, pattern
  // count and byte size, in alphabetical key order. The image key drops ".png", plain.png keeps
  // it, and the image size equals the PNG's byte count n. The font line is 24 because `<font
  // lineHeight="18"/>` plus the newline is 24 bytes, and "hello" is 5.
  ASSERT_EQ(RunAsvf("pack " + Quote(src) + " " + Quote(dir / "a.asvf")).status, 0);
  RunResult list = RunAsvf("list " + Quote(dir / "a.asvf"));
  ASSERT_EQ(list.status, 0) << list.output;
  const std::string n = std::to_string(png.size());
  EXPECT_EQ(list.output,
            "file\tfont-normal.xml\t-\t-\t24\n"
            "image\tmarker_128x64\t4x4\t3\t" +
                n +
                "\n"
                "file\tplain.png\t-\t-\t" +
                n +
                "\n"
                "file\tsub/notes.txt\t-\t-\t5\n");

  // The same archive is also read through the library, so the tool and TArchive are checked
  // against each other.
  TArchive archive;
  std::string error;
  ASSERT_TRUE(archive.Open((dir / "a.asvf").string(), error)) << error;
  int marker = archive.IndexOf("marker_128x64");
  ASSERT_GE(marker, 0);
  EXPECT_EQ(archive.Type(marker), RecordKind::Image);
  EXPECT_EQ(archive.Record(marker).patternCount, 3u);
  std::string text;
  ASSERT_TRUE(archive.ReadText(archive.IndexOf("sub/notes.txt"), text));
  EXPECT_EQ(text, "hello");

  // Extraction must recreate the pattern file byte for byte ("4 4 3\n") next to the PNG, and not
  // just the picture.
  const fs::path out = dir / "out";
  RunResult ex = RunAsvf("extract " + Quote(dir / "a.asvf") + " " + Quote(out));
  ASSERT_EQ(ex.status, 0) << ex.output;
  for (const char* f :
       {"font-normal.xml", "marker_128x64.png", "marker_128x64.png.pattern", "plain.png", "sub/notes.txt"})
    EXPECT_EQ(ReadBytes(out / f), ReadBytes(src / f)) << f;

  // Packing the extracted folder gives the very same bytes.
  ASSERT_EQ(RunAsvf("pack " + Quote(out) + " " + Quote(dir / "b.asvf")).status, 0);
  // Equal bytes from packing the extracted folder show that pack output depends only on folder
  // contents.
  EXPECT_EQ(ReadBytes(dir / "a.asvf"), ReadBytes(dir / "b.asvf"));
}

// Each case builds a folder that pack must refuse with exit code 1 and a message fragment. Every
// case shares one output path, so the check that x.asvf does not exist also catches a file left by
// an earlier case.
TEST(AsvfTool, RefusesBadFoldersAndUsage) {
  const fs::path dir = TempDir("asvf-bad");
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* message;
  };
  const std::vector<uint8_t> png = Png(Solid(2, 2, 0xFFFFFFFF));
  const Case cases[] = {
      {"orphan pattern", [&](const fs::path& f) { WriteText(f / "a.png.pattern", "2 2 1"); },
       "has no picture"},
      {"bad pattern text",
       [&](const fs::path& f) {
         WriteBytes(f / "a.png", png);
         WriteText(f / "a.png.pattern", "2 x 1");
       },
       "must hold"},
      {"zero pattern count",
       [&](const fs::path& f) {
         WriteBytes(f / "a.png", png);
         WriteText(f / "a.png.pattern", "2 2 0");
       },
       "must hold"},
      {"duplicate key",
       [&](const fs::path& f) {
         WriteBytes(f / "a.png", png);
         WriteText(f / "a.png.pattern", "2 2 1");
         WriteText(f / "a", "x");
       },
       "two records"},
  };
  for (const Case& c : cases) {
    const fs::path folder = dir / c.name;
    fs::create_directories(folder);
    c.make(folder);
    RunResult r = RunAsvf("pack " + Quote(folder) + " " + Quote(dir / "x.asvf"));
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << ": " << r.output;
    EXPECT_FALSE(fs::exists(dir / "x.asvf")) << c.name;
  }
  // A missing input folder is bad input (1); an unknown command or missing arguments are usage
  // errors (2).
  EXPECT_EQ(RunAsvf("pack " + Quote(dir / "missing") + " " + Quote(dir / "x.asvf")).status, 1);
  EXPECT_EQ(RunAsvf("frobnicate").status, 2);
  EXPECT_EQ(RunAsvf("list").status, 2);
}

// TArchiveWriter accepts these keys, so only extraction checks them. The target is two levels deep
// so that "../evil.txt" and "a/../../evil.txt" would land in dir/out, and the checks look there
// and in dir. fine.txt is added first yet must not appear, so every key is checked before anything
// is written.
TEST(AsvfTool, ExtractRefusesKeysThatLeaveTheFolder) {
  const fs::path dir = TempDir("asvf-unsafe");
  for (const char* key : {"../evil.txt", "/abs.txt", "a/../../evil.txt", "a//b", "a\\b"}) {
    TArchiveWriter w;
    w.AddFile("fine.txt", {'o', 'k'});
    w.AddFile(key, {'x'});
    std::string error;
    ASSERT_TRUE(w.Save((dir / "u.asvf").string(), error)) << error;
    RunResult r = RunAsvf("extract " + Quote(dir / "u.asvf") + " " + Quote(dir / "out" / "in"));
    EXPECT_EQ(r.status, 1) << key;
    EXPECT_NE(r.output.find("not a safe relative path"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "out" / "in" / "fine.txt")) << "nothing is written: " << key;
    EXPECT_FALSE(fs::exists(dir / "out" / "evil.txt"));
    EXPECT_FALSE(fs::exists(dir / "evil.txt"));
  }
}

// Offsets into the archive built by Sample().
constexpr size_t kCount = 8, kDirSize = 12, kDir = 16;

// "pic" is added first so it is the first directory entry. Damages computes its byte offsets from
// that entry and from the three-byte key.
std::vector<uint8_t> Sample() {
  TArchiveWriter w;
  w.AddImage("pic", 2, 2, 1, Png(Solid(2, 2, 0xFFFFFFFF)));
  w.AddFile("defs.txt", {'a', 'b', 'c'});
  return w.Build();
}

// Writes v little-endian over four existing bytes at `at`; the vector must already reach at + 4.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// One way to damage Sample(): the mutation, and a fragment the open error must contain.
struct Damage {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> apply;
  const char* reason;
};

const std::vector<Damage>& Damages() {
  // The first directory entry ("pic"): key length at 16, key at 18, kind at
  // 21, pattern width at 22, data offset at 30.
  const size_t kKind = kDir + 2 + 3, kPatternW = kKind + 1, kOffset = kKind + 1 + 2 + 2 + 4;
  // Built once and kept. The lambdas that use the local offsets capture them by value, so the
  // copies stay valid after the call. Sizes and counts are written little-endian, so "key too
  // long" sets the key length to 0x0401 = 1025. "empty key" clears only the low byte of the length
  // 3. The two huge values check that size arithmetic does not wrap. "truncated data" drops two
  // bytes of the last record, defs.txt.
  static const std::vector<Damage> damages = {
      {"empty", [](auto& b) { b.clear(); }, "too short"},
      {"truncated header", [](auto& b) { b.resize(10); }, "too short"},
      {"bad magic", [](auto& b) { b[0] = 'X'; }, "not an .asvf"},
      {"future version", [](auto& b) { b[4] = 2; }, "version"},
      {"truncated directory", [](auto& b) { b.resize(kDir + 20); }, "directory"},
      {"count too large", [](auto& b) { Put32(b, kCount, 1000); }, "record count"},
      {"count huge", [](auto& b) { Put32(b, kCount, 0xFFFFFFFF); }, "record count"},
      {"directory size huge", [](auto& b) { Put32(b, kDirSize, 0xFFFFFFF0); }, "directory"},
      {"empty key", [](auto& b) { b[kDir] = 0; }, "bad key"},
      {"key too long",
       [](auto& b) {
         b[kDir] = 0x01;
         b[kDir + 1] = 0x04;
       },
       "bad key"},
      {"bad kind", [=](auto& b) { b[kKind] = 7; }, "bad kind"},
      {"no pattern width",
       [=](auto& b) {
         b[kPatternW] = 0;
         b[kPatternW + 1] = 0;
       },
       "no pattern size"},
      {"data outside", [=](auto& b) { Put32(b, kOffset, 0x7FFFFFF0); }, "outside the file"},
      {"truncated data", [](auto& b) { b.resize(b.size() - 2); }, "outside the file"},
  };
  return damages;
}

// Each damage is applied to a fresh copy. The error must name the buffer name given to OpenMemory
// as well as the reason, and a failed open must leave RecordCount at 0, with no partial directory.
TEST(Archive, RejectsDamagedFilesNamingThem) {
  const fs::path dir = TempDir("archive-damage");
  for (const Damage& d : Damages()) {
    std::vector<uint8_t> bytes = Sample();
    d.apply(bytes);
    TArchive archive;
    std::string error;
    EXPECT_FALSE(archive.OpenMemory(bytes, "damaged.asvf", error)) << d.name;
    EXPECT_NE(error.find("damaged.asvf"), std::string::npos) << d.name << ": " << error;
    EXPECT_NE(error.find(d.reason), std::string::npos) << d.name << ": " << error;
    EXPECT_EQ(archive.RecordCount(), 0) << d.name;

    // The tool says the same and fails.
    const fs::path file = dir / (std::string(d.name) + ".asvf");
    WriteBytes(file, bytes);
    RunResult r = RunAsvf("list " + Quote(file));
    EXPECT_EQ(r.status, 1) << d.name;
    EXPECT_NE(r.output.find(file.string()), std::string::npos) << d.name << ": " << r.output;
  }
}

TEST(Archive, ADamagedRecordFailsAloneWhenRead) {
  std::vector<uint8_t> bytes = Sample();
  // Changing a data byte leaves the header and directory intact, so the open succeeds, and the
  // damage shows only when that record is read.
  bytes.back() ^= 0x01;  // last byte of "defs.txt"
  TArchive archive;
  std::string error;
  ASSERT_TRUE(archive.OpenMemory(bytes, "one-bad.asvf", error)) << error;
  std::vector<uint8_t> data;
  EXPECT_TRUE(archive.Read(archive.IndexOf("pic"), data));
  EXPECT_FALSE(archive.Read(archive.IndexOf("defs.txt"), data, &error));
  EXPECT_NE(error.find("defs.txt"), std::string::npos) << error;
  // Sample has two records, so index 5 is out of range and Read returns false rather than touching
  // memory.
  EXPECT_FALSE(archive.Read(5, data, &error)) << "no such record";
  EXPECT_EQ(archive.IndexOf("missing"), -1);

  const fs::path dir = TempDir("archive-one-bad");
  WriteBytes(dir / "one-bad.asvf", bytes);
  // Extraction keeps going past the bad record: pic is still written as pic.png, but the run as a
  // whole exits 1 and names defs.txt.
  RunResult r = RunAsvf("extract " + Quote(dir / "one-bad.asvf") + " " + Quote(dir / "out"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("defs.txt"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(dir / "out" / "pic.png")) << "the good records are still extracted";
}

TEST(Archive, MissingFileAndLastKeyWins) {
  TArchive archive;
  std::string error;
  // The open error names the missing path.
  EXPECT_FALSE(archive.Open("/no/such/file.asvf", error));
  EXPECT_NE(error.find("/no/such/file.asvf"), std::string::npos);
  TArchiveWriter w;
  // Two records with the same key: IndexOf returns the later one, so reading "k" gives "2".
  w.AddFile("k", {'1'});
  w.AddFile("k", {'2'});
  ASSERT_TRUE(archive.OpenMemory(w.Build(), "dup", error));
  std::string text;
  ASSERT_TRUE(archive.ReadText(archive.IndexOf("k"), text));
  EXPECT_EQ(text, "2");
}

// Saving replaces the file whole or leaves it alone: a write that cannot open
// its temporary file or cannot replace the target leaves nothing behind.
TEST(Archive, FilesAreReplacedWholeOrNotAtAll) {
  const fs::path dir = TempDir("write-replacing");
  fs::create_directories(dir / "folder");
  WriteBytes(dir / "old.bin", {'o', 'l', 'd'});
  struct Case {
    const char* what;
    fs::path target;
    bool ok;
    const char* message;
  };
  // A missing folder fails while creating the temporary file ("Cannot write "). A folder at the
  // target lets the temporary file be written, and then the rename over the folder fails ("Cannot
  // replace ").
  const Case cases[] = {
      {"a new file", dir / "new.bin", true, ""},
      {"an existing file", dir / "old.bin", true, ""},
      {"a missing folder", dir / "missing" / "x.bin", false, "Cannot write "},
      {"a folder in the way", dir / "folder", false, "Cannot replace "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_EQ(WriteFileReplacing(c.target.string(), {'n', 'e', 'w'}, error), c.ok) << error;
    // The temporary file is the target path plus ".tmp", and it must be gone on success and on
    // failure alike.
    EXPECT_FALSE(fs::exists(c.target.string() + ".tmp")) << "no temporary file is left";
    if (c.ok) {
      EXPECT_EQ(ReadBytes(c.target), (std::vector<uint8_t>{'n', 'e', 'w'}));
    } else {
      // rfind(message, 0) == 0 means the error starts with the message.
      EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder")) << "a failed replace keeps what was there";
}

}  // namespace
