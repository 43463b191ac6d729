/*
 * Drives the floating icon sprites. A spawner creates a hidden TEffect on the engine, adds it to
 * the effect list and stamps its start time from the game clock. Each DoMove then advances the
 * animation, moves the sprite by its kind and sets its alpha from the share of its lifetime that
 * has passed. Once lifeTime is reached it hides, unlists and kills itself. The list holds only
 * pointers, and an effect takes itself off it both when it ends and in its destructor.
 */
#include "sim/effects.h"

#include <algorithm>

#include "core/datetime.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/rounding.h"

TEffect::TEffect(plat::TSpriteEngine* engine) : TBaseSpriteAnimated(engine) {}

TEffect::~TEffect() {
  if (EffectList) EffectList->Remove(this);
}

// A span of zero or less counts as finished, so an effect with no lifetime ends on its first move.
// Example: a start of 0 s, a lifetime of 10 s and a now of 2.5 s give 25.
int TEffect::Progress(TDateTime now) const {
  const double span = static_cast<double>(DateTimeToMs(lifeTime) - DateTimeToMs(startTime));
  if (span <= 0) return 100;
  const double passed = static_cast<double>(DateTimeToMs(now) - DateTimeToMs(startTime));
  return std::clamp(RoundHalfEven(passed / span * 100.0), 0, 100);
}

// Alpha stays flat until 51, then falls linearly: 75 gives 25 * 4.4 = 110, and 100 gives 0.
int TEffect::FadeAlpha(int progress) const {
  if (progress < 51) return effectType == kEffectRiseFast ? 250 : 220;
  return RoundHalfEven((100 - progress) * 2.2 * 2);
}

void TEffect::DoMove(float moveCount) {
  TBaseSpriteAnimated::DoMove(moveCount);
  const TDateTime now = GameState.gameTime;
  const int a = FadeAlpha(Progress(now));
  switch (effectType) {
    case kEffectRise:
      curY -= speed;
      break;
    case kEffectWobble:
      curY -= speed;
      curX += Random(2) == 0 ? -speed / 2 : speed / 2;
      break;
    case kEffectFollow:
      // When the followed sprite is gone or dead, the effect stays where it was last placed.
      if (followSprite && !followSprite->IsDead()) {
        curX = followSprite->X + startX;
        curY = followSprite->Y + startY;
      }
      break;
    case kEffectRiseFast:
      curY -= 2 * speed;
      break;
    default:
      break;
  }
  Visible = true;
  Alpha = std::clamp(a, 0, 255);
  // curX and curY keep their fractions, so a speed of 0.5 still adds up to whole pixels over
  // several moves.
  X = static_cast<float>(RoundHalfEven(curX));
  Y = static_cast<float>(RoundHalfEven(curY));
  // This check runs after the position update, so the final frame is still placed before the
  // effect is hidden.
  if (DateTimeToMs(now) >= DateTimeToMs(lifeTime)) {
    Visible = false;
    followSprite = nullptr;
    if (EffectList) EffectList->Remove(this);
    Dead();
  }
}

// --- List ----------------------------------------------------------------------

TEffectList::~TEffectList() {
  // The effects outlive the list only inside an engine that frees them later.
  fItems.clear();
}

TEffect* TEffectList::GetItem(int index) const {
  // An index out of range yields nullptr instead of failing.
  if (index < 0 || index >= Count()) return nullptr;
  return fItems[static_cast<size_t>(index)];
}

int TEffectList::Add(TEffect* effect) {
  fItems.push_back(effect);
  return Count() - 1;
}

// Only the first matching entry is erased, and a pointer that is not in the list is ignored.
void TEffectList::Remove(const TEffect* effect) {
  auto it = std::find(fItems.begin(), fItems.end(), effect);
  if (it != fItems.end()) fItems.erase(it);
}

void TEffectList::ForgetFollowed(const plat::TSprite* sprite) {
  for (TEffect* e : fItems)
    if (e->followSprite == sprite) e->followSprite = nullptr;
}

// --- Spawners ------------------------------------------------------------------

TEffect* SpawnEffect(const std::string& image, int pattern, uint8_t effectType, plat::TSprite* followSprite,
                     bool animLooped, plat::TAnimPlayMode animPlayMode, float animSpeed, int animCount,
                     plat::TBlendingEffect blend, TDateTime lifeTime, float speed, float x, float y) {
  if (!SpriteEngine) return nullptr;
  auto* e = new TEffect(SpriteEngine);
  // Without a list the effect still lives on the engine but is never listed.
  if (EffectList) EffectList->Add(e);
  e->SetImageName(image);
  e->PatternIndex = pattern;
  e->Width = static_cast<float>(e->PatternWidth());
  e->Height = static_cast<float>(e->PatternHeight());
  e->DrawMode = 0;
  e->startX = e->curX = x;
  e->startY = e->curY = y;
  e->X = x;
  e->Y = y;
  e->SetZ(kEffectZ);
  e->effectType = effectType;
  e->speed = speed;
  e->lifeTime = lifeTime;
  e->startTime = GameState.gameTime;
  e->SetBlendingEffect(blend);
  e->Visible = false;
  e->followSprite = followSprite;
  // With an animCount of 0 the sprite shows the single pattern, and no animation is set.
  if (animCount > 0) {
    e->SetAnim(image, pattern, animCount, animSpeed, animLooped, false, true, animPlayMode);
    e->AnimPos = static_cast<float>(pattern);
  }
  return e;
}

// The spawn point is the icon's top-left corner: the callers place it (the
// money rises from an object's centre, 17 px left of it, so that the 35 px
// icon stands centred on the object).
TEffect* SpawnGuestNeedEffect(int code, float x, float y) {
  if (GameState.speed > 5) return nullptr;
  // Each guest code owns three frames starting at 3 * code, and they loop through those three.
  return SpawnEffect("gui.asvfneeds_visitor", 3 * code, kEffectRise, nullptr, true, plat::pmForward, 0.2f, 3,
                     plat::beNormal, IncSecond(GameState.gameTime, 30), 0.5f, x, y);
}

TEffect* SpawnAnimalNeedEffect(int code, float x, float y) {
  if (GameState.speed > 5) return nullptr;
  return SpawnEffect("gui.asvfneeds_animal", code, kEffectRise, nullptr, false, plat::pmForward, 0, 0,
                     plat::beNormal, IncSecond(GameState.gameTime, 30), 0.5f, x, y);
}

TEffect* SpawnMoneyEffect(float x, float y) {
  // Plays 18 frames from pattern 18 over 5 s and rises 4 px per move, since the fast kind doubles
  // the speed of 2.0.
  return SpawnEffect("gui.asvfmoney_35x35", 18, kEffectRiseFast, nullptr, true, plat::pmForward, 2.0f, 18,
                     plat::beNormal, IncSecond(GameState.gameTime, 5), 2.0f, x, y);
}
