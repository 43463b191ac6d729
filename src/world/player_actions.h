// What the player does on the map, one function each: the refusal tests, then
// the action, paid as the confirmation pays. Map input runs the same tests
// first (through the Plan functions) to choose between a refusal and the
// confirmation, and calls the action once the player said yes; faunora-tool
// simulate calls the actions for a scenario. An action refused when it runs
// (the zoo changed while the question was open) changes nothing.
#pragma once

#include <cstdint>
#include <string>

// A rectangle of cells, corners included, x1 <= x2 and y1 <= y2.
struct TCellRect {
  int x1, y1, x2, y2;
};

// Refusal codes besides the tests' own (which are 1..99).
constexpr uint8_t kRefusedMoney = 100;    // not enough money
constexpr uint8_t kRefusedFence = 101;    // the fence is too low or weak for the cage's animals
constexpr uint8_t kRefusedNothing = 102;  // nothing to build, buy or remove there
constexpr uint8_t kRefusedNoMove = 103;   // no object or animal is being moved
constexpr uint8_t kRefusedDangerous = 104;   // a dangerous species would share a cage
constexpr uint8_t kRefusedLocked = 105;      // the species is not unlocked in this game
constexpr uint8_t kRefusedNoPictures = 106;  // the species cannot be shown (its pictures are missing)
constexpr uint8_t kRefusedNoAnimal = 107;    // the animal is no longer in the zoo
constexpr uint8_t kRefusedNotNeeded = 108;   // cure: healthy; release: rehabilitation not complete;
                                             // rehabilitation: not possible, or already (not) started
constexpr uint8_t kRefusedMoving = 109;      // an animal is being moved
constexpr uint8_t kRefusedNoRoom = 110;      // the resource centres take no more keepers
constexpr uint8_t kRefusedNoKeeper = 111;    // no idle keeper, or the keeper is no longer in the zoo
constexpr uint8_t kRefusedNoResearch = 120;  // no such research building
constexpr uint8_t kRefusedBusy = 121;        // the research building works on another project
constexpr uint8_t kRefusedUnlocked = 122;    // the species is unlocked already
constexpr uint8_t kRefusedMaxLevel = 123;    // the level is at its highest (3)
constexpr uint8_t kRefusedContinent = 124;   // the building does not serve the species' continent
constexpr uint8_t kRefusedNoRescue = 125;    // no rescue offer is waiting

struct TKeeperCandidate;

struct TActionResult {
  uint8_t code = 0;     // 0: done
  std::string message;  // the refusal's message key; empty when done or when the game says nothing
  bool Done() const { return code == 0; }
};

// --- Cages ---------------------------------------------------------------------------
// The cage a build on area would make or enlarge.
struct TCagePlan {
  TActionResult check;
  int cageID = -1;     // the cage built or enlarged (0: the zoo grounds)
  bool isNew = false;  // a new cage takes cageID
  int64_t price = 0;
};
// Laying out area (the dragged cells; the fence runs on their border) with the
// soil ("zoo" with the main fence enlarges the zoo grounds) and fence.
TCagePlan PlanCage(const TCellRect& area, const std::string& soil, int fenceNum);
// Builds it; a new cage is called name (the suggested name when empty).
TActionResult BuildCage(const TCellRect& area, const std::string& soil, int fenceNum, const std::string& name);
// The name a new cage is offered: "Cage #n", n the index it will have.
std::string SuggestedCageName();

// --- Water ---------------------------------------------------------------------------
struct TWaterPlan {
  TActionResult check;
  int cageID = -1;
  int64_t price = 0;
};
TWaterPlan PlanWater(const TCellRect& area);
TActionResult FormWater(const TCellRect& area);

// --- Zoo objects -----------------------------------------------------------------------
// Buying object zooObjectNum for the cell (x, y) with a rotation (pathways are
// bought this way one cell at a time; entrances become gates in the fence).
TActionResult PlanZooObject(int zooObjectNum, int x, int y);
TActionResult PlaceZooObject(int zooObjectNum, int x, int y, int rotation);
// Putting down the object being moved (MovingZooObject) on (x, y), or taking
// the move back.
TActionResult MoveZooObject(int x, int y);
void CancelZooObjectMove();

// Turns object id to its next picture (rotatable objects only); returns the
// new rotation (0..3), or -1 when there is no such object or it does not turn.
int RotateZooObject(int32_t id);
// Pays the points object id earned into the money (its coin was clicked);
// false when there is no such object or it had nothing to collect.
bool CollectZooObjectPoints(int32_t id);

// --- Bulldozer -------------------------------------------------------------------------
TActionResult PlanBulldozeZooObjects(const TCellRect& area);
TActionResult BulldozeZooObjects(const TCellRect& area);
TActionResult PlanBulldozeCage(const TCellRect& area);
TActionResult BulldozeCage(const TCellRect& area);

