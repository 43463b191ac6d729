/*
 * Builds the HUD's elements into Gui, binds their handlers to one THudEvents object owned by
 * gHudEvents and installed as GuiEvents, and keeps the elements in step with the game every frame.
 * HudSetup must run after Gui exists and before anything reads Hud. FreeHud nulls every reference,
 * so most functions here return early once Hud.Built() is false. UpdateHudFigures refreshes the
 * labels and the rescue button, UpdateHudButtons recomputes which panel buttons are enabled or
 * flashing, and MainMenuButtonsDown redraws pressed images from HudMode and the toggles' Down
 * flags. UpperButtonClick keeps the top-bar toggles mutually exclusive, calling itself on the
 * toggle that must go up.
 */
#include "panels/hud.h"

#include <memory>
#include <string>

#include "audio/sound.h"
#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/translate.h"
#include "panels/buy_panel.h"
#include "panels/dialogs.h"
#include "panels/info_box.h"
#include "panels/map_displays.h"
#include "panels/story_windows.h"
#include "panels/status_panel.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/guest.h"
#include "sim/zoo_object.h"
#include "world/placement.h"
#include "world/player_actions.h"
#include "world/zoo_clock.h"

// All pointers stay null until HudSetup fills them; Gui owns the elements, this only refers to
// them.
THud Hud;
uint8_t HudMode = 0;
int GuiDigitsFont = 0;

namespace {

// Owns the handler object that every HUD release handler is bound to; GuiEvents points at the same
// object while the HUD exists.
std::unique_ptr<THudEvents> gHudEvents;

std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

// Returns nullptr for a null sender or any non-button, so the handlers below can be called with
// any sender and just return.
TGUIeButton* AsButton(TGUIObject* o) {
  return o && o->IsButton() ? static_cast<TGUIeButton*>(o) : nullptr;
}

template <class T>
T* AddToGui(T* element) {
  // Every HUD element is given the same Z before it is added, so they all share one layer.
  element->Z = 1000;
  Gui->Add(element);
  return element;
}

TGUIeButton* MakeButton(float x, float y, const char* image, int pattern) {
  return AddToGui(new TGUIeButton(x, y, 255, GuiFindImage(image), pattern));
}

// Press ButtonDown, the release handler, click sound 1, sticky.
TGUIeButton* MainButton(float x, float y, const char* image, int pattern, TMouseClickEvent release) {
  TGUIeButton* b = MakeButton(x, y, image, pattern);
  b->MouseDownEvent = TGUIMouseEvents::ButtonDown;
  b->MouseUpEvent = std::move(release);
  b->ClickSound = 1;
  b->Sticky = true;
  return b;
}

// Binds to gHudEvents' current pointer, so it must only be called after HudSetup has created the
// handler object.
TMouseClickEvent Handler(void (THudEvents::*method)(TGUIObject*, int, int, TMouseButton, TShiftState)) {
  return BindClick(gHudEvents.get(), method);
}

void SetText(TGUIeLabel* label, const std::string& text) {
  // Only touches the label when the text changed, so calling this every frame does not reset
  // unchanged labels.
  if (label && label->OutText() != text) label->setText(text);
}

constexpr const char* kRescueHint = "[HINT MAINBUTTON Rescue Animal]";
constexpr const char* kRescueDisabledHint = "[HINT MAINBUTTON Rescue Animal disabled]";

std::string RescueHint(bool enabled) {
  // When disabled, the disabled explanation follows the normal hint after two <br> markers.
  return enabled ? TR(kRescueHint) : TR(kRescueHint) + " <br> <br> " + TR(kRescueDisabledHint);
}

void RemoveHeld(TGUIeWindow*& holder) {
  if (!holder) return;
  TGUIeWindow* w = holder;
  // The caller's pointer is cleared before removal; a window Gui no longer contains is only
  // forgotten, not removed.
  holder = nullptr;
  if (Gui && Gui->Contains(w)) Gui->Remove(w);
}

bool IsVisibilityToggle(const TGUIObject* b) {
  return b && (b == Hud.VendorVisibilityButton || b == Hud.DecorationsVisibilityButton ||
               b == Hud.CageVisibilityButton);
}

}  // namespace

