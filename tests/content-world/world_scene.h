// Test support for the world content: loads the generated object archives like
// the game does (definitions, images by archive name + record key) and lays out
// a small map with the game's placement rules (ground tiles, fences, gates,
// objects, pathway tiling, water) to render it with cairo.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wt {

struct ObjDef {
  std::string archive;                                     // "fences.asvf"
  std::string id;                                          // record key up to the first "."
  std::vector<std::pair<std::string, std::string>> lines;  // key ("[NAME]") and value
  std::vector<std::string> raw;

  bool Has(const std::string& key) const;
  std::string Get(const std::string& key, const std::string& def = "") const;
  int Int(const std::string& key, int def) const;
  std::string Name() const { return Get("[NAME]", "ZooObject"); }
  std::string Category() const { return Get("[CATEGORY]", "Scenery Items"); }
};

struct Img {
  cairo_surface_t* surface = nullptr;
  int pw = 0, ph = 0, count = 0, cols = 1;
};

class WorldContent {
 public:
  ~WorldContent();
  // Opens every archive made from content/world/*.txt under dataDir/graphics/objects.
  bool Load(const std::string& sourceDir, const std::string& dataDir, std::string& error);

  std::vector<std::string> archives;
  std::vector<ObjDef> defs;
  std::map<std::string, Img> images;  // full image name

  const Img* Image(const std::string& name) const;
  const ObjDef* ByName(const std::string& name) const;
  const ObjDef* Marker(const std::string& key) const;  // last definition with the marker
};

// Paints pattern p of img with its top-left corner at (x, y).
void PaintPattern(cairo_t* cr, const Img& img, int p, double x, double y, bool mirrorX = false,
                  bool mirrorY = false);

// Pathway tiling: pattern and mirror flags for the connected sides and diagonals.
struct Tile {
  int pattern;
  bool mx, my;
};
Tile TileFor(bool n, bool e, bool s, bool w, bool ne, bool se, bool sw, bool nw);

class Scene {
 public:
  Scene(const WorldContent& wc, int size, uint64_t seed);

  // The zoo grounds (cage 0, soil "zoo") and cages of a soil with a fence.
  void SetZoo(int x1, int y1, int x2, int y2);
  void AddCage(int id, int x1, int y1, int x2, int y2, const std::string& soil, const ObjDef* fence);
  void MarkBorderLine(int x1, int y1, int x2, int y2);  // wild-grass border patterns 32..35
  void BuildFences();                                   // pieces and patterns for every cage
  // A gate of three pieces; gateDef's gate file (an entrance or a fence).
  void PutGate(int x, int y, const ObjDef* gateDef, int rot, bool mainEntrance);
  void PutObject(int x, int y, const ObjDef* def, int rotation);
  void PutWater(int x, int y, const ObjDef* water);
  void AddForest(const ObjDef* forest, int x1, int y1, int x2, int y2);
  void TilePaths();
  bool Free(int x, int y, int w, int h) const;  // no object, path, fence piece or footprint
  cairo_surface_t* Render() const;

  std::map<int, int> pathPatternUse;  // pattern -> count after TilePaths
  std::vector<std::string> problems;  // placement problems found while building

 private:
  struct Sprite {
    const Img* img;
    int pattern;
    double x, y, ox, oy, z;
    bool mx, my;
    int order;
    bool visible = true;
  };
  struct Cell {
    std::string soil;
    int soilProp = 0, cageID = -1, soilNum = 0;
    const ObjDef* obj = nullptr;
    int objSprite = -1;
    int fenceSprite = -1;
    bool gate = false, occupied = false;
  };
  Cell& At(int x, int y) { return fCells[y * fN + x]; }
  const Cell& At(int x, int y) const { return fCells[y * fN + x]; }
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < fN && y < fN; }
  double CX(int x, int y) const { return 64.0 * x - 64.0 * y + 64; }
  double CY(int x, int y) const { return 32.0 * x + 32.0 * y + 32; }
  int Random(int n);
  void SetSoil(int x, int y, const std::string& soil);
  int AddSprite(const Img* img, int pattern, double x, double y, double ox, double oy, double z);

  const WorldContent& fWc;
  int fN;
  uint64_t fRng;
  std::vector<Cell> fCells;
  std::vector<Sprite> fSprites;
  std::map<int, const ObjDef*> fCageFence;
  std::vector<std::pair<int, int>> fPaths;
};

}  // namespace wt
