#include "shell/render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/rounding.h"
#include "core/sprite_base.h"
#include "core/markers.h"
#include "gui/gui.h"
#include "panels/map_displays.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/images.h"
#include "platform/sprites.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "sim/animal.h"
#include "sim/keeper.h"
#include "sim/guest.h"
#include "sim/zoo_object.h"
#include "world/cage_construction.h"
#include "world/map_object.h"
#include "world/placement.h"

namespace fs = std::filesystem;
using plat::TColor;

plat::TColor GroundTint = 0x00FFFFFF;
plat::TColor SpriteTint = 0x00FFFFFF;
plat::TColor DarkColor = 0;
uint8_t DarkAlpha = 0;
uint8_t PulseValue = 140;
bool PulseDown = false;

namespace {

bool gScreenshotWanted = false;

// Parts of a layer drawn this frame (target pixels), so that only they are composed.
struct TBounds {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool any = false;
  void Add(float x, float y, float w, float h) {
    const int ax = static_cast<int>(std::floor(x)) - 1, ay = static_cast<int>(std::floor(y)) - 1;
    const int bx = static_cast<int>(std::ceil(x + w)) + 1, by = static_cast<int>(std::ceil(y + h)) + 1;
    if (!any) {
      x1 = ax, y1 = ay, x2 = bx, y2 = by;
      any = true;
      return;
    }
    x1 = std::min(x1, ax), y1 = std::min(y1, ay), x2 = std::max(x2, bx), y2 = std::max(y2, by);
  }
  plat::TRect Rect() const { return {x1, y1, x2 - x1, y2 - y1}; }
};
TBounds gOverlayBounds;

plat::TImage* FindImage(const std::string& name) {
  plat::TImage* img = GuiImages ? GuiImages->Find(name) : nullptr;
  if (!img && ContentImages) img = ContentImages->Find(name);
  return img;
}

TColor Argb(int a, int r, int g, int b) {
  return plat::ARGB(static_cast<uint8_t>(a), static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                    static_cast<uint8_t>(b));
}

}  // namespace

void AdvancePulse() {
  PulseValue = static_cast<uint8_t>(PulseDown ? PulseValue - 10 : PulseValue + 10);
  if (PulseValue > 239) PulseDown = true;
  if (PulseValue <= 140) PulseDown = false;
}

// --- Time of day ---------------------------------------------------------------------

bool ApplyTimeOfDay(int h, int m) {
  bool fill = false;
  if (h == 18) {
    DarkColor = Argb(255, 255 - 2 * m, 255 - 2 * m, 255);
    DarkAlpha = static_cast<uint8_t>(m);
    fill = true;
  }
  if (h < 6 || h > 18) {
    if (h == 19) {
      GroundTint = SpriteTint = Argb(255, 255 - 2 * m, 255 - 2 * m, 255 - 2 * m);
      DarkColor = Argb(255, 137 + m, 137 + m, 255 - 2 * m);
    } else if (h >= 20 || h < 5) {
      GroundTint = SpriteTint = Argb(255, 137, 137, 137);
      DarkColor = Argb(255, 196, 196, 137);
    } else {  // h = 5
      GroundTint = SpriteTint = Argb(255, 134 + 2 * m, 134 + 2 * m, 134 + 2 * m);
      DarkColor = Argb(255, 196 + m, 196 + m, 137 + 2 * m);
      DarkAlpha = static_cast<uint8_t>(60 - m);
    }
    fill = true;
  } else {
    GroundTint = SpriteTint = 0x00FFFFFF;
  }
  return fill;
}

TColor LayerColor(TColor tint) {
  return static_cast<TColor>((254u << 24 | 0xFFFFFFu) + tint);
}

TColor DarkFillColor() {
  return static_cast<TColor>((static_cast<uint32_t>(DarkAlpha) << 24 | 0xFFFFFFu) + DarkColor);
}

