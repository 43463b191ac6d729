#include "shell/input.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/random.h"
#include "core/rounding.h"
#include "core/sprite_base.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "platform/device.h"
#include "platform/sprites.h"
#include "shell/main_hooks.h"
#include "shell/render.h"
#include "sim/cage.h"
#include "sim/zoo_object.h"
#include "world/cage_construction.h"
#include "world/placement.h"

bool MapButtonDown = false;
bool GuiCaptured = false;
bool MouseDownBusy = false;
int GhostX = 0, GhostY = 0;
bool HoverFreeze = false;
int LastPinchDistance = 0;
bool EventHandled = false;
TInputHooks InputHooks;

namespace {

int gPrevMouseX = 0, gPrevMouseY = 0;
bool gTouchPressPending = false;

constexpr const char* kObjectTypeNames[] = {
    "none",           "soil",           "fence",  "see",     "food",        "water",
    "trash",          "gift",           "toilet", "shelter", "guest spawn", "research building",
    "visitor center", "resource center"};

std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

bool MenuOpen() {
  if (InputHooks.mainMenuOpen) return InputHooks.mainMenuOpen();
  return MainHooks.mainMenuOpen && MainHooks.mainMenuOpen();
}

const TZooObjectData* DefAt(int num) {
  if (num < 0 || num >= static_cast<int>(ZooObjectDefs.size())) return nullptr;
  return &ZooObjectDefs[static_cast<size_t>(num)];
}

bool IsPathwayDef(int num) {
  const TZooObjectData* d = DefAt(num);
  return d && d->Category == "Pathways";
}

TCell CellUnderMouse(bool remember) {
  TCell c =
      ScreenToCellClamped(RoundHalfEven(MouseX / CurrentZoom), RoundHalfEven(MouseY / CurrentZoom), remember);
  return c;
}

TMap* MapCell(int x, int y) {
  if (!IsMapCell(x, y)) return nullptr;
  return &ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

bool PlainLeft(plat::TMouseButton button, plat::TShiftState shift) {
  return button == plat::mbLeft && (shift & (plat::ssCtrl | plat::ssCommand)) == 0;
}

bool ToolActive() {
  return PlaceObjectNum >= 0 || PlaceAnimalNum >= 0 || !SoilTypeName.empty() || MovingAnimal >= 0 ||
         MovingZooObject >= 0;
}

std::string Price(int64_t p) {
  return std::to_string(p);
}

TZooObject* MovingObject() {
  if (MovingZooObject < 0 || !ZooObjectList) return nullptr;
  return ZooObjectList->GetItem(MovingZooObject);
}

}  // namespace

// --- View and zoom ---------------------------------------------------------------------

void SetView(float x, float y) {
  ViewXf = x;
  ViewYf = y;
  const int nx = 4 * (RoundHalfEven(x) / 4), ny = 4 * (RoundHalfEven(y) / 4);
  if (nx == ViewX && ny == ViewY) return;
  ViewX = nx;
  ViewY = ny;
  for (plat::TSpriteEngine* e : {SpriteEngine, GroundEngine})
    if (e) {
      e->WorldX = static_cast<float>(ViewX);
      e->WorldY = static_cast<float>(ViewY);
    }
  BackgroundDirty = true;
}

void SetZoom(float z) {
  CurrentZoom = z;
  if (MainDevice && MainDevice->RenderTargetCount() > 0) CreateRenderTargets(*MainDevice);
  if (InputHooks.zoomChanged) InputHooks.zoomChanged(z);
  BackgroundDirty = true;
}

void ZoomIn(plat::TShiftState shift) {
  if ((shift & plat::ssTouch) == 0) ZoomStep = 40;
  const float t = CurrentZoom + ZoomStep / 1000.0f;
  TargetZoom = t < 1.0f ? t : 1.0f;
  BackgroundDirty = true;
}

void ZoomOut(plat::TShiftState shift) {
  if ((shift & plat::ssTouch) == 0) ZoomStep = 40;
  const float t = CurrentZoom - ZoomStep / 1000.0f;
  TargetZoom = t > 0.5f ? t : 0.5f;
  BackgroundDirty = true;
}

bool ApproachZoom() {
  if (CurrentZoom == TargetZoom) return false;
  const float old = CurrentZoom;
  float z;
  if (std::fabs(TargetZoom - CurrentZoom) < 0.05f)
    z = TargetZoom;
  else
    z = CurrentZoom + (TargetZoom > CurrentZoom ? 0.05f : -0.05f);
  SetView(ViewX + (ScreenTilesX / old - ScreenTilesX) / 2.0f,
          ViewY + (ScreenTilesY / old - ScreenTilesY) / 2.0f);
  SetZoom(z);
  BackgroundDirty = true;
  return true;
}

void ScrollByDrag() {
  if (!Dragging || (MouseX == DragStartX && MouseY == DragStartY)) return;
  SetView(ViewXf - (MouseX - DragStartX) / CurrentZoom, ViewYf - (MouseY - DragStartY) / CurrentZoom);
  DragStartX = MouseX;
  DragStartY = MouseY;
}

// --- Reset -----------------------------------------------------------------------------------

void ResetInputState() {
  CurrentZoom = TargetZoom = 1.0f;
  ZoomStep = 1;
  ClickCellX = ClickCellY = -1;
  TargetCellX = TargetCellY = -1;
  HoverCellX = HoverCellY = -1;
  HoverChanged = MoveGrabbed = HoverFreeze = false;
  MovingAnimal = MovingZooObject = -1;
  SelectedAnimal = nullptr;
  SelectedGuest = nullptr;
  PlaceAnimalNum = PlaceObjectNum = FenceNum = -1;
  SoilTypeName.clear();
  CageBuilding = WaterMode = BulldozeObjects = BulldozeCages = false;
  NextGuestSpawn = static_cast<TDateTime>(Random(15));
  GameInProgress = false;
  std::error_code ec;
  AutosaveExists = !UserDir.empty() && std::filesystem::exists(UserDir + "save01.dat", ec);
  MapButtonDown = GuiCaptured = MouseDownBusy = false;
  if (InputHooks.resetOthers) InputHooks.resetOthers();
}

// --- Messages and confirmations ----------------------------------------------------------------

void CloseMessageBox() {
  if (MessageBoxWindow && Gui && Gui->Contains(MessageBoxWindow)) Gui->Remove(MessageBoxWindow);
  MessageBoxWindow = nullptr;
}

void CloseConfirmation() {
  if (ConfirmWindow && Gui && Gui->Contains(ConfirmWindow)) Gui->Remove(ConfirmWindow);
  ConfirmWindow = nullptr;
}

void ShowMessage(const std::string& key, int iconPattern) {
  if (MessageBoxWindow || !Gui) return;
  auto* box = new TGUIeMessageBox(3, -1, nullptr, iconPattern, GuiFindImage("gui_64x64"),
                                  GuiFindImage("btn_64x32"), 0, -1, TR("[GUI header message]"), TR(key));
  box->YesButtonClick = [](TGUIObject*, int, int, TMouseButton, TShiftState) { CloseMessageBox(); };
  Gui->Add(box);
  MessageBoxWindow = box;
  box->SetAppearSound(1);
}

void ShowRefusal(const std::string& key) {
  if (GuiConfirmWindows()) ShowMessage(key);
}

void ConfirmBuyNo() {
  if (InputHooks.confirmNo) {
    InputHooks.confirmNo();
    return;
  }
  TargetCellX = TargetCellY = -1;
  if (CageBuilding) {
    CageBuilding = false;
    if (CageList && CageList->Count() > 0) CageList->Remove(CageList->Count() - 1);
  }
  CloseMessageBox();
  CloseConfirmation();
  ShowTouchKeyboard(false);
}

bool AskConfirmation(int cx, int cy, const std::string& message, const TConfirmRow rows[3], bool inputLine,
                     std::function<void()> onYes, std::function<void()> onNo) {
  if (ConfirmWindow || !Gui) return false;
  TargetCellX = cx;
  TargetCellY = cy;
  const TConfirmRow none[3];
  if (!rows) rows = none;
  auto* dlg = new TGUIpConfirmBuy(7, -1, nullptr, 0, GuiFindImage("gui_64x64"), GuiFindImage("btn_64x32"), 0,
                                  4, TR("[GUI header confirmation]"), message, rows[0].icon, rows[1].icon,
                                  rows[2].icon, TR(rows[0].text), TR(rows[1].text), TR(rows[2].text),
                                  TR(rows[0].hint), TR(rows[1].hint), TR(rows[2].hint), inputLine);
  Gui->Add(dlg);
  ConfirmWindow = dlg;
  if (GuiConfirmWindows()) {
    auto no = onNo ? onNo : std::function<void()>(ConfirmBuyNo);
    dlg->NoButtonClick = [no](TGUIObject*, int, int, TMouseButton, TShiftState) { no(); };
    dlg->SetAppearSound(1);
  }
  dlg->SetYesButtonClick([onYes, dlg](TGUIObject*, int, int, TMouseButton, TShiftState) {
    onYes();
    // The action closes the dialog itself; one that does not is closed here.
    if (ConfirmWindow == dlg) CloseConfirmation();
  });
  return true;
}

// --- Mouse -------------------------------------------------------------------------------------------

void MapMouseMove(int x, int y, plat::TShiftState shift) {
  const int prevX = gPrevMouseX, prevY = gPrevMouseY;
  MouseX = x;
  MouseY = y;
  gPrevMouseX = x;
  gPrevMouseY = y;
  if (MenuOpen() || ZooMap.empty()) return;
  const TCell c = CellUnderMouse(false);

  const bool movingItem = MovingAnimal >= 0 || MovingZooObject >= 0;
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
    if (MarkerBlinkStart != 0 && (PlaceObjectNum >= 0 || MovingZooObject >= 0)) {
      MarkerBlinkStart = RealTimeNow();
      MarkerAlpha = 200;
    }
  }

