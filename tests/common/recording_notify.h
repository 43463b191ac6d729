// The notices a test listens to: every info line, sound and panel notice the
// simulation and the world send is recorded. Installing one replaces the
// program's notices for the test's lifetime.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/sim_notify.h"
#include "world/world_notify.h"

// Records every notice from both the simulation and world interfaces into public vectors and
// counters that a test reads after acting. One object serves as the receiver for both hooks.
class TRecordingNotify : public TSimNotify, public TWorldNotify {
 public:
  // Installs itself as both receivers. The destructor installs null rather than restoring any
  // earlier receiver, so instances should not overlap in time: the first one destroyed clears the
  // hooks for both.
  TRecordingNotify() {
    InstallSimNotify(this);
    InstallWorldNotify(this);
  }
  ~TRecordingNotify() override {
    InstallSimNotify(nullptr);
    InstallWorldNotify(nullptr);
  }
  // Copying is deleted. A copy would record into its own vectors while the hooks still point at
  // the original, and its destructor would uninstall the hooks.
  TRecordingNotify(const TRecordingNotify&) = delete;
  TRecordingNotify& operator=(const TRecordingNotify&) = delete;

  void InfoLine(const TInfoLineRequest& line) override { lines.push_back(line); }
  // A plain sound is recorded with slot 0, so sounds and soundSlots keep the same length and stay
  // index-aligned with SoundOnSlot's entries. Example: Sound("a") then SoundOnSlot("b", 2) gives
  // sounds {a, b} and soundSlots {0, 2}.
  void Sound(const std::string& fileName) override {
    sounds.push_back(fileName);
    soundSlots.push_back(0);
  }
  void SoundOnSlot(const std::string& fileName, int slot) override {
    sounds.push_back(fileName);
    soundSlots.push_back(slot);
  }
  void Jingle(const std::string& fileName, int slot) override { jingles.push_back({fileName, slot}); }
  void AnimalCall(const std::string& fileName, int visibilityPercent) override {
    animalCalls.push_back({fileName, visibilityPercent});
  }
  void CloseZooObjectPanels(int32_t id) override { closedPanels.push_back(id); }
  // Only the count is kept; the guest ID is discarded.
  void GuestChanged(int32_t id) override { ++guestChanges; (void)id; }
  void GuestGone(int32_t id) override { guestsGone.push_back(id); }
  void ZooObjectDisplayChanged() override { ++displayChanges; }
  void CageChanged() override { ++cageChanges; }
  // Each call appends to both vectors, so vedarAru (keys only, for quick checks) and vedarAruCalls
  // (all arguments) grow together and share indices.
  void VedarAru(const std::string& key, int icon, int goal, int sound) override {
    vedarAru.push_back(key);
    vedarAruCalls.push_back({key, icon, goal, sound});
  }
  void SpeedChanged() override { ++speedChanges; }
  void AnimalAppeared(int32_t id) override { animalsAppeared.push_back(id); }
  void AnimalChanged(int32_t id) override { animalsChanged.push_back(id); }
  void HabitatsRecomputed() override { ++habitatRecomputes; }
  void AnimalPickedUp(int32_t id) override { animalsPickedUp.push_back(id); }
  void AnimalPutDown(int32_t id) override { animalsPutDown.push_back(id); }
  void AnimalGone(int32_t id) override { animalsGone.push_back(id); }
  void AnimalBorn(int32_t id) override { animalsBorn.push_back(id); }
  void AnimalDied(int32_t id, const std::string& species, int cause) override {
    deaths.push_back({id, species, cause});
  }
  // Name and species key are joined with one space into a single entry. Example: "Leo" and "lion"
  // give "Leo lion".
  void AnimalDiedOfAge(const std::string& name, const std::string& speciesKey) override {
    oldAgeBoxes.push_back(name + " " + speciesKey);
  }
  void AskReleaseAnimal(int32_t id, int64_t reward) override { releaseQuestions.push_back({id, reward}); }
  void KeepersChanged() override { ++keeperChanges; }
  void KeeperJobDone(int32_t id, int job, int cageID) override { jobsDone.push_back({id, job, cageID}); }
  void KeeperGone(int32_t id, int reason) override { keepersGone.push_back({id, reason}); }
  void KeepersQuitBox() override { ++keeperQuitBoxes; }

