// Starting a new game: the old zoo is wiped and the starting situation built:
// a 151 x 151 map covered with forest, a small fenced patch of zoo grounds near
// the bottom edge with the main entrance and a short pathway leading in, cage 0
// for those grounds, the clock at noon on 2013-01-01, no money yet, fresh
// statistics and the prices of the chosen difficulty.
#pragma once

#include <optional>

#include "core/gameplay_file.h"

// The entrance cell of a map: (mapMaxX div 2, mapMaxY - 10).
int NewZooEntranceX();
int NewZooEntranceY();

// Builds the new zoo from GameState.difficulty and GameState.freePlay. The
// old zoo goes through ClearZoo; the view is placed at zoom 1 for a window of
// ClientWidth x ClientHeight (the caller redraws for the zoom), and the
// welcome line goes out through the notices (the caller empties the info box
// first).
void NewZoo();

// The game state a new game starts from, for the tools and tests that build a
// zoo without the game: gameplay parameters, state, globals, week statistics,
// then the random generator seeded (seed < 0: from the clock).
void ResetForNewGame(long long seed);

// How a zoo without the game's window starts: the tools and the tests that
// build one on the real content all start it this way.
struct TNewGameSettings {
  int difficulty = 1;
  bool freePlay = false;
  long long seed = -1;                     // < 0: from the clock
  std::optional<TGameplayTable> gameplay;  // a gameplay file's table; none: the built-in table
};

// A new game as the main menu starts one, without the window: ResetForNewGame
// (the generator seeded once, before anything is built), the gameplay table,
// the difficulty and free play, NewZoo, and the game running at speed 1. The
// zoo's lists must be attached (TZooLists) and ClientWidth x ClientHeight set
// for the view.
void StartHeadlessGame(const TNewGameSettings& settings);
