// Every SDL event the desktop backend pulls is handed to each listener, in the order they were
// added, before the backend acts on it itself. The input connection (keys, pads, touch, mouse)
// and the sound's focus listen here; nothing else needs to call SDL_PollEvent.
#pragma once

#include <SDL2/SDL_events.h>

#include <functional>

namespace rs {

using SdlEventListener = std::function<void(const SDL_Event&)>;

// Returns a token for removeSdlEventListener. Safe to call from inside a listener; a listener
// added or removed during dispatch takes effect from the next event.
int addSdlEventListener(SdlEventListener listener);
void removeSdlEventListener(int token);
void dispatchSdlEvent(const SDL_Event& event);

}  // namespace rs
