/*
 * Builds the story windows: a message box with the story picture, the goals window
 * (TGUIpVadadVov), the mission panel (TGUIpMission) and the rescue offer window
 * (TGUIpRescueAnimal). The goals and rescue windows share the one holder VadadVovWindow, so at
 * most one of them is open; each lays a click block at Z 5499 under itself at 5500, so presses
 * outside it go nowhere. A rescue offer that comes while the goals window is open waits in
 * gRescueWaiting and opens when the goals close. The mission panel lives in MissionPanel, takes
 * the place of the buy and status panels and sets HudMode 8. Every ResetData clears its container
 * and rebuilds the whole window from the game state.
 */
#include "panels/story_windows.h"

#include <algorithm>
#include <cmath>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/helpers.h"
#include "core/globals.h"
#include "core/rounding.h"
#include "core/translate.h"
#include "panels/buy_panel.h"
#include "panels/dialogs.h"
#include "panels/hud.h"
#include "platform/images.h"
#include "sim/animal.h"
#include "sim/research.h"
#include "world/map_object.h"
#include "world/missions.h"
#include "world/player_actions.h"

namespace {

std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

// Without a Gui the sizes fall back to 1024x768, so windows can still be placed.
int ClientW() {
  return Gui ? Gui->ClientWidth : 1024;
}
int ClientH() {
  return Gui ? Gui->ClientHeight : 768;
}

// A shade over the whole screen just below a story window: every press
// outside the window ends here.
TGUIeWindow* AddClickBlock(int z) {
  // Both mouse events swallow presses; the caller passes a Z just under its own window, so the
  // window above still receives its presses.
  auto* block = new TGUIeWindow(0, 0, ClientW(), ClientH(), -1, nullptr, 8, "", false, false, false);
  block->Z = z;
  block->MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  block->MouseUpEvent = TGUIMouseEvents::VoidMouseDown;
  block->HintText.assign(1, ' ');  // one blank: no hint shows through
  if (Gui) Gui->Add(block);
  return block;
}

void RemoveClickBlock(TGUIeWindow*& block) {
  // Removes only what Gui still holds; the pointer is cleared either way, so a second call does
  // nothing.
  if (block && Gui && Gui->Contains(block)) Gui->Remove(block);
  block = nullptr;
}

void RemoveHolder(TGUIeWindow*& holder) {
  if (!holder) return;
  TGUIeWindow* w = holder;
  // The holder is emptied before the removal, so any code the removal runs already finds no window
  // in it.
  holder = nullptr;
  if (Gui && Gui->Contains(w)) Gui->Remove(w);
}

TGUIeButton* DialogButton(float x, float y, int pattern, TMouseClickEvent release) {
  // The four patterns from pattern on are the button's states: 0 gives the OK and accept look, 4
  // the decline look.
  auto* b = new TGUIeButton(x, y, 255, GuiFindImage("btn_64x32"), pattern, pattern + 1, pattern + 2,
                            pattern + 3);
  b->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
  b->MouseUpEvent = std::move(release);
  b->ClickSound = 3;
  return b;
}

TGUIeButton* CloseBox(float x, float y, TMouseClickEvent release) {
  auto* b = new TGUIeButton(x, y, 255, GuiFindImage("gui.asvfbtn_close_32x32"), 0);
  b->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
  b->MouseUpEvent = std::move(release);
  b->ClickSound = 2;
  return b;
}

// A rescue offer that came while the goals window was open.
bool gRescueWaiting = false;

// The goals window closes; a rescue offer that waited for it opens now.
void CloseGoalsWindow() {
  // Only a goals window in the holder is removed, so an open rescue window stays; HudMode is reset
  // only if it is still 8.
  if (GoalsWindowObject()) RemoveHolder(VadadVovWindow);
  if (Hud.MissionsButton) Hud.MissionsButton->ImageChangeNormal();
  if (HudMode == 8) HudMode = 0;
  MainMenuButtonsDown();
  if (gRescueWaiting) {
    gRescueWaiting = false;
    // The waiting offer opens with its accept and decline question, and only if an offer still
    // exists.
    if (GameState.rescue.species >= 0) OpenRescueWindow(true);
  }
}

const TAnimalData* RescueSpecies() {
  // A negative number means no offer; an index past AnimalDefs also gives nullptr.
  const int32_t num = GameState.rescue.species;
  return num >= 0 && num < static_cast<int32_t>(AnimalDefs.size()) ? &AnimalDefs[static_cast<size_t>(num)]
                                                                   : nullptr;
}

}  // namespace

