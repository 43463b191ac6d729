/*
 * Builds test scenes from the game's object archives and draws them with cairo. WorldContent::Load
 * reads every archive whose name comes from a source .txt file, parsing records into key/value
 * definitions and decoded PNG pattern sheets. Scene holds a square grid of cells and an
 * append-only sprite list, and its setup calls feed both. Ground, cages and the zoo are set first,
 * then BuildFences, then PutGate, objects and forests, then TilePaths once all paths exist. Render
 * paints ground tiles, then visible sprites by depth, and every random draw comes from one seeded
 * state, so the call order fixes the picture.
 */
#include "content-world/world_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "contentgen.h"
#include "platform/archive.h"

namespace wt {

namespace fs = std::filesystem;

bool ObjDef::Has(const std::string& key) const {
  for (auto& l : lines)
    if (l.first == key) return true;
  return false;
}

std::string ObjDef::Get(const std::string& key, const std::string& def) const {
  // the game keeps the last value of a key
  std::string v = def;
  for (auto& l : lines)
    if (l.first == key) v = l.second;
  return v;
}

// Only a fully numeric value counts: "12" gives 12, while "12px" or an empty or missing value
// gives def, because strtol must stop at the terminating zero.
int ObjDef::Int(const std::string& key, int def) const {
  const std::string v = Get(key);
  if (v.empty()) return def;
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  return end && *end == 0 ? static_cast<int>(n) : def;
}

WorldContent::~WorldContent() {
  // Each image surface is destroyed here, so Img pointers returned by Image() must not outlive
  // this object.
  for (auto& i : images) cairo_surface_destroy(i.second.surface);
}

bool WorldContent::Load(const std::string& sourceDir, const std::string& dataDir, std::string& error) {
  std::vector<std::string> sources;
  for (auto& e : fs::directory_iterator(sourceDir))
    if (e.path().extension() == ".txt") sources.push_back(e.path().stem().string());
  // Stems are sorted so archives and definitions are loaded in a fixed order, which decides which
  // definition ByName and Marker return.
  std::sort(sources.begin(), sources.end());
  for (const auto& stem : sources) {
    const std::string name = stem + ".asvf";
    plat::TArchive a;
    // Any failing open, read or PNG decode stops the load with error set; archives already read
    // stay in the containers.
    if (!a.Open(dataDir + "/graphics/objects/" + name, error)) return false;
    archives.push_back(name);
    for (int i = 0; i < a.RecordCount(); ++i) {
      std::vector<uint8_t> bytes;
      if (!a.Read(i, bytes, &error)) return false;
      const auto& rec = a.Record(i);
      if (rec.kind == plat::RecordKind::Image) {
        Img img;
        img.surface = cg::DecodePng(bytes, &error);
        if (!img.surface) {
          error = name + " " + rec.key + ": " + error;
          return false;
        }
        img.pw = rec.patternWidth;
        img.ph = rec.patternHeight;
        img.count = static_cast<int>(rec.patternCount);
        // The column count is the sheet width divided by the pattern width, clamped to at least 1
        // so a zero width cannot divide by zero.
        img.cols = std::max(1, cairo_image_surface_get_width(img.surface) / std::max(1, img.pw));
        // Images are keyed by archive name plus record key, the same string callers build from
        // archive + "[FILE]".
        images[name + rec.key] = img;
      } else {
        ObjDef d;
        d.archive = name;
        d.id = rec.key.substr(0, rec.key.find('.'));
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        std::string line;
        while (std::getline(in, line)) {
          d.raw.push_back(line);
          if (line.empty() || line[0] != '[') continue;
          const size_t e = line.find(']');
          if (e == std::string::npos) continue;
          // The key keeps the brackets and the value starts two characters after ']', skipping one
          // separator: "[NAME] Lion" gives "[NAME]" and "Lion", and "[X]" alone gives an empty
          // value.
          d.lines.push_back(
              {line.substr(0, e + 1), e + 2 <= line.size() ? line.substr(std::min(line.size(), e + 2)) : ""});
        }
        defs.push_back(d);
      }
    }
  }
  return true;
}

const Img* WorldContent::Image(const std::string& name) const {
  auto it = images.find(name);
  return it == images.end() ? nullptr : &it->second;
}

const ObjDef* WorldContent::ByName(const std::string& name) const {
  // The first definition with that name wins.
  for (auto& d : defs)
    if (d.Name() == name) return &d;
  return nullptr;
}

const ObjDef* WorldContent::Marker(const std::string& key) const {
  const ObjDef* r = nullptr;
  for (auto& d : defs)
    if (d.Has(key)) r = &d;
  return r;
}

void PaintPattern(cairo_t* cr, const Img& img, int p, double x, double y, bool mirrorX, bool mirrorY) {
  // Patterns run row by row across the sheet: with 4 columns, p = 6 is column 2, row 1.
  const int col = p % img.cols, row = p / img.cols;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Mirroring flips inside the pattern's own box, so the mirrored pattern still covers (x, y) to
  // (x + pw, y + ph).
  if (mirrorX) {
    cairo_translate(cr, img.pw, 0);
    cairo_scale(cr, -1, 1);
  }
  if (mirrorY) {
    cairo_translate(cr, 0, img.ph);
    cairo_scale(cr, 1, -1);
  }
  cairo_rectangle(cr, 0, 0, img.pw, img.ph);
  cairo_clip(cr);
  // The sheet is shifted so the chosen cell lands on the clipped box, and nearest filtering keeps
  // pixel edges sharp.
  cairo_set_source_surface(cr, img.surface, -col * img.pw, -row * img.ph);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

Tile TileFor(bool n, bool e, bool s, bool w, bool ne, bool se, bool sw, bool nw) {
  const int sides = n + e + s + w;
  if (sides == 4) {
    // Diagonal bits are NE = 8, SE = 4, SW = 2 and NW = 1; NE plus SW gives k = 10, which is
    // pattern 3.
    const int k = ne * 8 + se * 4 + sw * 2 + nw;
    // NE SE SW NW bits -> result
    static const Tile four[16] = {
        {16, 0, 0}, {17, 0, 1}, {18, 0, 0}, {20, 0, 0},  // -, NW, SW, SW+NW
        {17, 0, 0}, {2, 0, 0},  {19, 0, 0}, {21, 0, 0},  // SE, SE+NW, SE+SW, SE+SW+NW
        {18, 1, 0}, {20, 1, 0}, {3, 0, 0},  {22, 0, 1},  // NE, NE+NW, NE+SW, NE+SW+NW
        {19, 1, 0}, {21, 1, 0}, {22, 0, 0}, {23, 0, 0},  // NE+SE, NE+SE+NW, NE+SE+SW, all
    };
    return four[k];
  }
  // Three sides lit: the two diagonals between the present sides choose among four patterns, and
  // the opposite orientation reuses them with mx set.
  if (e && s && w) return {se && sw ? 7 : sw ? 6 : se ? 5 : 4, false, false};
  if (n && e && s) return {ne && se ? 7 : ne ? 6 : se ? 5 : 4, true, false};
  if (n && s && w) return {sw && nw ? 11 : sw ? 10 : nw ? 9 : 8, false, false};
  if (n && e && w) return {ne && nw ? 11 : ne ? 10 : nw ? 9 : 8, true, false};
  if (s && w && !n && !e) return {sw ? 13 : 12, false, false};
  if (n && w && !s && !e) return {nw ? 15 : 14, false, false};
  if (n && e && !s && !w) return {ne ? 13 : 12, true, false};
  if (e && s && !n && !w) return {se ? 15 : 14, false, true};
  // With no north or south neighbour, one or both of east and west give the straight pattern 1;
  // every other case, such as north-south only, falls back to 0.
  if (e || w) {
    if (!n && !s) return {1, false, false};
  }
  return {0, false, false};
}

Scene::Scene(const WorldContent& wc, int size, uint64_t seed)
    : fWc(wc), fN(size), fRng(seed), fCells(size * size) {
  for (int y = 0; y < fN; ++y)
    for (int x = 0; x < fN; ++x) SetSoil(x, y, "");
}

int Scene::Random(int n) {
  cg::Rng r(fRng);
  fRng = r.Next();
  // The state advances even when n <= 0, which keeps later draws in step.
  return n <= 0 ? 0 : static_cast<int>(fRng % static_cast<uint64_t>(n));
}

void Scene::SetSoil(int x, int y, const std::string& soil) {
  At(x, y).soil = soil;
  // Plain ground picks among 32 patterns, while a named soil picks among 16.
  At(x, y).soilNum = soil.empty() ? Random(32) : Random(16);
}

void Scene::MarkBorderLine(int x1, int y1, int x2, int y2) {
  // Only the ground pattern changes; soil names and cage ids are kept.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) At(x, y).soilNum = 32 + Random(4);
}

void Scene::SetZoo(int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      At(x, y).soilProp = 255;
      SetSoil(x, y, "zoo");
    }
  // Cage 0 uses the last definition carrying [MAIN FENCE]; calling AddCage with id 0 afterwards
  // replaces it.
  fCageFence[0] = fWc.Marker("[MAIN FENCE]");
}

void Scene::AddCage(int id, int x1, int y1, int x2, int y2, const std::string& soil, const ObjDef* fence) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      At(x, y).cageID = id;
      SetSoil(x, y, soil);
    }
  // A later call with the same id replaces that cage's fence.
  fCageFence[id] = fence;
}

