/*
 * Drives the tutorial missions, the rescue offers and the long-term goals from the game state.
 * ProcessZooEvents runs the welcome first; afterwards, and only after the tutorial (mission 255,
 * not free play), it offers rescues, delivers rescued animals and checks goals, computing
 * GoalProgress and reaching at most one goal per call. CheckMission checks tutorial missions 1..14
 * through MissionDone and advances with NextMission, which resets MissionCount1 and MissionCount2,
 * the change trackers that several missions share. Goal rewards that fail are paid in money, and
 * gFallbackReward remembers this so later goal texts name the money.
 */
#include "world/missions.h"

#include <algorithm>
#include <cassert>
#include <set>
#include <vector>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/random.h"
#include "core/rounding.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/keeper.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"
#include "world/map_object.h"
#include "world/world_notify.h"

// MissionCount1 and MissionCount2 hold the last counts each mission saw. NextMission and
// ResetMissionCounters set them back to these starting values.
int32_t MissionCount1 = 0;
int32_t MissionCount2 = -1;
// Per-goal values compared with GoalThreshold, indexed by goal 0..15.
std::array<int32_t, 16> GoalProgress{};

namespace {

const char* const kMissionSound = "DATA/sound/New_Mission.wav";
constexpr int kPopupSlot = 3;

// Whether the reward of a goal reached during this run was replaced by money
// (what Vedar Aru's window then names).
std::array<bool, 16> gFallbackReward{};

// "[" + name + "]".
std::string KeyOf(const std::string& name) {
  std::string key = "[";
  key += name;
  key += "]";
  return key;
}

// "[MESSAGE VEDAR ARU " + n + "]" and the like, built in place.
std::string KeyWithNumber(const char* head, int n, const char* tail) {
  // For example, KeyWithNumber("[A ", 3, "]") gives "[A 3]".
  std::string key = head;
  key += std::to_string(n);
  key += tail;
  return key;
}

std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

// A message box counts as open while any message-box hold is active.
bool MessageBoxOpen() {
  return HoldCount(THold::MessageBox) > 0;
}

const TAnimalData* SpeciesAt(int num) {
  if (num < 0 || num >= static_cast<int>(AnimalDefs.size())) return nullptr;
  return &AnimalDefs[static_cast<size_t>(num)];
}

// The species name a goal 6..15 asks for.
std::string GoalSpeciesName(int goal) {
  // Goals 6..15 use SpeciesNums[1..10], so goal 6 reads index 1; index 0 is mission 5's species.
  // An invalid species number falls back to the fixed name at the same index.
  const int k = goal - 5;
  if (const TAnimalData* s = SpeciesAt(SpeciesNums[static_cast<size_t>(k)])) return s->speciesName;
  return kSpeciesNames[static_cast<size_t>(k)];
}

// The next rescue offer: 96..143 hours from now by default.
TDateTime NextOfferTime(TDateTime now) {
  // Random(48) adds 0..47 hours to the gameplay setting, counted from now.
  return IncHour(now, Random(48) + CurrentGameplay().Int(gp::RescueHours));
}

// nextOffer is left as it is; species -1 marks that no rescue is pending.
void ClearRescue() {
  GameState.rescue.species = -1;
  GameState.rescue.sex = 0;
  GameState.rescue.deadline = 0;
  GameState.rescue.reason.Clear();
}

bool AtOrAfter(TDateTime now, TDateTime t) {
  return DateTimeToMs(now) >= DateTimeToMs(t);
}

// --- The tutorial's conditions -------------------------------------------------------

int PathwayCount() {
  return PathwayList ? PathwayList->Count() : 0;
}

int FencePieceCount() {
  return MapObjectList ? MapObjectList->Count() : 0;
}

int ZooObjectCount() {
  return ZooObjectList ? ZooObjectList->Count() : 0;
}

// The count changed since the last check (MissionCount2 keeps it).
bool CountChanged(int count) {
  // Because MissionCount2 starts at -1, the first check after a reset always reports a change.
  // After that, the check is true only when the count differs from the last one seen.
  if (count == MissionCount2) return false;
  MissionCount2 = count;
  return true;
}

bool IsCageCell(int x, int y, int cageID) {
  return IsMapCell(x, y) && ZooMap[x][y].properties.cageID == cageID;
}

// Mission 2: paths along the fences of the cages.
bool PathsAlongCages() {
  // Needs at least two cages; the loop below starts at index 1.
  if (!CageList || PathwayCount() == 0 || FencePieceCount() == 0 || CageList->Count() < 2) return false;
  // Only when the paths or the fences changed since the last check.
  const bool changed = PathwayCount() != MissionCount1 || FencePieceCount() != MissionCount2;
  MissionCount1 = PathwayCount();
  MissionCount2 = FencePieceCount();
  if (changed) {
    // total is not reset between cages, so each cage is compared with the path-neighbour cells of
    // all cages checked so far. A path with two neighbouring cells of the cage adds 2.
    int total = 0;
    for (int i = 1; i < CageList->Count(); ++i) {
      const TCage* cage = CageList->GetItem(i);
      const int32_t id = cage->properties.cageID;
      if (cage->properties.cageSize <= 0) continue;
      for (const TZooObject* path : PathwayList->Items()) {
        const int x = path->properties.mapX, y = path->properties.mapY;
        total += IsCageCell(x + 1, y, id) + IsCageCell(x - 1, y, id) + IsCageCell(x, y + 1, id) +
                 IsCageCell(x, y - 1, id);
      }
      int pieces = 0;
      for (int p = 0; p < MapObjectList->Count(); ++p) pieces += MapObjectList->GetItem(p)->properties.refNum == id;
      // Succeeds as soon as the running total reaches the count of fence pieces whose refNum is
      // this cage's ID.
      if (total >= pieces) return true;
    }
  }
  return false;
}

bool AnyPlaced(TObjectKind kind) {
  return ZooObjectList && !ZooObjectList->OfKind(kind).empty();
}

// Mission 5: an animal of the first named species eats at a food place.
bool FirstSpeciesEats() {
  if (!AnimalList || SpeciesNums[0] < 0) return false;
  for (const TAnimal* a : AnimalList->Items()) {
    const TAnimalProperties& p = a->properties;
    // Removed animals and animals of other species, or ones not in the eating animation, are
    // skipped.
    if (a->Removed() || p.animalNum != SpeciesNums[0] || p.AnimCur != kAnimEat) continue;
    const TMap* cell = IsMapCell(p.FoodX, p.FoodY) ? &ZooMap[p.FoodX][p.FoodY] : nullptr;
    // The animal's food cell must be linked to a cage food object.
    if (cell && cell->ZooObject && cell->ZooObject->properties.objType == kObjTypeCageFood) return true;
  }
  return false;
}

bool MaleAndFemale() {
  bool male = false, female = false;
  if (AnimalList)
    for (const TAnimal* a : AnimalList->Items()) (a->properties.female ? female : male) = true;
  return male && female;
}

int SightCount() {
  int n = 0;
  if (ZooObjectList)
    for (const TZooObject* o : ZooObjectList->OfKind(TObjectKind::Scenery))
      if (const TZooObjectData* d = o->Def()) n += d->ObjectType == otSee;
  return n;
}

int UnlockedSpeciesCount() {
  int n = 0;
  // A species counts as unlocked when its first lock percentage is at least 100.
  for (const TAnimalLock& lock : AnimalLocks) n += lock.lockPercent[0] >= 100;
  return n;
}

bool MissionDone(int mission) {
  switch (mission) {
    case 1:
      if (CageList)
        for (int i = 0; i < CageList->Count(); ++i) {
          const TCage* c = CageList->GetItem(i);
          // The zoo grounds (cage 0) do not count: the mission asks for a cage.
          if (c->properties.cageID != 0 && c->properties.cageSize > 0) return true;
        }
      return false;
    case 2:
      return PathsAlongCages();
    case 3:
      // Missions 3, 4, 8, 9, 10 and 12 test their condition only when the watched count changed,
      // so they are checked once per change.
      if (!CountChanged(ZooObjectCount()) || !ZooObjectList) return false;
      for (const TZooObject* o : ZooObjectList->OfKind(TObjectKind::Habitat))
        if (const TZooObjectData* d = o->Def(); d && !d->Continent.empty()) return true;
      return false;
    case 4:
      return CountChanged(ZooObjectCount()) && AnyPlaced(TObjectKind::Water);
    case 5:
      return FirstSpeciesEats();
    case 6: {
      const int capacity = KeeperCapacity();
      // The buy panel and status page 4 are refreshed only when the keeper capacity changes.
      if (capacity != MissionCount2) {
        MissionCount2 = capacity;
        WorldNotify().BuyPanelChanged();
        WorldNotify().StatusPageChanged(4);
      }
      return capacity >= 1;
    }
    case 7:
      return KeeperCount() >= 2;
    case 8:
      return CountChanged(AnimalCount()) && MaleAndFemale();
    case 9:
      return CountChanged(ZooObjectCount()) && SightCount() >= 3;
    case 10:
      return CountChanged(ZooObjectCount()) && AnyPlaced(TObjectKind::VisitorCentre);
    case 11:
      return GameState.adDays[0] > 0;
    case 12:
      return CountChanged(ZooObjectCount()) && AnyPlaced(TObjectKind::ResearchBuilding);
    case 13:
      return UnlockedSpeciesCount() >= 2;
    case 14:
      // Mission 14 reads MissionCount1 as it stands; nothing in this function sets it.
      return MissionCount1 >= 1;
    default:
      return false;
  }
}

// --- Rescue ------------------------------------------------------------------------

void OfferRescue(TDateTime now) {
  if (AnimalDefs.empty()) return;
  std::vector<int> candidates;
  for (size_t i = 0; i < AnimalDefs.size(); ++i)
    if (FindAnimalLock(AnimalDefs[i].speciesName) < 0) candidates.push_back(static_cast<int>(i));
  if (candidates.empty())
    for (size_t i = 0; i < AnimalDefs.size(); ++i) candidates.push_back(static_cast<int>(i));
  GameState.rescue.species = candidates[static_cast<size_t>(Random(static_cast<int>(candidates.size())))];
  // sex is 1 or 2; 2 takes a female forename on arrival.
  GameState.rescue.sex = static_cast<uint8_t>(Random(2) + 1);
  GameState.rescue.deadline = IncHour(now, 24);
  GameState.rescue.reason.Set(FixedText(Translator.GetRescueReason(), 255));
  // A zero nextOffer stops further offers until RescueArrives schedules the next one.
  GameState.rescue.nextOffer = 0;
  WorldNotify().RescueOffered();
  SimNotify().SoundOnSlot(kMissionSound, kPopupSlot);
}

// A cell of the cage where the rescued animal may stand: the map is scanned
// x then y, each suitable cell becoming the choice, and the scan stops after
// a choice one time in ten. False when no cell of the cage is suitable.
bool RescueArrivalCell(int cageID, int species, int& outX, int& outY) {
  outX = outY = -1;
  // Stays within both the game's map bounds and the allocated map size.
  for (int x = 0; x <= GameState.mapMaxX && x < MapWidth(); ++x)
    for (int y = 0; y <= GameState.mapMaxY && y < MapHeight(); ++y) {
      if (ZooMap[x][y].properties.cageID != cageID || CheckAnimalCell(x, y, species) != kAnimalCellOk) continue;
      outX = x;
      outY = y;
      // Without an early stop, the last suitable cell in x-then-y order is kept. With three
      // suitable cells and no early stop, the third is returned.
      if (Random(10) == 0) return true;
    }
  return outX >= 0;
}

void RescueArrives(TDateTime now) {
  const int32_t num = GameState.rescue.species;
  const int sex = GameState.rescue.sex;
  // A saved game's rescue species is checked when it is loaded.
  assert(num < static_cast<int32_t>(AnimalDefs.size()));
  const TAnimalData* species = SpeciesAt(num);
  TAnimal* animal = nullptr;
  if (species) {
    uint8_t best = 0;
    // The first cage that meets every condition is used; best is not read here.
    const int cageIndex = FindRescueCage(best);
    int x = -1, y = -1;
    if (cageIndex >= 0 && RescueArrivalCell(CageList->GetItem(cageIndex)->properties.cageID, num, x, y)) {
      // The forename is female for sex 2 and is cut to 25 characters.
      const std::string name = FixedText(Translator.GetForename(sex == 2), 25);
      animal = AnimalList->GetItem(AnimalList->PutAnimal(x, y, num, sex, false, name));
    }
  }
  if (!animal) {
    // The second argument is true when no message box is open.
    WorldNotify().RescueFailed(species ? species->speciesName : std::string(), !MessageBoxOpen());
  } else {
    // The rescued animal arrives with health 20..49.
    animal->properties.health = static_cast<uint8_t>(Random(30) + 20);
    // The species becomes buyable: at once without an entry, at the next
    // research step on it when it was being researched.
    const int lockIndex = FindAnimalLock(species->speciesName);
    if (lockIndex < 0) {
      UnlockSpecies(species->speciesName);
    } else if (AnimalLocks[static_cast<size_t>(lockIndex)].lockPercent[0] < 100) {
      AnimalLocks[static_cast<size_t>(lockIndex)].lockPercent[0] = 99;
      AnimalLocks[static_cast<size_t>(lockIndex)].nextUnlock[0] = now;
    }
    // The reward is the species price times the gameplay factor, rounded half to even.
    AddUnbookedMoney(RoundHalfEven(species->Price * CurrentGameplay().Single(gp::RescueReward)));
    TInfoLineRequest line;
    line.targetKind = TInfoTarget::Animal;
    line.targetID = animal->properties.ID;
    line.imageName = animal->ImageName();
    line.imageIndex = animal->PatternIndex;
    line.infoType = 3;
    line.text[0] = "[MESSAGE animal buy]";
    line.text[1] = animal->SpeciesKeyWithSex();
    line.text[2] = "[HINT BUY GUI animal price]";
    line.text[3] = "[MESSAGE RESCUE animal for free]";
    line.text[4] = animal->GivenName();
    SimNotify().InfoLine(line);
    WorldNotify().BuyPanelChanged();
    WorldNotify().RescueArrived(animal->properties.ID, !MessageBoxOpen());
  }
  // The rescue is cleared and the next offer is scheduled whether or not the animal arrived.
  ClearRescue();
  GameState.rescue.nextOffer = NextOfferTime(now);
}

// --- Goals ---------------------------------------------------------------------------

// Goal 0: a species nobody researched that is none of the named ones. False
// when there is none left.
bool UnlockRandomSpecies() {
  std::vector<int> candidates;
  for (size_t i = 0; i < AnimalDefs.size(); ++i) {
    // The named goal species are excluded, so this reward never unlocks one of them.
    const bool named = std::find(SpeciesNums.begin(), SpeciesNums.end(), static_cast<int32_t>(i)) != SpeciesNums.end();
    if (!named && FindAnimalLock(AnimalDefs[i].speciesName) < 0) candidates.push_back(static_cast<int>(i));
  }
  if (candidates.empty()) return false;
  const int num = candidates[static_cast<size_t>(Random(static_cast<int>(candidates.size())))];
  UnlockSpecies(AnimalDefs[static_cast<size_t>(num)].speciesName);
  WorldNotify().BuyPanelChanged();
  return true;
}

// Goal 1: a cub of a random animal of the zoo, on that animal's previous
// cell. False when there is no animal or the cub could not be placed.
bool GiveFreeCub() {
  if (!AnimalList || AnimalList->Count() == 0) return false;
  const TAnimal* parent = AnimalList->GetItem(Random(AnimalList->Count()));
  const TAnimalProperties& p = parent->properties;
  const int sex = Random(2) + 1;
  // The cub appears on the parent's previous cell, or on its destination when that cell is off the
  // map.
  int x = p.PrevMapX, y = p.PrevMapY;
  if (!IsMapCell(x, y)) x = p.DestMapX, y = p.DestMapY;
  TAnimal* cub = AnimalList->GetItem(AnimalList->PutAnimal(x, y, p.animalNum, sex, true, ""));
  // A null cub makes the reward fail, and ReachGoal then pays the fallback money.
  if (!cub) return false;
  cub->properties.name.Set(FixedText(Translator.GetForename(sex == 2), 25));
  TInfoLineRequest line;
  line.targetKind = TInfoTarget::Animal;
  line.targetID = cub->properties.ID;
  line.imageName = cub->ImageName();
  line.imageIndex = cub->PatternIndex;
  line.infoType = 3;
  line.text[0] = "[MESSAGE animal buy]";
  line.text[1] = cub->SpeciesKeyWithSex();
  line.text[2] = "[HINT BUY GUI animal price]";
  line.text[3] = "[MESSAGE VEDAR ARU baby animal for free]";
  line.text[4] = cub->GivenName();
  SimNotify().InfoLine(line);
  return true;
}

// The reward of goal i; false when it could not be given.
bool GiveReward(int goal) {
  switch (goal) {
    case 0:
      return UnlockRandomSpecies();
    case 1:
      return GiveFreeCub();
    case 2:
      // adDays[2] is set to the time 24 hours ahead.
      GameState.adDays[2] = IncHour(GameState.gameTime, 24);
      WorldNotify().StatusPageChanged(5);
      return true;
    case 3:
    case 4:
      // Goals 3 and 4 only refresh the buy panel.
      WorldNotify().BuyPanelChanged();
      return true;
    default:
      AddUnbookedMoney(GoalMoney(goal));
      return true;
  }
}

void ReachGoal(int goal) {
  // The goal is marked first, so later checks never reach it again, even when its reward fails.
  GameState.vadadVovShown[goal] = 1;
  const bool fallback = !GiveReward(goal);
  if (fallback) AddUnbookedMoney(kGoalFallbackMoney);
  // Stored so that VedarAruText names the money reward later.
  gFallbackReward[static_cast<size_t>(goal)] = fallback;
  ShowVadadVovMessage(0, "[MESSAGE VEDAR ARU happy]", goal, -1, fallback);
  WorldNotify().GoalReached(goal);
}

int32_t DistinctSceneryTypes() {
  if (!ZooObjectList) return 0;
  std::set<int32_t> kinds;
  for (const TZooObject* o : ZooObjectList->OfKind(TObjectKind::Scenery)) {
    const int32_t num = o->properties.ZooObjectNum;  // a copy: the record is packed
    kinds.insert(num);
  }
  // The forest round the zoo is scenery too and is always counted, then taken off.
  if (!ZooObjectList->OfKind(TObjectKind::Forest).empty()) kinds.insert(ForestNum);
  // With three distinct scenery numbers and a forest placed, the set holds four and the result is
  // 3. Without any scenery or forest the result is -1.
  return static_cast<int32_t>(kinds.size()) - 1;
}

int32_t DistinctVendorTypes() {
  if (!ZooObjectList) return 0;
  std::set<int> types;
  for (const TZooObject* o : ZooObjectList->OfKind(TObjectKind::Vendor))
    if (const TZooObjectData* d = o->Def()) types.insert(d->ObjectType);
  return static_cast<int32_t>(types.size());
}

// Today's average morale over the cages with a size, with more than two of
// them; the zoo grounds hold no animals and do not count.
int32_t AverageCageMorale() {
  if (!CageList) return 0;
  // Days run 1..7, hence the index today - 1.
  const int today = DayOfTheWeek(GameState.gameTime);
  int sum = 0, cages = 0;
  for (int i = 0; i < CageList->Count(); ++i) {
    const TCage* c = CageList->GetItem(i);
    if (c->properties.cageID == 0 || c->properties.cageSize <= 0) continue;
    sum += c->properties.stat[today - 1].morale;
    ++cages;
  }
  // Needs at least three cages. Integer division truncates: morale 50, 60 and 71 give 181 / 3 =
  // 60.
  return cages > 2 ? sum / cages : 0;
}

}  // namespace

