// The soak: the big example zoo runs game day after game day at speed 50,
// checked after every day close (the zoo's invariants and the books), with a
// player who keeps the research stations busy (health first, then breeding),
// cures the ill animals, sends a cage's surplus to rehabilitation and buys
// back the animals a cage lost, so the zoo stays full all year;
// every 30 days it is saved and loaded, and the load must save the same zoo
// again (all but the ground patterns, which a load draws anew). It runs only when asked (scripts/soak.sh, or
// FAUNORA_SOAK_DAYS=N): a whole year takes hours.
//   FAUNORA_SOAK_DAYS      game days to run (unset or 0: skipped)
//   FAUNORA_SOAK_SCENARIO  the zoo (default docs/examples/big-zoo.json)
//   FAUNORA_SOAK_CHECKPOINT  a save file: the zoo of every 30th day that passed
//                          its check is kept there, and a run that finds one
//                          goes on from its day (read from its clock), so a
//                          year can be run in several sittings
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../common/save_compare.h"
#include "core/animal_lock.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "shell/headless.h"
#include "shell/resources.h"
#include "sim/animal.h"
#include "sim/guest.h"
#include "sim/keeper.h"
#include "sim/zoo_object.h"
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

// The player keeps every free research station busy: the health of the
// species of its continent first (an animal at level 0 falls ill at about
// every other birthday), then their breeding. A project nobody runs yet comes
// before joining one that runs.
void Research(int& started) {
  // Starts one project of the type on the station: one nobody runs yet, else
  // one that runs.
  const auto startOne = [&started](const TZooObject& station, const std::string& continent, int type) {
    for (bool joining : {false, true})
      for (const TAnimalData& species : AnimalDefs) {
        if (species.Continent != continent) continue;
        const int lock = FindAnimalLock(species.speciesName);
        const bool running = lock >= 0 && AnimalLocks[static_cast<size_t>(lock)].nextUnlock[type] > 0;
        if (running != joining) continue;
        const int32_t id = station.properties.ID;
        if (PlanResearch(id, species.ID, type).Done() && StartResearch(id, species.ID, type).Done()) {
          ++started;
          return true;
        }
      }
    return false;
  };
  for (const TZooObject* o : ZooObjectList->Items()) {
    const TZooObjectData& def = ZooObjectDefs[static_cast<size_t>(o->properties.ZooObjectNum)];
    if (def.ObjectType != otResearchBuilding || o->properties.researchAnimalID != -1) continue;
    if (!startOne(*o, def.Continent, kResearchHealth)) startOne(*o, def.Continent, kResearchBreeding);
  }
}

// The animals each cage started with, and the cells they stood on: the
// player buys back what a cage lost onto those cells and sends what it has
// beyond them to rehabilitation.
struct TStock {
  int32_t cageID;
  int animalNum;
  int count;
  std::vector<std::pair<int, int>> cells;
};

int AnimalsIn(int32_t cageID) {
  int have = 0;
  for (const TAnimal* a : AnimalList->Items())
    if (a->properties.cageID == cageID) ++have;
  return have;
}

