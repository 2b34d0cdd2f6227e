// Walking within a distance band, the three probes, the velocity hand-off, facing and the
// transfer of root motion.
#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// Gives the opponent a goal 6 m along +x to walk to, and its distance to it.
Object* aimAtGoal(World& world, const Opponent& e) {
  Object* goal = world.createObject("Goal");
  goal->transform().setPosition({6, 0, 0});
  e.ai->target = goal;
  // The distance is stored by this call and not by WalkTo, so a test that moves the goal or the
  // opponent has to measure again before it walks.
  e.ai->GetDistanceToTarget();
  return goal;
}

// The speed gained in one step of 0.02 s: -9.81 * 0.02 = -0.1962.
constexpr float kStepGravity = -9.81f * 0.02f;

// No walking speed asked for (gravity still acts).
bool standing(const Opponent& e) {
  return e.ai->fixedVelocity.x == 0 && e.ai->fixedVelocity.z == 0;
}

TEST_F(OpponentTest, MoveIsSuppressedInEveryNoMovementState) {
  Opponent e = makeOpponent({0, 0, 0});
  // Goes through the opponent's own list, so a state added there is tested as well. In these
  // states all three parts become zero, gravity's included.
  for (UNITSTATE s : e.ai->NoMovementStates) {
    e.ai->enemyState = s;
    // Cleared each round, so that the flag found set afterwards comes from this Move: a stop has
    // to be handed to the body too.
    e.ai->updateVelocity = false;
    e.ai->Move({1, 0, 0}, 2);
    EXPECT_EQ(e.ai->fixedVelocity, Vec3::zero()) << enumName(s);
    EXPECT_TRUE(e.ai->updateVelocity) << enumName(s);
  }
  // KNOCKDOWN is among the states that may move, since the launch goes on while it lasts.
  for (UNITSTATE s : {UNITSTATE::WALK, UNITSTATE::KNOCKDOWN}) {
    e.ai->enemyState = s;
    // The direction has length 1, so a speed of 2 gives 1.2 and -1.6.
    e.ai->Move({0.6f, 0, -0.8f}, 2);
    EXPECT_FLOAT_EQ(e.ai->fixedVelocity.x, 1.2f) << enumName(s);
    EXPECT_FLOAT_EQ(e.ai->fixedVelocity.z, -1.6f) << enumName(s);
    EXPECT_NEAR(e.ai->fixedVelocity.y, kStepGravity, 1e-5) << "gravity keeps acting";
  }
}

TEST_F(OpponentTest, AVelocityReachesTheBodyOnlyAtThePhysicsStep) {
  Opponent e = makeOpponent({0, 0, 0});
  frames(2);
  e.ai->SetVelocity({1.5f, 0, 0});
  // Read before any frame has run: SetVelocity only notes the wish, and the body still stands.
  EXPECT_NEAR(e.body->velocity().x, 0, 1e-4);
  frames(1);
  EXPECT_NEAR(e.body->velocity().x, 1.5f, 1e-3);
}

// The target's place along x and the speed expected along x, whose sign tells walking in from
// backing off.
struct BandCase {
  float targetX;
  float expectedVx;  // walkSpeed 2, walkBackwardSpeed 1
  const char* why;
};

class OpponentWalkBandTest : public OpponentTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(OpponentWalkBandTest, KeepsTheStraightLineDistanceInsideTheBand) {
  const BandCase c = GetParam();
  Opponent e = makeOpponent({0, 0, 0});
  frames(1);
  Object* goal = world.createObject("Goal");
  // The depth offset of 0.5 makes the straight-line distances 6.02, 1.58 and 2.55 for targets at
  // 6, 1.5 and 2.5. It also gives a walk some depth to cover, which backing off must leave out.
  goal->transform().setPosition({c.targetX, 0, 0.5f});
  e.ai->target = goal;
  e.ai->walkSpeed = 2;
  e.ai->walkBackwardSpeed = 1;
  e.ai->enemyTactic = ENEMYTACTIC::KEEPCLOSEDISTANCE;
  e.ai->GetDistanceToTarget();
  e.ai->WalkTo(3, 1);
  EXPECT_EQ(e.state(), UNITSTATE::WALK);
  EXPECT_NEAR(e.ai->fixedVelocity.x, c.expectedVx, 1e-4) << c.why;
  if (c.expectedVx < 0) {
    EXPECT_EQ(e.ai->fixedVelocity.z, 0) << "backing off is along x only";
  }
}

