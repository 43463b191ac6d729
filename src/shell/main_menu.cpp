/*
 * Builds and drives the main menu. The menu is one window the size of the client area, and
 * ResetData throws away all its controls and rebuilds them for the current actualPage. Buttons
 * carry a member-function action and their id; actions change actualPage or global game state and
 * then rebuild again. Loading, saving and starting a new game block the thread, so each one puts
 * up a "please wait" notice first, drawn for one frame, and removes it afterwards; on success they
 * also close the menu. At most one menu message box exists at a time, held in MenuMessageBox, and
 * its yes action runs only after the box is gone.
 */
#include "shell/main_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "audio/sound.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/rounding.h"
#include "core/settings.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "gui/gui_controls.h"
#include "gui/gui_dialogs.h"
#include "gui/gui_draw.h"
#include "gui/gui_events.h"
#include "gui/gui_labels.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "panels/map_displays.h"
#include "panels/retranslate.h"
#include "panels/story_windows.h"
#include "platform/device.h"
#include "platform/timer.h"
#include "shell/app.h"
#include "shell/game_settings.h"
#include "shell/input.h"
#include "shell/render.h"
#include "world/new_zoo.h"
#include "world/save_game.h"

// Set only by RequestQuit in this file and never cleared here.
bool MenuQuitRequested = false;

namespace {

std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

// Sizes come from the GUI when it exists, otherwise from the global client size.
int ClientW() {
  return Gui ? Gui->ClientWidth : ClientWidth;
}
int ClientH() {
  return Gui ? Gui->ClientHeight : ClientHeight;
}

// --- The notice ------------------------------------------------------------------------------

// Shown, and one frame drawn so that it is on screen before the long
// operation blocks the thread. The frame polls no window events, so no click
// queued meanwhile is dispatched (a second save or load cannot start inside
// the first).
void ShowNotice() {
  if (!Gui) return;
  // The notice is created once; a second ShowNotice while it is up only redraws it.
  if (!LoadingWindow) {
    auto* notice = new TGUIpMainMenuLoading(11, TR("[MENU please wait]"));
    Gui->Add(notice);
    LoadingWindow = notice;
  }
  // Without a connected handler the notice is added but not drawn until a regular frame comes.
  if (MainHandlers && MainHandlers->Connected()) {
    MainHandlers->FrameTimer().SetEnabled(false);
    MainHandlers->RunFrame();
  }
}

void RemoveNotice() {
  // LoadingWindow is forgotten even when the GUI no longer holds it, so the next ShowNotice makes
  // a fresh notice; the wait timer restarts from the current time.
  if (LoadingWindow && Gui && Gui->Contains(LoadingWindow)) Gui->Remove(LoadingWindow);
  LoadingWindow = nullptr;
  if (MainHandlers) MainHandlers->WaitTimer().SetEnabled(true, MainHandlers->NowMs());
}

// --- Menu message boxes ------------------------------------------------------------------------

void CloseMenuMessageBox() {
  // The pointer is always cleared, so MenuBox can open a new box afterwards.
  if (MenuMessageBox && Gui && Gui->Contains(MenuMessageBox)) Gui->Remove(MenuMessageBox);
  MenuMessageBox = nullptr;
}

// A message (no: -1) or a question in MenuMessageBox; onYes runs after the box closed.
void MenuBox(const std::string& header, const std::string& text, int iconPattern, bool question,
             std::function<void()> onYes) {
  // While a box is open a second request is dropped, including its onYes.
  if (MenuMessageBox || !Gui) return;
  auto* box = new TGUIeMessageBox(3, -1, nullptr, iconPattern, GuiFindImage("gui_64x64"), GuiFindImage("btn_64x32"),
                                  0, question ? 4 : -1, TR(header), text);
  box->YesButtonClick = [onYes](TGUIObject*, int, int, TMouseButton, TShiftState) {
    const std::function<void()> action = onYes;  // closing the box destroys this closure
    CloseMenuMessageBox();
    if (action) action();
  };
  // No only closes the box; onYes never runs.
  box->NoButtonClick = [](TGUIObject*, int, int, TMouseButton, TShiftState) { CloseMenuMessageBox(); };
  Gui->Add(box);
  MenuMessageBox = box;
  box->SetAppearSound(1);
}

void RequestQuit() {
  MenuQuitRequested = true;
}

// A "yes" to quitting: the game in progress is saved first; when that fails
// the player is asked again.
void SaveAndQuit() {
  if (!Autosave())
    AskQuitWithoutAutosave();
  else
    RequestQuit();
}

// The view as a load leaves it: zoom 1, the entrance cell at a third of the
// width and two thirds of the height.
void PlaceLoadedView() {
  CurrentZoom = TargetZoom = 1.0f;
  // With ClientWidth 1200 the view's left edge sits 400 pixels left of the entrance cell's centre.
  const int x = TileCentreWorldX(GameState.mapMaxX / 2, GameState.mapMaxY - 10) - ClientWidth / 3;
  // With ClientHeight 900, 900 / 1.5 = 600 pixels above the cell's centre.
  const int y = TileCentreWorldY(GameState.mapMaxX / 2, GameState.mapMaxY - 10) - RoundHalfEven(ClientHeight / 1.5);
  ViewXf = static_cast<float>(x);
  ViewYf = static_cast<float>(y);
  // Snaps down to a multiple of 4, also below zero: x = -6 gives ((-6 % 4) + 4) % 4 = 2, so ViewX
  // = -8, while ViewXf keeps -6.
  ViewX = x - ((x % 4) + 4) % 4;
  ViewY = y - ((y % 4) + 4) % 4;
  // Both engines take the snapped position, so ground and sprites start aligned.
  for (plat::TSpriteEngine* e : {SpriteEngine, GroundEngine})
    if (e) {
      e->WorldX = static_cast<float>(ViewX);
      e->WorldY = static_cast<float>(ViewY);
    }
}

}  // namespace

