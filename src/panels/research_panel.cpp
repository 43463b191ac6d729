/*
 * Builds and runs the research panel of one research building. The panel shows up to two species
 * rows at a time, each with four research buttons (unlock, health, breeding, rehabilitation),
 * their star levels, and either a progress bar or a price. The panel keeps only the building's ID
 * and rebuilds all its children in ResetData. RenderToTarget calls ResetData when doResetData is
 * set or when the ShownPercents snapshot no longer matches the one taken at the last rebuild. A
 * click on a research button goes through AskResearch to a confirmation whose yes answer calls
 * StartResearch. The free functions at the end keep the panel in the ResearchPanel global, reusing
 * it for the same building and closing it before opening one for another.
 */
#include "panels/research_panel.h"

#include <algorithm>

#include "core/animal_lock.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/translate.h"
#include "panels/dialogs.h"
#include "panels/hud.h"
#include "platform/images.h"
#include "sim/research.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"

namespace {

// Every key passes through the translator, so built keys such as "[ANIMAL TEXT research breed 2]"
// must exist in its tables.
std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

// The word of a level type in its keys.
const char* TypeWord(int researchType) {
  // Only types 1 to 3 reach this in the code below; any other value, 0 included, falls to "rehab".
  switch (researchType) {
    case 1:
      return "health";
    case 2:
      return "breed";
    default:
      return "rehab";
  }
}

// The research picture of a type: idle unlock 0, rehabilitation 4, breeding 8,
// health 12; 16 more while a project of that type runs.
int ButtonPattern(int researchType, bool running) {
  // Indexed by research type, so researchType must be 0 to 3. For example, breeding (2) running
  // gives 8 + 16 = 24, and idle unlock gives 0.
  static constexpr int kIdle[4] = {0, 12, 8, 4};
  return kIdle[researchType] + (running ? 16 : 0);
}

TZooObject* BuildingOf(int32_t id) {
  // Returns nullptr when there is no list, for a negative ID, or for an object that is missing,
  // dead or not a research building. Every caller treats that as "no building".
  if (!ZooObjectList || id < 0) return nullptr;
  TZooObject* o = ZooObjectList->GetItem(ZooObjectList->GetNum(id));
  return o && !o->IsDead() && IsResearchBuilding(o) ? o : nullptr;
}

// Handlers return early for a missing sender or one whose button is disabled.
bool Enabled(TGUIObject* Sender) {
  return Sender && Sender->ObjectEnabled;
}

}  // namespace

TGUIpResearch::TGUIpResearch(int32_t buildingID)
    : TGUIeWindow(0, 0, static_cast<int>(kResearchPanelWidth), static_cast<int>(kResearchPanelHeight), -1, nullptr,
                  255, "", false, true, true),
      buildingID(buildingID) {
  // Falls back to 1024x768 when no GUI exists. For example, a 1024-wide client and a 494-wide
  // panel give max(130, 265), so the panel is centred.
  const int cw = Gui ? Gui->ClientWidth : 1024, ch = Gui ? Gui->ClientHeight : 768;
  // Beside the HUD's left bar, below its top bar, as the buy panel stands.
  SetPosition(std::max(130.0f, (cw - kResearchPanelWidth) / 2.0f), std::max(165.0f, (ch - kResearchPanelHeight) / 2.0f - 20));
  // Draws above the usual windows.
  Z = 5000;
  MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
}

std::vector<int> TGUIpResearch::Items() const {
  // The species list is asked for again on every use, so it follows the building's current state.
  // A building that is gone yields the list for nullptr.
  return ResearchSpeciesOf(BuildingOf(buildingID));
}

// Snapshot of what the visible rows depend on: for each of at most two rows, a lock percent and a
// level for each of the four types (level fixed at 0 for unlock), then the building's
// researchAnimalID. That is 17 values for two rows. Any change in progress, level or project makes
// it differ from fShownPercents.
std::vector<int> TGUIpResearch::ShownPercents() const {
  std::vector<int> percents;
  const std::vector<int> list = Items();
  for (int row = 0; row < 2; ++row) {
    const size_t index = static_cast<size_t>(firstItem + row);
    if (index >= list.size()) break;
    const std::string& name = AnimalDefs[static_cast<size_t>(list[index])].speciesName;
    for (int type = 0; type < 4; ++type) {
      percents.push_back(GetLockPercent(name, type));
      percents.push_back(type == 0 ? 0 : GetResearchLevel(name, type));
    }
  }
  // -2 when the building is gone, so losing the building also counts as a change.
  percents.push_back(BuildingOf(buildingID) ? BuildingOf(buildingID)->properties.researchAnimalID : -2);
  return percents;
}

void TGUIpResearch::RenderToTarget(TGUIObject* Sender) {
  // A project that advanced shows at once.
  if (doResetData || ShownPercents() != fShownPercents) ResetData();
  TGUIeWindow::RenderToTarget(Sender);
}

