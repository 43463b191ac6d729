// The zoo of faunora-tool simulate and render: the arguments that say which
// zoo to build and how long to run it, the files they name (gameplay table,
// scenario), and the run itself with a recorder that turns the game's notices
// into the events of the output.
//
// Offers:
//   TZooArgs            the zoo arguments with their defaults
//   ParseZooArgument    one argument of the command line
//   TZooFiles           the gameplay table and the scenario, read
//   ReadZooFiles        reads the files the arguments name
//   TRunRecorder        the notices of a run, as JSON days and events
//   RunZoo              runs the zoo for a number of game hours
//   FormatTime, FormatDate, StatsJson, AnimalsJson, KeepersJson, CagesJson
//                       the output's pieces
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/gameplay_file.h"
#include "core/week_stats.h"
#include "scenario.h"
#include "sim/sim_notify.h"
#include "world/invariants.h"
#include "world/world_notify.h"

struct TZooArgs {
  int difficulty = 1;
  bool freePlay = false;
  long long seed = 0;
  bool durationGiven = false;  // --days or --hours was given
  int64_t hours = 24;          // the run's length in game hours
  int speed = 1;
  std::string scenarioFile;
  std::string gameplayFile;
  std::string dataDir = "DATA";
  bool difficultyGiven = false;  // --difficulty or --free-play was given
  std::string loadFile;          // --load: the zoo is this saved game
  std::string saveFile;          // --save: the zoo is saved here at the end
  bool checkInvariants = false;  // --check-invariants: the zoo is checked after every day close
};

enum class TArgParse { NotZooArgument, Taken, Bad };

// Reads the zoo argument at args[i] (and its value, moving i past it): the
// arguments simulate and render share. Bad: message says why (exit 2).
TArgParse ParseZooArgument(const std::vector<std::string>& args, size_t& i, TZooArgs& zoo,
                           std::string& message);
// The arguments that exclude each other, after all were read: a loaded game
// brings its own difficulty and free play. False with the message (exit 2).
bool CheckZooArguments(const TZooArgs& zoo, std::string& message);

// --load: the saved game replaces the new zoo through the game's own load
// (refused: exit 4, the problem named), the game runs, and the generator is
// seeded again with --seed. Nothing without --load.
bool LoadZooFile(const TZooArgs& zoo, TToolError& error);
// --save: the zoo written through the game's own save (exit 4 when it cannot
// be written). Nothing without --save.
bool SaveZooFile(const TZooArgs& zoo, TToolError& error);

// The usage text of the zoo arguments.
extern const char* const kZooArgsUsage;

struct TZooFiles {
  std::optional<TGameplayTable> gameplay;
  TScenario scenario;
};

// Reads the gameplay file and the scenario the arguments name. A gameplay file
// that is missing, unreadable or does not decode is refused (4); one that is
// short or holds values out of range is taken as the game takes it, with a
// warning on standard error.
bool ReadZooFiles(const TZooArgs& zoo, TZooFiles& files, TToolError& error);

// The notices of a run: a day close gives a day and the dayClose event, the
// daily report opening with it a window event, a new statistics day its
// statisticsDay event; a birth, a death and a release their animal events, the
// old-age message and the release question their window events (the question,
// raised by the game itself, is answered yes); a finished cage job its jobDone
// event, a keeper leaving its keeperQuit event and the message box about
// unpaid keepers its window event. Installed for its lifetime.
class TRunRecorder : public TSimNotify, public TWorldNotify {
 public:
  TRunRecorder();
  ~TRunRecorder() override;
  TRunRecorder(const TRunRecorder&) = delete;
  TRunRecorder& operator=(const TRunRecorder&) = delete;

  void DayClosed() override;
  void StatisticsDayStarted(int endedWeekday) override;
  void AnimalBorn(int32_t cubID) override;
  void AnimalDied(int32_t animalID, const std::string& species, int cause) override;
  void AnimalDiedOfAge(const std::string& name, const std::string& speciesKey) override;
  void AskReleaseAnimal(int32_t animalID, int64_t reward) override;
  void KeeperJobDone(int32_t keeperID, int job, int cageID) override;
  void KeeperGone(int32_t keeperID, int reason) override;
  void KeepersQuitBox() override;
  void VedarAru(const std::string& key, int iconPattern, int goal, int appearSound) override;
  void ResearchStarted(const std::string& species, int type, int level) override;
  void ResearchDone(const std::string& species, int type, int levelBefore, int levelAfter,
                    bool messageBox) override;
  void Welcome() override;
  void MissionChanged(int mission) override;
  void GoalReached(int goal) override;
  void RescueOffered() override;
  void RescueArrived(int32_t animalID, bool messageBox) override;
  void RescueFailed(const std::string& species, bool messageBox) override;
  void Bailout(int32_t money) override;
  void ZooClosed(int reason) override;

  nlohmann::json days = nlohmann::json::array();
  nlohmann::json events = nlohmann::json::array();
  // The run's books: started by whoever starts the run, each completed
  // statistics day added as it completes.
  TMoneyLedger ledger;
};

// The windows that would wait for the player (daily report, message box,
// confirmation: a rescue offer taken as accepted) close; nothing without a GUI.
void CloseWaitingWindows();

struct TRunResult {
  TDateTime start = 0, end = 0;
  int64_t steps = 0;
  std::string broken;  // what the check found wrong (the run stopped there), "" when nothing
};

// Runs the zoo standing: process events at the game's current speed (it
// starts at speed), the frame-side checks after each event, until the first
// step at which the clock has reached the start plus hours, or until the zoo
// closes. A window the game opens on the way waits for nobody: it is closed at
// the end of the step it opened in (headless, none holds the game). With a
// check, it runs at the end of every step in which the day closed and once at
// the end; the first problem it names stops the run.
TRunResult RunZoo(int64_t hours, int speed, const std::function<std::string()>& check = {});

// "YYYY-MM-DD hh:mm:ss" (whole seconds, truncated) and "YYYY-MM-DD".
std::string FormatTime(TDateTime t);
std::string FormatDate(TDateTime t);

// One day's statistics record with the output's key names.
nlohmann::json StatsJson(const TWeekStatsRecord& record);

// The rescue record: species (name or null), sex, deadline and nextOffer
// (times, null when unset) and the reason.
nlohmann::json RescueJson();
// The research state per species: species, lockPercent[5], researchLevel[3].
nlohmann::json LocksJson();

// The zoo's animals by ID: id, species, name, female, cub, age, health, fed,
// morale, habitat, ill, breedPercent, rehabPercent, cageID and the cell x, y
// it stands on.
nlohmann::json AnimalsJson();

// The zoo's keepers by ID: id, type (the type's name), job (0 idle, 9
// cleaning, 10 feeding, 100 rehabilitating), cageID of the cage job (-1 none)
// and rehabAnimalID as the record holds it (-1 none).
nlohmann::json KeepersJson();

// The run's books: start, income, expenses and unbooked.
nlohmann::json LedgerJson(const TMoneyLedger& ledger);

// The zoo's cages by ID: id, size (cells), animals (living in it),
// dirtyPercent and foodPercent.
nlohmann::json CagesJson();