// --- Slots ---------------------------------------------------------------------------------------

TSlotLabel SlotLabel(int slot) {
  // The outcomes are: no file gives "empty slot", skin 4 and exists false; an unreadable header
  // gives exists true with empty text; an unusable version gives skin 3; only a good header gives
  // usable true with day and clock.
  TSlotLabel label;
  const std::string file = SaveSlotFile(slot);
  std::error_code ec;
  // With the error_code form, a failed check counts as a missing file and throws nothing.
  if (!std::filesystem::exists(file, ec)) {
    label.text = TR("[MENU empty slot]");
    label.skin = 4;
    return label;
  }
  label.exists = true;
  TSaveHeader header;
  if (!ReadSaveHeader(file, header)) return label;  // unreadable: an empty label
  if (!SaveHeaderUsable(header)) {
    label.text = TR("[MENU incorrect file version]");
    label.skin = 3;
    return label;
  }
  char clock[8];
  // snprintf truncates to the 8-byte buffer instead of overrunning it if an hour or minute ever
  // has more than two digits.
  std::snprintf(clock, sizeof clock, "%02d:%02d", HourOf(header.gameTime), MinuteOf(header.gameTime));
  label.text = TR("[GUI day prefix]") + std::to_string(DayNumber(header.gameTime)) + TR("[GUI day suffix]") + " " + clock;
  label.usable = true;
  return label;
}

// --- The window ------------------------------------------------------------------------------------

TGUIpMainMenu::TGUIpMainMenu()
    : TGUIeWindow(0, 0, ClientW(), ClientH() - 1, -1, nullptr, 7, "", false, false, false) {
  Z = 10000;
  // The children come from ResetData for the starting actualPage.
  ResetData();
}

TGUIeButton* TGUIpMainMenu::AddButton(float x, float y, const std::string& image, int pattern, int id, bool enabled,
                                      void (TGUIpMainMenu::*action)(int)) {
  // The button's states use the four image patterns from pattern through pattern + 3.
  auto* b = new TGUIeButton(x, y, 255, GuiFindImage(image), pattern, pattern + 1, pattern + 2, pattern + 3, false,
                            enabled);
  b->ID = id;
  b->ClickSound = 3;
  b->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
  TGUIpMainMenu* menu = this;
  // A disabled button ignores the release; otherwise the action gets the button's own id.
  b->MouseUpEvent = [menu, action, id, b](TGUIObject*, int, int, TMouseButton, TShiftState) {
    if (!b->ObjectEnabled) return;
    // The action may rebuild or close the menu, which destroys this closure:
    // only the copies above are used.
    TGUIpMainMenu* const m = menu;
    const auto a = action;
    const int i = id;
    (m->*a)(i);
  };
  container->Add(b);
  return b;
}

