/*
 * Checks a content text folder and mirrors it into an output folder. BuildText walks the top-level
 * files and then each language subfolder in sorted order. It decodes every file with
 * SplitUtf8Lines, runs CheckDictionary on .txt files, and runs CheckNames and CheckRescueReasons
 * on each language's .lst lists, gathering every finding as a Problem. The re-encoded bytes are
 * held in memory and written only when no gathered problem is fatal; after that, output files and
 * subfolders with no source are deleted. Format renders a Problem as one diagnostic line for the
 * caller to print.
 */
#include "textlib.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "contentgen.h"

namespace textgen {

namespace fs = std::filesystem;

namespace {

bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    if (c < 0x80)
      extra = 0;
    else if (c >= 0xC2 && c < 0xE0)
      extra = 1;
    else if ((c >> 4) == 0xE)
      extra = 2;
    else if (c >= 0xF0 && c < 0xF5)
      extra = 3;
    else
      return false;
    // A sequence cut off by the end of the text fails: a lone 0xC3 as the last byte gives i + 1 >=
    // size.
    if (i + extra >= s.size() && extra > 0) return false;
    // Every continuation byte must have the form 10xxxxxx.
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// Drops blank lines, so a .lst list's blank lines neither count as names nor keep an otherwise
// empty list from being reported.
std::vector<std::string> NonEmpty(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (!l.empty()) out.push_back(l);
  return out;
}

}  // namespace

// Counts every byte that is not a continuation byte, which in valid UTF-8 is one per code point.
// "é" (two bytes) counts 1, so the name limits are in characters, not bytes.
size_t Utf8Chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool SplitUtf8Lines(const std::vector<uint8_t>& bytes, std::vector<std::string>& lines) {
  // A leading UTF-8 byte-order mark is skipped, so it neither fails validation nor sticks to the
  // first line.
  const size_t skip = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  const std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
  // Validation comes first, so on failure lines keeps whatever it held before.
  if (!ValidUtf8(text)) return false;
  lines.clear();
  size_t start = 0;
  // Using <= lets the text after the last newline be read. For example "a\r\nb" gives "a" and "b",
  // "a\n" gives only "a", and an empty file gives no lines.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Only one trailing CR is removed, which makes CR LF endings read like LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (end == std::string::npos) {
      if (!line.empty()) lines.push_back(line);
      break;
    }
    // Blank lines inside the text are kept, so index + 1 is the file's line number.
    lines.push_back(line);
    start = end + 1;
  }
  return true;
}

// Only lines starting with "[" are examined; all other lines pass unchecked.
void CheckDictionary(const std::string& file, const std::vector<std::string>& lines,
                     std::map<std::string, int>& keys, std::vector<Problem>& problems) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int n = static_cast<int>(i) + 1;
    if (line.empty() || line[0] != '[') continue;
    const size_t close = line.find(']');
    if (close == std::string::npos) {
      problems.push_back({file, n, "key without closing \"]\"", true});
      continue;
    }
    // Text right after "]" is a fatal problem; a key that ends its line is allowed here.
    if (close + 1 < line.size() && line[close + 1] != ' ')
      problems.push_back(
          {file, n, "put one blank between \"]\" and the text (the character after \"]\" is dropped)", true});
    // The key keeps its brackets, e.g. "[TITLE]".
    const std::string key = line.substr(0, close + 1);
    // These two keys skip the empty-text and duplicate checks.
    if (key == "[REVERSENAMES]" || key == "[NO INPUT]") continue;
    // Warns when nothing follows "] ": "[A] " has size 4 and close 2, and 2 + 2 >= 4.
    if (close + 2 >= line.size()) problems.push_back({file, n, "empty text for " + key, false});
    // BuildText passes one keys map for all .txt files of a language, so a key repeated in another
    // file of that language is reported too. emplace keeps the first line number.
    auto [it, added] = keys.emplace(key, n);
    if (!added)
      problems.push_back(
          {file, n, key + " repeats line " + std::to_string(it->second) + " (the later one wins)", false});
  }
}

