// How the world tells the game's screen what happened: the buy panel and the
// overlays to refresh, the day closed, a status page to redraw. Lines for the
// info box and sounds go through the simulation's notices (sim/sim_notify.h),
// which the world uses as well. Every notice may be ignored: the headless
// tools install nothing (or a recorder) and the zoo runs the same.
#pragma once

#include <cstdint>
#include <string>

class TWorldNotify {
 public:
  virtual ~TWorldNotify() = default;

  // What the buy panel shows (money, counts) changed.
  virtual void BuyPanelChanged() {}
  // The coverage overlays and the planned fence need drawing anew.
  virtual void OverlaysChanged() {}
  // An object was put down after a move, or a move was cancelled: while the
  // zoo object display is open its markers start fading again.
  virtual void MarkersReset() {}
  // The bulldozer is about to clear the map displays of the selected object.
  virtual void CloseSelectedDisplays() {}
  // The status panel redraws when it shows that page (5: advertisements).
  virtual void StatusPageChanged(int page) { (void)page; }
  // A new weekday started its statistics record; the ended weekday's record
  // (WeekStats[endedWeekday]) is complete.
  virtual void StatisticsDayStarted(int endedWeekday) { (void)endedWeekday; }
  // The day closed (points collected, its line added): the daily report opens
  // and the game is saved. Runs inside the process step.
  virtual void DayClosed() {}

  // --- The story: the welcome, missions, goals, rescues, the zoo's end -------------
  // The welcome was given (the starting money is in; the mission window opens).
  virtual void Welcome() {}
  // The tutorial moved on to `mission` (1..16; 255 when it is over): the
  // mission window shows it.
  virtual void MissionChanged(int mission) { (void)mission; }
  // The tutorial is over: the mission window closes and no panel button stays pressed.
  virtual void TutorialEnded() {}
  // Vedar Aru's goals window opens (after the last mission).
  virtual void ShowGoals() {}
  // Goal 0..15 was reached (its reward is given; Vedar Aru tells it unless a
  // message box was open).
  virtual void GoalReached(int goal) { (void)goal; }
  // A rescue offer waits for the player's answer (GameState.rescue): the
  // player accepts (nothing to do) or turns it down (DeclineRescue).
  virtual void RescueOffered() {}
  // The rescued animal arrived, or no cage could take it. messageBox: no
  // message box was open, so the game shows its own.
  virtual void RescueArrived(int32_t animalID, bool messageBox) { (void)animalID, (void)messageBox; }
  virtual void RescueFailed(const std::string& species, bool messageBox) { (void)species, (void)messageBox; }
  // The one-time money help was given; money is the balance after it.
  virtual void Bailout(int32_t money) { (void)money; }
  // The zoo is closed (reason 0 bankrupt, 1 by the authorities); a new game
  // or the main menu follows.
  virtual void ZooClosed(int reason) { (void)reason; }
};

// The installed notices (a do-nothing one until the program installs its own).
TWorldNotify& WorldNotify();
// Installs the program's notices; nullptr goes back to the do-nothing one. The
// object must live until it is replaced.
void InstallWorldNotify(TWorldNotify* notify);
// Whether a program installed its own notices.
bool WorldNotifyInstalled();