  TZooObject* hover = nullptr;
  if (TMap* cell = MapCell(c.x, c.y)) hover = cell->ZooObject ? cell->ZooObject : cell->altZooObject;
  SetHoverZooObject(hover);

  // Pathways are painted one cell at a time while the button is held.
  if (MapButtonDown && PlaceObjectNum >= 0 && !WaterMode && IsPathwayDef(PlaceObjectNum) &&
      (c.x != ClickCellX || c.y != ClickCellY))
    MapMouseDown(x, y, plat::mbLeft, shift & ~plat::ssTouch);
}

namespace {

void SelectCageAndObject(const TCell& c) {
  // Cage.
  TCage* cage = nullptr;
  if (!SelectedAnimal && CageList) {
    if (TMap* cell = MapCell(c.x, c.y)) {
      const int id = cell->properties.cageID;
      if (id >= 0) cage = CageList->Find(id);
    }
  }
  if (SelectedAnimal) {
    SelectedCage = nullptr;
  } else if (cage != SelectedCage) {
    SelectedCage = cage;
    if (cage) {
      if (InputHooks.closeBuyPanelUnlessPinned) InputHooks.closeBuyPanelUnlessPinned();
      if (InputHooks.openStatusPage) InputHooks.openStatusPage(3);
    } else if (InputHooks.closeStatusPanel) {
      InputHooks.closeStatusPanel();
    }
  }
  // Zoo object.
  if (InputHooks.closeObjectDisplays) InputHooks.closeObjectDisplays();
  SelectedZooObject = nullptr;
  TZooObject* o = HoverZooObject;
  if (o && !o->IsDead()) {
    const TZooObjectData* def = o->Def();
    if (def && def->Category != "Pathways" && def->Category != "Water" &&
        o->properties.ZooObjectNum != ForestNum) {
      SelectedZooObject = o;
      if (InputHooks.openObjectDisplay) InputHooks.openObjectDisplay(o);
      if (InputHooks.playSound && !def->clickSound.empty())
        InputHooks.playSound("DATA/sound/" + def->clickSound);
    }
  }
}

void PlaceObjectAt(const TCell& c) {
  const TZooObjectData* def = DefAt(PlaceObjectNum);
  if (!def) return;
  const bool pathway = def->Category == "Pathways";
  uint8_t code = CanPlaceZooObject(c.x, c.y, PlaceObjectNum);
  if (code == 0 && CanAfford(def->Price)) {
    if (pathway) {
      TargetCellX = c.x;
      TargetCellY = c.y;
      ConfirmBuyObject();
      return;
    }
    std::string msg = TR(def->Category == "Food" ? "[GUI CONFIRM food buy]" : "[GUI CONFIRM zoo object buy]");
    if (def->Category == "Habitat") {
      const TMap* cell = MapCell(c.x, c.y);
      if (cell && cell->properties.SoilType() != def->Continent)
        msg += " <br> " + TR("[MESSAGE wrong continent for plant]");
    }
    TConfirmRow rows[3];
    const std::string name = "[" + def->Name + "]";
    if (def->Category == "Habitat" || def->Category == "Food" || def->Category == "Shelter" ||
        def->Category == "Morale") {
      rows[0] = {11, name, "[HINT BUY GUI habitat name]"};
      rows[1] = {12, Price(def->Price), "[HINT BUY GUI habitat price]"};
    } else {
      const int t = std::min<int>(def->ObjectType, 13);
      rows[0] = {6, name, "[HINT BUY GUI habitat name]"};
      rows[1] = {8, Price(def->Price), "[HINT BUY GUI zoo object price]"};
      rows[2] = {7, std::string("[ZOO OBJECT TYPE ") + kObjectTypeNames[t] + "]",
                 "[HINT BUY GUI zoo object type]"};
    }
    AskConfirmation(c.x, c.y, msg, rows, false, [] { ConfirmBuyObject(); });
    return;
  }
  if (pathway) return;  // pathways never explain themselves
  if (code == 0)
    ShowMessage("[MESSAGE not enought money to buy item]");
  else if (code != 255)
    ShowRefusal("[MESSAGE zoo object put " + std::to_string(code) + "]");
}

}  // namespace

