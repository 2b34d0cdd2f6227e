// The game's two controllers on a real hero: they answer every parameter the fighting code
// writes, reach every clip of the clip library, and move through their states the way the
// player's and the opponents' code drives them.
#include <gtest/gtest.h>

#include <set>
#include <variant>

#include "platform/animation/animation_system.h"
#include "platform/animation/controller.h"
#include "platform/core/log.h"
#include "tests/platform/animation/animation_fixture.h"

namespace rs::test {
namespace {

constexpr const char* kPlayer = "controllers/Player.json";
constexpr const char* kOpponent = "controllers/Opponent.json";
constexpr const char* kHero = "models/Flash.glb";

class GameControllersTest : public AnimationTest {
 protected:
  // A failed load is recorded by EXPECT_TRUE together with the loader's own message, but the test
  // runs on and the null pointer goes back to the caller. A caller that wants to stop there has to
  // assert on the result before using it.
  std::shared_ptr<const AnimationController> load(const std::string& name) {
    std::string error;
    auto c = AnimationSystem::of(*world_).controllers().get(name, &error);
    EXPECT_TRUE(c) << error;
    return c;
  }
};

struct Param {
  const char* name;
  ParameterKind kind;
};

// Parameters are found by name at run time, so a misspelt or missing one would not show up when
// compiling. The kind is compared too, because the same name can have a different kind on each
// side: "Defend" and "Death" are bools for the player and triggers for the opponent.
TEST_F(GameControllersTest, EachControllerAnswersEveryParameterItsSideWrites) {
  const ParameterKind T = ParameterKind::Trigger, B = ParameterKind::Bool, I = ParameterKind::Int,
                      F = ParameterKind::Float;
  const std::vector<Param> player = {
      {"Punch1", T},         {"Punch2", T},        {"Punch3", T},         {"Kick1", T},
      {"Kick2", T},          {"Kick3", T},         {"JumpKick", T},       {"GroundPunch", T},
      {"GroundKick", T},     {"WeaponSwing", T},   {"Pickup", T},         {"Hit1", T},
      {"Hit2", T},           {"KnockDown_Up", T},  {"KnockDown_Down", T}, {"KnockDown_End", T},
      {"StandUp", T},        {"JumpUp", T},        {"Victory", T},        {"Defend", B},
      {"Death", B},          {"isGrounded", B},    {"Falling", B},        {"JumpInProgress", B},
      {"JumpKickActive", B}, {"MovementSpeed", F}, {"celebration", I}};
  // The opponent's "Defend" is fired once rather than held, and its death is split into the
  // "Death" trigger, which starts it, and the "isDead" bool, which stays set.
  const std::vector<Param> opponent = {
      {"Punch1", T},        {"Punch2", T},       {"Punch3", T},       {"Kick1", T},
      {"Kick2", T},         {"Kick3", T},        {"Hit1", T},         {"Hit2", T},
      {"Defend", T},        {"Idle", T},         {"KnockDown_Up", T}, {"KnockDown_Down", T},
      {"KnockDown_End", T}, {"StandUp", T},      {"GroundHit", T},    {"Death", T},
      {"isDead", B},        {"MovementSpeed", F}};
  // Both lists go through the same checks; the list is paired with its controller file here, so a
  // third controller would need only a list and one more pair.
  for (auto& [file, params] : {std::pair{kPlayer, player}, std::pair{kOpponent, opponent}}) {
    auto c = load(file);
    ASSERT_TRUE(c);
    for (const Param& p : params) {
      SCOPED_TRACE(std::string(file) + " " + p.name);
      int i = c->parameterIndex(p.name);
      // A missing parameter gives a negative index, so this must be an ASSERT: it leaves the test
      // before the index is used on the next line. Parameters after the first missing one are
      // therefore not checked in that run, while a wrong kind is only recorded and the loop goes
      // on.
      ASSERT_GE(i, 0);
      EXPECT_EQ(c->parameters[i].kind, p.kind);
    }
  }
}

// The clips of both controllers are gathered in one set before the comparison, so a clip that only
// one side plays is enough. The check runs one way: a library clip without a state fails here, a
// state whose clip is not in the library does not.
TEST_F(GameControllersTest, TogetherTheyReachEveryClipOfTheLibrary) {
  ClipInfoTable table;
  std::string error;
  auto text = world_->resources().readText("models/clips.json");
  ASSERT_TRUE(text);
  ASSERT_TRUE(parseClipInfo(*text, "models/clips.json", table, &error)) << error;
  std::set<std::string> played;
  for (const char* file : {kPlayer, kOpponent})
    for (const StateDef& s : load(file)->states) played.insert(s.clip);
  for (const auto& [clip, info] : table)
    EXPECT_TRUE(played.count(clip)) << clip << " is never played";
}

// On a real hero every state finds its clip and every node its channel: nothing to report.
TEST_F(GameControllersTest, TheyBindToAHeroWithoutAComplaint) {
  for (const char* file : {kPlayer, kOpponent}) {
    SCOPED_TRACE(file);
    // The capture has to exist before the fighter is made, or messages logged while the controller
    // binds to the model would be missed.
    LogCapture log;
    makeFighter(kHero, file);
    runFrames(2);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(machine()->CurrentState(), "Idle");
    EXPECT_NE(node("Hand_R"), nullptr);
  }
}

// Waiting in reach, an opponent fires "Idle" every frame; its idle clip plays on through it.
TEST_F(GameControllersTest, AnOpponentWaitingInReachPlaysItsIdle) {
  makeFighter(kHero, kOpponent);
  runFrames(2);
  ASSERT_EQ(machine()->CurrentState(), "Idle");
  // Taken after two frames, so the clip has already moved on. If the trigger restarted it on each
  // pass of the loop below, its progress would stay at about one frame and could not grow past
  // this value.
  const float start = machine()->NormalizedTime();
  for (int frame = 0; frame < 30; ++frame) {
    machine()->SetTrigger("Idle");
    runFrames(1);
  }
  EXPECT_EQ(machine()->CurrentState(), "Idle");
  EXPECT_GT(machine()->NormalizedTime(), start) << "the idle clip restarted";
  // The trigger must also be used up. Were it left set, it would still be waiting when the
  // opponent starts its next attack and could end that attack early.
  EXPECT_FALSE(machine()->IsTriggerSet("Idle"));
}

// Lists a state's events in their stored order, as "function" or "function:argument"; a PlaySFX
// event with the string FootStep becomes "PlaySFX:FootStep". An argument that is not a string is
// dropped from the text. The state must exist, because its index is used without a check.
std::vector<std::string> eventsOf(const AnimationController& c, const std::string& state) {
  std::vector<std::string> out;
  for (const AnimationEvent& e : c.states[c.stateIndex(state)].events)
    out.push_back(e.function + (e.argument.is_string() ? ":" + e.argument.get<std::string>() : ""));
  return out;
}

TEST_F(GameControllersTest, StatesCarryTheEventsTheFightingCodeExpects) {
  auto player = load(kPlayer), opponent = load(kOpponent);
  using V = std::vector<std::string>;
  // Whole vectors are compared, so order and number count as well as names: the hit check has to
  // come before "Ready", and an extra event fails the test too.
  for (const char* attack : {"Punch1", "Punch2", "Punch3", "Kick1", "Kick2", "Kick3"}) {
    EXPECT_EQ(eventsOf(*player, attack), (V{"Check4Hit", "Ready"})) << attack;
    EXPECT_EQ(eventsOf(*opponent, attack), (V{"Check4Hit", "Ready"})) << attack;
  }
  for (const char* attack : {"GroundPunch", "GroundKick", "WeaponSwing"})
    EXPECT_EQ(eventsOf(*player, attack), (V{"Check4Hit", "Ready"})) << attack;
  // The step sound is listed twice because the walk clip carries two separate events with the same
  // name and argument; a single entry would not match.
  EXPECT_EQ(eventsOf(*player, "Walk"), (V{"PlaySFX:FootStep", "PlaySFX:FootStep"}));
  EXPECT_EQ(eventsOf(*opponent, "WalkBack"), (V{"PlaySFX:FootStep", "PlaySFX:FootStep"}));
  // The jump kick hits from its own routine and ends on landing; a held block ends on release.
  EXPECT_TRUE(eventsOf(*player, "JumpKick").empty());
  EXPECT_TRUE(eventsOf(*player, "Defend").empty());
  // An opponent's block lasts until the end of its clip.
  EXPECT_EQ(eventsOf(*opponent, "Defend"), (V{"Ready"}));
}

// A scenario step: set a parameter, let time pass, or check the state.
struct Trigger {
  const char* name;
};
struct SetBool {
  const char* name;
  bool value;
};
struct SetFloat {
  const char* name;
  float value;
};
// The time is turned into whole frames at 60 a second, so 0.05 is three frames. Parameters set
// between two waits are all in place when the next frame runs.
struct Wait {
  double seconds;
};
struct Expect {
  const char* state;
};
// Compares the exact number of recorded calls up to this step. With times 0 it states that the
// call has not come yet, which pins an event between two waits.
struct Heard {
  const char* call;
  int times;
};
using Step = std::variant<Trigger, SetBool, SetFloat, Wait, Expect, Heard>;

// The steps run in order on one fighter made for the scenario; `what` labels failures.
struct Scenario {
  const char* what;
  const char* controller;
  std::vector<Step> steps;
};

TEST_F(GameControllersTest, TheyFollowTheFightingCode) {
  // Waits are placed on both sides of an event. The pickup must not have reported "Ready" after
  // 0.3 s but must have done so once by 0.7 s, so the event has to fall in between; for standing
  // up the bounds are 0.3 s and 1.0 s. The victory row leaves its last state unchecked, since that
  // state depends on a draw and the last test covers it. In the second recovery row "Idle" fires
  // again while the opponent is already idle, and "Punch2" must still hold afterwards.
  const Scenario scenarios[] = {
      {"a punch plays, hits, ends and returns to idle",
       kPlayer,
       {Trigger{"Punch1"}, Wait{0.05}, Expect{"Punch1"}, Wait{0.5}, Heard{"Check4Hit", 1},
        Heard{"Ready", 1}, Expect{"Idle"}}},
      {"a combo step interrupts the punch before it",
       kPlayer,
       {Trigger{"Punch1"}, Wait{0.2}, Trigger{"Punch2"}, Wait{0.05}, Expect{"Punch2"}}},
      {"walking plays footsteps, stopping goes idle",
       kPlayer,
       {SetFloat{"MovementSpeed", 3}, Wait{0.8}, Expect{"Walk"}, Heard{"PlaySFX:FootStep", 2},
        SetFloat{"MovementSpeed", 0}, Wait{0.05}, Expect{"Idle"}}},
      {"a held block stays until released",
       kPlayer,
       {SetBool{"Defend", true}, Wait{2}, Expect{"Defend"}, Heard{"Ready", 0},
        SetBool{"Defend", false}, Wait{0.05}, Expect{"Idle"}}},
      {"a jump rises, falls and lands",
       kPlayer,
       {SetBool{"JumpInProgress", true}, SetBool{"isGrounded", false}, Trigger{"JumpUp"}, Wait{0.1},
        Expect{"JumpUp"}, Wait{0.5}, Expect{"Fall"}, SetBool{"JumpInProgress", false},
        SetBool{"isGrounded", true}, Wait{0.05}, Expect{"Land"}, Wait{0.5}, Expect{"Idle"}}},
      {"a jump kick holds until the landing",
       kPlayer,
       {SetBool{"JumpInProgress", true}, Trigger{"JumpUp"}, Wait{0.1}, Trigger{"JumpKick"}, Wait{1},
        Expect{"JumpKick"}, Heard{"Check4Hit", 0}, SetBool{"JumpInProgress", false}, Wait{0.05},
        Expect{"Land"}}},
      {"a knockdown falls, lies, stands up and reports ready",
       kPlayer,
       {Trigger{"KnockDown_Up"}, Wait{0.3}, Expect{"KnockDownUp"}, Trigger{"KnockDown_Down"},
        Wait{0.3}, Expect{"KnockDownDown"}, Trigger{"KnockDown_End"}, Wait{2},
        Expect{"KnockDownLying"}, Trigger{"StandUp"}, Wait{0.3}, Expect{"StandUp"},
        Heard{"Ready", 0}, Wait{0.7}, Expect{"Idle"}, Heard{"Ready", 1}}},
      {"a pickup reports ready when it ends",
       kPlayer,
       {Trigger{"Pickup"}, Wait{0.3}, Expect{"Pickup"}, Heard{"Ready", 0}, Wait{0.4},
        Expect{"Idle"}, Heard{"Ready", 1}}},
      {"death holds whatever comes after",
       kPlayer,
       {SetBool{"Death", true}, Wait{0.1}, Expect{"Death"}, Trigger{"Hit1"}, Trigger{"Punch1"},
        Wait{3}, Expect{"Death"}, Heard{"PlaySFX:Drop", 1}}},
      {"a win strikes the victory pose, then celebrates",
       kPlayer,
       {Trigger{"Victory"}, Wait{0.5}, Expect{"Victory"}, Wait{1.2}}},
      {"the selection screen's carousel idle",
       kPlayer,
       {SetBool{"Carousel", true}, Wait{0.5}, Expect{"CarouselIdle"}, SetBool{"Carousel", false},
        Wait{0.05}, Expect{"Idle"}}},
      {"an opponent walks forward and back by the sign of its speed",
       kOpponent,
       {SetFloat{"MovementSpeed", 2}, Wait{0.1}, Expect{"WalkForward"},
        SetFloat{"MovementSpeed", -2}, Wait{0.1}, Expect{"WalkBack"}, SetFloat{"MovementSpeed", 0},
        Wait{0.1}, Expect{"Idle"}}},
      {"an opponent's attack holds until its recovery says Idle",
       kOpponent,
       {Trigger{"Kick1"}, Wait{1.5}, Expect{"Kick1"}, Heard{"Ready", 1}, Trigger{"Idle"},
        Wait{0.05}, Expect{"Idle"}}},
      {"a second recovery does not cut the next attack short",
       kOpponent,
       {Trigger{"Punch1"}, Wait{0.5}, Trigger{"Idle"}, Wait{0.1}, Trigger{"Idle"}, Wait{0.1},
        Expect{"Idle"}, Trigger{"Punch2"}, Wait{0.1}, Expect{"Punch2"}}},
      {"an opponent's block ends with its clip",
       kOpponent,
       {Trigger{"Defend"}, Wait{0.2}, Expect{"Defend"}, Wait{0.4}, Heard{"Ready", 1}}},
      {"a ground hit on a lying opponent, then it stands",
       kOpponent,
       {Trigger{"KnockDown_Up"}, Trigger{"KnockDown_Down"}, Wait{0.1}, Trigger{"KnockDown_End"},
        Wait{0.5}, Trigger{"GroundHit"}, Wait{0.1}, Expect{"GroundHit"}, Wait{0.6},
        Expect{"KnockDownLying"}, Trigger{"StandUp"}, Wait{0.1}, Expect{"StandUp"}, Trigger{"Idle"},
        Wait{0.1}, Expect{"Idle"}}},
      {"a beaten opponent hit on the ground stays down",
       kOpponent,
       {Trigger{"KnockDown_Up"}, Trigger{"KnockDown_Down"}, Wait{0.1}, Trigger{"KnockDown_End"},
        Wait{0.5}, SetBool{"isDead", true}, Trigger{"GroundHit"}, Wait{2}, Expect{"GroundHit"},
        Trigger{"Idle"}, Trigger{"StandUp"}, Wait{1}, Expect{"GroundHit"}}},
      {"an opponent's death",
       kOpponent,
       {SetBool{"isDead", true}, Trigger{"Death"}, Wait{0.1}, Expect{"Death"}, Trigger{"Hit2"},
        Wait{1}, Expect{"Death"}}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    // A new fighter for each scenario keeps parameters, the current state and pending triggers
    // from leaking into the next one. One frame runs before the first step, so the machine has
    // been updated once when it is first driven.
    makeFighter(kHero, s.controller);
    runFrames(1);
    AnimationStateMachine* m = machine();
    for (size_t i = 0; i < s.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      // The lambda is compiled once for each step type, and `if constexpr` keeps only the matching
      // branch, so step.value is never looked up on a type without it. The decay is needed because
      // `step` arrives as a const reference, which would match none of the plain types. The last
      // branch takes whatever is left, now Heard; a new step type needs a branch of its own before
      // it.
      std::visit(
          [&](auto&& step) {
            using T = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<T, Trigger>) {
              m->SetTrigger(step.name);
            } else if constexpr (std::is_same_v<T, SetBool>) {
              m->SetBool(step.name, step.value);
            } else if constexpr (std::is_same_v<T, SetFloat>) {
              m->SetFloat(step.name, step.value);
            } else if constexpr (std::is_same_v<T, Wait>) {
              // Rounding rather than cutting off matters, because a product of seconds and 60 can
              // land just below a whole number and would then lose a frame.
              runFrames(static_cast<int>(std::lround(step.seconds * 60)));
            } else if constexpr (std::is_same_v<T, Expect>) {
              EXPECT_EQ(m->CurrentState(), step.state);
            } else {
              EXPECT_EQ(recorder()->count(step.call), step.times);
            }
          },
          s.steps[i]);
    }
  }
}

// The test never sets "celebration" itself; it reads the number after the victory has played and
// expects the state of that number. It repeats with new fighters until five different states were
// seen, at most 40 times. If the five are equally likely, the chance of still missing one after 40
// tries is about 5 * 0.8^40, or 1 in 1500.
TEST_F(GameControllersTest, AVictoryEndsInTheCelebrationItDrew) {
  std::set<std::string> reached;
  for (int i = 0; i < 40 && reached.size() < 5; ++i) {
    makeFighter(kHero, kPlayer);
    runFrames(1);
    machine()->SetTrigger("Victory");
    // At 60 frames a second this is about 1.7 s, long enough for the victory pose to end and the
    // celebration to begin.
    runFrames(100);
    const int drawn = machine()->GetInteger("celebration");
    EXPECT_EQ(machine()->CurrentState(), "Celebration" + std::to_string(drawn));
    reached.insert(machine()->CurrentState());
  }
  EXPECT_EQ(reached.size(), 5u);
}

}  // namespace
}  // namespace rs::test
