// The animation state machine on a model: transitions on triggers and exit times, events,
// behaviours, root motion, cross-fades, the game clock, records and bad input.
#include <gtest/gtest.h>

#include <set>

#include "platform/animation/animation_system.h"
#include "platform/core/log.h"
#include "platform/core/records.h"
#include "tests/platform/animation/animation_fixture.h"

namespace rs::test {
namespace {

using Json = nlohmann::json;
// Frame counts below assume 60 frames to the second, and event times are checked to within one
// such frame.
constexpr double kFrame = 1.0 / 60.0;

// Idle (the stepped "Pose" loop) and Walk loop; Punch and Busy play "Swing" (1 s) once, then
// return to Idle; Cheer draws a celebration; Fade crosses over slowly.
Json testController() {
  // Walk and Punch list their events out of time order, while the tests expect them in time order.
  // Cheer is the one any-state target that may re-enter itself, and it has no way out of its own,
  // so it plays until another trigger takes over.
  return Json::parse(R"({
    "parameters": [
      {"name": "Punch", "type": "trigger"}, {"name": "Work", "type": "trigger"},
      {"name": "Win", "type": "trigger"}, {"name": "Slow", "type": "trigger"},
      {"name": "Walking", "type": "bool"}, {"name": "Speed", "type": "float", "default": 0.25},
      {"name": "celebration", "type": "int", "default": -1}],
    "states": [
      {"name": "Idle", "clip": "Pose", "loop": true,
       "transitions": [{"to": "Walk", "conditions": [{"parameter": "Walking", "equals": true}]}]},
      {"name": "Walk", "clip": "Walk", "loop": true,
       "events": [{"time": 0.75, "function": "PlaySFX", "argument": "FootStep"},
                  {"time": 0.25, "function": "PlaySFX", "argument": "FootStep"}],
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "Walking", "equals": false}]}]},
      {"name": "Punch", "clip": "Swing",
       "events": [{"time": 1.0, "function": "Ready"}, {"time": 0.3, "function": "Check4Hit"},
                  {"time": 0.5, "function": "NobodyAnswersThis"}],
       "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Busy", "clip": "Swing",
       "behaviours": [{"type": "StateMachineFunctions", "NotifyAnimatorOnFinish": true}],
       "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Cheer", "clip": "Swing", "behaviours": [{"type": "RandomAnimationPlayer"}]},
      {"name": "Fade", "clip": "Swing", "speed": 0}
    ],
    "anyState": [
      {"to": "Punch", "conditions": [{"parameter": "Punch"}]},
      {"to": "Busy", "conditions": [{"parameter": "Work"}]},
      {"to": "Cheer", "conditions": [{"parameter": "Win"}], "canReenter": true},
      {"to": "Fade", "conditions": [{"parameter": "Slow"}], "duration": 0.5}
    ]
  })");
}

// Gives each test a fighter whose machine has already entered Idle, so the frames a test runs
// count from there.
class StateMachineTest : public AnimationTest {
 protected:
  void SetUp() override {
    writeAsset("controllers/Test.json", testController().dump());
    // rootMotion() is virtual and SetUp() runs after construction, so a derived fixture's answer
    // is used here; called from a constructor, the base version would answer.
    makeFighter("models/Dummy.gltf", "controllers/Test.json", rootMotion());
    runFrames(1);  // the machine starts, enters Idle
  }
  virtual bool rootMotion() const { return false; }

  // The angle from the rest rotation in degrees, without a sign.
  float armAngle() const {
    return angleBetween(node("Arm")->transform().localRotation(), Quat::identity());
  }
  // Runs frames until the machine leaves `state`; returns how many it took (or -1).
  int framesUntilLeaving(const std::string& state, int most = 600) {
    // The count includes the frame in which the state was left. The limit, ten seconds of frames
    // by default, keeps a machine that is stuck from hanging the test.
    for (int i = 1; i <= most; ++i) {
      runFrames(1);
      if (!machine()->IsInState(state)) return i;
    }
    return -1;
  }
};

