/*
 * Runs the status panel, one window whose pages show a selected animal, guest or cage, the keeper
 * list, or the advertisements. ResetData empties the container and places the window with
 * StatusPanelPlace so it keeps clear of the HUD bar and the info box. It then calls the page's
 * Build method, which creates the rows, bars and buttons and keeps pointers to them. Button
 * handlers ask through AskConfirmation or AskNewName, and the answers run player actions by ID and
 * reach the panel only through the global StatusPanel. Handlers set doResetData, so the rebuild
 * waits for the next RenderToTarget. OpenStatusPage, CloseStatusPanel and CloseStatusPanelLater
 * keep StatusPanel and the selection pointers in step.
 */
#include "panels/status_panel.h"

#include <algorithm>
#include <cmath>

#include "audio/sound.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/translate.h"
#include "core/view.h"
#include "gui/gui_draw.h"
#include "panels/buy_panel.h"
#include "panels/dialogs.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "panels/map_displays.h"
#include "platform/events.h"
#include "platform/images.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/guest.h"
#include "sim/keeper.h"
#include "world/player_actions.h"

namespace {

// Every text the panel shows is looked up through the global Translator at build time, so a
// language change needs only a rebuild.
std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

// Hint texts wrap at this.
const std::string kBreak = " <br> ";

// The hint of a coloured row: its title, then the text of its colour.
std::string ColourHint(const std::string& title, const std::string& stem, int colour) {
  // The stem ends just before the colour number: stem "[ANIMAL health text " with colour 2 gives
  // the key "[ANIMAL health text 2]", and kBreak joins that text to the translated title.
  return TR(title) + kBreak + TR(stem + std::to_string(colour) + "]");
}

std::string ContinentKey(const TCage& cage) {
  // Built from the cage's soil type. The cage row and the rename question both use this key, so
  // they show the same translated continent.
  return "[CONTINENT " + std::string(cage.properties.soilType.Get()) + "]";
}

int SexIcon(bool female) {
  return female ? 51 : 15;
}

TAnimal* LiveAnimal(TAnimal* a) {
  // An animal counts as live only while it is not flagged removed and AnimalList still holds it.
  // ResetData passes the raw selection pointers through these checks, and a nullptr result closes
  // the page.
  return a && !a->Removed() && AnimalList && AnimalList->IndexOf(a) >= 0 ? a : nullptr;
}

TGuest* LiveGuest(TGuest* g) {
  // A guest is matched by pointer with a linear scan of GuestList, after the removed flag and the
  // list's existence are checked.
  if (!g || g->Removed() || !GuestList) return nullptr;
  for (int i = 0; i < GuestList->Count(); ++i)
    if (GuestList->GetItem(i) == g) return g;
  return nullptr;
}

TCage* LiveCage(TCage* c) {
  // A cage is live only while CageList still holds the same pointer.
  if (!c || !CageList) return nullptr;
  for (int i = 0; i < CageList->Count(); ++i)
    if (CageList->GetItem(i) == c) return c;
  return nullptr;
}

// The rows of a question about an animal: its name and species.
void AnimalRows(const TAnimal& a, TConfirmRow rows[3]) {
  // rows[2] is left to the caller, which puts a price there (cure, sell, release) or leaves it as
  // constructed.
  rows[0] = {SexIcon(a.properties.female != 0), a.GivenName(), "[HINT GUI animal name]"};
  rows[1] = {19, a.SpeciesKeyWithSex(), "[ANIMAL species]"};
}

void CageRows(const TCage& c, TConfirmRow rows[3]) {
  // Same layout for a cage: its name, then its translated continent.
  rows[0] = {36, c.Name(), "[HINT GUI cage name]"};
  rows[1] = {37, TR(ContinentKey(c)), "[CAGE continent]"};
}

// The panel rebuilds at once (a handler's own change) when it is still open.
void Rebuild() {
  // Confirmation callbacks run after the click that asked, so the panel is looked up again here.
  // Nothing happens if it has closed by then. Only the flag is set; the rebuild itself runs in
  // RenderToTarget.
  if (TGUIpStatus* panel = StatusPanelObject()) panel->doResetData = true;
}

// A question that is always shown, also with the confirmation windows off:
// a new name typed into its input line; one button, which takes it.
void AskNewName(const std::string& message, const TConfirmRow& input, const TConfirmRow& second, bool touch,
                std::function<void(const std::string&)> onOK) {
  // Only one question at a time: an open ConfirmWindow, or no GUI, makes the click do nothing.
  if (ConfirmWindow || !Gui) return;
  // The input row's text is the current name and is passed untranslated as the input's starting
  // text. The second row's text and both hints are translated here.
  auto* dlg = new TGUIpConfirmBuy(7, -1, nullptr, 0, GuiFindImage("gui_64x64"), GuiFindImage("btn_64x32"), 0, -1,
                                  TR("[GUI header confirmation]"), TR(message), input.icon, second.icon, -1,
                                  input.text, TR(second.text), "", TR(input.hint), TR(second.hint), "", true);
  // Stored as the global ConfirmWindow, so every handler's ConfirmWindow check refuses while the
  // question is open.
  Gui->Add(dlg);
  ConfirmWindow = dlg;
  dlg->forceShow = true;
  dlg->SetAppearSound(1);
  dlg->SetYesButtonClick([onOK](TGUIObject*, int, int, TMouseButton, TShiftState) {
    // Closing the dialog destroys this closure: work on copies.
    const std::function<void(const std::string&)> ok = onOK;
    // The typed text is read before ConfirmBuyNo closes the dialog, and the copied callback runs
    // last.
    const std::string typed = ConfirmationInput();
    ConfirmBuyNo();
    ok(typed);
  });
  // Typed on the screen's keyboard: the question moves up out of its way.
  if (touch) {
    // While the touch keyboard is up, the dialog's top may be at most 150; a dialog that is
    // already higher stays where it is.
    if (dlg->Y() > 150) dlg->SetY(150);
    ShowTouchKeyboard(true);
  }
}

}  // namespace

// --- Colours -----------------------------------------------------------------------------

int LevelColour(int v) {
  // Sorts a 0..100 value into four bands: 90 and up gives 0, 50–89 gives 2, 20–49 gives 1, below
  // 20 gives 3. For example, 55 gives 2. The same mapping colours the cage spin edits.
  if (v >= 90) return 0;
  if (v >= 50) return 2;
  if (v >= 20) return 1;
  return 3;
}

int HealthColour(int health, bool ill) {
  // An ill animal never gets colour 0. Health 95 while ill gives 2, the colour a healthy animal
  // only gets from 50 to 89. Below 90, illness changes nothing.
  if (ill && health >= 90) return 2;
  return LevelColour(health);
}

int AgeColour(int age) {
  // Age bands: up to 19 gives 2, 20–79 gives 0, 80–89 gives 1, and 90 and up gives 3.
  if (age <= 19) return 2;
  if (age <= 79) return 0;
  if (age <= 89) return 1;
  return 3;
}

int FedColour(int fed, bool noFood) {
  // Missing food overrides the value, so fed 80 with noFood still gives 3. Otherwise: under 20
  // gives 3, 20–29 gives 1, 30–49 gives 2, 50 and up gives 0.
  if (noFood || fed < 20) return 3;
  if (fed >= 50) return 0;
  if (fed >= 30) return 2;
  return 1;
}

