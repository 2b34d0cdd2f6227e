/*
 * Flies in a straight line along x and passes its damage on to the enemies it touches. Speed and
 * direction are read once at start, so they must be set before then, while the damage is read at
 * each contact.
 */
#include "combat/projectile.h"

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace rs {

void Projectile::onStart() {
  if (auto* rb = getComponent<RigidBody>())
    rb->setVelocity({speed * directionValue(direction), 0, 0});
  // It passes through what it hits instead of bouncing off.
  if (auto* collider = getComponent<Collider>()) collider->isTrigger = true;
  if (!EffectOnSpawn.empty())
    world().spawn(EffectOnSpawn, transform().position(), Quat::identity());
}

// Objects without the "Enemy" tag, and enemies that cannot take damage, do not use the projectile
// up. With destroyOnHit off it flies on and can hit further enemies.
void Projectile::onTrigger(Component& otherCollider) {
  Object& other = otherCollider.object();
  if (!other.compareTag("Enemy")) return;
  IDamagable<DamageObject>* receiver = findDamagable(other);
  if (!receiver) return;
  receiver->Hit(damage);
  if (destroyOnHit) world().destroy(&object());
}

namespace {
void registerProjectileTypes() {
  registerComponent<Projectile>("Projectile")
      .field<&Projectile::speed>()
      .field<&Projectile::direction>()
      .field<&Projectile::destroyOnHit>()
      .field<&Projectile::EffectOnSpawn>()
      .field<&Projectile::damage>()
      .op("SetDamage", &Projectile::SetDamage);
}
}  // namespace
RS_REGISTER_TYPES(registerProjectileTypes);

}  // namespace rs