TColor MultiplyColors(TColor layer, TColor fill) {
  const auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
  return plat::ARGB(plat::ColorA(layer), mul(plat::ColorR(layer), plat::ColorR(fill)),
                    mul(plat::ColorG(layer), plat::ColorG(fill)),
                    mul(plat::ColorB(layer), plat::ColorB(fill)));
}

TColor PulseColor() {
  return static_cast<TColor>((static_cast<uint32_t>(PulseValue) << 24 | 0xFFFFFFu) + 0xFFFFFFu);
}

// --- Targets -----------------------------------------------------------------------------

bool MapDrawnAtScreenSize(float zoom) {
  return zoom == 0.5f;
}

int MapLayerSize(int client, float zoom) {
  if (zoom <= 0) zoom = 1;
  if (MapDrawnAtScreenSize(zoom)) return client;
  return static_cast<int>(std::ceil(static_cast<double>(client) / zoom - 1e-6));
}

void CreateRenderTargets(plat::TDevice& device) {
  device.RemoveAllRenderTargets();
  const int w = device.Width(), h = device.Height();
  const int mw = MapLayerSize(w, CurrentZoom), mh = MapLayerSize(h, CurrentZoom);
  // The ground is copied under the sprites every frame: in the sprite layer's
  // own format that copy needs no pixel conversion.
  device.AddRenderTarget(mw, mh, plat::TPixelFormat::A8R8G8B8);
  device.AddRenderTarget(mw, mh, plat::TPixelFormat::A8R8G8B8);
  device.AddRenderTarget(w, h, plat::TPixelFormat::A8R8G8B8);
  device.AddRenderTarget(w, h, plat::TPixelFormat::A8R8G8B8);
  BackgroundDirty = true;
}

// --- Layers ------------------------------------------------------------------------------

namespace {

int RoundHalfEvenInt(double v) {
  return RoundHalfEven(v);
}

}  // namespace

// Draws only the ground cells whose diamonds can reach the visible area: the
// map is walked by screen rows (x + y) and columns (x - y) instead of testing
// every ground sprite of the map.
void DrawGroundCells(plat::TSpriteEngine& engine) {
  const int w = MapWidth(), h = MapHeight();
  if (w == 0 || static_cast<int>(MapGround.size()) != w || static_cast<int>(MapGround[0].size()) != h) {
    engine.Draw();
    return;
  }
  const double wx = engine.WorldX, wy = engine.WorldY;
  const int uMin = static_cast<int>(std::floor((wx - 256) / 64)),
            uMax = static_cast<int>(std::ceil((wx + engine.VisibleWidth + 128) / 64));
  const int vMin = static_cast<int>(std::floor((wy - 256) / 32)),
            vMax = static_cast<int>(std::ceil((wy + engine.VisibleHeight + 64) / 32));
  for (int v = std::max(0, vMin); v <= std::min(vMax, w + h - 2); ++v) {
    int u = std::max(uMin, -(h - 1));
    if (((u + v) & 1) != 0) ++u;
    for (; u <= std::min(uMax, w - 1); u += 2) {
      const int x = (u + v) / 2, y = (v - u) / 2;
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      TBaseSprite* s = MapGround[static_cast<size_t>(x)][static_cast<size_t>(y)].ground;
      if (!s || s->IsDead() || !s->Visible || s->Engine() != &engine) continue;
      const plat::TRectF r = s->DrawRect();
      if (r.x < engine.VisibleWidth && r.y < engine.VisibleHeight && r.x + r.w > 0 && r.y + r.h > 0)
        s->DoDraw();
    }
  }
}

namespace {

void SetEngineView(plat::TSpriteEngine& engine, plat::TDevice& device) {
  engine.SetCanvas(&device.Canvas());
  engine.VisibleWidth = static_cast<float>(RoundHalfEvenInt(device.Width() / CurrentZoom));
  engine.VisibleHeight = static_cast<float>(RoundHalfEvenInt(device.Height() / CurrentZoom));
  engine.WorldX = static_cast<float>(ViewX);
  engine.WorldY = static_cast<float>(ViewY);
  engine.DrawScale = MapDrawnAtScreenSize(CurrentZoom) ? CurrentZoom : 1.0f;
}

}  // namespace

