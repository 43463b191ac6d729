/*
 * Builds and runs the side panel for buying construction items, animals and zoo objects, choosing
 * bulldozer tools and viewing weekly statistics. The panel is a window on Gui whose children are
 * all destroyed and rebuilt by ResetData, run from RenderToTarget whenever doResetData is set; the
 * click handlers only change the page, category, continent, kind, scroll positions or sex choices
 * and raise that flag, and never rebuild themselves. A row click goes to BuyItem, which turns the
 * highlighted list entry into the global placing tool (PlaceObjectNum, FenceNum, PlaceAnimalNum,
 * water or bulldoze mode) and a map tint; ResetSelectionVariables and the destructor clear that
 * tool. BuyItemList and StatisticsCharts compute what a page shows, and OpenBuyPanel and
 * CloseBuyPanel keep the BuyPanel holder.
 */
#include "panels/buy_panel.h"

#include <algorithm>
#include <cstdio>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/helpers.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "panels/dialogs.h"
#include "panels/hud.h"
#include "panels/map_displays.h"
#include "platform/images.h"
#include "sim/animal.h"
#include "sim/economy.h"
#include "world/map_object.h"

// Indexed by the category numbers: CategoryName(i) gives the string that BuyItemList compares with
// each definition's Category field.
const std::array<const char*, 12> kCategoryNames = {"Pathways", "Vendors", "Scenery Items", "Facilities",
                                                    "Fences",   "Habitat", "Food",          "Shelter",
                                                    "Morale",   "Water",   "Dump",          "None"};

namespace {

std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

// nullptr for any index outside the definitions, including the -1 used for no item.
const TZooObjectData* ObjectDef(int num) {
  if (num < 0 || num >= static_cast<int>(ZooObjectDefs.size())) return nullptr;
  return &ZooObjectDefs[static_cast<size_t>(num)];
}

std::string CategoryName(int category) {
  return category >= 0 && category < static_cast<int>(kCategoryNames.size()) ? kCategoryNames[category] : "";
}

// An empty name when the index is outside ContinentList.
std::string ContinentName(int index) {
  return index >= 0 && index < static_cast<int>(ContinentList.size())
             ? ContinentList[static_cast<size_t>(index)]
             : std::string();
}

// Mission rules of the category buttons: disabled while the tutorial has not
// reached mission m yet, flashing at the mission that needs it.
bool LockedBelow(int m) {
  // True only for missions 1 to m-1: with m 9, missions 1 to 8 lock the button, while mission
  // values below 1 and from m on never do.
  const int mission = GameState.mission;
  return mission >= 1 && mission <= m - 1;
}
bool FlashesAt(int m) {
  return GameState.mission == m;
}

// The species the tutorial names first (its cages and fences come first).
const TAnimalData* FirstNamedSpecies() {
  // nullptr when SpeciesNums[0] is not a valid species index.
  const int n = SpeciesNums[0];
  return n >= 0 && n < static_cast<int>(AnimalDefs.size()) ? &AnimalDefs[static_cast<size_t>(n)] : nullptr;
}
bool InEarlyMissions() {
  return GameState.mission >= 1 && GameState.mission <= 11;
}

// pattern is the picture index in hud_64x64, id the category or kind the button selects.
// lockedBelow disables the button for missions 1 to lockedBelow-1, and flashAt and flashAt2 name
// missions at which it flashes; 0 in any of them means never. Only the construct and zoo object
// columns apply these rules.
struct TColumnButton {
  int pattern;
  int id;
  const char* hint;
  int lockedBelow = 0;  // 0: never
  int flashAt = 0;
  int flashAt2 = 0;
};

// Fences are never locked and flash at missions 1 and 14; Habitat is disabled for missions 1 and 2
// and flashes at 3; Shelters and cage items are disabled for missions 1 to 8.
const TColumnButton kConstructButtons[] = {
    {64, catFences, "[HINT MAINBUTTON Build Fence]", 0, 1, 14},
    {68, catHabitat, "[HINT MAINBUTTON Buy Habitat Items]", 3, 3},
    {76, catShelter, "[HINT MAINBUTTON Buy Shelters]", 9},
    {80, catMorale, "[HINT MAINBUTTON Buy Cage Items]", 9},
    {84, catWater, "[HINT MAINBUTTON Form Water Pools]", 4, 4},
    {72, catFood, "[HINT MAINBUTTON Set Feeding Areas]", 5, 5},
};
// Facilities are disabled for missions 1 to 5 and flash at 6 and 12.
const TColumnButton kObjectButtons[] = {
    {96, catPathways, "[HINT MAINBUTTON Build Pathways]", 2, 2},
    {100, catVendors, "[HINT MAINBUTTON Set Up Vendors]", 10, 10},
    {104, catSceneryItems, "[HINT MAINBUTTON Buy Zoo Decorations]", 9, 9},
    {108, catFacilities, "[HINT MAINBUTTON Construct Zoo Facilities]", 6, 6, 12},
};
// BuyItem turns id 0 into BulldozeObjects and id 1 into BulldozeCages.
const TColumnButton kBulldozerButtons[] = {
    {88, 0, "[HINT MAINBUTTON Discard Objects]"},
    {92, 1, "[HINT MAINBUTTON Shrink Cage]"},
};
// StatCategoryButtonClickEvent turns ids 0 to 3 into the visitors, vendors, cages and finances
// pages.
const TColumnButton kStatButtons[] = {
    {36, 0, "[HINT MAINBUTTON STAT visitors]"},
    {40, 1, "[HINT MAINBUTTON STAT vendors]"},
    {44, 2, "[HINT MAINBUTTON STAT cages]"},
    {48, 3, "[HINT MAINBUTTON STAT finances]"},
};
// VendorGroup reads ids 8, 9 and 10 as water, gift and toilet stands, and anything else, id 7
// included, as food.
const TColumnButton kVendorKindButtons[] = {
    {124, 7, "[HINT MAINBUTTON STAT vendors food]"},
    {128, 8, "[HINT MAINBUTTON STAT vendors water]"},
    {132, 9, "[HINT MAINBUTTON STAT vendors gift]"},
    {136, 10, "[HINT MAINBUTTON STAT vendors toalet]"},
};
// StatisticsCharts reads id 4 as expenses 0 to 5, id 5 as expenses 6 to 10 and any other kind as
// income.
const TColumnButton kFinanceKindButtons[] = {
    {52, 4, "[HINT MAINBUTTON STAT finances expenses animals]"},
    {56, 5, "[HINT MAINBUTTON STAT finances expenses visitors]"},
    {60, 6, "[HINT MAINBUTTON STAT finances income]"},
};

// The hint keys also serve as chart page titles; an id not in the list gives an empty key.
const char* HintOf(const TColumnButton* buttons, size_t n, int id) {
  for (size_t i = 0; i < n; ++i)
    if (buttons[i].id == id) return buttons[i].hint;
  return "";
}

bool IsListPage(TPageType p) {
  return p == pageConstructItems || p == pageAnimalsItems || p == pageZooObjectsItems;
}
bool IsChartPage(TPageType p) {
  return p == pageStatVisitors || p == pageStatVendorsTypes || p == pageStatCages ||
         p == pageStatFinancesTypes;
}

// Seven values of a day figure, tomorrow's weekday first and today last.
template <class F>
std::vector<int32_t> Week(F figure) {
  // WeekStats holds weekdays 1 to 7. With today 3, k 1 reads slot 4 and k 7 reads slot (3+6)%7+1 =
  // 3, so today comes last; with today 7, k 1 reads slot 1.
  const int today = DayOfTheWeek(GameState.gameTime);
  std::vector<int32_t> values;
  for (int k = 1; k <= 7; ++k) values.push_back(figure(WeekStats[(today + k - 1) % 7 + 1]));
  return values;
}

// A whole-number average: 0 when nothing was counted.
int32_t Average(int64_t sum, int64_t count) {
  // Integer division truncates: a sum of 7 over 2 counts gives 3.
  return count < 1 ? 0 : static_cast<int32_t>(sum / count);
}

const TVendorStats& VendorGroup(const TWeekStatsRecord& r, int kind) {
  switch (kind) {
    case 8:
      return r.vendorWater;
    case 9:
      return r.vendorGift;
    case 10:
      return r.vendorToilet;
    default:
      return r.vendorFood;
  }
}

std::string Number(int64_t v) {
  return std::to_string(v);
}

// The picture of a definition scaled to fit size x size, centred there.
TGUIeImage* FittedPicture(float x, float y, float size, plat::TImage* image, int pattern) {
  // No image, or one whose pattern has no size, gives nullptr, and callers then add nothing.
  if (!image) return nullptr;
  const float w = static_cast<float>(guidraw::PatternWidth(image)),
              h = static_cast<float>(guidraw::PatternHeight(image));
  if (w <= 0 || h <= 0) return nullptr;
  // Scaled down only, never up: a 256x128 pattern in a 128 box gets scale 0.5, becomes 128x64 and
  // is moved 32 pixels down to sit centred.
  const float scale = std::min(1.0f, std::min(size / w, size / h));
  const int fw = static_cast<int>(w * scale), fh = static_cast<int>(h * scale);
  return new TGUIeImage(x + (size - fw) / 2, y + (size - fh) / 2, image, pattern, "", false, plat::clWhite,
                        fw, fh);
}

}  // namespace

