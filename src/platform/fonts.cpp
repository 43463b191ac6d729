/*
 * Loads bitmap fonts described by a small XML glyph table, taken from a string, an archive record,
 * or a name of the form "archive | record", and draws text with them on the canvas. ParseTags
 * splits the XML into element names and attributes, and ParseFontXml turns the font and glyph
 * elements into TFontData. TFontList keeps one Font per successful insert, addressed by its index.
 * Measuring and drawing walk UTF-8 text one code point at a time. Drawing decodes the glyph sheet
 * once, bakes the colour gradient into a tinted copy cached per colour pair, then maps each
 * glyph's region of that copy onto a quad.
 */
#include "platform/fonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "platform/archive.h"
#include "platform/canvas.h"
#include "platform/images.h"

namespace plat {

// Requires pos < text.size(). A bad lead byte, or a sequence that is cut short or has a bad
// continuation byte, yields U+FFFD and advances by one byte only, so decoding picks up again at
// the next byte. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9 and advances pos by 2.
uint32_t NextCodePoint(const std::string& text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t b0 = byte(pos);
  int extra = 0;
  uint32_t cp = 0;
  if (b0 < 0x80) {
    ++pos;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    if (pos + i >= text.size() || (byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

namespace {

// A tiny reader for the glyph table: elements with attributes, comments and
// the XML declaration. Text content is not used.
struct XmlTag {
  std::string name;
  // A repeated attribute keeps its last value, since each one is assigned by key.
  std::unordered_map<std::string, std::string> attrs;
};

// Only the five named XML entities are decoded, so "a&lt;b" becomes "a<b". Any other entity,
// numeric ones included, is copied unchanged, and an '&' with no later ';' stays literal.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    size_t end = s.find(';', i);
    if (end == std::string::npos) {
      out += s[i];
      continue;
    }
    std::string ent = s.substr(i + 1, end - i - 1);
    if (ent == "amp")
      out += '&';
    else if (ent == "lt")
      out += '<';
    else if (ent == "gt")
      out += '>';
    else if (ent == "quot")
      out += '"';
    else if (ent == "apos")
      out += '\'';
    else {
      out += s.substr(i, end - i + 1);
    }
    i = end;
  }
  return out;
}

bool ParseTags(const std::string& xml, std::vector<XmlTag>& tags, std::string& error) {
  size_t i = 0;
  // Text between tags is never read, because scanning jumps from one '<' to the next.
  while ((i = xml.find('<', i)) != std::string::npos) {
    if (xml.compare(i, 4, "<!--") == 0) {
      size_t end = xml.find("-->", i + 4);
      if (end == std::string::npos) {
        error = "unterminated comment";
        return false;
      }
      i = end + 3;
      continue;
    }
    // Declarations, doctype and closing tags are skipped whole, so nesting is not checked.
    if (xml.compare(i, 2, "<?") == 0 || xml.compare(i, 2, "<!") == 0 || xml.compare(i, 2, "</") == 0) {
      size_t end = xml.find('>', i);
      if (end == std::string::npos) {
        error = "unterminated tag";
        return false;
      }
      i = end + 1;
      continue;
    }
    ++i;
    XmlTag tag;
    while (i < xml.size() && !std::isspace(static_cast<unsigned char>(xml[i])) && xml[i] != '>' &&
           xml[i] != '/')
      tag.name += xml[i++];
    for (;;) {
      while (i < xml.size() && std::isspace(static_cast<unsigned char>(xml[i]))) ++i;
      if (i >= xml.size()) {
        error = "unterminated <" + tag.name + ">";
        return false;
      }
      if (xml[i] == '>') {
        ++i;
        break;
      }
      // A '/' inside a tag, as in a self-closing tag, is skipped.
      if (xml[i] == '/') {
        ++i;
        continue;
      }
      std::string key;
      while (i < xml.size() && xml[i] != '=' && xml[i] != '>' && xml[i] != '/' &&
             !std::isspace(static_cast<unsigned char>(xml[i])))
        key += xml[i++];
      while (i < xml.size() && std::isspace(static_cast<unsigned char>(xml[i]))) ++i;
      if (i >= xml.size() || xml[i] != '=') {
        if (key.empty()) {
          error = "bad attribute in <" + tag.name + ">";
          return false;
        }
        // An attribute without '=' is stored with an empty value.
        tag.attrs[key] = "";
        continue;
      }
      ++i;
      while (i < xml.size() && std::isspace(static_cast<unsigned char>(xml[i]))) ++i;
      if (i >= xml.size() || (xml[i] != '"' && xml[i] != '\'')) {
        error = "unquoted attribute " + key + " in <" + tag.name + ">";
        return false;
      }
      char q = xml[i++];
      // The value runs to the next quote of the same kind it opened with, so a value in double
      // quotes may contain single quotes.
      size_t end = xml.find(q, i);
      if (end == std::string::npos) {
        error = "unterminated attribute " + key + " in <" + tag.name + ">";
        return false;
      }
      tag.attrs[key] = Unescape(xml.substr(i, end - i));
      i = end + 1;
    }
    tags.push_back(std::move(tag));
  }
  return true;
}

// A missing optional key leaves out unchanged and succeeds. The whole text must be a number within
// plus or minus one million: "12px" and "5 " fail, and so does an out-of-range value, which is
// reported with the same "is not a number" message.
bool ToInt(const std::unordered_map<std::string, std::string>& attrs, const char* key, int& out,
           bool required, std::string& error, const std::string& where) {
  auto it = attrs.find(key);
  if (it == attrs.end()) {
    if (required) error = where + " lacks " + key;
    return !required;
  }
  try {
    size_t used = 0;
    long v = std::stol(it->second, &used);
    if (used != it->second.size() || v < -1000000 || v > 1000000) throw std::out_of_range(key);
    out = static_cast<int>(v);
    return true;
  } catch (...) {
    error = where + ": " + key + "=\"" + it->second + "\" is not a number";
    return false;
  }
}

}  // namespace

// Builds into a local TFontData, so out changes only on success. Several font elements overwrite
// each other's fields, and a glyph code given twice keeps the later glyph.
bool ParseFontXml(const std::string& xml, TFontData& out, std::string& error) {
  std::vector<XmlTag> tags;
  if (!ParseTags(xml, tags, error)) return false;
  TFontData data;
  bool haveFont = false;
  for (const XmlTag& t : tags) {
    if (t.name == "font") {
      haveFont = true;
      auto n = t.attrs.find("name");
      if (n != t.attrs.end()) data.name = n->second;
      auto im = t.attrs.find("image");
      if (im != t.attrs.end()) data.imageName = im->second;
      if (!ToInt(t.attrs, "lineHeight", data.lineHeight, true, error, "<font>") ||
          !ToInt(t.attrs, "baseline", data.baseline, false, error, "<font>"))
        return false;
      if (data.lineHeight <= 0) {
        error = "<font> lineHeight must be positive";
        return false;
      }
    } else if (t.name == "glyph") {
      int code = -1;
      TGlyph g;
      const std::string where = "<glyph>";
      if (!ToInt(t.attrs, "code", code, true, error, where) ||
          !ToInt(t.attrs, "x", g.x, true, error, where) || !ToInt(t.attrs, "y", g.y, true, error, where) ||
          !ToInt(t.attrs, "w", g.w, true, error, where) || !ToInt(t.attrs, "h", g.h, true, error, where) ||
          !ToInt(t.attrs, "offsetX", g.offsetX, false, error, where) ||
          !ToInt(t.attrs, "offsetY", g.offsetY, false, error, where) ||
          !ToInt(t.attrs, "advance", g.advance, true, error, where))
        return false;
      if (code < 0 || g.x < 0 || g.y < 0 || g.w < 0 || g.h < 0) {
        error = "<glyph code=\"" + std::to_string(code) + "\"> has a negative value";
        return false;
      }
      data.glyphs[static_cast<uint32_t>(code)] = g;
    }
  }
  if (!haveFont) {
    error = "no <font> element";
    return false;
  }
  out = std::move(data);
  return true;
}

// A font plus its tinted glyph sheets, one per gradient in use.
struct TFontList::Font {
  TFontData data;
  float kerning = 0;
  // The image and its list generation tell which sheet the decoded sheet, the tinted list and the
  // tints were made from; TextOut drops all three when either differs.
  TImage* image = nullptr;
  uint32_t imageGeneration = 0;
  std::unique_ptr<TImageList> tinted;
  // Maps the packed pair of scaled top and bottom colours to its baked image, which is owned by
  // the tinted list.
  std::unordered_map<uint64_t, TImage*> tints;
  TBitmap sheet;
  // Decoding is tried once per image and generation; after a failure the font draws nothing until
  // one of them changes.
  bool sheetLoaded = false;
  bool sheetFailed = false;
};

TFontList::TFontList(TImageList& images, TCanvas& canvas) : fImages(images), fCanvas(canvas) {}
TFontList::~TFontList() = default;

void TFontList::Clear() {
  fFonts.clear();
}

const TFontData* TFontList::Data(int font) const {
  if (font < 0 || font >= Count()) return nullptr;
  return &fFonts[font]->data;
}

int TFontList::InsertFromXml(const std::string& xml, const std::string& imageName, std::string* error) {
  auto f = std::make_unique<Font>();
  std::string why;
  if (!ParseFontXml(xml, f->data, why)) {
    if (error) *error = "Broken font table: " + why;
    return -1;
  }
  // The imageName argument replaces any image attribute from the XML.
  f->data.imageName = imageName;
  fFonts.push_back(std::move(f));
  return Count() - 1;
}

int TFontList::InsertFromArchive(const TArchive& archive, const std::string& recordKey,
                                 const std::string& imageName, std::string* error) {
  int index = archive.IndexOf(recordKey);
  if (index < 0) {
    if (error) *error = "Font table \"" + recordKey + "\" missing from " + archive.FileName();
    return -1;
  }
  std::string xml, why;
  if (!archive.ReadText(index, xml, &why)) {
    if (error) *error = why;
    return -1;
  }
  int font = InsertFromXml(xml, imageName, &why);
  if (font < 0 && error) *error = why + " (" + archive.FileName() + " | " + recordKey + ")";
  return font;
}

int TFontList::Insert(const std::string& archiveAndRecord, const std::string& imageName, std::string* error) {
  // The string is split at the first '|', and both sides are trimmed of surrounding spaces.
  const size_t bar = archiveAndRecord.find('|');
  if (bar == std::string::npos) {
    if (error) *error = "Font name \"" + archiveAndRecord + "\" lacks \" | \"";
    return -1;
  }
  auto trim = [](std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t b = 0;
    while (b < s.size() && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    return s.substr(b);
  };
  std::string path = trim(archiveAndRecord.substr(0, bar));
  const std::string key = trim(archiveAndRecord.substr(bar + 1));
  std::error_code ec;
  // An absolute path that does not exist is retried under the current folder, so "/data/fonts.pak"
  // becomes "<current folder>/data/fonts.pak"; the error_code keeps filesystem calls from
  // throwing.
  if (!path.empty() && path[0] == '/' && !std::filesystem::exists(path, ec))
    path = (std::filesystem::current_path(ec) / path.substr(1)).string();
  TArchive archive;
  std::string why;
  if (!archive.Open(path, why)) {
    if (error) *error = why;
    return -1;
  }
  return InsertFromArchive(archive, key, imageName, error);
}

void TFontList::SetKerning(int font, float kerning) {
  if (font >= 0 && font < Count()) fFonts[font]->kerning = kerning;
}

float TFontList::Kerning(int font) const {
  return font >= 0 && font < Count() ? fFonts[font]->kerning : 0;
}

namespace {

// Unknown code points fall back to the '?' glyph; null when that is missing too.
const TGlyph* FindGlyph(const TFontData& d, uint32_t cp) {
  auto it = d.glyphs.find(cp);
  if (it != d.glyphs.end()) return &it->second;
  it = d.glyphs.find('?');
  if (it != d.glyphs.end()) return &it->second;
  return nullptr;
}

int SpaceAdvance(const TFontData& d) {
  auto it = d.glyphs.find(' ');
  // Without a space glyph the advance is lineHeight / 3 in integer division: a line height of 20
  // gives 6.
  return it == d.glyphs.end() ? d.lineHeight / 3 : it->second.advance;
}

}  // namespace

// Only advances count, not glyph widths or offsets, plus kerning between neighbours: three glyphs
// with advances 5, 6 and 7 and kerning 1 give 18 + 2 = 20.
float TFontList::TextWidth(int font, const std::string& text) const {
  if (font < 0 || font >= Count()) return 0;
  const Font& f = *fFonts[font];
  float width = 0;
  int glyphs = 0;
  for (size_t pos = 0; pos < text.size();) {
    const uint32_t cp = NextCodePoint(text, pos);
    const TGlyph* g = FindGlyph(f.data, cp);
    width += g ? g->advance : SpaceAdvance(f.data);
    ++glyphs;
  }
  if (glyphs > 1) width += f.kerning * (glyphs - 1);
  return width;
}

// Every text has the same height, the font's line height.
float TFontList::TextHeight(int font, const std::string&) const {
  if (font < 0 || font >= Count()) return 0;
  return static_cast<float>(fFonts[font]->data.lineHeight);
}

void TFontList::TextOut(int font, const std::string& text, float x, float y, TColor topColor,
                        TColor bottomColor, float alpha) {
  if (font < 0 || font >= Count() || text.empty()) return;
  Font& f = *fFonts[font];
  // The glyph sheet, decoded once.
  TImage* image = fImages.Find(f.data.imageName);
  if (!image) return;
  // Reloading the image list raises its generation, so the sheet is decoded again even when the
  // same image pointer comes back.
  if (image != f.image || fImages.Generation() != f.imageGeneration) {
    f.image = image;
    f.imageGeneration = fImages.Generation();
    f.sheetLoaded = f.sheetFailed = false;
    f.tints.clear();
    f.tinted.reset();
  }
  if (!f.sheetLoaded && !f.sheetFailed) {
    f.sheetFailed = !image->Decode(f.sheet);
    f.sheetLoaded = !f.sheetFailed;
  }
  if (f.sheetFailed) return;
  // The alpha factor scales both colours' alpha (the product is capped).
  const float factor = std::max(0.0f, alpha);
  auto scaled = [&](TColor c) {
    const int a = std::min(255, static_cast<int>(std::lround(ColorA(c) * factor)));
    return (c & 0x00FFFFFFu) | (static_cast<TColor>(a) << 24);
  };
  const TColor top = scaled(topColor), bottom = scaled(bottomColor);
  // Each distinct pair of scaled colours, alpha included, gets its own baked sheet.
  const uint64_t key = (static_cast<uint64_t>(top) << 32) | bottom;
  TImage* tinted = nullptr;
  if (auto found = f.tints.find(key); found != f.tints.end()) tinted = found->second;
  if (!tinted) {
    // The list is made on first use. At 64 cached pairs, the next new pair replaces the whole list
    // with a fresh one and empties the map, so at most 64 tinted sheets are kept per font.
    if (!f.tinted || f.tints.size() >= 64) {
      f.tints.clear();
      f.tinted = std::make_unique<TImageList>(fImages.Device());
    }
    // Bake the gradient into a copy of the sheet: every glyph row gets the
    // colour of its height within the line.
    TBitmap sheet = f.sheet;
    const float lh = static_cast<float>(f.data.lineHeight);
    // Marks tinted pixels, so a pixel inside several glyph rectangles is multiplied only once.
    std::vector<uint8_t> done(static_cast<size_t>(sheet.width) * sheet.height, 0);
    for (const auto& [code, g] : f.data.glyphs) {
      (void)code;
      for (int row = 0; row < g.h; ++row) {
        const int sy = g.y + row;
        if (sy < 0 || sy >= sheet.height) continue;
        // t is the row's centre measured from the line's top, as a share of the line height:
        // offsetY 2, row 3 and lineHeight 20 give 5.5 / 20 = 0.275, so 27.5% of the way from the
        // top colour to the bottom one.
        const float t = std::clamp((g.offsetY + row + 0.5f) / lh, 0.0f, 1.0f);
        auto mix = [&](uint8_t a, uint8_t b) {
          return static_cast<float>(a) + (static_cast<float>(b) - a) * t;
        };
        const float cr = mix(ColorR(top), ColorR(bottom)), cg = mix(ColorG(top), ColorG(bottom));
        const float cb = mix(ColorB(top), ColorB(bottom)), ca = mix(ColorA(top), ColorA(bottom));
        for (int col = 0; col < g.w; ++col) {
          const int sx = g.x + col;
          if (sx < 0 || sx >= sheet.width) continue;
          const size_t at = static_cast<size_t>(sy) * sheet.width + sx;
          if (done[at]) continue;
          done[at] = 1;
          uint8_t* p = &sheet.rgba[at * 4];
          // Each channel is multiplied by the mixed colour, so a white, opaque texel takes exactly
          // that colour.
          p[0] = static_cast<uint8_t>(std::lround(cr * p[0] / 255.0f));
          p[1] = static_cast<uint8_t>(std::lround(cg * p[1] / 255.0f));
          p[2] = static_cast<uint8_t>(std::lround(cb * p[2] / 255.0f));
          p[3] = static_cast<uint8_t>(std::lround(ca * p[3] / 255.0f));
        }
      }
    }
    // The whole sheet becomes a single pattern, and glyphs are then cut from pattern 0 by their
    // rectangles.
    tinted = f.tinted->AddFromBitmap("tint", sheet, sheet.width, sheet.height, 1);
    f.tints[key] = tinted;
  }
  float penX = x;
  bool first = true;
  for (size_t pos = 0; pos < text.size();) {
    const uint32_t cp = NextCodePoint(text, pos);
    // Kerning goes before every glyph but the first, matching TextWidth.
    if (!first) penX += f.kerning;
    first = false;
    const TGlyph* g = FindGlyph(f.data, cp);
    if (!g) {
      penX += SpaceAdvance(f.data);
      continue;
    }
    // Glyphs without area, such as a space, only move the pen.
    if (g->w > 0 && g->h > 0) {
      // Only the drawing position is rounded to whole pixels; penX keeps its fraction, so rounding
      // does not build up along the line.
      const float gx = std::round(penX) + g->offsetX, gy = std::round(y) + g->offsetY;
      // White vertex colours leave the colour entirely to the baked sheet.
      fCanvas.TexMapRegion(tinted, 0, TRectF{float(g->x), float(g->y), float(g->w), float(g->h)},
                           QuadRect(gx, gy, float(g->w), float(g->h)), Color4(clWhite), beNormal);
    }
    penX += g->advance;
  }
}

}  // namespace plat
