// Walking, turning, the wall and camera-view probes, the jump with air control, the landing
// recovery, and velocities held back while the fighter may not move.
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/input_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/records.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

using ::testing::Contains;

class MovementTest : public FighterTest {
 protected:
  MovementTest() {
    hero = makeFighter();
    frames(3);
  }

  // One frame with the stick at `dir`, as the input manager raises it every frame.
  void hold(Vec2 dir, int count = 1) {
    for (int i = 0; i < count; ++i) {
      InputManager::InputEvent(dir);
      frames(1);
    }
  }

  // Jumps and runs frames until the fighter has left the ground.
  void takeOff() {
    // The state changes with the action itself, but the body leaves the ground only some frames
    // later. The guard ends the loop if it never does.
    InputManager::CombatInputEvent(INPUTACTION::JUMP);
    ASSERT_EQ(hero.state(), UNITSTATE::JUMPING);
    int guard = 0;
    while (hero.movement->isGrounded && ++guard < 20) frames(1);
    ASSERT_FALSE(hero.movement->isGrounded);
  }

  // Runs frames until the fighter touches down; false if it never does.
  bool untilLanded() {
    for (int i = 0; i < 300; ++i) {
      // Tested before the frame runs, so the caller gets control as soon as LAND appears, with the
      // recovery still going on.
      if (hero.state() == UNITSTATE::LAND) return true;
      frames(1);
    }
    return false;
  }

  // Walking replaces the body's velocity as a whole, so its y part has to carry the fall on. From
  // rest this is 0 - 9.81 x 0.02 = about -0.196.
  float fallAfterOneStep() const {
    return hero.body->velocity().y + Physics::gravity().y * static_cast<float>(kPhysicsFrame);
  }

  Fighter hero;
};

TEST_F(MovementTest, FullStickRightWalksTowardsWorldMinusXAndTurnsToFaceRight) {
  face(hero, DIRECTION::Left);
  // The event is handled at once, so the new state and the pending velocity can be read without a
  // frame; the body gets the velocity only at a later physics step. Stick right is world -x.
  InputManager::InputEvent({1, 0});
  EXPECT_EQ(hero.state(), UNITSTATE::WALK);
  EXPECT_EQ(hero.movement->fixedVelocity.x, -3.0f);
  EXPECT_FLOAT_EQ(hero.movement->fixedVelocity.y, fallAfterOneStep());
  EXPECT_EQ(hero.movement->fixedVelocity.z, 0);
  EXPECT_TRUE(hero.movement->updateVelocity);
  EXPECT_EQ(hero.movement->currentDirection, DIRECTION::Right);
  EXPECT_EQ(hero.combat->currentDirection, DIRECTION::Right);
  frames(2);
  EXPECT_NEAR(hero.body->velocity().x, -3.0f, 1e-3f);
}

// With a 0.02 s step, 11 events for half a turn mean a speed of about 14.3 to 15.7 radians per
// second, and 6 mean about 26 to 31. No frame runs here, so the isGrounded set by hand is not
// worked out anew.
TEST_F(MovementTest, AnAboutTurnTakesElevenFramesOnTheGroundAndSixInTheAir) {
  struct Case {
    bool airborne;
    int framesToTurn;  // pi / (speed x 0.02 s), rounded up
  };
  for (Case c : {Case{false, 11}, Case{true, 6}}) {
    face(hero, DIRECTION::Left);  // looks along -z
    hero.movement->isGrounded = !c.airborne;
    int events = 0;
    while (hero.root->transform().forward().z < 0.9999f && events < 40) {
      hero.movement->LookToDir(DIRECTION::Right);
      ++events;
    }
    EXPECT_EQ(events, c.framesToTurn) << (c.airborne ? "in the air" : "on the ground");
  }
}

// Depth speed is 1.5, half the sideways 3, and up on the stick is world -z. Depth input leaves the
// facing alone.
TEST_F(MovementTest, FullStickUpWalksIntoTheRingWithoutTurning) {
  face(hero, DIRECTION::Left);
  const Quat before = hero.root->transform().rotation();
  hold({0, 1});
  EXPECT_EQ(hero.movement->fixedVelocity.x, 0);
  EXPECT_EQ(hero.movement->fixedVelocity.z, -1.5f);
  EXPECT_EQ(hero.movement->currentDirection, DIRECTION::Left);
  EXPECT_NEAR(angleBetween(before, hero.root->transform().rotation()), 0, 1e-3f);
}

TEST_F(MovementTest, NoInputStandsStillAndIdles) {
  hold({1, 0}, 3);
  hold({0, 0});
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
  EXPECT_EQ(hero.movement->fixedVelocity.x, 0);
  EXPECT_EQ(hero.movement->fixedVelocity.z, 0);
}

