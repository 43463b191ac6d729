// Keepers on the real content, through the real game: a resource centre
// bought, keepers hired, the cage's dung drawing them in through the zoo's
// clock; the keeper at work drawn with its feet on its cell, picked on the
// map with a click (which selects no cage), let go by a click elsewhere; a
// keeper whose food place is bulldozed under it stops at once.
#include <gtest/gtest.h>

#include <string>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "gui/gui.h"
#include "platform/events.h"
#include "shell/input.h"
#include "shell/render_scene.h"
#include "sim/cage.h"
#include "sim/keeper.h"
#include "sim/zoo_object.h"
#include "world/invariants.h"
#include "world/player_actions.h"
#include "world/zoo_clock.h"

namespace {

class KeeperSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
    if (!DataDirUsable(data))
      GTEST_SKIP() << "no built content in " << data
                   << " (build the 'content' target or set FAUNORA_DATA_DIR)";
    THeadlessZooOptions o;
    o.dataDir = data;
    o.seed = 7;
    std::string error;
    ASSERT_TRUE(zoo.Open(o, error)) << error;
    GameState.money = 10'000'000;
    GameState.running = 1;
    zoo.SetZoomAndCentre(1.0f, TileCentreWorldX(71, 129), TileCentreWorldY(71, 129));
  }
  void TearDown() override {
    ResetInputState();
    zoo.Close();
  }

  static int Find(const std::string& name) {
    for (size_t i = 0; i < ZooObjectDefs.size(); ++i)
      if (ZooObjectDefs[i].Name == name) return static_cast<int>(i);
    return -1;
  }
  static int ScreenX(float wx) { return static_cast<int>((wx - ViewX) * CurrentZoom); }
  static int ScreenY(float wy) { return static_cast<int>((wy - ViewY) * CurrentZoom); }
  void Click(int sx, int sy) {
    for (plat::TEventType t :
         {plat::TEventType::MouseMove, plat::TEventType::MouseDown, plat::TEventType::MouseUp}) {
      plat::TEvent e;
      e.type = t;
      e.x = sx;
      e.y = sy;
      e.button = plat::mbLeft;
      DispatchInput(e);
    }
  }

  THeadlessZoo zoo;
};

TEST_F(KeeperSessionTest, KeepersCleanTheCageAndArePickedOnTheMap) {
  const int fence = Find("Wire Mesh Fence");
  const int centre = Find("Resource Centre");
  ASSERT_GE(fence, 0);
  ASSERT_GE(centre, 0);
  ASSERT_TRUE(BuildCage(TCellRect{68, 126, 73, 131}, "Africa", fence, "").Done());
  const int cageID = ZooMap[70][128].properties.cageID;
  ASSERT_TRUE(PlaceZooObject(centre, 77, 128, 0).Done());
  EXPECT_EQ(KeeperCapacity(), ZooObjectDefs[static_cast<size_t>(centre)].Points);
  for (int i = 0; i < 2; ++i) {
    TKeeperCandidate candidate;
    ASSERT_TRUE(PlanHireKeeper(candidate).Done());
    ASSERT_TRUE(HireKeeper(candidate).Done());
  }

  // Dung as animals drop it, over half the cage's cells' worth of dirt.
  int dungNum = -1;
  for (size_t i = 0; i < ZooObjectDefs.size(); ++i)
    if (ZooObjectDefs[i].Category == "Dump" && dungNum < 0) dungNum = static_cast<int>(i);
  ASSERT_GE(dungNum, 0);
  for (int y = 127; y <= 130 && CageList->Find(cageID)->properties.dirtyPercent < 50; ++y)
    for (int x = 69; x <= 72; ++x) {
      TZooObject* none = nullptr;
      TZooObject* d = ZooObjectList->GetItem(ZooObjectList->PutZooObject(
          TileCentreWorldX(x, y) - ViewX, TileCentreWorldY(x, y) - ViewY, none, dungNum, 0, true, false));
      ASSERT_NE(d, nullptr);
      SetZooObjectType(d, kObjTypeDung);
      CageList->Find(cageID)->CalculateDirtyPercent();
    }
  ASSERT_GE(CageList->Find(cageID)->properties.dirtyPercent, 50);

  // The clock's next steps send the keepers to work, one a step.
  ProcessStep();
  TKeeper* a = KeeperList->GetItem(0);
  TKeeper* b = KeeperList->GetItem(1);
  ASSERT_EQ(a->Job(), kJobClean);
  EXPECT_EQ(b->Job(), kJobNone);
  ProcessStep();
  ASSERT_EQ(b->Job(), kJobClean);
  for (int i = 0; i < 30; ++i) ProcessStep();

  // Drawn at work: the feet (three quarters down the picture) on the cell's middle.
  zoo.SetTime(12, 0);
  zoo.RenderFrame();
  for (const TKeeper* k : {a, b}) {
    EXPECT_TRUE(k->isOnScreen());
    const plat::TRectF r = k->DrawRect();
    EXPECT_NEAR(r.x + ViewX + r.w / 2, TileCentreWorldX(k->properties.DestMapX, k->properties.DestMapY), 0.5);
    EXPECT_NEAR(r.y + ViewY + r.h * 3 / 4, TileCentreWorldY(k->properties.DestMapX, k->properties.DestMapY),
                0.5);
  }

  // A click on the keeper's cell picks the keeper, not the cage; the frame
  // with its marker draws.
  Click(ScreenX(a->properties.curX), ScreenY(a->properties.curY));
  EXPECT_EQ(SelectedKeeper, a);
  EXPECT_EQ(SelectedCage, nullptr);
  zoo.RenderFrame();
  // Elsewhere in the cage: the cage, and no keeper.
  Click(ScreenX(TileCentreWorldX(68, 131)), ScreenY(TileCentreWorldY(68, 131)));
  EXPECT_EQ(SelectedKeeper, nullptr);
  ASSERT_NE(SelectedCage, nullptr);
  EXPECT_EQ(SelectedCage->properties.cageID, cageID);

  // A job later each keeper has taken one dung away, and the dirt is down.
  const int dirt = CageList->Find(cageID)->properties.dirtyPercent;
  const int dung = DungList->Count();
  for (int i = 0; i < 3700; ++i) ProcessStep();
  EXPECT_EQ(DungList->Count(), dung - 2);
  EXPECT_LT(CageList->Find(cageID)->properties.dirtyPercent, dirt);
  EXPECT_EQ(a->Job(), kJobClean) << "on to the next dung";
}