// --- Lists ---------------------------------------------------------------------------------

std::vector<int> BuyItemList(TPageType page, int category, int continent, int objectCategory) {
  std::vector<int> items;
  switch (page) {
    case pageConstructItems: {
      // Continent button 0 of the fence column lists only the main fence; with no main fence the
      // list is empty.
      if (continent == 0) {
        if (MainFenceNum >= 0) items.push_back(MainFenceNum);
        break;
      }
      const std::string c = CategoryName(category);
      const std::string soil = ContinentName(continent);
      for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
        const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
        // The main fence appears only under continent 0, never in a continent's own list.
        if (d.Category != c || i == MainFenceNum) continue;
        // Only habitat items are filtered by continent; the other construct categories list the
        // same items on every continent.
        if (d.Category == "Habitat" && d.Continent != soil) continue;
        items.push_back(i);
      }
      break;
    }
    case pageAnimalsItems: {
      const std::string soil = ContinentName(continent);
      for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i)
        if (AnimalDefs[static_cast<size_t>(i)].Continent == soil) items.push_back(i);
      break;
    }
    case pageZooObjectsItems: {
      const std::string c = CategoryName(objectCategory);
      for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
        const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
        // The main entrance and the forest are never offered, and research buildings are hidden in
        // free play.
        if (d.Category != c || i == MainEntranceNum || i == ForestNum) continue;
        if (GameState.freePlay && d.ObjectType == otResearchBuilding) continue;
        items.push_back(i);
      }
      break;
    }
    default:
      break;
  }
  return items;
}

// Each chart is a caption key and seven day values from Week, tomorrow's weekday first.
std::vector<TStatChart> StatisticsCharts(TPageType page, int kind) {
  using R = const TWeekStatsRecord&;
  std::vector<TStatChart> charts;
  switch (page) {
    case pageStatVisitors:
      charts = {
          {"[HINT STAT visitors count]", Week([](R r) { return r.visitorsCount; })},
          {"[HINT STAT visitors points]", Week([](R r) { return r.visitorsPoints; })},
          {"[HINT STAT visitors vendor]", Week([](R r) { return r.visitorsVendor; })},
          {"[HINT STAT visitors decorations]",
           Week([](R r) { return Average(r.visitorsDecorations, r.visitorsCount); })},
          {"[HINT STAT visitors animals saw]",
           Week([](R r) { return Average(r.visitorsAnimalsSaw, r.visitorsCount); })},
          {"[HINT STAT visitors species saw]",
           Week([](R r) { return Average(r.visitorsSpeciesSaw, r.visitorsCount); })},
      };
      break;
    case pageStatVendorsTypes:
      charts = {
          {"[HINT STAT vendors customers]", Week([kind](R r) { return VendorGroup(r, kind).customers; })},
          {"[HINT STAT vendors points]", Week([kind](R r) { return VendorGroup(r, kind).points; })},
          {"[HINT STAT vendors needs]", Week([kind](R r) {
             const TVendorStats& v = VendorGroup(r, kind);
             return Average(v.needsSum, v.needsCount);
           })},
      };
      break;
    case pageStatCages:
      charts = {
          {"[HINT STAT cages morale]", Week([](R r) { return static_cast<int32_t>(r.cagesMorale); })},
          {"[HINT STAT cages habitat]", Week([](R r) { return static_cast<int32_t>(r.cagesHabitat); })},
          {"[HINT STAT cages visitors]", Week([](R r) { return r.cagesVisitors; })},
          {"[HINT STAT cages points]", Week([](R r) { return r.cagesPoints; })},
      };
      break;
    case pageStatFinancesTypes: {
      static const char* const kAnimalExpenses[] = {
          "[HINT STAT expenses animal buy]", "[HINT STAT expenses cage build]",
          "[HINT STAT expenses food]",       "[HINT STAT expenses healing]",
          "[HINT STAT expenses research]",   "[HINT STAT expenses keepers]"};
      static const char* const kVisitorExpenses[] = {
          "[HINT STAT expenses roads]", "[HINT STAT expenses decorations]", "[HINT STAT expenses vendors]",
          "[HINT STAT expenses zoo buildings]", "[HINT STAT expenses advertisements]"};
      if (kind == 4) {
        for (int e = 0; e < 6; ++e)
          charts.push_back({kAnimalExpenses[e], Week([e](R r) { return r.expenses[e]; })});
      } else if (kind == 5) {
        for (int e = 0; e < 5; ++e)
          charts.push_back({kVisitorExpenses[e], Week([e](R r) { return r.expenses[6 + e]; })});
      } else {
        charts = {
            {"[HINT STAT income animal points]", Week([](R r) { return r.incomeAnimalPoints; })},
            {"[HINT STAT income vendor points]", Week([](R r) { return r.incomeVendorPoints; })},
            {"[HINT STAT income bonus points]", Week([](R r) { return r.incomeBonusPoints; })},
            {"[HINT STAT income animal sell]", Week([](R r) { return r.incomeAnimalSell; })},
            {"[HINT STAT income total]", Week([](R r) {
               // Summed in 64 bits, then narrowed to the chart's 32-bit value.
               return static_cast<int32_t>(static_cast<int64_t>(r.incomeAnimalPoints) + r.incomeVendorPoints +
                                           r.incomeBonusPoints + r.incomeAnimalSell);
             })},
        };
      }
      break;
    }
    default:
      break;
  }
  return charts;
}

// --- The panel -------------------------------------------------------------------------------

