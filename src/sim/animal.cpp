// One animal: its record, its step and the rules it lives by.
#include "sim/animal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/game_hold.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/map_piece.h"
#include "core/random.h"
#include "core/rounding.h"
#include "core/translate.h"
#include "platform/images.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/effects.h"
#include "sim/keeper.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"

// Shared by every animal, so WarnZoo spaces its sick warning by 24 game hours across the whole zoo
// rather than once per animal.
TDateTime SickWarningTime = 0;
// The same zoo-wide spacing for the starving warning, kept apart from the sick one so each warning
// has its own timer.
TDateTime StarvingWarningTime = 0;

namespace {

constexpr int64_t kMinuteMs = 60000;
constexpr int64_t kHourMs = 60 * kMinuteMs;

// Indexed by the animation number 1 to 9. Entry 0 is empty, and AnimationName returns "" for any
// number outside that range.
constexpr const char* kAnimationNames[10] = {"",    "stand", "idle1", "idle2", "walk",
                                             "run", "water", "rest",  "eat",   "int"};

// Game times are compared as whole milliseconds so that interval checks do not depend on fractions
// of a day.
int64_t Ms(TDateTime t) {
  return DateTimeToMs(t);
}

// now >= since + interval, to the millisecond.
bool Due(int64_t nowMs, TDateTime since, int64_t intervalMs) {
  return MsReached(nowMs, since, intervalMs);
}

TDateTime After(TDateTime t, int64_t ms) {
  return IncMilliSecond(t, ms);
}

// Day and night of an animal: the hours 4 to 19 are day.
bool IsAnimalDay(TDateTime t) {
  // Both bounds are inclusive: 19:59 is still day and 20:00 is night.
  const int h = HourOf(t);
  return h >= 4 && h <= 19;
}

uint8_t Lowered(uint8_t v, int by) {
  // Works in int, so the result cannot wrap below zero: Lowered(3, 5) gives 0.
  return static_cast<uint8_t>(std::max(0, static_cast<int>(v) - by));
}

uint8_t Raised(uint8_t v, int by, int max = 100) {
  // Clamps before narrowing to a byte. Raised(250, 10, 255) gives 255, and the default cap is 100.
  return static_cast<uint8_t>(std::min(max, static_cast<int>(v) + by));
}

uint8_t Percent(double share) {
  // A share of 0.456 becomes 46. Shares above 1 or below 0 are clamped to 100 and 0.
  return static_cast<uint8_t>(std::clamp(RoundHalfEven(share * 100.0), 0, 100));
}

TMap* MapCell(int x, int y) {
  // Returns null off the map, so callers may pass the -1 that marks an unset cell.
  if (!IsMapCell(x, y)) return nullptr;
  return &ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

TCage* CageOf(int cageID) {
  // Null both when there is no cage list and when the ID is not found.
  return CageList ? CageList->Find(cageID) : nullptr;
}

plat::TImage* FindAnimalImage(const TAnimal& a, const std::string& name) {
  // An animal without its own engine looks in the global sprite engine's images.
  plat::TSpriteEngine* engine = a.Engine() ? a.Engine() : SpriteEngine;
  if (!engine || !engine->Images()) return nullptr;
  return engine->Images()->Find(name);
}

// A blocking zoo object stands on the cell.
bool BlockedCell(const TMap& cell) {
  const TZooObject* o = cell.ZooObject;
  if (!o) return false;
  const TZooObjectData* def = o->Def();
  return def && def->Blocking;
}

// Sum of the Points of the cage's objects that pass the test.
template <class F>
double CagePoints(int cageID, F&& counts) {
  // With no object list there is nothing to count. Objects without a definition are skipped in the
  // loop below.
  if (!ZooObjectList) return 0;
  double sum = 0;
  for (const TZooObject* o : ZooObjectList->InCage(cageID))
    if (const TZooObjectData* def = o->Def(); def && counts(*def)) sum += def->Points;
  return sum;
}

// The animals of the cage as the morale reads them: how many, and how many of
// the species.
struct TCompany {
  // Every animal in the cage, of any species, including this one.
  int animals = 0;
  // Animals whose animalNum matches this one's, including itself. For a lion sharing a cage with
  // one other lion and a zebra this is 2, and animals is 3.
  int sameSpecies = 0;
};

TCompany CompanyOf(const TAnimal& a) {
  TCompany c;
  if (AnimalList)
    for (const TAnimal* o : AnimalList->Items()) {
      if (o->properties.cageID != a.properties.cageID) continue;
      ++c.animals;
      if (o->properties.animalNum == a.properties.animalNum) ++c.sameSpecies;
    }
  // The animal itself, even while it is not listed.
  if (!AnimalList || AnimalList->IndexOf(&a) < 0) {
    ++c.animals;
    ++c.sameSpecies;
  }
  return c;
}

// Without a target the request keeps its default target, so the line points at no animal.
void InfoLine(const TAnimal& a, int infoType, std::initializer_list<std::string> texts, bool target = true) {
  TInfoLineRequest line;
  if (target) {
    line.targetKind = TInfoTarget::Animal;
    line.targetID = a.properties.ID;
  }
  line.imageName = a.ImageName();
  line.imageIndex = a.PatternIndex;
  line.infoType = infoType;
  int i = 0;
  for (const std::string& t : texts) {
    // Only the first six texts fit in the request, and any further ones are dropped.
    if (i < 6) line.text[i] = t;
    ++i;
  }
  SimNotify().InfoLine(line);
}

}  // namespace

const char* AnimationName(int anim) {
  return anim >= 1 && anim <= 9 ? kAnimationNames[anim] : "";
}

// --- Creation and the record -------------------------------------------------------------

TAnimal::TAnimal(plat::TSpriteEngine* engine, bool setID) : TBaseSpriteAnimated(engine) {
  // Every field starts at zero before the defaults below. SendMessage relies on zero in messages
  // meaning "not yet scheduled".
  std::memset(&properties, 0, sizeof properties);
  TAnimalProperties& p = properties;
  // A fresh animal takes the next zoo-wide ID. Without setID it keeps -1, for example when
  // FromStream will fill the record.
  p.ID = setID ? ++GameState.lastAnimalID : -1;
  for (auto& b : p.resByte) b = 0;
  for (auto& i : p.resInteger) i = -1;
  for (auto& s : p.resSingle) s = -1.0f;
  p.lastBubblePos = 0;
  p.breedPercent = 0;
  p.startBreeding = 1;
  p.startRehab = 1;
  p.rehabDoneMessage = 0;
  p.rehabPercent = 0;
  p.collectedPoints = 0;
  p.ill = 0;
  p.PrevMapX = p.PrevMapY = -1;
  p.FoodX = p.FoodY = p.ShelterX = p.ShelterY = -1;
  // Start standing, facing direction 3 and using look 1 of the species.
  p.AnimCur = p.targetAnim = kAnimStand;
  p.AnimDir = 3;
  p.AnimSex = 1;
  const TDateTime now = GameState.gameTime;
  // Falls back to now when the species is unknown, so the first breeding and rehabilitation steps
  // are due at once.
  p.nextBreeding = p.nextRehab = now;
  if (const TAnimalData* s = Species()) {
    p.nextBreeding = After(now, BreedingStepMs(*s));
    p.nextRehab = After(now, RehabStepMs(*s));
  }
  lastUpdate = 0;
  changeAnim = true;
  // Both copies start equal, so the first step spawns need icons only for what changes during that
  // step.
  prevProperties = properties;
}

TAnimal::~TAnimal() {
  // A zoo being torn down has already let go of its animals and pays nothing.
  if (ZooTearingDown) return;
  // Freed without being removed: it leaves the zoo now.
  if (!fRemoved) RemoveAnimal(this);
  // Books any points still held, then drops the effects that follow this animal so none of them
  // keeps a pointer to it.
  CollectPoints();
  if (EffectList) EffectList->ForgetFollowed(this);
}

const TAnimalData* TAnimal::Species() const {
  const int n = properties.animalNum;
  // Null for a species number outside AnimalDefs. Most callers stop or skip their work on null.
  if (n < 0 || n >= static_cast<int>(AnimalDefs.size())) return nullptr;
  return &AnimalDefs[static_cast<size_t>(n)];
}

const TSpecData* TAnimal::Look() const {
  const TAnimalData* s = Species();
  const int look = properties.AnimSex;
  // Only looks 1 to 3 are valid, so SpecData index 0 is never read. Growing up switches AnimSex to
  // 2 for a female and 1 for a male.
  if (!s || look < 1 || look > 3) return nullptr;
  return &s->SpecData[static_cast<size_t>(look)];
}

std::string TAnimal::SpeciesKeyWithSex() const {
  // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "[" + string.
  std::string key = "[";
  key += properties.UniqueName.Get();
  // A female whose UniqueName is "Lion" gives "[Lion F]".
  key += properties.female ? " F]" : " M]";
  return key;
}

float TAnimal::AnimSpeedOf(int anim) const {
  const TSpecData* look = Look();
  // Zero for a missing look or an out-of-range animation. DoMove and SetAction treat a walk or
  // animation speed of 0 as standing still.
  return look && anim >= 0 && anim < kSpecAnimCount ? look->Data[static_cast<size_t>(anim)].animSpeed : 0;
}

float TAnimal::WalkSpeedOf(int anim) const {
  const TSpecData* look = Look();
  return look && anim >= 0 && anim < kSpecAnimCount ? look->Data[static_cast<size_t>(anim)].walkSpeed : 0;
}

std::string TAnimal::CallSound() const {
  const std::string media = properties.MediaFileName.Get();
  const size_t dot = media.find('.');
  // Cuts at the first dot, so "lion.bmp" and "lion" both give "DATA/sound/animals/lion.wav", and
  // "a.b.c" gives "a.wav".
  return "DATA/sound/animals/" + (dot == std::string::npos ? media + "." : media.substr(0, dot + 1)) + "wav";
}

int TAnimal::ToStream(std::vector<uint8_t>& out) const {
  // The base sprite's record comes first, then the raw bytes of properties, so the struct's layout
  // is the saved format. The result is always 1.
  TBaseSpriteAnimated::ToStream(out);
  const auto* b = reinterpret_cast<const uint8_t*>(&properties);
  out.insert(out.end(), b, b + sizeof properties);
  return 1;
}

int TAnimal::FromStream(const std::vector<uint8_t>& in, size_t& pos) {
  // Rejects input that has fewer than kAnimalStreamSize bytes left. On any failure pos is left
  // where it was.
  if (pos > in.size() || in.size() - pos < kAnimalStreamSize) return 0;
  // Reads through a copy of pos so that it moves forward only after the whole record was read.
  size_t p = pos;
  if (!TBaseSpriteAnimated::FromStream(in, p)) return 0;
  std::memcpy(&properties, in.data() + p, sizeof properties);
  // Resets the comparison copy so that loading does not show up as changes in the next step's need
  // icons.
  prevProperties = properties;
  pos = p + sizeof properties;
  return 1;
}

// --- The step --------------------------------------------------------------------------------

void TAnimal::DoMove(float moveCount) {
  // 1. The frames; an animal being moved or taken away stands still.
  TBaseSpriteAnimated::DoMove(moveCount);
  // The frames still advance above, but none of the rules below run.
  if (!Visible || fRemoved || IsDead()) return;
  const TAnimalData* species = Species();
  if (!species) return;
  TAnimalProperties& p = properties;
  const TDateTime now = GameState.gameTime;
  const int64_t nowMs = Ms(now);
  const bool day = IsAnimalDay(now);
  const GameplayRecord& params = CurrentGameplay();
  // Set by any of the timed updates below, and decides whether the UI hears of a change in step
  // 12.
  bool changed = false;

  // 2. A look drawn smaller or larger than its pictures keeps its feet on the cell.
  OffsetX = kAnimalPivotX * (1 - ScaleX);
  OffsetY = kAnimalPivotY * (1 - ScaleY);

  // 3. Ageing, and with it the chance to fall ill.
  if (Due(nowMs, p.lastAging, static_cast<int64_t>(species->aging) * kMinuteMs)) {
    p.lastAging = now;
    p.age = Raised(p.age, 1, 255);
    const int level = GetResearchLevel(p.UniqueName.View(), kResearchHealth);
    // The health research level picks which gameplay value is the chance of illness, which is
    // compared against a draw out of 1000.
    if (params.Int(gp::AnimalArrayInt + level) >= Random(1000) + 1) p.ill = 1;
    // Checked after the increment, so the step that takes an age of 99 to 100 kills the animal.
    if (p.age >= 100) {
      Die(TDeathCause::Age);
      return;
    }
    CalculateStatusMorale();
    changed = true;
  }

  // 4. Hunger: slower at night.
  {
    // At least one minute, and tripled at night: a setting of 10 means one point of fed every 10
    // minutes by day and every 30 minutes at night.
    const int64_t minutes = std::max<int64_t>(1, params.Int(gp::HungerMinutes)) * (day ? 1 : 3);
    if (Due(nowMs, p.lastHunger, minutes * kMinuteMs)) {
      p.lastHunger = now;
      p.fed = Lowered(p.fed, 1);
      if (p.fed == 0) {
        Die(TDeathCause::Hunger);
        return;
      }
      CalculateStatusMorale();
      changed = true;
    }
  }

  // 5. Health: dung in the cage infects, illness wears it down.
  if (Due(nowMs, p.lastHealth, std::max<int64_t>(1, params.Int(gp::HealthMinutes)) * kMinuteMs)) {
    p.lastHealth = now;
    double infection = 0;
    const TCage* cage = CageOf(p.cageID);
    if (cage && cage->properties.cageSize > 0 && ZooObjectList) {
      long long infect = 0;
      for (const TZooObject* o : ZooObjectList->InCage(p.cageID))
        if (o->properties.objType == kObjTypeDung)
          if (const TZooObjectData* def = o->Def()) infect += def->Infect;
      // Total Infect of the dung divided by cage size. Three dung piles of Infect 40 in a cage of
      // size 60 give 2.
      infection = static_cast<double>(infect) / cage->properties.cageSize;
    }
    // Dung takes its own amount only above 1. Between 0.5 and 1, health neither falls because of
    // dung nor recovers.
    if (infection > 1) p.health = Lowered(p.health, RoundHalfEven(infection));
    if (p.ill) p.health = Lowered(p.health, 1);
    // Recovery of 1 point happens only in a clean enough cage and without illness.
    if (infection < 0.5 && !p.ill) p.health = Raised(p.health, 1);
    if (p.health == 0) {
      Die(TDeathCause::Illness);
      return;
    }
    CalculateStatusMorale();
    changed = true;
  }

  // 6. Breeding.
  if (p.morale < 50 || p.habitat < 90 || p.health < 50 || p.fed < 50 || p.age < 20 || p.age > 79) {
    ResetBreeding();
  } else {
    p.isBreeding = 1;
    if (p.startBreeding) {
      // Sent once per breeding stretch, because ResetBreeding sets startBreeding to 1 again.
      SendMessage(14);
      p.startBreeding = 0;
    }
    // Each BreedingStepMs adds 1 percent. At 100 the birth happens at the next five-minute update
    // in step 11.
    if (MsReached(nowMs, p.nextBreeding, 0) && p.breedPercent < 100) {
      p.nextBreeding = After(now, BreedingStepMs(*species));
      p.breedPercent = Raised(p.breedPercent, 1);
    }
  }

  // 7. Rehabilitation.
  if (p.morale < 50 || p.habitat < 90 || p.health < 50 || p.fed < 50 || p.age > 79) {
    ResetRehab();
    // The rehabilitation stops, and its keeper is free again.
    if (p.rehabStarted) ReleaseRehabKeepers(p.ID);
    p.rehabStarted = 0;
  } else {
    p.isRehab = 1;
    // Message 15 waits until a rehabilitation has actually been started.
    if (p.startRehab && p.rehabStarted) {
      SendMessage(15);
      p.startRehab = 0;
    }
    if (p.rehabStarted) {
      if (MsReached(nowMs, p.nextRehab, 0) && p.rehabPercent < 100) {
        p.nextRehab = After(now, RehabStepMs(*species));
        p.rehabPercent = Raised(p.rehabPercent, 1);
      }
    } else {
      // An animal that is fit for rehabilitation but has none running keeps 0 percent.
      p.rehabPercent = 0;
    }
    // rehabDoneMessage keeps this from repeating until ResetRehab clears it.
    if (!p.rehabDoneMessage && p.rehabPercent >= 100) {
      p.rehabDoneMessage = 1;
      InfoLine(
          *this, 3,
          {"", SpeciesKeyWithSex(), "[MESSAGE animal rehab text]", "", GivenName(), "[MESSAGE animal rehab]"},
          false);
      if (HoldCount(THold::Confirmation) == 0) SimNotify().AskReleaseAnimal(p.ID, ReleaseReward(*this));
      // Released at once (the confirmation answered itself): the step ends.
      if (fRemoved) return;
    }
  }

  // 8. Needs the animal tells about.
  if (p.habitat < 90) SendMessage(6);
  if (p.habitatItems < 90) SendMessage(8);
  if (p.habitatWater < 90) SendMessage(2);
  if (p.habitatSpace < 90) SendMessage(1);
  if (!p.habitatGround) SendMessage(7);
  if (p.health < 90) SendMessage(9);
  if (p.fed < 50) SendMessage(3);
  if (p.noFood) SendMessage(11);
  if (p.age == 80) SendMessage(10);
  if (p.alone) SendMessage(5);

  // 9. Warnings for the whole zoo.
  WarnZoo(now);

  // 10. Too old to go back to the wild, for good.
  if (p.age > 79 && p.canRehab) {
    if (p.rehabStarted) ReleaseRehabKeepers(p.ID);
    p.rehabStarted = 0;
    p.canRehab = 0;
  }

  // 11. Every five game minutes: birth and growing up.
  if (Due(nowMs, lastUpdate, 5 * kMinuteMs)) {
    lastUpdate = now;
    changed = true;
    // At 100 percent, GiveBirth looks for a partner. Without one, breedPercent stays at 100 and
    // the birth is tried again five minutes later.
    if (p.breedPercent >= 100) {
      GiveBirth();
      // The step ends if the animal was removed while the cub was being added.
      if (fRemoved) return;
    }
    if (p.cub && p.age > 19) {
      p.AnimSex = p.female ? 2 : 1;
      p.cub = 0;
      // The grown-up look has its own scale, which replaces the cub's.
      if (const TSpecData* look = Look()) ScaleX = ScaleY = look->Scale;
      // The grown-up pictures replace the cub's.
      fLookChanged = true;
      CalculateStatusMorale();
    }
  }

  // 12. What is shown about it.
  if (changed) SimNotify().AnimalChanged(p.ID);

  // 13. The next action.
  const float walk = WalkSpeedOf(p.AnimCur);
  const float destX = static_cast<float>(TileCentreWorldX(p.DestMapX, p.DestMapY) + p.posModX);
  const float destY = static_cast<float>(TileCentreWorldY(p.DestMapX, p.DestMapY) + p.posModY);
  bool arrived = false;
  // A standing animation is re-decided once per game minute, or when lastAction holds -1. The
  // choice is skipped while eating so the meal runs its full two minutes in CheckFood.
  if (walk <= 0) {
    if (p.lastAction == -1 || Due(nowMs, p.lastAction, kMinuteMs)) {
      if (p.AnimCur != kAnimEat) SetAction();
      CheckFood();
      arrived = true;
    }
  } else {
    // A moving animal has arrived when it is within two step lengths of its target. A walk speed
    // of 1.5 means within 3 pixels.
    arrived = PointDistance(p.curX, p.curY, destX, destY) <= 2 * walk;
  }
  if (arrived) {
    // A new action on arrival at most every three game minutes. Otherwise the current target
    // animation continues.
    if (p.lastAction == -1 || Due(nowMs, p.lastAction, 3 * kMinuteMs)) SetAction();
    CheckFood();
    // Called on every arrival; AnimalDump itself does nothing until its scheduled time.
    AnimalDump(true);
    // Frees the cell it walked to and the one it came from, so other animals may choose them
    // again.
    for (TMap* cell : {MapCell(p.DestMapX, p.DestMapY), MapCell(p.PrevMapX, p.PrevMapY)})
      if (cell) cell->properties.occupied = 0;
    // An animal that has just chosen to eat stays on the food place's cell
    // for its meal (it eats only from the cell it stands on).
    if (WalkSpeedOf(p.AnimCur) > 0 && p.targetAnim != kAnimEat) GetRandomDestination();
    changeAnim = true;
  }

  // 14. The cell it stands on (worked out again only when it moved); in
  // water it swims (when it can).
  if (p.curX != fCellOfX || p.curY != fCellOfY) {
    // Cell coordinates come from the position relative to the view. They are recomputed only when
    // curX or curY changed since the last time.
    p.curMapX = CellFromViewX(p.curY - static_cast<float>(ViewY), p.curX - static_cast<float>(ViewX));
    p.curMapY = CellFromViewY(p.curY - static_cast<float>(ViewY), p.curX - static_cast<float>(ViewX));
    fCellOfX = p.curX;
    fCellOfY = p.curY;
  }
  const TMap* under = MapCell(p.curMapX, p.curMapY);
  // Water soil turns the target into swimming, and leaving the water returns a swimmer to walking.
  // A look without a swim picture walks through water.
  if (under && under->properties.soilProp == kSoilWater)
    p.targetAnim = kAnimWater;
  else if (p.AnimCur == kAnimWater)
    p.targetAnim = kAnimWalk;
  if (p.targetAnim == kAnimWater && !HasSwimImage()) p.targetAnim = kAnimWalk;

  // 15. The animation it wants.
  if (p.targetAnim != p.AnimCur || changeAnim) SetAnimType(false);
  // SetAnimType can remove the animal when not even its standing picture exists.
  if (fRemoved) return;

  // 16. A step towards the destination.
  const float speed = WalkSpeedOf(p.AnimCur);
  const float toX = static_cast<float>(TileCentreWorldX(p.DestMapX, p.DestMapY) + p.posModX);
  const float toY = static_cast<float>(TileCentreWorldY(p.DestMapX, p.DestMapY) + p.posModY);
  if (speed > 0 && RoundHalfEven(p.curX) != RoundHalfEven(toX) &&
      RoundHalfEven(p.curY) != RoundHalfEven(toY)) {
    float mx = 0, my = 0;
    int rot = 0;
    // The step length scales with ScaleX, so a smaller look takes shorter steps.
    CalcWalking(p.curX, p.curY, toX, toY, mx, my, rot, moveCount * speed * ScaleX);
    p.curX += mx;
    p.curY += my;
  }

  // 17. The sprite follows.
  PlaceSprite();

  // 18. Floating icons for what changed, by day.
  if (day) StepEffects();

  // 19. What the next step's effects compare with (only these fields are read).
  TAnimalProperties& q = prevProperties;
  q.health = p.health;
  q.morale = p.morale;
  q.fed = p.fed;
  q.habitat = p.habitat;
  q.breedPercent = p.breedPercent;
  q.rehabPercent = p.rehabPercent;
}

// The result is cached. The image search runs again only when the image list, its Generation, the
// media name or the look's prefix differ from the values stored last time.
bool TAnimal::HasSwimImage() {
  plat::TSpriteEngine* engine = Engine() ? Engine() : SpriteEngine;
  const plat::TImageList* images = engine ? engine->Images() : nullptr;
  if (!images) return false;
  const TSpecData* look = Look();
  const std::string_view media = properties.MediaFileName.View();
  const std::string_view prefix = look ? std::string_view(look->imagePrefix) : std::string_view();
  if (images != fSwimList || images->Generation() != fSwimGeneration || media != fSwimMedia ||
      prefix != fSwimPrefix) {
    fSwimList = images;
    fSwimGeneration = images->Generation();
    fSwimMedia = media;
    fSwimPrefix = prefix;
    // "6uwater" is animation 6 facing up, named the way OnAnimEnd names it (kAnimationNames[6] is
    // "water"). With media "lion" and no prefix this is "lion6uwater".
    fSwimFound = FindAnimalImage(*this, fSwimMedia + fSwimPrefix + "6uwater") != nullptr;
  }
  return fSwimFound;
}

void TAnimal::PlaceSprite() {
  const TAnimalProperties& p = properties;
  const TSpecData* look = Look();
  // Animation numbers beyond the look's table fall back to the offsets of entry 0.
  const int anim = p.AnimCur < kSpecAnimCount ? p.AnimCur : 0;
  const float modX =
      look ? static_cast<float>(look->modAllX + look->Data[static_cast<size_t>(anim)].modX) : 0;
  const float modY =
      look ? static_cast<float>(look->modAllY + look->Data[static_cast<size_t>(anim)].modY) : 0;
  // The sprite is drawn offset from the animal's point by the fixed -64/-80, plus the look's
  // offsets for all animations and for this one.
  X = p.curX - 64 + modX;
  Y = p.curY - 80 + modY;
  // Drawing depth follows the y position: curY 200 gives 304.
  const int z = RoundHalfEven(p.curY - 32) + 136;
  // Setting Z re-sorts the drawing; an animal that stays on its row keeps it.
  if (Z() != z) SetZ(z);
}

void TAnimal::StepEffects() {
  const TAnimalProperties& p = properties;
  const TAnimalProperties& q = prevProperties;
  // Each icon bumps lastBubblePos first, so icons from the same moment sit 20 pixels apart, from
  // the sprite's centre out to 120 pixels.
  auto effect = [&](int kind) {
    incLastBubblePos();
    const float x =
        X + OffsetX + static_cast<float>(PatternWidth()) * ScaleX / 2 + properties.lastBubblePos * 20;
    const float y = Y + OffsetY + static_cast<float>(Random(11) - 5);
    SpawnAnimalNeedEffect(kind, x, y);
  };
  if (p.health > q.health) effect(0);
  if (p.health < q.health) effect(8);
  if (p.morale > q.morale) effect(1);
  if (p.morale < q.morale) effect(9);
  if (p.fed > q.fed) effect(3);
  // A drop in fed shows only below 80, so the steady hunger loss of a well-fed animal shows no
  // icon.
  if (p.fed < q.fed && p.fed < 80) effect(11);
  if (p.habitat > q.habitat) effect(4);
  if (p.habitat < q.habitat) effect(12);
  if (p.breedPercent > q.breedPercent) effect(5);
  // Breeding and rehabilitation progress share icon kind 5.
  if (p.rehabPercent > q.rehabPercent) effect(5);
}

void TAnimal::WarnZoo(const TDateTime now) {
  const TAnimalProperties& p = properties;
  auto warn = [&](TDateTime& last, const char* key) {
    // Fires at most once per 24 game hours per warning, counted zoo-wide through the shared times.
    if (Ms(now) - Ms(last) <= 24 * kHourMs) return;
    last = now;
    // A message-box hold suppresses only the message. Setting game speed to 1 and announcing it
    // happen either way.
    if (HoldCount(THold::MessageBox) == 0) SimNotify().VedarAru(key, 1, -1, -1);
    GameState.speed = 1;
    SimNotify().SpeedChanged();
  };
  if (p.health <= 10) warn(SickWarningTime, "[MESSAGE animals sick]");
  if (p.fed <= 10) warn(StarvingWarningTime, "[MESSAGE animals starving]");
}

void TAnimal::ResetBreeding() {
  TAnimalProperties& p = properties;
  const TAnimalData* s = Species();
  // With no species the next step is due at once.
  p.nextBreeding = After(GameState.gameTime, s ? BreedingStepMs(*s) : 0);
  p.breedPercent = 0;
  p.startBreeding = 1;
  p.isBreeding = 0;
}

void TAnimal::ResetRehab() {
  TAnimalProperties& p = properties;
  const TAnimalData* s = Species();
  // Rescheduled only while a rehabilitation runs. Otherwise nextRehab keeps its old value until
  // one is started.
  if (p.canRehab && p.rehabStarted) p.nextRehab = After(GameState.gameTime, s ? RehabStepMs(*s) : 0);
  p.rehabPercent = 0;
  p.startRehab = 1;
  p.rehabDoneMessage = 0;
  p.isRehab = 0;
}

// --- Death and birth -----------------------------------------------------------------------

void TAnimal::Die(TDeathCause cause) {
  // Guards against a second death, since RemoveAnimal at the end marks the animal as removed.
  if (fRemoved) return;
  TAnimalProperties& p = properties;
  const char* key = cause == TDeathCause::Age      ? "[MESSAGE animal died age]"
                    : cause == TDeathCause::Hunger ? "[MESSAGE animal died hunger]"
                                                   : "[MESSAGE animal died health]";
  if (cause != TDeathCause::Age) {
    // Only deaths from neglect count, capped at 255 so the byte does not wrap.
    GameState.lostAnimals = Raised(GameState.lostAnimals, 1, 255);
    // Vedar Aru speaks up about the first animal lost to neglect.
    if (GameState.lostAnimals < 2)
      SimNotify().VedarAru(cause == TDeathCause::Hunger ? "[MESSAGE VEDAR ARU starving animal]"
                                                        : "[MESSAGE VEDAR ARU sick animal]",
                           1, -1, 6);
  }
  const std::string name = GivenName();
  const std::string species = p.UniqueName.Get();
  const std::string k = key;
  // The detail key is the title key with " text]" replacing the closing bracket: "[MESSAGE animal
  // died age]" gives "[MESSAGE animal died age text]".
  InfoLine(*this, 200, {name, "[" + species + "]", k, k.substr(0, k.size() - 1) + " text]"});
  if (cause == TDeathCause::Age && HoldCount(THold::MessageBox) == 0)
    SimNotify().AnimalDiedOfAge(name, SpeciesKeyWithSex());
  SimNotify().AnimalDied(p.ID, species, static_cast<int>(cause));
  // Removal comes last so that the messages above can still read the animal's record.
  RemoveAnimal(this);
}

void TAnimal::GiveBirth() {
  TAnimalProperties& p = properties;
  // The partner: a grown-up of its own species in its cage (the last in the
  // list). A female needs a male; a male needs a female ready to breed.
  TAnimal* partner = nullptr;
  if (AnimalList)
    for (TAnimal* o : AnimalList->Items()) {
      const TAnimalProperties& q = o->properties;
      if (o == this || o->fRemoved || q.cageID != p.cageID || q.animalNum != p.animalNum) continue;
      if (q.cub || q.age < 20) continue;
      // The loop keeps going, so the last match in the list wins.
      if (p.female ? !q.female : (q.female && q.breedPercent >= 100)) partner = o;
    }
  if (!partner) {
    // Message 4 tells that no partner was found. breedPercent is left at 100 for a later retry.
    SendMessage(4);
    return;
  }
  // Both parents start a new breeding stretch at 0 percent.
  for (TAnimal* parent : {this, partner}) parent->ResetBreeding();
  // Either 1 or 2, which is passed as the cub's sex and picks a female or male forename below.
  const int sex = Random(2) + 1;
  int x = p.PrevMapX, y = p.PrevMapY;
  // The cub appears at the cell the parent came from, or at its destination when that cell is
  // unset.
  if (!IsMapCell(x, y)) x = p.DestMapX, y = p.DestMapY;
  // AnimalList is non-null here, because the partner was found in it.
  const int index = AnimalList->PutAnimal(x, y, p.animalNum, sex, true, "");
  TAnimal* cub = AnimalList->GetItem(index);
  if (cub) {
    // The forename is cut to 25 characters by FixedText.
    cub->properties.name.Set(FixedText(Translator.GetForename(sex == 2), 25));
    TInfoLineRequest line;
    line.targetKind = TInfoTarget::Animal;
    line.targetID = cub->properties.ID;
    line.imageName = cub->ImageName();
    line.imageIndex = cub->PatternIndex;
    line.infoType = 104;
    line.text[0] = GivenName();
    line.text[1] = partner->GivenName();
    line.text[2] = cub->GivenName();
    line.text[3] = SpeciesKeyWithSex();
    SimNotify().InfoLine(line);
    SimNotify().VedarAru("[MESSAGE VEDAR ARU animal born]", 0, -1, 0);
    SimNotify().AnimalBorn(cub->properties.ID);
  }
  CalculateStatusMorale();
}

// --- Animation -------------------------------------------------------------------------------

void TAnimal::SetAnimType(bool animDirChangeSet) {
  TAnimalProperties& p = properties;
  // A request from the caller, or a look that changed, forces a new animation.
  changeAnim = animDirChangeSet || fLookChanged;
  // Standing on the cell it is headed to, or wanting another animation, also forces one.
  if ((p.DestMapX == p.PrevMapX && p.DestMapY == p.PrevMapY) || p.targetAnim != p.AnimCur) changeAnim = true;
  const int dx = p.DestMapX - p.PrevMapX, dy = p.DestMapY - p.PrevMapY;
  int dir = p.AnimDir;
  // The step from the previous to the destination cell gives the direction: up 1, right 2, down 3,
  // left 4. Any other offset keeps the old direction.
  if (dx == 0 && dy == -1) dir = 1;
  if (dx == 1 && dy == 0) dir = 2;
  if (dx == 0 && dy == 1) dir = 3;
  if (dx == -1 && dy == 0) dir = 4;
  if (dir != p.AnimDir) {
    p.AnimDir = static_cast<uint8_t>(dir);
    changeAnim = true;
  }
  // A standing animation changes at the end of its cycle.
  if (AnimCount > 1 && AnimSpeed != 0 && WalkSpeedOf(p.AnimCur) <= 0) return;
  OnAnimEnd();
}

void TAnimal::OnAnimEnd() {
  // Does nothing unless a change was requested, so a cycle that simply ends keeps the same
  // animation running.
  if (!changeAnim || fRemoved) return;
  changeAnim = false;
  fLookChanged = false;
  TAnimalProperties& p = properties;
  const TSpecData* look = Look();
  const std::string prefix = p.MediaFileName.Get() + (look ? look->imagePrefix : std::string());
  // Directions 1 and 4 use the "u" pictures and 1 and 2 mirror them. Directions 3 and 4 are
  // therefore drawn unmirrored from "d" and "u".
  const bool up = p.AnimDir == 1 || p.AnimDir == 4;
  const bool mirror = p.AnimDir == 1 || p.AnimDir == 2;
  auto name = [&](int anim) {
    // Media "lion", no prefix, animation 4 facing down gives "lion4dwalk".
    return prefix + std::to_string(anim) + (up ? "u" : "d") + AnimationName(anim);
  };
  int anim = p.targetAnim >= 1 && p.targetAnim <= 9 ? p.targetAnim : kAnimStand;
  int timing = anim;  // whose speed and play mode are used
  std::string image = name(anim);
  plat::TImage* img = FindAnimalImage(*this, image);
  // A missing second idle falls back to the first, using the first idle's speed and play mode. Any
  // other missing picture falls back to standing.
  if (!img && anim == kAnimIdle2) {
    image = name(kAnimIdle1);
    img = FindAnimalImage(*this, image);
    timing = kAnimIdle1;
  }
  if (!img) {
    image = name(kAnimStand);
    img = FindAnimalImage(*this, image);
    anim = timing = kAnimStand;
  }
  if (!img) {
    // Without even its standing picture an animal cannot be shown.
    RemoveAnimal(this);
    return;
  }
  p.targetAnim = static_cast<uint8_t>(anim);
  const TSpecAnim spec = look ? look->Data[static_cast<size_t>(timing)] : TSpecAnim{};
  SetAnim(image, 0, img->PatternCount(), spec.animSpeed, true, mirror, true,
          static_cast<plat::TAnimPlayMode>(std::min<int>(spec.playMode, 2)));
  // The call sound plays only for the interact animation, below game speed 50, and while the
  // animal can be seen.
  if (anim == kAnimInteract && GameState.speed < 50 && isVisible() && VisibilityPercent > 0)
    SimNotify().AnimalCall(CallSound(), VisibilityPercent);
  // The new animation starts from its first frame.
  AnimPos = 0;
  PatternIndex = 0;
  p.AnimCur = static_cast<uint8_t>(anim);
}

// --- Choices -----------------------------------------------------------------------------------

void TAnimal::SetAction() {
  TAnimalProperties& p = properties;
  const TDateTime now = GameState.gameTime;
  p.lastAction = now;
  // Night, or health at 9 or less, always means rest.
  if (!IsAnimalDay(now) || p.health <= 9) {
    p.targetAnim = kAnimRest;
    return;
  }
  static constexpr uint8_t kChoice[6] = {kAnimStand, kAnimIdle1, kAnimIdle2,
                                         kAnimWalk,  kAnimRun,   kAnimInteract};
  // Morale of 90 or less draws only from the first four choices. Above 90, run and interact become
  // possible too.
  uint8_t t = kChoice[p.morale <= 90 ? Random(4) : Random(6)];
  // Two animals do not stand idle on one cell: one walks away.
  if (AnimSpeedOf(t) == 0 && AnimalList) {
    for (const TAnimal* o : AnimalList->Items()) {
      if (o == this || o->properties.curMapX != p.curMapX || o->properties.curMapY != p.curMapY) continue;
      if (o->AnimSpeedOf(o->properties.AnimCur) == 0) {
        t = kAnimWalk;
        break;
      }
    }
  }
  if (p.alone && t == kAnimInteract) t = kAnimStand;
  if (p.health < 50 || p.ill) {
    static constexpr uint8_t kSick[3] = {kAnimStand, kAnimRest, kAnimWalk};
    // Health above 19 draws stand, rest or walk. Otherwise only stand or rest.
    t = kSick[p.health > 19 ? Random(3) : Random(2)];
    if (p.health <= 9) t = kAnimRest;
  }
  p.targetAnim = t;
}

bool TAnimal::EatenFrom(int x, int y) {
  TAnimalProperties& p = properties;
  const TMap* cell = MapCell(x, y);
  TZooObject* food = cell ? cell->ZooObject : nullptr;
  const TZooObjectData* def = food ? food->Def() : nullptr;
  const TAnimalData* species = Species();
  const TSpecData* look = Look();
  // False when the cell holds no cage food that this species eats. Nothing is taken in that case.
  if (!food || !def || !species || !look || food->properties.objType != kObjTypeCageFood ||
      !SpeciesEats(*species, *def))
    return false;
  const float need = look->hunger;
  if (need <= 0) {
    // A look that needs no food is full at once and takes nothing.
    p.fed = 100;
    return true;
  }
  // Only what is missing is wanted: a need of 20 at fed 60 wants 8.
  const float wanted = need - need * p.fed / 100.0f;
  const float amount = food->FoodAmount();
  if (wanted > amount) {
    // Not enough left: the share there was, and the place is empty.
    p.fed = static_cast<uint8_t>(
        std::clamp(RoundHalfEven(std::max(0.0f, amount) / need * 100.0f + p.fed), 0, 100));
    food->SetFoodAmount(0);
  } else {
    food->SetFoodAmount(amount - wanted);
    p.fed = 100;
  }
  return true;
}

bool TAnimal::CheckFood() {
  TAnimalProperties& p = properties;
  const TDateTime now = GameState.gameTime;
  if (p.AnimCur != kAnimEat && IsAnimalDay(now)) {
    // An animal at 80 or more fed does not look for food, and this call returns false.
    if (p.fed >= 80) return false;
    bool result = false;
    if (p.FoodX != -1 && p.FoodY != -1) {
      // A remembered food place sends it walking, if health is below 40, or running otherwise.
      p.targetAnim = p.health < 40 ? kAnimWalk : kAnimRun;
      result = true;
    }
    // The nearest food place of the cage that holds food it eats.
    p.FoodX = p.FoodY = -1;
    const TAnimalData* species = Species();
    int best = -1;
    if (species && ZooObjectList)
      for (const TZooObject* o : ZooObjectList->InCage(p.cageID)) {
        const TZooObjectProperties& f = o->properties;
        if (f.objType != kObjTypeCageFood || o->FoodAmount() <= 0) continue;
        const TZooObjectData* def = o->Def();
        if (!def || !SpeciesEats(*species, *def)) continue;
        // Distance counts cells along both axes from the cell it came from. Ties keep the first
        // place found.
        const int d = std::abs(p.PrevMapX - f.mapX) + std::abs(p.PrevMapY - f.mapY);
        if (best < 0 || d < best) {
          best = d;
          p.FoodX = f.mapX;
          p.FoodY = f.mapY;
        }
      }
    // The nearest food is where it is standing, so it starts eating now and the two-minute meal is
    // timed from here.
    if (best >= 0 && p.FoodX == p.DestMapX && p.FoodY == p.DestMapY) {
      p.targetAnim = kAnimEat;
      p.lastAction = now;
      return true;
    }
    return result;
  }

  // Eating (or night): after two minutes the meal is over.
  if (Ms(now) < Ms(p.lastAction) + 2 * kMinuteMs) return false;
  p.targetAnim = kAnimWalk;
  // Only from the food place it stands on.
  if (p.FoodX == p.DestMapX && p.FoodY == p.DestMapY) EatenFrom(p.FoodX, p.FoodY);
  p.FoodX = p.FoodY = -1;
  // Eating changes how full the food places are, so the cage's food share is worked out again.
  if (TCage* cage = CageOf(p.cageID)) cage->CalculateFoodPercent();
  return true;
}

bool TAnimal::GetRandomDestination() {
  TAnimalProperties& p = properties;
  const int x = p.DestMapX, y = p.DestMapY;
  // The four neighbours of the cell it stands on, in the order up, right, down and left.
  const int nx[4] = {x, x + 1, x, x - 1}, ny[4] = {y - 1, y, y + 1, y};
  const TSpecData* look = Look();
  // The same picture HasSwimImage looks for, but looked up again on every call.
  const bool swims =
      FindAnimalImage(
          *this, p.MediaFileName.Get() + (look ? look->imagePrefix : std::string()) + "6uwater") != nullptr;
  // strictness 0: every rule; 1: occupied and previous cells allowed; 2: only
  // the blocking objects and the cage count.
  auto passes = [&](int cx, int cy, int strictness) {
    const TMap* cell = MapCell(cx, cy);
    if (!cell || cx > GameState.mapMaxX || cy > GameState.mapMaxY) return false;
    if (BlockedCell(*cell) || cell->properties.cageID != p.cageID) return false;
    if (strictness >= 2) return true;
    if (cell->properties.soilProp == kSoilWater && !swims) return false;
    if (CornerFenceOn(cx, cy)) return false;
    if (strictness >= 1) return true;
    return !cell->properties.occupied && !(cx == p.PrevMapX && cy == p.PrevMapY);
  };
  int candidates[4];
  int n = 0;
  // The strictness loosens only while no neighbour passes. At strictness 2 even water and cells
  // with corner fences are allowed.
  for (int strictness = 0; strictness <= 2 && n == 0; ++strictness)
    for (int i = 0; i < 4; ++i)
      if (passes(nx[i], ny[i], strictness)) candidates[n++] = i;
  if (n == 0) {
    // Without any way out, an animal that has a previous cell stands still where it is.
    if (p.PrevMapX != -1) {
      p.targetAnim = kAnimStand;
      SetAnimType(false);
    }
    return false;
  }
  int best = -1;
  if (p.FoodX != -1 && p.FoodY != -1) {
    int bestD = 0;
    for (int k = 0; k < n; ++k) {
      const int i = candidates[k];
      const int d = std::abs(nx[i] - p.FoodX) + std::abs(ny[i] - p.FoodY);
      if (best < 0 || d < bestD) {
        best = i;
        bestD = d;
      }
    }
  }
  // With a remembered food place, four draws in five take the neighbour closest to it. Otherwise a
  // random passing neighbour is chosen.
  const int chosen = best >= 0 && Random(5) != 0 ? best : candidates[Random(n)];
  // The old destination becomes the previous cell, which SetAnimType uses to work out the
  // direction.
  p.PrevMapX = p.DestMapX;
  p.PrevMapY = p.DestMapY;
  p.DestMapX = nx[chosen];
  p.DestMapY = ny[chosen];
  return true;
}

void TAnimal::AnimalDump(bool doDump) {
  TAnimalProperties& p = properties;
  const TDateTime now = GameState.gameTime;
  // Before the scheduled time, nothing happens at all, not even the dirt recount.
  if (Ms(now) < Ms(p.nextDump)) return;
  // Nothing drops into the water.
  if (const TMap* prev = MapCell(p.PrevMapX, p.PrevMapY))
    if (const TZooObject* o = prev->ZooObject)
      if (const TZooObjectData* def = o->Def(); def && def->Category == "Water") return;
  const int hour = HourOf(now);
  const TDateTime today = static_cast<TDateTime>(DateOf(now));
  // The next chance is 11:00 for hours up to 10, 15:00 up to 14, and otherwise 7:00 the next day,
  // plus up to 240 random minutes.
  TDateTime next = hour <= 10   ? today + EncodeTime(11, 0, 0, 0)
                   : hour <= 14 ? today + EncodeTime(15, 0, 0, 0)
                                : today + 1 + EncodeTime(7, 0, 0, 0);
  p.nextDump = After(next, static_cast<int64_t>(Random(240)) * kMinuteMs);
  // doDump false only reschedules.
  if (!doDump) return;
  const TAnimalData* species = Species();
  int dung = -1;
  if (species)
    for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
      const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
      // The last definition of category "Dump" that matches the species' DumpType is the one used.
      if (d.Category == "Dump" && d.DumpType == species->DumpType) dung = i;
    }
  if (dung >= 0 && ZooObjectList && IsMapCell(p.PrevMapX, p.PrevMapY)) {
    // Dung lands at a random offset of up to 16 pixels around the centre of the previous cell.
    const int dx = Random(32) - 16, dy = Random(32) - 16;
    const int cx = TileCentreWorldX(p.PrevMapX, p.PrevMapY), cy = TileCentreWorldY(p.PrevMapX, p.PrevMapY);
    TZooObject* none = nullptr;
    const int index =
        ZooObjectList->PutZooObject(cx + dx - ViewX, cy + dy - ViewY, none, dung, 0, true, false);
    if (TZooObject* o = ZooObjectList->GetItem(index)) {
      SetZooObjectType(o, kObjTypeDung);
      o->MirrorX = Random(2) == 0;
      o->X += static_cast<float>(dx);
      o->Y += static_cast<float>(dy);
    }
  }
  // The cage's dirt share is recomputed even when no dung was placed.
  if (TCage* cage = CageOf(p.cageID)) cage->CalculateDirtyPercent();
}

