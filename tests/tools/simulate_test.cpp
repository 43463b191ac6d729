// faunora-tool simulate and render run as their own processes on the built
// content: a short run checked field by field, the day close and the new
// statistics day of a run through the night, the purchases of a scenario,
// every exit code with nothing on standard output, the same bytes from the
// same arguments, and a gameplay file taken as the game takes it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/gameplay_file.h"
#include "core/map.h"
#include "shell/headless.h"
#include "shell/render_scene.h"
#include "sim/zoo_object.h"
#include "tools/tool_process.h"

using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// The scenario of the purchase tests: a 6 x 6 cage (20 fence cells) with three
// water cells and a ball, three cells of pathway and a bench.
const char* const kScenario = R"({
  "money": 200000,
  "cages": [{"from": [68, 126], "to": [73, 131], "fence": "Log Fence", "soil": "Africa",
             "water": [[70, 128], [71, 128], [70, 129]]}],
  "pathways": [{"name": "Gravel Path", "cells": [[76, 132], [77, 132], [78, 132]]}],
  "objects": [{"name": "Park Bench", "at": [77, 133]}, {"name": "Play Ball", "at": [71, 130], "rotation": 0}]
})";

// A pair of African buffalo in a cage they can breed in: water for both,
// habitat items of Africa worth more than the cage's 36 cells, hay.
const char* const kAnimalScenario = R"({
  "money": 400000,
  "cages": [{"from": [68, 126], "to": [73, 131], "fence": "Wire Mesh Fence", "soil": "Africa",
             "water": [[69, 128], [70, 128], [71, 128], [72, 128], [69, 129], [70, 129], [71, 129], [72, 129]]}],
  "objects": [{"name": "Baobab Tree", "at": [68, 126]}, {"name": "Acacia Tree", "at": [73, 127]},
              {"name": "Kopje Rocks", "at": [69, 131]}, {"name": "Hay", "at": [73, 131]}],
  "animals": [{"species": "African Buffalo", "female": true, "at": [70, 127], "age": 30},
              {"species": "African Buffalo", "at": [71, 130], "age": 31}]
})";

// Prices in force at difficulty 1 with the built-in gameplay table, read from
// the content the tool runs on.
struct TPrices {
  // Prices of the purchase scenario's items; each stays 0 when the content is unusable, because
  // SetUpTestSuite returns early then.
  int fence = 0, water = 0, path = 0, bench = 0, ball = 0;
  // Prices of the buffalo scenario's items; buffalo is filled in from the species list, not from
  // the zoo objects.
  int wireFence = 0, baobab = 0, acacia = 0, kopje = 0, buffalo = 0;
  // centre is the Resource Centre's price and salary the first keeper type's pay.
  int centre = 0, centreRoom = 0, salary = 0;
};

class Simulate : public testing::Test {
 protected:
  // Runs once for the whole suite: loads the content in process, resets the game state and
  // gameplay parameters and only then computes prices, so the values match what a fresh tool
  // process charges.
  static void SetUpTestSuite() {
    data = ChooseDataDir(FAUNORA_DATA_DIR);
    // Without content each test's SetUp skips the test, so nothing here is needed.
    if (!DataDirUsable(data)) return;
    THeadlessContent content;
    std::string error;
    ASSERT_TRUE(content.Load(data, 64, 64, false, error)) << error;
    ResetGameStateForStartup();
    ResetGameplayParams();
    ComputePrices();
    // Returns the price of the first zoo object with that exact name, or records a failure and
    // returns 0.
    auto price = [](const std::string& name) {
      for (const TZooObjectData& d : ZooObjectDefs)
        if (d.Name == name) return static_cast<int>(d.Price);
      ADD_FAILURE() << "no zoo object " << name;
      return 0;
    };
    // Brace order follows the fields of TPrices; the trailing 0 is the buffalo, set below from the
    // species list.
    prices = {price("Log Fence"),   price("Pond Water"),
              price("Gravel Path"), price("Park Bench"),
              price("Play Ball"),   price("Wire Mesh Fence"),
              price("Baobab Tree"), price("Acacia Tree"),
              price("Kopje Rocks"), 0};
    for (const TAnimalData& a : AnimalDefs)
      if (a.speciesName == "African Buffalo") prices.buffalo = a.Price;
    prices.centre = price("Resource Centre");
    for (const TZooObjectData& d : ZooObjectDefs)
      if (d.Name == "Resource Centre") prices.centreRoom = d.Points;
    // Every keeper type is paid the same here; the first is the one hired.
    for (const TPeopleData& p : PeopleDefs)
      if (p.CharType == ctKeeper && prices.salary == 0) prices.salary = p.salary;
    // The content is freed so the in-process tables do not linger across the suite; the tests
    // themselves run the tool as separate processes.
    content.Free();
  }

