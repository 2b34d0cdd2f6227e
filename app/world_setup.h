// Puts the engine's systems into a new world: input, physics, animation and sound (rendering
// and the UI come with the window, in platform/backend/sdl/video.h). Headless worlds get the
// silent sound output.
#pragma once

namespace rs {
class World;
}

namespace rs::app {
void installEngineSystems(World& world, bool headless = true);
}