// Pushing right, the probe reaches 0.2 + 0.3 = 0.5, to x = -0.5. The wall spans -0.75 to -0.45, so
// they overlap by 0.05 and the walk stops. Turning is done all the same, or a fighter at a wall
// could not face about.
TEST_F(MovementTest, AWallWithinTheProbeStopsTheFighterButItStillTurns) {
  face(hero, DIRECTION::Left);
  // The probe sphere (radius 0.3) sits 0.2 ahead: it reaches x = -0.5 when pushing right.
  makeWall({-0.6f, 1.0f, 0}, {0.3f, 2.0f, 4.0f});
  InputManager::InputEvent({1, 0});
  EXPECT_TRUE(hero.movement->WallInFront());
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
  EXPECT_EQ(hero.movement->fixedVelocity.x, 0);
  EXPECT_EQ(hero.movement->currentDirection, DIRECTION::Right);

  // Pushing away from it walks.
  InputManager::InputEvent({-1, 0});
  EXPECT_FALSE(hero.movement->WallInFront());
  EXPECT_EQ(hero.state(), UNITSTATE::WALK);
  EXPECT_EQ(hero.movement->fixedVelocity.x, 3.0f);
}

// The near face is 0.6 away. A look-ahead of 0.2 plus the radius of 0.3 reaches 0.5 and misses;
// 0.35 reaches 0.65 and finds it.
TEST_F(MovementTest, TheWallProbeLooksAheadByLookAheadDistancePerUnitOfInput) {
  makeWall({0, 1.0f, -0.75f}, {4.0f, 2.0f, 0.3f});  // its near face at z = -0.6
  struct Case {
    float lookAhead;
    bool wall;
  };
  for (Case c : {Case{0.2f, false}, Case{0.35f, true}}) {
    hero.movement->lookAheadDistance = c.lookAhead;
    hero.movement->inputDirection = {0, 1};  // up: into the ring, world -z
    EXPECT_EQ(hero.movement->WallInFront(), c.wall) << c.lookAhead;
  }
}

TEST_F(MovementTest, OutOfTheCameraViewWalkingStopsAndDepthInputFollowsTheCameraLine) {
  Object* camera = makeMainCamera({0, 1, 6});
  EXPECT_TRUE(hero.movement->PlayerInsideCamViewArea());

  hero.root->transform().setPosition({-20, 0, 0});
  frames(2);
  face(hero, DIRECTION::Right);
  EXPECT_FALSE(hero.movement->PlayerInsideCamViewArea());

  InputManager::InputEvent({1, 0});
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
  EXPECT_EQ(hero.movement->fixedVelocity.x, 0);

  InputManager::InputEvent({0, 1});
  // The line from camera to fighter is used as it is, not normalised: from (0, 1, 6) to x = -20 at
  // z = 0 it gives -20 and -6. Pulling down reverses it, which brings the fighter back towards the
  // view.
  const Vec3 d = hero.position() - camera->transform().position();
  EXPECT_FLOAT_EQ(hero.movement->fixedVelocity.x, d.x);
  EXPECT_FLOAT_EQ(hero.movement->fixedVelocity.z, d.z);  // pushing up: away from the camera
  InputManager::InputEvent({0, -1});
  EXPECT_FLOAT_EQ(hero.movement->fixedVelocity.x, -d.x);
  EXPECT_FLOAT_EQ(hero.movement->fixedVelocity.z, -d.z);
}

TEST_F(MovementTest, TheViewProbeLooksOneUnitAheadOfTheFacing) {
  makeMainCamera({0, 1, 6});
  // Find a spot just inside the right-hand edge for a fighter facing away from it.
  hero.movement->currentDirection = DIRECTION::Left;
  float x = 0;
  // The loop moves out in steps of 0.05 until the probe leaves the view, then the fighter goes
  // back 0.5 so that it is inside again. Turning round shifts the probe by more than that margin,
  // so the same spot is now outside.
  while (hero.movement->PlayerInsideCamViewArea() && x > -30) {
    x -= 0.05f;
    hero.root->transform().setPosition({x, 0, 0});
  }
  hero.root->transform().setPosition({x + 0.5f, 0, 0});
  EXPECT_TRUE(hero.movement->PlayerInsideCamViewArea());
  hero.movement->currentDirection = DIRECTION::Right;  // now one unit further out
  EXPECT_FALSE(hero.movement->PlayerInsideCamViewArea());
}