void RenderGroundLayer(plat::TDevice& device) {
  if (device.RenderTargetCount() < 4) return;
  device.RenderTo(
      kTargetGround,
      [&] {
        if (!GroundEngine) return;
        SetEngineView(*GroundEngine, device);
        // The tiles' edges stay hard at half size, or every cell shows a seam.
        GroundEngine->HalfCopies = false;
        DrawGroundCells(*GroundEngine);
      },
      0xFF000000);
}

void RenderSpriteLayer(plat::TDevice& device) {
  if (device.RenderTargetCount() < 4) return;
  device.RenderTo(
      kTargetSprites,
      [&] {
        // The layer starts as a copy of the ground: both layers always take the
        // same tint, so the screen composes one map layer instead of two.
        const plat::TPoint size = device.RenderTargetSize(kTargetSprites);
        device.Canvas().TexMapTarget(
            kTargetGround, plat::QuadRect(0, 0, static_cast<float>(size.x), static_cast<float>(size.y)),
            plat::Color4(plat::clWhite), plat::beCopy);
        if (!SpriteEngine) return;
        SetEngineView(*SpriteEngine, device);
        SpriteEngine->Draw();
      },
      0, false);
}

void RenderMapLayers(plat::TDevice& device) {
  if (device.RenderTargetCount() < 4) CreateRenderTargets(device);
  if (BackgroundDirty) RenderGroundLayer(device);
  RenderSpriteLayer(device);
  RenderOverlay(device);
}

// --- Overlay -------------------------------------------------------------------------------

