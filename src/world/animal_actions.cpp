// The player's actions on animals: buying, moving, curing, selling and
// releasing, each with its refusal tests and its money booked under its kind.
#include <algorithm>
#include <string>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/week_stats.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/keeper.h"
#include "sim/sim_notify.h"
#include "world/player_actions.h"
#include "world/world_notify.h"

namespace {

// Effect slot of the coins and of picking up and putting down.
constexpr int kSlotCoins = 2;

// Builds a refusal; the actions here return a default TActionResult for success, which their
// callers test with Done().
TActionResult Refused(uint8_t code, const std::string& message = {}) {
  return TActionResult{code, message};
}

// Null for any number outside AnimalDefs.
const TAnimalData* SpeciesAt(int animalNum) {
  if (animalNum < 0 || animalNum >= static_cast<int>(AnimalDefs.size())) return nullptr;
  return &AnimalDefs[static_cast<size_t>(animalNum)];
}

// Null when there is no list, no animal with that ID, or the animal is flagged Removed.
TAnimal* FindAnimal(int32_t animalID) {
  TAnimal* a = AnimalList ? AnimalList->Find(animalID) : nullptr;
  return a && !a->Removed() ? a : nullptr;
}

// The tests every placement of an animal on a cell runs (buying and moving).
TActionResult CellCheck(int x, int y, int animalNum) {
  // The cell test runs first and its code becomes part of the message key; the cage-sharing test
  // runs only on a cell that passed.
  const uint8_t code = CheckAnimalCell(x, y, animalNum);
  if (code != kAnimalCellOk) return Refused(code, "[MESSAGE animal put " + std::to_string(code) + "]");
  if (!MayShareCage(x, y, animalNum)) return Refused(kRefusedDangerous, "[MESSAGE dangerous animal]");
  return {};
}

// An info line about an animal's money: what happened, the species, the
// price's hint and the amount, the given name.
void MoneyLine(const TAnimal& a, bool target, const std::string& what, const std::string& hint,
               int64_t amount, const std::string& extra = {}) {
  // Only with target set does the line point at the animal. Slots 0 to 5 hold the event, species
  // with sex, price hint, amount, given name and the extra text.
  TInfoLineRequest line;
  if (target) {
    line.targetKind = TInfoTarget::Animal;
    line.targetID = a.ID();
  }
  line.imageName = a.ImageName();
  line.imageIndex = a.PatternIndex;
  line.infoType = 3;
  line.text[0] = what;
  line.text[1] = a.SpeciesKeyWithSex();
  line.text[2] = hint;
  line.text[3] = std::to_string(amount);
  line.text[4] = a.GivenName();
  line.text[5] = extra;
  SimNotify().InfoLine(line);
}

// -1 in these globals means nothing is being moved or targeted.
void EndMove() {
  MovingAnimal = -1;
  TargetCellX = TargetCellY = -1;
  MoveGrabbed = false;
}

}  // namespace

// --- Buying ---------------------------------------------------------------------------

TActionResult PlanBuyAnimal(int animalNum, int x, int y) {
  // Runs every check without spending; the order of the tests decides which refusal the player
  // sees. Pictures of either sex are enough here, and BuyAnimal tests the sex actually chosen.
  const TAnimalData* species = SpeciesAt(animalNum);
  if (!species || !AnimalList || !SpriteEngine || !IsMapCell(x, y)) return Refused(kRefusedNothing);
  if (!SpeciesUnlocked(species->speciesName)) return Refused(kRefusedLocked);
  if (TActionResult cell = CellCheck(x, y, animalNum); !cell.Done()) return cell;
  if (!SpeciesHasPictures(animalNum, skMale) && !SpeciesHasPictures(animalNum, skFemale))
    return Refused(kRefusedNoPictures);
  if (!CanAfford(species->Price)) return Refused(kRefusedMoney, "[MESSAGE not enought money to buy animal]");
  return {};
}