// No state is marked as the default, so the first one listed is entered. Walking gives no default
// value and reads as false.
TEST_F(StateMachineTest, StartsInItsDefaultStateWithDefaultValues) {
  EXPECT_EQ(machine()->CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(machine()->GetFloat("Speed"), 0.25f);
  EXPECT_EQ(machine()->GetInteger("celebration"), -1);
  EXPECT_FALSE(machine()->GetBool("Walking"));
}

TEST_F(StateMachineTest, ATriggerMakesOneTransitionAndIsConsumedByIt) {
  machine()->SetTrigger("Punch");
  EXPECT_TRUE(machine()->IsTriggerSet("Punch"));
  runFrames(1);
  EXPECT_EQ(machine()->CurrentState(), "Punch");
  EXPECT_FALSE(machine()->IsTriggerSet("Punch"));
  runFrames(30);
  EXPECT_EQ(machine()->CurrentState(), "Punch");
  // Thirty frames of the one-second swing reach about 0.5.
  EXPECT_LT(machine()->NormalizedTime(), 0.6f);  // not restarted
}

TEST_F(StateMachineTest, ATriggerForTheStatePlayingThatMayNotReenterItIsTakenAndTheClipPlaysOn) {
  machine()->SetTrigger("Punch");
  runFrames(1);
  // Punch does not re-enter itself: a second press while it plays changes nothing.
  for (int frame = 0; frame < 20; ++frame) {
    // Every press is taken in the frame after it although no state is entered; one left set would
    // start a second punch once the machine is back in Idle.
    machine()->SetTrigger("Punch");
    runFrames(1);
  }
  EXPECT_EQ(machine()->CurrentState(), "Punch");
  EXPECT_FALSE(machine()->IsTriggerSet("Punch"));
  // The frame that enters a state adds nothing to its clip time, so 20 further frames make exactly
  // 20/60.
  EXPECT_NEAR(machine()->NormalizedTime(), 20 / 60.0f, 1e-3) << "the swing was not restarted";
  ASSERT_GT(framesUntilLeaving("Punch"), 0);
  // Five frames are more than a leftover press would need to show itself, as a trigger acts within
  // one frame.
  runFrames(5);
  EXPECT_EQ(machine()->CurrentState(), "Idle") << "no press was kept for later";
}

TEST_F(StateMachineTest, AResetTriggerMakesNoTransition) {
  machine()->SetTrigger("Punch");
  // No frame runs between the two calls, so the machine has had no chance to act on the trigger.
  machine()->ResetTrigger("Punch");
  runFrames(5);
  EXPECT_EQ(machine()->CurrentState(), "Idle");
}

TEST_F(StateMachineTest, ATransitionThatMayReenterRestartsItsState) {
  machine()->SetTrigger("Win");
  runFrames(30);
  // One frame enters Cheer and 29 play it, so this is about 0.48; re-entering drops it back to the
  // start.
  float before = machine()->NormalizedTime();
  machine()->SetTrigger("Win");
  runFrames(1);
  EXPECT_EQ(machine()->CurrentState(), "Cheer");
  EXPECT_LT(machine()->NormalizedTime(), before);
}

TEST_F(StateMachineTest, AnExitTimeTransitionWaitsForTheClip) {
  machine()->SetTrigger("Punch");
  runFrames(1);
  // Swing lasts 1 s: the state is left in the first frame that reaches its end, not before.
  EXPECT_EQ(framesUntilLeaving("Punch"), 60);
  EXPECT_EQ(machine()->CurrentState(), "Idle");
}

// The condition is read as a level and is not used up as a trigger is: 120 frames span two passes
// of the walk. With no exit time on the way back, clearing the flag ends Walk in the very next
// frame.
TEST_F(StateMachineTest, BoolConditionsHoldTheStateWhileTheyAreTrue) {
  machine()->SetBool("Walking", true);
  runFrames(1);
  EXPECT_EQ(machine()->CurrentState(), "Walk");
  runFrames(120);
  EXPECT_EQ(machine()->CurrentState(), "Walk");
  machine()->SetBool("Walking", false);
  runFrames(1);
  EXPECT_EQ(machine()->CurrentState(), "Idle");
}

TEST_F(StateMachineTest, EventsCallTheirOperationOncePerPassInOrder) {
  machine()->SetTrigger("Punch");
  runFrames(1);
  const double entered = world_->time();
  // 75 frames are 1.25 s, so the swing has ended and Idle is playing. The event at 1.0 falls on
  // the same frame as the exit and must still fire.
  runFrames(75);
  ASSERT_EQ(recorder()->calls, (std::vector<std::string>{"Check4Hit", "Ready"}));
  // Each fires in the frame that reaches its time.
  EXPECT_NEAR(recorder()->times[0] - entered, 0.3, kFrame + 1e-9);
  EXPECT_NEAR(recorder()->times[1] - entered, 1.0, kFrame + 1e-9);
}

TEST_F(StateMachineTest, ALoopFiresItsEventsOnEveryPass) {
  machine()->SetBool("Walking", true);
  runFrames(1);
  runFrames(180);  // three passes of the 1 s walk
  // Two footsteps in each pass, times three passes.
  EXPECT_EQ(recorder()->count("PlaySFX:FootStep"), 6);
}

// However coarse the frames, each event fires once per pass of play, in order.
TEST_F(StateMachineTest, EventsFireOncePerPassAcrossLargeFrameSteps) {
  machine()->SetBool("Walking", true);
  runFrames(1);
  machine()->advance(2.6f);  // one step over two and a half passes
  // Passes one and two give two steps each, and the third gives the one at 0.25; its second step
  // would come at 2.75 s.
  EXPECT_EQ(recorder()->count("PlaySFX:FootStep"), 5);

  // The walk stands at 2.6 s with its next step 0.15 s away, so the two frames below can't add a
  // footstep to the cleared list.
  recorder()->calls.clear();
  machine()->SetBool("Walking", false);
  machine()->SetTrigger("Punch");
  runFrames(2);
  ASSERT_EQ(machine()->CurrentState(), "Punch");
  // Punch doesn't loop, so three seconds in one step fire its events once rather than three times,
  // and the exit to Idle is taken within that same step.
  machine()->advance(3.0f);  // far past the clip's end in one step
  EXPECT_EQ(recorder()->calls, (std::vector<std::string>{"Check4Hit", "Ready"}));
  EXPECT_EQ(machine()->CurrentState(), "Idle");
}

// The swing passes NobodyAnswersThis at 0.5 s. Ready at 1.0 s still arriving shows that an
// unanswered event doesn't stop those after it.
TEST_F(StateMachineTest, AnEventNobodyAnswersIsDroppedQuietly) {
  LogCapture log;
  machine()->SetTrigger("Punch");
  runFrames(70);
  for (const LogLine& line : log.lines()) EXPECT_FALSE(line.error) << line.text;
  EXPECT_EQ(recorder()->count("Ready"), 1);
}

// Busy lists no events, so the Ready counted here can come only from its behaviour. The 59 frames
// stop one short of the end of the clip, and the sixtieth leaves the state.
TEST_F(StateMachineTest, NotifyAnimatorOnFinishSendsReadyExactlyWhenItsStateIsLeft) {
  machine()->SetTrigger("Work");
  runFrames(1);
  ASSERT_EQ(machine()->CurrentState(), "Busy");
  for (int i = 0; i < 59; ++i) {
    runFrames(1);
    ASSERT_TRUE(machine()->IsInState("Busy"));
    ASSERT_EQ(recorder()->count("Ready"), 0) << "sent while still in the state";
  }
  runFrames(1);
  EXPECT_EQ(machine()->CurrentState(), "Idle");
  EXPECT_EQ(recorder()->count("Ready"), 1);
  runFrames(60);
  EXPECT_EQ(recorder()->count("Ready"), 1);
}

TEST_F(StateMachineTest, NotifyAnimatorOnFinishAlsoAnswersAStateCutShort) {
  machine()->SetTrigger("Work");
  runFrames(10);
  machine()->SetTrigger("Punch");
  runFrames(1);
  EXPECT_EQ(machine()->CurrentState(), "Punch");
  // Punch sends a Ready of its own, but only at 1.0 s; one frame in, the single call must be the
  // one Busy sent when it was left.
  EXPECT_EQ(recorder()->count("Ready"), 1);
}

// Each Win re-enters Cheer and so draws again, one draw a frame. The default of -1 lies outside
// the range, so a missing draw fails the lower bound. With 200 even draws, the chance of one of
// the five values not turning up is vanishingly small.
TEST_F(StateMachineTest, CelebrationIsDrawnUniformlyFromZeroToFour) {
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    machine()->SetTrigger("Win");
    runFrames(1);
    int c = machine()->GetInteger("celebration");
    ASSERT_GE(c, 0);
    ASSERT_LE(c, 4);
    seen.insert(c);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(StateMachineTest, ClipsDriveTheNodesOfTheModel) {
  // Idle plays the stepped Pose: the arm holds 0 degrees, then jumps to 45 at half time.
  EXPECT_NEAR(armAngle(), 0, 0.01f);
  // These 35 frames pass the half-way key, and a stepped channel shows the new value at once, with
  // nothing in between.
  runFrames(35);
  EXPECT_NEAR(armAngle(), 45, 0.01f);
  machine()->SetTrigger("Punch");
  // One frame enters Punch and 30 play half a second of it.
  runFrames(1 + 30);
  EXPECT_NEAR(armAngle(), 45, 2.0f);  // halfway through the 90 degree swing
}

TEST_F(StateMachineTest, ACrossFadeBlendsFromTheOldPoseToTheNew) {
  // Fade holds Swing's first frame (speed 0): the arm heads from Idle's 45 back to 0.
  runFrames(35);
  ASSERT_NEAR(armAngle(), 45, 0.01f);
  machine()->SetTrigger("Slow");
  runFrames(1);
  ASSERT_TRUE(machine()->IsInTransition());
  // Half of the fade is done, so the two poses weigh the same: 45 * 0.5 + 0 * 0.5 = 22.5 degrees.
  runFrames(15);  // a quarter second of the half-second fade
  EXPECT_NEAR(armAngle(), 22.5f, 2.0f);
  // That makes 35 frames since the fade began, past the 30 it lasts.
  runFrames(20);
  EXPECT_FALSE(machine()->IsInTransition());
  EXPECT_NEAR(armAngle(), 0, 0.01f);
}

// While time stands still a trigger is kept, neither acted on nor dropped, and the first running
// frame takes it.
TEST_F(StateMachineTest, TimeScaleZeroFreezesEverything) {
  machine()->SetTrigger("Punch");
  runFrames(10);
  const float t = machine()->NormalizedTime();
  const Quat pose = node("Arm")->transform().localRotation();
  world_->setTimeScale(0);
  machine()->SetTrigger("Win");
  runFrames(120);
  EXPECT_FLOAT_EQ(machine()->NormalizedTime(), t);
  EXPECT_EQ(machine()->CurrentState(), "Punch");
  EXPECT_TRUE(machine()->IsTriggerSet("Win"));
  EXPECT_EQ(node("Arm")->transform().localRotation(), pose);
  // The punch stopped at 9/60 = 0.15 s, before its first event at 0.3 s.
  EXPECT_TRUE(recorder()->calls.empty());
  world_->setTimeScale(1);
  runFrames(1);
  EXPECT_EQ(machine()->CurrentState(), "Cheer");
}

// A fighter made while the game is paused shows its first pose, and waits there.
TEST_F(AnimationTest, AMachineMadeDuringAPauseTakesItsFirstPoseAndWaits) {
  writeAsset("controllers/Held.json", R"({"states": [{"name": "Hold", "clip": "Pose", "loop": true,
      "events": [{"time": 0, "function": "Ready"}]}]})");
  // The pause has to begin before the fighter is made. This test uses the plain fixture because
  // StateMachineTest has already run a frame by the time its tests start.
  world_->setTimeScale(0);
  makeFighter("models/Dummy.gltf", "controllers/Held.json");
  // Pose holds the arm at 0 degrees for its first half; move it away to see it put back.
  node("Arm")->transform().setLocalRotation(Quat::angleAxis(30, {0, 0, 1}));
  runFrames(3);
  EXPECT_EQ(machine()->CurrentState(), "Hold");
  EXPECT_NEAR(angleBetween(node("Arm")->transform().localRotation(), Quat::identity()), 0, 0.01f);
  EXPECT_FLOAT_EQ(machine()->NormalizedTime(), 0);
  // The event at time 0 is due as soon as the state is entered, yet it waits for the first frame
  // in which time moves.
  EXPECT_TRUE(recorder()->calls.empty());
  world_->setTimeScale(1);
  runFrames(1);
  EXPECT_EQ(recorder()->calls, (std::vector<std::string>{"Ready"}));
}

