// A player building a zoo through the screen: synthetic window events go
// through the main window (TMain::HandleWindowEvent), the real GUI with its
// HUD and buy panel, and the map input; every frame is the game's own. From a
// new zoo: a cage with fence and soil, water, a food place, a vendor,
// pathways, the bulldozer, every statistics page, then the evening with its
// daily report; an animal bought from the buy panel with its sex chosen,
// pause and speed, its need bubble and coin, and its info-box line.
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
#include "platform/device.h"
#include "platform/events.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/render_scene.h"
#include "shell/resources.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/zoo_object.h"

namespace {

class ScreenSession : public testsession::ScreenSessionBase {
 protected:
  // A drag on the map from one cell to another, moving through the cells of
  // the row between them.
  void Drag(int x1, int y1, int x2, int y2) {
    Send(plat::TEventType::MouseMove, SX(x1, y1), SY(x1, y1));
    Send(plat::TEventType::MouseDown, SX(x1, y1), SY(x1, y1));
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 1; i <= steps; ++i) {
      const int x = x1 + (x2 - x1) * i / steps, y = y1 + (y2 - y1) * i / steps;
      Send(plat::TEventType::MouseMove, SX(x, y), SY(x, y));
    }
    Send(plat::TEventType::MouseUp, SX(x2, y2), SY(x2, y2));
    Frame();
  }
  void ClickCell(int x, int y) { Drag(x, y, x, y); }

  TGUIpBuy* Panel() {
    TGUIpBuy* panel = BuyPanelObject();
    EXPECT_NE(panel, nullptr) << "the buy panel is open";
    return panel;
  }
  TGUIeButton* CategoryButton(int id) {
    for (TGUIeButton* b : Panel()->categoryButtons)
      if (b->ID == id) return b;
    return nullptr;
  }
  TGUIeButton* SecondButton(int id) {
    for (TGUIeButton* b : Panel()->secondButtons)
      if (b->ID == id) return b;
    return nullptr;
  }
  // The row button of a definition on the list page (scrolling down to it).
  TGUIeButton* ItemRow(int defNum) {
    for (int guard = 0; guard < 50; ++guard) {
      const std::vector<int> items = Panel()->Items();
      for (int row = 0; row < static_cast<int>(Panel()->itemButtons.size()); ++row)
        if (items[static_cast<size_t>(Panel()->firstItem + row)] == defNum)
          return Panel()->itemButtons[static_cast<size_t>(row)];
      if (!Panel()->downButton || !Panel()->downButton->ObjectEnabled) return nullptr;
      Click(Panel()->downButton);
    }
    return nullptr;
  }
  int InfoLines() { return static_cast<int>(MainInfoBox()->infoLines.size()); }
  static TMap& Cell(int x, int y) { return ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
  static int DefNamed(const std::string& name) {
    for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i)
      if (ZooObjectDefs[static_cast<size_t>(i)].Name == name) return i;
    return -1;
  }
  static int Continent(const std::string& name) {
    for (int i = 0; i < static_cast<int>(ContinentList.size()); ++i)
      if (ContinentList[static_cast<size_t>(i)] == name) return i;
    return -1;
  }

};

