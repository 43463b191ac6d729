/*
 * Parses the zoo options shared by simulate and render, loads or saves a game, reads the gameplay
 * and scenario files, runs the game clock step by step, and turns game state into JSON. The
 * expected order is: ParseZooArgument for each argument, then CheckZooArguments once all are read,
 * then the file readers and LoadZooFile, then RunZoo. While a TRunRecorder exists it is installed
 * as the sink for both simulation and world notices. Each notice appends a JSON event stamped with
 * the current game time, and day closes also append a day record. The snapshot builders at the end
 * sort by ID so their output does not depend on list order.
 */
#include "zoo_run.h"

#include <algorithm>
#include <cstdio>

#include "command.h"
#include "panels/daily_report.h"
#include "panels/dialogs.h"
#include "panels/story_windows.h"
#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/sprite_base.h"
#include "platform/sprites.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/keeper.h"
#include "world/player_actions.h"
#include "world/save_game.h"
#include "world/zoo_clock.h"

using nlohmann::json;

namespace {

// Longest run: a hundred thousand days.
constexpr long long kMaxDays = 100000;

// The daily report's first text: the key of the window that opens at every day close.
const char* const kDailyReportKey = "[GUI DAILY REPORT title]";

// Every event starts with these two keys; callers add their own keys after it, so an event's time
// is the game time at the moment of the notice.
json Event(const char* type) {
  return json{{"time", FormatTime(GameState.gameTime)}, {"type", type}};
}

// Each field is cast to int32_t, so the json gets a plain value rather than a reference into the
// packed record; StatsJson calls this once for each of the four vendor kinds.
json VendorJson(const TVendorStats& v) {
  // Copies: the record is packed.
  return json{{"customers", static_cast<int32_t>(v.customers)},
              {"points", static_cast<int32_t>(v.points)},
              {"needsSum", static_cast<int32_t>(v.needsSum)},
              {"needsCount", static_cast<int32_t>(v.needsCount)}};
}

}  // namespace

const char* const kZooArgsUsage =
    "[--difficulty 0|1|2] [--free-play] [--seed N] [--days D | --hours H] [--speed 1|5|50]\n"
    "    [--scenario FILE.json] [--load FILE] [--save FILE] [--gameplay FILE] [--check-invariants]\n"
    "    [--data DIR]";

// Returns NotZooArgument for anything it does not know, leaving i and message untouched, so the
// caller can offer the argument to another parser. i moves only when a value is consumed,
// including when that value then turns out to be bad.
TArgParse ParseZooArgument(const std::vector<std::string>& args, size_t& i, TZooArgs& zoo,
                           std::string& message) {
  const std::string& a = args[i];
  auto bad = [&message](const std::string& text) {
    message = text;
    return TArgParse::Bad;
  };
  // Flags.
  if (a == "--free-play") {
    zoo.freePlay = true;
    // Free play counts as choosing a difficulty, so CheckZooArguments refuses it together with
    // --load.
    zoo.difficultyGiven = true;
    return TArgParse::Taken;
  }
  if (a == "--check-invariants") {
    zoo.checkInvariants = true;
    return TArgParse::Taken;
  }

  static const char* const kWithValue[] = {"--difficulty", "--seed",     "--days", "--hours", "--speed",
                                           "--scenario",   "--gameplay", "--data", "--load",  "--save"};
  if (std::find(std::begin(kWithValue), std::end(kWithValue), a) == std::end(kWithValue))
    return TArgParse::NotZooArgument;
  // A value option at the end of the line is refused and i stays on the option.
  if (i + 1 >= args.size()) return bad(a + " needs a value");
  // The next argument is taken as the value whatever it looks like: "--save --seed" saves to a
  // file named "--seed".
  const std::string& v = args[++i];
  long long n = 0;
  if (a == "--difficulty") {
    if (!ParseWholeNumber(v, n) || n < 0 || n > 2) return bad("--difficulty takes 0, 1 or 2");
    zoo.difficulty = static_cast<int>(n);
    zoo.difficultyGiven = true;
  } else if (a == "--seed") {
    if (!ParseWholeNumber(v, n) || n < 0) return bad("--seed takes a whole number of at least 0");
    zoo.seed = n;
  } else if (a == "--days" || a == "--hours") {
    // The limits are 100000 days or 2400000 hours, the same span of time either way.
    const long long max = a == "--days" ? kMaxDays : kMaxDays * 24;
    if (!ParseWholeNumber(v, n) || n < 0 || n > max)
      return bad(a + " takes a whole number from 0 to " + std::to_string(max));
    // Checked only after the value is valid, so "--days 2 --hours 5" fails on the second option,
    // even if both give the same length.
    if (zoo.durationGiven) return bad("give --days or --hours, once");
    zoo.durationGiven = true;
    // The run's length is always held in hours: "--days 3" gives 72. Without either option it
    // stays at 24.
    zoo.hours = a == "--days" ? n * 24 : n;
  } else if (a == "--speed") {
    if (!ParseWholeNumber(v, n) || (n != 1 && n != 5 && n != 50)) return bad("--speed takes 1, 5 or 50");
    zoo.speed = static_cast<int>(n);
  } else if (a == "--scenario") {
    // The file options only store the path, and a repeated option keeps the last one. The file is
    // opened later, by ReadZooFiles, LoadZooFile or SaveZooFile.
    zoo.scenarioFile = v;
  } else if (a == "--gameplay") {
    zoo.gameplayFile = v;
  } else if (a == "--data") {
    zoo.dataDir = v;
  } else if (a == "--load") {
    zoo.loadFile = v;
  } else if (a == "--save") {
    zoo.saveFile = v;
  }
  return TArgParse::Taken;
}

