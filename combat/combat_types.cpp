/*
 * Finds the damage receiver on an object by its interface type, and registers the attack record
 * field by field under one type name.
 */
#include "combat/combat_types.h"

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {

// Searching by interface lets a hit test reach a receiver without knowing its concrete component;
// the result may be null, so test it before calling Hit.
IDamagable<DamageObject>* findDamagable(const Object& object) {
  return object.getComponent<IDamagable<DamageObject>>();
}

namespace {

void registerCombatVocabulary() {
  registerRecord<DamageObject>("DamageObject")
      .field<&DamageObject::animTrigger>()
      .field<&DamageObject::damage>()
      .field<&DamageObject::duration>()
      .field<&DamageObject::comboResetTime>()
      .field<&DamageObject::hitSFX>()
      .field<&DamageObject::knockDown>()
      .field<&DamageObject::slowMotionEffect>()
      .field<&DamageObject::DefenceOverride>()
      .field<&DamageObject::isGroundAttack>()
      .field<&DamageObject::CollSize>()
      .field<&DamageObject::collDistance>()
      .field<&DamageObject::collHeight>()
      .field<&DamageObject::inflictor>();
}

}  // namespace

RS_REGISTER_TYPES(registerCombatVocabulary);

}  // namespace rs
