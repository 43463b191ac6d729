// faunora-tool contact-sheet ARCHIVE --out FILE.png [--max N]
//
// Draws every image of an archive into one PNG: the record key, pattern size and
// count above each image, its patterns in a grid on a checkerboard (so
// transparency shows) with their numbers. Fonts (a "<stem>.xml" with its
// "<stem>.image") also get a specimen: sample text set with the glyph table.
// --max limits the patterns shown per image (default: all).
#include <cairo.h>

#include <cstdio>
#include <cstdlib>

#include "command.h"
#include "contact.h"

namespace {

int RunContactSheet(const std::vector<std::string>& args) {
  std::string archivePath, out;
  int maxPatterns = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size())
      out = args[++i];
    else if (args[i] == "--max" && i + 1 < args.size())
      maxPatterns = std::atoi(args[++i].c_str());
    else if (!args[i].empty() && args[i][0] != '-' && archivePath.empty())
      archivePath = args[i];
    else {
      std::fprintf(stderr, "contact-sheet: unexpected argument %s\n", args[i].c_str());
      return 2;
    }
  }
  if (archivePath.empty() || out.empty()) {
    std::fprintf(stderr, "usage: faunora-tool contact-sheet ARCHIVE --out FILE.png [--max N]\n");
    return 2;
  }
  plat::TArchive archive;
  std::string error;
  if (!archive.Open(archivePath, error)) {
    std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
    return 1;
  }
  cairo_surface_t* sheet = cg::ContactSheet(archive, archivePath, maxPatterns, error);
  if (!sheet) {
    std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
    return 1;
  }
  const cairo_status_t status = cairo_surface_write_to_png(sheet, out.c_str());
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", out.c_str(), cairo_status_to_string(status));
    return 1;
  }
  std::printf("contact-sheet: %s\n", out.c_str());
  return 0;
}

FaunoraToolCommand gContactSheet("contact-sheet", "contact-sheet ARCHIVE --out FILE.png [--max N]",
                                 RunContactSheet);

}  // namespace
