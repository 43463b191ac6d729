// The HUD: where every element stands, the toggles and their exclusions, the
// speed and pause buttons, the mission locks, the buy buttons' page rules and
// Escape.
#include "panels/hud.h"

#include <gtest/gtest.h>

#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/translate.h"
#include "panels/buy_panel.h"
#include "panels/dialogs.h"
#include "panels/info_box.h"
#include "panels/map_displays.h"
#include "panels/panels_fixture.h"
#include "sim/zoo_object.h"
#include "world/placement.h"
#include "world/player_actions.h"

namespace {

using HudTest = PanelsTest;

// The main buttons stand at x = 2, 70 apart from y = 118, with normal patterns stepping by 4. The
// top toggles are 51 apart at y = 57, with a wider gap between the groups.
TEST_F(HudTest, ElementsStandWhereTheLayoutPutsThem) {
  struct Place {
    const char* name;
    const TGUIObject* element;
    float x, y;
    int pattern;  // -1: not a button
  };
  const Place places[] = {
      {"top bar", Hud.TopBar, 0, 0, -1},
      {"left bar", Hud.LeftBar, 0, 120, -1},
      {"main menu", Hud.MainMenuButton, 2, 118, 0},
      {"construct", Hud.ConstructButton, 2, 188, 4},
      {"animals", Hud.AnimalsButton, 2, 258, 8},
      {"zoo objects", Hud.ZooObjectsButton, 2, 328, 12},
      {"staff", Hud.StaffButton, 2, 398, 16},
      {"bulldozer", Hud.BulldozerButton, 2, 468, 20},
      {"advertise", Hud.AdvertiseButton, 2, 538, 24},
      {"statistics", Hud.StatisticsButton, 2, 608, 28},
      {"missions", Hud.MissionsButton, 2, 678, 32},
      {"animal bubbles", Hud.AnimalBubblesButton, 177, 57, 0},
      {"visitor bubbles", Hud.VisitorBubblesButton, 228, 57, 4},
      {"collected points", Hud.CollectedPointsButton, 279, 57, 16},
      {"vendor visibility", Hud.VendorVisibilityButton, 345, 57, 8},
      {"decorations visibility", Hud.DecorationsVisibilityButton, 396, 57, 12},
      {"cage visibility", Hud.CageVisibilityButton, 447, 57, 20},
      {"rescue", Hud.RescueAnimalButton, 513, 57, 24},
      {"play/pause", Hud.PlayPauseButton, 5, 3, 0},
      {"speed 1", Hud.SpeedButton1, 87, 3, 0},
      {"speed 5", Hud.SpeedButton2, 87, 30, 4},
      {"speed 50", Hud.SpeedButton3, 87, 57, 8},
      {"day", Hud.DayLabel, 205, 9, -1},
      {"time", Hud.TimeLabel, 205, 30, -1},
      {"money", Hud.MoneyLabel, 345, 9, -1},
      {"points", Hud.PointsLabel, 345, 30, -1},
      {"cages", Hud.CagesLabel, 487, 9, -1},
      {"visitors", Hud.VisitorsLabel, 487, 30, -1},
      {"animals", Hud.AnimalsLabel, 628, 9, -1},
      {"species", Hud.SpeciesLabel, 628, 30, -1},
      {"day hint", Hud.HintAreas[0], 183, 8, -1},
      {"species hint", Hud.HintAreas[7], 603, 28, -1},
      // 1024 x 768: the info box at the bottom centre, four lines high
      {"info box", InfoBox, 112, 611, -1},
  };
  for (const Place& p : places) {
    ASSERT_NE(p.element, nullptr) << p.name;
    EXPECT_EQ(p.element->X(), p.x) << p.name;
    EXPECT_EQ(p.element->Y(), p.y) << p.name;
    // The cast to a button is reached only where pattern is not -1, so non-buttons are never read
    // as buttons.
    if (p.pattern >= 0) {
      EXPECT_EQ(static_cast<const TGUIeButton*>(p.element)->PatternNormal, p.pattern) << p.name;
    }
  }
  EXPECT_EQ(Hud.HintAreas[0]->Width, 117);
  EXPECT_EQ(Hud.HintAreas[0]->HintText, Translator.GetTR("[HINT DISPLAY day]"));
  EXPECT_EQ(Hud.ConstructButton->HintText, Translator.GetTR("[HINT MAINBUTTON construct]"));
  // At startup there is no rescue offer, so the rescue button is disabled.
  EXPECT_FALSE(Hud.RescueAnimalButton->ObjectEnabled) << "no rescue is offered";
}

TEST_F(HudTest, FiguresShowTheZoo) {
  GameState.money = 12345;
  Frame();
  // The money is shown as plain digits, without separators, and the zoo starts at 12:00.
  EXPECT_EQ(Hud.MoneyLabel->OutText(), "12345");
  EXPECT_EQ(Hud.TimeLabel->OutText(), "12:00");
  EXPECT_EQ(Hud.CagesLabel->OutText(), "0") << "the zoo grounds are no cage";
  // Animals and species.
  GameState.money = 10'000'000;
  AfricaCage();
  ASSERT_NE(BuyAnimalAt("Zebra", 70, 128), nullptr);
  ASSERT_NE(BuyAnimalAt("Zebra", 71, 129, true), nullptr);
  // Two zebras and a giraffe: three animals of two species, all in one cage.
  ASSERT_NE(BuyAnimalAt("Giraffe", 69, 127), nullptr);
  Frame();
  EXPECT_EQ(Hud.CagesLabel->OutText(), "1");
  EXPECT_EQ(Hud.AnimalsLabel->OutText(), "3");
  EXPECT_EQ(Hud.SpeciesLabel->OutText(), "2");
  // A rescue offer lights the rescue button; without one it goes dark again.
  GameState.rescue.species = 0;
  Frame();
  EXPECT_TRUE(Hud.RescueAnimalButton->ObjectEnabled);
  EXPECT_TRUE(Hud.RescueAnimalButton->Flash);
  EXPECT_EQ(Hud.RescueAnimalButton->HintText, Translator.GetTR("[HINT MAINBUTTON Rescue Animal]"));
  GameState.rescue.species = -1;
  Frame();
  EXPECT_FALSE(Hud.RescueAnimalButton->ObjectEnabled);
  EXPECT_FALSE(Hud.RescueAnimalButton->Flash);
  // Without an offer, the hint changes to a text with extra breaks.
  EXPECT_NE(Hud.RescueAnimalButton->HintText.find(" <br> <br> "), std::string::npos);
}

TEST_F(HudTest, TogglesExcludeEachOther) {
  // The three coverage overlays are a radio group.
  Click(Hud.VendorVisibilityButton);
  EXPECT_TRUE(Hud.VendorVisibilityButton->Down);
  Click(Hud.CageVisibilityButton);
  EXPECT_TRUE(Hud.CageVisibilityButton->Down);
  EXPECT_FALSE(Hud.VendorVisibilityButton->Down) << "the cage view turns the vendor coverage off";
  EXPECT_TRUE(WaterViewOn) << "water is hidden while the cage view is on";
  Click(Hud.CageVisibilityButton);
  EXPECT_FALSE(WaterViewOn);
  // Points against either kind of bubble.
  Click(Hud.AnimalBubblesButton);
  Click(Hud.CollectedPointsButton);
  EXPECT_TRUE(Hud.CollectedPointsButton->Down);
  EXPECT_FALSE(Hud.AnimalBubblesButton->Down);
  Click(Hud.VisitorBubblesButton);
  EXPECT_TRUE(Hud.VisitorBubblesButton->Down);
  EXPECT_FALSE(Hud.CollectedPointsButton->Down);
  // A toggle that is on shows its pressed picture after the release.
  EXPECT_EQ(Hud.VisitorBubblesButton->PatternDisplayed, Hud.VisitorBubblesButton->PatternClicked);
  EXPECT_EQ(Hud.AnimalBubblesButton->PatternDisplayed, Hud.AnimalBubblesButton->PatternNormal);
}

TEST_F(HudTest, SpeedAndPause) {
  // Speed buttons 1, 2 and 3 set speeds 1, 5 and 50, and exactly one of them is down at a time.
  Click(Hud.SpeedButton3);
  EXPECT_EQ(GameState.speed, 50);
  EXPECT_TRUE(Hud.SpeedButton3->Down);
  EXPECT_FALSE(Hud.SpeedButton1->Down);
  EXPECT_FALSE(Hud.SpeedButton2->Down);
  Click(Hud.SpeedButton2);
  EXPECT_EQ(GameState.speed, 5);
  EXPECT_FALSE(Hud.SpeedButton3->Down);
  ASSERT_TRUE(GameState.running);
  // Play/pause flips the running flag, and the button stays down while the game is paused.
  Click(Hud.PlayPauseButton);
  EXPECT_FALSE(GameState.running);
  EXPECT_TRUE(Hud.PlayPauseButton->Down);
  Click(Hud.PlayPauseButton);
  EXPECT_TRUE(GameState.running);
  EXPECT_FALSE(Hud.PlayPauseButton->Down);
}

// Zoo objects open from mission 2, staff from mission 7 and advertising from mission 11. Free play
// opens all of them, even at mission 0.
TEST_F(HudTest, MissionsUnlockThePanels) {
  struct Case {
    int mission;
    bool freePlay;
    bool zooObjects, staff, advertise;
  };
  const Case cases[] = {
      {1, false, false, false, false}, {2, false, true, false, false}, {7, false, true, true, false},
      {10, false, true, true, false},  {11, false, true, true, true},  {0, true, true, true, true},
  };
  for (const Case& c : cases) {
    GameState.mission = static_cast<uint8_t>(c.mission);
    GameState.freePlay = c.freePlay;
    // The state is changed by hand here, so the buttons are refreshed explicitly before they are
    // read.
    UpdateHudButtons();
    EXPECT_EQ(Hud.ZooObjectsButton->ObjectEnabled, c.zooObjects) << "mission " << c.mission;
    EXPECT_EQ(Hud.StaffButton->ObjectEnabled, c.staff) << "mission " << c.mission;
    EXPECT_EQ(Hud.AdvertiseButton->ObjectEnabled, c.advertise) << "mission " << c.mission;
    EXPECT_TRUE(Hud.ConstructButton->ObjectEnabled);
  }
  // Free play is switched off again so later tests do not inherit it.
  GameState.freePlay = 0;
}

// Each button switches the one open panel to its own page and sets the HUD mode: 1, 2, 3, 5 and 7
// in this table.
TEST_F(HudTest, BuyButtonsOpenAndClosePages) {
  struct Case {
    TGUIeButton* button;
    TPageType page;
    uint8_t mode;
  };
  const Case cases[] = {{Hud.ConstructButton, pageConstruct, 1},
                        {Hud.AnimalsButton, pageAnimals, 2},
                        {Hud.ZooObjectsButton, pageZooObjects, 3},
                        {Hud.BulldozerButton, pageBuldozer, 5},
                        {Hud.StatisticsButton, pageStat, 7}};
  for (const Case& c : cases) {
    Click(c.button);
    ASSERT_NE(BuyPanelObject(), nullptr);
    EXPECT_EQ(BuyPanelObject()->actualPage, c.page);
    EXPECT_EQ(HudMode, c.mode);
    EXPECT_EQ(c.button->PatternDisplayed, c.button->PatternClicked) << "the open page's button stays pressed";
  }
  // The button of the open page closes it.
  Click(Hud.StatisticsButton);
  EXPECT_EQ(BuyPanel, nullptr);
  EXPECT_EQ(HudMode, 0);
  EXPECT_EQ(Hud.StatisticsButton->PatternDisplayed, Hud.StatisticsButton->PatternNormal);
}

TEST_F(HudTest, TheButtonBringsAHiddenPanelBackAndCancelsThePlacement) {
  Click(Hud.ZooObjectsButton);
  TGUIpBuy* panel = BuyPanelObject();
  Click(panel->categoryButtons[1]);  // vendors
  ASSERT_EQ(panel->actualPage, pageZooObjectsItems);
  // Choosing a vendor starts a placement, which hides the panel; after the refresh, the zoo
  // objects button flashes.
  Click(panel->itemButtons[0]);
  ASSERT_GE(PlaceObjectNum, 0);
  UpdateHudButtons();
  EXPECT_FALSE(panel->ObjectVisible());
  EXPECT_TRUE(Hud.ZooObjectsButton->Flash);
  ASSERT_TRUE(Hud.VendorVisibilityButton->Down) << "choosing a vendor shows the vendors' reach";
  // A click on the flashing button brings back the same panel on the same page. It also ends the
  // placement and the vendor coverage that the placement turned on.
  Click(Hud.ZooObjectsButton);
  EXPECT_EQ(BuyPanelObject(), panel) << "the same panel, shown again";
  EXPECT_TRUE(panel->ObjectVisible());
  EXPECT_EQ(panel->actualPage, pageZooObjectsItems) << "on the same page";
  EXPECT_EQ(PlaceObjectNum, -1) << "the placement is called off";
  EXPECT_FALSE(Hud.VendorVisibilityButton->Down);
  UpdateHudButtons();
  // Flashing is only updated on refresh, so it is checked after the refresh.
  EXPECT_FALSE(Hud.ZooObjectsButton->Flash);
}

TEST_F(HudTest, AMoveInProgressBlocksThePanelButtons) {
  TZooObject* bench = Put(DefOfType(otSee, "Scenery Items"), 79, 133);
  ASSERT_NE(bench, nullptr);
  // The move is started by the object's index in ZooObjectList.
  StartMoveZooObject(ZooObjectList->IndexOf(bench));
  // While the move is in progress, the click opens no panel; once it is cancelled, the same click
  // works.
  Click(Hud.ConstructButton);
  EXPECT_EQ(BuyPanel, nullptr);
  CancelZooObjectMove();
  Click(Hud.ConstructButton);
  EXPECT_NE(BuyPanel, nullptr);
}

// Escape answers an open question with "no" and does nothing else; without a
// question it closes the panels and removes the tint.
TEST_F(HudTest, EscapeClosesTheQuestionFirst) {
  // Escape clears one layer per press: first the question, then the message box, and only then the
  // panels and the tint.
  Click(Hud.ConstructButton);
  ASSERT_NE(BuyPanel, nullptr);
  bool no = false;
  // The yes callback does nothing; the no callback records that it ran and then goes through the
  // usual buy-no path.
  ASSERT_TRUE(AskConfirmation(
      79, 133, "[GUI CONFIRM zoo object buy]", nullptr, false, [] {},
      [&] {
        no = true;
        ConfirmBuyNo();
      }));
  Key(plat::keys::Escape);
  EXPECT_TRUE(no) << "through its no path";
  EXPECT_EQ(ConfirmWindow, nullptr);
  EXPECT_NE(BuyPanel, nullptr) << "the panel stays while a question took the key";
  // The no path also clears the target cell.
  EXPECT_EQ(TargetCellX, -1);

  // A message box takes the Escape as well, so the panel survives this second press.
  ShowMessage("[MESSAGE not enought money to buy item]");
  Key(plat::keys::Escape);
  EXPECT_EQ(MessageBoxWindow, nullptr);
  EXPECT_NE(BuyPanel, nullptr);

  // Only with nothing else open does Escape close the panel, reset the mode and clear the tint,
  // and release the construct button.
  ApplyMapTint(3);
  Key(plat::keys::Escape);
  EXPECT_EQ(BuyPanel, nullptr);
  EXPECT_EQ(HudMode, 0);
  EXPECT_EQ(MapTintMode, 0);
  EXPECT_EQ(Hud.ConstructButton->PatternDisplayed, Hud.ConstructButton->PatternNormal);
}

// The main menu button turns off the toggles, closes the panel and clears the selection, all in
// one click.
TEST_F(HudTest, MainMenuButtonClearsTheScreen) {
  Click(Hud.DecorationsVisibilityButton);
  Click(Hud.CollectedPointsButton);
  Click(Hud.ConstructButton);
  Click(Hud.MainMenuButton);
  EXPECT_EQ(BuyPanel, nullptr);
  EXPECT_EQ(HudMode, 0);
  EXPECT_FALSE(Hud.DecorationsVisibilityButton->Down);
  EXPECT_FALSE(Hud.CollectedPointsButton->Down);
  EXPECT_EQ(SelectedZooObject, nullptr);
}

}  // namespace
