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
};

// The installed notices (a do-nothing one until the program installs its own).
TSimNotify& SimNotify();
// Installs the program's notices; nullptr goes back to the do-nothing one. The
// object must live until it is replaced.
void InstallSimNotify(TSimNotify* notify);
// Whether a program installed its own notices.
bool SimNotifyInstalled();
