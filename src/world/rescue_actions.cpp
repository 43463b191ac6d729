// The player's answer to a rescue offer.
#include "core/datetime.h"
#include "core/game_state.h"
#include "core/random.h"
#include "world/player_actions.h"

TActionResult DeclineRescue() {
  // Only an offer still waiting for its animal can be turned down.
  if (GameState.rescue.species < 0 || GameState.rescue.deadline <= 0) return {kRefusedNoRescue, {}};
  GameState.rescue.species = -1;
  GameState.rescue.sex = 0;
  GameState.rescue.deadline = 0;
  GameState.rescue.reason.Clear();
  GameState.rescue.nextOffer =
      IncHour(GameState.gameTime, Random(48) + CurrentGameplay().Int(gp::RescueHours));
  return {};
}
