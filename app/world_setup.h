// Puts the engine's systems (physics, and the others as they exist) into a new world.
#pragma once

namespace rs {
class World;
}

namespace rs::app {
void installEngineSystems(World& world);
}