int GuestNeedColour(int v, float lowLimit) {
  // Above 80 gives 0, 50–80 gives 2, below 50 gives 1. Any value at or below the low limit then
  // becomes 3: with limit 30, a value of 25 gives 3 while 31 stays 1.
  int colour = v > 80 ? 0 : v >= 50 ? 2 : 1;
  if (static_cast<float>(v) <= lowLimit) colour = 3;
  return colour;
}

int BreedColour(bool isBreeding, bool due, int breedPercent) {
  // The breeding flag picks 0 or 1, but the percent overrides it. A full 100 with the breeding due
  // gives 3, any other positive percent gives 0, and only at 0 percent does the flag decide.
  int colour = isBreeding ? 0 : 1;
  if (due && breedPercent >= 100)
    colour = 3;
  else if (breedPercent > 0)
    colour = 0;
  return colour;
}

int RehabColour(bool isRehab, bool due, int rehabPercent) {
  // Same scheme as breeding, except that due alone gives 3 whatever the percent. BuildAnimalPage
  // also shows a due project as 100.
  int colour = isRehab ? 0 : 1;
  if (due)
    colour = 3;
  else if (rehabPercent > 0)
    colour = 0;
  return colour;
}

int RoomValue(int32_t size, float occupied) {
  // Room divided by occupancy, with nothing occupied counting as enough room. Size 30 for 40
  // occupied gives 0.75, shown as 75; size 50 for 40 is capped at 100.
  const double ratio = occupied > 0 ? static_cast<double>(size) / occupied : 1.0;
  if (ratio >= 1.0) return 100;
  return static_cast<int>(std::lround(ratio * 100));
}

std::vector<std::string> DirtHintKeys(int cleanliness) {
  // Keys add up, so one value can give two lines: 90–100 gives dirty 0, 1–89 gives dirty 1, and 20
  // or less gives dirty 2. So 15 gives dirty 1 and dirty 2, and 0 gives only dirty 2.
  std::vector<std::string> keys;
  if (cleanliness >= 90) keys.push_back("[CAGE dirty 0]");
  if (cleanliness >= 1 && cleanliness <= 89) keys.push_back("[CAGE dirty 1]");
  if (cleanliness <= 20) keys.push_back("[CAGE dirty 2]");
  return keys;
}

// --- The panel ---------------------------------------------------------------------------------

TGUIpStatus::TGUIpStatus() : TGUIeWindow(0, 0, 300, 486, -1, nullptr, 255, "", false, true, true) {
  // The panel is made empty; nothing is built until SetPage calls ResetData.
  Z = 5000;
}

TGUIpStatus::~TGUIpStatus() {
  // LetGo runs its steps only once, so calling it after CloseStatusPanelLater already did does
  // nothing. The global holder is cleared only if it still points at this panel.
  LetGo();
  if (StatusPanel == this) StatusPanel = nullptr;
}

void TGUIpStatus::LetGo() {
  // fLetGo makes the steps below run once per panel, whether CloseStatusPanelLater or the
  // destructor calls first.
  if (fLetGo) return;
  fLetGo = true;
  SelectedCage = nullptr;
  SelectedGuest = nullptr;
  SelectedAnimal = nullptr;
  // An animal move that is under way is cancelled along with the selection.
  if (MovingAnimal >= 0) CancelAnimalMove();
  // Without a HUD (the game is being torn down) there are no bubbles to hide.
  if (!Hud.Built()) return;
  // Guest and animal bubbles are hidden unless their HUD toggle is down.
  if (!ToggleDown(Hud.VisitorBubblesButton)) ShowGuestBubbles(false);
  if (!ToggleDown(Hud.AnimalBubblesButton)) ShowAnimalBubbles(false);
}

void TGUIpStatus::SetPage(TStatusPageType page) {
  // Changing to another page starts its list at the top with no highlight. Reopening the same page
  // keeps the scroll and highlight but still rebuilds.
  if (page != actualPage) {
    firstItem = 0;
    HighlightID = -1;
  }
  actualPage = page;
  ResetData();
}

void TGUIpStatus::RenderToTarget(TGUIObject* Sender) {
  // Rebuilds run here, before drawing, rather than in the handlers. A handler's own button must
  // survive until its event has been handled.
  if (doResetData) ResetData();
  TGUIeWindow::RenderToTarget(Sender);
}

void TGUIpStatus::HighlightItem(int row) {
  // row is the shown slot (the item window's ID, 0..2). Adding firstItem turns it into a
  // KeeperList index: slot 1 with firstItem 4 highlights keeper 5.
  HighlightID = firstItem + row;
}

void TGUIpStatus::ClearMade() {
  // Forgets every pointer into the container ResetData has just cleared, so no handler can reach
  // an old widget. rowLabels and rowBars keep 10 slots, indexed by row, enough for the guest
  // page's ten rows.
  background = connection = picture = nullptr;
  closeButton = nullptr;
  rowBackgrounds.clear();
  rowLabels.assign(10, nullptr);
  rowBars.assign(10, nullptr);
  moveButton = cureButton = rehabButton = sellButton = nullptr;
  cleanButton = feedButton = nullptr;
  feedSpin = cleanSpin = nullptr;
  itemWindows.clear();
  itemBars.clear();
  upButton = downButton = sackButton = hireButton = nullptr;
  adButtons = {};
}

TGUIeButton* TGUIpStatus::MakeButton(float x, float y, const char* image, int pattern, const std::string& hint,
                                     void (TGUIpStatus::*release)(TGUIObject*, int, int, TMouseButton,
                                                                  TShiftState),
                                     bool enabled) {
  // The button uses four patterns of the image, starting at pattern, which is why the pattern
  // numbers the pages pass step by 4.
  auto* b = new TGUIeButton(x, y, 255, GuiFindImage(image), pattern, pattern + 1, pattern + 2, pattern + 3, false,
                            enabled);
  b->HintText = hint.empty() ? "" : TR(hint);
  b->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
  // The handler runs on mouse up; mouse down uses the shared ButtonDownEvent.
  b->MouseUpEvent = BindClick(this, release);
  b->ClickSound = 2;
  container->Add(b);
  return b;
}

namespace {
// The HUD's info box with its frame picture, which stands 6 pixels out to the
// left, the right and the top; empty without a shown box.
TStatusRect InfoBoxFrame() {
  const TGUIpInfoBox* b = MainInfoBox();
  // A missing or hidden box gives an empty rect, which StatusPanelPlace treats as no box because
  // of its zero width and height.
  if (!b || !b->ObjectVisible()) return {};
  // The frame is 12 pixels wider and 6 taller than the box, with no margin below: a 200x80 box at
  // (100,400) gives a 212x86 frame at (94,394).
  return {b->X() - 6, b->Y() - 6, static_cast<float>(b->Width + 12), static_cast<float>(b->Height + 6)};
}
}  // namespace

