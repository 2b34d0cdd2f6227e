/*
 * Turns scene and template files into ObjectSpec trees that World builds objects from. A file is
 * read by parseFile and each entry goes through parseEntry, which starts from a copy of its base
 * template, if any, and lays the entry's own keys over it. Bases come from get, which parses
 * further templates in turn, so the two call each other; cache_ keeps finished templates and
 * loading_ holds the names still being parsed, which stops cycles. Errors carry the file and the
 * path within it, and the first one ends the parse.
 */
#include "platform/core/template_library.h"

#include <algorithm>

#include "platform/core/json_text.h"
#include "platform/core/outside_limits.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace rs {
namespace {

std::string where(const std::string& file, const std::string& path) {
  // An empty path means the whole file and is shown as "/", giving for example
  // "templates/Crate.json: /".
  return file + ": " + (path.empty() ? "/" : path);
}

// Returns false in every case so that callers can report and leave in one statement. The error
// pointer may be null.
bool fail(std::string* error, const std::string& file, const std::string& path,
          const std::string& what) {
  if (error) *error = where(file, path) + ": " + what;
  return false;
}

bool tooMany(std::string* error, const std::string& file, const std::string& path) {
  return fail(error, file, path,
              "builds more than " + std::to_string(limits::kMaxObjectsPerLoad) +
                  " objects (children and bases counted)");
}

bool tooDeep(std::string* error, const std::string& file, const std::string& path) {
  return fail(error, file, path,
              "nests objects more than " + std::to_string(limits::kMaxObjectDepth) +
                  " deep (children and bases counted)");
}

// Counts and depth of `spec` from its children's, which are already up to date.
void measure(ObjectSpec& spec) {
  spec.objectCount = 1;
  spec.depth = 1;
  // Children holding 1 and 4 objects give a count of 1 + 1 + 4 = 6; if their depths are 1 and 3,
  // the depth here is 4.
  for (const ObjectSpec& child : spec.children) {
    spec.objectCount += child.objectCount;
    spec.depth = std::max(spec.depth, child.depth + 1);
  }
}

// Reads an optional key. When it is absent, out keeps its value, which is how an entry inherits
// what its base set; out is also left alone when the conversion fails.
template <class T>
bool readValue(const Json& j, const std::string& key, const std::string& file,
               const std::string& path, std::optional<T>& out, std::string* error) {
  if (!j.contains(key)) return true;
  T v{};
  try {
    Convert<T>::fromJson(j.at(key), v);
  } catch (ConvertError& e) {
    return fail(error, file, path + "/" + key + e.path, e.what());
  }
  out = v;
  return true;
}

}  // namespace

bool TemplateLibrary::parseFile(const std::string& file, Json& out, std::string* error) {
  auto text = world_.resources().readText(file);
  if (!text) return fail(error, file, "", "file not found in the asset folders");
  JsonText read = readJsonText(*text, file);
  if (!read) {
    if (error) *error = read.error;
    return false;
  }
  out = std::move(read.value);
  return true;
}

// Returns the parsed template, or null with the error set. Only successful parses are cached, so a
// broken file is read and reported again on each use. parseEntry copies the result instead of
// keeping the pointer.
const ObjectSpec* TemplateLibrary::get(const std::string& name, std::string* error) {
  if (auto it = cache_.find(name); it != cache_.end()) return &it->second;
  std::string file = "templates/" + name + ".json";
  // The name stays in loading_ while its entry is parsed, children included, so a template that
  // uses itself as the base of one of its own children is caught here as well.
  if (loading_.count(name)) {
    fail(error, file, "/base", "template " + name + " is its own base");
    return nullptr;
  }
  // Bounds the recursion for long chains without a cycle. With a limit of 3, A, B and C could be
  // in progress together and a fourth would be refused.
  if (loading_.size() >= size_t(limits::kMaxTemplateBaseChain)) {
    fail(error, file, "/base",
         "more than " + std::to_string(limits::kMaxTemplateBaseChain) +
             " templates are each other's base in a chain");
    return nullptr;
  }
  Json j;
  if (!parseFile(file, j, error)) return nullptr;
  loading_.insert(name);
  ObjectSpec spec;
  // A template's object is called after its file unless it names itself.
  spec.name = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
  bool ok = parseEntry(j, file, "", spec, error);
  // Taken out on failure too; a name left behind would make the next request look like a cycle.
  loading_.erase(name);
  if (!ok) return nullptr;
  return &cache_.emplace(name, std::move(spec)).first->second;
}

