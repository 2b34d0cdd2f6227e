// Clips tied to the node objects of one model: each channel drives a slot (a node object found
// by name under the machine's object), so sampling a frame does no name lookups. Translations
// play as offsets from the clip file's rest pose onto the model's own rest pose.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/clip.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rs {

class Object;

struct NodePose {
  Vec3 translation;
  Quat rotation;
  Vec3 scale = Vec3::one();
};

struct NodeSlot {
  ObjectRef object;
  NodePose rest;
  bool animatesScale = false;
};

struct BoundChannel {
  const ClipChannel* channel = nullptr;
  uint16_t slot = 0;
  Vec3 offset;  // added to translations: the model's rest minus the clip file's rest
};

struct BoundClip {
  std::shared_ptr<const AnimationClip> clip;
  std::vector<BoundChannel> channels;  // the root node's translation is not among them
  const ClipChannel* rootTranslation = nullptr;
  const ClipChannel* rootRotation = nullptr;
  float length() const { return clip ? clip->length : 0; }
};

// The node objects under one object, bound to slots on first use.
class NodeSlots {
 public:
  // Indexes the descendants of `owner` by name; the first in depth-first order wins.
  void index(Object& owner);
  // The slot of the node named `name`, made on first use; -1 when there is no such node.
  int slotFor(const std::string& name);
  std::vector<NodeSlot>& slots() { return slots_; }
  const std::vector<NodeSlot>& slots() const { return slots_; }
  void clear();

 private:
  std::unordered_map<std::string, Object*> byName_;
  std::unordered_map<std::string, int> slotByName_;
  std::vector<NodeSlot> slots_;
};

// Ties `clip` to `slots`. Channels whose node the model lacks are dropped (a clip made for a
// fuller skeleton still plays on the nodes that exist).
BoundClip bindClip(std::shared_ptr<const AnimationClip> clip, NodeSlots& slots,
                   const std::string& rootNode);

// Overwrites `pose` (one entry per slot, holding the rest pose or another clip's values) with
// the clip's values at `clipTime`. `cursors` has one entry per bound channel.
void samplePose(const BoundClip& clip, float clipTime, std::vector<KeyCursor>& cursors,
                std::vector<NodePose>& pose);

// out = a towards b by weight w (0: a, 1: b).
void blendPoses(const std::vector<NodePose>& a, const std::vector<NodePose>& b, float w,
                std::vector<NodePose>& out);

}  // namespace rs
