// A player looking after the zoo through the status panel, on the screen:
// synthetic window events go through the main window, the real GUI with its
// HUD and the map input. A click on an animal opens its page; the animal is
// cured and sold through the questions; the staff button's page hires a
// keeper, the advertise button's page books an advertisement; Escape closes
// the panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/screen_session.h"
#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/markers.h"
#include "core/view.h"
#include "gui/gui.h"
#include "panels/buy_panel.h"
#include "panels/daily_report.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "panels/map_displays.h"
#include "panels/status_panel.h"
#include "platform/device.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/render_scene.h"
#include "shell/resources.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/keeper.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"

namespace {

class StatusSession : public testsession::ScreenSessionBase {
 protected:
  void ClickCell(int x, int y) {
    Send(plat::TEventType::MouseMove, SX(x, y), SY(x, y));
    Send(plat::TEventType::MouseDown, SX(x, y), SY(x, y));
    Send(plat::TEventType::MouseUp, SX(x, y), SY(x, y));
    Frame();
  }

  TGUIpStatus* Panel() {
    TGUIpStatus* panel = StatusPanelObject();
    EXPECT_NE(panel, nullptr) << "the status panel is open";
    return panel;
  }
  int InfoLines() { return static_cast<int>(MainInfoBox()->infoLines.size()); }
  static int DefNamed(const std::string& name) {
    for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i)
      if (ZooObjectDefs[static_cast<size_t>(i)].Name == name) return i;
    return -1;
  }

};

TEST_F(StatusSession, LooksAfterAnAnimalTheStaffAndTheAdvertising) {
  // The zoo so far, built as the player would have built it: a cage with a
  // buffalo, and a resource centre for the keepers.
  int fence = -1;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i)
    if (ZooObjectDefs[static_cast<size_t>(i)].Name == "Wire Mesh Fence") fence = i;
  ASSERT_GE(fence, 0);
  ASSERT_TRUE(BuildCage(TCellRect{68, 125, 73, 131}, "Africa", fence, "").Done());
  int buffalo = -1;
  for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i)
    if (AnimalDefs[static_cast<size_t>(i)].speciesName == "African Buffalo") buffalo = i;
  ASSERT_GE(buffalo, 0);
  UnlockSpecies("African Buffalo");
  int32_t id = -1;
  ASSERT_TRUE(BuyAnimal(buffalo, 70, 129, 2, "Bessie", &id).Done());
  ASSERT_TRUE(PlaceZooObject(DefNamed("Large Resource Centre"), 80, 136, 0).Done());
  TAnimal* animal = AnimalList->Find(id);
  animal->properties.health = 40;
  animal->properties.ill = 1;
  // The buffalo right of where the panel will stand.
  SetView(TileCentreWorldX(70, 129) - 700.0f, TileCentreWorldY(70, 129) - 400.0f);
  Frame();

  // --- A click on the buffalo opens its page.
  ClickCell(70, 129);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->actualPage, pageAnimal);
  EXPECT_EQ(SelectedAnimal, animal);
  EXPECT_EQ(Panel()->rowLabels[0]->OutText(), "Bessie");
  EXPECT_EQ(Panel()->rowBars[2]->currentValue, 40);

  // --- Cured through the question.
  int64_t money = GameState.money;
  const int64_t cure = CurePrice(*animal);
  int lines = InfoLines();
  Click(Panel()->cureButton);
  AnswerYes();
  EXPECT_EQ(GameState.money, money - cure);
  EXPECT_GE(animal->properties.health, 90);
  EXPECT_EQ(animal->properties.ill, 0);
  EXPECT_EQ(InfoLines(), lines + 1);
  EXPECT_FALSE(Panel()->cureButton->ObjectEnabled) << "nothing left to cure";
  EXPECT_EQ(Panel()->rowBars[2]->currentValue, animal->properties.health);

  // --- Sold through the question: the animal and the panel go.
  money = GameState.money;
  const int64_t price = SellPrice(*animal);
  Click(Panel()->sellButton);
  AnswerYes();
  EXPECT_EQ(GameState.money, money + price);
  EXPECT_EQ(AnimalList->Find(id), nullptr);
  EXPECT_EQ(StatusPanel, nullptr);
  EXPECT_EQ(SelectedAnimal, nullptr);

  // --- The staff button: a keeper hired.
  Click(Hud.StaffButton);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->actualPage, pageKeeper);
  EXPECT_EQ(HudMode, 4);
  EXPECT_TRUE(Panel()->itemWindows.empty());
  money = GameState.money;
  Click(Panel()->hireButton);
  AnswerYes();
  ASSERT_EQ(KeeperList->Count(), 1);
  EXPECT_EQ(GameState.money, money - KeeperList->GetItem(0)->Salary());
  ASSERT_EQ(Panel()->itemWindows.size(), 1u);
  // Picked in the list, the keeper can be sacked.
  Click(Panel()->itemWindows[0]);
  EXPECT_EQ(Panel()->HighlightID, 0);
  EXPECT_TRUE(Panel()->sackButton->ObjectEnabled);

  // --- The advertise button: the posters booked for tomorrow.
  Click(Hud.AdvertiseButton);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->actualPage, pageAdvertise);
  EXPECT_EQ(HudMode, 6);
  money = GameState.money;
  Click(Panel()->adButtons[0]);
  AnswerYes();
  EXPECT_EQ(GameState.money, money - AdvertisementPrice(0));
  EXPECT_GT(GameState.adDays[0], 0);
  EXPECT_FALSE(Panel()->adButtons[0]->ObjectEnabled);

  // --- Escape closes the panel.
  Key(plat::keys::Escape);
  EXPECT_EQ(StatusPanel, nullptr);
  EXPECT_EQ(HudMode, 0);
}

}  // namespace
