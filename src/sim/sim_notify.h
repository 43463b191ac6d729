// How the simulation tells the game what happened. The simulation never calls
// the panels, the info box or the sound: it hands the news to the one
// TSimNotify the program installed at start-up, and the game turns it into an
// info-box line, a sound or a refreshed panel. The world layer uses the same
// news for its own lines and sounds. Every notice may be ignored: the headless
// tools install nothing (or a recorder) and the zoo runs the same.
#pragma once

#include <cstdint>
#include <string>

#include "core/info_line.h"

class TSimNotify {
 public:
  virtual ~TSimNotify() = default;

  // A line for the info box.
  virtual void InfoLine(const TInfoLineRequest& line) { (void)line; }
  // A sound effect by file name ("DATA/sound/Fence.wav") on effect slot 0.
  virtual void Sound(const std::string& fileName) { (void)fileName; }
  // A sound effect on a given effect slot (0 clicks and building, 1 animal
  // calls, 2 coins and pick-up, 3 pop-ups, 4 jingles).
  virtual void SoundOnSlot(const std::string& fileName, int slot) {
    (void)fileName;
    (void)slot;
  }
  // A jingle ("DATA/music/born.ogg"): the game music makes way for it and
  // comes back after it.
  virtual void Jingle(const std::string& fileName, int slot) {
    (void)fileName;
    (void)slot;
  }
  // An animal's call ("DATA/sound/animals/anlion.wav"), as loud as the
  // animal's place on screen makes it (its sprite's VisibilityPercent, 0 when
  // off screen); the game adds the zoom and drops it at speed 50.
  virtual void AnimalCall(const std::string& fileName, int visibilityPercent) {
    (void)fileName;
    (void)visibilityPercent;
  }
  // A zoo object went away or is being moved: its map display, status display
  // and research panel close.
  virtual void CloseZooObjectPanels(int32_t zooObjectID) { (void)zooObjectID; }
  // Something shown by the open zoo object display changed.
  virtual void ZooObjectDisplayChanged() {}
  // A value shown on a cage's status page changed.
  virtual void CageChanged() {}

  // --- Animals (named by their ID, never by pointer) -------------------------------
  // Vedar Aru says something (a story window; appearSound -1: the default).
  virtual void VedarAru(const std::string& key, int iconPattern, int goal, int appearSound) {
    (void)key, (void)iconPattern, (void)goal, (void)appearSound;
  }
  // The game set its speed itself (the speed buttons follow).
  virtual void SpeedChanged() {}
  // A new animal stands in the zoo (bought, born, rescued): its bubble may show.
  virtual void AnimalAppeared(int32_t animalID) { (void)animalID; }
  // Something shown about the animal changed: its bubble and an open status
  // page showing it refresh.
  virtual void AnimalChanged(int32_t animalID) { (void)animalID; }
  // Every animal's habitat and morale were computed anew: the bubbles and an
  // open animal page refresh.
  virtual void HabitatsRecomputed() {}
  // The animal was picked up to be moved (its bubble goes), or put down again
  // (where it was, or on a new cell).
  virtual void AnimalPickedUp(int32_t animalID) { (void)animalID; }
  virtual void AnimalPutDown(int32_t animalID) { (void)animalID; }
  // The animal left the zoo (died, sold, released): its bubble, map display
  // and status page close, and info lines no longer lead to it.
  virtual void AnimalGone(int32_t animalID) { (void)animalID; }
  // A cub was born (AnimalAppeared follows for it as well).
  virtual void AnimalBorn(int32_t cubID) { (void)cubID; }
  // An animal died (cause: 0 age, 1 hunger, 2 illness; see TDeathCause),
  // told before it leaves the zoo.
  virtual void AnimalDied(int32_t animalID, const std::string& species, int cause) {
    (void)animalID, (void)species, (void)cause;
  }
  // The message box telling that an animal died of old age: given name, the
  // species key with its sex ("[Lion F]").
  virtual void AnimalDiedOfAge(const std::string& name, const std::string& speciesKey) {
    (void)name, (void)speciesKey;
  }
  // An animal's rehabilitation is complete: the question whether to release it
  // for the reward; "yes" releases it (ReleaseAnimal of the player actions).
  virtual void AskReleaseAnimal(int32_t animalID, int64_t reward) { (void)animalID, (void)reward; }

  // --- Keepers (named by their ID) ---------------------------------------------------
  // Something shown about the keepers changed (hired, left, a job started,
  // progressed or ended): an open keeper page refreshes.
  virtual void KeepersChanged() {}
  // A keeper finished a cleaning (9) or feeding (10) job in a cage.
  virtual void KeeperJobDone(int32_t keeperID, int job, int cageID) {
    (void)keeperID, (void)job, (void)cageID;
  }
  // A keeper left the zoo (reason: 0 unpaid at the day change, 1 sacked);
  // told after it left the list.
  virtual void KeeperGone(int32_t keeperID, int reason) { (void)keeperID, (void)reason; }
  // Keepers quit for want of their salary: the message box saying so
  // ("[MESSAGE keeper quit popup]"), asked only when no message box is open.
  virtual void KeepersQuitBox() {}

  // --- Research --------------------------------------------------------------------------
  // A research project started (level: the type's level before it, 0 for type 0).
  virtual void ResearchStarted(const std::string& species, int type, int level) {
    (void)species, (void)type, (void)level;
  }
  // A research project is complete: type 0 unlocked the species, types 1..3
  // raised the level from levelBefore to levelAfter. messageBox: no message box
  // was open, so the game shows its own ("[MESSAGE research ready <type>]").
  virtual void ResearchDone(const std::string& species, int type, int levelBefore, int levelAfter,
                            bool messageBox) {
    (void)species, (void)type, (void)levelBefore, (void)levelAfter, (void)messageBox;
  }

  // --- Guests (named by their ID) -----------------------------------------------------
  // A guest's needs or scores changed this step: an open guest page rebuilds,
  // its bubble is refreshed.
  virtual void GuestChanged(int32_t guestID) { (void)guestID; }
  // A guest left the zoo (told after it left the list and paid): an open
  // guest page closes, its bubble goes.
  virtual void GuestGone(int32_t guestID) { (void)guestID; }
};

// The installed notices (a do-nothing one until the program installs its own).
TSimNotify& SimNotify();
// Installs the program's notices; nullptr goes back to the do-nothing one. The
// object must live until it is replaced.
void InstallSimNotify(TSimNotify* notify);
// Whether a program installed its own notices.
bool SimNotifyInstalled();
