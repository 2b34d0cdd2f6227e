// Templates and scenes as JSON. An object entry:
//   { "base": "fighters/FighterBase",          a template whose values this entry overrides
//     "name": "Hero", "tag": "Player", "layer": "Player", "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w], "scale": [...],
//     "components": [ { "type": "HealthSystem", "enabled": true, "maxHealth": 100 } ],
//     "children": [ { ...object entry... } ] }
// Overrides merge: the n-th component entry of a type merges into the base's n-th component
// of that type (else it is added); a child entry merges into the base's child of the same
// name (else it is added). Object references in field values are paths relative to the
// object that holds the field ("../Model/Hand_R", "Model", "."). A template lives in
// templates/<name>.json; a scene in scenes/<name>.json as { "objects": [ entries ] }.
// Every error names the file, the JSON path and what was expected. Base chains, nesting and
// the objects one entry builds are bounded (outside_limits.h).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/convert.h"
#include "platform/core/math.h"

namespace rs {

class World;
struct TypeInfo;

struct FieldSpec {
  std::string name;
  Json value;
  std::string origin;  // "file: /json/path"
};

struct ComponentSpec {
  std::string type;
  const TypeInfo* info = nullptr;
  std::vector<FieldSpec> fields;
  std::optional<bool> enabled;
  std::string origin;
};

struct ObjectSpec {
  std::string name;
  std::optional<std::string> tag, layer;
  std::optional<bool> active;
  std::optional<Vec3> position, scale;
  std::optional<Quat> rotation;
  std::vector<ComponentSpec> components;
  std::vector<ObjectSpec> children;
  std::string origin;
  // This object and everything below it: how many, and how deep (1 for no children).
  size_t objectCount = 1;
  int depth = 1;
};

class TemplateLibrary {
 public:
  explicit TemplateLibrary(World& world) : world_(world) {}
  // The merged template templates/<name>.json (cached); nullptr with `error` filled.
  const ObjectSpec* get(const std::string& name, std::string* error);
  // The root objects of scenes/<name>.json.
  bool parseScene(const std::string& name, std::vector<ObjectSpec>& out, std::string* error);
  // One object entry from text, as if read from `file` (for tests and tools).
  bool parseObjectText(const std::string& text, const std::string& file, ObjectSpec& out,
                       std::string* error);
  void clearCache() { cache_.clear(); }

 private:
  bool parseFile(const std::string& file, Json& out, std::string* error);
  bool parseEntry(const Json& j, const std::string& file, const std::string& path, ObjectSpec& out,
                  std::string* error);
  bool mergeComponents(const Json& list, const std::string& file, const std::string& path,
                       ObjectSpec& out, std::string* error);
  bool mergeChildren(const Json& list, const std::string& file, const std::string& path,
                     ObjectSpec& out, std::string* error);

  World& world_;
  std::map<std::string, ObjectSpec> cache_;
  std::set<std::string> loading_;  // to catch a template that is its own base
};

}  // namespace rs