TEST_F(StateMachineTest, HalfTimeScalePlaysAtHalfSpeed) {
  world_->setTimeScale(0.5);
  machine()->SetTrigger("Punch");
  runFrames(1);
  // Each frame adds 1/120 s of clip time, so the one-second swing takes twice as many frames.
  EXPECT_EQ(framesUntilLeaving("Punch"), 120);
}

// Six writes to two unknown names give one line each, and the write of the wrong type gives the
// third.
TEST_F(StateMachineTest, UnknownParametersAreIgnoredWithOneLinePerName) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    machine()->SetBool("NoSuchFlagA", true);
    machine()->SetTrigger("NoSuchTriggerA");
  }
  machine()->SetFloat("Walking", 2);  // a bool, written as a float
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.containsSubstring("\"NoSuchFlagA\""));
  EXPECT_TRUE(log.containsSubstring("controllers/Test.json"));
  EXPECT_TRUE(log.containsSubstring("it is a bool"));
  EXPECT_FALSE(machine()->GetBool("NoSuchFlagA"));
  // The float isn't converted to a bool, so Walking stays false and the machine stays in Idle.
  EXPECT_FALSE(machine()->GetBool("Walking"));
  runFrames(2);
  EXPECT_EQ(machine()->CurrentState(), "Idle");
}