// sex 2 means female and every other value male (passed on as 1). animalID is set to -1 first, so
// every failure leaves -1 in it.
TActionResult BuyAnimal(int animalNum, int x, int y, int sex, const std::string& name, int32_t* animalID) {
  if (animalID) *animalID = -1;
  TActionResult check = PlanBuyAnimal(animalNum, x, y);
  if (!check.Done()) return check;
  // The look of the sex chosen must be one the game can show.
  if (!SpeciesHasPictures(animalNum, sex == 2 ? skFemale : skMale)) return Refused(kRefusedNoPictures);
  const int64_t price = AnimalDefs[static_cast<size_t>(animalNum)].Price;
  // Spend can still fail after CanAfford passed, so its result is tested and refused with the same
  // message.
  if (!Spend(price, ekAnimalBuy)) return Refused(kRefusedMoney, "[MESSAGE not enought money to buy animal]");
  TAnimal* animal =
      AnimalList->GetItem(AnimalList->PutAnimal(x, y, animalNum, sex == 2 ? 2 : 1, false, name));
  if (!animal) {
    // Nothing stands in the zoo: the money goes back where it came from.
    Refund(price, ekAnimalBuy);
    return Refused(kRefusedNoPictures);
  }
  WorldNotify().BuyPanelChanged();
  MoneyLine(*animal, true, "[MESSAGE animal buy]", "[HINT BUY GUI animal price]", price);
  if (animalID) *animalID = animal->ID();
  return {};
}

// --- Moving -----------------------------------------------------------------------------

TActionResult StartMoveAnimal(int32_t animalID) {
  // Refused while any animal or zoo object is already being moved. MovingAnimal stores the
  // animal's list index, not its ID.
  TAnimal* animal = FindAnimal(animalID);
  if (!animal) return Refused(kRefusedNoAnimal);
  if (MovingAnimal >= 0 || MovingZooObject >= 0) return Refused(kRefusedMoving);
  MovingAnimal = AnimalList->IndexOf(animal);
  // Hidden, it stands still until it is put down.
  animal->Visible = false;
  const TAnimalProperties& p = animal->properties;
  // The destination and previous cells are freed so the animal's own cells do not count as
  // occupied when it is put down.
  for (auto [x, y] : {std::pair{p.DestMapX, p.DestMapY}, std::pair{p.PrevMapX, p.PrevMapY}})
    if (IsMapCell(x, y)) ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)].properties.occupied = 0;
  SimNotify().AnimalPickedUp(animalID);
  SimNotify().SoundOnSlot("DATA/sound/Put_Up.wav", kSlotCoins);
  return {};
}

// Tests the cell for the animal currently held, so StartMoveAnimal must have run first.
TActionResult PlanMoveAnimal(int x, int y) {
  const TAnimal* animal = MovingAnimalObject();
  if (!animal) return Refused(kRefusedNoMove);
  if (!IsMapCell(x, y)) return Refused(kRefusedNothing);
  return CellCheck(x, y, animal->properties.animalNum);
}

TActionResult MoveAnimal(int x, int y) {
  TActionResult check = PlanMoveAnimal(x, y);
  if (!check.Done()) return check;
  TAnimal* animal = MovingAnimalObject();
  TAnimalProperties& p = animal->properties;
  // Destination and previous cells both become the target, so the animal starts out standing
  // there; food and shelter targets are cleared because they may lie in the cage it left.
  p.DestMapX = p.PrevMapX = x;
  p.DestMapY = p.PrevMapY = y;
  p.FoodX = p.FoodY = p.ShelterX = p.ShelterY = -1;
  p.cageID = ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)].properties.cageID;
  p.curX = static_cast<float>(TileCentreWorldX(x, y));
  p.curY = static_cast<float>(TileCentreWorldY(x, y));
  animal->PlaceSprite();
  // Every cage's occupancy is recalculated, since the animal may have left one cage and entered
  // another.
  if (CageList)
    for (int i = 0; i < CageList->Count(); ++i) CageList->GetItem(i)->CalculateAnimalOccupied();
  AnimalList->CalculateHabitat();
  SimNotify().SoundOnSlot("DATA/sound/Put_Down.wav", kSlotCoins);
  animal->Visible = true;
  // The move state is cleared before DoMove(1.0f), so that first step runs with no animal held.
  EndMove();
  animal->DoMove(1.0f);
  SimNotify().AnimalPutDown(p.ID);
  return {};
}

// Shows the held animal again with its position unchanged. EndMove runs even when nothing is held,
// clearing any leftover move state.
void CancelAnimalMove() {
  if (TAnimal* animal = MovingAnimalObject()) {
    animal->Visible = true;
    SimNotify().SoundOnSlot("DATA/sound/Put_Down.wav", kSlotCoins);
    EndMove();
    SimNotify().AnimalPutDown(animal->ID());
  }
  EndMove();
}