// The index order matches HudMode minus one (0 construct … 7 missions); any other index gives
// nullptr.
TGUIeButton* THud::PanelButton(int i) const {
  switch (i) {
    case 0:
      return ConstructButton;
    case 1:
      return AnimalsButton;
    case 2:
      return ZooObjectsButton;
    case 3:
      return StaffButton;
    case 4:
      return BulldozerButton;
    case 5:
      return AdvertiseButton;
    case 6:
      return StatisticsButton;
    case 7:
      return MissionsButton;
    default:
      return nullptr;
  }
}

THudEvents* HudEvents() {
  return gHudEvents.get();
}

bool ToggleDown(const TGUIeButton* toggle) {
  return toggle && toggle->Down;
}

void ClickToggle(TGUIeButton* toggle) {
  // Calls UpperButtonClick directly, so it only does something for the top-bar toggles and the
  // rescue button, and nothing before HudSetup or after FreeHud.
  if (toggle && gHudEvents) gHudEvents->UpperButtonClick(toggle, 0, 0, plat::mbLeft, 0);
}

// --- Setup ---------------------------------------------------------------------------

void HudSetup(int digitsFont) {
  // A second call, or a call before Gui exists, does nothing.
  if (!Gui || Hud.Built()) return;
  GuiDigitsFont = digitsFont;
  CreateHintTimer();
  // The handler object is created before any Handler() call below, because each binding captures
  // its pointer.
  gHudEvents = std::make_unique<THudEvents>();
  GuiEvents = gHudEvents.get();

  Hud.TopBar = AddToGui(new TGUIeImage(0, 0, GuiFindImage("hud_765x120"), 0));
  Hud.LeftBar = AddToGui(new TGUIeImage(0, 120, GuiFindImage("hud_100x643"), 0));

  Hud.MainMenuButton = MakeButton(2, 118, "hud_64x64", 0);
  Hud.MainMenuButton->MouseDownEvent = TGUIMouseEvents::ButtonDown;
  Hud.MainMenuButton->MouseUpEvent = Handler(&THudEvents::MainMenuButtonClick);
  Hud.MainMenuButton->ClickSound = 1;
  // One handler serves five buttons; BuyButtonClick tells them apart by comparing Sender with the
  // Hud fields.
  const TMouseClickEvent buy = Handler(&THudEvents::BuyButtonClick);
  Hud.ConstructButton = MainButton(2, 188, "hud_64x64", 4, buy);
  Hud.AnimalsButton = MainButton(2, 258, "hud_64x64", 8, buy);
  Hud.ZooObjectsButton = MainButton(2, 328, "hud_64x64", 12, buy);
  // The staff and advertise buttons open the status panel's keeper and
  // advertise pages; the missions button the mission panel, which assigns its
  // release handler.
  Hud.StaffButton = MainButton(2, 398, "hud_64x64", 16, StaffButtonClick);
  Hud.BulldozerButton = MainButton(2, 468, "hud_64x64", 20, buy);
  Hud.AdvertiseButton = MainButton(2, 538, "hud_64x64", 24, AdvertiseButtonClick);
  Hud.StatisticsButton = MainButton(2, 608, "hud_64x64", 28, buy);
  Hud.MissionsButton = MainButton(2, 678, "hud_64x64", 32, Handler(&THudEvents::InfoButtonClick));

  // Shared by the six toggles and the rescue button; UpperButtonClick picks the behaviour by
  // comparing the sender.
  const TMouseClickEvent upper = Handler(&THudEvents::UpperButtonClick);
  Hud.AnimalBubblesButton = MainButton(177, 57, "gui_buttons_44x44", 0, upper);
  Hud.VisitorBubblesButton = MainButton(228, 57, "gui_buttons_44x44", 4, upper);
  Hud.CollectedPointsButton = MainButton(279, 57, "gui_buttons_44x44", 16, upper);
  Hud.VendorVisibilityButton = MainButton(345, 57, "gui_buttons_44x44", 8, upper);
  Hud.DecorationsVisibilityButton = MainButton(396, 57, "gui_buttons_44x44", 12, upper);
  Hud.CageVisibilityButton = MainButton(447, 57, "gui_buttons_44x44", 20, upper);
  // Unlike the toggles it is not sticky and starts disabled; UpdateHudFigures enables it while a
  // rescue is pending.
  Hud.RescueAnimalButton = MakeButton(513, 57, "gui_buttons_44x44", 24);
  Hud.RescueAnimalButton->MouseDownEvent = TGUIMouseEvents::ButtonDown;
  Hud.RescueAnimalButton->MouseUpEvent = upper;
  Hud.RescueAnimalButton->ClickSound = 1;
  Hud.RescueAnimalButton->SetButtonEnabled(false);

  Hud.PlayPauseButton = MakeButton(5, 3, "gui_buttons_83x81", 0);
  Hud.PlayPauseButton->MouseDownEvent = TGUIMouseEvents::ButtonDown;
  Hud.PlayPauseButton->MouseUpEvent = Handler(&THudEvents::PlayPauseButtonClick);
  Hud.PlayPauseButton->ClickSound = 4;
  Hud.PlayPauseButton->Sticky = true;
  // Up means running; PlayPauseButtonClick shows the pressed image while paused.
  Hud.PlayPauseButton->Down = false;
  TGUIeButton** speeds[3] = {&Hud.SpeedButton1, &Hud.SpeedButton2, &Hud.SpeedButton3};
  // Each ID is the value SpeedButtonClick writes to GameState.speed; the buttons stack at y 3, 30
  // and 57, and the first starts pressed.
  const int speedIDs[3] = {1, 5, 50};
  for (int i = 0; i < 3; ++i) {
    TGUIeButton* b = MakeButton(87, 3 + 27 * i, "gui_buttons_36x27", 4 * i);
    b->MouseDownEvent = TGUIMouseEvents::ButtonDown;
    b->MouseUpEvent = Handler(&THudEvents::SpeedButtonClick);
    b->ClickSound = 1;
    b->Sticky = true;
    b->ID = speedIDs[i];
    b->Down = i == 0;
    *speeds[i] = b;
  }

  const int hx[4] = {183, 323, 463, 603};
  // Four columns of two: index i goes to column i / 2 and to the upper row (y 8) when even, the
  // lower (y 28) when odd; for example i = 5 is column x 463, lower row, the visitor count area.
  for (int i = 0; i < 8; ++i)
    Hud.HintAreas[i] = AddToGui(new TGUIeWindow(static_cast<float>(hx[i / 2]), i % 2 ? 28.0f : 8.0f, 117, 20,
                                                -1, nullptr, 255, "", false, true, true));
  // The labels use the same column-and-row scheme with their own x offsets, so label i sits inside
  // hint area i.
  const int lx[4] = {205, 345, 487, 628};
  TGUIeLabel** labels[8] = {&Hud.DayLabel,   &Hud.TimeLabel,     &Hud.MoneyLabel,   &Hud.PointsLabel,
                            &Hud.CagesLabel, &Hud.VisitorsLabel, &Hud.AnimalsLabel, &Hud.SpeciesLabel};
  for (int i = 0; i < 8; ++i)
    *labels[i] = AddToGui(new TGUIeLabel(static_cast<float>(lx[i / 2]), i % 2 ? 30.0f : 9.0f, 7, "0"));

  // A new box starts with an empty log.
  InfoHistory.clear();
  // Both fixed coordinates are negative, so the box positions itself (centred at the bottom) each
  // time it rebuilds, and it writes into the shared InfoHistory.
  auto* box = new TGUIpInfoBox(-1, -1, &InfoHistory);
  Gui->Add(box);
  InfoBox = box;
  // The hints need the buttons above to exist; MainMenuButtonsDown then shows the first speed
  // button pressed.
  HudHintStep();
  MainMenuButtonsDown();
}