TGUIpBuy::TGUIpBuy() : TGUIeWindow(kBuyPanelX, kBuyPanelY, 0, 0, -1, nullptr, 255, "", false, true, true) {
  // A high Z keeps the panel in front of lower-Z items after Gui's sorting.
  Z = 5000;
  // Opening this panel destroys the status panel; the holder is cleared before Remove, so it never
  // names a destroyed window.
  if (StatusPanel && Gui && Gui->Contains(StatusPanel)) {
    TGUIeWindow* status = StatusPanel;
    StatusPanel = nullptr;
    Gui->Remove(status);
  }
  ResetVariables();
}

TGUIpBuy::~TGUIpBuy() {
  // The tool chosen here goes with the panel.
  HighlightID = -1;
  PlaceAnimalNum = -1;
  PlaceObjectNum = -1;
  SoilTypeName.clear();
  FenceNum = -1;
  WaterMode = BulldozeCages = BulldozeObjects = false;
  for (TGUIeButton* b :
       {Hud.VendorVisibilityButton, Hud.DecorationsVisibilityButton, Hud.CageVisibilityButton})
    if (b) b->Flash = false;
  ApplyMapTint(0);
}

void TGUIpBuy::SetPage(TPageType page) {
  actualPage = page;
  // Only recorded here; the rebuild happens at the next draw.
  doResetData = true;
}

void TGUIpBuy::ResetSelectionVariables() {
  // Clears the tool but keeps the page, category, continent and scroll position.
  HighlightID = -1;
  PlaceAnimalNum = -1;
  PlaceObjectNum = -1;
  SoilTypeName.clear();
  FenceNum = -1;
  WaterMode = BulldozeCages = BulldozeObjects = false;
  doResetData = true;
  ApplyMapTint(0);
}

void TGUIpBuy::ResetVariables() {
  ResetSelectionVariables();
  // -1 means no choice in each of the three.
  actualCategory = actualContinent = actualObjectCategory = -1;
  femaleSelected.clear();
  doResetData = true;
}

void TGUIpBuy::HighlightItem(int row) {
  // Rows count from firstItem: with firstItem 4, row 1 highlights list entry 5.
  HighlightID = row + firstItem;
}

std::vector<int> TGUIpBuy::Items() const {
  // Recomputed from the current choices on each call, so indices stored earlier refer to whatever
  // list those choices now give.
  return BuyItemList(actualPage, actualCategory, actualContinent, actualObjectCategory);
}

void TGUIpBuy::RenderToTarget(TGUIObject* Sender) {
  // Children are rebuilt before the window draws them, so the frame already shows the new state.
  if (doResetData) ResetData();
  TGUIeWindow::RenderToTarget(Sender);
}

// Offset from the panel top so the first column lines up with the HUD button that opened the page:
// 70 for animals, 140 for zoo objects, 280 for the bulldozer and statistics, 0 otherwise.
float TGUIpBuy::ColumnTop() const {
  switch (actualPage) {
    case pageAnimals:
    case pageAnimalsItems:
      return Y() + 70;
    case pageZooObjects:
    case pageZooObjectsItems:
      return Y() + 140;
    case pageBuldozer:
    case pageStat:
    case pageStatVisitors:
    case pageStatVendors:
    case pageStatVendorsTypes:
    case pageStatCages:
    case pageStatFinances:
    case pageStatFinancesTypes:
      return Y() + 280;
    default:
      return Y();
  }
}

void TGUIpBuy::ResetData() {
  // The flag is dropped first, so a handler that sets it again during the rebuild causes one more
  // rebuild.
  doResetData = false;
  // Clear destroys every child, so each cached button, strip, chart and window pointer below is
  // dropped with it.
  container->Clear();
  categoryButtons.clear();
  secondButtons.clear();
  itemButtons.clear();
  sexButtons.clear();
  infoButtons.clear();
  strips.clear();
  charts.clear();
  contentWindow = nullptr;
  upButton = downButton = closeButton = nullptr;
  pageTitle = nullptr;
  // Nothing is shown for the empty and staff pages.
  if (actualPage == pageBuyNone || actualPage == pageStaff) return;

  const float top = ColumnTop();
  int columns = 0;
  // Animal pages have only the continent column; other pages have the category column, plus
  // continents for fences and habitat on construct pages, or a kind column on the vendor and
  // finance statistics pages.
  if (actualPage == pageAnimals || actualPage == pageAnimalsItems) {
    BuildContinentColumn(0, top);
    columns = 1;
  } else {
    BuildCategoryColumn(top);
    columns = 1;
    const bool continents = (actualPage == pageConstructContinents || actualPage == pageConstructItems) &&
                            (actualCategory == catFences || actualCategory == catHabitat);
    if (continents) {
      BuildContinentColumn(1, top);
      columns = 2;
    } else if (actualPage == pageStatVendors || actualPage == pageStatVendorsTypes ||
               actualPage == pageStatFinances || actualPage == pageStatFinancesTypes) {
      BuildKindColumn(top);
      columns = 2;
    }
  }
  if (IsListPage(actualPage) || IsChartPage(actualPage)) {
    // The content window sits right of the columns: with two columns at X + 10 + 160 + 31 = X +
    // 201.
    const float x = X() + 10 + 80.0f * columns + 31;
    BuildContentWindow(x);
    if (IsListPage(actualPage))
      BuildRows(x);
    else
      BuildCharts(x);
  }
  // New buttons show their hover picture at once.
  if (Gui) Gui->MouseMove(MouseX, MouseY);
}

void TGUIpBuy::BuildColumn(int column, float top, const std::vector<TGUIeButton*>& buttons) {
  // Columns are 80 pixels apart: column 1 starts at X + 90.
  const float x = X() + 10 + 80.0f * column;
  const int n = static_cast<int>(buttons.size());
  if (column == 0) {
    // The connector points at the HUD button that opened the page (the
    // statistics column stands higher than its button, to fit the window).
    const bool statistics = actualPage >= pageStat;
    const float buttonTop = statistics ? kBuyPanelY + 443 : top + 23;
    container->Add(new TGUIeImage(X() - 27, buttonTop + 17, GuiFindImage("gui_connection_52x31"), 0));
  }
  // The backing picture is chosen by the button count, e.g. gui_panel_4 for four buttons.
  container->Add(new TGUIeImage(x, top + 18, GuiFindImage("gui.asvfgui_panel_" + std::to_string(n)), 0));
  // Presses between the buttons stay on the panel.
  auto* anchor = new TGUIeWindow(x, top + 18, 76, 70 * n + 6, -1, nullptr, 255, "", false, true, true);
  anchor->MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  container->Add(anchor);
  for (int k = 0; k < n; ++k) {
    buttons[static_cast<size_t>(k)]->SetPosition(x + 6, top + 23 + 70.0f * k);
    container->Add(buttons[static_cast<size_t>(k)]);
  }
}

namespace {

// A column button: pressed without handlers when it is the current choice.
TGUIeButton* ColumnButton(plat::TImage* image, int pattern, int id, const std::string& hint, bool current,
                          TMouseClickEvent release) {
  // The current choice gets no press handler, so pressing it again is no hit at all; the others
  // press on down and run release on up.
  auto* b = new TGUIeButton(0, 0, 255, image, pattern);
  b->ID = id;
  b->HintText = hint;
  b->ClickSound = 1;
  if (current) {
    b->Sticky = true;
    b->Down = true;
    b->ImageChangeClickNoSound();
  } else {
    b->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
    b->MouseUpEvent = std::move(release);
  }
  return b;
}

}  // namespace

