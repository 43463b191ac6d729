// asvf pack FOLDER ARCHIVE | list ARCHIVE | extract ARCHIVE FOLDER
// The folder layout and the archive format are in docs/archive-format.md.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/archive.h"

namespace fs = std::filesystem;

namespace {

// Key length limit, checked when packing and again by SafeKey before extracting.
constexpr size_t kMaxKey = 1024;
// Marks an image: "a/b.png.pattern" pairs with "a/b.png" and gives the record key "a/b".
const std::string kPatternSuffix = ".png.pattern";

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads the whole file as bytes; an empty file gives an empty vector and true.
bool ReadFile(const fs::path& p, std::vector<uint8_t>& out, std::string& error) {
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    error = "cannot read " + p.string();
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read " + p.string();
    return false;
  }
  return true;
}

bool WriteFile(const fs::path& p, const std::vector<uint8_t>& data, std::string& error) {
  std::error_code ec;
  // The directory error is ignored here; if the folder cannot be made, opening or writing the
  // stream fails and is reported below.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!out) {
    error = "cannot write " + p.string();
    return false;
  }
  return true;
}

// A key becomes a path below the output folder only when it cannot leave it:
// relative, '/'-separated, no empty, "." or ".." parts, no backslashes.
bool SafeKey(const std::string& key) {
  // Also rejects NUL and ':'; "a//b", "./a" and "a/../b" fail in the loop below.
  if (key.empty() || key.size() > kMaxKey || key.front() == '/' || key.find('\\') != std::string::npos ||
      key.find('\0') != std::string::npos || key.find(':') != std::string::npos)
    return false;
  std::stringstream parts(key);
  std::string part;
  size_t count = 0;
  while (std::getline(parts, part, '/')) {
    ++count;
    if (part.empty() || part == "." || part == "..") return false;
  }
  // getline yields no empty part for a trailing slash, so "a/" gives count 1 and is caught by the
  // last-character test.
  return count > 0 && key.back() != '/';
}

// Accepts exactly three integers with only whitespace around them: "32 16 4\n" gives w=32, h=16,
// count=4, while "32 16" or "32 16 4 x" fail. Reading into long long lets out-of-range values be
// rejected before narrowing.
bool ParsePattern(const std::vector<uint8_t>& text, uint16_t& w, uint16_t& h, uint32_t& count) {
  std::istringstream in(std::string(text.begin(), text.end()));
  long long pw = 0, ph = 0, pc = 0;
  if (!(in >> pw >> ph >> pc)) return false;
  std::string rest;
  if (in >> rest) return false;
  if (pw < 1 || pw > 65535 || ph < 1 || ph > 65535 || pc < 1 || pc > 0xFFFFFFFFll) return false;
  w = static_cast<uint16_t>(pw);
  h = static_cast<uint16_t>(ph);
  count = static_cast<uint32_t>(pc);
  return true;
}

int Pack(const fs::path& folder, const std::string& archive) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::cerr << "asvf: " << folder.string() << " is not a folder\n";
    return 1;
  }
  // Every regular file by its '/'-separated path relative to the folder.
  std::vector<std::string> files;
  // The error_code overloads make an unreadable entry end the loop and be reported below instead
  // of throwing.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    files.push_back(fs::relative(it->path(), folder, ec).generic_string());
  }
  if (ec) {
    std::cerr << "asvf: cannot list " << folder.string() << ": " << ec.message() << "\n";
    return 1;
  }
  // Sorting lets binary_search pair each picture with its pattern file.
  std::sort(files.begin(), files.end());
  struct Item {
    bool image = false;
    std::string file;  // path of the data file relative to the folder
    uint16_t w = 0, h = 0;
    uint32_t count = 0;
  };
  std::map<std::string, Item> items;  // by key, so the order is by key
  // Rejects keys that are too long and duplicates, such as "x.png.pattern" (key "x") next to a
  // plain file named "x".
  auto add = [&](const std::string& key, const Item& item) {
    if (key.empty() || key.size() > kMaxKey) {
      std::cerr << "asvf: key \"" << key << "\" is empty or longer than " << kMaxKey << " bytes\n";
      return false;
    }
    if (!items.emplace(key, item).second) {
      std::cerr << "asvf: two records would have the key \"" << key << "\"\n";
      return false;
    }
    return true;
  };
  for (const std::string& f : files) {
    if (EndsWith(f, kPatternSuffix)) {
      // Drops only ".pattern": "a/b.png.pattern" becomes "a/b.png", which must exist too.
      const std::string png = f.substr(0, f.size() - std::string(".pattern").size());
      if (!std::binary_search(files.begin(), files.end(), png)) {
        std::cerr << "asvf: " << f << " has no picture " << png << "\n";
        return 1;
      }
      std::vector<uint8_t> text;
      std::string error;
      if (!ReadFile(folder / f, text, error)) {
        std::cerr << "asvf: " << error << "\n";
        return 1;
      }
      Item item;
      item.image = true;
      item.file = png;
      if (!ParsePattern(text, item.w, item.h, item.count)) {
        std::cerr << "asvf: " << (folder / f).string()
                  << " must hold \"<pattern width> <pattern height> <pattern count>\" (positive numbers)\n";
        return 1;
      }
      if (!add(f.substr(0, f.size() - kPatternSuffix.size()), item)) return 1;
    } else if (EndsWith(f, ".png") && std::binary_search(files.begin(), files.end(), f + ".pattern")) {
      continue;  // packed with its pattern file
    } else {
      Item item;
      item.file = f;
      if (!add(f, item)) return 1;
    }
  }
  plat::TArchiveWriter writer;
  for (const auto& [key, item] : items) {
    std::vector<uint8_t> data;
    std::string error;
    if (!ReadFile(folder / item.file, data, error)) {
      std::cerr << "asvf: " << error << "\n";
      return 1;
    }
    // Record sizes must fit in 32 bits.
    if (data.size() > 0xFFFFFFFFull) {
      std::cerr << "asvf: " << item.file << " is larger than 4 GiB\n";
      return 1;
    }
    // Records are added in key order because the map iterates sorted by key.
    if (item.image)
      writer.AddImage(key, item.w, item.h, item.count, std::move(data));
    else
      writer.AddFile(key, std::move(data));
  }
  std::string error;
  if (!writer.Save(archive, error)) {
    std::cerr << "asvf: " << error << "\n";
    return 1;
  }
  return 0;
}

