/*
 * Reads the roster asset as text, parses it and converts it to a record, with one logged error and
 * an empty result at whichever step fails.
 */
#include "combat/fighter_templates.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

std::optional<FighterTemplates> FighterTemplates::load(World& world,
                                                       const std::string& resourceName) {
  std::optional<std::string> text = world.resources().readText(resourceName);
  if (!text) {
    logError(resourceName + ": the roster asset cannot be read");
    return std::nullopt;
  }
  // With exceptions off, a syntax error yields a discarded value; that is not an object, so it
  // takes the same exit as a wrong top-level type.
  Json j = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    logError(resourceName + ": not a JSON object with playerTemplates and enemyTemplates");
    return std::nullopt;
  }
  // Filled locally, so a conversion that fails midway returns nothing, not half a roster.
  FighterTemplates roster;
  try {
    Convert<FighterTemplates>::fromJson(j, roster);
  } catch (ConvertError& e) {
    logError(resourceName + ": " + e.path + " " + e.what());
    return std::nullopt;
  }
  return roster;
}

namespace {

void registerFighterTemplates() {
  registerRecord<FighterTemplates>("FighterTemplates")
      .field("playerTemplates", &FighterTemplates::playerTemplates)
      .field("enemyTemplates", &FighterTemplates::enemyTemplates)
      .field("PlayerNames", &FighterTemplates::PlayerNames);
}

}  // namespace

RS_REGISTER_TYPES(registerFighterTemplates);

}  // namespace rs