TGUIeLabel* TGUIpMainMenu::AddLabel(float x, float y, uint8_t skin, const std::string& text, bool centred,
                                    float centreX, float width) {
  auto* l = new TGUIeLabel(x, y, skin, text);
  container->Add(l);
  l->setText(text);
  // Centring in a span: a label 120 wide in a 200-wide button at x 300 lands at 300 + (200 − 120)
  // / 2 = 340.
  if (centred) l->SetX(std::round(centreX + (width - static_cast<float>(l->Width)) / 2));
  return l;
}

void TGUIpMainMenu::ResetData() {
  // Every rebuild starts from an empty container; langSpinEdit is cleared because its control is
  // gone and Back reads it.
  container->Clear();
  langSpinEdit = nullptr;
  Width = ClientW();
  Height = ClientH() - 1;
  auto* bg = new TGUIeImage(0, 0, GuiFindImage("mainbg-bg"), 0, " ", false, plat::clWhite, ClientW(), ClientH());
  bg->MouseUpEvent = TGUIMouseEvents::VoidMouseDown;
  bg->MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  container->Add(bg);
  // A missing image counts as 0 × 0, so it is placed at the client's centre point.
  auto centred = [&](const std::string& name) {
    plat::TImage* img = GuiFindImage(name);
    const int w = img ? guidraw::PatternWidth(img) : 0, h = img ? guidraw::PatternHeight(img) : 0;
    return new TGUIeImage(std::round((ClientW() - w) / 2.0f), std::round((ClientH() - h) / 2.0f), img, 0);
  };
  container->Add(centred("mainbg"));
  menuImage = centred("gui_window_335x543");
  container->Add(menuImage);
  const float MX = menuImage->X(), MY = menuImage->Y();
  // A zero size falls back to 335 × 543 so the layout below still has a frame.
  const float W = static_cast<float>(menuImage->Width ? menuImage->Width : 335);
  const float H = static_cast<float>(menuImage->Height ? menuImage->Height : 543);
  container->Add(new TGUIeImage(MX, MY, GuiFindImage("main_logo"), 0));
  plat::TImage* mainBtn = GuiFindImage("main_btn");
  // Without the button image the buttons are taken as 200 wide.
  const float btnW = mainBtn ? static_cast<float>(guidraw::PatternWidth(mainBtn)) : 200;
  const float btnX = std::round(MX + (W - btnW) / 2);

  switch (actualPage) {
    case pageMainMenu: {
      static const char* const kTexts[7] = {"[MENU Continue Game]", "[MENU New Game]", "[MENU Load Game]",
                                            "[MENU Save Game]",     "[MENU Settings]", "[MENU Credits]",
                                            "[MENU Quit]"};
      // Offsets from the menu top; each label sits 8 pixels below its button's top.
      static const int kY[7] = {154, 195, 259, 300, 359, 400, 459};
      for (int id = 0; id < 7; ++id) {
        bool enabled = true;
        // Continue needs a running game or an autosave; Save needs a running game.
        if (id == 0) enabled = GameInProgress || AutosaveExists;
        if (id == 3) enabled = GameInProgress;
        AddButton(btnX, MY + kY[id], "main_btn", 0, id, enabled, &TGUIpMainMenu::MenuButton);
        AddLabel(btnX, MY + kY[id] + 8, enabled ? 7 : 4, TR(kTexts[id]), true, btnX, btnW);
      }
      auto* build = AddLabel(0, 0, 7, "build 641");
      // Placed after the text is set, so its width is known: 5 pixels from the right and bottom
      // edges.
      build->SetX(static_cast<float>(ClientW() - build->Width - 5));
      build->SetY(static_cast<float>(ClientH() - build->Height - 5));
      break;
    }
    case pageNewGame: {
      static const char* const kNames[4] = {"[MENU difficulty easy]", "[MENU difficulty medium]",
                                            "[MENU difficulty hard]", "[MENU difficulty freeplay]"};
      for (int k = 0; k < 4; ++k) {
        // Buttons 0–2 mark the current difficulty; button 3 shows freePlay on its own, so two can
        // be marked at once. Pattern 0 marks chosen, 4 not chosen.
        const bool chosen = k < 3 ? GameState.difficulty == k : GameState.freePlay != 0;
        AddButton(MX + 38, MY + 151 + 40 * k, "gui_buttons_40x40", chosen ? 0 : 4, k, true,
                  &TGUIpMainMenu::ChooseDifficulty);
        AddLabel(MX + 128, MY + 159 + 40 * k, 7, TR(kNames[k]));
      }
      static const char* const kTexts[3] = {"[MENU difficulty TEXT easy]", "[MENU difficulty TEXT medium]",
                                            "[MENU difficulty TEXT hard]"};
      const std::string text =
          GameState.freePlay ? "[MENU difficulty TEXT freeplay]" : kTexts[std::min<int>(GameState.difficulty, 2)];
      auto* explain = new TGUIeFragmentedLabel(MX + 38, MY + 319, 260, 165, 7, TR(text));
      container->Add(explain);
      explain->setTextDistance(-2);
      // Play spans W/2 − 69 to W/2 − 5 and Back spans W/2 + 5 to W/2 + 69: two 64-wide buttons 10
      // apart.
      AddButton(MX + W / 2 - 69, MY + H - 60, "btn_64x32", 0, 0, true, &TGUIpMainMenu::PlayAction);
      AddButton(MX + W / 2 + 5, MY + H - 60, "btn_64x32", 4, 0, true, &TGUIpMainMenu::BackAction);
      break;
    }
    case pageLoad:
    case pageSave: {
      const bool save = actualPage == pageSave;
      for (int k = 1; k <= kSaveSlots; ++k) {
        const TSlotLabel slot = SlotLabel(k);
        // Slot 1 is at 41 × 3 + 31 = 154 and slot 2 at 195, the same rows as the first main-page
        // buttons.
        const float y = MY + 41 * (k + 2) + 31;
        // Saving into slot 1, the autosave, is refused; loading needs a usable slot.
        const bool enabled = save ? k != 1 : slot.usable;
        AddButton(btnX, y, "main_btn", 0, k, enabled, save ? &TGUIpMainMenu::SaveSlot : &TGUIpMainMenu::LoadSlot);
        if (k == 1) {
          // The autosave title is greyed on the save page or when the slot cannot be loaded.
          const uint8_t skin = save || !slot.usable ? 4 : 7;
          std::string autosave = "[";
          autosave.append(TR("[MENU autosave slot]")).push_back(']');
          AddLabel(btnX, y + 1, skin, autosave, true, btnX, btnW);
          AddLabel(btnX, y + 16, save ? 4 : slot.skin, slot.text, true, btnX, btnW);
        } else {
          AddLabel(btnX, y + 1, slot.skin, slot.text, true, btnX, btnW);
          std::string when;
          std::error_code ec;
          if (slot.exists) {
            // A failed time read leaves the date line blank.
            const auto t = std::filesystem::last_write_time(SaveSlotFile(k), ec);
            if (!ec) {
              // file_time_type has its own clock, so the time is moved over by the difference
              // between the two clocks' current times, then cut to whole seconds.
              const auto sys = std::chrono::time_point_cast<std::chrono::seconds>(
                  t - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
              const std::time_t tt = std::chrono::system_clock::to_time_t(sys);
              char buf[32];
              std::tm tm{};
              // localtime_r is the POSIX form and writes into tm.
              localtime_r(&tt, &tm);
              std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
              when = buf;
            }
          }
          AddLabel(btnX, y + 16, 7, when, true, btnX, btnW);
        }
      }
      AddButton(MX + W / 2 - 32, MY + H - 60, "btn_64x32", 4, 0, true, &TGUIpMainMenu::BackAction);
      break;
    }
    case pageSettings: {
      // Rows are 40 pixels apart, starting 151 below the menu top.
      auto row = [&](int r) { return MY + 151 + 40 * r; };
      auto check = [&](int r, bool on, const char* key, int id) {
        AddButton(MX + 38, row(r), "gui_buttons_40x40", on ? 0 : 4, id, true, &TGUIpMainMenu::ToggleSetting);
        auto* l = new TGUIeFragmentedLabel(MX + 128, row(r) + 3, static_cast<int>(W) - 176, 40, 7, TR(key));
        container->Add(l);
      };
      check(0, Settings.fullScreen != 0, "[MENU Settings fullscreen]", 0);
      check(1, Settings.confirmWindows != 0, "[MENU Settings confirm windows]", 1);
      // The hints row appears only when translating the key gives something other than the key
      // itself; otherwise row 2 stays empty.
      if (TR("[MENU Settings show hints]") != "[MENU Settings show hints]")
        check(2, Settings.hintsOff == 0, "[MENU Settings show hints]", 2);
      auto volume = [&](int r, int value, const char* key, bool music) {
        // Volume spins run from 0 to 100 in steps of 10, shown with a % sign.
        auto* spin = new TGUIeSpinEdit(MX + 38, row(r), 7, GuiFindImage("btn_16x16"), 0, 4, 2, 80, 34);
        container->Add(spin);
        spin->valueMin = 0;
        spin->valueMax = 100;
        spin->Step = 10;
        spin->valueSuffix.assign(1, '%');
        spin->SetValue(value);
        spin->ID = music ? 1 : 0;
        // A change goes into Settings at once and is heard at once; the file is written only when
        // Back leaves the page.
        spin->ValueChangeEvent = [spin, music](TGUIObject*) {
          if (music) {
            Settings.musicVolume = static_cast<uint8_t>(std::clamp<int>(spin->value(), 0, 100));
            MusicVolumeChanged();
          } else {
            Settings.soundVolume = static_cast<uint8_t>(std::clamp<int>(spin->value(), 0, 100));
            PlaySound("DATA/sound/Put_Other.wav", 0);
          }
        };
        auto* l = new TGUIeFragmentedLabel(MX + 128, row(r) + 3, static_cast<int>(W) - 176, 40, 7, TR(key));
        container->Add(l);
      };
      volume(3, Settings.musicVolume, "[MENU Settings music volume]", true);
      volume(4, Settings.soundVolume, "[MENU Settings sound volume]", false);
      // The spin shows LanguageList names; its index is read back as an index into DirList.
      langSpinEdit = new TGUIeSpinEdit(MX + 38, row(5), 7, GuiFindImage("btn_16x16"), 0, 4, 3, static_cast<int>(W) - 76, 34);
      container->Add(langSpinEdit);
      langSpinEdit->valueList = Translator.LanguageList;
      langSpinEdit->valueMin = 0;
      // With no languages the range is 0–0.
      langSpinEdit->valueMax = std::max(0, static_cast<int>(Translator.LanguageList.size()) - 1);
      const auto found = std::find(Translator.DirList.begin(), Translator.DirList.end(), Settings.language.Get());
      // A stored language not found in DirList shows entry 0.
      langSpinEdit->SetValue(found == Translator.DirList.end() ? 0 : static_cast<int>(found - Translator.DirList.begin()));
      AddButton(MX + W / 2 - 32, MY + H - 60, "btn_64x32", 0, 0, true, &TGUIpMainMenu::BackAction);
      break;
    }
    case pageCredits:
      container->Add(new TGUIeImage(MX, MY, GuiFindImage("credits"), 0));
      AddButton(MX + W / 2 - 32, MY + H - 60, "btn_64x32", 0, 0, true, &TGUIpMainMenu::BackAction);
      break;
  }
}

// --- Actions -------------------------------------------------------------------------------------

void TGUIpMainMenu::MenuButton(int id) {
  // While a box is open, menu buttons do nothing.
  if (MenuMessageBox) return;
  switch (id) {
    case 0:
      if (GameInProgress) {
        BackgroundDirty = true;
        RemoveMainMenu();
        return;
      }
      // Without a game, Continue loads the autosave slot.
      if (AutosaveExists) LoadSlot(1);
      return;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      // The cast requires TMenuPage values 1–5 to follow the button order.
      actualPage = static_cast<TMenuPage>(id);
      // Cleared on entry, so Back asks to restart only after a full-screen toggle during this
      // visit.
      if (id == pageSettings) resolutionChanged = false;
      break;
    case 6:
      MenuBox("[GUI header confirmation]", TR("[GUI quit text]"), 0, true, SaveAndQuit);
      break;
  }
  // Rebuilds only when this menu is still the open one.
  if (MainMenuWindow == this) ResetData();
}

void TGUIpMainMenu::ChooseDifficulty(int id) {
  // Freeplay toggles and leaves the difficulty as it is; ids 0–2 set the difficulty.
  if (id == 3)
    GameState.freePlay = GameState.freePlay ? 0 : 1;
  else
    GameState.difficulty = static_cast<uint8_t>(id);
  ResetData();
}

void TGUIpMainMenu::PlayGame() {
  // Copied now, so the confirmed start uses the choice shown when Play was pressed.
  const int difficulty = GameState.difficulty;
  const bool freePlay = GameState.freePlay != 0;
  // A game in progress would be thrown away, and the next day close would
  // overwrite its only autosave: ask first.
  if (GameInProgress) {
    MenuBox("[GUI header confirmation]", TR("[MENU new game confirm]"), 1, true,
            [difficulty, freePlay] { StartNewGameFromMenu(difficulty, freePlay); });
    return;
  }
  StartNewGameFromMenu(difficulty, freePlay);
}

void TGUIpMainMenu::LoadSlot(int slot) {
  ShowNotice();
  // The simulation stops before the load replaces the zoo.
  GameState.running = 0;
  const bool wasInProgress = GameInProgress;
  TSaveProblem problem;
  // The map displays point at sprites of the zoo a load replaces.
  RemoveAllMapDisplays();
  if (LoadGame(SaveSlotFile(slot), problem)) {
    CloseMainPanels();
    CloseStoryWindows();  // the old zoo's goals or rescue
    // The box shows the loaded lines from the newest.
    if (TGUIpInfoBox* box = MainInfoBox()) {
      box->firstItem = 0;
      box->ResetData();
    }
    ResetInputState();  // the tools and the selections of the old zoo go
    GameInProgress = true;
    PlaceLoadedView();
    // Render targets are rebuilt for the loaded zoo when a device exists.
    if (MainHandlers && MainHandlers->Device()) CreateRenderTargets(*MainHandlers->Device());
    BackgroundDirty = true;
    RemoveNotice();
    RemoveMainMenu();
    return;
  }
  // The running zoo was left as it was.
  GameInProgress = wasInProgress;
  RemoveNotice();
  ResetData();
  // The menu is rebuilt before the box opens, so the box is not swept away with the old controls.
  MenuBox("[GUI header error]", problem.Message(), 0, false, nullptr);
}

void TGUIpMainMenu::SaveSlot(int slot) {
  ShowNotice();
  GameState.running = 0;
  std::string error;
  const bool saved = SaveGame(SaveSlotFile(slot), error);
  RemoveNotice();
  if (saved) actualPage = pageMainMenu;  // a failed save stays on the save page
  ResetData();
  // The error text follows on a new line ("<br>") in parentheses.
  if (!saved) MenuBox("[GUI header error]", TR("[MENU ERROR save failed]") + " <br> (" + error + ")", 0, false, nullptr);
}

void TGUIpMainMenu::Back() {
  if (actualPage == pageSettings) {
    // Only an index inside DirList is stored, cut to 20 characters.
    if (langSpinEdit && langSpinEdit->value() >= 0 &&
        langSpinEdit->value() < static_cast<int>(Translator.DirList.size()))
      Settings.language.Set(Translator.DirList[static_cast<size_t>(langSpinEdit->value())].substr(0, 20));
    // The new language shows at once: the HUD, what is open behind the menu,
    // and the menu itself (rebuilt below).
    ApplyLanguage();
    RetranslateOpenPanels();
    ApplySettings();
    SaveSettings();
    // After a full-screen toggle the player is asked to restart; yes autosaves and quits. No box
    // opens when one is already up.
    if (resolutionChanged && !MenuMessageBox)
      MenuBox("[GUI header confirmation]", TR("[MENU resolution change]"), 1, true, SaveAndQuit);
  }
  actualPage = pageMainMenu;
  ResetData();
}

void TGUIpMainMenu::ToggleSetting(int id) {
  // Id 0 switches full screen and marks the resolution change; any id other than 0 and 1 toggles
  // hintsOff.
  if (id == 0) {
    Settings.fullScreen = Settings.fullScreen ? 0 : 1;
    resolutionChanged = true;
  } else if (id == 1) {
    Settings.confirmWindows = Settings.confirmWindows ? 0 : 1;
  } else {
    Settings.hintsOff = Settings.hintsOff ? 0 : 1;
  }
  ResetData();
}

// --- Opening and closing ---------------------------------------------------------------------------

TGUIpMainMenu* MainMenu() {
  // Null when no menu is open or the open window is not a TGUIpMainMenu.
  return dynamic_cast<TGUIpMainMenu*>(MainMenuWindow);
}

void OpenMainMenu() {
  // The request is cleared even when a menu is already open.
  MainMenuRequested = false;
  if (MainMenuWindow || !Gui) return;
  auto* menu = new TGUIpMainMenu;
  Gui->Add(menu);
  MainMenuWindow = menu;
  if (HintTimer) HintTimer->SetEnabled(false);
  if (HintWindow) {
    // The pointer is cleared before the window is removed.
    TGUIObject* hint = HintWindow;
    HintWindow = nullptr;
    if (Gui->Contains(hint)) Gui->Remove(hint);
  }
  StartMenuMusic();
}

void AskQuitWithoutAutosave() {
  // Opens the menu if needed and returns it to the main page; any open box is replaced so this
  // question shows. Yes quits without saving.
  OpenMainMenu();
  if (TGUIpMainMenu* menu = MainMenu(); menu && menu->actualPage != pageMainMenu) {
    menu->actualPage = pageMainMenu;
    menu->ResetData();
  }
  CloseMenuMessageBox();
  MenuBox("[GUI header confirmation]", TR("[MENU autosave failed quit]"), 1, true, RequestQuit);
}

bool EscapeMainMenu() {
  TGUIpMainMenu* menu = MainMenu();
  // False when there is no menu or a notice is up; otherwise the key is always taken, even when
  // nothing happens.
  if (!menu || LoadingWindow) return false;
  // A question over the menu takes Escape as its "no".
  if (MenuMessageBox) {
    CloseMenuMessageBox();
    return true;
  }
  // Without a game there is nothing to go back to.
  if (!GameInProgress) return true;
  // Settings reach their file when their page is left.
  if (menu->actualPage == pageSettings) {
    menu->Back();
    if (MenuMessageBox) return true;  // the full-screen change asks first
  }
  BackgroundDirty = true;
  RemoveMainMenu();
  return true;
}

void RemoveMainMenu() {
  if (MainMenuWindow && Gui && Gui->Contains(MainMenuWindow)) Gui->Remove(MainMenuWindow);
  MainMenuWindow = nullptr;
  NextGameMusic();
  if (HintTimer) HintTimer->SetEnabled(true);
  // Closing always resumes the game at speed 1, whatever the speed was before.
  GameState.speed = 1;
  GameState.running = 1;
}

void StartNewGameFromMenu(int difficulty, bool freePlay) {
  ShowNotice();
  // The difficulty is clamped: 5 becomes 2 and -1 becomes 0.
  GameState.difficulty = static_cast<uint8_t>(std::clamp(difficulty, 0, 2));
  GameState.freePlay = freePlay ? 1 : 0;
  GameState.running = 0;
  // The old zoo's panels and lines go before the new zoo sends its welcome.
  CloseMainPanels();
  CloseStoryWindows();
  RemoveAllMapDisplays();
  if (TGUIpInfoBox* box = MainInfoBox()) box->Clear();
  ResetInputState();
  NewZoo();
  // The welcome brings the starting money a few game seconds in.
  if (MainHandlers && MainHandlers->Device() && MainHandlers->Device()->RenderTargetCount() > 0)
    CreateRenderTargets(*MainHandlers->Device());
  GameInProgress = true;
  BackgroundDirty = true;
  RemoveNotice();
  RemoveMainMenu();
}

// --- The notice --------------------------------------------------------------------------------------

TGUIpMainMenuLoading::TGUIpMainMenuLoading(int, const std::string& setOutText)
    : TGUIeWindow(0, 0, 100, 50, -1, nullptr, 11, "", false, false, false) {
  Z = 10000;
  labels = new TGUIeLabel(20, 20, 11, setOutText);
  container->Add(labels);
  labels->setText(setOutText);
  // The notice is the label plus margins: a 200 × 15 label gives a 240 × 50 window.
  Width = RoundHalfEven(labels->Width + 40.0);
  Height = RoundHalfEven(labels->Height + 35.0);
  SetX(std::round((ClientW() - Width) / 2.0f));
  SetY(std::round((ClientH() - Height) / 2.0f));
  // The label is placed again after the window moves, at the window's position plus 20.
  labels->SetX(X() + 20);
  labels->SetY(Y() + 20);
}
