// The buy panel: what each list page lists, its scrolling, where its columns,
// rows and charts stand, the species strips of the fence and food rows, the
// species rows, the statistics values, the mission rules and the tools its
// choices set.
#include "panels/buy_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "panels/hud.h"
#include "panels/map_displays.h"
#include "panels/panels_fixture.h"
#include "sim/animal.h"

namespace {

using BuyPanelTest = PanelsTest;

bool Has(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

TEST_F(BuyPanelTest, ListsFollowCategoryAndContinent) {
  const int africa = ContinentIndex("Africa"), asia = ContinentIndex("Asia");
  ASSERT_GT(africa, 0);
  ASSERT_GT(asia, 0);
  // The "zoo" continent stands for the zoo's own fence and lists only it.
  EXPECT_EQ(BuyItemList(pageConstructItems, catFences, 0, -1), std::vector<int>{MainFenceNum});
  // Any other continent lists every cage fence, never the zoo's.
  const std::vector<int> fences = BuyItemList(pageConstructItems, catFences, africa, -1);
  EXPECT_FALSE(fences.empty());
  EXPECT_FALSE(Has(fences, MainFenceNum));
  // Habitat items only of their continent; food, shelters, morale and water whatever it is.
  for (int i : BuyItemList(pageConstructItems, catHabitat, africa, -1))
    EXPECT_EQ(ZooObjectDefs[static_cast<size_t>(i)].Continent, "Africa");
  const int asian = [&] {
    for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i)
      if (ZooObjectDefs[static_cast<size_t>(i)].Category == "Habitat" &&
          ZooObjectDefs[static_cast<size_t>(i)].Continent == "Asia")
        return i;
    return -1;
  }();
  ASSERT_GE(asian, 0);
  EXPECT_FALSE(Has(BuyItemList(pageConstructItems, catHabitat, africa, -1), asian));
  EXPECT_TRUE(Has(BuyItemList(pageConstructItems, catHabitat, asia, -1), asian));
  for (int category : {catFood, catShelter, catMorale, catWater})
    EXPECT_EQ(BuyItemList(pageConstructItems, category, africa, -1),
              BuyItemList(pageConstructItems, category, asia, -1))
        << kCategoryNames[category];
  // Zoo objects: never the main entrance or the forest; research buildings not in free play.
  const std::vector<int> facilities = BuyItemList(pageZooObjectsItems, -1, -1, catFacilities);
  EXPECT_FALSE(Has(facilities, MainEntranceNum));
  EXPECT_FALSE(Has(BuyItemList(pageZooObjectsItems, -1, -1, catSceneryItems), ForestNum));
  const int research = DefOfType(otResearchBuilding);
  EXPECT_TRUE(Has(facilities, research) || research < 0);
  GameState.freePlay = 1;
  EXPECT_FALSE(Has(BuyItemList(pageZooObjectsItems, -1, -1, catFacilities), research));
  GameState.freePlay = 0;
}

TEST_F(BuyPanelTest, FencesOfferTheZooContinentFirst) {
  TGUIpBuy* panel = OpenPage(pageConstruct);
  ASSERT_EQ(panel->categoryButtons.size(), 6u);
  Click(panel->categoryButtons[0]);  // fences
  ASSERT_EQ(panel->actualPage, pageConstructContinents);
  ASSERT_EQ(panel->secondButtons.size(), ContinentList.size());
  EXPECT_EQ(panel->secondButtons[0]->ID, 0) << "\"zoo\" first";
  Click(panel->secondButtons[0]);
  EXPECT_EQ(panel->Items(), std::vector<int>{MainFenceNum});
  // Habitat has no "zoo" continent.
  Click(panel->categoryButtons[1]);
  EXPECT_EQ(panel->secondButtons.size(), ContinentList.size() - 1);
  EXPECT_EQ(panel->secondButtons[0]->ID, 1);
}

TEST_F(BuyPanelTest, ScrollingThroughTheList) {
  TGUIpBuy* panel = OpenPage(pageZooObjectsItems, -1, -1, catVendors);
  const int n = static_cast<int>(panel->Items().size());
  ASSERT_GE(n, 4);
  EXPECT_FALSE(panel->upButton->ObjectEnabled) << "at the top";
  EXPECT_TRUE(panel->downButton->ObjectEnabled);
  for (int first = 1; first <= n - 3; ++first) {
    Click(panel->downButton);
    EXPECT_EQ(panel->firstItem, first);
    EXPECT_TRUE(panel->upButton->ObjectEnabled);
    EXPECT_EQ(panel->downButton->ObjectEnabled, n - first >= 4) << "down stops with three left";
  }
  Click(panel->downButton);
  EXPECT_EQ(panel->firstItem, n - 3) << "a disabled button does nothing";
  Click(panel->upButton);
  EXPECT_EQ(panel->firstItem, n - 4);
}

TEST_F(BuyPanelTest, ColumnsRowsAndChartsStandInTheirPlaces) {
  // The first column starts level with the HUD button of its page group.
  struct Column {
    TPageType page;
    float top;  // of the first button
  };
  const Column columns[] = {
      {pageConstruct, 188}, {pageAnimals, 258}, {pageZooObjects, 328}, {pageBuldozer, 468}, {pageStat, 468}};
  for (const Column& c : columns) {
    TGUIpBuy* panel = OpenPage(c.page);
    TGUIeButton* first = c.page == pageAnimals ? panel->secondButtons.at(0) : panel->categoryButtons.at(0);
    EXPECT_EQ(first->Y(), c.top) << "page " << c.page;
    EXPECT_EQ(first->X(), kBuyPanelX + 16) << "page " << c.page;
    if (c.page != pageAnimals) {
      EXPECT_EQ(panel->categoryButtons.at(1)->Y(), c.top + 70);
    }
  }
  // One column: the list beside it; two columns: further right.
  TGUIpBuy* panel = OpenPage(pageZooObjectsItems, -1, -1, catVendors);
  const float x1 = panel->contentWindow->X();
  EXPECT_EQ(panel->contentWindow->Y(), kBuyPanelY);
  EXPECT_EQ(panel->contentWindow->Width, 427);
  EXPECT_EQ(panel->contentWindow->Height, 474);
  ASSERT_EQ(panel->itemButtons.size(), 3u);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(panel->itemButtons[row]->X(), x1 + 10);
    EXPECT_EQ(panel->itemButtons[row]->Y(), kBuyPanelY + 22 + 144 * row);
  }
  EXPECT_EQ(panel->upButton->Y(), kBuyPanelY);
  EXPECT_EQ(panel->downButton->Y(), kBuyPanelY + 474 - 20);
  EXPECT_EQ(panel->upButton->X() + 151 / 2.0f, x1 + 427 / 2.0f) << "centred";
  panel = OpenPage(pageConstructItems, catFences, ContinentIndex("Africa"));
  EXPECT_EQ(panel->contentWindow->X(), x1 + 80) << "beside the continent column";
  // Charts 71 pixels apart, 315 x 76.
  panel = OpenPage(pageStatVisitors, 0);
  ASSERT_EQ(panel->charts.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(panel->charts[k]->Y(), kBuyPanelY + 30 + 71 * k);
    EXPECT_EQ(panel->charts[k]->Width, 315);
    EXPECT_EQ(panel->charts[k]->Height, 76);
  }
  EXPECT_EQ(panel->pageTitle->OutText(), Translator.GetTR("[HINT MAINBUTTON STAT visitors]"));
}