void TGUIpResearch::ResetData() {
  doResetData = false;
  // The old buttons belong to the container and go with it, so the stored pointers are cleared
  // before new ones are made.
  container->Clear();
  rows.clear();
  upButton = downButton = closeButton = nullptr;
  const float x = X(), y = Y();
  container->Add(new TGUIeImage(x - 27, y - 32, GuiFindImage("gui_window_494x537"), 0));
  closeButton = new TGUIeButton(x + 425, y - 24, 255, GuiFindImage("gui.asvfbtn_close_32x32"), 0);
  closeButton->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
  closeButton->MouseUpEvent = BindClick(this, &TGUIpResearch::CloseButtonDownClickEvent);
  closeButton->ClickSound = 2;
  container->Add(closeButton);

  const std::vector<int> list = Items();
  const int count = static_cast<int>(list.size());
  // Keeps the window of two rows inside the list. For example, with 5 species firstItem is at most
  // 3, and with 0 or 1 species it is 0.
  firstItem = std::clamp(firstItem, 0, std::max(0, count - 2));
  // Taken after the clamp, so the snapshot matches the rows built below.
  fShownPercents = ShownPercents();
  plat::TImage* icons = GuiFindImage("gui_icons_20x20");
  plat::TImage* rowBack = GuiFindImage("hud_294x24");
  plat::TImage* buttonsImage = GuiFindImage("gui_buttons_32x32");
  plat::TImage* researchImage = GuiFindImage("research_64x64_panel");
  plat::TImage* stars = GuiFindImage("gui.asvfstars_64x20");
  const TMouseClickEvent handlers[4] = {BindClick(this, &TGUIpResearch::ItemButtonClickEvent),
                                        BindClick(this, &TGUIpResearch::ResearchHealthButtonClickEvent),
                                        BindClick(this, &TGUIpResearch::ResearchBreedButtonClickEvent),
                                        BindClick(this, &TGUIpResearch::ResearchRehabButtonClickEvent)};

  for (int r = 0; r < 2 && firstItem + r < count; ++r) {
    const int species = list[static_cast<size_t>(firstItem + r)];
    const TAnimalData& a = AnimalDefs[static_cast<size_t>(species)];
    // Rows are 196 pixels apart, at y+40 and y+236.
    const float ry = y + 40 + 196.0f * r;
    TRow row;
    row.species = species;
    // Walking, with its name, the compendium button and a danger sign.
    if (plat::TImage* walk = GuiFindImage(a.MediaFileName + a.SpecData[skMale].imagePrefix + "4dwalk")) {
      const int pw = guidraw::PatternWidth(walk), ph = guidraw::PatternHeight(walk);
      if (pw > 0 && ph > 0) {
        // Fits the walk animation into a box 128 high and at most 128 wide, centred horizontally.
        // For example, a 64x128 pattern gives width 64 and a 32-pixel offset, while 96x64 would be
        // 192 wide and is capped at 128.
        const int fw = std::min(128, pw * 128 / ph);
        // The speed is kept at 0.1 or more.
        container->Add(new TGUIeAnimatedImage(x + 10 + (128 - fw) / 2.0f, ry + 30, walk, 0, walk->PatternCount(),
                                              std::max(0.1f, a.SpecData[skMale].Data[4].animSpeed), 0, -1, "",
                                              false, plat::clWhite, fw, 128));
      }
    }
    container->Add(new TGUIeImage(x + 10, ry, rowBack, 0, "", false, plat::clWhite, 407, 24));
    container->Add(new TGUIeIconLabel(x + 12, ry + 2, 7, TR("[" + a.speciesName + "]"), icons, 0,
                                      TR("[HINT BUY GUI species]")));
    row.info = new TGUIeButton(x + 104, ry + 124, 255, buttonsImage, 0);
    row.info->ID = species;
    row.info->HintText = TR("[HINT BUTTON compendium]");
    row.info->ClickSound = 2;
    row.info->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
    row.info->MouseUpEvent = BindClick(this, &TGUIpResearch::InfoButtonClickEvent);
    container->Add(row.info);
    if (a.dangerous)
      container->Add(new TGUIeImage(x + 12, ry + 30, GuiFindImage("gui.asvfdanger_32x32"), 0,
                                    TR("[HINT BUY GUI dangerous animal]")));

    // The four research buttons, one column each.
    const int lock = FindAnimalLock(a.speciesName);
    // Types 1 to 3 need the species unlocked first, and a lock entry to read progress from.
    const bool unlocked = GetLockPercent(a.speciesName, kResearchUnlock) >= 100;
    for (int type = 0; type < 4; ++type) {
      const float bx = x + 146 + 70.0f * type, by = ry + 30;
      // A project of this type is running when the lock's nextUnlock for it is above zero.
      const bool running = lock >= 0 && AnimalLocks[static_cast<size_t>(lock)].nextUnlock[type] > 0;
      auto* b = new TGUIeButton(bx, by, 255, researchImage, ButtonPattern(type, running));
      b->ID = species;
      b->ClickSound = 2;
      b->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
      b->MouseUpEvent = handlers[type];
      bool priced = false;
      if (type == 0) {
        if (unlocked) {
          b->SetButtonEnabled(false);
          b->HintText = TR("[ANIMAL BUTTON research DONE]");
        } else {
          b->HintText = TR("[ANIMAL BUTTON research OK]");
          priced = true;
        }
      } else {
        const int level = GetResearchLevel(a.speciesName, type);
        const std::string word = TypeWord(type);
        // Disabled for a species with no lock entry, one still locked, or a type already at level
        // 3. The hint tells the max level apart from the missing unlock.
        if (lock < 0 || !unlocked || level >= 3) {
          b->SetButtonEnabled(false);
          b->HintText = level >= 3 ? TR("[ANIMAL TEXT research " + word + " maxlevel]")
                                   : TR("[ANIMAL BUTTON research " + word + " NOT DONE]");
        } else {
          // The hint names the level that would be started: level + 1.
          b->HintText = TR("[ANIMAL BUTTON start research]") + " " +
                        TR("[ANIMAL TEXT research " + word + " " + std::to_string(level + 1) + "]") + " <br> <br> " +
                        TR("[ANIMAL TEXT research " + word + " info]");
          priced = true;
        }
        // Star pattern is the current level, clamped to 0..3.
        container->Add(new TGUIeImage(bx, by + 68, stars, std::clamp(level, 0, 3)));
      }
      // While a confirmation is pending, the asked-about species' enabled buttons are drawn
      // pressed.
      if (HighlightID == species && b->ObjectEnabled) {
        b->Down = true;
        b->ImageChangeClickNoSound();
      }
      container->Add(b);
      row.buttons[static_cast<size_t>(type)] = b;
      const float ly = by + 92;
      // A running project shows its progress instead of the price, even when the button is
      // enabled.
      if (running) {
        // The bar, its figure below it on the dark panel (text on the bar would not read).
        const int percent = std::clamp<int>(AnimalLocks[static_cast<size_t>(lock)].lockPercent[type], 0, 100);
        auto* bar = new TGUIeProgressbar(bx + 2, ly, 7, 60, 12, 0, 100, percent, false, "%", "", false);
        container->Add(bar);
        row.bars[static_cast<size_t>(type)] = bar;
        auto* figure = new TGUIeLabel(bx, ly + 14, 7, std::to_string(percent) + "%");
        // Centres the figure under the 64-wide button.
        figure->SetX(bx + 32 - figure->Width / 2.0f);
        container->Add(figure);
      } else if (priced) {
        container->Add(new TGUIeIconLabel(bx, ly, 7, std::to_string(ResearchCost(species, type)), icons, 1,
                                          TR("[HINT RESEARCH GUI price]"), 2));
      }
    }
    rows.push_back(row);
  }

  plat::TImage* arrows = GuiFindImage("gui_buttons_151x20");
  const float ax = x + kResearchPanelWidth / 2 - 151 / 2.0f;
  upButton = new TGUIeButton(ax, y + 4, 255, arrows, 0);
  downButton = new TGUIeButton(ax, y + kResearchPanelHeight - 40, 255, arrows, 4);
  upButton->MouseUpEvent = BindClick(this, &TGUIpResearch::ItemUpButtonClickEvent);
  downButton->MouseUpEvent = BindClick(this, &TGUIpResearch::ItemDownButtonClickEvent);
  for (TGUIeButton* b : {upButton, downButton}) {
    b->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
    b->ClickSound = 2;
    container->Add(b);
  }
  // Up is disabled on the first item. Down is disabled when at most two items remain from
  // firstItem.
  if (firstItem == 0) upButton->SetButtonEnabled(false);
  if (count - firstItem <= 2) downButton->SetButtonEnabled(false);
  // Replays the current mouse position to the GUI after the rebuild.
  if (Gui) Gui->MouseMove(MouseX, MouseY);
}