TEST_F(MovementTest, AJumpRisesAtJumpForceWithoutHorizontalSpeedAndRecoversOnLanding) {
  const uint64_t mark = Records::count();
  InputManager::CombatInputEvent(INPUTACTION::JUMP);
  EXPECT_EQ(hero.state(), UNITSTATE::JUMPING);
  EXPECT_TRUE(hero.movement->jumpInProgress);
  EXPECT_TRUE(hero.machine->GetBool("JumpInProgress"));
  EXPECT_THAT(triggersSince(mark), Contains("JumpUp"));

  frames(3);
  EXPECT_NEAR(hero.body->velocity().y, 8.0f - 9.81f * 0.02f, 0.05f);
  EXPECT_EQ(hero.body->velocity().x, 0);
  ASSERT_TRUE(untilLanded());
  EXPECT_FALSE(hero.movement->jumpInProgress);
  EXPECT_FALSE(hero.machine->GetBool("JumpInProgress"));
  EXPECT_EQ(hero.movement->fixedVelocity, Vec3::zero());

  // During the recovery the stick does nothing at all.
  const Quat facing = hero.root->transform().rotation();
  InputManager::InputEvent({1, 0});
  EXPECT_EQ(hero.state(), UNITSTATE::LAND);
  EXPECT_EQ(hero.movement->fixedVelocity, Vec3::zero());
  EXPECT_EQ(hero.root->transform().rotation(), facing);

  // 0.06 s is within the recovery of 0.1 s; the two waits together, 0.12 s, are past it.
  seconds(0.06);
  EXPECT_EQ(hero.state(), UNITSTATE::LAND);
  seconds(0.06);  // landRecoveryTime 0.1
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
}

// The new jump has to stop the recovery still running; otherwise its end would set IDLE in
// mid-air.
TEST_F(MovementTest, AJumpDuringTheLandingRecoveryStartsANewJump) {
  takeOff();
  ASSERT_TRUE(untilLanded());
  InputManager::CombatInputEvent(INPUTACTION::JUMP);
  EXPECT_EQ(hero.state(), UNITSTATE::JUMPING);
  seconds(0.12);  // the old recovery would have set IDLE by now
  EXPECT_EQ(hero.state(), UNITSTATE::JUMPING);
}

TEST_F(MovementTest, JumpIsIgnoredInTheAirWhileJumpingAttackingOrDead) {
  takeOff();
  // Forcing LAND in the air leaves the ground check as the one thing that can refuse the jump.
  // JUMPING is put back afterwards so that the landing runs as usual. The later cases stand on the
  // ground, where first the state and then death does the refusing.
  hero.unitState->currentState = UNITSTATE::LAND;  // in the movement set, but not grounded
  InputManager::CombatInputEvent(INPUTACTION::JUMP);
  EXPECT_EQ(hero.state(), UNITSTATE::LAND);
  hero.unitState->currentState = UNITSTATE::JUMPING;
  ASSERT_TRUE(untilLanded());
  seconds(0.2);

  for (UNITSTATE s : {UNITSTATE::PUNCH, UNITSTATE::JUMPING}) {
    hero.unitState->currentState = s;
    InputManager::CombatInputEvent(INPUTACTION::JUMP);
    EXPECT_FALSE(hero.movement->isRoutineRunning("JumpSequence")) << enumName(s);
  }
  hero.unitState->currentState = UNITSTATE::IDLE;
  hero.movement->Death();
  InputManager::CombatInputEvent(INPUTACTION::JUMP);
  EXPECT_FALSE(hero.movement->isRoutineRunning("JumpSequence"));
}

// One event adds 3 x 3 x 0.02 = 0.18, so from rest the 17th event (3.06) would pass the limit of 3
// and is cut to it. Right is -x, hence the subtraction here and the absolute value below.
TEST_F(MovementTest, AirControlAddsAStepOfSpeedPerEventUpToAirMaxSpeed) {
  takeOff();
  frames(1);
  const float before = hero.body->velocity().x;
  InputManager::InputEvent({1, 0});
  EXPECT_NEAR(hero.movement->fixedVelocity.x, before - 3.0f * 3.0f * 0.02f, 1e-5f);
  EXPECT_EQ(hero.movement->fixedVelocity.z, 0);  // no depth movement in the air

  float fastest = 0;
  while (hero.state() == UNITSTATE::JUMPING) {
    hold({1, 0});
    fastest = std::max(fastest, std::abs(hero.body->velocity().x));
  }
  EXPECT_NEAR(fastest, 3.0f, 1e-4f);
}

// Until the pending {0, 8, 0} has been written to the body, an air control step must not replace
// it, or the upward speed of the jump would be lost.
TEST_F(MovementTest, TheTakeOffVelocityHasPriorityOverAirControl) {
  InputManager::CombatInputEvent(INPUTACTION::JUMP);
  frames(1);  // the jump leaves its take-off speed pending
  ASSERT_TRUE(hero.movement->updateVelocity);
  InputManager::InputEvent({1, 0});
  EXPECT_EQ(hero.movement->fixedVelocity, (Vec3{0, 8, 0}));
}

