// Guests: needs, vendors, scenery, animals, leaving and paying.
#include "sim/guest.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/datetime.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/random.h"
#include "core/rounding.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/effects.h"
#include "sim/path_grid.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"

namespace {

// Gameplay entries the guests read.
constexpr int kMoneyPerAppeal = 3;       // Single: money per point of animal appeal
constexpr int kPricePerNeedPoint = 4;    // Single: price of a need point at a vendor
constexpr int kPrettyZooWeight = 5;      // Single: weight of the pretty-zoo bonus in the payment
constexpr int kAppealShare = 6;          // Single: share of a species' base price its appeal is worth
constexpr int kCubFactor = 7;            // Single: watching a cub
constexpr int kSpeciesWeight = 8;        // Single: weight per species seen
constexpr int kSeenPercentWeight = 10;   // Single: weight of the percentage of animals seen
constexpr int kPaymentFactor = 11;       // Single: overall factor of the payment
constexpr int kLowNeed = 12;             // Single: a need at or below it is low

// A vendor serves a need only when it is at or below this.
constexpr int kVendorThreshold = 80;
// Guests watch animals within this many cells of where they stand.
constexpr int kWatchReach = 4;

const GameplayRecord& Params() {
  return CurrentGameplay();
}

bool Low(int level) {
  return static_cast<float>(level) <= Params().Single(kLowNeed);
}

// Timer pairs of the record, by the offsets of their two fields. The record
// is packed, so they are copied in and out rather than referenced.
struct TTimer {
  size_t last, next;
};
constexpr TTimer kAnimalTimer{offsetof(TGuestProperties, lastAnimalCheck),
                              offsetof(TGuestProperties, nextAnimalCheck)};
constexpr TTimer kSeeTimer{offsetof(TGuestProperties, lastSeeCheck), offsetof(TGuestProperties, nextSeeCheck)};
constexpr TTimer kFoodTimer{offsetof(TGuestProperties, lastFoodDecrease),
                            offsetof(TGuestProperties, nextFoodDecrease)};
constexpr TTimer kWaterTimer{offsetof(TGuestProperties, lastWaterDecrease),
                             offsetof(TGuestProperties, nextWaterDecrease)};
constexpr TTimer kGiftTimer{offsetof(TGuestProperties, lastGiftDecrease),
                            offsetof(TGuestProperties, nextGiftDecrease)};
constexpr TTimer kToiletTimer{offsetof(TGuestProperties, lastToiletDecrease),
                              offsetof(TGuestProperties, nextToiletDecrease)};
constexpr TTimer kExcitementTimer{offsetof(TGuestProperties, lastExcitementDecrease),
                                  offsetof(TGuestProperties, nextExcitementDecrease)};

void SetTimer(TGuestProperties& g, TTimer t, int32_t seconds) {
  const TDateTime now = GameState.gameTime;
  auto* b = reinterpret_cast<uint8_t*>(&g);
  std::memcpy(b + t.last, &now, sizeof now);
  std::memcpy(b + t.next, &seconds, sizeof seconds);
}

// The game clock in milliseconds, converted once per clock value: every guest
// checks several timers against it each step.
int64_t ClockMs() {
  static TDateTime converted = -1;
  static int64_t ms = -kMsPerDay;  // DateTimeToMs(-1)
  const TDateTime now = GameState.gameTime;
  if (now != converted) {
    converted = now;
    ms = DateTimeToMs(now);
  }
  return ms;
}

// Whether the timer has run out at the clock's milliseconds nowMs.
inline bool TimerDueAt(const TGuestProperties& g, TTimer t, int64_t nowMs) {
  TDateTime last;
  int32_t seconds;
  const auto* b = reinterpret_cast<const uint8_t*>(&g);
  std::memcpy(&last, b + t.last, sizeof last);
  std::memcpy(&seconds, b + t.next, sizeof seconds);
  return MsReached(nowMs, last, int64_t{seconds} * 1000);
}

inline bool TimerDue(const TGuestProperties& g, TTimer t) {
  return TimerDueAt(g, t, ClockMs());
}

int32_t RandomInterval(int fixedTimes = 1) {
  const GameplayRecord& p = Params();
  return Random(p.Int(gp::PeopleActionRandom)) + fixedTimes * p.Int(gp::PeopleActionFixed);
}

TWeekStatsRecord& Today() {
  return WeekStats[DayOfTheWeek(GameState.gameTime)];
}

// A need of the record, by the offset of its byte.
struct TNeed {
  size_t level;
  TTimer timer;
  size_t stats;  // its vendor group in the day record
  int lowEffect;
};
constexpr TNeed kFood{offsetof(TGuestProperties, food), kFoodTimer, offsetof(TWeekStatsRecord, vendorFood),
                      geHungry};
constexpr TNeed kWater{offsetof(TGuestProperties, water), kWaterTimer, offsetof(TWeekStatsRecord, vendorWater),
                       geThirsty};
constexpr TNeed kGift{offsetof(TGuestProperties, gift), kGiftTimer, offsetof(TWeekStatsRecord, vendorGift),
                      geWantsGift};
constexpr TNeed kToilet{offsetof(TGuestProperties, toilet), kToiletTimer,
                        offsetof(TWeekStatsRecord, vendorToilet), geNeedsToilet};

uint8_t& Level(TGuestProperties& g, const TNeed& n) {
  return reinterpret_cast<uint8_t*>(&g)[n.level];  // a byte: any address will do
}

// The vendor group of a need in today's record (copied out and back).
template <class F>
void BookVendor(const TNeed& n, F change) {
  auto* b = reinterpret_cast<uint8_t*>(&Today());
  TVendorStats v;
  std::memcpy(&v, b + n.stats, sizeof v);
  change(v);
  std::memcpy(b + n.stats, &v, sizeof v);
}

}  // namespace

