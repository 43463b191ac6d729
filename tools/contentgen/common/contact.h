// Contact sheets: one PNG showing every image of an archive with its pattern
// grid and labels, for looking over generated art (faunora-tool contact-sheet).
#pragma once

#include <cairo.h>

#include <string>

#include "platform/archive.h"

namespace cg {

// Draws every image record of archive: a caption "key  WxH x count", then its
// patterns in a grid (each on a checkerboard so transparency shows, with its
// index). maxPatterns limits how many patterns of one image are shown (0 = all);
// scale enlarges small patterns. Returns a new surface (caller destroys it), or
// nullptr with error set when the archive holds no readable image.
cairo_surface_t* ContactSheet(const plat::TArchive& archive, const std::string& title, int maxPatterns,
                              std::string& error);

}  // namespace cg
