// Guests: arriving in opening hours at a gate, going home at night, vendors
// by need, scenery, watching animals and the points it earns, boredom, the
// leaving payment and where it is booked, the stream and the object index.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/definitions.h"
#include "core/globals.h"
#include "guest_fixture.h"
#include "sim/economy.h"
#include "sim/effects.h"

namespace testzoo {
namespace {

// At(12) runs after the fixture's own set-up, so every GuestTest starts at noon, inside opening
// hours; the parameterised suites derive from GuestFixture directly and set their clock
// themselves.
class GuestTest : public GuestFixture {
 protected:
  void SetUp() override {
    GuestFixture::SetUp();
    At(12);
  }
  // A cage of lions up to y = 16 and a path along y = 17 beside it.
  TAnimal* LionBesidePath(int morale, bool cub = false) {
    // The cage covers cells 12..16 on both axes and the path row is y = 17, so the lion at (14,
    // 15) stands two rows from any guest on the path.
    MakeCage(1, 12, 12, 16, 16);
    Row(10, 20, 17);
    TAnimal* a = Put(14, 15, kLion, 1, cub);
    a->properties.morale = static_cast<uint8_t>(morale);
    return a;
  }
};

// --- Arrival and the night ------------------------------------------------------------------

struct ArrivalCase {
  const char* name;
  int hour, minute;
  // Animals are placed three to a row from (13, 13), so up to nine fit inside the 12..16 cage.
  int animals;
  int guestsBefore;
  int expected;  // guests after one process step
};

class ArrivalTest : public GuestFixture, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, ComesInOnlyInOpeningHoursWhenWanted) {
  const ArrivalCase& c = GetParam();
  MakeCage(1, 12, 12, 16, 16);
  // With 1 animal it stands at (13, 13); with 2 the second goes to (14, 13).
  for (int i = 0; i < c.animals; ++i) Put(13 + i % 3, 13 + i / 3);
  Gate(10, 20);
  Row(11, 15, 20);
  // Guests already present stand on the path row y = 20 and count toward the wanted number.
  for (int i = 0; i < c.guestsBefore; ++i) PlaceGuest(13, 20);
  At(c.hour, c.minute);
  // Zeroing the spawn timer makes it due at once, so only the hour and the wanted count decide
  // whether someone comes in.
  NextGuestSpawn = 0;
  ProcessStep();
  EXPECT_EQ(GuestCount(), c.expected);
  // Only when a guest arrived is the last list entry the newcomer; the gate is at x = 10 and the
  // path begins at x = 11.
  if (c.expected > c.guestsBefore) {
    const TGuest* g = GuestList->GetItem(GuestCount() - 1);
    EXPECT_EQ(g->properties.PrevMapX, 10) << "it comes from the gate";
    EXPECT_EQ(g->properties.DestMapX, 11) << "onto the pathway beside it";
    // Only "later than now" is checked, not the 60..119 s range the message gives.
    EXPECT_GT(NextGuestSpawn, GameState.gameTime) << "the next one is 60..119 s away";
  }
}

// Hours: 07:00 and 18:59 admit, 19:00 and 06:30 do not. Counts: one animal wants four but five is
// the floor, so four present gives five; two animals want eight.
INSTANTIATE_TEST_SUITE_P(
    Rule, ArrivalTest,
    ::testing::Values(ArrivalCase{"Noon", 12, 0, 1, 0, 1}, ArrivalCase{"Opening", 7, 0, 1, 0, 1},
                      ArrivalCase{"LastHour", 18, 59, 1, 0, 1}, ArrivalCase{"Evening", 19, 0, 1, 0, 0},
                      ArrivalCase{"Morning", 6, 30, 1, 0, 0},
                      // No animals: nobody is wanted.
                      ArrivalCase{"NoAnimals", 12, 0, 0, 0, 0},
                      // One animal: four wanted, five while it is the minimum.
                      ArrivalCase{"MinimumNotReached", 12, 0, 1, 4, 5},
                      ArrivalCase{"MinimumReached", 12, 0, 1, 5, 5},
                      // Two animals want eight.
                      ArrivalCase{"WantedNotReached", 12, 0, 2, 7, 8},
                      ArrivalCase{"WantedReached", 12, 0, 2, 8, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuestTest, NobodyComesInWithoutAGateOrAPathAtIt) {
  MakeCage(1, 12, 12, 16, 16);
  Put(14, 14);
  EXPECT_EQ(SpawnGuest(), nullptr) << "no gate";
  Gate(10, 20);
  // The count is taken here so the one effect added by the failed spawn can be checked exactly.
  const int effects = EffectList->Count();
  EXPECT_EQ(SpawnGuest(), nullptr) << "no path beside the gate";
  EXPECT_EQ(EffectList->Count(), effects + 1) << "the no-way-in effect at the gate";
  Row(11, 12, 20);
  // With both test types set to keepers no guest type is left to choose from.
  PeopleDefs[kWalkerType].CharType = ctKeeper;
  PeopleDefs[kWideType].CharType = ctKeeper;
  EXPECT_EQ(SpawnGuest(), nullptr) << "no guest type";
  // Restoring only kWideType makes it the sole candidate, so the spawned type is known.
  PeopleDefs[kWideType].CharType = ctGuest;
  TGuest* g = SpawnGuest();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->properties.peopleNum, kWideType) << "the only guest type comes";
}

TEST_F(GuestTest, EveryGuestTypeComes) {
  Gate(10, 20);
  Row(11, 12, 20);
  std::set<int> types;
  // Fifty random spawns give every type many chances to appear; the set must include the type at
  // the end of the list.
  for (int i = 0; i < 50; ++i) types.insert(SpawnGuest()->properties.peopleNum);
  EXPECT_EQ(types, (std::set<int>{kWalkerType, kWideType})) << "the last type of the list too";
}

TEST_F(GuestTest, ANewGuestsNeedsAndTimers) {
  Row(10, 12, 17);
  for (int i = 0; i < 20; ++i) {
    // Twenty guests sample the random starting values, so each bound below is checked twenty
    // times.
    const TGuest* g = PlaceGuest(11, 17);
    const TGuestProperties& s = g->SpecProperties;
    // The needs are uint8_t; widening with int{} makes failures print numbers instead of
    // characters.
    for (int need : {int{s.food}, int{s.water}, int{s.gift}, int{s.toilet}}) {
      EXPECT_GE(need, 80);
      EXPECT_LE(need, 99);
    }
    EXPECT_EQ(s.excitement, 100);
    EXPECT_EQ(s.nextExcitementDecrease, 50) << "half the fixed part, no random part";
    EXPECT_GE(s.nextToiletDecrease, 300) << "three times the fixed part";
    EXPECT_LT(s.nextToiletDecrease, 400);
    EXPECT_GE(s.nextFoodDecrease, 100);
    EXPECT_LT(s.nextFoodDecrease, 200);
    EXPECT_EQ(s.LastRoadX, -1);
  }
}

TEST_F(GuestTest, TheNightSendsEveryoneHomeAndTheyPayBeforeTheDayCloses) {
  TAnimal* lion = LionBesidePath(80);
  // Three guests, each with 100 animal points and the one lion seen, so each pays
  // LeavingPayment(0, 1, 1, 1, 100).
  std::vector<TGuest*> guests = {PlaceGuest(12, 17), PlaceGuest(14, 17), PlaceGuest(18, 17)};
  for (TGuest* g : guests) {
    g->SpecProperties.animalPoints = 100;
    g->sawAnimals = {lion->ID()};
    g->sawSpecies = {kLion};
  }
  SelectedGuest = guests[1];
  // Sets the statistics day to the current weekday so the leaving and the day close book into the
  // record Today() returns.
  GameState.statsDay = static_cast<uint16_t>(DayOfTheWeek(GameState.gameTime));
  const int32_t money = GameState.money;
  // 100 ms before 20:00, so a single ProcessStep crosses into the night.
  GameState.gameTime = static_cast<TDateTime>(DateOf(GameState.gameTime)) + EncodeTime(19, 59, 59, 900);
  // Marks the last day close just before now, so the step that crosses 20:00 closes the day once,
  // as dayCloses == 1 checks.
  GameState.lastDayClose = GameState.gameTime - 1;
  ProcessStep();  // 20:00: the night
  EXPECT_EQ(GuestCount(), 0);
  EXPECT_EQ(SelectedGuest, nullptr);
  EXPECT_EQ(notices.guestsGone.size(), 3u);
  EXPECT_EQ(Today().visitorsCount, 3);
  const int64_t each = LeavingPayment(0, 1, 1, 1, 100);
  EXPECT_GT(each, 0);
  EXPECT_EQ(Today().incomeBonusPoints, 3 * each);
  EXPECT_EQ(notices.dayCloses, 1);
  // Only "at least" is checked, which leaves room for any other income the day close books.
  EXPECT_GE(GameState.money - money, 3 * each) << "the payments are in the day closed";
  // The sprites are freed later and pay nothing more.
  SpriteEngine->Dead();
  EXPECT_EQ(Today().incomeBonusPoints, 3 * each);
}

// --- Payment ------------------------------------------------------------------------------------

TEST_F(GuestTest, TheLeavingPaymentAndItsStatistics) {
  TAnimal* lion = LionBesidePath(80);
  // A second animal of another species means the guest has seen one of two animals and one of two
  // species, the 50 percent figures below.
  TAnimal* other = Put(13, 13, kEmu);
  // Refreshes the species counts after the animals were placed by hand.
  AnimalList->CalculateSpeciesCount();
  TGuest* g = PlaceGuest(12, 17);
  TGuestProperties& s = g->SpecProperties;
  s.animalPoints = 400;
  s.roadCount = 10;
  s.roadPoints = 40;  // 4 a cell
  s.seeCount = 2;
  s.seePoints = 16;  // s = 24
  g->sawAnimals = {lion->ID()};
  g->sawSpecies = {kLion};
  EXPECT_EQ(g->CalculateBonusPrettyZoo(), 7) << "(4 + 24) / 4";
  // ceil(0.0025 x (7 x 0.5 + 1 x 5 + 0.2 x 50) x 400) = ceil(18.5) = 19
  EXPECT_EQ(LeavingPayment(7, 1, 1, 2, 400), 19);
  const int32_t money = GameState.money;
  RemoveGuest(g);
  // The payment is booked by RemoveGuest itself.
  EXPECT_EQ(GameState.money, money + 19) << "paid at once, not when the sprite is freed";
  EXPECT_EQ(Today().incomeBonusPoints, 19);
  EXPECT_EQ(Today().visitorsCount, 1);
  // The decorations figure is the pretty-zoo bonus, 7.
  EXPECT_EQ(Today().visitorsDecorations, 7);
  EXPECT_EQ(Today().visitorsAnimalsSaw, 50);
  EXPECT_EQ(Today().visitorsSpeciesSaw, 50);
  (void)other;
}

TEST_F(GuestTest, PaymentEdgeCases) {
  EXPECT_EQ(LeavingPayment(100, 3, 3, 0, 1000), 0) << "no animals, no payment";
  EXPECT_EQ(LeavingPayment(50, 1, 1, 1, 0), 0) << "no points, no payment";
  EXPECT_EQ(LeavingPayment(0, 0, 0, 5, 1), 0) << "nothing seen";
  // 0.0025 x (1 x 5) x 1 is a small fraction, and rounding up turns it into one coin.
  EXPECT_EQ(LeavingPayment(0, 1, 0, 5, 1), 1) << "any part of a coin is a coin";
}

TEST_F(GuestTest, AnAnimalThatDiedNoLongerCountsAsSeen) {
  TAnimal* lion = LionBesidePath(80);
  TAnimal* second = Put(13, 13);
  TGuest* g = PlaceGuest(12, 17);
  g->sawAnimals = {lion->ID(), second->ID()};
  EXPECT_EQ(g->SeenAnimalCount(), 2);
  RemoveAnimal(lion);
  SpriteEngine->Dead();  // the animal is freed: the guest holds only its ID
  EXPECT_EQ(g->SeenAnimalCount(), 1);
  RemoveGuest(g);
  // After the lion is freed only the second animal exists and the guest saw it: one of one, 100
  // percent.
  EXPECT_EQ(Today().visitorsAnimalsSaw, 100) << "the one left was seen";
}

// --- Needs and vendors ----------------------------------------------------------------------

struct VendorCase {
  const char* name;
  int object;
  int food, water, gift, toilet;     // needs before
  int eFood, eWater, eGift, eToilet;  // needs after
  int customers;                      // sales booked over the four groups
  uint8_t anim;                       // the animation it shows then
};

class VendorTest : public GuestFixture, public ::testing::WithParamInterface<VendorCase> {};

TEST_P(VendorTest, BuysWhatItNeeds) {
  const VendorCase& c = GetParam();
  At(12);
  Row(10, 20, 17);
  // The vendor stands two rows below the path row 17, the edge of a vendor's range of 2.
  TZooObject* vendor = Anchor(15, 19, c.object);
  TZooObject* hay = Anchor(14, 16, kHay);  // cage food beside the path is not for guests
  (void)hay;
  // The guest has a previous path cell at (14, 17), which is the cell counted in roadCount after
  // the move.
  TGuest* g = GuestAt(15, 17, 14, 17);
  // NoneDue keeps the timed checks from running; tests then zero a single last-check field to make
  // just that one due.
  NoneDue(g);
  TGuestProperties& s = g->SpecProperties;
  s.food = static_cast<uint8_t>(c.food);
  s.water = static_cast<uint8_t>(c.water);
  s.gift = static_cast<uint8_t>(c.gift);
  s.toilet = static_cast<uint8_t>(c.toilet);
  g->DoMove(1.0f);
  EXPECT_EQ(s.food, c.eFood);
  EXPECT_EQ(s.water, c.eWater);
  EXPECT_EQ(s.gift, c.eGift);
  EXPECT_EQ(s.toilet, c.eToilet);
  // Total need points gained over the four needs, zero when nothing was bought.
  const int bought = (c.eFood - c.food) + (c.eWater - c.water) + (c.eGift - c.gift) + (c.eToilet - c.toilet);
  // Normal difficulty: 0.75 a need point.
  const int32_t paid = static_cast<int32_t>(std::nearbyint(0.75 * (c.eFood - c.food))) +
                       static_cast<int32_t>(std::nearbyint(0.75 * (c.eWater - c.water))) +
                       static_cast<int32_t>(std::nearbyint(0.75 * (c.eGift - c.gift))) +
                       static_cast<int32_t>(std::nearbyint(0.75 * (c.eToilet - c.toilet)));
  // Example: food 50 -> 62 is 12 points, 9 paid; water 30 -> 40 is 7.5, rounded to 8; the centre's
  // four +20s pay 15 each, 60.
  EXPECT_EQ(s.suplierPoints, paid);
  EXPECT_EQ(vendor->properties.collectedPoints, paid) << "the vendor keeps the money until collected";
  const TWeekStatsRecord& t = Today();
  EXPECT_EQ(t.visitorsVendor, paid);
  EXPECT_EQ(t.vendorFood.customers + t.vendorWater.customers + t.vendorGift.customers + t.vendorToilet.customers,
            c.customers);
  EXPECT_EQ(t.vendorFood.points + t.vendorWater.points + t.vendorGift.points + t.vendorToilet.points, paid);
  // The starting money stays untouched; sales wait in the vendor's collectedPoints.
  EXPECT_EQ(GameState.money, 100000) << "nothing is paid in before collecting";
  if (bought > 0) {
    // The animation is checked only after a purchase; the other cases expect walking.
    EXPECT_EQ(g->properties.AnimCur, c.anim);
  }
  EXPECT_EQ(s.roadCount, 1) << "the path cell it left counts";
  EXPECT_EQ(s.roadPoints, 2);
}

// A snack serves food only at 80 or less, adding 12; at 81 the guest walks by even with other
// needs at 50. The centre adds 20 to every need at 80 or below and caps at 100, so 80 -> 100 while
// needs at 90 stay.
INSTANTIATE_TEST_SUITE_P(
    Needs, VendorTest,
    ::testing::Values(VendorCase{"HungryBuysFood", kSnack, 50, 90, 90, 90, 62, 90, 90, 90, 1, kPeopleEat},
                      VendorCase{"AtEightyStillBuys", kSnack, 80, 90, 90, 90, 92, 90, 90, 90, 1, kPeopleEat},
                      VendorCase{"AboveEightyWalksBy", kSnack, 81, 50, 50, 50, 81, 50, 50, 50, 0, kPeopleWalk},
                      VendorCase{"Drinks", kDrinks, 90, 30, 90, 90, 90, 40, 90, 90, 1, kPeopleEat},
                      VendorCase{"Gift", kGifts, 90, 90, 70, 90, 90, 90, 85, 90, 1, kPeopleStand},
                      VendorCase{"Toilet", kToilets, 90, 90, 90, 10, 90, 90, 90, 20, 1, kPeopleStand},
                      // The visitor centre serves all four needs in one visit.
                      VendorCase{"VisitorCentre", kCentre, 50, 60, 70, 80, 70, 80, 90, 100, 4, kPeopleStand},
                      VendorCase{"CapAtHundred", kCentre, 80, 90, 90, 90, 100, 90, 90, 90, 1, kPeopleEat},
                      VendorCase{"ABinSellsNothing", kBin, 50, 50, 50, 50, 50, 50, 50, 50, 0, kPeopleWalk}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuestTest, AVendorOutOfRangeIsNotUsed) {
  Row(10, 20, 17);
  // The snack is at y = 20, three rows from the path at y = 17, one beyond its range.
  Anchor(15, 20, kSnack);  // three cells away, range 2
  TGuest* g = GuestAt(15, 17, 14, 17);
  NoneDue(g);
  g->SpecProperties.food = 40;
  g->DoMove(1.0f);
  EXPECT_EQ(g->SpecProperties.food, 40);
  EXPECT_EQ(Today().vendorFood.customers, 0);
}

TEST_F(GuestTest, NeedsDecayAndAreSampled) {
  Row(10, 20, 17);
  TGuest* g = GuestAt(15, 17, 15, 17);
  g->SpecProperties.LastRoadX = 15;
  g->SpecProperties.LastRoadY = 17;
  NoneDue(g);
  TGuestProperties& s = g->SpecProperties;
  // Food 21 falls to 20, the low mark that shows an effect; water at 0 cannot fall further.
  s.food = 21;
  s.water = 0;
  s.lastFoodDecrease = 0;
  s.lastWaterDecrease = 0;
  const int effects = EffectList->Count();
  g->DoMove(1.0f);
  EXPECT_EQ(s.food, 20);
  EXPECT_EQ(s.water, 0) << "never below 0";
  // Water was already at 0, so only food crossing to 20 adds an effect.
  EXPECT_EQ(EffectList->Count(), effects + 1) << "only the need that fell to low shows";
  EXPECT_EQ(Today().vendorFood.needsCount, 1);
  // The sampled sum is the value after the fall, 20.
  EXPECT_EQ(Today().vendorFood.needsSum, 20);
  EXPECT_EQ(Today().vendorWater.needsCount, 1);
  EXPECT_EQ(Today().vendorGift.needsCount, 0) << "its timer was not due";
  EXPECT_GT(s.lastFoodDecrease, 0) << "the timer restarts";
  EXPECT_TRUE(g->SpecPropChange);
  EXPECT_GE(notices.guestChanges, 1);
}

// --- Scenery and animals ----------------------------------------------------------------------

TEST_F(GuestTest, SceneryCountsOnlyWhenTheGuestIsFine) {
  Row(10, 20, 17);
  // Seen from (15, 17), (16, 19) and (17, 20) lie within range 3; (15, 21) is four rows away.
  Anchor(16, 19, kStatue);
  Anchor(17, 20, kStatue);
  Anchor(15, 21, kStatue);  // four cells away, range 3
  for (int food : {90, 20}) {
    TGuest* g = GuestAt(15, 17, 14, 17);
    NoneDue(g);
    g->SpecProperties.lastSeeCheck = 0;
    g->SpecProperties.food = static_cast<uint8_t>(food);
    g->DoMove(1.0f);
    // Food 20 already counts as low, so only the guest at 90 looks and earns the 18 points.
    const bool fine = food > 20;
    EXPECT_EQ(g->SpecProperties.seePoints, fine ? 18 : 0) << "food " << food;
    EXPECT_EQ(g->SpecProperties.seeCount, fine ? 1 : 0);
    if (fine) {
      EXPECT_EQ(g->properties.AnimCur, kPeopleLook);
    }
    RemoveGuest(g);
  }
}

struct WatchCase {
  const char* name;
  int morale;
  bool cub;
  int32_t pointsBefore;
  int32_t expectedPoints;  // earned by this look
  int excitementAfter;
};

class WatchTest : public GuestFixture, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchTest, WatchingAnAnimalEarnsPoints) {
  const WatchCase& c = GetParam();
  At(12);
  TCage* cage = MakeCage(1, 12, 12, 16, 16);
  Row(10, 20, 17);
  TAnimal* a = Put(14, 15, kLion, 1, c.cub);
  a->properties.morale = static_cast<uint8_t>(c.morale);
  // Sets the lion's cell to (14, 15), two rows from the guest at (14, 17).
  a->properties.PrevMapX = 14;
  a->properties.PrevMapY = 15;
  a->properties.collectedPoints = 0;
  TGuest* g = GuestAt(14, 17, 14, 17);
  g->SpecProperties.LastRoadX = 14;
  g->SpecProperties.LastRoadY = 17;
  NoneDue(g);
  g->SpecProperties.lastAnimalCheck = 0;
  g->SpecProperties.animalPoints = c.pointsBefore;
  g->SpecProperties.excitement = 60;
  g->DoMove(1.0f);
  EXPECT_EQ(g->sawAnimals, std::vector<int32_t>{a->ID()});
  EXPECT_EQ(g->sawSpecies, std::vector<int32_t>{kLion});
  // Happy: (90 - 50) x 50 / 100 x 0.2 = 4, a cub 6; morale 50 gives 0; morale 10 gives -4, but
  // with only 3 points held just 3 are taken. Excitement rises from 60 to 100 only when the look
  // earns points.
  EXPECT_EQ(g->SpecProperties.animalPoints, c.pointsBefore + c.expectedPoints);
  EXPECT_EQ(a->properties.collectedPoints, c.expectedPoints);
  EXPECT_EQ(Today().visitorsPoints, c.expectedPoints);
  // The weekday numbering starts at 1, so one is subtracted to index the cage's stat array.
  const int slot = DayOfTheWeek(GameState.gameTime) - 1;
  EXPECT_EQ(cage->properties.stat[slot].points, c.expectedPoints);
  EXPECT_EQ(cage->properties.stat[slot].visitors, 1);
  EXPECT_EQ(cage->visitorsList, std::vector<int32_t>{g->ID()});
  EXPECT_EQ(g->SpecProperties.excitement, c.excitementAfter);
  const uint8_t anim = g->properties.AnimCur;
  EXPECT_TRUE(anim == kPeopleWatch1 || anim == kPeopleWatch2);

  // The same animal is watched once; the cage counts the guest once.
  g->SpecProperties.lastAnimalCheck = 0;
  g->DoMove(1.0f);
  EXPECT_EQ(g->sawAnimals.size(), 1u);
  EXPECT_EQ(cage->visitorsList.size(), 1u);
}

// Lion: base price 50. Appeal (morale - 50) x 50 / 100 x 0.2, x 1.5 for a cub,
// points = round(appeal x 1.0) at normal difficulty.
INSTANTIATE_TEST_SUITE_P(
    Morale, WatchTest,
    ::testing::Values(WatchCase{"Happy", 90, false, 0, 4, 100}, WatchCase{"HappyCub", 90, true, 0, 6, 100},
                      WatchCase{"Content", 70, false, 0, 2, 100}, WatchCase{"JustFifty", 50, false, 10, 0, 60},
                      WatchCase{"UnhappyLowersPoints", 10, false, 10, -4, 60},
                      WatchCase{"NeverBelowZero", 10, false, 3, -3, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuestTest, NoWatchingWhileANeedIsLowOrTheAnimalIsFar) {
  TAnimal* lion = LionBesidePath(90);
  TGuest* hungry = GuestAt(14, 17, 14, 17);
  hungry->SpecProperties.LastRoadX = 14;
  hungry->SpecProperties.LastRoadY = 17;
  NoneDue(hungry);
  hungry->SpecProperties.lastAnimalCheck = 0;
  // Toilet at 20 is a low need, and a guest with a low need does not watch.
  hungry->SpecProperties.toilet = 20;
  hungry->DoMove(1.0f);
  EXPECT_TRUE(hungry->sawAnimals.empty());

  // The lion walks to the far side of the cage: five rows from the path.
  lion->properties.PrevMapY = 12;
  lion->properties.PrevMapX = 14;
  TGuest* far = GuestAt(14, 17, 14, 17);
  far->SpecProperties.LastRoadX = 14;
  far->SpecProperties.LastRoadY = 17;
  NoneDue(far);
  far->SpecProperties.lastAnimalCheck = 0;
  far->DoMove(1.0f);
  EXPECT_TRUE(far->sawAnimals.empty());
  EXPECT_EQ(Today().visitorsPoints, 0);
}

TEST_F(GuestTest, AGuestThatHasSeenEveryAnimalLeavesAtItsNextBoredomStep) {
  TAnimal* lion = LionBesidePath(90);
  TGuest* g = GuestAt(14, 17, 14, 17);
  g->SpecProperties.LastRoadX = 14;
  g->SpecProperties.LastRoadY = 17;
  NoneDue(g);
  // The lion is the only animal and is already seen, so there is nothing left to see.
  g->sawAnimals = {lion->ID()};
  g->DoMove(1.0f);
  EXPECT_FALSE(g->Removed()) << "the boredom timer was not due";
  // Zeroing the boredom timer makes the next move run the boredom step that sends the guest out.
  g->SpecProperties.lastExcitementDecrease = 0;
  g->DoMove(1.0f);
  EXPECT_TRUE(g->Removed());
  EXPECT_EQ(Today().visitorsCount, 1);
}

TEST_F(GuestTest, BoredomRunsOutTheGuest) {
  // A lion the guest cannot see from its path.
  MakeCage(1, 12, 12, 16, 16);
  Put(14, 14);
  Row(10, 20, 25);
  TGuest* g = GuestAt(14, 25, 14, 25);
  // With excitement 3 the guest leaves after three boredom steps, roughly 453 moves of 333 ms.
  g->SpecProperties.excitement = 3;
  int steps = 0;
  // The bound stops the loop if the guest never leaves, and the check below then fails.
  while (!g->Removed() && steps < 100000) {
    GameState.gameTime = IncMilliSecond(GameState.gameTime, 333);
    g->DoMove(1.0f);
    ++steps;
  }
  EXPECT_TRUE(g->Removed());
  // Three boredom steps of 50 s each (151 steps of 333 ms).
  EXPECT_GE(steps, 450);
  EXPECT_LE(steps, 456);
  EXPECT_EQ(Today().visitorsCount, 1);
}

// --- Stream and index --------------------------------------------------------------------------

TEST_F(GuestTest, TheStreamRoundTripsByteForByteAndForgetsWhatWasSeen) {
  TAnimal* lion = LionBesidePath(90);
  TGuest* a = PlaceGuest(12, 17);
  TGuest* b = PlaceGuest(15, 17);
  a->SpecProperties.animalPoints = 77;
  a->sawAnimals = {lion->ID()};
  b->SpecProperties.food = 13;
  std::vector<uint8_t> bytes;
  GuestList->ToStream(bytes);
  // Four bytes of list header followed by one fixed-size record per guest.
  ASSERT_EQ(bytes.size(), 4 + 2 * kGuestStreamSize);

  TGuestList read;
  size_t pos = 0;
  // FromStream returns the number of guests read and advances pos past them.
  ASSERT_EQ(read.FromStream(bytes, pos, SpriteEngine), 2);
  EXPECT_EQ(pos, bytes.size());
  std::vector<uint8_t> again;
  read.ToStream(again);
  EXPECT_EQ(again, bytes);
  EXPECT_EQ(read.GetItem(0)->SpecProperties.animalPoints, 77);
  EXPECT_EQ(read.GetItem(0)->ID(), a->ID());
  // The seen list is not in the stream, so a read guest starts with nothing seen.
  EXPECT_TRUE(read.GetItem(0)->sawAnimals.empty());

  // Broken bytes: nothing read, nothing created.
  TGuestList broken;
  // Dropping the last 10 bytes leaves the second record incomplete.
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 10);
  pos = 0;
  EXPECT_EQ(broken.FromStream(cut, pos, SpriteEngine), -1);
  EXPECT_EQ(broken.Count(), 0);
  // On failure pos is left where it was and no guest is created.
  EXPECT_EQ(pos, 0u);
}

TEST_F(GuestTest, TheIndexHoldsWhatGuestsLookFor) {
  MakeCage(1, 12, 12, 16, 16);
  TZooObject* snack = Anchor(20, 20, kSnack);
  TZooObject* statue = Anchor(21, 20, kStatue);
  TZooObject* bin = Anchor(22, 20, kBin);
  Anchor(23, 20, kGuestPath);
  Anchor(24, 20, kForest);
  Anchor(14, 14, kHay);
  TZooObjectData& forest = ZooObjectDefs[kForest];
  forest.ObjectType = otSee;  // even trees that could be looked at are not walked
  ZooObjectList->RebuildIndex();
  // Only the vendor, the scenery and the bin are indexed, in placement order; the path, forest and
  // hay are left out.
  EXPECT_EQ(ZooObjectList->ForGuests(), (std::vector<TZooObject*>{snack, statue, bin}));
  RemoveZooObject(statue);
  // Removing an object updates the index without another RebuildIndex call and keeps the order of
  // the rest.
  EXPECT_EQ(ZooObjectList->ForGuests(), (std::vector<TZooObject*>{snack, bin}));
}

}  // namespace
}  // namespace testzoo
