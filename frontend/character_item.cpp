/*
 * Links the enable and disable hooks through one stored position; rotation and scale are not
 * restored.
 */
#include "frontend/character_item.h"

#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/type_registration.h"

namespace rs {

void CharacterItem::onEnable() {
  position = transform().position();
}

void CharacterItem::onDisable() {
  transform().setPosition(position);
}

namespace {

void registerCharacterItem() {
  registerComponent<CharacterItem>("CharacterItem").field("position", &CharacterItem::position);
}

}  // namespace

RS_REGISTER_TYPES(registerCharacterItem);

}  // namespace rs