void TGUIpBuy::BuildCategoryColumn(float top) {
  plat::TImage* image = GuiFindImage("hud_64x64");
  std::vector<TGUIeButton*> buttons;
  auto make = [&](const TColumnButton* list, size_t n, int current,
                  void (TGUIpBuy::*handler)(TGUIObject*, int, int, TMouseButton, TShiftState),
                  bool missions) {
    for (size_t i = 0; i < n; ++i) {
      const TColumnButton& c = list[i];
      TGUIeButton* b =
          ColumnButton(image, c.pattern, c.id, TR(c.hint), c.id == current, BindClick(this, handler));
      if (missions) {
        // Locks and flashes come from the mission rules of TColumnButton, applied only when
        // missions is true.
        if (c.lockedBelow > 0 && LockedBelow(c.lockedBelow)) b->SetButtonEnabled(false);
        if ((c.flashAt > 0 && FlashesAt(c.flashAt)) || (c.flashAt2 > 0 && FlashesAt(c.flashAt2)))
          b->Flash = true;
      }
      buttons.push_back(b);
    }
  };
  // Construct pages select by actualCategory, zoo object pages by actualObjectCategory, statistics
  // pages by actualCategory.
  switch (actualPage) {
    case pageConstruct:
    case pageConstructContinents:
    case pageConstructItems:
      make(kConstructButtons, std::size(kConstructButtons), actualCategory,
           &TGUIpBuy::CategoryButtonClickEvent, true);
      break;
    case pageZooObjects:
    case pageZooObjectsItems:
      make(kObjectButtons, std::size(kObjectButtons), actualObjectCategory,
           &TGUIpBuy::ObjectCategoryButtonClickEvent, true);
      break;
    case pageBuldozer:
      // The bulldozer's tools are always there to choose again.
      make(kBulldozerButtons, std::size(kBulldozerButtons), -1, &TGUIpBuy::ObjectCategoryButtonClickEvent,
           false);
      // Every bulldozer button keeps its handlers; the chosen one is only shown pressed.
      for (TGUIeButton* b : buttons)
        if (b->ID == actualObjectCategory) {
          b->Sticky = true;
          b->Down = true;
          b->ImageChangeClickNoSound();
        }
      break;
    default:
      make(kStatButtons, std::size(kStatButtons), actualCategory, &TGUIpBuy::StatCategoryButtonClickEvent,
           false);
      break;
  }
  // The column holds these buttons and owns them; the vector is just a view of them.
  categoryButtons = buttons;
  BuildColumn(0, top, buttons);
}

void TGUIpBuy::BuildContinentColumn(int column, float top) {
  std::vector<TGUIeButton*> buttons;
  const bool fences =
      actualCategory == catFences && actualPage != pageAnimals && actualPage != pageAnimalsItems;
  const TAnimalData* first = FirstNamedSpecies();
  // Only the fence column starts with button 0, the main fence; animal and habitat columns start
  // at continent 1.
  for (int i = fences ? 0 : 1; i < static_cast<int>(ContinentList.size()); ++i) {
    const std::string& name = ContinentList[static_cast<size_t>(i)];
    plat::TImage* image = GuiFindImage("habitat_" + name + ".asvf" + name + "_hud_64x64");
    TGUIeButton* b = ColumnButton(image, 0, i, TR("[CONTINENT " + name + "]"), i == actualContinent,
                                  BindClick(this, &TGUIpBuy::ContinentButtonClickEvent));
    // Every continent button stays down once chosen.
    b->Sticky = true;
    if (i == actualContinent) b->Down = true;
    // The tutorial's first species lives on one continent; the others wait.
    if (InEarlyMissions() && first && i != 0 && name != first->Continent) b->SetButtonEnabled(false);
    if (i == 0 && FlashesAt(14)) b->Flash = true;
    buttons.push_back(b);
  }
  secondButtons = buttons;
  BuildColumn(column, top, buttons);
}

void TGUIpBuy::BuildKindColumn(float top) {
  plat::TImage* image = GuiFindImage("hud_64x64");
  std::vector<TGUIeButton*> buttons;
  // The kind ids are held in actualObjectCategory, which marks the current button.
  const bool vendors = actualPage == pageStatVendors || actualPage == pageStatVendorsTypes;
  const TColumnButton* list = vendors ? kVendorKindButtons : kFinanceKindButtons;
  const size_t n = vendors ? std::size(kVendorKindButtons) : std::size(kFinanceKindButtons);
  for (size_t i = 0; i < n; ++i)
    buttons.push_back(ColumnButton(image, list[i].pattern, list[i].id, TR(list[i].hint),
                                   list[i].id == actualObjectCategory,
                                   BindClick(this, &TGUIpBuy::StatCategoryButtonClickEvent)));
  secondButtons = buttons;
  BuildColumn(1, top, buttons);
}

void TGUIpBuy::BuildContentWindow(float x) {
  const float y = Y();
  // A window of the content size at the panel top; its children are placed inside it, so they go
  // with it.
  auto* w = new TGUIeWindow(x, y, static_cast<int>(kBuyContentWidth), static_cast<int>(kBuyContentHeight), -1,
                            nullptr, 255, "", false, true, true);
  // Presses inside the list never reach the map.
  w->MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  container->Add(w);
  contentWindow = w;
  // The frame picture stands 27 pixels left of and 32 above the content area, and the close box
  // 425 to the right and 24 above.
  w->container->Add(new TGUIeImage(x - 27, y - 32, GuiFindImage("gui_window_494x537"), 0));
  closeButton = new TGUIeButton(x + 425, y - 24, 255, GuiFindImage("gui.asvfbtn_close_32x32"), 0);
  closeButton->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
  closeButton->MouseUpEvent = BindClick(this, &TGUIpBuy::CloseButtonDownClickEvent);
  closeButton->ClickSound = 2;
  w->container->Add(closeButton);
}