// --- Status --------------------------------------------------------------------------------------

namespace {

void ComputeHabitat(TAnimal& a, const TCage* cage, TCagePointsMemo* memo = nullptr) {
  TAnimalProperties& p = a.properties;
  // Everything is zero when the cage, species or look is missing.
  p.habitat = p.habitatItems = p.habitatWater = p.habitatSpace = 0;
  p.habitatGround = 0;
  const TAnimalData* species = a.Species();
  const TSpecData* look = a.Look();
  if (!cage || !species || !look) return;
  const TCageProperties& c = cage->properties;
  int habitat = 0;
  // Water.
  int waterPoints = 20;
  p.habitatWater = 100;
  if (look->water != 0) {
    // A look with no water need gets the full 20. A water ratio of 0.5 gives habitatWater 50 and
    // 10 points.
    const double w = c.waterOccupied > 0 ? c.waterSize / static_cast<double>(c.waterOccupied) : 0;
    p.habitatWater = w > 1 ? 100 : Percent(w);
    waterPoints = w >= 1 ? 20 : RoundHalfEven(w * 100 * 0.2);
  }
  // Ground: the water counts only on the right soil.
  p.habitatGround = c.soilType.Get() == species->Continent ? 1 : 0;
  // The water points count only when the cage's soil matches the species' continent.
  if (p.habitatGround) habitat += waterPoints;
  // Space.
  const double s = c.animalOccupied > 0 ? c.cageSize / static_cast<double>(c.animalOccupied) : 0;
  p.habitatSpace = s > 1 ? 100 : Percent(s);
  // Space works the same way: a ratio of 0.75 gives habitatSpace 75 and 30 points. Together with
  // the example above that makes 40.
  habitat += s >= 1 ? 40 : RoundHalfEven(s * 100 * 0.4);
  // Items of its continent.
  auto itemPoints = [&] {
    return CagePoints(c.cageID, [&](const TZooObjectData& d) { return d.Continent == species->Continent; });
  };
  double points = 0;
  if (memo) {
    // With a memo, each cage's item sum is computed once per continent and reused for every animal
    // of that continent.
    auto& sums = memo->items[c.cageID];
    auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& e) { return e.first == species->Continent; });
    if (it == sums.end()) it = sums.insert(sums.end(), {species->Continent, itemPoints()});
    points = it->second;
  } else {
    points = itemPoints();
  }
  const double i = c.cageSize >= 1 ? points / c.cageSize : 0;
  p.habitatItems = i > 1 ? 100 : Percent(i);
  // An item ratio of 0.5 adds 20. With the two examples above the habitat comes to 60.
  habitat += i >= 1 ? 40 : RoundHalfEven(i * 100 * 0.4);
  p.habitat = static_cast<uint8_t>(std::clamp(habitat, 0, 100));
}

