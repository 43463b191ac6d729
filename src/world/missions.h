// The story of a game, told by Vedar Aru: the welcome with the starting
// money, the sixteen tutorial missions one at a time, then sixteen long-term
// goals with rewards and, from time to time, an animal to rescue; and the end
// of a zoo that goes bankrupt or loses too many animals. A free-play game has
// no welcome text, no goals and no rescues. The frame runs the three checks
// (CheckMission, ProcessZooEvents, CheckZooClosure) while nothing holds the
// game; the windows that show all this are told through the notices.
//
// Offers:
//   MissionCount1/2, GoalProgress   the run-time counters (not saved)
//   ShowVadadVovMessage, VedarAruText   Vedar Aru speaks
//   GiveWelcome, ProcessZooEvents       the welcome, rescues, goals
//   CheckMission, NextMission           the tutorial
//   FindRescueCage, RescueArrivalCell   where a rescued animal can live
//   CheckZooClosure                     the bailout, bankruptcy, the authorities
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Working counters of the current mission (0 and -1 when a mission starts).
extern int32_t MissionCount1;
extern int32_t MissionCount2;
// The goals' progress values, recomputed at every goal check.
extern std::array<int32_t, 16> GoalProgress;
// Counters to their start values, progress to 0 (new game, load).
void ResetMissionCounters();

constexpr int kGoalCount = 16;
// The progress value goal i must reach.
int32_t GoalThreshold(int goal);
// The money goal 5..15 gives (0 for the others).
int32_t GoalMoney(int goal);
// Money given instead of a reward that cannot be given (no species left to
// unlock, no cub that could be placed): the smallest money reward of the table.
constexpr int32_t kGoalFallbackMoney = 30000;

// Vedar Aru's text: the translated key and, for a goal, its paragraph and
// reward ("#3: ... <br> <br> Reward: ...!"). fallbackReward: the goal's own
// reward cannot be given and kGoalFallbackMoney stands in for it.
std::string VedarAruText(const std::string& textKey, int goalIndex, bool fallbackReward = false);
// The goal's paragraph ("#3: ...") and its reward text (": six statues ...!").
std::string GoalText(int goal);
std::string GoalRewardText(int goal, bool fallbackReward = false);
// Vedar Aru speaks (unless a message box is open); with a goal an info line
// is added as well. appearSound -1: 3 with iconPattern 1, else 2.
void ShowVadadVovMessage(int iconPattern, const std::string& textKey, int goalIndex, int appearSound,
                         bool fallbackReward = false);

// The welcome: welcomeDone, the mission window, Vedar Aru's welcome (not in
// free play) and the starting money (entry 2). Nothing when it was given.
void GiveWelcome();
// The welcome once more than 9 game seconds have passed since the start;
// then, after the tutorial and not in free play, the rescue offer, the rescue
// arrival and the goals (at most one reached per call).
void ProcessZooEvents();
// An animal to rescue is offered now, whatever the hour (the tools' windows).
void OfferRescueNow();
// The goals' progress values now (GoalProgress; reached goals keep theirs).
void ComputeGoalProgress();

// The tutorial: finishes the current mission when its condition holds.
void CheckMission();
// On to the next mission (above 16: 255).
void NextMission();

// The CageList index of the first cage where the rescue species can live, -1
// when none; best receives the best cage's condition bits (bit 7 a second
// cage exists, 6 soil, 5 fence, 4 empty, 3 space, 2 water, 1 habitat items,
// 0 food; all set: the cage fits).
int FindRescueCage(uint8_t& best);

// The zoo's end: the one-time bailout, then bankruptcy; closure by the
// authorities after the second animal lost to hunger or illness.
void CheckZooClosure();
