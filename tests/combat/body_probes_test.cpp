// The shared body probes: how far a probe's width reaches, and what it counts as ground or wall.
#include "combat/body_probes.h"

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class BodyProbesTest : public FighterTest {
 protected:
  BodyProbesTest() : environment(layerBit(Physics::nameToLayer("Environment"))) {}

  // A wall 3 m high whose face looking towards -x stands at x = `face`.
  Object* wallFacing(float face) { return makeWall({face + 0.2f, 1.5f, 0}, {0.4f, 3, 3}); }

  LayerMask environment;
};

struct WidthCase {
  const char* name;
  float width;
  bool findsTheWall;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << c.name;
}

class GroundProbeWidthTest : public BodyProbesTest,
                             public ::testing::WithParamInterface<WidthCase> {};

// In the air beside a wall 0.3 m from the probe's line: only the width decides whether the
// wall is taken for ground.
TEST_P(GroundProbeWidthTest, AProbeInTheAirFindsTheWallBesideItOnlyWhenWideEnough) {
  const WidthCase c = GetParam();
  wallFacing(0.3f);
  frames(1);
  const GroundProbe probe{
      .top = {0, 2.0f, 0}, .reach = 0.8f, .width = c.width, .ground = environment};
  EXPECT_EQ(groundUnder(probe), c.findsTheWall) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Widths, GroundProbeWidthTest,
                         ::testing::Values(WidthCase{"ThinRay", 0, false},
                                           WidthCase{"NarrowedByTheSkin", 0.3f - kProbeSkin, false},
                                           WidthCase{"WiderThanTheGap", 0.32f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyProbesTest, GroundIsFoundWithinTheReachAndOnTheGroundLayersOnly) {
  frames(1);
  for (float width : {0.0f, 0.25f}) {
    GroundProbe probe{.top = {0, 0.9f, 0}, .reach = 1.0f, .width = width, .ground = environment};
    EXPECT_TRUE(groundUnder(probe)) << "width " << width << ": the floor is in reach";
    probe.reach = 0.5f;
    EXPECT_FALSE(groundUnder(probe)) << "width " << width << ": the floor lies deeper";
    probe.reach = 1.0f;
    probe.ground = layerBit(Physics::nameToLayer("Enemy"));
    EXPECT_FALSE(groundUnder(probe)) << "width " << width << ": the floor is not on that layer";
  }
}

TEST_F(BodyProbesTest, AWallProbeTouchesWhatItsWidthReaches) {
  Object* wall = wallFacing(0.3f);
  frames(1);
  EXPECT_FALSE(wallAt({0, 1, 0}, 0.3f - kProbeSkin, environment));
  EXPECT_TRUE(wallAt({0, 1, 0}, 0.32f, environment));
  EXPECT_FALSE(wallAt({0, 1, 0}, 0.32f, layerBit(Physics::nameToLayer("Enemy"))));

  wall->getComponent<BoxCollider>()->isTrigger = true;
  frames(1);
  EXPECT_FALSE(wallAt({0, 1, 0}, 0.32f, environment)) << "a trigger is no wall";
}

}  // namespace
}  // namespace rs::test
