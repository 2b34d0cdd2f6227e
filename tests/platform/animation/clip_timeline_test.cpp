// Which events a stretch of play passes, and how far the root travels, across loop wraps and
// long frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/clip_timeline.h"

namespace rs {
namespace {

// Events carry no argument here; only their time and name matter. The lists are written in time
// order.
std::vector<AnimationEvent> events(std::initializer_list<std::pair<float, const char*>> list) {
  std::vector<AnimationEvent> out;
  for (auto [t, f] : list) out.push_back({t, f, nullptr});
  return out;
}

// Joins the names with spaces in the order they are reported, so one string comparison checks
// which events fired, how often and in what order.
std::string passed(const std::vector<AnimationEvent>& ev, float length, bool loop, PlaySpan span) {
  std::string out;
  forEachEventPassed(ev, length, loop, span, [&](const AnimationEvent& e) {
    out += (out.empty() ? "" : " ") + e.function;
  });
  return out;
}

// A span runs from its start, excluded, to its end, included; the third value marks the first span
// of a state, which includes its start too. On a loop, time 0 of the next pass coincides with the
// end of this one, so 0.9 to 1.3 passes "end" and "a" at 1.0 and "b" at 1.25.
TEST(EventTimeline, EachEventFiresOncePerPassInTimeOrder) {
  auto ev = events({{0.0f, "a"}, {0.25f, "b"}, {0.5f, "c"}, {1.0f, "end"}});
  struct Case {
    const char* what;
    bool loop;
    PlaySpan span;
    const char* expected;
  } cases[] = {
      {"first frame of a state includes time 0", false, {0, 0.1, true}, "a"},
      {"later frames exclude their start", false, {0.25, 0.4, false}, ""},
      {"an event exactly at the frame's end fires", false, {0.1, 0.25, false}, "b"},
      {"one long frame passes them all in order", false, {0, 5, true}, "a b c end"},
      {"a single play passes each once however long", false, {1.0, 9, false}, ""},
      {"a loop fires again on its next pass", true, {0.9, 1.3, false}, "end a b"},
      {"a long frame over a loop fires per pass", true, {0.6, 2.3, false}, "end a b c end a b"},
      {"a frame ending exactly on the wrap", true, {0.6, 1.0, false}, "end a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(passed(ev, 1.0f, c.loop, c.span), c.expected);
  }
}

// Cuts four seconds of a looping clip into uneven frames, one of them longer than the clip, each
// starting where the last ended. An event on a shared boundary must go to the earlier frame only.
TEST(EventTimeline, SpansThatTileTheTimelineFireEveryEventExactlyOncePerPass) {
  auto ev = events({{0.0f, "a"}, {0.3f, "b"}, {0.7f, "c"}});
  const double steps[] = {0.016, 0.25, 0.1, 0.7, 0.033, 0.3, 1.3, 0.01};
  std::string all;
  double t = 0;
  bool first = true;
  for (int i = 0; t < 4.0; ++i) {
    // Clamped so that the last frame ends on exactly 4.0, which is a wrap.
    double next = std::min(4.0, t + steps[i % 8]);
    std::string s = passed(ev, 1.0f, true, {t, next, first});
    if (!s.empty()) all += (all.empty() ? "" : " ") + s;
    t = next;
    // Leaving this set would make an event on a frame's start fire a second time.
    first = false;
  }
  // Four passes of a, b, c, plus the a that opens the fifth pass at exactly 4.0.
  EXPECT_EQ(all, "a b c a b c a b c a b c a");
}

// The event's time is brought back to the clip's length, 3.0 to 1.0, so it is passed by the span
// that reaches the end.
TEST(EventTimeline, EventsBeyondTheClipFireAtItsEnd) {
  auto ev = events({{3.0f, "late"}});
  EXPECT_EQ(passed(ev, 1.0f, false, {0.5, 1.0, false}), "late");
}

// One lap moves 2 along z. On the loop, 0.5 to 3.5 is three laps and gives 6, even though both
// ends sit at the same place in the clip. Played once, the same span stops at 1.0 and gives 1, and
// a span wholly after the end gives 0.
TEST(RootTravel, TranslationAddsUpAcrossLoopWraps) {
  ClipChannel c;
  c.path = ChannelPath::Translation;
  c.times = {0, 1};
  c.values = {{0, 0, 0, 0}, {0, 0, 2, 0}};
  KeyCursor cursor = 0;
  struct Case {
    bool loop;
    PlaySpan span;
    float z;
  } cases[] = {
      {true, {0, 0.25, true}, 0.5f},    {true, {0.75, 1.25, false}, 1.0f},
      {true, {0.5, 3.5, false}, 6.0f},  {true, {1.0, 1.1, false}, 0.2f},
      {false, {0.5, 3.5, false}, 1.0f}, {false, {2, 3, false}, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.span.to);
    Vec3 moved = translationMoved(c, 1.0f, k.loop, k.span, cursor);
    EXPECT_NEAR(moved.z, k.z, 1e-4f);
    EXPECT_NEAR(moved.x, 0, 1e-6f);
  }
}

// The span starts and ends halfway through the clip, so comparing the two poses alone would show
// no turn at all.
TEST(RootTravel, RotationComposesAcrossLoopWraps) {
  ClipChannel c;
  c.path = ChannelPath::Rotation;
  c.times = {0, 1};
  c.values = {Quat::identity(), Quat::angleAxis(60, {0, 1, 0})};
  KeyCursor cursor = 0;
  Quat turned = rotationTurned(c, 1.0f, true, {0.5, 2.5, false}, cursor);
  // Two whole laps of 60 degrees each.
  EXPECT_NEAR(angleBetween(turned, Quat::angleAxis(120, {0, 1, 0})), 0, 0.05f);
}

// A loop at a whole number of laps reports the clip's end, not 0: 2.0 gives 1.0, in line with
// spans that include their end. Times before the start are held at 0, and a clip of no length
// gives 0 rather than dividing by it.
TEST(ClipTime, LoopsWrapAndSinglePlaysHoldTheirEnd) {
  EXPECT_FLOAT_EQ(clipTimeAt(0.25, 1.0f, true), 0.25f);
  EXPECT_FLOAT_EQ(clipTimeAt(2.25, 1.0f, true), 0.25f);
  EXPECT_FLOAT_EQ(clipTimeAt(2.0, 1.0f, true), 1.0f);
  EXPECT_FLOAT_EQ(clipTimeAt(2.25, 1.0f, false), 1.0f);
  EXPECT_FLOAT_EQ(clipTimeAt(-1, 1.0f, true), 0.0f);
  EXPECT_FLOAT_EQ(clipTimeAt(5, 0.0f, true), 0.0f);
}

}  // namespace
}  // namespace rs
