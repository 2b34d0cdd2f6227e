// What assets/physics.json configures: layer names, which layers touch, and gravity.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "platform/physics/physics_layers.h"

namespace rs {

struct PhysicsSettings {
  PhysicsLayers layers;
  Vec3 gravity{0.0f, -9.81f, 0.0f};  // metres per second squared
};

// The settings the game ships with; used in place of a file that cannot be read, so a broken
// file costs only its own changes.
PhysicsSettings defaultPhysicsSettings();

struct PhysicsSettingsLoad {
  PhysicsSettings settings;  // the defaults when `error` is set
  std::string error;         // empty on success; names the file, the field and what was expected
  bool ok() const { return error.empty(); }
};

// `source` names the data in error texts (normally the file's path).
PhysicsSettingsLoad parsePhysicsSettings(const nlohmann::json& data, std::string_view source);
PhysicsSettingsLoad loadPhysicsSettings(const std::string& path);

}  // namespace rs
