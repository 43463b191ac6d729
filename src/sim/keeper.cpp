// Keepers: their record, their jobs in the cages, the rehabilitation binding,
// salaries, hiring and leaving.
#include "sim/keeper.h"

#include <algorithm>
#include <cstring>

#include "core/datetime.h"
#include "core/game_hold.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/random.h"
#include "core/rounding.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "sim/animal.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"

TKeeper* SelectedKeeper = nullptr;

namespace {

int64_t Ms(TDateTime t) {
  return DateTimeToMs(t);
}

TCage* CageOf(int cageID) {
  return CageList ? CageList->Find(cageID) : nullptr;
}

// The keeper lets go of its list, its animal and the selection (it is leaving,
// or freed without having left).
void Forget(TKeeper* keeper) {
  if (KeeperList) KeeperList->Remove(keeper);
  if (SelectedKeeper == keeper) SelectedKeeper = nullptr;
  TKeeperProperties& s = keeper->SpecProperties;
  if (s.rehabAnimalID >= 0) {
    // The rehabilitation it did stops with it.
    if (TAnimal* animal = AnimalList ? AnimalList->Find(s.rehabAnimalID) : nullptr) {
      if (animal->properties.rehabStarted && RehabKeeperOf(s.rehabAnimalID) == nullptr) {
        animal->properties.rehabStarted = 0;
        SimNotify().AnimalChanged(animal->ID());
      }
    }
    s.rehabAnimalID = -1;
  }
  s.actualCageID = -1;
}

TKeeper* FirstIdleKeeper() {
  if (!KeeperList) return nullptr;
  for (TKeeper* k : KeeperList->Items())
    if (!k->Removed() && k->Idle()) return k;
  return nullptr;
}

// Whether the object is one a cage job works on: dung for cleaning, a food
// place holding less than it should for feeding.
bool IsWork(const TZooObject& o, int job) {
  if (job == kJobClean) return o.properties.objType == kObjTypeDung;
  return o.properties.objType == kObjTypeCageFood && o.FoodAmount() < o.FoodAmountMax();
}

// The work of a job in a cage: the last dung or food place of the cage whose
// cell no other keeper already works on with the same job.
TZooObject* WorkObject(int cageID, int job, const TKeeper* keeper) {
  if (!ZooObjectList) return nullptr;
  // The cells where keepers already do this job (a handful at most).
  std::vector<std::pair<int, int>> busy;
  for (const TKeeper* k : KeeperList->Items())
    if (k != keeper && k->Visible && !k->Removed() && k->properties.AnimCur == job)
      busy.push_back({static_cast<int>(k->properties.DestMapX), static_cast<int>(k->properties.DestMapY)});
  const std::vector<TZooObject*>& objects = ZooObjectList->InCage(cageID);
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    TZooObject* o = *it;
    if (o->IsDead() || !IsWork(*o, job)) continue;
    const std::pair<int, int> cell{static_cast<int>(o->properties.mapX),
                                   static_cast<int>(o->properties.mapY)};
    if (std::find(busy.begin(), busy.end(), cell) != busy.end()) continue;
    return o;
  }
  return nullptr;
}

// The object of the kind on the cell of the cage (the last one).
TZooObject* ObjectOnCell(int cageID, uint8_t objType, int x, int y) {
  if (!ZooObjectList) return nullptr;
  const std::vector<TZooObject*>& objects = ZooObjectList->InCage(cageID);
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if (!(*it)->IsDead() && (*it)->properties.objType == objType && (*it)->properties.mapX == x &&
        (*it)->properties.mapY == y)
      return *it;
  return nullptr;
}

// The keeper goes to work on the cell: shown there, facing it from a
// neighbouring cell drawn at random, with the job's animation.
void StartCageJob(TKeeper* k, int cageID, int job, int x, int y) {
  TKeeperProperties& s = k->SpecProperties;
  TPeopleProperties& p = k->properties;
  s.actualCageID = cageID;
  s.readyPercent = 0;
  s.lastReadyIncrease = GameState.gameTime;
  // Idle, so any animal it still names is no longer its work.
  s.rehabAnimalID = -1;
  p.DestMapX = x;
  p.DestMapY = y;
  static constexpr int kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, 1, -1};
  const int r = Random(4);
  p.PrevMapX = x + kDx[r];
  p.PrevMapY = y + kDy[r];
  p.curX = static_cast<float>(TileCentreWorldX(x, y));
  p.curY = static_cast<float>(TileCentreWorldY(x, y));
  k->SetZ(200);
  p.targetAnim = static_cast<uint8_t>(job);
  k->SetAnimType(false);
  k->Visible = true;
  k->SpecPropChange = true;
  k->DoMove(1.0f);
}

