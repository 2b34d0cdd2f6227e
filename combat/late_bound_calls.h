// Calls from the fighter into match-flow operations that arrive with later work: they go through
// the type registry by name, so a missing type or operation simply does nothing.
#pragma once

#include "platform/core/handle.h"

namespace rs {

class Component;
class World;

// The scene's match screen manager (registered type "UIManager"), or an empty handle.
ComponentRef findMatchScreenManager(const World& world);
// Its "LevelFail" operation: shows the game-over screen.
void callLevelFail(Component& screenManager);

}  // namespace rs
