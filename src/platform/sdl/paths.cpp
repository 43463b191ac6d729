/*
 * Returns SDL's base path with trailing slashes trimmed (a lone "/" stays), or an empty string
 * when SDL gives none.
 */
#include "platform/paths.h"

#include <SDL2/SDL.h>

namespace plat {

std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string folder = base;
  SDL_free(base);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace plat
