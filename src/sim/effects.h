// Floating icons: a need met or missed above a guest or an animal, money rising
// from a vendor. Each is a TEffect sprite on SpriteEngine, listed in EffectList;
// it moves and fades by itself and ends when its lifetime in game time is over.
#pragma once

#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/sprite_base.h"

// Movement kinds.
constexpr uint8_t kEffectRise = 0;      // straight up
constexpr uint8_t kEffectWobble = 1;    // up, drifting left or right at random
constexpr uint8_t kEffectFollow = 2;    // sticks to followSprite at the start offset
constexpr uint8_t kEffectRiseFast = 3;  // up at twice the speed (money)

// Drawn above everything else on the map.
constexpr int kEffectZ = 100000000;

class TEffect : public TBaseSpriteAnimated {
 public:
  explicit TEffect(plat::TSpriteEngine* engine);
  ~TEffect() override;

  float startX = 0, startY = 0;
  float curX = 0, curY = 0;
  uint8_t effectType = kEffectRise;
  float speed = 0;
  TDateTime lifeTime = 0;
  TDateTime startTime = 0;
  // Followed sprite (kind 2); an effect only reads its position.
  plat::TSprite* followSprite = nullptr;

  // Animation step, then movement and fading; marks itself dead at lifeTime.
  void DoMove(float moveCount) override;

  // 0..100 share of the lifetime passed at game time now (rounded, clamped).
  int Progress(TDateTime now) const;
  // Alpha at a progress: 220 (250 for money) up to the middle, then falling to 0.
  int FadeAlpha(int progress) const;
};

// References the effects; the engine owns them. An ended effect leaves the
// list when it is freed, so no entry ever points at a freed effect.
class TEffectList {
 public:
  TEffectList() = default;
  TEffectList(const TEffectList&) = delete;
  TEffectList& operator=(const TEffectList&) = delete;
  ~TEffectList();

  int Count() const { return static_cast<int>(fItems.size()); }
  TEffect* GetItem(int index) const;
  int Add(TEffect* effect);
  void Remove(const TEffect* effect);
  // Forgets every effect without freeing it (the engine was cleared).
  void Clear() { fItems.clear(); }
  // Stops every effect following the sprite (it is going away).
  void ForgetFollowed(const plat::TSprite* sprite);

 private:
  std::vector<TEffect*> fItems;
};

// Creates an effect on SpriteEngine and appends it to EffectList (when there is
// one). Hidden until its first move. nullptr without an engine.
TEffect* SpawnEffect(const std::string& image, int pattern, uint8_t effectType, plat::TSprite* followSprite,
                     bool animLooped, plat::TAnimPlayMode animPlayMode, float animSpeed, int animCount,
                     plat::TBlendingEffect blend, TDateTime lifeTime, float speed, float x, float y);

// The three kinds the game uses. (x, y) is the icon's top-left corner in world
// pixels, placed by the caller. Need icons only appear while the game runs at
// speed 5 or slower.
TEffect* SpawnGuestNeedEffect(int code, float x, float y);
TEffect* SpawnAnimalNeedEffect(int code, float x, float y);
TEffect* SpawnMoneyEffect(float x, float y);
