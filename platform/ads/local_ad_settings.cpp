/*
 * Builds ad client settings from JSON text by starting with the defaults and overwriting one field
 * at a time. load fetches the asset and hands its text to parse, which walks the keys for the
 * fields that are not durations and for unknown names, then calls readSeconds once per duration. A
 * value that does not fit costs its own field and one logged line; the other fields are still
 * read.
 */
#include "platform/ads/local_ad_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace rs {
namespace {

using nlohmann::json;

void reject(const std::string& file, const std::string& key, const json& value,
            const char* expected) {
  logError(file + ": field \"" + key + "\": " + value.dump() + " is not " + expected +
           "; the default stays");
}

void readSeconds(const std::string& file, const json& j, const std::string& key, double& out) {
  if (!j.contains(key)) return;
  const json& value = j.at(key);
  // Whole numbers pass too, so 3 becomes 3.0, while -1 or "2" goes to reject and leaves `out` as
  // it was.
  if (value.is_number() && value.get<double>() >= 0)
    out = value.get<double>();
  else
    reject(file, key, value, "a number of seconds, 0 or more");
}

}  // namespace

LocalAdSettings LocalAdSettings::parse(const std::string& text, const std::string& file) {
  LocalAdSettings settings;
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // check below catches syntax errors as well.
  const json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    logError(file + ": not a JSON object of ad client settings; the defaults stay");
    return settings;
  }
  for (const auto& [key, value] : j.items()) {
    if (key == "fill") {
      if (value.is_boolean())
        settings.fill = value.get<bool>();
      else
        reject(file, key, value, "true or false");
    } else if (key == "testDeviceId") {
      if (value.is_string())
        settings.testDeviceId = value.get<std::string>();
      else
        reject(file, key, value, "a string");
    } else if (key != "initDelaySeconds" && key != "fillDelaySeconds" && key != "videoSeconds") {
      // The durations are excluded above because readSeconds checks them after the loop.
      logError(file + ": unknown field \"" + key + "\"");
    }
  }
  readSeconds(file, j, "initDelaySeconds", settings.initDelaySeconds);
  readSeconds(file, j, "fillDelaySeconds", settings.fillDelaySeconds);
  readSeconds(file, j, "videoSeconds", settings.videoSeconds);
  return settings;
}

LocalAdSettings LocalAdSettings::load(const Resources& resources) {
  if (!resources.exists(kResourceName)) return {};
  const std::optional<std::string> text = resources.readText(kResourceName);
  return text ? parse(*text, kResourceName) : LocalAdSettings{};
}

}  // namespace rs
