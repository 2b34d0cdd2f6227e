/*
 * Hands an address to SDL to open, and logs a failure without reporting it to the caller.
 */
#include "platform/backend/sdl/desktop_opener.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace rs {

void openInBrowser(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) != 0) logError("cannot open " + address + ": " + SDL_GetError());
}

}  // namespace rs
