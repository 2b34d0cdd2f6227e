// Registers the animation module's component types (Model, AnimationStateMachine) and its state
// behaviours. Call once before a world is made (app/game_types.cpp, test fixtures).
#pragma once

namespace rs {

void registerAnimationTypes();

}  // namespace rs
