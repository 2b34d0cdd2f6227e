/*
 * Keeps one process-wide table of immutable meshes that find hands out as shared pointers.
 * Removing or replacing an entry therefore leaves the old mesh alive for whoever still holds it.
 */
#include "platform/render/mesh_library.h"

#include <map>

#include "platform/render/primitives.h"

namespace rs {
namespace {

// The table is filled with the primitives on first use, so callers need no setup step.
std::map<std::string, std::shared_ptr<const MeshData>>& meshes() {
  static std::map<std::string, std::shared_ptr<const MeshData>> table = [] {
    std::map<std::string, std::shared_ptr<const MeshData>> t;
    for (const char* name : {"box", "sphere", "capsule", "cylinder", "cone", "plane"}) {
      t[name] = std::make_shared<const MeshData>(*makePrimitive(name));
    }
    return t;
  }();
  return table;
}

}  // namespace

bool MeshLibrary::add(const std::string& name, MeshData mesh, std::string* error) {
  // Done before validate so that its error message can name the mesh.
  if (mesh.name.empty()) mesh.name = name;
  if (!mesh.validate(error)) return false;
  meshes()[name] = std::make_shared<const MeshData>(std::move(mesh));
  return true;
}

std::shared_ptr<const MeshData> MeshLibrary::find(const std::string& name) {
  auto found = meshes().find(name);
  return found == meshes().end() ? nullptr : found->second;
}

// Sorted by name, since the table is a std::map.
std::vector<std::string> MeshLibrary::names() {
  std::vector<std::string> out;
  for (const auto& [name, mesh] : meshes()) out.push_back(name);
  return out;
}

void MeshLibrary::remove(const std::string& name) {
  meshes().erase(name);
}

}  // namespace rs