  // Skips every test when the content cannot be used, before any folder is made, leaving dir empty
  // for TearDown.
  void SetUp() override {
    if (!DataDirUsable(data))
      GTEST_SKIP() << "no built content in " << data
                   << " (build the 'content' target or set FAUNORA_DATA_DIR)";
    // A folder per process and test; removing it first clears leftovers from an earlier process
    // that had the same id.
    dir = fs::temp_directory_path() / ("faunora-simulate-" + std::to_string(getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Binary mode writes the text byte for byte, as the gameplay files built by Deflated need.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The events of the given types, in order.
  static json EventsOf(const json& out, std::initializer_list<const char*> types) {
    json list = json::array();
    for (const json& e : out["events"])
      for (const char* t : types)
        if (e["type"] == t) list.push_back(e);
    return list;
  }

  // simulate with the content and --json; must succeed.
  json Simulated(std::vector<std::string> args) {
    args.insert(args.begin(), {"simulate", "--data", data, "--json"});
    const TToolRun run = RunTool(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The first newline must be the last byte: the compact object fits on a single line.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "--json prints one line";
    json out;
    try {
      out = json::parse(run.out);
    } catch (const json::exception& e) {
      // A parse failure is recorded and the returned value stays null.
      ADD_FAILURE() << e.what() << "\n" << run.out;
    }
    return out;
  }

  static inline std::string data;
  static inline TPrices prices;
  fs::path dir;
};

// --- A short run, field by field -------------------------------------------------------

struct ShortRunCase {
  // Used both as the test's name suffix and, through PrintTo, in failure messages.
  const char* name;
  std::vector<std::string> args;
  // Expected process steps of the run.
  int64_t steps;
  // Expected end time in the tool's time format.
  const char* end;
};

// Test names show the case's name only.
void PrintTo(const ShortRunCase& c, std::ostream* os) {
  *os << c.name;
}

class SimulateShortRun : public Simulate, public testing::WithParamInterface<ShortRunCase> {};

// From 12:00 a step adds 333 ms: an hour is reached after ceil(3600000 / 333)
// = 10811 steps, whatever the speed (the run stops at that step, inside its
// process event).
TEST_P(SimulateShortRun, StartEndAndSteps) {
  const ShortRunCase& c = GetParam();
  const json out = Simulated(c.args);
  // Default arguments: seed 0, difficulty 1, not free play.
  EXPECT_EQ(out["seed"], 0);
  EXPECT_EQ(out["difficulty"], 1);
  EXPECT_EQ(out["freePlay"], false);
  EXPECT_EQ(out["start"], "2013-01-01 12:00:00");
  EXPECT_EQ(out["end"], c.end);
  EXPECT_EQ(out["steps"], c.steps);
  // No day close or midnight is reached within an hour from noon, so no day record exists.
  EXPECT_EQ(out["days"], json::array());
  // The welcome comes before the scenario, at the start.
  EXPECT_EQ(out["events"], (json{{{"time", "2013-01-01 12:00:00"}, {"type", "welcome"}},
                                 {{"time", "2013-01-01 12:00:00"},
                                  {"type", "vedarAru"},
                                  {"key", "[MESSAGE VEDAR ARU welcome]"}}}));
  const json& final = out["final"];
  EXPECT_EQ(final["time"], c.end);
  EXPECT_EQ(final["money"], 250000) << "the starting capital of the medium game comes with the welcome";
  EXPECT_EQ(final["mission"], 1);
  EXPECT_EQ(final["gameInProgress"], true);
  EXPECT_EQ(final["lostAnimals"], 0);
  EXPECT_EQ(final["welcomeDone"], true);
  EXPECT_EQ(final["bailoutGiven"], false);
  // With no rescue offer, species, deadline and next offer are null, sex 0 and the reason empty.
  EXPECT_EQ(final["rescue"], (json{{"species", nullptr},
                                   {"sex", 0},
                                   {"deadline", nullptr},
                                   {"nextOffer", nullptr},
                                   {"reason", ""}}));
  // A fresh game keeps a lock entry for the buffalo only; index 0 of lockPercent is 100 for it.
  EXPECT_EQ(final["locks"], (json{{{"species", "African Buffalo"},
                                   {"lockPercent", {100, 0, 0, 0, 0}},
                                   {"researchLevel", {0, 0, 0}}}}));
  EXPECT_EQ(final["animals"], json::array());
  EXPECT_EQ(final["keepers"], json::array());
  // The grounds count as cage 0 even in an empty zoo.
  ASSERT_EQ(final["cages"].size(), 1u) << "the zoo grounds";
  EXPECT_EQ(final["cages"][0]["id"], 0);
  EXPECT_EQ(final["guests"], 0) << "no animals, nobody wanted";
  // 14 keys: time, money, mission, gameInProgress, lostAnimals, welcomeDone, bailoutGiven, rescue,
  // locks, animals, keepers, cages, guests and ledger.
  EXPECT_EQ(final.size(), 14u);
  // The welcome money is not booked as income, so all of it shows as unbooked on a start of 0.
  EXPECT_EQ(final["ledger"], (json{{"start", 0}, {"income", 0}, {"expenses", 0}, {"unbooked", final["money"]}}))
      << "the welcome alone";
}

// The three speeds must give the same step count; --days 0 ends at the start with no step.
INSTANTIATE_TEST_SUITE_P(
    Runs, SimulateShortRun,
    testing::Values(
        ShortRunCase{"OneHourAtSpeed1", {"--hours", "1"}, 10811, "2013-01-01 13:00:00"},
        ShortRunCase{"OneHourAtSpeed5", {"--hours", "1", "--speed", "5"}, 10811, "2013-01-01 13:00:00"},
        ShortRunCase{"OneHourAtSpeed50", {"--hours", "1", "--speed", "50"}, 10811, "2013-01-01 13:00:00"},
        ShortRunCase{"ZeroDaysRunsNoStep", {"--days", "0"}, 0, "2013-01-01 12:00:00"}),
    [](const testing::TestParamInfo<ShortRunCase>& i) { return i.param.name; });

TEST_F(Simulate, ArgumentsAreEchoed) {
  // Zero hours runs no step, so the final state is the state right after the start.
  const json out = Simulated({"--hours", "0", "--difficulty", "2", "--free-play", "--seed", "77"});
  EXPECT_EQ(out["seed"], 77);
  EXPECT_EQ(out["difficulty"], 2);
  EXPECT_EQ(out["freePlay"], true);
  EXPECT_EQ(out["final"]["mission"], 0) << "free play has no mission";
  EXPECT_EQ(out["final"]["money"], 250000) << "the welcome gives the hard game's money, without a word";
  EXPECT_EQ(EventsOf(out, {"vedarAru"}), json::array());
  // Free play gives no advisor message and keeps no lock list.
  EXPECT_EQ(out["final"]["locks"], json::array()) << "free play keeps no locks";
}

// The same run with and without --json must describe the same object; only the layout differs.
TEST_F(Simulate, WithoutJsonTheSameObjectIsIndented) {
  const TToolRun flat = RunTool({"simulate", "--data", data, "--hours", "0", "--json"});
  const TToolRun indented = RunTool({"simulate", "--data", data, "--hours", "0"});
  ASSERT_EQ(indented.exitCode, 0) << indented.err;
  EXPECT_NE(indented.out, flat.out);
  EXPECT_EQ(json::parse(indented.out), json::parse(flat.out));
  // Indented output puts top-level keys two spaces in, one per line.
  EXPECT_NE(indented.out.find("\n  \"days\""), std::string::npos);
}

// --- A day through the night ---------------------------------------------------------

// One day from Tuesday 12:00: 86487 day steps reach 20:00:00.171, where the day
// closes; 1440 night steps of 20 s reach 04:00:00.171 (midnight, when
// Wednesday's statistics start, on the way); 86486 day steps reach 12:00.
TEST_F(Simulate, OneDayClosesTheDayAndStartsTheNextStatisticsDay) {
  const std::string scenario = WriteFile("zoo.json", kScenario);
  const json out = Simulated({"--days", "1", "--speed", "50", "--scenario", scenario});
  EXPECT_EQ(out["start"], "2013-01-01 12:00:00");
  EXPECT_EQ(out["end"], "2013-01-02 12:00:00");
  EXPECT_EQ(out["steps"], 86487 + 1440 + 86486);

  // Only the day close, its report window and the midnight statistics record are checked, in event
  // order.
  const json events = EventsOf(out, {"dayClose", "window", "statisticsDay"});
  ASSERT_EQ(events.size(), 3u) << out["events"].dump(2);
  EXPECT_EQ(events[0], (json{{"time", "2013-01-01 20:00:00"}, {"type", "dayClose"}}));
  EXPECT_EQ(events[1],
            (json{{"time", "2013-01-01 20:00:00"}, {"type", "window"}, {"key", "[GUI DAILY REPORT title]"}}));
  // The statistics record is stamped at midnight and carries the date of the day that just ended.
  EXPECT_EQ(events[2]["time"], "2013-01-02 00:00:00");
  EXPECT_EQ(events[2]["type"], "statisticsDay");
  EXPECT_EQ(events[2]["date"], "2013-01-01");

  const json& days = out["days"];
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(days[0]["date"], "2013-01-01");
  const json& stats = days[0]["stats"];
  // The record with every key, by name.
  for (const char* key :
       {"visitorsCount", "visitorsPoints", "visitorsVendor", "visitorsDecorations", "visitorsAnimalsSaw",
        "visitorsSpeciesSaw", "cagesMorale", "cagesHabitat", "cagesVisitors", "cagesPoints",
        "incomeAnimalPoints", "incomeBonusPoints", "incomeVendorPoints", "incomeAnimalSell"})
    EXPECT_TRUE(stats[key].is_number_integer()) << key;
  for (const char* group : {"vendorFood", "vendorWater", "vendorGift", "vendorToilet"})
    EXPECT_EQ(stats[group].size(), 4u) << group;
  EXPECT_EQ(stats.size(), 19u);

  // The purchases under their expense kinds: fence, water and the ball are
  // cage building (1), the path roads (6), the bench decorations (7).
  const json& expenses = stats["expenses"];
  ASSERT_EQ(expenses.size(), 11u);
  // The 6 x 6 cage's border is 6 x 4 - 4 = 20 fence cells.
  EXPECT_EQ(expenses[1], 20 * prices.fence + 3 * prices.water + prices.ball);
  EXPECT_EQ(expenses[6], 3 * prices.path);
  EXPECT_EQ(expenses[7], prices.bench);
  // Every other expense kind stays at zero: nothing else is bought in the run.
  for (int k : {0, 2, 3, 4, 5, 8, 9, 10}) EXPECT_EQ(expenses[k], 0) << "expense kind " << k;

  // Money at the day close: what was left after the purchases plus the day's
  // income, collected in that close.
  const int64_t spent = 20 * prices.fence + 3 * prices.water + 3 * prices.path + prices.bench + prices.ball;
  // Income is the sum of the four income fields of the ended day's record.
  const int64_t income =
      stats["incomeAnimalPoints"].get<int64_t>() + stats["incomeBonusPoints"].get<int64_t>() +
      stats["incomeVendorPoints"].get<int64_t>() + stats["incomeAnimalSell"].get<int64_t>();
  EXPECT_EQ(days[0]["money"], 200000 - spent + income);
  // Wednesday's record started empty at midnight; the ended Tuesday is complete.
  EXPECT_EQ(events[2]["stats"]["expenses"], expenses);
  // Nothing is spent or earned between the close at 20:00 and the end at noon.
  EXPECT_EQ(out["final"]["money"], days[0]["money"]);
}

// With --days 0 no step runs, so the money is the scenario's 200000 less the purchases alone.
TEST_F(Simulate, TheScenarioIsPaidAsThePlayerPays) {
  const std::string scenario = WriteFile("zoo.json", kScenario);
  const json out = Simulated({"--days", "0", "--scenario", scenario});
  EXPECT_EQ(out["final"]["money"],
            200000 - 20 * prices.fence - 3 * prices.water - 3 * prices.path - prices.bench - prices.ball);
}

TEST_F(Simulate, GuestsAreSpreadOverThePathways) {
  // The new zoo's entrance path has 11 cells; three more are laid.
  const std::string scenario = WriteFile("guests.json", R"({"money": 100000, "guests": 30,
      "pathways": [{"name": "Gravel Path", "cells": [[76, 132], [77, 132], [78, 132]]}]})");
  const json out = Simulated({"--days", "0", "--scenario", scenario});
  // All 30 guests asked for are placed.
  EXPECT_EQ(out["final"]["guests"], 30);
}

TEST_F(Simulate, TheZooGroundsAreEnlargedWithTheMainFence) {
  // Soil "zoo" together with the main fence enlarges the grounds instead of building a cage.
  const std::string scenario = WriteFile(
      "grounds.json",
      R"({"money": 100000, "cages": [{"from": [82, 125], "to": [90, 135], "fence": "Zoo Fence", "soil": "zoo"}]})");
  const json out = Simulated({"--days", "0", "--scenario", scenario});
  const int money = out["final"]["money"];
  EXPECT_LT(money, 100000) << "the new fence is paid";
  // The lower bound only checks that the fence costs less than 10000.
  EXPECT_GT(money, 90000);
}

// Ten hours from noon: the day closes at 20:00 on the way.
TEST_F(Simulate, TheSameArgumentsPrintTheSameBytes) {
  const std::string scenario = WriteFile("zoo.json", kScenario);
  // A fixed seed and identical arguments must give identical standard output across two processes.
  const std::vector<std::string> args = {"simulate", "--data", data,    "--hours",    "10",    "--speed",
                                         "50",       "--seed", "12345", "--scenario", scenario};
  const TToolRun first = RunTool(args);
  const TToolRun second = RunTool(args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // The run crosses 20:00, so the check covers a day close as well.
  EXPECT_NE(first.out.find("\"dayClose\""), std::string::npos);
  EXPECT_EQ(first.out, second.out);
}

// --- Gameplay files --------------------------------------------------------------------

std::string Deflated(const TGameplayTable& table, size_t bytes) {
  std::string plain;
  for (const GameplayRecord& r : table)
    for (uint32_t v : r.raw)
      for (int b = 0; b < 4; ++b) plain.push_back(static_cast<char>(v >> (8 * b)));
  plain.resize(bytes);
  // compressBound gives the largest size compress may need; compress then writes the real size
  // back into size, to which the buffer is cut.
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
           static_cast<uLong>(plain.size()));
  out.resize(size);
  return out;
}

TEST_F(Simulate, AGameplayFileSetsThePrices) {
  TGameplayTable table;
  // One default record per difficulty 0, 1 and 2.
  for (int d = 0; d < 3; ++d) table[static_cast<size_t>(d)] = DefaultGameplayRecord(d);
  // Only record 1 changes, the difficulty a default run plays.
  table[1].SetSingle(gp::CategoryPriceFirst, 2.0f);  // "Pathways" cost twice as much
  const std::string gameplay = WriteFile("gameplay.dat", Deflated(table, kGameplayTableBytes));
  const std::string scenario = WriteFile(
      "path.json", R"({"money": 1000, "pathways": [{"name": "Gravel Path", "cells": [[76, 132]]}]})");

  const TToolRun run = RunTool(
      {"simulate", "--data", data, "--days", "0", "--gameplay", gameplay, "--scenario", scenario, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // A full table gives no warning at all.
  EXPECT_EQ(run.err, "");
  // One path cell at twice the built-in price: 1000 - 2 x path.
  EXPECT_EQ(json::parse(run.out)["final"]["money"], 1000 - 2 * prices.path);
}

TEST_F(Simulate, AShortGameplayFileIsTakenWithAWarning) {
  TGameplayTable table;
  for (int d = 0; d < 3; ++d) table[static_cast<size_t>(d)] = DefaultGameplayRecord(d);
  // Every record doubles path prices, but only the bytes of record 0 are written.
  for (GameplayRecord& r : table) r.SetSingle(gp::CategoryPriceFirst, 2.0f);
  // Only the easy record: medium (the difficulty played) keeps the built-in prices.
  const std::string gameplay = WriteFile("gameplay.dat", Deflated(table, sizeof(GameplayRecord)));
  const std::string scenario = WriteFile(
      "path.json", R"({"money": 1000, "pathways": [{"name": "Gravel Path", "cells": [[76, 132]]}]})");

  const TToolRun run = RunTool(
      {"simulate", "--data", data, "--days", "0", "--gameplay", gameplay, "--scenario", scenario, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("warning"), std::string::npos) << run.err;
  // One path cell at the built-in price, since the medium record is not in the file.
  EXPECT_EQ(json::parse(run.out)["final"]["money"], 1000 - prices.path);
}

// --- Exit codes ------------------------------------------------------------------------

struct ExitCase {
  const char* name;
  // Each "@scenario" or "@file" is replaced by the path of a file written from the matching field.
  std::vector<std::string> args;  // "@scenario" / "@file" name the case's files
  // 1 no content, 2 bad arguments or scenario text, 3 a scenario entry refused by the game, 4 a
  // file that cannot be read, written or is refused.
  int code;
  const char* message;  // part of what standard error says
  const char* scenario = nullptr;
  const char* file = nullptr;  // another file's contents
  // false leaves out the fixture's --data so the case can give its own.
  bool withData = true;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.name;
}

class SimulateExit : public Simulate, public testing::WithParamInterface<ExitCase> {};

TEST_P(SimulateExit, SaysWhyAndPrintsNothing) {
  const ExitCase& c = GetParam();
  // Every case already carries --days 0, which is why a further --hours is rejected as a second
  // length.
  std::vector<std::string> args = {"simulate", "--days", "0"};
  if (c.withData) args.insert(args.end(), {"--data", data});
  for (const std::string& a : c.args) {
    if (a == "@scenario")
      args.push_back(WriteFile("scenario.json", c.scenario));
    else if (a == "@file")
      args.push_back(WriteFile("file.dat", c.file));
    else
      args.push_back(a);
  }
  const TToolRun run = RunTool(args);
  EXPECT_EQ(run.exitCode, c.code) << run.err;
  // Failing runs print nothing on standard output; the reason goes to standard error.
  EXPECT_EQ(run.out, "");
  // The message is matched as a part of standard error, not as the whole text.
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, SimulateExit,
    testing::Values(
        // 2: bad arguments.
        ExitCase{"UnknownArgument", {"--bogus"}, 2, "unexpected argument --bogus"},
        ExitCase{"SpeedNotOffered", {"--speed", "2"}, 2, "--speed takes 1, 5 or 50"},
        ExitCase{"DifficultyOutOfRange", {"--difficulty", "3"}, 2, "--difficulty takes 0, 1 or 2"},
        ExitCase{"NegativeHours", {"--hours", "-1"}, 2, "--hours takes a whole number"},
        ExitCase{"HoursNotWhole", {"--hours", "1.5"}, 2, "--hours takes a whole number"},
        ExitCase{"DaysAndHoursTogether", {"--hours", "2"}, 2, "give --days or --hours, once"},
        ExitCase{"SeedWithoutValue", {"--seed"}, 2, "--seed needs a value"},
        ExitCase{"LoadWithADifficulty",
                 {"--load", "save01.dat", "--difficulty", "0"},
                 2,
                 "--difficulty and --free-play cannot be given with --load"},
        ExitCase{"LoadWithFreePlay", {"--free-play", "--load", "save01.dat"}, 2, "cannot be given with --load"},
        ExitCase{"LoadWithoutAValue", {"--load"}, 2, "--load needs a value"},
        // 4: a saved game that is not one, or cannot be written.
        ExitCase{"LoadMissingFile", {"--load", "/nonexistent/save01.dat"}, 4, "does not exist"},
        ExitCase{"LoadNotASave", {"--load", "@file"}, 4, "saved game refused", nullptr, "not a saved game"},
        ExitCase{"SaveIntoNoFolder", {"--save", "/nonexistent/folder/out.dat"}, 4, "cannot save the zoo"},
        ExitCase{"UnknownScenarioKey",
                 {"--scenario", "@scenario"},
                 2,
                 "unknown scenario key \"lions\"",
                 R"({"lions": 3})"},
        ExitCase{"KeepersNotANumber",
                 {"--scenario", "@scenario"},
                 2,
                 "keepers must be a whole number from 0",
                 R"({"keepers": -1})"},
        ExitCase{"NoRoomForKeepers",
                 {"--scenario", "@scenario"},
                 3,
                 "scenario entry keepers (keeper 1 of 2) refused: code 110, [MESSAGE not enought space to "
                 "hire keeper]",
                 R"({"money": 1000, "keepers": 2})"},
        ExitCase{"UnknownSpecies",
                 {"--scenario", "@scenario"},
                 2,
                 "animals[0].species: no species \"Unicorn\"",
                 R"({"animals": [{"species": "Unicorn", "at": [70, 127]}]})"},
        ExitCase{"AnimalAgeOutOfRange",
                 {"--scenario", "@scenario"},
                 2,
                 "animals[0].age must be a whole number from 0 to 99",
                 R"({"animals": [{"species": "Zebra", "at": [70, 127], "age": 100}]})"},
        ExitCase{"AnimalSexNotABoolean",
                 {"--scenario", "@scenario"},
                 2,
                 "animals[0].female must be true or false",
                 R"({"animals": [{"species": "Zebra", "at": [70, 127], "female": "yes"}]})"},
        ExitCase{"GuestsNotANumber",
                 {"--scenario", "@scenario"},
                 2,
                 "guests must be a whole number from 0 to 100000",
                 R"({"guests": -1})"},
        ExitCase{"ScenarioNotAnObject", {"--scenario", "@scenario"}, 2, "must be a JSON object", "[1, 2]"},
        ExitCase{"MoneyNotWhole",
                 {"--scenario", "@scenario"},
                 2,
                 "money must be a whole number",
                 R"({"money": 1.5})"},
        ExitCase{"CellMalformed",
                 {"--scenario", "@scenario"},
                 2,
                 "objects[0].at must be a cell",
                 R"({"objects": [{"name": "Park Bench", "at": [77]}]})"},
        ExitCase{
            "UnknownEntryKey",
            {"--scenario", "@scenario"},
            2,
            "cages[0]: unknown key \"gate\"",
            R"({"cages": [{"from": [1, 1], "to": [5, 5], "fence": "Log Fence", "soil": "Africa", "gate": 1}]})"},
        ExitCase{"EntryKeyMissing",
                 {"--scenario", "@scenario"},
                 2,
                 "cages[0]: \"soil\" is missing",
                 R"({"cages": [{"from": [1, 1], "to": [5, 5], "fence": "Log Fence"}]})"},
        ExitCase{
            "UnknownFence",
            {"--scenario", "@scenario"},
            2,
            "\"Paper Fence\" is not a fence",
            R"({"cages": [{"from": [68, 126], "to": [73, 131], "fence": "Paper Fence", "soil": "Africa"}]})"},
        ExitCase{
            "UnknownSoil",
            {"--scenario", "@scenario"},
            2,
            "\"Mars\" is not a soil",
            R"({"cages": [{"from": [68, 126], "to": [73, 131], "fence": "Log Fence", "soil": "Mars"}]})"},
        ExitCase{"ZooGroundsWithACageFence",
                 {"--scenario", "@scenario"},
                 2,
                 "soil \"zoo\" goes with the main fence",
                 R"({"money": 100000,
                     "cages": [{"from": [82, 125], "to": [90, 135], "fence": "Log Fence", "soil": "zoo"}]})"},
        ExitCase{"CageWithTheMainFence",
                 {"--scenario", "@scenario"},
                 2,
                 "soil \"zoo\" goes with the main fence",
                 R"({"money": 100000,
                     "cages": [{"from": [68, 126], "to": [73, 131], "fence": "Zoo Fence", "soil": "Africa"}]})"},
        ExitCase{"UnknownObject",
                 {"--scenario", "@scenario"},
                 2,
                 "no zoo object \"Throne\"",
                 R"({"objects": [{"name": "Throne", "at": [77, 133]}]})"},
        ExitCase{"RotationNotOffered",
                 {"--scenario", "@scenario"},
                 2,
                 "objects[0].rotation",
                 R"({"objects": [{"name": "Park Bench", "at": [77, 133], "rotation": 3}]})"},
        // 3: a scenario entry refused.
        ExitCase{
            "CageWithoutMoney",
            {"--scenario", "@scenario"},
            3,
            "scenario entry cages[0] refused: code 100, [MESSAGE not enought money to build cage]",
            R"({"money": 10, "cages": [{"from": [68, 126], "to": [73, 131], "fence": "Log Fence", "soil": "Africa"}]})"},
        ExitCase{"CageOutsideTheGrounds",
                 {"--scenario", "@scenario"},
                 3,
                 "scenario entry cages[0] refused: code 2, [MESSAGE build cage 2]",
                 R"({"money": 100000,
                     "cages": [{"from": [20, 20], "to": [25, 25], "fence": "Log Fence", "soil": "Africa"}]})"},
        ExitCase{"WaterOutsideTheCage",
                 {"--scenario", "@scenario"},
                 3,
                 "cages[0].water[1] refused: code 102",
                 R"({"money": 100000, "cages": [{"from": [68, 126], "to": [73, 131], "fence": "Log Fence",
                     "soil": "Africa", "water": [[70, 128], [77, 133]]}]})"},
        ExitCase{"LockedSpecies",
                 {"--scenario", "@scenario"},
                 3,
                 "scenario entry animals[0] (Zebra) refused: code 105 (locked",
                 R"({"money": 400000,
                     "cages": [{"from": [68, 126], "to": [73, 131], "fence": "Log Fence", "soil": "Africa"}],
                     "animals": [{"species": "Zebra", "at": [70, 127]}]})"},
        ExitCase{"UnlockedUnknownSpecies",
                 {"--scenario", "@scenario"},
                 2,
                 "unlocked[1]: no species \"Unicorn\"",
                 R"({"unlocked": ["Zebra", "Unicorn"]})"},
        ExitCase{"UnlockedNotAName",
                 {"--scenario", "@scenario"},
                 2,
                 "unlocked[0]",
                 R"({"unlocked": [3]})"},
        ExitCase{"AnimalOutsideACage",
                 {"--scenario", "@scenario"},
                 3,
                 "scenario entry animals[0] (African Buffalo) refused: code 3, [MESSAGE animal put 3]",
                 R"({"money": 400000, "animals": [{"species": "African Buffalo", "at": [77, 133]}]})"},
        ExitCase{"AnimalBehindAWeakFence",
                 {"--scenario", "@scenario"},
                 3,
                 "scenario entry animals[0] (African Buffalo) refused: code 3, [MESSAGE animal put 3]",
                 R"({"money": 400000,
                     "cages": [{"from": [68, 126], "to": [73, 131], "fence": "Log Fence", "soil": "Africa"}],
                     "animals": [{"species": "African Buffalo", "at": [70, 127]}]})"},
        ExitCase{"ResearchWithoutABuilding",
                 {"--scenario", "@scenario"},
                 3,
                 "scenario entry research[0] (Zebra) refused: code 120 (no research building there)",
                 R"({"research": [{"building": [78, 126], "species": "Zebra"}]})"},
        ExitCase{"ResearchOfAnUnknownSpecies",
                 {"--scenario", "@scenario"},
                 2,
                 "research[0].species: no species \"Unicorn\"",
                 R"({"research": [{"building": [78, 126], "species": "Unicorn"}]})"},
        ExitCase{"ResearchTypeOutOfRange",
                 {"--scenario", "@scenario"},
                 2,
                 "research[0].type must be 0 (unlock), 1 (health), 2 (breeding) or 3 (rehabilitation)",
                 R"({"research": [{"building": [78, 126], "species": "Zebra", "type": 4}]})"},
        ExitCase{"MissionOutOfRange",
                 {"--scenario", "@scenario"},
                 2,
                 "mission must be a mission number from 0 to 16, or 255",
                 R"({"mission": 17})"},
        ExitCase{"ObjectOnThePath",
                 {"--scenario", "@scenario"},
                 3,
                 "scenario entry objects[0] (Park Bench) refused: code",
                 R"({"money": 100000, "objects": [{"name": "Park Bench", "at": [75, 135]}]})"},
        // 4: a file refused or unreadable.
        ExitCase{"ScenarioMissing", {"--scenario", "/nonexistent/zoo.json"}, 4, "cannot read the scenario"},
        ExitCase{"ScenarioNotJson", {"--scenario", "@scenario"}, 4, "is not JSON", "{\"money\": "},
        ExitCase{"GameplayMissing", {"--gameplay", "/nonexistent/gameplay.dat"}, 4, "gameplay file refused"},
        ExitCase{"GameplayNotZlib", {"--gameplay", "@file"}, 4, "gameplay file refused", nullptr, "not zlib"},
        // 1: no content.
        ExitCase{
            "NoContent", {"--data", "/nonexistent/DATA"}, 1, "no content folder", nullptr, nullptr, false}),
    [](const testing::TestParamInfo<ExitCase>& i) { return i.param.name; });