// --- Animals ---------------------------------------------------------------------------
// Animals are named by their ID: a question about an animal that has gone
// meanwhile changes nothing (kRefusedNoAnimal).
//
// Buying an animal of species animalNum for the cell (x, y). The price is
// taken only when the animal can really be placed.
TActionResult PlanBuyAnimal(int animalNum, int x, int y);
// sex 1 male, 2 female; name is the given name (cut to 25 bytes). animalID
// receives the new animal's ID (-1 when refused).
TActionResult BuyAnimal(int animalNum, int x, int y, int sex, const std::string& name,
                        int32_t* animalID = nullptr);
// The status panel's move: the animal is picked up (hidden, frozen); map input
// then asks where it goes (MoveAnimal) or puts it back (CancelAnimalMove).
TActionResult StartMoveAnimal(int32_t animalID);
TActionResult PlanMoveAnimal(int x, int y);
TActionResult MoveAnimal(int x, int y);
void CancelAnimalMove();
// Curing (health below 90 or ill), selling (not while an animal is being
// moved) and releasing an animal whose rehabilitation is complete.
TActionResult PlanCureAnimal(int32_t animalID);
TActionResult CureAnimal(int32_t animalID);
TActionResult PlanSellAnimal(int32_t animalID);
TActionResult SellAnimal(int32_t animalID);
TActionResult PlanReleaseAnimal(int32_t animalID);
TActionResult ReleaseAnimal(int32_t animalID);
// Pays the points animal animalID earned into the money (its coin was
// clicked); false when there is no such animal or it had nothing to collect.
bool CollectAnimalPoints(int32_t animalID);

// --- Keepers -------------------------------------------------------------------------------
// Hiring: PlanHireKeeper checks the room the resource centres give, draws the
// candidate (type, sex, name) and checks the money for its salary; the
// question shows that candidate, and only HireKeeper (its "yes") creates the
// keeper, paying the first salary. A question cancelled leaves nothing behind.
// keeperID receives the new keeper's ID (-1 when refused).
TActionResult PlanHireKeeper(TKeeperCandidate& candidate);
TActionResult HireKeeper(const TKeeperCandidate& candidate, int32_t* keeperID = nullptr);
// Sacking costs and pays nothing; a rehabilitation the keeper did stops.
TActionResult PlanSackKeeper(int32_t keeperID);
TActionResult SackKeeper(int32_t keeperID);
// The status panel's clean (kJobClean) and feed (kJobFeed) orders for a cage:
// an idle keeper goes to work there (refused without a keeper or without work;
// the game says nothing, the cage's own thresholds keep asking).
TActionResult OrderCageJob(int cageID, int job);
// Rehabilitating an animal binds an idle keeper to it for as long as it runs;
// stopping it lets the keeper go.
TActionResult PlanStartRehab(int32_t animalID);
TActionResult StartRehab(int32_t animalID);
TActionResult PlanStopRehab(int32_t animalID);
TActionResult StopRehab(int32_t animalID);
// --- Names, cage thresholds, advertising ------------------------------------------------
constexpr uint8_t kRefusedBooked = 112;  // the advertisement is booked already
// A new name for an animal (cut to 25 bytes) or a cage (cut to 255 bytes),
// never splitting a character. An empty name is refused (kRefusedNothing).
TActionResult RenameAnimal(int32_t animalID, const std::string& name);
TActionResult RenameCage(int cageID, const std::string& name);
// A cage's threshold for job kJobFeed (refill at or below this food level) or
// kJobClean (clean when this dirty), clamped to 0..100.
TActionResult SetCageThreshold(int cageID, int job, int percent);
// Advertisement ad (0..2) costs GameplayParams entry 34 + 2 ad and brings
// more guests on the next day (GameState.adDays[ad] := now + 24 hours).
// Refused: an unknown ad (kRefusedNothing), one booked already
// (kRefusedBooked), too little money (kRefusedMoney, "[MESSAGE not enought
// money to advertise]"). Paid under advertisements; its info line follows
// only when the money was taken.
int64_t AdvertisementPrice(int ad);
TActionResult PlanAdvertise(int ad);
TActionResult Advertise(int ad);

// --- Research --------------------------------------------------------------------------
// Starting research type (0 unlock, 1 health, 2 breeding, 3 rehabilitation)
// of species animalNum in the research building buildingID (a zoo object ID).
// Refused: no such research building (kRefusedNoResearch), the building busy
// (kRefusedBusy), a species of another continent (kRefusedContinent), an
// unknown type (kRefusedNothing), unlocking an unlocked species
// (kRefusedUnlocked), a level of a species not unlocked (kRefusedLocked) or
// already at 3 (kRefusedMaxLevel), too little money (kRefusedMoney, "[MESSAGE
// not enought money to research]"). The cost is booked under research.
TActionResult PlanResearch(int32_t buildingID, int animalNum, int researchType);
TActionResult StartResearch(int32_t buildingID, int animalNum, int researchType);

// --- Rescue ----------------------------------------------------------------------------
// The player turns the rescue offer down: the offer is cancelled and the next
// one comes 96..143 hours later (by default). kRefusedNoRescue when none waits.
TActionResult DeclineRescue();
