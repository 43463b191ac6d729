// Keepers: the zoo's staff. A keeper is a TPeople hired from the status panel
// for a daily salary. Idle, it is not shown; given a cleaning or feeding job it
// stands on the cell of the dung or food place in the cage and works (its
// animation 9 or 10) until the job is done, then takes the next job of the same
// kind in that cage or goes idle again. Bound to an animal, it rehabilitates it
// for as long as the rehabilitation runs. TKeeperList (the global KeeperList)
// holds them.
//
// Offers:
//   TKeeperProperties    the 277-byte record saved after the people record
//   TKeeper, TKeeperList the keeper and the zoo's list of them
//   AssignKeeperJob      finds work and a keeper for it (cages and rehabilitation)
//   ProcessKeeperJobs    advances and completes the jobs (every process step)
//   PayKeepers           the salaries (at the new weekday); unpaid keepers quit
//   KeeperCapacity       how many keepers the resource centres take
//   DrawKeeperCandidate  the keeper the hire question offers
//   HireKeeperNow, RemoveKeeper       a keeper comes and goes
//   ReleaseRehabKeepers, RehabKeeperOf   the rehabilitation binding
//   KeeperAt, SelectedKeeper           picking a working keeper on the map
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "sim/cage.h"
#include "sim/people.h"

#pragma pack(push, 1)
// Saved raw (277 bytes) after the people record.
struct TKeeperProperties {
  TShortString<255> name;       // full name, UTF-8
  uint8_t female;               //
  int32_t actualCageID;         // cage of the cleaning or feeding job, -1 none
  int32_t readyPercent;         // progress of the job, 0..100
  TDateTime lastReadyIncrease;  // when readyPercent was last advanced
  int32_t rehabAnimalID;        // the animal being rehabilitated, -1 none
};
#pragma pack(pop)

static_assert(sizeof(TKeeperProperties) == 277, "TKeeperProperties is saved raw");
static_assert(offsetof(TKeeperProperties, female) == 256);
static_assert(offsetof(TKeeperProperties, actualCageID) == 257);
static_assert(offsetof(TKeeperProperties, readyPercent) == 261);
static_assert(offsetof(TKeeperProperties, lastReadyIncrease) == 265);
static_assert(offsetof(TKeeperProperties, rehabAnimalID) == 273);

constexpr size_t kKeeperStreamSize = kPeopleStreamSize + sizeof(TKeeperProperties);

// Job kinds: the cleaning and feeding animations (kJobClean, kJobFeed of
// sim/cage.h) and rehabilitation, which shows nothing.
constexpr int kJobRehab = 100;
constexpr int kJobNone = 0;

// Why a keeper left the zoo.
enum class TKeeperLeaving : uint8_t { Unpaid = 0, Sacked = 1 };

class TKeeper : public TPeople {
 public:
  static constexpr size_t kStreamSize = kKeeperStreamSize;

  // TPeople's creation; then the sex (a woman one time in five) and a name
  // drawn for it; no job.
  TKeeper(plat::TSpriteEngine* engine, bool setID);
  // A keeper freed without being removed first leaves the zoo here (its
  // animal's rehabilitation stops), unless the zoo is being torn down.
  ~TKeeper() override;

  TKeeperProperties SpecProperties{};
  // Set when something shown about the keeper changed (never cleared here).
  bool SpecPropChange = false;

  std::string Name() const { return SpecProperties.name.Get(); }
  bool Female() const { return SpecProperties.female != 0; }
  // The type's daily wage (0 for an unknown type).
  int32_t Salary() const;
  // What it does: kJobClean, kJobFeed, kJobRehab or kJobNone.
  int Job() const;
  // No cage job and not bound to an animal that still lives in the zoo with
  // its rehabilitation started (a binding to anything else counts as none).
  bool Idle() const;

  // Only while at work (visible): the people step (it stands on its job cell,
  // so it only animates).
  void DoMove(float moveCount) override;

