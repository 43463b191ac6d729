/*
 * Turns platform events into map and GUI actions: DispatchInput routes each event, and the mouse
 * handlers choose between the GUI, selection, placing, dragging and zooming. A press selects
 * things or places items; a release ends drags and, for moves and the area tools (cage, water,
 * bulldozers), acts on the rectangle from ClickCellX/Y to the release cell. Each change to the
 * world goes through a Plan call, then a confirmation whose callback performs the action and ends
 * in FinishAction. Shared state lives in globals such as MapButtonDown, GuiCaptured, Dragging and
 * the tool numbers, so the order of press, move and release matters.
 */
#include "shell/input.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "audio/sound.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_hold.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/random.h"
#include "core/rounding.h"
#include "core/sprite_base.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "panels/buy_panel.h"
#include "panels/dialogs.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "panels/map_displays.h"
#include "panels/status_panel.h"
#include "platform/device.h"
#include "platform/images.h"
#include "platform/sprites.h"
#include "shell/main_menu.h"
#include "shell/render.h"
#include "shell/resources.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/keeper.h"
#include "sim/guest.h"
#include "sim/zoo_object.h"
#include "world/cage_construction.h"
#include "world/missions.h"
#include "world/placement.h"
#include "world/player_actions.h"

// This is set by a plain left press on the map and cleared on every release; while it is set,
// moving paints pathways and the release acts on the map.
bool MapButtonDown = false;
// The press went to the GUI, so the matching release also goes to the GUI instead of the map.
bool GuiCaptured = false;
// A press that arrives while MapMouseDown is still running is ignored.
bool MouseDownBusy = false;
// These hold the centre of the hovered cell; they do not follow the pointer while dragging or on
// the first move after a drag.
int GhostX = 0, GhostY = 0;
// This is set when a drag ends and cleared by the next move, so the ghost stays put for that one
// move.
bool HoverFreeze = false;
// This is the rounded distance of the previous pinch event; the zoom step is the change from it.
int LastPinchDistance = 0;
// It is cleared before each wheel or pinch event and set once that event has zoomed.
bool EventHandled = false;
// This is 2 for female and 1 otherwise, as set by ShowConfirmBuyAnimal.
int BuyAnimalSex = 1;
std::string BuyAnimalName;

