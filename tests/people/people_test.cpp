// The people base: the routing step along the pathways, walking from cell to
// cell, the direction and pictures, the action timer, the record and the
// stream of a person and of a list of people.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/helpers.h"
#include "core/rounding.h"
#include "people/people_fixture.h"

namespace testzoo {
namespace {

// Tests the people base on the fixture's small zoo. NextPathCell is checked against hand-laid path
// layouts. People made by Person are stepped with DoMove to check walking, turning back at a
// path's end, leaving at a dead end, direction pictures and draw order. Further tests cover
// linking a type by name, the id counter and reserved fields, and the action timer read from
// GameplayParams. Streams must round-trip byte for byte for one person and for a TPeopleListOf,
// and short or broken bytes must leave the target as it was.
class PeopleTest : public PeopleFixture {};

// --- Routing ----------------------------------------------------------------------------------

struct TRouteCase {
  const char* name;
  std::vector<std::pair<int, int>> paths;
  int x, y, prevX, prevY;
  // The expected return of NextPathCell; a case expecting false may still expect a cell, as the
  // gate case does with the way back (12, 12).
  bool onward;
  std::set<std::pair<int, int>> next;  // every answer that may come
  // Cells given a bench object instead of a path; empty by default, so most cases leave it out.
  std::vector<std::pair<int, int>> benches = {};
};

TEST_F(PeopleTest, NextPathCell) {
  const TRouteCase cases[] = {
      {"straight on", {{12, 12}, {13, 12}, {14, 12}}, 13, 12, 12, 12, true, {{14, 12}}},
      {"round a corner", {{12, 12}, {13, 12}, {13, 13}}, 13, 12, 12, 12, true, {{13, 13}}},
      {"a junction offers every way but the one it came",
       {{13, 11}, {12, 12}, {13, 12}, {14, 12}, {13, 13}},
       13,
       12,
       12,
       12,
       true,
       {{13, 11}, {14, 12}, {13, 13}}},
      {"a dead end turns back onto the path", {{12, 12}, {13, 12}}, 13, 12, 12, 12, true, {{12, 12}}},
      {"a dead end at the gate (no path behind) ends the walk",
       {{13, 12}},
       13,
       12,
       12,
       12,
       false,
       {{12, 12}}},
      {"nowhere to come from and nowhere to go", {{13, 12}}, 13, 12, -1, -1, false, {{-1, -1}}},
      {"from nowhere onto the only path", {{13, 12}, {13, 13}}, 13, 12, -1, -1, true, {{13, 13}}},
      {"the map's edge is no way", {{0, 5}, {1, 5}}, 0, 5, 1, 5, true, {{1, 5}}},
      {"other objects are no path", {{13, 12}}, 13, 12, 12, 12, false, {{12, 12}}, {{12, 12}, {14, 12}}},
  };
  for (const TRouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every map cell loses its object before each case, so paths laid by an earlier case cannot
    // join this case's layout.
    for (auto& column : ZooMap)
      for (TMap& cell : column) cell.ZooObject = nullptr;
    Paths(c.paths);
    for (auto [x, y] : c.benches) Anchor(x, y, kBench);
    std::set<std::pair<int, int>> seen;
    // The answer may vary from call to call; 60 calls make it very likely that each of a
    // junction's three ways shows up, and the set comparison then also proves no other cell ever
    // came back.
    for (int i = 0; i < 60; ++i) {
      // -7 is an answer no case expects, so a call that leaves nx or ny unwritten shows up in seen
      // and fails the comparison.
      int nx = -7, ny = -7;
      EXPECT_EQ(NextPathCell(c.x, c.y, c.prevX, c.prevY, nx, ny), c.onward);
      seen.insert({nx, ny});
    }
    EXPECT_EQ(seen, c.next);
  }
}

// --- Walking --------------------------------------------------------------------------------------

TEST_F(PeopleTest, WalksFromCellToCellAndKeepsToOneSideOfThePath) {
  Paths({{12, 12}, {13, 12}, {14, 12}, {15, 12}});
  TPeople* p = Person(12, 12, 11, 12);
  const TPeopleProperties& q = p->properties;

  // Standing on its destination it takes the next cell at once.
  p->DoMove(1.0f);
  EXPECT_EQ(q.PrevMapX, 12);
  EXPECT_EQ(q.DestMapX, 13);
  EXPECT_EQ(q.DestMapY, 12);
  EXPECT_EQ(q.AnimDir, 2);  // down-right
  // Walking down-right the side offset lies wholly in posModY, 5 to 7 pixels to one side of the
  // cell's centre line.
  EXPECT_EQ(q.posModX, 0);
  EXPECT_GE(q.posModY, 5);
  EXPECT_LE(q.posModY, 7);

  // Every step brings it a quarter of its walk speed nearer.
  float before = PointDistance(q.curX, q.curY, p->DestX(), p->DestY());
  p->DoMove(1.0f);
  float after = PointDistance(q.curX, q.curY, p->DestX(), p->DestY());
  // kWalkSpeed 2 at a step of 1.0 closes 0.5 pixel of the distance.
  EXPECT_NEAR(before - after, kWalkSpeed / 4, 0.01f);
  EXPECT_EQ(p->X, q.curX);
  EXPECT_EQ(p->Y, q.curY);
  // 115 is the same addition the direction table below gives direction 2 (down-right).
  EXPECT_EQ(p->Z(), RoundHalfEven(p->Y - kPeopleH / 4.0f) + 115);

  // A cell is about 72 pixels, arriving counts from 4 pixels off: some 135
  // steps later it is on its way to the third cell, and at the end of the
  // path it turns back.
  int steps = 0;
  while (q.DestMapX != 14 && steps < 300) {
    p->DoMove(1.0f);
    ++steps;
  }
  // The bounds leave ten steps of slack either way around the expected count.
  EXPECT_GT(steps, 125);
  EXPECT_LT(steps, 145);
  // Stops once the person has reached (15, 12) and set out for (14, 12) again, i.e. has turned
  // back; the 1000-step assertion ends the loop if it never turns.
  while (q.DestMapX != 14 || q.PrevMapX != 15) {
    p->DoMove(1.0f);
    ASSERT_LT(++steps, 1000);
  }
  EXPECT_EQ(q.AnimDir, 4);  // up-left, back the way it came
  // The side goes by the step just finished (down-right) ...
  EXPECT_GE(q.posModY, 5);
  EXPECT_LE(q.posModY, 7);
  // ... and after a step up-left it is the other one.
  while (q.DestMapX != 13) {
    p->DoMove(1.0f);
    ASSERT_LT(++steps, 1000);
  }
  // After the step up-left the offset is negative, the mirror of the 5 to 7 seen walking
  // down-right.
  EXPECT_LE(q.posModY, -5);
  EXPECT_GE(q.posModY, -7);
  EXPECT_FALSE(p->Removed());
}

TEST_F(PeopleTest, LeavesAtADeadEndWithoutAPathBehind) {
  // One path cell with nothing at (11, 12) behind it: the routing table's "dead end at the gate",
  // so the first step removes the person.
  Paths({{12, 12}});
  TPeople* p = Person(12, 12, 11, 12);
  p->DoMove(1.0f);
  EXPECT_TRUE(p->Removed());
  EXPECT_FALSE(p->Visible);
  EXPECT_TRUE(p->IsDead());
  // Removed, it no longer moves.
  const float x = p->properties.curX;
  p->DoMove(1.0f);
  EXPECT_EQ(p->properties.curX, x);
}

TEST_F(PeopleTest, StandingAndHiddenPeopleDoNotWalk) {
  Paths({{12, 12}, {13, 12}});
  // Animation 1 is the fixture's stand animation, whose walk speed is 0.
  TPeople* standing = Person(12, 12, 11, 12, 1);
  TPeople* hidden = Person(12, 12, 11, 12);
  hidden->Visible = false;
  for (TPeople* p : {standing, hidden}) {
    const TPeopleProperties before = p->properties;
    p->DoMove(1.0f);
    EXPECT_EQ(p->properties.DestMapX, before.DestMapX);
    EXPECT_EQ(p->properties.curX, before.curX);
    EXPECT_EQ(p->properties.curY, before.curY);
  }
  // The standing one plays its animation: it has ended after one run of
  // four frames at half a frame a step.
  EXPECT_FALSE(standing->StandingAnimEnded());
  // 2 * kStandCount = 8 steps: four frames at 0.5 frame a step.
  for (int i = 0; i < 2 * kStandCount; ++i) standing->DoMove(1.0f);
  EXPECT_TRUE(standing->StandingAnimEnded());
  // A new animation starts a new run.
  standing->properties.targetAnim = 9;
  standing->SetAnimType(false);
  EXPECT_FALSE(standing->StandingAnimEnded());
}

// --- Direction and pictures ---------------------------------------------------------------------

TEST_F(PeopleTest, DirectionChoosesPictureAndMirror) {
  struct TCase {
    int dx, dy;
    int dir;
    const char* image;
    bool mirror;
    int z;  // added to round(Y - height / 4)
  };
  // Two pictures serve four directions: _u for up-right and up-left, _d for down-right and
  // down-left, told apart by MirrorX.
  const TCase cases[] = {
      {0, -1, 1, "people.asvfwalker_u", true, 110},
      {1, 0, 2, "people.asvfwalker_d", true, 115},
      {0, 1, 3, "people.asvfwalker_d", false, 125},
      {-1, 0, 4, "people.asvfwalker_u", false, 125},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.dir);
    // Person places it at (20 + dx, 20 + dy) coming from (20, 20), so its direction comes from
    // that one step.
    TPeople* p = Person(20 + c.dx, 20 + c.dy, 20, 20);
    EXPECT_EQ(p->properties.AnimDir, c.dir);
    EXPECT_EQ(p->ImageName(), c.image);
    EXPECT_EQ(p->MirrorX, c.mirror);
    EXPECT_EQ(p->AnimStart, kWalkStart);
    EXPECT_EQ(p->AnimCount, kWalkCount);
    EXPECT_EQ(p->PatternIndex, kWalkStart);
    EXPECT_EQ(p->properties.AnimCur, 3);
    EXPECT_EQ(p->Z(), RoundHalfEven(p->Y - kPeopleH / 4.0f) + c.z);
  }
  // Not yet facing anywhere: up-right, and drawn as the first to come.
  TPeople* fresh = new TPeople(SpriteEngine, true);
  fresh->SetType(kWalkerType, 0);
  fresh->PlaceSprite();
  // A person with no direction yet gets 120, between the 115 of down-right and the 125 of
  // down-left and up-left.
  EXPECT_EQ(fresh->Z(), RoundHalfEven(fresh->Y - kPeopleH / 4.0f) + 120);
  fresh->properties.targetAnim = 1;
  fresh->SetAnimType(false);
  EXPECT_EQ(fresh->properties.AnimDir, 1);
  EXPECT_EQ(fresh->ImageName(), "people.asvfwalker_u");
}

TEST_F(PeopleTest, AnimationIsRebuiltOnlyWhenSomethingChanged) {
  TPeople* p = Person(21, 20, 20, 20);
  // Three animation steps move AnimPos past kWalkStart, so a rebuild would show as a reset to it.
  for (int i = 0; i < 3; ++i) static_cast<plat::TAnimatedSprite*>(p)->DoMove(1.0f);
  const float pos = p->AnimPos;
  ASSERT_GT(pos, kWalkStart);
  p->SetAnimType(false);  // same direction, same animation
  EXPECT_EQ(p->AnimPos, pos);
  p->SetAnimType(true);  // asked for
  EXPECT_EQ(p->AnimPos, kWalkStart);
  p->properties.targetAnim = 10;  // another animation
  p->SetAnimType(false);
  EXPECT_EQ(p->AnimStart, kFeedStart);
  EXPECT_EQ(p->properties.AnimCur, 10);
}

TEST_F(PeopleTest, TypeGivesNamePicturesAndFeetOffset) {
  TPeople square(SpriteEngine, true), wide(SpriteEngine, true);
  // The second argument becomes the starting PatternIndex, checked as 2 below.
  ASSERT_TRUE(square.SetType(kWalkerType, 2));
  EXPECT_EQ(square.properties.UniqueName.Get(), "Walker");
  EXPECT_EQ(square.properties.MediaFileName.Get(), "people.asvf");
  EXPECT_EQ(square.ImageName(), "people.asvfwalker_d");
  EXPECT_EQ(square.PatternIndex, 2);
  // The feet stand three quarters down a square picture.
  EXPECT_EQ(square.OffsetX, -kPeopleW / 2);
  EXPECT_EQ(square.OffsetY, -kPeopleH / 2 - kPeopleH / 4);
  ASSERT_TRUE(wide.SetType(kWideType, 0));
  // The wide picture is 80 by 64; its offsets are half of each side, with no extra quarter down as
  // for the square picture.
  EXPECT_EQ(wide.OffsetX, -40);
  EXPECT_EQ(wide.OffsetY, -32);
  const TPeopleProperties before = wide.properties;
  // 7 and -1 lie outside the three fixture types; a failed SetType must leave properties byte for
  // byte unchanged.
  EXPECT_FALSE(wide.SetType(7, 0));
  EXPECT_FALSE(wide.SetType(-1, 0));
  EXPECT_EQ(std::memcmp(&before, &wide.properties, sizeof before), 0);
}

TEST_F(PeopleTest, TypesByKindAndName) {
  // Type indices of one kind, in the order of PeopleDefs.
  EXPECT_EQ(PeopleTypes(ctGuest), (std::vector<int>{kWalkerType, kWideType}));
  EXPECT_EQ(PeopleTypes(ctKeeper), (std::vector<int>{kWorkerType}));
  EXPECT_TRUE(PeopleTypes(ctWorker).empty());
  EXPECT_EQ(FindPeopleType("Worker"), kWorkerType);
  EXPECT_EQ(FindPeopleType("Nobody"), -1);

  // Loading re-links by name: the definitions may have moved.
  TPeople p(SpriteEngine, false);
  p.SetType(kWorkerType, 0);
  // After the swap "Worker" sits at index 0 while the person still holds 1; RelinkType finds it by
  // name and stores 0.
  std::swap(PeopleDefs[0], PeopleDefs[1]);
  ASSERT_TRUE(p.RelinkType());
  EXPECT_EQ(p.properties.peopleNum, 0);
  // An unknown name fails and keeps the peopleNum found before.
  p.properties.UniqueName.Set("Gone");
  EXPECT_FALSE(p.RelinkType());
  EXPECT_EQ(p.properties.peopleNum, 0);
}

// --- Record and timer -------------------------------------------------------------------------

TEST_F(PeopleTest, CreationTakesAnIdAndFillsTheReservedFields) {
  // Creating with true takes lastPeopleID + 1 and advances the counter; creating for loading
  // (false) gets -1 and leaves it.
  GameState.lastPeopleID = 41;
  TPeople a(SpriteEngine, true), loading(SpriteEngine, false);
  EXPECT_EQ(a.ID(), 42);
  EXPECT_EQ(loading.ID(), -1);
  EXPECT_EQ(GameState.lastPeopleID, 42);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a.properties.resByte[i], 0);
    EXPECT_EQ(a.properties.resInteger[i], -1);
    EXPECT_EQ(a.properties.resSingle[i], -1.0f);
  }
  EXPECT_EQ(a.properties.lastAction, -1);
  // lastAction -1 lets a new person act at once.
  EXPECT_TRUE(a.ActionTimeOver());
}

