/*
 * Loads the settings asset over the record's defaults, looking up each JSON key among the
 * registered fields, so one bad entry costs only itself.
 */
#include "combat/game_settings.h"

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

std::optional<GameSettings> GameSettings::load(World& world) {
  std::optional<std::string> text = world.resources().readText(kResourceName);
  // An unreadable asset returns nothing without a log line here, unlike one that is not a JSON
  // object.
  if (!text) return std::nullopt;
  Json j = readJsonText(*text, kResourceName, JsonComments::Refused).value;
  if (!j.is_object()) {
    logError(std::string(kResourceName) + ": not a JSON object of settings");
    return std::nullopt;
  }
  // A field that does not fit keeps its default; the others still apply.
  GameSettings settings;
  const TypeInfo* type = TypeOf<GameSettings>::info;
  for (auto& [key, value] : j.items()) {
    // Without type information no key can be matched, so each is logged as unknown and the
    // defaults are returned.
    const FieldInfo* field = type ? type->findField(key) : nullptr;
    if (!field) {
      logError(std::string(kResourceName) + ": unknown field \"" + key + "\"");
      continue;
    }
    // The try block sits inside the loop so that a failed conversion does not stop the keys after
    // it.
    try {
      field->set(&settings, value);
    } catch (ConvertError& e) {
      logError(std::string(kResourceName) + ": field \"" + key + "\": " + e.what());
    }
  }
  return settings;
}

namespace {

void registerGameSettings() {
  registerRecord<GameSettings>("GameSettings")
      .field<&GameSettings::timeScale>()
      .field<&GameSettings::showFPSCounter>()
      .field<&GameSettings::MusicVolume>()
      .field<&GameSettings::SFXVolume>();
}

}  // namespace

RS_REGISTER_TYPES(registerGameSettings);

}  // namespace rs
