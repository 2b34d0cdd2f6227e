/*
 * Spawns a stage model by name rather than cloning the given one: a model named "CaptainAmerica"
 * yields the template "stage/CaptainAmerica", placed with the position and rotation of the stand
 * point.
 */
#include "frontend/stage_copy.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace rs {

Object* copyStageModel(const Object& model, const Transform& at) {
  const std::string name = kStageTemplateFolder + model.name();
  Object* copy = model.world().spawn(name, at.position(), at.rotation());
  if (!copy) {
    logError("the picked hero " + model.name() + " has no stage template " + name);
    return nullptr;
  }
  copy->setActive(true);
  return copy;
}

}  // namespace rs
