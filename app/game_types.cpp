/*
 * Runs the registration function of each module in a fixed order, and only on the first call: a
 * static flag makes later calls return at once.
 */
#include "app/game_types.h"

#include "platform/ads/local_ads.h"
#include "platform/animation/animation_types.h"
#include "platform/audio/audio_types.h"
#include "platform/core/type_registration.h"
#include "platform/input/input_types.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace rs::app {

void registerGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a call from inside a registration would return too.
  done = true;
  // Engine modules first, then the game's own types in rank order.
  registerPhysicsTypes();
  registerAudioTypes();
  registerInputTypes();
  registerRenderTypes();
  registerUiTypes();
  registerAnimationTypes();
  registerAdsTypes();
  registerAllTypes();
}

}  // namespace rs::app
