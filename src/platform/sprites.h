// The sprite engine. Game sprites derive from TSprite or TAnimatedSprite and
// override the documented virtuals. The engine owns its sprites: create them
// with `new TSomething(engine, ...)`, remove them with Dead() and let the
// engine's Dead() pass free them (or delete them directly outside Move/Draw).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

class TCanvas;
class TImage;
class TImageList;
class TSpriteEngine;

class TSprite {
 public:
  // Registers the sprite with the engine, which then owns it. A null engine
  // makes a free-standing sprite (never moved or drawn).
  explicit TSprite(TSpriteEngine* engine);
  // Takes the sprite out of its engine.
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  // --- Hooks ----------------------------------------------------------------
  // One process step; moveCount is the engine's Move factor (1.0 per step).
  // Base: nothing (TAnimatedSprite advances its animation).
  virtual void DoMove(float moveCount);
  // Called by the engine's Draw for a visible sprite inside the visible area.
  // Base: draws the pattern. Overrides usually call the base, then note that
  // the sprite is on screen.
  virtual void DoDraw();
  // Called by the engine's Draw for a sprite that is not drawn this pass
  // (invisible or outside the visible area). Base: nothing.
  virtual void DoNotDraw();

  // --- Picture ----------------------------------------------------------------
  const std::string& ImageName() const { return fImageName; }
  void SetImageName(const std::string& name);
  // The engine's image of that name, or nullptr when missing.
  TImage* Image() const;
  int PatternIndex = 0;
  // Drawn size before scaling; 0 means the image's pattern size.
  float Width = 0;
  float Height = 0;
  // Pattern size of the image (0 when the image is missing).
  int PatternWidth() const;
  int PatternHeight() const;

  // --- Placement --------------------------------------------------------------
  // World position of the top-left corner before the offset. The sprite is
  // drawn at (X + OffsetX - WorldX, Y + OffsetY - WorldY) of the engine.
  float X = 0;
  float Y = 0;
  float OffsetX = 0;
  float OffsetY = 0;
  float ScaleX = 1;
  float ScaleY = 1;
  // Rotation about the drawn quad's centre, degrees.
  int Angle360 = 0;
  bool MirrorX = false;
  bool MirrorY = false;
  // Drawing order: ascending Z; setting Z (even to the same value) puts the
  // sprite after every other sprite of equal Z.
  int Z() const { return fZ; }
  void SetZ(int z);

  // --- Look -------------------------------------------------------------------
  bool Visible = true;
  // Colour channels 0..255 multiplied with the picture.
  int Red = 255;
  int Green = 255;
  int Blue = 255;
  int Alpha = 255;
  TColor Color() const;
  void SetColor(TColor argb);
  // Blend effect as an integer (0 beNormal, 1 beAdd, 2 beMultiply), the form
  // saved with the sprite.
  int DrawMode = 0;
  TBlendingEffect BlendingEffect() const;
  void SetBlendingEffect(TBlendingEffect effect) { DrawMode = effect; }

  // --- Moving -------------------------------------------------------------------
  // A sprite whose DoMove does nothing until something about it changes says
  // so: the engine's Move then passes it by (the others keep their order).
  // Whatever changes what its DoMove does wakes it (SetAnim does); a sprite
  // woken during a Move pass moves from the next pass on.
  void SetStill(bool still);
  bool Still() const { return fStill; }

  // --- Life ---------------------------------------------------------------------
  // Marks the sprite for removal; the engine's Dead() frees it. A dead sprite
  // is neither moved nor drawn.
  void Dead();
  bool IsDead() const { return fDead; }
  TSpriteEngine* Engine() const { return fEngine; }

  // Screen rectangle the sprite covers when drawn (engine visible area
  // coordinates), before mirroring or rotation.
  TRectF DrawRect() const;

 private:
  friend class TSpriteEngine;
  TSpriteEngine* fEngine = nullptr;
  std::string fImageName;
  mutable TImage* fImage = nullptr;
  mutable uint32_t fImageGeneration = 0;
  int fZ = 0;
  uint64_t fOrder = 0;
  size_t fIndex = 0;  // slot in the engine's registration list
  bool fDead = false;
  bool fReleasing = false;  // being freed by the engine itself
  bool fStill = false;
  uint64_t fSeq = 0;  // registration sequence: the order Move keeps
};

enum TAnimPlayMode : uint8_t { pmForward = 0, pmBackward = 1, pmPingPong = 2 };