void FreeHud() {
  // The elements themselves are left to Gui; resetting Hud makes Built() false, which stops the
  // per-frame updates.
  RemoveAllMapDisplays();
  Hud = THud{};
  HudMode = 0;
  // GuiEvents is cleared only if it still points at this handler object, so it never points at a
  // destroyed one.
  if (GuiEvents == gHudEvents.get()) GuiEvents = nullptr;
  gHudEvents.reset();
  DestroyHintTimer();
}

// Can be re-run after a language change; every hint is looked up again through the translator.
void HudHintStep() {
  if (!Hud.Built()) return;
  static const char* const kAreas[8] = {"[HINT DISPLAY day]",
                                        "[HINT DISPLAY time]",
                                        "[HINT DISPLAY collected sympathy points]",
                                        "[HINT DISPLAY outstanding sympathy points]",
                                        "[HINT DISPLAY cage count]",
                                        "[HINT DISPLAY visitor count]",
                                        "[HINT DISPLAY animal count]",
                                        "[HINT DISPLAY species count]"};
  // kAreas is in the same order as HintAreas and the labels.
  for (int i = 0; i < 8; ++i) Hud.HintAreas[i]->HintText = TR(kAreas[i]);
  const std::pair<TGUIeButton*, const char*> hints[] = {
      {Hud.MainMenuButton, "[HINT MAINBUTTON main menu]"},
      {Hud.ConstructButton, "[HINT MAINBUTTON construct]"},
      {Hud.AnimalsButton, "[HINT MAINBUTTON animals]"},
      {Hud.ZooObjectsButton, "[HINT MAINBUTTON zoo objects]"},
      {Hud.StaffButton, "[HINT MAINBUTTON staff]"},
      {Hud.BulldozerButton, "[HINT MAINBUTTON buldozer]"},
      {Hud.AdvertiseButton, "[HINT MAINBUTTON advertise]"},
      {Hud.StatisticsButton, "[HINT MAINBUTTON statistics]"},
      {Hud.MissionsButton, "[HINT MAINBUTTON mission info]"},
      {Hud.AnimalBubblesButton, "[HINT MAINBUTTON Animal Bubbles]"},
      {Hud.VisitorBubblesButton, "[HINT MAINBUTTON Visitor Bubbles]"},
      {Hud.CollectedPointsButton, "[HINT MAINBUTTON Collected Points]"},
      {Hud.VendorVisibilityButton, "[HINT MAINBUTTON Vendor Visibility]"},
      {Hud.DecorationsVisibilityButton, "[HINT MAINBUTTON Decorations Visibility]"},
      {Hud.CageVisibilityButton, "[HINT MAINBUTTON Cage Visibility]"},
      {Hud.PlayPauseButton, "[HINT MAINBUTTON Play/Pause]"},
      {Hud.SpeedButton1, "[HINT MAINBUTTON GameSpeed 1]"},
      {Hud.SpeedButton2, "[HINT MAINBUTTON GameSpeed 2]"},
      {Hud.SpeedButton3, "[HINT MAINBUTTON GameSpeed 3]"},
  };
  for (const auto& [button, key] : hints) button->HintText = TR(key);
  // The rescue hint depends on whether the button is enabled, so it is rebuilt from the current
  // state.
  Hud.RescueAnimalButton->HintText = RescueHint(Hud.RescueAnimalButton->ObjectEnabled);
}

