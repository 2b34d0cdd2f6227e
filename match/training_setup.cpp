/*
 * Sets up practice in one pass at creation: load the roster, turn the launch option into an index,
 * spawn that hero and give it to the cameras. A roster that fails to load, an empty one or a
 * failed spawn ends the pass early, leaving player and the cameras untouched.
 */
#include "match/training_setup.h"

#include "match/camera_follow.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

// With three heroes, 2 gives 2, while 3, -1, 1.5 and the text "2" are logged and give 0.
int TrainingSetup::heroIndex(const Json& option, const std::vector<std::string>& heroes) const {
  if (option.is_null()) return 0;
  const int count = static_cast<int>(heroes.size());
  if (option.is_number_integer()) {
    // Read as long long so that a very large number is compared whole, not cut down to an int that
    // might look valid.
    const long long i = option.get<long long>();
    if (i >= 0 && i < count) return static_cast<int>(i);
  }
  logError("Training: --player " + option.dump() + " is not a roster index from 0 to " +
           std::to_string(count - 1) + "; playing " + (heroes.empty() ? "nobody" : heroes[0]));
  return 0;
}

void TrainingSetup::onCreate() {
  const std::optional<FighterTemplates> fighters = FighterTemplates::load(world(), roster);
  if (!fighters) return;  // the load logged why
  const std::vector<std::string>& heroes = fighters->playerTemplates;
  if (heroes.empty()) {
    logError("TrainingSetup on " + object().name() + ": " + roster + " lists no heroes");
    return;
  }
  const Json& options = launchOptions();
  const Json option =
      options.is_object() && options.contains("player") ? options["player"] : Json(nullptr);
  // The index is in range because the list is known not to be empty, so even the fallback 0
  // exists.
  const std::string& hero = heroes[static_cast<size_t>(heroIndex(option, heroes))];
  Object* at = startPoint ? startPoint.get() : &object();
  Object* spawned = world().spawn(hero, at->transform().position(), at->transform().rotation());
  if (!spawned) return;  // the spawn logged why
  player = spawned;
  // The camera may have started already; give it the hero rather than rely on the order.
  for (CameraFollow* follow : world().findComponents<CameraFollow>(true)) follow->target = spawned;
}

namespace {

void registerTrainingSetup() {
  registerComponent<TrainingSetup>("TrainingSetup")
      .field<&TrainingSetup::startPoint>()
      .field<&TrainingSetup::roster>()
      .field<&TrainingSetup::player>();
}

}  // namespace

RS_REGISTER_TYPES(registerTrainingSetup);

}  // namespace rs
