/*
 * Keeps the fence and gate pieces of the map in a list of pointers and ties each piece to its cell
 * through ZooMap's MapObject link, which Remove and FreeAll clear only when it points at the piece
 * being freed. A cage's fence is built by calling PlaceFencePiece on its cells and then
 * UpdateFencePatterns, which picks each plain piece's picture from the neighbouring cells that
 * belong to the area. putGate replaces three cells with gate pieces. TakeDownFence hides gates and
 * frees plain pieces; CheckGates then keeps or removes those hidden gates, and the cells it
 * returns are the input CloseGateGaps expects. The list streams as a 32-bit count followed by
 * fixed-size records.
 */
#include "world/map_object.h"

#include <algorithm>
#include <cstring>

#include "core/definitions.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/rounding.h"
#include "sim/cage.h"

TMapObject* TMapObjectList::GetItem(int index) const {
  // Out-of-range indices give nullptr rather than failing.
  if (index < 0 || index >= Count()) return nullptr;
  return fItems[static_cast<size_t>(index)];
}

int TMapObjectList::Add(TMapObject* piece) {
  fItems.push_back(piece);
  // Returns the new piece's index; the same pointer can be added more than once.
  return Count() - 1;
}

int TMapObjectList::IndexOf(const TMapObject* piece) const {
  auto it = std::find(fItems.begin(), fItems.end(), piece);
  return it == fItems.end() ? -1 : static_cast<int>(it - fItems.begin());
}

void TMapObjectList::Remove(TMapObject* piece) {
  if (!piece) return;
  auto it = std::find(fItems.begin(), fItems.end(), piece);
  if (it != fItems.end()) fItems.erase(it);
  // The link is cleared only when it points at this piece, so another piece linked to the same
  // cell keeps its link.
  const int x = piece->properties.mapX, y = piece->properties.mapY;
  if (IsMapCell(x, y) && ZooMap[x][y].MapObject == piece) ZooMap[x][y].MapObject = nullptr;
  delete piece;
}

// Swapping first leaves fItems empty while the pieces are being deleted.
void TMapObjectList::FreeAll() {
  std::vector<TMapObject*> items;
  items.swap(fItems);
  for (TMapObject* piece : items) {
    const int x = piece->properties.mapX, y = piece->properties.mapY;
    if (IsMapCell(x, y) && ZooMap[x][y].MapObject == piece) ZooMap[x][y].MapObject = nullptr;
    delete piece;
  }
}

void TMapObjectList::LinkCells() const {
  for (TMapObject* piece : fItems) {
    const int x = piece->properties.mapX, y = piece->properties.mapY;
    if (!IsMapCell(x, y)) continue;
    TMapObject*& link = ZooMap[x][y].MapObject;
    // The link is replaced when the cell has none, when the linked piece is not a gate, or when
    // the new piece is a gate. A gate therefore is never displaced by a plain piece, and otherwise
    // the later piece in the list wins.
    if (!link || !link->properties.gate || piece->properties.gate) link = piece;
  }
}

// The count is written as the native bytes of an int32_t, so the byte order follows the host.
void TMapObjectList::ToStream(std::vector<uint8_t>& out) const {
  const int32_t n = Count();
  const auto* b = reinterpret_cast<const uint8_t*>(&n);
  out.insert(out.end(), b, b + sizeof n);
  for (const TMapObject* piece : fItems) piece->ToStream(out);
}

bool TMapObjectList::FromStream(plat::TSpriteEngine* engine, const std::vector<uint8_t>& in, size_t& pos) {
  int32_t n = 0;
  // Needs at least four bytes after pos for the count.
  if (pos > in.size() || in.size() - pos < sizeof n) return false;
  std::memcpy(&n, in.data() + pos, sizeof n);
  const size_t recordSize = kBaseSpriteStreamSize + sizeof(TMapObjectProperties);
  // Every record has the same size, so the count is rejected before anything is created when the
  // remaining bytes cannot hold n records. For example, 4 + 2 * recordSize bytes left allow n up
  // to 2.
  if (n < 0 || static_cast<size_t>(n) > (in.size() - pos - sizeof n) / recordSize) return false;
  size_t p = pos + sizeof n;
  // New pieces are appended after any pieces already in the list.
  for (int32_t i = 0; i < n; ++i) {
    auto* piece = new TMapObject(engine, -1, -1, -1);
    piece->FromStream(in, p);
    fItems.push_back(piece);
  }
  // pos moves only on success.
  pos = p;
  return true;
}

// Falls back to the bare file name when either the definition index or its media file index is out
// of range.
std::string ZooObjectImage(int zooObjectNum, const std::string& fileName) {
  if (zooObjectNum < 0 || zooObjectNum >= static_cast<int>(ZooObjectDefs.size())) return fileName;
  const int file = ZooObjectDefs[zooObjectNum].MediaFileID;
  if (file < 0 || file >= static_cast<int>(ZooObjectFiles.size())) return fileName;
  return ZooObjectFiles[file].MediaFileName + fileName;
}