// --- Animals ---------------------------------------------------------------------------

TEST_F(Simulate, AnimalsAreBoughtAndListed) {
  // With --days 0 the purchases are made but no step runs.
  const std::string scenario = WriteFile("animals.json", kAnimalScenario);
  const json out = Simulated({"--days", "0", "--scenario", scenario});
  const json events = EventsOf(out, {"animalBought"});
  ASSERT_EQ(events.size(), 2u) << out["events"].dump(2);
  // Animals get ids in purchase order, from 1.
  EXPECT_EQ(events[0], (json{{"time", "2013-01-01 12:00:00"},
                             {"type", "animalBought"},
                             {"id", 1},
                             {"species", "African Buffalo"}}));
  EXPECT_EQ(events[1]["id"], 2);
  const json& animals = out["final"]["animals"];
  ASSERT_EQ(animals.size(), 2u);
  const json& her = animals[0];
  for (const char* key : {"id", "species", "name", "female", "cub", "age", "health", "fed", "morale",
                          "habitat", "ill", "breedPercent", "rehabPercent", "cageID", "x", "y"})
    EXPECT_TRUE(her.contains(key)) << key;
  // Exactly the 16 keys listed above.
  EXPECT_EQ(her.size(), 16u);
  EXPECT_EQ(her["female"], true);
  EXPECT_EQ(her["cub"], false);
  // The age comes from the scenario, applied after buying, so it is not the age the purchase gave.
  EXPECT_EQ(her["age"], 30) << "set after buying";
  EXPECT_EQ(animals[1]["age"], 31);
  EXPECT_EQ(her["health"], 100);
  EXPECT_EQ(her["fed"], 100);
  EXPECT_EQ(her["habitat"], 100) << "water for both, items worth more than the cage's cells";
  EXPECT_EQ(her["x"], 70);
  EXPECT_EQ(her["y"], 127);
  EXPECT_FALSE(her["name"].get<std::string>().empty()) << "the name the game offers";
  EXPECT_EQ(out["final"]["lostAnimals"], 0);
  // A food place is paid by the portions put into it: the hay's first ones came
  // with the first buffalo, so the cage has food without a keeper.
  const int64_t built = 400000 - 20 * prices.wireFence - 8 * prices.water - prices.baobab - prices.acacia -
                        prices.kopje - 2 * prices.buffalo;
  EXPECT_LT(out["final"]["money"].get<int64_t>(), built);
  EXPECT_GT(out["final"]["money"].get<int64_t>(), built - 1000);
  // cages[1] is the new cage; cages[0] is the grounds.
  EXPECT_GT(out["final"]["cages"][1]["foodPercent"].get<int>(), 0);
}

