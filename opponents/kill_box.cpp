/*
 * Destroys the object of whatever collider enters the trigger and, when its tag matches an enabled
 * flag, runs a routine that fades out and reloads the current scene.
 */
#include "opponents/kill_box.h"

#include "combat/match_hooks.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void KillBox::onTrigger(Component& otherCollider) {
  Object& fallen = otherCollider.object();
  const bool restarts = (RestartOnPlayerKill && fallen.tag() == "Player") ||
                        (RestartOnEnemyKill && fallen.tag() == "Enemy");
  // A second fall during the fade must not start another reload.
  if (restarts && !isRoutineRunning("restart")) startRoutine("restart", restart());
  world().destroy(&fallen);
}

Routine KillBox::restart() {
  // Without an answer to the hook the fallback is false, and the scene reloads with no wait.
  if (MatchHooks::fadeOutScreens.callOr(false, kFadeSeconds)) co_await Seconds{kFadeSeconds};
  world().loadScene(world().sceneName());
}

namespace {

void registerKillBox() {
  registerComponent<KillBox>("KillBox")
      .field("RestartOnPlayerKill", &KillBox::RestartOnPlayerKill)
      .field("RestartOnEnemyKill", &KillBox::RestartOnEnemyKill);
}

}  // namespace

RS_REGISTER_TYPES(registerKillBox);

}  // namespace rs
