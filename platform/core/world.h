// The world: every live object and component, the frame, the clock, the random source,
// the scenes and the services that components reach (resources, persistent store,
// platform hooks). One world runs at a time; handles resolve in World::current().
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/platform_hooks.h"
#include "platform/core/prefs.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/routine.h"

namespace rs {

class TemplateLibrary;
struct ObjectSpec;

struct WorldOptions {
  std::vector<std::string> assetRoots;  // searched in order; empty: $RINGSIDE_ASSETS or ./assets
  std::string dataDir;                  // empty: $XDG_DATA_HOME/ringside or ~/.local/share/...
  uint64_t seed = 1;
};

// A scene load running over the next frames.
struct SceneLoad {
  std::string scene;
  float progress = 0;
  bool isDone = false;
  bool failed = false;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World* current() { return current_; }

  // ---- objects
  Object* createObject(const std::string& name, Object* parent = nullptr);
  // Destruction takes effect at the end of the frame (after `delaySeconds` of game time).
  void destroy(Object* object, double delaySeconds = 0);
  void destroy(Component* component);
  void keepAcrossLoads(Object* object);
  // Copies template `name` (templates/<name>.json) at a pose; nullptr, logged, on failure.
  Object* spawn(const std::string& templateName, Vec3 position, Quat rotation,
                Object* parent = nullptr);
  static constexpr const char* kCopySuffix = " (copy)";

  // Lookups among objects active in the hierarchy, in creation order.
  Object* findObject(const std::string& nameOrPath) const;
  Object* findWithTag(const std::string& tag) const;
  std::vector<Object*> findAllWithTag(const std::string& tag) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const;
  std::vector<Component*> findComponents(const TypeInfo& type, bool includeInactive) const;
  Object* objectById(uint64_t id) const;
  const std::vector<Object*>& objects() const { return objects_; }  // creation order
  // How many times an object of this world has changed layer: unchanged, every object is on the
  // layer it was on when last looked at.
  uint64_t layerChanges() const { return layerChanges_; }

  // ---- scenes
  const std::vector<std::string>& buildScenes() const { return buildScenes_; }
  // Both load at the end of the current frame; false (logged) for an unknown scene.
  bool loadScene(const std::string& name);
  bool loadScene(int buildIndex);
  std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
  // Loads now, outside any frame; false and `error` filled when the scene cannot load.
  bool loadSceneNow(const std::string& name, std::string* error = nullptr);
  const std::string& sceneName() const { return sceneName_; }
  int sceneIndex() const;
  bool sceneLoadPending() const;

  // ---- the frame
  void runFrame(double realDeltaSeconds);
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  double time() const { return clock_.gameTime; }
  float deltaTime() const { return static_cast<float>(clock_.frameTime); }
  double timeScale() const { return clock_.timeScale; }
  // Clamped to 0..limits::kMaxTimeScale; a value that is not a number is refused (logged).
  void setTimeScale(double scale);
  static constexpr double physicsStep() { return Clock::kPhysicsStep; }
  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g) { gravity_ = g; }

  // ---- services
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  Prefs& prefs() { return prefs_; }
  PlatformHooks& platform() { return platform_; }
  TemplateLibrary& templates() { return *templates_; }
  // A system added during a frame takes part from its next hook call on.
  void addSystem(std::unique_ptr<EngineSystem> system);
  template <class T>
  T* system() const;

  // ---- project settings (assets/project.json and assets/physics.json)
  const std::vector<std::string>& tags() const { return tags_; }
  bool isTag(const std::string& tag) const;
  int layerIndex(const std::string& name) const;  // -1 when unknown
  const std::string& layerName(int index) const;

  // Builds the objects of a parsed entry, then runs their hooks; nullptr and `error` filled
  // when a value does not fit (nothing is left behind then).
  Object* instantiate(const ObjectSpec& spec, Object* parent, std::string* error);

 private:
  friend class Component;
  friend class Object;
  friend struct ObjectRef;
  friend struct ComponentRef;
  // Timed calls, routines and the active and enabled flags, reached through Component and
  // Object.
  void callLater(Component* c, const std::string& name, double delay);
  void cancelCalls(Component* c, const std::string* name);
  bool isCallPending(const Component* c, const std::string& name) const;
  void startRoutine(Component* c, const std::string& name, Routine routine);
  void stopRoutines(Component* c, const std::string* name);
  bool isRoutineRunning(const Component* c, const std::string& name) const;
  void setComponentEnabled(Component* c, bool on);
  void setObjectActive(Object* o, bool on);
  void refreshActive(Object* o);  // after a change of parent

  // A slot's generation is 0 while it is free and never repeats within the process.
  template <class T>
  struct Slot {
    T* item = nullptr;
    uint32_t generation = 0;
  };