TEST_F(BuyPanelTest, StatisticsReadTheWeek) {
  WeekStats.ClearAll();
  const int today = DayOfTheWeek(GameState.gameTime);
  const int tomorrow = today % 7 + 1;
  WeekStats[today].visitorsCount = 4;
  WeekStats[today].visitorsDecorations = 10;  // 2.5 each: 2 in whole numbers
  WeekStats[today].incomeAnimalPoints = 5;
  WeekStats[today].incomeVendorPoints = 7;
  WeekStats[tomorrow].visitorsCount = 9;  // last week's record of tomorrow's weekday
  WeekStats[tomorrow].visitorsDecorations = 90;
  std::vector<TStatChart> visitors = StatisticsCharts(pageStatVisitors, -1);
  ASSERT_EQ(visitors.size(), 6u);
  EXPECT_EQ(visitors[0].values, (std::vector<int32_t>{9, 0, 0, 0, 0, 0, 4})) << "oldest first, today last";
  EXPECT_EQ(visitors[3].values, (std::vector<int32_t>{10, 0, 0, 0, 0, 0, 2}))
      << "whole-number averages, 0 on days without visitors";
  const std::vector<TStatChart> income = StatisticsCharts(pageStatFinancesTypes, 6);
  ASSERT_EQ(income.size(), 5u);
  EXPECT_EQ(income[4].values.back(), 12) << "the total of the four incomes";
  WeekStats[today].vendorGift = {3, 30, 150, 4};
  const std::vector<TStatChart> gifts = StatisticsCharts(pageStatVendorsTypes, 9);
  ASSERT_EQ(gifts.size(), 3u);
  EXPECT_EQ(gifts[0].values.back(), 3);
  EXPECT_EQ(gifts[2].values.back(), 37);
  // The chart shows them.
  TGUIpBuy* panel = OpenPage(pageStatVisitors, 0);
  EXPECT_EQ(panel->charts[0]->chartData.back(), 4);
}

