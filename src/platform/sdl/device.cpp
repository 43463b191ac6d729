/*
 * Wraps an SDL window and renderer, or a software renderer that draws into a surface in memory,
 * behind TDevice; its state lives in the Impl held by fImpl. Create or CreateHeadless builds the
 * renderer, then FinishRenderer reads its abilities and picks the additive blend mode; Destroy
 * releases everything in reverse. Render targets are textures kept by index in d.targets. RenderTo
 * binds one, runs a draw callback and rebinds the previous target, so calls can nest.
 * RenderToIfChanged records the canvas calls of a frame and compares them with the last ones, then
 * redraws everything, only the changed parts, or nothing, keeping per-tile alpha notes that
 * DrawnParts turns into rectangles.
 */
#include "platform/device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/canvas.h"
#include "platform/sdl/impl.h"

namespace plat {

// Starts the video and event subsystems once; later calls return true at once because video
// already reports as started. On failure the SDL message is put in error and false is returned.
bool EnsureVideo(std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("Cannot start the video system: ") + SDL_GetError();
    return false;
  }
  return true;
}

// beAdd uses the mode FinishRenderer chose for this renderer: the custom alpha-raising mode where
// the probe succeeded, else plain SDL_BLENDMODE_ADD. Any effect not listed falls back to ordinary
// alpha blending.
SDL_BlendMode SdlBlend(const TDevice::Impl& device, TBlendingEffect effect) {
  switch (effect) {
    case beAdd:
      return device.addMode;
    case beMultiply:
      return SDL_BLENDMODE_MOD;
    case beCopy:
      return SDL_BLENDMODE_NONE;
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

// Copies the rectangle part of an RGBA bitmap into a new static ARGB8888 texture that the caller
// owns, or returns nullptr if making or filling it fails. Rows are stepped by the bitmap's full
// width, so part has to lie inside the bitmap.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const TBitmap& bitmap, const TRect& part) {
  SDL_Texture* tex =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, part.w, part.h);
  if (!tex) return nullptr;
  std::vector<uint32_t> pixels(static_cast<size_t>(part.w) * part.h);
  for (int y = 0; y < part.h; ++y) {
    // Byte offset of row part.y+y at column part.x, 4 bytes per pixel: x=2, y=1 in a 10-wide
    // bitmap starts at (1*10+2)*4 = 48.
    const uint8_t* src = &bitmap.rgba[(static_cast<size_t>(part.y + y) * bitmap.width + part.x) * 4];
    uint32_t* dst = &pixels[static_cast<size_t>(y) * part.w];
    for (int x = 0; x < part.w; ++x, src += 4)
      dst[x] = (uint32_t(src[3]) << 24) | (uint32_t(src[0]) << 16) | (uint32_t(src[1]) << 8) | src[2];
  }
  // The pitch is part.w*4 because the pixels vector is packed with no row padding.
  if (SDL_UpdateTexture(tex, nullptr, pixels.data(), part.w * 4) != 0) {
    SDL_DestroyTexture(tex);
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // Nearest-neighbour sampling, so scaled drawing does not blur pixels together.
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  return tex;
}

TDevice::TDevice() : fImpl(std::make_unique<Impl>()) {}

// Destroy skips null handles, so it also copes with a device that was already destroyed or never
// created.
TDevice::~TDevice() {
  Destroy();
}

namespace {

// Fills the Impl fields that depend on a newly made renderer: the software flag, the texture
// limit, a new life token, the canvas and the additive mode. Create, CreateHeadless and the
// headless Resize each call it right after setting d.renderer.
void FinishRenderer(TDevice::Impl& d, TDevice& device) {
  SDL_RendererInfo info;
  // Zeroed first so that a failing SDL_GetRendererInfo leaves a null name and zero limits instead
  // of garbage.
  std::memset(&info, 0, sizeof info);
  SDL_GetRendererInfo(d.renderer, &info);
  // Either the software flag or the name "software" marks a software renderer.
  d.software =
      (info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.name && std::strcmp(info.name, "software") == 0);
  // The smaller limit, because a texture may be wide or tall; a negative value becomes 0.
  d.maxTexture = std::max(0, std::min(info.max_texture_width, info.max_texture_height));
  // A new token for each renderer; Destroy and the headless Resize reset it before the renderer is
  // destroyed.
  d.life = std::make_shared<int>(0);
  // The canvas outlives renderer changes: engines and fonts keep a reference.
  if (!d.canvas) d.canvas = std::make_unique<TCanvas>(device);
  // No target is bound; -1 stands for the back buffer.
  d.current = -1;
  SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
  // Additive drawing that also raises the target's alpha, where supported.
  d.addMode = SDL_BLENDMODE_ADD;
  d.addRaisesAlpha = false;
  // Colour is added scaled by the source alpha while alpha is added in full, so the destination's
  // alpha rises as well.
  const SDL_BlendMode custom =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  // Software renderers skip the probe and keep plain SDL_BLENDMODE_ADD.
  if (!d.software) {
    SDL_Texture* probe =
        SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    // The custom mode is adopted only if both a texture and the renderer's draw state accept it.
    if (probe && SDL_SetTextureBlendMode(probe, custom) == 0 &&
        SDL_SetRenderDrawBlendMode(d.renderer, custom) == 0) {
      d.addMode = custom;
      d.addRaisesAlpha = true;
    }
    if (probe) SDL_DestroyTexture(probe);
    // The probe may have left the custom mode set for drawing, so normal blending is restored.
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
  }
}

}  // namespace

// Replaces any existing device with a window and renderer made from options. Returns false with
// error set if video, the window or the renderer cannot be made; a failed renderer also destroys
// the window.
bool TDevice::Create(const TDeviceOptions& options, std::string& error) {
  Destroy();
  Impl& d = *fImpl;
  if (!EnsureVideo(error)) return false;
  d.videoStarted = true;
  d.minWidth = options.minWidth;
  d.minHeight = options.minHeight;
  // These hints affect windows and renderers made afterwards: nearest scaling, no mouse events
  // made from touches, and no minimising when focus is lost.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  Uint32 flags = options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // The window never starts below the minimum: width 640 with minWidth 800 gives 800.
  int w = std::max(options.width, options.minWidth);
  int h = std::max(options.height, options.minHeight);
  if (options.fullScreen) {
    SDL_DisplayMode mode;
    // Full screen takes the desktop's size; if it cannot be read, the requested size stays.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      w = mode.w;
      h = mode.h;
    }
    flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  d.window = SDL_CreateWindow(options.title.c_str(), 0, 0, w, h, flags);
  if (!d.window) {
    error = std::string("Cannot create the window: ") + SDL_GetError();
    return false;
  }
  if (!options.fullScreen) SDL_SetWindowMinimumSize(d.window, options.minWidth, options.minHeight);
  // The accelerated renderer is tried first unless software is requested; if it was skipped or
  // failed, the software renderer is tried.
  if (!options.software)
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!d.renderer)
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!d.renderer) {
    error = std::string("Cannot create a renderer: ") + SDL_GetError();
    SDL_DestroyWindow(d.window);
    d.window = nullptr;
    return false;
  }
  // The output size is in pixels, which SDL can report larger than the window size on high-density
  // displays.
  SDL_GetRendererOutputSize(d.renderer, &d.width, &d.height);
  FinishRenderer(d, *this);
  return true;
}

