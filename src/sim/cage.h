// Cages: the record behind an area built with the fence tool, its needs (food,
// dirt, space, water) and its per-weekday statistics. Cage 0 is the zoo grounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/globals.h"

#pragma pack(push, 1)

// One weekday of a cage's statistics.
struct TCageDayStat {
  uint8_t morale;    // average morale of its animals
  uint8_t habitat;   // average habitat value
  uint8_t reserved;  // 0
  int32_t visitors;  // guests who watched it that day
  int32_t points;    // points its animals earned that day
};

// Saved raw (449 bytes).
struct TCageProperties {
  int32_t cageID;          // 0 = zoo grounds
  TShortString<255> name;  // UTF-8 bytes
  TShortString<25> soilType;
  int32_t fenceType;  // ZooObjectDefs index of the fence
  TShortString<50> fenceTypeName;
  int32_t cageSize;          // map cells with this cageID
  int32_t waterSize;         // water cells in the cage
  float animalOccupied;      // sum of the space needs of its animals
  float waterOccupied;       // sum of the water needs of its animals
  uint8_t foodPercent;       // fill level of the emptiest kind of food
  uint8_t nextFeedPercent;   // feed at or below this level
  int32_t dirtyPercent;      // 0..100
  uint8_t nextCleanPercent;  // clean when dirtyPercent >= 100 - this
  TCageDayStat stat[7];      // ISO weekday 1..7 at [0..6]
  TDateTime buildDate;       // not set by the game
};

#pragma pack(pop)

static_assert(sizeof(TCageDayStat) == 11);
static_assert(sizeof(TCageProperties) == 449, "TCageProperties is saved raw");
static_assert(offsetof(TCageProperties, name) == 4);
static_assert(offsetof(TCageProperties, soilType) == 260);
static_assert(offsetof(TCageProperties, fenceType) == 286);
static_assert(offsetof(TCageProperties, fenceTypeName) == 290);
static_assert(offsetof(TCageProperties, cageSize) == 341);
static_assert(offsetof(TCageProperties, waterSize) == 345);
static_assert(offsetof(TCageProperties, animalOccupied) == 349);
static_assert(offsetof(TCageProperties, waterOccupied) == 353);
static_assert(offsetof(TCageProperties, foodPercent) == 357);
static_assert(offsetof(TCageProperties, nextFeedPercent) == 358);
static_assert(offsetof(TCageProperties, dirtyPercent) == 359);
static_assert(offsetof(TCageProperties, nextCleanPercent) == 363);
static_assert(offsetof(TCageProperties, stat) == 364);
static_assert(offsetof(TCageProperties, buildDate) == 441);

// Keeper job kinds a cage asks for.
constexpr int kJobClean = 9;
constexpr int kJobFeed = 10;

class TAnimal;

// What a cage reads from one of its animals. noFood is written back to the
// animal by the cage's own SetFeedingAmount.
struct TCageAnimalRef {
  TAnimal* animal = nullptr;  // nullptr for a stand-in in the rules' tests
  int speciesNum = -1;     // AnimalDefs index
  int look = 1;            // 1 male, 2 female, 3 cub (index into SpecData)
  int morale = 0;
  int habitat = 0;
  bool noFood = false;  // out: no food place of the cage suits it
};

class TZooObject;

// A food place put inside a cage (an entry of CageFoodList), copied out of its
// object; amountMax is written back to the object by SetFeedingAmount.
struct TCageFoodRef {
  TZooObject* object = nullptr;
  int zooObjectNum = -1;   // ZooObjectDefs index
  std::string uniqueName;  // definition Name: food places are grouped by it
  int mapX = -1, mapY = -1;
  float amount = 0;     // food held
  float amountMax = 0;  // food it should hold
};

// A dung object (an entry of DungList).
struct TCageDungRef {
  int zooObjectNum = -1;
  int mapX = -1, mapY = -1;
};

// The animals, food places and dung of a cage as the cage reads them.
std::vector<TCageAnimalRef> CageAnimals(int cageID);
TCageAnimalRef CageAnimalRef(const TAnimal* animal);
std::vector<TCageFoodRef> CageFood(int cageID);
std::vector<TCageDungRef> CageDung(int cageID);

// Every animal recomputes its habitat value (after the cages or their objects changed).
void RecomputeHabitats();

class TCage {
 public:
  explicit TCage(int cageID);

  TCageProperties properties{};
  // IDs of the guests who watched an animal of the cage today.
  std::vector<int32_t> visitorsList;

  std::string Name() const { return properties.name.Get(); }
  bool HasVisitor(int32_t guestID) const;
  void AddVisitor(int32_t guestID);

  void CalculateSize();
  void CalculateAnimalOccupied();
  void SetFeedingAmount();
  void CalculateFoodPercent();
  void CalculateDirtyPercent();
  // Fills the stat entry of a weekday (today's when day is 0).
  void CalculateStat(int day = 0);

  // The same rules on given animals, food places and dung (the versions above
  // read the cage's own). SetFeedingAmount fills each place's amountMax and
  // each animal's noFood, and writes amountMax back to the places' objects.
  void CalculateAnimalOccupied(const std::vector<TCageAnimalRef>& animals);
  void SetFeedingAmount(std::vector<TCageAnimalRef>& animals, std::vector<TCageFoodRef>& food);
  void CalculateFoodPercent(const std::vector<TCageFoodRef>& food);
  void CalculateDirtyPercent(const std::vector<TCageDungRef>& dung);
  void CalculateStat(int day, const std::vector<TCageAnimalRef>& animals);
  void ResetStat(int day);

  // The 449-byte record, the visitor count and each visitor ID.
  void ToStream(std::vector<uint8_t>& out) const;
  // False (cage unchanged) when the bytes run out.
  bool FromStream(const std::vector<uint8_t>& in, size_t& pos);

};

// Owns its cages.
class TCageList {
 public:
  int Count() const { return static_cast<int>(fItems.size()); }
  TCage* GetItem(int index) const;
  int Add(std::unique_ptr<TCage> cage);
  TCage* Add(int cageID);
  void Remove(int index);
  void Clear() { fItems.clear(); }
  // Index of the cage with that ID (the last match), -1 when none.
  int GetNum(int cageID) const;
  // The cage with that ID, nullptr when none.
  TCage* Find(int cageID) const;

  // The keeper jobs the cages ask for now, in list order: (kJobClean or
  // kJobFeed, cageID).
  std::vector<std::pair<int, int>> NeededJobs() const;
  // Keeper job requests; every process step.
  void ProcessCageNeeds();

  void ToStream(std::vector<uint8_t>& out) const;
  // Reads a whole list; on broken bytes returns false and keeps the old cages.
  bool FromStream(const std::vector<uint8_t>& in, size_t& pos);

 private:
  std::vector<std::unique_ptr<TCage>> fItems;
};
