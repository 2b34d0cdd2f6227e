// Puts the engine's systems into a new world: physics, sound, input (and the others as
// they exist). Headless worlds get the silent sound output.
#pragma once

namespace rs {
class World;
}

namespace rs::app {
void installEngineSystems(World& world, bool headless = true);
}