// --- Vedar Aru's message ---------------------------------------------------------------------

TGUIeVadadVovMessage::TGUIeVadadVovMessage(int iconPattern, const std::string& headerText,
                                           const std::string& messageText)
    : TGUIeMessageBox(7, -1, nullptr, iconPattern, GuiFindImage("gui.asvfuncle_vov_128x128"),
                      GuiFindImage("btn_64x32"), 0, -1, headerText, messageText) {}

TGUIeVadadVovMessage* ShowVedarAruMessage(int iconPattern, const std::string& messageText, int appearSound) {
  // Only one message box at a time: with one already open (or no Gui) nothing is shown and the
  // caller gets nullptr.
  if (MessageBoxWindow || !Gui) return nullptr;
  auto* box = new TGUIeVadadVovMessage(iconPattern, TR("[MESSAGE VEDAR ARU header]"), messageText);
  box->YesButtonClick = [](TGUIObject*, int, int, TMouseButton, TShiftState) { CloseMessageBox(); };
  // The text wraps beside the picture, inside the box; long texts (a goal
  // with its reward) get the room down to the button.
  if (box->messageLabel) {
    // The label may reach to 30 pixels inside the box's right edge, measured from where the label
    // starts.
    box->messageLabel->maxWidth =
        static_cast<int32_t>(box->X() + box->Width - 30 - box->messageLabel->X());
    box->messageLabel->maxHeight = 170;
    box->messageLabel->ResetData();
  }
  Gui->Add(box);
  MessageBoxWindow = box;
  // A negative sound is clamped to 0.
  box->SetAppearSound(static_cast<uint8_t>(std::max(0, appearSound)));
  return box;
}

// --- The goals window ---------------------------------------------------------------------------

namespace {
constexpr int kGoalsWidth = 844;
constexpr int kGoalsHeight = 642;
constexpr float kGoalRowHeight = 56;
}  // namespace

TGUIpVadadVov::TGUIpVadadVov()
    : TGUIeWindow(0, 0, kGoalsWidth, kGoalsHeight, -1, nullptr, 255, "", false, true, true) {
  // Centred with integer division, then raised to Z 5500, just above the click block at 5499.
  SetPosition(static_cast<float>((ClientW() - kGoalsWidth) / 2), static_cast<float>((ClientH() - kGoalsHeight) / 2));
  Z = 5500;
  clickBlock = AddClickBlock(5499);
  MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  ResetData();
}

TGUIpVadadVov::~TGUIpVadadVov() {
  RemoveClickBlock(clickBlock);
}

