// The map grid, its layout and ground pictures, and the sprite base classes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/random.h"
#include "core/sprite_base.h"
#include "platform/bitmap.h"
#include "platform/device.h"
#include "platform/images.h"
#include "platform/sprites.h"
#include "world/map_layout.h"

namespace {

// Gives a test a fresh game state and a size by size map that is freed when the guard leaves
// scope.
struct MapGuard {
  explicit MapGuard(int size) {
    GameState = TGameState{};
    GameState.mapMaxX = GameState.mapMaxY = size - 1;
    SizeMap(size - 1, size - 1);
  }
  ~MapGuard() { FreeMap(); }
};

}  // namespace

TEST(MapCells, CentresAndGroundPositions) {
  struct Case {
    int x, y, cx, cy, gx, gy;
  } cases[] = {
      {0, 0, 64, 32, 0, 0},          {150, 0, 9664, 4832, 9600, 4800}, {0, 150, -9536, 4832, -9600, 4800},
      {150, 150, 64, 9632, 0, 9600}, {3, 1, 192, 160, 128, 128},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TileCentreWorldX(c.x, c.y), c.cx) << c.x << "," << c.y;
    EXPECT_EQ(TileCentreWorldY(c.x, c.y), c.cy) << c.x << "," << c.y;
    EXPECT_EQ(GroundSpriteX(c.x, c.y), c.gx);
    EXPECT_EQ(GroundSpriteY(c.x, c.y), c.gy);
    // The ground sprite (128 x 64) has the cell centre in its middle.
    EXPECT_EQ(c.gx + 64, c.cx);
    EXPECT_EQ(c.gy + 32, c.cy);
  }
}

TEST(MapCells, ClearedCellsHoldTheirCentreAndDefaults) {
  MapGuard map(151);
  // A fixed seed makes the ground patterns that ClearMap picks repeatable.
  RandSeed(7);
  ClearMap();
  EXPECT_TRUE(BackgroundDirty);
  // With the view at 0, 0, the stored cell centres are passed straight to ScreenToCell.
  ViewX = ViewY = 0;
  for (int x = 0; x <= 150; ++x)
    for (int y = 0; y <= 150; ++y) {
      const TMapProperties& p = ZooMap[x][y].properties;
      // Each cleared cell stores its centre from the same formula as TileCentreWorldX and
      // TileCentreWorldY.
      ASSERT_EQ(p.X, 64 * x - 64 * y + 64);
      ASSERT_EQ(p.Y, 32 * (x + y + 1));
      // The inverse finds the same cell again.
      const TCell c = ScreenToCell(p.X, p.Y);
      ASSERT_EQ(c.x, x);
      ASSERT_EQ(c.y, y);
    }
  const TMapProperties& p = ZooMap[5][6].properties;
  EXPECT_EQ(p.SoilType(), "");
  EXPECT_EQ(p.soilProp, kSoilOutside);
  EXPECT_FALSE(p.occupied);
  EXPECT_EQ(p.cageID, -1);
  EXPECT_EQ(p.selectedCage, 0);
  for (int v : p.resInteger) EXPECT_EQ(v, -1);
  for (float v : p.resSingle) EXPECT_EQ(v, -1.0f);
  for (int v : p.resByte) EXPECT_EQ(v, 0);
  EXPECT_EQ(ZooMap[5][6].MapObject, nullptr);
}

