// Guests: the visitors of the zoo. A guest is a TPeople that comes in at a
// gate during opening hours, wanders the pathways at random, looks at the
// scenery, buys at the vendors by its needs (the vendors keep the money until
// it is collected), watches the animals of the cages beside the path and
// leaves: back through a gate, bored, having seen every animal, or at night.
// On leaving it pays a bonus that grows with what it liked. TGuestList (the
// global GuestList) holds the guests in the zoo.
//
// Offers:
//   TGuestProperties     the 413-byte record saved after the people record
//   TGuest, TGuestList   the guest and the zoo's list of them
//   EnterGuest           one guest comes in at a gate's cell (the gate
//                        and the arrival rule are the world's: SpawnGuest)
//   RemoveAllGuests      the night sends everybody home (each pays)
//   RemoveGuest          one guest leaves the zoo and pays
//   PlaceGuest           a guest standing on a pathway cell (load tests)
//   GuestNear            the guest a click on the map picks
//   LeavingPayment       what a guest pays on leaving
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "sim/people.h"

#pragma pack(push, 1)
// Saved raw (413 bytes) after the people record. Each timer is a pair: when it
// last ran and its interval in seconds of game time; it is due when
// now >= last + interval.
struct TGuestProperties {
  TShortString<255> name;  // full name, UTF-8
  TDateTime lastAnimalCheck;
  int32_t nextAnimalCheck;
  int32_t LastRoadX;   // last path cell counted, -1 at first
  int32_t LastRoadY;   //
  int32_t roadCount;   // path cells counted
  int32_t roadPoints;  // sum of their Points
  int32_t seeCount;    // times it looked around
  int32_t seePoints;   // sum of the Points of the scenery it saw
  TDateTime lastSeeCheck;
  int32_t nextSeeCheck;
  uint8_t food;  // needs 0..100, 100 satisfied
  TDateTime lastFoodDecrease;
  int32_t nextFoodDecrease;
  uint8_t water;
  TDateTime lastWaterDecrease;
  int32_t nextWaterDecrease;
  uint8_t gift;
  TDateTime lastGiftDecrease;
  int32_t nextGiftDecrease;
  uint8_t toilet;
  TDateTime lastToiletDecrease;
  int32_t nextToiletDecrease;
  uint8_t excitement;
  TDateTime lastExcitementDecrease;
  int32_t nextExcitementDecrease;
  int32_t animalPoints;   // earned watching animals, never below 0
  int32_t suplierPoints;  // money spent at vendors
  uint8_t resByte[4];     // 0
  int32_t resInteger[4];  // -1
  float resSingle[4];     // -1.0
};
#pragma pack(pop)

static_assert(sizeof(TGuestProperties) == 413, "TGuestProperties is saved raw");
static_assert(offsetof(TGuestProperties, lastAnimalCheck) == 256);
static_assert(offsetof(TGuestProperties, nextAnimalCheck) == 264);
static_assert(offsetof(TGuestProperties, LastRoadX) == 268);
static_assert(offsetof(TGuestProperties, roadCount) == 276);
static_assert(offsetof(TGuestProperties, roadPoints) == 280);
static_assert(offsetof(TGuestProperties, seeCount) == 284);
static_assert(offsetof(TGuestProperties, seePoints) == 288);
static_assert(offsetof(TGuestProperties, lastSeeCheck) == 292);
static_assert(offsetof(TGuestProperties, nextSeeCheck) == 300);
static_assert(offsetof(TGuestProperties, food) == 304);
static_assert(offsetof(TGuestProperties, lastFoodDecrease) == 305);
static_assert(offsetof(TGuestProperties, nextFoodDecrease) == 313);
static_assert(offsetof(TGuestProperties, water) == 317);
static_assert(offsetof(TGuestProperties, gift) == 330);
static_assert(offsetof(TGuestProperties, toilet) == 343);
static_assert(offsetof(TGuestProperties, excitement) == 356);
static_assert(offsetof(TGuestProperties, lastExcitementDecrease) == 357);
static_assert(offsetof(TGuestProperties, nextExcitementDecrease) == 365);
static_assert(offsetof(TGuestProperties, animalPoints) == 369);
static_assert(offsetof(TGuestProperties, suplierPoints) == 373);
static_assert(offsetof(TGuestProperties, resByte) == 377);
static_assert(offsetof(TGuestProperties, resInteger) == 381);
static_assert(offsetof(TGuestProperties, resSingle) == 397);

constexpr size_t kGuestStreamSize = kPeopleStreamSize + sizeof(TGuestProperties);