// Runs after every argument is read, so the order of --load and --difficulty on the command line
// does not matter.
bool CheckZooArguments(const TZooArgs& zoo, std::string& message) {
  if (!zoo.loadFile.empty() && zoo.difficultyGiven) {
    message = "--difficulty and --free-play cannot be given with --load: the saved game brings its own";
    return false;
  }
  return true;
}

bool LoadZooFile(const TZooArgs& zoo, TToolError& error) {
  if (zoo.loadFile.empty()) return true;
  TSaveProblem problem;
  // On failure the error is exit code 4, and it carries the path and the load's own description of
  // the problem.
  if (!LoadGame(zoo.loadFile, problem)) {
    error = {4, "saved game refused: " + zoo.loadFile + ": " + problem.Text()};
    return false;
  }
  // Marks the game as in progress and running; RunZoo steps the zoo only while GameInProgress
  // holds.
  GameInProgress = true;
  GameState.running = 1;
  // Speed and seed come from the arguments, not from the saved game. RunZoo sets the speed again
  // when it starts.
  GameState.speed = static_cast<uint8_t>(zoo.speed);
  RandSeed(static_cast<uint64_t>(zoo.seed));
  return true;
}

bool SaveZooFile(const TZooArgs& zoo, TToolError& error) {
  if (zoo.saveFile.empty()) return true;
  std::string problem;
  if (!SaveGame(zoo.saveFile, problem)) {
    error = {4, "cannot save the zoo: " + problem};
    return false;
  }
  return true;
}

bool ReadZooFiles(const TZooArgs& zoo, TZooFiles& files, TToolError& error) {
  if (!zoo.gameplayFile.empty()) {
    TGameplayTable table;
    // The table is decoded into a local first and copied into files.gameplay only after it
    // decodes, so a refused file leaves the optional empty.
    const TGameplayReadResult r = ReadGameplayFile(zoo.gameplayFile, table);
    if (!r.Decoded()) {
      error = {4, "gameplay file refused: " + r.message};
      return false;
    }
    // A file that decodes but still comes back with a message is accepted, and the message is
    // printed on standard error as a warning.
    if (!r.message.empty()) std::fprintf(stderr, "warning: %s\n", r.message.c_str());
    files.gameplay = table;
  }
  // The scenario is read straight into files.scenario, and ReadScenarioFile fills error itself
  // when it refuses the file.
  if (!zoo.scenarioFile.empty() && !ReadScenarioFile(zoo.scenarioFile, files.scenario, error)) return false;
  return true;
}

// --- Recorder ---------------------------------------------------------------------------

TRunRecorder::TRunRecorder() {
  // The recorder installs itself as the receiver for both notice channels. The destructor clears
  // both, so no notice reaches a destroyed recorder.
  InstallSimNotify(this);
  InstallWorldNotify(this);
}

TRunRecorder::~TRunRecorder() {
  InstallSimNotify(nullptr);
  InstallWorldNotify(nullptr);
}

