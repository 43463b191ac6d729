/*
 * Checks a DATA folder against requirement lines. LoadRequirements lists the <area>.txt files and
 * ParseRequirements turns each line into a Requirement. LoadLanguages gathers each text folder's
 * keys and the characters its texts use. CheckRequirements then walks the requirements, opening
 * each named archive once through Archives and handing each one to CheckImage, CheckFont, a
 * file-size test or a key expansion. Problems are collected as readable lines in the caller's
 * missing or errors lists rather than stopping the run. The languages must be loaded before
 * CheckRequirements, since font coverage and key checks read them.
 */
#include "check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "contentgen.h"
#include "fontxml.h"

namespace cg {

namespace fs = std::filesystem;

namespace {

// Strips spaces, tabs and carriage returns from both ends; an all-blank line becomes empty, so
// callers can skip it with one empty() test.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Splits raw bytes into lines and drops a trailing '\r' from each, so files with CRLF and LF
// endings give the same lines. A fixed three-byte prefix is removed first when the text starts
// with it.
std::vector<std::string> Lines(const std::vector<uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text = text.substr(3);
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Reads the size field of an image requirement. "any" gives 0x0, which CheckImage treats as no
// size constraint. "32x16" gives w=32, h=16. Text without an 'x', unparsable numbers, or a zero or
// negative side all return false.
bool SizeSpec(const std::string& s, int& w, int& h) {
  if (s == "any") {
    w = h = 0;
    return true;
  }
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  try {
    w = std::stoi(s.substr(0, x));
    h = std::stoi(s.substr(x + 1));
  } catch (...) {
    return false;
  }
  return w > 0 && h > 0;
}

// Opened archives, shared by the requirements that name them.
class Archives {
 public:
  // graphics is the DATA/graphics folder path; each name passed to Get is opened relative to it.
  explicit Archives(std::string graphics) : fGraphics(std::move(graphics)) {}
  // Opens each archive at most once. A failed open is stored as a null entry, so a later
  // requirement naming the same archive gets nullptr straight from the cache and the failure is
  // reported in missing only once.
  const plat::TArchive* Get(const std::string& name, std::vector<std::string>& missing) {
    auto it = fOpen.find(name);
    if (it != fOpen.end()) return it->second.get();
    auto a = std::make_unique<plat::TArchive>();
    std::string error;
    if (!a->Open(fGraphics + "/" + name, error)) {
      missing.push_back("archive DATA/graphics/" + name + ": " + error);
      a.reset();
    }
    return (fOpen[name] = std::move(a)).get();
  }

 private:
  std::string fGraphics;
  // Keyed by archive file name. It owns the opened archives, and the pointers handed out stay
  // valid as long as this object lives.
  std::map<std::string, std::unique_ptr<plat::TArchive>> fOpen;
};

// Checks one font in fonts.asvf. Both <stem>.image and <stem>.xml must exist with the right record
// kinds, and the XML must parse; a failure at any of these steps returns after one line. Then
// every glyph rectangle must lie inside one pattern of the image record, and every needed
// character must have a glyph.
void CheckFont(const plat::TArchive& fonts, const std::string& stem, const std::vector<Language>& languages,
               bool coverText, std::vector<std::string>& missing) {
  const std::string label = "font " + stem;
  const int img = fonts.IndexOf(stem + ".image"), xml = fonts.IndexOf(stem + ".xml");
  if (img < 0 || fonts.Type(img) != plat::RecordKind::Image) {
    missing.push_back(label + ": image record " + stem + ".image missing in fonts.asvf");
    return;
  }
  if (xml < 0 || fonts.Type(xml) != plat::RecordKind::File) {
    missing.push_back(label + ": glyph table " + stem + ".xml missing in fonts.asvf");
    return;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  FontTable table;
  if (!fonts.Read(xml, bytes, &error) ||
      !ParseFontXml(std::string(bytes.begin(), bytes.end()), table, error)) {
    missing.push_back(label + ": " + stem + ".xml unreadable: " + error);
    return;
  }
  const plat::ArchiveRecord& r = fonts.Record(img);
  // Only the first glyph outside the sheet is reported; the break keeps a badly sized table from
  // flooding the list.
  for (const auto& [code, g] : table.glyphs)
    if (g.x < 0 || g.y < 0 || g.w < 0 || g.h < 0 || g.x + g.w > r.patternWidth ||
        g.y + g.h > r.patternHeight) {
      missing.push_back(label + ": glyph " + std::to_string(code) + " lies outside the " +
                        std::to_string(r.patternWidth) + "x" + std::to_string(r.patternHeight) + " sheet");
      break;
    }
  std::set<char32_t> needed;
  // Digits and common punctuation are always needed. When coverText is set, so is every character
  // any language uses, so a single missing accent anywhere is caught.
  for (char32_t c : U"0123456789:/%#-!._() ") needed.insert(c);
  if (coverText)
    for (const Language& lang : languages) needed.insert(lang.characters.begin(), lang.characters.end());
  std::string absent;
  // Characters below 32 are control codes and need no glyph. Each absent one is written as four or
  // more hex digits, so a missing space shows as " U+0020".
  for (char32_t c : needed)
    if (c >= 32 && !table.glyphs.count(static_cast<uint32_t>(c)))
      absent += " U+" + [&] {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
        return std::string(buf);
      }();
  if (!absent.empty()) missing.push_back(label + ": no glyph for" + absent);
}

}  // namespace

// source numbers lines from 1 and counts blank and comment lines, so "gui.txt:12" points at the
// twelfth line of the file. A line is kept only when its kind is known and it has something after
// the kind word. An image line also needs all four fields: "image gui.asvf BUTTON 32x16 4" gives
// a="gui.asvf", b="BUTTON", width 32, height 16, count 4. Bad lines go to errors and are not added
// to out.
void ParseRequirements(const std::string& text, const std::string& area, std::vector<Requirement>& out,
                       std::vector<std::string>& errors) {
  std::vector<std::string> lines = Lines(std::vector<uint8_t>(text.begin(), text.end()));
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    if (line.empty() || line[0] == '#') continue;
    Requirement r;
    r.area = area;
    r.source = area + ".txt:" + std::to_string(i + 1);
    const size_t sp = line.find_first_of(" \t");
    const std::string kind = line.substr(0, sp);
    // sp is npos for a line with a single word, which leaves rest empty and makes the line
    // invalid.
    const std::string rest = sp == std::string::npos ? "" : Trim(line.substr(sp));
    bool ok = !rest.empty();
    if (kind == "image") {
      r.kind = Requirement::Kind::Image;
      std::istringstream ls(rest);
      std::string size;
      ok = static_cast<bool>(ls >> r.a >> r.b >> size >> r.count) && SizeSpec(size, r.width, r.height) &&
           r.count > 0;
    } else if (kind == "font") {
      r.kind = Requirement::Kind::Font;
    } else if (kind == "file") {
      r.kind = Requirement::Kind::File;
    } else if (kind == "key") {
      r.kind = Requirement::Kind::Key;
    } else if (kind == "species") {
      r.kind = Requirement::Kind::Species;
    } else if (kind == "object") {
      r.kind = Requirement::Kind::Object;
    } else if (kind == "marker") {
      r.kind = Requirement::Kind::Marker;
    } else {
      ok = false;
    }
    // For every kind but image, the whole rest of the line, including inner spaces, becomes the
    // one argument.
    if (r.kind != Requirement::Kind::Image) r.a = rest;
    if (!ok) {
      errors.push_back(r.source + ": cannot read \"" + line + "\"");
      continue;
    }
    out.push_back(r);
  }
}

// Walks folder's files in sorted order, so requirements come out grouped by area in alphabetical
// order. A bare ".txt" name is skipped by the length test. A non-empty areas set limits the run to
// those stems.
std::vector<Requirement> LoadRequirements(const std::string& folder, const std::set<std::string>& areas,
                                          std::vector<std::string>& errors) {
  std::vector<Requirement> out;
  const std::vector<std::string> files = ListFiles(folder);
  if (files.empty()) errors.push_back("no requirement files in " + folder);
  for (const std::string& name : files) {
    if (name.size() < 5 || name.substr(name.size() - 4) != ".txt") continue;
    const std::string area = name.substr(0, name.size() - 4);
    if (!areas.empty() && !areas.count(area)) continue;
    std::vector<uint8_t> bytes;
    ReadFile(folder + "/" + name, bytes);
    ParseRequirements(std::string(bytes.begin(), bytes.end()), area, out, errors);
  }
  return out;
}

// Expands only the first brace, then recurses on each substituted string, so later braces
// multiply: "K{1..2}{a,b}" yields K1a, K1b, K2a, K2b in that order. A range must run upward and
// span at most 10000 steps. The first failure stops the expansion, though out may already hold
// entries added before it.
bool ExpandPattern(const std::string& pattern, std::vector<std::string>& out, std::string& error) {
  const size_t open = pattern.find('{');
  if (open == std::string::npos) {
    out.push_back(pattern);
    return true;
  }
  const size_t close = pattern.find('}', open);
  if (close == std::string::npos) {
    error = "unclosed \"{\" in " + pattern;
    return false;
  }
  std::vector<std::string> options;
  std::istringstream in(pattern.substr(open + 1, close - open - 1));
  std::string part;
  while (std::getline(in, part, ',')) {
    const size_t dots = part.find("..");
    if (dots == std::string::npos) {
      options.push_back(part);
      continue;
    }
    int from = 0, to = -1;
    try {
      from = std::stoi(part.substr(0, dots));
      to = std::stoi(part.substr(dots + 2));
    } catch (...) {
      // Setting to below from makes the check that follows report the part as a bad range in the
      // usual case, where a number could not be read.
      to = -1;
    }
    if (to < from || to - from > 10000) {
      error = "bad range \"" + part + "\" in " + pattern;
      return false;
    }
    for (int v = from; v <= to; ++v) options.push_back(std::to_string(v));
  }
  for (const std::string& o : options)
    if (!ExpandPattern(pattern.substr(0, open) + o + pattern.substr(close + 1), out, error)) return false;
  return true;
}

// Language folders are read in sorted name order, and that order is the one CheckLanguagesAgree
// uses for "first language that has it". A folder counts only when its main.txt has at least two
// lines; the second line is the language ID.
std::vector<Language> LoadLanguages(const std::string& dataDir) {
  std::vector<Language> out;
  const std::string textDir = dataDir + "/text";
  std::error_code ec;
  std::vector<std::string> folders;
  for (fs::directory_iterator it(textDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory()) folders.push_back(it->path().filename().string());
  std::sort(folders.begin(), folders.end());
  for (const std::string& f : folders) {
    Language lang;
    lang.folder = textDir + "/" + f;
    std::vector<uint8_t> bytes;
    if (!ReadFile(lang.folder + "/main.txt", bytes)) continue;
    std::vector<std::string> mainLines = Lines(bytes);
    if (mainLines.size() < 2) continue;
    lang.id = mainLines[1];
    // In .txt files only lines of the form "[KEY] text" contribute keys and characters. In .lst
    // files every whole line contributes characters and no keys.
    for (const std::string& name : ListFiles(lang.folder)) {
      const bool txt = name.size() > 4 && name.substr(name.size() - 4) == ".txt";
      const bool lst = name.size() > 4 && name.substr(name.size() - 4) == ".lst";
      if (!txt && !lst) continue;
      ReadFile(lang.folder + "/" + name, bytes);
      std::vector<std::string> lines = Lines(bytes);
      for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::string text = line;
        if (txt) {
          // The first two lines of main.txt are the header that supplied the ID, not dictionary
          // entries.
          if (name == "main.txt" && i < 2) continue;
          if (line.empty() || line[0] != '[') continue;
          const size_t close = line.find(']');
          if (close == std::string::npos) continue;
          const std::string key = line.substr(0, close + 1);
          if (key == "[REVERSENAMES]" || key == "[NO INPUT]") continue;
          lang.keys.insert(key);
          // emplace keeps the first file, in sorted file order, that defines a key; later
          // duplicates are ignored.
          lang.keyFiles.emplace(key, name);
          // Skips the ']' and one separator character: "[HELLO] Hi there" gives key "[HELLO]" and
          // text "Hi there".
          text = close + 2 <= line.size() ? line.substr(close + 2) : std::string();
        }
        for (char32_t c : DecodeUtf8(text)) lang.characters.insert(c);
      }
    }
    out.push_back(std::move(lang));
  }
  return out;
}

// Reports every problem it can find for one record rather than stopping at the first. It stops
// only when the record is absent, is not an image, or cannot be read or decoded, because the later
// checks need those. The final check compares the decoded PNG's grid with the record's own pattern
// count. For example, a 64x32 picture with 16x16 patterns holds 4*2=8 cells, so a record that
// claims 10 patterns is reported.
void CheckImage(const plat::TArchive& archive, const std::string& key, int width, int height, int count,
                const std::string& label, std::vector<std::string>& missing) {
  const int i = archive.IndexOf(key);
  if (i < 0) {
    missing.push_back(label + ": image missing");
    return;
  }
  const plat::ArchiveRecord& r = archive.Record(i);
  if (r.kind != plat::RecordKind::Image) {
    missing.push_back(label + ": record is a plain file, not an image");
    return;
  }
  if (width > 0 && (r.patternWidth != width || r.patternHeight != height)) {
    missing.push_back(label + ": pattern size is " + std::to_string(r.patternWidth) + "x" +
                      std::to_string(r.patternHeight) + ", the game needs " + std::to_string(width) + "x" +
                      std::to_string(height));
  }
  if (static_cast<int>(r.patternCount) < count)
    missing.push_back(label + ": " + std::to_string(r.patternCount) + " patterns, the game needs " +
                      std::to_string(count));
  std::vector<uint8_t> png;
  std::string error;
  if (!archive.Read(i, png, &error)) {
    missing.push_back(label + ": unreadable: " + error);
    return;
  }
  cairo_surface_t* s = DecodePng(png, &error);
  if (!s) {
    missing.push_back(label + ": " + error);
    return;
  }
  // The max with 1 avoids dividing by zero when a record declares a zero pattern size.
  const int cols = cairo_image_surface_get_width(s) / std::max<int>(1, r.patternWidth);
  const int rows = cairo_image_surface_get_height(s) / std::max<int>(1, r.patternHeight);
  cairo_surface_destroy(s);
  if (cols * rows < static_cast<int>(r.patternCount))
    missing.push_back(label + ": the picture holds only " + std::to_string(cols * rows) + " of its " +
                      std::to_string(r.patternCount) + " patterns");
}

// For each language, collects every key some other language has and this one lacks, and reports
// each such key once. The map orders the report lines by key.
void CheckLanguagesAgree(const std::vector<Language>& languages, std::vector<std::string>& missing) {
  for (const Language& lacking : languages) {
    // Each key is named once, with the first language (in folder order) that has it.
    std::map<std::string, const Language*> others;
    for (const Language& having : languages) {
      if (&having == &lacking) continue;
      for (const std::string& key : having.keys)
        if (!lacking.keys.count(key)) others.emplace(key, &having);
    }
    for (const auto& [key, having] : others) {
      const auto file = having->keyFiles.find(key);
      missing.push_back("text " + lacking.id + ": key " + key + " missing (" + having->id + " defines it in " +
                        (file == having->keyFiles.end() ? std::string("?") : file->second) + ")");
    }
  }
}

// Archive-backed requirements share one Archives instance, so each archive is opened and reported
// at most once for the whole run. Only the font named "font-normal" must cover every language
// character; other fonts need just the fixed digit and punctuation set.
void CheckRequirements(const std::string& dataDir, const std::vector<Requirement>& reqs,
                       const std::vector<Language>& languages, std::vector<std::string>& missing) {
  Archives archives(dataDir + "/graphics");
  bool anyKey = false;
  for (const Requirement& r : reqs) {
    switch (r.kind) {
      case Requirement::Kind::Image: {
        const plat::TArchive* a = archives.Get(r.a, missing);
        if (a) CheckImage(*a, r.b, r.width, r.height, r.count, "image " + r.a + " " + r.b, missing);
        break;
      }
      case Requirement::Kind::Font: {
        const plat::TArchive* a = archives.Get("fonts.asvf", missing);
        if (a) CheckFont(*a, r.a, languages, r.a == "font-normal", missing);
        break;
      }
      case Requirement::Kind::File: {
        std::error_code ec;
        const std::string path = dataDir + "/" + r.a;
        // A missing file and a zero-length file produce the same line. The error_code overloads
        // keep an unreadable path from throwing.
        if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0)
          missing.push_back("file DATA/" + r.a + ": missing or empty");
        break;
      }
      case Requirement::Kind::Key: {
        anyKey = true;
        std::vector<std::string> keys;
        std::string error;
        if (!ExpandPattern(r.a, keys, error)) {
          missing.push_back(r.source + ": " + error);
          break;
        }
        for (const Language& lang : languages)
          for (const std::string& k : keys)
            if (!lang.keys.count(k))
              missing.push_back("text " + lang.id + ": key " + k + " missing (required by " + r.source + ")");
        break;
      }
      default:
        break;  // definitions: checked by the caller
    }
  }
  // Reported once after the loop, only when at least one key requirement exists, because with no
  // languages the key loop above adds nothing.
  if (anyKey && languages.empty()) missing.push_back("text: no language installed in DATA/text");
}

}  // namespace cg
