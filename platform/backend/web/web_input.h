// The browser's input into the game's: keys from the page's keyboard events, touch, pen and
// mouse from the canvas's pointer events, and game controllers from the Gamepad API (polled at
// each frame's start, standard layout). Everything goes to the current world's InputState, the
// same state the desktop window and the automation driver feed.
#pragma once

#include <optional>
#include <string_view>

#include "platform/input/key_code.h"

namespace rs {

class World;

// Listens to the page's keyboard, the canvas's pointers and focus loss; adds the system that
// polls the game controllers to `world`. Call once, after the canvas exists.
void connectWebInput(World& world, const char* canvasSelector);

// The game's key for a KeyboardEvent.code ("KeyZ", "ArrowLeft", "Space", "Numpad4"...), or
// nothing for keys the game does not read.
std::optional<KeyCode> keyFromBrowserCode(std::string_view code);

}  // namespace rs
