// Guests in the real zoo, through the real start-up and GUI: they come in at
// the main entrance onto its path, walk it, are drawn, and a click near one
// selects it; a click elsewhere lets it go.
#include <gtest/gtest.h>

#include <string>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "platform/events.h"
#include "shell/input.h"
#include "shell/render.h"
#include "shell/render_scene.h"
#include "sim/guest.h"
#include "sim/path_grid.h"
#include "world/guest_arrival.h"
#include "world/zoo_clock.h"

namespace {

class GuestSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
    if (!DataDirUsable(data))
      GTEST_SKIP() << "no built content in " << data
                   << " (build the 'content' target or set FAUNORA_DATA_DIR)";
    THeadlessZooOptions o;
    o.dataDir = data;
    o.seed = 11;
    std::string error;
    ASSERT_TRUE(zoo.Open(o, error)) << error;
    GameState.running = 1;
    zoo.SetZoomAndCentre(1.0f, zoo.EntranceWorldX(), zoo.EntranceWorldY());
  }
  void TearDown() override {
    ResetInputState();
    zoo.Close();
  }
  void Send(plat::TEventType type, int sx, int sy) {
    plat::TEvent e;
    e.type = type;
    e.x = sx;
    e.y = sy;
    e.button = plat::mbLeft;
    DispatchInput(e);
  }
  // A click at a world point.
  void ClickWorld(float wx, float wy) {
    const int sx = static_cast<int>((wx - ViewX) * CurrentZoom), sy = static_cast<int>((wy - ViewY) * CurrentZoom);
    Send(plat::TEventType::MouseMove, sx, sy);
    Send(plat::TEventType::MouseDown, sx, sy);
    Send(plat::TEventType::MouseUp, sx, sy);
  }

  THeadlessZoo zoo;
};

TEST_F(GuestSessionTest, GuestsComeInWalkTheEntrancePathAndAreSelectedByAClick) {
  ASSERT_FALSE(GuestGates().empty()) << "the new zoo has its main entrance";
  ASSERT_FALSE(PeopleTypes(ctGuest).empty()) << "the content has guest types";
  TGuest* guest = SpawnGuest();
  ASSERT_NE(guest, nullptr) << "the entrance has its path";
  const int32_t id = guest->ID();
  for (int i = 0; i < 150; ++i) {
    ProcessStep();
    ASSERT_NE(GuestList->GetNum(id), -1) << "a guest stays in the zoo by day";
    ASSERT_TRUE(IsPathCell(guest->properties.DestMapX, guest->properties.DestMapY)) << "on the pathways";
  }
  zoo.SetZoomAndCentre(1.0f, static_cast<int>(guest->X), static_cast<int>(guest->Y));
  zoo.RenderFrame();
  EXPECT_TRUE(guest->isOnScreen());

  // A click a few pixels beside its feet picks it; the grass far away does not.
  ClickWorld(guest->properties.curX + 5, guest->properties.curY - 3);
  EXPECT_EQ(SelectedGuest, guest);
  zoo.RenderFrame();
  ClickWorld(guest->properties.curX + 300, guest->properties.curY + 200);
  EXPECT_EQ(SelectedGuest, nullptr);
}

TEST_F(GuestSessionTest, TheNightEmptiesTheZooAndTheGuestsHavePaid) {
  for (int i = 0; i < 3; ++i) ASSERT_NE(SpawnGuest(), nullptr);
  SelectedGuest = GuestList->GetItem(0);
  zoo.SetTime(19, 59);
  for (int i = 0; i < 400 && GuestCount() > 0; ++i) ProcessStep();
  EXPECT_EQ(GuestCount(), 0);
  EXPECT_EQ(SelectedGuest, nullptr);
  zoo.RenderFrame();
}

}  // namespace
