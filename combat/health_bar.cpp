/*
 * Listens to the static health event and shows the reported fighter's points and name. The tag of
 * the fighter in each event decides whether this bar reacts, so both sides can share one event. An
 * opponent bar starts hidden, appears on the first matching event and hides again some time after
 * a report of zero.
 */
#include "combat/health_bar.h"

#include "combat/health_system.h"
#include "combat/opponent_hooks.h"
#include "combat/player_movement.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace rs {

void HealthBar::onEnable() {
  HealthSystem::onHealthChange.subscribe(this, &HealthBar::UpdateHealth);
}

// The event is static, so a disabled bar would go on receiving calls if it stayed subscribed.
void HealthBar::onDisable() {
  HealthSystem::onHealthChange.unsubscribe(this, &HealthBar::UpdateHealth);
}

void HealthBar::onStart() {
  showSlider(isPlayer);
}

// The percentage is a fraction from 0 to 1, not 0 to 100.
void HealthBar::UpdateHealth(float percentage, ObjectRef go) {
  Object* fighter = go.get();
  if (!fighter) return;
  if (isPlayer) {
    if (!fighter->compareTag("Player")) return;
    if (Slider* s = HpSlider.get()) s->setValue(percentage);
    const PlayerMovement* movement = fighter->getComponent<PlayerMovement>();
    setName(movement ? movement->nameToDisplay : "");
    return;
  }
  if (!fighter->compareTag("Enemy")) return;
  showSlider(true);
  if (Slider* s = HpSlider.get()) s->setValue(percentage);
  setName(OpponentHooks::name.callOr(std::string(), *fighter));
  // Exact comparison works because zero hit points produce a fraction of exactly 0.
  if (percentage == 0) callLater("HideOnDestroy", kHideDelay);
}

// Called by name through callLater. The name field is cleared separately because showSlider
// switches only the slider's object.
void HealthBar::HideOnDestroy() {
  showSlider(false);
  setName("");
}

void HealthBar::showSlider(bool shown) {
  if (Slider* s = HpSlider.get()) s->object().setActive(shown);
}

void HealthBar::setName(const std::string& name) {
  if (Text* t = nameField.get()) t->text = name;
}

namespace {

void registerHealthBar() {
  registerComponent<HealthBar>("HealthBar")
      .field<&HealthBar::nameField>()
      .field<&HealthBar::HpSlider>()
      .field<&HealthBar::isPlayer>()
      .op("UpdateHealth", &HealthBar::UpdateHealth)
      .op("HideOnDestroy", &HealthBar::HideOnDestroy);
}

}  // namespace

RS_REGISTER_TYPES(registerHealthBar);

}  // namespace rs
