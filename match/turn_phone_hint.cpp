#include "match/turn_phone_hint.h"

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/render/camera.h"

namespace rs {

void TurnPhoneHint::onFrame() {
  const SurfaceSize size = Camera::targetSize();
  if (Object* shown = hint.get()) shown->setActive(size.height > size.width);
}

namespace {

void registerTurnPhoneHint() {
  registerComponent<TurnPhoneHint>("TurnPhoneHint").field("hint", &TurnPhoneHint::hint);
}

}  // namespace

RS_REGISTER_TYPES(registerTurnPhoneHint);

}  // namespace rs
