// Animals: every animal of the zoo is a TAnimal sprite living in one cage. It
// walks from cell to neighbouring cell, swims where its species can, eats from
// the food places of its cage, drops dung, ages, falls ill, breeds and dies;
// the values that decide the game live in TAnimalProperties, saved raw. All
// its timers run on the game clock. TAnimalList (the global AnimalList) places
// animals (bought, born, rescued), keeps the species count, recomputes every
// habitat when the zoo changes and streams the animals.
//
// Offers:
//   TAnimal              one animal: DoMove (the per-step behaviour), the
//                        habitat, morale and food rules, its messages
//   TAnimalList          PutAnimal, CalculateHabitat, CalculateSpeciesCount,
//                        GetNum, the stream
//   CheckAnimalCell      whether an animal of a species may be put on a cell
//   MayShareCage         the dangerous-species rule
//   SuitableFences ...   the species queries of the buy panel
//   CurePrice, SellPrice, ReleaseReward   the money rules
//   RemoveAnimal         takes an animal out of the zoo (death, sale, release)
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/sprite_base.h"

#pragma pack(push, 1)
// Saved raw (686 bytes) after the animal's sprite record. Booleans are bytes
// (0 false, anything else true).
struct TAnimalProperties {
  int32_t ID;                   // unique, from lastAnimalID; -1 for an animal created while loading
  int32_t animalNum;            // AnimalDefs index
  TShortString<50> UniqueName;  // the species name
  TShortString<25> name;        // the given name, UTF-8
  uint8_t female;
  uint8_t cub;            // until the animal is 20 years old
  uint8_t health;         // 0..100
  uint8_t morale;         // 0..100
  uint8_t age;            // years; the animal dies at 100
  uint8_t fed;            // 0..100, 100 full
  uint8_t habitat;        // 0..100: the three parts below
  uint8_t habitatItems;   // 0..100
  uint8_t habitatWater;   // 0..100
  uint8_t habitatSpace;   // 0..100
  uint8_t habitatGround;  // the cage soil suits the species
  uint8_t alone;          // no other animal of its species in the cage
  uint8_t noFood;         // set by the cage's feeding calculation
  uint8_t isBreeding;
  uint8_t isRehab;
  uint8_t canRehab;
  uint8_t rehabStarted;  // a keeper is assigned to rehabilitate it
  TDateTime lastAging;
  TDateTime lastHunger;
  TDateTime nextBreeding;
  TDateTime nextRehab;
  int32_t cageID;
  float curX;  // world position (screen pixels at zoom 1)
  float curY;
  int32_t posModX;  // added to the destination cell's centre
  int32_t posModY;
  int32_t DestMapX;  // cell walked to
  int32_t DestMapY;
  int32_t PrevMapX;  // cell come from (-1 none)
  int32_t PrevMapY;
  int32_t ShelterX;  // kept at -1
  int32_t ShelterY;
  int32_t FoodX;  // food place headed for, -1 none
  int32_t FoodY;
  TDateTime lastHealth;
  TDateTime nextDump;
  uint8_t ill;
  TDateTime messages[15];           // need message 1..15 at [0..14]: earliest next time, 0 never sent
  TShortString<255> MediaFileName;  // image prefix of the species
  uint8_t AnimCur;                  // animation shown, 1..9
  uint8_t AnimDir;                  // 1..4
  uint8_t AnimSex;                  // look: 1 male, 2 female, 3 cub
  uint8_t targetAnim;               // animation wanted next
  uint8_t targetAnimDir;
  TDateTime lastAction;
  uint8_t breedPercent;      // 0..100
  uint8_t rehabPercent;      // 0..100
  uint8_t startBreeding;     // message 14 still to be sent
  uint8_t startRehab;        // message 15 still to be sent
  uint8_t rehabDoneMessage;  // the rehabilitation-complete notice was given
  uint8_t lastBubblePos;     // 0..6: slot of the next floating effect
  int32_t curMapX;           // cell under curX/curY
  int32_t curMapY;
  TDateTime lastBubblePosSet;
  int32_t collectedPoints;  // earned from visitors, not yet paid in
  uint8_t resByte[4];
  int32_t resInteger[4];
  float resSingle[4];
  TDateTime resDateTime[4];
};
#pragma pack(pop)

