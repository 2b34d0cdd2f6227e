/*
 * Tests the arithmetic of distanceAttenuation and spatialize directly, with no mixer or output.
 * spatialize takes the source position, the listener's pose, the blend and the minimum and maximum
 * distance, and returns a gain and a direction in the listener's frame. A default listener faces
 * +z in the world, while ahead is -z in its own frame, so the sign of z flips between the two.
 */
#include "platform/audio/spatial.h"

#include <gtest/gtest.h>

namespace rs {
namespace {

TEST(DistanceAttenuation, FollowsTheInverseDistanceClampedLaw) {
  struct Case {
    float distance, minDistance, maxDistance, gain;
  };
  const Case cases[] = {
      {0, 4, 500, 1},        {2, 4, 500, 1},         {4, 4, 500, 1}, {8, 4, 500, 0.5f},
      {16, 4, 500, 0.25f},   {40, 4, 20, 0.2f},       // no quieter past the maximum distance
      {3, 1, 500, 1 / 3.0f}, {5, 0, 500, 1e-4f / 5},  // a zero minimum does not divide by zero
  };
  // The gain is minDistance divided by the distance, which is first held between the minimum and
  // the maximum: 40 m with a maximum of 20 gives 4/20 = 0.2.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "distance " << c.distance << " min " << c.minDistance);
    EXPECT_NEAR(distanceAttenuation(c.distance, c.minDistance, c.maxDistance), c.gain, 1e-6f);
  }
}

TEST(Spatialize, AFlatSoundIsNeitherAttenuatedNorPanned) {
  SpatialMix mix = spatialize({30, 0, 0}, {}, 0.0f, 1, 500);
  EXPECT_FLOAT_EQ(mix.gain, 1.0f);
  EXPECT_EQ(mix.direction, Vec3{});
}

TEST(Spatialize, BlendFadesBetweenFlatAndPositioned) {
  // 8 m away with a 4 m minimum: 0.5 fully positioned.
  EXPECT_FLOAT_EQ(spatialize({0, 0, -8}, {}, 1.0f, 4, 500).gain, 0.5f);
  // Halfway between the flat gain 1 and the positioned gain 0.5.
  EXPECT_FLOAT_EQ(spatialize({0, 0, -8}, {}, 0.5f, 4, 500).gain, 0.75f);
}

TEST(Spatialize, PansTowardsTheSoundAsTheListenerSeesIt) {
  struct Case {
    const char* label;
    ListenerPose listener;
    Vec3 source;
    Vec3 direction;  // listener frame: +x right, -z ahead
  };
  // Facing +x puts -z on the listener's right.
  const Quat facingPlusX = Quat::lookRotation({1, 0, 0});
  const Quat facingMinusZ = Quat::lookRotation({0, 0, -1});  // the fight camera's way
  const Case cases[] = {
      {"ahead", {}, {0, 0, 5}, {0, 0, -1}},
      {"right", {}, {5, 0, 0}, {1, 0, 0}},
      {"left", {}, {-5, 0, 0}, {-1, 0, 0}},
      {"above", {}, {0, 5, 0}, {0, 1, 0}},
      {"behind", {}, {0, 0, -5}, {0, 0, 1}},
      {"facing +x: +x is ahead", {{}, facingPlusX}, {5, 0, 0}, {0, 0, -1}},
      {"facing +x: -z is right", {{}, facingPlusX}, {0, 0, -5}, {1, 0, 0}},
      {"facing -z: +x is left", {{}, facingMinusZ}, {5, 0, 0}, {-1, 0, 0}},
      {"moved listener", {{10, 0, 0}, {}}, {5, 0, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Vec3 d = spatialize(c.source, c.listener, 1.0f, 1, 500).direction;
    EXPECT_NEAR(d.x, c.direction.x, 1e-5f);
    EXPECT_NEAR(d.y, c.direction.y, 1e-5f);
    EXPECT_NEAR(d.z, c.direction.z, 1e-5f);
  }
}

TEST(Spatialize, HalfBlendPansHalfWay) {
  Vec3 d = spatialize({5, 0, 0}, {}, 0.5f, 1, 500).direction;
  // Halfway between ahead (0, 0, -1) and right (1, 0, 0), scaled to length 1, is 45 degrees: about
  // 0.707 on each axis.
  EXPECT_NEAR(d.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(d.z, -std::sqrt(0.5f), 1e-5f);
}

}  // namespace
}  // namespace rs
