/*
 * Builds and runs a zoo without a window. Open checks the DATA folder, sets ResourceRoot to its
 * parent, creates a headless device, loads content and fonts, and sets up the GUI and, if asked,
 * the HUD with its notices. It then starts a new game and creates the render targets. Close undoes
 * this, unhooking the notice callbacks before the notices are freed and clearing the device
 * globals before the device is destroyed. SetTime and SetZoomAndCentre change GameState and the
 * view, and RenderFrame draws one frame with the shared render functions.
 */
#include "shell/render_scene.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/sprite_base.h"
#include "gui/gui.h"
#include "panels/dialogs.h"
#include "panels/hud.h"
#include "panels/map_displays.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/images.h"
#include "shell/game_notices.h"
#include "shell/headless.h"
#include "shell/input.h"
#include "shell/render.h"
#include "shell/resources.h"
#include "sim/cage.h"
#include "sim/effects.h"
#include "sim/zoo_object.h"
#include "world/map_object.h"
#include "world/new_zoo.h"
#include "world/placement.h"
#include "world/zoo_lists.h"

namespace fs = std::filesystem;

// Pieces owned by one open zoo. Close resets the device last, after the GUI, the notices and the
// lists that use it.
struct THeadlessZoo::Impl {
  std::unique_ptr<plat::TDevice> device;
  TZooLists lists;
  std::unique_ptr<TGUI> gui;
  std::unique_ptr<TGameNotices> notices;
  bool open = false;
};

std::string ChooseDataDir(const std::string& fallback) {
  // A set but empty variable counts as unset, so the fallback is returned.
  if (const char* e = std::getenv("FAUNORA_DATA_DIR"); e && *e) return e;
  return fallback;
}

bool DataDirUsable(const std::string& dataDir) {
  std::error_code ec;
  // All three tests share one error code, and each returns false on a filesystem error instead of
  // throwing, so a missing folder simply gives false.
  return fs::is_regular_file(dataDir + "/graphics/faunora.asvf", ec) &&
         fs::is_directory(dataDir + "/graphics/objects", ec) &&
         !fs::is_empty(dataDir + "/graphics/objects", ec);
}

THeadlessZoo::THeadlessZoo() : fImpl(new Impl) {}

// Close runs first because it still reads fImpl and clears globals that point into the device.
THeadlessZoo::~THeadlessZoo() {
  Close();
  delete fImpl;
}

plat::TDevice& THeadlessZoo::Device() {
  return *fImpl->device;
}

bool THeadlessZoo::Open(const THeadlessZooOptions& o, std::string& error) {
  Close();
  std::error_code ec;
  const fs::path data = fs::absolute(o.dataDir, ec).lexically_normal();
  // A trailing separator leaves an empty file name. For example, "/x/DATA/" stays "/x/DATA/" after
  // normalising, so its parent "/x/DATA" is the path used for the checks and the name test.
  fs::path dataDir = data.filename().empty() ? data.parent_path() : data;
  if (!DataDirUsable(dataDir.string())) {
    error = "no usable content in " + dataDir.string();
    return false;
  }
  if (dataDir.filename() != "DATA") {
    error = "the content folder must be named DATA (" + dataDir.string() + ")";
    return false;
  }
  // The root is the folder that holds DATA, because content paths are built as root +
  // "/DATA/graphics/...".
  ResourceRoot = dataDir.parent_path().string();
  fImpl->device = std::make_unique<plat::TDevice>();
  if (!fImpl->device->CreateHeadless(o.width, o.height, error)) return false;
  MainDevice = fImpl->device.get();
  if (!LoadHeadlessContent(*fImpl->device, true, error)) return false;
  // Loading the content sets the splash index to the first image when splash images exist. It is
  // reset here so the upper layer shows the GUI.
  SplashIndex = -1;  // no splash in front of a headless zoo
  std::string fontError;
  // A font failure does not fail Open; fontError is dropped and the kerning is only set when the
  // normal font was built.
  if (LoadFonts(fontError)) {
    if (FontNormal >= 0) Fonts->SetKerning(FontNormal, -1);
  }

  fImpl->lists.Attach(ContentImages.get(), &fImpl->device->Canvas());
  ClientWidth = o.width;
  ClientHeight = o.height;
  // A GUI is only made when none is installed. Close still sets Gui to null whether or not this
  // zoo made it.
  if (!Gui && Fonts) {
    fImpl->gui =
        std::make_unique<TGUI>(Fonts.get(), FontNormal < 0 ? 0 : FontNormal, &fImpl->device->Canvas());
    Gui = fImpl->gui.get();
    Gui->Images = GuiImages.get();
    Gui->ContentImages = ContentImages.get();
    Gui->ClientWidth = o.width;
    Gui->ClientHeight = o.height;
  }
  // The notices are installed before StartHeadlessGame, so messages raised while the zoo is built
  // reach them.
  if (o.hud && Gui) {
    HudSetup(FontDigits < 0 ? 0 : FontDigits);
    fImpl->notices = std::make_unique<TGameNotices>(nullptr);
    InstallSimNotify(fImpl->notices.get());
    InstallWorldNotify(fImpl->notices.get());
  }
  ResetInputState();
  TNewGameSettings game;
  game.difficulty = o.difficulty;
  game.freePlay = o.freePlay;
  game.seed = o.seed;
  game.gameplay = o.gameplay;
  StartHeadlessGame(game);
  CreateRenderTargets(*fImpl->device);
  // Marking the background dirty makes the first RenderFrame draw the ground layer.
  BackgroundDirty = true;
  fImpl->open = true;
  return true;
}

