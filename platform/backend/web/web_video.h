// What the browser's app calls to give the game pictures: the canvas's WebGL 2 context, the
// render system drawing every frame and the UI, with the canvas refitted to the page at each
// frame's start (rotation, resize, fullscreen).
#pragma once

#include <string>

namespace rs {

class World;

inline constexpr const char* kGameCanvas = "#canvas";

// False with `error` when the browser has no WebGL 2; the UI is installed all the same.
bool startWebVideo(World& world, std::string* error);

}  // namespace rs