void TGUIpBuy::BuildRows(float x) {
  TGUIObjectList& items = *contentWindow->container;
  const float y = Y();
  const std::vector<int> list = Items();
  const int count = static_cast<int>(list.size());
  // At most the last three items can start the view: with 5 items firstItem 4 becomes 2, with 2
  // items it becomes 0.
  if (firstItem > std::max(0, count - 3)) firstItem = std::max(0, count - 3);
  // One sex choice per listed species, whatever the list was before.
  if (actualPage == pageAnimalsItems) femaleSelected.resize(list.size(), false);
  plat::TImage* icons = GuiFindImage("gui_icons_20x20");
  plat::TImage* rowBack = GuiFindImage("hud_294x24");
  plat::TImage* select = GuiFindImage("btn_selectbg_128x128");

  // Up to three rows from firstItem.
  for (int row = 0; row < 3 && firstItem + row < count; ++row) {
    const int item = list[static_cast<size_t>(firstItem + row)];
    const float ry = y + 22 + kBuyRowSpacing * row;
    auto* b = new TGUIeButton(x + 10, ry, 255, select, 0);
    b->Sticky = true;
    // The ID is the row 0 to 2, not the list index; the handlers add firstItem.
    b->ID = row;
    b->ClickSound = 2;
    b->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
    b->MouseUpEvent = BindClick(this, &TGUIpBuy::ItemButtonClickEvent);
    if (firstItem + row == HighlightID) {
      b->Down = true;
      b->ImageChangeClickNoSound();
    }
    items.Add(b);
    itemButtons.push_back(b);

    int line = 0;
    // Each call adds one row background and one icon label, 24 pixels below the last.
    auto info = [&](int icon, const std::string& text, const std::string& hint) {
      const float ly = ry + 4 + 24.0f * line++;
      items.Add(new TGUIeImage(x + 146, ly, rowBack, 0));
      items.Add(new TGUIeIconLabel(x + 148, ly + 2, 7, text, icons, icon, TR(hint)));
    };

    // Species rows are laid out by BuildSpeciesRow and skip the object lines below.
    if (actualPage == pageAnimalsItems) {
      BuildSpeciesRow(x, ry, row, item);
      continue;
    }
    const TZooObjectData* def = ObjectDef(item);
    // A missing definition leaves the row with its select button only.
    if (!def) continue;
    if (TGUIeImage* picture = FittedPicture(
            x + 10, ry, 128, GuiFindImage(ZooObjectImage(item, def->FileName)), def->ImageStart))
      items.Add(picture);
    const std::string name = TR("[" + def->Name + "]");
    if (actualPage == pageConstructItems) {
      info(11, name, "[HINT BUY GUI habitat name]");
      info(12, Number(def->Price), "[HINT BUY GUI habitat price]");
      if (actualCategory == catHabitat || actualCategory == catShelter || actualCategory == catMorale)
        info(13, Number(def->Points), "[HINT BUY GUI points]");
      // In the tutorial's first missions only fences that hold its first species.
      if (actualCategory == catFences && InEarlyMissions())
        if (const TAnimalData* first = FirstNamedSpecies();
            first && (def->strength < first->strength || def->height < first->height))
          b->SetButtonEnabled(false);
      // Fences show the species they hold, food places those that eat there.
      if (actualCategory == catFences || actualCategory == catFood)
        BuildSpeciesStrip(x, ry + 4 + 24.0f * line + 2, row, StripSpecies(item));
    } else {
      info(6, name, "[HINT BUY GUI zoo object name]");
      info(8, Number(def->Price), "[HINT BUY GUI zoo object price]");
      info(7, ObjectTypeKey(def->ObjectType),
           "[HINT BUY GUI zoo object type]");
      const bool pathways = actualObjectCategory == catPathways,
                 facilities = actualObjectCategory == catFacilities;
      // Range is not shown for pathways and facilities, and facilities show no efficiency bar.
      if (!pathways && !facilities) info(9, Number(def->range), "[HINT BUY GUI zoo object range]");
      if (!facilities) {
        // The efficiency bar; its figure stands beside it on the dark row.
        const float ly = ry + 4 + 24.0f * line++;
        items.Add(new TGUIeImage(x + 146, ly, rowBack, 0));
        items.Add(new TGUIeImage(x + 148, ly + 2, icons, 10, TR("[HINT BUY GUI zoo object efficiency]")));
        // The bar is clamped to 0..100 while the label beside it shows Points unclamped.
        items.Add(new TGUIeProgressbar(x + 173, ly + 2, 7, 220, 20, 0, 100, std::clamp(def->Points, 0, 100),
                                       false, "%", "", false, false,
                                       GuiFindImage("gui.asvfprogressbar_220x20"), 0));
        items.Add(new TGUIeLabel(x + 398, ly + 4, 7, Number(def->Points) + "%"));
      }
      if (def->ObjectType == otResourceCenter)
        info(16, Number(def->Points), "[HINT BUY GUI zoo object room]");
      // Statues and the named stands come with Vedar Aru's messages.
      if (!GameState.freePlay) {
        const bool statue = std::find(StatueNums.begin(), StatueNums.end(), item) != StatueNums.end();
        const bool vendor = std::find(VendorNums.begin(), VendorNums.end(), item) != VendorNums.end();
        if ((statue && !GameState.vadadVovShown[3]) || (vendor && !GameState.vadadVovShown[4]))
          b->SetButtonEnabled(false);
      }
    }
  }

  plat::TImage* arrows = GuiFindImage("gui_buttons_151x20");
  // The 151-pixel arrow strip is centred on the content width.
  const float ax = x + kBuyContentWidth / 2 - 151 / 2.0f;
  upButton = new TGUIeButton(ax, y, 255, arrows, 0);
  downButton = new TGUIeButton(ax, y + kBuyContentHeight - 20, 255, arrows, 4);
  upButton->MouseUpEvent = BindClick(this, &TGUIpBuy::ItemUpButtonClickEvent);
  downButton->MouseUpEvent = BindClick(this, &TGUIpBuy::ItemDownButtonClickEvent);
  for (TGUIeButton* a : {upButton, downButton}) {
    a->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
    a->ClickSound = 2;
    items.Add(a);
  }
  // Up is disabled at the first item; down when fewer than four items remain from firstItem: with
  // 5 items, firstItem 2 leaves 3 and disables it, firstItem 1 leaves 4 and keeps it.
  if (firstItem == 0) upButton->SetButtonEnabled(false);
  if (count - firstItem < 4) downButton->SetButtonEnabled(false);
}