// --- The guest ------------------------------------------------------------------------------

TGuest::TGuest(plat::TSpriteEngine* engine, bool setID) : TPeople(engine, setID) {
  if (setID && GameState.mission == 255) GameState.todayGuests = GameState.todayGuests + 1;
  std::memset(&SpecProperties, 0, sizeof SpecProperties);
  TGuestProperties& g = SpecProperties;
  g.LastRoadX = g.LastRoadY = -1;
  g.food = static_cast<uint8_t>(Random(20) + 80);
  g.water = static_cast<uint8_t>(Random(20) + 80);
  g.gift = static_cast<uint8_t>(Random(20) + 80);
  g.toilet = static_cast<uint8_t>(Random(20) + 80);
  g.excitement = 100;
  SetAnimalCheckTime();
  SetSeeCheckTime();
  SetFoodDecreaseTime();
  SetWaterDecreaseTime();
  SetGiftDecreaseTime();
  SetToiletDecreaseTime();
  SetExcitementDecreaseTime();
  for (int i = 0; i < 4; ++i) {
    g.resByte[i] = 0;
    g.resInteger[i] = -1;
    g.resSingle[i] = -1.0f;
  }
}

TGuest::~TGuest() {
  if (!fRemoved && !ZooTearingDown) {
    // Freed while still in the zoo: it leaves now, and pays.
    fRemoved = true;
    if (GuestList) GuestList->Remove(this);
    Pay();
    SimNotify().GuestGone(properties.ID);
  } else if (GuestList && !ZooTearingDown) {
    GuestList->Remove(this);
  }
  if (SelectedGuest == this) SelectedGuest = nullptr;
}

void TGuest::SetAnimalCheckTime() {
  SetTimer(SpecProperties, kAnimalTimer, RandomInterval());
}
void TGuest::SetSeeCheckTime() {
  SetTimer(SpecProperties, kSeeTimer, RandomInterval());
}
void TGuest::SetFoodDecreaseTime() {
  SetTimer(SpecProperties, kFoodTimer, RandomInterval());
}
void TGuest::SetWaterDecreaseTime() {
  SetTimer(SpecProperties, kWaterTimer, RandomInterval());
}
void TGuest::SetGiftDecreaseTime() {
  SetTimer(SpecProperties, kGiftTimer, RandomInterval());
}
void TGuest::SetToiletDecreaseTime() {
  SetTimer(SpecProperties, kToiletTimer, RandomInterval(3));
}
void TGuest::SetExcitementDecreaseTime() {
  SetTimer(SpecProperties, kExcitementTimer, std::max(1, Params().Int(gp::PeopleActionFixed) / 2));
}

bool TGuest::AnyNeedLow() const {
  const TGuestProperties& g = SpecProperties;
  return Low(g.food) || Low(g.water) || Low(g.toilet) || Low(g.excitement);
}

bool TGuest::NeedsFine() const {
  const TGuestProperties& g = SpecProperties;
  return !Low(g.food) && !Low(g.water) && !Low(g.toilet);
}