TEST_F(PeopleTest, ActionTimeIsTheTimersRandomAndFixedPart) {
  TPeople p(SpriteEngine, true);
  std::set<int> seen;
  // With the fixture's default parameters each draw falls in [100, 200), and 200 draws must give
  // more than 50 different values.
  for (int i = 0; i < 200; ++i) {
    p.SetActionTime();
    seen.insert(p.properties.nextAction);
  }
  EXPECT_EQ(p.properties.lastAction, GameState.gameTime);
  EXPECT_EQ(*seen.begin() >= 100 && *seen.rbegin() < 200, true);
  EXPECT_GT(seen.size(), 50u);

  GameplayParams[GameState.difficulty].SetInt(gp::PeopleActionRandom, 0);
  GameplayParams[GameState.difficulty].SetInt(gp::PeopleActionFixed, 30);
  p.SetActionTime();
  EXPECT_EQ(p.properties.nextAction, 30);
  // nextAction 30 is not over after 29999 ms but is after 30000, so it counts seconds of game
  // time.
  GameState.gameTime = IncMilliSecond(GameState.gameTime, 29999);
  EXPECT_FALSE(p.ActionTimeOver());
  GameState.gameTime = IncMilliSecond(GameState.gameTime, 1);
  EXPECT_TRUE(p.ActionTimeOver());
}