TEST_F(Simulate, AnUnlockedSpeciesIsBoughtOutsideFreePlay) {
  // Bamboo Fence is used here; the same zebra behind Log Fence is refused in LockedSpecies for the
  // lock, not the fence.
  const std::string scenario = WriteFile("unlocked.json", R"({"money": 400000, "unlocked": ["Zebra"],
      "cages": [{"from": [68, 126], "to": [73, 131], "fence": "Bamboo Fence", "soil": "Africa"}],
      "animals": [{"species": "Zebra", "at": [70, 127]}]})");
  const json out = Simulated({"--days", "0", "--scenario", scenario});
  EXPECT_EQ(out["freePlay"], false);
  ASSERT_EQ(out["final"]["animals"].size(), 1u);
  bool listed = false;
  for (const json& lock : out["final"]["locks"]) {
    if (lock["species"] != "Zebra") continue;
    listed = true;
    // After the scenario unlocks it, index 0 of the zebra's lockPercent is 100.
    EXPECT_EQ(lock["lockPercent"][0], 100) << "unlocked for good";
  }
  EXPECT_TRUE(listed);
}

// The big zoo that the benchmarks and the soak share: it loads outside free
// play with everything it promises.
TEST_F(Simulate, TheBigZooExampleLoads) {
  // The example file is read from the source tree, not from the build folder.
  const json out = Simulated(
      {"--days", "0", "--scenario", std::string(FAUNORA_SOURCE_DIR) + "/docs/examples/big-zoo.json"});
  const json& final = out["final"];
  EXPECT_EQ(final["animals"].size(), 300u);
  EXPECT_EQ(final["keepers"].size(), 40u);
  // The grounds count as a cage, hence 41.
  EXPECT_EQ(final["cages"].size(), 41u) << "40 cages and the grounds";
  EXPECT_EQ(final["guests"], 1500);
  std::set<std::string> species;
  for (const json& a : final["animals"]) species.insert(a["species"].get<std::string>());
  // Every species in the content has at least one animal in the example.
  EXPECT_EQ(species.size(), AnimalDefs.size()) << "every species";
}