TEST_F(ScreenSession, BuildsAZooAndReadsTheDayFromTheScreen) {
  // --- A cage: construct, fences, Africa, a fence.
  Click(Hud.ConstructButton);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->actualPage, pageConstruct);
  EXPECT_EQ(HudMode, 1);
  Click(CategoryButton(catFences));
  EXPECT_EQ(Panel()->actualPage, pageConstructContinents);
  Click(SecondButton(Continent("Africa")));
  ASSERT_EQ(Panel()->actualPage, pageConstructItems);
  const int fence = DefNamed("Log Fence");
  ASSERT_GE(fence, 0);
  Click(ItemRow(fence));
  EXPECT_EQ(SoilTypeName, "Africa");
  EXPECT_EQ(FenceNum, fence);
  Frame();
  EXPECT_FALSE(Panel()->ObjectVisible()) << "the panel steps aside while the cage is laid out";
  EXPECT_TRUE(Hud.ConstructButton->Flash);

  const int64_t money0 = GameState.money;
  const int lines0 = InfoLines();
  Drag(69, 126, 73, 130);
  ASSERT_NE(ConfirmWindow, nullptr) << MessageText();
  for (int i = 0; i < 12; ++i) Key(plat::keys::Back);
  Type("Savanna");
  AnswerYes();
  ASSERT_EQ(CageList->Count(), 2);
  const TCage* cage = CageList->GetItem(1);
  EXPECT_EQ(cage->Name(), "Savanna") << "the name typed into the question";
  const int cageID = cage->properties.cageID;
  EXPECT_EQ(Cell(71, 128).properties.cageID, cageID);
  EXPECT_EQ(Cell(71, 128).properties.SoilType(), "Africa");
  EXPECT_LT(GameState.money, money0);
  EXPECT_GT(InfoLines(), lines0) << "the build is logged";
  EXPECT_EQ(FenceNum, fence) << "the fence stays chosen for the next cage";

  // --- Water: the construct button brings the panel back and drops the fence.
  Click(Hud.ConstructButton);
  EXPECT_TRUE(Panel()->ObjectVisible());
  EXPECT_EQ(FenceNum, -1);
  Click(CategoryButton(catWater));
  ASSERT_EQ(Panel()->actualPage, pageConstructItems);
  Click(ItemRow(WaterNum));
  EXPECT_TRUE(WaterMode);
  Drag(70, 127, 71, 128);
  AnswerYes();
  EXPECT_EQ(WaterList->Count(), 4);
  EXPECT_EQ(Cell(70, 127).properties.soilProp, kSoilWater);

  // --- A food place in the cage.
  Click(Hud.ConstructButton);
  Click(CategoryButton(catFood));
  const int hay = DefNamed("Hay");
  ASSERT_GE(hay, 0);
  Click(ItemRow(hay));
  EXPECT_EQ(PlaceObjectNum, hay);
  ClickCell(72, 128);
  AnswerYes();
  ASSERT_EQ(CageFoodList->Count(), 1);
  EXPECT_EQ(Cell(72, 128).ZooObject->properties.ZooObjectNum, hay);

  // --- A vendor on the grounds: choosing it switches the vendor coverage on.
  Click(Hud.ZooObjectsButton);
  EXPECT_EQ(Panel()->actualPage, pageZooObjects);
  EXPECT_EQ(HudMode, 3);
  Click(CategoryButton(catVendors));
  const int snackbar = DefNamed("Snackbar");
  ASSERT_GE(snackbar, 0);
  Click(ItemRow(snackbar));
  EXPECT_EQ(PlaceObjectNum, snackbar);
  EXPECT_TRUE(Hud.VendorVisibilityButton->Down);
  LookAt(78, 132);
  ClickCell(79, 133);
  AnswerYes();
  TZooObject* vendor = Cell(79, 133).ZooObject;
  ASSERT_NE(vendor, nullptr);
  EXPECT_EQ(vendor->properties.ZooObjectNum, snackbar);
  EXPECT_GT(MarkerList->Count(), 0) << "the grounds the snackbar serves are marked";
  EXPECT_NE(Cell(80, 134).properties.markerLevel & kCoverFood, 0);

  // --- Pathways, painted cell by cell.
  Click(Hud.ZooObjectsButton);
  Click(CategoryButton(catPathways));
  Click(ItemRow(DefaultPathwayNum));
  const int paths0 = PathwayList->Count();
  Drag(77, 131, 77, 136);
  EXPECT_EQ(PathwayList->Count(), paths0 + 6);
  EXPECT_NE(Cell(77, 134).ZooObject, nullptr);

  // --- The bulldozer takes the snackbar.
  Click(Hud.BulldozerButton);
  EXPECT_EQ(Panel()->actualPage, pageBuldozer);
  Click(CategoryButton(0));
  EXPECT_TRUE(BulldozeObjects);
  ClickCell(79, 133);
  AnswerYes();
  EXPECT_EQ(Cell(79, 133).ZooObject, nullptr);
  EXPECT_FALSE(ZooObjectList->Contains(vendor));

  // --- Every statistics page.
  Click(Hud.StatisticsButton);
  EXPECT_EQ(Panel()->actualPage, pageStat);
  EXPECT_FALSE(BulldozeObjects) << "leaving the bulldozer page drops its tool";
  Click(CategoryButton(0));
  EXPECT_EQ(Panel()->actualPage, pageStatVisitors);
  EXPECT_EQ(Panel()->charts.size(), 6u);
  Click(CategoryButton(1));
  EXPECT_EQ(Panel()->actualPage, pageStatVendors);
  for (int kind = 7; kind <= 10; ++kind) {
    Click(SecondButton(kind));
    EXPECT_EQ(Panel()->actualPage, pageStatVendorsTypes);
    EXPECT_EQ(Panel()->charts.size(), 3u);
  }
  Click(CategoryButton(2));
  EXPECT_EQ(Panel()->actualPage, pageStatCages);
  EXPECT_EQ(Panel()->charts.size(), 4u);
  Click(CategoryButton(3));
  EXPECT_EQ(Panel()->actualPage, pageStatFinances);
  const size_t financeCharts[3] = {6, 5, 5};
  for (int kind = 4; kind <= 6; ++kind) {
    Click(SecondButton(kind));
    EXPECT_EQ(Panel()->actualPage, pageStatFinancesTypes);
    EXPECT_EQ(Panel()->charts.size(), financeCharts[kind - 4]);
  }
  // Today's cage building shows in the finances (cage expenses, the last value).
  Click(SecondButton(4));
  EXPECT_GT(Panel()->charts[1]->chartData.back(), 0);
  Click(Panel()->closeButton);
  EXPECT_EQ(BuyPanel, nullptr);
  EXPECT_EQ(HudMode, 0);

  // --- The evening: fast speed from the HUD until the day closes.
  Click(Hud.SpeedButton3);
  EXPECT_EQ(GameState.speed, 50);
  const TDateTime start = GameState.gameTime;
  for (int i = 0; i < 5000 && !DailyReportWindow; ++i) main->ProcessEvent();
  ASSERT_NE(DailyReportObject(), nullptr) << "the report opens at the day close";
  EXPECT_GE(HourOf(GameState.gameTime), 20);
  EXPECT_TRUE(SameDay(start, GameState.gameTime));
  const TDateTime held = GameState.gameTime;
  main->ProcessEvent();
  EXPECT_EQ(GameState.gameTime, held) << "no step runs behind the report";
  Frame();
  Click(DailyReportObject()->okButton);
  EXPECT_EQ(DailyReportWindow, nullptr);
  EXPECT_EQ(GameState.speed, 1);
  EXPECT_TRUE(Hud.SpeedButton1->Down);
  EXPECT_FALSE(Hud.SpeedButton3->Down);
  main->ProcessEvent();
  EXPECT_GT(GameState.gameTime, held) << "the night goes on";
}