void TGUIpVadadVov::ResetData() {
  // Every rebuild starts empty; shownGoals and goalIcons hold only what this rebuild makes, row by
  // row.
  container->Clear();
  shownGoals.clear();
  goalIcons.clear();
  // Keeps a full page of rows: firstItem stays in 0..kGoalCount-kGoalRowsShown, which needs
  // kGoalCount at least kGoalRowsShown for std::clamp.
  firstItem = std::clamp(firstItem, 0, kGoalCount - kGoalRowsShown);
  const float x = X(), y = Y();
  container->Add(new TGUIeImage(x, y, GuiFindImage("gui.asvfgui_achiev_844x642"), 0));
  closeButton = CloseBox(x + kGoalsWidth - 44, y + 12, BindClick(this, &TGUIpVadadVov::OKButtonClickEvent));
  container->Add(closeButton);
  container->Add(new TGUIeImage(x + 40, y + 30, GuiFindImage("gui.asvfuncle_vov_128x128"), 0));
  auto* title = new TGUIeLabel(x, y + 30, 7, TR("[MESSAGE VEDAR ARU header]"));
  title->SetX(x + 190);
  container->Add(title);
  container->Add(new TGUIeFragmentedLabel(x + 190, y + 56, 590, 100, 7, TR("[MESSAGE VEDAR ARU text]")));

  // The list: seven goals from firstItem.
  MainPanel = new TGUIeWindow(x + 40, y + 170, kGoalsWidth - 80, static_cast<int>(kGoalRowHeight * kGoalRowsShown),
                              -1, nullptr, 255, "", false, true, true);
  container->Add(MainPanel);
  plat::TImage* icons = GuiFindImage("gui.asvficon_achiev_44x44");
  for (int row = 0; row < kGoalRowsShown; ++row) {
    const int goal = firstItem + row;
    // Rows past the last goal are left empty.
    if (goal >= kGoalCount) break;
    const float ry = MainPanel->Y() + kGoalRowHeight * row;
    const bool reached = GameState.vadadVovShown[goal] != 0;
    // Icon pattern 0 marks a reached goal, 1 one still open.
    auto* icon = new TGUIeImage(x + 44, ry + 4, icons, reached ? 0 : 1);
    MainPanel->container->Add(icon);
    goalIcons.push_back(icon);
    shownGoals.push_back(goal);
    // Only goals 0 to 5 that are not yet reached show a counter, as progress over threshold on two
    // lines.
    if (!reached && goal <= 5)
      MainPanel->container->Add(new TGUIeFragmentedLabel(
          x + 96, ry + 4, 84, 48, 7,
          std::to_string(GoalProgress[static_cast<size_t>(goal)]) + "/ <br> " + std::to_string(GoalThreshold(goal))));
    // The goal on one line, its reward on the next.
    std::string text = GoalText(goal);
    const std::string gap = " <br> <br> ";
    // A text ending in the 11-character gap " <br> <br> " is cut by 5 characters, keeping one "
    // <br> ", so the reward follows on the very next line instead of after a blank one.
    if (text.size() >= gap.size() && text.compare(text.size() - gap.size(), gap.size(), gap) == 0)
      text.resize(text.size() - gap.size() + 6);
    text += TR("[MESSAGE VEDAR ARU reward]") + GoalRewardText(goal);
    auto* label = new TGUIeFragmentedLabel(x + 186, ry + 4, 600, static_cast<int>(kGoalRowHeight) - 4, 7, text);
    MainPanel->container->Add(label);
  }

  plat::TImage* arrows = GuiFindImage("gui_buttons_151x20");
  // The arrows are centred on the window; 151 is the picture's width.
  const float ax = x + kGoalsWidth / 2.0f - 151 / 2.0f;
  buttonUp = new TGUIeButton(ax, MainPanel->Y() - 22, 255, arrows, 0);
  buttonDown = new TGUIeButton(ax, MainPanel->Y() + kGoalRowHeight * kGoalRowsShown + 2, 255, arrows, 4);
  buttonUp->MouseUpEvent = BindClick(this, &TGUIpVadadVov::ItemUpButtonClickEvent);
  buttonDown->MouseUpEvent = BindClick(this, &TGUIpVadadVov::ItemDownButtonClickEvent);
  for (TGUIeButton* a : {buttonUp, buttonDown}) {
    a->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
    a->ClickSound = 2;
    container->Add(a);
  }
  if (firstItem <= 0) buttonUp->SetButtonEnabled(false);
  // Down is disabled once the last goal is on screen, that is when firstItem reaches
  // kGoalCount-kGoalRowsShown.
  if (kGoalCount - 1 - firstItem <= kGoalRowsShown - 1) buttonDown->SetButtonEnabled(false);
  okButton = DialogButton(x + kGoalsWidth - 120, y + kGoalsHeight - 56, 0,
                          BindClick(this, &TGUIpVadadVov::OKButtonClickEvent));
  container->Add(okButton);
}

void TGUIpVadadVov::OKButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  CloseGoalsWindow();
}

void TGUIpVadadVov::ItemUpButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  // The handler checks the enabled state and the bound itself, so a press that reaches a disabled
  // arrow, or a direct call, never scrolls past the top.
  if (!Sender || !Sender->ObjectEnabled || firstItem <= 0) return;
  --firstItem;
  ResetData();
}