// --- Streams -------------------------------------------------------------------------------------

TEST_F(PeopleTest, StreamRoundTripIsByteIdentical) {
  Paths({{12, 12}, {13, 12}, {14, 12}});
  TPeople* p = Person(12, 12, 11, 12);
  // Ten steps make the record hold a moved position, not only freshly made values.
  Steps(p, 10);
  p->SetActionTime();
  std::vector<uint8_t> bytes;
  EXPECT_EQ(p->ToStream(bytes), 1);
  ASSERT_EQ(bytes.size(), kPeopleStreamSize);
  // 334 + 399 = 733 bytes for each person.
  ASSERT_EQ(kPeopleStreamSize, 334u + 399u);

  TPeople copy(SpriteEngine, false);
  size_t pos = 0;
  ASSERT_EQ(copy.FromStream(bytes, pos), 1);
  EXPECT_EQ(pos, bytes.size());
  std::vector<uint8_t> again;
  copy.ToStream(again);
  EXPECT_EQ(again, bytes);
  EXPECT_EQ(copy.ID(), p->ID());
  EXPECT_EQ(copy.ImageName(), p->ImageName());
  EXPECT_EQ(copy.X, p->X);

  // Short bytes change nothing.
  TPeople other(SpriteEngine, false);
  const TPeopleProperties before = other.properties;
  // One byte short of a full record: FromStream returns 0 and leaves pos at 0.
  bytes.pop_back();
  pos = 0;
  EXPECT_EQ(other.FromStream(bytes, pos), 0);
  EXPECT_EQ(pos, 0u);
  EXPECT_EQ(std::memcmp(&before, &other.properties, sizeof before), 0);
}