  // The people stream and the 277-byte record.
  int ToStream(std::vector<uint8_t>& out) const;
  int FromStream(const std::vector<uint8_t>& in, size_t& pos);

 protected:
  // Keepers do not walk out of the zoo: a dead end leaves them where they are.
  void LeaveZoo() override {}

 private:
  friend void RemoveKeeper(TKeeper* keeper, TKeeperLeaving why);
};

class TKeeperList : public TPeopleListOf<TKeeper> {};

// The keeper selected on the map (shown highlighted; the keeper page
// highlights it too); nullptr when none. Cleared when it leaves the zoo.
extern TKeeper* SelectedKeeper;

// --- Jobs ---------------------------------------------------------------------------------
// Finds work and a keeper for it. targetID is a cageID for kJobClean and
// kJobFeed, an animal ID for kJobRehab; keeperIndex a KeeperList index, or -1
// for the first idle keeper. With doAssign false it only answers whether the
// job could be given. Cage jobs: the work cell is the cell of the last dung
// (cleaning) or of the last food place holding less than it should (feeding)
// in the cage, leaving out cells where a working keeper already does the same
// job; the keeper is shown there at work. Rehabilitation binds the keeper to
// the animal (and no other keeper stays bound to it).
bool AssignKeeperJob(int targetID, int job, int keeperIndex, bool doAssign);
// Every keeper at work in a cage advances one percent per entry 29 seconds of
// game time; at 100 the job is done (the dung removed, the food place filled
// as far as the money goes) and the keeper takes the next job of the kind in
// the cage or goes idle. Once per process step.
void ProcessKeeperJobs();
// Every keeper's salary is paid (keepers' expense) in list order; those the zoo
// cannot pay quit. At the start of each statistics day.
void PayKeepers();
// Whether any keeper is idle (the cages ask for jobs only then).
bool AnyIdleKeeper();

// --- Hiring and leaving -----------------------------------------------------------------
// The keepers the zoo can employ: the sum of the Points of the resource centres.
int KeeperCapacity();
int KeeperCount();

// The keeper a hire offers before it is confirmed: its type (drawn as the game
// draws it: with several keeper types the last one is never drawn), sex, name
// and picture.
struct TKeeperCandidate {
  int peopleNum = -1;
  bool female = false;
  std::string name;
  int pattern = 0;
  int32_t salary = 0;
};
// False when there are no keeper types.
bool DrawKeeperCandidate(TKeeperCandidate& candidate);
// Creates the keeper of the candidate at the end of KeeperList (idle, hidden);
// nothing is paid here. nullptr when the type is unknown or there is no engine.
TKeeper* HireKeeperNow(const TKeeperCandidate& candidate);
// Takes the keeper out of the zoo: out of KeeperList, its animal's
// rehabilitation stops, hidden, removed and dead (the engine frees it).
void RemoveKeeper(TKeeper* keeper, TKeeperLeaving why);

// Fills the food place up to what it should hold, paid under food as far as
// the money goes (whole portions when it does not go far enough, with an info
// line); what a keeper's feeding does on the place.
void RefillFoodPlace(TZooObject& food, TCage* cage);

// Whether the keeper's cage job still has its work: the cage, and dung
// (cleaning) or a food place (feeding) on the keeper's job cell. True for a
// keeper without a cage job.
bool KeeperWorkThere(const TKeeper& keeper);
// Every keeper whose work went before the job was done (the dung or food
// place bulldozed, moved or taken away) stops at once: nothing is booked,
// and the keeper takes the next job of the kind in the cage or goes idle, as
// after a finished job. Called where dung and food places go.
void EndLostKeeperJobs();

// --- Rehabilitation binding ---------------------------------------------------------------
// The keepers bound to the animal let go of it.
void ReleaseRehabKeepers(int32_t animalID);
// The keeper bound to the animal, nullptr when none.
TKeeper* RehabKeeperOf(int32_t animalID);

// --- On the map ---------------------------------------------------------------------------
// The working (visible) keeper on the cell, the last in the list; nullptr when none.
TKeeper* KeeperAt(int x, int y);