// A sprite that steps through AnimCount patterns from AnimStart.
// AnimPos is the pattern position (AnimStart <= AnimPos < AnimStart +
// AnimCount); every DoMove adds AnimSpeed x moveCount (forward), subtracts it
// (backward) or bounces between the ends (ping-pong), and PatternIndex
// follows trunc(AnimPos). At the end of each run (forward: past the last
// pattern; backward: before the first; ping-pong: back at the first)
// OnAnimEnd() is called; a looped animation then starts over, an unlooped
// one stops on its end pattern and clears DoAnimate.
class TAnimatedSprite : public TSprite {
 public:
  explicit TAnimatedSprite(TSpriteEngine* engine);

  int AnimStart = 0;
  int AnimCount = 0;
  float AnimSpeed = 0;
  float AnimPos = 0;
  bool AnimLooped = true;
  TAnimPlayMode AnimPlayMode = pmForward;
  bool DoAnimate = false;

  // Starts an animation: image, first pattern, pattern count, speed
  // (patterns per step), loop flag, mirroring and mode. AnimPos starts at
  // the first pattern (the last one for backward play).
  void SetAnim(const std::string& imageName, int start, int count, float speed, bool looped, bool mirrorX,
               bool doAnimate, TAnimPlayMode playMode = pmForward);

  // Advances the animation (when DoAnimate and AnimCount > 0).
  void DoMove(float moveCount) override;
  // End of an animation run. Base: nothing.
  virtual void OnAnimEnd();

 private:
  bool fPingPongBack = false;
};

class TSpriteEngine {
 public:
  TSpriteEngine(TImageList* images, TCanvas* canvas);
  // Frees every sprite still registered.
  ~TSpriteEngine();
  TSpriteEngine(const TSpriteEngine&) = delete;
  TSpriteEngine& operator=(const TSpriteEngine&) = delete;

  TImageList* Images() const { return fImages; }
  TCanvas* Canvas() const { return fCanvas; }
  void SetImages(TImageList* images) { fImages = images; }
  void SetCanvas(TCanvas* canvas) { fCanvas = canvas; }

  // Size of the drawn area in world pixels (sprites outside are culled).
  float VisibleWidth = 1024;
  float VisibleHeight = 768;
  // World point drawn at the top-left of the target.
  float WorldX = 0;
  float WorldY = 0;
  // Target pixels per world pixel: below 1 the sprites are drawn scaled down
  // (their top-left corners on whole pixels) straight into a target of the
  // window's size. Culling still works in world pixels.
  float DrawScale = 1;
  // At a DrawScale of one half, patterns drawn at their own size come from
  // their pictures' half-size copies (smooth edges, no scaling per draw). Off
  // for layers whose pieces must join without a seam (the ground's tiles).
  bool HalfCopies = true;
  // Window position on the desktop (kept for callers; not used in drawing).
  int ScreenOffsetX = 0;
  int ScreenOffsetY = 0;

  // Calls DoMove(factor) of every living sprite registered when the pass
  // starts, in registration order, still sprites excepted (sprites made
  // during the pass move from the next pass on).
  void Move(float factor);
  // Draws the living sprites in ascending Z (ties: the one whose Z was set
  // last goes last), calling DoDraw for those inside the visible area and
  // DoNotDraw for the others.
  void Draw();
  // Frees the sprites marked dead.
  void Dead();
  // Frees every sprite.
  void Clear();

  int Count() const;
  // Sprites in the order they were registered (dead ones included until
  // Dead() runs).
  TSprite* Item(int index) const;
  // Sprites drawn by the last Draw().
  int DrawnCount() const { return fDrawn; }

 private:
  friend class TSprite;
  void Register(TSprite* sprite);
  void Unregister(TSprite* sprite);
  void Compact();
  uint64_t NextOrder() { return ++fOrderCounter; }
  // The movers: every registered sprite that is not still, by fSeq.
  void AddMover(TSprite* sprite);
  void RemoveMover(TSprite* sprite);
  void CompactMovers();
  struct TMover {
    uint64_t seq;
    TSprite* sprite;  // null: removed or stilled since the last compaction
  };

  TImageList* fImages;
  TCanvas* fCanvas;
  std::vector<TSprite*> fSprites;  // registration order; null = removed mid-pass
  std::vector<TSprite*> fSorted;   // draw order cache
  bool fSortDirty = true;
  bool fHasHoles = false;
  bool fDeadPending = false;  // a sprite was marked dead since the last Dead()
  // The sprites marked dead and not freed yet (the dead pass frees them
  // without looking at every sprite), and the first empty slot of fSprites
  // (compaction starts there).
  std::vector<TSprite*> fMarked;
  size_t fFirstHole = static_cast<size_t>(-1);
  int fPassDepth = 0;
  uint64_t fOrderCounter = 0;
  int fDrawn = 0;
  std::vector<TMover> fMovers;
  std::vector<TSprite*> fWoken;  // woken during a pass, added after it
  bool fMoversHoles = false;
  uint64_t fSeqCounter = 0;
};

}  // namespace plat