void TGUIpStatus::AddRow(int row, int icon, const std::string& text, const std::string& hint) {
  // Rows are placed from the origin ResetData has just computed: 211 pixels below the top, then 25
  // more for each row.
  const float x = fX, y = fY;
  auto* label = new TGUIeIconLabel(x + 30, y + 211 + 25.0f * row, 7, text, GuiFindImage("gui_icons_20x20"), icon,
                                   TR(hint), 5);
  container->Add(label);
  // Stored by row number so a page can attach clicks afterwards, as the rename click on row 0.
  rowLabels[static_cast<size_t>(row)] = label;
}

void TGUIpStatus::AddBar(int row, int icon, int value, int colour, const std::string& hint,
                         const std::string& outText) {
  const float x = fX, y = fY;
  container->Add(new TGUIeImage(x + 30, y + 211 + 25.0f * row, GuiFindImage("gui_icons_20x20"), icon, hint));
  // The value is clamped to the bar's 0..100. With outText empty the bar shows a percent sign;
  // otherwise it shows outText.
  auto* bar = new TGUIeProgressbar(x + 50, y + 211 + 25.0f * row, static_cast<uint8_t>(colour), 220, 20, 0, 100,
                                   std::clamp(value, 0, 100), false, outText.empty() ? "%" : "", outText, true,
                                   false, GuiFindImage("gui.asvfprogressbar_220x20"), 0);
  // The hint is used as given, so callers pass it already translated. AddRow, by contrast,
  // translates its key.
  bar->HintText = hint;
  container->Add(bar);
  rowBars[static_cast<size_t>(row)] = bar;
}

void TGUIpStatus::ResetData() {
  // Cleared at the start, so each early return below also ends the pending rebuild.
  doResetData = false;
  // The old widgets go with the container's clear, and ClearMade forgets the pointers to them, so
  // every rebuild starts from an empty panel.
  container->Clear();
  ClearMade();
  // If the background image is missing, the heights 520 and 481 are used instead, so the placement
  // can still be computed.
  plat::TImage* bg = GuiFindImage(actualPage == pageAnimal ? "gui_window_303x520" : "gui_window_303x481");
  const int pageHeight = bg ? bg->PatternHeight() : (actualPage == pageAnimal ? 520 : 481);
  const int cw = Gui ? Gui->ClientWidth : ClientWidth, ch = Gui ? Gui->ClientHeight : ClientHeight;
  // The client size comes from the GUI when there is one. The place then keeps clear of both the
  // HUD's top bar and the info box.
  const TStatusPlace place = StatusPanelPlace(cw, ch, pageHeight, InfoBoxFrame());
  fX = place.x;
  fY = place.y;
  const float x = fX, y = fY;
  background = new TGUIeImage(x, y, bg, 0);
  background->MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  container->Add(background);
  // The connection image is added only while the panel stands beside the bar; moved to the right
  // edge, the panel has none.
  if ((actualPage == pageKeeper || actualPage == pageAdvertise) && place.besideBar) {
    // Beside the HUD button that opened the page (the third and the fifth
    // below the first), wherever the panel was raised to.
    const float k = actualPage == pageKeeper ? 3 : 5;
    // The HUD buttons are 70 pixels apart: the keeper page gets kStatusY + 38 + 210, the
    // advertising page kStatusY + 388.
    connection = new TGUIeImage(x - 26, kStatusY + 38 + 70 * k, GuiFindImage("gui_connection_52x31"), 0);
    container->Add(connection);
  }
  // pageStatusNone keeps the window but hides it, with only the background built.
  SetObjectVisible(actualPage != pageStatusNone);
  if (actualPage == pageStatusNone) return;
  // A page whose selection has gone closes the panel.
  SelectedAnimal = LiveAnimal(SelectedAnimal);
  SelectedGuest = LiveGuest(SelectedGuest);
  SelectedCage = LiveCage(SelectedCage);
  if ((actualPage == pageAnimal && !SelectedAnimal) || (actualPage == pageGuest && !SelectedGuest) ||
      (actualPage == pageCage && !SelectedCage)) {
    // Closed later, not at once, because ResetData runs inside drawing or a handler that the
    // window must outlive.
    CloseStatusPanelLater();
    return;
  }
  // The close button sits 34 pixels in from the background's right edge; without an image the
  // background counts as 303 wide.
  const int bgWidth = background->Image ? background->PatternWidth() : 303;
  closeButton = new TGUIeButton(x + static_cast<float>(bgWidth) - 34, y, 255, GuiFindImage("gui.asvfbtn_close_32x32"),
                                0, 1, 2, 3);
  closeButton->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
  closeButton->MouseUpEvent = BindClick(this, &TGUIpStatus::CloseButtonDownClickEvent);
  closeButton->ClickSound = 2;
  container->Add(closeButton);
  switch (actualPage) {
    case pageAnimal:
      BuildAnimalPage(x, y);
      break;
    case pageGuest:
      BuildGuestPage(x, y);
      break;
    case pageCage:
      BuildCagePage(x, y);
      break;
    case pageKeeper:
      BuildKeeperPage(x, y);
      break;
    case pageAdvertise:
      BuildAdvertisePage(x, y);
      break;
    default:
      break;
  }
  // A mouse move at the current position lets the new widgets take up hover and hints at once.
  if (Gui) Gui->MouseMove(MouseX, MouseY);
}

