// Keepers at work on the real content: the new zoo's grounds enlarged, 40
// cages of 10 x 10 cells with 30 dung each and a food place, resource centres
// and 40 keepers hired through the player's actions. Measured per process
// step: the keepers' work and the cages' requests (ProcessKeeperJobs and
// ProcessCageNeeds) with every keeper busy in a dirty cage; with every keeper
// idle and every cage asking for food it has no place for; and a keeper
// finishing a job and taking the next one in a cage full of dung.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "shell/render_scene.h"
#include "sim/cage.h"
#include "sim/keeper.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"
#include "world/zoo_clock.h"

namespace {

constexpr int kCages = 40;
constexpr int kKeepers = 40;
constexpr int kDungPerCage = 30;

int Find(const std::string& name) {
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i)
    if (ZooObjectDefs[static_cast<size_t>(i)].Name == name) return i;
  return -1;
}

int FirstOf(const std::string& category) {
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i)
    if (ZooObjectDefs[static_cast<size_t>(i)].Category == category) return i;
  return -1;
}

struct KeeperZoo {
  THeadlessZoo zoo;
  std::string error;
  bool ok = false;

  KeeperZoo() {
    THeadlessZooOptions o;
    o.dataDir = ChooseDataDir(FAUNORA_DATA_DIR);
    o.seed = 3;
    if (!zoo.Open(o, error)) return;
    GameState.freePlay = 1;
    GameState.money = 2'000'000'000;
    GameState.running = 1;
    if (!BuildCage(TCellRect{15, 60, 135, 135}, "zoo", MainFenceNum, "").Done()) {
      error = "the zoo grounds could not be enlarged";
      return;
    }
    const int fence = Find("Wire Mesh Fence"), hay = Find("Hay"), dung = FirstOf("Dump");
    const int centre = Find("Large Resource Centre");
    if (fence < 0 || hay < 0 || dung < 0 || centre < 0) {
      error = "content without the wire fence, hay, dung or the large resource centre";
      return;
    }
    for (int n = 0; n < kCages; ++n) {
      const int x1 = 16 + (n % 10) * 12, y1 = 62 + (n / 10) * 12;
      GameState.lastCageID = n;
      if (!BuildCage(TCellRect{x1, y1, x1 + 9, y1 + 9}, "Africa", fence, "").Done()) {
        error = "cage " + std::to_string(n) + " could not be built";
        return;
      }
      PlaceZooObject(hay, x1 + 5, y1 + 5, 0);
      for (int i = 0; i < kDungPerCage; ++i) {
        const int x = x1 + 1 + i % 8, y = y1 + 1 + i / 8;
        TZooObject* none = nullptr;
        TZooObject* d = ZooObjectList->GetItem(ZooObjectList->PutZooObject(
            TileCentreWorldX(x, y) - ViewX, TileCentreWorldY(x, y) - ViewY, none, dung, 0, true, false));
        if (d) SetZooObjectType(d, kObjTypeDung);
      }
      TCage* cage = CageList->Find(n + 1);
      cage->CalculateDirtyPercent();
      cage->properties.nextCleanPercent = 100;  // clean at any dirt
    }
    for (int i = 0; KeeperCapacity() < kKeepers; ++i)
      if (!PlaceZooObject(centre, 20 + 4 * i, 112, 0).Done()) {
        error = "no room for the resource centres";
        return;
      }
    for (int i = 0; i < kKeepers; ++i) {
      TKeeperCandidate candidate;
      if (!PlanHireKeeper(candidate).Done() || !HireKeeper(candidate).Done()) {
        error = "keeper " + std::to_string(i) + " could not be hired";
        return;
      }
    }
    ok = true;
  }
};

KeeperZoo* Zoo(benchmark::State& state) {
  static std::unique_ptr<KeeperZoo> zoo;
  if (!zoo) zoo = std::make_unique<KeeperZoo>();
  if (!zoo->ok) {
    state.SkipWithError(("no keeper zoo: " + zoo->error).c_str());
    return nullptr;
  }
  return zoo.get();
}

void BudgetShare(benchmark::State& state) {
  state.counters["keepers"] = KeeperCount();
  state.counters["dung"] = DungList->Count();
  state.counters["budgetShare%"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 645e-6 / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every keeper busy in a dirty cage, every cage still asking.
void BM_KeepersBusy(benchmark::State& state) {
  if (!Zoo(state)) return;
  // The first steps send every keeper to work (one a cage and step).
  for (int i = 0; i < 4 && AnyIdleKeeper(); ++i) {
    for (int n = 1; n <= kCages; ++n) AssignKeeperJob(n, kJobClean, -1, true);
  }
  if (AnyIdleKeeper()) {
    state.SkipWithError("a keeper found no work");
    return;
  }
  for (auto _ : state) {
    // Never far enough on for a job to end.
    GameState.gameTime = IncMilliSecond(GameState.gameTime, 1);
    ProcessKeeperJobs();
    CageList->ProcessCageNeeds();
  }
  BudgetShare(state);
}
BENCHMARK(BM_KeepersBusy)->Unit(benchmark::kMicrosecond);

// Every keeper idle, every cage asking for food it has no unfilled place for.
void BM_KeepersIdleNoWork(benchmark::State& state) {
  if (!Zoo(state)) return;
  for (TKeeper* k : std::vector<TKeeper*>(KeeperList->Items())) {
    k->SpecProperties.actualCageID = -1;
    k->Visible = false;
  }
  for (int n = 1; n <= kCages; ++n) {
    TCage* cage = CageList->Find(n);
    cage->properties.dirtyPercent = 0;
    cage->properties.foodPercent = 0;
    for (TZooObject* o : ZooObjectList->InCage(n))
      if (o->properties.objType == kObjTypeCageFood) o->SetFoodAmount(o->FoodAmountMax());
  }
  for (auto _ : state) {
    ProcessKeeperJobs();
    CageList->ProcessCageNeeds();
  }
  BudgetShare(state);
}
BENCHMARK(BM_KeepersIdleNoWork)->Unit(benchmark::kMicrosecond);

// A job ends: the dung goes, and the keeper takes the next of the cage's dung.
void BM_JobDoneAndNext(benchmark::State& state) {
  if (!Zoo(state)) return;
  TKeeper* k = KeeperList->GetItem(0);
  int cage = 1;
  for (auto _ : state) {
    state.PauseTiming();
    if (!k->Visible) {
      // The cage is clean: on to the next one.
      cage = cage % kCages + 1;
      if (!AssignKeeperJob(cage, kJobClean, 0, true)) {
        state.SkipWithError("no dung left");
        break;
      }
    }
    k->SpecProperties.readyPercent = 100;
    state.ResumeTiming();
    ProcessKeeperJobs();
  }
  BudgetShare(state);
}
BENCHMARK(BM_JobDoneAndNext)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
