#include "world/pathways.h"

#include "core/definitions.h"
#include "core/globals.h"
#include "core/map.h"
#include "sim/zoo_object.h"

namespace {

// Diagonal sets of a crossing (all four sides joined), indexed by the bits
// NE = 1, SE = 2, SW = 4, NW = 8.
constexpr TPathwayTile kCrossing[16] = {
    {16, false, false},  // none
    {18, true, false},   // NE
    {17, false, false},  // SE
    {19, true, false},   // NE+SE
    {18, false, false},  // SW
    {3, false, false},   // NE+SW
    {19, false, false},  // SE+SW
    {22, false, false},  // NE+SE+SW
    {17, false, true},   // NW
    {20, true, false},   // NE+NW
    {2, false, false},   // SE+NW
    {21, true, false},   // NE+SE+NW
    {20, false, false},  // SW+NW
    {22, false, true},   // NE+SW+NW
    {21, false, false},  // SE+SW+NW
    {23, false, false},  // all four
};

// A T or corner: the base pattern, refined by up to two diagonals (a, b):
// only a -> base + 1, only b -> base + 2, both -> base + 3.
TPathwayTile Refine(int base, bool a, bool b, bool mirrorX, bool mirrorY) {
  const int add = a && b ? 3 : b ? 2 : a ? 1 : 0;
  return {base + add, mirrorX, mirrorY};
}

bool IsPathway(const TZooObject* o) {
  return o && o->properties.objType == kObjTypePathway;
}

bool IsEntrance(const TZooObject* o) {
  if (!o) return false;
  const TZooObjectData* d = o->Def();
  return d && d->ObjectType == otGuestSpawn;
}

const TZooObject* Anchored(int x, int y) {
  return IsMapCell(x, y) ? ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)].ZooObject : nullptr;
}

}  // namespace

TPathwayTile PathwayTile(const TPathwayNeighbours& nb) {
  const bool n = nb.n, e = nb.e, s = nb.s, w = nb.w;
  if (n && e && s && w)
    return kCrossing[(nb.ne ? 1 : 0) | (nb.se ? 2 : 0) | (nb.sw ? 4 : 0) | (nb.nw ? 8 : 0)];
  if (e && s && w) return Refine(4, nb.se, nb.sw, false, false);
  if (n && e && s) return Refine(4, nb.se, nb.ne, true, false);
  if (n && s && w) return Refine(8, nb.nw, nb.sw, false, false);
  if (n && e && w) return Refine(8, nb.nw, nb.ne, true, false);
  // Corners have one diagonal: the one between their two sides.
  if (s && w) return {nb.sw ? 13 : 12, false, false};
  if (n && w) return {nb.nw ? 15 : 14, false, false};
  if (n && e) return {nb.ne ? 13 : 12, true, false};
  if (e && s) return {nb.se ? 15 : 14, false, true};
  if (e || w) return {1, false, false};
  return {0, false, false};
}

TPathwayNeighbours PathwayNeighbours(int x, int y) {
  auto side = [](int cx, int cy) {
    const TZooObject* o = Anchored(cx, cy);
    return IsPathway(o) || IsEntrance(o);
  };
  auto diagonal = [](int cx, int cy) { return IsPathway(Anchored(cx, cy)); };
  TPathwayNeighbours nb;
  nb.n = side(x, y - 1);
  nb.e = side(x + 1, y);
  nb.s = side(x, y + 1);
  nb.w = side(x - 1, y);
  nb.ne = diagonal(x + 1, y - 1);
  nb.se = diagonal(x + 1, y + 1);
  nb.sw = diagonal(x - 1, y + 1);
  nb.nw = diagonal(x - 1, y - 1);
  return nb;
}

void UpdatePathways() {
  if (!PathwayList) return;
  for (TZooObject* p : PathwayList->Items()) {
    const TPathwayTile t = PathwayTile(PathwayNeighbours(p->properties.mapX, p->properties.mapY));
    p->PatternIndex = t.pattern;
    p->MirrorX = t.mirrorX;
    p->MirrorY = t.mirrorY;
  }
}