TEST(MapLayout, BorderLinesTakeTheBorderGrass) {
  struct Case {
    int x, y;
    bool border;
  } cases[] = {
      {10, 11, true},   {10, 139, true}, {140, 11, true},  {140, 139, true},  {11, 10, true},
      {139, 140, true}, {10, 10, false}, {10, 140, false}, {140, 140, false}, {10, 9 + 1, false},
      {9, 50, false},   {11, 50, false}, {50, 50, false},  {50, 140, true},   {0, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBorderLineCell(c.x, c.y, 150, 150), c.border) << c.x << "," << c.y;

  MapGuard map(151);
  RandSeed(99);
  ClearMap();
  // Counts how often each of the 36 ground patterns is picked: 32..35 only on the border line and
  // 0..31 everywhere else.
  int seen[36] = {};
  for (int x = 0; x <= 150; ++x)
    for (int y = 0; y <= 150; ++y) {
      const int n = ZooMap[x][y].properties.soilNum;
      ++seen[n];
      if (IsBorderLineCell(x, y, 150, 150))
        ASSERT_TRUE(n >= 32 && n <= 35) << x << "," << y;
      else
        ASSERT_LT(n, 32) << x << "," << y;
    }
  // With seed 99 on a 151 by 151 map, every pattern shows up at least once.
  for (int n = 0; n < 36; ++n) EXPECT_GT(seen[n], 0) << "pattern " << n << " never picked";
}

TEST(MapLayout, GroundPictureRule) {
  MapGuard map(151);
  // The name repeats the soil twice around ".asvf", so the empty soil leaves both places blank.
  EXPECT_EQ(GroundImageName(""), "habitat_.asvf_soil_128x64");
  EXPECT_EQ(GroundImageName("Africa"), "habitat_Africa.asvfAfrica_soil_128x64");
  RandSeed(3);
  for (int i = 0; i < 200; ++i) {
    // (10, 50) is on the border line, but with a soil given, all 200 draws stay in 0..15 instead
    // of 32..35.
    const TGroundPicture g = PickGroundPicture("zoo", 10, 50);  // soil overrides the border line
    ASSERT_LT(g.pattern, 16);
    ASSERT_GE(g.pattern, 0);
  }
}

TEST(MapLayout, GroundSpritesInTheGroundEngine) {
  plat::TDevice device;
  plat::TImageList images(device);
  plat::TBitmap bmp;
  // One column of 36 ground pictures of 128 by 64, registered under the empty-soil name.
  bmp.Resize(128, 64 * 36);
  images.AddFromBitmap(GroundImageName(""), bmp, 128, 64, 36);
  plat::TSpriteEngine ground(&images, nullptr);
  // ClearMap creates one ground sprite per cell only through this global engine.
  GroundEngine = &ground;
  {
    // The inner scope frees the map before the engine's sprites are cleared and the global
    // detached.
    MapGuard map(21);
    ClearMap();
    EXPECT_EQ(ground.Count(), 21 * 21);
    const TBaseSprite* s = MapGround[3][5].ground;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ImageName(), GroundImageName(""));
    EXPECT_EQ(s->PatternIndex, ZooMap[3][5].properties.soilNum);
    EXPECT_EQ(s->X, GroundSpriteX(3, 5));
    EXPECT_EQ(s->Y, GroundSpriteY(3, 5));
    // Ground sprites sit at depth 1.
    EXPECT_EQ(s->Z(), 1);
    EXPECT_EQ(s->Width, 128);
    EXPECT_EQ(s->Height, 64);
    // A soil change picks a new picture for the sprite as well.
    ZooMap[3][5].properties.SetSoilType("Asia");
    // Only this call moves the sprite to the new soil's image and to a pattern from 0..15, and it
    // keeps soilNum in step with the sprite.
    ApplyGroundPicture(3, 5);
    EXPECT_EQ(s->ImageName(), GroundImageName("Asia"));
    EXPECT_LT(s->PatternIndex, 16);
    EXPECT_EQ(s->PatternIndex, ZooMap[3][5].properties.soilNum);
  }
  ground.Clear();
  GroundEngine = nullptr;
}

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    images = std::make_unique<plat::TImageList>(device);
    plat::TBitmap bmp;
    // Four pictures of 40 by 30 under the name "pic".
    bmp.Resize(40, 30 * 4);
    images->AddFromBitmap("pic", bmp, 40, 30, 4);
    engine = std::make_unique<plat::TSpriteEngine>(images.get(), nullptr);
  }
  plat::TDevice device;
  std::unique_ptr<plat::TImageList> images;
  std::unique_ptr<plat::TSpriteEngine> engine;
};

TEST_F(SpriteTest, VisibilityPercent) {
  struct Case {
    float zoom;
    float fx, fy;  // sprite position as a fraction of the view
    int percent;
  } cases[] = {
      {1.0f, 0.5f, 0.5f, 100},   {0.5f, 0.5f, 0.5f, 100},  {0.75f, 0.5f, 0.5f, 100}, {1.0f, 0.0f, 0.5f, 50},
      {0.5f, 0.0f, 0.5f, 50},    {1.0f, 1.0f, 0.5f, 50},   {1.0f, 0.5f, 0.0f, 50},   {1.0f, 0.0f, 0.0f, 0},
      {1.0f, 0.25f, 0.75f, 100}, {1.0f, 0.125f, 0.5f, 75}, {1.0f, -0.5f, 0.5f, 0},
  };
  for (const auto& c : cases) {
    // The view spans 1024 by 768 screen pixels, so a zoom below 1 widens the world area it covers.
    engine->VisibleWidth = 1024 / c.zoom;
    engine->VisibleHeight = 768 / c.zoom;
    engine->WorldX = 500;
    engine->WorldY = -200;
    auto* s = new TBaseSprite(engine.get());
    s->X = engine->WorldX + c.fx * engine->VisibleWidth;
    s->Y = engine->WorldY + c.fy * engine->VisibleHeight;
    s->SetOnScreen(true);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->VisibilityPercent, c.percent) << c.zoom << " " << c.fx << "," << c.fy;
    delete s;
  }
}