void TGUIpStatus::BuildAnimalPage(float x, float y) {
  // The Build methods are called only from ResetData, after it has confirmed that the selection is
  // live.
  const TAnimal& a = *SelectedAnimal;
  const TAnimalProperties& p = a.properties;
  // AnimSex 2 and 3 pick the portrait with suffix f or c; any other value uses the plain portrait.
  const std::string look = p.AnimSex == 2 ? "f" : p.AnimSex == 3 ? "c" : "";
  picture = new TGUIeImage(x + 30, y + 30, GuiFindImage(std::string(p.MediaFileName.Get()) + look + "portrait_240x171"),
                           0);
  container->Add(picture);
  for (int r = 0; r < 9; ++r) {
    auto* rb = new TGUIeImage(x + 28, y + 209 + 25.0f * r, GuiFindImage("hud_244x24"), 0);
    container->Add(rb);
    rowBackgrounds.push_back(rb);
  }
  // The name row's background and its label both open the rename question, so a click anywhere on
  // row 0 renames.
  rowBackgrounds[0]->MouseDownEvent = BindClick(this, &TGUIpStatus::RenameAnimalButtonClick);
  AddRow(0, SexIcon(p.female != 0), a.GivenName(), "[ANIMAL name]");
  rowLabels[0]->MouseDownEvent = BindClick(this, &TGUIpStatus::RenameAnimalButtonClick);
  AddRow(1, 19, TR(a.SpeciesKeyWithSex()), "[ANIMAL species]");

  // Each bar's colour also picks its hint text, so the bar and its text always agree.
  int c = HealthColour(p.health, p.ill != 0);
  AddBar(2, 20, p.health, c, ColourHint("[ANIMAL health]", "[ANIMAL health text ", c));
  c = LevelColour(p.morale);
  std::string hint = ColourHint("[ANIMAL morale]", "[ANIMAL morale text ", c);
  if (p.alone) hint += kBreak + TR("[ANIMAL morale text alone]");
  AddBar(3, 21, p.morale, c, hint);
  c = AgeColour(p.age);
  AddBar(4, 22, p.age, c, ColourHint("[ANIMAL age]", "[ANIMAL age text ", c));
  c = FedColour(p.fed, p.noFood != 0);
  hint = ColourHint("[ANIMAL fed]", "[ANIMAL fed text ", c);
  if (p.noFood) hint += kBreak + TR("[ANIMAL fed text no food]");
  AddBar(5, 23, p.fed, c, hint);
  c = LevelColour(p.habitat);
  hint = ColourHint("[ANIMAL habitat]", "[ANIMAL habitat text ", c);
  // Each shortfall adds its own hint line: a ground that does not fit, and each of space, items or
  // water under 100.
  if (!p.habitatGround) hint += kBreak + TR("[ANIMAL habitat text ground]");
  if (p.habitatSpace < 100) hint += kBreak + TR("[ANIMAL habitat text space]");
  if (p.habitatItems < 100) hint += kBreak + TR("[ANIMAL habitat text items]");
  if (p.habitatWater < 100) hint += kBreak + TR("[ANIMAL habitat text water]");
  AddBar(6, 24, p.habitat, c, hint);
  const TDateTime now = GameState.gameTime;
  // due means game time has reached nextBreeding; together with breedPercent 100 it colours the
  // bar 3.
  c = BreedColour(p.isBreeding != 0, now >= p.nextBreeding, p.breedPercent);
  AddBar(7, 25, p.breedPercent, c, ColourHint("[ANIMAL breed]", "[ANIMAL breed text ", c));
  // There are three cases. A started project shows its percent, or 100 once due. An animal that
  // can rehab without a project shows an empty bar with colour 1. One that cannot shows colour 4
  // with its own text.
  if (p.canRehab && p.rehabStarted) {
    const bool due = now >= p.nextRehab;
    c = RehabColour(p.isRehab != 0, due, p.rehabPercent);
    AddBar(8, 52, due ? 100 : p.rehabPercent, c, ColourHint("[ANIMAL rehab]", "[ANIMAL rehab text ", c));
  } else if (p.canRehab) {
    AddBar(8, 52, 0, 1, TR("[ANIMAL rehab]") + kBreak + TR("[ANIMAL rehab possible text]"),
           TR("[ANIMAL rehab possible]"));
  } else {
    AddBar(8, 52, 0, 4, TR("[ANIMAL rehab]") + kBreak + TR("[ANIMAL rehab not possible text]"),
           TR("[ANIMAL rehab not possible]"));
  }

  const float by = y + 449;
  const char* img = "gui_buttons_32x32_panel";
  moveButton = MakeButton(x + 30, by, img, 4, "[ANIMAL BUTTON move]", &TGUIpStatus::MoveAnimalButtonClickEvent);
  // Cure is disabled only for a fit animal, meaning health over 89 and not ill. Health 95 while
  // ill keeps it enabled.
  cureButton = MakeButton(x + 99, by, img, 12, "[ANIMAL BUTTON cure]", &TGUIpStatus::CureAnimalButtonClickEvent,
                          !(p.health > 89 && !p.ill));
  // The rehab button has three modes, held in its ID for RehabAnimalButtonClickEvent: 0 start, 1
  // stop, 2 release. A finished project wins over a started one.
  int pattern = 0, id = 0;
  const char* rehabHint = "[ANIMAL BUTTON rehab start]";
  if (p.rehabDoneMessage) {
    pattern = 20;
    id = 2;
    rehabHint = "[ANIMAL BUTTON rehab release]";
  } else if (p.rehabStarted) {
    pattern = 16;
    id = 1;
    rehabHint = "[ANIMAL BUTTON rehab stop]";
  }
  rehabButton = MakeButton(x + 168, by, img, pattern, rehabHint, &TGUIpStatus::RehabAnimalButtonClickEvent,
                           p.canRehab != 0);
  rehabButton->ID = id;
  sellButton = MakeButton(x + 237, by, img, 8, "[ANIMAL BUTTON sell]", &TGUIpStatus::SellAnimalButtonClickEvent);
}

void TGUIpStatus::BuildGuestPage(float x, float y) {
  const TGuest& g = *SelectedGuest;
  const TGuestProperties& s = g.SpecProperties;
  picture = new TGUIeImage(x + 30, y + 30, GuiFindImage("gui_images_240x171"), 2);
  container->Add(picture);
  for (int r = 0; r < 10; ++r) {
    auto* rb = new TGUIeImage(x + 28, y + 209 + 25.0f * r, GuiFindImage("hud_244x24"), 0);
    container->Add(rb);
    rowBackgrounds.push_back(rb);
  }
  const TPeopleData* type = g.Type();
  // A guest without type data counts as male for the icon.
  AddRow(0, SexIcon(type && type->CharFemale), g.Name(), "[GUEST name]");
  AddRow(1, 27, std::to_string(s.animalPoints), "[GUEST points]");
  // The low limit for the guests' need colours comes from the current gameplay settings.
  const float limit = CurrentGameplay().Single(12);
  struct TNeed {
    int row, icon, value;
    const char* key;
  };
  const int animals = AnimalList ? AnimalList->Count() : 0;
  // The share of all zoo animals this guest has seen, rounded and capped at 100: 7 of 20 gives 35.
  // An empty zoo gives 0, so there is no division by zero.
  const int seen = animals > 0
                       ? std::min(100, static_cast<int>(std::lround(100.0 * g.SeenAnimalCount() / animals)))
                       : 0;
  // Each need's key builds both the hint title "[GUEST food]" and the colour text "[GUEST food
  // text N]".
  const TNeed needs[] = {{2, 28, s.food, "food"},
                         {3, 29, s.water, "water"},
                         {4, 30, s.gift, "gift"},
                         {5, 31, s.toilet, "toilet"},
                         {6, 32, g.CalculateBonusPrettyZoo(), "decorations"},
                         {7, 33, s.excitement, "excitement"},
                         {8, 34, seen, "animals saw"}};
  for (const TNeed& n : needs) {
    const int c = GuestNeedColour(n.value, limit);
    const std::string key = n.key;
    AddBar(n.row, n.icon, n.value, c, ColourHint("[GUEST " + key + "]", "[GUEST " + key + " text ", c));
  }
  // The count of species seen is shown as text, not as a bar.
  AddRow(9, 35, std::to_string(g.sawSpecies.size()), "[GUEST species saw]");
}

