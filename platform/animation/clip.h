// Animation clips: keyframed node channels (translation, rotation, scale) read from model files,
// and their sampling. Times are seconds from the clip's start.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace rs {

enum class ChannelPath : uint8_t { Translation, Rotation, Scale };
enum class Interpolation : uint8_t { Linear, Step, CubicSpline };

struct ClipChannel {
  std::string node;  // the target node's name: clips bind by name, so one clip serves many models
  ChannelPath path = ChannelPath::Rotation;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;  // ascending
  // One value per key (x, y, z[, w]); cubic splines keep in-tangent, value, out-tangent per key.
  std::vector<Quat> values;
  // The node's rest translation in the file the clip came from. Translations play as offsets
  // from it, so a clip made on one build moves the hips of a taller or shorter one correctly.
  Vec3 sourceRestTranslation;
  // A linear channel whose keys all hold one value samples to the same value anywhere between
  // two keys; noteHeldValue() works it out once so sampling skips the blend.
  std::optional<Quat> heldBetweenKeys;

  Vec3 valueVec3(size_t key) const;
  Quat valueQuat(size_t key) const;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds: the last key of any channel
  std::vector<ClipChannel> channels;
};

// Where the last sample fell, so the next one (usually a little later) finds its keys without a
// search. One per channel per playing clip.
using KeyCursor = uint32_t;

// Sets channel.heldBetweenKeys when every key of a linear channel holds the same finite value.
void noteHeldValue(ClipChannel& channel);

Vec3 sampleVec3(const ClipChannel& channel, float time, KeyCursor& cursor);
Quat sampleQuat(const ClipChannel& channel, float time, KeyCursor& cursor);

}  // namespace rs