TEST_F(SpriteTest, NotVisibleScoresZero) {
  auto* s = new TBaseSprite(engine.get());
  s->X = 512;
  s->Y = 384;
  // A sprite that has never been drawn is not visible and scores 0.
  EXPECT_FALSE(s->isVisible()) << "never drawn";
  EXPECT_EQ(s->VisibilityPercent, 0);
  s->SetOnScreen(true);
  // Clearing Visible hides the sprite even while it is on screen, and setting it again brings back
  // a score of 100.
  s->Visible = false;
  EXPECT_FALSE(s->isVisible());
  s->Visible = true;
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(s->VisibilityPercent, 100);
  // A sprite without an engine is never visible, even when marked on screen.
  TBaseSprite loose(nullptr);
  loose.SetOnScreen(true);
  EXPECT_FALSE(loose.isVisible()) << "no engine";
  delete s;
}

TEST_F(SpriteTest, VisibilityHandlerHearsChangesOnly) {
  auto* s = new TBaseSpriteAnimated(engine.get());
  s->X = 512;
  s->Y = 384;
  // Culled passes before a handler exists leave the state "changed", so the
  // handler assigned later hears the current state at once.
  s->DoNotDraw();
  std::vector<bool> heard;
  s->Visibility = [&](auto*, bool v) { heard.push_back(v); };
  // The handler now hears false for the hidden state, then true on the first draw; the second draw
  // changes nothing and adds nothing.
  s->DoNotDraw();
  s->DoDraw();  // no canvas: nothing is painted, the sprite counts as drawn
  s->DoDraw();
  EXPECT_EQ(s->VisibilityPercent, 100);
  // Hiding the sprite and then skipping it adds one more false between these two passes.
  s->Visible = false;
  s->DoDraw();
  s->DoNotDraw();
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
  delete s;
}

TEST(CalcWalking, Directions) {
  struct Case {
    const char* what;
    float nx, ny;  // target relative to (100, 100)
    int rot;
    float mx, my;
  } cases[] = {
      {"below", 0, 50, 180, 0, 2.5f},
      {"right", 50, 0, 90, 2.5f, 0},
      {"above", 0, -50, 360, 0, -2.5f},
      {"left", -50, 0, 270, -2.5f, 0},
      // 3-4-5 triangles keep the angles away from whole degrees.
      {"down-right", 40, 30, 126, 2.0f, 1.5f},
      {"down-left", -40, 30, 233, -2.0f, 1.5f},
      {"up-left", -40, -30, 306, -2.0f, -1.5f},
      {"up-right", 40, -30, 413, 2.0f, -1.5f},
  };
  for (const auto& c : cases) {
    // Start values that differ from every expected result, so the checks show the call wrote them.
    float mx = 99, my = 99;
    int rot = -1;
    TBaseSpriteAnimated::CalcWalking(100, 100, 100 + c.nx, 100 + c.ny, mx, my, rot, 10);
    EXPECT_EQ(rot, c.rot) << c.what;
    EXPECT_NEAR(mx, c.mx, 1e-3) << c.what;
    EXPECT_NEAR(my, c.my, 1e-3) << c.what;
  }
  // Standing on the target: nothing to steer, for both variants.
  float mx = 7, my = 8;
  int rot = 9;
  TBaseSpriteAnimated::CalcWalking(5, 5, 5, 5, mx, my, rot, 10);
  TBaseSprite::CalcWalking(5, 5, 5, 5, mx, my, rot, 10);
  EXPECT_EQ(mx, 7);
  EXPECT_EQ(my, 8);
  EXPECT_EQ(rot, 9);
}

