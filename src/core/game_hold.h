// Windows that hold the game. While the main menu, a confirmation, a message
// box, a story window (Vedar Aru, a mission or a rescue offer) or the daily
// report is open, no process step runs and the frame skips the mission and
// closure checks. The windows themselves keep this state: each holds a
// TGameHold for as long as it exists, so the state can never miss a window
// that closed some other way.
#pragma once

enum class THold : int {
  MainMenu = 0,
  Confirmation,
  MessageBox,
  StoryWindow,  // Vedar Aru, mission and rescue windows
  DailyReport,
  Count
};

// Held for the lifetime of the object.
class TGameHold {
 public:
  explicit TGameHold(THold reason);
  ~TGameHold();
  TGameHold(const TGameHold&) = delete;
  TGameHold& operator=(const TGameHold&) = delete;

 private:
  THold fReason;
};

// Windows of that kind open now.
int HoldCount(THold reason);
// The main menu is open.
bool MainMenuOpen();
// A confirmation, message box, story window or the daily report is open.
bool WindowHoldsGame();

// Set by the HUD's menu button: the main window opens the main menu at once
// (after the event) and clears it.
extern bool MainMenuRequested;