namespace {

const TZooObjectData* DefAt(int num) {
  if (num < 0 || num >= static_cast<int>(ZooObjectDefs.size())) return nullptr;
  return &ZooObjectDefs[static_cast<size_t>(num)];
}

TZooObject* MovingObject() {
  if (MovingZooObject < 0 || !ZooObjectList) return nullptr;
  return ZooObjectList->GetItem(MovingZooObject);
}

int MovingObjectNum() {
  const TZooObject* o = MovingObject();
  return o ? o->properties.ZooObjectNum : -1;
}

bool CageToolOn() {
  return !SoilTypeName.empty() && FenceNum >= 0;
}

bool BulldozerOn() {
  return BulldozeObjects || BulldozeCages;
}

void DrawCellMarker(plat::TCanvas& canvas, plat::TImage* img, int pattern, int x, int y, TColor color) {
  if (!img) return;
  const float z = CurrentZoom;
  const float sx = (static_cast<float>(TileCentreWorldX(x, y)) - ViewX) * z;
  const float sy = (static_cast<float>(TileCentreWorldY(x, y)) - ViewY) * z;
  canvas.Draw(img, pattern, sx - img->PatternWidth() * z / 2, sy - img->PatternHeight() * z / 2, color,
              plat::beNormal, z, z);
  gOverlayBounds.Add(sx - img->PatternWidth() * z / 2, sy - img->PatternHeight() * z / 2,
                     img->PatternWidth() * z, img->PatternHeight() * z);
}

// The object's picture where PutZooObject would put it on the ghost cell.
void DrawObjectGhost(plat::TCanvas& canvas, int num, int pattern, const std::string& imageName) {
  const TZooObjectData* def = DefAt(num);
  if (!def || !ContentImages) return;
  plat::TImage* img = ContentImages->Find(imageName);
  if (!img) return;
  const float w = static_cast<float>(img->PatternWidth()), h = static_cast<float>(img->PatternHeight());
  float ox = -w / 2, oy = h == w ? -h / 2 - h / 4 : -h / 2;
  if (def->Category == "Habitat") oy += 16;
  const float z = CurrentZoom;
  const float sx = (static_cast<float>(GhostX + def->modX) + ox - ViewX) * z;
  const float sy = (static_cast<float>(GhostY + def->modY) + oy - ViewY) * z;
  canvas.Draw(img, pattern, sx, sy, PulseColor(), plat::beNormal, z, z);
  gOverlayBounds.Add(sx, sy, w * z, h * z);
}

// The species of the animal placed or moved now, and the look shown (the
// male's for a purchase, the moved animal's own); -1 when none.
int GhostSpecies(int& look) {
  if (const TAnimal* moving = MovingAnimalObject()) {
    look = moving->properties.AnimSex;
    return moving->properties.animalNum;
  }
  look = skMale;
  return PlaceAnimalNum >= 0 && PlaceAnimalNum < static_cast<int>(AnimalDefs.size()) ? PlaceAnimalNum : -1;
}

// The standing picture of the species where the animal would stand on the
// ghost cell, scaled about its feet as the animal is.
void DrawAnimalGhost(plat::TCanvas& canvas, int species, int look) {
  if (!ContentImages || species < 0 || look < 1 || look > 3) return;
  const TAnimalData& s = AnimalDefs[static_cast<size_t>(species)];
  const TSpecData& spec = s.SpecData[static_cast<size_t>(look)];
  plat::TImage* img = ContentImages->Find(s.MediaFileName + spec.imagePrefix + "1dstand");
  if (!img) return;
  const float scale = spec.Scale > 0 ? spec.Scale : 1.0f;
  const float wx = static_cast<float>(GhostX - 64 + spec.modAllX + spec.Data[kAnimStand].modX) +
                   kAnimalPivotX * (1 - scale);
  const float wy = static_cast<float>(GhostY - 80 + spec.modAllY + spec.Data[kAnimStand].modY) +
                   kAnimalPivotY * (1 - scale);
  const float z = CurrentZoom;
  const float sx = (wx - ViewX) * z, sy = (wy - ViewY) * z;
  canvas.Draw(img, 0, sx, sy, PulseColor(), plat::beNormal, z * scale, z * scale);
  gOverlayBounds.Add(sx, sy, img->PatternWidth() * z * scale, img->PatternHeight() * z * scale);
}

void DrawInfoBox(plat::TCanvas& canvas, const TOverlayArea& a) {
  if (!Fonts || FontNormal < 0) return;
  plat::TImage* icons = FindImage("gui_icons_20x20");
  const std::string cells = std::to_string(a.Cells());
  const std::string price = a.price >= 0 ? std::to_string(a.price) : std::string();
  const float iconW = icons ? static_cast<float>(icons->PatternWidth()) : 0;
  const float lineH =
      std::max(Fonts->TextHeight(FontNormal, "0"), icons ? static_cast<float>(icons->PatternHeight()) : 0.f);
  float w = iconW + 4 + Fonts->TextWidth(FontNormal, cells);
  if (!price.empty()) w += 10 + iconW + 4 + Fonts->TextWidth(FontNormal, price);
  const float bx = static_cast<float>(MouseX) + 24, by = static_cast<float>(MouseY) + 16;
  canvas.Rectangle({bx, by, w + 12, lineH + 8}, 0xD0202818, 0xFFE8DDB0);
  gOverlayBounds.Add(bx, by, w + 12, lineH + 8);
  float x = bx + 6;
  const float ty = by + 4 + (lineH - Fonts->TextHeight(FontNormal, "0")) / 2;
  auto item = [&](int pattern, const std::string& text) {
    if (icons) canvas.Draw(icons, pattern, x, by + 4 + (lineH - icons->PatternHeight()) / 2);
    x += iconW + 4;
    Fonts->TextOut(FontNormal, text, x, ty, 0xFFFFFFFF, 0xFFFFF0C0);
    x += Fonts->TextWidth(FontNormal, text) + 10;
  };
  item(2, cells);
  if (!price.empty()) item(1, price);
}

}  // namespace