void TRunRecorder::DayClosed() {
  // The points are collected; today's record holds the whole day.
  const TDateTime now = GameState.gameTime;
  // The day record takes the statistics slot for today's weekday, as it stands at the close.
  days.push_back(json{{"date", FormatDate(now)},
                      {"money", static_cast<int32_t>(GameState.money)},
                      {"stats", StatsJson(WeekStats[DayOfTheWeek(now)])}});
  events.push_back(Event("dayClose"));
  // The daily report opens now and, headless, closes at the end of this step.
  json window = Event("window");
  // The window event follows dayClose with the same time stamp, because the daily report opens at
  // every day close.
  window["key"] = kDailyReportKey;
  events.push_back(window);
}

void TRunRecorder::StatisticsDayStarted(int endedWeekday) {
  // The ended day is the last earlier date with that weekday (yesterday, as
  // the clock runs).
  const TDateTime now = GameState.gameTime;
  // Counts back to the most recent earlier date with the ended weekday. Now 3 and ended 2 gives 1
  // day; now 0 and ended 6 gives (0-6+7)%7 = 1; the same weekday gives 0, which becomes 7.
  int back = (DayOfTheWeek(now) - endedWeekday + 7) % 7;
  if (back == 0) back = 7;
  json e = Event("statisticsDay");
  e["date"] = FormatDate(IncDay(now, -back));
  e["stats"] = StatsJson(WeekStats[endedWeekday]);
  events.push_back(e);
  // The ledger takes the record after the event is written, once per completed statistics day.
  ledger.DayCompleted(WeekStats[endedWeekday]);
}

void TRunRecorder::AnimalBorn(int32_t cubID) {
  // If the cub cannot be found, or there is no animal list, no event is recorded.
  const TAnimal* cub = AnimalList ? AnimalList->Find(cubID) : nullptr;
  if (!cub) return;
  json e = Event("animalBorn");
  e["id"] = cubID;
  e["species"] = cub->properties.UniqueName.Get();
  e["cageID"] = static_cast<int32_t>(cub->properties.cageID);
  events.push_back(e);
}

void TRunRecorder::AnimalDied(int32_t animalID, const std::string& species, int cause) {
  static const char* const kCauses[] = {"age", "hunger", "illness"};
  json e = Event("animalDied");
  e["id"] = animalID;
  e["species"] = species;
  // Causes 0, 1 and 2 map to names; any other value is written as "unknown".
  e["cause"] = cause >= 0 && cause <= 2 ? kCauses[cause] : "unknown";
  events.push_back(e);
}

// The name and species are ignored; only the message window is recorded.
void TRunRecorder::AnimalDiedOfAge(const std::string&, const std::string&) {
  json window = Event("window");
  window["key"] = "[MESSAGE animal died age]";
  events.push_back(window);
}

void TRunRecorder::AskReleaseAnimal(int32_t animalID, int64_t) {
  json window = Event("window");
  window["key"] = "[GUI CONFIRM animal rehab popup]";
  // The window event is recorded before the lookup, so it appears even when the animal cannot be
  // found.
  events.push_back(window);
  const TAnimal* animal = AnimalList ? AnimalList->Find(animalID) : nullptr;
  if (!animal) return;
  // The species is read before the release, so the event does not depend on the animal still being
  // findable afterwards.
  const std::string species = animal->properties.UniqueName.Get();
  // Answered yes, as the game asked it.
  if (!ReleaseAnimal(animalID).Done()) return;
  json e = Event("animalReleased");
  e["id"] = animalID;
  e["species"] = species;
  events.push_back(e);
}

void TRunRecorder::VedarAru(const std::string& key, int, int, int) {
  // Only the key is kept; the icon pattern, goal and sound are dropped.
  json e = Event("vedarAru");
  e["key"] = key;
  events.push_back(e);
}

void TRunRecorder::ResearchStarted(const std::string& species, int type, int level) {
  // "type" names the event: the research type goes under researchType.
  json e = Event("researchStarted");
  e["species"] = species;
  e["researchType"] = type;
  e["level"] = level;
  events.push_back(e);
}