uint8_t TGuest::CalculateBonusPrettyZoo() const {
  const TGuestProperties& g = SpecProperties;
  const int32_t seeCount = g.seeCount, seePoints = g.seePoints;
  const int32_t roadCount = g.roadCount, roadPoints = g.roadPoints;
  const double s = seeCount > 0 ? 3.0 * seePoints / seeCount : 0.0;
  const double bonus = roadCount <= 0 ? s / 4 : (static_cast<double>(roadPoints) / roadCount + s) / 4;
  return static_cast<uint8_t>(std::clamp(RoundHalfEven(std::min(bonus, 100.0)), 0, 100));
}

int TGuest::SeenAnimalCount() const {
  if (!AnimalList) return 0;
  int n = 0;
  for (int32_t id : sawAnimals) n += AnimalList->GetNum(id) >= 0;
  return n;
}

void TGuest::SetAnim(uint8_t anim) {
  properties.targetAnim = anim;
  SetAnimType(false);
}

void TGuest::Effect(int code) {
  SpawnGuestNeedEffect(code, X, Y + OffsetY);
}

void TGuest::DoMove(float moveCount) {
  if (Visible && !fRemoved && !IsDead()) {
    TGuestProperties& g = SpecProperties;
    bool changed = false;

    // 1. A standing animation that has played to its end: walk on.
    if (StandingAnimEnded()) {
      SetAnim(kPeopleWalk);
      SetActionTime();
    }
    // 2. A low need shows.
    if (AnyNeedLow() && ActionTimeOver()) {
      SetAnim(kPeopleUnhappy);
      SetActionTime();
    }
    // 3. It has just left a cell it had not counted yet.
    const int px = properties.PrevMapX, py = properties.PrevMapY;
    if (px != g.LastRoadX || py != g.LastRoadY) {
      g.LastRoadX = px;
      g.LastRoadY = py;
      if (IsMapCell(px, py))
        if (const TZooObject* o = ZooMap[static_cast<size_t>(px)][static_cast<size_t>(py)].ZooObject) {
          const TZooObjectData* def = o->Def();
          g.roadPoints = g.roadPoints + (def ? def->Points : 0);
          g.roadCount = g.roadCount + 1;
          changed = true;
        }
      if (UseObjects(px, py)) changed = true;
      if (NeedsFine() && TimerDue(g, kSeeTimer)) {
        SetAnim(kPeopleLook);
        SetActionTime();
        SetSeeCheckTime();
        g.seeCount = g.seeCount + 1;
        changed = true;
      }
    }
    // 4. Needs decay.
    if (DecayNeeds()) changed = true;
    // 5. Boredom; a bored guest, or one that has seen every animal, leaves.
    bool leaves = false;
    if (TimerDue(g, kExcitementTimer)) {
      const uint8_t old = g.excitement;
      g.excitement = static_cast<uint8_t>(old > 0 ? old - 1 : 0);
      const int animals = AnimalList ? AnimalList->Count() : 0;
      leaves = g.excitement == 0 ||
               (static_cast<int>(sawAnimals.size()) >= animals && SeenAnimalCount() == animals);
      SetExcitementDecreaseTime();
      changed = true;
      if (g.excitement < old && Low(g.excitement)) Effect(geBored);
    }
    if (leaves) {
      SpecPropChange = true;
      RemoveGuest(this);
      return;
    }
    // 6. Animals in the cages beside the path.
    if (WatchAnimals()) changed = true;

    // 7. What shows the guest follows.
    if (changed) {
      SpecPropChange = true;
      SimNotify().GuestChanged(properties.ID);
    }
  }
  // 8. The walk.
  TPeople::DoMove(moveCount);
}