void TGUIpVadadVov::ItemDownButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  // The same bound as the down arrow's disabled state: no scrolling once the last goal is shown.
  if (!Sender || !Sender->ObjectEnabled || kGoalCount - 1 - firstItem <= kGoalRowsShown - 1) return;
  ++firstItem;
  ResetData();
}

TGUIpVadadVov* GoalsWindowObject() {
  return dynamic_cast<TGUIpVadadVov*>(VadadVovWindow);
}

TGUIpVadadVov* OpenGoalsWindow() {
  // With the holder taken, the caller gets the goals window, or nullptr when a rescue window holds
  // it.
  if (VadadVovWindow || !Gui) return GoalsWindowObject();
  // The progress shown is today's.
  ComputeGoalProgress();
  auto* w = new TGUIpVadadVov();
  Gui->Add(w);
  VadadVovWindow = w;
  w->SetAppearSound(1);
  return w;
}

// --- The mission panel ------------------------------------------------------------------------------

namespace {
constexpr int kMissionWidth = 335;
constexpr int kMissionHeight = 543;
}  // namespace

TGUIpMission::TGUIpMission()
    : TGUIeWindow(kMissionPanelX, kMissionPanelY, kMissionWidth, kMissionHeight, -1, nullptr, 255, "", false,
                  true, true) {
  // Z 5000 keeps it below the story windows; it lays no click block, so the rest of the screen
  // stays usable.
  Z = 5000;
  MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
}

void TGUIpMission::RenderToTarget(TGUIObject* Sender) {
  // Also rebuilds when the mission has changed since the last build, so its texts follow the
  // current mission.
  if (doResetData || shownMission != GameState.mission) ResetData();
  TGUIeWindow::RenderToTarget(Sender);
}

void TGUIpMission::ResetData() {
  doResetData = false;
  shownMission = GameState.mission;
  container->Clear();
  const float x = X(), y = Y();
  container->Add(new TGUIeImage(x, y, GuiFindImage("gui_window_335x543"), 0));
  // The connector points at the missions button.
  if (Hud.MissionsButton)
    container->Add(new TGUIeImage(x - 27, Hud.MissionsButton->Y() + 17, GuiFindImage("gui_connection_52x31"), 0));
  closeButton = CloseBox(x + kMissionWidth - 40, y + 8, BindClick(this, &TGUIpMission::CloseButtonDownClickEvent));
  container->Add(closeButton);
  const std::string n = std::to_string(GameState.mission);
  constexpr int kTextWidth = kMissionWidth - 60;
  header = new TGUIeLabel(x + 30, y + 40, 7, TR("[MISSION " + n + " header]"));
  container->Add(header);
  text = new TGUIeFragmentedLabel(x + 30, y + 70, kTextWidth, 280, 7, TR("[MISSION " + n + " text]"));
  container->Add(text);
  // The hint caption goes 20 pixels under the text, whose height counts as at least 40 and at most
  // 280: a text 100 high puts it at y+190.
  const float hy = y + 70 + std::max(std::min(text->textHeight(), 280), 40) + 20;
  hintCaption = new TGUIeLabel(x + 30, hy, 7, TR("[MISSION hint]"));
  container->Add(hintCaption);
  // The hint fills the space down to 30 pixels above the panel's bottom.
  hint = new TGUIeFragmentedLabel(x + 30, hy + 26, kTextWidth, static_cast<int>(y + kMissionHeight - 30 - hy - 26), 7,
                                  TR("[MISSION " + n + " hint]"));
  container->Add(hint);
}

void TGUIpMission::CloseButtonDownClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  CloseMissionPanel();
}

TGUIpMission* MissionPanelObject() {
  return dynamic_cast<TGUIpMission*>(MissionPanel);
}

TGUIpMission* OpenMissionPanel() {
  if (!Gui) return nullptr;
  // Only missions 1 to 16 have a panel.
  if (GameState.mission < 1 || GameState.mission > 16) return nullptr;
  TGUIpMission* panel = MissionPanelObject();
  if (!panel) {
    // It takes the place of the buy and status panels.
    CloseBuyPanel();
    RemoveHolder(StatusPanel);
    panel = new TGUIpMission();
    Gui->Add(panel);
    MissionPanel = panel;
  }
  panel->doResetData = true;
  HudMode = 8;
  MainMenuButtonsDown();
  return panel;
}