int Scene::AddSprite(const Img* img, int pattern, double x, double y, double ox, double oy, double z) {
  Sprite s{img, pattern, x, y, ox, oy, z, false, false, static_cast<int>(fSprites.size())};
  fSprites.push_back(s);
  // Sprites are only appended, so the returned index stays valid for cells that store it.
  return static_cast<int>(fSprites.size()) - 1;
}

void Scene::BuildFences() {
  for (auto& [id, fence] : fCageFence) {
    const Img* img = fWc.Image(fence->archive + fence->Get("[FILE]"));
    if (!img) {
      problems.push_back("fence image missing: " + fence->Name());
      continue;
    }
    const int modX = fence->Int("[MOD X]", 0), modY = fence->Int("[MOD Y]", 0);
    auto inArea = [&](int x, int y) {
      if (!In(x, y)) return false;
      // The zoo counts any cell with nonzero soilProp, so water cells (soilProp 1) count too;
      // cages count only cells stamped with their id.
      return id == 0 ? At(x, y).soilProp != 0 : At(x, y).cageID == id;
    };
    for (int y = 0; y < fN; ++y)
      for (int x = 0; x < fN; ++x) {
        // Gate cells are skipped, so gates placed earlier keep their pieces; inner cells (4
        // neighbours) and cells with no neighbours get no fence.
        if (!inArea(x, y) || At(x, y).gate) continue;
        const bool n = inArea(x, y - 1), e = inArea(x + 1, y), s = inArea(x, y + 1), w = inArea(x - 1, y);
        const int count = n + e + s + w;
        if (count == 0 || count == 4) continue;
        // Combinations the chain does not list, such as a single neighbour or north-south only,
        // keep pattern 6.
        int p = 6;
        if (n && e && s && !w)
          p = 0;
        else if (!n && e && s && w)
          p = 1;
        else if (n && !e && s && w)
          p = 2;
        else if (n && e && !s && w)
          p = 3;
        else if (!n && e && s && !w)
          p = 4;
        else if (n && !e && !s && w)
          p = 5;
        else if (n && e && !s && !w)
          p = 6;
        else if (!n && !e && s && w)
          p = 7;
        // Cell (0, 0) has centre (64, 32), so its piece sits at X = 64 + modX - pw and Y = modY -
        // ph.
        const double X = CX(x, y) + modX - img->pw, Y = CY(x, y) + modY - img->ph - 32;
        const double oy = 10, ox = p == 6 ? -20 : p == 7 ? 20 : 0;
        double z = std::round(img->ph / 1.5 + Y) - modY + 130 - 16;
        // Patterns 2, 3, 5, 6 and 7 replace the default depth with their own formula.
        if (p == 2 || p == 3 || p == 5) z = std::round(Y + img->ph) - std::round(oy) - modY + 110;
        if (p == 6 || p == 7) z = std::round(Y + img->ph / 4.0 * 3.6) - std::round(oy) - modY + 99;
        At(x, y).fenceSprite = AddSprite(img, p, X, Y, ox, oy, z);
      }
  }
}