// Makes a device with no window: a software renderer drawing into a surface of at least 1x1
// pixels. The minimum size is set to 1x1, so Resize accepts any positive size.
bool TDevice::CreateHeadless(int width, int height, std::string& error) {
  Destroy();
  Impl& d = *fImpl;
  d.headless = true;
  d.minWidth = 1;
  d.minHeight = 1;
  d.surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
  if (!d.surface) {
    error = std::string("Cannot create the drawing surface: ") + SDL_GetError();
    return false;
  }
  d.renderer = SDL_CreateSoftwareRenderer(d.surface);
  if (!d.renderer) {
    error = std::string("Cannot create the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(d.surface);
    d.surface = nullptr;
    return false;
  }
  d.width = d.surface->w;
  d.height = d.surface->h;
  FinishRenderer(d, *this);
  return true;
}

// Targets are removed first, while the renderer that owns their textures still exists. The canvas,
// minimum size and renderer abilities are kept, so references to the canvas stay valid across a
// new Create.
void TDevice::Destroy() {
  Impl& d = *fImpl;
  RemoveAllRenderTargets();
  d.life.reset();
  if (d.renderer) SDL_DestroyRenderer(d.renderer);
  d.renderer = nullptr;
  if (d.surface) SDL_FreeSurface(d.surface);
  d.surface = nullptr;
  if (d.cursor) SDL_FreeCursor(d.cursor);
  d.cursor = nullptr;
  if (d.window) SDL_DestroyWindow(d.window);
  d.window = nullptr;
  d.headless = false;
  d.width = d.height = 0;
}

bool TDevice::Active() const {
  return fImpl->renderer != nullptr;
}
bool TDevice::Headless() const {
  return fImpl->headless;
}
bool TDevice::Software() const {
  return fImpl->software;
}
bool TDevice::FullScreen() const {
  // Only desktop full screen counts, the only kind this code sets.
  return fImpl->window && (SDL_GetWindowFlags(fImpl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}
int TDevice::MaxTextureSize() const {
  return fImpl->maxTexture;
}

// Sides of zero or less store 0.
void TDevice::LimitTextureSize(int side) {
  fImpl->textureLimit = side > 0 ? side : 0;
}

std::string TDevice::RendererName() const {
  // Empty when there is no renderer or its information cannot be read.
  if (!fImpl->renderer) return {};
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(fImpl->renderer, &info) != 0 || !info.name) return {};
  return info.name;
}

int TDevice::Width() const {
  return fImpl->width;
}
int TDevice::Height() const {
  return fImpl->height;
}

TPoint TDevice::WindowPosition() const {
  TPoint p;
  // Without a window the point keeps TPoint's default value.
  if (fImpl->window) SDL_GetWindowPosition(fImpl->window, &p.x, &p.y);
  return p;
}

void TDevice::SetWindowPosition(int x, int y) {
  if (fImpl->window) SDL_SetWindowPosition(fImpl->window, x, y);
}

// Sizes below the minimum are raised to it. A window is resized through SDL and its real size read
// back; a headless device rebuilds surface and renderer, and does nothing if the size is unchanged
// or the new surface cannot be made.
void TDevice::Resize(int width, int height) {
  Impl& d = *fImpl;
  if (!d.renderer) return;
  width = std::max(width, d.minWidth);
  height = std::max(height, d.minHeight);
  if (d.headless) {
    if (width == d.width && height == d.height) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    // A software renderer draws into one surface for life: make a new one.
    // Textures belong to the old renderer, so targets are made again here
    // and images reload on their next draw.
    std::vector<Impl::Target> old = d.targets;
    RemoveAllRenderTargets();
    d.life.reset();
    SDL_DestroyRenderer(d.renderer);
    SDL_FreeSurface(d.surface);
    d.surface = surface;
    d.renderer = SDL_CreateSoftwareRenderer(surface);
    d.width = width;
    d.height = height;
    FinishRenderer(d, *this);
    // Targets are re-added in their old order from the copy taken before RemoveAllRenderTargets
    // cleared the list, so each keeps its index when creation succeeds; their old pixels are lost.
    for (const Impl::Target& t : old) AddRenderTarget(t.width, t.height, t.format);
    return;
  }
  SDL_SetWindowSize(d.window, width, height);
  UpdateClientSize();
}

// Pushes a windowed, non-full-screen window back up to the minimum size, then stores the
// renderer's output size. Without a window or renderer it only returns the stored size.
TPoint TDevice::UpdateClientSize() {
  Impl& d = *fImpl;
  if (d.window && d.renderer) {
    int w = 0, h = 0;
    SDL_GetWindowSize(d.window, &w, &h);
    if (!(SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) &&
        (w < d.minWidth || h < d.minHeight)) {
      // Only the side that is too small grows: 500x900 with minimum 800x600 becomes 800x900.
      SDL_SetWindowSize(d.window, std::max(w, d.minWidth), std::max(h, d.minHeight));
    }
    SDL_GetRendererOutputSize(d.renderer, &d.width, &d.height);
  }
  return {d.width, d.height};
}

// Switches between desktop full screen and a window of width by height, raised to the minimum.
// Asking for the mode already in use returns true without changes; a failed switch sets error and
// returns false.
bool TDevice::SetFullScreen(bool on, int width, int height, std::string& error) {
  Impl& d = *fImpl;
  if (!d.window) {
    error = "there is no window to switch";
    return false;
  }
  if (on == FullScreen()) return true;
  if (on) {
    if (SDL_SetWindowFullscreen(d.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      error = std::string("Cannot switch to full screen: ") + SDL_GetError();
      return false;
    }
  } else {
    if (SDL_SetWindowFullscreen(d.window, 0) != 0) {
      error = std::string("Cannot switch to a window: ") + SDL_GetError();
      return false;
    }
    // A window that started full screen was made without a border and
    // cannot be resized: it gets both now.
    SDL_SetWindowBordered(d.window, SDL_TRUE);
    SDL_SetWindowResizable(d.window, SDL_TRUE);
    SDL_SetWindowMinimumSize(d.window, d.minWidth, d.minHeight);
    SDL_SetWindowSize(d.window, std::max(width, d.minWidth), std::max(height, d.minHeight));
  }
  UpdateClientSize();
  return true;
}

// Window size in screen units; a headless device reports its pixel size.
TPoint TDevice::WindowSize() const {
  TPoint p{fImpl->width, fImpl->height};
  if (fImpl->window) SDL_GetWindowSize(fImpl->window, &p.x, &p.y);
  return p;
}

// Usable area of display 0, or {0,0} if video cannot start or the bounds cannot be read. Calling
// it may start the video subsystem.
TPoint UsableDesktopSize() {
  std::string error;
  SDL_Rect r{0, 0, 0, 0};
  if (!EnsureVideo(error) || SDL_GetDisplayUsableBounds(0, &r) != 0) return {0, 0};
  return {r.w, r.h};
}

// Desktop mode of the display holding the window, using display 0 if its index is unknown; without
// a window, or if the mode cannot be read, the device's own pixel size.
TPoint TDevice::ScreenSize() const {
  const Impl& d = *fImpl;
  if (d.window) {
    int display = SDL_GetWindowDisplayIndex(d.window);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) return {mode.w, mode.h};
  }
  return {d.width, d.height};
}

void TDevice::SetTitle(const std::string& title) {
  if (fImpl->window) SDL_SetWindowTitle(fImpl->window, title.c_str());
}
void TDevice::Show() {
  if (fImpl->window) SDL_ShowWindow(fImpl->window);
}
void TDevice::Hide() {
  if (fImpl->window) SDL_HideWindow(fImpl->window);
}
void TDevice::Raise() {
  if (fImpl->window) SDL_RaiseWindow(fImpl->window);
}

// Loads a PNG and makes it the mouse cursor. A headless device still loads the file, so a bad file
// is reported, but shows nothing. The hotspot is clamped into the image: hotX 40 on a 32-wide
// image becomes 31.
bool TDevice::SetCursorFromPng(const std::string& fileName, int hotX, int hotY, std::string& error) {
  TBitmap bmp;
  if (!LoadPng(fileName, bmp, error)) return false;
  if (!fImpl->window) return true;  // headless: nothing to show it on
  // The surface borrows bmp's pixels without copying them, so it is freed while bmp is still
  // alive.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bmp.rgba.data(), bmp.width, bmp.height, 32,
                                                      bmp.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = std::string("Cannot make a cursor from ") + fileName + ": " + SDL_GetError();
    return false;
  }
  SDL_Cursor* cursor =
      SDL_CreateColorCursor(s, std::clamp(hotX, 0, bmp.width - 1), std::clamp(hotY, 0, bmp.height - 1));
  SDL_FreeSurface(s);
  if (!cursor) {
    error = std::string("Cannot make a cursor from ") + fileName + ": " + SDL_GetError();
    return false;
  }
  // The new cursor is set before the old one is freed, so SDL is never left using a freed cursor.
  SDL_SetCursor(cursor);
  if (fImpl->cursor) SDL_FreeCursor(fImpl->cursor);
  fImpl->cursor = cursor;
  return true;
}

void TDevice::Present() {
  if (fImpl->renderer) SDL_RenderPresent(fImpl->renderer);
}

// Returns the new target's index, or -1 with no renderer, a size of zero or less, or a failed
// texture. Indices are positions in d.targets; targets are only appended, so an index stays valid
// until RemoveAllRenderTargets.
int TDevice::AddRenderTarget(int width, int height, TPixelFormat format) {
  Impl& d = *fImpl;
  if (!d.renderer || width <= 0 || height <= 0) return -1;
  // X8R8G8B8 targets get a format without alpha; every other format maps to ARGB8888.
  Uint32 fmt = format == TPixelFormat::X8R8G8B8 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* tex = SDL_CreateTexture(d.renderer, fmt, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!tex) return -1;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  Impl::Target target;
  target.texture = tex;
  target.width = width;
  target.height = height;
  target.format = format;
  d.targets.push_back(std::move(target));
  // A new target starts cleared: transparent, or opaque black without alpha.
  RenderTo(static_cast<int>(d.targets.size()) - 1, {}, 0, true);
  return static_cast<int>(d.targets.size()) - 1;
}

// Unbinds any target first so the renderer is not left pointing at a destroyed texture; afterwards
// indices start again at 0.
void TDevice::RemoveAllRenderTargets() {
  Impl& d = *fImpl;
  if (d.renderer) SDL_SetRenderTarget(d.renderer, nullptr);
  d.current = -1;
  for (Impl::Target& t : d.targets)
    if (t.texture) SDL_DestroyTexture(t.texture);
  d.targets.clear();
}

int TDevice::RenderTargetCount() const {
  return static_cast<int>(fImpl->targets.size());
}

TPoint TDevice::RenderTargetSize(int index) const {
  if (index < 0 || index >= RenderTargetCount()) return {};
  return {fImpl->targets[index].width, fImpl->targets[index].height};
}

namespace {

// Blending is off while clearing so the colour, alpha included, replaces the pixels instead of
// mixing with them; normal blending is restored afterwards.
void ClearTo(SDL_Renderer* r, TColor c) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, ColorR(c), ColorG(c), ColorB(c), ColorA(c));
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace

// Returns false without drawing if there is no renderer, the index is out of range or SDL cannot
// bind the texture. Each successful bind counts a render and marks the target's recorded calls
// stale, so the next RenderToIfChanged redraws it in full.
bool TDevice::RenderTo(int index, const std::function<void()>& draw, TColor clearColor, bool doClear) {
  Impl& d = *fImpl;
  if (!d.renderer || index < 0 || index >= RenderTargetCount()) return false;
  Impl::Target& t = d.targets[index];
  int previous = d.current;
  if (SDL_SetRenderTarget(d.renderer, t.texture) != 0) return false;
  d.current = index;
  t.callsValid = false;
  ++t.renders;
  // A target drawn from inside a recording is drawn for real.
  TCanvas& canvas = Canvas();
  const TCanvas::TPausedRecording recording = canvas.PauseRecording();
  // The clip is cleared before and after, so a clip set by earlier drawing or by draw does not
  // carry over between targets.
  SDL_RenderSetClipRect(d.renderer, nullptr);
  // A target without alpha is cleared opaque by forcing the top byte of the colour to 0xFF.
  if (doClear)
    ClearTo(d.renderer, t.format == TPixelFormat::X8R8G8B8 ? (clearColor | 0xFF000000u) : clearColor);
  if (draw) draw();
  SDL_RenderSetClipRect(d.renderer, nullptr);
  // Nested calls return to the target that was being drawn.
  SDL_SetRenderTarget(d.renderer, previous >= 0 ? d.targets[previous].texture : nullptr);
  d.current = previous;
  canvas.ResumeRecording(recording);
  return true;
}

namespace {

// Reads back the tiles of the current target that `area` reaches and notes
// what each holds: nothing, only opaque pixels, or a mix.
void ReadTiles(TDevice::Impl& d, TDevice::Impl::Target& t, const TRect& area) {
  // Tile counts round up, so a partial tile at the right or bottom edge still gets a slot.
  const int across = (t.width + kTile - 1) / kTile, down = (t.height + kTile - 1) / kTile;
  // A grid of the wrong size is reset with every tile marked mixed, which claims neither clear nor
  // opaque.
  if (t.tiles.size() != static_cast<size_t>(across) * down) t.tiles.assign(static_cast<size_t>(across) * down, kTileMixed);
  // Tile range covering area, rounded outwards with an exclusive end and clipped to the grid; an
  // area wholly outside the target gives an empty range and nothing is read.
  const int tx0 = std::max(0, area.x / kTile), ty0 = std::max(0, area.y / kTile);
  const int tx1 = std::min(across, (area.x + area.w + kTile - 1) / kTile);
  const int ty1 = std::min(down, (area.y + area.h + kTile - 1) / kTile);
  if (tx1 <= tx0 || ty1 <= ty0) return;
  // One read covers the whole block of tiles, cut at the target's right and bottom edges.
  SDL_Rect r{tx0 * kTile, ty0 * kTile, std::min(t.width, tx1 * kTile) - tx0 * kTile,
             std::min(t.height, ty1 * kTile) - ty0 * kTile};
  std::vector<uint32_t> px(static_cast<size_t>(r.w) * r.h);
  const bool read = SDL_RenderReadPixels(d.renderer, &r, SDL_PIXELFORMAT_ARGB8888, px.data(), r.w * 4) == 0;
  for (int ty = ty0; ty < ty1; ++ty)
    for (int tx = tx0; tx < tx1; ++tx) {
      uint8_t kind = kTileMixed;
      // If the read failed, every tile in the range is marked mixed.
      if (read) {
        bool clear = true, opaque = true;
        const int x0 = tx * kTile - r.x, y0 = ty * kTile - r.y;
        const int x1 = std::min(r.w, x0 + kTile), y1 = std::min(r.h, y0 + kTile);
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) {
            const uint32_t a = px[static_cast<size_t>(y) * r.w + x] >> 24;
            clear = clear && a == 0;
            opaque = opaque && a == 255;
          }
        // A tile is clear only if every alpha is 0 and opaque only if every alpha is 255.
        kind = clear ? kTileClear : (opaque ? kTileOpaque : kTileMixed);
      }
      t.tiles[static_cast<size_t>(ty) * across + tx] = kind;
    }
}

}  // namespace