TOverlayArea ComputeOverlayArea() {
  TOverlayArea a;
  if (ZooMap.empty()) return a;
  const int maxX = MapWidth() - 1, maxY = MapHeight() - 1;
  if (TargetCellX >= 0 && TargetCellY >= 0) {
    a.cx = std::min(TargetCellX, maxX);
    a.cy = std::min(TargetCellY, maxY);
  } else {
    const TCell c =
        ScreenToCellClamped(RoundHalfEven(MouseX / CurrentZoom), RoundHalfEven(MouseY / CurrentZoom), false);
    a.cx = std::clamp(c.x, 0, maxX);
    a.cy = std::clamp(c.y, 0, maxY);
  }
  a.x1 = a.x2 = a.cx;
  a.y1 = a.y2 = a.cy;
  if (MapButtonDown && ClickCellX >= 0 && ClickCellY >= 0) {
    a.x1 = std::min(ClickCellX, a.cx);
    a.x2 = std::max(ClickCellX, a.cx);
    a.y1 = std::min(ClickCellY, a.cy);
    a.y2 = std::max(ClickCellY, a.cy);
  }
  const bool placing = PlaceObjectNum >= 0 && !WaterMode;
  const int footprintNum = placing ? PlaceObjectNum : MovingObjectNum();
  if (placing || MovingZooObject >= 0) {
    if (const TZooObjectData* def = DefAt(footprintNum)) {
      a.x1 = a.cx;
      a.y1 = a.cy;
      a.x2 = std::min(a.cx + std::max(1, def->RoomW) - 1, maxX);
      a.y2 = std::min(a.cy + std::max(1, def->RoomH) - 1, maxY);
    }
  }

  bool cageOk = false;
  if (WaterMode && !CanPlaceWater(a.x1, a.y1, a.x2, a.y2)) a.blocked = true;
  if (CageToolOn()) {
    const int rx1 = std::max(a.x1 - 1, 0), ry1 = std::max(a.y1 - 1, 0);
    const int rx2 = std::min(a.x2 + 1, maxX), ry2 = std::min(a.y2 + 1, maxY);
    if (CanBuildCage(rx1, ry1, rx2, ry2, SoilTypeName, a.existingCage) != 0)
      a.blocked = true;
    else
      cageOk = true;
  }
  if (BulldozeCages && CanBulldozeCage(a.x1, a.y1, a.x2, a.y2) != 0) a.blocked = true;
  if (BulldozeObjects && CanBulldozeObjects(a.x1, a.y1, a.x2, a.y2) != 0) a.blocked = true;
  if (placing && CanPlaceZooObject(a.cx, a.cy, PlaceObjectNum) != 0) a.blocked = true;
  if (MovingZooObject >= 0 && footprintNum >= 0 && CanPlaceZooObject(a.cx, a.cy, footprintNum) != 0)
    a.blocked = true;
  int look = 0;
  if (const int species = GhostSpecies(look); species >= 0 && CheckAnimalCell(a.cx, a.cy, species) != 0)
    a.blocked = true;

  if (a.Cells() > 1 && !a.blocked) {
    if (CageToolOn() && cageOk && a.existingCage >= -1) {
      if (const TZooObjectData* fence = DefAt(FenceNum))
        a.price = static_cast<int64_t>(
                      CountFenceCells(a.x1, a.y1, a.x2, a.y2, a.existingCage, FenceNum, SoilTypeName)) *
                  fence->Price;
    } else if (WaterMode) {
      if (const TZooObjectData* water = DefAt(WaterNum))
        a.price = static_cast<int64_t>(CountWaterCells(a.x1, a.y1, a.x2, a.y2)) * water->Price;
    }
  }
  return a;
}