// In the first row the way to the goal is brought to length 1 before the speed is applied: 2 * 6 /
// 6.02 is about 1.99 along x, and the rest goes into depth.
INSTANTIATE_TEST_SUITE_P(Bands, OpponentWalkBandTest,
                         ::testing::Values(BandCase{6, 2 * 6 / std::sqrt(36.25f),
                                                    "too far: walks in"},
                                           BandCase{1.5f, -1, "too near: backs off"},
                                           BandCase{-1.5f, 1, "too near on the other side"},
                                           BandCase{2.5f, 0, "inside the band: stands"}));

TEST_F(OpponentTest, AnEngagingOpponentNeverAimsBehindItsTargetInDepth) {
  Opponent e = makeOpponent({0, 0, 0});
  frames(1);
  aimAtGoal(world, e);

  // Goal and opponent are both at z = 0, so the depth part of the direction is simply minus the
  // spread that was used.
  e.ai->ZSpread = -2;
  e.ai->WalkTo(1.4f, 0);
  EXPECT_FLOAT_EQ(e.ai->moveDirection.z, 0) << "a negative spread is clamped to 0";

  e.ai->ZSpread = 3;
  e.ai->WalkTo(1.4f, 0);
  EXPECT_FLOAT_EQ(e.ai->moveDirection.z, -1.4f) << "and a large one to the reach";

  e.ai->enemyTactic = ENEMYTACTIC::KEEPMEDIUMDISTANCE;
  e.ai->WalkTo(3, 1);
  EXPECT_FLOAT_EQ(e.ai->moveDirection.z, -3) << "keeping a distance uses the spread as it is";
}

TEST_F(OpponentTest, WallsAheadCliffsAndAirStopTheWalkButARopeBesideDoesNot) {
  Opponent e = makeOpponent({0, 0, 0});
  frames(2);
  Object* goal = aimAtGoal(world, e);

  e.ai->WalkTo(3, 1);
  EXPECT_TRUE(e.ai->isGrounded);
  EXPECT_GT(e.ai->fixedVelocity.x, 0) << "open floor";

  // The wall begins at x = 0.55, a quarter of a metre ahead of the body's side at 0.3: near enough
  // for the probe, but not touching.
  Object* wall = makeWall({0.65f, 1.5f, 0}, {0.2f, 3, 3});
  e.ai->WalkTo(3, 1);
  EXPECT_TRUE(e.ai->wallspotted);
  EXPECT_TRUE(standing(e));
  world.destroy(wall);
  // Gives the destroyed wall a frame to leave the scene before the next probe.
  frames(1);

  // A rope leaned on, running along the way, is beside the body and not ahead of it.
  Object* rope = makeWall({0, 1.5f, -0.5f}, {12, 3, 0.4f});
  // The rope's face is at z = -0.5 + 0.2 = -0.3, just where the body's side is, and it runs from x
  // = -6 to 6.
  frames(1);
  e.ai->WalkTo(3, 1);
  EXPECT_FALSE(e.ai->wallspotted);
  EXPECT_GT(e.ai->fixedVelocity.x, 0);
  world.destroy(rope);
  frames(1);

  // The opponent itself is still over the floor, and only the probe ahead of it looks past the
  // edge.
  e.root->transform().setPosition({19.8f, 0, 0});
  goal->transform().setPosition({26, 0, 0});
  e.ai->GetDistanceToTarget();
  e.ai->WalkTo(3, 1);
  EXPECT_TRUE(e.ai->cliffSpotted) << "the floor ends at x = 20";
  EXPECT_TRUE(standing(e));
  // Same place and same goal, so the walk resumes because of this flag alone.
  e.ai->ignoreCliffs = true;
  e.ai->WalkTo(3, 1);
  EXPECT_GT(e.ai->fixedVelocity.x, 0);

  // No frame runs between this and the walk, so the opponent is still in the air when the ground
  // is probed.
  e.root->transform().setPosition({0, 1.5f, 0});
  goal->transform().setPosition({6, 1.5f, 0});
  e.ai->GetDistanceToTarget();
  e.ai->WalkTo(3, 1);
  EXPECT_FALSE(e.ai->isGrounded);
  EXPECT_TRUE(standing(e));
}

