// The main loop's calls into the simulation areas that are already in. Each
// hook is only filled when nobody has set it yet, so an area can install its
// own version first.
#include "core/globals.h"
#include "shell/main_hooks.h"
#include "shell/main_loop.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/zoo_object.h"

void InstallLoopSimHooks() {
  if (!MainHooks.startStatisticsDay) MainHooks.startStatisticsDay = [](int day) { StartStatisticsDay(day); };
  if (!MainHooks.processCageNeeds)
    MainHooks.processCageNeeds = [] {
      if (CageList) CageList->ProcessCageNeeds();
    };
  if (!MainHooks.collectAllPoints)
    MainHooks.collectAllPoints = [] {
      // Zoo objects first, then the animals (their collection joins here once
      // the animals are in).
      if (ZooObjectList)
        for (int i = 0; i < ZooObjectList->Count(); ++i)
          if (TZooObject* object = ZooObjectList->GetItem(i)) object->CollectPoints();
      if (LoopSimHooks.collectAnimalPoints) LoopSimHooks.collectAnimalPoints();
    };
}

TLoopSimHooks LoopSimHooks;