// --- Per frame ---------------------------------------------------------------------------

void UpdateHudFigures() {
  if (!Hud.Built()) return;
  SetText(Hud.DayLabel, DayLabel(GameState.gameTime));
  SetText(Hud.TimeLabel, ClockLabel(GameState.gameTime));
  SetText(Hud.MoneyLabel, std::to_string(GameState.money));
  SetText(Hud.PointsLabel, std::to_string(UncollectedPoints()));
  int cages = 0;
  // Only cages whose size is above zero are counted.
  if (CageList)
    for (int i = 0; i < CageList->Count(); ++i) cages += CageList->GetItem(i)->properties.cageSize > 0;
  SetText(Hud.CagesLabel, std::to_string(cages));
  SetText(Hud.VisitorsLabel, std::to_string(GuestCount()));
  SetText(Hud.AnimalsLabel, std::to_string(AnimalCount()));
  SetText(Hud.SpeciesLabel, std::to_string(AnimalList ? AnimalList->SpeciesCount : 0));

  TGUIeButton* rescue = Hud.RescueAnimalButton;
  // A negative species means no rescue is pending: the button stops flashing and is disabled, and
  // its hint is rewritten only on the change of state. When a rescue appears, the button is
  // enabled once and starts flashing; pressing it clears the flash in UpperButtonClick.
  if (GameState.rescue.species < 0) {
    rescue->Flash = false;
    if (rescue->ObjectEnabled) {
      rescue->SetButtonEnabled(false);
      rescue->HintText = RescueHint(false);
    }
  } else if (!rescue->ObjectEnabled) {
    rescue->SetButtonEnabled(true);
    rescue->Flash = true;
    rescue->HintText = RescueHint(true);
  }
}

// Missions that are not listed, for example 13 or 255, have no button to flash.
TGUIeButton* MissionButton(int mission) {
  switch (mission) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 14:
      return Hud.ConstructButton;
    case 2:
    case 6:
    case 9:
    case 10:
    case 12:
      return Hud.ZooObjectsButton;
    case 7:
      return Hud.StaffButton;
    case 8:
      return Hud.AnimalsButton;
    case 11:
      return Hud.AdvertiseButton;
    default:
      return nullptr;
  }
}

