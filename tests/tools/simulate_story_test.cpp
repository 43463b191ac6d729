// faunora-tool simulate and the story of a game: research started from a
// scenario and finished on the clock, the last tutorial steps from the
// mission key, and the one-time bailout of a zoo without money or animals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/headless.h"
#include "tools/tool_process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Sets up a per-test temporary folder that is created only when the built content is usable, so a
// skipped test leaves the folder path empty and TearDown removes nothing.
class SimulateStory : public testing::Test {
 protected:
  void SetUp() override {
    data = ChooseDataDir(FAUNORA_DATA_DIR);
    if (!DataDirUsable(data))
      GTEST_SKIP() << "no built content in " << data << " (build the 'content' target or set FAUNORA_DATA_DIR)";
    // The process id and the test name keep concurrent processes and tests from sharing a folder;
    // removing it first clears leftovers from an earlier process that had the same id.
    dir = fs::temp_directory_path() / ("faunora-story-" + std::to_string(getpid()) + "-" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Writes the scenario text to scenario.json, then runs simulate with --json on it, so the
  // caller's arguments follow --scenario on the command line.
  json Run(const std::string& scenario, std::vector<std::string> args) {
    const std::string path = (dir / "scenario.json").string();
    std::ofstream(path) << scenario;
    args.insert(args.begin(), {"simulate", "--data", data, "--json", "--scenario", path});
    const TToolRun run = RunTool(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A non-zero exit is reported but parsing still goes ahead, so the output that did arrive
    // shows up in the failure message.
    try {
      return json::parse(run.out);
    } catch (const json::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << run.out;
      // An unparsable output yields a null value after the failure has been recorded.
      return {};
    }
  }
  // Collects the events of one type, keeping their order in the run's event list.
  static json Of(const json& out, const std::string& type) {
    json list = json::array();
    for (const json& e : out["events"])
      if (e["type"] == type) list.push_back(e);
    return list;
  }

  std::string data;
  fs::path dir;
};

// A zebra (base price 40) takes 100 steps of round(864 x 40 / 300) = 115
// game seconds with one station: 3 h 11 min 40 s, each step timed from the
// process step (333 ms) that took the one before.
TEST_F(SimulateStory, ResearchStartsFromTheScenarioAndUnlocksOnTheClock) {
  // The station is placed at one cell and the research names a neighbouring cell as its building;
  // mission 255 leaves the tutorial out of the run.
  const json out = Run(R"({"objects": [{"name": "African Research Station", "at": [78, 126]}],
                           "research": [{"building": [79, 127], "species": "Zebra", "type": 0}],
                           "mission": 255})",
                       {"--hours", "4", "--speed", "50"});
  const json started = Of(out, "researchStarted");
  ASSERT_EQ(started.size(), 1u) << out["events"].dump(2);
  EXPECT_EQ(started[0], (json{{"time", "2013-01-01 12:00:00"},
                              {"type", "researchStarted"},
                              {"species", "Zebra"},
                              {"researchType", 0},
                              {"level", 0}}));
  const json done = Of(out, "researchDone");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0]["species"], "Zebra");
  const std::string at = done[0]["time"];
  // The upper bound leaves 34 game seconds past the 100 counted steps, for the steps being aligned
  // to process ticks.
  EXPECT_GE(at, "2013-01-01 15:11:40");
  EXPECT_LE(at, "2013-01-01 15:12:14");
  EXPECT_EQ(Of(out, "window")[0]["key"], "[MESSAGE research ready 0]");
  const json& locks = out["final"]["locks"];
  // Index 1 is the zebra; the lock list of a fresh game holds the buffalo first.
  ASSERT_EQ(locks.size(), 2u);
  EXPECT_EQ(locks[1], (json{{"species", "Zebra"}, {"lockPercent", {100, 0, 0, 0, 0}}, {"researchLevel", {0, 0, 0}}}));
}

TEST_F(SimulateStory, TheLastTutorialStepsLeadToTheGoals) {
  // Starting at mission 15, both remaining tutorial steps pass at the start time, before the first
  // step, leaving mission 255.
  const json out = Run(R"({"mission": 15})", {"--hours", "1"});
  EXPECT_EQ(Of(out, "missionChanged"), (json{{{"time", "2013-01-01 12:00:00"}, {"type", "missionChanged"}, {"mission", 16}},
                                             {{"time", "2013-01-01 12:00:00"}, {"type", "missionChanged"}, {"mission", 255}}}));
  const json said = Of(out, "vedarAru");
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[1]["key"], "[MESSAGE VEDAR ARU tutorial end]");
  const json& final = out["final"];
  EXPECT_EQ(final["mission"], 255);
  // No rescue species is offered yet; only the time of the first offer is set.
  EXPECT_EQ(final["rescue"]["species"], nullptr);
  ASSERT_TRUE(final["rescue"]["nextOffer"].is_string()) << "the first rescue offer is set";
  const std::string next = final["rescue"]["nextOffer"];
  // 96..143 hours after 12:00 on 1 January: 5 to 7 January.
  EXPECT_GE(next, "2013-01-05 12:00:00");
  EXPECT_LE(next, "2013-01-07 11:00:00");
}

TEST_F(SimulateStory, AZooWithoutMoneyOrAnimalsGetsAQuarterOfItsStartOnce) {
  // A quarter of the 250000 starting money is 62500, handed over at the start time because money
  // is 0 and there are no animals.
  const json out = Run(R"({"money": 0, "mission": 255})", {"--hours", "1"});
  EXPECT_EQ(Of(out, "bailout"), (json{{{"time", "2013-01-01 12:00:00"}, {"type", "bailout"}, {"money", 62500}}}));
  EXPECT_EQ(Of(out, "vedarAru").back()["key"], "[MESSAGE VEDAR ARU out of money]");
  EXPECT_EQ(out["final"]["bailoutGiven"], true);
  EXPECT_EQ(out["final"]["gameInProgress"], true);
  // The help keeps the game going: no zooClosed event follows.
  EXPECT_EQ(Of(out, "zooClosed"), json::array());
}

}  // namespace