// Buying an animal the way a player does: the animals button, a continent, a
// species row (after looking at the female), a cell of the cage, the sex
// choice and the question; then the game paused and sped up from the HUD, the
// animal's need bubble and coin, and its line in the info box leading the
// view back to it.
TEST_F(ScreenSession, BuysAnAnimalAndFollowsItFromTheScreen) {
  // A cage for it, laid out from the screen.
  Click(Hud.ConstructButton);
  Click(CategoryButton(catFences));
  Click(SecondButton(Continent("Africa")));
  const int fence = DefNamed("Wire Mesh Fence");
  ASSERT_GE(fence, 0);
  Click(ItemRow(fence));
  Drag(68, 125, 73, 131);
  AnswerYes();
  const int cageID = Cell(70, 128).properties.cageID;
  ASSERT_GT(cageID, 0);

  // The animals page of Africa: a species not researched cannot be chosen.
  Click(Hud.AnimalsButton);
  EXPECT_TRUE(Panel()->ObjectVisible()) << "the animals button brings the panel back";
  EXPECT_EQ(Panel()->actualPage, pageAnimals);
  EXPECT_EQ(HudMode, 2);
  EXPECT_EQ(FenceNum, -1) << "the fence tool went with the page";
  EXPECT_EQ(Panel()->actualContinent, -1) << "no continent chosen yet on this page";
  Click(SecondButton(Continent("Africa")));
  ASSERT_EQ(Panel()->actualPage, pageAnimalsItems);
  const int buffalo = SpeciesNums[0];  // unlocked in every new zoo
  ASSERT_GE(buffalo, 0);
  int locked = -1;
  for (int num : Panel()->Items())
    if (!SpeciesUnlocked(AnimalDefs[static_cast<size_t>(num)].speciesName)) locked = num;
  ASSERT_GE(locked, 0) << "a locked species of Africa";
  auto row = [&](int species) -> int {
    for (int guard = 0; guard < 20; ++guard) {
      const std::vector<int> items = Panel()->Items();
      for (int r = 0; r < static_cast<int>(Panel()->itemButtons.size()); ++r)
        if (items[static_cast<size_t>(Panel()->firstItem + r)] == species) return r;
      if (!Panel()->downButton->ObjectEnabled) return -1;
      Click(Panel()->downButton);
    }
    return -1;
  };
  int r = row(locked);
  ASSERT_GE(r, 0);
  Click(Panel()->itemButtons[static_cast<size_t>(r)]);
  EXPECT_EQ(PlaceAnimalNum, -1) << "not researched: nothing chosen";
  while (Panel()->upButton->ObjectEnabled) Click(Panel()->upButton);
  r = row(buffalo);
  ASSERT_GE(r, 0);
  // The sex button shows the female, the row is chosen.
  Click(Panel()->sexButtons[static_cast<size_t>(r)]);
  EXPECT_EQ(Panel()->sexButtons[static_cast<size_t>(r)]->PatternNormal, 8);
  Click(Panel()->itemButtons[static_cast<size_t>(r)]);
  EXPECT_EQ(PlaceAnimalNum, buffalo);
  Frame();
  EXPECT_FALSE(Panel()->ObjectVisible()) << "the panel steps aside while the animal is placed";
  EXPECT_TRUE(Hud.AnimalsButton->Flash);

  // Outside the cage: the refusal. In the cage: the sex choice, then the question.
  LookAt(70, 128);
  ClickCell(76, 134);
  auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
  ASSERT_NE(box, nullptr);
  Click(box->yesButton);
  EXPECT_EQ(MessageBoxWindow, nullptr);
  EXPECT_EQ(AnimalCount(), 0);
  // Escape on the sex choice calls the purchase off (its close box), it
  // chooses no sex.
  ClickCell(70, 128);
  ASSERT_NE(MessageBoxWindow, nullptr) << "the sex choice";
  Key(plat::keys::Escape);
  Frame();
  EXPECT_EQ(MessageBoxWindow, nullptr);
  EXPECT_EQ(ConfirmWindow, nullptr) << "no question about a female";
  EXPECT_EQ(TargetCellX, -1);
  EXPECT_EQ(PlaceAnimalNum, buffalo) << "the dialog took the key: the tool stays";
  const int64_t money = GameState.money;
  ClickCell(70, 128);
  box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
  ASSERT_NE(box, nullptr) << "the sex choice";
  ASSERT_NE(box->noButton, nullptr);
  Click(box->noButton);  // the female
  ASSERT_NE(ConfirmWindow, nullptr);
  EXPECT_EQ(GameState.money, money) << "nothing is paid before yes";
  AnswerYes();
  ASSERT_EQ(AnimalCount(), 1);
  TAnimal* cow = AnimalList->GetItem(0);
  const int32_t id = cow->ID();
  EXPECT_TRUE(cow->properties.female);
  EXPECT_EQ(cow->properties.cageID, cageID);
  EXPECT_EQ(GameState.money, money - AnimalDefs[static_cast<size_t>(buffalo)].Price);
  EXPECT_EQ(PlaceAnimalNum, buffalo) << "the species stays chosen for the next one";
  Frame();
  EXPECT_EQ(Hud.AnimalsLabel->OutText(), "1");
  EXPECT_EQ(Hud.SpeciesLabel->OutText(), "1");
  Key(plat::keys::Escape);
  Frame();
  EXPECT_EQ(BuyPanel, nullptr);
  EXPECT_EQ(PlaceAnimalNum, -1);

  // Pause: the clock stands; play: it goes on, at the speed chosen.
  Click(Hud.PlayPauseButton);
  EXPECT_FALSE(GameState.running);
  const TDateTime paused = GameState.gameTime;
  main->ProcessEvent();
  EXPECT_EQ(GameState.gameTime, paused);
  Click(Hud.SpeedButton2);
  EXPECT_EQ(GameState.speed, 5);
  Click(Hud.PlayPauseButton);
  EXPECT_TRUE(GameState.running);
  main->ProcessEvent();
  EXPECT_GT(GameState.gameTime, paused);

  // Its need bubble, then its coin, which pays its points in.
  Click(Hud.AnimalBubblesButton);
  TGUIeImage* bubble = AnimalBubble(id);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(static_cast<const TGUIeImage*>(bubble->container->Get(0))->Pattern, 26) << "a female";
  cow->properties.collectedPoints = 75;
  Click(Hud.CollectedPointsButton);
  EXPECT_EQ(AnimalBubble(id), nullptr) << "coins and bubbles exclude each other";
  TGUIeWindow* coin = AnimalCoin(id);
  ASSERT_NE(coin, nullptr);
  const int64_t before = GameState.money;
  Click(coin->container->Get(0));
  EXPECT_EQ(GameState.money, before + 75);
  EXPECT_EQ(cow->properties.collectedPoints, 0);
  Click(Hud.CollectedPointsButton);

  // The cages' statistics count her cage today.
  Click(Hud.StatisticsButton);
  Click(CategoryButton(2));
  ASSERT_EQ(Panel()->charts.size(), 4u);
  EXPECT_EQ(Panel()->charts[0]->chartData.back(), cow->properties.morale) << "the only cage's morale";
  EXPECT_EQ(Panel()->charts[1]->chartData.back(), cow->properties.habitat);
  Click(Panel()->closeButton);

  // Its purchase in the info box: scrolled to and clicked, it brings the view back.
  TGUIpInfoBox* log = MainInfoBox();
  int line = -1;
  for (int n = 0; n < static_cast<int>(log->infoLines.size()) && line < 0; ++n)
    if (log->infoLines[static_cast<size_t>(n)].targetKind == TInfoTarget::Animal &&
        log->infoLines[static_cast<size_t>(n)].infoData.targetID == id)
      line = n;
  ASSERT_GE(line, 0) << "a line about the cow";
  while (log->firstItem + log->boxLines() <= line) Click(log->downButton);
  LookAt(100, 100);
  Click(log->itemWindow[static_cast<size_t>(line - log->firstItem)]);
  EXPECT_NEAR(ViewXf, cow->X + cow->PatternWidth() / 2.0f - 512, 1.0f);
  EXPECT_NEAR(ViewYf, cow->Y + cow->PatternHeight() / 2.0f - 384, 1.0f);
}