void UpdateHudButtons() {
  if (!Hud.Built()) return;
  // Features come with the missions: until then their buttons stay off.
  const int mission = GameState.mission;
  // Each frame starts from every panel button enabled and not flashing, then the mission rules
  // below switch some off, so the state never lingers from an earlier mission.
  for (int i = 0; i < 8; ++i) {
    TGUIeButton* b = Hud.PanelButton(i);
    if (!b->ObjectEnabled) b->SetButtonEnabled(true);
    b->Flash = false;
  }
  // For example, mission 5 outside free play: zoo objects stays enabled (5 >= 2), staff is
  // disabled (5 < 7), advertise is disabled (5 <= 10), and construct flashes.
  if (!GameState.freePlay) {
    if (mission < 2) Hud.ZooObjectsButton->SetButtonEnabled(false);
    if (mission < 7) Hud.StaffButton->SetButtonEnabled(false);
    if (mission <= 10) Hud.AdvertiseButton->SetButtonEnabled(false);
  }
  // The button that leads to what the current mission asks for flashes.
  if (TGUIeButton* lead = MissionButton(mission)) lead->Flash = true;
  // While a placement chosen in the buy panel runs, the panel hides and the
  // button of its category pulses.
  TGUIpBuy* panel = BuyPanelObject();
  if (!panel) return;
  TGUIeButton* pulse = nullptr;
  // Each placement variable is at or above zero only while a placement is chosen; the page shows
  // which category it came from.
  if (panel->actualPage == pageAnimalsItems && PlaceAnimalNum >= 0)
    pulse = Hud.AnimalsButton;
  else if (panel->actualPage == pageConstructItems && (PlaceObjectNum >= 0 || FenceNum >= 0))
    pulse = Hud.ConstructButton;
  else if (panel->actualPage == pageZooObjectsItems && PlaceObjectNum >= 0)
    pulse = Hud.ZooObjectsButton;
  if (pulse) {
    pulse->Flash = true;
    // The panel stays hidden until BuyButtonClick finds it invisible and shows it again.
    panel->SetObjectVisible(false);
  }
}

void MainMenuButtonsDown() {
  if (!Hud.Built()) return;
  // Every panel image is reset first, then only the button HudMode names is pressed; for example
  // HudMode 2 presses PanelButton(1), the animals button.
  for (int i = 0; i < 8; ++i) Hud.PanelButton(i)->ImageChangeNormal();
  if (HudMode >= 1 && HudMode <= 8) Hud.PanelButton(HudMode - 1)->ImageChangeClickNoSound();
  for (TGUIeButton* b :
       {Hud.SpeedButton1, Hud.SpeedButton2, Hud.SpeedButton3, Hud.PlayPauseButton, Hud.AnimalBubblesButton,
        Hud.VisitorBubblesButton, Hud.CollectedPointsButton, Hud.VendorVisibilityButton,
        Hud.DecorationsVisibilityButton, Hud.CageVisibilityButton})
    if (b->Down) b->ImageChangeClickNoSound();
}

// --- Closing -----------------------------------------------------------------------------

void CloseMainPanels() {
  CloseBuyPanel();
  RemoveHeld(StatusPanel);
  RemoveHeld(ResearchPanel);
  RemoveHeld(MissionPanel);
  HudMode = 0;
  // Only these three buttons flash from a placement; MainMenuButtonsDown then redraws all eight
  // from HudMode 0.
  for (TGUIeButton* b : {Hud.ConstructButton, Hud.AnimalsButton, Hud.ZooObjectsButton})
    if (b) {
      b->Flash = false;
      b->ImageChangeNormal();
    }
  MainMenuButtonsDown();
}