void RenderOverlay(plat::TDevice& device) {
  if (device.RenderTargetCount() < 4) return;
  device.RenderTo(
      kTargetOverlay,
      [&] {
        gOverlayBounds = TBounds{};
        AdvancePulse();
        if (ZooMap.empty() || !GameInProgress) return;
        plat::TCanvas& canvas = device.Canvas();
        const TOverlayArea a = ComputeOverlayArea();
        plat::TImage* marker = FindImage("marker_128x64");

        // The area, free or blocked; the bulldozer adds its own mark.
        for (int x = a.x1; x <= a.x2; ++x)
          for (int y = a.y1; y <= a.y2; ++y) {
            DrawCellMarker(canvas, marker, a.blocked ? 1 : 0, x, y, 0xAAFFFFFF);
            if (BulldozerOn()) DrawCellMarker(canvas, marker, 2, x, y, 0xAAFFFFFF);
          }

        // The current cell: may the animal placed or moved stand there?
        int pattern = 0;
        int look = 0;
        const int species = GhostSpecies(look);
        if (BulldozerOn())
          pattern = 2;
        else if (species >= 0 && CheckAnimalCell(a.cx, a.cy, species) != 0)
          pattern = 1;
        DrawCellMarker(canvas, marker, pattern, a.cx, a.cy, plat::clWhite);

        // Ghosts of what is placed or moved.
        if (PlaceObjectNum >= 0 && !WaterMode) {
          if (const TZooObjectData* def = DefAt(PlaceObjectNum)) {
            int rot = PlaceRotation;
            const int entrance = EntranceRotation(PlaceObjectNum, a.cx, a.cy);
            if (entrance >= 0) rot = entrance;
            DrawObjectGhost(canvas, PlaceObjectNum, rot + def->ImageStart,
                            ZooObjectImage(PlaceObjectNum, def->FileName));
          }
        } else if (const TZooObject* moving = MovingObject()) {
          DrawObjectGhost(canvas, moving->properties.ZooObjectNum, moving->PatternIndex, moving->ImageName());
        }
        if (species >= 0) DrawAnimalGhost(canvas, species, look);

        // Selection marker, bobbing with the pulse.
        plat::TImage* sel = ContentImages ? ContentImages->Find("gui.asvfmarkers_128x64") : nullptr;
        if (!sel) sel = FindImage("gui.asvfmarkers_128x64");
        float x = 0, y = 0, dx = 0, dy = 0;
        bool have = false;
        if (SelectedAnimal && !SelectedAnimal->Removed() && SelectedAnimal->Visible) {
          // Centred over the animal (its picture is 128 wide, the animal in its middle).
          x = SelectedAnimal->X;
          y = SelectedAnimal->Y;
          dx = 64 - (sel ? sel->PatternWidth() / 2.0f : 0);
          dy = PulseValue / 4 - 40;
          have = true;
        } else if (SelectedKeeper && !SelectedKeeper->Removed() && SelectedKeeper->Visible) {
          // Above the head of the keeper at work (its feet stand on X, Y,
          // three quarters down its picture), bobbing down to it.
          x = SelectedKeeper->X;
          y = SelectedKeeper->Y + SelectedKeeper->OffsetY;
          dx = sel ? -sel->PatternWidth() / 2.0f : 0;
          dy = PulseValue / 4 - 112;
          have = true;
        } else if (SelectedGuest && !SelectedGuest->Removed() && SelectedGuest->Visible) {
          // Over the guest's head (its feet stand on X, Y).
          x = SelectedGuest->X;
          y = SelectedGuest->Y;
          dx = sel ? -sel->PatternWidth() / 2.0f : 0;
          dy = PulseValue / 4 - 110;
          have = true;
        } else if (SelectedZooObject && !SelectedZooObject->IsDead()) {
          x = SelectedZooObject->X;
          y = SelectedZooObject->Y;
          dy = PulseValue / 4 - 64 - SelectedZooObject->PatternHeight() / 2;
          // The marker is centred over the object.
          dx = sel ? -sel->PatternWidth() / 2.0f : 0;
          have = true;
        }
        if (have && sel) {
          const float z = CurrentZoom;
          canvas.Draw(sel, 2, (x - ViewX + dx) * z, (y - ViewY + dy) * z, PulseColor(), plat::beNormal, z, z);
          gOverlayBounds.Add((x - ViewX + dx) * z, (y - ViewY + dy) * z, sel->PatternWidth() * z,
                             sel->PatternHeight() * z);
        }
        if (HoverZooObject && !HoverZooObject->IsDead()) HoverZooObject->Alpha = PulseValue / 4 + 195;

        if (a.Cells() > 1) DrawInfoBox(canvas, a);
      },
      0);
}

