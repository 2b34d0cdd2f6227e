// Time on a state's clip: where a state that has played so long stands in its clip, which events
// a stretch of play passed (pass after pass for a loop), and how far the root moved meanwhile.
// A state's time runs on without bound; a loop wraps it, a single play holds at the end.
#pragma once

#include <cmath>
#include <vector>

#include "platform/animation/clip.h"
#include "platform/animation/controller.h"

namespace rs {

// Seconds into the clip after `time` seconds of play.
float clipTimeAt(double time, float length, bool loop);

// The span of play (from, to]; with includeStart also the instant `from` itself (a state's very
// first advance, so an event at 0 fires).
struct PlaySpan {
  double from = 0, to = 0;
  bool includeStart = false;
};

// A loop's passes within a span are capped so a broken zero-length loop cannot stall a frame.
constexpr long kMostPassesPerSpan = 10000;

// Calls fire(event) for every event the span passed, in time order, once per pass.
template <class Fire>
void forEachEventPassed(const std::vector<AnimationEvent>& events, float length, bool loop,
                        PlaySpan span, Fire&& fire) {
  if (events.empty() || span.to < span.from) return;
  auto inSpan = [&](double t) {
    return (t > span.from || (span.includeStart && t == span.from)) && t <= span.to;
  };
  if (!loop || length <= 0) {
    for (const AnimationEvent& e : events) {
      double t = length > 0 ? std::fmin(e.time, length) : 0.0;
      if (inSpan(t)) fire(e);
    }
    return;
  }
  long first = static_cast<long>(std::floor(span.from / length));
  long last = static_cast<long>(std::floor(span.to / length));
  if (last - first > kMostPassesPerSpan) first = last - kMostPassesPerSpan;
  for (long pass = first; pass <= last; ++pass)
    for (const AnimationEvent& e : events) {
      double t = pass * static_cast<double>(length) + std::fmin(e.time, length);
      if (inSpan(t)) fire(e);
    }
}

// How far a translation channel moved over the span, wraps of a loop included.
Vec3 translationMoved(const ClipChannel& channel, float length, bool loop, PlaySpan span,
                      KeyCursor& cursor);
// The rotation a rotation channel turned through over the span (from-orientation to
// to-orientation, in the parent's frame).
Quat rotationTurned(const ClipChannel& channel, float length, bool loop, PlaySpan span,
                    KeyCursor& cursor);

}  // namespace rs
