/*
 * Holds the one game state and the three difficulty records, and gives both their start-up values.
 * ResetGameStateForStartup zeroes the state, then sets the few fields whose start value is not
 * zero. DefaultGameplayRecord fills one record entry by entry, and ResetGameplayParams stores it
 * for easy, medium and hard in that order.
 */
#include "core/game_state.h"

#include <algorithm>

TGameState GameState{};
GameplayRecord GameplayParams[3]{};

void ResetGameStateForStartup() {
  // Zeroing first covers every reserved field; species then needs -1, since 0 would name a species
  // rather than no offer.
  std::memset(&GameState, 0, sizeof GameState);
  GameState.difficulty = 1;
  GameState.freePlay = 0;
  GameState.speed = 1;
  GameState.running = 0;
  GameState.rescue.species = -1;
}

void GameplayRecord::SetInt(int index, int32_t value) {
  if (index < 0 || index >= kGameplayEntries) return;
  raw[index] = static_cast<uint32_t>(value);
}

void GameplayRecord::SetSingle(int index, float value) {
  if (index < 0 || index >= kGameplayEntries) return;
  std::memcpy(&raw[index], &value, sizeof value);
}

GameplayRecord DefaultGameplayRecord(int difficulty) {
  // Out-of-range difficulties are clamped: -1 builds the easy record, 7 the hard one.
  const int d = std::clamp(difficulty, 0, 2);
  GameplayRecord r{};
  auto pick = [d](auto easy, auto medium, auto hard) { return d == 0 ? easy : d == 1 ? medium : hard; };

  r.SetInt(0, 150);
  r.SetInt(1, 150);
  r.SetInt(2, pick(300000, 250000, 250000));
  r.SetSingle(3, pick(1.5f, 1.0f, 0.75f));
  r.SetSingle(4, pick(1.0f, 0.75f, 0.5f));
  r.SetSingle(5, 0.5f);
  r.SetSingle(6, 0.2f);
  r.SetSingle(7, 1.5f);
  r.SetSingle(8, 5.0f);
  r.SetSingle(9, 1.0f);
  r.SetSingle(10, 0.2f);
  r.SetSingle(11, 0.0025f);
  r.SetSingle(12, 20.0f);
  const int32_t animalInts[4] = {100, 50, 25, 5};
  const float animalA[4] = {0.6f, 0.45f, 0.25f, 0.15f};
  const float animalB[4] = {0.7f, 0.6f, 0.5f, 0.4f};
  // Fills three parallel runs at once: i = 2 sets entry 15 to 25, 19 to 0.25 and 23 to 0.5.
  for (int i = 0; i < 4; ++i) {
    r.SetInt(13 + i, animalInts[i]);
    r.SetSingle(17 + i, animalA[i]);
    r.SetSingle(21 + i, animalB[i]);
  }
  r.SetInt(25, 11);
  r.SetInt(26, 30);
  r.SetSingle(27, 4.0f);
  r.SetInt(28, 5);
  r.SetInt(29, 12);
  r.SetInt(30, 100);
  r.SetInt(31, 100);
  r.SetInt(32, 864);
  r.SetSingle(33, 5.0f);
  r.SetInt(34, 1000);
  r.SetSingle(35, 1.05f);
  r.SetInt(36, 2000);
  r.SetSingle(37, 1.07f);
  r.SetInt(38, 5000);
  r.SetSingle(39, 1.14f);
  r.SetInt(40, 288);
  r.SetInt(41, 1000);
  r.SetSingle(42, 100.0f);
  r.SetSingle(43, 1.0f);
  r.SetSingle(44, 250.0f);
  for (int i = 45; i <= 54; ++i) r.SetSingle(i, 1.0f);
  r.SetSingle(55, 1.0f);
  r.SetSingle(56, 0.2f);
  r.SetInt(57, 96);
  r.SetSingle(58, 2.0f);
  return r;
}

void ResetGameplayParams() {
  for (int d = 0; d < 3; ++d) GameplayParams[d] = DefaultGameplayRecord(d);
}
