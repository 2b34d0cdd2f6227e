/*
 * Finds nodes and clips by exact name with a linear scan; the first match wins, and no match gives
 * null.
 */
#include "platform/animation/model_data.h"

namespace rs {

const ModelNode* ModelData::findNode(const std::string& name) const {
  for (const ModelNode& n : nodes)
    if (n.name == name) return &n;
  return nullptr;
}

std::shared_ptr<const AnimationClip> ModelData::findClip(const std::string& name) const {
  for (const auto& c : clips)
    if (c->name == name) return c;
  return nullptr;
}

}  // namespace rs
