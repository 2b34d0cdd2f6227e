/*
 * Polls the consent manager each frame and mirrors its progress on the slider, so the two need no
 * notification between them.
 */
#include "frontend/next_scene_wait_bar.h"

#include "frontend/user_consent_manager.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/ui/slider.h"

namespace rs {

void NextSceneWaitBar::onFrame() {
  Slider* slider = bar.get();
  UserConsentManager* question = consent.get();
  if (!slider || !question) return;
  const std::optional<float> progress = question->nextSceneProgress();
  // Tests for a value, not for its size: a progress of 0 still shows the bar, empty, while no
  // progress hides it.
  slider->object().setActive(progress.has_value());
  if (progress) slider->setValue(*progress);
}

namespace {

void registerNextSceneWaitBar() {
  registerComponent<NextSceneWaitBar>("NextSceneWaitBar")
      .field("bar", &NextSceneWaitBar::bar)
      .field("consent", &NextSceneWaitBar::consent);
}

}  // namespace

RS_REGISTER_TYPES(registerNextSceneWaitBar);

}  // namespace rs
