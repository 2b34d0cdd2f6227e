// Calls from the fighter into the match flow and the opponent registry whose operations arrive
// with later work: they go through the type registry by name, so a missing type or operation
// simply does nothing.
#pragma once

#include "platform/core/handle.h"

namespace rs {

class Component;
class World;

// The scene's match screen manager (registered type "UIManager"), or an empty handle.
ComponentRef findMatchScreenManager(const World& world);
// Its "LevelFail" operation: shows the game-over screen.
void callLevelFail(Component& screenManager);
// The opponent registry's "PlayerHasDied": the opponents stand down.
void callEnemyManagerPlayerHasDied();

}  // namespace rs