// Records the calls draw makes instead of drawing them, then compares them with the calls last
// drawn into target index. Identical calls leave the target untouched and return false; otherwise
// it redraws the changed parts or the whole target, refreshes the tile notes and returns true. Any
// outer recording is paused meanwhile.
bool TDevice::RenderToIfChanged(int index, const std::function<void()>& draw, TColor clearColor) {
  Impl& d = *fImpl;
  if (!d.renderer || index < 0 || index >= RenderTargetCount()) return false;
  TCanvas& canvas = Canvas();
  // The vector left from the previous call is reused for its capacity; recording and calls trade
  // buffers on each successful redraw.
  std::vector<TCanvas::TCall> calls = std::move(d.targets[index].recording);
  calls.clear();
  const TCanvas::TPausedRecording outer = canvas.PauseRecording();
  canvas.BeginRecording(&calls);
  if (draw) draw();
  // When EndRecording returns true the calls are never treated as unchanged, and they are stored
  // as invalid afterwards.
  const bool readsTargets = canvas.EndRecording();
  canvas.ResumeRecording(outer);
  // draw may have changed the targets.
  if (index >= RenderTargetCount()) return false;
  Impl::Target& t = d.targets[index];
  // Unchanged means the stored calls are valid, the clear colour matches and both call lists are
  // equal byte for byte.
  const bool same = t.callsValid && !readsTargets && t.callsClear == clearColor &&
                    t.calls.size() == calls.size() &&
                    (calls.empty() || std::memcmp(calls.data(), t.calls.data(), calls.size() * sizeof calls[0]) == 0);
  if (same) {
    t.recording = std::move(calls);
    return false;
  }
  // Where only some calls changed, only the parts they reach are drawn again.
  std::vector<TRect> parts;
  // A partial redraw needs the same conditions plus ChangedParts producing the changed rectangles;
  // otherwise the whole target is cleared and replayed.
  const bool inParts = t.callsValid && !readsTargets && t.callsClear == clearColor &&
                       TCanvas::ChangedParts(t.calls, calls, t.width, t.height, parts);
  // RenderTo does not clear in the partial case, so each part is cleared by ReplayPart with this
  // colour, made opaque for targets without alpha.
  const TColor clear = t.format == TPixelFormat::X8R8G8B8 ? (clearColor | 0xFF000000u) : clearColor;
  const bool done =
      inParts ? RenderTo(
                    index,
                    [&] {
                      for (const TRect& part : parts) canvas.ReplayPart(calls, part, clear);
                      // Tiles are read after all parts are drawn and while the target is still
                      // bound, because ReadTiles reads the current target.
                      for (const TRect& part : parts) ReadTiles(d, d.targets[index], part);
                    },
                    clearColor, false)
              : RenderTo(
                    index,
                    [&] {
                      canvas.Replay(calls);
                      Impl::Target& target = d.targets[index];
                      // An empty tile list makes ReadTiles rebuild the whole grid before reading
                      // it.
                      target.tiles.clear();
                      ReadTiles(d, target, TRect{0, 0, target.width, target.height});
                    },
                    clearColor, true);
  // On failure the new calls are dropped and the stored calls stay as they were.
  if (!done) return false;
  Impl::Target& drawn = d.targets[index];
  drawn.recording = std::move(drawn.calls);
  drawn.calls = std::move(calls);
  // Calls that read targets are kept but marked invalid, so the next call redraws in full.
  drawn.callsValid = !readsTargets;
  drawn.callsClear = clearColor;
  return true;
}

