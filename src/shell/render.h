// Drawing a frame: the ground, the standing sprites, the map overlay (tool
// markers, ghosts, selection) and the GUI are drawn into four render targets,
// then composed onto the screen with the time-of-day tints and darkening. Zoom
// renders the two map layers smaller and stretches them over the window.
#pragma once

#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "platform/types.h"

namespace plat {
class TDevice;
class TCanvas;
class TSprite;
class TSpriteEngine;
}  // namespace plat
class TZooObject;

// Render target indices.
constexpr int kTargetGround = 0;
constexpr int kTargetSprites = 1;
constexpr int kTargetOverlay = 2;
constexpr int kTargetGui = 3;

// Tints of the two map layers and the darkening fill (ARGB).
extern plat::TColor GroundTint;
extern plat::TColor SpriteTint;
extern plat::TColor DarkColor;
extern uint8_t DarkAlpha;

// Pulse of the ghosts and the selection marker: 140 .. 240 and back by 10 a frame.
extern uint8_t PulseValue;
extern bool PulseDown;
void AdvancePulse();

// --- Time of day ---------------------------------------------------------------
// Sets GroundTint, SpriteTint, DarkColor and DarkAlpha for hour:minute; true
// when the darkening fill is drawn.
bool ApplyTimeOfDay(int hour, int minute);
// Vertex colour of a map layer with the tint: (254 shl 24 or 0xFFFFFF) + tint, mod 2^32.
plat::TColor LayerColor(plat::TColor tint);
// Colour of the multiply fill: (DarkAlpha shl 24 or 0xFFFFFF) + DarkColor, mod 2^32.
plat::TColor DarkFillColor();
// The layer colour with the multiply fill's channels applied (alpha of the layer).
plat::TColor MultiplyColors(plat::TColor layer, plat::TColor fill);
// Colour of ghosts and the selection marker: (PulseValue shl 24 or 0xFFFFFF) + 0xFFFFFF.
plat::TColor PulseColor();

// --- Targets -----------------------------------------------------------------------
// Whether the map layers are drawn at the window's size at this zoom (each
// sprite scaled, exact at one half) instead of at ceil(client / zoom) and
// stretched to the window.
bool MapDrawnAtScreenSize(float zoom);
// Size of the map layers for a client size at a zoom: the client size when
// drawn at screen size, else ceil(client / zoom).
int MapLayerSize(int client, float zoom);
// (Re)creates the four targets for the device's client size at CurrentZoom.
void CreateRenderTargets(plat::TDevice& device);

// --- Layers ------------------------------------------------------------------------
// Ground layer (only when BackgroundDirty), sprite layer and overlay.
void RenderMapLayers(plat::TDevice& device);
void RenderGroundLayer(plat::TDevice& device);
// The ground sprites of the visible cells (the whole engine when the map and
// the ground grid disagree).
void DrawGroundCells(plat::TSpriteEngine& engine);
void RenderSpriteLayer(plat::TDevice& device);
void RenderOverlay(plat::TDevice& device);
// GUI (or splash) into the upper target.
void RenderUpperLayer(plat::TDevice& device);
// Back buffer: the four targets with the time of day of GameState.gameTime.
void ComposeLayers(plat::TDevice& device);
// Upper layer, composition, a pending screenshot, then Present.
void ComposeScreen(plat::TDevice& device);

// --- Overlay pieces (tests read them) -------------------------------------------------
struct TOverlayArea {
  int x1 = -1, y1 = -1, x2 = -1, y2 = -1;  // sorted cell rectangle
  int cx = -1, cy = -1;                    // the current cell
  bool blocked = false;
  int existingCage = -1;  // CanBuildCage's existing-cage result (cage tool)
  int64_t price = -1;     // shown price, -1 none
  int Cells() const { return (x2 - x1 + 1) * (y2 - y1 + 1); }
};
// Current cell, area, validity and price from the view, mouse and tool globals.
TOverlayArea ComputeOverlayArea();

// --- Markers -------------------------------------------------------------------------
// One frame of the marker fading at real time now.
void FadeMarkers(TDateTime now);
// Hover tint of a zoo object: the new one gets green and blue 120; the old one
// back to full colour (or 180 when the map display marks it unavailable).
void SetHoverZooObject(TZooObject* object);

// --- Screenshots ---------------------------------------------------------------------
// Folder for screenshots: $XDG_PICTURES_DIR, else ~/Pictures, else UserDir.
std::string ScreenshotFolder();
// Asks for the next composed frame to be saved as a PNG.
void RequestScreenshot();
// Saves the back buffer now; returns the file name, empty on failure (error set).
std::string SaveScreenshot(plat::TDevice& device, std::string& error);