TEST_F(StateMachineTest, TriggersAndStateEntriesAreRecorded) {
  // The count is taken after SetUp(), which leaves out the record of first entering Idle. Records
  // are read through static calls, so what came earlier has to be skipped this way.
  uint64_t start = Records::count();
  machine()->SetTrigger("Punch");
  runFrames(70);
  std::vector<std::string> seen;
  for (const Json& r : Records::since(start)) {
    if (r["kind"] == "animationTrigger")
      seen.push_back("trigger " + r["trigger"].get<std::string>());
    if (r["kind"] == "animationState") seen.push_back("state " + r["state"].get<std::string>());
    if (r["kind"] == "animationTrigger" || r["kind"] == "animationState") {
      EXPECT_NE(r["object"].get<std::string>().find("Model"), std::string::npos);
    }
  }
  // The trigger is recorded before the state it leads to. The final Idle is the return at the
  // clip's end, which 70 frames are enough to reach.
  EXPECT_EQ(seen, (std::vector<std::string>{"trigger Punch", "state Punch", "state Idle"}));
}

TEST_F(StateMachineTest, ADisabledMachineStandsStill) {
  machine()->SetTrigger("Punch");
  runFrames(1);
  machine()->setEnabled(false);
  const float t = machine()->NormalizedTime();
  // Enabled, the machine would have finished the swing and gone back to Idle in this time.
  runFrames(100);
  EXPECT_FLOAT_EQ(machine()->NormalizedTime(), t);
  machine()->setEnabled(true);
  runFrames(1);
  EXPECT_GT(machine()->NormalizedTime(), t);
}