void TRunRecorder::ResearchDone(const std::string& species, int type, int, int levelAfter, bool messageBox) {
  json e = Event("researchDone");
  e["species"] = species;
  e["researchType"] = type;
  e["level"] = levelAfter;
  events.push_back(e);
  if (!messageBox) return;
  json window = Event("window");
  // The window key carries the research type: type 2 gives "[MESSAGE research ready 2]". The level
  // before is not recorded.
  window["key"] = "[MESSAGE research ready " + std::to_string(type) + "]";
  events.push_back(window);
}

void TRunRecorder::Welcome() {
  events.push_back(Event("welcome"));
}

void TRunRecorder::MissionChanged(int mission) {
  json e = Event("missionChanged");
  e["mission"] = mission;
  events.push_back(e);
}

void TRunRecorder::GoalReached(int goal) {
  json e = Event("goalReached");
  e["goal"] = goal;
  events.push_back(e);
}

namespace {
std::string SpeciesName(int32_t num) {
  // An index outside the definitions, such as a negative "no species", gives an empty name;
  // RescueJson writes null in that case.
  return num >= 0 && num < static_cast<int32_t>(AnimalDefs.size()) ? AnimalDefs[static_cast<size_t>(num)].speciesName
                                                                    : std::string();
}
}  // namespace

void TRunRecorder::RescueOffered() {
  json e = Event("rescueOffered");
  // The species is the one in the rescue record at the moment of the notice.
  e["species"] = SpeciesName(GameState.rescue.species);
  events.push_back(e);
  // The rescue window asks; the offer is accepted (the window just closes).
  json window = Event("window");
  window["key"] = "[MESSAGE rescue animal header]";
  events.push_back(window);
}

void TRunRecorder::RescueArrived(int32_t animalID, bool messageBox) {
  // Unlike AnimalBorn, the event is recorded even when the animal is not found, with an empty
  // species.
  const TAnimal* animal = AnimalList ? AnimalList->Find(animalID) : nullptr;
  json e = Event("rescueArrived");
  e["species"] = animal ? animal->properties.UniqueName.Get() : std::string();
  events.push_back(e);
  if (!messageBox) return;
  json window = Event("window");
  window["key"] = "[MESSAGE rescue animal success]";
  events.push_back(window);
}

void TRunRecorder::RescueFailed(const std::string& species, bool messageBox) {
  json e = Event("rescueFailed");
  e["species"] = species;
  events.push_back(e);
  if (!messageBox) return;
  json window = Event("window");
  window["key"] = "[MESSAGE rescue animal fail]";
  events.push_back(window);
}

void TRunRecorder::Bailout(int32_t money) {
  json e = Event("bailout");
  e["money"] = money;
  events.push_back(e);
}

void TRunRecorder::ZooClosed(int reason) {
  json e = Event("zooClosed");
  // Reason 0 is bankruptcy; any other value is written as "authorities".
  e["reason"] = reason == 0 ? "bankrupt" : "authorities";
  events.push_back(e);
}

void CloseWaitingWindows() {
  // Only a zoo drawn with its HUD (render --hud) has windows at all.
  CloseDailyReport();
  CloseMessageBox();
  CloseConfirmation();
  CloseStoryWindows();
}

void TRunRecorder::KeeperJobDone(int32_t keeperID, int job, int cageID) {
  json e = Event("jobDone");
  e["keeper"] = keeperID;
  e["job"] = job;
  e["cageID"] = cageID;
  events.push_back(e);
}

void TRunRecorder::KeeperGone(int32_t keeperID, int reason) {
  json e = Event("keeperQuit");
  e["id"] = keeperID;
  // Any reason other than Sacked is written as "unpaid".
  e["reason"] = reason == static_cast<int>(TKeeperLeaving::Sacked) ? "sacked" : "unpaid";
  events.push_back(e);
}

void TRunRecorder::KeepersQuitBox() {
  json window = Event("window");
  window["key"] = "[MESSAGE keeper quit popup]";
  events.push_back(window);
}

// --- Run ---------------------------------------------------------------------------------