bool TGuest::UseObjects(int px, int py) {
  if (!ZooObjectList) return false;
  TGuestProperties& g = SpecProperties;
  const GameplayRecord& params = Params();
  bool changed = false;
  // What a vendor sells: up to its Points of the need, at the need price.
  auto buy = [&](TZooObject* o, const TZooObjectData& def, const TNeed& need, uint8_t anim, int effect) {
    uint8_t& level = Level(g, need);
    const int old = level;
    if (old > kVendorThreshold) return;
    const int now = std::min(100, old + def.Points);
    const int32_t amount = RoundHalfEven(static_cast<double>(now - old) * params.Single(kPricePerNeedPoint));
    g.suplierPoints = g.suplierPoints + amount;
    o->properties.collectedPoints = o->properties.collectedPoints + amount;
    BookVendor(need, [amount](TVendorStats& v) {
      v.customers += 1;
      v.points += amount;
    });
    Today().visitorsVendor = Today().visitorsVendor + amount;
    level = static_cast<uint8_t>(std::max(0, now));
    SetAnim(anim);
    SetActionTime();
    Effect(effect);
  };
  // The index keeps what guests look for apart from the trees round the zoo.
  // Copied: a notice may change the list while it is walked. The copy goes
  // into a buffer kept from one call to the next (a call made while another
  // walks it takes its own).
  static std::vector<TZooObject*> buffer;
  static bool bufferInUse = false;
  std::vector<TZooObject*> own;
  std::vector<TZooObject*>& objects = bufferInUse ? own : buffer;
  const bool holdsBuffer = !bufferInUse;
  bufferInUse = true;
  struct TRelease {
    bool holds;
    ~TRelease() {
      if (holds) bufferInUse = false;
    }
  } release{holdsBuffer};
  objects.assign(ZooObjectList->ForGuests().begin(), ZooObjectList->ForGuests().end());
  for (TZooObject* o : objects) {
    const TZooObjectData* def = o->Def();
    if (!def || o->IsDead()) continue;
    const int range = def->range;
    if (std::abs(o->properties.mapX - px) > range || std::abs(o->properties.mapY - py) > range) continue;
    switch (def->ObjectType) {
      case otSee:
        if (NeedsFine() && TimerDue(g, kSeeTimer)) g.seePoints = g.seePoints + def->Points;
        break;
      case otFood:
        buy(o, *def, kFood, kPeopleEat, geFoodBought);
        break;
      case otWater:
        buy(o, *def, kWater, kPeopleEat, geDrinkBought);
        break;
      case otGift:
        buy(o, *def, kGift, kPeopleStand, geGiftBought);
        break;
      case otToilet:
        buy(o, *def, kToilet, kPeopleStand, geToiletUsed);
        break;
      case otVisitorCenter:
        // All four needs in one visit.
        buy(o, *def, kFood, kPeopleEat, geFoodBought);
        buy(o, *def, kWater, kPeopleEat, geDrinkBought);
        buy(o, *def, kGift, kPeopleStand, geGiftBought);
        buy(o, *def, kToilet, kPeopleStand, geToiletUsed);
        break;
      default:
        continue;  // the bins: nothing for the guest here
    }
    changed = true;
  }
  return changed;
}

bool TGuest::DecayNeeds() {
  TGuestProperties& g = SpecProperties;
  // Every guest tests four timers every step and one runs out now and then:
  // the clock is read once, and the tests are written out one by one so that
  // they compile to a few comparisons each.
  const int64_t nowMs = ClockMs();
  auto decay = [&](const TNeed& need, int fixedTimes) {
    if (!TimerDueAt(g, need.timer, nowMs)) return false;
    uint8_t& level = Level(g, need);
    const uint8_t old = level;
    level = static_cast<uint8_t>(old > 0 ? old - 1 : 0);
    SetTimer(g, need.timer, RandomInterval(fixedTimes));
    if (level < old && Low(level)) Effect(need.lowEffect);
    const int now = level;
    BookVendor(need, [now](TVendorStats& v) {
      v.needsCount += 1;
      v.needsSum += now;
    });
    return true;
  };
  bool changed = false;
  if (decay(kFood, 1)) changed = true;
  if (decay(kWater, 1)) changed = true;
  if (decay(kGift, 1)) changed = true;
  if (decay(kToilet, 3)) changed = true;
  return changed;
}

