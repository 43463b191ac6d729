// Sprite engine: drawing order, culling, dead sprites, animation play modes
// and where sprites land on the target.
#include "platform/sprites.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/fixture.h"
#include "platform/images.h"

using namespace plat;
using namespace plat_test;

namespace {

// Records the engine's calls into a shared log.
struct Log {
  std::vector<int> drawn;
  std::vector<int> notDrawn;
  std::vector<int> moved;
  std::vector<int> destroyed;
};

class Probe : public TSprite {
 public:
  Probe(TSpriteEngine* engine, Log& log, int id, int z = 0) : TSprite(engine), fLog(log), fId(id) {
    SetZ(z);
    Width = 10;
    Height = 10;
  }
  ~Probe() override { fLog.destroyed.push_back(fId); }
  void DoMove(float) override { fLog.moved.push_back(fId); }
  void DoDraw() override { fLog.drawn.push_back(fId); }
  void DoNotDraw() override { fLog.notDrawn.push_back(fId); }

 private:
  Log& fLog;
  int fId;
};

TEST(SpriteEngine, DrawsInAscendingZAndARecentlySetZGoesLastAmongEquals) {
  Log log;
  TSpriteEngine engine(nullptr, nullptr);
  Probe* a = new Probe(&engine, log, 1, 5);
  new Probe(&engine, log, 2, 1);
  Probe* c = new Probe(&engine, log, 3, 5);
  new Probe(&engine, log, 4, 3);
  engine.Draw();
  EXPECT_EQ(log.drawn, (std::vector<int>{2, 4, 1, 3}));

  log.drawn.clear();
  a->SetZ(5);  // same value: now drawn over the other sprite of Z 5
  engine.Draw();
  EXPECT_EQ(log.drawn, (std::vector<int>{2, 4, 3, 1}));

  log.drawn.clear();
  c->SetZ(-7);
  engine.Draw();
  EXPECT_EQ(log.drawn, (std::vector<int>{3, 2, 4, 1}));

  log.drawn.clear();
  engine.Draw();  // nothing changed: same order again
  EXPECT_EQ(log.drawn, (std::vector<int>{3, 2, 4, 1}));
}

TEST(SpriteEngine, CullsSpritesOutsideTheVisibleAreaAndInvisibleOnes) {
  Log log;
  TSpriteEngine engine(nullptr, nullptr);
  engine.VisibleWidth = 100;
  engine.VisibleHeight = 50;
  engine.WorldX = 1000;
  engine.WorldY = 500;
  struct Place {
    float x, y;
    bool visible;
    bool drawn;
  };
  const Place places[] = {
      {1000, 500, true, true},    // top-left corner of the view
      {1095, 545, true, true},    // overlaps the bottom-right corner
      {991, 500, true, true},     // one pixel inside on the left
      {990, 500, true, false},    // touches the left edge from outside
      {1100, 500, true, false},   // just right of the view
      {1050, 550, true, false},   // just below
      {1050, 520, false, false},  // inside but hidden
  };
  for (int i = 0; i < 7; ++i) {
    Probe* p = new Probe(&engine, log, i);
    p->X = places[i].x;
    p->Y = places[i].y;
    p->Visible = places[i].visible;
  }
  engine.Draw();
  std::vector<int> drawn, culled;
  for (int i = 0; i < 7; ++i) (places[i].drawn ? drawn : culled).push_back(i);
  EXPECT_EQ(log.drawn, drawn);
  EXPECT_EQ(log.notDrawn, culled);
  EXPECT_EQ(engine.DrawnCount(), static_cast<int>(drawn.size()));
}

TEST(SpriteEngine, OffsetAndScaleCountForCulling) {
  Log log;
  TSpriteEngine engine(nullptr, nullptr);
  engine.VisibleWidth = 100;
  engine.VisibleHeight = 100;
  Probe* p = new Probe(&engine, log, 1);
  p->X = 150;
  p->OffsetX = -60;  // drawn from x = 90
  Probe* q = new Probe(&engine, log, 2);
  q->X = -25;
  q->ScaleX = 3;  // 30 wide: reaches x = 5
  engine.Draw();
  EXPECT_EQ(log.drawn, (std::vector<int>{1, 2}));
}

// A sprite that frees another one when it is freed, and one that spawns.
class Owner : public Probe {
 public:
  Owner(TSpriteEngine* engine, Log& log, int id) : Probe(engine, log, id) {}
  ~Owner() override { delete fChild; }
  TSprite* fChild = nullptr;
};

class Spawner : public Probe {
 public:
  Spawner(TSpriteEngine* engine, Log& log, int id) : Probe(engine, log, id), fLog(log) {}
  void DoMove(float f) override {
    Probe::DoMove(f);
    if (!fSpawned) new Probe(Engine(), fLog, 99);
    fSpawned = true;
  }
  Log& fLog;
  bool fSpawned = false;
};

TEST(SpriteEngine, DeadSpritesStopAndAreFreedByTheDeadPass) {
  Log log;
  TSpriteEngine engine(nullptr, nullptr);
  Probe* a = new Probe(&engine, log, 1);
  Owner* owner = new Owner(&engine, log, 2);
  owner->fChild = new Probe(&engine, log, 3);
  new Spawner(&engine, log, 4);
  a->Dead();
  owner->Dead();
  EXPECT_EQ(engine.Count(), 4);

  engine.Move(1.0f);
  EXPECT_EQ(log.moved, (std::vector<int>{3, 4})) << "dead sprites do not move; a spawned one waits a pass";
  engine.Draw();
  EXPECT_EQ(log.drawn, (std::vector<int>{3, 4, 99}));
  EXPECT_EQ(engine.Count(), 5);

  engine.Dead();
  EXPECT_EQ(log.destroyed, (std::vector<int>{1, 3, 2})) << "the owner freed its child itself";
  EXPECT_EQ(engine.Count(), 2);
  log.moved.clear();
  engine.Move(1.0f);
  EXPECT_EQ(log.moved, (std::vector<int>{4, 99}));

  // Deleting a sprite directly takes it out of the engine.
  delete engine.Item(1);
  EXPECT_EQ(engine.Count(), 1);
  engine.Clear();
  EXPECT_EQ(engine.Count(), 0);
  EXPECT_EQ(log.destroyed.size(), 5u);
}

// A sprite that stills itself after its first move, and one that wakes
// another during the pass.
class Settler : public Probe {
 public:
  using Probe::Probe;
  void DoMove(float f) override {
    Probe::DoMove(f);
    SetStill(true);
  }
};

class Waker : public Probe {
 public:
  Waker(TSpriteEngine* engine, Log& log, int id, TSprite* other) : Probe(engine, log, id), fOther(other) {}
  void DoMove(float f) override {
    Probe::DoMove(f);
    if (fOther) fOther->SetStill(false);
    fOther = nullptr;
  }
  TSprite* fOther;
};

TEST(SpriteEngine, StillSpritesArePassedByAndWokenOnesKeepTheirPlace) {
  Log log;
  TSpriteEngine engine(nullptr, nullptr);
  Probe* a = new Probe(&engine, log, 1);
  Probe* b = new Settler(&engine, log, 2);
  Probe* c = new Probe(&engine, log, 3);
  c->SetStill(true);
  new Probe(&engine, log, 4);

  engine.Move(1.0f);
  EXPECT_EQ(log.moved, (std::vector<int>{1, 2, 4})) << "a still sprite is passed by";
  log.moved.clear();
  engine.Move(1.0f);
  EXPECT_EQ(log.moved, (std::vector<int>{1, 4})) << "the settler stilled itself";

  // Woken again, they move in the order they were made.
  log.moved.clear();
  c->SetStill(false);
  b->SetStill(false);
  engine.Move(1.0f);
  EXPECT_EQ(log.moved, (std::vector<int>{1, 2, 3, 4}));

  // Woken during a pass: from the next pass on, in its place.
  log.moved.clear();
  a->SetStill(true);
  c->SetStill(true);
  new Waker(&engine, log, 5, a);
  engine.Move(1.0f);
  EXPECT_EQ(log.moved, (std::vector<int>{4, 5})) << "the sprite it woke waits a pass (the settler stilled again)";
  log.moved.clear();
  engine.Move(1.0f);
  EXPECT_EQ(log.moved, (std::vector<int>{1, 4, 5}));

  // Still or not, dead ones are freed and deleted ones leave.
  c->Dead();
  engine.Dead();
  delete a;
  log.moved.clear();
  engine.Move(1.0f);
  EXPECT_EQ(log.moved, (std::vector<int>{4, 5}));
  EXPECT_EQ(engine.Count(), 3);
  engine.Clear();
  EXPECT_EQ(engine.Count(), 0);
}

// A sprite whose end marks another one dead (a keeper leaving with its bubble).
class Marker : public Probe {
 public:
  Marker(TSpriteEngine* engine, Log& log, int id, TSprite* other) : Probe(engine, log, id), fOther(other) {}
  ~Marker() override { fOther->Dead(); }
  TSprite* fOther;
};

TEST(SpriteEngine, ASpriteMarkedWhileTheDeadPassRunsIsFreedByTheNextOne) {
  Log log;
  TSpriteEngine engine(nullptr, nullptr);
  Probe* first = new Probe(&engine, log, 1);  // already passed over when it is marked
  Marker* marker = new Marker(&engine, log, 2, first);
  new Probe(&engine, log, 3);
  engine.Dead();
  EXPECT_EQ(engine.Count(), 3) << "nothing marked: nothing freed";
  marker->Dead();
  engine.Dead();
  EXPECT_EQ(log.destroyed, (std::vector<int>{2}));
  engine.Dead();
  EXPECT_EQ(log.destroyed, (std::vector<int>{2, 1}));
  EXPECT_EQ(engine.Count(), 1);
}

TEST(SpriteEngine, TheDeadPassFreesInSlotOrderWhateverTheOrderOfMarking) {
  Log log;
  TSpriteEngine engine(nullptr, nullptr);
  Probe* p1 = new Probe(&engine, log, 1);
  Probe* p2 = new Probe(&engine, log, 2);
  Probe* p3 = new Probe(&engine, log, 3);
  Marker* marker = new Marker(&engine, log, 4, nullptr);
  Probe* ahead = new Probe(&engine, log, 5);  // marked by the marker's end: freed in the same pass
  Probe* p6 = new Probe(&engine, log, 6);
  marker->fOther = ahead;
  // Marked from last to first, one twice, one marked and then deleted directly.
  p6->Dead();
  marker->Dead();
  p3->Dead();
  p1->Dead();
  p1->Dead();
  p2->Dead();
  delete p2;
  EXPECT_EQ(log.destroyed, (std::vector<int>{2}));
  engine.Dead();
  EXPECT_EQ(log.destroyed, (std::vector<int>{2, 1, 3, 4, 5, 6}));
  EXPECT_EQ(engine.Count(), 0);
  engine.Dead();
  EXPECT_EQ(log.destroyed.size(), 6u) << "nothing is freed twice";
}

TEST(SpriteEngine, FreeingFromTheMiddleKeepsTheOthersInOrder) {
  Log log;
  TSpriteEngine engine(nullptr, nullptr);
  std::vector<TSprite*> probes;
  for (int id = 1; id <= 6; ++id) probes.push_back(new Probe(&engine, log, id));
  auto listed = [&engine] {
    std::vector<TSprite*> items;
    for (int i = 0; i < engine.Count(); ++i) items.push_back(engine.Item(i));
    return items;
  };
  probes[4]->Dead();
  engine.Dead();
  probes[1]->Dead();
  engine.Dead();
  TSprite* seventh = new Probe(&engine, log, 7);
  EXPECT_EQ(listed(), (std::vector<TSprite*>{probes[0], probes[2], probes[3], probes[5], seventh}));
  // Slots stay right: a sprite deleted directly after the compaction leaves its own slot.
  delete probes[3];
  EXPECT_EQ(listed(), (std::vector<TSprite*>{probes[0], probes[2], probes[5], seventh}));
  EXPECT_EQ(log.destroyed, (std::vector<int>{5, 2, 4}));
}

class Anim : public TAnimatedSprite {
 public:
  explicit Anim(TSpriteEngine* engine) : TAnimatedSprite(engine) {}
  void OnAnimEnd() override { ends.push_back(step); }
  int step = 0;
  std::vector<int> ends;
};

struct AnimCase {
  const char* name;
  int start, count;
  float speed;
  bool looped;
  TAnimPlayMode mode;
  std::vector<int> patterns;  // PatternIndex after each step
  std::vector<int> ends;      // steps at which OnAnimEnd ran
  bool stillAnimating;
};

const AnimCase kAnimCases[] = {
    {"forward looped", 4, 3, 0.5f, true, pmForward, {4, 5, 5, 6, 6, 4, 4, 5}, {6}, true},
    {"forward once", 4, 3, 1.0f, false, pmForward, {5, 6, 6, 6}, {3}, false},
    {"backward looped", 2, 3, 1.0f, true, pmBackward, {4, 3, 2, 4, 3, 2}, {4}, true},
    {"backward once", 2, 3, 1.0f, false, pmBackward, {4, 3, 2, 2, 2}, {4}, false},
    {"ping-pong looped", 0, 3, 1.0f, true, pmPingPong, {1, 2, 1, 0, 1, 2, 1, 0, 1}, {5, 9}, true},
    {"ping-pong once", 0, 3, 1.0f, false, pmPingPong, {1, 2, 1, 0, 0, 0}, {5}, false},
    {"single frame", 7, 1, 1.0f, true, pmForward, {7, 7, 7}, {1, 2, 3}, true},
};

class AnimationTest : public ::testing::TestWithParam<AnimCase> {};

TEST_P(AnimationTest, StepsPatternsAndReportsTheEnd) {
  const AnimCase& c = GetParam();
  TSpriteEngine engine(nullptr, nullptr);
  Anim* s = new Anim(&engine);
  s->SetAnim("walk", c.start, c.count, c.speed, c.looped, false, true, c.mode);
  std::vector<int> patterns;
  for (size_t i = 0; i < c.patterns.size(); ++i) {
    s->step = static_cast<int>(i) + 1;
    engine.Move(1.0f);
    patterns.push_back(s->PatternIndex);
  }
  EXPECT_EQ(patterns, c.patterns);
  EXPECT_EQ(s->ends, c.ends);
  EXPECT_EQ(s->DoAnimate, c.stillAnimating);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimationTest, ::testing::ValuesIn(kAnimCases), CaseName());

TEST(AnimatedSprite, MoveFactorScalesTheStepAndStoppedAnimationsStayPut) {
  TSpriteEngine engine(nullptr, nullptr);
  Anim* s = new Anim(&engine);
  s->SetAnim("x", 0, 10, 1.0f, true, false, true);
  engine.Move(2.5f);
  EXPECT_FLOAT_EQ(s->AnimPos, 2.5f);
  EXPECT_EQ(s->PatternIndex, 2);
  s->DoAnimate = false;
  engine.Move(1.0f);
  EXPECT_EQ(s->PatternIndex, 2);
  // An end handler may start another animation at once.
  struct Chain : Anim {
    using Anim::Anim;
    void OnAnimEnd() override { SetAnim("y", 20, 2, 1.0f, true, true, true); }
  };
  Chain* chain = new Chain(&engine);
  chain->SetAnim("x", 0, 1, 1.0f, false, false, true);
  engine.Move(1.0f);
  EXPECT_EQ(chain->ImageName(), "y");
  EXPECT_EQ(chain->PatternIndex, 20);
  EXPECT_TRUE(chain->MirrorX);
}

TEST(Sprite, DrawsItsPatternAtItsWorldPlaceWithColourAndMirror) {
  auto device = HeadlessDevice(32, 16);
  TImageList images(*device);
  // Two 4x2 patterns: red-left/blue-right, then green.
  TBitmap sheet = Sheet(4, 2, 2, 1, {0xFFFF0000, 0xFF00FF00});
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) sheet.SetPixel(x, y, 0xFF0000FF);
  images.AddFromBitmap("pic", sheet, 4, 2, 2);
  int target = device->AddRenderTarget(32, 16, TPixelFormat::A8R8G8B8);
  TSpriteEngine engine(&images, &device->Canvas());
  engine.WorldX = 100;
  engine.WorldY = 50;
  engine.VisibleWidth = 32;
  engine.VisibleHeight = 16;
  TSprite* plain = new TSprite(&engine);
  plain->SetImageName("pic");
  plain->X = 102;
  plain->Y = 51;
  TSprite* mirrored = new TSprite(&engine);
  mirrored->SetImageName("pic");
  mirrored->X = 110;
  mirrored->Y = 50;
  mirrored->OffsetY = 4;
  mirrored->MirrorX = true;
  TSprite* tinted = new TSprite(&engine);
  tinted->SetImageName("pic");
  tinted->PatternIndex = 1;
  tinted->X = 120;
  tinted->Y = 50;
  tinted->ScaleX = 2;
  tinted->SetColor(0xFF808080);
  TSprite* missing = new TSprite(&engine);
  missing->SetImageName("nothing");
  missing->X = 100;
  missing->Y = 60;
  EXPECT_EQ(missing->Image(), nullptr);
  EXPECT_EQ(plain->PatternWidth(), 4);
  device->RenderTo(
      target, [&] { engine.Draw(); }, 0);
  TBitmap out;
  ASSERT_TRUE(device->ReadPixels(target, out));
  EXPECT_EQ(out.Pixel(2, 1), 0xFFFF0000u);
  EXPECT_EQ(out.Pixel(5, 2), 0xFF0000FFu);
  EXPECT_EQ(out.Pixel(1, 1), 0u);
  EXPECT_EQ(out.Pixel(10, 4), 0xFF0000FFu) << "mirrored: blue on the left";
  EXPECT_EQ(out.Pixel(13, 5), 0xFFFF0000u);
  EXPECT_TRUE(ColorNear(out.Pixel(27, 1), 0xFF008000, 1)) << "scaled to 8 wide and tinted";
  EXPECT_EQ(out.Pixel(28, 1), 0u);
}

TEST(Sprite, AListMadeWhereAFreedOneStoodIsNotTakenForIt) {
  // The optional keeps its storage: the second list stands at the first's
  // address and has had as many changes, so only a generation that no list
  // repeats tells the sprite that its cached picture has gone.
  auto device = HeadlessDevice(32, 16);
  std::optional<TImageList> images;
  images.emplace(*device);
  images->AddFromBitmap("pic", Sheet(4, 2, 1, 1, {0xFFFF0000}), 4, 2, 1);
  TSpriteEngine engine(&*images, &device->Canvas());
  TSprite* sprite = new TSprite(&engine);
  sprite->SetImageName("pic");
  ASSERT_EQ(sprite->PatternWidth(), 4);
  const uint32_t first = images->Generation();
  images.reset();
  images.emplace(*device);
  images->AddFromBitmap("pic", Sheet(8, 2, 1, 1, {0xFF00FF00}), 8, 2, 1);
  EXPECT_NE(images->Generation(), first);
  EXPECT_EQ(sprite->PatternWidth(), 8);
}

}  // namespace
