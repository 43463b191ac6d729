/*
 * Loads the language texts into the global Translator. Init scans DATA/text for language folders,
 * each described by its main.txt. LoadDictionary then reads every .txt file of the chosen folder
 * into a key-to-text table, and reads the name lists and the rescue-reason list. Text files may be
 * UTF-8 with or without a byte order mark, or UTF-16 with one, and are split into lines before
 * use. Drawing a name or reason uses the shared random generator.
 */
#include "core/translate.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/random.h"

TTranslate Translator;

namespace fs = std::filesystem;

namespace {

// Encodes one code point as 1 to 4 UTF-8 bytes; e.g. U+00E9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf16ToUtf8(const uint8_t* data, size_t size, bool bigEndian) {
  std::string out;
  out.reserve(size / 2);
  auto unit = [&](size_t i) -> uint32_t {
    return bigEndian ? (uint32_t(data[i]) << 8) | data[i + 1] : (uint32_t(data[i + 1]) << 8) | data[i];
  };
  // An odd trailing byte is dropped, since each unit needs two bytes.
  for (size_t i = 0; i + 1 < size; i += 2) {
    uint32_t u = unit(i);
    // A high surrogate followed by a low one combines into one code point; e.g. D83D DE00 gives
    // 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < size) {
      uint32_t lo = unit(i + 2);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;  // lone surrogate
    AppendUtf8(out, u);
  }
  return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      // CR, LF and CR LF each end a line, and a CR LF pair counts once, so "a\r\nb" gives two
      // lines while "a\n\nb" keeps an empty middle line.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Text after the last break becomes the final line; a trailing break adds no empty line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// Sorted names of the entries of a folder (files or folders as asked).
std::vector<std::string> ListFolder(const std::string& folder, bool wantDirs, std::string_view extension) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  if (ec) return names;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code tec;
    // An entry whose type cannot be read counts as not a folder.
    bool isDir = it->is_directory(tec);
    if (isDir != wantDirs) continue;
    std::string name = it->path().filename().string();
    if (name == "." || name == "..") continue;
    if (!extension.empty()) {
      if (name.size() < extension.size()) continue;
      std::string tail = name.substr(name.size() - extension.size());
      // Only the name's tail is lowered, so ".TXT" matches ".txt"; the extension argument is
      // compared as given.
      std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
      if (tail != extension) continue;
    }
    names.push_back(std::move(name));
  }
  // Sorting by byte value fixes the order in which dictionary files load, and with it which file's
  // text wins a duplicate key.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Lower(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
  return r;
}

bool InLengthRange(const std::string& s, size_t maxChars) {
  size_t n = Utf8Length(s);
  return n >= 1 && n <= maxChars;
}

}  // namespace

size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é" in UTF-8 counts
    // as 1.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::vector<std::string> DecodeTextLines(const std::vector<uint8_t>& bytes) {
  const uint8_t* d = bytes.data();
  size_t n = bytes.size();
  // The UTF-8 byte order mark is skipped, the two UTF-16 marks choose the byte order, and anything
  // else is taken as UTF-8 without a mark.
  if (n >= 3 && d[0] == 0xEF && d[1] == 0xBB && d[2] == 0xBF) {
    return SplitLines(std::string_view(reinterpret_cast<const char*>(d + 3), n - 3));
  }
  if (n >= 2 && d[0] == 0xFF && d[1] == 0xFE) return SplitLines(Utf16ToUtf8(d + 2, n - 2, false));
  if (n >= 2 && d[0] == 0xFE && d[1] == 0xFF) return SplitLines(Utf16ToUtf8(d + 2, n - 2, true));
  return SplitLines(std::string_view(reinterpret_cast<const char*>(d), n));
}

bool ReadTextLinesFile(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A read error after opening fails and leaves lines as they were.
  if (in.bad()) return false;
  lines = DecodeTextLines(bytes);
  return true;
}

std::string TTranslate::TextFolder() const {
  return rootFolder.empty() ? std::string("DATA/text") : rootFolder + "/DATA/text";
}