void TGUIpStatus::BuildCagePage(float x, float y) {
  const TCage& cage = *SelectedCage;
  const TCageProperties& p = cage.properties;
  picture = new TGUIeImage(x + 30, y + 30, GuiFindImage("gui_images_240x171"), 3);
  container->Add(picture);
  for (int r = 0; r < 8; ++r) {
    auto* rb = new TGUIeImage(x + 28, y + 209 + 25.0f * r, GuiFindImage("hud_244x24"), 0);
    container->Add(rb);
    rowBackgrounds.push_back(rb);
  }
  rowBackgrounds[0]->MouseDownEvent = BindClick(this, &TGUIpStatus::RenameCageButtonClick);
  AddRow(0, 36, cage.Name(), "[CAGE name]");
  rowLabels[0]->MouseDownEvent = BindClick(this, &TGUIpStatus::RenameCageButtonClick);
  AddRow(1, 37, TR(ContinentKey(cage)), "[CAGE continent]");
  // Space and water are 100 only when their size covers what is occupied, and only then is the OK
  // hint chosen.
  const int space = RoomValue(p.cageSize, p.animalOccupied);
  AddBar(2, 38, space, LevelColour(space),
         TR("[CAGE size]") + kBreak + TR(space == 100 ? "[CAGE size OK]" : "[CAGE size BAD]"));
  const int water = RoomValue(p.waterSize, p.waterOccupied);
  AddBar(3, 39, water, LevelColour(water),
         TR("[CAGE water]") + kBreak + TR(water == 100 ? "[CAGE water OK]" : "[CAGE water BAD]"));
  // Copies first: the record is packed.
  const int foodPercent = p.foodPercent, dirtyPercent = p.dirtyPercent;
  // Food can exceed 100 and is capped here; AddBar's clamp covers negative values.
  const int food = std::min(foodPercent, 100);
  AddBar(4, 40, food, LevelColour(food), TR("[CAGE food]"));
  // The bar shows cleanliness, the inverse of dirt. 30 percent dirty gives 70, colour 2, with the
  // hint key dirty 1.
  const int clean = 100 - std::clamp(dirtyPercent, 0, 100);
  std::string hint = TR("[CAGE dirty]");
  for (const std::string& k : DirtHintKeys(clean)) hint += kBreak + TR(k);
  AddBar(6, 41, clean, LevelColour(clean), hint);

  // Rows 5 and 7 hold spin edits between the food and dirt bars. They set the cage's feed and
  // clean thresholds from 0 to 100 in steps of 5, each coloured by LevelColour of its value.
  auto spin = [&](int row, int icon, int value, const char* key) {
    container->Add(new TGUIeImage(x + 30, y + 211 + 25.0f * row, GuiFindImage("gui_icons_20x20"), icon, TR(key)));
    auto* s = new TGUIeSpinEdit(x + 55, y + 213 + 25.0f * row, static_cast<uint8_t>(LevelColour(value)),
                                GuiFindImage("btn_16x16"), 0, 4, 4, 90, 18);
    s->valueMin = 0;
    s->valueMax = 100;
    s->Step = 5;
    s->valueSuffix = "%";
    s->SetValue(value);
    s->HintText = TR(key);
    container->Add(s);
    return s;
  };
  feedSpin = spin(5, 40, p.nextFeedPercent, "[CAGE next feed]");
  cleanSpin = spin(7, 41, p.nextCleanPercent, "[CAGE next clean]");
  // Assigned after the values: they run only for the player's changes.
  feedSpin->ValueChangeEvent = [this](TGUIObject* s) { NextFeedChangeEvent(s); };
  cleanSpin->ValueChangeEvent = [this](TGUIObject* s) { NextCleanChangeEvent(s); };

  // The two job buttons ask first, through AskCageJob.
  cleanButton = MakeButton(x + 30, y + 424, "gui_buttons_64x32", 20, "[CAGE BUTTON clean]",
                           &TGUIpStatus::CleanCageButtonClickEvent);
  feedButton = MakeButton(x + 206, y + 424, "gui_buttons_64x32", 24, "[CAGE BUTTON feed]",
                          &TGUIpStatus::FeedCageButtonClickEvent);
}

void TGUIpStatus::BuildKeeperPage(float x, float y) {
  picture = new TGUIeImage(x + 30, y + 30, GuiFindImage("gui_images_240x171"), 1);
  container->Add(picture);
  const int count = KeeperList ? KeeperList->Count() : 0;
  // firstItem is clamped so the three slots stay filled after the list shrinks: 5 keepers with
  // firstItem 4 gives 2, and fewer than 3 keepers gives 0.
  firstItem = std::clamp(firstItem, 0, std::max(0, count - 3));
  // A highlight past the end of a shrunken list is dropped.
  if (HighlightID >= count) HighlightID = -1;
  plat::TImage* icons = GuiFindImage("gui_icons_20x20");
  for (int i = 0; i < 3 && firstItem + i < count; ++i) {
    const TKeeper* k = KeeperList->GetItem(firstItem + i);
    const float iy = y + 233 + 55.0f * i;
    // The highlighted keeper's window uses skin 3 and the others skin 7.
    auto* item = new TGUIeWindow(x + 28, iy, 246, 51, -1, nullptr, firstItem + i == HighlightID ? 3 : 7, "", false,
                                 false, false);
    // ID is the slot 0..2, not the keeper's index; HighlightItem adds firstItem back.
    item->ID = i;
    item->MouseDownEvent = BindClick(this, &TGUIpStatus::ItemButtonClickEvent);
    container->Add(item);
    itemWindows.push_back(item);
    for (int j = 0; j < 2; ++j)
      item->container->Add(new TGUIeImage(x + 29, iy + 1 + 25.0f * j, GuiFindImage("hud_244x24"), 0));
    item->container->Add(
        new TGUIeIconLabel(x + 31, iy + 3, 7, k->Name(), icons, SexIcon(k->Female()), TR("[HINT GUI keeper name]")));
    item->container->Add(new TGUIeImage(x + 31, iy + 28, icons, 16, TR("[HINT GUI keeper ready]")));
    const TKeeperProperties& kp = k->SpecProperties;
    // The keeper's bar shows, in this order: work in its current cage, free when it has neither a
    // cage nor a rehab animal, or its rehab animal's progress.
    const TCage* cage = CageList && kp.actualCageID >= 0 ? CageList->Find(kp.actualCageID) : nullptr;
    TGUIeProgressbar* bar = nullptr;
    auto makeBar = [&](int value, const std::string& text) {
      bar = new TGUIeProgressbar(x + 51, y + 261 + 55.0f * i, 7, 220, 20, 0, 100, std::clamp(value, 0, 100), false,
                                 text.empty() ? "%" : "", text, true, false, GuiFindImage("gui.asvfprogressbar_220x20"), 0);
      bar->HintText = TR("[HINT GUI keeper ready]");
      item->container->Add(bar);
    };
    if (cage) {
      makeBar(kp.readyPercent, cage->Name());
    } else if (kp.rehabAnimalID < 0) {
      makeBar(0, TR("[KEEPER FREE]"));
    } else if (const TAnimal* a = AnimalList ? AnimalList->Find(kp.rehabAnimalID) : nullptr) {
      makeBar(a->properties.rehabPercent, TR("[KEEPER REHAB]"));
      bar->HintText = a->GivenName() + " " + TR("[MESSAGE animal - article between given name and species]") + " " +
                      TR(a->SpeciesKeyWithSex());
    }
    // itemBars gets one entry per slot, nullptr when no bar was made, so its indexes match
    // itemWindows.
    itemBars.push_back(bar);
  }
  upButton = MakeButton(x + 75, y + 206, "gui_buttons_151x20", 0, "", &TGUIpStatus::ItemUpButtonClickEvent,
                        firstItem > 0);
  downButton = MakeButton(x + 75, y + 399, "gui_buttons_151x20", 4, "", &TGUIpStatus::ItemDownButtonClickEvent,
                          count - firstItem > 3);
  sackButton = MakeButton(x + 30, y + 424, "gui_buttons_64x32", 4, "", &TGUIpStatus::SackKeeperButtonClickEvent,
                          HighlightID >= 0);
  hireButton = MakeButton(x + 206, y + 424, "gui_buttons_64x32", 0, "", &TGUIpStatus::HireKeeperButtonClickEvent);
}