// A species: walking (male or female as chosen), its name, price and needs,
// the sex and compendium buttons, a danger sign, and while it is not
// researched its research state.
void TGUIpBuy::BuildSpeciesRow(float x, float ry, int row, int species) {
  TGUIObjectList& items = *contentWindow->container;
  if (species < 0 || species >= static_cast<int>(AnimalDefs.size())) return;
  const TAnimalData& a = AnimalDefs[static_cast<size_t>(species)];
  const size_t index = static_cast<size_t>(firstItem + row);
  // The sex choice is kept per list index, not per row, so it follows the species while the list
  // scrolls.
  const bool female = index < femaleSelected.size() && femaleSelected[index];
  // The female look is used only when the species has female data set; otherwise the male one.
  const TSpecData& look = a.SpecData[female && a.SpecData[skFemale].isSet ? skFemale : skMale];
  plat::TImage* icons = GuiFindImage("gui_icons_20x20");
  plat::TImage* rowBack = GuiFindImage("hud_294x24");
  // The lines share the row's 144 pixels: name and price, space and water,
  // the fences that hold it, its hunger and the foods it eats (as pictures
  // big enough to tell apart), and the research while it is locked.
  float ly = ry + 2;
  // Each strip is 294 wide and leaves 1 pixel before the next: from ry+2, two 24 strips and two 30
  // strips end at ry+114, and the research strip ends at ry+139, inside the row's 144.
  auto strip = [&](float height) {
    items.Add(
        new TGUIeImage(x + 146, ly, rowBack, 0, "", false, plat::clWhite, 294, static_cast<int>(height)));
    const float top = ly;
    ly += height + 1;
    return top;
  };
  auto label = [&](float lx, float top, float height, int icon, const std::string& text,
                   const std::string& hint) {
    // Centred in its strip: in a 30-pixel strip the 20-pixel label stands 5 below the top.
    auto* l = new TGUIeIconLabel(lx, top + (height - 20) / 2, 7, text, icons, icon, TR(hint));
    items.Add(l);
    return l;
  };
  constexpr float kText = 24, kPictures = 30;
  float top = strip(kText);
  label(x + 148, top, kText, 0, TR("[" + a.speciesName + "]"), "[HINT BUY GUI species]");
  label(x + 148 + 186, top, kText, 1, Number(a.Price), "[HINT BUY GUI animal price]");
  top = strip(kText);
  label(x + 148, top, kText, 2, ShortDecimal(look.space), "[HINT BUY GUI space requirements]");
  label(x + 148 + 186, top, kText, 3, ShortDecimal(look.water), "[HINT BUY GUI water requirements]");
  auto pictures = [&](float px, float py, const std::vector<int>& defs, const std::string& hint) {
    for (int def : defs) {
      const TZooObjectData* d = ObjectDef(def);
      if (!d) continue;
      // Pictures stop before passing the strip's right edge at x+410: from x+173, 30 apart, at
      // most 8 fit.
      if (px > x + 146 + 294 - kPictures) break;
      // Its icon where it has one (a fence's or a food's is a close-up), else its picture.
      const bool icon = !d->iconFile.empty();
      if (TGUIeImage* p = FittedPicture(px, py, kPictures - 2,
                                        GuiFindImage(ZooObjectImage(def, icon ? d->iconFile : d->FileName)),
                                        icon ? d->iconImage : d->ImageStart)) {
        p->HintText = TR(hint) + ": " + TR("[" + d->Name + "]");
        items.Add(p);
      }
      px += kPictures;
    }
  };
  top = strip(kPictures);
  items.Add(
      new TGUIeImage(x + 148, top + (kPictures - 20) / 2, icons, 4, TR("[HINT BUY GUI suitable fences]")));
  pictures(x + 173, top + 1, SuitableFences(species), "[HINT BUY GUI suitable fences]");
  top = strip(kPictures);
  TGUIeIconLabel* hunger = label(x + 148, top, kPictures, 5, ShortDecimal(look.hunger), "[HINT BUY GUI hunger]");
  // Food pictures start at least 60 pixels right of the hunger label's start, or its width plus 8
  // when wider.
  pictures(x + 148 + std::max<float>(60, hunger->Width + 8), top + 1, SuitableFoods(species),
           "[HINT BUY GUI hunger]");

  // The animal walking, 128 pixels high.
  if (plat::TImage* walk = GuiFindImage(a.MediaFileName + look.imagePrefix + "4dwalk")) {
    const int pw = guidraw::PatternWidth(walk), ph = guidraw::PatternHeight(walk);
    if (pw > 0 && ph > 0) {
      // Scaled to 128 high: a 64x96 pattern becomes 85 wide (integer) and is centred 21.5 pixels
      // in.
      const int fw = pw * 128 / ph;
      // The animation speed is at least 0.1, taken from the look's Data[4].
      items.Add(new TGUIeAnimatedImage(x + 10 + (128 - fw) / 2.0f, ry, walk, 0, walk->PatternCount(),
                                       std::max(0.1f, look.Data[4].animSpeed), 0, -1, "", false,
                                       plat::clWhite, fw, 128));
    }
  }
  plat::TImage* buttons = GuiFindImage("gui_buttons_32x32");
  // Pattern 8 shows the female choice, 4 the male.
  auto* sex = new TGUIeButton(x + 12, ry + 94, 255, buttons, female ? 8 : 4);
  sex->ID = row;
  sex->HintText = TR("[HINT BUTTON display sex]");
  sex->ClickSound = 2;
  sex->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
  sex->MouseUpEvent = BindClick(this, &TGUIpBuy::SexSelectButtonClickEvent);
  items.Add(sex);
  sexButtons.push_back(sex);
  auto* compendium = new TGUIeButton(x + 104, ry + 94, 255, buttons, 0);
  // The ID is the species index, which InfoButtonClickEvent reads directly.
  compendium->ID = species;
  compendium->HintText = TR("[HINT BUTTON compendium]");
  compendium->ClickSound = 2;
  compendium->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
  compendium->MouseUpEvent = BindClick(this, &TGUIpBuy::InfoButtonClickEvent);
  items.Add(compendium);
  infoButtons.push_back(compendium);
  if (a.dangerous)
    items.Add(new TGUIeImage(x + 12, ry + 2, GuiFindImage("gui.asvfdanger_32x32"), 0,
                             TR("[HINT BUY GUI dangerous animal]")));

  // Not researched yet: the tag, the research so far.
  if (!GameState.freePlay && !SpeciesUnlocked(a.speciesName)) {
    const int percent = GetLockPercent(a.speciesName, kResearchUnlock);
    top = strip(kText);
    const std::string text = TR("[MESSAGE not researched]");
    items.Add(
        new TGUIeImage(x + 148, top + 2, GuiFindImage("animaltag"), 0, text, false, plat::clWhite, 20, 20));
    items.Add(new TGUIeProgressbar(x + 173, top + 4, 7, 90, 16, 0, 100, std::clamp(percent, 0, 100), false,
                                   "%", "", false));
    items.Add(new TGUIeLabel(x + 268, top + 4, 7, text + " " + Number(percent) + "%"));
  }
}

void TGUIpBuy::BuildCharts(float x) {
  TGUIObjectList& items = *contentWindow->container;
  const float y = Y();
  // The vendor and finance kinds are held in actualObjectCategory.
  int kind = actualObjectCategory;
  std::string title;
  switch (actualPage) {
    case pageStatVisitors:
      title = HintOf(kStatButtons, std::size(kStatButtons), 0);
      break;
    case pageStatVendorsTypes:
      title = HintOf(kVendorKindButtons, std::size(kVendorKindButtons), kind);
      break;
    case pageStatCages:
      title = HintOf(kStatButtons, std::size(kStatButtons), 2);
      // Today's cage figures are counted afresh before they are shown.
      CloseCageStatistics(DayOfTheWeek(GameState.gameTime));
      break;
    default:
      title = HintOf(kFinanceKindButtons, std::size(kFinanceKindButtons), kind);
      break;
  }
  pageTitle = new TGUIeLabel(x, y + 6, 7, TR(title));
  // Centred after creation, once the label has measured its width.
  pageTitle->SetX(x + kBuyContentWidth / 2 - pageTitle->Width / 2.0f);
  items.Add(pageTitle);
  int k = 0;
  for (const TStatChart& c : StatisticsCharts(actualPage, kind)) {
    const float cy = y + 30 + kBuyChartSpacing * k++;
    items.Add(new TGUIeFragmentedLabel(x + 8, cy + 6, 95, 64, 7, TR(c.caption)));
    auto* chart = new TGUIeChart(x + 106, cy, 315, 76, 7, c.values);
    items.Add(chart);
    // Runs after Add has stamped the list's fonts and canvas on the chart.
    chart->ResetData();
    charts.push_back(chart);
  }
}

// --- Choosing -------------------------------------------------------------------------------

