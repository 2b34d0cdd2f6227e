/*
 * Finds types, fields and operations by name in the registry, then reads or calls them, so no
 * header of the classes concerned is needed. Whatever is absent turns into a default: Tag Team for
 * the mode, false for a request. Both mode queries read the field afresh through gameMode, while
 * the swap and the fade go through `call`.
 */
#include "opponents/match_links.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace rs::match_links {
namespace {

// GameMode's members as the match layer numbers them.
constexpr int kTagTeam = 0;
constexpr int kOneOnOne = 1;
constexpr int kRoyalRumble = 2;

int gameMode() {
  const TypeInfo* type = Registry::find("GlobalGameDataManager");
  const FieldInfo* field = type ? type->findStaticField("gameMode") : nullptr;
  if (!field) return kTagTeam;
  const Json mode = field->get(nullptr);
  // The field may give the mode as a number or as a name. A number is returned as it is, so 1
  // makes both public queries false.
  if (mode.is_number_integer()) return mode.get<int>();
  if (mode == "RoyalRumble") return kRoyalRumble;
  if (mode == "OneOnOne") return kOneOnOne;
  return kTagTeam;
}

Component* firstOfType(const char* typeName) {
  const TypeInfo* type = Registry::find(typeName);
  if (!type || !World::current()) return nullptr;
  auto found = world().findComponents(*type, false);
  return found.empty() ? nullptr : found.front();
}

// Calls operation `op` of `target` by name; a failure is one log line, never a throw.
bool call(Component& target, const char* op, const Json& args) {
  const OpInfo* info = target.type() ? target.type()->findOp(op) : nullptr;
  // A missing operation returns false without a log line; only one that throws is logged.
  if (!info) return false;
  try {
    info->call(&target, args);
    return true;
  } catch (std::exception& e) {
    logError(target.typeName() + "." + op + " on " + target.object().name() + ": " + e.what());
    return false;
  }
}

}  // namespace

bool isRoyalRumble() {
  return gameMode() == kRoyalRumble;
}
bool isTagTeam() {
  return gameMode() == kTagTeam;
}

bool swapEnemyOut() {
  Component* manager = firstOfType("GameTagManager");
  // True means that the operation ran without throwing, not that an opponent was really swapped.
  return manager && call(*manager, "TagChangeEnemy", Json::array());
}

bool fadeOutScreens(Component& screens, float seconds) {
  const FieldInfo* field = screens.type() ? screens.type()->findField("UI_fader") : nullptr;
  if (!field) return false;
  // The reference arrives as JSON, and its `id` leads back to the live object that holds the
  // fader.
  const Json ref = field->get(&screens);
  if (!ref.is_object() || !ref.contains("id")) return false;
  Object* holder = world().objectById(ref["id"].get<uint64_t>());
  if (!holder) return false;
  constexpr int kFadeOut = 1;
  for (auto& c : holder->components())
    if (c->typeName() == "UIFader") return call(*c, "Fade", Json::array({kFadeOut, seconds, 0}));
  return false;
}

}  // namespace rs::match_links
