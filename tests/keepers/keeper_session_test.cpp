// Keepers on the real content, through the real game: a resource centre
// bought, keepers hired, the cage's dung drawing them in through the zoo's
// clock; the keeper at work drawn with its feet on its cell, picked on the
// map with a click (which selects no cage), let go by a click elsewhere.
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

}  // namespace
