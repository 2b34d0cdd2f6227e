#include "platform/animation/clip_timeline.h"

#include <algorithm>

namespace rs {
namespace {

// Whole wraps between the span's ends, and where in the clip each end falls.
struct Wraps {
  long count = 0;
  float fromTime = 0, toTime = 0;
};

Wraps wrapsOf(float length, bool loop, PlaySpan span) {
  Wraps w;
  if (!loop || length <= 0) {
    w.fromTime = clipTimeAt(span.from, length, false);
    w.toTime = clipTimeAt(span.to, length, false);
    return w;
  }
  // An end exactly on a wrap counts as the end of the pass before it, so a span that stops on
  // the boundary has not yet wrapped.
  auto passOf = [&](double t) { return static_cast<long>(std::ceil(t / length)) - 1; };
  long a = span.from <= 0 ? 0 : passOf(span.from);
  long b = span.to <= 0 ? 0 : passOf(span.to);
  w.count = std::min(b - a, kMostPassesPerSpan);
  w.fromTime = static_cast<float>(span.from - a * static_cast<double>(length));
  w.toTime = static_cast<float>(span.to - b * static_cast<double>(length));
  return w;
}

}  // namespace

float clipTimeAt(double time, float length, bool loop) {
  if (length <= 0 || time <= 0) return 0;
  if (!loop) return static_cast<float>(std::min<double>(time, length));
  double t = std::fmod(time, static_cast<double>(length));
  // A loop that has just completed shows its last key, not its first: the two match in a
  // well-made loop, and this keeps a pose read at exactly the end where it was authored.
  if (t == 0) return length;
  return static_cast<float>(t);
}

Vec3 translationMoved(const ClipChannel& c, float length, bool loop, PlaySpan span,
                      KeyCursor& cursor) {
  Wraps w = wrapsOf(length, loop, span);
  Vec3 from = sampleVec3(c, w.fromTime, cursor);
  if (w.count == 0) return sampleVec3(c, w.toTime, cursor) - from;
  Vec3 start = sampleVec3(c, 0, cursor), end = sampleVec3(c, length, cursor);
  Vec3 moved = (end - from) + (end - start) * static_cast<float>(w.count - 1);
  return moved + (sampleVec3(c, w.toTime, cursor) - start);
}

Quat rotationTurned(const ClipChannel& c, float length, bool loop, PlaySpan span,
                    KeyCursor& cursor) {
  Wraps w = wrapsOf(length, loop, span);
  Quat from = sampleQuat(c, w.fromTime, cursor);
  if (w.count == 0) return (from.inverse() * sampleQuat(c, w.toTime, cursor)).normalized();
  Quat start = sampleQuat(c, 0, cursor), end = sampleQuat(c, length, cursor);
  Quat lap = start.inverse() * end;
  Quat turned = from.inverse() * end;
  for (long i = 1; i < w.count && i < 64; ++i) turned = turned * lap;
  return (turned * (start.inverse() * sampleQuat(c, w.toTime, cursor))).normalized();
}

}  // namespace rs
