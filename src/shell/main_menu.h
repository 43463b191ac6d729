// The main menu: the full-screen window shown at start-up and whenever no game
// runs, with its pages (main, new game, load, save, settings, credits), and
// the "please wait" notice drawn while a game is made, loaded or saved. While
// the menu exists the game is held; closing it starts the game music and runs
// the game at speed 1.
//
// It lives with the shell because what its pages do is the shell's: drawing
// one frame before a long operation, the options of shell/game_settings, the
// input state and quitting the program.
#pragma once

#include <string>

#include "core/game_hold.h"
#include "gui/gui_elements.h"
#include "gui/gui_labels.h"

class TGUIeSpinEdit;

// The menu's pages (the buy panel has its own TPageType).
enum TMenuPage : uint8_t { pageMainMenu = 0, pageNewGame, pageLoad, pageSave, pageSettings, pageCredits };

class TGUIpMainMenu : public TGUIeWindow {
 public:
  TGUIpMainMenu();
  // Rebuilds the current page.
  void ResetData();

  TGUIeImage* menuImage = nullptr;
  TMenuPage actualPage = pageMainMenu;
  bool resolutionChanged = false;
  TGUIeSpinEdit* langSpinEdit = nullptr;

  // The pages' actions, as the buttons call them.
  void MenuButton(int id);
  void ChooseDifficulty(int id);
  void PlayGame();
  void LoadSlot(int slot);
  void SaveSlot(int slot);
  void Back();
  void ToggleSetting(int id);  // 0 full screen, 1 confirmations, 2 hints
  void PlayAction(int) { PlayGame(); }
  void BackAction(int) { Back(); }

 private:
  TGUIeButton* AddButton(float x, float y, const std::string& image, int pattern, int id, bool enabled,
                         void (TGUIpMainMenu::*action)(int));
  TGUIeLabel* AddLabel(float x, float y, uint8_t skin, const std::string& text, bool centredOn = false,
                       float centreX = 0, float width = 0);
  void SlotPage(bool save);

  TGameHold fHold{THold::MainMenu};
};

// The label of a slot: "[empty]" text, the day and time of the save, or the
// incorrect-version text for a file this game cannot read (skin: 4 greyed, 3
// warning, 7 normal). usable: the slot can be loaded.
struct TSlotLabel {
  std::string text;
  uint8_t skin = 7;
  bool exists = false;
  bool usable = false;
};
TSlotLabel SlotLabel(int slot);

// Opens the menu (when it is not open): added to Gui, hints stopped, the menu
// music started.
void OpenMainMenu();
// Closes it: the game music, the game running at speed 1.
void RemoveMainMenu();
// The autosave before quitting failed: the menu opens (on its first page) and
// asks whether to quit anyway; "yes" ends the program, "no" keeps the game.
void AskQuitWithoutAutosave();
// Escape while the menu is open: a question over it is answered "no";
// otherwise, with a game in progress, the menu closes back to the game (the
// settings page is left as its back button leaves it). False without a menu.
bool EscapeMainMenu();
TGUIpMainMenu* MainMenu();

// A new game of the difficulty and free play chosen on the new-game page, as
// its play button starts one (the gameplay table stays as loaded).
void StartNewGameFromMenu(int difficulty, bool freePlay);

// The "please wait" notice (skin 11, Z 10000), centred.
class TGUIpMainMenuLoading : public TGUIeWindow {
 public:
  TGUIpMainMenuLoading(int setSkinNum, const std::string& setOutText);
  TGUIeLabel* labels = nullptr;
};

// Set when the quit question was answered yes; the main window then ends.
extern bool MenuQuitRequested;
