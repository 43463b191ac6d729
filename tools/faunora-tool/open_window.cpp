/*
 * Opens one game window by name so a rendered frame shows it: a buy panel page, the daily report,
 * a story window (research, goals, mission, rescue) or a status panel page. OpenWindowNamed sends
 * a name to the matching opener, and OpenableWindowNames lists the names it accepts. The buy and
 * status openers first set the panel's categories or the selected animal, guest or cage. They then
 * set HudMode and call MainMenuButtonsDown so the HUD matches the open window. Choosing by ID
 * follows one rule everywhere: the ID asked for, or the lowest one when select is negative.
 */
#include "open_window.h"

#include <cstdlib>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "panels/buy_panel.h"
#include "panels/daily_report.h"
#include "panels/hud.h"
#include "panels/map_displays.h"
#include "panels/research_panel.h"
#include "panels/story_windows.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/guest.h"
#include "sim/research.h"
#include "sim/zoo_object.h"
#include "world/missions.h"

namespace {

// These overloads let PickByID read the ID of an animal or a guest through one name.
long long IdOf(const TAnimal* a) {
  return a->ID();
}
long long IdOf(const TGuest* g) {
  return g->ID();
}

// The lowest ID of a list, or the one asked for; nullptr when there is none.
template <class List>
auto* PickByID(const List* list, long long select) {
  // best takes the pointer type GetItem returns, so the caller gets the list's own item type back.
  decltype(list->GetItem(0)) best = nullptr;
  // A null list ends the loop before Count is called, so the result is nullptr.
  for (int i = 0; list && i < list->Count(); ++i) {
    auto* item = list->GetItem(i);
    const long long id = IdOf(item);
    // With select at 0 or more, an item whose ID equals it is kept; with several, the last one
    // wins. Otherwise the lowest ID is kept: for IDs 7, 3, 5, best becomes 7, then 3, and stays 3.
    if (select >= 0 ? id == select : (!best || id < IdOf(best))) best = item;
  }
  return best;
}

}  // namespace

// The categories on the way are chosen (fences and the first continent,
// vendors, the food vendors' and the animal expenses' charts).
void OpenBuyPage(int page) {
  TGUIpBuy* panel = OpenBuyPanel();
  if (!panel) return;
  // Index 1 when the continent list has more than one entry, otherwise 0.
  const int firstContinent = ContinentList.size() > 1 ? 1 : 0;
  switch (page) {
    case pageConstructContinents:
    case pageConstructItems:
      panel->actualCategory = catFences;
      if (page == pageConstructItems) panel->actualContinent = firstContinent;
      break;
    case pageAnimalsItems:
      panel->actualContinent = firstContinent;
      break;
    case pageZooObjectsItems:
      panel->actualObjectCategory = catVendors;
      break;
    case pageStatVisitors:
      panel->actualCategory = 0;
      break;
    case pageStatVendors:
    case pageStatVendorsTypes:
      panel->actualCategory = 1;
      if (page == pageStatVendorsTypes) panel->actualObjectCategory = 7;
      break;
    case pageStatCages:
      panel->actualCategory = 2;
      break;
    case pageStatFinances:
    case pageStatFinancesTypes:
      panel->actualCategory = 3;
      if (page == pageStatFinancesTypes) panel->actualObjectCategory = 4;
      break;
    default:
      break;
  }
  panel->SetPage(static_cast<TPageType>(page));
  // Page 1..3 gives HudMode 1, 4..5 gives 2, 6..7 gives 3, 8 gives 4, 9 gives 5, and 10 or more
  // gives 7. For example, page 12 gives 7.
  HudMode = page <= 3 ? 1 : page <= 5 ? 2 : page <= 7 ? 3 : page == 8 ? 4 : page == 9 ? 5 : 7;
  MainMenuButtonsDown();
}

// --- The story's windows and the research panel ---------------------------------------------

bool IsStoryWindow(const std::string& what) {
  return what == "research" || what == "goals" || what == "mission" || what == "rescue";
}

