#include "platform/animation/clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rs {
namespace {

struct KeySpan {
  size_t key = 0;  // the key at or before the time
  float u = 0;     // 0..1 towards key + 1; 0 past either end
  float span = 0;  // seconds between the two keys
};

// Frames mostly move forward by less than a key, so try the cursor and its successor before
// searching.
KeySpan locate(const std::vector<float>& times, float t, KeyCursor& cursor) {
  const size_t n = times.size();
  if (n < 2 || t <= times.front()) {
    cursor = 0;
    return {};
  }
  if (t >= times.back()) {
    cursor = static_cast<KeyCursor>(n - 1);
    return {n - 1, 0, 0};
  }
  size_t i = std::min<size_t>(cursor, n - 2);
  if (!(times[i] <= t && t < times[i + 1])) {
    if (i + 2 < n && times[i + 1] <= t && t < times[i + 2]) {
      ++i;
    } else {
      auto it = std::upper_bound(times.begin(), times.end(), t);
      i = static_cast<size_t>(it - times.begin()) - 1;
    }
  }
  cursor = static_cast<KeyCursor>(i);
  float span = times[i + 1] - times[i];
  return {i, span > 0 ? (t - times[i]) / span : 0, span};
}

Quat add(Quat a, Quat b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
Quat mul(Quat a, float s) {
  return {a.x * s, a.y * s, a.z * s, a.w * s};
}

// Cubic Hermite between keys k and k+1 of a spline channel, over all four components.
Quat hermite(const ClipChannel& c, const KeySpan& s) {
  const Quat& p0 = c.values[s.key * 3 + 1];
  const Quat& m0 = c.values[s.key * 3 + 2];
  const Quat& m1 = c.values[(s.key + 1) * 3];
  const Quat& p1 = c.values[(s.key + 1) * 3 + 1];
  float t = s.u, t2 = t * t, t3 = t2 * t;
  Quat r = mul(p0, 2 * t3 - 3 * t2 + 1);
  r = add(r, mul(m0, (t3 - 2 * t2 + t) * s.span));
  r = add(r, mul(p1, -2 * t3 + 3 * t2));
  return add(r, mul(m1, (t3 - t2) * s.span));
}

}  // namespace

Vec3 ClipChannel::valueVec3(size_t key) const {
  const Quat& q = values[interpolation == Interpolation::CubicSpline ? key * 3 + 1 : key];
  return {q.x, q.y, q.z};
}

Quat ClipChannel::valueQuat(size_t key) const {
  return values[interpolation == Interpolation::CubicSpline ? key * 3 + 1 : key];
}

void noteHeldValue(ClipChannel& c) {
  c.heldBetweenKeys.reset();
  if (c.interpolation != Interpolation::Linear || c.values.size() < 2) return;
  const Quat& first = c.values.front();
  if (!std::isfinite(first.x) || !std::isfinite(first.y) || !std::isfinite(first.z) ||
      !std::isfinite(first.w))
    return;
  // Bit for bit, so that the blend it stands for would give exactly this value.
  for (const Quat& q : c.values)
    if (std::memcmp(&q, &first, sizeof(Quat)) != 0) return;
  if (c.path != ChannelPath::Rotation) {
    const Vec3 v = c.valueVec3(0), held = lerp(v, v, 0.5f);
    c.heldBetweenKeys = Quat{held.x, held.y, held.z, 0};
    return;
  }
  // Near-equal rotations blend linearly, the same for any fraction; others would not.
  const float dot = first.x * first.x + first.y * first.y + first.z * first.z + first.w * first.w;
  if (dot > 0.9995f) c.heldBetweenKeys = slerp(first, first, 0.5f);
}

Vec3 sampleVec3(const ClipChannel& c, float time, KeyCursor& cursor) {
  if (c.times.empty()) return {};
  KeySpan s = locate(c.times, time, cursor);
  if (s.u <= 0 || c.interpolation == Interpolation::Step) return c.valueVec3(s.key);
  if (c.interpolation == Interpolation::CubicSpline) {
    Quat h = hermite(c, s);
    return {h.x, h.y, h.z};
  }
  if (c.heldBetweenKeys) return {c.heldBetweenKeys->x, c.heldBetweenKeys->y, c.heldBetweenKeys->z};
  return lerp(c.valueVec3(s.key), c.valueVec3(s.key + 1), s.u);
}

Quat sampleQuat(const ClipChannel& c, float time, KeyCursor& cursor) {
  if (c.times.empty()) return Quat::identity();
  KeySpan s = locate(c.times, time, cursor);
  if (s.u <= 0 || c.interpolation == Interpolation::Step) return c.valueQuat(s.key);
  if (c.interpolation == Interpolation::CubicSpline) return hermite(c, s).normalized();
  if (c.heldBetweenKeys) return *c.heldBetweenKeys;
  return slerp(c.valueQuat(s.key), c.valueQuat(s.key + 1), s.u);
}

}  // namespace rs
