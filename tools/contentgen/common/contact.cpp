#include "contact.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "contentgen.h"
#include "draw.h"

namespace cg {

namespace {

struct Entry {
  std::string key;
  int pw, ph, count, shown, cols;
  double scale;
  cairo_surface_t* sheet;
  std::string problem;
};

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

}  // namespace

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
    e.shown = std::min(e.count, maxPatterns > 0 ? maxPatterns : e.count);
    e.scale = (e.pw <= 24 && e.ph <= 24) ? 2.0 : 1.0;
    if (e.pw * e.scale > pageW - 2 * margin) e.scale = (pageW - 2 * margin) / e.pw;
    const double cellW = e.pw * e.scale + gap;
    e.cols = std::max(1, std::min(e.shown, static_cast<int>((pageW - 2 * margin + gap) / cellW)));
    entries.push_back(e);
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
  cairo_destroy(cr);
  return out;
}

}  // namespace cg
