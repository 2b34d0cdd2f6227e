// State that outlives a world: lists of live fighters, static events, the sound facade, the
// answers to hooks, the launch options. The file that owns such state says how to put it back
//   RS_PROCESS_STATE_RESET(resetEnemyLists);
// and resetProcessState() runs every one of those (tests call it between cases, so that no case
// sees what an earlier one left behind).
#pragma once

namespace rs {

struct ProcessStateReset {
  explicit ProcessStateReset(void (*reset)());
};

void resetProcessState();

// For state that lives in objects rather than in one place (every Hook): registered while
// the object lives, `reset(self)` puts it back.
void addResettable(void* self, void (*reset)(void* self));
void removeResettable(void* self);

}  // namespace rs

#define RS_PROCESS_STATE_RESET(fn) static ::rs::ProcessStateReset rs_process_state_reset_##fn(fn)
