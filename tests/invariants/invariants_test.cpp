// The zoo's invariants: a healthy zoo passes, and each kind of broken
// bookkeeping is named by the check; the money books balance through every
// way money moves and catch a change that nothing booked.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/datetime.h"
#include "core/helpers.h"
#include "core/week_stats.h"
#include "keepers/keeper_fixture.h"
#include "sim/economy.h"
#include "world/invariants.h"

namespace testzoo {
namespace {

// One healthy zoo for every case to break: cage 1, an animal that may be rehabilitated, meat, dung
// and a hired keeper.
class Invariants : public KeeperFixture {
 protected:
  void SetUp() override {
    KeeperFixture::SetUp();
    cage = MakeCage(1, 12, 12, 17, 17);
    ASSERT_NE(cage, nullptr);
    animal = Rehabable(14, 14);
    ASSERT_NE(animal, nullptr);
    food = Object(16, 16, kMeat);
    dung = Dung(15, 15);
    // Hire first puts down a resource centre when there is no room for a keeper.
    keeper = Hire();
    ASSERT_NE(keeper, nullptr);
    // A running rehabilitation, bound both ways.
    animal->properties.rehabStarted = 1;
    keeper->SpecProperties.rehabAnimalID = animal->ID();
  }

  TCage* cage = nullptr;
  TAnimal* animal = nullptr;
  TZooObject* food = nullptr;
  TZooObject* dung = nullptr;
  TKeeper* keeper = nullptr;
};

TEST_F(Invariants, AHealthyZooPasses) {
  // An empty string means every invariant holds.
  EXPECT_EQ(FirstBrokenInvariant(), "");
}

// What the healthy zoo holds, for the cases to break.
struct TZooParts {
  TAnimal* animal;
  TZooObject* food;
  TZooObject* dung;
  TKeeper* keeper;
};

struct TBreakCase {
  const char* name;
  std::function<void(const TZooParts&)> breakIt;
  // Matched as a substring of the message, not the whole message.
  const char* named;  // a piece of the message
};

// Each parameter runs on a fresh Invariants SetUp, so each case breaks exactly one thing in an
// otherwise healthy zoo.
class BrokenInvariant : public Invariants, public testing::WithParamInterface<TBreakCase> {};

TEST_P(BrokenInvariant, IsNamed) {
  // The cases live outside the fixture, so the fixture's members reach them through TZooParts.
  GetParam().breakIt({animal, food, dung, keeper});
  const std::string problem = FirstBrokenInvariant();
  EXPECT_NE(problem.find(GetParam().named), std::string::npos) << problem;
}

// Lets gtest print a case by its name.
void PrintTo(const TBreakCase& c, std::ostream* os) {
  *os << c.name;
}

// The last argument names each instance after its case, so case names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenInvariant,
    testing::Values(
        TBreakCase{"DungMissingFromItsList",
                   [](const TZooParts& z) { ZooObjectSubList(kObjTypeDung)->Remove(z.dung); },
                   "missing from the dung list"},
        TBreakCase{"FoodWithTheWrongType",
                   [](const TZooParts& z) { z.food->properties.objType = kObjTypeWater; },
                   "has object type 2 but is missing from the water list"},
        TBreakCase{"AnObjectOutOfTheIndex",
                   // The cell left the cage without the index hearing of it.
                   [](const TZooParts&) { ZooMap[16][16].properties.cageID = -1; },
                   "is indexed under cage 1 but stands in cage -1"},
        TBreakCase{"ACellLinksAGoneObject",
                   [](const TZooParts& z) {
                     // The pointer is kept before removal so the cell can be made to link an
                     // object the zoo no longer holds.
                     TZooObject* stale = z.food;
                     RemoveZooObject(z.food);
                     ZooMap[16][16].ZooObject = stale;
                   },
                   "cell (16, 16) links a zoo object that is not in the zoo"},
        TBreakCase{"AnAnchorLinkOnTheWrongCell",
                   [](const TZooParts& z) { ZooMap[13][13].ZooObject = z.food; },
                   "which is anchored elsewhere"},
        TBreakCase{"ACellOfACageThatIsGone",
                   [](const TZooParts&) { ZooMap[3][3].properties.cageID = 9; },
                   "cell (3, 3) belongs to cage 9, which does not exist"},
        TBreakCase{"AKeeperBoundToAGoneAnimal",
                   [](const TZooParts& z) { z.keeper->SpecProperties.rehabAnimalID = 4711; },
                   "rehabilitates animal 4711, which is not in the zoo"},
        TBreakCase{"AnAnimalRehabilitatedByNobody",
                   [](const TZooParts& z) { z.keeper->SpecProperties.rehabAnimalID = -1; },
                   "is being rehabilitated by 0 keepers"},
        TBreakCase{"AKeeperBoundToAnAnimalWhoseRehabilitationStopped",
                   [](const TZooParts& z) { z.animal->properties.rehabStarted = 0; },
                   "whose rehabilitation does not run"},
        TBreakCase{"AKeeperOnACellWithoutItsWork",
                   [](const TZooParts& z) {
                     // Cell (13, 13) holds neither the dung at (15, 15) nor the meat at (16, 16).
                     z.keeper->SpecProperties.actualCageID = 1;
                     z.keeper->properties.DestMapX = 13;
                     z.keeper->properties.DestMapY = 13;
                   },
                   "works on cell (13, 13) of cage 1, where its work is gone"},
        TBreakCase{"AnAnimalAtNoNumber",
                   [](const TZooParts& z) { z.animal->X = std::numeric_limits<float>::quiet_NaN(); },
                   "stands off the map"},
        TBreakCase{"AKeeperFarOffTheMap",
                   [](const TZooParts& z) { z.keeper->Y = 1.0e7f; },
                   "stands off the map"},
        TBreakCase{"TwoAnimalsWithOneID",
                   [](const TZooParts& z) {
                     // PutAnimal returns a list index; the new animal then takes the first
                     // animal's ID.
                     AnimalList->GetItem(AnimalList->PutAnimal(13, 13, kLion, 2, false, "Twin"))->properties.ID = z.animal->ID();
                   },
                   "is used twice"},
        TBreakCase{"AnIDAboveItsCounter",
                   [](const TZooParts&) { GameState.lastPeopleID = 0; },
                   "above the last people ID"},
        TBreakCase{"AnAnimalInACageThatIsGone",
                   [](const TZooParts& z) { z.animal->properties.cageID = 8; },
                   "lives in cage 8, which does not exist"}),
    [](const testing::TestParamInfo<TBreakCase>& i) { return i.param.name; });

// --- The money books --------------------------------------------------------------------------

class Ledger : public Invariants {
 protected:
  // WeekStats keeps one record per weekday, indexed by the day of the current game time.
  TWeekStatsRecord& Today() { return WeekStats[DayOfTheWeek(GameState.gameTime)]; }
};

TEST_F(Ledger, EveryWayMoneyMovesIsBooked) {
  GameState.money = 1000;
  // Booked before Begin, these are left out of the totals: income is 50, not 57.
  Today().expenses[ekFood] = 40;  // booked before the books opened
  Today().incomeVendorPoints = 7;
  TMoneyLedger ledger;
  ledger.Begin();
  EXPECT_TRUE(Spend(300, ekFood));
  BookIncome(ikVendorPoints, 50);
  Refund(100, ekFood);
  AddUnbookedMoney(25);
  SetMoneyUnbooked(2000);
  EXPECT_EQ(ledger.Problem(), "");
  const TMoneyLedger::TTotals t = ledger.Totals();
  EXPECT_EQ(t.start, 1000);
  EXPECT_EQ(t.income, 50);
  EXPECT_EQ(t.expenses, 200);
  // After the booked moves the money is 1000 - 300 + 50 + 100 + 25 = 875. Setting it to 2000 adds
  // 1125 unbooked, plus the 25, for 1150. Expenses are 300 - 100 = 200, so 1000 + 50 - 200 + 1150
  // = 2000.
  EXPECT_EQ(t.unbooked, 2000 - (1000 - 300 + 50 + 100 + 25) + 25);
  EXPECT_EQ(t.Expected(), 2000);
}

TEST_F(Ledger, CompletedDaysAddUpAndTheFirstCountsOnlyWhatCameAfterTheStart) {
  GameState.money = 1000;
  Today().incomeAnimalPoints = 500;  // earned before the run
  TMoneyLedger ledger;
  ledger.Begin();
  BookIncome(ikAnimalPoints, 30);
  // The day closes holding only the 30 booked after Begin; the 500 from before the run stays out.
  ledger.DayCompleted(Today());  // the day the run started in
  // The next day: a fresh record.
  GameState.gameTime = IncDay(GameState.gameTime, 1);
  // The new day's record starts blank, so anything found in it was booked in this run.
  Today() = TWeekStatsRecord{};
  EXPECT_TRUE(Spend(10, ekKeepers));
  EXPECT_EQ(ledger.Problem(), "");
  EXPECT_EQ(ledger.Totals().income, 30);
  EXPECT_EQ(ledger.Totals().expenses, 10);
}

TEST_F(Ledger, MoneyThatNothingBookedIsCaught) {
  GameState.money = 1000;
  TMoneyLedger ledger;
  ledger.Begin();
  // The money changes with nothing booked, so the books stay at 1000.
  GameState.money += 5;
  EXPECT_NE(ledger.Problem().find("the money is 1005 but the books say 1000"), std::string::npos)
      << ledger.Problem();
}

}  // namespace
}  // namespace testzoo