// The visitor-need effects (pictures of "gui.asvfneeds_visitor").
enum TGuestEffect : int {
  geFoodBought = 0,
  geDrinkBought = 1,
  geGiftBought = 2,
  geToiletUsed = 3,
  geAnimalWatched = 5,
  gePaid = 6,
  geHungry = 7,
  geThirsty = 8,
  geWantsGift = 9,
  geNeedsToilet = 10,
  geBored = 12,
  geNoPayment = 13,  // also: nobody can come in at a gate without a path
};

class TGuest : public TPeople {
 public:
  static constexpr size_t kStreamSize = kGuestStreamSize;

  // TPeople's creation, then the needs (80..99 each, excitement 100), the
  // scores at 0 and all seven timers. A new guest counts towards todayGuests
  // once every mission is done.
  TGuest(plat::TSpriteEngine* engine, bool setID);
  // A guest freed without having left (tests freeing the list) leaves here
  // and pays, unless the zoo is being torn down. Either way nothing refers to
  // it afterwards.
  ~TGuest() override;

  TGuestProperties SpecProperties{};
  // Set by the first change of a need or a score, never cleared.
  bool SpecPropChange = false;
  // The animals already watched, by ID (an animal that died or was sold
  // meanwhile no longer counts), and the species seen (animalNum). Neither is
  // saved.
  std::vector<int32_t> sawAnimals;
  std::vector<int32_t> sawSpecies;

  std::string Name() const { return SpecProperties.name.Get(); }

  // One process step: needs, vendors, scenery, boredom, animals, then the walk.
  void DoMove(float moveCount) override;

  // The timers: last := now, interval := Random(p30) + p31 seconds; the
  // toilet's fixed part is tripled; the excitement timer is p31 div 2 (at
  // least 1) without a random part.
  void SetAnimalCheckTime();
  void SetSeeCheckTime();
  void SetFoodDecreaseTime();
  void SetWaterDecreaseTime();
  void SetGiftDecreaseTime();
  void SetToiletDecreaseTime();
  void SetExcitementDecreaseTime();

  // 0..100: how pretty the guest found the zoo (its paths and scenery).
  uint8_t CalculateBonusPrettyZoo() const;
  // Animals of the zoo it has watched (those still in the zoo).
  int SeenAnimalCount() const;
  // Whether any of food, water, toilet and excitement is low.
  bool AnyNeedLow() const;
  // Food, water and toilet are all fine (it looks at scenery and animals).
  bool NeedsFine() const;
  // Whether it has left and paid (or was freed).
  bool Paid() const { return fPaid; }

  // The people stream, then the 413-byte record.
  int ToStream(std::vector<uint8_t>& out) const;
  // 0 (nothing changed) when the bytes run out, else 1. What the guest saw
  // is forgotten.
  int FromStream(const std::vector<uint8_t>& in, size_t& pos);

 protected:
  // Walked back to a gate: leaves the zoo and pays.
  void LeaveZoo() override;

 private:
  friend void RemoveGuest(TGuest* guest);
  // The leaving payment into the money and today's statistics, its effect.
  void Pay();
  // The rules of a step; each says whether a need or a score changed.
  bool UseObjects(int x, int y);
  bool DecayNeeds();
  bool WatchAnimals();
  void SetAnim(uint8_t anim);
  void Effect(int code);
  bool fPaid = false;
};

class TGuestList : public TPeopleListOf<TGuest> {};

// What a guest pays on leaving with that bonus, seeing `seen` of the zoo's
// `animals` animals and `species` species, having earned animalPoints:
// ceil(p11 x (bonus x p5 + species x p8 + p10 x seen / animals x 100) x
// animalPoints); 0 in a zoo without animals.
int64_t LeavingPayment(int bonus, int species, int seen, int animals, int32_t animalPoints);

// One guest comes in at the entry cell of a gate: a guest type drawn at
// random, the guest walking onto a pathway next to the cell. Without a guest
// type nothing happens; without a pathway next to the cell the "no way in"
// effect shows there and nobody comes in. Returns the guest or nullptr.
TGuest* EnterGuest(int entryX, int entryY);

// The guests in the zoo (0 without a list).
int GuestCount();

// Takes the guest out of the zoo: hidden, out of GuestList, paid, marked dead
// (the engine frees it), its selection and page let go.
void RemoveGuest(TGuest* guest);
// Night: every guest goes home and pays.
void RemoveAllGuests();

// A guest of a random type standing on pathway cell (x, y), walking on to a
// neighbouring pathway (or staying on an island of one cell). nullptr when the
// cell is not a pathway or there is no guest type.
TGuest* PlaceGuest(int x, int y);

// Among the guests within 20 world pixels of (worldX, worldY) on both axes,
// the nearest (the first of equally near ones); nullptr when none.
TGuest* GuestNear(float worldX, float worldY);