namespace {

// This is the previous pointer position; a touch drag starts from here, so the first finger motion
// already scrolls.
int gPrevMouseX = 0, gPrevMouseY = 0;
// A touch press with a non-pathway object tool is held back and replayed as a press when the
// finger lifts.
bool gTouchPressPending = false;
// The click that started buying an animal came from a finger or a pen.
bool gBuyByTouch = false;

std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

bool MenuOpen() {
  return MainMenuOpen();
}

// After the player answered a question: the target goes, the dialog closes,
// and a refusal found only now (the zoo changed meanwhile) is shown.
void FinishAction(const TActionResult& result) {
  // Clearing the target first means the next press starts with no cell chosen.
  TargetCellX = TargetCellY = -1;
  CloseConfirmation();
  ShowTouchKeyboard(false);
  if (!result.Done() && !result.message.empty()) ShowMessage(result.message);
}

const TZooObjectData* DefAt(int num) {
  // Out-of-range numbers, including -1 for no tool, give null.
  if (num < 0 || num >= static_cast<int>(ZooObjectDefs.size())) return nullptr;
  return &ZooObjectDefs[static_cast<size_t>(num)];
}

bool IsPathwayDef(int num) {
  const TZooObjectData* d = DefAt(num);
  return d && d->Category == "Pathways";
}

TCell CellUnderMouse(bool remember) {
  // Screen pixels are divided by the zoom to get world pixels: at zoom 0.5, mouse x 300 becomes
  // 600. remember is true only for a press.
  TCell c =
      ScreenToCellClamped(RoundHalfEven(MouseX / CurrentZoom), RoundHalfEven(MouseY / CurrentZoom), remember);
  return c;
}

TMap* MapCell(int x, int y) {
  if (!IsMapCell(x, y)) return nullptr;
  return &ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

bool PlainLeft(plat::TMouseButton button, plat::TShiftState shift) {
  // Ctrl or Command turn a left press into a drag, so such a press is not plain.
  return button == plat::mbLeft && (shift & (plat::ssCtrl | plat::ssCommand)) == 0;
}

bool ToolActive() {
  // This is true while any placing, soil or move tool is chosen.
  return PlaceObjectNum >= 0 || PlaceAnimalNum >= 0 || !SoilTypeName.empty() || MovingAnimal >= 0 ||
         MovingZooObject >= 0;
}

std::string Price(int64_t p) {
  return std::to_string(p);
}

TZooObject* MovingObject() {
  // A negative index or a missing list gives null.
  if (MovingZooObject < 0 || !ZooObjectList) return nullptr;
  return ZooObjectList->GetItem(MovingZooObject);
}

}  // namespace

// --- View and zoom ---------------------------------------------------------------------

void SetZoom(float z) {
  CurrentZoom = z;
  // Render targets are rebuilt at the new zoom, but only when the device already has some.
  if (MainDevice && MainDevice->RenderTargetCount() > 0) CreateRenderTargets(*MainDevice);
  BackgroundDirty = true;
  UpdateAmbienceVolume();
}

void ZoomIn(plat::TShiftState shift) {
  // A zoom without the touch flag always steps 40 (0.04); touch keeps the step set by the pinch.
  // From 0.98, a mouse step targets min(1.02, 1.0) = 1.0.
  if ((shift & plat::ssTouch) == 0) ZoomStep = 40;
  const float t = CurrentZoom + ZoomStep / 1000.0f;
  TargetZoom = t < 1.0f ? t : 1.0f;
  BackgroundDirty = true;
}

void ZoomOut(plat::TShiftState shift) {
  if ((shift & plat::ssTouch) == 0) ZoomStep = 40;
  const float t = CurrentZoom - ZoomStep / 1000.0f;
  // The target is clamped at 0.5: from 0.52, a mouse step gives 0.48, which is kept at 0.5.
  TargetZoom = t > 0.5f ? t : 0.5f;
  BackgroundDirty = true;
}

bool ApproachZoom() {
  // Each call moves the zoom at most 0.05 toward TargetZoom, so going from 0.6 to 1.0 takes eight
  // calls; false means the two are already equal.
  if (CurrentZoom == TargetZoom) return false;
  const float old = CurrentZoom;
  float z;
  if (std::fabs(TargetZoom - CurrentZoom) < 0.05f)
    z = TargetZoom;
  else
    z = CurrentZoom + (TargetZoom > CurrentZoom ? 0.05f : -0.05f);
  // The view shifts by half of (ScreenTilesX / old - ScreenTilesX) on each axis before the zoom
  // changes, so the zoom stays centred.
  SetView(ViewX + (ScreenTilesX / old - ScreenTilesX) / 2.0f,
          ViewY + (ScreenTilesY / old - ScreenTilesY) / 2.0f);
  SetZoom(z);
  BackgroundDirty = true;
  return true;
}

void ScrollByDrag() {
  if (!Dragging || (MouseX == DragStartX && MouseY == DragStartY)) return;
  SetView(ViewXf - (MouseX - DragStartX) / CurrentZoom, ViewYf - (MouseY - DragStartY) / CurrentZoom);
  // The drag start follows the pointer, so each call scrolls only by the motion since the last
  // call, divided by the zoom.
  DragStartX = MouseX;
  DragStartY = MouseY;
}

// --- Reset -----------------------------------------------------------------------------------

void ResetInputState() {
  CurrentZoom = TargetZoom = 1.0f;
  // The step is reset to 1 here, unlike the 40 of a mouse step.
  ZoomStep = 1;
  ClickCellX = ClickCellY = -1;
  TargetCellX = TargetCellY = -1;
  HoverCellX = HoverCellY = -1;
  HoverChanged = MoveGrabbed = HoverFreeze = false;
  MovingAnimal = MovingZooObject = -1;
  SelectedAnimal = nullptr;
  SelectedGuest = nullptr;
  SelectedKeeper = nullptr;
  PlaceAnimalNum = PlaceObjectNum = FenceNum = -1;
  BuyAnimalName.clear();
  SickWarningTime = StarvingWarningTime = 0;
  ResetMissionCounters();
  SoilTypeName.clear();
  CageBuilding = WaterMode = BulldozeObjects = BulldozeCages = false;
  NextGuestSpawn = static_cast<TDateTime>(Random(15));
  GameInProgress = false;
  std::error_code ec;
  // With an empty UserDir, or when the filesystem query fails (ec holds the error, nothing is
  // thrown), no autosave counts as present.
  AutosaveExists = !UserDir.empty() && std::filesystem::exists(UserDir + "save01.dat", ec);
  MapButtonDown = GuiCaptured = MouseDownBusy = false;
  HudMode = 0;
  // The map displays' switches are released and the log starts at its top.
  for (TGUIeButton* b : {Hud.AnimalBubblesButton, Hud.VisitorBubblesButton, Hud.CollectedPointsButton,
                         Hud.VendorVisibilityButton, Hud.DecorationsVisibilityButton, Hud.CageVisibilityButton})
    if (b) b->Down = false;
  ShowAnimalBubbles(false);
  WaterViewOn = false;
  MapTintMode = 0;
  if (TGUIpInfoBox* box = MainInfoBox()) box->firstItem = 0;
  MainMenuButtonsDown();
}

// --- Mouse -------------------------------------------------------------------------------------------

void MapMouseMove(int x, int y, plat::TShiftState shift) {
  // The previous position is read before it is overwritten, because a touch drag starts from where
  // the finger was.
  const int prevX = gPrevMouseX, prevY = gPrevMouseY;
  MouseX = x;
  MouseY = y;
  gPrevMouseX = x;
  gPrevMouseY = y;
  // The position is still tracked over the main menu or without a map, but nothing else happens
  // then.
  if (MenuOpen() || ZooMap.empty()) return;
  const TCell c = CellUnderMouse(false);

  const bool movingItem = MovingAnimal >= 0 || MovingZooObject >= 0;
  // A touch move turns into a drag unless a tool is active. While an item is being moved, the move
  // drags the view only until the item has been grabbed.
  if ((shift & plat::ssTouch) && (!ToolActive() || (movingItem && !MoveGrabbed)) && !Dragging) {
    Dragging = true;
    DragStartX = prevX;
    DragStartY = prevY;
  }
  if (!Dragging && !HoverFreeze) {
    GhostX = CellCentreX(c.x, c.y, TileCentreWorldX(c.x, c.y));
    GhostY = CellCentreY(c.x, c.y, TileCentreWorldY(c.x, c.y));
  }
  HoverFreeze = false;

  if (c.x != HoverCellX || c.y != HoverCellY) {
    HoverCellX = c.x;
    HoverCellY = c.y;
    HoverChanged = true;
    // The marker blink restarts on a new cell only while an object is being placed or moved, and
    // only if a blink is already running.
    if (MarkerBlinkStart != 0 && (PlaceObjectNum >= 0 || MovingZooObject >= 0)) {
      MarkerBlinkStart = RealTimeNow();
      MarkerAlpha = 200;
    }
  }

  TZooObject* hover = nullptr;
  // The cell's main object wins, and altZooObject is the fallback.
  if (TMap* cell = MapCell(c.x, c.y)) hover = cell->ZooObject ? cell->ZooObject : cell->altZooObject;
  SetHoverZooObject(hover);

  // Pathways are painted one cell at a time while the button is held.
  if (MapButtonDown && PlaceObjectNum >= 0 && !WaterMode && IsPathwayDef(PlaceObjectNum) &&
      (c.x != ClickCellX || c.y != ClickCellY))
    MapMouseDown(x, y, plat::mbLeft, shift & ~plat::ssTouch);
}

namespace {

// The animal standing on the cell becomes the selected one; its call sounds.
void SelectAnimal(const TCell& c) {
  TAnimal* animal = AnimalOnCell(c.x, c.y);
  // Clicking the animal that is already selected, or empty ground with none selected, changes
  // nothing and plays no sound.
  if (animal == SelectedAnimal) return;
  SelectedAnimal = animal;
  if (animal) PlaySound(animal->CallSound(), 1);  // the slot of the animals' calls
}

// With no animal selected, the keeper at work on the cell becomes the selected
// one; its click sounds.
void SelectKeeper(const TCell& c) {
  // A selected animal blocks keeper selection, so a click on both picks the animal.
  TKeeper* keeper = SelectedAnimal ? nullptr : KeeperAt(c.x, c.y);
  if (keeper == SelectedKeeper) return;
  SelectedKeeper = keeper;
  const TPeopleData* type = keeper ? keeper->Type() : nullptr;
  if (!type) return;
  const std::string& sound = keeper->Female() ? type->clickSoundFemale : type->clickSoundMale;
  // Empty click sound names are skipped.
  if (!sound.empty()) PlaySound("DATA/sound/" + sound, 2);
}

// With no animal or keeper picked, the guest nearest the pointer (within 20
// world pixels) becomes the selected guest.
void SelectGuest() {
  // The pointer is turned into world coordinates: mouse x 200 at zoom 0.5 with ViewX 100 gives
  // 500.
  SelectedGuest = (SelectedAnimal || SelectedKeeper) ? nullptr : GuestNear(static_cast<float>(MouseX) / CurrentZoom + static_cast<float>(ViewX),
                            static_cast<float>(MouseY) / CurrentZoom + static_cast<float>(ViewY));
}

void SelectCageAndObject(const TCell& c) {
  // Cage.
  TCage* cage = nullptr;
  if (!SelectedAnimal && !SelectedKeeper && CageList) {
    if (TMap* cell = MapCell(c.x, c.y)) {
      const int id = cell->properties.cageID;
      if (id >= 0) cage = CageList->Find(id);
    }
  }
  // Clicking an animal or a keeper clears the cage selection.
  if (SelectedAnimal || SelectedKeeper)
    SelectedCage = nullptr;
  else if (cage != SelectedCage)
    SelectedCage = cage;
  // Zoo object: the open display closes; a clicked object opens its own.
  CloseObjectDisplay();
  // The display closes on every plain map click, then opens again if the same object is clicked.
  SelectedZooObject = nullptr;
  TZooObject* o = HoverZooObject;
  if (o && !o->IsDead()) {
    const TZooObjectData* def = o->Def();
    // Pathways, water and forest are never selected as objects.
    if (def && def->Category != "Pathways" && def->Category != "Water" &&
        o->properties.ZooObjectNum != ForestNum) {
      SelectedZooObject = o;
      OpenObjectDisplay(o);
      if (!def->clickSound.empty()) PlaySound("DATA/sound/" + def->clickSound, 0);
    }
  }
}

// The buy panel's item again, so the tool stays chosen after a cage or water.
void ReapplyBuyItem() {
  if (TGUIpBuy* panel = BuyPanelObject()) panel->BuyItem();
}

// A refusal about an animal: the danger sign for a dangerous neighbour, the
// message box for the money, the refusal (when refusals are shown) for the cell.
void ShowAnimalRefusal(const TActionResult& plan) {
  if (plan.message.empty()) return;
  if (plan.code == kRefusedDangerous)
    ShowMessage(plan.message, 2);
  else if (plan.code == kRefusedMoney)
    ShowMessage(plan.message);
  else
    ShowRefusal(plan.message);
}

// A picture of the GUI or of a content archive ("gui.asvf..." lives in one).
plat::TImage* AnyImage(const std::string& name) {
  plat::TImage* img = GuiFindImage(name);
  // GUI images are searched first, then the content archives when they are loaded.
  if (!img && ContentImages) img = ContentImages->Find(name);
  return img;
}

// A species chosen in the buy panel, clicked on a cell: the cell test, then
// the sex choice (whose answer opens the confirmation).
void PlaceAnimalAt(const TCell& c, plat::TShiftState shift) {
  const TActionResult plan = PlanBuyAnimal(PlaceAnimalNum, c.x, c.y);
  if (!plan.Done()) {
    ShowAnimalRefusal(plan);
    return;
  }
  // When a message box is already open or there is no GUI, no choice is offered and the target
  // cell is not set.
  if (MessageBoxWindow || !Gui) return;
  TargetCellX = c.x;
  TargetCellY = c.y;
  // Kept for the later confirmation, which is moved up and gets the touch keyboard when the buyer
  // used a finger or a pen.
  gBuyByTouch = (shift & (plat::ssTouch | plat::ssPen)) != 0;
  auto* box = new TGUIeMessageBox(3, -1, nullptr, 0, AnyImage("gui_64x64"), AnyImage("gui.asvfbuttons_sex_64x32"),
                                  0, 4, TR("[GUI header message]"), TR("[MESSAGE choose animal sex]"),
                                  AnyImage("gui.asvfbtn_close_32x32"), 0);
  // Yes gives sex 1, No gives sex 2, and the close button cancels the purchase.
  box->YesButtonClick = [](TGUIObject*, int, int, TMouseButton, TShiftState) { ShowConfirmBuyAnimal(1); };
  box->NoButtonClick = [](TGUIObject*, int, int, TMouseButton, TShiftState) { ShowConfirmBuyAnimal(2); };
  box->CloseButtonClick = [](TGUIObject*, int, int, TMouseButton, TShiftState) { ConfirmBuyNo(); };
  Gui->Add(box);
  // MessageBoxWindow marks the sex box as open until ShowConfirmBuyAnimal closes it.
  MessageBoxWindow = box;
  box->SetAppearSound(1);
}

void PlaceObjectAt(const TCell& c) {
  const TZooObjectData* def = DefAt(PlaceObjectNum);
  if (!def) return;
  const bool pathway = def->Category == "Pathways";
  // The values are captured now, so the purchase places what was planned even if the tool or the
  // rotation changes before the answer.
  const int num = PlaceObjectNum, rotation = PlaceRotation;
  const TActionResult plan = PlanZooObject(num, c.x, c.y);
  auto buy = [num, cx = c.x, cy = c.y, rotation] { FinishAction(PlaceZooObject(num, cx, cy, rotation)); };
  if (plan.Done()) {
    // Pathways are bought at once, without a question, which lets a held button paint them cell by
    // cell.
    if (pathway) {
      buy();
      return;
    }
    std::string msg = TR(def->Category == "Food" ? "[GUI CONFIRM food buy]" : "[GUI CONFIRM zoo object buy]");
    if (def->Category == "Habitat") {
      const TMap* cell = MapCell(c.x, c.y);
      // A plant on a cell of another continent can still be bought; the message only adds a
      // warning.
      if (cell && cell->properties.SoilType() != def->Continent)
        msg += " <br> " + TR("[MESSAGE wrong continent for plant]");
    }
    TConfirmRow rows[3];
    const std::string name = "[" + def->Name + "]";
    // Habitat, food, shelter and morale items show a name and a price; other objects add their
    // type in the third row.
    if (def->Category == "Habitat" || def->Category == "Food" || def->Category == "Shelter" ||
        def->Category == "Morale") {
      rows[0] = {11, name, "[HINT BUY GUI habitat name]"};
      rows[1] = {12, Price(def->Price), "[HINT BUY GUI habitat price]"};
    } else {
      rows[0] = {6, name, "[HINT BUY GUI habitat name]"};
      rows[1] = {8, Price(def->Price), "[HINT BUY GUI zoo object price]"};
      rows[2] = {7, ObjectTypeKey(def->ObjectType), "[HINT BUY GUI zoo object type]"};
    }
    AskConfirmation(c.x, c.y, msg, rows, false, buy);
    return;
  }
  if (pathway || plan.message.empty()) return;  // pathways never explain themselves
  if (plan.code == kRefusedMoney)
    ShowMessage(plan.message);
  else
    ShowRefusal(plan.message);
}

}  // namespace

void MapMouseDown(int x, int y, plat::TMouseButton button, plat::TShiftState shift) {
  if (MouseDownBusy) return;
  MouseX = x;
  MouseY = y;
  MouseDownBusy = true;
  // The GUI sees the press first; if it takes the press, the map tools ignore it.
  const bool guiTook = Gui && Gui->MouseDown(x, y, button, shift);
  const bool menu = MenuOpen();
  if (guiTook || menu) {
    GuiCaptured = true;
  } else if (!ZooMap.empty()) {
    if (PlainLeft(button, shift)) MapButtonDown = true;
    const TCell c = CellUnderMouse(true);
    // On touch, a move starts only by pressing the item's own cell; for an animal that is its
    // destination cell.
    if ((shift & plat::ssTouch) && MovingZooObject >= 0) {
      if (const TZooObject* o = MovingObject(); o && o->properties.mapX == c.x && o->properties.mapY == c.y)
        MoveGrabbed = true;
    }
    if ((shift & plat::ssTouch) && MovingAnimal >= 0) {
      if (const TAnimal* a = MovingAnimalObject();
          a && a->properties.DestMapX == c.x && a->properties.DestMapY == c.y)
        MoveGrabbed = true;
    }
    // Selecting and placing are skipped while something is being moved.
    if (MovingAnimal < 0 && MovingZooObject < 0) {
      TargetCellX = TargetCellY = -1;
      if (PlainLeft(button, shift)) {
        // The old selections are kept so that any change made by this click can be detected.
        const TAnimal* animal = SelectedAnimal;
        const TGuest* guest = SelectedGuest;
        const TCage* cage = SelectedCage;
        SelectAnimal(c);
        SelectKeeper(c);
        SelectGuest();
        SelectCageAndObject(c);
        // A new selection shows in the status panel (not while a tool of the buy panel is in use).
        if ((animal != SelectedAnimal || guest != SelectedGuest || cage != SelectedCage) && !ToolActive() &&
            !WaterMode && !BulldozeObjects && !BulldozeCages)
          ShowSelectionStatus();
        // Placing runs after selecting, so a single click can both select and place; in water mode
        // no object is placed.
        if (PlaceObjectNum >= 0 && !WaterMode) PlaceObjectAt(c);
        if (PlaceAnimalNum >= 0) PlaceAnimalAt(c, shift);
      }
    }
  }
  // Dragging: right or middle press, or left with Ctrl / Command.
  if (!menu && (button == plat::mbRight || button == plat::mbMiddle ||
                (button == plat::mbLeft && (shift & (plat::ssCtrl | plat::ssCommand))))) {
    Dragging = true;
    DragStartX = MouseX;
    DragStartY = MouseY;
  } else {
    Dragging = false;
  }
  // Only a press the GUI took stays captured; a press over the menu that the GUI refused ends here
  // uncaptured.
  if (!guiTook) GuiCaptured = false;
  MouseDownBusy = false;
}

namespace {

void CageRelease(const TCell& c, const TCellRect& area, plat::TShiftState shift) {
  // The tool is copied so the callback builds the cage that was planned.
  const std::string soil = SoilTypeName;
  const int fence = FenceNum;
  const TCagePlan plan = PlanCage(area, soil, fence);
  BuildCageID = plan.cageID;
  CageBuilding = false;
  if (!plan.check.Done()) {
    if (plan.check.code == kRefusedMoney || plan.check.code == kRefusedFence)
      ShowMessage(plan.check.message);
    else if (!plan.check.message.empty())
      ShowRefusal(plan.check.message);
    return;
  }
  std::string msg;
  std::string name;
  if (plan.isNew) {
    // CageBuilding stays set during a new cage's question and is cleared by either answer, or
    // below when no question is shown.
    CageBuilding = true;
    name = SuggestedCageName();
    msg = TR("[GUI CONFIRM cage build]");
    // Free play skips the warning about species that have not been researched.
    if (!GameState.freePlay && !UnlockedSpeciesFits(soil, fence))
      msg += " <br> " + TR("[MESSAGE dont have researched animal]");
  } else {
    const TCage* cage = CageList ? CageList->Find(plan.cageID) : nullptr;
    name = cage ? cage->Name() : std::string();
    msg = TR("[GUI CONFIRM cage enlarge]");
  }
  TConfirmRow rows[3] = {{36, name, "[HINT GUI cage name]"},
                         {37, "[CONTINENT " + soil + "]", "[CAGE continent]"},
                         {1, Price(plan.price), "[CAGE price]"}};
  const bool isNew = plan.isNew;
  const bool asked = AskConfirmation(
      c.x, c.y, msg, rows, isNew,
      [area, soil, fence, isNew] {
        // Only a new cage takes the typed name; enlarging an existing cage passes an empty one.
        const std::string typed = isNew ? ConfirmationInput() : std::string();
        CageBuilding = false;
        BuildCageID = -1;
        FinishAction(BuildCage(area, soil, fence, typed));
      },
      [] {
        CageBuilding = false;
        ConfirmBuyNo();
      });
  if (!asked) {
    CageBuilding = false;
  } else if (isNew && (shift & (plat::ssTouch | plat::ssPen)) && ConfirmWindow) {
    // For a new cage placed by finger or pen, the window is raised to y 150 at most before the
    // touch keyboard opens.
    if (ConfirmWindow->Y() > 150) ConfirmWindow->SetY(150);
    ShowTouchKeyboard(true);
  }
}

void WaterRelease(const TCell& c, const TCellRect& area) {
  const TWaterPlan plan = PlanWater(area);
  BuildCageID = plan.cageID;
  if (!plan.check.Done()) {
    // Every water refusal that has text goes to the message box.
    if (!plan.check.message.empty()) ShowMessage(plan.check.message);
    return;
  }
  const TZooObjectData* water = DefAt(WaterNum);
  TConfirmRow rows[3] = {{11, "[" + (water ? water->Name : std::string()) + "]", "[HINT BUY GUI habitat name]"},
                         {12, Price(plan.price), "[HINT BUY GUI habitat price]"},
                         {}};
  AskConfirmation(c.x, c.y, TR("[GUI CONFIRM zoo object buy]"), rows, false,
                  [area] { FinishAction(FormWater(area)); });
}

}  // namespace

void MapMouseUp(int x, int y, plat::TMouseButton button, plat::TShiftState shift) {
  MouseX = x;
  MouseY = y;
  // A press captured by the GUI is released to the GUI, never to the map tools.
  if (GuiCaptured) {
    if (Gui) Gui->MouseUp(x, y, button, shift);
    MainMenuButtonsDown();
    GuiCaptured = false;
  } else if (MapButtonDown && PlainLeft(button, shift) && !ZooMap.empty()) {
    const TCell c = CellUnderMouse(false);
    // With no click cell recorded, the area is the release cell alone. Otherwise the corners are
    // ordered: a click at (5,8) released at (2,3) gives (2,3)-(5,8).
    const int cx0 = ClickCellX < 0 ? c.x : ClickCellX, cy0 = ClickCellY < 0 ? c.y : ClickCellY;
    const TCellRect area{std::min(cx0, c.x), std::min(cy0, c.y), std::max(cx0, c.x), std::max(cy0, c.y)};
    const bool touch = (shift & plat::ssTouch) != 0;

    // On touch, the item must have been grabbed at the press; a mouse needs no grab.
    if (MovingZooObject >= 0 && (!touch || MoveGrabbed)) {
      if (const TZooObject* o = MovingObject()) {
        const uint8_t code = CanPlaceZooObject(c.x, c.y, o->properties.ZooObjectNum);
        // A nonzero code picks the refusal key: code 3 gives "[MESSAGE zoo object put 3]".
        if (code == 0)
          AskConfirmation(
              c.x, c.y, TR("[GUI CONFIRM zoo object move]"), nullptr, false,
              [cx = c.x, cy = c.y] { FinishAction(MoveZooObject(cx, cy)); },
              [] {
                // Refusing cancels the move and still calls FinishAction with an empty result,
                // which clears the target and the dialog.
                CancelZooObjectMove();
                FinishAction({});
              });
        else
          ShowRefusal("[MESSAGE zoo object put " + std::to_string(code) + "]");
      }
    }
    if (MovingAnimal >= 0 && (!touch || MoveGrabbed)) {
      const TActionResult plan = PlanMoveAnimal(c.x, c.y);
      if (plan.Done())
        AskConfirmation(
            c.x, c.y, TR("[GUI CONFIRM animal move]"), nullptr, false,
            [cx = c.x, cy = c.y] { FinishAction(MoveAnimal(cx, cy)); },
            [] {
              CancelAnimalMove();
              FinishAction({});
            });
      else
        ShowAnimalRefusal(plan);
    }
    // The cage tool needs both a soil and a fence. After either area tool, ReapplyBuyItem selects
    // the buy item again.
    if (!WaterMode && !SoilTypeName.empty() && FenceNum >= 0) {
      CageRelease(c, area, shift);
      ReapplyBuyItem();
    } else if (WaterMode) {
      WaterRelease(c, area);
      ReapplyBuyItem();
    }
    if (BulldozeObjects) {
      const TActionResult plan = PlanBulldozeZooObjects(area);
      if (plan.Done())
        AskConfirmation(c.x, c.y, TR("[GUI CONFIRM buldozer object]"), nullptr, false,
                        [area] { FinishAction(BulldozeZooObjects(area)); });
      else if (!plan.message.empty())
        ShowRefusal(plan.message);
    }
    if (BulldozeCages) {
      const TActionResult plan = PlanBulldozeCage(area);
      if (plan.Done())
        AskConfirmation(c.x, c.y, TR("[GUI CONFIRM buldozer cage]"), nullptr, false,
                        [area] { FinishAction(BulldozeCage(area)); });
      else if (!plan.message.empty())
        ShowRefusal(plan.message);
    }
  }
  // A drag that ends freezes the ghost for the next move.
  if (Dragging) HoverFreeze = true;
  MoveGrabbed = Dragging = MapButtonDown = false;
}

void MapWheel(int delta, plat::TShiftState shift) {
  // A zero delta, or an event that has already zoomed, does nothing. The step takes the wheel's
  // size, but a zoom without the touch flag resets it to 40.
  if (EventHandled || delta == 0) return;
  ZoomStep = std::abs(delta);
  if (delta < 0)
    ZoomOut(shift);
  else
    ZoomIn(shift);
  EventHandled = true;
}

void MapPinch(float distance, bool begin) {
  // A begin event only records the distance. Later events zoom by the change: going from 200 to
  // 230 gives a step of 30, that is 0.03 of zoom.
  const int d = RoundHalfEven(distance);
  if (begin) {
    LastPinchDistance = d;
    return;
  }
  const int delta = d - LastPinchDistance;
  if (delta != 0) {
    ZoomStep = std::abs(delta);
    if (delta < 0)
      ZoomOut(plat::ssTouch);
    else
      ZoomIn(plat::ssTouch);
  }
  EventHandled = true;
  LastPinchDistance = d;
}

// --- Buying an animal -----------------------------------------------------------------------------

void ShowConfirmBuyAnimal(int sex) {
  // The sex box closes first; an open confirmation, or a species or cell that is no longer valid,
  // ends the purchase here.
  CloseMessageBox();
  if (ConfirmWindow) return;
  const int num = PlaceAnimalNum;
  const int cx = TargetCellX, cy = TargetCellY;
  if (num < 0 || num >= static_cast<int>(AnimalDefs.size()) || cx < 0 || cy < 0) return;
  const TAnimalData& species = AnimalDefs[static_cast<size_t>(num)];
  // Any value other than 2 counts as 1.
  BuyAnimalSex = sex == 2 ? 2 : 1;
  const bool female = BuyAnimalSex == 2;
  // The translator's forename for the chosen sex is offered, cut to the input limit.
  BuyAnimalName = FixedText(Translator.GetForename(female), kInputMaxChars);
  const TConfirmRow rows[3] = {{female ? 51 : 15, BuyAnimalName, "[ANIMAL name]"},
                               {0, "[" + species.speciesName + (female ? " F]" : " M]"), "[ANIMAL species]"},
                               {1, Price(species.Price), "[HINT BUY GUI animal price]"}};
  // The sex is copied so that the callback buys the sex that was shown.
  const int chosenSex = BuyAnimalSex;
  const bool asked = AskConfirmation(cx, cy, TR("[GUI CONFIRM animal buy]"), rows, true, [num, cx, cy, chosenSex] {
    // ConfirmationInput gives the name as the player left it in the window.
    FinishAction(BuyAnimal(num, cx, cy, chosenSex, ConfirmationInput()));
  });
  if (asked && gBuyByTouch && GuiConfirmWindows() && ConfirmWindow) {
    if (ConfirmWindow->Y() > 150) ConfirmWindow->SetY(150);
    ShowTouchKeyboard(true);
  }
}

// --- Keys ------------------------------------------------------------------------------------------

void MapKeyDown(uint16_t key, plat::TShiftState shift) {
  // F12: the frame goes to the pictures folder.
  if (key == plat::keys::F1 + 11) RequestScreenshot();
  // Escape answers an open question with "no"; otherwise the panels close.
  // Over the main menu it goes back to the game.
  if (key == plat::keys::Escape) {
    if (MainMenuOpen())
      EscapeMainMenu();
    else
      EscapePressed();
  }
  // The GUI still receives Escape and F12 after they are handled here.
  if (Gui) Gui->KeyDown(key, shift);
}

bool IsFullScreenKey(const plat::TEvent& e) {
  if (e.type != plat::TEventType::KeyDown || (e.shift & (plat::ssCtrl | plat::ssCommand))) return false;
  // The full-screen keys are F11 without Alt, or Alt+Enter; a press with Ctrl or Command never
  // counts.
  if (e.key == plat::keys::F1 + 10) return (e.shift & plat::ssAlt) == 0;
  return e.key == plat::keys::Return && (e.shift & plat::ssAlt) != 0;
}

void MapKeyUp(uint16_t key, plat::TShiftState shift) {
  if (Gui) Gui->KeyUp(key, shift);
}

void MapTextInput(const std::string& text) {
  if (!Gui) return;
  Gui->KeyDown(0, 0);
  Gui->TextInput(text);
}

void DispatchInput(const plat::TEvent& e) {
  using plat::TEventType;
  switch (e.type) {
    case TEventType::MouseMove:
      if (Gui) Gui->MouseMove(e.x, e.y);
      MapMouseMove(e.x, e.y, e.shift);
      break;
    case TEventType::MouseDown:
      // A finger on a chosen object places it when it is lifted.
      if ((e.shift & plat::ssTouch) && PlaceObjectNum >= 0 && !WaterMode && !IsPathwayDef(PlaceObjectNum)) {
        gTouchPressPending = true;
        MouseX = e.x;
        // The position is kept while the press waits for the finger to lift.
        MouseY = e.y;
        break;
      }
      gTouchPressPending = false;
      MapMouseDown(e.x, e.y, e.button, e.shift);
      break;
    case TEventType::MouseUp:
      if (gTouchPressPending && (e.shift & plat::ssTouch)) {
        gTouchPressPending = false;
        // The held press is replayed at the lift position, and the release follows it.
        MapMouseDown(e.x, e.y, e.button, e.shift);
      }
      MapMouseUp(e.x, e.y, e.button, e.shift);
      break;
    case TEventType::MouseWheel:
      // The flag is cleared for each event, so every wheel or pinch event can zoom once.
      EventHandled = false;
      MapWheel(e.wheelDelta, e.shift);
      break;
    case TEventType::Pinch:
      EventHandled = false;
      MapPinch(e.pinchDistance, e.pinchBegin);
      break;
    case TEventType::KeyDown:
      MapKeyDown(e.key, e.shift);
      break;
    case TEventType::KeyUp:
      MapKeyUp(e.key, e.shift);
      break;
    case TEventType::TextInput:
      MapTextInput(e.text);
      break;
    default:
      break;
  }
}
