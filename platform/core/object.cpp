/*
 * Carries out the parts of a scene object that need its World or the type registry. Tags and
 * layers are checked against the world before they are stored, while activation and attaching
 * components are handed over to it. Messages travel the other way: send looks up the operation by
 * name in each component's type and calls it. Bad requests are logged and leave the object as it
 * was.
 */
#include "platform/core/object.h"

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace rs {

Object::Object(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(this) {}

Object::~Object() = default;

// An undefined tag is logged and the old one stays.
void Object::setTag(const std::string& tag) {
  if (!world_.isTag(tag)) {
    logError("Tag: " + tag + " is not defined (object " + name_ + ")");
    return;
  }
  tag_ = tag;
}

void Object::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    logError("layer " + std::to_string(layer) + " is outside 0..31 (object " + name_ + ")");
    return;
  }
  // Both counters move only on a real change, so setting the same layer again does not look like
  // news to a reader of layerChanges.
  if (layer != layer_) {
    ++layerChanges_;
    ++world_.layerChanges_;
  }
  layer_ = layer;
}

void Object::setLayer(const std::string& layerName) {
  int index = world_.layerIndex(layerName);
  if (index < 0) {
    logError("unknown layer \"" + layerName + "\" (object " + name_ + ")");
    return;
  }
  setLayer(index);
}

void Object::setActive(bool active) {
  world_.setObjectActive(this, active);
}

// Walks up the parents and puts each name in front, so the root's name ends up first.
std::string Object::path() const {
  std::string p = name_;
  for (const Object* o = transform_.parent(); o; o = o->transform_.parent()) p = o->name_ + "/" + p;
  return p;
}

Component* Object::attach(std::unique_ptr<Component> component, const TypeInfo* type) {
  return world_.attachComponent(this, std::move(component), type);
}

Component* Object::addComponent(const TypeInfo& type) {
  if (!type.create) {
    logError("component type " + type.name + " cannot be created");
    return nullptr;
  }
  return attach(type.create(), &type);
}

// Matches through the type's own isInstance test and passes over components already being
// destroyed.
Component* Object::getComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->destroying_ && type.isInstance && type.isInstance(c.get())) return c.get();
  return nullptr;
}

void Object::send(const std::string& message) {
  send(message, nullptr);
}

void Object::send(const std::string& message, const nlohmann::json& argument) {
  // Operations take a JSON array of arguments: null becomes an empty array, and 5 becomes [5]. A
  // null can therefore not be passed as an argument itself.
  nlohmann::json args =
      argument.is_null() ? nlohmann::json::array() : nlohmann::json::array({argument});
  // A handler may add or remove components: walk a snapshot of handles.
  std::vector<ComponentRef> targets;
  for (auto& c : components_) targets.emplace_back(c.get());
  for (ComponentRef ref : targets) {
    Component* c = ref.get();
    // An earlier handler in this loop may have removed or begun destroying this one, and a
    // component without a type has no operations to look up.
    if (!c || c->destroying_ || !c->type()) continue;
    const OpInfo* op = c->type()->findOp(message);
    if (!op) continue;
    // Caught for each component, so one failing handler does not keep the message from the rest.
    try {
      op->call(c, args);
    } catch (const std::exception& e) {
      logError("message " + message + " to " + name_ + " failed: " + e.what());
    }
  }
}

// Whether an object is active depends on its ancestors too, so a new parent calls for a fresh
// check.
void Object::parentChanged() {
  world_.refreshActive(this);
}

}  // namespace rs
