// Calls from the zoo objects into the areas above them (world, panels, effects,
// sound, other entities). Each area fills in its part when it starts; an unset
// hook means "nothing there" / "nothing to do".
#pragma once

#include <functional>
#include <string>

class TZooObject;

// An info box line with a zoo object as its target.
struct TZooInfoLine {
  TZooObject* target = nullptr;
  std::string imageName;
  int imageIndex = -1;
  int infoType = 0;
  std::string text[6];
};

struct TZooHooks {
  // --- World ------------------------------------------------------------------
  // Orientation (0..3) of an entrance object put on (x, y), hiding the fence
  // piece it replaces; -1 when the object is no entrance or the cell takes none.
  std::function<int(int zooObjectNum, int x, int y)> orientEntrance;
  // Re-tiles every pathway (after a pathway went away).
  std::function<void()> retilePathways;

  // --- Other entities -----------------------------------------------------------
  // An object left the zoo: whoever keeps a reference to it (guests walking to a
  // vendor, keepers to a food place, research buildings) lets go of it.
  std::function<void(TZooObject* object)> objectRemoved;
  // Number of keepers employed.
  std::function<int()> keeperCount;

  // --- Panels, effects, sound -------------------------------------------------------
  // Removes the object's map display, status display and research panel.
  std::function<void(TZooObject* object)> closeObjectPanels;
  // Clears the object as the target of every info box line.
  std::function<void(TZooObject* object)> forgetInfoTarget;
  // Refreshes the zoo object map display that is open.
  std::function<void()> refreshObjectDisplay;
  std::function<void(const TZooInfoLine& line)> addInfoLine;
  // The floating money effect at a world point.
  std::function<void(float x, float y, int amount)> moneyEffect;
};
extern TZooHooks ZooHooks;