// Runs with the same controller and model as its base; only the root motion setting passed to
// makeFighter() differs.
class RootMotionOnTest : public StateMachineTest {
 protected:
  bool rootMotion() const override { return true; }
};

// Walk moves Root 1 m along +Z per second and bobs the hips.
TEST_F(StateMachineTest, WithoutRootMotionTheModelStaysWhereItIs) {
  machine()->SetBool("Walking", true);
  // One frame enters Walk and 30 play it, so Root's clip would have moved it half a metre. With
  // root motion off that travel is dropped: neither the model nor the Root node shows it.
  runFrames(31);
  EXPECT_EQ(model()->transform().localPosition(), Vec3::zero());
  EXPECT_EQ(node("Root")->transform().localPosition(), Vec3::zero());
  EXPECT_EQ(machine()->rootMotion().position, Vec3::zero());
  EXPECT_GT(node("Hips")->transform().localPosition().y, kHipsHeight);  // other nodes still move
}

TEST_F(RootMotionOnTest, WithRootMotionTheClipsTravelMovesTheModelsLocalPosition) {
  machine()->SetBool("Walking", true);
  runFrames(1);
  // Half a second at 1 m/s gives the 0.5 expected below.
  runFrames(30);
  Vec3 p = model()->transform().localPosition();
  EXPECT_NEAR(p.z, 0.5f, 1e-3f);
  EXPECT_NEAR(p.x, 0, 1e-6f);
  // The travel is taken off the Root node and given to the model object; left on both, it would
  // count twice.
  EXPECT_EQ(node("Root")->transform().localPosition(), Vec3::zero());
  // rootMotion() holds the last frame's step alone, 1/60 m, and not the sum.
  EXPECT_NEAR(machine()->rootMotion().position.z, kFrame, 1e-4);
  // Across the loop's wrap the travel keeps adding up.
  runFrames(60);
  // Another 60 frames add one metre although the clip jumped back to its start on the way; taking
  // the plain difference of positions there would pull the model back by a metre.
  EXPECT_NEAR(model()->transform().localPosition().z, 1.5f, 1e-3f);
}