void Scene::PutGate(int x, int y, const ObjDef* def, int rot, bool mainEntrance) {
  const Img* img = fWc.Image(def->archive + def->Get("[GATE FILE]"));
  if (!img) {
    problems.push_back("gate image missing: " + def->Name());
    return;
  }
  const int modX = def->Int("[MOD X]", 0), modY = def->Int("[MOD Y]", 0), base = def->Int("[GATE IMAGE]", 0);
  for (int i = -1; i <= 1; ++i) {
    // Rotations 0 and 2 lay the three pieces along x, and 1 and 3 along y, centred on (x, y).
    const int gx = (rot == 0 || rot == 2) ? x + i : x, gy = (rot == 0 || rot == 2) ? y : y + i;
    Cell& c = At(gx, gy);
    if (c.fenceSprite < 0)
      problems.push_back("gate piece off the fence line at " + std::to_string(gx) + "," + std::to_string(gy));
    // The fence piece under each gate piece is hidden rather than removed, so sprite indexes do
    // not shift.
    if (c.fenceSprite >= 0) fSprites[c.fenceSprite].visible = false;
    const double X = CX(gx, gy) + modX - img->pw, Y = CY(gx, gy) + modY - img->ph - 32;
    double ox = 0, oy = 0;
    if (!mainEntrance) {
      if (rot == 0) oy = 5;
      if (rot == 1) ox = 64, oy = 5;
      if (rot == 2) ox = 64, oy = -26;
      if (rot == 3) oy = -26;
    }
    // Each rotation owns three patterns: with base 0, rot 1 uses 3, 4 and 5 for i = -1, 0, 1.
    c.fenceSprite = AddSprite(img, base + i + 3 * rot + 1, X, Y, ox, oy, std::round(img->ph / 1.5 + Y) + 115);
    c.gate = true;
  }
}

