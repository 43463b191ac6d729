// Routing on small pathway networks: the step never leaves the pathways,
// turns back at dead ends, ends at the gate, and a walker reaches every cell
// of its network and none of an island; the pathway grid follows pathways
// laid and bulldozed.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "guest_fixture.h"

namespace testzoo {
namespace {

class RoutingTest : public GuestFixture {};

struct StepCase {
  const char* name;
  std::vector<std::pair<int, int>> paths;
  int x, y, prevX, prevY;
  bool onward;
  std::set<std::pair<int, int>> answers;  // every answer the step may give
};

class RoutingStepTest : public GuestFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(RoutingStepTest, AnswersOnlyWithPathways) {
  const StepCase& c = GetParam();
  Paths(c.paths);
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 200; ++i) {
    int nx = -9, ny = -9;
    EXPECT_EQ(NextPathCell(c.x, c.y, c.prevX, c.prevY, nx, ny), c.onward);
    seen.insert({nx, ny});
  }
  EXPECT_EQ(seen, c.answers);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, RoutingStepTest,
    ::testing::Values(
        // A crossing offers its three other arms, never the way back.
        StepCase{"Crossing", {{15, 15}, {15, 14}, {16, 15}, {15, 16}, {14, 15}}, 15, 15, 14, 15, true,
                 {{15, 14}, {16, 15}, {15, 16}}},
        // Straight on; the grass beside is never offered.
        StepCase{"Straight", {{14, 15}, {15, 15}, {16, 15}}, 15, 15, 14, 15, true, {{16, 15}}},
        // A dead end turns the walker back.
        StepCase{"DeadEnd", {{14, 15}, {15, 15}}, 15, 15, 14, 15, true, {{14, 15}}},
        // The end of the path at the gate (its previous cell no pathway): it leaves.
        StepCase{"GateEnd", {{15, 15}}, 15, 15, 14, 15, false, {{14, 15}}},
        // Coming in from off the map onto a lone cell: nowhere to go.
        StepCase{"Island", {{15, 15}}, 15, 15, -1, -1, false, {{-1, -1}}},
        // The map's edge is no pathway.
        StepCase{"MapEdge", {{0, 0}, {1, 0}}, 0, 0, 1, 0, true, {{1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutingTest, AWalkerReachesItsNetworkAndNothingElse) {
  // A loop with a spur and a dead end, and an island nearby.
  Row(12, 18, 14);
  Row(12, 18, 18);
  Paths({{12, 15}, {12, 16}, {12, 17}, {18, 15}, {18, 16}, {18, 17}, {15, 15}, {15, 16}, {20, 14}, {21, 14}});
  Anchor(19, 14, kStatue);  // no pathway between the network and the island
  std::set<std::pair<int, int>> network;
  for (int x = 12; x <= 18; ++x) network.insert({x, 14}), network.insert({x, 18});
  for (int y = 15; y <= 17; ++y) network.insert({12, y}), network.insert({18, y});
  network.insert({15, 15});
  network.insert({15, 16});

  int x = 12, y = 14, px = 12, py = 15;
  std::set<std::pair<int, int>> visited;
  for (int i = 0; i < 2000; ++i) {
    int nx = 0, ny = 0;
    ASSERT_TRUE(NextPathCell(x, y, px, py, nx, ny));
    ASSERT_TRUE(network.count({nx, ny})) << "left the pathways at " << nx << "," << ny;
    ASSERT_EQ(std::abs(nx - x) + std::abs(ny - y), 1) << "a step goes to a neighbour";
    visited.insert({nx, ny});
    px = x, py = y, x = nx, y = ny;
  }
  EXPECT_EQ(visited, network);
}

TEST_F(RoutingTest, TheGridFollowsPathwaysLaidAndBulldozed) {
  Paths({{14, 15}, {15, 15}});
  int nx = 0, ny = 0;
  ASSERT_TRUE(NextPathCell(15, 15, 14, 15, nx, ny));
  EXPECT_EQ(std::make_pair(nx, ny), std::make_pair(14, 15)) << "a dead end";

  // A new pathway beyond the dead end is offered at once.
  TZooObject* laid = Anchor(16, 15, kGuestPath);
  ASSERT_TRUE(NextPathCell(15, 15, 14, 15, nx, ny));
  EXPECT_EQ(std::make_pair(nx, ny), std::make_pair(16, 15));

  // Bulldozed, it is gone again.
  RemoveZooObject(laid);
  ASSERT_TRUE(NextPathCell(15, 15, 14, 15, nx, ny));
  EXPECT_EQ(std::make_pair(nx, ny), std::make_pair(14, 15));

  // Questions without a change build nothing anew.
  const int64_t builds = PathGridBuilds();
  for (int i = 0; i < 10; ++i) NextPathCell(15, 15, 14, 15, nx, ny);
  EXPECT_EQ(PathGridBuilds(), builds);
}

TEST_F(RoutingTest, AGuestWalksThePathsAndLeavesWhereItsWayIsCut) {
  Row(20, 24, 20);
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 12, 0);
  TGuest* g = GuestAt(20, 20, 19, 20);
  ASSERT_NE(g, nullptr);
  NoneDue(g);
  const int32_t id = g->ID();
  // It walks the row up and down and never leaves it.
  for (int i = 0; i < 3000; ++i) {
    g->DoMove(1.0f);
    ASSERT_FALSE(g->Removed());
    ASSERT_GE(g->properties.DestMapX, 20);
    ASSERT_LE(g->properties.DestMapX, 24);
    ASSERT_EQ(g->properties.DestMapY, 20);
  }
  // The cells on both sides of where it is heading are bulldozed: it arrives
  // at a dead end whose previous cell is no pathway any more, and leaves.
  const int x = g->properties.DestMapX, px = g->properties.PrevMapX;
  for (int cx : {px, 2 * x - px})
    if (IsMapCell(cx, 20) && ZooMap[cx][20].ZooObject) RemoveZooObject(ZooMap[cx][20].ZooObject);
  for (int i = 0; i < 500 && !g->Removed(); ++i) g->DoMove(1.0f);
  ASSERT_TRUE(g->Removed());
  EXPECT_EQ(GuestCount(), 0);
  EXPECT_EQ(notices.guestsGone, std::vector<int32_t>{id});
  EXPECT_EQ(Today().visitorsCount, 1) << "paid as it left";
}

}  // namespace
}  // namespace testzoo