bool EscapePressed() {
  // A question or a notice takes Escape as its "no".
  if (auto* dlg = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow)) {
    if (dlg->NoButtonClick) {
      TMouseClickEvent no = dlg->NoButtonClick;
      no(dlg->noButton ? static_cast<TGUIObject*>(dlg->noButton) : dlg, 0, 0, plat::mbLeft, 0);
    } else {
      ConfirmBuyNo();
    }
    return true;
  }
  if (auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow)) {
    // Its close box first: a box with one is a choice (the sex of an animal
    // to buy) whose second button is an answer, not a "no".
    TMouseClickEvent answer;
    TGUIObject* sender = box;
    // The checks run in order close box, no button, then yes button only when there is no no
    // button; a box matching none of them is simply closed.
    if (box->closeButton && box->CloseButtonClick) {
      answer = box->CloseButtonClick;
      sender = box->closeButton;
    } else if (box->noButton && box->NoButtonClick) {
      answer = box->NoButtonClick;
      sender = box->noButton;
    } else if (!box->noButton && box->YesButtonClick) {
      // A notice: its one button only closes it.
      answer = box->YesButtonClick;
      sender = box->yesButton;
    }
    if (answer)
      answer(sender, 0, 0, plat::mbLeft, 0);
    else
      CloseMessageBox();
    return true;
  }
  // Only without any dialog do the panels close, the tint reset to 0 and the overlays redraw; the
  // false result tells the caller no dialog took the key.
  CloseMainPanels();
  ApplyMapTint(0);
  RefreshOverlays();
  return false;
}

// --- Handlers ------------------------------------------------------------------------------

void THudEvents::MainMenuButtonClick(TGUIObject*, int, int, TMouseButton, TShiftState) {
  // While an animal or zoo object is being moved (anything other than -1), the button does
  // nothing.
  if (MovingAnimal != -1 || MovingZooObject != -1) return;
  // 1. The overlays and the toggles of the map displays go.
  ClearMarkers();
  RemoveMarkerSprites();
  for (TGUIeButton* b :
       {Hud.CageVisibilityButton, Hud.DecorationsVisibilityButton, Hud.VendorVisibilityButton,
        Hud.CollectedPointsButton, Hud.AnimalBubblesButton, Hud.VisitorBubblesButton})
    b->Down = false;
  WaterViewOn = false;
  ShowAnimalBubbles(false);
  ShowPointsDisplays(false);
  if (HoverZooObject) {
    // The hovered object's tint goes back to white before the reference is dropped.
    HoverZooObject->Red = HoverZooObject->Green = HoverZooObject->Blue = 255;
    HoverZooObject = nullptr;
  }
  // 2. No selection, no object display.
  CloseObjectDisplay();
  SelectedZooObject = nullptr;
  SelectedAnimal = nullptr;
  SelectedGuest = nullptr;
  SelectedCage = nullptr;
  ShowResearchPanels(false);
  // 3. The panels close.
  CloseMainPanels();
  // 4. The main window opens the main menu.
  if (!MainMenuWindow) MainMenuRequested = true;
}

void THudEvents::BuyButtonClick(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (MovingAnimal != -1 || MovingZooObject != -1) return;
  TGUIeButton* button = AsButton(Sender);
  if (!button || !button->ObjectEnabled) return;
  // 1. A placement in progress is called off and the panel comes back.
  bool fresh = true;
  TGUIpBuy* panel = BuyPanelObject();
  // A hidden panel means a placement is running (see UpdateHudButtons): the selection is dropped,
  // the panel shown again, and any pressed visibility toggle is switched off through its handler
  // so its overlay goes too.
  if (panel && !panel->ObjectVisible()) {
    panel->ResetSelectionVariables();
    panel->SetObjectVisible(true);
    for (TGUIeButton* t :
         {Hud.VendorVisibilityButton, Hud.DecorationsVisibilityButton, Hud.CageVisibilityButton})
      if (t->Down) UpperButtonClick(t, 0, 0, plat::mbLeft, 0);
    // fresh stays true when the panel was absent or already visible.
    fresh = false;
  }
  // 2.
  RemoveHeld(StatusPanel);
  RemoveHeld(MissionPanel);
  // 3. The choices made on the way to the page (category, continent) stay
  // only when the panel comes back for its own button: another button starts
  // its pages afresh (else a continent chosen for a fence would stand pressed,
  // and so not be choosable, on the animals page).
  if (!panel) panel = OpenBuyPanel();
  // The page is read before SetPage changes it. Page ranges per button: construct 1–3, animals
  // 4–5, zoo objects 6–7, bulldozer 9, statistics 10–16.
  const int page = panel->actualPage;
  auto ownPages = [&](int first, int last) { return page >= first && page <= last; };
  const bool own = (button == Hud.ConstructButton && ownPages(1, 3)) ||
                   (button == Hud.AnimalsButton && ownPages(4, 5)) ||
                   (button == Hud.ZooObjectsButton && ownPages(6, 7)) ||
                   (button == Hud.BulldozerButton && ownPages(9, 9)) ||
                   (button == Hud.StatisticsButton && ownPages(10, 16));
  // Variables are kept only when returning from a placement to the button's own page.
  if (fresh || !own) panel->ResetVariables();
  // 4. The page of the button; the button of the open page closes the panel.
  auto choose = [&](int first, int last, TPageType start) {
    // On its own page a visible panel closes (pageBuyNone), while a panel returning from a
    // placement keeps its page. Example: placing an animal on page 5, the animals button keeps
    // page 5 and HudMode 2; pressed again with the panel visible, it closes the panel.
    if (ownPages(first, last)) return fresh ? pageBuyNone : static_cast<TPageType>(page);
    return start;
  };
  // A button not matched below leaves pageBuyNone, which closes the panel.
  TPageType next = pageBuyNone;
  uint8_t mode = 0;
  if (button == Hud.ConstructButton) {
    next = choose(1, 3, pageConstruct);
    mode = 1;
  } else if (button == Hud.AnimalsButton) {
    next = choose(4, 5, pageAnimals);
    mode = 2;
  } else if (button == Hud.ZooObjectsButton) {
    next = choose(6, 7, pageZooObjects);
    mode = 3;
  } else if (button == Hud.BulldozerButton) {
    next = choose(9, 9, pageBuldozer);
    mode = 5;
  } else if (button == Hud.StatisticsButton) {
    next = choose(10, 16, pageStat);
    mode = 7;
  }
  panel->SetPage(next);
  // 5.
  HudMode = next == pageBuyNone ? 0 : mode;
  // 6. Dragged by its title strip, closed by its close box.
  panel->MouseDownEvent = TGUIMouseEvents::DragCloseClick;
  panel->MouseUpEvent = TGUIMouseEvents::DragRelease;
  // 7.
  if (next == pageBuyNone) CloseBuyPanel();
  // 8.
  RefreshOverlays();
}

