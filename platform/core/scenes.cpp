// Building objects from parsed entries, and swapping scenes.
#include <algorithm>

#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/records.h"
#include "platform/core/registry.h"
#include "platform/core/template_library.h"
#include "platform/core/world.h"

namespace rs {
namespace {

// Pairs a new component with the spec it came from, so field values can be set in a second pass.
// The spec pointer refers into the caller's ObjectSpec, which must outlive the build.
struct Built {
  Component* component;
  const ComponentSpec* spec;
};

// A scene is named by its file under scenes/, one way only: "./Training" or "a//b" would load
// a scene under a second name, so no step may be empty, "." or "..".
bool isPlainSceneName(const std::string& name) {
  // The length 2 is needed because the second character is a NUL, which would otherwise end the
  // literal and leave only the backslash.
  if (name.empty() || name.find_first_of(std::string("\\\0", 2)) != std::string::npos) return false;
  size_t start = 0;
  while (true) {
    size_t end = name.find('/', start);
    // For "a//b" the first step is "a" and start becomes 2; the next slash is also at 2, so the
    // step is empty and the name is refused. A trailing slash fails the same way.
    std::string step = name.substr(start, end == std::string::npos ? end : end - start);
    if (step.empty() || step == "." || step == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

std::string refusedSceneName(const std::string& name) {
  // Dumping as JSON quotes the name and escapes control characters, keeping the message on one
  // line. The replace handler matters because a name with broken UTF-8 would otherwise make dump
  // throw.
  Json shown = name;
  return "Scene " + shown.dump(-1, ' ', false, Json::error_handler_t::replace) +
         " couldn't be loaded: not a plain scene name (no empty, \".\" or \"..\" steps)";
}

}  // namespace

// Works in two passes: first the whole tree of objects and components, then the field values. The
// result is still staged and not woken; that is left to the caller, as swapScene does. On failure
// everything made here is taken apart again, error is filled in if given, and null is returned.
Object* World::buildFromSpec(const ObjectSpec& spec, Object* parent, std::string* error) {
  std::vector<Built> built;
  std::vector<Object*> made;
  auto build = [&](auto&& self, const ObjectSpec& s, Object* p) -> Object* {
    Object* o = createObject(s.name, nullptr);
    // Lets swapScene tell objects of the scene being built from those of the scene it is about to
    // remove.
    o->staged_ = true;
    if (p) {
      o->transform_.parent_ = p;
      p->transform_.children_.push_back(o);
    }
    // Recorded before components and children are added, so a failure at any later point still
    // finds this object in the cleanup, and the root is the first entry.
    made.push_back(o);
    if (s.tag) o->tag_ = *s.tag;
    if (s.layer) {
      // The name was checked against the known layers when the entry was parsed, so the index is
      // used here without a test.
      o->layer_ = layerIndex(*s.layer);
      ++layerChanges_;
    }
    if (s.active) o->activeSelf_ = *s.active;
    o->transform_.localPosition_ = s.position.value_or(Vec3{});
    o->transform_.localRotation_ = s.rotation.value_or(Quat{});
    o->transform_.localScale_ = s.scale.value_or(Vec3::one());
    for (const ComponentSpec& cs : s.components) {
      if (!cs.info->create) {
        if (error) *error = cs.origin + ": component type " + cs.type + " cannot be created";
        return nullptr;
      }
      Component* c = attachComponent(o, cs.info->create(), cs.info);
      if (cs.enabled) c->enabled_ = *cs.enabled;
      built.push_back({c, &cs});
    }
    for (const ObjectSpec& child : s.children)
      if (!self(self, child, o)) return nullptr;
    return o;
  };
  Object* root = build(build, spec, parent);

  // Field values go in once every object exists, so paths between them resolve.
  if (root) {
    for (const Built& b : built) {
      LoadContext context(&b.component->object());
      for (const FieldSpec& f : b.spec->fields) {
        // Not null for specs from TemplateLibrary: mergeComponents rejects a field name the type
        // doesn't have.
        const FieldInfo* field = b.spec->info->findField(f.name);
        try {
          field->set(b.component, f.value);
        } catch (ConvertError& e) {
          // The origin names the file and entry that gave this value, and e.path adds the place
          // within the value, so an override in a scene is reported there and not at its template.
          if (error) *error = f.origin + e.path + ": " + e.what();
          root = nullptr;
          break;
        }
      }
      if (!root) break;
    }
  }
  if (!root) {
    // Nothing was woken, so the half-built objects go without hooks.
    Object* first = made.front();
    // Only the first object can hang under a parent from outside this build; the others are linked
    // just to each other, and all of them are deleted below.
    if (Object* p = first->transform_.parent_) std::erase(p->transform_.children_, first);
    first->transform_.parent_ = nullptr;
    for (Object* o : made) {
      for (auto& c : o->components_) {
        c->destroying_ = true;
        releaseSlot(componentSlots_, freeComponentSlots_, c->slot_);
      }
      o->destroyPending_ = true;
      releaseSlot(objectSlots_, freeObjectSlots_, o->slot_);
      objectIds_.erase(o->id_);
    }
    listsDirty_ = true;
    flushDestroyed();
    for (Object* o : made) delete o;
    return nullptr;
  }
  // The spec's own active flag is not enough under a parent: an active object below an inactive
  // one is still inactive in the hierarchy.
  if (parent) root->activeInHierarchy_ = parent->activeInHierarchy_ && root->activeSelf_;
  return root;
}

bool World::loadScene(const std::string& name) {
  if (!isPlainSceneName(name)) {
    logError(refusedSceneName(name));
    return false;
  }
  if (!resources_.exists("scenes/" + name + ".json")) {
    logError("Scene '" + name + "' couldn't be loaded: there is no scenes/" + name + ".json");
    return false;
  }
  // Only notes the request; no object is touched here, so a component may ask for a load from its
  // own code. A later request replaces an earlier one. True means the scene file exists, not that
  // it will parse.
  pendingLoad_ = PendingLoad{name, nullptr, 0};
  return true;
}

bool World::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    logError("Scene with build index " + std::to_string(buildIndex) +
             " couldn't be loaded: the build list has " + std::to_string(buildScenes_.size()) +
             " scenes");
    return false;
  }
  return loadScene(buildScenes_[buildIndex]);
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->scene = name;
  if (!loadScene(name)) {
    load->isDone = true;
    load->failed = true;
    return load;
  }
  // A successful loadScene has just filled pendingLoad_, so it can be dereferenced. The handle is
  // shared with the caller, who can watch it for the outcome.
  pendingLoad_->async = load;
  pendingLoad_->framesToWait = 1;
  return load;
}

bool World::loadSceneNow(const std::string& name, std::string* error) {
  // An earlier request is dropped so it can't replace the scene loaded here. It is gone even when
  // this load fails.
  pendingLoad_.reset();
  return swapScene(name, error);
}

bool World::sceneLoadPending() const {
  return pendingLoad_.has_value();
}

int World::sceneIndex() const {
  // Gives the first match when a scene is listed twice, and -1 for a scene loaded by name that is
  // not in the build list.
  auto it = std::find(buildScenes_.begin(), buildScenes_.end(), sceneName_);
  return it == buildScenes_.end() ? -1 : static_cast<int>(it - buildScenes_.begin());
}

// The order is parse, build, destroy the old scene, then wake the new one. Everything that can
// fail comes before the first old object is destroyed, and waking comes last so new objects don't
// meet old ones.
bool World::swapScene(const std::string& name, std::string* error) {
  if (!isPlainSceneName(name)) {
    if (error) *error = refusedSceneName(name);
    return false;
  }
  std::vector<ObjectSpec> specs;
  if (!templates_->parseScene(name, specs, error)) return false;

  // Build the new scene before the old one goes, so a scene that cannot load changes nothing.
  std::vector<Object*> roots;
  for (const ObjectSpec& spec : specs) {
    Object* o = buildFromSpec(spec, nullptr, error);
    if (!o) {
      for (Object* r : roots) destroy(r);
      flushDestroyed();
      return false;
    }
    roots.push_back(o);
  }

  std::vector<Object*> old;
  // Only roots are gathered, since children go with their parents. Objects in kept_ live on across
  // scenes, and staged ones belong to the new scene.
  for (Object* o : objects_)
    if (!o->transform_.parent_ && !o->destroyPending_ && !o->staged_ &&
        std::find(kept_.begin(), kept_.end(), ObjectRef(o)) == kept_.end())
      old.push_back(o);
  for (Object* o : old) destroy(o);
  flushDestroyed();
  // Done after the flush, when targets that went with the old scene no longer resolve. Calls on
  // kept objects stay pending.
  timedCalls_.erase(std::remove_if(timedCalls_.begin(), timedCalls_.end(),
                                   [](const TimedCall& t) { return !t.target.get(); }),
                    timedCalls_.end());
  for (auto& s : systems_) s->onSceneUnloaded();

  // Set before waking, so code that runs on wake already sees the new scene's name and index.
  sceneName_ = name;
  templates_->clearCache();
  for (Object* r : roots) wake(r);
  Records::add("scene", {{"name", name}, {"index", sceneIndex()}});
  return true;
}

}  // namespace rs
