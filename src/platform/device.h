// The drawing device: a window with its renderer, or a headless software
// renderer on a memory surface (tests and tools). It owns the canvas and the
// render targets. No SDL type appears here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/types.h"

namespace plat {

class TCanvas;

struct TDeviceOptions {
  std::string title = "Faunora";
  // Full screen: borderless window covering the desktop. Otherwise a
  // resizable window with a client area of width x height.
  bool fullScreen = false;
  int width = 1024;
  int height = 768;
  // Smallest client size a window may be resized to.
  int minWidth = 1024;
  int minHeight = 768;
  // Force the software renderer even when a hardware one exists.
  bool software = false;
  // Create the window hidden (Show() makes it visible).
  bool hidden = false;
};

class TDevice {
 public:
  TDevice();
  ~TDevice();
  TDevice(const TDevice&) = delete;
  TDevice& operator=(const TDevice&) = delete;

  // A real window with a hardware renderer when one is available, else the
  // software renderer. False with a reason on failure.
  bool Create(const TDeviceOptions& options, std::string& error);
  // Software renderer drawing into a width x height memory surface; needs no
  // display (works with SDL_VIDEODRIVER=offscreen or dummy, or none at all).
  bool CreateHeadless(int width, int height, std::string& error);
  // Frees targets, textures, renderer and window.
  void Destroy();

  bool Active() const;
  bool Headless() const;
  // True when drawing goes through the software renderer.
  bool Software() const;
  // A window covering the desktop without a border.
  bool FullScreen() const;
  // Switches a window between full screen (borderless, covering the desktop)
  // and a resizable bordered window whose client area is width x height (kept
  // at least the minimum size). The window reports its new size with a
  // WindowResized event. False with the reason when the window cannot switch
  // or there is no window (headless); nothing changed then.
  bool SetFullScreen(bool on, int width, int height, std::string& error);
  // Renderer name as reported by the backend ("software", "opengl", ...).
  std::string RendererName() const;
  // Largest texture side the renderer takes (0 = no limit).
  int MaxTextureSize() const;
  // Lowers the largest side used for image textures (0 = the renderer's own
  // limit). Images loaded afterwards split their sheets to fit.
  void LimitTextureSize(int side);

  // Client (back buffer) size in pixels.
  int Width() const;
  int Height() const;
  // Window position on the desktop ((0, 0) when headless).
  TPoint WindowPosition() const;
  void SetWindowPosition(int x, int y);
  // Sets the client size (a window is kept at least minWidth x minHeight;
  // a headless device gets a new surface of exactly that size).
  void Resize(int width, int height);
  // Follows a window resize reported by an event: the back buffer takes the
  // new client size. Returns the size actually in force.
  TPoint UpdateClientSize();
  // Desktop size of the display the window is on (headless: the surface size).
  TPoint ScreenSize() const;
  // The size of the window itself when it is not full screen: its client
  // area, the border not counted.
  TPoint WindowSize() const;

  void SetTitle(const std::string& title);
  void Show();
  void Hide();
  // Brings the window to the front and gives it the input focus.
  void Raise();
  // Cursor from a PNG file with the given hot spot. False (nothing changed)
  // when the file is missing or not a picture.
  bool SetCursorFromPng(const std::string& fileName, int hotX, int hotY, std::string& error);

  // Shows the back buffer on screen (headless: nothing to do).
  void Present();

  // --- Render targets ------------------------------------------------------
  // Adds a width x height target; returns its index, or -1 when it cannot be
  // made. Indices count from 0 in the order of adding.
  int AddRenderTarget(int width, int height, TPixelFormat format);
  void RemoveAllRenderTargets();
  int RenderTargetCount() const;
  TPoint RenderTargetSize(int index) const;
  // Draws into target `index`: clears it to clearColor when doClear, then
  // runs draw (which uses Canvas()). False for a bad index.
  bool RenderTo(int index, const std::function<void()>& draw, TColor clearColor, bool doClear = true);
  // Like RenderTo (cleared first), but draw runs on a recording canvas, and
  // the target is cleared and drawn only when the recorded calls differ from
  // those that drew it last: when anything else drew it since, or the calls
  // draw a render target (its pixels may change under equal calls), it is
  // drawn. True when it was drawn.
  bool RenderToIfChanged(int index, const std::function<void()>& draw, TColor clearColor);
  // Rectangles that do not overlap and hold every pixel of target `index`
  // that may not be clear: tiles of its drawing through RenderToIfChanged
  // that hold any, else the whole target (nothing for a bad index). With
  // `opaque`, the tiles whose pixels are all opaque go there instead (they
  // may be copied rather than blended).
  std::vector<TRect> DrawnParts(int index, std::vector<TRect>* opaque = nullptr) const;
  // How many times target `index` has been drawn into (0 for a bad index).
  uint64_t RenderCount(int index) const;
  // Draws into the back buffer: clears it to clearColor (opaque black by
  // default) when doClear, and runs draw. Call Present() afterwards to show it.
  bool RenderBackBuffer(const std::function<void()>& draw, TColor clearColor = 0xFF000000,
                        bool doClear = true);

  // Reads back a target (index >= 0) or the back buffer (index = -1) into RGBA.
  bool ReadPixels(int index, TBitmap& out);
  bool SaveToPng(int index, const std::string& fileName, std::string& error);

  TCanvas& Canvas();

  // Backend state for the other platform sources (opaque to everyone else).
  struct Impl;
  Impl& impl() { return *fImpl; }

 private:
  std::unique_ptr<Impl> fImpl;
};

// The part of the first display a window may take (the desktop without panels
// and docks); (0, 0) when it cannot be told.
TPoint UsableDesktopSize();

}  // namespace plat