TEST_F(MovementTest, AHalfPushedStickNeitherTurnsNorSpeedsUpInTheAir) {
  face(hero, DIRECTION::Left);
  takeOff();
  frames(1);
  const Quat facing = hero.root->transform().rotation();
  const float before = hero.body->velocity().x;
  InputManager::InputEvent({0.5f, 0});
  EXPECT_NEAR(hero.movement->fixedVelocity.x, before, 1e-6f);
  EXPECT_EQ(hero.root->transform().rotation(), facing);
}

TEST_F(MovementTest, DepthJumpingMovesInDepthWhenAllowed) {
  hero.movement->AllowDepthJumping = true;
  takeOff();
  frames(1);
  InputManager::InputEvent({0, 1});
  EXPECT_EQ(hero.movement->fixedVelocity.z, -1.5f);
}

// updateVelocity marks a velocity not yet handed to the body. An attack state holds it back
// without dropping it, and it is written and the mark cleared once the state allows moving.
TEST_F(MovementTest, AVelocityComputedDuringAnAttackWaitsUntilTheFighterMayMove) {
  hero.movement->fixedVelocity = {-3, 0, 0};
  hero.movement->updateVelocity = true;
  hero.unitState->currentState = UNITSTATE::PUNCH;
  frames(2);
  EXPECT_TRUE(hero.movement->updateVelocity);
  EXPECT_NEAR(hero.body->velocity().x, 0, 1e-4f);
  InputManager::InputEvent({1, 0});  // not in the movement set: ignored
  EXPECT_EQ(hero.movement->inputDirection.x, 1);
  EXPECT_EQ(hero.movement->fixedVelocity.x, -3);

  hero.unitState->currentState = UNITSTATE::IDLE;
  frames(2);
  EXPECT_FALSE(hero.movement->updateVelocity);
  EXPECT_NEAR(hero.body->velocity().x, -3, 1e-3f);
}

TEST_F(MovementTest, FallingIsReportedOnlyOutsideAKnockdown) {
  struct Case {
    UNITSTATE state;
    bool falling;
  };
  for (Case c : {Case{UNITSTATE::JUMPING, true}, Case{UNITSTATE::KNOCKDOWN, false}}) {
    hero.root->transform().setPosition({0, 3, 0});
    hero.unitState->currentState = c.state;
    frames(5);
    EXPECT_EQ(hero.machine->GetBool("Falling"), c.falling) << enumName(c.state);
    frames(60);
  }
}

TEST_F(MovementTest, AStickValueThatIsNotANumberCountsAsCentred) {
  face(hero, DIRECTION::Left);
  // NaN carries through arithmetic and ordered comparisons with it are false, so once in the
  // velocity it would spread to the body; the handler must treat it as 0 first.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  InputManager::InputEvent({nan, nan});
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
  EXPECT_EQ(hero.movement->fixedVelocity.x, 0);
  EXPECT_EQ(hero.movement->fixedVelocity.z, 0);
  EXPECT_EQ(hero.movement->currentDirection, DIRECTION::Left);
  EXPECT_EQ(hero.combat->currentDirection, DIRECTION::Left);
}

TEST_F(MovementTest, ADeadFighterNoLongerMoves) {
  // Death zeroes the velocity and leaves it pending, so a later physics step can still bring a
  // moving body to rest.
  hero.movement->Death();
  EXPECT_EQ(hero.movement->fixedVelocity, Vec3::zero());
  EXPECT_TRUE(hero.movement->updateVelocity);
  InputManager::InputEvent({1, 0});
  EXPECT_EQ(hero.movement->fixedVelocity, Vec3::zero());
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
}

TEST_F(MovementTest, MissingPiecesAreLoggedAtStartAndFoundLater) {
  LogCapture log;
  Object* bare = world.createObject("Bare");
  auto* movement = bare->addComponent<PlayerMovement>();
  frames(1);
  EXPECT_TRUE(log.contains("No animator found inside Bare"));
  EXPECT_TRUE(log.contains("No rigidbody component found on Bare"));
  EXPECT_TRUE(log.contains("No playerState component found on Bare"));
  // Added after start-up: the movement looks for the body again while it is missing, so one frame
  // is enough to find it.
  bare->addComponent<RigidBody>();
  frames(1);
  EXPECT_NE(movement->rb.get(), nullptr);
  InputManager::InputEvent({1, 0});  // without a state holder IDLE counts; the write is logged
  EXPECT_TRUE(log.contains("setPlayerState: no UnitState found on Bare"));
}

}  // namespace
}  // namespace rs::test
