// faunora-tool simulate [--difficulty 0|1|2] [--free-play] [--seed N] [--days D | --hours H]
//                       [--speed 1|5|50] [--scenario FILE.json] [--load FILE] [--save FILE]
//                       [--gameplay FILE] [--check-invariants] [--data DIR] [--json]
//
// Builds a new zoo exactly as faunora-tool newzoo does (the generator seeded
// once, before the zoo is built; seed 0 by default) or loads a saved game
// (--load; the generator seeded after the load), builds the scenario into
// it through the player actions, runs it headless for the given game time
// (one day by default) and prints one JSON object: the run, one entry per day
// close, the events in order and the zoo at the end, which --save writes
// through the game's own save. The same arguments print
// the same bytes on every run. Nothing is read from or written to the user's
// folder. Exit codes: 0 done, 1 content cannot be loaded, 2 bad arguments,
// 3 a scenario entry was refused, 4 a file was refused or could not be read,
// 5 an invariant broke (--check-invariants: the zoo is checked after every day
// close and at the end, and the run stops at the first rule that fails); on a
// non-zero exit nothing is printed on standard output. final.ledger balances
// the run's money: start + income - expenses + unbooked = money.
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "shell/headless.h"
#include "shell/resources.h"
#include "sim/guest.h"
#include "world/invariants.h"
#include "world/missions.h"
#include "world/new_zoo.h"
#include "world/zoo_lists.h"
#include "zoo_run.h"

namespace {

int Usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "simulate: %s\n", problem.c_str());
  std::fprintf(stderr, "usage: faunora-tool simulate %s [--json]\n", kZooArgsUsage);
  return 2;
}

int RunSimulate(const std::vector<std::string>& args) {
  TZooArgs zoo;
  bool compact = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string problem;
    switch (ParseZooArgument(args, i, zoo, problem)) {
      case TArgParse::Taken:
        break;
      case TArgParse::Bad:
        return Usage(problem);
      case TArgParse::NotZooArgument:
        if (args[i] != "--json") return Usage("unexpected argument " + args[i]);
        compact = true;
        break;
    }
  }

  if (std::string problem; !CheckZooArguments(zoo, problem)) return Usage(problem);

  TZooFiles files;
  TToolError failure;
  if (!ReadZooFiles(zoo, files, failure)) {
    std::fprintf(stderr, "simulate: %s\n", failure.message.c_str());
    return failure.code;
  }

  std::string error;
  THeadlessContent content;
  if (!content.Load(zoo.dataDir, 1024, 768, true, error)) {
    std::fprintf(stderr, "simulate: %s\n", error.c_str());
    return 1;
  }
  TZooLists lists;
  lists.Attach(ContentImages.get());
  TRunRecorder recorder;

  TNewGameSettings game;
  game.difficulty = zoo.difficulty;
  game.freePlay = zoo.freePlay;
  game.seed = zoo.seed;
  game.gameplay = files.gameplay;
  StartHeadlessGame(game);
  if (!LoadZooFile(zoo, failure)) {
    std::fprintf(stderr, "simulate: %s\n", failure.message.c_str());
    return failure.code;
  }

  // The books open before the welcome: its money is one of the changes the
  // statistics do not book.
  recorder.ledger.Begin();
  // Where a player would start building: right after the welcome has given
  // the starting money (a saved game has had its welcome already).
  GiveWelcome();
  if (!ApplyScenario(files.scenario, failure, &recorder.events)) {
    std::fprintf(stderr, "simulate: %s\n", failure.message.c_str());
    return failure.code;
  }

  std::function<std::string()> check;
  if (zoo.checkInvariants)
    check = [&recorder] {
      if (std::string problem = FirstBrokenInvariant(); !problem.empty()) return problem;
      return recorder.ledger.Problem();
    };
  const TRunResult run = RunZoo(zoo.hours, zoo.speed, check);
  if (!run.broken.empty()) {
    std::fprintf(stderr, "simulate: invariant broken at %s: %s\n", FormatTime(run.end).c_str(),
                 run.broken.c_str());
    return 5;
  }
  if (!SaveZooFile(zoo, failure)) {
    std::fprintf(stderr, "simulate: %s\n", failure.message.c_str());
    return failure.code;
  }

  nlohmann::json out;
  out["seed"] = zoo.seed;
  out["difficulty"] = static_cast<int>(GameState.difficulty);
  out["freePlay"] = GameState.freePlay != 0;
  out["start"] = FormatTime(run.start);
  out["end"] = FormatTime(run.end);
  out["steps"] = run.steps;
  out["days"] = recorder.days;
  out["events"] = recorder.events;
  out["final"] = {{"time", FormatTime(GameState.gameTime)},
                  {"money", static_cast<int32_t>(GameState.money)},
                  {"mission", static_cast<int>(GameState.mission)},
                  {"gameInProgress", GameInProgress},
                  {"lostAnimals", static_cast<int>(GameState.lostAnimals)},
                  {"welcomeDone", GameState.welcomeDone != 0},
                  {"bailoutGiven", GameState.bailoutGiven != 0},
                  {"rescue", RescueJson()},
                  {"locks", LocksJson()},
                  {"animals", AnimalsJson()},
                  {"keepers", KeepersJson()},
                  {"cages", CagesJson()},
                  {"guests", GuestCount()},
                  {"ledger", LedgerJson(recorder.ledger)}};
  std::printf("%s\n", out.dump(compact ? -1 : 2).c_str());
  return 0;
}

FaunoraToolCommand gSimulate("simulate",
                             "simulate [--difficulty 0|1|2] [--free-play] [--seed N] [--days D | --hours H] "
                             "[--speed 1|5|50] [--scenario FILE.json] [--load FILE] [--save FILE] "
                             "[--gameplay FILE] [--check-invariants] [--data DIR] [--json]",
                             RunSimulate);

}  // namespace