bool TemplateLibrary::parseObjectText(const std::string& text, const std::string& file,
                                      ObjectSpec& out, std::string* error) {
  JsonText read = readJsonText(text, file);
  if (!read) {
    if (error) *error = read.error;
    return false;
  }
  return parseEntry(read.value, file, "", out, error);
}

bool TemplateLibrary::parseScene(const std::string& name, std::vector<ObjectSpec>& out,
                                 std::string* error) {
  std::string file = "scenes/" + name + ".json";
  Json j;
  if (!parseFile(file, j, error)) return false;
  // A scene allows no key but "objects", so a misspelled key is an error and not silently an empty
  // scene.
  if (!j.is_object()) return fail(error, file, "", "expected an object with \"objects\"");
  for (auto& [key, v] : j.items())
    if (key != "objects") return fail(error, file, "/" + key, "unknown key (expected \"objects\")");
  if (!j.contains("objects") || !j["objects"].is_array())
    return fail(error, file, "/objects", "expected an array of object entries");
  out.clear();
  const Json& list = j["objects"];
  size_t objects = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    ObjectSpec spec;
    std::string at = "/objects/" + std::to_string(i);
    if (!parseEntry(list[i], file, at, spec, error)) return false;
    // Each entry is already within the limit by itself; this running total holds the whole scene
    // to it as well. On failure, out may keep the entries parsed so far.
    objects += spec.objectCount;
    if (objects > limits::kMaxObjectsPerLoad) return tooMany(error, file, at);
    out.push_back(std::move(spec));
  }
  return true;
}

// Lays one entry over what is already in out. That may be an empty spec, a template's spec with
// its name preset, or a child inherited from a base that the entry changes. Keys that are absent
// leave out as it was.
bool TemplateLibrary::parseEntry(const Json& j, const std::string& file, const std::string& path,
                                 ObjectSpec& out, std::string* error) {
  static const std::set<std::string> keys = {"base",       "name",     "tag",      "layer",
                                             "active",     "position", "rotation", "scale",
                                             "components", "children"};
  if (!j.is_object()) return fail(error, file, path, "expected an object entry");
  for (auto& [key, v] : j.items())
    if (!keys.count(key)) return fail(error, file, path + "/" + key, "unknown key \"" + key + "\"");

  if (j.contains("base")) {
    if (!j["base"].is_string())
      return fail(error, file, path + "/base", "expected a template name");
    // Collected apart so the message can name both places: the entry that asked for the base, and
    // the fault inside that template.
    std::string baseError;
    const ObjectSpec* base = get(j["base"].get<std::string>(), &baseError);
    if (!base)
      return fail(error, file, path + "/base",
                  "cannot use template \"" + j["base"].get<std::string>() + "\": " + baseError);
    // Copying the base overwrites the preset name, so it is put back. A scene entry has none: with
    // base "Crate" and no "name" key it takes the name stored in that template.
    std::string keepName = out.name;  // a template file is named after itself
    out = *base;
    if (!keepName.empty()) out.name = keepName;
  }
  // Set after the copy, so the object is traced to this entry and not to its base.
  out.origin = where(file, path);
  if (j.contains("name")) {
    if (!j["name"].is_string() || j["name"].get<std::string>().empty())
      return fail(error, file, path + "/name", "expected a non-empty string");
    out.name = j["name"].get<std::string>();
  }
  // Reached without a name when an entry has neither a "name" key nor a base to take one from.
  if (out.name.empty()) return fail(error, file, path, "expected a \"name\"");
  if (!readValue(j, "tag", file, path, out.tag, error)) return false;
  // Runs on the merged value, so a tag taken from the base is looked up again as well.
  if (out.tag && !world_.isTag(*out.tag))
    return fail(error, file, path + "/tag", "unknown tag \"" + *out.tag + "\" (see project.json)");
  if (!readValue(j, "layer", file, path, out.layer, error)) return false;
  if (out.layer && world_.layerIndex(*out.layer) < 0)
    return fail(error, file, path + "/layer",
                "unknown layer \"" + *out.layer + "\" (see physics.json)");
  if (!readValue(j, "active", file, path, out.active, error)) return false;
  if (!readValue(j, "position", file, path, out.position, error)) return false;
  if (!readValue(j, "rotation", file, path, out.rotation, error)) return false;
  if (!readValue(j, "scale", file, path, out.scale, error)) return false;
  if (j.contains("components") && !mergeComponents(j["components"], file, path, out, error))
    return false;
  if (j.contains("children") && !mergeChildren(j["children"], file, path, out, error)) return false;
  // Needed even when the entry adds no children: it sets the counts that a parent's own measure
  // and parseScene's total rely on.
  measure(out);
  if (out.objectCount > limits::kMaxObjectsPerLoad) return tooMany(error, file, path);
  if (out.depth > limits::kMaxObjectDepth) return tooDeep(error, file, path);
  return true;
}