static_assert(sizeof(TAnimalProperties) == 686, "TAnimalProperties is saved raw");
static_assert(offsetof(TAnimalProperties, animalNum) == 4);
static_assert(offsetof(TAnimalProperties, UniqueName) == 8);
static_assert(offsetof(TAnimalProperties, name) == 59);
static_assert(offsetof(TAnimalProperties, female) == 85);
static_assert(offsetof(TAnimalProperties, cub) == 86);
static_assert(offsetof(TAnimalProperties, health) == 87);
static_assert(offsetof(TAnimalProperties, morale) == 88);
static_assert(offsetof(TAnimalProperties, age) == 89);
static_assert(offsetof(TAnimalProperties, fed) == 90);
static_assert(offsetof(TAnimalProperties, habitat) == 91);
static_assert(offsetof(TAnimalProperties, habitatItems) == 92);
static_assert(offsetof(TAnimalProperties, habitatWater) == 93);
static_assert(offsetof(TAnimalProperties, habitatSpace) == 94);
static_assert(offsetof(TAnimalProperties, habitatGround) == 95);
static_assert(offsetof(TAnimalProperties, alone) == 96);
static_assert(offsetof(TAnimalProperties, noFood) == 97);
static_assert(offsetof(TAnimalProperties, isBreeding) == 98);
static_assert(offsetof(TAnimalProperties, isRehab) == 99);
static_assert(offsetof(TAnimalProperties, canRehab) == 100);
static_assert(offsetof(TAnimalProperties, rehabStarted) == 101);
static_assert(offsetof(TAnimalProperties, lastAging) == 102);
static_assert(offsetof(TAnimalProperties, lastHunger) == 110);
static_assert(offsetof(TAnimalProperties, nextBreeding) == 118);
static_assert(offsetof(TAnimalProperties, nextRehab) == 126);
static_assert(offsetof(TAnimalProperties, cageID) == 134);
static_assert(offsetof(TAnimalProperties, curX) == 138);
static_assert(offsetof(TAnimalProperties, curY) == 142);
static_assert(offsetof(TAnimalProperties, posModX) == 146);
static_assert(offsetof(TAnimalProperties, posModY) == 150);
static_assert(offsetof(TAnimalProperties, DestMapX) == 154);
static_assert(offsetof(TAnimalProperties, DestMapY) == 158);
static_assert(offsetof(TAnimalProperties, PrevMapX) == 162);
static_assert(offsetof(TAnimalProperties, PrevMapY) == 166);
static_assert(offsetof(TAnimalProperties, ShelterX) == 170);
static_assert(offsetof(TAnimalProperties, ShelterY) == 174);
static_assert(offsetof(TAnimalProperties, FoodX) == 178);
static_assert(offsetof(TAnimalProperties, FoodY) == 182);
static_assert(offsetof(TAnimalProperties, lastHealth) == 186);
static_assert(offsetof(TAnimalProperties, nextDump) == 194);
static_assert(offsetof(TAnimalProperties, ill) == 202);
static_assert(offsetof(TAnimalProperties, messages) == 203);
static_assert(offsetof(TAnimalProperties, MediaFileName) == 323);
static_assert(offsetof(TAnimalProperties, AnimCur) == 579);
static_assert(offsetof(TAnimalProperties, AnimDir) == 580);
static_assert(offsetof(TAnimalProperties, AnimSex) == 581);
static_assert(offsetof(TAnimalProperties, targetAnim) == 582);
static_assert(offsetof(TAnimalProperties, targetAnimDir) == 583);
static_assert(offsetof(TAnimalProperties, lastAction) == 584);
static_assert(offsetof(TAnimalProperties, breedPercent) == 592);
static_assert(offsetof(TAnimalProperties, rehabPercent) == 593);
static_assert(offsetof(TAnimalProperties, startBreeding) == 594);
static_assert(offsetof(TAnimalProperties, startRehab) == 595);
static_assert(offsetof(TAnimalProperties, rehabDoneMessage) == 596);
static_assert(offsetof(TAnimalProperties, lastBubblePos) == 597);
static_assert(offsetof(TAnimalProperties, curMapX) == 598);
static_assert(offsetof(TAnimalProperties, curMapY) == 602);
static_assert(offsetof(TAnimalProperties, lastBubblePosSet) == 606);
static_assert(offsetof(TAnimalProperties, collectedPoints) == 614);
static_assert(offsetof(TAnimalProperties, resByte) == 618);
static_assert(offsetof(TAnimalProperties, resInteger) == 622);
static_assert(offsetof(TAnimalProperties, resSingle) == 638);
static_assert(offsetof(TAnimalProperties, resDateTime) == 654);