// Rectangles of target index that hold drawn pixels. With opaque given, the result holds mixed
// tiles and *opaque the fully opaque ones. Without valid calls, with a clear colour that is not
// transparent, or for a target without alpha, the whole target counts as drawn; without a matching
// tile grid the canvas works the parts out from the recorded calls.
std::vector<TRect> TDevice::DrawnParts(int index, std::vector<TRect>* opaque) const {
  if (opaque) opaque->clear();
  if (index < 0 || index >= RenderTargetCount()) return {};
  const Impl::Target& t = fImpl->targets[index];
  if (!t.callsValid || ColorA(t.callsClear) != 0 || t.format == TPixelFormat::X8R8G8B8)
    return {TRect{0, 0, t.width, t.height}};
  const int across = (t.width + kTile - 1) / kTile, down = (t.height + kTile - 1) / kTile;
  if (t.tiles.size() != static_cast<size_t>(across) * down)
    return TCanvas::DrawnParts(t.calls, t.width, t.height, kTile);
  // A few dozen rectangles for a screen of panels.
  if (opaque) {
    *opaque = TileRects(t.tiles, kTileOpaque, t.width, t.height, kTile);
    return TileRects(t.tiles, kTileMixed, t.width, t.height, kTile);
  }
  std::vector<uint8_t> used(t.tiles.size());
  // Without an opaque list, opaque and mixed tiles merge into one mask of drawn tiles.
  for (size_t i = 0; i < used.size(); ++i) used[i] = t.tiles[i] != kTileClear;
  return TileRects(used, 1, t.width, t.height, kTile);
}

