// What app/ calls to give the game pictures: the window (or a headless GL context), the render
// system, the UI system and, with a window, the SDL event pump with its quit and fullscreen
// keys. Headless, frames are drawn only when a screenshot is asked for.
#pragma once

#include <string>

#include "platform/backend/sdl/sdl_window.h"
#include "platform/render/render_system.h"

namespace rs {

class World;

struct VideoOptions {
  bool headless = false;
  WindowSettings window;  // headless: width and height are the image size
  int msaaSamples = -1;   // -1: 4x on a GPU, off on a software rasteriser
};

// Registers the render and UI types if needed and installs everything on `world`. False with
// `error` when no GL context can be made; the UI is installed all the same, so headless play
// without GL still lays out and takes pointers.
bool startVideo(World& world, const VideoOptions& options, std::string* error);

// The window of a windowed run, or null.
SdlWindow* windowOf(World& world);

}  // namespace rs