void CheckNames(const std::string& folder, const std::vector<std::string>& first,
                const std::vector<std::string>& last, const std::vector<std::string>& womenFirst,
                const std::vector<std::string>& womenLast, std::vector<Problem>& problems) {
  auto single = [&](const std::string& file, const std::vector<std::string>& names) {
    if (names.empty()) problems.push_back({folder + "/" + file, 0, "the list is empty", true});
    for (const std::string& name : names)
      if (Utf8Chars(name) > 10)
        problems.push_back({folder + "/" + file, 0, "\"" + name + "\" is longer than 10 characters", true});
  };
  single("names-first.lst", first);
  single("names-last.lst", last);
  single("names-wfirst.lst", womenFirst);
  // The women's last-name list is checked only when it has entries.
  if (!womenLast.empty()) single("names-wlast.lst", womenLast);
  // Returns the largest character count and sets which to the first name reaching it; an empty
  // list returns 0 and leaves which untouched.
  auto longest = [](const std::vector<std::string>& names, std::string& which) {
    size_t n = 0;
    for (const std::string& s : names)
      if (Utf8Chars(s) > n) {
        n = Utf8Chars(s);
        which = s;
      }
    return n;
  };
  auto pair = [&](const std::string& a, const std::vector<std::string>& firsts, const std::string& b,
                  const std::vector<std::string>& lasts) {
    std::string f, l;
    const size_t lf = longest(firsts, f), ll = longest(lasts, l);
    // Only the two longest names are compared: a first name of 6 characters and a last name of 5
    // give 6 + 1 + 5 = 12 > 11, which is fatal. An empty list skips the check because it is
    // already reported.
    if (lf > 0 && ll > 0 && lf + 1 + ll > 11)
      problems.push_back({folder + "/" + a, 0,
                          "\"" + f + " " + l + "\" (" + a + " + " + b +
                              ") is longer than 11 characters: keep "
                              "the longest first and last names within 10 characters together",
                          true});
  };
  pair("names-first.lst", first, "names-last.lst", last);
  // Without names-wlast.lst, the women's first names are paired with the shared last names.
  if (womenLast.empty())
    pair("names-wfirst.lst", womenFirst, "names-last.lst", last);
  else
    pair("names-wfirst.lst", womenFirst, "names-wlast.lst", womenLast);
}

// BuildText passes this list after NonEmpty, so i + 1 counts non-blank lines.
void CheckRescueReasons(const std::string& file, const std::vector<std::string>& lines,
                        std::vector<Problem>& problems) {
  int count = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty()) continue;
    ++count;
    // This limit is in bytes, unlike the name limits, which are in characters.
    if (l.size() > 255) problems.push_back({file, static_cast<int>(i) + 1, "longer than 255 bytes", true});
    if (l.back() == '.')
      problems.push_back({file, static_cast<int>(i) + 1, "drop the full stop: the game adds it", false});
  }
  // A missing file reaches here as an empty list, because BuildText indexes the lists map by name,
  // and is fatal.
  if (count == 0) problems.push_back({file, 0, "no rescue reason", true});
}

std::string Format(const Problem& p) {
  std::string s = p.file;
  if (p.line > 0) {
    s.push_back(':');
    s.append(std::to_string(p.line));
  }
  s.append(p.fatal ? ": error: " : ": warning: ");
  s.append(p.message);
  return s;
}

