// Base classes of every drawn game entity: TBaseSprite for still sprites (fence
// pieces, ground tiles, markers) and TBaseSpriteAnimated for zoo objects,
// animals, people and effects. Both track whether the engine drew them, measure
// how central they are on screen (VisibilityPercent, used for sound loudness),
// offer the walkers' steering step and save their sprite properties in a fixed
// byte layout (315 and 334 bytes) ahead of the derived class's own record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sprites.h"

// SpriteEngine draws everything standing on the map; GroundEngine only the
// ground sprites. Created by the shell at start-up.
extern plat::TSpriteEngine* SpriteEngine;
extern plat::TSpriteEngine* GroundEngine;

// Stream sizes of the two sprite layouts.
constexpr size_t kBaseSpriteStreamSize = 315;
constexpr size_t kBaseSpriteAnimatedStreamSize = 334;

// One steering step towards (nextX, nextY) at the given speed: the world pixels
// to add this tick and the heading in degrees + 90 (0..360 after the + 90 is
// 90..449). Leaves the outputs alone when the two points are the same.
void CalcWalkingStep(float curX, float curY, float nextX, float nextY, float& newMX, float& newMY,
                     int& newRot, float speed);

// 0..100: how central the point (x, y) is in the engine's visible area. The
// central half scores 100, the outer quarter on each side falls linearly to 0,
// horizontal and vertical losses adding up.
int CalcVisibilityPercent(const plat::TSpriteEngine& engine, float x, float y);

// The members both sprite bases add on top of their platform class.
template <class Base>
class TGameSpriteBase : public Base {
 public:
  explicit TGameSpriteBase(plat::TSpriteEngine* engine) : Base(engine) {}

  // Called when the on-screen visibility changes; no game code assigns it.
  std::function<void(TGameSpriteBase* sender, bool visible)> Visibility;
  // 0..100 measure of how central and near the sprite is on screen.
  int VisibilityPercent = 0;
  bool isOnScreen() const { return FIsOnScreen; }

  void DoDraw() override {
    Base::DoDraw();
    FIsOnScreen = true;
    UpdateVisibility();
  }
  void DoNotDraw() override {
    Base::DoNotDraw();
    FIsOnScreen = false;
    UpdateVisibility();
  }

  // False (and VisibilityPercent 0) without an engine, when hidden or when the
  // last draw pass culled it; otherwise computes VisibilityPercent.
  bool isVisible() {
    if (!this->Engine() || !this->Visible || !FIsOnScreen) {
      VisibilityPercent = 0;
      return false;
    }
    VisibilityPercent = CalcVisibilityPercent(*this->Engine(), this->X, this->Y);
    return true;
  }

  // Kept for the save layout's neighbours; nothing relies on it.
  static constexpr int ItemSize() { return 311; }

  // For tests and the draw pass of other engines.
  void SetOnScreen(bool onScreen) { FIsOnScreen = onScreen; }

 protected:
  void UpdateVisibility() {
    const bool v = isVisible();
    if (Visibility) {
      if (v != FPrevVisible) {
        Visibility(this, v);
        FPrevVisible = v;
      }
    } else {
      // A handler assigned later hears about the state on the next pass.
      FPrevVisible = !v;
    }
  }

  bool FPrevVisible = false;
  bool FIsOnScreen = false;
};

class TBaseSprite : public TGameSpriteBase<plat::TSprite> {
 public:
  explicit TBaseSprite(plat::TSpriteEngine* engine) : TGameSpriteBase(engine) {}

  static void CalcWalking(float curX, float curY, float nextX, float nextY, float& newMX, float& newMY,
                          int& newRot, float speed) {
    CalcWalkingStep(curX, curY, nextX, nextY, newMX, newMY, newRot, speed);
  }

  // Appends the 315-byte sprite record.
  int ToStream(std::vector<uint8_t>& out) const;
  // Reads the record at pos and applies it; 0 (sprite and pos unchanged) when
  // the bytes run out, else 1.
  int FromStream(const std::vector<uint8_t>& in, size_t& pos);
};

class TBaseSpriteAnimated : public TGameSpriteBase<plat::TAnimatedSprite> {
 public:
  explicit TBaseSpriteAnimated(plat::TSpriteEngine* engine) : TGameSpriteBase(engine) {}

  static void CalcWalking(float curX, float curY, float nextX, float nextY, float& newMX, float& newMY,
                          int& newRot, float speed) {
    if (curX == nextX && curY == nextY) return;
    CalcWalkingStep(curX, curY, nextX, nextY, newMX, newMY, newRot, speed);
  }

  // Appends the 334-byte sprite record.
  int ToStream(std::vector<uint8_t>& out) const;
  int FromStream(const std::vector<uint8_t>& in, size_t& pos);
};
