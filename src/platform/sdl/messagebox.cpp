/*
 * Shows a message to the user in an SDL message box when a display looks usable, and otherwise
 * writes it to standard error tagged with its kind.
 */
#include "platform/messagebox.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace plat {
namespace {

// No box can be shown without a real display (tests, headless tools).
bool HasDisplay() {
  // The offscreen and dummy drivers, whether requested through the environment or already running,
  // cannot show a box.
  const char* env = std::getenv("SDL_VIDEODRIVER");
  if (env && (std::strcmp(env, "offscreen") == 0 || std::strcmp(env, "dummy") == 0)) return false;
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
  // Without DISPLAY or WAYLAND_DISPLAY set, no box is tried.
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace

void ShowMessageBox(TMessageKind kind, const std::string& title, const std::string& text) {
  Uint32 flags = kind == TMessageKind::Error     ? SDL_MESSAGEBOX_ERROR
                 : kind == TMessageKind::Warning ? SDL_MESSAGEBOX_WARNING
                                                 : SDL_MESSAGEBOX_INFORMATION;
  // A box SDL fails to show also falls through to standard error.
  if (HasDisplay() && SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr) == 0) return;
  const char* tag = kind == TMessageKind::Error     ? "error"
                    : kind == TMessageKind::Warning ? "warning"
                                                    : "info";
  std::cerr << "[" << tag << "] " << title << ": " << text << std::endl;
}

}  // namespace plat
