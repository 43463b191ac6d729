/*
 * Runs the sprite engine: each sprite registers itself on construction and the engine then owns
 * and frees it. fSprites holds registration slots, fMovers the non-still sprites ordered by
 * registration sequence, and fSorted a cached draw order by Z, then by registration or latest
 * SetZ. While Move, Draw or the Dead pass walks these lists fPassDepth is raised, removals blank
 * entries to null instead of erasing them, and Compact and CompactMovers squeeze the nulls out
 * afterwards. Sprites marked dead wait in fMarked so the Dead pass need not scan every slot.
 */
#include "platform/sprites.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/images.h"

namespace plat {

// --- TSprite -------------------------------------------------------------

TSprite::TSprite(TSpriteEngine* engine) : fEngine(engine) {
  if (fEngine) fEngine->Register(this);
}

TSprite::~TSprite() {
  // When the engine frees a sprite itself it has already emptied the slot and handles the other
  // lists, so the destructor leaves the engine alone.
  if (fEngine && !fReleasing) fEngine->Unregister(this);
}

void TSprite::DoMove(float) {}

void TSprite::SetStill(bool still) {
  if (still == fStill) return;
  fStill = still;
  if (!fEngine || fReleasing) return;
  // A wake during a pass is queued in fWoken, since inserting into fMovers would shift the entries
  // Move is walking; CompactMovers adds it after the pass.
  if (still)
    fEngine->RemoveMover(this);
  else if (fEngine->fPassDepth > 0)
    fEngine->fWoken.push_back(this);
  else
    fEngine->AddMover(this);
}
void TSprite::DoNotDraw() {}

void TSprite::SetImageName(const std::string& name) {
  if (name == fImageName) return;
  fImageName = name;
  // NewGeneration values start at 1, so generation 0 here makes Image() look the new name up once
  // the list has changed at least once.
  fImage = nullptr;
  fImageGeneration = 0;
}

TImage* TSprite::Image() const {
  TImageList* images = fEngine ? fEngine->Images() : nullptr;
  if (!images) return nullptr;
  if (fImageGeneration != images->Generation()) {
    fImage = images->Find(fImageName);
    fImageGeneration = images->Generation();
  }
  return fImage;
}

int TSprite::PatternWidth() const {
  TImage* img = Image();
  return img ? img->PatternWidth() : 0;
}

int TSprite::PatternHeight() const {
  TImage* img = Image();
  return img ? img->PatternHeight() : 0;
}

void TSprite::SetZ(int z) {
  fZ = z;
  if (fEngine) {
    fOrder = fEngine->NextOrder();
    fEngine->fSortDirty = true;
  }
}

TColor TSprite::Color() const {
  // The channels are plain public ints, so each is clamped into 0..255 before packing: Red 300
  // draws as 255.
  auto c = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  return ARGB(c(Alpha), c(Red), c(Green), c(Blue));
}

void TSprite::SetColor(TColor argb) {
  Alpha = ColorA(argb);
  Red = ColorR(argb);
  Green = ColorG(argb);
  Blue = ColorB(argb);
}

TBlendingEffect TSprite::BlendingEffect() const {
  switch (DrawMode) {
    case beAdd:
      return beAdd;
    case beMultiply:
      return beMultiply;
    default:
      return beNormal;
  }
}

void TSprite::Dead() {
  // Listed once; a sprite the engine is freeing already is not listed again.
  if (!fDead && fEngine && !fReleasing) fEngine->fMarked.push_back(this);
  fDead = true;
  if (fEngine) fEngine->fDeadPending = true;
}

TRectF TSprite::DrawRect() const {
  // A 32-pixel pattern with Width 0 and ScaleX 2 is 64 wide; X 100, OffsetX -8 and WorldX 50 put
  // it at x 42.
  const float w = (Width > 0 ? Width : static_cast<float>(PatternWidth())) * ScaleX;
  const float h = (Height > 0 ? Height : static_cast<float>(PatternHeight())) * ScaleY;
  const float ox = fEngine ? fEngine->WorldX : 0, oy = fEngine ? fEngine->WorldY : 0;
  return {X + OffsetX - ox, Y + OffsetY - oy, w, h};
}

void TSprite::DoDraw() {
  TImage* img = Image();
  TCanvas* canvas = fEngine ? fEngine->Canvas() : nullptr;
  if (!img || !canvas) return;
  TRectF r = DrawRect();
  // Only an unrotated sprite, not mirrored vertically, drawn at exactly half its pattern size
  // takes the half-copy path (a 32x32 pattern drawn 16x16); when DrawHalf declines, TexMap below
  // draws it like any other.
  if (const float scale = fEngine->DrawScale; scale != 1) {
    r = {std::floor(r.x * scale), std::floor(r.y * scale), r.w * scale, r.h * scale};
    // At half size a pattern drawn at its own size comes from the picture's
    // half-size copy: smooth like the whole layer scaled down, and a plain copy.
    if (scale == 0.5f && fEngine->HalfCopies && Angle360 % 360 == 0 && !MirrorY && r.w * 2 == static_cast<float>(img->PatternWidth()) &&
        r.h * 2 == static_cast<float>(img->PatternHeight()) &&
        canvas->DrawHalf(img, PatternIndex, r.x, r.y, Color(), BlendingEffect(), MirrorX))
      return;
  }
  // Whole turns, including negative ones such as -360, use the plain rectangle; other angles
  // rotate about the rectangle's centre.
  const TQuad quad = Angle360 % 360 == 0
                         ? QuadRect(r.x, r.y, r.w, r.h)
                         : QuadRotated(r.x + r.w / 2, r.y + r.h / 2, r.w, r.h, float(Angle360));
  canvas->TexMap(img, PatternIndex, quad, Color4(Color()), BlendingEffect(), MirrorX, MirrorY);
}

// --- TAnimatedSprite ---------------------------------------------------------

TAnimatedSprite::TAnimatedSprite(TSpriteEngine* engine) : TSprite(engine) {}

void TAnimatedSprite::OnAnimEnd() {}

void TAnimatedSprite::SetAnim(const std::string& imageName, int start, int count, float speed, bool looped,
                              bool mirrorX, bool doAnimate, TAnimPlayMode playMode) {
  // Wakes the sprite first so a still sprite starts moving again; a call that does not animate
  // leaves its still flag alone.
  if (doAnimate && count > 0) SetStill(false);
  SetImageName(imageName);
  AnimStart = start;
  AnimCount = count;
  AnimSpeed = speed;
  AnimLooped = looped;
  MirrorX = mirrorX;
  DoAnimate = doAnimate;
  AnimPlayMode = playMode;
  fPingPongBack = false;
  // Backward play starts one past the last pattern, and the clamp shows the last one: start 4,
  // count 3 gives AnimPos 7 and PatternIndex 6.
  AnimPos = playMode == pmBackward ? static_cast<float>(start + count) : static_cast<float>(start);
  PatternIndex =
      count > 0 ? std::clamp(static_cast<int>(std::floor(AnimPos)), start, start + count - 1) : start;
}

void TAnimatedSprite::DoMove(float moveCount) {
  if (!DoAnimate || AnimCount <= 0) return;
  const float first = static_cast<float>(AnimStart);
  const float end = static_cast<float>(AnimStart + AnimCount);  // one past the last pattern
  const float last = end - 1;
  const float step = AnimSpeed * moveCount;
  bool ended = false;
  switch (AnimPlayMode) {
    case pmBackward:
      AnimPos -= step;
      if (AnimPos < first) {
        ended = true;
        if (AnimLooped) {
          // Wraps by the overshoot: start 4, count 3 and AnimPos 3.7 give 7 - 0.3 = 6.7, pattern
          // 6. An overshoot of a whole number of runs would land on end, so that case restarts at
          // first.
          AnimPos = end - std::fmod(first - AnimPos, static_cast<float>(AnimCount));
          if (AnimPos >= end) AnimPos = first;
        } else {
          AnimPos = first;
          DoAnimate = false;
        }
      }
      break;
    case pmPingPong:
      if (!fPingPongBack) {
        AnimPos += step;
        if (AnimPos > last) {
          // Reflects off the last pattern: start 0, count 4 and AnimPos 3.5 become 2.5; max keeps
          // a large step from passing the first.
          AnimPos = std::max(first, last - (AnimPos - last));
          fPingPongBack = true;
        }
      } else {
        AnimPos -= step;
        if (AnimPos < first) {
          ended = true;
          fPingPongBack = false;
          if (AnimLooped) {
            AnimPos = std::min(last, first + (first - AnimPos));
          } else {
            AnimPos = first;
            DoAnimate = false;
          }
        }
      }
      break;
    default:
      AnimPos += step;
      if (AnimPos >= end) {
        ended = true;
        if (AnimLooped) {
          // Start 4, count 3 and AnimPos 6.5 plus a step of 1 give 7.5, which wraps to 4.5
          // (pattern 4).
          AnimPos = first + std::fmod(AnimPos - first, static_cast<float>(AnimCount));
        } else {
          AnimPos = last;
          DoAnimate = false;
        }
      }
      break;
  }
  PatternIndex = std::clamp(static_cast<int>(std::floor(AnimPos)), AnimStart, AnimStart + AnimCount - 1);
  // Called after PatternIndex is set, so the hook sees the run's final pattern and may start
  // another animation.
  if (ended) OnAnimEnd();
}

// --- TSpriteEngine -----------------------------------------------------------

TSpriteEngine::TSpriteEngine(TImageList* images, TCanvas* canvas) : fImages(images), fCanvas(canvas) {}

TSpriteEngine::~TSpriteEngine() {
  Clear();
}

void TSpriteEngine::Register(TSprite* sprite) {
  sprite->fIndex = fSprites.size();
  sprite->fOrder = NextOrder();
  sprite->fSeq = ++fSeqCounter;
  fSprites.push_back(sprite);
  fSortDirty = true;
  // Sequence numbers only grow, so appending keeps fMovers sorted; a sprite registered during Move
  // lies past the count that pass took and moves from the next one.
  if (!sprite->fStill) fMovers.push_back({sprite->fSeq, sprite});  // the newest comes last
}

void TSpriteEngine::AddMover(TSprite* sprite) {
  auto at = std::lower_bound(fMovers.begin(), fMovers.end(), sprite->fSeq,
                             [](const TMover& m, uint64_t seq) { return m.seq < seq; });
  // An entry left blank by RemoveMover is filled again, so a woken sprite returns to its old place
  // in the move order.
  if (at != fMovers.end() && at->seq == sprite->fSeq)
    at->sprite = sprite;
  else
    fMovers.insert(at, {sprite->fSeq, sprite});
}

void TSpriteEngine::RemoveMover(TSprite* sprite) {
  auto at = std::lower_bound(fMovers.begin(), fMovers.end(), sprite->fSeq,
                             [](const TMover& m, uint64_t seq) { return m.seq < seq; });
  if (at != fMovers.end() && at->seq == sprite->fSeq && at->sprite == sprite) {
    // Blanked, not erased, so the indices of a running Move stay valid; the fWoken entry is
    // blanked too so a queued wake cannot bring back a sprite being removed.
    at->sprite = nullptr;
    fMoversHoles = true;
  }
  std::replace(fWoken.begin(), fWoken.end(), sprite, static_cast<TSprite*>(nullptr));
}

void TSpriteEngine::CompactMovers() {
  if (fPassDepth > 0) return;
  if (fMoversHoles) {
    std::erase_if(fMovers, [](const TMover& m) { return m.sprite == nullptr; });
    fMoversHoles = false;
  }
  if (!fWoken.empty()) {
    std::vector<TSprite*> woken;
    woken.swap(fWoken);
    // The sprite may have been stilled again after it was queued.
    for (TSprite* s : woken)
      if (s && !s->fStill) AddMover(s);
  }
}

void TSpriteEngine::Unregister(TSprite* sprite) {
  RemoveMover(sprite);
  if (sprite->fIndex < fSprites.size() && fSprites[sprite->fIndex] == sprite) {
    fSprites[sprite->fIndex] = nullptr;
    fFirstHole = std::min(fFirstHole, sprite->fIndex);
  }
  // A marked sprite freed directly must leave fMarked, so the Dead pass does not reach it through
  // a freed pointer.
  if (sprite->fDead) std::erase(fMarked, sprite);
  fHasHoles = true;
  fSortDirty = true;
  // During a pass the draw list is being walked: blank the entry instead.
  if (fPassDepth > 0)
    std::replace(fSorted.begin(), fSorted.end(), sprite, static_cast<TSprite*>(nullptr));
  else
    fSorted.clear();
}

void TSpriteEngine::Compact() {
  if (!fHasHoles || fPassDepth > 0) return;
  // The slots before the first hole keep their sprites.
  size_t out = std::min(fFirstHole, fSprites.size());
  // Keeps registration order and renumbers fIndex: [A, null, B, C] with first hole 1 becomes [A,
  // B, C] with B at 1.
  for (size_t i = out; i < fSprites.size(); ++i) {
    if (!fSprites[i]) continue;
    fSprites[out] = fSprites[i];
    fSprites[out]->fIndex = out;
    ++out;
  }
  fSprites.resize(out);
  fHasHoles = false;
  fFirstHole = static_cast<size_t>(-1);
}

int TSpriteEngine::Count() const {
  if (!fHasHoles) return static_cast<int>(fSprites.size());
  int n = 0;
  for (TSprite* s : fSprites)
    if (s) ++n;
  return n;
}

TSprite* TSpriteEngine::Item(int index) const {
  if (index < 0) return nullptr;
  if (!fHasHoles) return index < static_cast<int>(fSprites.size()) ? fSprites[index] : nullptr;
  for (TSprite* s : fSprites) {
    if (!s) continue;
    if (index-- == 0) return s;
  }
  return nullptr;
}

void TSpriteEngine::Move(float factor) {
  ++fPassDepth;
  const size_t n = fMovers.size();
  // n fixes the sprites of this pass; the size check stops early if the list shrank during it, as
  // Clear called from a DoMove would make it.
  for (size_t i = 0; i < n && i < fMovers.size(); ++i) {
    TSprite* s = fMovers[i].sprite;
    if (s && !s->fDead) s->DoMove(factor);
  }
  --fPassDepth;
  CompactMovers();
  Compact();
}

void TSpriteEngine::Draw() {
  Compact();
  if (fSortDirty) {
    fSorted.clear();
    fSorted.reserve(fSprites.size());
    for (TSprite* s : fSprites)
      if (s) fSorted.push_back(s);
    // fOrder values are unique, so the order is total and the unstable sort still gives one fixed
    // result.
    std::sort(fSorted.begin(), fSorted.end(), [](const TSprite* a, const TSprite* b) {
      return a->fZ != b->fZ ? a->fZ < b->fZ : a->fOrder < b->fOrder;
    });
    fSortDirty = false;
  }
  ++fPassDepth;
  fDrawn = 0;
  for (size_t i = 0; i < fSorted.size(); ++i) {
    TSprite* s = fSorted[i];
    if (!s || s->fDead) continue;
    if (!s->Visible) {
      s->DoNotDraw();
      continue;
    }
    const TRectF r = s->DrawRect();
    // Culling uses DrawRect in world pixels, so rotation and DrawScale are not considered; a
    // sprite just touching an edge counts as outside.
    const bool inside = r.x < VisibleWidth && r.y < VisibleHeight && r.x + r.w > 0 && r.y + r.h > 0;
    if (inside) {
      s->DoDraw();
      ++fDrawn;
    } else {
      s->DoNotDraw();
    }
  }
  --fPassDepth;
  Compact();
}

void TSpriteEngine::Dead() {
  // Called after every step: without a sprite marked since the last pass there
  // is nothing to look for among the thousands of trees and fences.
  if (fPassDepth > 0 || !fDeadPending) return;
  fDeadPending = false;  // a destructor below may mark others: they set it again
  ++fPassDepth;
  bool any = false;
  // The marked sprites in slot order, as a walk over every slot meets them. A
  // sprite marked by a destructor during the pass is freed in it when its slot
  // lies ahead, otherwise by the next pass (as the walk would leave it). Slots
  // do not move during the pass, and a slot still holding its sprite shows
  // that no destructor freed it meanwhile.
  using TSlot = std::pair<size_t, TSprite*>;
  std::vector<TSlot> todo;
  // Moves the marks at slots from `from` on into the rest of todo (after its
  // first `done` entries), in slot order; the others stay marked.
  auto takeMarked = [&](size_t from, size_t done) {
    std::erase_if(fMarked, [&](TSprite* m) {
      if (m->fIndex < from) return false;
      const TSlot slot{m->fIndex, m};
      todo.insert(std::upper_bound(todo.begin() + static_cast<std::ptrdiff_t>(done), todo.end(), slot), slot);
      return true;
    });
  };
  for (TSprite* m : fMarked) todo.emplace_back(m->fIndex, m);
  fMarked.clear();
  std::sort(todo.begin(), todo.end());
  for (size_t k = 0; k < todo.size(); ++k) {
    const auto [i, s] = todo[k];
    // Skips a sprite whose slot no longer holds it, which means a destructor earlier in this pass
    // freed it.
    if (i >= fSprites.size() || fSprites[i] != s || !s->fDead) continue;
    fSprites[i] = nullptr;
    fFirstHole = std::min(fFirstHole, i);
    RemoveMover(s);
    // fReleasing stops the destructor from unregistering again and Dead() from listing the sprite
    // anew.
    s->fReleasing = true;
    any = true;
    delete s;  // its destructor may free or mark other sprites
    if (!fMarked.empty()) takeMarked(i + 1, k + 1);
  }
  --fPassDepth;
  if (any) {
    fHasHoles = true;
    fSortDirty = true;
    fSorted.clear();
  }
  CompactMovers();
  Compact();
}

void TSpriteEngine::Clear() {
  // The raised depth keeps destructors that free other sprites from compacting fSprites under the
  // loop; such sprites empty their own slot, so the loop skips them, and the size is reread so
  // sprites registered meanwhile are freed too.
  ++fPassDepth;
  for (size_t i = 0; i < fSprites.size(); ++i) {
    TSprite* s = fSprites[i];
    if (!s) continue;
    fSprites[i] = nullptr;
    s->fReleasing = true;
    delete s;
  }
  --fPassDepth;
  fSprites.clear();
  fMarked.clear();
  fFirstHole = static_cast<size_t>(-1);
  fSorted.clear();
  fMovers.clear();
  fWoken.clear();
  fMoversHoles = false;
  fHasHoles = false;
  fSortDirty = true;
}

}  // namespace plat
