// The story's windows: Vedar Aru's message, the goals window, the tutorial's
// mission panel and the rescue window. Vedar Aru's message lives in
// MessageBoxWindow; the goals and the rescue window share VadadVovWindow (a
// rescue offer that comes while the goals are open waits until they close);
// the mission panel lives in MissionPanel. Every one of them but the mission
// panel waits for the player and holds the game while it is open.
//
// Offers:
//   TGUIeVadadVovMessage, ShowVedarAruMessage     Vedar Aru speaks
//   TGUIpVadadVov, OpenGoalsWindow                the sixteen goals
//   TGUIpMission, OpenMissionPanel, ...           the current tutorial mission
//   TGUIpRescueAnimal, OpenRescueWindow           the animal to rescue
//   CloseStoryWindows                             the goals or rescue window goes
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/game_hold.h"
#include "gui/gui.h"

// --- Vedar Aru's message ------------------------------------------------------------------
// A message box with Vedar Aru's picture (pattern 0 happy, 1 worried).
class TGUIeVadadVovMessage : public TGUIeMessageBox {
 public:
  TGUIeVadadVovMessage(int iconPattern, const std::string& headerText, const std::string& messageText);

 private:
  TGameHold fStoryHold{THold::StoryWindow};
};
// Shows it in MessageBoxWindow unless a message box is open; its button closes it.
TGUIeVadadVovMessage* ShowVedarAruMessage(int iconPattern, const std::string& messageText, int appearSound);

// --- The goals window ----------------------------------------------------------------------
class TGUIpVadadVov : public TGUIeWindow {
 public:
  TGUIpVadadVov();
  ~TGUIpVadadVov() override;

  // First goal shown (0..9): seven rows from it.
  int32_t firstItem = 0;
  void ResetData();
  void OKButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ItemUpButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void ItemDownButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);

  TGUIeWindow* clickBlock = nullptr;
  TGUIeButton* okButton = nullptr;
  TGUIeButton* closeButton = nullptr;
  TGUIeButton* buttonUp = nullptr;
  TGUIeButton* buttonDown = nullptr;
  TGUIeWindow* MainPanel = nullptr;
  // The goals the rows show, top to bottom, and their reached icons.
  std::vector<int> shownGoals;
  std::vector<TGUIeImage*> goalIcons;

 private:
  TGameHold fHold{THold::StoryWindow};
};
constexpr int kGoalRowsShown = 7;
// The goals window as its own type (nullptr when VadadVovWindow holds none).
TGUIpVadadVov* GoalsWindowObject();
// Opens the goals window in VadadVovWindow unless a story window is there
// (the goal progress is brought up to date first).
TGUIpVadadVov* OpenGoalsWindow();

// --- The mission panel -----------------------------------------------------------------------
class TGUIpMission : public TGUIeWindow {
 public:
  TGUIpMission();

  bool doResetData = true;
  int32_t shownMission = -1;  // the mission the last rebuild showed
  void ResetData();
  void RenderToTarget(TGUIObject* Sender) override;
  void CloseButtonDownClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);

  TGUIeButton* closeButton = nullptr;
  TGUIeLabel* header = nullptr;
  TGUIeFragmentedLabel* text = nullptr;
  TGUIeLabel* hintCaption = nullptr;
  TGUIeFragmentedLabel* hint = nullptr;
};
constexpr float kMissionPanelX = 89;
constexpr float kMissionPanelY = 200;
TGUIpMission* MissionPanelObject();
// Opens the panel (or rebuilds the open one) for the current mission; the
// missions button shows pressed.
TGUIpMission* OpenMissionPanel();
void CloseMissionPanel();

// --- The rescue window -----------------------------------------------------------------------
class TGUIpRescueAnimal : public TGUIeWindow {
 public:
  // decide: the player accepts or declines the offer; else one button closes.
  explicit TGUIpRescueAnimal(bool decide);
  ~TGUIpRescueAnimal() override;

  bool decide;
  bool doResetData = true;
  void ResetData();
  void RenderToTarget(TGUIObject* Sender) override;
  void AcceptButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void DeclineButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);

  TGUIeWindow* clickBlock = nullptr;
  TGUIeButton* acceptButton = nullptr;  // decision mode: accept; else the one closing button
  TGUIeButton* declineButton = nullptr;
  TGUIeFragmentedLabel* messageLabel = nullptr;
  std::string messageText;
  // The four requirement rows' icons (0 met, 2 not met).
  std::array<TGUIeImage*, 4> needIcons{};

 private:
  TGameHold fHold{THold::StoryWindow};
};
TGUIpRescueAnimal* RescueWindowObject();
// Opens the rescue window while a rescue is pending. When VadadVovWindow
// holds the goals window, the offer waits and opens as the goals close.
TGUIpRescueAnimal* OpenRescueWindow(bool decide);
// Whether a rescue window waits for the goals window to close.
bool RescueWindowWaiting();

// The whole hours left until the rescue's deadline (never below 0).
int RescueHoursLeft();
// Whether requirement row i (0 food, 1 habitat items, 2 water, 3 an empty
// cage) shows as met for the best cage's condition bits: its own condition
// and soil, fence, empty, space and a second cage all hold.
bool RescueNeedMet(uint8_t best, int row);

// The goals or rescue window goes (the headless tools, a new game).
void CloseStoryWindows();