// --- GUI, splash and composition --------------------------------------------------------------

void RenderUpperLayer(plat::TDevice& device) {
  if (device.RenderTargetCount() < 4) return;
  if (Gui)
    Gui->Render(&device, kTargetGui);
  else
    device.RenderTo(
        kTargetGui, [] {}, 0);
  if (SplashIndex < 0) return;
  // The splash hides the GUI drawn this frame.
  device.RenderTo(
      kTargetGui,
      [&] {
        if (SplashIndex >= static_cast<int>(SplashImages.size()) || !GuiImages) return;
        plat::TImage* img = GuiImages->Find(SplashImages[static_cast<size_t>(SplashIndex)]);
        if (!img) return;
        const float cx = static_cast<float>(RoundHalfEven(device.Width() / 2.0));
        const float cy = static_cast<float>(RoundHalfEven(device.Height() / 2.0));
        device.Canvas().Draw(img, 0, cx - img->PatternWidth() / 2.0f, cy - img->PatternHeight() / 2.0f);
      },
      0);
}

namespace {

void ComposePart(plat::TCanvas& canvas, int target, plat::TRect r, const plat::TDevice& device,
                 plat::TBlendingEffect effect = plat::beNormal) {
  const int x1 = std::max(0, r.x), y1 = std::max(0, r.y);
  const int x2 = std::min(device.Width(), r.x + r.w), y2 = std::min(device.Height(), r.y + r.h);
  if (x2 <= x1 || y2 <= y1) return;
  const auto f = [](int v) { return static_cast<float>(v); };
  canvas.TexMapTargetRegion(target, {x1, y1, x2 - x1, y2 - y1},
                            plat::QuadRect(f(x1), f(y1), f(x2 - x1), f(y2 - y1)),
                            plat::Color4(plat::clWhite), effect);
}

}  // namespace

void ComposeLayers(plat::TDevice& device) {
  const bool fill = ApplyTimeOfDay(HourOf(GameState.gameTime), MinuteOf(GameState.gameTime));
  const bool haveTargets = device.RenderTargetCount() >= 4;
  device.RenderBackBuffer(
      [&] {
        if (!haveTargets) return;
        plat::TCanvas& canvas = device.Canvas();
        const float w = static_cast<float>(device.Width()), h = static_cast<float>(device.Height());
        const bool smooth = canvas.SmoothScaling();
        // The map layer is stretched when zoomed out (except at the half size,
        // drawn at the window's size); linear filtering keeps it smooth.
        if (CurrentZoom != 1.0f && !MapDrawnAtScreenSize(CurrentZoom)) canvas.SetSmoothScaling(true);
        // Target 1 holds the ground under the sprites (the two tints are always equal).
        // The layer is opaque, so it is laid down rather than blended over the
        // black back buffer. It is copied untinted: a tinted copy leaves the
        // software renderer's fast path (a stretched one even goes through a
        // scratch surface and a second, tinting copy). The tint and the
        // darkening, which both multiply the whole client area (at this point
        // only the map layer), then go on in one multiply fill; the fill rounds
        // a channel as the tinted copy did, so the colours stay the same.
        canvas.TexMapTarget(kTargetSprites, plat::QuadRect(0, 0, w, h), plat::Color4(plat::clWhite),
                            plat::beCopy);
        const plat::TColor layer =
            fill ? MultiplyColors(LayerColor(SpriteTint), DarkFillColor()) : LayerColor(SpriteTint);
        if ((layer & 0xFFFFFFu) != 0xFFFFFFu)
          canvas.FillRect(plat::TRectF{0, 0, w, h}, layer, plat::beMultiply);
        canvas.SetSmoothScaling(smooth);
        // Overlay and GUI: only the parts that were drawn into.
        if (gOverlayBounds.any) ComposePart(canvas, kTargetOverlay, gOverlayBounds.Rect(), device);
        // The GUI layer where its last drawing (or the splash) may have left
        // pixels: a screen of panels leaves most of it clear. Parts of only
        // opaque pixels are copied: blending them would give the same pixels
        // (the map layer under them is opaque too), more slowly.
        std::vector<plat::TRect> opaque;
        for (const plat::TRect& r : device.DrawnParts(kTargetGui, &opaque))
          ComposePart(canvas, kTargetGui, r, device);
        for (const plat::TRect& r : opaque) ComposePart(canvas, kTargetGui, r, device, plat::beCopy);
      },
      // The map layer is copied over the whole window: clearing it first
      // would only be one more pass over every pixel.
      0xFF000000, !haveTargets);
}

