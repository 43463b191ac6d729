// Pathway tiling: the picture rule and tiling laid-out pathways on the map.
#include <gtest/gtest.h>

#include <string>

#include "newzoo/newzoo_fixture.h"

namespace nz {
namespace {

// Neighbours from a compact text: sides "NESW" and diagonals "ne se sw nw".
TPathwayNeighbours Nb(const std::string& sides, const std::string& diagonals = "") {
  // Side letters are found anywhere in the string, so "NS" and "SN" give the same neighbours.
  TPathwayNeighbours nb;
  nb.n = sides.find('N') != std::string::npos;
  nb.e = sides.find('E') != std::string::npos;
  nb.s = sides.find('S') != std::string::npos;
  nb.w = sides.find('W') != std::string::npos;
  auto has = [&](const char* d) {
    // Both the list and the key are padded with spaces, so only whole words match: has("se") looks
    // for " se " in " ne se ".
    return (" " + diagonals + " ").find(std::string(" ") + d + " ") != std::string::npos;
  };
  nb.ne = has("ne");
  nb.se = has("se");
  nb.sw = has("sw");
  nb.nw = has("nw");
  return nb;
}

// Each row gives the sides and diagonals of a pathway cell and the expected pattern and mirror
// flags. Mirrored rows reuse a pattern: "NES" with "se" picks pattern 5, the same as "ESW" with
// "se", but with mirrorX set. An "ES" corner is the "NW" corner with mirrorY set. Diagonals next
// to only one side, such as "ne sw" on an "EW" row, leave a straight piece unchanged.
TEST(PathwayTileTest, SidesAndDiagonalsPickPatternAndMirror) {
  struct Case {
    const char* sides;
    const char* diagonals;
    TPathwayTile tile;
  };
  const Case cases[] = {
      // Straight and lone pieces.
      {"", "ne se sw nw", {0, false, false}},
      {"N", "", {0, false, false}},
      {"NS", "", {0, false, false}},
      {"E", "", {1, false, false}},
      {"EW", "ne sw", {1, false, false}},
      // T pieces with their refinements.
      {"ESW", "", {4, false, false}},
      {"ESW", "se", {5, false, false}},
      {"ESW", "sw", {6, false, false}},
      {"ESW", "se sw ne nw", {7, false, false}},
      {"NES", "se", {5, true, false}},
      {"NES", "ne", {6, true, false}},
      {"NES", "ne se", {7, true, false}},
      {"NSW", "nw", {9, false, false}},
      {"NSW", "sw", {10, false, false}},
      {"NSW", "sw nw", {11, false, false}},
      {"NEW", "", {8, true, false}},
      {"NEW", "nw", {9, true, false}},
      {"NEW", "ne", {10, true, false}},
      {"NEW", "ne nw", {11, true, false}},
      // Corners.
      {"SW", "", {12, false, false}},
      {"SW", "sw", {13, false, false}},
      {"NW", "nw", {15, false, false}},
      {"NE", "", {12, true, false}},
      {"NE", "ne", {13, true, false}},
      {"ES", "", {14, false, true}},
      {"ES", "se ne", {15, false, true}},
      // Crossings: every set of diagonals.
      {"NESW", "", {16, false, false}},
      {"NESW", "ne", {18, true, false}},
      {"NESW", "se", {17, false, false}},
      {"NESW", "ne se", {19, true, false}},
      {"NESW", "sw", {18, false, false}},
      {"NESW", "ne sw", {3, false, false}},
      {"NESW", "se sw", {19, false, false}},
      {"NESW", "ne se sw", {22, false, false}},
      {"NESW", "nw", {17, false, true}},
      {"NESW", "ne nw", {20, true, false}},
      {"NESW", "se nw", {2, false, false}},
      {"NESW", "ne se nw", {21, true, false}},
      {"NESW", "sw nw", {20, false, false}},
      {"NESW", "ne sw nw", {22, false, true}},
      {"NESW", "se sw nw", {21, false, false}},
      {"NESW", "ne se sw nw", {23, false, false}},
  };
  // Each failure message names the row's sides and diagonals, so a failing row can be found in the
  // table.
  for (const Case& c : cases) {
    const TPathwayTile t = PathwayTile(Nb(c.sides, c.diagonals));
    EXPECT_EQ(t.pattern, c.tile.pattern) << c.sides << " / " << c.diagonals;
    EXPECT_EQ(t.mirrorX, c.tile.mirrorX) << c.sides << " / " << c.diagonals;
    EXPECT_EQ(t.mirrorY, c.tile.mirrorY) << c.sides << " / " << c.diagonals;
  }
}

// Each test runs on a 40 x 40 map whose zoo grounds 10..29 are fenced by MakeZoo; At reads the
// object linked on a cell.
class PathwayMapTest : public ZooFixture {
 protected:
  void SetUp() override {
    ZooFixture::SetUp();
    MakeZoo(40, 10, 29);
  }
  const TZooObject* At(int x, int y) { return ZooMap[x][y].ZooObject; }
};

TEST_F(PathwayMapTest, StraightRowAlongX) {
  for (int x = 15; x <= 17; ++x) PutPath(x, 20);
  // Patterns are only checked after UpdatePathways has tiled the laid pathways.
  UpdatePathways();
  // The middle and both ends share pattern 1, as the "E" and "EW" rows of the rule table do.
  for (int x = 15; x <= 17; ++x) EXPECT_EQ(At(x, 20)->PatternIndex, 1) << x;
}

TEST_F(PathwayMapTest, PlusCrossingAndBlock) {
  // A plus at (15, 15) and a 3 x 3 block centred on (22, 22).
  PutPath(15, 15);
  PutPath(15, 14);
  PutPath(16, 15);
  PutPath(15, 16);
  PutPath(14, 15);
  for (int x = 21; x <= 23; ++x)
    for (int y = 21; y <= 23; ++y) PutPath(x, y);
  UpdatePathways();
  // The centre has four sides and no diagonals, like the plain "NESW" row.
  EXPECT_EQ(At(15, 15)->PatternIndex, 16);
  EXPECT_EQ(At(15, 14)->PatternIndex, 0) << "arm end along y";
  EXPECT_EQ(At(16, 15)->PatternIndex, 1) << "arm end along x";
  // The block's centre has all eight neighbours, so it gets pattern 23.
  EXPECT_EQ(At(22, 22)->PatternIndex, 23);
  // The block's corner (21, 21) has E and S and the diagonal SE.
  EXPECT_EQ(At(21, 21)->PatternIndex, 15);
  // An "ES" corner is drawn as the "NW" corner picture mirrored in y.
  EXPECT_TRUE(At(21, 21)->MirrorY);
  // Its top edge (22, 21) is a T with both lower diagonals.
  EXPECT_EQ(At(22, 21)->PatternIndex, 7);
}

// The gate object below counts as a south side; the bench beside it and the one on the diagonal do
// not join.
TEST_F(PathwayMapTest, AnEntranceJoinsAsASideButNotOtherObjects) {
  PutPath(20, 28);
  Put(20, 29, kSideGate);  // an entrance object below
  Put(21, 28, kBench);     // scenery beside
  Put(19, 27, kBench);     // a diagonal
  UpdatePathways();
  // With only S joined, the tile gets the straight pattern 0 along y, like the "N" row.
  EXPECT_EQ(At(20, 28)->PatternIndex, 0) << "joined south only";
  EXPECT_EQ(PathwayNeighbours(20, 28).s, true);
  EXPECT_EQ(PathwayNeighbours(20, 28).e, false);
  EXPECT_EQ(PathwayNeighbours(20, 28).nw, false);
}

// Neighbours at x or y of -1 lie off the map, so N, W and the three diagonals that touch them must
// all be false, leaving a lone tile with pattern 0.
TEST_F(PathwayMapTest, NeighboursOffTheMapNeverJoin) {
  PutPath(0, 0);
  UpdatePathways();
  const TPathwayNeighbours nb = PathwayNeighbours(0, 0);
  EXPECT_FALSE(nb.n || nb.w || nb.nw || nb.ne || nb.sw);
  EXPECT_EQ(At(0, 0)->PatternIndex, 0);
}

}  // namespace
}  // namespace nz