void CloseMissionPanel() {
  RemoveHolder(MissionPanel);
  // HudMode 8 is left only if nothing else changed it.
  if (HudMode == 8) HudMode = 0;
  MainMenuButtonsDown();
}

// --- The rescue window ---------------------------------------------------------------------------------

namespace {
constexpr int kRescueWidth = 489;
constexpr int kRescueHeight = 724;
}  // namespace

int RescueHoursLeft() {
  const TDateTime deadline = GameState.rescue.deadline;
  // No deadline (zero or less) counts as no time left.
  if (deadline <= 0) return 0;
  const int64_t ms = DateTimeToMs(deadline) - DateTimeToMs(GameState.gameTime);
  // Whole hours, rounded down: 5,400,000 ms left gives 1; a passed deadline gives 0.
  return ms <= 0 ? 0 : static_cast<int>(ms / 3600000);
}

bool RescueNeedMet(uint8_t best, int row) {
  // Each of the four rows has its own bit; row 3's bit 0x10 is also one of the five general bits.
  // A row is met only with its bit and all general bits set: best 0xF9 meets row 0 but not row 1.
  static constexpr uint8_t kOwn[4] = {0x01, 0x02, 0x04, 0x10};
  constexpr uint8_t kGeneral = 0x08 | 0x10 | 0x20 | 0x40 | 0x80;
  if (row < 0 || row > 3) return false;
  return (best & kOwn[row]) != 0 && (best & kGeneral) == kGeneral;
}

TGUIpRescueAnimal::TGUIpRescueAnimal(bool decide)
    : TGUIeWindow(0, 0, kRescueWidth, kRescueHeight, -1, nullptr, 255, "", false, true, true), decide(decide) {
  // The top is clamped to 0, so in a client area under 724 pixels high the window starts at the
  // top edge.
  SetPosition(static_cast<float>((ClientW() - kRescueWidth) / 2),
              static_cast<float>(std::max(0, (ClientH() - kRescueHeight) / 2)));
  Z = 5500;
  clickBlock = AddClickBlock(5499);
  MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  ResetData();
}

TGUIpRescueAnimal::~TGUIpRescueAnimal() {
  RemoveClickBlock(clickBlock);
}

void TGUIpRescueAnimal::RenderToTarget(TGUIObject* Sender) {
  if (doResetData) ResetData();
  TGUIeWindow::RenderToTarget(Sender);
}

