/*
 * Checks how the match camera follows a fighter, shakes, and slows the game down. The follow law
 * is mostly tested by calling followPosition with chosen positions and a time step, while the
 * shake and the slow motion are tested by running frames and reading the local position or the
 * world's time scale. The follow helper returns its component before any frame has run, so a test
 * can still set what the start will use. The shake and slow-motion helpers run one frame first, so
 * their components have started before a test calls them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "match/cam_shake.h"
#include "match/cam_slow_motion_delay.h"
#include "match/camera_follow.h"
#include "platform/core/log.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class CameraFollowTest : public CombatTest {
 protected:
  // No frame is run here. Limits, offsets and the camera position must be set before the first
  // frame, because the start placement already uses them.
  CameraFollow* rig(Object* target) {
    Object* o = world.createObject("GameCamera");
    auto* f = o->addComponent<CameraFollow>();
    f->target = target;
    return f;
  }
};

TEST_F(CameraFollowTest, StartPlacesTheCameraAtOnceOnTheFighterTaggedPlayer) {
  Object* hero = makeBareFighter("Player", {2, 1, -3});
  CameraFollow* f = rig(nullptr);
  f->heightOffset = -2;
  f->distanceToTarget = 6;
  // The limits are wide open so they cannot affect the result. The camera looks along minus z and
  // screen left is the larger x, so MinLeft is the upper bound and MaxRight the lower one.
  f->MinLeft = 100;
  f->MaxRight = -100;
  frames(1);
  // With no target given, the start looks up the fighter by its tag. Damping alone would move x
  // only about 0.1 of the 2 units in one frame (factor 3/60), so reaching 2 proves the immediate
  // placement.
  EXPECT_EQ(f->target.get(), hero);
  // Start placement, then the first frame's follow law (z absolute when not following depth).
  EXPECT_FLOAT_EQ(f->transform().position().x, 2);
  // heightOffset is subtracted from the target's height: 1 - (-2) = 3.
  EXPECT_FLOAT_EQ(f->transform().position().y, 3);
}

TEST_F(CameraFollowTest, WithoutATargetTheCameraStaysPut) {
  CameraFollow* f = rig(nullptr);
  f->transform().setPosition({1, 2, 3});
  frames(2);
  EXPECT_EQ(f->transform().position(), (Vec3{1, 2, 3}));
}

// One call of followPosition and its answer. minLeft is the largest x allowed and maxRight the
// smallest, so 100 and -100 leave x unbounded for these targets.
struct FollowCase {
  const char* name;
  Vec3 camera, target;
  float dt;
  bool followZ;
  float minLeft, maxRight;
  Vec3 expected;
};

class FollowLaw : public CameraFollowTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowLaw, DampsEachAxisAndKeepsWithinTheLimits) {
  const FollowCase& c = GetParam();
  CameraFollow* f = rig(nullptr);
  f->heightOffset = -2;
  f->distanceToTarget = 6;
  f->AdditionalOffset = {0, 0, 0.5f};
  f->FollowZAxis = c.followZ;
  f->MinLeft = c.minLeft;
  f->MaxRight = c.maxRight;
  const Vec3 p = f->followPosition(c.camera, c.target, c.dt);
  EXPECT_NEAR(p.x, c.expected.x, 1e-5);
  EXPECT_NEAR(p.y, c.expected.y, 1e-5);
  EXPECT_NEAR(p.z, c.expected.z, 1e-5);
}

// In the damped case the goal is x 10, y 1 + 2 = 3 and z -4 + 6 = 2. Three tenths of each gives 3,
// 0.9 and 0.6, and the additional 0.5 is added to z undamped, making 1.1. At 0.5 s the factor
// would be 1.5 but is held at 1, so the camera lands on the goal without overshooting. The limits
// apply to the result, so -50 becomes -8.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowLaw,
    ::testing::Values(
        // factor 3 * 0.1 = 0.3 on every axis
        FollowCase{"Damped", {0, 0, 0}, {10, 1, -4}, 0.1f, true, 100, -100, {3, 0.9f, 1.1f}},
        FollowCase{
            "FactorAtOneSnaps", {0, 0, 0}, {10, 1, -4}, 0.5f, true, 100, -100, {10, 3, 2.5f}},
        FollowCase{"DepthIsAbsoluteWhenNotFollowed",
                   {0, 0, 0},
                   {0, 0, -40},
                   0.1f,
                   false,
                   100,
                   -100,
                   {0, 0.6f, 6.5f}},
        FollowCase{"ScreenRightLimit", {0, 0, 0}, {-50, 0, 0}, 0.5f, false, 100, -8, {-8, 2, 6.5f}},
        FollowCase{"ScreenLeftLimit", {0, 0, 0}, {50, 0, 0}, 0.5f, false, 7, -8, {7, 2, 6.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFollowTest, TheWaveAreaBoundsTheRightAndClearingItTurnsTheFlagOff) {
  CameraFollow* f = rig(nullptr);
  f->MinLeft = 100;
  f->MaxRight = -100;
  Object* area = world.createObject("Area");
  area->transform().setPosition({-5, 0, 0});
  f->CurrentAreaCollider = area->addComponent<BoxCollider>();
  f->AreaColliderViewOffset = 1;
  f->UseWaveAreaCollider = true;
  // The bound is the area's x plus the view offset, -5 + 1 = -4. A step of 1 s holds the factor at
  // 1, so x would be the target's -50 if nothing bounded it.
  EXPECT_FLOAT_EQ(f->followPosition({0, 0, 0}, {-50, 0, 0}, 1).x, -4);
  f->UseWaveAreaCollider = false;  // an area without the flag: the fixed limit
  EXPECT_FLOAT_EQ(f->followPosition({0, 0, 0}, {-50, 0, 0}, 1).x, -50);

  f->UseWaveAreaCollider = true;
  f->CurrentAreaCollider = nullptr;
  // Without a collider the fixed limit of -100 applies, which lets -50 through. This call is also
  // what clears the flag, so it has to come before the check on it.
  EXPECT_FLOAT_EQ(f->followPosition({0, 0, 0}, {-50, 0, 0}, 1).x, -50);
  EXPECT_FALSE(f->UseWaveAreaCollider);
}

TEST_F(CameraFollowTest, TheViewLooksBackAlongMinusZPitchedUpAndUnrolled) {
  CameraFollow* f = rig(nullptr);
  const Quat q = f->viewRotation();
  const Vec3 forward = q * Vec3{0, 0, 1};
  const Vec3 up = q * Vec3{0, 1, 0};
  EXPECT_LT(forward.z, -0.99f);
  // A positive forward.y means the view is pitched up. The expected angle is twice the arctangent
  // of 10/180, about 6.4 degrees, which still keeps forward.z below -0.99.
  EXPECT_NEAR(std::asin(forward.y) * kRadToDeg, 2 * std::atan(10.0f / 180) * kRadToDeg, 1e-3);
  EXPECT_NEAR(forward.x, 0, 1e-6);
  EXPECT_NEAR(up.x, 0, 1e-6);  // no roll
}

class CamShakeTest : public CombatTest {
 protected:
  // The curves are flat, so the offset does not change with time and any change in local position
  // comes from the shake's strength, sign or end. The camera hangs under a rig at {0, 3, 6}, so a
  // local position of zero means it is back in place.
  CamShake* shaker() {
    Object* rig = world.createObject("GameCamera");
    rig->transform().setPosition({0, 3, 6});
    auto* s = makeRigCamera(rig)->addComponent<CamShake>();
    s->camShakeX.keys = {{0, 1}, {0.5f, 1}};
    s->camShakeY.keys = {{0, 2}, {0.5f, 2}};
    s->camShakeZ.keys = {{0, 0}, {0.5f, 0}};
    frames(1);
    return s;
  }
};

TEST_F(CamShakeTest, AShakeLastsAQuarterSecondWithTheDefaultTimeThenResets) {
  CamShake* s = shaker();
  s->multiplier = 2;
  s->Shake(0.5f);
  // The offset is curve times strength times multiplier: 1 * 0.5 * 2 = 1 and 2 * 0.5 * 2 = 2. It
  // is there before any frame runs.
  EXPECT_EQ(s->transform().localPosition(), (Vec3{1, 2, 0}));
  int shakingFrames = 0;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    if (s->transform().localPosition() != Vec3{0, 0, 0}) ++shakingFrames;
  }
  // t grows by (1/60)/0.5 per frame until it reaches 0.5: 15 writes, the first at the call.
  EXPECT_EQ(shakingFrames, 14);
  EXPECT_EQ(s->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(s->transform().position(), (Vec3{0, 3, 6}));
}

TEST_F(CamShakeTest, RandomizeFlipsWholeAxesAndAZeroShakeStillResets) {
  CamShake* s = shaker();
  s->randomize = true;
  s->Shake(1);
  const Vec3 first = s->transform().localPosition();
  EXPECT_FLOAT_EQ(std::abs(first.x), 1);
  EXPECT_FLOAT_EQ(std::abs(first.y), 2);
  frames(3);
  const Vec3 later = s->transform().localPosition();
  // The signs are random, hence the absolute values above, but they must hold for the whole shake.
  // With flat curves a sign drawn again would show as a changed value.
  EXPECT_EQ(later.x, first.x);
  EXPECT_EQ(later.y, first.y);

  frames(30);
  // The first shake is over by now. The camera is displaced by hand so that a return to zero can
  // come only from the zero-strength shake.
  s->transform().setLocalPosition({5, 5, 5});
  s->Shake(0);
  frames(30);
  EXPECT_EQ(s->transform().localPosition(), (Vec3{0, 0, 0}));
}

class SlowMotionTest : public CombatTest {
 protected:
  CamSlowMotionDelay* slowMotion() {
    auto* s = makeRigCamera()->addComponent<CamSlowMotionDelay>();
    frames(1);
    return s;
  }
};

TEST_F(SlowMotionTest, CountsRealTimeAndASecondCallRestartsTheCountdown) {
  CamSlowMotionDelay* s = slowMotion();
  // The argument is the length in real seconds. The time scale comes from slowMotionTimeScale,
  // whose default happens to be the same number.
  s->StartSlowMotionDelay(0.2f);
  EXPECT_FLOAT_EQ(world.timeScale(), 0.2f);
  frames(6);  // 0.1 s of real time
  s->StartSlowMotionDelay(0.2f);
  // This is 17 frames, or 0.283 s, after the first call, so a countdown that had not been
  // restarted would have ended already.
  frames(11);  // 0.183 s after the second call
  EXPECT_FLOAT_EQ(world.timeScale(), 0.2f);
  frames(2);
  EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);  // the shipped settings' time scale
}

TEST_F(SlowMotionTest, EndsOnScheduleEvenWhenTheGameClockIsStopped) {
  CamSlowMotionDelay* s = slowMotion();
  s->slowMotionTimeScale = 0;
  s->StartSlowMotionDelay(0.5f);
  // With the time scale at 0, a countdown on game time would never finish. The extra 0.05 s leaves
  // room for the end to fall on a frame.
  frames(static_cast<int>(0.55 / kDisplayFrame));
  EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
}

TEST_F(SlowMotionTest, ReturnsToTheSettingsTimeScaleOrToOneWithoutTheAsset) {
  ScratchAssets assets;
  assets.write("settings/GameSettings.json", R"({"timeScale": 0.75})");
  makeWorld({assets.root()});
  slowMotion()->StartSlowMotionDelay(0.1f);
  frames(10);
  EXPECT_DOUBLE_EQ(world.timeScale(), 0.75);

  ScratchAssets broken;
  broken.write("settings/GameSettings.json", "[1, 2]");
  makeWorld({broken.root()});
  // The capture is opened before the component exists, so the message is caught whenever the
  // settings are read.
  LogCapture log;
  slowMotion()->StartSlowMotionDelay(0.1f);
  frames(10);
  EXPECT_DOUBLE_EQ(world.timeScale(), 1.0);
  EXPECT_TRUE(log.containsSubstring("settings/GameSettings.json"));
}

}  // namespace
}  // namespace rs::test
