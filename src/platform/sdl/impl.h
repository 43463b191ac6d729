// Backend state shared by the SDL sources of the platform layer. Only
// src/platform/*.cpp and src/platform/sdl/*.cpp include this file.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/images.h"

namespace plat {

struct TDevice::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // headless back buffer
  SDL_Cursor* cursor = nullptr;
  bool headless = false;
  bool software = false;
  bool videoStarted = false;
  int maxTexture = 0;
  int textureLimit = 0;  // extra limit for image textures (0 = none)
  int minWidth = 1024;
  int minHeight = 768;
  int width = 0;
  int height = 0;
  struct Target {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    TPixelFormat format = TPixelFormat::A8R8G8B8;
    // The calls that drew it last through RenderToIfChanged (valid until
    // anything else draws it), the clear colour, and a list kept for recording.
    std::vector<TCanvas::TCall> calls, recording;
    bool callsValid = false;
    // What each tile of kTile pixels held after that drawing (kTileClear,
    // kTileOpaque, kTileMixed), read back from the target; valid with calls.
    std::vector<uint8_t> tiles;
    TColor callsClear = 0;
    uint64_t renders = 0;
  };
  std::vector<Target> targets;
  // beAdd: colour += source x source alpha, and in targets with alpha the
  // source alpha is added too (a custom mode where the renderer has them;
  // the software renderer's ADD keeps the target's alpha, see canvas.cpp).
  SDL_BlendMode addMode = SDL_BLENDMODE_ADD;
  bool addRaisesAlpha = false;
  // Index of the target drawn into now (-1: back buffer).
  int current = -1;
  std::unique_ptr<TCanvas> canvas;
  // Expires when the renderer goes, so textures made on it are not freed twice.
  std::shared_ptr<int> life;
};

// One texture of an image sheet.
struct TImage::Tex {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  std::weak_ptr<int> life;
  ~Tex() {
    if (texture && !life.expired()) SDL_DestroyTexture(texture);
  }
};

// Tiles of the drawn-parts maps, and what one holds.
constexpr int kTile = 16;
constexpr uint8_t kTileClear = 0, kTileOpaque = 1, kTileMixed = 2;
// Rectangles that do not overlap covering the tiles of one kind of a map of
// width x height pixels in tiles of `tile` pixels (row by row).
std::vector<TRect> TileRects(const std::vector<uint8_t>& tiles, uint8_t kind, int width, int height, int tile);

// Makes a static ARGB8888 texture from a part of an RGBA bitmap.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const TBitmap& bitmap, const TRect& part);
// SDL blend mode of a blend effect on this renderer.
SDL_BlendMode SdlBlend(const TDevice::Impl& device, TBlendingEffect effect);
// Starts SDL's video part once (for windows, events and message boxes).
bool EnsureVideo(std::string& error);

}  // namespace plat
