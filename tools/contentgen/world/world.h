// The world generator: grounds, fences, gates, pathways, water, forest and every
// zoo object archive under DATA/graphics/objects/.
//
// Sources are content/world/*.txt, one file per archive (see docs/content-world.md):
//   "@soil ..." / "@hud ..."   archive-level pictures (habitat archives)
//   "== <id>"                  starts a definition; record key "<id>.txt"
//   "[KEY] value"              definition lines, copied as written
//   "@art <kind> k=v ..."      how its pictures are drawn; the generator adds the
//                              picture keys ([FILE], [IMAGE ...], [MOD X/Y], ...)
#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

#include "contentgen.h"
#include "draw.h"

namespace world {

struct Recipe {
  std::string kind;
  std::map<std::string, std::string> p;

  std::string Get(const std::string& k, const std::string& def = "") const;
  double Num(const std::string& k, double def) const;
  int Int(const std::string& k, int def) const { return static_cast<int>(Num(k, def)); }
  cg::Color Col(const std::string& k, cg::Color def) const;
};

// Parses "kind k=v k=v" (values without blanks; colours as #RRGGBB).
Recipe ParseRecipe(const std::string& text);

struct Def {
  std::string id;
  std::vector<std::string> lines;  // "[KEY] value" in source order
  Recipe art;
  int sourceLine = 0;

  std::string Key(const std::string& key) const;  // "" when missing
  bool Has(const std::string& key) const;
  void Set(const std::string& key, const std::string& value);  // replace or append
  int KeyInt(const std::string& key, int def) const;
};

struct Source {
  std::string file;     // source path (messages)
  std::string archive;  // "fences.asvf"
  std::vector<Recipe> directives;
  std::vector<Def> defs;
};

bool ParseSource(const std::string& file, const std::string& text, Source& out, std::string& error);

// Where a picture's footprint sits: pattern size w x h, footprint centre (ax, ay)
// inside the pattern, footprint rw x rh cells.
struct Geo {
  int w = 128, h = 128;
  double ax = 64, ay = 96;
  int rw = 1, rh = 1;
};

// [MOD X] / [MOD Y] that put the footprint centre of a placed object on the
// centre of its footprint cells (placement offsets of the map).
void PlacementMods(const Geo& g, bool habitat, int& modX, int& modY);

uint64_t Seed(const std::string& s);

// --- drawing (art.cpp, grounds.cpp, fences.cpp) -------------------------------
// The cell diamond in cell coordinates: u along +x (down-right), v along +y
// (down-left); (0,0) is the top corner. Scale 1 = one 128 x 64 cell.
struct Iso {
  double ox, oy;  // top corner on the picture
  double s = 1;   // cells per diamond side
  double X(double u, double v) const { return ox + 64 * s * (u - v); }
  double Y(double u, double v) const { return oy + 32 * s * (u + v); }
};

// Soft contact shadow under something standing at (cx, cy).
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
// A cloud of circles with one soft outline (tree crowns, bushes).
void Crown(cairo_t* cr, double cx, double cy, double rx, double ry, int lobes, cg::Color c, cg::Rng& rng,
           double outline = 1.4);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Clips to the 128x64 cell diamond with hard edges, so neighbouring tiles meet
// without seams or overlaps.
void DiamondClip(cairo_t* cr);

// Grounds and continent buttons; image names "<soil>_soil_128x64", "<soil>_hud_64x64".
void AddSoil(cg::ArchiveBuilder& ab, const std::string& soil, const Recipe& r);
void AddHud(cg::ArchiveBuilder& ab, const std::string& soil, const Recipe& r);
void DrawEmblem(cairo_t* cr, const std::string& emblem, double cx, double cy, double size, bool grey);

// Definition pictures. Adds the images of d to ab and the picture keys to d.
// Returns false with error for an unknown art kind.
bool AddFencePictures(cg::ArchiveBuilder& ab, Def& d, std::string& error);
bool AddGatePictures(cg::ArchiveBuilder& ab, Def& d, std::string& error);
bool AddPathPictures(cg::ArchiveBuilder& ab, Def& d, std::string& error);
bool AddWaterPictures(cg::ArchiveBuilder& ab, Def& d, std::string& error);
bool AddObjectPictures(cg::ArchiveBuilder& ab, Def& d, std::string& error);

}  // namespace world
