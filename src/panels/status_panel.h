// The status panel (StatusPanel): the window at the left of the screen, next
// to the HUD's button bar, that shows one selected thing and the actions on it.
// Five pages: an animal (its needs, breeding and rehabilitation; move, cure,
// rehabilitate, sell, rename), a guest (its needs and what it saw), a cage
// (space, water, food, cleanliness, the feeding and cleaning thresholds; clean,
// feed, rename), the keepers (a list of three at a time; hire, sack) and the
// three advertisements. Every action asks first (or runs at once with the
// confirmation windows off) and then calls the player action of
// world/player_actions.h.
//
// Offers:
//   TStatusPageType, TGUIpStatus      the panel and its pages
//   StatusPanelObject                 StatusPanel as its own type
//   OpenStatusPage, CloseStatusPanel  the holder's life
//   ShowSelectionStatus               what a selection on the map opens
//   StatusPanelChanged                the notices' refresh
//   Colour rules                      the bar colours of the rows
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui.h"

enum TStatusPageType : uint8_t {
  pageStatusNone = 0,
  pageAnimal,
  pageGuest,
  pageCage,
  pageKeeper,
  pageAdvertise
};

// --- Bar colours (SkinColors rows) ---------------------------------------------------
// 0 good, 2 fair, 1 poor, 3 bad (4 grey: not possible).
int LevelColour(int value);
int HealthColour(int health, bool ill);
int AgeColour(int age);
int FedColour(int fed, bool noFood);
// lowLimit: the difficulty's guest need limit (GameplayParams entry 12).
int GuestNeedColour(int value, float lowLimit);
// The breeding and the started rehabilitation rows; due: the step's time has come.
int BreedColour(bool isBreeding, bool due, int breedPercent);
int RehabColour(bool isRehab, bool due, int rehabPercent);
// Space (and water) value of a cage: 100 when the animals have room enough,
// else the percentage of what they need.
int RoomValue(int32_t size, float occupied);

// The keys a hint of a cage's cleanliness adds after its title.
std::vector<std::string> DirtHintKeys(int cleanliness);

// Panel geometry: the corner the rows count from, beside the HUD's button bar.
constexpr float kStatusX = 102;
constexpr float kStatusY = 162;
constexpr int kStatusWidth = 303;  // the background pictures' width

// A rectangle of the client area.
struct TStatusRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Meets(const TStatusRect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};
// Where the panel's corner goes in a client area of clientW x clientH for a
// page of that height, with the info box's frame where it is (w 0: no box).
// Beside the button bar at (kStatusX, kStatusY) unless it would cover the
// info box; then raised until it clears it, as far as the HUD's top bar
// allows; when that is not enough (the tall animal page in a short window),
// at the right edge below the HUD's figures; never out of the client area.
struct TStatusPlace {
  float x, y;
  bool besideBar;  // beside the button bar (the keeper and advertise pages join it)
};
TStatusPlace StatusPanelPlace(int clientW, int clientH, int pageHeight, const TStatusRect& infoBox);

class TGUIpStatus : public TGUIeWindow {
 public:
  TGUIpStatus();
  // Closing drops the selection, puts back an animal being moved and hides
  // the bubbles whose HUD switches are off.
  ~TGUIpStatus() override;

  bool doResetData = true;
  int32_t firstItem = 0;
  int32_t HighlightID = -1;  // index in KeeperList, -1 none
  TStatusPageType actualPage = pageStatusNone;

  void SetPage(TStatusPageType page);
  // Rebuilds the contents of the current page (runs before drawing when
  // doResetData is set). A page whose selection has gone closes the panel.
  void ResetData();
  void RenderToTarget(TGUIObject* Sender) override;
  void HighlightItem(int row);

  // What closing does besides leaving Gui (run once).
  void LetGo();

  // Handlers.
  void MoveAnimalButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void CureAnimalButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void SellAnimalButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void RehabAnimalButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void CleanCageButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void FeedCageButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void SackKeeperButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void HireKeeperButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void AdvertiseButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ItemButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ItemUpButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ItemDownButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void RenameAnimalButtonClick(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void RenameCageButtonClick(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void CloseButtonDownClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void NextFeedChangeEvent(TGUIObject* Sender);
  void NextCleanChangeEvent(TGUIObject* Sender);

  // What the last rebuild made (the tests and the scripted sessions press them).
  TGUIeImage* background = nullptr;
  TGUIeImage* connection = nullptr;
  TGUIeImage* picture = nullptr;
  TGUIeButton* closeButton = nullptr;
  std::vector<TGUIeImage*> rowBackgrounds;
  std::vector<TGUIeIconLabel*> rowLabels;   // by row; nullptr where the row has a bar
  std::vector<TGUIeProgressbar*> rowBars;   // by row; nullptr where the row has none
  TGUIeButton* moveButton = nullptr;
  TGUIeButton* cureButton = nullptr;
  TGUIeButton* rehabButton = nullptr;
  TGUIeButton* sellButton = nullptr;
  TGUIeButton* cleanButton = nullptr;
  TGUIeButton* feedButton = nullptr;
  TGUIeSpinEdit* feedSpin = nullptr;
  TGUIeSpinEdit* cleanSpin = nullptr;
  std::vector<TGUIeWindow*> itemWindows;    // keeper rows
  std::vector<TGUIeProgressbar*> itemBars;  // keeper rows' job bars (nullptr: none)
  TGUIeButton* upButton = nullptr;
  TGUIeButton* downButton = nullptr;
  TGUIeButton* sackButton = nullptr;
  TGUIeButton* hireButton = nullptr;
  std::array<TGUIeButton*, 3> adButtons{};

 private:
  void ClearMade();
  TGUIeButton* MakeButton(float x, float y, const char* image, int pattern, const std::string& hint,
                          void (TGUIpStatus::*release)(TGUIObject*, int, int, TMouseButton, TShiftState),
                          bool enabled = true);
  void AddRow(int row, int icon, const std::string& text, const std::string& hint);
  void AddBar(int row, int icon, int value, int colour, const std::string& hint, const std::string& outText = "");
  void BuildAnimalPage(float x, float y);
  void BuildGuestPage(float x, float y);
  void BuildCagePage(float x, float y);
  void BuildKeeperPage(float x, float y);
  void BuildAdvertisePage(float x, float y);
  bool fLetGo = false;
  // The corner of the current page (StatusPanelPlace).
  float fX = kStatusX, fY = kStatusY;
};

// StatusPanel as its own type (nullptr while closed).
TGUIpStatus* StatusPanelObject();
// Opens the panel (made when there is none; the buy and mission panels close)
// on a page and rebuilds it.
TGUIpStatus* OpenStatusPage(TStatusPageType page);
// Closes the panel now. Not from inside one of its own handlers: those use
// CloseStatusPanelLater, which takes it out once the handler has returned.
void CloseStatusPanel();
void CloseStatusPanelLater();
// The map selected an animal, a guest or a cage (or nothing): the panel shows
// the animal, else the guest, else the cage; with nothing selected an open
// animal, guest or cage page closes.
void ShowSelectionStatus();
// A value the panel may show changed: it rebuilds before it is drawn next
// (page 0: whatever it shows; otherwise only when it shows that page).
void StatusPanelChanged(int page = 0);
// The HUD's staff and advertise buttons: the keeper or advertise page opens;
// the button of the page shown closes the panel.
void StaffButtonClick(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
void AdvertiseButtonClick(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
