// Desktop and phone: the window's SDL events feed the current world's input, and game
// controllers are started. Call once after the window is open.
#pragma once

namespace rs {

// Returns the listener token, for removeSdlEventListener (platform/backend/sdl/sdl_events.h).
int connectInputToWindow();

}  // namespace rs
