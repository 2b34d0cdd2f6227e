/*
 * Turns node names into slot numbers once, so that playing a clip only has to index arrays. index
 * fills the name table, bindClip asks slotFor for the node of a channel, and samplePose and
 * blendPoses then work on poses indexed by slot. Clips bound to one NodeSlots share its slots, so
 * a pose must be sized after the last clip is bound.
 */
#include "platform/animation/pose_binding.h"

#include "platform/core/object.h"

namespace rs {

void NodeSlots::index(Object& owner) {
  byName_.clear();
  auto visit = [&](auto&& self, Object& o) -> void {
    for (Object* child : o.transform().children()) {
      byName_.try_emplace(child->name(), child);
      self(self, *child);
    }
  };
  visit(visit, owner);
}

int NodeSlots::slotFor(const std::string& name) {
  if (auto it = slotByName_.find(name); it != slotByName_.end()) return it->second;
  auto found = byName_.find(name);
  if (found == byName_.end()) return -1;
  const Transform& t = found->second->transform();
  NodeSlot slot;
  slot.object = found->second->ref();
  // The rest pose is the node's local transform as it stands at first use; later clips that drive
  // the node share it.
  slot.rest = {t.localPosition(), t.localRotation(), t.localScale()};
  slots_.push_back(slot);
  int index = static_cast<int>(slots_.size()) - 1;
  slotByName_.emplace(name, index);
  return index;
}

void NodeSlots::clear() {
  byName_.clear();
  slotByName_.clear();
  slots_.clear();
}

BoundClip bindClip(std::shared_ptr<const AnimationClip> clip, NodeSlots& slots,
                   const std::string& rootNode) {
  BoundClip bound;
  if (!clip) return bound;
  bound.clip = std::move(clip);
  for (const ClipChannel& c : bound.clip->channels) {
    const bool isRoot = !rootNode.empty() && c.node == rootNode;
    // The root's travel stays out of the channels so that it can move the object instead of the
    // node. The pointer stays good because bound.clip owns the channels.
    if (isRoot && c.path == ChannelPath::Translation) {
      bound.rootTranslation = &c;
      continue;
    }
    int slot = slots.slotFor(c.node);
    if (slot < 0) continue;
    if (isRoot && c.path == ChannelPath::Rotation) bound.rootRotation = &c;
    BoundChannel b;
    b.channel = &c;
    b.slot = static_cast<uint16_t>(slot);
    // With a model rest of 1.0 and a clip rest of 0.9 the offset is 0.1, and a key of 1.2 plays as
    // 1.3.
    if (c.path == ChannelPath::Translation)
      b.offset = slots.slots()[slot].rest.translation - c.sourceRestTranslation;
    if (c.path == ChannelPath::Scale) slots.slots()[slot].animatesScale = true;
    bound.channels.push_back(b);
  }
  // The root keeps its rest translation however root motion is used: make sure it has a slot.
  if (bound.rootTranslation) slots.slotFor(rootNode);
  return bound;
}

void samplePose(const BoundClip& clip, float clipTime, std::vector<KeyCursor>& cursors,
                std::vector<NodePose>& pose) {
  // Cursors of another size, such as the empty ones of a state just entered, start again at 0.
  if (cursors.size() != clip.channels.size()) cursors.assign(clip.channels.size(), 0);
  for (size_t i = 0; i < clip.channels.size(); ++i) {
    const BoundChannel& b = clip.channels[i];
    NodePose& p = pose[b.slot];
    switch (b.channel->path) {
      case ChannelPath::Translation:
        p.translation = sampleVec3(*b.channel, clipTime, cursors[i]) + b.offset;
        break;
      case ChannelPath::Rotation:
        p.rotation = sampleQuat(*b.channel, clipTime, cursors[i]);
        break;
      case ChannelPath::Scale:
        p.scale = sampleVec3(*b.channel, clipTime, cursors[i]);
        break;
    }
  }
}

void blendPoses(const std::vector<NodePose>& a, const std::vector<NodePose>& b, float w,
                std::vector<NodePose>& out) {
  // Only the size of a is looked at, so b needs at least as many entries.
  out.resize(a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    out[i].translation = lerp(a[i].translation, b[i].translation, w);
    out[i].rotation = slerp(a[i].rotation, b[i].rotation, w);
    out[i].scale = lerp(a[i].scale, b[i].scale, w);
  }
}

}  // namespace rs