// What a player does every few hours:
// - every ill or weak animal is cured (two deaths by illness close the zoo);
// - an animal that may be rehabilitated gets a keeper while its cage has more
//   animals than it started with, but only a quarter of the keepers are ever
//   bound at once: a rehabilitating keeper neither cleans nor feeds, and a
//   dirty cage makes its animals ill;
// - a cage a quarter above its starting count sells its youngest surplus.
void Care(const std::vector<TStock>& stock, int& cures, int& rehabs, int& sold) {
  std::vector<int32_t> weak, rehabable;
  for (const TAnimal* a : AnimalList->Items()) {
    if (a->properties.ill || a->properties.health < 60) weak.push_back(a->ID());
    if (a->properties.canRehab && !a->properties.rehabStarted) rehabable.push_back(a->ID());
  }
  for (int32_t id : weak)
    if (PlanCureAnimal(id).Done() && CureAnimal(id).Done()) ++cures;
  int bound = 0;
  for (const TKeeper* k : KeeperList->Items()) bound += k->SpecProperties.rehabAnimalID >= 0 ? 1 : 0;
  const auto staying = [](int32_t cage) {
    std::vector<const TAnimal*> animals;
    for (const TAnimal* a : AnimalList->Items())
      if (a->properties.cageID == cage && !a->properties.rehabStarted) animals.push_back(a);
    return animals;
  };
  for (int32_t id : rehabable) {
    if (bound >= KeeperList->Count() / 4) break;
    const TAnimal* animal = AnimalList->Find(id);
    if (!animal) continue;
    const int32_t cage = animal->properties.cageID;
    auto s = std::find_if(stock.begin(), stock.end(), [&](const TStock& e) { return e.cageID == cage; });
    if (s == stock.end() || static_cast<int>(staying(cage).size()) <= s->count) continue;
    if (PlanStartRehab(id).Done() && StartRehab(id).Done()) {
      ++rehabs;
      ++bound;
    }
  }
  for (const TStock& s : stock) {
    std::vector<const TAnimal*> animals = staying(s.cageID);
    const size_t limit = static_cast<size_t>(s.count + (s.count + 3) / 4);
    if (animals.size() <= limit) continue;
    std::stable_sort(animals.begin(), animals.end(),
                     [](const TAnimal* x, const TAnimal* y) { return x->properties.age < y->properties.age; });
    std::vector<int32_t> surplus;
    for (size_t i = 0; i < animals.size() - limit; ++i) surplus.push_back(animals[i]->ID());
    for (int32_t id : surplus)
      if (PlanSellAnimal(id).Done() && SellAnimal(id).Done()) ++sold;
  }
}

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
    int have = AnimalsIn(s.cageID);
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
  int cures = 0, rehabs = 0, sold = 0, bought = 0, projects = 0;

  const char* checkpointEnv = std::getenv("FAUNORA_SOAK_CHECKPOINT");
  const fs::path checkpoint = checkpointEnv ? checkpointEnv : "";
  const TDateTime start = GameState.gameTime;
  int first = 1;
  if (!checkpoint.empty() && fs::exists(checkpoint)) {
    TSaveProblem problem;
    ASSERT_TRUE(LoadGame(checkpoint.string(), problem)) << problem.Text();
    GameInProgress = true;
    const int done = static_cast<int>(std::lround(GameState.gameTime - start));
    ASSERT_EQ(FirstBrokenInvariant(), "") << "the checkpoint of day " << done;
    recorder.ledger.Begin();
    first = done + 1;
    std::printf("soak: going on from the checkpoint of day %d\n", done);
  }
  Research(projects);
  for (int day = first; day <= days && GameInProgress; ++day) {
    // The player looks in every six hours.
    for (int quarter = 0; quarter < 4 && GameInProgress; ++quarter) {
      const TRunResult run = RunZoo(6, 50, check);
      ASSERT_EQ(run.broken, "") << "day " << day;
      Research(projects);
      Care(stock, cures, rehabs, sold);
      Restock(stock, reserve, bought);
      ASSERT_EQ(check(), "") << "after the player's turn on day " << day;
    }
    int hunger = 0, illness = 0, age = 0;
    for (const nlohmann::json& e : recorder.events) {
      if (e["type"] != "animalDied") continue;
      hunger += e["cause"] == "hunger";
      illness += e["cause"] == "illness";
      age += e["cause"] == "age";
    }
    // The run's record is not needed and would only grow.
    recorder.events = nlohmann::json::array();
    recorder.days = nlohmann::json::array();
    int cubs = 0;
    for (const TAnimal* a : AnimalList->Items()) cubs += a->properties.cub ? 1 : 0;
    std::printf(
        "soak: day %d %s money %d animals %d cubs %d keepers %d guests %d research %d cures %d rehabilitations %d "
        "sold %d bought %d died today: age %d illness %d hunger %d\n",
        day, FormatDate(GameState.gameTime).c_str(), static_cast<int>(GameState.money), AnimalList->Count(), cubs,
        KeeperList->Count(), GuestList->Count(), projects, cures, rehabs, sold, bought, age, illness, hunger);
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
      ASSERT_EQ(difference, std::string::npos)
          << "the loaded zoo of day " << day << " saves another zoo: first difference at body byte " << difference;
      recorder.ledger.Begin();
      if (!checkpoint.empty()) {
        // Replaced whole: a run stopped half-way through leaves the last good one.
        const fs::path part = checkpoint.string() + ".part";
        fs::copy_file(saved, part, fs::copy_options::overwrite_existing);
        fs::rename(part, checkpoint);
      }
    }
  }
  fs::remove(saved);
  EXPECT_TRUE(GameInProgress) << "the zoo closed";
}

}  // namespace