constexpr size_t kAnimalStreamSize = kBaseSpriteAnimatedStreamSize + sizeof(TAnimalProperties);

// Animations.
constexpr uint8_t kAnimStand = 1;
constexpr uint8_t kAnimIdle1 = 2;
constexpr uint8_t kAnimIdle2 = 3;
constexpr uint8_t kAnimWalk = 4;
constexpr uint8_t kAnimRun = 5;
constexpr uint8_t kAnimWater = 6;
constexpr uint8_t kAnimRest = 7;
constexpr uint8_t kAnimEat = 8;
constexpr uint8_t kAnimInteract = 9;
// The name part of animation 1..9 in image names ("stand", ...).
const char* AnimationName(int anim);

// Why an animal died.
enum class TDeathCause : uint8_t { Age, Hunger, Illness };

// Cubs and other looks drawn smaller than their pictures are scaled about this
// point of the pattern (where the feet stand), so they stay on their cell.
constexpr float kAnimalPivotX = 64;
constexpr float kAnimalPivotY = 96;

// When the last warnings about sick and starving animals were given (not
// saved; a new game or a load sets them to 0).
extern TDateTime SickWarningTime;
extern TDateTime StarvingWarningTime;

class TAnimal : public TBaseSpriteAnimated {
 public:
  // With setID the animal takes the next lastAnimalID, else ID -1 (loading).
  TAnimal(plat::TSpriteEngine* engine, bool setID);
  // An animal freed without being removed first is taken out of the zoo
  // here; its points are paid in (unless the zoo is being torn down).
  ~TAnimal() override;

  TAnimalProperties properties{};
  // The properties a step compares with the previous step's to show effects
  // (health, morale, fed, habitat, breeding and rehabilitation progress): as
  // they were at the end of the previous step. The other fields keep what they
  // had when the animal was made or loaded.
  TAnimalProperties prevProperties{};
  // Game time of the last 5-minute update, 0 at creation.
  TDateTime lastUpdate = 0;
  // The animation must be rebuilt (OnAnimEnd starts the wanted one).
  bool changeAnim = true;

  int32_t ID() const { return properties.ID; }
  // The species and the look in use; nullptr when the indices are broken.
  const TAnimalData* Species() const;
  const TSpecData* Look() const;
  std::string GivenName() const { return properties.name.Get(); }
  // "[<species> F]" or "[<species> M]".
  std::string SpeciesKeyWithSex() const;
  // Frame and walk speed of an animation of its look (0 when unknown).
  float AnimSpeedOf(int anim) const;
  float WalkSpeedOf(int anim) const;
  // The species call: "DATA/sound/animals/" + media file up to its first "." + "wav".
  std::string CallSound() const;
  // Taken out of the zoo (dead, sold, released); it no longer acts.
  bool Removed() const { return fRemoved; }

