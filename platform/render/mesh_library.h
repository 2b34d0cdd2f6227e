// Meshes by name, for the renderers' `mesh` field. The six primitives are always there
// ("box", "sphere", "capsule", "cylinder", "cone", "plane"); the model loader (animation module)
// adds the meshes of each model file under names of its choosing, e.g. "models/Hero.glb#Body".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh_data.h"

namespace rs {

class MeshLibrary {
 public:
  // Replaces any mesh of the same name. False with `error` when the mesh is malformed.
  static bool add(const std::string& name, MeshData mesh, std::string* error = nullptr);
  // Null when nothing has that name.
  static std::shared_ptr<const MeshData> find(const std::string& name);
  static std::vector<std::string> names();
  static void remove(const std::string& name);
};

}  // namespace rs