uint64_t TDevice::RenderCount(int index) const {
  if (index < 0 || index >= RenderTargetCount()) return 0;
  return fImpl->targets[index].renders;
}

// Draws to the back buffer, unbinding any target; unlike RenderTo it leaves no target bound
// afterwards.
bool TDevice::RenderBackBuffer(const std::function<void()>& draw, TColor clearColor, bool doClear) {
  Impl& d = *fImpl;
  if (!d.renderer) return false;
  SDL_SetRenderTarget(d.renderer, nullptr);
  d.current = -1;
  SDL_RenderSetClipRect(d.renderer, nullptr);
  if (doClear) ClearTo(d.renderer, clearColor);
  if (draw) draw();
  SDL_RenderSetClipRect(d.renderer, nullptr);
  return true;
}

// Index -1 reads the back buffer. The target is bound only for the read and the previous one
// rebound afterwards, so this can run between draws. Pixels come back as RGBA bytes.
bool TDevice::ReadPixels(int index, TBitmap& out) {
  Impl& d = *fImpl;
  if (!d.renderer || index < -1 || index >= RenderTargetCount()) return false;
  int previous = d.current;
  SDL_Texture* target = index >= 0 ? d.targets[index].texture : nullptr;
  int w = index >= 0 ? d.targets[index].width : d.width;
  int h = index >= 0 ? d.targets[index].height : d.height;
  SDL_SetRenderTarget(d.renderer, target);
  out.Resize(w, h);
  bool ok = SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
  // Targets without alpha are forced to alpha 255 in the copy.
  if (ok && index >= 0 && d.targets[index].format == TPixelFormat::X8R8G8B8)
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  SDL_SetRenderTarget(d.renderer, previous >= 0 ? d.targets[previous].texture : nullptr);
  return ok;
}

// The error names the back buffer for a negative index, else the target's index.
bool TDevice::SaveToPng(int index, const std::string& fileName, std::string& error) {
  TBitmap bmp;
  if (!ReadPixels(index, bmp)) {
    error = "Cannot read back " +
            (index < 0 ? std::string("the back buffer") : "render target " + std::to_string(index));
    return false;
  }
  return SavePng(bmp, fileName, error);
}

// Made here if FinishRenderer has not made it yet; either way one canvas lives as long as the
// device.
TCanvas& TDevice::Canvas() {
  if (!fImpl->canvas) fImpl->canvas = std::make_unique<TCanvas>(*this);
  return *fImpl->canvas;
}

}  // namespace plat