// A gameplay table in which the animals go hungry within minutes, and one in
// which they breed within minutes.
TEST_F(Simulate, AStarvedZooLosesItsAnimals) {
  TGameplayTable table;
  for (int d = 0; d < 3; ++d) table[static_cast<size_t>(d)] = DefaultGameplayRecord(d);
  // Hunger is set on record 1 only, the difficulty a default run plays.
  table[1].SetInt(gp::HungerMinutes, 1);
  const std::string gameplay = WriteFile("gameplay.dat", Deflated(table, kGameplayTableBytes));
  // The cage has no food place at all.
  std::string noFood = kAnimalScenario;
  const std::string hay = R"(, {"name": "Hay", "at": [73, 131]})";
  // Cuts the hay entry and the comma before it out of the buffalo scenario, leaving valid JSON
  // with no food place.
  noFood.erase(noFood.find(hay), hay.size());
  const std::string scenario = WriteFile("animals.json", noFood);
  const json out =
      Simulated({"--hours", "2", "--speed", "50", "--gameplay", gameplay, "--scenario", scenario});
  std::vector<json> deaths;
  for (const json& e : out["events"])
    if (e["type"] == "animalDied") deaths.push_back(e);
  // Both buffalo die within two hours and of hunger.
  ASSERT_EQ(deaths.size(), 2u) << out["events"].dump(2);
  for (const json& d : deaths) {
    EXPECT_EQ(d["cause"], "hunger");
    EXPECT_EQ(d["species"], "African Buffalo");
  }
  // Nothing to eat: a hundred minutes of hunger.
  EXPECT_EQ(deaths[0]["time"].get<std::string>().substr(0, 15), "2013-01-01 13:4");
  EXPECT_EQ(out["final"]["lostAnimals"], 2);
  EXPECT_TRUE(out["final"]["animals"].empty());
}

