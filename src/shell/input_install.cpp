// Wiring of the map input and the frame's drawing into the main loop, plus the
// stand-ins used while the HUD and the main menu are not there yet.
#include <chrono>

#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/sprite_base.h"
#include "core/zoo_hooks.h"
#include "gui/gui.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/images.h"
#include "shell/input.h"
#include "shell/main_hooks.h"
#include "shell/render.h"
#include "shell/resources.h"
#include "sim/cage.h"
#include "sim/effects.h"
#include "sim/zoo_object.h"
#include "world/cage_construction.h"
#include "world/map_object.h"
#include "world/new_zoo.h"
#include "world/placement.h"

namespace {

// Picks the main device when one is set and otherwise the game device. Every hook below goes
// through it, so each hook does nothing while neither device exists.
plat::TDevice* Device() {
  return MainDevice ? MainDevice : GameDevice;
}

// Until the HUD exists the GUI is an empty dispatcher, so dialogs still work.
void BuildBareGui() {
  plat::TDevice* device = Device();
  // The GUI is built at most once, and only when a device and fonts exist. A negative FontNormal
  // falls back to font 0, and the client size is taken from the device.
  if (Gui || !device || !Fonts) return;
  Gui = new TGUI(Fonts.get(), FontNormal < 0 ? 0 : FontNormal, &device->Canvas());
  Gui->Images = GuiImages.get();
  Gui->ClientWidth = device->Width();
  Gui->ClientHeight = device->Height();
}

// Allocates only the lists that are still null, so a second call keeps the contents of lists that
// already exist.
void CreateLists() {
  if (!MapObjectList) MapObjectList = new TMapObjectList;
  if (!CageList) CageList = new TCageList;
  if (!ZooObjectList) ZooObjectList = new TZooObjectList;
  if (!PathwayList) PathwayList = new TZooObjectList;
  if (!WaterList) WaterList = new TZooObjectList;
  if (!CageFoodList) CageFoodList = new TZooObjectList;
  if (!DungList) DungList = new TZooObjectList;
  if (!EffectList) EffectList = new TEffectList;
}

// Without a main menu the game starts straight into a new zoo of medium
// difficulty, with the starting capital the welcome would bring.
void StartNewZooWithoutMenu() {
  // Without the object list and both engines nothing happens. Input is reset before NewZoo so no
  // tool or selection survives. Money is set only when NewZoo left it at 0, and speed only when it
  // is 0.
  if (!ZooObjectList || !SpriteEngine || !GroundEngine) return;
  GameState.difficulty = 1;
  GameState.freePlay = 0;
  ResetInputState();
  NewZoo();
  if (GameState.money == 0) GameState.money = CurrentGameplay().Int(gp::StartMoney);
  GameState.running = 1;
  if (GameState.speed == 0) GameState.speed = 1;
  GameInProgress = true;
  BackgroundDirty = true;
}

}  // namespace

// Some hooks are set unconditionally and overwrite earlier ones. createGlobalLists, openMainMenu,
// buildHud and moneyEffect are set only when still empty, so implementations installed before this
// call keep priority.
void InstallMapShellHooks() {
  InstallZooObjectHooks();
  MainHooks.resetViewAndTool = ResetInputState;
  MainHooks.approachZoom = ApproachZoom;
  MainHooks.scrollByDrag = ScrollByDrag;
  MainHooks.fadeMarkers = [] { FadeMarkers(RealTimeNow()); };
  MainHooks.renderMapLayers = [] {
    if (plat::TDevice* d = Device()) RenderMapLayers(*d);
  };
  MainHooks.composeScreen = [] {
    if (plat::TDevice* d = Device()) ComposeScreen(*d);
  };
  MainHooks.dispatchInput = DispatchInput;
  MainHooks.recreateRenderTargets = [] {
    if (plat::TDevice* d = Device()) CreateRenderTargets(*d);
    // After the render targets are rebuilt, the GUI client size is copied from the device so it
    // matches a resized window.
    if (Gui && Device()) {
      Gui->ClientWidth = Device()->Width();
      Gui->ClientHeight = Device()->Height();
    }
  };
  if (!MainHooks.createGlobalLists) MainHooks.createGlobalLists = CreateLists;
  if (!MainHooks.openMainMenu) MainHooks.openMainMenu = StartNewZooWithoutMenu;

  ResourceHooks.createRenderTargets = [] {
    if (plat::TDevice* d = Device()) CreateRenderTargets(*d);
  };
  if (!ResourceHooks.buildHud) ResourceHooks.buildHud = BuildBareGui;

  // The third (int) argument of the money effect is ignored; only the position is used.
  if (!ZooHooks.moneyEffect) ZooHooks.moneyEffect = [](float x, float y, int) { SpawnMoneyEffect(x, y); };
  ConstructionHooks.closeConfirmation = [] {
    CloseConfirmation();
    ShowTouchKeyboard(false);
  };
  ConstructionHooks.confirmName = [](std::string& name) {
    // The name is read only when the open confirmation is a TGUIpConfirmBuy with an input label.
    // Otherwise the call returns false and name is left as it was.
    auto* dlg = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
    if (!dlg || !dlg->inputLabel) return false;
    name = dlg->InputText();
    return true;
  };
  NewZooHooks.setView = [](int x, int y) {
    // Both the current and the target zoom become 1, so ApproachZoom does not animate back towards
    // an older target after the view is placed.
    if (CurrentZoom != 1.0f) SetZoom(1.0f);
    CurrentZoom = TargetZoom = 1.0f;
    SetView(static_cast<float>(x), static_cast<float>(y));
    BackgroundDirty = true;
  };
  NewZooHooks.clientSize = [](int& w, int& h) {
    if (plat::TDevice* d = Device()) {
      w = d->Width();
      h = d->Height();
    }
  };
  auto clearOld = NewZooHooks.clearEntityLists;
  // The earlier clearEntityLists hook is captured by value and run first, then the effects are
  // cleared as well.
  NewZooHooks.clearEntityLists = [clearOld] {
    if (clearOld) clearOld();
    if (EffectList) EffectList->Clear();
  };
}