bool TGuest::WatchAnimals() {
  TGuestProperties& g = SpecProperties;
  if (!NeedsFine() || !TimerDue(g, kAnimalTimer)) return false;
  SetAnimalCheckTime();
  if (!AnimalList || !CageList) return false;
  // The cages of the cells round the guest.
  const int px = properties.PrevMapX, py = properties.PrevMapY;
  int cages[9];
  int n = 0;
  for (int x = px - 1; x <= px + 1; ++x)
    for (int y = py - 1; y <= py + 1; ++y) {
      if (!IsMapCell(x, y)) continue;
      const int id = ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)].properties.cageID;
      if (id >= 0 && std::find(cages, cages + n, id) == cages + n) cages[n++] = id;
    }
  if (n == 0) return false;
  for (TAnimal* a : AnimalList->Items()) {
    // The cage first: most animals live elsewhere, and their other fields
    // then stay out of the cache.
    const TAnimalProperties& ap = a->properties;
    const int cageID = ap.cageID;
    if (std::find(cages, cages + n, cageID) == cages + n) continue;
    if (a->Removed()) continue;
    if (std::find(sawAnimals.begin(), sawAnimals.end(), a->ID()) != sawAnimals.end()) continue;
    if (std::abs(ap.PrevMapX - px) > kWatchReach || std::abs(ap.PrevMapY - py) > kWatchReach) continue;
    const TAnimalData* species = a->Species();
    if (!species) continue;

    // This one is watched.
    sawAnimals.push_back(a->ID());
    SetExcitementDecreaseTime();
    const int morale = ap.morale;
    if (morale > 50) g.excitement = static_cast<uint8_t>(std::min(100, g.excitement + 2 * morale - 100));
    Effect(geAnimalWatched);
    const int32_t animalNum = ap.animalNum;
    if (std::find(sawSpecies.begin(), sawSpecies.end(), animalNum) == sawSpecies.end())
      sawSpecies.push_back(animalNum);
    const GameplayRecord& params = Params();
    double appeal = (morale - 50) * static_cast<double>(species->BasePrice) / 100 * params.Single(kAppealShare);
    if (ap.cub) appeal *= params.Single(kCubFactor);
    int32_t points = RoundHalfEven(appeal * params.Single(kMoneyPerAppeal));
    const int32_t had = g.animalPoints;
    if (int64_t{had} + points < 0) points = -had;
    g.animalPoints = had + points;
    a->properties.collectedPoints = a->properties.collectedPoints + points;
    Today().visitorsPoints = Today().visitorsPoints + points;
    if (TCage* cage = CageList->Find(cageID)) {
      const int slot = (DayOfTheWeek(GameState.gameTime) - 1 + 7) % 7;
      TCageProperties& cp = cage->properties;
      cp.stat[slot].points = cp.stat[slot].points + points;
      const int32_t id = properties.ID;
      auto& list = cage->visitorsList;
      if (std::find(list.begin(), list.end(), id) == list.end()) {
        list.push_back(id);
        cp.stat[slot].visitors = static_cast<int32_t>(list.size());
      }
    }
    SetAnim(static_cast<uint8_t>(Random(2) == 0 ? kPeopleWatch1 : kPeopleWatch2));
    SetActionTime();
    return true;
  }
  return false;
}

void TGuest::Pay() {
  if (fPaid) return;
  fPaid = true;
  const TGuestProperties& g = SpecProperties;
  const int animals = AnimalList ? AnimalList->Count() : 0;
  const int bonus = CalculateBonusPrettyZoo();
  const int seen = std::min(animals, SeenAnimalCount());
  const int species = static_cast<int>(sawSpecies.size());
  const int64_t payment = LeavingPayment(bonus, species, seen, animals, g.animalPoints);
  BookIncome(ikBonusPoints, static_cast<int32_t>(payment));
  TWeekStatsRecord& today = Today();
  today.visitorsCount = today.visitorsCount + 1;
  today.visitorsDecorations = today.visitorsDecorations + bonus;
  if (animals > 0)
    today.visitorsAnimalsSaw = today.visitorsAnimalsSaw + RoundHalfEven(100.0 * seen / animals);
  const int32_t speciesCount = AnimalList ? AnimalList->SpeciesCount : 0;
  if (speciesCount > 0)
    today.visitorsSpeciesSaw = today.visitorsSpeciesSaw + RoundHalfEven(100.0 * species / speciesCount);
  Effect(payment >= 1 ? gePaid : geNoPayment);
}

void TGuest::LeaveZoo() {
  RemoveGuest(this);
}

int TGuest::ToStream(std::vector<uint8_t>& out) const {
  TPeople::ToStream(out);
  const auto* b = reinterpret_cast<const uint8_t*>(&SpecProperties);
  out.insert(out.end(), b, b + sizeof SpecProperties);
  return 1;
}

int TGuest::FromStream(const std::vector<uint8_t>& in, size_t& pos) {
  if (pos > in.size() || in.size() - pos < kGuestStreamSize) return 0;
  size_t p = pos;
  if (!TPeople::FromStream(in, p)) return 0;
  std::memcpy(&SpecProperties, in.data() + p, sizeof SpecProperties);
  pos = p + sizeof SpecProperties;
  sawAnimals.clear();
  sawSpecies.clear();
  return 1;
}