// The coverage overlay follows the item being placed from cell to cell; moving
// the mouse inside one cell redraws nothing (each pass scans the map).
TEST_F(ScreenSession, OverlaysFollowTheHoveredCellNotEveryMove) {
  LookAt(75, 130);
  Click(Hud.ZooObjectsButton);
  Click(CategoryButton(catSceneryItems));
  const int fountain = DefNamed("Fountain");  // reaches five cells
  Click(ItemRow(fountain));
  ASSERT_EQ(PlaceObjectNum, fountain);
  ASSERT_TRUE(Hud.DecorationsVisibilityButton->Down) << "a scenery item shows the scenery coverage";
  Send(plat::TEventType::MouseMove, SX(79, 133), SY(79, 133));
  Frame();
  const int passes = OverlayRefreshCount();
  for (int dx = 1; dx <= 8; ++dx) {
    Send(plat::TEventType::MouseMove, SX(79, 133) + dx, SY(79, 133));
    Frame();
  }
  EXPECT_EQ(OverlayRefreshCount(), passes) << "the same cell: no new pass";
  EXPECT_GT(Cell(80, 134).properties.markerLevel, 0) << "the item's own coverage at the hovered cell";
  Send(plat::TEventType::MouseMove, SX(70, 127), SY(70, 127));
  Frame();
  EXPECT_EQ(OverlayRefreshCount(), passes + 1) << "another cell: one pass";
  EXPECT_EQ(Cell(80, 134).properties.markerLevel, 0);
  // Escape puts the tool and the panel away.
  Key(plat::keys::Escape);
  Frame();
  EXPECT_EQ(BuyPanel, nullptr);
  EXPECT_EQ(PlaceObjectNum, -1);
}

}  // namespace
