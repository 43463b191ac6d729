// Putting a zoo object on a cell: picture, offsets, position, drawing order,
// animation and footprint.
#include <algorithm>

#include "core/helpers.h"
#include "core/map.h"
#include "sim/cage.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"

namespace {

// An out-of-range MediaFileID gives an empty archive name, so the image name below is just
// def.FileName.
std::string ArchiveName(const TZooObjectData& def) {
  if (def.MediaFileID < 0 || def.MediaFileID >= static_cast<int>(ZooObjectFiles.size())) return {};
  return ZooObjectFiles[static_cast<size_t>(def.MediaFileID)].MediaFileName;
}

}  // namespace

// Returns the object's list index, or -1 for a bad number, an empty map, or a given object that is
// not in the list. With ZooObjectSet and a non-null ZooObject, that object is re-skinned in place;
// otherwise a new one is created and added. ZooObject is written back only when ZooObjectSet is
// true.
int TZooObjectList::PutZooObject(int putX, int putY, TZooObject*& ZooObject, int ZooObjectNum,
                                 int ZooObjectRotation, bool exactPut, bool ZooObjectSet) {
  (void)exactPut;
  if (ZooObjectNum < 0 || ZooObjectNum >= static_cast<int>(ZooObjectDefs.size()) || ZooMap.empty()) return -1;
  const TZooObjectData& def = ZooObjectDefs[static_cast<size_t>(ZooObjectNum)];

  // The cell is clamped again to the map bounds so the anchor below always indexes ZooMap.
  TCell cell = ScreenToCellClamped(putX, putY, false);
  cell.x = std::clamp(cell.x, 0, MapWidth() - 1);
  cell.y = std::clamp(cell.y, 0, MapHeight() - 1);

  TZooObject* object = nullptr;
  int index = -1;
  if (ZooObject && ZooObjectSet) {
    object = ZooObject;
    index = IndexOf(object);
    if (index < 0) return -1;
    // Re-skinned in place: whatever it was before no longer holds.
    ClearFootprint(object);
    // The old anchor's link is cleared only when the object moves to another cell and that cell
    // still points at this object.
    const int ox = object->properties.mapX, oy = object->properties.mapY;
    if ((ox != cell.x || oy != cell.y) && IsMapCell(ox, oy) && ZooMap[ox][oy].ZooObject == object)
      ZooMap[ox][oy].ZooObject = nullptr;
    SetZooObjectType(object, kObjTypeNone);
  } else {
    object = new TZooObject(SpriteEngine, true);
    index = Add(object);
  }

  // Picture.
  TZooObjectProperties& p = object->properties;
  p.ZooObjectNum = ZooObjectNum;
  p.UniqueName.Set(FixedText(def.Name, 50));
  const std::string archive = ArchiveName(def);
  p.MediaFileName.Set(FixedText(archive, 255));
  const std::string imageName = archive + def.FileName;
  object->SetImageName(imageName);
  // Rotation counts from the definition's first image: ImageStart 8 with rotation 2 gives pattern
  // 10.
  object->PatternIndex = ZooObjectRotation + def.ImageStart;
  const float width = static_cast<float>(object->PatternWidth());
  const float height = static_cast<float>(object->PatternHeight());
  object->Width = width;
  object->Height = height;
  object->ScaleX = object->ScaleY = 1;
  object->DrawMode = 0;

  // Offsets: square pictures stand a quarter higher.
  object->OffsetX = -width / 2;
  // Example: a 64 by 64 picture gets OffsetY -32 - 16 = -48, while a 64 wide, 32 high picture gets
  // -16; a Habitat object then moves 16 lower.
  object->OffsetY = height == width ? -height / 2 - height / 4 : -height / 2;
  if (def.Category == "Habitat") object->OffsetY += 16;

  // Position.
  p.mapX = cell.x;
  p.mapY = cell.y;
  p.curX = static_cast<float>(TileCentreWorldX(cell.x, cell.y));
  p.curY = static_cast<float>(TileCentreWorldY(cell.x, cell.y));
  object->X = p.curX + static_cast<float>(def.modX);
  object->Y = p.curY + static_cast<float>(def.modY);
  object->SetZ(ZooObjectZ(def, p.curY));

  object->Visible = true;
  // The play mode is capped at 2; AnimPos and PatternIndex are both reset to the start frame after
  // SetAnim.
  if (def.imageType == itAnimate) {
    const int start = object->PatternIndex;
    object->SetAnim(imageName, start, def.ImageCount, def.animSpeed, true, false, true,
                    static_cast<plat::TAnimPlayMode>(std::min<int>(def.animPlayType, 2)));
    object->AnimPos = static_cast<float>(start);
    object->PatternIndex = start;
  }

  TMap& anchor = ZooMap[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)];
  // The footprint is marked only when the anchor cell is in no cage.
  if (anchor.properties.cageID == -1) MarkFootprint(object);
  if (ZooObjectSet) ZooObject = object;

  // Reindex runs after the number and cell are set, so the key it compares reflects the new
  // object.
  Reindex(object);
  RecomputeHabitats();
  SimNotify().ZooObjectDisplayChanged();
  return index;
}
