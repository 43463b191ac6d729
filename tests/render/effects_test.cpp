// Floating effects: spawning, movement, fading by game time and the end of life.
#include "sim/effects.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/datetime.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/sprite_base.h"
#include "platform/bitmap.h"
#include "platform/device.h"
#include "platform/images.h"
#include "platform/sprites.h"
#include "shell/input.h"
#include "shell/render.h"
#include "shell/resources.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/zoo_object.h"
#include "world/cage_construction.h"
#include "world/new_zoo.h"
#include "world/placement.h"

namespace {

// The fixture installs a 64x64 headless device, three GUI image strips, a sprite engine and an
// effect list into the globals SpriteEngine and EffectList. The spawn functions use those globals,
// and TearDown clears them again.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(device.CreateHeadless(64, 64, error)) << error;
    images = std::make_unique<plat::TImageList>(device);
    // Frame counts must cover the patterns the tests read. For example, the money effect uses
    // pattern 18 of 36, and guest need code 2 uses 6..8 of 30.
    AddImage("gui.asvfmoney_35x35", 35, 35, 36);
    AddImage("gui.asvfneeds_visitor", 32, 32, 30);
    AddImage("gui.asvfneeds_animal", 32, 32, 10);
    engine = std::make_unique<plat::TSpriteEngine>(images.get(), nullptr);
    SpriteEngine = engine.get();
    EffectList = &list;
    // Speed 1 lets need icons spawn, the start time is fixed for the fades, and seed 7 makes
    // random choices repeat.
    ResetGameStateForStartup();
    GameState.speed = 1;
    start = EncodeDateTime(2013, 1, 1, 12, 0);
    GameState.gameTime = start;
    RandSeed(7);
  }
  void TearDown() override {
    engine.reset();
    SpriteEngine = nullptr;
    EffectList = nullptr;
  }
  // A blank bitmap of w x (h * n) is cut into n frames of w x h.
  void AddImage(const std::string& name, int w, int h, int n) {
    plat::TBitmap bmp;
    bmp.Resize(w, h * n);
    images->AddFromBitmap(name, bmp, w, h, n);
  }
  // Fading follows the game clock, so tests move time with At instead of counting moves.
  void At(int ms) { GameState.gameTime = IncMilliSecond(start, ms); }

  plat::TDevice device;
  std::unique_ptr<plat::TImageList> images;
  std::unique_ptr<plat::TSpriteEngine> engine;
  TEffectList list;
  TDateTime start = 0;
};

TEST_F(EffectsTest, MoneyRisesAndFadesOverFiveSeconds) {
  TEffect* e = SpawnMoneyEffect(100, 200);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->Visible) << "hidden until its first move";
  EXPECT_EQ(e->Z(), kEffectZ);
  EXPECT_EQ(e->PatternIndex, 18);
  EXPECT_EQ(list.Count(), 1);

  struct Step {
    int ms;
    int alpha;
  };
  // Full strength up to rounded progress 50 (t + 2.525 s), 216 at 51, then down to 0.
  for (const Step s : {Step{0, 250}, Step{2525, 250}, Step{2550, 216}, Step{3750, 110}, Step{4950, 4}}) {
    // Each step sets the clock, then makes one move, which also makes the effect visible.
    At(s.ms);
    e->DoMove(1);
    EXPECT_TRUE(e->Visible);
    EXPECT_EQ(e->Alpha, s.alpha) << "at +" << s.ms << " ms";
  }
  EXPECT_EQ(e->Y, 200 - 5 * 4) << "kind 3 rises two speeds (2 x 2 px) per step";
  EXPECT_EQ(e->X, 100);

  // At five seconds the effect is dead and leaves the effect list. The engine drops it on Dead().
  At(5000);
  e->DoMove(1);
  EXPECT_TRUE(e->IsDead());
  EXPECT_EQ(list.Count(), 0) << "an ended effect leaves the list";
  engine->Dead();
  EXPECT_EQ(engine->Count(), 0);
}

// Collected money rises from the middle of the object that earned it: the
// 35 px icon stands centred across the object, its top at the object's middle,
// with the collection wired to the effect as the game wires it.
TEST_F(EffectsTest, MoneyIconStandsCentredOnTheCollectingObject) {
  // The vendor image is one 128 x 96 frame. Its draw rectangle comes from X/Y and the negative
  // offsets.
  AddImage("objects.asvfvendor", 128, 96, 1);
  auto* vendor = new TZooObject(engine.get(), false);
  vendor->SetImageName("objects.asvfvendor");
  vendor->X = 300;
  vendor->Y = 400;
  vendor->OffsetX = -64;
  vendor->OffsetY = -20;
  vendor->properties.collectedPoints = 25;
  // CollectPoints spawns the money effect into the installed list.
  vendor->CollectPoints();
  ASSERT_EQ(list.Count(), 1);
  TEffect* money = list.GetItem(0);
  const plat::TRectF object = vendor->DrawRect();
  plat::TRectF icon = money->DrawRect();
  EXPECT_EQ(icon.w, 35);
  EXPECT_NEAR(icon.x + icon.w / 2, object.x + object.w / 2, 0.5f) << "centred across the object";
  EXPECT_EQ(icon.y, object.y + object.h / 2) << "its top at the object's middle";
  money->DoMove(1);
  icon = money->DrawRect();
  EXPECT_NEAR(icon.x + icon.w / 2, object.x + object.w / 2, 0.5f) << "rising straight up";
  // One move lifts the icon 4 px, matching the two speeds of 2 px in the first test.
  EXPECT_EQ(icon.y, object.y + object.h / 2 - 4);
}