// --- Curing, selling, releasing ------------------------------------------------------------------

TActionResult PlanCureAnimal(int32_t animalID) {
  const TAnimal* animal = FindAnimal(animalID);
  if (!animal) return Refused(kRefusedNoAnimal);
  // Refused only when health is at least 90 and the animal is not ill: health 95 and ill is cured,
  // and health 80 and well is cured too.
  if (animal->properties.health >= 90 && !animal->properties.ill) return Refused(kRefusedNotNeeded);
  if (!CanAfford(CurePrice(*animal)))
    return Refused(kRefusedMoney, "[MESSAGE not enought money to cure animal]");
  return {};
}

TActionResult CureAnimal(int32_t animalID) {
  TActionResult check = PlanCureAnimal(animalID);
  if (!check.Done()) return check;
  TAnimal* animal = FindAnimal(animalID);
  const int64_t price = CurePrice(*animal);
  // Spend is checked again after the plan's CanAfford, since it can still fail.
  if (!Spend(price, ekHealing)) return Refused(kRefusedMoney, "[MESSAGE not enought money to cure animal]");
  MoneyLine(*animal, true, "[MESSAGE animal cured]", "[HINT GUI animal cure price]", price);
  TAnimalProperties& p = animal->properties;
  // Health is raised to 90 at least; an ill animal at 95 keeps 95.
  p.health = std::max<uint8_t>(p.health, 90);
  p.ill = 0;
  animal->CalculateStatusMorale();
  SimNotify().AnimalChanged(animalID);
  SimNotify().Sound("DATA/sound/Animal_heal.wav");
  return {};
}

TActionResult PlanSellAnimal(int32_t animalID) {
  // Refused while any animal is being moved, not only this one.
  if (!FindAnimal(animalID)) return Refused(kRefusedNoAnimal);
  if (MovingAnimal >= 0) return Refused(kRefusedMoving);
  return {};
}

TActionResult SellAnimal(int32_t animalID) {
  TActionResult check = PlanSellAnimal(animalID);
  if (!check.Done()) return check;
  TAnimal* animal = FindAnimal(animalID);
  const int64_t price = SellPrice(*animal);
  // The sale price is booked as income after a cast to 32 bits.
  BookIncome(ikAnimalSell, static_cast<int32_t>(price));
  MoneyLine(*animal, true, "[MESSAGE animal sold]", "[HINT GUI animal sell price]", price);
  RemoveAnimal(animal);
  SimNotify().SoundOnSlot("DATA/sound/Coin.wav", kSlotCoins);
  WorldNotify().BuyPanelChanged();
  return {};
}

TActionResult PlanReleaseAnimal(int32_t animalID) {
  const TAnimal* animal = FindAnimal(animalID);
  if (!animal) return Refused(kRefusedNoAnimal);
  // Only an animal at 100 percent rehabilitation can be released.
  if (animal->properties.rehabPercent < 100) return Refused(kRefusedNotNeeded);
  if (MovingAnimal >= 0) return Refused(kRefusedMoving);
  return {};
}

TActionResult ReleaseAnimal(int32_t animalID) {
  TActionResult check = PlanReleaseAnimal(animalID);
  if (!check.Done()) return check;
  TAnimal* animal = FindAnimal(animalID);
  // Keepers are released and rehabStarted cleared before the reward is computed and the animal is
  // removed.
  ReleaseRehabKeepers(animalID);
  animal->properties.rehabStarted = 0;
  const int64_t reward = ReleaseReward(*animal);
  BookIncome(ikAnimalSell, static_cast<int32_t>(reward));
  // The line has no animal target, its first slot is empty and the done message goes in the extra
  // slot.
  MoneyLine(*animal, false, "", "[HINT GUI animal rehab price]", reward, "[MESSAGE animal rehab done]");
  RemoveAnimal(animal);
  SimNotify().SoundOnSlot("DATA/sound/Coin.wav", kSlotCoins);
  WorldNotify().BuyPanelChanged();
  return {};
}

// --- Collecting ----------------------------------------------------------------------------------

bool CollectAnimalPoints(int32_t animalID) {
  TAnimal* animal = FindAnimal(animalID);
  // False when the animal is gone or has no points to collect.
  if (!animal || animal->properties.collectedPoints <= 0) return false;
  animal->CollectPoints();
  return true;
}