void TGUIpStatus::BuildAdvertisePage(float x, float y) {
  picture = new TGUIeImage(x + 30, y + 30, GuiFindImage("gui_images_240x171"), 0);
  container->Add(picture);
  plat::TImage* icons = GuiFindImage("gui_icons_20x20");
  for (int i = 0; i < 3; ++i) {
    const float ry = y + 225 + 78.0f * i;
    // An advertisement with days left shows pattern 0 and stays disabled until it runs out; a free
    // one uses pattern 4.
    const bool booked = GameState.adDays[i] > 0;
    TGUIeButton* b = MakeButton(x + 30, ry, "gui_buttons_40x40", booked ? 0 : 4, "",
                                &TGUIpStatus::AdvertiseButtonClickEvent, !booked);
    b->ID = i;
    adButtons[static_cast<size_t>(i)] = b;
    // Names count from 1, so slot 0 is "[ADVERTISEMENT #1]".
    const std::string name = "[ADVERTISEMENT #" + std::to_string(i + 1) + "]";
    container->Add(new TGUIeIconLabel(x + 75, ry, 2, TR(name), icons, 47, TR("[ADVERTISEMENT NAME]")));
    container->Add(new TGUIeIconLabel(x + 75, ry + 21, 2, std::to_string(AdvertisementPrice(i)), icons, 48,
                                      TR("[ADVERTISEMENT PRICE]")));
    container->Add(new TGUIeImage(x + 75, ry + 42, icons, 49, TR("[ADVERTISEMENT EFFICIENCY]")));
    // Stars per slot: 0+0+2 = 2, 2+0+2 = 4, and 4+1+2 = 7.
    const int stars = 2 * i + i / 2 + 2;
    for (int k = 0; k < stars; ++k)
      container->Add(new TGUIeImage(x + 115 + 21.0f * k, ry + 42, icons, 50, TR("[ADVERTISEMENT EFFICIENCY]")));
  }
}

// --- Animal actions ------------------------------------------------------------------------------
// The questions name the animal by its ID: one gone meanwhile makes "yes" do
// nothing. The answers reach the panel through StatusPanel, never through a
// pointer kept from the question.

void TGUIpStatus::MoveAnimalButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  // Refused while a question is open.
  if (!SelectedAnimal || ConfirmWindow) return;
  StartMoveAnimal(SelectedAnimal->ID());
  // Rebuilt before the next drawing: the button being handled stays until then.
  doResetData = true;
}

void TGUIpStatus::CureAnimalButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  if (!SelectedAnimal || ConfirmWindow) return;
  const TAnimal& a = *SelectedAnimal;
  // The action is planned first. A lack of money is reported at once with no question; any other
  // refusal ends silently.
  const TActionResult plan = PlanCureAnimal(a.ID());
  if (plan.code == kRefusedMoney) {
    ShowMessage(plan.message);
    return;
  }
  if (!plan.Done()) return;
  TConfirmRow rows[3];
  AnimalRows(a, rows);
  rows[2] = {1, std::to_string(CurePrice(a)), "[HINT GUI animal cure price]"};
  // The price row is computed when asking. The answer carries only the animal's ID.
  AskConfirmation(-1, -1, TR("[GUI CONFIRM animal heal]"), rows, false, [id = a.ID()] {
    CureAnimal(id);
    Rebuild();
    ConfirmBuyNo();
  });
}

void TGUIpStatus::SellAnimalButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  if (!SelectedAnimal || ConfirmWindow) return;
  const TAnimal& a = *SelectedAnimal;
  // Selling has no message path: any refusal of the plan just ends the click.
  if (!PlanSellAnimal(a.ID()).Done()) return;
  TConfirmRow rows[3];
  AnimalRows(a, rows);
  rows[2] = {1, std::to_string(SellPrice(a)), "[HINT GUI animal sell price]"};
  AskConfirmation(-1, -1, TR("[GUI CONFIRM animal sell]"), rows, false, [id = a.ID()] {
    // A completed sale closes the panel later, since its animal is gone; a refused one leaves it
    // open.
    if (SellAnimal(id).Done()) CloseStatusPanelLater();
    ConfirmBuyNo();
  });
}

void TGUIpStatus::RehabAnimalButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  // Refused during an animal move and without a Sender, because the mode is read from Sender's ID.
  if (!SelectedAnimal || ConfirmWindow || MovingAnimal != -1 || !Sender) return;
  const TAnimal& a = *SelectedAnimal;
  if (!a.properties.canRehab) return;
  const int32_t id = a.ID();
  TConfirmRow rows[3];
  AnimalRows(a, rows);
  switch (Sender->ID) {
    case 0: {
      const TActionResult plan = PlanStartRehab(id);
      // Only the missing keeper is reported; other refusals end silently.
      if (plan.code == kRefusedNoKeeper) {
        ShowMessage(plan.message);
        return;
      }
      if (!plan.Done()) return;
      AskConfirmation(-1, -1, TR("[GUI CONFIRM animal rehab start]"), rows, false, [id] {
        StartRehab(id);
        Rebuild();
        ConfirmBuyNo();
      });
      break;
    }
    case 1:
      // Stopping has no plan step: the question is asked whenever the button is in stop mode.
      AskConfirmation(-1, -1, TR("[GUI CONFIRM animal rehab stop]"), rows, false, [id] {
        StopRehab(id);
        Rebuild();
        ConfirmBuyNo();
      });
      break;
    case 2:
      // The release question shows the reward computed at asking time.
      rows[2] = {1, std::to_string(ReleaseReward(a)), "[HINT GUI animal rehab price]"};
      AskConfirmation(-1, -1, TR("[GUI CONFIRM animal rehab]"), rows, false, [id] {
        // After a release that closes the panel, Rebuild finds no panel and does nothing.
        if (ReleaseAnimal(id).Done()) CloseStatusPanelLater();
        Rebuild();
        ConfirmBuyNo();
      });
      break;
    default:
      break;
  }
}

void TGUIpStatus::RenameAnimalButtonClick(TGUIObject*, int, int, TMouseButton, TShiftState Shift) {
  // Refused when GuiNoTextInput holds, when nothing is selected, or while a question is open.
  if (GuiNoTextInput() || !SelectedAnimal || ConfirmWindow) return;
  const TAnimal& a = *SelectedAnimal;
  // The species key goes in untranslated because AskNewName translates the second row's text
  // itself. The current name is the input's starting text.
  AskNewName("[ANIMAL rename]", {SexIcon(a.properties.female != 0), a.GivenName(), "[HINT GUI animal name]"},
             {0, a.SpeciesKeyWithSex(), "[ANIMAL species]"}, (Shift & plat::ssTouch) != 0,
             [id = a.ID()](const std::string& name) {
               RenameAnimal(id, name);
               Rebuild();
             });
}

// --- Cage actions --------------------------------------------------------------------------------