  // One process step (see animal.cpp for the order of its rules).
  void DoMove(float moveCount) override;
  void OnAnimEnd() override;

  void SetAnimType(bool animDirChangeSet);
  void SetAction();
  bool CheckFood();
  bool GetRandomDestination();
  void AnimalDump(bool doDump);
  // Habitat of its cage, then its morale.
  void CalculateStatusHabitat();
  // Morale from health, habitat, company and the cage's toys and shelters;
  // then the cage's statistics of today.
  void CalculateStatusMorale();
  void SendMessage(int messageID);
  void incLastBubblePos();
  // Pays the waiting points into the money (animal points of today).
  void CollectPoints();
  // Sprite position and drawing order from curX/curY and the animation.
  void PlaceSprite();
  // The breeding and rehabilitation conditions have failed: their progress
  // starts again (used by the step and by CalculateHabitat).
  void ResetBreeding();
  void ResetRehab();

  // The sprite record (334 bytes) and the 686-byte properties.
  int ToStream(std::vector<uint8_t>& out) const;
  // Reads both, copies the properties to prevProperties; 0 (nothing changed)
  // when the bytes run out, else 1.
  int FromStream(const std::vector<uint8_t>& in, size_t& pos);

 private:
  friend void RemoveAnimal(TAnimal* animal);
  friend class TAnimalList;
  void Die(TDeathCause cause);
  void GiveBirth();
  bool EatenFrom(int x, int y);
  void WarnZoo(const TDateTime now);
  void StepEffects();
  bool fRemoved = false;
  // Its look changed (a cub grew up): the pictures are built anew.
  bool fLookChanged = false;
  // The position curMapX/curMapY were worked out for (NaN: not yet).
  float fCellOfX = std::numeric_limits<float>::quiet_NaN();
  float fCellOfY = std::numeric_limits<float>::quiet_NaN();
  // Whether its swimming picture exists, remembered for the image list (and
  // its generation), media file and look prefix it was looked up with: an
  // animal in water asks every step.
  bool HasSwimImage();
  const plat::TImageList* fSwimList = nullptr;
  uint32_t fSwimGeneration = 0;
  std::string fSwimMedia, fSwimPrefix;
  bool fSwimFound = false;
};

// Owns the animals in the sense of the game: they live while listed. The
// sprite engine frees them; ClearZoo empties the list first.
class TAnimalList {
 public:
  TAnimalList() = default;
  TAnimalList(const TAnimalList&) = delete;
  TAnimalList& operator=(const TAnimalList&) = delete;

  int Count() const { return static_cast<int>(fItems.size()); }
  TAnimal* GetItem(int index) const;
  int Add(TAnimal* animal);
  int IndexOf(const TAnimal* animal) const;
  // Takes the animal out of the list (not freed); false when it was not in it.
  bool Remove(const TAnimal* animal);
  // Empties the list without freeing anything (the engine was cleared).
  void Clear() { fItems.clear(); }
  // Frees every animal (the engine must still exist) and empties the list.
  void FreeAll();
  // Index of the last animal with that ID, -1 when none.
  int GetNum(int32_t ID) const;
  TAnimal* Find(int32_t ID) const { return GetItem(GetNum(ID)); }
  const std::vector<TAnimal*>& Items() const { return fItems; }

  // Distinct species among the animals.
  int32_t SpeciesCount = 0;
  void CalculateSpeciesCount();
  // Every animal's habitat and morale anew (after any change of cages,
  // objects or animals); breeding and rehabilitation whose conditions fail
  // start again.
  void CalculateHabitat();

  // Creates and places an animal on the cell (AnimalSex 1 male, 2 female);
  // returns its index, -1 when nothing could be placed (no engine, no map,
  // unknown species). The animal runs one step at once.
  int PutAnimal(int sqrX, int sqrY, int animalNum, int AnimalSex, bool isCub, const std::string& animalName);