// For cage 0 any cell whose soilProp is not kSoilOutside counts; for other cages the cell's cageID
// must match.
bool CellInArea(int x, int y, int cageID) {
  if (!IsMapCell(x, y)) return false;
  const TMapProperties& p = ZooMap[x][y].properties;
  return cageID == 0 ? p.soilProp != kSoilOutside : p.cageID == cageID;
}

int FencePattern(bool n, bool e, bool s, bool w) {
  // Bits: north 8, east 4, south 2, west 1. For example, north, east and south in the area with
  // west outside gives 0b1110, which is pattern 0. Any other combination, such as two opposite
  // sides (0b1010), a single side or none, falls to 6.
  const int k = (n ? 8 : 0) | (e ? 4 : 0) | (s ? 2 : 0) | (w ? 1 : 0);
  switch (k) {
    case 0b1110:
      return 0;  // west side open
    case 0b0111:
      return 1;  // north side open
    case 0b1011:
      return 2;  // east side open
    case 0b1101:
      return 3;  // south side open
    case 0b0110:
      return 4;  // north and west open
    case 0b1001:
      return 5;  // east and south open
    case 0b1100:
      return 6;  // south and west open
    case 0b0011:
      return 7;  // north and east open
    default:
      return 6;
  }
}

namespace {

const TZooObjectData* Def(int num) {
  if (num < 0 || num >= static_cast<int>(ZooObjectDefs.size())) return nullptr;
  return &ZooObjectDefs[num];
}

}  // namespace

// Does nothing off the map, without a MapObjectList, or when the cell is not in the cage's area.
void PlaceFencePiece(int x, int y, int cageID, int cageIndex) {
  if (!IsMapCell(x, y) || !MapObjectList || !CellInArea(x, y, cageID)) return;
  const int count = CellInArea(x, y - 1, cageID) + CellInArea(x + 1, y, cageID) +
                    CellInArea(x, y + 1, cageID) + CellInArea(x - 1, y, cageID);
  // Only border cells get a piece: at least one and at most three of the four neighbours lie in
  // the area.
  if (count == 0 || count == 4) return;
  TMap& cell = ZooMap[x][y];
  // A gate already on the cell keeps the cell, and no plain piece is added.
  if (cell.MapObject && cell.MapObject->properties.gate) return;
  // The fence type comes from the cage at cageIndex. Without that cage or its definition, the
  // piece gets no image, pattern 0 and zero offsets.
  TCage* cage = CageList ? CageList->GetItem(cageIndex) : nullptr;
  const int fenceNum = cage ? cage->properties.fenceType : -1;
  const TZooObjectData* fence = Def(fenceNum);

  auto* piece = new TMapObject(SpriteEngine, x, y, cageID);
  piece->properties.objType = kMapObjectFence;
  const int modX = fence ? fence->modX : 0;
  const int modY = fence ? fence->modY : 0;
  if (fence) piece->SetImageName(ZooObjectImage(fenceNum, fence->FileName));
  piece->PatternIndex = fence ? fence->ImageStart : 0;
  const int w = piece->PatternWidth(), h = piece->PatternHeight();
  piece->Width = static_cast<float>(w);
  piece->Height = static_cast<float>(h);
  // The piece's bottom-right corner sits on the cell centre, moved by the definition's offsets and
  // raised by 32.
  piece->X = static_cast<float>(cell.properties.X + modX - w);
  piece->Y = static_cast<float>(cell.properties.Y + modY - h - 32);
  // For h = 96, Y = 200 and modY = 0, Z is RoundHalfEven(64 + 200) + 130 = 394.
  piece->SetZ(RoundHalfEven(h / 1.5 + piece->Y) - modY + 130);
  piece->DrawMode = 0;
  piece->Visible = true;
  MapObjectList->Add(piece);
  // The cell's link is overwritten with the new piece.
  cell.MapObject = piece;
}