void ComputeMorale(TAnimal& a, const TCompany& company, TCagePointsMemo* memo = nullptr) {
  TAnimalProperties& p = a.properties;
  // An animal with no other of its species in the cage counts as alone.
  p.alone = company.sameSpecies <= 1 ? 1 : 0;
  // Health 80 and habitat 60 give round(54) plus 10 for company, which is 64.
  int morale = RoundHalfEven(std::min(p.health, p.habitat) * 0.9) + (p.alone ? 0 : 10);
  // Toys and shelters, shared by the animals of the cage: a full bonus of 10
  // from 10 of their points per animal on, one point per point below.
  auto moralePoints = [&] {
    return CagePoints(
        p.cageID, [](const TZooObjectData& d) { return d.Category == "Morale" || d.Category == "Shelter"; });
  };
  double points = 0;
  if (memo) {
    auto it = memo->morale.find(p.cageID);
    // With a memo, the morale points are summed once per cage.
    if (it == memo->morale.end()) it = memo->morale.emplace(p.cageID, moralePoints()).first;
    points = it->second;
  } else {
    points = moralePoints();
  }
  const double share = company.animals > 0 ? points / company.animals : 0;
  // 25 points among 5 animals adds a share of 5, so 64 becomes 69.
  morale = std::min(100, morale + std::clamp(RoundHalfEven(share), 0, 10));
  // Below 20 fed, hunger alone decides: morale becomes equal to fed.
  if (p.fed < 20) morale = p.fed;
  p.morale = static_cast<uint8_t>(std::clamp(morale, 0, 100));
}

}  // namespace

