// How the world tells the game's screen what happened: the buy panel and the
// overlays to refresh, the day closed, a status page to redraw. Lines for the
// info box and sounds go through the simulation's notices (sim/sim_notify.h),
// which the world uses as well. Every notice may be ignored: the headless
// tools install nothing (or a recorder) and the zoo runs the same.
#pragma once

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
};

// The installed notices (a do-nothing one until the program installs its own).
TWorldNotify& WorldNotify();
// Installs the program's notices; nullptr goes back to the do-nothing one. The
// object must live until it is replaced.
void InstallWorldNotify(TWorldNotify* notify);
// Whether a program installed its own notices.
bool WorldNotifyInstalled();
