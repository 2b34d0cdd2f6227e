/*
 * Turns JSON text into PhysicsSettings and hands back the built-in defaults, with an error text,
 * when anything in it is wrong. Loading reads the file whole, parses it and passes the data to
 * parsePhysicsSettings, which runs one reader per field. The readers throw a Fault through fail,
 * and parsePhysicsSettings catches it, so no Fault leaves this code. Layer names have to be read
 * before the ignored pairs, because the pairs are looked up by name in the layers filled so far.
 */
#include "platform/physics/physics_settings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"

namespace rs {

namespace {

using json = nlohmann::json;

// Parsing stops at the first fault; the message carries the field path.
struct Fault {
  std::string text;
};

// A number in the layer list of physics.json gives, for example: physics.json: "layers"[3]:
// expected a string, got 7.
[[noreturn]] void fail(std::string_view source, const std::string& field, const std::string& what) {
  throw Fault{std::string(source) + ": " + field + ": " + what};
}

std::string describe(const json& value) {
  return value.dump();
}

// Whole numbers pass the check as well as fractions, so [0, -10, 0] gives {0, -10, 0}.
Vec3 readGravity(const json& value, std::string_view source) {
  if (!value.is_array() || value.size() != 3) {
    fail(source, "\"gravity\"", "expected an array of 3 numbers, got " + describe(value));
  }
  float axes[3];
  for (int i = 0; i < 3; ++i) {
    if (!value[i].is_number()) {
      fail(source, "\"gravity\"[" + std::to_string(i) + "]",
           "expected a number, got " + describe(value[i]));
    }
    axes[i] = value[i].get<float>();
  }
  return Vec3{axes[0], axes[1], axes[2]};
}

void readLayerNames(const json& value, std::string_view source, PhysicsLayers& layers) {
  // The quoted value is cut to 80 characters because an oversized array would otherwise be printed
  // whole.
  if (!value.is_array() || value.size() > kLayerCount) {
    fail(source, "\"layers\"",
         "expected an array of at most 32 layer names, got " + describe(value).substr(0, 80));
  }
  // Clearing all the layers first leaves those past the end of the array unnamed.
  for (int layer = 0; layer < kLayerCount; ++layer) layers.setName(layer, "");
  for (int layer = 0; layer < static_cast<int>(value.size()); ++layer) {
    const std::string field = "\"layers\"[" + std::to_string(layer) + "]";
    if (!value[layer].is_string())
      fail(source, field, "expected a string, got " + describe(value[layer]));
    std::string name = value[layer].get<std::string>();
    // An empty name keeps a slot unused and may repeat: ["Default", "", "Player"] puts Player on
    // layer 2. Other names must be unique because pairs find layers by name; ["A", "B", "A"] fails
    // at index 2 as already layer 0.
    if (!name.empty() && layers.byName(name) >= 0) {
      fail(source, field,
           "the name \"" + name + "\" is already layer " + std::to_string(layers.byName(name)));
    }
    layers.setName(layer, std::move(name));
  }
}

int readLayerRef(const json& value, const std::string& field, std::string_view source,
                 const PhysicsLayers& layers) {
  if (!value.is_string()) fail(source, field, "expected a layer name, got " + describe(value));
  const int layer = layers.byName(value.get<std::string>());
  if (layer < 0) fail(source, field, "no layer is named " + describe(value));
  return layer;
}

void readIgnoredPairs(const json& value, std::string_view source, PhysicsLayers& layers) {
  if (!value.is_array())
    fail(source, "\"ignoredPairs\"", "expected an array of [layer, layer] pairs");
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string field = "\"ignoredPairs\"[" + std::to_string(i) + "]";
    const json& pair = value[i];
    if (!pair.is_array() || pair.size() != 2) {
      fail(source, field, "expected a pair of layer names, got " + describe(pair));
    }
    const int a = readLayerRef(pair[0], field + "[0]", source, layers);
    const int b = readLayerRef(pair[1], field + "[1]", source, layers);
    layers.setTouch(a, b, false);
  }
}

}  // namespace

PhysicsSettings defaultPhysicsSettings() {
  PhysicsSettings settings;
  const char* names[] = {"Default", "Environment", "Player", "Enemy", "DestroyableObject"};
  for (int layer = 0; layer < 5; ++layer) settings.layers.setName(layer, names[layer]);
  return settings;
}

// Only "layers" is required; without "gravity" the initial value of PhysicsSettings stays. On a
// fault the half-filled settings are dropped, so a bad pair also discards the layer names read
// before it.
PhysicsSettingsLoad parsePhysicsSettings(const json& data, std::string_view source) {
  try {
    if (!data.is_object()) fail(source, "top level", "expected an object");
    PhysicsSettings settings;
    if (!data.contains("layers"))
      fail(source, "\"layers\"", "missing; expected an array of layer names");
    readLayerNames(data.at("layers"), source, settings.layers);
    if (data.contains("gravity")) settings.gravity = readGravity(data.at("gravity"), source);
    if (data.contains("ignoredPairs"))
      readIgnoredPairs(data.at("ignoredPairs"), source, settings.layers);
    return {std::move(settings), {}};
  } catch (const Fault& fault) {
    return {defaultPhysicsSettings(), fault.text};
  }
}

PhysicsSettingsLoad loadPhysicsSettings(const std::string& path) {
  std::ifstream file(path);
  if (!file) return {defaultPhysicsSettings(), path + ": cannot open the file"};
  std::stringstream text;
  text << file.rdbuf();
  JsonText data = readJsonText(text.str(), path);
  if (!data) return {defaultPhysicsSettings(), data.error};
  return parsePhysicsSettings(data.value, path);
}

}  // namespace rs