namespace {

// Picture, offsets and Z of one freshly placed piece of the area.
void UpdateFencePattern(TMapObject* piece, int area, int modY) {
  // Offsets are reset first so that each pattern starts from the same base before its own shift.
  const int x = piece->properties.mapX, y = piece->properties.mapY;
  piece->OffsetX = 0;
  piece->OffsetY = 10;
  const int pattern = FencePattern(CellInArea(x, y - 1, area), CellInArea(x + 1, y, area),
                                   CellInArea(x, y + 1, area), CellInArea(x - 1, y, area));
  piece->PatternIndex = pattern;
  if (pattern == 6) piece->OffsetX = -20;
  if (pattern == 7) piece->OffsetX = 20;
  const double ph = piece->PatternHeight();
  // Patterns 0, 1 and 4 keep this Z lowered by 16, and each further call lowers it again. Patterns
  // 2, 3, 5, 6 and 7 replace Z entirely below.
  piece->SetZ(piece->Z() - 16);
  if (pattern == 2 || pattern == 3 || pattern == 5)
    piece->SetZ(RoundHalfEven(piece->Y + ph) - RoundHalfEven(piece->OffsetY) - modY + 110);
  else if (pattern == 6 || pattern == 7)
    piece->SetZ(RoundHalfEven(piece->Y + ph / 4 * 3.6) - RoundHalfEven(piece->OffsetY) - modY + 99);
}

// Looks the cage up by its ID, unlike PlaceFencePiece, which takes a CageList index.
int FenceModY(int cageID) {
  TCage* cage = CageList ? CageList->Find(cageID) : nullptr;
  const TZooObjectData* fence = cage ? Def(cage->properties.fenceType) : nullptr;
  return fence ? fence->modY : 0;
}

}  // namespace

void UpdateFencePatterns(int cageID) {
  if (!MapObjectList) return;
  const int modY = FenceModY(cageID);
  // Cage 0 and below fence the zoo grounds.
  const int area = cageID < 1 ? 0 : cageID;
  for (int i = 0; i < MapObjectList->Count(); ++i) {
    TMapObject* piece = MapObjectList->GetItem(i);
    // Only this cage's plain pieces are changed; gates keep their own pictures and Z.
    if (piece->properties.refNum != cageID || piece->properties.gate) continue;
    UpdateFencePattern(piece, area, modY);
  }
}

void CloseGateGaps(const std::vector<std::pair<int, int>>& cells, int cageID, int cageIndex) {
  const int modY = FenceModY(cageID);
  const int area = cageID < 1 ? 0 : cageID;
  for (const auto& [x, y] : cells) {
    // Cells that already hold a linked piece are left alone.
    if (!IsMapCell(x, y) || ZooMap[x][y].MapObject) continue;
    PlaceFencePiece(x, y, cageID, cageIndex);
    // PlaceFencePiece places nothing on cells that are no longer on the border, so the link is
    // checked before updating.
    if (TMapObject* piece = ZooMap[x][y].MapObject; piece && !piece->properties.gate)
      UpdateFencePattern(piece, area, modY);
  }
}

void TMapObjectList::putGate(int inX, int inY, int ZooObjectNum, int rot) {
  if (!IsMapCell(inX, inY)) return;
  const TZooObjectData* def = Def(ZooObjectNum);
  // A cell outside any cage (cageID -1) gets gates of the zoo grounds, id 0.
  int id = ZooMap[inX][inY].properties.cageID;
  if (id == -1) id = 0;
  const bool alongX = rot == 0 || rot == 2;
  for (int i = -1; i <= 1; ++i) {
    const int x = alongX ? inX + i : inX;
    const int y = alongX ? inY : inY + i;
    if (!IsMapCell(x, y)) continue;
    // Whatever stood on the cell makes way for the gate.
    for (int k = Count() - 1; k >= 0; --k) {
      TMapObject* old = fItems[static_cast<size_t>(k)];
      if (old->properties.mapX == x && old->properties.mapY == y) Remove(old);
    }
    TMap& cell = ZooMap[x][y];
    // Remove clears only links that point at a removed piece; this also drops a link to any piece
    // listed at another position.
    cell.MapObject = nullptr;
    auto* piece = new TMapObject(SpriteEngine, x, y, id);
    piece->properties.objType = kMapObjectFence;
    piece->properties.gate = true;
    const int modX = def ? def->modX : 0;
    const int modY = def ? def->modY : 0;
    if (def) piece->SetImageName(ZooObjectImage(ZooObjectNum, def->gateFile));
    // With gateImage 0 and rot 1, the pieces for i = -1, 0 and 1 get 3, 4 and 5. CheckGates
    // recognises the middle piece by (p - 1) % 3 == 0 and reads rot as (p - 1) / 3, which holds
    // when gateImage is a multiple of 3.
    piece->PatternIndex = (def ? def->gateImage : 0) + i + 3 * rot + 1;
    const int w = piece->PatternWidth(), h = piece->PatternHeight();
    piece->Width = static_cast<float>(w);
    piece->Height = static_cast<float>(h);
    piece->X = static_cast<float>(cell.properties.X + modX - w);
    piece->Y = static_cast<float>(cell.properties.Y + modY - h - 32);
    piece->SetZ(RoundHalfEven(h / 1.5 + piece->Y) + 115);
    piece->OffsetX = 0;
    piece->OffsetY = 0;
    // The main entrance keeps zero offsets for every rotation.
    if (ZooObjectNum != MainEntranceNum) {
      switch (rot) {
        case 0:
          piece->OffsetY = 5;
          break;
        case 1:
          piece->OffsetX = 64;
          piece->OffsetY = 5;
          break;
        case 2:
          piece->OffsetX = 64;
          piece->OffsetY = -26;
          break;
        case 3:
          piece->OffsetY = -26;
          break;
        default:
          break;
      }
    }
    piece->DrawMode = 0;
    piece->Visible = true;
    Add(piece);
    cell.MapObject = piece;
  }
}