void FoodLine(const TZooObject& food, const TCage* cage, const char* what, const char* text) {
  TInfoLineRequest line;
  line.targetKind = TInfoTarget::ZooObject;
  line.targetID = food.properties.ID;
  line.imageName = food.ImageName();
  line.imageIndex = food.PatternIndex;
  line.infoType = 201;
  const TZooObjectData* def = food.Def();
  line.text[0] = "[" + (def ? def->Name : food.properties.UniqueName.Get()) + "]";
  line.text[1] = what;
  line.text[2] = cage ? cage->Name() : std::string();
  line.text[3] = text;
  SimNotify().InfoLine(line);
}

// The food place is filled up, paid under food; as far as the money goes when
// it does not go far enough.
void Refill(TZooObject& food, TCage* cage) {
  const float max = food.FoodAmountMax(), amount = food.FoodAmount();
  const float missing = max - amount;
  if (missing <= 0) return;
  const TZooObjectData* def = food.Def();
  const int64_t price = def ? def->Price : 0;
  const int64_t cost = price > 0 ? RoundHalfEven(static_cast<double>(price) * missing) : 0;
  if (cost <= 0 || CanAfford(cost)) {
    // Free food (a price of 0) is simply put there.
    if (cost > 0) Spend(cost, ekFood);
    food.SetFoodAmount(max);
  } else {
    // Whole units the money pays for, never more than the place takes.
    const int64_t affordable = GameState.money > 0 ? GameState.money / price : 0;
    const int64_t units = std::min<int64_t>(affordable, static_cast<int64_t>(missing));
    if (units < 1) {
      FoodLine(food, cage, "[MESSAGE food not filled]", "[MESSAGE food not filled text]");
      return;
    }
    Spend(units * price, ekFood);
    food.SetFoodAmount(std::min(max, amount + static_cast<float>(units)));
    FoodLine(food, cage, "[MESSAGE food paritaly filled]", "[MESSAGE food paritaly filled text]");
  }
  if (cage) cage->CalculateFoodPercent();
}

// The keeper at index is done with its cell (the work finished or gone): it
// takes the next job of the kind in the cage, or goes idle.
void NextCageJob(TKeeper* k, int index, int job, int cageID) {
  if (!AssignKeeperJob(cageID, job, index, true)) {
    k->Visible = false;
    k->SpecProperties.actualCageID = -1;
  }
}

// The job of the keeper at index is done: its work on the cell, then the next
// job of the kind in the cage, or idle.
void FinishCageJob(TKeeper* k, int index) {
  TKeeperProperties& s = k->SpecProperties;
  TPeopleProperties& p = k->properties;
  const int job = k->Job();
  const int cageID = s.actualCageID;
  const int x = p.DestMapX, y = p.DestMapY;
  TCage* cage = CageOf(cageID);
  // Off the cell before the dung goes, so that its going is not taken for
  // the loss of this keeper's work.
  s.readyPercent = 0;
  p.DestMapX = p.DestMapY = -1;
  if (job == kJobClean) {
    if (TZooObject* dung = ObjectOnCell(cageID, kObjTypeDung, x, y)) {
      RemoveZooObject(dung);
      if (cage) cage->CalculateDirtyPercent();
    }
  } else if (TZooObject* food = ObjectOnCell(cageID, kObjTypeCageFood, x, y)) {
    Refill(*food, cage);
  }
  k->SpecPropChange = true;
  SimNotify().KeeperJobDone(k->ID(), job, cageID);
  NextCageJob(k, index, job, cageID);
}

// The work of the keeper at index went (bulldozed, moved, taken away) before
// the job was done: nothing is booked, and the keeper is free as after a job.
void LoseCageJob(TKeeper* k, int index) {
  TKeeperProperties& s = k->SpecProperties;
  TPeopleProperties& p = k->properties;
  const int job = k->Job();
  s.readyPercent = 0;
  p.DestMapX = p.DestMapY = -1;
  k->SpecPropChange = true;
  NextCageJob(k, index, job, s.actualCageID);
}

}  // namespace

void RefillFoodPlace(TZooObject& food, TCage* cage) {
  Refill(food, cage);
}

bool KeeperWorkThere(const TKeeper& k) {
  const TKeeperProperties& s = k.SpecProperties;
  const TPeopleProperties& p = k.properties;
  // Only a keeper standing on a job cell has work there to lose.
  if (s.actualCageID < 0 || p.DestMapX < 0 || p.DestMapY < 0) return true;
  if (!CageOf(s.actualCageID)) return false;
  const uint8_t kind = k.Job() == kJobFeed ? kObjTypeCageFood : kObjTypeDung;
  return ObjectOnCell(s.actualCageID, kind, p.DestMapX, p.DestMapY) != nullptr;
}

