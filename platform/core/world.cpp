/*
 * Owns the objects, components and systems of one running world and drives their life-cycle hooks.
 * Objects are built staged or live, woken by running onCreate then onEnable, and switched on and
 * off through their own flag combined with their parent's. Destroying only marks and queues;
 * flushDestroyed later runs the closing hooks, frees the slots and purges the lists. Handles are a
 * slot index plus a generation, resolved through the current world, so they turn null once the
 * slot is released.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/outside_limits.h"
#include "platform/core/registry.h"
#include "platform/core/template_library.h"

namespace rs {

World* World::current_ = nullptr;

namespace {
// Generations are counted for the whole process, not per world: a handle kept from an earlier
// world or scene never matches whatever later takes its slot.
uint32_t nextGeneration() {
  // Incremented before use, so the first generation is 1 and 0 is left to mean an empty slot or
  // handle.
  static std::atomic<uint32_t> last{0};
  return ++last;
}
}  // namespace

// Makes this the current world at once. Asset roots come from the options, else the environment
// variable, else "assets", and must be set before loadProjectSettings, which reads through
// resources_.
World::World(WorldOptions options) : templates_(std::make_unique<TemplateLibrary>(*this)) {
  current_ = this;
  objectSlots_.emplace_back();  // slot 0 stands for "no object"
  componentSlots_.emplace_back();
  std::vector<std::filesystem::path> roots(options.assetRoots.begin(), options.assetRoots.end());
  if (roots.empty()) {
    const char* env = std::getenv("RINGSIDE_ASSETS");
    roots.push_back(env && *env ? env : "assets");
  }
  resources_.setRoots(roots);
  prefs_.open(options.dataDir.empty() ? Prefs::defaultDataDir()
                                      : std::filesystem::path(options.dataDir));
  random_.setSeed(options.seed);
  loadProjectSettings();
}

// The counter is shared by all worlds in the process, so a list version remembered from one world
// does not match another's.
uint64_t World::freshComponentListVersion() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

World::~World() {
  // Hooks run during teardown may resolve handles, and those go through the current world, so it
  // has to be this one.
  current_ = this;
  pendingLoad_.reset();
  // Only roots are queued, since each takes its children along; roots already pending are in the
  // queue. The flush then runs the closing hooks while systems_ still exists.
  for (Object* o : std::vector<Object*>(objects_))
    if (!o->transform().parent() && !o->destroyPending_) destroy(o);
  flushDestroyed();
  for (auto& t : routines_)
    if (t->top) t->top.destroy();
  routines_.clear();
  systems_.clear();
  if (current_ == this) current_ = nullptr;
}

// ---------------------------------------------------------------- handles

template <class T>
uint32_t World::takeSlot(std::vector<Slot<T>>& slots, std::vector<uint32_t>& free, T* item) {
  // Reuses the most recently freed slot, else grows the table. The new generation is what keeps
  // handles to the previous occupant from matching.
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index] = {item, nextGeneration()};
  return index;
}

template <class T>
void World::releaseSlot(std::vector<Slot<T>>& slots, std::vector<uint32_t>& free, uint32_t index) {
  // Clears the slot before it is offered for reuse, so lookups by the old handle fail from here
  // on.
  slots[index] = {};
  free.push_back(index);
}

template <class T>
T* World::slotItem(const std::vector<Slot<T>>& slots, uint32_t index, uint32_t generation) {
  // Index 0 is the reserved "no object" entry. For example, a handle {5, 12} gives null once slot
  // 5 has been retaken under generation 31.
  if (index == 0 || index >= slots.size() || generation == 0) return nullptr;
  const Slot<T>& s = slots[index];
  return s.generation == generation ? s.item : nullptr;
}

// The scene loader frees the slots of entries that fail to build.
template void World::releaseSlot(std::vector<Slot<Object>>&, std::vector<uint32_t>&, uint32_t);
template void World::releaseSlot(std::vector<Slot<Component>>&, std::vector<uint32_t>&, uint32_t);

Object* World::slotObject(uint32_t index, uint32_t generation) const {
  return slotItem(objectSlots_, index, generation);
}

Component* World::slotComponent(uint32_t index, uint32_t generation) const {
  return slotItem(componentSlots_, index, generation);
}

uint32_t World::objectGeneration(uint32_t index) const {
  // No range check: the index must be one that takeSlot handed out.
  return objectSlots_[index].generation;
}
uint32_t World::componentGeneration(uint32_t index) const {
  return componentSlots_[index].generation;
}

ObjectRef::ObjectRef(const Object* o) {
  // Without an object or a current world the handle keeps its default values.
  if (!o || !World::current()) return;
  index = o->slot_;
  generation = World::current()->objectGeneration(index);
}
Object* ObjectRef::get() const {
  World* w = World::current();
  return w && generation ? w->slotObject(index, generation) : nullptr;
}
ComponentRef::ComponentRef(const Component* c) {
  if (!c || !World::current()) return;
  index = c->slot_;
  generation = World::current()->componentGeneration(index);
}
Component* ComponentRef::get() const {
  World* w = World::current();
  return w && generation ? w->slotComponent(index, generation) : nullptr;
}

// ---------------------------------------------------------------- objects

Object* World::createObject(const std::string& name, Object* parent) {
  // The object is owned through the raw pointer until flushDestroyed hands it to a unique_ptr.
  auto* o = new Object(*this, name);
  o->slot_ = takeSlot(objectSlots_, freeObjectSlots_, o);
  o->id_ = nextObjectId_++;
  objects_.push_back(o);
  objectIds_[o->id_] = o;
  if (parent) {
    // A child made under a staged parent is staged too, so its hooks wait until wake reaches it.
    // The links are set directly, without setParent and its parentChanged call.
    o->staged_ = parent->staged_;
    o->transform_.parent_ = parent;
    parent->transform_.children_.push_back(o);
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return o;
}

Component* World::attachComponent(Object* o, std::unique_ptr<Component> owned,
                                  const TypeInfo* type) {
  Component* c = owned.get();
  c->object_ = o;
  c->type_ = type;
  // The component is fully registered before any hook runs, so onCreate can already look it up or
  // take a handle to it.
  c->slot_ = takeSlot(componentSlots_, freeComponentSlots_, c);
  o->components_.push_back(std::move(owned));
  components_.push_back(c);
  componentListVersion_ = freshComponentListVersion();
  if (c->hooks_ & Component::kFrame) frameHooks_.push_back(c);
  if (c->hooks_ & Component::kPhysicsStep) stepHooks_.push_back(c);
  if (c->hooks_ & Component::kFrameEnd) endHooks_.push_back(c);
  pendingStart_.push_back(c);
  // On a staged or inactive object the hooks are put off: wake or updateActive runs onCreate
  // later, guarded by created_.
  if (!o->staged_ && o->activeInHierarchy_) {
    c->created_ = true;
    c->onCreate();
    // onCreate may have disabled or destroyed the component, so both flags are read again.
    if (c->enabled_ && !c->destroying_) hookEnable(c);
  }
  return c;
}

// Works in passes so that no hook runs until the whole tree is unstaged and its active flags are
// settled. The order list has parents before children, which the flag pass needs, since each
// object reads its parent's result.
void World::wake(Object* root) {
  std::vector<Object*> order;
  auto collect = [&](auto&& self, Object* o) -> void {
    o->staged_ = false;
    order.push_back(o);
    for (Object* child : o->transform_.children_) self(self, child);
  };
  collect(collect, root);
  Object* p = root->transform_.parent_;
  for (Object* o : order) {
    Object* parent = o == root ? p : o->transform_.parent_;
    o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
  }
  for (Object* o : order) {
    if (!o->activeInHierarchy_ || o->destroyPending_) continue;
    // Loops by index because onCreate may attach components and move the vector's storage. One
    // added that way to a live object has already been created and is skipped.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->created_ || c->destroying_) continue;
      c->created_ = true;
      c->onCreate();
      // Rechecks the object as well: onCreate may have deactivated it.
      if (c->enabled_ && !c->destroying_ && o->activeInHierarchy_) hookEnable(c);
    }
  }
}

// enableRan_ keeps onEnable and onDisable in strict pairs, and is set before the call so that a
// nested enable does nothing.
void World::hookEnable(Component* c) {
  if (c->enableRan_) return;
  c->enableRan_ = true;
  c->onEnable();
}

void World::hookDisable(Component* c) {
  if (!c->enableRan_) return;
  c->enableRan_ = false;
  c->onDisable();
}

void World::setComponentEnabled(Component* c, bool on) {
  if (c->enabled_ == on) return;
  c->enabled_ = on;
  Object* o = c->object_;
  // The flag is stored even when the object isn't live; wake and updateActive read it when they
  // run the hooks.
  if (o->staged_ || !o->activeInHierarchy_ || !c->created_ || c->destroying_) return;
  on ? hookEnable(c) : hookDisable(c);
}

void World::setObjectActive(Object* o, bool on) {
  if (o->activeSelf_ == on) return;
  o->activeSelf_ = on;
  refreshActive(o);
}

// Recomputes the effective state from the parent's; without a parent only the object's own flag
// counts.
void World::refreshActive(Object* o) {
  Object* p = o->transform_.parent_;
  updateActive(o, !p || p->activeInHierarchy_);
}

void World::updateActive(Object* o, bool parentActive) {
  bool now = parentActive && o->activeSelf_;
  // Children depend on this object only through its effective state, so if that is unchanged the
  // subtree needs no visit.
  if (now == o->activeInHierarchy_) return;
  o->activeInHierarchy_ = now;
  // Staged and pending objects get their flags updated but run no hooks.
  if (!o->staged_ && !o->destroyPending_) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroying_) continue;
      if (now) {
        // A component on an object that was inactive until now gets its onCreate here, ahead of
        // its first onEnable.
        if (!c->created_) {
          c->created_ = true;
          c->onCreate();
        }
        if (c->enabled_ && o->activeInHierarchy_) hookEnable(c);
      } else {
        hookDisable(c);
        // Deactivating the object also stops its components' routines, which disabling a single
        // component does not.
        stopRoutines(c, nullptr);
      }
    }
  }
  // Passes the current flag instead of the computed one, as a hook above may have switched the
  // object again.
  for (size_t i = 0; i < o->transform_.children_.size(); ++i)
    updateActive(o->transform_.children_[i], o->activeInHierarchy_);
}

void World::destroy(Object* o, double delaySeconds) {
  if (!o || o->destroyPending_) return;
  // The delay is in game time: at 10 with a delay of 2.5, the first flush at or after 12.5
  // destroys it. A handle is kept, so an object that goes earlier is simply skipped.
  if (delaySeconds > 0) {
    delayedDestroys_.emplace_back(clock_.gameTime + delaySeconds, ObjectRef(o));
    return;
  }
  // The whole subtree is marked at once, so a later destroy of a child returns early and tag
  // lookups skip it, but only the top object is queued. No hook runs until the flush.
  auto mark = [](auto&& self, Object* x) -> void {
    x->destroyPending_ = true;
    for (auto& c : x->components_) c->destroying_ = true;
    for (Object* child : x->transform_.children_) self(self, child);
  };
  mark(mark, o);
  destroyQueue_.push_back(o);
}

void World::destroy(Component* c) {
  if (!c || c->destroying_) return;
  c->destroying_ = true;
  componentDestroyQueue_.push_back(c);
}

void World::keepAcrossLoads(Object* o) {
  if (!o) return;
  // Detaches from the parent with the world pose kept, so the object no longer goes when that
  // parent does.
  if (o->transform_.parent_) o->transform_.setParent(nullptr, true);
  ObjectRef ref(o);
  if (std::find(kept_.begin(), kept_.end(), ref) == kept_.end()) kept_.push_back(ref);
}

Object* World::spawn(const std::string& templateName, Vec3 position, Quat rotation,
                     Object* parent) {
  std::string error;
  const ObjectSpec* spec = templates_->get(templateName, &error);
  if (!spec) {
    logError(error);
    return nullptr;
  }
  Object* o = buildFromSpec(*spec, parent, &error);
  if (!o) {
    logError(error);
    return nullptr;
  }
  // Name and world pose are set before wake, so onCreate and onEnable already see the final ones.
  o->setName(spec->name + kCopySuffix);
  o->transform_.setPose(position, rotation);
  wake(o);
  return o;
}

// Unlike spawn, keeps the spec's own name and pose, and leaves reporting the error to the caller.
Object* World::instantiate(const ObjectSpec& spec, Object* parent, std::string* error) {
  Object* o = buildFromSpec(spec, parent, error);
  if (o) wake(o);
  return o;
}

// ---------------------------------------------------------------- lookups

Object* World::findObject(const std::string& nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  std::string first = nameOrPath.substr(0, slash);
  for (Object* o : objects_) {
    if (o->destroyPending_ || !o->activeInHierarchy_ || o->name_ != first) continue;
    if (slash == std::string::npos) return o;
    if (o->transform_.parent_) continue;  // a path starts at a root object
    if (Object* found = o->transform_.find(nameOrPath.substr(slash + 1));
        found && found->activeInHierarchy_)
      return found;
  }
  return nullptr;
}

Object* World::findWithTag(const std::string& tag) const {
  for (Object* o : objects_)
    if (!o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) return o;
  return nullptr;
}

std::vector<Object*> World::findAllWithTag(const std::string& tag) const {
  std::vector<Object*> out;
  for (Object* o : objects_)
    if (!o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
  return out;
}

std::vector<Component*> World::findComponents(const TypeInfo& type, bool includeInactive) const {
  std::vector<Component*> out;
  for (Component* c : components_)
    if (!c->destroying_ && type.isInstance && type.isInstance(c) &&
        (includeInactive || c->object_->activeInHierarchy_))
      out.push_back(c);
  return out;
}

// Also returns inactive objects and those waiting for destruction; an id is dropped only in
// destroyNow.
Object* World::objectById(uint64_t id) const {
  auto it = objectIds_.find(id);
  return it == objectIds_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- destruction

void World::destroyComponentNow(Component* c) {
  Object* o = c->object_;
  // onDisable comes before onDestroy, and neither runs for a component whose onCreate never did.
  if (o->activeInHierarchy_ && c->created_) hookDisable(c);
  if (c->created_) c->onDestroy();
  stopRoutines(c, nullptr);
  cancelCalls(c, nullptr);
  releaseSlot(componentSlots_, freeComponentSlots_, c->slot_);
  listsDirty_ = true;
}

void World::destroyNow(Object* root) {
  // The tree is gathered first, then handled in stages: every onDisable, then every onDestroy,
  // then the releases. Handles within the tree therefore still resolve while the hooks run.
  std::vector<Object*> all;
  auto collect = [&](auto&& self, Object* o) -> void {
    all.push_back(o);
    for (Object* child : o->transform_.children_) self(self, child);
  };
  collect(collect, root);
  for (Object* o : all)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      c->destroying_ = true;
      if (o->activeInHierarchy_ && c->created_) hookDisable(c);
    }
  for (Object* o : all)
    for (size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->created_) o->components_[i]->onDestroy();
  for (Object* o : all)
    for (auto& c : o->components_) {
      stopRoutines(c.get(), nullptr);
      cancelCalls(c.get(), nullptr);
      releaseSlot(componentSlots_, freeComponentSlots_, c->slot_);
    }
  if (Object* p = root->transform_.parent_) std::erase(p->transform_.children_, root);
  root->transform_.parent_ = nullptr;
  for (Object* o : all) {
    o->destroyPending_ = true;
    releaseSlot(objectSlots_, freeObjectSlots_, o->slot_);
    objectIds_.erase(o->id_);
  }
  listsDirty_ = true;
}

void World::flushDestroyed() {
  // Due entries are erased before destroy is called, and i advances only past entries that stay,
  // so none is skipped.
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].first <= clock_.gameTime) {
      Object* o = delayedDestroys_[i].second.get();
      delayedDestroys_.erase(delayedDestroys_.begin() + i);
      if (o) destroy(o);
    } else {
      ++i;
    }
  }
  // Removed items are kept here until the function returns. Queued pointers and the list purge
  // below still read their slot_, so freeing them earlier would leave those reads dangling.
  std::vector<std::unique_ptr<Object>> graveyard;
  std::vector<std::unique_ptr<Component>> componentGraveyard;
  // Closing hooks may destroy more, which lands in the emptied queues; the loop repeats until both
  // stay empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      if (c->object_->destroyPending_) continue;  // goes with its object
      destroyComponentNow(c);
      auto& list = c->object_->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      componentGraveyard.push_back(std::move(*it));
      list.erase(it);
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (Object* o : objs) {
      if (objectSlots_[o->slot_].item != o) continue;  // already gone with a parent
      destroyNow(o);
      // destroyNow leaves the links inside the subtree intact, so the same walk finds every object
      // to free.
      std::vector<Object*> all;
      auto collect = [&](auto&& self, Object* x) -> void {
        all.push_back(x);
        for (Object* child : x->transform_.children_) self(self, child);
      };
      collect(collect, o);
      for (Object* x : all) graveyard.emplace_back(x);
    }
  }
  if (!listsDirty_) return;
  listsDirty_ = false;
  // Tests whether the slot still holds this very pointer, which also works when the slot has been
  // reused since.
  auto gone = [this](Component* c) { return componentSlots_[c->slot_].item != c; };
  std::erase_if(components_, gone);
  componentListVersion_ = freshComponentListVersion();
  std::erase_if(frameHooks_, gone);
  std::erase_if(stepHooks_, gone);
  std::erase_if(endHooks_, gone);
  std::erase_if(pendingStart_, gone);
  std::erase_if(objects_, [this](Object* o) { return objectSlots_[o->slot_].item != o; });
  std::erase_if(kept_, [](ObjectRef r) { return !r.get(); });
}

// ---------------------------------------------------------------- systems and settings

void World::addSystem(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
}

void World::setTimeScale(double scale) {
  // NaN is refused first because clamp would let it through. Other values are limited: -1 becomes
  // 0 and infinity becomes the maximum.
  if (std::isnan(scale)) {
    logError("time scale refused: not a number; it stays " + std::to_string(clock_.timeScale));
    return;
  }
  clock_.timeScale = std::clamp(scale, 0.0, limits::kMaxTimeScale);
}

bool World::isTag(const std::string& tag) const {
  return tag == "Untagged" || std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

int World::layerIndex(const std::string& name) const {
  // An empty name never matches, since unnamed layers are stored as empty strings.
  for (size_t i = 0; i < layerNames_.size(); ++i)
    if (!name.empty() && layerNames_[i] == name) return static_cast<int>(i);
  return -1;
}

// Returns a reference, so an index out of range needs the static empty string to refer to.
const std::string& World::layerName(int index) const {
  static const std::string none;
  return index >= 0 && index < static_cast<int>(layerNames_.size()) ? layerNames_[index] : none;
}

void World::loadProjectSettings() {
  // Built-in values stand when a file is absent or malformed. A valid tags or layers array
  // replaces its list outright instead of adding to it.
  tags_ = {"Player", "Enemy", "MainCamera", "GameController"};
  layerNames_ = {"Default", "Environment", "Player", "Enemy", "DestroyableObject", "UI", "Effects"};
  buildScenes_.clear();
  if (auto text = resources_.readText("project.json")) {
    Json j = readJsonText(*text, "project.json").value;
    if (!j.is_object()) {
      logError("project.json: not a JSON object; using the built-in tags and no scenes");
    } else {
      if (j.contains("tags") && j["tags"].is_array()) {
        tags_.clear();
        for (auto& t : j["tags"])
          if (t.is_string()) tags_.push_back(t.get<std::string>());
      }
      if (j.contains("scenes") && j["scenes"].is_array())
        for (auto& s : j["scenes"])
          if (s.is_string()) buildScenes_.push_back(s.get<std::string>());
    }
  }
  if (auto text = resources_.readText("physics.json")) {
    Json j = readJsonText(*text, "physics.json").value;
    if (j.is_object() && j.contains("layers") && j["layers"].is_array()) {
      layerNames_.clear();
      // An entry that isn't a string still takes its place as an unnamed layer, because position
      // is the layer index: in ["Default", null, "Player"], Player stays 2.
      for (auto& l : j["layers"]) layerNames_.push_back(l.is_string() ? l.get<std::string>() : "");
    } else {
      logError("physics.json: expected an object with a \"layers\" array of names");
    }
  }
  // Leaves exactly 32 layers: missing ones become unnamed and extra ones are dropped.
  layerNames_.resize(32);
}

}  // namespace rs