TEST_F(Simulate, ABreedingPairHasACub) {
  TGameplayTable table;
  for (int d = 0; d < 3; ++d) table[static_cast<size_t>(d)] = DefaultGameplayRecord(d);
  // Record 1 gets the value for the four levels 0 to 3 of that group, set to a very small 0.001.
  for (int level = 0; level <= 3; ++level) table[1].SetSingle(gp::AnimalArraySingleA + level, 0.001f);
  const std::string gameplay = WriteFile("gameplay.dat", Deflated(table, kGameplayTableBytes));
  const std::string scenario = WriteFile("animals.json", kAnimalScenario);
  const json out =
      Simulated({"--hours", "1", "--speed", "50", "--gameplay", gameplay, "--scenario", scenario});
  const json* born = nullptr;
  for (const json& e : out["events"])
    if (e["type"] == "animalBorn" && !born) born = &e;
  ASSERT_NE(born, nullptr) << out["events"].dump(2);
  EXPECT_EQ(born->at("species"), "African Buffalo");
  // The parents are ids 1 and 2, so the first cub is 3.
  EXPECT_EQ(born->at("id"), 3);
  const json& animals = out["final"]["animals"];
  ASSERT_GE(animals.size(), 3u);
  // The cub is born into its mother's cage.
  EXPECT_EQ(born->at("cageID"), animals[0]["cageID"]);
  EXPECT_EQ(animals[2]["id"], 3);
  EXPECT_EQ(animals[2]["cub"], true);
  EXPECT_EQ(animals[2]["age"], 0);
}

// --- Keepers ---------------------------------------------------------------------------

// The buffalo pair with room for two keepers, who keep the cage clean and fed.
const char* const kKeeperScenario = R"({
  "money": 400000,
  "cages": [{"from": [68, 126], "to": [73, 131], "fence": "Wire Mesh Fence", "soil": "Africa",
             "water": [[69, 128], [70, 128], [71, 128], [72, 128], [69, 129], [70, 129], [71, 129], [72, 129]]}],
  "objects": [{"name": "Baobab Tree", "at": [68, 126]}, {"name": "Acacia Tree", "at": [73, 127]},
              {"name": "Kopje Rocks", "at": [69, 131]}, {"name": "Hay", "at": [72, 130]},
              {"name": "Resource Centre", "at": [77, 128]}],
  "keepers": 2,
  "animals": [{"species": "African Buffalo", "female": true, "at": [70, 127], "age": 30},
              {"species": "African Buffalo", "at": [71, 130], "age": 31}]
})";

