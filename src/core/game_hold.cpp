/*
 * Counts open windows per hold reason: each TGameHold adds one when built and takes it back when
 * destroyed, and the queries see a hold while a count stays above zero.
 */
#include "core/game_hold.h"

#include <initializer_list>

namespace {
int gHolds[static_cast<int>(THold::Count)] = {};
}

TGameHold::TGameHold(THold reason) : fReason(reason) {
  ++gHolds[static_cast<int>(reason)];
}

TGameHold::~TGameHold() {
  --gHolds[static_cast<int>(fReason)];
}

int HoldCount(THold reason) {
  return gHolds[static_cast<int>(reason)];
}

bool MainMenuRequested = false;

bool MainMenuOpen() {
  return HoldCount(THold::MainMenu) > 0;
}

bool WindowHoldsGame() {
  for (THold h : {THold::Confirmation, THold::MessageBox, THold::StoryWindow, THold::DailyReport})
    if (HoldCount(h) > 0) return true;
  return false;
}