// Applies the same counter values as NextMission and also clears the goal progress and fallback
// flags.
void ResetMissionCounters() {
  MissionCount1 = 0;
  MissionCount2 = -1;
  GoalProgress.fill(0);
  gFallbackReward.fill(false);
}

int32_t GoalThreshold(int goal) {
  // Goals 6..10 need 1, any animal of the species; goals 11..15 need 2, a young animal of it.
  // These match the values ComputeGoalProgress writes.
  static const int32_t kThresholds[16] = {310000, 200, 1000, 5, 4, 100, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
  return goal >= 0 && goal < 16 ? kThresholds[goal] : 0;
}

int32_t GoalMoney(int goal) {
  // Goals 0..4 give 0 because their rewards are not money.
  if (goal == 5) return 30000;
  if (goal >= 6 && goal <= 10) return 50000;
  if (goal >= 11 && goal <= 15) return 30000;
  return 0;
}

void OfferRescueNow() {
  OfferRescue(GameState.gameTime);
}

std::string GoalText(int goal) {
  // Goals 0..5 use a key numbered by the goal; goals 6..10 use the buy text and 11..15 the baby
  // text, each followed by the translated species key.
  if (goal < 0 || goal >= kGoalCount) return {};
  std::string text = "#";
  text += std::to_string(goal + 1);
  text += ": ";
  if (goal <= 5) {
    text += TR(KeyWithNumber("[MESSAGE VEDAR ARU ", goal, "]"));
  } else {
    text += TR(goal <= 10 ? "[MESSAGE VEDAR ARU buy animal]" : "[MESSAGE VEDAR ARU baby animal]");
    text += " ";
    text += TR(KeyOf(GoalSpeciesName(goal)));
  }
  text += " <br> <br> ";
  return text;
}

std::string GoalRewardText(int goal, bool fallbackReward) {
  const auto money = [](int32_t amount) {
    return ": " + std::to_string(amount) + " " + TR("[MESSAGE VEDAR ARU sympathy points]") + "!";
  };
  // A fallback overrides the goal's own reward text.
  if (fallbackReward) return money(kGoalFallbackMoney);
  if (goal >= 0 && goal <= 4) return ": " + TR(KeyWithNumber("[MESSAGE VEDAR ARU ", goal, " reward]")) + "!";
  if (goal >= 5 && goal <= 15) return money(GoalMoney(goal));
  return {};
}

std::string VedarAruText(const std::string& textKey, int goalIndex, bool fallbackReward) {
  std::string text = TR(textKey);
  if (goalIndex < 0 || goalIndex >= kGoalCount) return text;
  // A false argument is replaced by the stored flag; a true argument always stays.
  if (!fallbackReward) fallbackReward = gFallbackReward[static_cast<size_t>(goalIndex)];
  return text + " <br> " + GoalText(goalIndex) + TR("[MESSAGE VEDAR ARU reward]") +
         GoalRewardText(goalIndex, fallbackReward);
}

void ShowVadadVovMessage(int iconPattern, const std::string& textKey, int goalIndex, int appearSound,
                         bool fallbackReward) {
  // -1 picks sound 3 for a nonzero icon and 2 otherwise.
  if (appearSound == -1) appearSound = iconPattern != 0 ? 3 : 2;
  // The info line for a valid goal is sent even while a message box is open; only the popup below
  // waits for none.
  if (goalIndex >= 0 && goalIndex < kGoalCount) {
    TInfoLineRequest line;
    line.infoType = 8;
    line.text[0] = std::string("0");
    line.text[1] = std::string("[MESSAGE VEDAR ARU info]");
    line.text[2] = std::string("[MESSAGE VEDAR ARU reward]");
    line.text[3] = GoalRewardText(goalIndex, fallbackReward);
    line.text[4] = std::to_string(goalIndex + 1);
    SimNotify().InfoLine(line);
  }
  if (!MessageBoxOpen()) SimNotify().VedarAru(textKey, iconPattern, goalIndex, appearSound);
}

void GiveWelcome() {
  // Runs once per game because welcomeDone is set at once.
  if (GameState.welcomeDone) return;
  GameState.welcomeDone = 1;
  WorldNotify().Welcome();
  // Free play gets no welcome message but still receives the start money.
  if (!GameState.freePlay) ShowVadadVovMessage(0, "[MESSAGE VEDAR ARU welcome]", -1, 5);
  SetMoneyUnbooked(CurrentGameplay().Int(gp::StartMoney));
}

void ProcessZooEvents() {
  const TDateTime now = GameState.gameTime;
  // Until the welcome is given, nothing else is processed.
  if (!GameState.welcomeDone) {
    // Every game starts on 1 January 2013 at noon.
    if (DateTimeToMs(now) > DateTimeToMs(EncodeDateTime(2013, 1, 1, 12, 0, 9))) GiveWelcome();
    return;
  }
  // Rescues and goals run only after the tutorial, when mission is 255.
  if (GameState.freePlay || GameState.mission != 255) return;

  // A rescue offer in the daytime.
  const TDateTime nextOffer = GameState.rescue.nextOffer;
  const int hour = HourOf(now);
  // Offers come only between hours 9 and 18 inclusive, and only while nextOffer is nonzero.
  if (nextOffer > 0 && AtOrAfter(now, nextOffer) && hour >= 9 && hour <= 18) OfferRescue(now);

  // The rescued animal arrives.
  const TDateTime deadline = GameState.rescue.deadline;
  if (GameState.rescue.species >= 0 && GameState.rescue.sex != 0 && deadline > 0 && AtOrAfter(now, deadline))
    RescueArrives(now);

  // The goals, lowest first, one per check.
  ComputeGoalProgress();
  for (int i = 0; i < kGoalCount; ++i)
    if (!GameState.vadadVovShown[i] && GoalProgress[static_cast<size_t>(i)] >= GoalThreshold(i)) {
      ReachGoal(i);
      break;
    }
}

void ComputeGoalProgress() {
  // Only goals not yet reached are updated; reached goals keep their last value.
  const auto open = [](int goal) { return !GameState.vadadVovShown[goal]; };
  const int animals = AnimalCount();
  if (open(0)) GoalProgress[0] = GameState.money;
  // Guests count for goal 1 only while the zoo has animals.
  if (open(1)) GoalProgress[1] = animals > 0 ? GameState.todayGuests : 0;
  if (open(2)) {
    int32_t week = 0;
    // Sums WeekStats entries 1 through 7.
    for (int d = 1; d <= 7; ++d) week += WeekStats[d].visitorsCount;
    GoalProgress[2] = week;
  }
  if (open(3)) GoalProgress[3] = DistinctSceneryTypes();
  if (open(4)) GoalProgress[4] = DistinctVendorTypes();
  if (open(5)) GoalProgress[5] = AverageCageMorale();
  for (int goal = 6; goal < kGoalCount; ++goal) {
    if (!open(goal)) continue;
    const int32_t species = SpeciesNums[static_cast<size_t>(goal - 5)];
    int32_t value = 0;
    if (AnimalList && species >= 0)
      for (const TAnimal* a : AnimalList->Items()) {
        if (a->properties.animalNum != species) continue;
        // For goals 6..10 any animal of the species gives 1. For goals 11..15 only an animal
        // younger than 20 gives 2, and older animals leave 0.
        if (goal <= 10) value = 1;
        else if (a->properties.age < 20) value = 2;
      }
    GoalProgress[static_cast<size_t>(goal)] = value;
  }
}

void CheckMission() {
  const int mission = GameState.mission;
  // A saved game's mission number is checked when it is loaded.
  assert(mission <= 16 || mission == 255);
  // Mission 15 ends the tutorial: NextMission moves to 16, and the first rescue offer is
  // scheduled.
  if (mission == 15) {
    NextMission();
    ShowVadadVovMessage(0, "[MESSAGE VEDAR ARU tutorial end]", -1, 4);
    GameState.rescue.nextOffer = NextOfferTime(GameState.gameTime);
    WorldNotify().TutorialEnded();
    return;
  }
  // Mission 16 moves on to 255, the goal phase.
  if (mission == 16) {
    NextMission();
    WorldNotify().ShowGoals();
    return;
  }
  if (mission >= 1 && mission <= 14 && MissionDone(mission)) NextMission();
}

void NextMission() {
  // Every mission change drops the game speed back to 1.
  GameState.speed = 1;
  SimNotify().SpeedChanged();
  const int next = GameState.mission + 1;
  // 16 + 1 = 17 becomes 255, the value that turns on rescues and goals.
  GameState.mission = static_cast<uint8_t>(next > 16 ? 255 : next);
  MissionCount1 = 0;
  MissionCount2 = -1;
  WorldNotify().BuyPanelChanged();
  const int m = GameState.mission;
  // The new-mission sound plays for missions 1..14 and 16, not for 15 or 255.
  if ((m >= 1 && m <= 14) || m == 16) {
    // The overlays are drawn anew for the new mission; none is switched on or off.
    WorldNotify().OverlaysChanged();
    SimNotify().SoundOnSlot(kMissionSound, kPopupSlot);
  }
  WorldNotify().MissionChanged(m);
}

int FindRescueCage(uint8_t& best) {
  best = 0;
  const TAnimalData* species = SpeciesAt(GameState.rescue.species);
  // Any sex other than 2 uses SpecData[1].
  const int sex = GameState.rescue.sex == 2 ? 2 : 1;
  if (!species || !CageList) return -1;
  // With fewer than two cages, best is 0x7F and no cage is chosen.
  if (CageList->Count() < 2) {
    best = 0x7F;
    return -1;
  }
  const TSpecData& look = species->SpecData[static_cast<size_t>(sex)];
  const std::vector<int> fences = SuitableFences(species->ID);
  int found = -1;
  for (int i = 0; i < CageList->Count(); ++i) {
    const TCageProperties& c = CageList->GetItem(i)->properties;
    const int32_t id = c.cageID;
    const int32_t size = c.cageSize;
    // Each unmet need clears one bit: continent 0x40, fence 0x20, occupancy 0x10, space 0x08,
    // water 0x04, points 0x02, food 0x01. The 0x80 bit is never cleared in the loop, so best shows
    // which needs the closest cage meets.
    uint8_t bits = 0xFF;
    if (c.soilType.Get() != species->Continent) bits &= ~0x40;
    if (std::find(fences.begin(), fences.end(), static_cast<int>(c.fenceType)) == fences.end()) bits &= ~0x20;
    if (c.animalOccupied > 0) bits &= ~0x10;
    if (size < look.space) bits &= ~0x08;
    if (c.waterSize < look.water) bits &= ~0x04;
    int points = 0;
    bool food = false;
    if (ZooObjectList)
      for (const TZooObject* o : ZooObjectList->InCage(id)) {
        const TZooObjectData* d = o->Def();
        if (!d) continue;
        if (d->Continent == species->Continent) points += d->Points;
        if (o->properties.objType == kObjTypeCageFood && SpeciesEats(*species, *d)) food = true;
      }
    // Points per cell rounded half to even must be nonzero: 6 points on 12 cells gives 0.5, which
    // rounds to 0 and clears the bit, while 18 on 12 gives 1.5, which rounds to 2 and keeps it.
    if (size == 0 || RoundHalfEven(static_cast<double>(points) / size) == 0) bits &= ~0x02;
    if (!food) bits &= ~0x01;
    best = std::max(best, bits);
    // Returns the first cage index that meets everything, scanning from index 0.
    if (bits == 0xFF && found < 0) found = i;
  }
  return found;
}

void CheckZooClosure() {
  int reason = -1;
  const TAnimalData* cheapest = SpeciesAt(CheapestAnimalNum);
  // With no animals and too little money for the cheapest species, the first time brings a bailout
  // of a quarter of the start money, and the second time closes the zoo as bankrupt.
  if (AnimalCount() == 0 && cheapest && GameState.money < cheapest->Price) {
    if (!GameState.bailoutGiven) {
      ShowVadadVovMessage(1, "[MESSAGE VEDAR ARU out of money]", -1, -1);
      SetMoneyUnbooked(CurrentGameplay().Int(gp::StartMoney) / 4);
      GameState.bailoutGiven = 1;
      WorldNotify().Bailout(GameState.money);
    } else {
      reason = 0;
    }
  }
  // More than one lost animal closes the zoo by the authorities, taking the place of the bankrupt
  // reason.
  if (GameState.lostAnimals > 1) reason = 1;
  if (reason < 0) return;
  ShowVadadVovMessage(1, reason == 0 ? "[MESSAGE zoo closed bankrupt]" : "[MESSAGE zoo closed authorities]", -1, 6);
  GameInProgress = false;
  WorldNotify().ZooClosed(reason);
}
