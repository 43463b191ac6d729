// Calls from the start-up sequence and the main loop into other areas of the
// game. Every hook may stay unset: the loop then skips that call (or uses the
// fallback named beside it), so the loop runs before every area is in.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {
struct TEvent;
}

struct TMainHooks {
  // --- Start-up ----------------------------------------------------------------
  std::function<void()> loadSettings;  // settings.dat and gameplay.dat (fallback: built-in gameplay table)
  std::function<bool()> fullScreen;    // the full-screen setting (fallback: false)
  std::function<void()> loadLanguage;  // replaces the built-in dictionary start when set
  std::function<std::string*()> settingsLanguage;  // the settings' language ID (fallback: none stored)
  std::function<void()> saveSettings;              // settings.dat after the language window
  std::function<bool(std::string& step, int& code)> initAudio;  // false: step "AudioInit"/"AudioStart" failed
  std::function<void()> createGlobalLists;                      // the entity lists, in the documented order
  std::function<void()> resetViewAndTool;  // map-input reset (fallback: ResetViewAndToolGlobals)

  // --- Guards ------------------------------------------------------------------
  std::function<bool()> mainMenuOpen;
  // A confirmation window, message box, Vedar Aru (or rescue) window or the daily report is open.
  std::function<bool()> modalOpen;

  // --- Frame ---------------------------------------------------------------------
  std::function<bool()> approachZoom;  // true when the zoom changed (then recentreView runs)
  std::function<void()> recentreView;
  std::function<void()> scrollByDrag;
  std::function<void()> fadeMarkers;
  std::function<void()> updateHudFigures;   // money, points, counts and the rescue button
  std::function<void()> refreshOverlays;    // coverage overlays while placing or moving
  std::function<void()> updateMapDisplays;  // object and research panels, animal and guest bubbles
  std::function<void()> renderMapLayers;    // the four layers into their targets
  std::function<void()> composeScreen;      // GUI into the upper target, everything to the screen
  std::function<void()> updateHudButtons;
  std::function<void()> checkMission;
  std::function<void()> processZooEvents;
  std::function<void()> openMainMenu;
  std::function<void()> checkZooClosure;
  std::function<void()> flashInfoBox;
  std::function<void()> showResearchPanels;
  std::function<void()> refreshPanelsPerSecond;  // buy panel pages 11/13/14/16, status panel page 4

  // --- Process step ----------------------------------------------------------------
  std::function<void()> moveSprites;  // fallback: SpriteEngine->Move(1.0)
  std::function<void(const std::string& day, const std::string& clock)> setDateLabels;
  std::function<void()> removeAllGuests;  // mark every guest dead, clear GuestList, close a guest page
  std::function<void(int day)> startStatisticsDay;  // -1 = today's weekday
  std::function<void()> payKeepers;
  std::function<void()> checkDayNightMusic;
  std::function<void()> processKeeperJobs;
  std::function<void()> processResearch;
  std::function<void()> processCageNeeds;
  std::function<int()> animalCount;
  std::function<int()> guestCount;
  std::function<void()> spawnGuest;
  std::function<void(int page)>
      refreshStatusPanelPage;  // mark the status panel for refresh when it shows page
  // An info-box line without target or image: info type and up to six texts.
  std::function<void(int infoType, const std::vector<std::string>& texts)> addInfoLine;

  // --- Day close -------------------------------------------------------------------
  std::function<void()> collectAllPoints;     // every zoo object, then every animal
  std::function<void()> openDailyReport;      // when not open, with its appear sound
  std::function<void(bool show)> pleaseWait;  // the "[MENU please wait]" notice
  std::function<void()> pumpMessages;
  std::function<bool(const std::string& path)> saveGame;

  // --- Window --------------------------------------------------------------------
  std::function<void(const plat::TEvent& event)> dispatchInput;  // GUI first, then map input
  std::function<void()> recreateRenderTargets;
  std::function<void()> relayoutMainMenu;
  std::function<void(int width, int height, int left, int top)> resizeSpriteEngines;
  std::function<void()> relayoutInfoBox;
  std::function<void()> updateAudio;  // once per loop pass
  std::function<void()> shutdownAudio;
};

extern TMainHooks MainHooks;