  template <class T>
  static uint32_t takeSlot(std::vector<Slot<T>>& slots, std::vector<uint32_t>& free, T* item);
  template <class T>
  static void releaseSlot(std::vector<Slot<T>>& slots, std::vector<uint32_t>& free, uint32_t index);
  template <class T>
  static T* slotItem(const std::vector<Slot<T>>& slots, uint32_t index, uint32_t generation);
  Object* slotObject(uint32_t index, uint32_t generation) const;
  Component* slotComponent(uint32_t index, uint32_t generation) const;
  uint32_t objectGeneration(uint32_t index) const;
  uint32_t componentGeneration(uint32_t index) const;
  Component* attachComponent(Object* o, std::unique_ptr<Component> c, const TypeInfo* type);
  // Builds the objects of a parsed entry without running their hooks (see wake).
  Object* buildFromSpec(const ObjectSpec& spec, Object* parent, std::string* error);
  void wake(Object* root);  // runs the hooks of a hierarchy built without them

  struct TimedCall {
    ComponentRef target;
    std::string name;
    double due;
    uint64_t order;
  };
  struct PendingLoad {
    std::string scene;
    std::shared_ptr<SceneLoad> async;
    int framesToWait = 0;
  };

  // frame stages (frame.cpp)
  void runStarts();
  void runPhysicsSteps();
  void runTimedCalls();
  void resumeRoutines(WaitKind kind);
  void flushDestroyed();
  void performPendingLoad();

  void destroyNow(Object* object);
  void destroyComponentNow(Component* c);
  void hookEnable(Component* c);
  void hookDisable(Component* c);
  void updateActive(Object* o, bool parentActive);
  void runRoutine(RoutineTask& task);
  void loadProjectSettings();
  bool swapScene(const std::string& name, std::string* error);

  static World* current_;
  Clock clock_;
  Random random_;
  Resources resources_;
  Prefs prefs_;
  PlatformHooks platform_;
  std::unique_ptr<TemplateLibrary> templates_;
  Vec3 gravity_{0, -9.81f, 0};

  std::vector<Slot<Object>> objectSlots_;
  std::vector<uint32_t> freeObjectSlots_;
  std::vector<Slot<Component>> componentSlots_;
  std::vector<uint32_t> freeComponentSlots_;
  std::vector<Object*> objects_;  // live objects, creation order
  std::map<uint64_t, Object*> objectIds_;
  uint64_t nextObjectId_ = 1;
  std::vector<Component*> components_;  // live components, creation order
  std::vector<Component*> frameHooks_, stepHooks_, endHooks_;
  std::vector<Component*> pendingStart_;
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::pair<double, ObjectRef>> delayedDestroys_;
  std::vector<ObjectRef> kept_;
  bool listsDirty_ = false;
  // Changes whenever components_ does, and is never the same in two worlds: the finders keep
  // each type's matches in creation order and sort them out again only when it has moved.
  uint64_t componentListVersion_ = freshComponentListVersion();
  uint64_t layerChanges_ = 0;
  static uint64_t freshComponentListVersion();
  template <class T>
  const std::vector<std::pair<Component*, T*>>& componentsOfType() const;

  std::vector<TimedCall> timedCalls_;
  uint64_t timedCallOrder_ = 0;
  std::vector<std::unique_ptr<RoutineTask>> routines_;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::string> tags_;
  std::vector<std::string> layerNames_;
  std::vector<std::string> buildScenes_;
  std::string sceneName_;
  std::optional<PendingLoad> pendingLoad_;
  // Whether this frame's onFrame stage has begun: a frame wait begun before it (at a physics
  // step, say) ends at this frame's routine point, one begun after it at the next frame's.
  bool frameStageBegun_ = true;
};

namespace detail {

// Whether a component is a T. The finders ask it of every component in the world, several
// times a frame, so the answer is worked out once per registered type (components made as one
// type are all the same class) instead of a dynamic_cast each time.
template <class T>
T* componentAs(Component* c) {
  const TypeInfo* type = c->type();
  if (!type) return dynamic_cast<T*>(c);
  static std::unordered_map<const TypeInfo*, bool> isT;
  auto [known, fresh] = isT.try_emplace(type, false);
  if (fresh) known->second = dynamic_cast<T*>(c) != nullptr;
  return known->second ? static_cast<T*>(c) : nullptr;
}

}  // namespace detail

template <class T>
const std::vector<std::pair<Component*, T*>>& World::componentsOfType() const {
  struct Matches {
    uint64_t listVersion = 0;
    std::vector<std::pair<Component*, T*>> found;
  };
  thread_local Matches matches;
  if (matches.listVersion != componentListVersion_) {
    matches.found.clear();
    for (Component* c : components_)
      if (auto* t = detail::componentAs<T>(c)) matches.found.emplace_back(c, t);
    matches.listVersion = componentListVersion_;
  }
  return matches.found;
}

template <class T>
T* World::findComponent(bool includeInactive) const {
  for (auto [c, t] : componentsOfType<T>())
    if (!c->destroying_ && (includeInactive || c->object().activeInHierarchy())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (auto [c, t] : componentsOfType<T>())
    if (!c->destroying_ && (includeInactive || c->object().activeInHierarchy())) out.push_back(t);
  return out;
}

template <class T>
T* World::system() const {
  for (auto& s : systems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

// The current world; every component reaches it through Component::world() too.
inline World& world() {
  return *World::current();
}

}  // namespace rs
