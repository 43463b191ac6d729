// The HUD: the permanent part of the game screen. A top bar with the
// play/pause and speed buttons, the eight figures (day, time, money, points
// to collect, cages, visitors, animals, species) and seven toggles for the map
// overlays; a left bar with the main menu button and eight panel buttons; the
// info box at the bottom. The HUD's handlers live in THudEvents, whose one
// instance is GuiEvents.
//
// Offers:
//   HudSetup / FreeHud      building the HUD on Gui, letting go of it
//   HudHintStep             the hint texts in the current language
//   UpdateHudFigures        every frame while no main menu is open
//   UpdateHudButtons        every frame while nothing holds the game
//   MainMenuButtonsDown     after every release the GUI took
//   ClosePanels             what Escape and the main menu button close
#pragma once

#include <cstdint>

#include "gui/gui.h"

// The HUD's elements (nullptr without a HUD). Gui owns them.
struct THud {
  TGUIeImage* TopBar = nullptr;
  TGUIeImage* LeftBar = nullptr;
  TGUIeButton* MainMenuButton = nullptr;
  TGUIeButton* ConstructButton = nullptr;
  TGUIeButton* AnimalsButton = nullptr;
  TGUIeButton* ZooObjectsButton = nullptr;
  TGUIeButton* StaffButton = nullptr;
  TGUIeButton* BulldozerButton = nullptr;
  TGUIeButton* AdvertiseButton = nullptr;
  TGUIeButton* StatisticsButton = nullptr;
  TGUIeButton* MissionsButton = nullptr;
  TGUIeButton* AnimalBubblesButton = nullptr;
  TGUIeButton* VisitorBubblesButton = nullptr;
  TGUIeButton* CollectedPointsButton = nullptr;
  TGUIeButton* VendorVisibilityButton = nullptr;
  TGUIeButton* DecorationsVisibilityButton = nullptr;
  TGUIeButton* CageVisibilityButton = nullptr;
  TGUIeButton* RescueAnimalButton = nullptr;
  TGUIeButton* PlayPauseButton = nullptr;
  TGUIeButton* SpeedButton1 = nullptr;
  TGUIeButton* SpeedButton2 = nullptr;
  TGUIeButton* SpeedButton3 = nullptr;
  TGUIeWindow* HintAreas[8] = {};
  // The figures, in the order of the hint areas.
  TGUIeLabel* DayLabel = nullptr;
  TGUIeLabel* TimeLabel = nullptr;
  TGUIeLabel* MoneyLabel = nullptr;
  TGUIeLabel* PointsLabel = nullptr;
  TGUIeLabel* CagesLabel = nullptr;
  TGUIeLabel* VisitorsLabel = nullptr;
  TGUIeLabel* AnimalsLabel = nullptr;
  TGUIeLabel* SpeciesLabel = nullptr;

  // The eight panel buttons, construct to missions.
  TGUIeButton* PanelButton(int i) const;
  // Whether the HUD was set up.
  bool Built() const { return TopBar != nullptr; }
};
extern THud Hud;

// Which panel button shows as pressed: 0 none, 1 construct, 2 animals, 3 zoo
// objects, 4 staff, 5 bulldozer, 6 advertise, 7 statistics, 8 missions.
extern uint8_t HudMode;

// Font of the numbers under the points coins (the digits font).
extern int GuiDigitsFont;

class THudEvents : public TGUIMouseEvents {
 public:
  void MainMenuButtonClick(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void BuyButtonClick(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void UpperButtonClick(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void PlayPauseButtonClick(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void SpeedButtonClick(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  // The missions button: the mission panel during the tutorial, the goals window after it.
  void InfoButtonClick(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  // Buttons of the map displays; Sender's ID is the zoo object's.
  void ZooObjectRotateButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                       TShiftState Shift);
  void ZooObjectMoveButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                     TShiftState Shift);
  void ZooObjectCollectPointsButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                              TShiftState Shift);
  // The coin of an animal; Sender's ID is the animal's.
  void AnimalCollectPointsButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button,
                                           TShiftState Shift);
};
THudEvents* HudEvents();

// Builds the HUD on Gui (which must exist): the hint timer, GuiEvents, the
// bars, buttons, figures and the info box, then the hints.
void HudSetup(int digitsFont);
// Before Gui goes: the HUD's references and the handler object are dropped.
void FreeHud();
void HudHintStep();
void UpdateHudFigures();
void UpdateHudButtons();
// The panel button that flashes during a tutorial mission (nullptr for none).
TGUIeButton* MissionButton(int mission);
void MainMenuButtonsDown();

// The speed buttons show GameState.speed (the game set it itself).
void ShowSpeedButtons();

// A toggle's state (false without a HUD).
bool ToggleDown(const TGUIeButton* toggle);

// Runs a toggle's release handler as a press on it would.
void ClickToggle(TGUIeButton* toggle);

// The buy, status, research and mission panels close; no panel button stays
// pressed. (The map displays, the tint and the overlays are the caller's.)
void CloseMainPanels();

// Escape: a confirmation or message box open takes it through its "no" path
// and nothing else happens; otherwise the panels close, the map tint goes and
// the overlays are drawn anew. Returns whether a dialog took it.
bool EscapePressed();