void TGUIpRescueAnimal::ResetData() {
  // The pointers are cleared first, so a rebuild that stops early leaves them nullptr.
  doResetData = false;
  container->Clear();
  acceptButton = declineButton = nullptr;
  messageLabel = nullptr;
  needIcons.fill(nullptr);
  const float x = X(), y = Y();
  container->Add(new TGUIeImage(x, y, GuiFindImage("gui_window_489x724"), 0));
  auto* header = new TGUIeLabel(x, y + 30, 7, TR("[MESSAGE rescue animal header]"));
  header->SetX(x + kRescueWidth / 2.0f - header->Width / 2.0f);
  container->Add(header);
  const TAnimalData* species = RescueSpecies();
  // Without a valid species only the background and the header are shown.
  if (!species) return;
  // Only 2 means female; any other value is treated as male. The female look is used only when the
  // species defines one.
  const int sex = GameState.rescue.sex == 2 ? 2 : 1;
  const TSpecData& look = species->SpecData[sex == 2 && species->SpecData[skFemale].isSet ? skFemale : skMale];
  const std::string key = "[" + species->speciesName + (sex == 2 ? " F]" : " M]");
  // The reward is the species price times the difficulty's rescue factor, rounded half to even.
  const int64_t reward = RoundHalfEven(species->Price * CurrentGameplay().Single(gp::RescueReward));

  // The animal walking, 128 pixels high.
  if (plat::TImage* walk = GuiFindImage(species->MediaFileName + look.imagePrefix + "4dwalk")) {
    const int pw = guidraw::PatternWidth(walk), ph = guidraw::PatternHeight(walk);
    if (pw > 0 && ph > 0) {
      // The frame is scaled to 128 high keeping its shape, at most 150 wide, and centred in a
      // 150-pixel column: a 64x64 frame becomes 128 wide and sits 11 pixels in.
      const int fw = std::min(150, pw * 128 / ph);
      // The animation speed is at least 0.1.
      container->Add(new TGUIeAnimatedImage(x + 30 + (150 - fw) / 2.0f, y + 64, walk, 0, walk->PatternCount(),
                                            std::max(0.1f, look.Data[4].animSpeed), 0, -1, "", false,
                                            plat::clWhite, fw, 128));
    }
  }
  if (species->dangerous)
    container->Add(new TGUIeImage(x + 30, y + 64, GuiFindImage("gui.asvfdanger_32x32"), 0,
                                  TR("[HINT BUY GUI dangerous animal]")));
  // Its species, reward and needs beside it.
  plat::TImage* icons = GuiFindImage("gui_icons_20x20");
  const float lx = x + 196;
  float ly = y + 64;
  auto line = [&](float px, int icon, const std::string& value, const std::string& hint) {
    container->Add(new TGUIeIconLabel(px, ly, 7, value, icons, icon, TR(hint)));
  };
  line(lx, 0, TR(key), "[ANIMAL species]");
  ly += 24;
  line(lx, 1, std::to_string(reward), "[HINT rescue GUI price]");
  ly += 24;
  line(lx, 2, ShortDecimal(look.space), "[HINT BUY GUI space requirements]");
  line(lx + 130, 3, ShortDecimal(look.water), "[HINT BUY GUI water requirements]");
  ly += 24;
  line(lx, 5, ShortDecimal(look.hunger), "[HINT BUY GUI hunger]");
  ly += 26;
  // One row per call: an icon, then a picture per valid object as long as it fits before the right
  // margin, skipping bad indices and missing or empty images; each call moves down 30 pixels.
  auto pictures = [&](int icon, const std::vector<int>& defs, const std::string& hint) {
    container->Add(new TGUIeImage(lx, ly + 4, icons, icon, TR(hint)));
    float px = lx + 24;
    for (int def : defs) {
      if (def < 0 || def >= static_cast<int>(ZooObjectDefs.size())) continue;
      if (px > x + kRescueWidth - 30 - 28) break;
      const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(def)];
      const bool hasIcon = !d.iconFile.empty();
      // An object with an icon shows its icon pattern, otherwise its map picture from ImageStart.
      plat::TImage* image = GuiFindImage(ZooObjectImage(def, hasIcon ? d.iconFile : d.FileName));
      if (!image) continue;
      const int pw = guidraw::PatternWidth(image), ph = guidraw::PatternHeight(image);
      if (pw <= 0 || ph <= 0) continue;
      // Pictures shrink to fit 26x26 and are never enlarged: 52x26 gives scale 0.5 and 26x13.
      const float scale = std::min(1.0f, std::min(26.0f / pw, 26.0f / ph));
      container->Add(new TGUIeImage(px, ly, image, hasIcon ? d.iconImage : d.ImageStart,
                                    TR(hint) + ": " + TR("[" + d.Name + "]"), false, plat::clWhite,
                                    static_cast<int>(pw * scale), static_cast<int>(ph * scale)));
      px += 28;
    }
    ly += 30;
  };
  pictures(4, SuitableFences(species->ID), "[HINT BUY GUI suitable fences]");
  pictures(5, SuitableFoods(species->ID), "[HINT BUY GUI hunger]");

  // Why it needs help, how long there is, what it brings.
  const std::string sexKey = std::to_string(sex);
  // The text joins the translated pieces with the animal's name, the offer's reason, the hours
  // left and the reward.
  messageText = TR("[MESSAGE rescue animal text 1 " + sexKey + "]") + " " + TR(key) + " " +
                GameState.rescue.reason.Get() + "." + " <br> " + TR("[MESSAGE rescue animal text 2]") + " <br> " +
                TR("[MESSAGE rescue animal text 3]") + " " + std::to_string(RescueHoursLeft()) + " " +
                TR("[MESSAGE rescue animal text 4]") + " " + TR(key) + " " + TR("[MESSAGE rescue animal text 5]") +
                " " + std::to_string(reward) + " " + TR("[MESSAGE rescue animal text 6]");
  messageLabel = new TGUIeFragmentedLabel(x + 30, y + 222, kRescueWidth - 60, 170, 7, messageText);
  container->Add(messageLabel);

  // What the cage needs, as the best cage meets it now.
  uint8_t best = 0;
  // best is filled by FindRescueCage with the bits the best cage meets now.
  FindRescueCage(best);
  plat::TImage* achiev = GuiFindImage("gui.asvficon_achiev_44x44");
  for (int i = 0; i < 4; ++i) {
    const float ry = y + 400 + 50.0f * i;
    // Pattern 0 marks a met need, 2 an unmet one.
    auto* icon = new TGUIeImage(x + 30, ry, achiev, RescueNeedMet(best, i) ? 0 : 2);
    container->Add(icon);
    needIcons[static_cast<size_t>(i)] = icon;
    container->Add(new TGUIeFragmentedLabel(x + 82, ry + 4, kRescueWidth - 112, 40, 7,
                                            TR("[MESSAGE rescue animal need " + std::to_string(i) + "]")));
  }
  auto* arrival = new TGUIeLabel(x + 30, y + 620, 7, ResearchEndLabel(GameState.rescue.deadline));
  container->Add(arrival);

  // The question with accept and decline, or the arrival with one button.
  auto* question = new TGUIeFragmentedLabel(
      x + 30, y + 644, kRescueWidth - 60, 32, 7,
      TR(decide ? "[MESSAGE rescue animal question]" : "[MESSAGE rescue animal arrival]"));
  container->Add(question);
  const float by = y + kRescueHeight - 52;
  // A decision shows accept and decline side by side; an arrival shows one button centred (64
  // wide, so 32 left of the middle).
  if (decide) {
    acceptButton = DialogButton(x + kRescueWidth / 2.0f - 70, by, 0,
                                BindClick(this, &TGUIpRescueAnimal::AcceptButtonClickEvent));
    declineButton = DialogButton(x + kRescueWidth / 2.0f + 6, by, 4,
                                 BindClick(this, &TGUIpRescueAnimal::DeclineButtonClickEvent));
    container->Add(acceptButton);
    container->Add(declineButton);
  } else {
    acceptButton = DialogButton(x + kRescueWidth / 2.0f - 32, by, 0,
                                BindClick(this, &TGUIpRescueAnimal::AcceptButtonClickEvent));
    container->Add(acceptButton);
  }
}

