/*
 * Builds one review picture of an archive. ContactSheet first makes an Entry for every image
 * record, recording decode problems and layout: the scale, how many patterns are shown and how
 * many columns they take. It then collects a Specimen for every font glyph table paired with an
 * image record. The page height is computed from both lists before anything is drawn. The drawing
 * pass must repeat the same per-entry and per-font height formulas, or captions and grids would
 * drift from the space reserved for them. Decoded sheets are destroyed as each one is drawn.
 */
#include "contact.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "contentgen.h"
#include "draw.h"
#include "fontxml.h"

namespace cg {

namespace {

// Layout for one image record. shown is how many patterns are drawn, cols is the grid width on the
// page, and scale is the zoom. sheet is the decoded PNG, or null when problem says why it is
// absent.
struct Entry {
  std::string key;
  int pw, ph, count, shown, cols;
  double scale;
  cairo_surface_t* sheet;
  std::string problem;
};

// Fills the rectangle with 8-pixel grey squares. Each row of squares is shifted by 8 from the one
// before, giving a checkerboard; the clip trims squares at the right and bottom edges.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  SetSource(cr, Rgb(0xD8D8D8));
  cairo_paint(cr);
  SetSource(cr, Rgb(0xB8B8B8));
  for (double yy = y; yy < y + h; yy += 8)
    for (double xx = x + (static_cast<int>((yy - y) / 8) % 2) * 8; xx < x + w; xx += 16)
      cairo_rectangle(cr, xx, yy, 8, 8);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A font found in the archive: the glyph table from <stem>.xml and the decoded <stem>.image it
// cuts glyphs from.
struct Specimen {
  std::string stem;
  FontTable table;
  cairo_surface_t* sheet = nullptr;
};

// Two plain sample lines and one of extra characters. Each specimen draws all of them once at
// scale 1 and once at scale 2, which is why the font's block height is 9 line heights.
const char* const kSpecimenLines[] = {
    "Welcome to your new zoo! Day 5, Monday 14:30",
    "The quick brown fox jumps over the lazy dog. 0123456789 %/#-!_()",
    "\xC3\x80\xC3\x81\xC3\x82\xC3\x84\xC3\x85\xC3\x86\xC3\x87\xC3\x88\xC3\x89\xC3\x8A "
    "\xC3\x91\xC3\x96\xC3\x98\xC3\x9C\xC3\x9F "
    "\xC3\xA0\xC3\xA1\xC3\xA2\xC3\xA4\xC3\xA5\xC3\xA6\xC3\xA7\xC3\xA8\xC3\xA9\xC3\xAA\xC3\xB1\xC3\xB6\xC3\xB8"
    "\xC3\xBC "
    "\xC5\x81\xC5\x82\xC5\x9A\xC5\x9B\xC5\xBB\xC5\xBC\xC4\x8C\xC4\x8D\xC5\xA0\xC5\xA1\xC5\xBD\xC5\xBE\xC5\x90"
    "\xC5\x91 \xE2\x82\xAC \xE2\x80\x93 \xE2\x80\x9Cok\xE2\x80\x9D",
};

// Sets text with a glyph table: white glyph coverage used as a mask in colour c.
// Returns the width drawn.
double SetText(cairo_t* cr, const Specimen& f, const std::string& text, double x, double y, double scale,
               Color c) {
  const double x0 = x;
  for (char32_t ch : DecodeUtf8(text)) {
    auto it = f.table.glyphs.find(static_cast<uint32_t>(ch));
    if (it == f.table.glyphs.end()) it = f.table.glyphs.find('?');
    if (it == f.table.glyphs.end()) continue;
    const FontGlyph& g = it->second;
    if (g.w > 0 && g.h > 0) {
      cairo_save(cr);
      cairo_translate(cr, x + g.offsetX * scale, y + g.offsetY * scale);
      cairo_scale(cr, scale, scale);
      cairo_rectangle(cr, 0, 0, g.w, g.h);
      cairo_clip(cr);
      SetSource(cr, c);
      // Offsetting the sheet by the glyph's position puts that glyph's rectangle at the clipped
      // origin, so only this glyph shows.
      cairo_mask_surface(cr, f.sheet, -g.x, -g.y);
      cairo_restore(cr);
    }
    x += g.advance * scale;
  }
  return x - x0;
}

}  // namespace

// Every image record gets an entry, even unreadable ones, which show only a red caption. Fonts
// whose table or image cannot be read are silently left out.
cairo_surface_t* ContactSheet(const plat::TArchive& archive, const std::string& title, int maxPatterns,
                              std::string& error) {
  const double pageW = 1600, margin = 12, gap = 6, labelH = 14, captionH = 22;
  std::vector<Entry> entries;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const plat::ArchiveRecord& r = archive.Record(i);
    if (r.kind != plat::RecordKind::Image) continue;
    Entry e{r.key, r.patternWidth, r.patternHeight, static_cast<int>(r.patternCount), 0, 1, 1.0, nullptr, {}};
    std::vector<uint8_t> png;
    std::string err;
    if (!archive.Read(i, png, &err)) {
      e.problem = "unreadable: " + err;
    } else if (!(e.sheet = DecodePng(png, &err))) {
      e.problem = "bad PNG: " + err;
    } else {
      const int sw = cairo_image_surface_get_width(e.sheet), sh = cairo_image_surface_get_height(e.sheet);
      const int cols = std::max(1, sw / std::max(1, e.pw)), rows = sh / std::max(1, e.ph);
      if (cols * rows < e.count) e.problem = "sheet holds only " + std::to_string(cols * rows) + " patterns";
    }
    // maxPatterns of zero or less shows all patterns.
    e.shown = std::min(e.count, maxPatterns > 0 ? maxPatterns : e.count);
    // Patterns of 24x24 or smaller are doubled. Any pattern wider than the content width is shrunk
    // to fit.
    e.scale = (e.pw <= 24 && e.ph <= 24) ? 2.0 : 1.0;
    if (e.pw * e.scale > pageW - 2 * margin) e.scale = (pageW - 2 * margin) / e.pw;
    const double cellW = e.pw * e.scale + gap;
    // Adding one gap to the content width allows for the last cell, which needs no trailing gap.
    // With 32-pixel patterns at scale 1, (1600-24+6)/38 = 41 columns, capped at the number shown.
    e.cols = std::max(1, std::min(e.shown, static_cast<int>((pageW - 2 * margin + gap) / cellW)));
    entries.push_back(e);
  }
  std::vector<Specimen> fonts;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const std::string& key = archive.Key(i);
    if (archive.Type(i) != plat::RecordKind::File || key.size() < 5 || key.substr(key.size() - 4) != ".xml")
      continue;
    Specimen f;
    f.stem = key.substr(0, key.size() - 4);
    const int img = archive.IndexOf(f.stem + ".image");
    std::vector<uint8_t> bytes, png;
    std::string err;
    if (img < 0 || !archive.Read(i, bytes, &err) ||
        !ParseFontXml(std::string(bytes.begin(), bytes.end()), f.table, err) ||
        !archive.Read(img, png, &err) || !(f.sheet = DecodePng(png, &err)))
      continue;
    fonts.push_back(std::move(f));
  }
  if (entries.empty()) {
    error = archive.FileName() + " holds no image";
    return nullptr;
  }
  double height = margin + 30;
  for (const Entry& e : entries) {
    const int rows = (e.shown + e.cols - 1) / e.cols;
    height += captionH + rows * (e.ph * e.scale + labelH + gap) + margin;
  }
  // Matches the drawing below: 3 lines at one line height plus 3 lines at two give 9 line heights
  // per font.
  for (const Specimen& f : fonts) height += captionH + 3 * f.table.lineHeight * 3 + margin;
  // Capped at 32000 pixels; patterns whose row starts below the cap are skipped in the loop
  // further down.
  height = std::min(height, 32000.0);
  cairo_surface_t* out =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(pageW), static_cast<int>(height));
  cairo_t* cr = cairo_create(out);
  SetSource(cr, Rgb(0xF4F1EA));
  cairo_paint(cr);
  Text(cr, title, Font::SansBold, 18, margin, margin + 16, pal::Ink);
  double y = margin + 30;
  for (Entry& e : entries) {
    std::string caption = e.key + "   " + std::to_string(e.pw) + "x" + std::to_string(e.ph) + " x " +
                          std::to_string(e.count) +
                          (e.shown < e.count ? " (first " + std::to_string(e.shown) + " shown)" : "");
    if (!e.problem.empty()) caption += "   !! " + e.problem;
    Text(cr, caption, Font::SansBold, 13, margin, y + 15, e.problem.empty() ? pal::GreenDark : pal::Red);
    y += captionH;
    if (e.sheet) {
      // Source positions use the picture's own column count, not the page layout's cols, so
      // patterns are cut from the right cells.
      const int sheetCols = std::max(1, cairo_image_surface_get_width(e.sheet) / std::max(1, e.pw));
      for (int p = 0; p < e.shown; ++p) {
        const double cx = margin + (p % e.cols) * (e.pw * e.scale + gap);
        const double cy = y + (p / e.cols) * (e.ph * e.scale + labelH + gap);
        if (cy > height) break;
        Checker(cr, cx, cy, e.pw * e.scale, e.ph * e.scale);
        cairo_save(cr);
        cairo_rectangle(cr, cx, cy, e.pw * e.scale, e.ph * e.scale);
        cairo_clip(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, e.scale, e.scale);
        cairo_set_source_surface(cr, e.sheet, -(p % sheetCols) * e.pw, -(p / sheetCols) * e.ph);
        // Nearest-neighbour filtering keeps doubled pixel art sharp instead of blurred.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        Text(cr, std::to_string(p), Font::Sans, 10, cx + 1, cy + e.ph * e.scale + 11, pal::InkSoft);
      }
      cairo_surface_destroy(e.sheet);
    }
    const int rows = (e.shown + e.cols - 1) / e.cols;
    y += rows * (e.ph * e.scale + labelH + gap) + margin;
  }
  for (Specimen& f : fonts) {
    Text(cr,
         "specimen " + f.stem + "   lineHeight " + std::to_string(f.table.lineHeight) + ", baseline " +
             std::to_string(f.table.baseline) + ", " + std::to_string(f.table.glyphs.size()) + " glyphs",
         Font::SansBold, 13, margin, y + 15, pal::GreenDark);
    y += captionH;
    RoundedRect(cr, margin, y - 2, pageW - 2 * margin, 3 * f.table.lineHeight * 3 + 4, 4);
    SetSource(cr, pal::CreamLight);
    cairo_fill(cr);
    for (const char* line : kSpecimenLines) {
      SetText(cr, f, line, margin + 6, y, 1.0, pal::Ink);
      y += f.table.lineHeight;
    }
    for (const char* line : kSpecimenLines) {
      SetText(cr, f, line, margin + 6, y, 2.0, pal::GreenDark);
      y += f.table.lineHeight * 2;
    }
    y += margin;
    cairo_surface_destroy(f.sheet);
  }
  cairo_destroy(cr);
  return out;
}

}  // namespace cg
