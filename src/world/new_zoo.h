// Starting a new game: the old zoo is wiped and the starting situation built:
// a 151 x 151 map covered with forest, a small fenced patch of zoo grounds near
// the bottom edge with the main entrance and a short pathway leading in, cage 0
// for those grounds, the clock at noon on 2013-01-01, no money yet, fresh
// statistics and the prices of the chosen difficulty.
#pragma once

#include <functional>

// Steps of a new game that belong to other areas. Unset hooks are skipped.
struct TNewZooHooks {
  // Empties AnimalList (and its species counts), GuestList, KeeperList,
  // MarkerList and EffectList (the engines were cleared: nothing to free).
  std::function<void()> clearEntityLists;
  // The mission working counters: MissionCount1 := 0, MissionCount2 := -1.
  std::function<void()> resetMissionCounters;
  // Zoom 1.0 and the view origin (x, y) through the map input's view
  // operations; unset: the view globals are set directly.
  std::function<void(int originX, int originY)> setView;
  // Client size for placing the view (unset: 1024 x 768).
  std::function<void(int& width, int& height)> clientSize;
  // Removes every info box line.
  std::function<void()> clearInfoBox;
};
extern TNewZooHooks NewZooHooks;

// The entrance cell of a map: (mapMaxX div 2, mapMaxY - 10).
int NewZooEntranceX();
int NewZooEntranceY();

// Builds the new zoo from GameState.difficulty and GameState.freePlay.
void NewZoo();
