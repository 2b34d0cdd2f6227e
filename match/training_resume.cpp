/*
 * Ends the practice pause by restoring normal time and hiding one object.
 */
#include "match/training_resume.h"

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void TrainingResume::Resume() {
  world().setTimeScale(1);
  // Falls back to the component's own object, so a button placed directly on the panel needs no
  // reference set.
  Object* shown = panel ? panel.get() : &object();
  shown->setActive(false);
}

namespace {

void registerTrainingResume() {
  registerComponent<TrainingResume>("TrainingResume")
      .field<&TrainingResume::panel>()
      .op("Resume", &TrainingResume::Resume);
}

}  // namespace

RS_REGISTER_TYPES(registerTrainingResume);

}  // namespace rs