namespace {
void AskCageJob(const char* message, int job) {
  // Shared by clean and feed. The answer captures the cage's ID and the job kind, never the
  // pointer.
  if (!SelectedCage || ConfirmWindow) return;
  TConfirmRow rows[3];
  CageRows(*SelectedCage, rows);
  AskConfirmation(-1, -1, TR(message), rows, false, [id = SelectedCage->properties.cageID, job] {
    // Without an idle keeper or work in the cage nothing happens: the cage's
    // own thresholds keep asking.
    OrderCageJob(id, job);
    ConfirmBuyNo();
    Rebuild();
  });
}
}  // namespace

void TGUIpStatus::CleanCageButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  AskCageJob("[GUI CONFIRM cage clean]", kJobClean);
}

void TGUIpStatus::FeedCageButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  AskCageJob("[GUI CONFIRM cage feed]", kJobFeed);
}

void TGUIpStatus::NextFeedChangeEvent(TGUIObject* Sender) {
  // Nothing happens when the sender is not a spin edit or the cage selection is gone.
  auto* spin = dynamic_cast<TGUIeSpinEdit*>(Sender);
  if (!spin || !SelectedCage) return;
  // The threshold is set at once, with no question, on every change the player makes.
  SetCageThreshold(SelectedCage->properties.cageID, kJobFeed, spin->value());
  // The spin recolours itself with the same bands as at build time, since no rebuild follows.
  spin->skinNum = static_cast<uint8_t>(LevelColour(spin->value()));
}

void TGUIpStatus::NextCleanChangeEvent(TGUIObject* Sender) {
  auto* spin = dynamic_cast<TGUIeSpinEdit*>(Sender);
  if (!spin || !SelectedCage) return;
  SetCageThreshold(SelectedCage->properties.cageID, kJobClean, spin->value());
  spin->skinNum = static_cast<uint8_t>(LevelColour(spin->value()));
}

void TGUIpStatus::RenameCageButtonClick(TGUIObject*, int, int, TMouseButton, TShiftState Shift) {
  if (GuiNoTextInput() || !SelectedCage || ConfirmWindow) return;
  const TCage& c = *SelectedCage;
  AskNewName("[CAGE rename]", {36, c.Name(), "[HINT GUI cage name]"}, {37, TR(ContinentKey(c)), "[CAGE continent]"},
             (Shift & plat::ssTouch) != 0, [id = c.properties.cageID](const std::string& name) {
               RenameCage(id, name);
               Rebuild();
             });
}

// --- Keeper actions ------------------------------------------------------------------------------

void TGUIpStatus::ItemButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  // Sender's ID is the slot; without KeeperList the click changes nothing.
  if (!Sender || !KeeperList) return;
  HighlightItem(Sender->ID);
  const TKeeper* k = KeeperList->GetItem(HighlightID);
  // A slot with no keeper behind it clears the highlight and rebuilds the list.
  if (!k) {
    HighlightID = -1;
    doResetData = true;
    return;
  }
  if (const TPeopleData* type = k->Type()) {
    // Plays the keeper type's click sound for its sex from DATA/sound/, when one is set.
    const std::string& sound = k->Female() ? type->clickSoundFemale : type->clickSoundMale;
    if (!sound.empty()) PlaySound("DATA/sound/" + sound, 2);
  }
  // Centres the view on the keeper: its centre minus half the client size. A keeper at x 1000, 40
  // wide, in an 800-wide client gives view x 620.
  if (k->Visible && Gui)
    SetView(k->X + k->PatternWidth() / 2.0f - Gui->ClientWidth / 2.0f,
            k->Y + k->PatternHeight() / 2.0f - Gui->ClientHeight / 2.0f);
  doResetData = true;
}

void TGUIpStatus::ItemUpButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  // Scrolls one keeper at a time, with the same bounds that enable the buttons, so a click past
  // them changes nothing.
  if (firstItem >= 1) {
    --firstItem;
    doResetData = true;
  }
}

void TGUIpStatus::ItemDownButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  const int count = KeeperList ? KeeperList->Count() : 0;
  if (count - firstItem > 3) {
    ++firstItem;
    doResetData = true;
  }
}

void TGUIpStatus::SackKeeperButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  // The highlighted keeper is looked up again at the click.
  const TKeeper* k = KeeperList ? KeeperList->GetItem(HighlightID) : nullptr;
  if (!k || ConfirmWindow) return;
  const TConfirmRow rows[3] = {{SexIcon(k->Female()), k->Name(), "[HINT GUI keeper name]"},
                               {1, std::to_string(k->Salary()), "[HINT GUI keeper salary]"},
                               {}};
  AskConfirmation(-1, -1, TR("[GUI CONFIRM keeper sack]"), rows, false, [id = k->ID()] {
    if (SackKeeper(id).Done()) {
      if (TGUIpStatus* panel = StatusPanelObject()) {
        // The keeper above becomes the highlighted one; the list follows.
        panel->HighlightID = std::max(-1, panel->HighlightID - 1);
        const int count = KeeperList ? KeeperList->Count() : 0;
        if (count - panel->firstItem < 3) panel->firstItem = std::max(0, panel->firstItem - 1);
        panel->doResetData = true;
      }
    }
    ConfirmBuyNo();
  });
}

void TGUIpStatus::HireKeeperButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  if (ConfirmWindow) return;
  TKeeperCandidate candidate;
  // PlanHireKeeper fills candidate; a refusal shows its message when it has one.
  const TActionResult plan = PlanHireKeeper(candidate);
  if (!plan.Done()) {
    if (!plan.message.empty()) ShowMessage(plan.message);
    return;
  }
  // The candidate exists only in the question: "no" leaves nothing behind.
  const TConfirmRow rows[3] = {{SexIcon(candidate.female), candidate.name, "[HINT GUI keeper name]"},
                               {1, std::to_string(candidate.salary), "[HINT GUI keeper salary]"},
                               {}};
  AskConfirmation(-1, -1, TR("[GUI CONFIRM keeper hire]"), rows, false, [candidate] {
    // Here the question closes before the hire, and a refusal for money or room is reported after
    // it.
    ConfirmBuyNo();
    const TActionResult done = HireKeeper(candidate);
    if (done.code == kRefusedMoney || done.code == kRefusedNoRoom) ShowMessage(done.message);
    Rebuild();
  });
}

// --- Advertising ---------------------------------------------------------------------------------

void TGUIpStatus::AdvertiseButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Sender || ConfirmWindow) return;
  const int ad = Sender->ID;
  // The answer runs Advertise, which checks money again and reports it on yes.
  const TActionResult plan = PlanAdvertise(ad);
  if (plan.code == kRefusedMoney) {
    ShowMessage(plan.message);
    return;
  }
  if (!plan.Done()) return;
  const TConfirmRow rows[3] = {
      {47, TR("[ADVERTISEMENT #" + std::to_string(ad + 1) + "]"), "[ADVERTISEMENT NAME]"},
      {48, std::to_string(AdvertisementPrice(ad)), "[ADVERTISEMENT PRICE]"},
      {}};
  AskConfirmation(-1, -1, TR("[GUI CONFIRM advertisement]"), rows, false, [ad] {
    const TActionResult done = Advertise(ad);
    if (done.code == kRefusedMoney) ShowMessage(done.message);
    ConfirmBuyNo();
    Rebuild();
  });
}