void MapMouseDown(int x, int y, plat::TMouseButton button, plat::TShiftState shift) {
  if (MouseDownBusy) return;
  MouseX = x;
  MouseY = y;
  MouseDownBusy = true;
  const bool guiTook = Gui && Gui->MouseDown(x, y, button, shift);
  const bool menu = MenuOpen();
  if (guiTook || menu) {
    GuiCaptured = true;
  } else if (!ZooMap.empty()) {
    if (PlainLeft(button, shift)) MapButtonDown = true;
    const TCell c = CellUnderMouse(true);
    if ((shift & plat::ssTouch) && MovingZooObject >= 0) {
      if (const TZooObject* o = MovingObject(); o && o->properties.mapX == c.x && o->properties.mapY == c.y)
        MoveGrabbed = true;
    }
    if (MovingAnimal < 0 && MovingZooObject < 0) {
      TargetCellX = TargetCellY = -1;
      if (PlainLeft(button, shift)) {
        const float wx = MouseX / CurrentZoom + ViewX, wy = MouseY / CurrentZoom + ViewY;
        if (InputHooks.selectCreatures) InputHooks.selectCreatures(c.x, c.y, wx, wy);
        SelectCageAndObject(c);
        if (PlaceObjectNum >= 0 && !WaterMode) PlaceObjectAt(c);
        if (PlaceAnimalNum >= 0 && InputHooks.placeAnimal) InputHooks.placeAnimal(c.x, c.y);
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
  if (!guiTook) GuiCaptured = false;
  MouseDownBusy = false;
}

namespace {

void CageAndWaterRelease(const TCell& c, int x1, int y1, int x2, int y2, int rx1, int ry1, int rx2, int ry2,
                         plat::TShiftState shift) {
  const bool zooSoil = SoilTypeName == "zoo";
  BuildCageID = -1;
  for (int x = rx1; x <= rx2; ++x)
    for (int y = ry1; y <= ry2; ++y) {
      const bool corner = (x == rx1 || x == rx2) && (y == ry1 || y == ry2);
      if (corner) continue;
      const TMap* cell = MapCell(x, y);
      if (!cell) continue;
      if (!zooSoil) {
        const int id = cell->properties.cageID;
        if (id == -1) continue;
        if (BuildCageID == -1)
          BuildCageID = id;
        else if (BuildCageID != id)
          BuildCageID = -2;
      } else if (cell->properties.soilProp != kSoilOutside && BuildCageID != -2) {
        BuildCageID = 0;
      }
    }
  CageBuilding = false;
  if (BuildCageID == -1 && !WaterMode) {
    GameState.lastCageID += 1;
    BuildCageID = GameState.lastCageID;
  }
  uint8_t code = 255;
  if (!WaterMode) {
    int existing = -1;
    code = CanBuildCage(rx1, ry1, rx2, ry2, existing);
  }
  if (BuildCageID >= 0 && !WaterMode && code == 0) {
    const TZooObjectData* fence = DefAt(FenceNum);
    TCage* cage = CageList ? CageList->Find(BuildCageID) : nullptr;
    if (cage && !FenceFitsCage(BuildCageID)) {
      ShowMessage("[MESSAGE cant change fence]");
    } else if (fence) {
      const int64_t price =
          static_cast<int64_t>(CountFenceCells(x1, y1, x2, y2, BuildCageID, FenceNum, SoilTypeName)) *
          fence->Price;
      if (price > 0 && CanAfford(price)) {
        std::string msg;
        const bool isNew = cage == nullptr && CageList;
        if (isNew) {
          CageBuilding = true;
          cage = CageList->Add(BuildCageID);
          cage->properties.name.Set(TR("[CAGE]") + " #" + std::to_string(CageList->GetNum(BuildCageID)));
          msg = TR("[GUI CONFIRM cage build]");
          const bool researched =
              InputHooks.researchedSpeciesFor && InputHooks.researchedSpeciesFor(SoilTypeName, FenceNum);
          if (!GameState.freePlay && !researched)
            msg += " <br> " + TR("[MESSAGE dont have researched animal]");
        } else {
          msg = TR("[GUI CONFIRM cage enlarge]");
        }
        TConfirmRow rows[3] = {{36, cage ? cage->Name() : std::string(), "[HINT GUI cage name]"},
                               {37, "[CONTINENT " + SoilTypeName + "]", "[CAGE continent]"},
                               {1, Price(price), "[CAGE price]"}};
        const bool asked = AskConfirmation(c.x, c.y, msg, rows, isNew, [] { ConfirmBuildCage(); });
        if (!asked && isNew) {
          // No dialog: the record made for it goes again.
          CageBuilding = false;
          CageList->Remove(CageList->Count() - 1);
        } else if (asked && isNew && (shift & (plat::ssTouch | plat::ssPen)) && ConfirmWindow) {
          if (ConfirmWindow->Y() > 150) ConfirmWindow->SetY(150);
          ShowTouchKeyboard(true);
        }
      } else if (price > 0) {
        ShowMessage("[MESSAGE not enought money to build cage]");
      }
    }
  } else if (!WaterMode && code != 0 && code != 255) {
    ShowRefusal("[MESSAGE build cage " + std::to_string(code) + "]");
  }
  if (WaterMode && BuildCageID >= 0 && CanPlaceWater(x1, y1, x2, y2)) {
    if (const TZooObjectData* water = DefAt(WaterNum)) {
      const int64_t price = static_cast<int64_t>(CountWaterCells(x1, y1, x2, y2)) * water->Price;
      if (price > 0 && CanAfford(price)) {
        TConfirmRow rows[3] = {{11, "[" + water->Name + "]", "[HINT BUY GUI habitat name]"},
                               {12, Price(price), "[HINT BUY GUI habitat price]"},
                               {}};
        AskConfirmation(c.x, c.y, TR("[GUI CONFIRM zoo object buy]"), rows, false, [] { ConfirmBuyWater(); });
      } else if (price > 0) {
        ShowMessage("[MESSAGE not enought money to form water]");
      }
    }
  }
  if (InputHooks.reapplyBuyItem) InputHooks.reapplyBuyItem();
}

}  // namespace

void MapMouseUp(int x, int y, plat::TMouseButton button, plat::TShiftState shift) {
  MouseX = x;
  MouseY = y;
  if (GuiCaptured) {
    if (Gui) Gui->MouseUp(x, y, button, shift);
    if (InputHooks.releaseHudButtons) InputHooks.releaseHudButtons();
    GuiCaptured = false;
  } else if (MapButtonDown && PlainLeft(button, shift) && !ZooMap.empty()) {
    const TCell c = CellUnderMouse(false);
    const int maxX = MapWidth() - 1, maxY = MapHeight() - 1;
    const int cx0 = ClickCellX < 0 ? c.x : ClickCellX, cy0 = ClickCellY < 0 ? c.y : ClickCellY;
    const int x1 = std::min(cx0, c.x), x2 = std::max(cx0, c.x);
    const int y1 = std::min(cy0, c.y), y2 = std::max(cy0, c.y);
    const int rx1 = std::max(x1 - 1, 0), ry1 = std::max(y1 - 1, 0);
    const int rx2 = std::min(x2 + 1, maxX), ry2 = std::min(y2 + 1, maxY);
    const bool touch = (shift & plat::ssTouch) != 0;

    if (MovingAnimal >= 0 && (!touch || MoveGrabbed)) {
      if (InputHooks.moveAnimal) InputHooks.moveAnimal(c.x, c.y);
    }
    if (MovingZooObject >= 0 && (!touch || MoveGrabbed)) {
      if (const TZooObject* o = MovingObject()) {
        const uint8_t code = CanPlaceZooObject(c.x, c.y, o->properties.ZooObjectNum);
        if (code == 0)
          AskConfirmation(
              c.x, c.y, TR("[GUI CONFIRM zoo object move]"), nullptr, false, [] { ConfirmMoveZooObject(); },
              [] {
                ConfirmMoveZooObjectNo();
                CloseConfirmation();
              });
        else
          ShowRefusal("[MESSAGE zoo object put " + std::to_string(code) + "]");
      }
    }
    if ((!SoilTypeName.empty() && FenceNum >= 0) || WaterMode)
      CageAndWaterRelease(c, x1, y1, x2, y2, rx1, ry1, rx2, ry2, shift);
    if (BulldozeObjects) {
      const uint8_t code = CanBulldozeObjects(x1, y1, x2, y2);
      if (code == 0)
        AskConfirmation(c.x, c.y, TR("[GUI CONFIRM buldozer object]"), nullptr, false,
                        [] { ConfirmBuldozerZooObject(); });
      else
        ShowRefusal("[MESSAGE buldozer objects " + std::to_string(code) + "]");
    }
    if (BulldozeCages) {
      const uint8_t code = CanBulldozeCage(x1, y1, x2, y2);
      if (code == 0)
        AskConfirmation(c.x, c.y, TR("[GUI CONFIRM buldozer cage]"), nullptr, false,
                        [] { ConfirmBuldozerCage(); });
      else
        ShowRefusal("[MESSAGE buldozer cage " + std::to_string(code) + "]");
    }
  }
  if (Dragging) HoverFreeze = true;
  MoveGrabbed = Dragging = MapButtonDown = false;
}

void MapWheel(int delta, plat::TShiftState shift) {
  if (EventHandled || delta == 0) return;
  ZoomStep = std::abs(delta);
  if (delta < 0)
    ZoomOut(shift);
  else
    ZoomIn(shift);
  EventHandled = true;
}

void MapPinch(float distance, bool begin) {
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

// --- Keys ------------------------------------------------------------------------------------------

void MapKeyDown(uint16_t key, plat::TShiftState shift) {
  if (key == plat::keys::Escape) {
    if (MenuOpen() && GameInProgress && InputHooks.closeMainMenu) InputHooks.closeMainMenu();
    if (InputHooks.escape) InputHooks.escape();
  }
  // F12: the frame goes to the pictures folder.
  if (key == plat::keys::F1 + 11) RequestScreenshot();
  if (Gui) Gui->KeyDown(key, shift);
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
        MouseY = e.y;
        break;
      }
      gTouchPressPending = false;
      MapMouseDown(e.x, e.y, e.button, e.shift);
      break;
    case TEventType::MouseUp:
      if (gTouchPressPending && (e.shift & plat::ssTouch)) {
        gTouchPressPending = false;
        MapMouseDown(e.x, e.y, e.button, e.shift);
      }
      MapMouseUp(e.x, e.y, e.button, e.shift);
      break;
    case TEventType::MouseWheel:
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