void TGUIpResearch::AskResearch(TGUIObject* Sender, int researchType) {
  if (!Enabled(Sender)) return;
  const int species = Sender->ID;
  const TZooObject* building = BuildingOf(buildingID);
  // A busy building starts nothing (its panel shows the running project).
  if (!building || building->properties.researchAnimalID != -1) return;
  if (species < 0 || species >= static_cast<int>(AnimalDefs.size())) return;
  const TAnimalData& a = AnimalDefs[static_cast<size_t>(species)];
  const int64_t cost = ResearchCost(species, researchType);
  // The money check comes before the open-confirmation check, so the shortage message shows even
  // while another question is open.
  if (!CanAfford(cost)) {
    ShowMessage("[MESSAGE not enought money to research]");
    return;
  }
  if (ConfirmWindow) return;
  // Set before the question so the next render shows the species pressed. The no answer clears it
  // again.
  HighlightID = species;
  doResetData = true;
  const std::string message =
      researchType == 0 ? "[GUI CONFIRM research]"
                        : "[GUI CONFIRM research " + std::string(TypeWord(researchType)) + " " +
                              std::to_string(GetResearchLevel(a.speciesName, researchType)) + "]";
  const TConfirmRow rows3[3] = {{19, "[" + a.speciesName + "]", "[ANIMAL species]"},
                                {1, std::to_string(cost), "[HINT GUI animal research price]"},
                                {}};
  // The question carries the species and the building: what the list shows
  // by the time of the answer does not matter.
  const int32_t building_id = buildingID;
  // The yes answer captures values, not the panel, so it still works if the panel has gone by
  // then. On success the panel closes; on failure a non-empty message is shown.
  AskConfirmation(
      -1, -1, TR(message), rows3, false,
      [building_id, species, researchType] {
        const TActionResult done = StartResearch(building_id, species, researchType);
        CloseConfirmation();
        if (done.Done())
          CloseResearchPanel();
        else if (!done.message.empty())
          ShowMessage(done.message);
      },
      [] {
        // The panel is looked up again, because the one that asked may be closed by now.
        CloseConfirmation();
        if (TGUIpResearch* panel = ResearchPanelObject()) {
          panel->HighlightID = -1;
          panel->doResetData = true;
        }
      });
}