std::vector<std::pair<int, int>> CheckGates() {
  std::vector<std::pair<int, int>> freed;
  if (!MapObjectList) return freed;
  std::vector<TMapObject*> middles;
  for (int i = 0; i < MapObjectList->Count(); ++i) {
    TMapObject* piece = MapObjectList->GetItem(i);
    const int p = piece->PatternIndex;
    // Only hidden middle pieces are gathered; these are gates hidden by TakeDownFence.
    if (piece->properties.gate && !piece->Visible && p >= 1 && (p - 1) % 3 == 0) middles.push_back(piece);
  }
  // A cell holds something when its MapObject link is set, whether the piece is plain or a gate.
  auto holds = [](int x, int y) { return IsMapCell(x, y) && ZooMap[x][y].MapObject != nullptr; };
  auto straight = [](int x, int y) {
    // A side cell with a plain fence piece must carry a straight piece.
    if (!IsMapCell(x, y)) return true;
    const TMapObject* o = ZooMap[x][y].MapObject;
    // Patterns 0..3 are the pieces with three neighbours in the area, that is, pieces in a
    // straight run.
    return !o || o->properties.gate || o->PatternIndex < 4;
  };
  for (TMapObject* mid : middles) {
    if (MapObjectList->IndexOf(mid) < 0) continue;  // removed with another gate
    const int x = mid->properties.mapX, y = mid->properties.mapY;
    // a is the gate's rot: 0 and 2 run along x (dx = 1), and 1 and 3 run along y (dy = 1).
    const int a = (mid->PatternIndex - 1) / 3;
    const int dx = (a == 0 || a == 2) ? 1 : 0;
    const int dy = 1 - dx;
    // The gate stays only when both cells two steps away hold a piece and both side cells are
    // empty, gates or straight pieces.
    const bool stays = holds(x + 2 * dx, y + 2 * dy) && holds(x - 2 * dx, y - 2 * dy) &&
                       straight(x + dx, y + dy) && straight(x - dx, y - dy);
    // The side pieces, found in the list so that pieces whose cell link was
    // cleared are not left behind.
    std::vector<TMapObject*> sides;
    for (int i = 0; i < MapObjectList->Count(); ++i) {
      TMapObject* o = MapObjectList->GetItem(i);
      const int ox = o->properties.mapX, oy = o->properties.mapY;
      if ((ox == x + dx && oy == y + dy) || (ox == x - dx && oy == y - dy)) sides.push_back(o);
    }
    if (stays) {
      mid->Visible = true;
      for (TMapObject* s : sides) {
        s->Visible = true;
        TMap& cell = ZooMap[s->properties.mapX][s->properties.mapY];
        // A side piece is relinked only to an empty cell, so a link set since then is kept.
        if (!cell.MapObject) cell.MapObject = s;
      }
    } else {
      // The middle's cell is reported first, followed by each side piece's cell.
      freed.push_back({x, y});
      MapObjectList->Remove(mid);
      for (TMapObject* s : sides) {
        // Skips side pieces that are no longer listed.
        if (MapObjectList->IndexOf(s) < 0) continue;
        // int{...} copies: a pair built from the packed fields would bind references to them.
        freed.emplace_back(int{s->properties.mapX}, int{s->properties.mapY});
        MapObjectList->Remove(s);
      }
    }
  }
  return freed;
}

void TakeDownFence(int cageID) {
  if (!MapObjectList) return;
  std::vector<TMapObject*> pieces;
  for (int i = 0; i < MapObjectList->Count(); ++i) {
    TMapObject* piece = MapObjectList->GetItem(i);
    // Both gates and plain pieces of the cage are collected.
    if (piece->properties.refNum == cageID) pieces.push_back(piece);
  }
  // In order of map position, x then y.
  std::stable_sort(pieces.begin(), pieces.end(), [](const TMapObject* a, const TMapObject* b) {
    if (a->properties.mapX != b->properties.mapX) return a->properties.mapX < b->properties.mapX;
    return a->properties.mapY < b->properties.mapY;
  });
  for (TMapObject* piece : pieces) {
    // Gates are only hidden, so that CheckGates can decide later whether they still fit a fence
    // line.
    if (piece->properties.gate)
      piece->Visible = false;
    else
      MapObjectList->Remove(piece);
  }
}
