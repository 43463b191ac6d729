// The research panel (ResearchPanel), opened by the research button over a
// research building: the species of the building's continent two at a time,
// each with four research buttons (unlock, health, breeding,
// rehabilitation), their prices, levels and running projects. A button asks
// first (the question names the species itself, so scrolling the list while
// it is open changes nothing) and starts the project through the player
// action StartResearch; the panel closes once a project started.
//
// Offers:
//   TGUIpResearch                         the panel
//   OpenResearchPanel, CloseResearchPanel the holder's life
//   ResearchPanelObject                   ResearchPanel as its own type
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui.h"

class TGUIpResearch : public TGUIeWindow {
 public:
  // The panel of research building buildingID (a zoo object ID).
  explicit TGUIpResearch(int32_t buildingID);

  int32_t buildingID;
  bool doResetData = true;
  int32_t firstItem = 0;
  int32_t HighlightID = -1;

  // The species the building serves (AnimalDefs indices, definition order).
  std::vector<int> Items() const;
  void ResetData();
  void RenderToTarget(TGUIObject* Sender) override;

  // Sender's ID is the species (an AnimalDefs index) of the row.
  void ItemButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ResearchHealthButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ResearchBreedButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ResearchRehabButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void InfoButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ItemUpButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ItemDownButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void CloseButtonDownClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);

  // What the last rebuild made, row by row (the tests and sessions press them):
  // per row the species and its four buttons (unlock, health, breeding, rehabilitation).
  struct TRow {
    int species = -1;
    std::array<TGUIeButton*, 4> buttons{};
    std::array<TGUIeProgressbar*, 4> bars{};
    TGUIeButton* info = nullptr;
  };
  std::vector<TRow> rows;
  TGUIeButton* upButton = nullptr;
  TGUIeButton* downButton = nullptr;
  TGUIeButton* closeButton = nullptr;

 private:
  void AskResearch(TGUIObject* Sender, int researchType);
  // The progress of the shown rows' projects at the last rebuild.
  std::vector<int> fShownPercents;
  std::vector<int> ShownPercents() const;
};

constexpr float kResearchPanelWidth = 427;
constexpr float kResearchPanelHeight = 474;

TGUIpResearch* ResearchPanelObject();
// Opens the panel of the research building (replacing one of another
// building); nullptr when it is no research building.
TGUIpResearch* OpenResearchPanel(int32_t buildingID);
void CloseResearchPanel();