TEST_F(PeopleTest, ListStreamRoundTripAndBrokenBytes) {
  Paths({{12, 12}, {13, 12}});
  TPeopleListOf<TPeople> list;
  list.Add(Person(12, 12, 11, 12));
  list.Add(Person(13, 12, 12, 12, 1, kWideType));
  std::vector<uint8_t> bytes;
  list.ToStream(bytes);
  // A 4-byte count and then one fixed-size record for each person.
  ASSERT_EQ(bytes.size(), 4 + 2 * kPeopleStreamSize);

  TPeopleListOf<TPeople> read;
  size_t pos = 0;
  ASSERT_EQ(read.FromStream(bytes, pos, SpriteEngine), 2);
  EXPECT_EQ(pos, bytes.size());
  std::vector<uint8_t> again;
  read.ToStream(again);
  EXPECT_EQ(again, bytes);
  // GetNum finds a person's index by ID; an unknown ID gives -1.
  EXPECT_EQ(read.GetNum(list.GetItem(1)->ID()), 1);
  EXPECT_EQ(read.GetNum(12345), -1);

  // Broken: a count larger than the bytes, or a person cut short.
  const int sprites = SpriteEngine->Count();
  // Cutting 1 byte shortens the second record; cutting a whole record leaves a count of 2 with
  // only one record behind it.
  for (size_t cut : {size_t{1}, kPeopleStreamSize}) {
    std::vector<uint8_t> broken(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut));
    TPeopleListOf<TPeople> none;
    // The list already holds a person, so the failed read must keep it as it was: one item and pos
    // 0.
    none.Add(list.GetItem(0));
    pos = 0;
    EXPECT_EQ(none.FromStream(broken, pos, SpriteEngine), -1);
    EXPECT_EQ(pos, 0u);
    EXPECT_EQ(none.Count(), 1);
    EXPECT_EQ(SpriteEngine->Count(), sprites);
    none.Clear();
  }
  list.Clear();
  read.FreeAll();
  EXPECT_EQ(read.Count(), 0);
}

}  // namespace
}  // namespace testzoo