void TGUIpBuy::BuyItem() {
  for (TGUIeButton* b :
       {Hud.VendorVisibilityButton, Hud.DecorationsVisibilityButton, Hud.CageVisibilityButton})
    if (b) b->Flash = false;
  // The tool is cleared but the highlight kept, so the chosen row becomes the new tool.
  const int highlight = HighlightID;
  ResetSelectionVariables();
  HighlightID = highlight;
  // Only water, which falls back to WaterNum, and the bulldozer tools work without a highlighted
  // row.
  if (HighlightID < 0 && !(actualPage == pageConstructItems && actualCategory == catWater) &&
      actualPage != pageBuldozer)
    return;
  const std::vector<int> list = Items();
  // -1 when the highlight lies outside the current list.
  const int item = HighlightID >= 0 && HighlightID < static_cast<int>(list.size())
                       ? list[static_cast<size_t>(HighlightID)]
                       : -1;
  switch (actualPage) {
    case pageConstructItems: {
      const TZooObjectData* def = ObjectDef(item);
      if (actualCategory == catWater) {
        PlaceObjectNum = item >= 0 ? item : WaterNum;
        WaterMode = true;
        PlaceRotation = 0;
        ApplyMapTint(2);
      } else if (actualCategory == catFences) {
        // A fence needs a chosen continent, whose name becomes the soil of the new cage.
        if (actualContinent >= 0 && def) {
          SoilTypeName = ContinentName(actualContinent);
          FenceNum = item;
          ApplyMapTint(3);
        }
      } else if (actualCategory == catFood) {
        PlaceObjectNum = item;
        PlaceRotation = 0;
        ApplyMapTint(2);
      } else if (def) {
        PlaceObjectNum = item;
        // A two-way object keeps only rotation 0 or 1; shelters keep the last rotation, other
        // objects get a random one.
        if (def->imageType == itRotate2 && PlaceRotation > 1) PlaceRotation = 0;
        if (def->ObjectType != otShelter) {
          if (def->imageType == itRotate2) PlaceRotation = static_cast<uint8_t>(Random(2));
          if (def->imageType == itRotate4) PlaceRotation = static_cast<uint8_t>(Random(4));
        }
        ApplyMapTint(2);
      }
      RefreshOverlays();
      break;
    }
    case pageAnimalsItems:
      PlaceAnimalNum = item;
      ApplyMapTint(2);
      RefreshOverlays();
      break;
    case pageZooObjectsItems: {
      const TZooObjectData* def = ObjectDef(item);
      if (!def) break;
      PlaceObjectNum = item;
      // Objects without rotations always place at rotation 0.
      if (def->imageType == itStill || def->imageType == itAnimate) PlaceRotation = 0;
      // While the panel is shown, the matching visibility toggle is switched on if off: pathways
      // turn on cages, vendors turn on vendors and restart the marker blink, scenery turns on
      // decorations.
      if (ObjectVisible()) {
        TGUIeButton* toggle = nullptr;
        if (def->Category == "Pathways") {
          toggle = Hud.CageVisibilityButton;
        } else if (def->Category == "Vendors") {
          toggle = Hud.VendorVisibilityButton;
          MarkerBlinkStart = RealTimeNow();
          MarkerAlpha = 200;
        } else if (def->Category == "Scenery Items") {
          toggle = Hud.DecorationsVisibilityButton;
        }
        if (toggle && !toggle->Down) ClickToggle(toggle);
      }
      // Zoo objects use tint 1, construct items and animals tint 2, fences tint 3.
      ApplyMapTint(1);
      RefreshOverlays();
      break;
    }
    case pageBuldozer:
      BulldozeObjects = actualObjectCategory == 0;
      BulldozeCages = actualObjectCategory == 1;
      break;
    default:
      break;
  }
}

// --- Handlers ---------------------------------------------------------------------------------

namespace {
void ClearVisibilityFlash() {
  for (TGUIeButton* b :
       {Hud.VendorVisibilityButton, Hud.DecorationsVisibilityButton, Hud.CageVisibilityButton})
    if (b) b->Flash = false;
}
bool Enabled(TGUIObject* Sender) {
  // Disabled buttons still reach their handlers, so each handler ignores them here.
  return Sender && Sender->ObjectEnabled;
}
}  // namespace

void TGUIpBuy::CategoryButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Enabled(Sender)) return;
  ClearVisibilityFlash();
  actualCategory = Sender->ID;
  actualContinent = -1;
  HighlightID = -1;
  firstItem = 0;
  std::fill(std::begin(ItemListAnimalPos), std::end(ItemListAnimalPos), 0);
  // Fences and habitat need a continent first; other categories list their items directly.
  if (actualCategory == catFences || actualCategory == catHabitat) {
    SetPage(pageConstructContinents);
  } else {
    SetPage(pageConstructItems);
    PlaceRotation = 0;
  }
  // Also raises doResetData, after SetPage has set the page.
  ResetSelectionVariables();
}

void TGUIpBuy::ContinentButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Enabled(Sender)) return;
  ClearVisibilityFlash();
  actualContinent = Sender->ID;
  HighlightID = -1;
  firstItem = 0;
  femaleSelected.clear();
  // On construct pages the continent opens the item list; on animal pages the species list.
  if (actualPage == pageConstructContinents || actualPage == pageConstructItems) {
    std::fill(std::begin(ItemListAnimalPos), std::end(ItemListAnimalPos), 0);
    if (actualCategory != catHabitat) PlaceRotation = 0;
    SetPage(pageConstructItems);
  } else if (actualPage == pageAnimals || actualPage == pageAnimalsItems) {
    SetPage(pageAnimalsItems);
  }
  ResetSelectionVariables();
}

void TGUIpBuy::ObjectCategoryButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Enabled(Sender)) return;
  ClearVisibilityFlash();
  actualObjectCategory = Sender->ID;
  HighlightID = -1;
  firstItem = 0;
  doResetData = true;
  // On zoo object pages the category opens its list; on the bulldozer page the choice is the tool
  // at once.
  if (actualPage == pageZooObjects || actualPage == pageZooObjectsItems) {
    ResetSelectionVariables();
    SetPage(pageZooObjectsItems);
  } else if (actualPage == pageBuldozer) {
    // The bulldozer's tools need no item.
    BuyItem();
  }
}

void TGUIpBuy::StatCategoryButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Enabled(Sender)) return;
  const int id = Sender->ID;
  HighlightID = -1;
  firstItem = 0;
  // Ids 0 to 3 open the four top pages, 4 to 6 the finance kinds, 7 and above the vendor kinds.
  if (id == 0)
    SetPage(pageStatVisitors);
  else if (id == 1)
    SetPage(pageStatVendors);
  else if (id == 2)
    SetPage(pageStatCages);
  else if (id == 3)
    SetPage(pageStatFinances);
  else if (id <= 6)
    SetPage(pageStatFinancesTypes);
  else
    SetPage(pageStatVendorsTypes);
  // Kind ids go to actualObjectCategory and leave actualCategory as it was, so the category column
  // keeps its current button: id 5 opens the finance kinds page with visitor expenses.
  if (id > 3)
    actualObjectCategory = id;
  else
    actualCategory = id;
}

void TGUIpBuy::ItemButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Enabled(Sender)) return;
  ClearVisibilityFlash();
  // A species is bought only once it is fully researched (in free play, always).
  if (actualPage == pageAnimalsItems && !GameState.freePlay) {
    const std::vector<int> list = Items();
    const int index = firstItem + Sender->ID;
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (!SpeciesUnlocked(AnimalDefs[static_cast<size_t>(list[static_cast<size_t>(index)])].speciesName)) {
      doResetData = true;
      return;
    }
  }
  HighlightItem(Sender->ID);
  BuyItem();
}

void TGUIpBuy::SexSelectButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Enabled(Sender)) return;
  // Grows femaleSelected when the index lies past its end.
  const size_t index = static_cast<size_t>(firstItem + Sender->ID);
  if (index >= femaleSelected.size()) femaleSelected.resize(index + 1, false);
  femaleSelected[index] = !femaleSelected[index];
  doResetData = true;
  // The highlighted row, if any, becomes the tool again with the new sex.
  BuyItem();
}