void EndLostKeeperJobs() {
  if (!KeeperList || ZooTearingDown) return;
  bool changed = false;
  for (int i = 0; i < KeeperList->Count(); ++i) {
    TKeeper* k = KeeperList->GetItem(i);
    if (k->Removed() || KeeperWorkThere(*k)) continue;
    LoseCageJob(k, i);
    changed = true;
  }
  if (changed) SimNotify().KeepersChanged();
}

// --- The keeper ------------------------------------------------------------------------------

TKeeper::TKeeper(plat::TSpriteEngine* engine, bool setID) : TPeople(engine, setID) {
  std::memset(&SpecProperties, 0, sizeof SpecProperties);
  TKeeperProperties& s = SpecProperties;
  s.actualCageID = -1;
  s.readyPercent = 0;
  s.lastReadyIncrease = GameState.gameTime;
  s.rehabAnimalID = -1;
}

TKeeper::~TKeeper() {
  // A zoo being torn down has already let go of its keepers.
  if (ZooTearingDown || fRemoved) return;
  Forget(this);
}

int32_t TKeeper::Salary() const {
  const TPeopleData* t = Type();
  return t ? t->salary : 0;
}

bool TKeeper::Idle() const {
  const TKeeperProperties& s = SpecProperties;
  if (s.actualCageID >= 0) return false;
  if (s.rehabAnimalID < 0) return true;
  const TAnimal* animal = AnimalList ? AnimalList->Find(s.rehabAnimalID) : nullptr;
  return !animal || animal->Removed() || !animal->properties.rehabStarted;
}

int TKeeper::Job() const {
  if (SpecProperties.actualCageID >= 0) return properties.targetAnim == kJobFeed ? kJobFeed : kJobClean;
  return Idle() ? kJobNone : kJobRehab;
}

void TKeeper::DoMove(float moveCount) {
  if (!Visible || fRemoved) return;
  TPeople::DoMove(moveCount);
}

int TKeeper::ToStream(std::vector<uint8_t>& out) const {
  TPeople::ToStream(out);
  const auto* b = reinterpret_cast<const uint8_t*>(&SpecProperties);
  out.insert(out.end(), b, b + sizeof SpecProperties);
  return 1;
}

int TKeeper::FromStream(const std::vector<uint8_t>& in, size_t& pos) {
  if (pos > in.size() || in.size() - pos < kKeeperStreamSize) return 0;
  size_t p = pos;
  if (!TPeople::FromStream(in, p)) return 0;
  std::memcpy(&SpecProperties, in.data() + p, sizeof SpecProperties);
  pos = p + sizeof SpecProperties;
  return 1;
}

// --- Jobs ---------------------------------------------------------------------------------

bool AnyIdleKeeper() {
  return FirstIdleKeeper() != nullptr;
}

bool AssignKeeperJob(int targetID, int job, int keeperIndex, bool doAssign) {
  if (!KeeperList) return false;
  if (job != kJobClean && job != kJobFeed && job != kJobRehab) return false;
  // A keeper first: without one nothing is looked for.
  TKeeper* k = keeperIndex >= 0 ? KeeperList->GetItem(keeperIndex) : FirstIdleKeeper();
  if (!k || k->Removed()) return false;
  if (job == kJobRehab) {
    if (doAssign) {
      // One keeper per animal.
      ReleaseRehabKeepers(targetID);
      k->SpecProperties.rehabAnimalID = targetID;
      k->SpecPropChange = true;
      SimNotify().KeepersChanged();
    }
    return true;
  }
  TZooObject* work = WorkObject(targetID, job, k);
  if (!work) return false;
  if (doAssign) {
    StartCageJob(k, targetID, job, work->properties.mapX, work->properties.mapY);
    SimNotify().KeepersChanged();
  }
  return true;
}

void ProcessKeeperJobs() {
  if (!KeeperList || KeeperList->Count() == 0) return;
  const int64_t nowMs = Ms(GameState.gameTime);
  const int64_t intervalMs = std::max<int64_t>(1, CurrentGameplay().Int(gp::KeeperJobSeconds)) * 1000;
  bool changed = false;
  for (int i = 0; i < KeeperList->Count(); ++i) {
    TKeeper* k = KeeperList->GetItem(i);
    TKeeperProperties& s = k->SpecProperties;
    if (s.actualCageID < 0 || k->Removed()) continue;
    if (!KeeperWorkThere(*k)) {
      // Its dung or food place went some way that did not end the job.
      LoseCageJob(k, i);
      changed = true;
      continue;
    }
    const int64_t since = nowMs - Ms(s.lastReadyIncrease);
    if (since >= intervalMs) {
      // Whole percents; the rest of the time counts towards the next one, so
      // a job takes 100 intervals of game time at any speed.
      const int64_t percents = since / intervalMs;
      s.readyPercent = static_cast<int32_t>(std::min<int64_t>(100, s.readyPercent + percents));
      s.lastReadyIncrease = IncMilliSecond(s.lastReadyIncrease, percents * intervalMs);
      k->SpecPropChange = true;
      changed = true;
    }
    if (s.readyPercent >= 100) FinishCageJob(k, i);
  }
  if (changed) SimNotify().KeepersChanged();
}

