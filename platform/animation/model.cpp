/*
 * Turns a model's flat node list into objects under an owner and keeps refs to them. onCreate gets
 * the shared data from the world's model library, then buildModelObjects finds or creates an
 * object for each node. nodes_ runs parallel to data_->nodes, which is what lets findNode match a
 * name in one and answer from the other.
 */
#include "platform/animation/model.h"

#include "platform/animation/animation_system.h"
#include "platform/animation/mesh_attach.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace rs {

std::vector<Object*> buildModelObjects(Object& owner, const ModelData& model,
                                       std::vector<PlacedPart>* placed) {
  std::vector<Object*> made;
  made.reserve(model.nodes.size());
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    const ModelNode& n = model.nodes[i];
    // Parents come first in the list, so made already holds them: with parents -1, 0, 1 the third
    // node goes under made[1].
    Object* parent = n.parent >= 0 ? made[n.parent] : &owner;
    Object* node = nullptr;
    for (Object* child : parent->transform().children())
      if (child->name() == n.name) {
        node = child;
        break;
      }
    if (!node) node = owner.world().createObject(n.name, parent);
    // An adopted child also takes the file's pose and scale, losing its own.
    node->transform().setLocalPose(n.translation, n.rotation);
    node->transform().setLocalScale(n.scale);
    for (int p : n.parts) {
      attachMeshPart(*node, model.parts[p]);
      if (placed) placed->push_back({node->ref(), p});
    }
    made.push_back(node);
  }
  return made;
}

void Model::onCreate() {
  if (file.empty()) return;
  std::string error;
  data_ = AnimationSystem::of(world()).models().get(file, &error);
  if (!data_) {
    logError(error + " (model of " + object().path() + ")");
    return;
  }
  for (Object* o : buildModelObjects(object(), *data_, &placed_)) nodes_.push_back(o->ref());
}

std::shared_ptr<const AnimationClip> Model::findClip(const std::string& name) const {
  return data_ ? data_->findClip(name) : nullptr;
}

Object* Model::findNode(const std::string& name) const {
  if (!data_) return nullptr;
  for (size_t i = 0; i < data_->nodes.size() && i < nodes_.size(); ++i)
    if (data_->nodes[i].name == name) return nodes_[i].get();
  return nullptr;
}

}  // namespace rs