TEST_F(BuyPanelTest, MissionRulesOfTheCategories) {
  struct Case {
    int mission;
    int id;
    bool enabled, flashing;
  };
  const Case cases[] = {
      {1, catFences, true, true},   {1, catHabitat, false, false}, {3, catHabitat, true, true},
      {3, catWater, false, false},  {4, catWater, true, true},     {8, catShelter, false, false},
      {9, catShelter, true, false}, {14, catFences, true, true},   {255, catFood, true, false},
  };
  for (const Case& c : cases) {
    GameState.mission = static_cast<uint8_t>(c.mission);
    TGUIpBuy* panel = OpenPage(pageConstruct);
    const auto it = std::find_if(panel->categoryButtons.begin(), panel->categoryButtons.end(),
                                 [&](TGUIeButton* b) { return b->ID == c.id; });
    ASSERT_NE(it, panel->categoryButtons.end());
    EXPECT_EQ((*it)->ObjectEnabled, c.enabled) << "mission " << c.mission << " category " << c.id;
    EXPECT_EQ((*it)->Flash, c.flashing) << "mission " << c.mission << " category " << c.id;
  }
}

TEST_F(BuyPanelTest, ChoicesSetTheMapTools) {
  // The bulldozer's tools need no item.
  TGUIpBuy* panel = OpenPage(pageBuldozer);
  Click(panel->categoryButtons[0]);
  EXPECT_TRUE(BulldozeObjects);
  EXPECT_FALSE(BulldozeCages);
  Click(panel->categoryButtons[1]);
  EXPECT_TRUE(BulldozeCages);
  EXPECT_FALSE(BulldozeObjects);
  // Fences: the continent is the soil, and the construction tint is on.
  panel = OpenPage(pageConstructItems, catFences, ContinentIndex("Asia"));
  Click(panel->itemButtons[0]);
  EXPECT_EQ(SoilTypeName, "Asia");
  EXPECT_EQ(FenceNum, panel->Items()[0]);
  EXPECT_EQ(panel->HighlightID, 0);
  EXPECT_EQ(MapTintMode, 3);
  // A scenery item outside cages: the decoration coverage comes on.
  panel = OpenPage(pageZooObjectsItems, -1, -1, catSceneryItems);
  const int bench = DefNamed("Park Bench");
  const std::vector<int> items = panel->Items();
  panel->firstItem = static_cast<int>(std::find(items.begin(), items.end(), bench) - items.begin());
  panel->doResetData = true;
  Frame();
  Click(panel->itemButtons[0]);
  EXPECT_EQ(PlaceObjectNum, bench);
  EXPECT_EQ(FenceNum, -1);
  EXPECT_TRUE(Hud.DecorationsVisibilityButton->Down);
  EXPECT_EQ(MapTintMode, 1);
  // The panel going takes the tool and the tint with it.
  CloseBuyPanel();
  EXPECT_EQ(PlaceObjectNum, -1);
  EXPECT_EQ(MapTintMode, 0);
}