// --- The zoo's guests ------------------------------------------------------------------------

int64_t LeavingPayment(int bonus, int species, int seen, int animals, int32_t animalPoints) {
  if (animals < 1) return 0;
  const GameplayRecord& p = Params();
  const double liked = bonus * static_cast<double>(p.Single(kPrettyZooWeight)) +
                       species * static_cast<double>(p.Single(kSpeciesWeight)) +
                       p.Single(kSeenPercentWeight) * static_cast<double>(seen) / animals * 100;
  return static_cast<int64_t>(std::ceil(p.Single(kPaymentFactor) * liked * animalPoints));
}

int GuestCount() {
  return GuestList ? GuestList->Count() : 0;
}

void RemoveGuest(TGuest* guest) {
  if (!guest || guest->fRemoved) return;
  guest->fRemoved = true;
  guest->Visible = false;
  if (GuestList) GuestList->Remove(guest);
  // Paid here, while the day is still the day it left on.
  guest->Pay();
  if (SelectedGuest == guest) SelectedGuest = nullptr;
  SimNotify().GuestGone(guest->properties.ID);
  guest->Dead();
}

void RemoveAllGuests() {
  if (!GuestList) return;
  const std::vector<TGuest*> guests = GuestList->Items();
  for (TGuest* g : guests) RemoveGuest(g);
}

namespace {

// A guest type drawn at random; -1 when there is none.
int DrawGuestType() {
  const std::vector<int> types = PeopleTypes(ctGuest);
  if (types.empty()) return -1;
  return types[static_cast<size_t>(Random(static_cast<int>(types.size())))];
}

// A new guest of the type at the centre of (x, y) walking to (toX, toY).
TGuest* NewGuest(int type, int x, int y, int toX, int toY) {
  if (!SpriteEngine || !GuestList) return nullptr;
  auto* guest = new TGuest(SpriteEngine, true);
  GuestList->Add(guest);
  guest->SetType(type, Random(4));
  guest->SpecProperties.name.Set(Translator.GetName(PeopleDefs[static_cast<size_t>(type)].CharFemale));
  TPeopleProperties& p = guest->properties;
  p.PrevMapX = x;
  p.PrevMapY = y;
  p.DestMapX = toX;
  p.DestMapY = toY;
  p.curX = static_cast<float>(TileCentreWorldX(x, y));
  p.curY = static_cast<float>(TileCentreWorldY(x, y));
  guest->PlaceSprite();
  p.targetAnim = kPeopleWalk;
  guest->SetAnimType(false);
  guest->SetActionTime();
  guest->Visible = true;
  return guest;
}

}  // namespace

TGuest* EnterGuest(int entryX, int entryY) {
  if (!SpriteEngine || !GuestList) return nullptr;
  const int type = DrawGuestType();
  if (type < 0) return nullptr;
  int nx = -1, ny = -1;
  if (!NextPathCell(entryX, entryY, -1, -1, nx, ny)) {
    // No pathway at the gate: nobody can come in.
    SpawnGuestNeedEffect(geNoPayment, static_cast<float>(TileCentreWorldX(entryX, entryY)),
                         static_cast<float>(TileCentreWorldY(entryX, entryY)));
    return nullptr;
  }
  return NewGuest(type, entryX, entryY, nx, ny);
}

TGuest* PlaceGuest(int x, int y) {
  if (!IsPathCell(x, y)) return nullptr;
  const int type = DrawGuestType();
  if (type < 0) return nullptr;
  int nx = x, ny = y;
  // An island of one cell keeps the guest where it stands.
  if (!NextPathCell(x, y, -1, -1, nx, ny)) nx = x, ny = y;
  return NewGuest(type, x, y, nx, ny);
}

TGuest* GuestNear(float worldX, float worldY) {
  if (!GuestList) return nullptr;
  TGuest* best = nullptr;
  float bestDistance = 0;
  for (TGuest* g : GuestList->Items()) {
    if (g->Removed() || !g->Visible) continue;
    const float gx = g->properties.curX, gy = g->properties.curY;
    if (std::fabs(gx - worldX) > 20 || std::fabs(gy - worldY) > 20) continue;
    const float d = PointDistance(gx, gy, worldX, worldY);
    if (!best || d < bestDistance) {
      best = g;
      bestDistance = d;
    }
  }
  return best;
}