  void ResearchStarted(const std::string& species, int type, int level) override {
    // A start is stored in the same record type as a finish, with the one level in both level
    // fields and messageBox false. This lets started and done entries be compared with the same
    // fields.
    researchStarted.push_back({species, type, level, level, false});
  }
  void ResearchDone(const std::string& species, int type, int levelBefore, int levelAfter,
                    bool messageBox) override {
    researchDone.push_back({species, type, levelBefore, levelAfter, messageBox});
  }

  void BuyPanelChanged() override { ++buyPanelChanges; }
  void OverlaysChanged() override { ++overlayChanges; }
  void MarkersReset() override { ++markerResets; }
  void CloseSelectedDisplays() override { ++selectedDisplaysClosed; }
  void StatusPageChanged(int page) override { statusPages.push_back(page); }
  void StatisticsDayStarted(int endedWeekday) override { endedDays.push_back(endedWeekday); }
  void DayClosed() override { ++dayCloses; }
  void Welcome() override { ++welcomes; }
  void MissionChanged(int mission) override { missions.push_back(mission); }
  void TutorialEnded() override { ++tutorialEnds; }
  void ShowGoals() override { ++goalWindows; }
  void GoalReached(int goal) override { goals.push_back(goal); }
  void RescueOffered() override { ++rescueOffers; }
  void RescueArrived(int32_t id, bool messageBox) override { rescuesArrived.push_back({id, messageBox}); }
  void RescueFailed(const std::string& species, bool messageBox) override {
    rescuesFailed.push_back({species, messageBox});
  }
  void Bailout(int32_t money) override { bailouts.push_back(money); }
  void ZooClosed(int reason) override { closures.push_back(reason); }

  // Fields follow KeeperJobDone's argument order: keeper ID, job, then cage.
  struct TJobDone {
    int32_t keeper;
    int job;
    int cageID;
  };
  std::vector<TJobDone> jobsDone;
  // Keepers who left: ID and reason (0 unpaid, 1 sacked).
  std::vector<std::pair<int32_t, int>> keepersGone;
  // Counters start at zero and only increase, so a test reads totals since construction or
  // compares values taken before and after an action.
  int keeperChanges = 0, keeperQuitBoxes = 0;
  struct TDeath {
    int32_t id;
    std::string species;
    int cause;
  };
  struct TResearch {
    std::string species;
    int type, levelBefore, levelAfter;
    bool messageBox;
  };
  // researchStarted gets one entry per ResearchStarted call, and researchDone one per ResearchDone
  // call.
  std::vector<TResearch> researchStarted, researchDone;
  std::vector<TInfoLineRequest> lines;
  std::vector<std::string> vedarAru, oldAgeBoxes;
  std::vector<int32_t> animalsAppeared, animalsChanged, animalsPickedUp, animalsPutDown, animalsGone, animalsBorn;
  std::vector<TDeath> deaths;
  // Each entry pairs the animal ID with the reward offered for releasing it.
  std::vector<std::pair<int32_t, int64_t>> releaseQuestions;
  int speedChanges = 0, habitatRecomputes = 0;
  std::vector<std::string> sounds;
  // The effect slot of each of sounds.
  std::vector<int> soundSlots;
  // Jingles (file, slot) and animal calls (file, visibility percent).
  std::vector<std::pair<std::string, int>> jingles;
  std::vector<std::pair<std::string, int>> animalCalls;
  std::vector<int32_t> closedPanels;
  int guestChanges = 0;
  std::vector<int32_t> guestsGone;
  std::vector<int> statusPages;
  std::vector<int> endedDays;
  // displayChanges counts ZooObjectDisplayChanged calls, and cageChanges counts CageChanged calls.
  int displayChanges = 0, cageChanges = 0;
  int buyPanelChanges = 0, overlayChanges = 0, markerResets = 0, selectedDisplaysClosed = 0;
  int dayCloses = 0;

  struct TVedarAru {
    std::string key;
    int icon, goal, sound;
  };
  // Full VedarAru arguments, index-aligned with vedarAru.
  std::vector<TVedarAru> vedarAruCalls;
  int welcomes = 0, tutorialEnds = 0, goalWindows = 0, rescueOffers = 0;
  std::vector<int> missions, goals, closures;
  // The money amount of each Bailout call, in call order.
  std::vector<int32_t> bailouts;
  // rescuesArrived pairs the animal ID with the messageBox flag. rescuesFailed pairs the species
  // with the same flag.
  std::vector<std::pair<int32_t, bool>> rescuesArrived;
  std::vector<std::pair<std::string, bool>> rescuesFailed;
};
