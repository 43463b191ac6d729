/*
 * Reads a font glyph table from XML text using plain string searches, with no XML parser.
 * ParseFontXml finds the first "<font" element and reads its attributes through Attributes and
 * Int. It then walks every later "<glyph" element in order and fills the table keyed by code
 * point. DecodeUtf8 turns UTF-8 text into code points that can be looked up in that table.
 */
#include "fontxml.h"

#include <cstdlib>

namespace cg {

namespace {

// Attributes of the element starting at text[pos] ("<name ...>"), up to its ">".
std::map<std::string, std::string> Attributes(const std::string& text, size_t pos, size_t& end) {
  std::map<std::string, std::string> out;
  end = text.find('>', pos);
  if (end == std::string::npos) end = text.size();
  // Scanning starts at the first whitespace after the element name. Each pass reads one
  // name="value" or name='value' pair, trims trailing blanks from the name, and continues after
  // the closing quote.
  size_t i = text.find_first_of(" \t\r\n", pos);
  while (i != std::string::npos && i < end) {
    const size_t eq = text.find('=', i);
    if (eq == std::string::npos || eq > end) break;
    size_t nameStart = text.find_first_not_of(" \t\r\n", i);
    std::string name = text.substr(nameStart, eq - nameStart);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    const size_t q = text.find_first_of("\"'", eq);
    if (q == std::string::npos || q > end) break;
    const size_t q2 = text.find(text[q], q + 1);
    if (q2 == std::string::npos) break;
    out[name] = text.substr(q + 1, q2 - q - 1);
    i = q2 + 1;
    // A '>' inside a quoted value, as in title="a>b", makes the first end too early, so end moves
    // on to the next '>' after the closing quote.
    if (q2 >= end) end = text.find('>', q2);
  }
  return out;
}

bool Int(const std::map<std::string, std::string>& a, const char* key, int& out) {
  auto it = a.find(key);
  if (it == a.end() || it->second.empty()) return false;
  char* endp = nullptr;
  const long v = std::strtol(it->second.c_str(), &endp, 10);
  // Any trailing characters reject the value, so "12px" fails while "-3" passes. On failure out
  // keeps its previous value.
  if (*endp != 0) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

bool ParseFontXml(const std::string& xml, FontTable& table, std::string& error) {
  // Resetting first keeps a failed parse from returning glyphs or names from an earlier table.
  table = FontTable{};
  const size_t font = xml.find("<font");
  if (font == std::string::npos) {
    error = "no <font> element";
    return false;
  }
  size_t end = 0;
  auto fa = Attributes(xml, font, end);
  table.name = fa["name"];
  table.image = fa["image"];
  if (!Int(fa, "lineHeight", table.lineHeight) || !Int(fa, "baseline", table.baseline) ||
      table.lineHeight <= 0) {
    error = "<font> needs lineHeight and baseline";
    return false;
  }
  size_t pos = end;
  int n = 0;
  // Each search resumes at the previous element's '>', so each <glyph> is read once. A later glyph
  // with the same code replaces the earlier entry.
  while ((pos = xml.find("<glyph", pos)) != std::string::npos) {
    ++n;
    auto ga = Attributes(xml, pos, end);
    pos = end;
    FontGlyph g;
    int code = 0;
    if (!Int(ga, "code", code) || !Int(ga, "x", g.x) || !Int(ga, "y", g.y) || !Int(ga, "w", g.w) ||
        !Int(ga, "h", g.h) || !Int(ga, "advance", g.advance) || code < 0) {
      error = "glyph " + std::to_string(n) + " lacks code, x, y, w, h or advance";
      return false;
    }
    // The offsets are optional; when they are absent or malformed they keep FontGlyph's default of
    // 0.
    Int(ga, "offsetX", g.offsetX);
    Int(ga, "offsetY", g.offsetY);
    table.glyphs[static_cast<uint32_t>(code)] = g;
  }
  if (table.glyphs.empty()) {
    error = "no <glyph> element";
    return false;
  }
  return true;
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte fixes the count of continuation bytes: 0xxxxxxx none, 110xxxxx one, 1110xxxx
    // two, 11110xxx three. Any other byte, such as a stray 10xxxxxx, gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // For extra 0 the added 1 makes the test always false. Otherwise a sequence that would run
    // past the end, such as a lone 0xC3 as the last byte, is skipped one byte at a time.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (ok) out.push_back(cp);
    // After a bad continuation byte only the lead byte is dropped, so the next byte is examined
    // again as a possible lead.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

}  // namespace cg