TEST_F(SpriteTest, StillSpriteStreamRoundTrip) {
  auto* s = new TBaseSprite(engine.get());
  s->SetImageName("pic");
  s->PatternIndex = 3;
  s->Angle360 = 45;
  s->X = 12.25f;
  s->Y = -7.5f;
  s->SetZ(321);
  s->ScaleX = 0.5f;
  s->ScaleY = 2.0f;
  s->Visible = false;
  s->Red = 10;
  s->Green = 20;
  s->Blue = 30;
  s->Alpha = 40;
  s->MirrorX = true;
  s->OffsetX = -3;
  s->OffsetY = 4.5f;
  s->DrawMode = 2;
  // The record is appended after the byte already there, and reading starts at pos 1 to match.
  std::vector<uint8_t> bytes = {0xAA};  // something before the record
  // A successful write returns 1.
  EXPECT_EQ(s->ToStream(bytes), 1);
  ASSERT_EQ(bytes.size(), 1 + kBaseSpriteStreamSize);
  EXPECT_EQ(bytes[1], 3);  // ShortString length of "pic"
  EXPECT_EQ(TBaseSprite::ItemSize(), 311);

  auto* t = new TBaseSprite(engine.get());
  size_t pos = 1;
  EXPECT_EQ(t->FromStream(bytes, pos), 1);
  EXPECT_EQ(pos, bytes.size());
  EXPECT_EQ(t->ImageName(), "pic");
  EXPECT_EQ(t->PatternIndex, 3);
  EXPECT_EQ(t->Angle360, 45);
  EXPECT_EQ(t->X, 12.25f);
  EXPECT_EQ(t->Y, -7.5f);
  EXPECT_EQ(t->Z(), 321);
  EXPECT_EQ(t->ScaleX, 0.5f);
  EXPECT_EQ(t->ScaleY, 2.0f);
  EXPECT_FALSE(t->Visible);
  EXPECT_EQ(t->Red, 10);
  EXPECT_EQ(t->Green, 20);
  EXPECT_EQ(t->Blue, 30);
  EXPECT_EQ(t->Alpha, 40);
  EXPECT_TRUE(t->MirrorX);
  EXPECT_FALSE(t->MirrorY);
  EXPECT_EQ(t->OffsetX, -3);
  EXPECT_EQ(t->OffsetY, 4.5f);
  EXPECT_EQ(t->DrawMode, 2);
  // Width and Height are not in the checked fields; they come from the "pic" image once the name
  // is read back.
  EXPECT_EQ(t->Width, 40);
  EXPECT_EQ(t->Height, 30);

  // A cut record is refused and changes nothing.
  auto* u = new TBaseSprite(engine.get());
  bytes.pop_back();
  pos = 1;
  // One byte short returns 0, leaves pos at 1 and leaves the sprite without an image.
  EXPECT_EQ(u->FromStream(bytes, pos), 0);
  EXPECT_EQ(pos, 1u);
  EXPECT_EQ(u->ImageName(), "");
  // s, t and u are not deleted one by one here; clearing the engine is the last step.
  engine->Clear();
}

TEST_F(SpriteTest, AnimatedSpriteStreamRoundTrip) {
  auto* s = new TBaseSpriteAnimated(engine.get());
  s->SetImageName("pic");
  s->X = 1;
  s->Y = 2;
  s->AnimCount = 4;
  s->AnimStart = 1;
  s->AnimPos = 2.5f;
  s->AnimSpeed = 0.25f;
  s->AnimLooped = false;
  s->AnimPlayMode = plat::pmPingPong;
  s->DoAnimate = true;
  s->OffsetX = 8;
  s->DrawMode = 1;
  std::vector<uint8_t> bytes;
  s->ToStream(bytes);
  // An animated record has its own fixed size, which ToStream fills exactly when bytes starts
  // empty.
  ASSERT_EQ(bytes.size(), kBaseSpriteAnimatedStreamSize);

  auto* t = new TBaseSpriteAnimated(engine.get());
  size_t pos = 0;
  EXPECT_EQ(t->FromStream(bytes, pos), 1);
  EXPECT_EQ(pos, kBaseSpriteAnimatedStreamSize);
  EXPECT_EQ(t->AnimCount, 4);
  EXPECT_EQ(t->AnimStart, 1);
  EXPECT_EQ(t->AnimPos, 2.5f);
  EXPECT_EQ(t->AnimSpeed, 0.25f);
  EXPECT_FALSE(t->AnimLooped);
  EXPECT_EQ(t->AnimPlayMode, plat::pmPingPong);
  EXPECT_TRUE(t->DoAnimate);
  EXPECT_EQ(t->OffsetX, 8);
  EXPECT_EQ(t->DrawMode, 1);
  EXPECT_EQ(t->Width, 40);

  // An unknown play mode byte is read as forward.
  bytes[kBaseSpriteAnimatedStreamSize - 12 - 2] = 9;
  pos = 0;
  EXPECT_EQ(t->FromStream(bytes, pos), 1);
  EXPECT_EQ(t->AnimPlayMode, plat::pmForward);
  engine->Clear();
}
