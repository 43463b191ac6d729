// The buy panel (BuyPanel), opened by the construct, animals, zoo objects,
// bulldozer and statistics buttons of the HUD. A column of category buttons
// beside the HUD button, a second column (continents, vendor or finance kinds)
// where the page needs one, and a list of three items at a time or a page of
// charts. Choosing an item buys nothing: it sets the map tool (PlaceObjectNum,
// SoilTypeName and FenceNum, WaterMode, the bulldozer flags) that map input
// then uses, with the purchase confirmed there.
//
// Offers:
//   TPageType, TGUIpBuy            the panel and its pages
//   BuyItemList                    the items a list page shows
//   StatisticsChartValues          the seven values of a statistics chart
//   OpenBuyPanel, CloseBuyPanel    the holder's life
//   BuyPanelObject                 BuyPanel as its own type
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui.h"

enum TPageType : uint8_t {
  pageBuyNone = 0,
  pageConstruct,
  pageConstructContinents,
  pageConstructItems,
  pageAnimals,
  pageAnimalsItems,
  pageZooObjects,
  pageZooObjectsItems,
  pageStaff,
  pageBuldozer,
  pageStat,
  pageStatVisitors,
  pageStatVendors,
  pageStatVendorsTypes,
  pageStatCages,
  pageStatFinances,
  pageStatFinancesTypes
};

// Zoo object categories by index (the definitions' Category values).
extern const std::array<const char*, 12> kCategoryNames;
enum : int32_t {
  catPathways = 0,
  catVendors,
  catSceneryItems,
  catFacilities,
  catFences,
  catHabitat,
  catFood,
  catShelter,
  catMorale,
  catWater,
  catDump,
  catNone
};

// Definition indices a list page shows, in definition order: construct items
// of a category (habitat items only of their continent; the "zoo" continent
// lists only the zoo's own fence), zoo objects of a category (not the main
// entrance or the forest; no research buildings in free play).
std::vector<int> BuyItemList(TPageType page, int category, int continent, int objectCategory);

// One statistics chart: its caption key and its seven values, oldest day
// first (tomorrow's weekday) and today last. Averages are whole-number
// divisions, 0 when nothing was counted.
struct TStatChart {
  std::string caption;
  std::vector<int32_t> values;
};
// The charts of a statistics page (11, 13, 14, 16) for its kind (the vendor
// kind 7..10 on page 13, the finance kind 4..6 on page 16).
std::vector<TStatChart> StatisticsCharts(TPageType page, int kind);

class TGUIpBuy : public TGUIeWindow {
 public:
  TGUIpBuy();
  // Any way the panel goes cancels the tool chosen in it.
  ~TGUIpBuy() override;

  bool doResetData = true;
  int32_t firstItem = 0;
  int32_t HighlightID = -1;
  TPageType actualPage = pageBuyNone;
  int32_t actualCategory = -1;
  int32_t actualContinent = -1;
  int32_t actualObjectCategory = -1;
  std::vector<bool> femaleSelected;
  int32_t ItemListAnimalPos[3] = {0, 0, 0};

  void SetPage(TPageType page);
  // Cancels the tool chosen here (the highlight goes too).
  void ResetSelectionVariables();
  // The tool, the categories and the continent; the page stays.
  void ResetVariables();
  // Rebuilds the contents (runs before drawing when doResetData is set).
  void ResetData();
  // Turns the chosen item into the map tool.
  void BuyItem();
  void HighlightItem(int row);
  // The items the current list page shows.
  std::vector<int> Items() const;

  void RenderToTarget(TGUIObject* Sender) override;

  // Handlers.
  void CategoryButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ContinentButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ObjectCategoryButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                      TShiftState Shift);
  void StatCategoryButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ItemButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void SexSelectButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void InfoButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  // The species strips of the fence rows and of the food rows; Sender's ID is the row.
  void AnimalListScrollLeftButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                            TShiftState Shift);
  void AnimalListScrollRightButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                             TShiftState Shift);
  void AnimalFoodListScrollLeftButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                                TShiftState Shift);
  void AnimalFoodListScrollRightButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                                 TShiftState Shift);
  void ItemUpButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ItemDownButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void CloseButtonDownClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);

  // What the last rebuild made (the tests and the scripted sessions press them).
  std::vector<TGUIeButton*> categoryButtons;  // first column, top to bottom
  std::vector<TGUIeButton*> secondButtons;    // continents or kinds
  std::vector<TGUIeButton*> itemButtons;      // the rows' select buttons
  std::vector<TGUIeButton*> sexButtons;       // the species rows' sex buttons
  std::vector<TGUIeButton*> infoButtons;      // the species rows' compendium buttons
  // The species strips of the fence and food rows: per row its scroll
  // buttons and the species pictured (AnimalDefs indices).
  struct TStrip {
    TGUIeButton* left = nullptr;
    TGUIeButton* right = nullptr;
    std::vector<int> shown;
  };
  std::vector<TStrip> strips;
  TGUIeWindow* contentWindow = nullptr;
  TGUIeButton* upButton = nullptr;
  TGUIeButton* downButton = nullptr;
  TGUIeButton* closeButton = nullptr;
  TGUIeLabel* pageTitle = nullptr;
  std::vector<TGUIeChart*> charts;

 private:
  void BuildColumn(int column, float top, const std::vector<TGUIeButton*>& buttons);
  void BuildCategoryColumn(float top);
  void BuildContinentColumn(int column, float top);
  void BuildKindColumn(float top);
  void BuildContentWindow(float x);
  void BuildRows(float x);
  void BuildSpeciesRow(float x, float ry, int row, int species);
  // The species a construct item's strip lists: those the fence holds on the
  // chosen continent, or those eating the food.
  std::vector<int> StripSpecies(int item) const;
  int StripCount(int row) const;
  void BuildSpeciesStrip(float x, float y, int row, const std::vector<int>& species);
  void ScrollStrip(TGUIObject* Sender, int step);
  void BuildCharts(float x);
  float ColumnTop() const;
};

// BuyPanel as its own type (nullptr while closed).
TGUIpBuy* BuyPanelObject();
// Creates the panel if there is none and adds it to Gui.
TGUIpBuy* OpenBuyPanel();
// Removes the panel (its tool goes with it).
void CloseBuyPanel();
// Panel geometry: its corner, the column and list places.
constexpr float kBuyPanelX = 89;
constexpr float kBuyPanelY = 165;
constexpr float kBuyContentWidth = 427;
constexpr float kBuyContentHeight = 474;
constexpr float kBuyRowSpacing = 144;
constexpr float kBuyChartSpacing = 71;
