// The zoo object panel's own actions: turning an object and collecting the
// points it earned.
#include "core/definitions.h"
#include "core/globals.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"

namespace {
// The live object with this ID, or null when there is no object list, the ID is negative or the
// object is dead.
TZooObject* ObjectWithID(int32_t id) {
  if (!ZooObjectList || id < 0) return nullptr;
  TZooObject* o = ZooObjectList->GetItem(ZooObjectList->GetNum(id));
  return o && !o->IsDead() ? o : nullptr;
}
}  // namespace

// Returns the new rotation offset from ImageStart, or -1 when the object is missing or its image
// type does not rotate.
int RotateZooObject(int32_t id) {
  TZooObject* o = ObjectWithID(id);
  const TZooObjectData* def = o ? o->Def() : nullptr;
  if (!def || (def->imageType != itRotate2 && def->imageType != itRotate4)) return -1;
  const int turns = def->imageType == itRotate2 ? 2 : 4;
  int rotation = o->PatternIndex - def->ImageStart;
  // Steps one turn on and wraps the last turn, or an offset out of range, back to 0: with
  // itRotate4, offset 3 gives 0 and offset 1 gives 2.
  rotation = rotation < 0 || rotation >= turns - 1 ? 0 : rotation + 1;
  o->PatternIndex = def->ImageStart + rotation;
  return rotation;
}

bool CollectZooObjectPoints(int32_t id) {
  TZooObject* o = ObjectWithID(id);
  // Returns false without collecting when no points are pending.
  if (!o || o->properties.collectedPoints <= 0) return false;
  o->CollectPoints();
  return true;
}