TEST_F(BuyPanelTest, NamedStandsWaitForVedarAru) {
  GameState.freePlay = 0;
  GameState.vadadVovShown[4] = 0;
  TGUIpBuy* panel = OpenPage(pageZooObjectsItems, -1, -1, catVendors);
  auto enabledRow = [&](int def) {
    while (true) {
      const std::vector<int> items = panel->Items();
      for (size_t row = 0; row < panel->itemButtons.size(); ++row)
        if (items[panel->firstItem + row] == def) return panel->itemButtons[row]->ObjectEnabled;
      Click(panel->downButton);
    }
  };
  const int named = VendorNums[0];
  ASSERT_GE(named, 0);
  EXPECT_FALSE(enabledRow(named));
  GameState.vadadVovShown[4] = 1;
  panel->firstItem = 0;
  panel->doResetData = true;
  Frame();
  EXPECT_TRUE(enabledRow(named));
}

}  // namespace

namespace {

// The species rows: one sex choice per listed species on every rebuild (also
// after another continent lists more), and only researched species are chosen.
TEST_F(BuyPanelTest, SpeciesRowsKeepOneSexChoicePerSpecies) {
  int small = -1, large = -1;
  size_t fewest = 1000, most = 0;
  for (int c = 1; c < static_cast<int>(ContinentList.size()); ++c) {
    const size_t n = BuyItemList(pageAnimalsItems, -1, c, -1).size();
    if (n > 0 && n < fewest) fewest = n, small = c;
    if (n > most) most = n, large = c;
  }
  ASSERT_GE(small, 0);
  TGUIpBuy* panel = OpenPage(pageAnimalsItems, -1, small);
  EXPECT_EQ(panel->femaleSelected.size(), fewest);
  ASSERT_FALSE(panel->sexButtons.empty());
  Click(panel->sexButtons[0]);
  EXPECT_TRUE(panel->femaleSelected[panel->firstItem]);
  EXPECT_EQ(panel->sexButtons[0]->PatternNormal, 8) << "the female is shown";
  // Another continent with more species: every row has its choice.
  panel->actualContinent = large;
  panel->doResetData = true;
  Frame();
  EXPECT_EQ(panel->femaleSelected.size(), most);
  while (panel->downButton->ObjectEnabled) Click(panel->downButton);
  Click(panel->sexButtons.back());
  EXPECT_TRUE(panel->femaleSelected[most - 1]);

  // Not researched: not chosen; in free play every species can be.
  AnimalLocks.clear();
  GameState.freePlay = 0;
  Click(panel->itemButtons[0]);
  EXPECT_EQ(PlaceAnimalNum, -1);
  GameState.freePlay = 1;
  panel->doResetData = true;
  Frame();
  Click(panel->itemButtons[0]);
  EXPECT_EQ(PlaceAnimalNum, panel->Items()[panel->firstItem]);
  GameState.freePlay = 0;
}

// Fence rows picture the species the fence holds on the chosen continent,
// food rows those that eat there; three at a time between scroll buttons.
TEST_F(BuyPanelTest, FenceAndFoodRowsStripTheirSpecies) {
  struct Case {
    const char* name;
    int category;
    int continent;
    std::vector<int> (*species)(int item, int continent);
  };
  const Case cases[] = {
      {"fences of Africa", catFences, ContinentIndex("Africa"),
       [](int item, int continent) { return SpeciesForFence(item, continent); }},
      {"food", catFood, -1, [](int item, int) { return SpeciesEatingFood(item); }},
  };
  for (const Case& c : cases) {
    CloseBuyPanel();
    TGUIpBuy* panel = OpenPage(pageConstructItems, c.category, c.continent);
    const std::vector<int> items = panel->Items();
    ASSERT_FALSE(items.empty()) << c.name;
    // The item whose strip is longest, at the top of the list.
    int best = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      if (c.species(items[i], c.continent).size() > c.species(items[best], c.continent).size()) best = i;
    panel->firstItem = std::min<int>(best, std::max<int>(0, static_cast<int>(items.size()) - 3));
    panel->doResetData = true;
    Frame();
    const int row = best - panel->firstItem;
    const std::vector<int> all = c.species(items[best], c.continent);
    ASSERT_LT(row, static_cast<int>(panel->strips.size())) << c.name;
    const TGUIpBuy::TStrip& strip = panel->strips[row];
    ASSERT_NE(strip.left, nullptr) << c.name;
    EXPECT_EQ(strip.shown, std::vector<int>(all.begin(), all.begin() + std::min<size_t>(3, all.size())))
        << c.name;
    EXPECT_FALSE(strip.left->ObjectEnabled) << c.name << ": at the start";
    EXPECT_EQ(strip.right->ObjectEnabled, all.size() > 3) << c.name;
    // Scrolling right while more than three remain, then back.
    for (size_t pos = 1; pos + 3 <= all.size(); ++pos) {
      Click(panel->strips[row].right);
      EXPECT_EQ(panel->ItemListAnimalPos[row], static_cast<int>(pos)) << c.name;
      EXPECT_EQ(panel->strips[row].shown.front(), all[pos]) << c.name;
    }
    EXPECT_FALSE(panel->strips[row].right->ObjectEnabled) << c.name << ": the last three are shown";
    if (all.size() > 3) {
      Click(panel->strips[row].left);
      EXPECT_EQ(panel->ItemListAnimalPos[row], static_cast<int>(all.size()) - 4) << c.name;
    }
    // The list scrolls: the strips start again.
    panel->ItemListAnimalPos[0] = 1;
    if (panel->downButton->ObjectEnabled) {
      Click(panel->downButton);
      EXPECT_EQ(panel->ItemListAnimalPos[0], 0) << c.name;
    }
  }
  // The zoo's own fence holds no species of the zoo grounds.
  TGUIpBuy* panel = OpenPage(pageConstructItems, catFences, 0);
  ASSERT_EQ(panel->strips.size(), 1u);
  EXPECT_TRUE(panel->strips[0].shown.empty());
}

// A species row shows the fences that hold it and the foods it eats.
TEST_F(BuyPanelTest, SpeciesRowsPictureFencesAndFoods) {
  TGUIpBuy* panel = OpenPage(pageAnimalsItems, -1, ContinentIndex("Africa"));
  ASSERT_FALSE(panel->itemButtons.empty());
  const int species = panel->Items()[0];
  auto pictured = [&](const std::string& hintKey) {
    int n = 0;
    const std::string prefix = Translator.GetTR(hintKey) + ": ";
    for (int i = 0; i < panel->contentWindow->container->Count(); ++i) {
      const TGUIObject* o = panel->contentWindow->container->Get(i);
      if (o->HintText.rfind(prefix, 0) == 0 && o->Y() < panel->itemButtons[0]->Y() + 144) ++n;
    }
    return n;
  };
  EXPECT_EQ(pictured("[HINT BUY GUI suitable fences]"), static_cast<int>(SuitableFences(species).size()));
  EXPECT_EQ(pictured("[HINT BUY GUI hunger]"), static_cast<int>(SuitableFoods(species).size()));
  // With the research line of locked species, every row keeps to its 144
  // pixels and the last one ends above the down button.
  GameState.freePlay = 0;
  panel->doResetData = true;
  Frame();
  ASSERT_EQ(panel->itemButtons.size(), 3u);
  const float top = panel->itemButtons[0]->Y();
  for (int i = 0; i < panel->contentWindow->container->Count(); ++i) {
    const TGUIObject* o = panel->contentWindow->container->Get(i);
    if (o->Y() < top || o == panel->downButton) continue;  // the window's picture, its close and up buttons
    const int row = static_cast<int>((o->Y() - top) / 144);
    EXPECT_LE(o->Y() + o->Height, top + 144 * row + 144)
        << "row " << row << " at " << o->X() << "," << o->Y();
    EXPECT_LE(o->Y() + o->Height, panel->downButton->Y());
  }
}

TEST_F(BuyPanelTest, TheCompendiumOpensOnce) {
  TGUIpBuy* panel = OpenPage(pageAnimalsItems, -1, 1);
  ASSERT_FALSE(panel->infoButtons.empty());
  Click(panel->infoButtons[0]);
  auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->messageLabel->maxHeight, 160);
  Click(panel->infoButtons[0]);
  EXPECT_EQ(MessageBoxWindow, box) << "the open box is reused";
  Click(box->yesButton);
  EXPECT_EQ(MessageBoxWindow, nullptr);
}

}  // namespace