void TAnimal::CalculateStatusHabitat() {
  // Morale reads the habitat just computed, so habitat must come first.
  ComputeHabitat(*this, CageOf(properties.cageID));
  CalculateStatusMorale();
}

void TAnimal::CalculateStatusMorale() {
  ComputeMorale(*this, CompanyOf(*this));
  // The cage's totals are updated from the new animal values.
  if (TCage* cage = CageOf(properties.cageID)) cage->CalculateStat();
}

void TAnimal::SendMessage(int messageID) {
  // Only messages 1 to 15 exist, one time slot each in messages.
  if (messageID < 1 || messageID > 15) return;
  TAnimalProperties& p = properties;
  const TDateTime now = GameState.gameTime;
  const size_t slot = static_cast<size_t>(messageID - 1);
  const bool prompt = messageID == 10 || messageID == 14 || messageID == 15;
  TDateTime due = p.messages[slot];
  if (due == 0) {
    // The first time: at once for old age and the start of breeding or
    // rehabilitation, after up to three hours for the rest.
    due = prompt ? After(now, -kMinuteMs) : After(now, static_cast<int64_t>(Random(180)) * kMinuteMs);
    p.messages[slot] = due;
  }
  if (!MsReached(Ms(now), due, 0)) return;
  // Message 6 uses "[MESSAGE animal needs 6]" as its title and "[MESSAGE animal needs 6 text]" as
  // its detail.
  const std::string key = "[MESSAGE animal needs " + std::to_string(messageID);
  InfoLine(*this, 200, {GivenName(), SpeciesKeyWithSex(), key + "]", key + " text]"});
  // Needs repeat after 24 to 36 game hours, while messages 14 and 15 repeat hourly.
  p.messages[slot] = messageID < 14 ? After(now, (1440 + static_cast<int64_t>(Random(720))) * kMinuteMs)
                                    : After(now, 60 * kMinuteMs);
}