void TGUIpResearch::ItemButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  AskResearch(Sender, 0);
}
void TGUIpResearch::ResearchHealthButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  AskResearch(Sender, 1);
}
void TGUIpResearch::ResearchBreedButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  AskResearch(Sender, 2);
}
void TGUIpResearch::ResearchRehabButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  AskResearch(Sender, 3);
}

void TGUIpResearch::InfoButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  // Opens only one message box at a time and ignores IDs outside AnimalDefs.
  if (!Sender || Sender->ID < 0 || Sender->ID >= static_cast<int>(AnimalDefs.size()) || !Gui || MessageBoxWindow)
    return;
  const std::string text = TR("[COMPENDIUM " + AnimalDefs[static_cast<size_t>(Sender->ID)].speciesName + "]");
  auto* box = new TGUIeMessageBox(7, -1, nullptr, 1, GuiFindImage("gui_64x64"), GuiFindImage("btn_64x32"), 0, -1,
                                  "", text);
  box->YesButtonClick = [](TGUIObject*, int, int, TMouseButton, TShiftState) { ConfirmBuyNo(); };
  if (box->messageLabel) {
    // Caps the compendium text's height, then lays the label out again so the cap applies.
    box->messageLabel->maxHeight = 160;
    box->messageLabel->ResetData();
  }
  Gui->Add(box);
  MessageBoxWindow = box;
}

void TGUIpResearch::ItemUpButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Enabled(Sender)) return;
  // Scrolling only changes firstItem; the rows are rebuilt on the next render.
  if (firstItem >= 1) --firstItem;
  doResetData = true;
}

void TGUIpResearch::ItemDownButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (!Enabled(Sender)) return;
  // Moves down only while more than two items lie from firstItem.
  if (static_cast<int>(Items().size()) - firstItem > 2) ++firstItem;
  doResetData = true;
}

void TGUIpResearch::CloseButtonDownClickEvent(TGUIObject*, int, int, TMouseButton, TShiftState) {
  CloseResearchPanel();
}

TGUIpResearch* ResearchPanelObject() {
  // Yields nullptr when ResearchPanel holds no research panel.
  return dynamic_cast<TGUIpResearch*>(ResearchPanel);
}

TGUIpResearch* OpenResearchPanel(int32_t buildingID) {
  // No panel is made without a GUI or for an object that is not a live research building.
  if (!Gui || !BuildingOf(buildingID)) return nullptr;
  TGUIpResearch* panel = ResearchPanelObject();
  // Asking again for the same building returns the open panel unchanged.
  if (panel && panel->buildingID == buildingID) return panel;
  // Another building's panel closes first, so these functions keep one panel at a time.
  CloseResearchPanel();
  panel = new TGUIpResearch(buildingID);
  Gui->Add(panel);
  ResearchPanel = panel;
  panel->SetAppearSound(1);
  return panel;
}

void CloseResearchPanel() {
  if (!ResearchPanel) return;
  TGUIeWindow* panel = ResearchPanel;
  // The global is cleared before the removal, so code reached during Remove sees no panel.
  ResearchPanel = nullptr;
  if (Gui && Gui->Contains(panel)) Gui->Remove(panel);
}
