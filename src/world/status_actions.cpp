// The player's actions of the status panel that are neither animal care nor
// keepers: renaming an animal or a cage, a cage's feeding and cleaning
// thresholds, and booking an advertisement.
#include <algorithm>
#include <string>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/info_line.h"
#include "core/week_stats.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/sim_notify.h"
#include "world/player_actions.h"
#include "world/world_notify.h"

namespace {

// Bytes FixedText is given for an animal name; the cage limit below is far larger.
constexpr size_t kAnimalNameBytes = 25;
constexpr size_t kCageNameBytes = 255;
// Advertisements are numbered 0..2 here; the clock numbers them 1..3 and reads adDays[i - 1].
constexpr int kAdCount = 3;

// A refusal carries a code and, for money, a message key; a default TActionResult counts as done.
TActionResult Refused(uint8_t code, const std::string& message = {}) {
  return TActionResult{code, message};
}

}  // namespace

// --- Names ----------------------------------------------------------------------------------

TActionResult RenameAnimal(int32_t animalID, const std::string& name) {
  // A removed animal is refused like a missing one, so a rename never reaches an animal on its way
  // out.
  TAnimal* animal = AnimalList ? AnimalList->Find(animalID) : nullptr;
  if (!animal || animal->Removed()) return Refused(kRefusedNoAnimal);
  const std::string cut = FixedText(name, kAnimalNameBytes);
  // A name that comes out empty is refused and the old name stays.
  if (cut.empty()) return Refused(kRefusedNothing);
  animal->properties.name.Set(cut);
  SimNotify().AnimalChanged(animalID);
  return {};
}

TActionResult RenameCage(int cageID, const std::string& name) {
  TCage* cage = CageList ? CageList->Find(cageID) : nullptr;
  // A missing cage gets kRefusedNothing, not a code of its own as animals do.
  if (!cage) return Refused(kRefusedNothing);
  const std::string cut = FixedText(name, kCageNameBytes);
  if (cut.empty()) return Refused(kRefusedNothing);
  cage->properties.name.Set(cut);
  SimNotify().CageChanged();
  return {};
}

// --- Thresholds -----------------------------------------------------------------------------

TActionResult SetCageThreshold(int cageID, int job, int percent) {
  TCage* cage = CageList ? CageList->Find(cageID) : nullptr;
  // Only feeding and cleaning have thresholds; any other job is refused.
  if (!cage || (job != kJobFeed && job != kJobClean)) return Refused(kRefusedNothing);
  // Out-of-range percents are pulled into 0..100, e.g. 150 becomes 100 and -5 becomes 0; no notice
  // is sent.
  const auto value = static_cast<uint8_t>(std::clamp(percent, 0, 100));
  if (job == kJobFeed)
    cage->properties.nextFeedPercent = value;
  else
    cage->properties.nextCleanPercent = value;
  return {};
}

// --- Advertising ----------------------------------------------------------------------------

int64_t AdvertisementPrice(int ad) {
  if (ad < 0 || ad >= kAdCount) return 0;
  // The price entries sit two apart, so ad 2 reads AdPrice1 + 4; an invalid ad costs 0.
  return CurrentGameplay().Int(gp::AdPrice1 + 2 * ad);
}

TActionResult PlanAdvertise(int ad) {
  if (ad < 0 || ad >= kAdCount) return Refused(kRefusedNothing);
  // A nonzero day means a booking stands; the clock sets it back to 0 when the gates close on that
  // day.
  if (GameState.adDays[ad] > 0) return Refused(kRefusedBooked);
  if (!CanAfford(AdvertisementPrice(ad)))
    return Refused(kRefusedMoney, "[MESSAGE not enought money to advertise]");
  return {};
}

TActionResult Advertise(int ad) {
  TActionResult check = PlanAdvertise(ad);
  if (!check.Done()) return check;
  const int64_t price = AdvertisementPrice(ad);
  // Spend is checked again after PlanAdvertise, and its failure is refused with the same message.
  if (!Spend(price, ekAdvertisements))
    return Refused(kRefusedMoney, "[MESSAGE not enought money to advertise]");
  // The advertisement runs on the calendar day 24 hours from now, where the clock's SameDay test
  // finds it.
  GameState.adDays[ad] = IncHour(GameState.gameTime, 24);
  TInfoLineRequest line;
  line.infoType = 7;
  line.text[0] = "[MESSAGE advertisement]";
  line.text[1] = "[ADVERTISEMENT #" + std::to_string(ad + 1) + "]";
  line.text[2] = "[ADVERTISEMENT PRICE]";
  line.text[3] = std::to_string(price);
  line.text[4] = std::to_string(ad + 1);
  SimNotify().InfoLine(line);
  // Page 5 is the advertisements page of the status panel.
  WorldNotify().StatusPageChanged(5);
  WorldNotify().BuyPanelChanged();
  return {};
}
