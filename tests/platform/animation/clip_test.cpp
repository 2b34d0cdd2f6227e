// Sampling keyframed channels: between keys, at and beyond the ends, for each interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/animation/clip.h"

namespace rs {
namespace {

// Keys are stored as four floats whatever the path, so the unused fourth is set to 0. There must
// be as many times as values.
ClipChannel vec3Channel(std::vector<float> times, std::vector<Vec3> values,
                        Interpolation i = Interpolation::Linear) {
  ClipChannel c;
  c.path = ChannelPath::Translation;
  c.interpolation = i;
  c.times = std::move(times);
  for (Vec3 v : values) c.values.push_back({v.x, v.y, v.z, 0});
  return c;
}

void expectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The keys are unevenly spaced, so a blend that ignored the interval's length would show. At 0.75,
// halfway from 0.5 to 1, the result is (0.5, 1, 0); at 1.25, a quarter of the way from 1 to 2, z
// is 4 / 4 = 1.
TEST(ClipSampling, LinearTranslationInterpolatesBetweenKeysAndHoldsBeyondTheEnds) {
  ClipChannel c = vec3Channel({0.5f, 1.0f, 2.0f}, {{0, 0, 0}, {1, 2, 0}, {1, 2, 4}});
  struct Case {
    float t;
    Vec3 expected;
  } cases[] = {
      {-1, {0, 0, 0}},    {0.5f, {0, 0, 0}}, {0.75f, {0.5f, 1, 0}}, {1.0f, {1, 2, 0}},
      {1.25f, {1, 2, 1}}, {1.5f, {1, 2, 2}}, {2.0f, {1, 2, 4}},     {9, {1, 2, 4}},
  };
  for (const Case& k : cases) {
    // A new cursor for each case keeps the result independent of the case before.
    KeyCursor cursor = 0;
    SCOPED_TRACE(k.t);
    expectNear(sampleVec3(c, k.t, cursor), k.expected);
  }
}

// A key takes effect exactly at its time: 0.99 still gives the first value and 1.0 already the
// second. One cursor is carried forward, as in normal play.
TEST(ClipSampling, StepHoldsEachKeyUntilTheNext) {
  ClipChannel c = vec3Channel({0, 1, 2}, {{0, 0, 0}, {5, 0, 0}, {9, 0, 0}}, Interpolation::Step);
  KeyCursor cursor = 0;
  expectNear(sampleVec3(c, 0.99f, cursor), {0, 0, 0});
  expectNear(sampleVec3(c, 1.0f, cursor), {5, 0, 0});
  expectNear(sampleVec3(c, 1.99f, cursor), {5, 0, 0});
  expectNear(sampleVec3(c, 2.5f, cursor), {9, 0, 0});
}

TEST(ClipSampling, RotationSlerpsHalfwayBetweenKeys) {
  ClipChannel c;
  c.path = ChannelPath::Rotation;
  c.times = {0, 2};
  c.values = {Quat::identity(), Quat::angleAxis(90, {0, 1, 0})};
  KeyCursor cursor = 0;
  Quat half = sampleQuat(c, 1, cursor);
  EXPECT_NEAR(angleBetween(half, Quat::angleAxis(45, {0, 1, 0})), 0, 0.01f);
  // A component-wise average would point the right way here but come out shorter than one, so the
  // length is checked separately.
  EXPECT_NEAR(half.x * half.x + half.y * half.y + half.z * half.z + half.w * half.w, 1, 1e-5f);
}

TEST(ClipSampling, CubicSplinePassesThroughItsKeysAndUsesTangentsBetween) {
  ClipChannel c;
  c.path = ChannelPath::Translation;
  c.interpolation = Interpolation::CubicSpline;
  // Two keys therefore need six values, and the sampled ones are at indices 1 and 4.
  c.times = {0, 1};
  // in-tangent, value, out-tangent per key: a rise of 1 with flat tangents is a smoothstep.
  c.values = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
  KeyCursor cursor = 0;
  expectNear(sampleVec3(c, 0, cursor), {0, 0, 0});
  expectNear(sampleVec3(c, 1, cursor), {1, 0, 0});
  // At 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.15625, where a linear blend would give 0.25.
  expectNear(sampleVec3(c, 0.25f, cursor), {0.15625f, 0, 0});  // 3t^2 - 2t^3
}

// The cursor is only a hint: sampling out of order, or jumping back after a loop wraps, gives
// the same values as a fresh search.
TEST(ClipSampling, CursorNeverChangesTheResult) {
  std::vector<float> times;
  std::vector<Vec3> values;
  // 41 keys, 0.05 s apart, from 0 to 2 s: enough that a cursor left at the wrong key gives a
  // clearly different value.
  for (int i = 0; i <= 40; ++i) {
    times.push_back(i * 0.05f);
    values.push_back({std::sin(i * 0.3f), float(i), 0});
  }
  ClipChannel c = vec3Channel(times, values);
  KeyCursor running = 0;
  // Small steps forward, long jumps both ways, the last key, a return to 0 and a time between two
  // keys, all with the same running cursor.
  const float order[] = {0.01f, 0.02f, 0.9f, 0.91f, 0.3f, 1.99f, 2.0f, 0.0f, 1.0f, 1.024f, 0.5f};
  for (float t : order) {
    KeyCursor fresh = 0;
    SCOPED_TRACE(t);
    expectNear(sampleVec3(c, t, running), sampleVec3(c, t, fresh));
  }
}

// Compares bits because == would call 0 and -0 equal and would call a NaN different from itself.
bool sameBits(Quat a, Quat b) {
  return std::memcmp(&a, &b, sizeof(Quat)) == 0;
}

// A channel that holds one value is sampled without blending; it must give bit for bit what the
// blend gives, at keys, between them and beyond the ends. Channels that only nearly hold, or
// that step, are left to the blend.
TEST(ClipSampling, HeldChannelSamplesExactlyAsTheBlendWould) {
  // An angle and a tilted axis with no round components, so that any rounding added by the blend
  // would change some bits.
  const Quat turn = Quat::angleAxis(37, Vec3{1, 2, 3}.normalized());
  struct Case {
    const char* name;
    ChannelPath path;
    Interpolation interpolation;
    std::vector<Quat> values;
    // Whether noteHeldValue should recognise the channel as constant.
    bool held;
  };
  // The signed zeros compare equal but differ in bits, so returning one stored value would not
  // match the blend. The stepped channel is constant as well, yet is left alone because of its
  // interpolation.
  const std::vector<Case> cases = {
      {"held translation",
       ChannelPath::Translation,
       Interpolation::Linear,
       {{-0.0f, 1.5f, 3}, {-0.0f, 1.5f, 3}, {-0.0f, 1.5f, 3}},
       true},
      {"held rotation", ChannelPath::Rotation, Interpolation::Linear, {turn, turn, turn}, true},
      {"signed zero differs",
       ChannelPath::Translation,
       Interpolation::Linear,
       {{0, 1, 0}, {-0.0f, 1, 0}, {0, 1, 0}},
       false},
      {"moves",
       ChannelPath::Rotation,
       Interpolation::Linear,
       {turn, Quat::identity(), turn},
       false},
      {"steps", ChannelPath::Scale, Interpolation::Step, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, false},
      {"not a number",
       ChannelPath::Translation,
       Interpolation::Linear,
       {{NAN, 0, 0}, {NAN, 0, 0}, {NAN, 0, 0}},
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClipChannel blended;
    blended.path = k.path;
    blended.interpolation = k.interpolation;
    // Two keys share the time 0.6, which makes an interval of zero length that sampling has to get
    // past.
    blended.times = {0.1f, 0.6f, 0.6f, 1.3f};
    blended.values = k.values;
    // Repeats the middle value for the doubled key, giving v0, v1, v1, v2, one value for each of
    // the four times.
    blended.values.insert(blended.values.begin() + 2, k.values[1]);
    // The copy is taken before the note is made, so only one of the two can use the shortcut.
    ClipChannel noted = blended;
    noteHeldValue(noted);
    EXPECT_EQ(noted.heldBetweenKeys.has_value(), k.held);
    // Before the first key, on it, halfway to the next, on the doubled key, just after it, inside
    // the last interval, on its end and beyond.
    for (float t : {0.0f, 0.1f, 0.35f, 0.6f, 0.61f, 1.0f, 1.3f, 2.0f}) {
      SCOPED_TRACE(t);
      KeyCursor a = 0, b = 0;
      if (k.path == ChannelPath::Rotation) {
        EXPECT_TRUE(sameBits(sampleQuat(noted, t, a), sampleQuat(blended, t, b)));
      } else {
        const Vec3 x = sampleVec3(noted, t, a), y = sampleVec3(blended, t, b);
        // Arithmetic on a NaN need not keep its bits, so for that case being a NaN is enough.
        EXPECT_TRUE(sameBits({x.x, x.y, x.z, 0}, {y.x, y.y, y.z, 0}) || std::isnan(x.x));
      }
    }
  }
}

}  // namespace
}  // namespace rs