void TGUIpRescueAnimal::AcceptButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  // Accepting only closes the window; this handler takes no further step.
  RemoveHolder(VadadVovWindow);
}

void TGUIpRescueAnimal::DeclineButtonClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  // The decline is passed on before the window goes.
  DeclineRescue();
  RemoveHolder(VadadVovWindow);
}

TGUIpRescueAnimal* RescueWindowObject() {
  return dynamic_cast<TGUIpRescueAnimal*>(VadadVovWindow);
}

TGUIpRescueAnimal* OpenRescueWindow(bool decide) {
  if (!Gui || GameState.rescue.species < 0) return nullptr;
  // While the goals are open only an offer with a decision waits; an arrival notice is dropped.
  if (GoalsWindowObject()) {
    // The goals stay: the offer opens as they close.
    if (decide) gRescueWaiting = true;
    return nullptr;
  }
  // Another window in the holder is returned unchanged, even if its decide differs.
  if (VadadVovWindow) return RescueWindowObject();
  auto* w = new TGUIpRescueAnimal(decide);
  Gui->Add(w);
  VadadVovWindow = w;
  w->SetAppearSound(1);
  return w;
}

bool RescueWindowWaiting() {
  return gRescueWaiting;
}

void CloseStoryWindows() {
  // The waiting offer is dropped too, so it does not open when the goals close later.
  gRescueWaiting = false;
  RemoveHolder(VadadVovWindow);
}