bool BuildText(const std::string& contentText, const std::string& outText, std::vector<Problem>& problems) {
  // Collect everything first: nothing is written when a fatal problem shows.
  struct OutFile {
    std::string path;
    std::vector<uint8_t> bytes;
  };
  std::vector<OutFile> outputs;
  std::map<std::string, std::set<std::string>> wanted;  // folder -> file names written
  // Every output starts with a BOM and ends each line with LF, so CR LF sources come out as LF and
  // a missing final newline is added.
  auto withBom = [](const std::vector<std::string>& lines) {
    std::string s = "\xEF\xBB\xBF";
    for (const std::string& l : lines) s += l + "\n";
    return std::vector<uint8_t>(s.begin(), s.end());
  };
  std::error_code ec;
  // Without the folder nothing else is checked and false returns at once.
  if (!fs::is_directory(contentText, ec)) {
    problems.push_back({contentText, 0, "no text folder", true});
    return false;
  }
  // Top-level files are copied whatever their extension; only their encoding is checked.
  for (const std::string& name : cg::ListFiles(contentText)) {  // defaultlang.txt
    std::vector<uint8_t> bytes;
    std::vector<std::string> lines;
    cg::ReadFile(contentText + "/" + name, bytes);
    if (!SplitUtf8Lines(bytes, lines)) {
      problems.push_back({contentText + "/" + name, 0, "not UTF-8", true});
      continue;
    }
    outputs.push_back({outText + "/" + name, withBom(lines)});
    wanted[outText].insert(name);
  }
  std::vector<std::string> languages;
  // Each subfolder is a language, and a directory error ends the listing quietly. Sorting fixes
  // the order of problems and outputs.
  for (fs::directory_iterator it(contentText, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory()) languages.push_back(it->path().filename().string());
  std::sort(languages.begin(), languages.end());
  if (languages.empty()) problems.push_back({contentText, 0, "no language folder", true});
  for (const std::string& lang : languages) {
    const std::string src = contentText + "/" + lang, dst = outText + "/" + lang;
    std::map<std::string, int> keys;
    std::map<std::string, std::vector<std::string>> lists;
    bool hasMain = false;
    for (const std::string& name : cg::ListFiles(src)) {
      const std::string path = src + "/" + name;
      // The size > 4 test means a file named just ".txt" or ".lst" counts as neither.
      const bool txt = name.size() > 4 && name.substr(name.size() - 4) == ".txt";
      const bool lst = name.size() > 4 && name.substr(name.size() - 4) == ".lst";
      if (!txt && !lst) continue;
      std::vector<uint8_t> bytes;
      std::vector<std::string> lines;
      cg::ReadFile(path, bytes);
      if (!SplitUtf8Lines(bytes, lines)) {
        problems.push_back({path, 0, "not UTF-8 text", true});
        continue;
      }
      if (name == "main.txt") {
        hasMain = true;
        if (lines.size() < 2 || lines[0].empty() || lines[0][0] == '[')
          problems.push_back({path, 1, "line 1 must be the language's name, line 2 its ID", true});
        else if (lines[1] != lang)
          problems.push_back(
              {path, 2, "the ID \"" + lines[1] + "\" must equal the folder name \"" + lang + "\"", true});
      }
      if (txt) CheckDictionary(path, lines, keys, problems);
      // Lists are stored by file name. CheckNames and CheckRescueReasons read them through
      // operator[], which turns a missing file into an empty list.
      if (lst) lists[name] = NonEmpty(lines);
      outputs.push_back({dst + "/" + name, withBom(lines)});
      wanted[dst].insert(name);
    }
    if (!hasMain) problems.push_back({src, 0, "main.txt is missing", true});
    CheckNames(src, lists["names-first.lst"], lists["names-last.lst"], lists["names-wfirst.lst"],
               lists["names-wlast.lst"], problems);
    CheckRescueReasons(src + "/rescue-reasons.lst", lists["rescue-reasons.lst"], problems);
  }
  // Any fatal problem, in any language, blocks every write.
  for (const Problem& p : problems)
    if (p.fatal) return false;
  for (const OutFile& f : outputs) {
    std::string error;
    // A failed write stops the loop; files written before it stay written.
    if (!cg::WriteFileIfChanged(f.path, f.bytes, error)) {
      problems.push_back({f.path, 0, error, true});
      return false;
    }
  }
  // Files whose source is gone leave DATA too, so a removed text never lingers.
  for (const auto& [folder, names] : wanted)
    for (const std::string& name : cg::ListFiles(folder))
      if (!names.count(name)) fs::remove(folder + "/" + name, ec);
  // Output subfolders not produced in this run are removed with their contents, by comparing the
  // path string with the folder names recorded in wanted.
  for (fs::directory_iterator it(outText, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory() && !wanted.count(it->path().string())) fs::remove_all(it->path(), ec);
  return true;
}

}  // namespace textgen