// A fighter takes the travel in onFrameEnd and puts the model back, as combat code does.
class TravelTaker : public Component {
 public:
  Vec3 travelled;
  void onFrameEnd() override {
    Object* m = transform().find("Model");
    // The model is put back to zero every frame, so its local position here is just that frame's
    // travel. This relies on the machine having moved the model before onFrameEnd runs.
    travelled += m->transform().localPosition();
    m->transform().setLocalPosition(Vec3::zero());
  }
};

TEST_F(RootMotionOnTest, TheTravelCanBeTakenAtTheEndOfEachFrame) {
  auto* taker = fighter_->addComponent<TravelTaker>();
  machine()->SetBool("Walking", true);
  runFrames(1);
  runFrames(60);
  // Sixty frames of 1/60 m each; the frame that entered Walk added none.
  EXPECT_NEAR(taker->travelled.z, 1.0f, 1e-3f);
  EXPECT_EQ(model()->transform().localPosition(), Vec3::zero());
}

// A clip library made on another build: its hips translations play as offsets onto this
// model's own hips.
TEST_F(AnimationTest, ClipsFromALibraryRetargetHipsTranslationOntoTheModel) {
  GltfBuilder lib;
  int root = lib.node("Root");
  int hips = lib.node("Hips", root, {0, 0.8f, 0});
  // The hips sink from 0.8 to 0.6, an offset of -0.2 from the library's own rest height.
  lib.channel("Crouch", hips, "translation", {0, 1}, {0, 0.8f, 0, 0, 0.6f, 0});
  writeAsset("models/Lib.gltf", lib.gltfEmbedded());
  writeAsset("controllers/Lib.json", R"({"clips": ["models/Lib.gltf"],
      "states": [{"name": "Crouch", "clip": "Crouch"}]})");
  makeFighter("models/Dummy.gltf", "controllers/Lib.json");
  runFrames(1);
  // Two seconds go past the end of the one-second clip, which doesn't loop, so the pose holds its
  // last key.
  machine()->advance(2);
  EXPECT_NEAR(node("Hips")->transform().localPosition().y, kHipsHeight - 0.2f, 1e-5f);
}

TEST_F(AnimationTest, ABrokenControllerIsOneErrorAndTheModelStaysAtRest) {
  // The transition leads to a state B that doesn't exist, and the error must give the path to that
  // very field.
  writeAsset("controllers/Broken.json",
             R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})");
  LogCapture log;
  makeFighter("models/Dummy.gltf", "controllers/Broken.json");
  runFrames(10);
  // With no controller there are no parameters; this call has to go by without adding an error to
  // the one counted below.
  machine()->SetTrigger("Punch");
  runFrames(2);
  int errors = 0;
  for (const LogLine& line : log.lines()) {
    if (!line.error) continue;
    {
      ++errors;
      EXPECT_NE(line.text.find("controllers/Broken.json: /states/0/transitions/0/to"),
                std::string::npos)
          << line.text;
      EXPECT_NE(line.text.find("Fighter"), std::string::npos) << line.text;
    }
  }
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(machine()->hasController());
  EXPECT_EQ(node("Arm")->transform().localRotation(), Quat::identity());
}

TEST_F(AnimationTest, AStateWhoseClipIsMissingIsNamedOnce) {
  writeAsset("controllers/Gap.json",
             R"({"states": [{"name": "Lost", "clip": "NoSuchClip", "loop": true}]})");
  LogCapture log;
  makeFighter("models/Dummy.gltf", "controllers/Gap.json");
  runFrames(5);
  // Counts every line and not just errors, over several frames of a looping state, so a message
  // repeated each frame would fail here.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.containsSubstring("NoSuchClip"));
  // Unlike a transition to an unknown state, a missing clip doesn't make the controller unusable:
  // the state is entered all the same.
  EXPECT_EQ(machine()->CurrentState(), "Lost");
}

}  // namespace
}  // namespace rs::test