bool Scene::Free(int x, int y, int w, int h) const {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      if (!In(i, j)) return false;
      const Cell& c = At(i, j);
      // Fence and gate cells count as taken, as do footprints marked by PutObject.
      if (c.obj || c.occupied || c.fenceSprite >= 0) return false;
    }
  return true;
}

void Scene::PutObject(int x, int y, const ObjDef* def, int rotation) {
  const Img* img = fWc.Image(def->archive + def->Get("[FILE]"));
  if (!img) {
    problems.push_back("image missing: " + def->Name());
    return;
  }
  const std::string cat = def->Category();
  const int rw = def->Int("[ROOM WIDTH]", 1), rh = def->Int("[ROOM HEIGHT]", 1);
  const int pattern = rotation + def->Int("[IMAGE START]", 0);
  // The anchor is centred, and square images are raised a further quarter of their height.
  double ox = -img->pw / 2.0, oy = img->pw == img->ph ? -img->ph / 2.0 - img->ph / 4.0 : -img->ph / 2.0;
  if (cat == "Habitat") oy += 16;
  int modY = def->Int("[MOD Y]", 0);
  // Integer division: a 96-pixel-high object two rows deep moves down 16 pixels.
  if (rh > 1) modY += img->ph * rh / 12;
  const double cx = CX(x, y), cy = CY(x, y);
  double z;
  if (cat == "Morale" || cat == "Water")
    z = 50;
  else if (cat == "Habitat" || cat == "Shelter" || def->Get("[OBJECT TYPE]") == "guest spawn")
    z = std::round(cy + 32) + 99;
  else
    z = std::round(cy + 32) + 72;
  if (rw > 1) z += 20 * rw;
  // Food, Dump and Pathways get fixed depths regardless of width, so they stay below the ordinary
  // objects.
  if (cat == "Food" || cat == "Dump") z = 51;
  if (cat == "Pathways") z = 48;
  const int s = AddSprite(img, pattern, cx + def->Int("[MOD X]", 0), cy + modY, ox, oy, z);
  Cell& c = At(x, y);
  c.obj = def;
  c.objSprite = s;
  // The footprint is marked only outside cages, and only the anchor cell records the definition
  // and sprite.
  if (c.cageID == -1)
    for (int j = 0; j < rh; ++j)
      for (int i = 0; i < rw; ++i)
        if (In(x + i, y + j)) At(x + i, y + j).occupied = true;
  if (cat == "Pathways") fPaths.push_back({x, y});
}