// --- Closing ---------------------------------------------------------------------------------------

void TGUIpStatus::CloseButtonDownClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  // Closed later because this runs inside the close button's own handler. HudMode 0 and
  // MainMenuButtonsDown reset the HUD's buttons.
  CloseStatusPanelLater();
  HudMode = 0;
  MainMenuButtonsDown();
}

// --- The holder -------------------------------------------------------------------------------------

TGUIpStatus* StatusPanelObject() {
  // StatusPanel holds a general window, and the cast gives nullptr when it is empty or holds
  // another type.
  return dynamic_cast<TGUIpStatus*>(StatusPanel);
}

TStatusPlace StatusPanelPlace(int clientW, int clientH, int pageHeight, const TStatusRect& infoBox) {
  // The HUD's top bar: its figures run to x 758 and reach y 54, its toggles
  // to x 572 and y 110, its corner over the button bar to y 120 (each with a
  // two-pixel shadow).
  constexpr float kBarCornerBottom = 122, kTogglesBottom = 112, kFiguresBottom = 56;
  // w is the fixed panel width and h the page's background height.
  const float w = kStatusWidth, h = static_cast<float>(pageHeight);
  const bool box = infoBox.w > 0 && infoBox.h > 0;
  // A place clears when no box is shown or the panel's rect at (x,y) does not meet the box.
  auto clears = [&](float x, float y) { return !box || !TStatusRect{x, y, w, h}.Meets(infoBox); };
  // Highest the panel may stand at x without touching the top bar.
  auto topAt = [&](float x) {
    if (x < 132) return kBarCornerBottom;
    if (x < 574) return kTogglesBottom;
    return x < 760 ? kFiguresBottom : 0.0f;
  };
  // First choice is the default place beside the HUD's button bar.
  if (clears(kStatusX, kStatusY)) return {kStatusX, kStatusY, true};
  // Raised until its bottom meets the box's top.
  const float raised = std::min(kStatusY, std::floor(infoBox.y - h));
  if (raised >= topAt(kStatusX) && clears(kStatusX, raised)) return {kStatusX, raised, true};
  // Next, the right edge of the client area, raised the same way. That place is not beside the
  // bar, so it gets no connection image.
  const float right = static_cast<float>(clientW) - w;
  if (right >= kStatusX) {
    const float y = std::min(kStatusY, std::floor(infoBox.y - h));
    if (y >= topAt(right) && clears(right, y)) return {right, y, false};
  }
  // No place clears the box: beside the bar, inside the client area.
  return {kStatusX, std::max(0.0f, std::min(kStatusY, static_cast<float>(clientH) - h)), true};
}

TGUIpStatus* OpenStatusPage(TStatusPageType page) {
  if (!Gui) return nullptr;
  // Opening closes the buy panel and removes the mission panel, so neither is shown with it.
  CloseBuyPanel();
  if (MissionPanel) {
    TGUIeWindow* w = MissionPanel;
    MissionPanel = nullptr;
    if (Gui->Contains(w)) Gui->Remove(w);
  }
  TGUIpStatus* panel = StatusPanelObject();
  // One status panel serves every page; only the first opening creates it.
  if (!panel) {
    panel = new TGUIpStatus();
    Gui->Add(panel);
    StatusPanel = panel;
  }
  panel->SetPage(page);
  // The holder is read again instead of returning panel, so a page that closed itself in SetPage
  // (its selection gone) returns nullptr.
  return StatusPanelObject();
}

void CloseStatusPanel() {
  TGUIpStatus* panel = StatusPanelObject();
  // The holder is cleared first, so the destructor's own check finds nothing left to clear.
  StatusPanel = nullptr;
  if (!panel) return;
  // Removed from the GUI when the GUI holds it; otherwise deleted here.
  if (Gui && Gui->Contains(panel))
    Gui->Remove(panel);
  else
    delete panel;
}

void CloseStatusPanelLater() {
  TGUIpStatus* panel = StatusPanelObject();
  StatusPanel = nullptr;
  if (!panel) return;
  // The selection goes now; the window itself once its handler has returned.
  panel->LetGo();
  // The holder already points elsewhere, so a new panel can open before the GUI removes this one.
  if (Gui && Gui->Contains(panel)) Gui->RemoveLater(panel);
}

void ShowSelectionStatus() {
  // The zoo's own grounds (cage 0) are selected like a cage but are none to show.
  const bool cage = SelectedCage && SelectedCage->properties.cageID > 0;
  // An animal wins over a guest, and a guest over a cage.
  const TStatusPageType page = SelectedAnimal ? pageAnimal
                               : SelectedGuest ? pageGuest
                               : cage          ? pageCage
                                               : pageStatusNone;
  TGUIpStatus* panel = StatusPanelObject();
  if (page == pageStatusNone) {
    // With no selection, only the animal, guest and cage pages close; the keeper and advertising
    // pages stay open.
    if (panel && panel->actualPage >= pageAnimal && panel->actualPage <= pageCage) {
      CloseStatusPanel();
      HudMode = 0;
      MainMenuButtonsDown();
    }
    return;
  }
  // Keep what was chosen: opening a panel drops the selection of the one it replaces.
  TAnimal* animal = SelectedAnimal;
  TGuest* guest = SelectedGuest;
  TCage* selectedCage = SelectedCage;
  // A different page kind closes the old panel, whose LetGo clears the selection; the saved
  // pointers are then put back.
  if (panel && panel->actualPage != page) {
    CloseStatusPanel();
    SelectedAnimal = animal;
    SelectedGuest = guest;
    SelectedCage = selectedCage;
  }
  // For the same page kind the open panel is reused, and SetPage keeps its scroll.
  OpenStatusPage(page);
  HudMode = 0;
  MainMenuButtonsDown();
}

void StatusPanelChanged(int page) {
  TGUIpStatus* panel = StatusPanelObject();
  // A page of 0 flags every page for a rebuild; any other value flags only the matching page.
  if (panel && (page == 0 || panel->actualPage == page)) panel->doResetData = true;
}

namespace {
void ToggleStatusPage(TGUIObject* Sender, TStatusPageType page, uint8_t mode) {
  // Only an enabled button counts as a sender.
  auto* button = Sender && Sender->IsButton() ? static_cast<TGUIeButton*>(Sender) : nullptr;
  if (!button || !button->ObjectEnabled) return;
  // No page changes while an animal or a zoo object is being moved.
  if (MovingAnimal != -1 || MovingZooObject != -1) return;
  TGUIpStatus* panel = StatusPanelObject();
  // The button of the shown page closes it, later since this runs inside the click. Any other page
  // replaces the open one and sets that button's HudMode.
  if (panel && panel->actualPage == page) {
    CloseStatusPanelLater();
    HudMode = 0;
  } else {
    if (panel) CloseStatusPanel();
    OpenStatusPage(page);
    HudMode = mode;
  }
  MainMenuButtonsDown();
  RefreshOverlays();
}
}  // namespace

void StaffButtonClick(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  ToggleStatusPage(Sender, pageKeeper, 4);
}

void AdvertiseButtonClick(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  ToggleStatusPage(Sender, pageAdvertise, 6);
}