  // Integer count, then every animal.
  void ToStream(std::vector<uint8_t>& out) const;
  // Reads a whole list, creating each animal in engine without an ID; the
  // species count is recomputed. On broken bytes nothing is created, the list
  // is unchanged and the result -1; otherwise the number read.
  int FromStream(const std::vector<uint8_t>& in, size_t& pos, plat::TSpriteEngine* engine);

 private:
  std::vector<TAnimal*> fItems;
};

// Takes the animal out of the zoo: its points paid in, out of AnimalList, its
// cells freed, selection and move dropped, hidden and marked dead; then its
// cage, the species count and the habitats are recomputed. The engine frees it.
void RemoveAnimal(TAnimal* animal);

// --- Species rules ----------------------------------------------------------------------
// CheckAnimalCell codes.
constexpr uint8_t kAnimalCellOk = 0;
constexpr uint8_t kAnimalCellTaken = 1;  // occupied, blocked or under a fence corner
constexpr uint8_t kAnimalCellWater = 2;
constexpr uint8_t kAnimalCellNoCage = 3;  // outside a cage, or its fence is too weak or low

// Whether an animal of the species may be put on (x, y).
uint8_t CheckAnimalCell(int x, int y, int animalNum);
// False when an animal of another species lives in the cage of the cell and
// either species is dangerous.
bool MayShareCage(int x, int y, int animalNum);
// Fence definitions high and strong enough for the species.
std::vector<int> SuitableFences(int animalNum);
// Species a fence holds (continentIndex -1: any continent, else only those of
// that ContinentList entry).
std::vector<int> SpeciesForFence(int fenceNum, int continentIndex);
// Food definitions the species eats, and the species eating a food.
std::vector<int> SuitableFoods(int animalNum);
std::vector<int> SpeciesEatingFood(int foodNum);
// Whether the species' food list names the food definition ("." + Name + ".").
bool SpeciesEats(const TAnimalData& species, const TZooObjectData& food);
// Whether the species has the standing picture of a look (1 male, 2 female,
// 3 cub) in the sprite engine's images: without it an animal cannot be shown.
bool SpeciesHasPictures(int animalNum, int look);

// --- Money ------------------------------------------------------------------------------
int64_t CurePrice(const TAnimal& animal);
int64_t SellPrice(const TAnimal& animal);
int64_t ReleaseReward(const TAnimal& animal);

// Game milliseconds of one breeding and one rehabilitation step of a species
// at its research levels.
// The Points of the cages' objects, summed once per cage (and continent) while
// every animal's habitat is worked out in one go: nothing in the cages changes
// meanwhile, and the sums are those each animal would add up itself.
struct TCagePointsMemo {
  std::unordered_map<int32_t, double> morale;                          // toys and shelters, by cage
  std::unordered_map<int32_t, std::vector<std::pair<std::string, double>>> items;  // by cage, continent
};

int64_t BreedingStepMs(const TAnimalData& species);
int64_t RehabStepMs(const TAnimalData& species);

// --- The zoo's animals --------------------------------------------------------------------
int AnimalCount();
// Sum of the points waiting on the animals.
int64_t AnimalPoints();
// Every animal collects its points (day close, after the zoo objects).
void CollectAllAnimalPoints();
// Whether an animal walks to a cell of the rectangle (its animation walks) or
// stands with its previous cell in it.
bool AnimalInRect(int x1, int y1, int x2, int y2);
// The animal standing on the cell (the last such in the list), nullptr when none.
TAnimal* AnimalOnCell(int x, int y);
// The animal being moved (MovingAnimal), nullptr when none.
TAnimal* MovingAnimalObject();
// Whether a species of the soil (continent) that is unlocked in this game may
// live behind the fence (a new cage's question warns when none may).
bool UnlockedSpeciesFits(const std::string& soil, int fenceNum);