TRunResult RunZoo(int64_t hours, int speed, const std::function<std::string()>& check) {
  TRunResult result;
  result.start = result.end = GameState.gameTime;
  // Zero or negative hours returns at once with start equal to end, no steps, and no check run.
  if (hours <= 0) return result;
  // This speed replaces whatever the game held, including the speed LoadZooFile set.
  GameState.speed = static_cast<uint8_t>(speed);
  // The target is absolute game time in milliseconds: 24 hours adds 86,400,000 ms to the start.
  const int64_t until = DateTimeToMs(result.start) + hours * 3600000;
  bool reached = false;
  while (!reached && GameInProgress) {
    // One process event: the steps of the speed in force when it starts.
    const int steps = StepsPerProcessEvent();
    for (int i = 0; i < steps && !reached; ++i) {
      // A change of lastDayClose across the step is how a day close inside the step is detected.
      const TDateTime lastClose = GameState.lastDayClose;
      ProcessStep();
      ++result.steps;
      // The target is tested after each step, so the run can end past the target by up to one step
      // of game time.
      reached = DateTimeToMs(GameState.gameTime) >= until;
      // Windows are closed before the check runs, so the check sees the zoo with no dialog
      // waiting.
      CloseWaitingWindows();
      if (check && GameState.lastDayClose != lastClose) {
        // A failed check returns at once, skipping the frame checks, and end is the time of the
        // step that broke.
        result.broken = check();
        if (!result.broken.empty()) {
          result.end = GameState.gameTime;
          return result;
        }
      }
    }
    // What the frame does around the events: the checks on the zoo, and the
    // sprites that died are freed.
    ZooFrameChecks();
    CloseWaitingWindows();
    if (SpriteEngine) SpriteEngine->Dead();
    if (GroundEngine) GroundEngine->Dead();
  }
  result.end = GameState.gameTime;
  // The final check runs even if the zoo closed, and even if the loop never ran because no game
  // was in progress.
  if (check) result.broken = check();
  return result;
}

// --- Output pieces ------------------------------------------------------------------------

std::string FormatTime(TDateTime t) {
  const TDateParts d = DecodeDate(t);
  const TTimeParts h = DecodeTime(t);
  // The buffer fits the full format with a four-digit year.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, h.hour, h.minute,
                h.second);
  return buf;
}