void TTranslate::Init() {
  LanguageList.clear();
  DirList.clear();
  FolderList.clear();
  // "eng" stays the default when defaultlang.txt is missing or empty or its first line is empty.
  defaultLanguage = "eng";
  std::vector<std::string> lines;
  if (ReadTextLinesFile(TextFolder() + "/defaultlang.txt", lines) && !lines.empty() && !lines[0].empty()) {
    defaultLanguage = lines[0];
  }
  for (const std::string& entry : ListFolder(TextFolder(), true, {})) {
    std::string folder = TextFolder() + "/" + entry;
    // A folder counts as a language only when its main.txt has at least two lines: the first is
    // the listed name, the second the ID that GetLangID matches.
    if (!ReadTextLinesFile(folder + "/main.txt", lines) || lines.size() < 2) continue;
    LanguageList.push_back(lines[0]);
    DirList.push_back(lines[1]);
    FolderList.push_back(folder);
  }
}

int TTranslate::GetLangID(std::string_view langSTR) const {
  // The comparison ignores ASCII case, so "ENG" finds "eng"; the result is -1 when no language has
  // that ID.
  std::string wanted = Lower(langSTR);
  for (size_t i = 0; i < DirList.size(); ++i) {
    if (Lower(DirList[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

std::string TTranslate::GetLangDir(int langID) const {
  if (langID < 0 || langID >= static_cast<int>(DirList.size())) return {};
  return DirList[langID];
}

void TTranslate::Clear() {
  Findex.clear();
  Flines.clear();
  fLookup.clear();
  FNames1.clear();
  FNames2.clear();
  FNames3.clear();
  FNames4.clear();
  FRescueReasons.clear();
  reverseNames = false;
  noInput = false;
  womanLastnames = false;
}

void TTranslate::AddTR(const std::string& varSTR, const std::string& langSTR) {
  Findex.push_back(varSTR);
  Flines.push_back(langSTR);
  // The key points to its newest entry, so a key added twice resolves to the later text while both
  // copies stay in Findex and Flines.
  fLookup.insert_or_assign(varSTR, Findex.size() - 1);
}

void TTranslate::AddDictionaryLines(const std::vector<std::string>& lines) {
  static const std::string kApostrophe = "\xE2\x80\x99";  // typographic apostrophe
  for (const std::string& line : lines) {
    if (line.empty() || line[0] != '[') continue;
    size_t close = line.find(']');
    if (close == std::string::npos) continue;
    // The key keeps its brackets, so lookups also use "[KEY]".
    std::string key = line.substr(0, close + 1);
    // The character right after "]" is the separator.
    std::string text = close + 2 <= line.size() ? line.substr(close + 2) : std::string();
    // The first two typographic apostrophes become plain ones.
    for (int n = 0; n < 2; ++n) {
      size_t p = text.find(kApostrophe);
      if (p == std::string::npos) break;
      text = text.substr(0, p) + "'" + text.substr(p + kApostrophe.size());
    }
    // These two markers set flags instead of becoming entries; their text is ignored.
    if (key == "[REVERSENAMES]") {
      reverseNames = true;
    } else if (key == "[NO INPUT]") {
      noInput = true;
    } else {
      AddTR(key, text);
    }
  }
}

void TTranslate::LoadDictionary(int languageIndex) {
  Clear();
  selectedLanguage = -1;
  if (DirList.empty()) return;
  // An out-of-range index falls back to the first language; with no languages at all,
  // selectedLanguage stays -1.
  if (languageIndex < 0 || languageIndex >= static_cast<int>(DirList.size())) languageIndex = 0;
  selectedLanguage = languageIndex;
  const std::string folder = languageIndex < static_cast<int>(FolderList.size())
                                 ? FolderList[languageIndex]
                                 : TextFolder() + "/" + DirList[languageIndex];

  std::vector<std::string> lines;
  for (const std::string& name : ListFolder(folder, false, ".txt")) {
    if (ReadTextLinesFile(folder + "/" + name, lines)) AddDictionaryLines(lines);
  }

  // A list file that cannot be read leaves its list as Clear left it, empty.
  auto readList = [&](const char* file, std::vector<std::string>& into) {
    std::vector<std::string> entries;
    if (ReadTextLinesFile(folder + "/" + file, entries)) into = std::move(entries);
  };
  // With reverseNames the first-name file fills FNames2 and the last-name file FNames1; the
  // getters below swap back, so GetForename still returns a first name.
  readList("names-first.lst", reverseNames ? FNames2 : FNames1);
  readList("names-last.lst", reverseNames ? FNames1 : FNames2);
  readList("names-wfirst.lst", reverseNames ? FNames4 : FNames3);
  std::error_code ec;
  // Without names-wlast.lst, women's last names come from names-last.lst.
  if (fs::exists(folder + "/names-wlast.lst", ec)) {
    womanLastnames = true;
    readList("names-wlast.lst", reverseNames ? FNames3 : FNames4);
  } else {
    womanLastnames = false;
    readList("names-last.lst", reverseNames ? FNames3 : FNames4);
  }
  readList("rescue-reasons.lst", FRescueReasons);
}

std::string TTranslate::GetTR(std::string_view instr) const {
  auto it = fLookup.find(instr);
  // A missing key comes back unchanged, so an untranslated key shows as itself.
  if (it == fLookup.end()) return std::string(instr);
  return Flines[it->second];
}

bool TTranslate::HasTR(std::string_view instr) const {
  return fLookup.find(instr) != fLookup.end();
}

std::string TTranslate::GetTRh(std::string_view instr) const {
  std::string text = GetTR(instr);
  // Texts of fewer than two characters give an empty string.
  if (Utf8Length(text) < 2) return {};
  std::string out;
  // Each UTF-8 character is followed by CR LF, so "Ab" becomes A, CR LF, b, CR LF.
  for (size_t i = 0; i < text.size();) {
    size_t len = 1;
    while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
    out.append(text, i, len);
    out += "\r\n";
    i += len;
  }
  return out;
}

std::string TTranslate::DrawName(const std::vector<std::string>& list) {
  if (list.empty()) return {};
  std::string name;
  // Up to kMaxDraws draws look for a name of 1 to 10 characters; when none fits, the last draw is
  // returned anyway.
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    name = list[Random(static_cast<int>(list.size()))];
    if (InLengthRange(name, 10)) break;
  }
  return name;
}

std::string TTranslate::GetName0() const {
  return DrawName(FNames1);
}
std::string TTranslate::GetName1() const {
  return DrawName(FNames2);
}
std::string TTranslate::GetName2() const {
  return DrawName(FNames3);
}
std::string TTranslate::GetName3() const {
  return DrawName(FNames4);
}

std::string TTranslate::GetForename(bool woman) const {
  // With reverseNames the lists are stored swapped, so these calls pick the other getter to return
  // the same kind of name.
  if (reverseNames) return woman ? GetName3() : GetName1();
  return woman ? GetName2() : GetName0();
}

std::string TTranslate::GetLastname(bool woman) const {
  if (reverseNames) return woman ? GetName2() : GetName0();
  return woman ? GetName3() : GetName1();
}

std::string TTranslate::GetName(bool woman) const {
  if (FNames1.empty() || FNames2.empty() || FNames3.empty()) return {};
  std::string name;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    // The two parts are joined by a space and drawn again until the whole has 1 to 11 characters,
    // at most kMaxDraws times; with reverseNames, FNames1 and FNames3 hold last names, so the last
    // name comes first.
    name = woman ? GetName2() + " " + GetName3() : GetName0() + " " + GetName1();
    if (InLengthRange(name, 11)) break;
  }
  return name;
}

std::string TTranslate::GetRescueReason() const {
  if (FRescueReasons.empty()) return {};
  std::string reason;
  // Empty lines are drawn again up to kMaxDraws times, so an empty result is still possible.
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    reason = FRescueReasons[Random(static_cast<int>(FRescueReasons.size()))];
    if (!reason.empty()) break;
  }
  return reason;
}