// Prints the open error itself, so callers only return the exit code.
bool OpenArchive(const std::string& file, plat::TArchive& archive) {
  std::string error;
  if (!archive.Open(file, error)) {
    std::cerr << "asvf: " << error << "\n";
    return false;
  }
  return true;
}

// One tab-separated line per record: kind, key, pattern size, pattern count, byte size; plain
// files show "-" for both pattern columns.
int List(const std::string& file) {
  plat::TArchive archive;
  if (!OpenArchive(file, archive)) return 1;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const plat::ArchiveRecord& r = archive.Record(i);
    if (r.kind == plat::RecordKind::Image)
      std::cout << "image\t" << r.key << "\t" << r.patternWidth << "x" << r.patternHeight << "\t"
                << r.patternCount << "\t" << r.size << "\n";
    else
      std::cout << "file\t" << r.key << "\t-\t-\t" << r.size << "\n";
  }
  return 0;
}

int Extract(const std::string& file, const fs::path& folder) {
  plat::TArchive archive;
  if (!OpenArchive(file, archive)) return 1;
  // Check every key before writing anything.
  for (int i = 0; i < archive.RecordCount(); ++i) {
    // Image keys get ".png" and ".png.pattern" appended, which keeps them inside the folder once
    // the key itself is safe.
    if (!SafeKey(archive.Key(i))) {
      std::cerr << "asvf: " << file << ": record key \"" << archive.Key(i)
                << "\" is not a safe relative path; nothing extracted\n";
      return 1;
    }
  }
  // A record that cannot be read is reported and skipped, but any write failure stops extraction
  // at once.
  int failures = 0;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const plat::ArchiveRecord& r = archive.Record(i);
    std::vector<uint8_t> data;
    std::string error;
    if (!archive.Read(i, data, &error)) {
      std::cerr << "asvf: " << error << "\n";
      ++failures;
      continue;
    }
    if (r.kind == plat::RecordKind::Image) {
      // Written in the form ParsePattern accepts, so a folder extracted here packs again into the
      // same records.
      const std::string pattern = std::to_string(r.patternWidth) + " " + std::to_string(r.patternHeight) +
                                  " " + std::to_string(r.patternCount) + "\n";
      if (!WriteFile(folder / (r.key + ".png"), data, error) ||
          !WriteFile(folder / (r.key + kPatternSuffix), std::vector<uint8_t>(pattern.begin(), pattern.end()),
                     error)) {
        std::cerr << "asvf: " << error << "\n";
        return 1;
      }
    } else if (!WriteFile(folder / r.key, data, error)) {
      std::cerr << "asvf: " << error << "\n";
      return 1;
    }
  }
  // Exit code 1 if any record could not be read, even though the rest were written.
  return failures ? 1 : 0;
}

void Usage() {
  std::cerr << "usage: asvf pack FOLDER ARCHIVE\n"
               "       asvf list ARCHIVE\n"
               "       asvf extract ARCHIVE FOLDER\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Bad usage exits with 2, apart from the 1 used for failed work.
  if (args.size() == 3 && args[0] == "pack") return Pack(args[1], args[2]);
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() == 3 && args[0] == "extract") return Extract(args[1], args[2]);
  Usage();
  return 2;
}
