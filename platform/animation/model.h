// The visible model of an object: the node tree of a model file built as child objects (names
// kept, so "Hand_R" can carry a weapon), with the file's meshes drawn toon-lit at their nodes.
// A file that cannot be read is one error line naming it and the object; the object then simply
// has no model.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/model_data.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

// A mesh part placed on a node object of the model.
struct PlacedPart {
  ObjectRef node;
  int part = 0;  // index into ModelData::parts
};

class Model : public Component {
 public:
  std::string file;  // asset name, "models/Flash.glb"; read when the component is created

  void onCreate() override;

  bool loaded() const { return data_ != nullptr; }
  const ModelData* data() const { return data_.get(); }
  const std::vector<ObjectRef>& nodes() const { return nodes_; }  // in the file's node order
  const std::vector<PlacedPart>& placedParts() const { return placed_; }
  // A clip of the model file itself (clip libraries are the controller's business).
  std::shared_ptr<const AnimationClip> findClip(const std::string& name) const;
  // The model's node object of that name (the first in the file's order), or null.
  Object* findNode(const std::string& name) const;

 private:
  std::shared_ptr<const ModelData> data_;
  std::vector<ObjectRef> nodes_;
  std::vector<PlacedPart> placed_;
};

// Builds the node objects of `model` under `owner` at their rest poses and gives them their
// mesh parts. A child that already carries a node's name (a template's "Hand_R" with a weapon
// under it) becomes that node instead of getting a twin. Returns the node objects in file order.
std::vector<Object*> buildModelObjects(Object& owner, const ModelData& model,
                                       std::vector<PlacedPart>* placed = nullptr);

}  // namespace rs