void THeadlessZoo::Close() {
  // With no device the zoo was never opened or is already closed, so a repeated Close does
  // nothing.
  if (!fImpl->device) return;
  if (fImpl->notices) {
    // The callbacks are removed before the notices are freed, so nothing reports into a freed
    // object.
    InstallSimNotify(nullptr);
    InstallWorldNotify(nullptr);
    fImpl->notices.reset();
  }
  if (fImpl->gui) {
    CloseConfirmation();
    CloseMessageBox();
    FreeHud();
    fImpl->gui.reset();
  }
  Gui = nullptr;
  fImpl->lists.Detach();
  FreeResources();
  ResetDefinitions();
  AnimalLocks.clear();
  MainDevice = nullptr;
  GameDevice = nullptr;
  fImpl->device.reset();
  fImpl->open = false;
}

void THeadlessZoo::SetTime(int hour, int minute) {
  // DateOf drops the time of day. For example, 7:30 becomes midnight of the same day plus
  // EncodeTime(7, 30, 0, 0).
  const TDateTime day = static_cast<TDateTime>(DateOf(GameState.gameTime));
  GameState.gameTime = day + EncodeTime(hour, minute, 0, 0);
}

void THeadlessZoo::SetZoomAndCentre(float zoom, int worldX, int worldY) {
  if (zoom != CurrentZoom) SetZoom(zoom);
  CurrentZoom = TargetZoom = zoom;
  const plat::TDevice& d = *fImpl->device;
  // The view origin is the point minus half the window in world units. At zoom 2 on 1024x768,
  // centre (5000, 3000) gives a view at (5000 - 256, 3000 - 192) = (4744, 2808).
  SetView(worldX - d.Width() / (2 * zoom), worldY - d.Height() / (2 * zoom));
  BackgroundDirty = true;
}

int THeadlessZoo::EntranceWorldX() const {
  return TileCentreWorldX(NewZooEntranceX(), NewZooEntranceY());
}

int THeadlessZoo::EntranceWorldY() const {
  return TileCentreWorldY(NewZooEntranceX(), NewZooEntranceY());
}

void THeadlessZoo::RenderFrame() {
  plat::TDevice& d = *fImpl->device;
  // HUD figures and map displays are refreshed only when the HUD was built, which happens only for
  // a zoo opened with hud.
  if (Hud.Built()) {
    UpdateHudFigures();
    UpdateMapDisplays();
  }
  RenderMapLayers(d);
  RenderUpperLayer(d);
  ComposeLayers(d);
  // The flag is cleared after composing, so later frames reuse the ground layer until
  // SetZoomAndCentre or Open marks it dirty again.
  BackgroundDirty = false;
}
