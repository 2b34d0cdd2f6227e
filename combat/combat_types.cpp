#include "combat/combat_types.h"

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {

IDamagable<DamageObject>* findDamagable(const Object& object) {
  return object.getComponent<IDamagable<DamageObject>>();
}

namespace {

void registerCombatVocabulary() {
  registerRecord<DamageObject>("DamageObject")
      .field("animTrigger", &DamageObject::animTrigger)
      .field("damage", &DamageObject::damage)
      .field("duration", &DamageObject::duration)
      .field("comboResetTime", &DamageObject::comboResetTime)
      .field("hitSFX", &DamageObject::hitSFX)
      .field("knockDown", &DamageObject::knockDown)
      .field("slowMotionEffect", &DamageObject::slowMotionEffect)
      .field("DefenceOverride", &DamageObject::DefenceOverride)
      .field("isGroundAttack", &DamageObject::isGroundAttack)
      .field("CollSize", &DamageObject::CollSize)
      .field("collDistance", &DamageObject::collDistance)
      .field("collHeight", &DamageObject::collHeight)
      .field("inflictor", &DamageObject::inflictor);
}

}  // namespace

RS_REGISTER_TYPES(10, registerCombatVocabulary);

}  // namespace rs