TEST_F(OpponentTest, AWallLeanedAgainstIsNotGround) {
  Opponent e = makeOpponent({0, 0.5f, 0});
  makeWall({-0.5f, 1.5f, 0}, {0.4f, 3, 3});  // its face touches the body's side
  // Without gravity it stays half a metre above the floor, so only the wall could be mistaken for
  // ground.
  e.body->useGravity = false;
  frames(1);
  EXPECT_FALSE(e.ai->IsGrounded());
}

TEST_F(OpponentTest, WithoutATargetWalkToOnlySetsTheWalkState) {
  Opponent e = makeOpponent({0, 0, 0});
  // Any order to walk or to stop would replace this value, so finding it unchanged shows that Move
  // was not reached.
  e.ai->fixedVelocity = {5, 0, 0};
  e.ai->WalkTo(3, 1);
  EXPECT_EQ(e.state(), UNITSTATE::WALK);
  EXPECT_EQ(e.ai->fixedVelocity, (Vec3{5, 0, 0}));
}

TEST_F(OpponentTest, LookingAtATargetTurnsAtMostTheRotationSpeed) {
  Opponent e = makeOpponent({0, 0, 0});
  frames(1);  // a frame time of 0.02 s
  Object* goal = world.createObject("Goal");

  goal->transform().setPosition({0, 0, 3});
  e.ai->LookAtTarget(goal);
  EXPECT_EQ(e.ai->currentDirection, DIRECTION::Left) << "level in x counts as the left";

  goal->transform().setPosition({-2, 0, 0});
  e.ai->LookAtTarget(goal);
  // The facing flips at once, for the opponent and its animator alike, while the body has only
  // begun to turn.
  EXPECT_EQ(e.ai->currentDirection, DIRECTION::Right);
  EXPECT_EQ(e.animator->currentDirection, DIRECTION::Right);
  const Vec3 f = e.root->transform().forward();
  // It was facing +z, and one frame allows 15 * 0.02 = 0.3 radians of the turn. The clamp keeps a
  // rounding error in the dot product from taking acos out of its range.
  EXPECT_NEAR(std::acos(clamp(dot(f, {0, 0, 1}), -1, 1)), 15 * 0.02f, 1e-3)
      << "an about-turn takes several frames";

  // Unlike LookAtTarget this completes the turn in one call.
  e.ai->TurnToDir(DIRECTION::Left);
  EXPECT_NEAR(e.root->transform().forward().z, 1, 1e-4);
  EXPECT_EQ(e.ai->currentDirection, DIRECTION::Right) << "turning does not change the facing";
}

TEST_F(OpponentTest, RootMotionMovesTheWholeOpponentMirroredByFacing) {
  Opponent e = makeOpponent({0, 0, 0});
  frames(1);
  // Facing right mirrors the motion, so the model's 0.5 along x becomes -0.5 for the whole
  // opponent.
  e.ai->currentDirection = DIRECTION::Right;
  e.model->transform().setLocalPosition({0.5f, 0, 0});
  e.ai->OnFrameEnd();
  EXPECT_EQ(e.model->transform().localPosition(), (Vec3{0.5f, 0, 0})) << "root motion is off";

  e.model->getComponent<AnimationStateMachine>()->applyRootMotion = true;
  e.ai->OnFrameEnd();
  // The offset is taken off the model as it is given to the root, or it would be applied again in
  // the next frame.
  EXPECT_EQ(e.model->transform().localPosition(), Vec3::zero());
  EXPECT_NEAR(e.position().x, -0.5f, 1e-5);
}

}  // namespace
}  // namespace rs::test