void TGUIpBuy::InfoButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  // The ID must be a valid species index, since it is read from AnimalDefs.
  if (!Sender || Sender->ID < 0 || Sender->ID >= static_cast<int>(AnimalDefs.size()) || !Gui) return;
  const std::string text = TR("[COMPENDIUM " + AnimalDefs[static_cast<size_t>(Sender->ID)].speciesName + "]");
  // A message box window of another type gives nullptr, and nothing is changed.
  auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
  if (!MessageBoxWindow) {
    box = new TGUIeMessageBox(7, -1, nullptr, 1, GuiFindImage("gui_64x64"), GuiFindImage("btn_64x32"), 0, -1,
                              "", text);
    Gui->Add(box);
    MessageBoxWindow = box;
    box->SetAppearSound(1);
  }
  if (!box) return;
  // A box already open is only wired and sized anew.
  box->YesButtonClick = [](TGUIObject*, int, int, TMouseButton, TShiftState) { ConfirmBuyNo(); };
  if (box->messageLabel) {
    box->messageLabel->maxHeight = 160;
    box->messageLabel->ResetData();
  }
}

void TGUIpBuy::ItemUpButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Enabled(Sender)) return;
  // At the top firstItem stays, but the panel is still rebuilt.
  if (firstItem >= 1) {
    --firstItem;
    std::fill(std::begin(ItemListAnimalPos), std::end(ItemListAnimalPos), 0);
  }
  doResetData = true;
}

void TGUIpBuy::ItemDownButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Enabled(Sender)) return;
  // Moves on only while more than three items remain from firstItem: with 5 items it stops at 2.
  if (static_cast<int>(Items().size()) - firstItem > 3) {
    ++firstItem;
    std::fill(std::begin(ItemListAnimalPos), std::end(ItemListAnimalPos), 0);
  }
  doResetData = true;
}

void TGUIpBuy::CloseButtonDownClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  // CloseBuyPanel destroys this panel, so only globals are touched after it.
  CloseBuyPanel();
  HudMode = 0;
  MainMenuButtonsDown();
}

// --- Species strips -------------------------------------------------------------------------

std::vector<int> TGUIpBuy::StripSpecies(int item) const {
  // Fences list the species they hold on the chosen continent, food places those that eat there,
  // other items none.
  if (actualCategory == catFences) return SpeciesForFence(item, actualContinent);
  if (actualCategory == catFood) return SpeciesEatingFood(item);
  return {};
}

int TGUIpBuy::StripCount(int row) const {
  const std::vector<int> list = Items();
  const size_t index = static_cast<size_t>(firstItem + row);
  // 0 when the row lies past the end of the list.
  return index < list.size() ? static_cast<int>(StripSpecies(list[index]).size()) : 0;
}

// Up to three standing pictures from the row's strip position, between the
// scroll buttons; right scrolls while more than the three shown remain.
void TGUIpBuy::BuildSpeciesStrip(float x, float y, int row, const std::vector<int>& species) {
  TGUIObjectList& items = *contentWindow->container;
  const int n = static_cast<int>(species.size());
  int32_t& pos = ItemListAnimalPos[row];
  // The offset is kept within 0..n-3: with 5 species, 4 becomes 2.
  pos = std::clamp(pos, 0, std::max(0, n - 3));
  TStrip strip;
  plat::TImage* arrows = GuiFindImage("gui_buttons_14x79");
  // The 79-pixel arrows are centred on the 64-pixel pictures.
  const float by = y + 32 - 79 / 2.0f;
  strip.left = new TGUIeButton(x + 146, by, 255, arrows, 4);
  // The right arrow stands after three 68-pixel picture slots.
  strip.right = new TGUIeButton(x + 164 + 3 * 68, by, 255, arrows, 0);
  const bool fences = actualCategory == catFences;
  strip.left->MouseUpEvent = fences ? BindClick(this, &TGUIpBuy::AnimalListScrollLeftButtonClickEvent)
                                    : BindClick(this, &TGUIpBuy::AnimalFoodListScrollLeftButtonClickEvent);
  strip.right->MouseUpEvent = fences ? BindClick(this, &TGUIpBuy::AnimalListScrollRightButtonClickEvent)
                                     : BindClick(this, &TGUIpBuy::AnimalFoodListScrollRightButtonClickEvent);
  for (TGUIeButton* b : {strip.left, strip.right}) {
    b->ID = row;
    b->ClickSound = 2;
    b->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
    items.Add(b);
  }
  if (pos == 0) strip.left->SetButtonEnabled(false);
  // Right is disabled once no more than three species remain from pos.
  if (n - pos <= 3) strip.right->SetButtonEnabled(false);
  for (int k = 0; k < 3 && pos + k < n; ++k) {
    const int num = species[static_cast<size_t>(pos + k)];
    const TAnimalData& a = AnimalDefs[static_cast<size_t>(num)];
    plat::TImage* stand = GuiFindImage(a.MediaFileName + a.SpecData[skMale].imagePrefix + "1dstand");
    items.Add(new TGUIeImage(x + 164 + 68.0f * k, y, stand, 0, TR("[" + a.speciesName + "]"), false,
                             plat::clWhite, 64, 64));
    strip.shown.push_back(num);
  }
  // strips grows to hold the row.
  if (static_cast<size_t>(row) >= strips.size()) strips.resize(static_cast<size_t>(row) + 1);
  strips[static_cast<size_t>(row)] = strip;
}

void TGUIpBuy::ScrollStrip(TGUIObject* Sender, int step) {
  // Only rows 0 to 2 scroll, and only while the button is enabled.
  if (!Sender || !Sender->ObjectEnabled || Sender->ID < 0 || Sender->ID > 2) return;
  int32_t& pos = ItemListAnimalPos[Sender->ID];
  if (step < 0 && pos > 0) --pos;
  // Counts the strip afresh, so the step stops once at most three remain.
  if (step > 0 && StripCount(Sender->ID) - pos > 3) ++pos;
  doResetData = true;
}

void TGUIpBuy::AnimalListScrollLeftButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  // Fence strips and food strips scroll the same way.
  ScrollStrip(Sender, -1);
}
void TGUIpBuy::AnimalListScrollRightButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton,
                                                     TShiftState) {
  ScrollStrip(Sender, 1);
}
void TGUIpBuy::AnimalFoodListScrollLeftButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton,
                                                        TShiftState) {
  ScrollStrip(Sender, -1);
}
void TGUIpBuy::AnimalFoodListScrollRightButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton,
                                                         TShiftState) {
  ScrollStrip(Sender, 1);
}

// --- Holder ------------------------------------------------------------------------------------

TGUIpBuy* BuyPanelObject() {
  // nullptr when BuyPanel holds a window of another type.
  return dynamic_cast<TGUIpBuy*>(BuyPanel);
}

TGUIpBuy* OpenBuyPanel() {
  // At most one panel: an open one is returned as it is.
  if (TGUIpBuy* panel = BuyPanelObject()) return panel;
  if (!Gui) return nullptr;
  auto* panel = new TGUIpBuy();
  Gui->Add(panel);
  BuyPanel = panel;
  return panel;
}

void CloseBuyPanel() {
  if (!BuyPanel) return;
  TGUIeWindow* panel = BuyPanel;
  // The holder is cleared before Remove destroys the panel; a panel Gui does not hold is only
  // forgotten, not destroyed.
  BuyPanel = nullptr;
  if (Gui && Gui->Contains(panel)) Gui->Remove(panel);
}