std::string FormatDate(TDateTime t) {
  const TDateParts d = DecodeDate(t);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

json LedgerJson(const TMoneyLedger& ledger) {
  const TMoneyLedger::TTotals t = ledger.Totals();
  return json{{"start", t.start}, {"income", t.income}, {"expenses", t.expenses}, {"unbooked", t.unbooked}};
}

json StatsJson(const TWeekStatsRecord& r) {
  // Copies: the record is packed.
  json expenses = json::array();
  // The expenses array has kExpenseKinds entries, in the record's index order.
  for (int k = 0; k < kExpenseKinds; ++k) expenses.push_back(static_cast<int32_t>(r.expenses[k]));
  return json{{"visitorsCount", static_cast<int32_t>(r.visitorsCount)},
              {"visitorsPoints", static_cast<int32_t>(r.visitorsPoints)},
              {"visitorsVendor", static_cast<int32_t>(r.visitorsVendor)},
              {"visitorsDecorations", static_cast<int32_t>(r.visitorsDecorations)},
              {"visitorsAnimalsSaw", static_cast<int32_t>(r.visitorsAnimalsSaw)},
              {"visitorsSpeciesSaw", static_cast<int32_t>(r.visitorsSpeciesSaw)},
              {"cagesMorale", static_cast<int>(r.cagesMorale)},
              {"cagesHabitat", static_cast<int>(r.cagesHabitat)},
              {"cagesVisitors", static_cast<int32_t>(r.cagesVisitors)},
              {"cagesPoints", static_cast<int32_t>(r.cagesPoints)},
              {"vendorFood", VendorJson(r.vendorFood)},
              {"vendorWater", VendorJson(r.vendorWater)},
              {"vendorGift", VendorJson(r.vendorGift)},
              {"vendorToilet", VendorJson(r.vendorToilet)},
              {"expenses", expenses},
              {"incomeAnimalPoints", static_cast<int32_t>(r.incomeAnimalPoints)},
              {"incomeBonusPoints", static_cast<int32_t>(r.incomeBonusPoints)},
              {"incomeVendorPoints", static_cast<int32_t>(r.incomeVendorPoints)},
              {"incomeAnimalSell", static_cast<int32_t>(r.incomeAnimalSell)}};
}

json RescueJson() {
  // A time of zero or less counts as unset and is written as null.
  const auto time = [](TDateTime t) { return t > 0 ? json(FormatTime(t)) : json(nullptr); };
  const int32_t species = GameState.rescue.species;
  return json{{"species", species >= 0 && species < static_cast<int32_t>(AnimalDefs.size())
                              ? json(AnimalDefs[static_cast<size_t>(species)].speciesName)
                              : json(nullptr)},
              {"sex", static_cast<int>(GameState.rescue.sex)},
              {"deadline", time(GameState.rescue.deadline)},
              {"nextOffer", time(GameState.rescue.nextOffer)},
              {"reason", GameState.rescue.reason.Get()}};
}

json LocksJson() {
  json list = json::array();
  // Locks are written in list order, not sorted; each lock gives exactly five percentages and
  // three levels.
  for (const TAnimalLock& lock : AnimalLocks) {
    json percent = json::array(), levels = json::array();
    for (int t = 0; t < 5; ++t) percent.push_back(static_cast<int>(lock.lockPercent[t]));
    for (int t = 0; t < 3; ++t) levels.push_back(static_cast<int>(lock.researchLevel[t]));
    list.push_back(json{{"species", lock.animalName.Get()}, {"lockPercent", percent}, {"researchLevel", levels}});
  }
  return list;
}

json AnimalsJson() {
  // Pointers are copied and then sorted by ID, so the output order is stable while the animal list
  // itself stays untouched.
  std::vector<const TAnimal*> animals;
  if (AnimalList)
    for (const TAnimal* a : AnimalList->Items()) animals.push_back(a);
  std::sort(animals.begin(), animals.end(),
            [](const TAnimal* a, const TAnimal* b) { return a->properties.ID < b->properties.ID; });
  json list = json::array();
  for (const TAnimal* a : animals) {
    // Copies: the record is packed.
    const TAnimalProperties& p = a->properties;
    list.push_back(json{{"id", static_cast<int32_t>(p.ID)},
                        {"species", p.UniqueName.Get()},
                        {"name", p.name.Get()},
                        {"female", p.female != 0},
                        {"cub", p.cub != 0},
                        {"age", static_cast<int>(p.age)},
                        {"health", static_cast<int>(p.health)},
                        {"fed", static_cast<int>(p.fed)},
                        {"morale", static_cast<int>(p.morale)},
                        {"habitat", static_cast<int>(p.habitat)},
                        {"ill", p.ill != 0},
                        {"breedPercent", static_cast<int>(p.breedPercent)},
                        {"rehabPercent", static_cast<int>(p.rehabPercent)},
                        {"cageID", static_cast<int32_t>(p.cageID)},
                        {"x", static_cast<int32_t>(p.curMapX)},
                        {"y", static_cast<int32_t>(p.curMapY)}});
  }
  return list;
}

json KeepersJson() {
  std::vector<const TKeeper*> keepers;
  if (KeeperList)
    for (const TKeeper* k : KeeperList->Items()) keepers.push_back(k);
  std::sort(keepers.begin(), keepers.end(),
            [](const TKeeper* a, const TKeeper* b) { return a->ID() < b->ID(); });
  json list = json::array();
  for (const TKeeper* k : keepers) {
    // Copies: the records are packed.
    list.push_back(json{{"id", k->ID()},
                        {"type", k->properties.UniqueName.Get()},
                        {"job", k->Job()},
                        {"cageID", static_cast<int32_t>(k->SpecProperties.actualCageID)},
                        {"rehabAnimalID", static_cast<int32_t>(k->SpecProperties.rehabAnimalID)}});
  }
  return list;
}

json CagesJson() {
  std::vector<const TCage*> cages;
  if (CageList)
    for (int i = 0; i < CageList->Count(); ++i) cages.push_back(CageList->GetItem(i));
  // stable_sort keeps list order between cages that share an ID.
  std::stable_sort(cages.begin(), cages.end(), [](const TCage* a, const TCage* b) {
    return a->properties.cageID < b->properties.cageID;
  });
  json list = json::array();
  for (const TCage* c : cages) {
    const TCageProperties& p = c->properties;
    int animals = 0;
    if (AnimalList)
      for (const TAnimal* a : AnimalList->Items()) animals += a->properties.cageID == p.cageID;
    list.push_back(json{{"id", static_cast<int32_t>(p.cageID)},
                        {"size", static_cast<int32_t>(p.cageSize)},
                        {"animals", animals},
                        {"dirtyPercent", static_cast<int32_t>(p.dirtyPercent)},
                        {"foodPercent", static_cast<int>(p.foodPercent)}});
  }
  return list;
}