bool TemplateLibrary::mergeComponents(const Json& list, const std::string& file,
                                      const std::string& path, ObjectSpec& out,
                                      std::string* error) {
  std::string listPath = path + "/components";
  if (!list.is_array()) return fail(error, file, listPath, "expected an array of components");
  std::map<std::string, int> seen;  // entries of each type so far in this list
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    std::string at = listPath + "/" + std::to_string(i);
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      return fail(error, file, at, "expected an object with a \"type\"");
    std::string type = c["type"].get<std::string>();
    const TypeInfo* info = Registry::find(type);
    if (!info || !info->isComponent)
      return fail(error, file, at + "/type", "unknown component type \"" + type + "\"");
    // The nth entry of a type in this list changes the nth component of that type in out. If the
    // base has Collider, Sprite, Collider, the second Collider entry skips the first match and
    // lands on the third component.
    int nth = seen[type]++;
    ComponentSpec* target = nullptr;
    for (auto& existing : out.components)
      if (existing.type == type && nth-- == 0) {
        target = &existing;
        break;
      }
    // There are fewer of this type than the list asks for, so one is added. Two entries of a type
    // in one list thus stay two components.
    if (!target) {
      out.components.push_back({type, info, {}, std::nullopt, where(file, at)});
      // Taken after push_back, which may move the components to new storage.
      target = &out.components.back();
    }
    for (auto& [key, value] : c.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean())
          return fail(error, file, at + "/enabled", "expected true or false");
        target->enabled = value.get<bool>();
        continue;
      }
      // Only the name is checked here; the value is kept as JSON and converted when
      // World::buildFromSpec sets it, since it may refer to other objects.
      if (!info->findField(key))
        return fail(error, file, at + "/" + key,
                    "unknown field \"" + key + "\" of component " + type);
      std::string origin = where(file, at + "/" + key);
      auto it = std::find_if(target->fields.begin(), target->fields.end(),
                             [&name = key](const FieldSpec& f) { return f.name == name; });
      if (it != target->fields.end()) {
        // The new value replaces the inherited one whole, with no merging inside it. The origin
        // moves along, so a conversion error points at the entry that gave the value.
        it->value = value;
        it->origin = origin;
      } else {
        target->fields.push_back({key, value, origin});
      }
    }
  }
  return true;
}

// An entry changes an existing child when the names match, and adds one otherwise. Inherited
// children that the list doesn't mention stay as they are.
bool TemplateLibrary::mergeChildren(const Json& list, const std::string& file,
                                    const std::string& path, ObjectSpec& out, std::string* error) {
  std::string listPath = path + "/children";
  if (!list.is_array()) return fail(error, file, listPath, "expected an array of object entries");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    std::string at = listPath + "/" + std::to_string(i);
    // Anything without a usable name gives "", which matches no child; such an entry goes to
    // parseEntry as a new child and is refused there if it is malformed.
    std::string name = c.is_object() && c.contains("name") && c["name"].is_string()
                           ? c["name"].get<std::string>()
                           : "";
    auto it = std::find_if(out.children.begin(), out.children.end(),
                           [&](const ObjectSpec& s) { return !name.empty() && s.name == name; });
    // An entry with a base is always a new child, even when its name is taken, because copying the
    // base onto the existing child would wipe out what that child had inherited.
    if (it != out.children.end() && !(c.is_object() && c.contains("base"))) {
      if (!parseEntry(c, file, at, *it, error)) return false;
    } else {
      ObjectSpec child;
      if (!parseEntry(c, file, at, child, error)) return false;
      out.children.push_back(std::move(child));
    }
    // Checked as the list grows, so ten children of a huge base stop at the first.
    measure(out);
    // Exactly the limit is still accepted. Each child was measured at the end of its own
    // parseEntry, so measure needs to look only one level down.
    if (out.objectCount > limits::kMaxObjectsPerLoad) return tooMany(error, file, at);
    if (out.depth > limits::kMaxObjectDepth) return tooDeep(error, file, at);
  }
  return true;
}

}  // namespace rs
