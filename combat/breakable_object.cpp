/*
 * Makes an object react to a blow: Hit plays a sound, leaves remains, may drop an item and then
 * removes the object. Each part is optional and is skipped when its name is empty or its flag is
 * off. If destroyOnHit is off, the object stays and each further blow does it all again.
 */
#include "combat/breakable_object.h"

#include "combat/global_audio_player.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace rs {

void BreakableObject::onStart() {
  object().setLayer("DestroyableObject");
}

void BreakableObject::Hit(DamageObject d) {
  const Vec3 here = transform().position();
  if (!hitSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(hitSFX, here);

  if (!destroyedGO.empty()) {
    Object* remains = world().spawn(destroyedGO, here, Quat::identity());
    if (remains && orientToImpactDir && d.inflictor) {
      // The remains fly away from the blow: they look towards the attacker's side.
      const float s = d.inflictor->transform().position().x >= here.x ? 1.0f : -1.0f;
      // An attacker at x = 5 and an object at x = 3 give s = 1, so the remains look along +z.
      remains->transform().setRotation(Quat::lookRotation({0, 0, s}));
    }
  }

  // The roll is 0 to 99, so a chance of 30 succeeds on 0 to 29, 100 always and 0 never.
  if (!spawnItem.empty() && spawnChance > static_cast<float>(world().random().range(0, 100))) {
    if (Object* item = world().spawn(spawnItem, here, Quat::identity()))
      if (auto* rb = item->getComponent<RigidBody>()) rb->setVelocity({0, kItemPopSpeed, 0});
  }

  if (destroyOnHit) world().destroy(&object());
}

namespace {
void registerBreakableObjectTypes() {
  registerComponent<BreakableObject>("BreakableObject")
      .field<&BreakableObject::hitSFX>()
      .field<&BreakableObject::destroyedGO>()
      .field<&BreakableObject::orientToImpactDir>()
      .field<&BreakableObject::spawnItem>()
      .field<&BreakableObject::spawnChance>()
      .field<&BreakableObject::destroyOnHit>()
      .op("Hit", &BreakableObject::Hit);
}
}  // namespace
RS_REGISTER_TYPES(registerBreakableObjectTypes);

}  // namespace rs