void THudEvents::UpperButtonClick(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  TGUIeButton* b = AsButton(Sender);
  if (!b || !b->ObjectEnabled) return;
  b->Flash = false;
  // The flag is flipped before any branch, so every check below sees the new state.
  b->Down = !b->Down;
  if (b == Hud.AnimalBubblesButton) {
    // Bubbles and collected points exclude each other: turning one on turns the other off through
    // a recursive call, which flips that button and hides its display.
    if (b->Down && Hud.CollectedPointsButton->Down)
      UpperButtonClick(Hud.CollectedPointsButton, 0, 0, plat::mbLeft, 0);
    // Shown at zoom 1.0 only; they come back when the zoom returns to 1.0.
    ShowAnimalBubbles(b->Down);
  } else if (b == Hud.VisitorBubblesButton) {
    if (b->Down && Hud.CollectedPointsButton->Down)
      UpperButtonClick(Hud.CollectedPointsButton, 0, 0, plat::mbLeft, 0);
    ShowGuestBubbles(b->Down);
  } else if (b == Hud.CollectedPointsButton) {
    if (b->Down) {
      for (TGUIeButton* other : {Hud.AnimalBubblesButton, Hud.VisitorBubblesButton})
        if (other->Down) UpperButtonClick(other, 0, 0, plat::mbLeft, 0);
    }
    ShowPointsDisplays(b->Down);
  } else if (b == Hud.RescueAnimalButton) {
    // The pending rescue, to look at again (no question this time).
    b->Down = false;
    if (GameState.rescue.species >= 0 && !VadadVovWindow) OpenRescueWindow(false);
  }
  if (IsVisibilityToggle(b)) {
    // The three visibility toggles exclude each other; the others are set up directly, without
    // recursion, and the markers are cleared for the new choice.
    ClearMarkers();
    for (TGUIeButton* other :
         {Hud.VendorVisibilityButton, Hud.DecorationsVisibilityButton, Hud.CageVisibilityButton})
      if (other != b) other->Down = false;
  }
  // The water view follows the cage visibility toggle on every press of any of these buttons.
  WaterViewOn = Hud.CageVisibilityButton->Down;
  // Overlays are redrawn only when a button went down; once all three visibility toggles are up,
  // the marker sprites are removed.
  if (b->Down) RefreshOverlays();
  if (!Hud.VendorVisibilityButton->Down && !Hud.DecorationsVisibilityButton->Down &&
      !Hud.CageVisibilityButton->Down)
    RemoveMarkerSprites();
}