void ComposeScreen(plat::TDevice& device) {
  RenderUpperLayer(device);
  ComposeLayers(device);
  if (gScreenshotWanted) {
    gScreenshotWanted = false;
    std::string error;
    SaveScreenshot(device, error);
  }
  device.Present();
}

// --- Markers -------------------------------------------------------------------------------------

void FadeMarkers(TDateTime now) {
  if (PlaceObjectNum < 0 && MovingZooObject < 0) {
    MarkerAlpha = 200;
    return;
  }
  if (MarkerBlinkStart == 0 || !MarkerList || MarkerList->Count() == 0) return;
  if (MarkerAlpha > 100 && (now - MarkerBlinkStart) * 86400000.0 > 1500.0) {
    MarkerAlpha = std::max(100, MarkerAlpha - 10);
    for (const TMarker& m : MarkerList->Items()) {
      if (!IsMapCell(m.X, m.Y)) continue;
      for (TBaseSprite* sprite : ZooMap[static_cast<size_t>(m.X)][static_cast<size_t>(m.Y)].MarkerObject)
        if (sprite) sprite->Alpha = MarkerAlpha;
    }
  }
}

void SetHoverZooObject(TZooObject* object) {
  if (object == HoverZooObject) return;
  TZooObject* old = HoverZooObject;
  if (old && !old->IsDead() && ZooObjectList && ZooObjectList->Contains(old)) {
    // Back to full colour, or to the map tint's dimming where it stands.
    const int v = MapTintDims(old->properties.mapX, old->properties.mapY) ? 180 : 255;
    old->Red = old->Green = old->Blue = v;
    old->Alpha = v;
  }
  HoverZooObject = object;
  if (object) object->Green = object->Blue = 120;
}

// --- Screenshots ---------------------------------------------------------------------------------

std::string ScreenshotFolder() {
  std::error_code ec;
  if (const char* p = std::getenv("XDG_PICTURES_DIR"); p && *p == '/' && fs::is_directory(p, ec)) {
    std::string dir = p;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + "/";
  }
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    const fs::path pics = fs::path(home) / "Pictures";
    if (fs::is_directory(pics, ec)) return pics.string() + "/";
  }
  return UserDir.empty() ? std::string("./") : UserDir;
}

void RequestScreenshot() {
  gScreenshotWanted = true;
}

std::string SaveScreenshot(plat::TDevice& device, std::string& error) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string folder = ScreenshotFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string file = folder + "faunora-" + stamp + ".png";
  for (int n = 2; fs::exists(file, ec) && n < 1000; ++n)
    file = folder + "faunora-" + stamp + "-" + std::to_string(n) + ".png";
  if (!device.SaveToPng(-1, file, error)) return {};
  return file;
}
