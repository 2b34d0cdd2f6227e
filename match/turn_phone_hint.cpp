/*
 * Matches the hint object's active state to the window's shape on every frame, so turning the
 * phone mid-match shows or hides it without any resize event; an unset hint is skipped.
 */
#include "match/turn_phone_hint.h"

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/render/camera.h"
#include "platform/render/letterbox.h"

namespace rs {

void TurnPhoneHint::onFrame() {
  const SurfaceSize size = Camera::windowSize();
  if (Object* shown = hint.get()) shown->setActive(isLetterboxed(size));
}

namespace {

void registerTurnPhoneHint() {
  registerComponent<TurnPhoneHint>("TurnPhoneHint").field("hint", &TurnPhoneHint::hint);
}

}  // namespace

RS_REGISTER_TYPES(registerTurnPhoneHint);

}  // namespace rs