// The player bulldozes the food places two keepers are filling: each stops
// at once, the one with a place left in the cage goes on there, and the
// zoo's books and bookkeeping stay whole.
TEST_F(KeeperSessionTest, KeepersWhoseFoodPlacesAreBulldozedStopAtOnce) {
  const int fence = Find("Wire Mesh Fence");
  const int centre = Find("Resource Centre");
  int food = -1;
  for (size_t i = 0; i < ZooObjectDefs.size() && food < 0; ++i)
    if (ZooObjectDefs[i].Category == "Food") food = static_cast<int>(i);
  ASSERT_GE(fence, 0);
  ASSERT_GE(centre, 0);
  ASSERT_GE(food, 0);
  ASSERT_TRUE(BuildCage(TCellRect{68, 126, 73, 131}, "Africa", fence, "").Done());
  const int cageID = ZooMap[70][128].properties.cageID;
  ASSERT_TRUE(PlaceZooObject(centre, 77, 128, 0).Done());
  for (int i = 0; i < 2; ++i) {
    TKeeperCandidate candidate;
    ASSERT_TRUE(PlanHireKeeper(candidate).Done());
    ASSERT_TRUE(HireKeeper(candidate).Done());
  }
  // Three empty food places: the keepers take the last two.
  const int cells[3][2] = {{69, 127}, {72, 127}, {72, 130}};
  for (const auto& c : cells) ASSERT_TRUE(PlaceZooObject(food, c[0], c[1], 0).Done());
  for (const auto& c : cells) {
    TZooObject* place = ZooMap[c[0]][c[1]].ZooObject;
    ASSERT_NE(place, nullptr);
    place->SetFoodAmountMax(10);
    place->SetFoodAmount(0);
  }
  TKeeper* a = KeeperList->GetItem(0);
  TKeeper* b = KeeperList->GetItem(1);
  ASSERT_TRUE(OrderCageJob(cageID, kJobFeed).Done());
  ASSERT_TRUE(OrderCageJob(cageID, kJobFeed).Done());
  ASSERT_EQ(a->properties.DestMapX * 1000 + a->properties.DestMapY, 72130);
  ASSERT_EQ(b->properties.DestMapX * 1000 + b->properties.DestMapY, 72127);
  for (int i = 0; i < 1000; ++i) ProcessStep();
  ASSERT_GT(a->SpecProperties.readyPercent, 0);
  ASSERT_EQ(FirstBrokenInvariant(), "");
  const int64_t money = GameState.money;

  // a's place goes: a moves on to the one left at once.
  ASSERT_TRUE(PlanBulldozeZooObjects(TCellRect{72, 130, 72, 130}).Done());
  ASSERT_TRUE(BulldozeZooObjects(TCellRect{72, 130, 72, 130}).Done());
  EXPECT_EQ(a->properties.DestMapX * 1000 + a->properties.DestMapY, 69127);
  EXPECT_EQ(a->SpecProperties.readyPercent, 0);
  EXPECT_TRUE(a->Visible);
  EXPECT_EQ(FirstBrokenInvariant(), "");
  // b's place goes: nothing left for b, who is free at once.
  ASSERT_TRUE(BulldozeZooObjects(TCellRect{72, 127, 72, 127}).Done());
  EXPECT_FALSE(b->Visible);
  EXPECT_EQ(b->Job(), kJobNone);
  EXPECT_EQ(b->SpecProperties.actualCageID, -1);
  EXPECT_EQ(b->SpecProperties.readyPercent, 0);
  EXPECT_EQ(FirstBrokenInvariant(), "");
  EXPECT_EQ(GameState.money, money) << "bulldozing costs and books nothing";

  // Frames go on with the keepers where they are now.
  zoo.SetTime(12, 0);
  zoo.RenderFrame();
  for (int i = 0; i < 100; ++i) ProcessStep();
  EXPECT_EQ(a->properties.DestMapX * 1000 + a->properties.DestMapY, 69127);
  EXPECT_EQ(FirstBrokenInvariant(), "");
}

}  // namespace