void THudEvents::InfoButtonClick(TGUIObject*, int, int, TMouseButton, TShiftState) {
  if (MovingAnimal != -1 || MovingZooObject != -1) return;
  // Mission 255 means the tutorial is over: the goals window replaces the mission panel, which is
  // closed if it is open.
  if (GameState.mission == 255) {
    // After the tutorial: Vedar Aru's goals.
    if (!VadadVovWindow) OpenGoalsWindow();
    if (MissionPanel) CloseMissionPanel();
    HudMode = 0;
    MainMenuButtonsDown();
    return;
  }
  RemoveHeld(StatusPanel);
  CloseBuyPanel();
  // Otherwise the button toggles the mission panel, closing the status and buy panels first;
  // HudMode returns to 0 only on closing.
  if (MissionPanel) {
    CloseMissionPanel();
    HudMode = 0;
  } else {
    OpenMissionPanel();
  }
  MainMenuButtonsDown();
  RefreshOverlays();
}

void THudEvents::PlayPauseButtonClick(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  TGUIeButton* b = AsButton(Sender);
  if (!b || !b->ObjectEnabled) return;
  // Pausing shows the pressed image; resuming plays click sound 5 through Gui's click callback,
  // then restores sound 4 for the next pause.
  if (GameState.running) {
    GameState.running = 0;
    b->Down = true;
    b->ImageChangeClickNoSound();
  } else {
    GameState.running = 1;
    b->Down = false;
    b->ImageChangeNormal();
    b->ClickSound = 5;
    if (Gui && Gui->Sound_ButtonClick) {
      // The callback is copied before the call, and it is skipped when Gui has none.
      TSoundEvent sound = Gui->Sound_ButtonClick;
      sound(b);
    }
    b->ClickSound = 4;
  }
}

void THudEvents::SpeedButtonClick(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  TGUIeButton* b = AsButton(Sender);
  if (!b || !b->ObjectEnabled) return;
  // The button's ID (1, 5 or 50) becomes the game speed directly.
  GameState.speed = static_cast<uint8_t>(b->ID);
  ShowSpeedButtons();
}

void ShowSpeedButtons() {
  if (!Hud.Built()) return;
  for (TGUIeButton* s : {Hud.SpeedButton1, Hud.SpeedButton2, Hud.SpeedButton3}) {
    // Exactly the button whose ID equals the speed is shown pressed; a speed matching no ID, such
    // as 0, leaves all three up.
    s->Down = s->ID == GameState.speed;
    if (s->Down)
      s->ImageChangeClickNoSound();
    else
      s->ImageChangeNormal();
  }
}

void THudEvents::ZooObjectRotateButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  if (!SelectedZooObject) return;
  const int rotation = RotateZooObject(SelectedZooObject->properties.ID);
  // A negative result means the rotation did not happen: no sound, and PlaceRotation keeps its
  // value.
  if (rotation < 0) return;
  PlaySound("DATA/sound/Rotate.wav", 2);
  PlaceRotation = static_cast<uint8_t>(rotation);
}

void THudEvents::ZooObjectMoveButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Sender || !ZooObjectList) return;
  // Sender's ID is the zoo object's ID, mapped here to its list index; an unknown ID gives a
  // negative index and nothing happens.
  const int index = ZooObjectList->GetNum(Sender->ID);
  if (index < 0) return;
  // The object lifts; its displays close with the notice the move sends.
  CloseObjectDisplay();
  SelectedZooObject = nullptr;
  StartMoveZooObject(index);
}

void THudEvents::ZooObjectCollectPointsButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton Button,
                                                        TShiftState) {
  if (Button != plat::mbLeft || !Sender) return;
  // The coin sound plays only when points were actually collected; the points displays are then
  // redrawn according to the toggle.
  if (CollectZooObjectPoints(Sender->ID)) PlaySound("DATA/sound/Coin.wav", 2);
  ShowPointsDisplays(Hud.CollectedPointsButton && Hud.CollectedPointsButton->Down);
}

void THudEvents::AnimalCollectPointsButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton Button,
                                                     TShiftState) {
  if (Button != plat::mbLeft || !Sender) return;
  if (CollectAnimalPoints(Sender->ID)) PlaySound("DATA/sound/Coin.wav", 2);
  ShowPointsDisplays(Hud.CollectedPointsButton && Hud.CollectedPointsButton->Down);
}
