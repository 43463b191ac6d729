// The soak: the big example zoo runs game day after game day at speed 50,
// checked after every day close (the zoo's invariants and the books), with a
// player who cures the ill animals, starts the rehabilitations the zoo offers
// and buys back the animals a cage lost, so the zoo stays full all year;
// every 30 days it is saved and loaded, and the load must save the same zoo
// again (all but the ground patterns, which a load draws anew). It runs only when asked (scripts/soak.sh, or
// FAUNORA_SOAK_DAYS=N): a whole year takes hours.
//   FAUNORA_SOAK_DAYS      game days to run (unset or 0: skipped)
//   FAUNORA_SOAK_SCENARIO  the zoo (default docs/examples/big-zoo.json)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../common/save_compare.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "shell/headless.h"
#include "shell/resources.h"
#include "sim/animal.h"
#include "sim/guest.h"
#include "sim/keeper.h"
#include "world/invariants.h"
#include "world/missions.h"
#include "world/new_zoo.h"
#include "world/player_actions.h"
#include "world/save_game.h"
#include "world/zoo_lists.h"
#include "zoo_run.h"

namespace fs = std::filesystem;

namespace {

int SoakDays() {
  const char* days = std::getenv("FAUNORA_SOAK_DAYS");
  return days ? std::atoi(days) : 0;
}

// What a player does once a day: every ill animal is cured, and an animal that
// may be rehabilitated gets a keeper when one is free.
void PlayTheDay(int& cures, int& rehabs) {
  std::vector<int32_t> ill, rehabable;
  for (const TAnimal* a : AnimalList->Items()) {
    if (a->properties.ill) ill.push_back(a->ID());
    if (a->properties.canRehab && !a->properties.rehabStarted) rehabable.push_back(a->ID());
  }
  for (int32_t id : ill)
    if (PlanCureAnimal(id).Done() && CureAnimal(id).Done()) ++cures;
  for (int32_t id : rehabable)
    if (PlanStartRehab(id).Done() && StartRehab(id).Done()) ++rehabs;
}

// The animals each cage started with, and the cells they stood on: the
// player buys back what a cage lost (deaths, releases) onto those cells.
struct TStock {
  int32_t cageID;
  int animalNum;
  int count;
  std::vector<std::pair<int, int>> cells;
};
std::vector<TStock> TakeStock() {
  std::vector<TStock> stock;
  for (const TAnimal* a : AnimalList->Items()) {
    const int32_t cage = a->properties.cageID;
    auto it = std::find_if(stock.begin(), stock.end(), [&](const TStock& s) { return s.cageID == cage; });
    if (it == stock.end()) it = stock.insert(stock.end(), TStock{cage, a->properties.animalNum, 0, {}});
    ++it->count;
    it->cells.emplace_back(a->properties.DestMapX, a->properties.DestMapY);
  }
  return stock;
}
// As a careful player, it buys only while the zoo keeps a reserve: buying
// back every loss at once spent the big zoo's money by day 87 and the zoo
// closed.
void Restock(const std::vector<TStock>& stock, int64_t reserve, int& bought) {
  for (const TStock& s : stock) {
    if (GameState.money < reserve) return;
    int have = 0;
    for (const TAnimal* a : AnimalList->Items())
      if (a->properties.cageID == s.cageID) ++have;
    for (size_t c = 0; have < s.count && c < s.cells.size(); ++c) {
      const auto [x, y] = s.cells[c];
      if (PlanBuyAnimal(s.animalNum, x, y).Done() && BuyAnimal(s.animalNum, x, y, 1 + bought % 2, "").Done()) {
        ++have;
        ++bought;
      }
    }
  }
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Soak, TheBigZooRunsDayAfterDayAndSavesStably) {
  const int days = SoakDays();
  if (days <= 0) GTEST_SKIP() << "set FAUNORA_SOAK_DAYS (bash scripts/soak.sh runs a year)";
  const char* scenarioEnv = std::getenv("FAUNORA_SOAK_SCENARIO");
  const std::string scenarioFile =
      scenarioEnv && *scenarioEnv ? scenarioEnv : (fs::path(FAUNORA_SOURCE_DIR) / "docs/examples/big-zoo.json").string();

  THeadlessContent content;
  std::string error;
  ASSERT_TRUE(content.Load(FAUNORA_DATA_DIR, 1024, 768, true, error)) << error;
  TZooLists lists;
  lists.Attach(ContentImages.get());
  TRunRecorder recorder;

  TNewGameSettings game;
  game.seed = 1;
  StartHeadlessGame(game);
  recorder.ledger.Begin();
  GiveWelcome();
  TScenario scenario;
  TToolError failure;
  ASSERT_TRUE(ReadScenarioFile(scenarioFile, scenario, failure)) << failure.message;
  ASSERT_TRUE(ApplyScenario(scenario, failure)) << failure.message;
  ASSERT_EQ(FirstBrokenInvariant(), "");

  const fs::path saved = fs::temp_directory_path() / ("faunora-soak-" + std::to_string(getpid()) + ".dat");
  const auto check = [&recorder] {
    if (std::string problem = FirstBrokenInvariant(); !problem.empty()) return problem;
    return recorder.ledger.Problem();
  };
  const std::vector<TStock> stock = TakeStock();
  const int64_t reserve = GameState.money / 2;
  int cures = 0, rehabs = 0, bought = 0;
  for (int day = 1; day <= days && GameInProgress; ++day) {
    const TRunResult run = RunZoo(24, 50, check);
    ASSERT_EQ(run.broken, "") << "day " << day;
    PlayTheDay(cures, rehabs);
    Restock(stock, reserve, bought);
    ASSERT_EQ(check(), "") << "after the player's day " << day;
    // The run's record is not needed and would only grow.
    recorder.events = nlohmann::json::array();
    recorder.days = nlohmann::json::array();
    std::printf("soak: day %d %s money %d animals %d keepers %d guests %d cures %d rehabilitations %d bought %d\n",
                day, FormatDate(GameState.gameTime).c_str(), static_cast<int>(GameState.money), AnimalList->Count(),
                KeeperList->Count(), GuestList->Count(), cures, rehabs, bought);
    std::fflush(stdout);

    if (day % 30 == 0) {
      ASSERT_TRUE(SaveGame(saved.string(), error)) << error;
      const std::vector<uint8_t> first = ReadBytes(saved);
      TSaveProblem problem;
      ASSERT_TRUE(LoadGame(saved.string(), problem)) << problem.Text();
      GameInProgress = true;
      ASSERT_EQ(FirstBrokenInvariant(), "") << "after the load of day " << day;
      ASSERT_TRUE(SaveGame(saved.string(), error)) << error;
      const size_t difference = FirstSaveDifference(first, ReadBytes(saved));
      EXPECT_EQ(difference, std::string::npos)
          << "the loaded zoo of day " << day << " saves another zoo: first difference at body byte " << difference;
      recorder.ledger.Begin();
    }
  }
  fs::remove(saved);
  EXPECT_TRUE(GameInProgress) << "the zoo closed";
}

}  // namespace