TEST_F(Simulate, KeepersAreHiredAndKeepTheCage) {
  const std::string scenario = WriteFile("keepers.json", kKeeperScenario);
  const json out = Simulated({"--days", "2", "--speed", "50", "--scenario", scenario});
  const json events = EventsOf(out, {"keeperHired", "animalBought", "jobDone"});
  ASSERT_GE(events.size(), 4u);
  // Keepers get ids from 1, counted apart from the animals' ids.
  EXPECT_EQ(events[0], (json{{"time", "2013-01-01 12:00:00"}, {"type", "keeperHired"}, {"id", 1}}));
  EXPECT_EQ(events[1]["id"], 2);
  EXPECT_EQ(events[2]["type"], "animalBought") << "keepers come before the animals";
  int cleaned = 0, fed = 0;
  for (const json& e : events) {
    if (e["type"] != "jobDone") continue;
    EXPECT_EQ(e.size(), 5u) << e.dump();
    EXPECT_EQ(e["cageID"], 1);
    EXPECT_TRUE(e["keeper"] == 1 || e["keeper"] == 2) << e.dump();
    (e["job"] == 9 ? cleaned : fed) += 1;
    EXPECT_TRUE(e["job"] == 9 || e["job"] == 10) << e.dump();
  }
  EXPECT_GT(cleaned, 0);
  EXPECT_GT(fed, 0);
  // Paid: the first salaries with the hire, then one a day each at midnight.
  const json& days = out["days"];
  ASSERT_EQ(days.size(), 2u);
  // Salaries are expense kind 5; two keepers pay two salaries each day.
  EXPECT_EQ(days[0]["stats"]["expenses"][5], 2 * prices.salary);
  EXPECT_EQ(days[1]["stats"]["expenses"][5], 2 * prices.salary);
  // Kind 2 holds the hay the keepers buy; on the second day it is above zero.
  EXPECT_GT(days[1]["stats"]["expenses"][2], 0) << "the hay, bought by the keepers";

  const json& keepers = out["final"]["keepers"];
  ASSERT_EQ(keepers.size(), 2u);
  for (const char* key : {"id", "type", "job", "cageID", "rehabAnimalID"})
    EXPECT_TRUE(keepers[0].contains(key)) << key;
  EXPECT_EQ(keepers[0].size(), 5u);
  EXPECT_EQ(keepers[0]["id"], 1);
  // -1 means the keeper is tied to no animal for rehabilitation.
  EXPECT_EQ(keepers[0]["rehabAnimalID"], -1);
  EXPECT_FALSE(keepers[0]["type"].get<std::string>().empty());
  const json& cages = out["final"]["cages"];
  ASSERT_EQ(cages.size(), 2u);
  // The unchecked fields are copied from the cage itself, so this pins the key set and the id and
  // size of the 6 x 6 cage.
  EXPECT_EQ(cages[1], (json{{"id", 1},
                            {"size", 36},
                            {"animals", cages[1]["animals"]},
                            {"dirtyPercent", cages[1]["dirtyPercent"]},
                            {"foodPercent", cages[1]["foodPercent"]}}));
  EXPECT_LT(cages[1]["dirtyPercent"], 50) << "kept below the cage's threshold";
  EXPECT_EQ(out["final"]["lostAnimals"], 0);
}

// --- Saved games through the tools --------------------------------------------------------