void Scene::PutWater(int x, int y, const ObjDef* water) {
  PutObject(x, y, water, 2);
  Cell& c = At(x, y);
  // The check skips cells where PutObject placed no sprite because the image was missing;
  // otherwise the fixed rotation is replaced by a random pattern 0..3.
  if (c.objSprite >= 0) fSprites[c.objSprite].pattern = Random(4);
  c.soilProp = 1;
}

void Scene::AddForest(const ObjDef* forest, int x1, int y1, int x2, int y2) {
  const int count = forest->Int("[IMAGE COUNT]", 1);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      // Every cell draws a number, placed or not, so the random sequence does not depend on which
      // cells are blocked; each cell has a count/(count + 100) chance of getting variant r.
      const int r = Random(count + 100);
      if (r < count && !At(x, y).obj && At(x, y).soilProp == 0) PutObject(x, y, forest, r);
    }
}

void Scene::TilePaths() {
  auto connected = [&](int x, int y, bool side) {
    if (!In(x, y)) return false;
    const Cell& c = At(x, y);
    if (c.obj && c.obj->Category() == "Pathways") return true;
    // Guest spawns join paths only through a side, never through a diagonal.
    return side && c.obj && c.obj->Get("[OBJECT TYPE]") == "guest spawn";
  };
  pathPatternUse.clear();
  // Must run after every path is placed, since neighbours are read from the final grid.
  for (auto [x, y] : fPaths) {
    const Tile t =
        TileFor(connected(x, y - 1, true), connected(x + 1, y, true), connected(x, y + 1, true),
                connected(x - 1, y, true), connected(x + 1, y - 1, false), connected(x + 1, y + 1, false),
                connected(x - 1, y + 1, false), connected(x - 1, y - 1, false));
    Sprite& s = fSprites[At(x, y).objSprite];
    s.pattern = t.pattern;
    s.mx = t.mx;
    s.my = t.my;
    pathPatternUse[t.pattern]++;
  }
}

cairo_surface_t* Scene::Render() const {
  // Width and height cover the diamond of an N×N grid with 128×64 tiles, plus 220 pixels of
  // headroom for tall sprites.
  const int W = 128 * fN, H = 64 * fN + 220;
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(surf);
  cairo_set_source_rgb(cr, 0.16, 0.2, 0.14);
  cairo_paint(cr);
  // The shift puts cell (0, 0)'s tile at x = 64(N - 1), which keeps the leftmost column, x = 0
  // with y = N - 1, at the canvas edge.
  cairo_translate(cr, 64.0 * (fN - 1), 200);
  // ground layer
  for (int y = 0; y < fN; ++y)
    for (int x = 0; x < fN; ++x) {
      const Cell& c = At(x, y);
      const Img* g = fWc.Image("habitat_" + c.soil + ".asvf" + c.soil + "_soil_128x64");
      if (g) PaintPattern(cr, *g, c.soilNum, 64.0 * (x - y), 32.0 * (x + y));
    }
  // sprites in ascending Z; equal Z keeps the order they were added
  std::vector<const Sprite*> order;
  for (auto& s : fSprites)
    if (s.visible) order.push_back(&s);
  std::stable_sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) { return a->z < b->z; });
  for (const Sprite* s : order)
    PaintPattern(cr, *s->img, s->pattern, s->x + s->ox, s->y + s->oy, s->mx, s->my);
  cairo_destroy(cr);
  // The caller owns the returned surface and must destroy it.
  return surf;
}

}  // namespace wt
