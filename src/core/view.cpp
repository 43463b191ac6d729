/*
 * Stores the exact view origin and snaps the integer origin to a grid of four pixels, updating the
 * engines only when that snapped value moves.
 */
#include "core/view.h"

#include "core/globals.h"
#include "core/rounding.h"
#include "core/sprite_base.h"

void SetView(float x, float y) {
  ViewXf = x;
  ViewYf = y;
  // Integer division truncates toward zero, so x = 13.6 rounds to 14 and gives 12, while x = -5
  // gives -4.
  const int nx = 4 * (RoundHalfEven(x) / 4), ny = 4 * (RoundHalfEven(y) / 4);
  if (nx == ViewX && ny == ViewY) return;
  ViewX = nx;
  ViewY = ny;
  for (plat::TSpriteEngine* e : {SpriteEngine, GroundEngine})
    if (e) {
      e->WorldX = static_cast<float>(ViewX);
      e->WorldY = static_cast<float>(ViewY);
    }
  BackgroundDirty = true;
}