// The research panel of building selectID (default: the research building
// with the lowest ID), the goals window, the mission panel of the current
// mission, or the rescue window asking about the pending offer (one is made
// up when none is pending).
bool OpenStoryWindow(const std::string& what, int32_t selectID, std::string& problem) {
  if (what == "research") {
    int32_t building = -1;
    if (ZooObjectList)
      for (TZooObject* o : ZooObjectList->Items()) {
        // Dead objects, objects that are not research buildings and negative IDs never take part.
        if (o->IsDead() || !IsResearchBuilding(o) || o->properties.ID < 0) continue;
        const int32_t id = o->properties.ID;
        // This is the same choice as PickByID: the selected ID, or the lowest ID when selectID is
        // negative.
        if (selectID >= 0 ? id == selectID : (building < 0 || id < building)) building = id;
      }
    if (building < 0) {
      problem = selectID >= 0 ? "--select " + std::to_string(selectID) + " is no research building"
                              : "--open research needs a research building (place one with the scenario's objects)";
      return false;
    }
    // GetNum turns the ID into a list index. The object display opens only when that lookup finds
    // an object, while the research panel opens either way.
    if (TZooObject* o = ZooObjectList->GetItem(ZooObjectList->GetNum(building))) {
      SelectedZooObject = o;
      OpenObjectDisplay(o);
    }
    OpenResearchPanel(building);
  } else if (what == "goals") {
    OpenGoalsWindow();
  } else if (what == "mission") {
    // Only missions 1 to 16 have a mission panel here, so any other value is refused.
    if (GameState.mission < 1 || GameState.mission > 16) {
      problem = "--open mission needs a tutorial mission (1..16; the scenario's mission sets it)";
      return false;
    }
    OpenMissionPanel();
  } else if (what == "rescue") {
    // An offer is made when no species is set (negative) or the deadline is not positive, so the
    // window always has an offer to ask about.
    if (GameState.rescue.species < 0 || GameState.rescue.deadline <= 0) OfferRescueNow();
    OpenRescueWindow(true);
  }
  return true;
}

// --- The status panel's pages ------------------------------------------------------------
TStatusPageType StatusPageNamed(const std::string& open) {
  const std::pair<const char*, TStatusPageType> pages[] = {{"status:animal", pageAnimal},
                                                           {"status:guest", pageGuest},
                                                           {"status:cage", pageCage},
                                                           {"status:keepers", pageKeeper},
                                                           {"status:advertise", pageAdvertise}};
  for (const auto& [name, page] : pages)
    if (open == name) return page;
  return pageStatusNone;
}

// Opens the page with its animal, guest or cage (select: the ID, -1 the
// lowest); false with a message when there is nothing to show. The zoo
// grounds (cage 0) are not a cage the player selects.
bool OpenStatusForRender(TStatusPageType page, long long select, std::string& problem) {
  SelectedAnimal = nullptr;
  SelectedGuest = nullptr;
  SelectedCage = nullptr;
  if (page == pageAnimal) {
    SelectedAnimal = PickByID(AnimalList, select);
    if (!SelectedAnimal) problem = "no animal to show";
  } else if (page == pageGuest) {
    SelectedGuest = PickByID(GuestList, select);
    if (!SelectedGuest) problem = "no guest to show";
  } else if (page == pageCage) {
    TCage* best = nullptr;
    for (int i = 0; CageList && i < CageList->Count(); ++i) {
      TCage* c = CageList->GetItem(i);
      const int id = c->properties.cageID;
      // Without select, cage 0 (the zoo grounds) and negative IDs are skipped: for cages 0, 4, 2
      // the result is 2. An explicit select matches any ID, 0 included.
      if (select >= 0 ? id == select : (id > 0 && (!best || id < best->properties.cageID))) best = c;
    }
    SelectedCage = best;
    if (!SelectedCage) problem = "no cage to show";
  }
  if (!problem.empty()) {
    // The ID is added only when one was asked for, e.g. "no guest to show with ID 12".
    if (select >= 0) problem += " with ID " + std::to_string(select);
    return false;
  }
  OpenStatusPage(page);
  // The keepers page sets HudMode 4, the advertise page sets 6, and the animal, guest and cage
  // pages set 0.
  HudMode = page == pageKeeper ? 4 : page == pageAdvertise ? 6 : 0;
  MainMenuButtonsDown();
  return true;
}


std::vector<std::string> OpenableWindowNames() {
  std::vector<std::string> names;
  for (int page = 1; page <= 16; ++page) names.push_back("buy:" + std::to_string(page));
  names.push_back("report");
  for (const char* page : {"status:animal", "status:guest", "status:cage", "status:keepers", "status:advertise"})
    names.push_back(page);
  for (const char* story : {"research", "goals", "mission", "rescue"}) names.push_back(story);
  return names;
}

bool OpenWindowNamed(const std::string& what, long long select, std::string& problem) {
  if (what.rfind("buy:", 0) == 0) {
    // atoi reads only the leading digits. A non-numeric page such as "buy:x" gives 0, which the
    // range check refuses.
    const int page = std::atoi(what.c_str() + 4);
    if (page < 1 || page > 16) {
      problem = "--open buy:N takes a page 1..16";
      return false;
    }
    OpenBuyPage(page);
    return true;
  }
  if (what == "report") {
    OpenDailyReport();
    return true;
  }
  if (IsStoryWindow(what)) return OpenStoryWindow(what, static_cast<int32_t>(select), problem);
  // Status names are tried last; a name that matches nothing gets the "no window named" message.
  const TStatusPageType page = StatusPageNamed(what);
  if (page != pageStatusNone) return OpenStatusForRender(page, select, problem);
  problem = "no window named " + what;
  return false;
}
