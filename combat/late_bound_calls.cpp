/*
 * Finds the screen manager and calls its operation by registered name, so no header of that type
 * is needed; with several managers the first one found is used.
 */
#include "combat/late_bound_calls.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace rs {

ComponentRef findMatchScreenManager(const World& world) {
  const TypeInfo* type = Registry::find("UIManager");
  if (!type) return {};
  std::vector<Component*> found = world.findComponents(*type, false);
  return found.empty() ? ComponentRef() : ComponentRef(found.front());
}

void callLevelFail(Component& screenManager) {
  if (const OpInfo* op = screenManager.type() ? screenManager.type()->findOp("LevelFail") : nullptr)
    op->call(&screenManager, Json::array());
}

}  // namespace rs