TEST_F(Simulate, ASavedZooIsDescribedAndLoadedAgain) {
  std::string withGuests = kKeeperScenario;
  // Inserting before the last closing brace adds a top-level guests key to the scenario.
  withGuests.insert(withGuests.rfind('}'), R"(, "guests": 12)");
  const std::string scenario = WriteFile("saved.json", withGuests);
  const std::string saved = (dir / "saved.dat").string();
  // Two hours of play, then the zoo is written to saved.dat.
  const json first = Simulated({"--hours", "2", "--speed", "50", "--scenario", scenario, "--save", saved});
  ASSERT_EQ(first["final"]["keepers"].size(), 2u);

  const TToolRun info = RunTool({"save-info", saved, "--data", data, "--json"});
  ASSERT_EQ(info.exitCode, 0) << info.err;
  const json described = json::parse(info.out);
  EXPECT_EQ(described["version"], 2);
  EXPECT_EQ(described["valid"], true);
  EXPECT_TRUE(described["problem"].is_null());
  EXPECT_EQ(described["money"], first["final"]["money"]);
  EXPECT_EQ(described["blocks"]["keepers"], 2);
  EXPECT_EQ(described["blocks"]["animals"], 2);
  // The guest count of the saved file equals the guests of the run's final state, and is above
  // zero.
  EXPECT_EQ(described["blocks"]["guests"], first["final"]["guests"]);
  EXPECT_GT(described["blocks"]["guests"], 0);

  // Loaded and run for no time, the zoo is the one that was saved.
  const json loaded = Simulated({"--load", saved, "--hours", "0"});
  EXPECT_EQ(loaded["final"]["keepers"], first["final"]["keepers"]);
  EXPECT_EQ(loaded["final"]["guests"], first["final"]["guests"]);
  EXPECT_EQ(loaded["final"]["animals"], first["final"]["animals"]);
  EXPECT_EQ(loaded["final"]["money"], first["final"]["money"]);
  EXPECT_EQ(loaded["final"]["cages"], first["final"]["cages"]);
  EXPECT_EQ(loaded["final"]["time"], first["final"]["time"]);

  // A damaged copy is described as refused.
  std::string bytes;
  {
    std::ifstream in(saved, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Cutting the last 10 bytes damages the file.
  bytes.resize(bytes.size() - 10);
  const std::string cut = WriteFile("cut.dat", bytes);
  const TToolRun refused = RunTool({"save-info", cut, "--data", data, "--json"});
  // A refused save still prints its description on standard output, with exit code 4.
  EXPECT_EQ(refused.exitCode, 4);
  const json broken = json::parse(refused.out);
  EXPECT_EQ(broken["valid"], false);
  EXPECT_NE(broken["problem"].get<std::string>().find("[MENU ERROR damaged file]"), std::string::npos);
}

// A living zoo (keepers, animals, water, guests) keeps its invariants through
// three days and through a save and load, and its books balance: the scenario's
// money and the welcome are the unbooked changes.
TEST_F(Simulate, InvariantsHoldThroughDaysAndALoadAndTheBooksBalance) {
  std::string withGuests = kKeeperScenario;
  withGuests.insert(withGuests.rfind('}'), R"(, "guests": 12)");
  const std::string scenario = WriteFile("living.json", withGuests);
  const std::string saved = (dir / "living.dat").string();
  const json first =
      Simulated({"--days", "3", "--speed", "50", "--scenario", scenario, "--save", saved, "--check-invariants"});
  const json& ledger = first["final"]["ledger"];
  EXPECT_EQ(ledger["start"], 0) << "a new zoo has no money before the welcome";
  // The scenario's 400000 is set directly after the welcome, so it appears only as unbooked
  // change.
  EXPECT_EQ(ledger["unbooked"], 400000) << "the scenario sets the balance after the welcome";
  // Books balance: start + income - expenses + unbooked = final money.
  EXPECT_EQ(ledger["start"].get<int64_t>() + ledger["income"].get<int64_t>() - ledger["expenses"].get<int64_t>() +
                ledger["unbooked"].get<int64_t>(),
            first["final"]["money"].get<int64_t>());
  int64_t expenses = 0;
  for (const json& day : EventsOf(first, {"statisticsDay"}))
    for (const json& e : day["stats"]["expenses"]) expenses += e.get<int64_t>();
  // Only completed days are summed here; the ledger may hold more, such as the unfinished last
  // day's costs.
  EXPECT_GE(ledger["expenses"].get<int64_t>(), expenses) << "every completed day is in the books";

  // The loaded zoo starts its books at the saved balance and stays sound.
  const json loaded = Simulated({"--load", saved, "--hours", "12", "--speed", "50", "--check-invariants"});
  // After --load the books open at the saved money, and no change is unbooked.
  EXPECT_EQ(loaded["final"]["ledger"]["start"], first["final"]["money"]);
  EXPECT_EQ(loaded["final"]["ledger"]["unbooked"], 0);
}

// A zoo that cannot pay its keepers and has no animal: Vedar Aru's one-time
// help (a quarter of the starting money) pays them; where the starting money
// is 0 the help is nothing and the zoo closes for bankruptcy before a salary
// is due. (That keepers who cannot be paid quit is the keepers' own test.)
TEST_F(Simulate, KeepersOfAZooWithoutMoneyOrAnimals) {
  // Money for the centre and two first salaries, and 50 over.
  const std::string scenario = WriteFile(
      "unpaid.json", R"({"money": )" + std::to_string(prices.centre + 2 * prices.salary + 50) +
                         R"(, "objects": [{"name": "Resource Centre", "at": [77, 128]}], "keepers": 2})");
  const json helped = Simulated({"--hours", "13", "--speed", "50", "--scenario", scenario});
  EXPECT_EQ(EventsOf(helped, {"bailout"}).size(), 1u);
  EXPECT_EQ(EventsOf(helped, {"keeperQuit"}), json::array()) << "the help pays the salaries";
  EXPECT_EQ(helped["final"]["keepers"].size(), 2u);
  // The 13 hours from noon cross midnight once, so two salaries come out of the help's 62500.
  EXPECT_EQ(helped["final"]["money"], 62500 - 2 * prices.salary);

  TGameplayTable table;
  for (int d = 0; d < 3; ++d) table[static_cast<size_t>(d)] = DefaultGameplayRecord(d);
  // Starting money 0 in every record makes the help, a quarter of it, also 0.
  for (GameplayRecord& r : table) r.SetInt(gp::StartMoney, 0);
  const std::string gameplay = WriteFile("gameplay.dat", Deflated(table, kGameplayTableBytes));
  const json closed =
      Simulated({"--hours", "13", "--speed", "50", "--scenario", scenario, "--gameplay", gameplay});
  const json end = EventsOf(closed, {"zooClosed"});
  ASSERT_EQ(end.size(), 1u) << closed["events"].dump(2);
  EXPECT_EQ(end[0]["reason"], "bankrupt");
  EXPECT_EQ(closed["final"]["gameInProgress"], false);
  // The zoo closes before any keeper quits.
  EXPECT_EQ(EventsOf(closed, {"keeperQuit"}), json::array());
}

// --- render ----------------------------------------------------------------------------

TEST_F(Simulate, RenderDrawsTheZooAfterARun) {
  const std::string scenario = WriteFile("zoo.json", kScenario);
  const std::string png = (dir / "frame.png").string();
  // Renders after two hours of play with the view centred on the cage.
  const TToolRun run = RunTool({"render", "--data", data, "--scenario", scenario, "--hours", "2", "--speed",
                                "50", "--centre", "72,130", "--size", "640x480", "--out", png});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // Nothing on standard output and a picture file of more than 1000 bytes.
  EXPECT_GT(fs::file_size(png), 1000u);
}

// render's zoo is the zoo newzoo and simulate build: same seed, same forest.
TEST_F(Simulate, RenderBuildsTheZooNewzooBuilds) {
  const TToolRun newzoo = RunTool({"newzoo", "--data", data, "--difficulty", "1", "--seed", "5", "--json"});
  ASSERT_EQ(newzoo.exitCode, 0) << newzoo.err;
  // The forest cells newzoo reports for seed 5 at difficulty 1.
  const json forest = json::parse(newzoo.out)["forest"];
  ASSERT_GT(forest.size(), 100u);

  THeadlessZoo zoo;
  THeadlessZooOptions o;
  o.dataDir = data;
  o.seed = 5;
  std::string error;
  // Opens the same zoo in process with the same seed, other options at their defaults.
  ASSERT_TRUE(zoo.Open(o, error)) << error;
  json drawn = json::array();
  // Scanning x outer and y inner builds the list in the order the comparison below expects.
  for (int x = 0; x < MapWidth(); ++x)
    for (int y = 0; y < MapHeight(); ++y) {
      const TMap& cell = ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
      if (cell.ZooObject && cell.ZooObject->properties.ZooObjectNum == ForestNum) drawn.push_back({x, y});
    }
  // The zoo is closed only after the whole map has been read.
  zoo.Close();
  EXPECT_EQ(drawn, forest);
}

struct RenderExitCase {
  const char* name;
  std::vector<std::string> args;
  int code;
  const char* message;
};

void PrintTo(const RenderExitCase& c, std::ostream* os) {
  *os << c.name;
}

class RenderExit : public Simulate, public testing::WithParamInterface<RenderExitCase> {};

TEST_P(RenderExit, SaysWhy) {
  // Every case runs render with the content; the case adds the rest.
  std::vector<std::string> args = {"render", "--data", data};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const TToolRun run = RunTool(args);
  EXPECT_EQ(run.exitCode, GetParam().code) << run.err;
  // Like simulate, a failing render prints nothing on standard output.
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RenderExit,
    testing::Values(
        RenderExitCase{"TimeOfARunningZoo",
                       {"--hours", "1", "--time", "09:00", "--out", "x.png"},
                       2,
                       "--time sets the clock of a zoo that does not run"},
        RenderExitCase{"SelectWithoutAWindowThatShowsIt", {"--select", "1", "--out", "x.png"}, 2, "--select names"},
        RenderExitCase{"SelectOnTheKeeperPage",
                       {"--hud", "--open", "status:keepers", "--select", "1", "--out", "x.png"},
                       2,
                       "--select names"},
        RenderExitCase{"NoAnimalToShow", {"--hud", "--open", "status:animal", "--out", "x.png"}, 2, "no animal to show"},
        RenderExitCase{"NoSuchCage",
                       {"--hud", "--open", "status:cage", "--select", "77", "--out", "x.png"},
                       2,
                       "no cage to show with ID 77"},
        RenderExitCase{"UnknownStatusPage", {"--hud", "--open", "status:zoo", "--out", "x.png"}, 2, "status:zoo"},
        RenderExitCase{"SelectWithoutAnID", {"--select", "lab", "--out", "x.png"}, 2, "--select takes an ID"},
        RenderExitCase{"UnknownWindow",
                       {"--hud", "--open", "fireworks", "--out", "x.png"},
                       2,
                       "--open fireworks is not available yet"},
        RenderExitCase{"ResearchWithoutABuilding",
                       {"--hud", "--open", "research", "--out", "x.png"},
                       2,
                       "--open research needs a research building"},
        RenderExitCase{"SelectedIsNoResearchBuilding",
                       {"--hud", "--open", "research", "--select", "1", "--out", "x.png"},
                       2,
                       "--select 1 is no research building"},
        RenderExitCase{"InvariantsBelongToSimulate",
                       {"--check-invariants", "--out", "x.png"},
                       2,
                       "--check-invariants belongs to simulate"},
        RenderExitCase{"BuyPageOutOfRange", {"--hud", "--open", "buy:17", "--out", "x.png"}, 2, "page 1..16"},
        RenderExitCase{"CentreOffTheMap", {"--centre", "500,3", "--out", "x.png"}, 2, "off the map"},
        RenderExitCase{"NoOut", {"--newzoo"}, 2, "--out FILE.png is missing"},
        RenderExitCase{"PictureCannotBeWritten", {"--out", "/nonexistent/x.png"}, 4, "render:"}),
    [](const testing::TestParamInfo<RenderExitCase>& i) { return i.param.name; });

}  // namespace