void TAnimal::incLastBubblePos() {
  TAnimalProperties& p = properties;
  const TDateTime now = GameState.gameTime;
  p.lastBubblePos = static_cast<uint8_t>(p.lastBubblePos + 1);
  // The position cycles through 0 to 6.
  if (p.lastBubblePos > 6) p.lastBubblePos = 0;
  // After more than 30 seconds of game time without an icon, the next one starts back at position
  // 0.
  if (Ms(now) - Ms(p.lastBubblePosSet) > 30000) p.lastBubblePos = 0;
  p.lastBubblePosSet = now;
}

void TAnimal::CollectPoints() {
  const int32_t points = properties.collectedPoints;
  // Nothing is booked for zero or negative points.
  if (points <= 0) return;
  BookIncome(ikAnimalPoints, points);
  properties.collectedPoints = 0;
  // The money icon appears near the sprite's centre.
  SpawnMoneyEffect(X + OffsetX + static_cast<float>(PatternWidth()) * ScaleX / 2 - 17,
                   Y + OffsetY + static_cast<float>(PatternHeight()) * ScaleY / 2);
}

// Used by the list's CalculateHabitat: the same rules with the cage's company
// counted once for all its animals.
void AnimalHabitatWithCompany(TAnimal& a, const TCage* cage, int animals, int sameSpecies,
                              TCagePointsMemo& memo) {
  // Unlike CalculateStatusHabitat, this uses the company it is given instead of counting it, and
  // does not update the cage's totals.
  ComputeHabitat(a, cage, &memo);
  ComputeMorale(a, TCompany{animals, sameSpecies}, &memo);
}