// Need icons are placed the same way: the caller's point is the icon's corner.
TEST_F(EffectsTest, SpawnPointIsTheIconsTopLeft) {
  // All three spawns at (40, 50) must draw with their top-left corner at exactly that point.
  for (TEffect* e :
       {SpawnGuestNeedEffect(2, 40, 50), SpawnAnimalNeedEffect(3, 40, 50), SpawnMoneyEffect(40, 50)}) {
    ASSERT_NE(e, nullptr);
    const plat::TRectF r = e->DrawRect();
    EXPECT_EQ(r.x, 40) << e->ImageName();
    EXPECT_EQ(r.y, 50) << e->ImageName();
  }
}

// Need icons spawn at speeds 1 and 5 but not at 50. The money effect spawns at every speed tried.
TEST_F(EffectsTest, NeedIconsOnlyAtLowSpeed) {
  struct Case {
    int speed;
    bool needs;
  };
  for (const Case c : {Case{1, true}, Case{5, true}, Case{50, false}}) {
    GameState.speed = static_cast<uint8_t>(c.speed);
    EXPECT_EQ(SpawnGuestNeedEffect(2, 0, 0) != nullptr, c.needs) << "speed " << c.speed;
    EXPECT_EQ(SpawnAnimalNeedEffect(3, 0, 0) != nullptr, c.needs) << "speed " << c.speed;
    EXPECT_NE(SpawnMoneyEffect(0, 0), nullptr) << "money always shows";
  }
}

// Guest need code 2 animates frames 6..8, which is code x 3 as start with three frames.
TEST_F(EffectsTest, GuestNeedIconAnimatesThreeFramesOfItsCode) {
  TEffect* e = SpawnGuestNeedEffect(2, 10, 10);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->PatternIndex, 6);
  EXPECT_EQ(e->AnimStart, 6);
  EXPECT_EQ(e->AnimCount, 3);
  for (int i = 0; i < 20; ++i) e->DoMove(1);
  EXPECT_GE(e->PatternIndex, 6);
  EXPECT_LE(e->PatternIndex, 8);
  // The icon starts at y 10 and moves 0.5 px per step, so 20 steps bring it to 0. Its alpha stays
  // 220 throughout.
  EXPECT_EQ(e->Y, 0) << "0.5 px a step for 20 steps";
  EXPECT_EQ(e->Alpha, 220);
}

// A following effect keeps its offset (5, -20) from the target. With the target moved to (80, 60)
// it lands at (85, 40).
TEST_F(EffectsTest, FollowingEffects) {
  plat::TSprite target(engine.get());
  target.X = 50;
  target.Y = 60;
  TEffect* follow = SpawnEffect("gui.asvfneeds_animal", 0, kEffectFollow, &target, false, plat::pmForward, 0,
                                0, plat::beNormal, IncSecond(start, 30), 1, 5, -20);
  TEffect* alone = SpawnEffect("gui.asvfneeds_animal", 0, kEffectFollow, nullptr, false, plat::pmForward, 0,
                               0, plat::beNormal, IncSecond(start, 30), 1, 5, -20);
  target.X = 80;
  follow->DoMove(1);
  alone->DoMove(1);
  EXPECT_EQ(follow->X, 85);
  EXPECT_EQ(follow->Y, 40);
  EXPECT_EQ(alone->X, 5) << "with nothing to follow it stays where it was spawned";
  EXPECT_EQ(alone->Y, -20);
  // ForgetFollowed clears the pointer, so the effect no longer refers to the target sprite.
  list.ForgetFollowed(&target);
  EXPECT_EQ(follow->followSprite, nullptr);
}

// At speed 2 the sideways drift may change direction, but each step moves exactly 1 px.
TEST_F(EffectsTest, WobbleDriftsHalfASpeedSideways) {
  TEffect* e = SpawnEffect("gui.asvfneeds_animal", 0, kEffectWobble, nullptr, false, plat::pmForward, 0, 0,
                           plat::beNormal, IncSecond(start, 30), 2, 0, 0);
  for (int i = 0; i < 10; ++i) {
    const float before = e->curX;
    e->DoMove(1);
    EXPECT_EQ(std::abs(e->curX - before), 1.0f);
  }
  EXPECT_EQ(e->curY, -20);
}

// The clock stays at 4000 ms. Fifty more moves leave the alpha unchanged and the effect alive,
// because the fade reads game time, not moves.
TEST_F(EffectsTest, PausedClockFreezesTheFade) {
  TEffect* e = SpawnMoneyEffect(0, 0);
  At(4000);
  e->DoMove(1);
  const int a = e->Alpha;
  for (int i = 0; i < 50; ++i) e->DoMove(1);
  EXPECT_EQ(e->Alpha, a);
  EXPECT_FALSE(e->IsDead());
}

}  // namespace