void PayKeepers() {
  if (!KeeperList) return;
  // Paid in list order; who cannot be paid leaves after the others were paid.
  std::vector<TKeeper*> unpaid;
  for (TKeeper* k : KeeperList->Items()) {
    if (k->Removed()) continue;
    const int32_t salary = k->Salary();
    if (salary > 0 && !Spend(salary, ekKeepers)) unpaid.push_back(k);
  }
  if (unpaid.empty()) return;
  if (HoldCount(THold::MessageBox) == 0) SimNotify().KeepersQuitBox();
  for (TKeeper* k : unpaid) {
    TInfoLineRequest line;
    line.infoType = 203;
    line.text[0] = k->Name();
    line.text[1] = "[MESSAGE keeper quit]";
    line.text[2] = "[MESSAGE keeper quit text]";
    SimNotify().InfoLine(line);
    RemoveKeeper(k, TKeeperLeaving::Unpaid);
  }
}

// --- Hiring and leaving -------------------------------------------------------------------

int KeeperCapacity() {
  if (!ZooObjectList) return 0;
  int capacity = 0;
  for (const TZooObject* o : ZooObjectList->OfKind(TObjectKind::ResourceCentre))
    if (const TZooObjectData* def = o->Def()) capacity += def->Points;
  return capacity;
}

int KeeperCount() {
  return KeeperList ? KeeperList->Count() : 0;
}

bool DrawKeeperCandidate(TKeeperCandidate& c) {
  const std::vector<int> types = PeopleTypes(ctKeeper);
  if (types.empty()) return false;
  // Random(n - 1): with several types the last one is never drawn.
  c.peopleNum = types[static_cast<size_t>(Random(static_cast<int>(types.size()) - 1))];
  c.salary = PeopleDefs[static_cast<size_t>(c.peopleNum)].salary;
  c.female = Random(5) == 0;
  c.name = FixedText(Translator.GetName(c.female), 255);
  c.pattern = Random(4);
  return true;
}

TKeeper* HireKeeperNow(const TKeeperCandidate& c) {
  if (!KeeperList || !SpriteEngine || c.peopleNum < 0 || c.peopleNum >= static_cast<int>(PeopleDefs.size()))
    return nullptr;
  auto* k = new TKeeper(SpriteEngine, true);
  k->SetType(c.peopleNum, c.pattern);
  k->SpecProperties.female = c.female ? 1 : 0;
  k->SpecProperties.name.Set(c.name);
  // Idle: hidden, on no cell, ready to clean.
  k->Visible = false;
  k->SetZ(RoundHalfEven(k->Y - static_cast<float>(k->PatternHeight()) / 4) + 100);
  k->properties.targetAnim = kJobClean;
  k->SetActionTime();
  KeeperList->Add(k);
  SimNotify().KeepersChanged();
  return k;
}

void RemoveKeeper(TKeeper* keeper, TKeeperLeaving why) {
  if (!keeper || keeper->fRemoved) return;
  Forget(keeper);
  keeper->fRemoved = true;
  keeper->Visible = false;
  keeper->Dead();
  SimNotify().KeeperGone(keeper->ID(), static_cast<int>(why));
  SimNotify().KeepersChanged();
}

// --- Rehabilitation binding ---------------------------------------------------------------

void ReleaseRehabKeepers(int32_t animalID) {
  if (!KeeperList || animalID < 0) return;
  bool any = false;
  for (TKeeper* k : KeeperList->Items())
    if (k->SpecProperties.rehabAnimalID == animalID) {
      k->SpecProperties.rehabAnimalID = -1;
      k->SpecPropChange = true;
      any = true;
    }
  if (any) SimNotify().KeepersChanged();
}

TKeeper* RehabKeeperOf(int32_t animalID) {
  if (!KeeperList || animalID < 0) return nullptr;
  for (TKeeper* k : KeeperList->Items())
    if (!k->Removed() && k->SpecProperties.rehabAnimalID == animalID) return k;
  return nullptr;
}

// --- On the map ---------------------------------------------------------------------------

TKeeper* KeeperAt(int x, int y) {
  if (!KeeperList) return nullptr;
  TKeeper* found = nullptr;
  for (TKeeper* k : KeeperList->Items())
    if (k->Visible && !k->Removed() && k->properties.DestMapX == x && k->properties.DestMapY == y) found = k;
  return found;
}
