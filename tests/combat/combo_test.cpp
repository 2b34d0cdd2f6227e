// Attacks from combat input: the punch and kick chains, buffering, the chain rule's timing
// window, the mega punch, ground attacks on a lying opponent and the jump kick.
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/input_manager.h"
#include "platform/core/records.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Presses combat inputs and checks which animation triggers fire, which state the fighter is in
// and where attackNum stands. A press is handled at once, so its triggers are read right after it;
// a buffered press fires nothing until the running attack ends, and is seen by taking a new mark
// in Records and letting the clock run. Tests call the hit frame themselves, because by default a
// chain goes on only after a hit. With a duration and a reset time of 0.5 s each, 0.52 s leads
// just past the end of one attack.
class ComboTest : public FighterTest {
 protected:
  ComboTest() {
    hero = makeFighter();
    frames(3);  // grounded
    face(hero, DIRECTION::Left);
  }

  // Presses `action` and returns the animation triggers it fired.
  std::vector<std::string> press(INPUTACTION action) {
    const uint64_t mark = Records::count();
    InputManager::CombatInputEvent(action);
    return triggersSince(mark);
  }

  // The hit frame of the running attack, as the clip's event would call it.
  void hitFrame() { hero.combat->CheckForHit(); }

  Fighter hero;
};

TEST_F(ComboTest, ThreePressesPlayTheWholePunchChainAndAFourthIsIgnored) {
  // Within reach of the punch; the chain needs each hit frame to find something, or the buffered
  // press is dropped.
  makeTarget({0.8f, 1.0f, 0});

  EXPECT_THAT(press(INPUTACTION::PUNCH), ElementsAre("Punch1"));
  EXPECT_EQ(hero.state(), UNITSTATE::PUNCH);
  EXPECT_EQ(hero.combat->attackNum, 0);
  hitFrame();
  EXPECT_THAT(press(INPUTACTION::PUNCH), IsEmpty());  // buffered
  EXPECT_TRUE(hero.combat->continuePunchCombo);

  // From here on only what the end of the attack fires is counted: the buffered punch starts by
  // itself, with no further press.
  uint64_t mark = Records::count();
  seconds(0.52);
  EXPECT_THAT(triggersSince(mark), ElementsAre("Punch2"));
  EXPECT_EQ(hero.combat->attackNum, 1);
  hitFrame();
  EXPECT_THAT(press(INPUTACTION::PUNCH), IsEmpty());

  mark = Records::count();
  seconds(0.52);
  EXPECT_THAT(triggersSince(mark), ElementsAre("Punch3"));
  EXPECT_EQ(hero.combat->attackNum, 2);
  hitFrame();
  EXPECT_THAT(press(INPUTACTION::PUNCH), IsEmpty());
  EXPECT_FALSE(hero.combat->continuePunchCombo);  // at the last index: nothing to buffer

  mark = Records::count();
  seconds(0.52);
  EXPECT_THAT(triggersSince(mark), IsEmpty());
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
}

TEST_F(ComboTest, AWhiffDropsTheBufferedPunchAndTheNextPressRestarts) {
  // The miss clears lastAttackTime to 0, which only ends the window once the clock is past
  // duration + comboResetTime, as it is in any real match.
  setGameTime(10.0);
  press(INPUTACTION::PUNCH);
  hitFrame();  // nothing there
  EXPECT_FALSE(hero.combat->targetHit);
  press(INPUTACTION::PUNCH);

  const uint64_t mark = Records::count();
  seconds(0.52);
  EXPECT_THAT(triggersSince(mark), IsEmpty());
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
  // With 0 in its place the window closed at 0 + 0.5 + 0.5 = 1.0 s, and the clock is past 10, so
  // the next press starts again at index 0.
  EXPECT_EQ(hero.combat->lastAttackTime, 0);
  EXPECT_THAT(press(INPUTACTION::PUNCH), ElementsAre("Punch1"));
  EXPECT_EQ(hero.combat->attackNum, 0);
}

TEST_F(ComboTest, WithoutContinueOnHitAWhiffStillContinuesTheBufferedPunch) {
  hero.combat->comboContinueOnHit = false;
  press(INPUTACTION::PUNCH);
  // Finds nothing, which does not matter here: with the flag off the buffered press is kept.
  hitFrame();
  press(INPUTACTION::PUNCH);
  const uint64_t mark = Records::count();
  seconds(0.52);
  EXPECT_THAT(triggersSince(mark), ElementsAre("Punch2"));
}

struct WindowCase {
  float pressedAfter;  // seconds after the first punch started
  const char* expectedTrigger;
  int expectedAttackNum;
};
// gtest finds this through the type's namespace and prints the case in words when a test fails, in
// place of its raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << "pressed " << c.pressedAfter << " s after";
}

class ChainWindowTest : public ComboTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ChainWindowTest, APressContinuesOnlyBeforeDurationPlusResetTime) {
  const WindowCase c = GetParam();
  makeTarget({0.8f, 1.0f, 0});
  press(INPUTACTION::PUNCH);  // duration 0.5, comboResetTime 0.5
  hitFrame();
  // Lets the first punch end, so that the next press starts an attack of its own and is not
  // buffered.
  seconds(0.52);
  ASSERT_EQ(hero.state(), UNITSTATE::IDLE);

  // Sum in single precision, as the chain rule does, so "exactly 1.0 s later" is exact.
  setGameTime(hero.combat->lastAttackTime + c.pressedAfter);
  EXPECT_THAT(press(INPUTACTION::PUNCH), ElementsAre(c.expectedTrigger));
  EXPECT_EQ(hero.combat->attackNum, c.expectedAttackNum);
}

INSTANTIATE_TEST_SUITE_P(Window, ChainWindowTest,
                         ::testing::Values(WindowCase{0.8f, "Punch2", 1},
                                           WindowCase{0.99f, "Punch2", 1},
                                           WindowCase{1.0f, "Punch1", 0},
                                           WindowCase{1.3f, "Punch1", 0}),
                         [](const auto& info) {
                           // Test names take no decimal point, so 0.8 s becomes PressedAfter80cs.
                           return "PressedAfter" +
                                  std::to_string(static_cast<int>(info.param.pressedAfter * 100)) +
                                  "cs";
                         });

TEST_F(ComboTest, PressesOfTheOtherChainDuringAnAttackAreIgnored) {
  makeTarget({0.8f, 1.0f, 0});
  for (auto [first, second] : {std::pair{INPUTACTION::PUNCH, INPUTACTION::KICK},
                               std::pair{INPUTACTION::KICK, INPUTACTION::PUNCH}}) {
    press(first);
    hitFrame();
    EXPECT_THAT(press(second), IsEmpty());
    EXPECT_FALSE(hero.combat->continuePunchCombo);
    EXPECT_FALSE(hero.combat->continueKickCombo);
    seconds(0.52);
    EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
    seconds(1.0);  // out of the chain window
  }
}

TEST_F(ComboTest, AKickDuringAPunchNearALyingOpponentStartsTheGroundKickAtOnce) {
  press(INPUTACTION::PUNCH);
  // Added only after the punch has started; lying there earlier, it would have turned that press
  // into a ground punch.
  makeEnemy({1.0f, 0, 0}, UNITSTATE::KNOCKDOWNGROUNDED);
  seconds(0.2);
  EXPECT_THAT(press(INPUTACTION::KICK), ElementsAre("GroundKick"));
  EXPECT_EQ(hero.state(), UNITSTATE::GROUNDKICK);
  // The punch's own Ready still comes at 0.5 s and ends the ground kick early.
  seconds(0.32);
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
}

struct GroundCase {
  const char* name;
  std::vector<std::pair<float, UNITSTATE>> enemies;  // x of each, and its state
  const char* expectedTrigger;
};
void PrintTo(const GroundCase& c, std::ostream* os) {
  *os << c.name;
}

class GroundAttackTest : public ComboTest, public ::testing::WithParamInterface<GroundCase> {};

// The nearest opponent in front decides: with one walking at 0.9 and one lying at 1.2 the press
// gives Punch1, and with the lying one at 0.9 and a standing one at 1.2 it gives GroundPunch. An
// opponent at 1.5 is already out of reach, and one lying behind the fighter does not count.
TEST_P(GroundAttackTest, PunchPicksTheGroundPunchOnlyForTheNearestFacedOpponentLying) {
  for (auto [x, state] : GetParam().enemies) makeEnemy({x, 0, 0}, state);
  EXPECT_THAT(press(INPUTACTION::PUNCH), ElementsAre(GetParam().expectedTrigger));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, GroundAttackTest,
    ::testing::Values(
        GroundCase{"LyingInFront", {{1.0f, UNITSTATE::KNOCKDOWNGROUNDED}}, "GroundPunch"},
        GroundCase{"LyingBehind", {{-1.0f, UNITSTATE::KNOCKDOWNGROUNDED}}, "Punch1"},
        GroundCase{"LyingAtTheReach", {{1.5f, UNITSTATE::KNOCKDOWNGROUNDED}}, "Punch1"},
        GroundCase{"StandingInFront", {{1.0f, UNITSTATE::IDLE}}, "Punch1"},
        GroundCase{"StandingOneShieldsTheLyingOne",
                   {{1.2f, UNITSTATE::KNOCKDOWNGROUNDED}, {0.9f, UNITSTATE::WALK}},
                   "Punch1"},
        GroundCase{"LyingOneNearerThanTheStandingOne",
                   {{1.2f, UNITSTATE::IDLE}, {0.9f, UNITSTATE::KNOCKDOWNGROUNDED}},
                   "GroundPunch"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboTest, APunchDuringAPunchContinuesTheChainEvenNearALyingOpponent) {
  makeTarget({0.8f, 1.0f, 0});
  press(INPUTACTION::PUNCH);
  hitFrame();
  makeEnemy({1.0f, 0, 0}, UNITSTATE::KNOCKDOWNGROUNDED);
  // A running punch takes the press for its own chain before a lying opponent is considered; a
  // kick in the same spot starts the ground kick instead.
  EXPECT_THAT(press(INPUTACTION::PUNCH), IsEmpty());
  EXPECT_TRUE(hero.combat->continuePunchCombo);
}

TEST_F(ComboTest, MegaPunchShowsTheFirstPunchButAdvancesTheChain) {
  makeTarget({0.8f, 1.0f, 0});
  press(INPUTACTION::PUNCH);
  hitFrame();
  seconds(0.52);
  // The index moves from 0 to 1 although the first punch's trigger is played, so the next ordinary
  // punch is index 2, Punch3.
  EXPECT_THAT(press(INPUTACTION::MEGAPunch), ElementsAre("Punch1"));
  EXPECT_EQ(hero.combat->attackNum, 1);
  hitFrame();
  seconds(0.52);
  EXPECT_THAT(press(INPUTACTION::PUNCH), ElementsAre("Punch3"));
  // During an attack it does nothing.
  EXPECT_THAT(press(INPUTACTION::MEGAPunch), IsEmpty());
}

TEST_F(ComboTest, TheChainsShareTheirIndexUnlessAChangeOfInputResetsIt) {
  makeTarget({0.8f, 1.0f, 0});
  for (auto [reset, expected] : {std::pair{false, "Kick2"}, std::pair{true, "Kick1"}}) {
    hero.combat->resetComboChainOnChangeCombo = reset;
    // Back to before the first attack, so that the punch gets index 0 in each round. The kick then
    // takes index 1 from the shared counter, Kick2, or starts over at 0, Kick1, when the change of
    // input resets it.
    hero.combat->attackNum = -1;
    press(INPUTACTION::PUNCH);
    hitFrame();
    seconds(0.52);
    EXPECT_THAT(press(INPUTACTION::KICK), ElementsAre(expected)) << "reset " << reset;
    hitFrame();
    seconds(2.0);
  }
}

TEST_F(ComboTest, StatesOutsideTheAttackSetAndDeathIgnoreAllInput) {
  for (UNITSTATE s : {UNITSTATE::PICKUPITEM, UNITSTATE::USEWEAPON, UNITSTATE::HIT, UNITSTATE::LAND,
                      UNITSTATE::JUMPKICK, UNITSTATE::GROUNDPUNCH, UNITSTATE::GROUNDKICK,
                      UNITSTATE::KNOCKDOWN, UNITSTATE::STANDUP}) {
    // Set directly, without the attack that would lead there; a press that was accepted would
    // change the state or fire a trigger.
    hero.unitState->currentState = s;
    for (INPUTACTION a : {INPUTACTION::PUNCH, INPUTACTION::KICK, INPUTACTION::MEGAPunch})
      EXPECT_THAT(press(a), IsEmpty()) << enumName(s) << " " << enumName(a);
    EXPECT_EQ(hero.state(), s);
  }
  // An idle fighter would accept the punch, so here only isDead can hold it back.
  hero.unitState->currentState = UNITSTATE::IDLE;
  hero.combat->isDead = true;
  EXPECT_THAT(press(INPUTACTION::PUNCH), IsEmpty());
}

TEST_F(ComboTest, AKickWithoutTriggerStillRunsButAPunchWithoutOneDoesNot) {
  hero.combat->KickCombo[0].animTrigger = "";
  EXPECT_THAT(press(INPUTACTION::KICK), IsEmpty());
  EXPECT_EQ(hero.state(), UNITSTATE::KICK);
  seconds(0.52);
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);

  // Lets the chain window pass, so that the punch is index 0, the entry changed next, and not a
  // continuation of the kick.
  seconds(1.0);
  hero.combat->PunchCombo[0].animTrigger = "";
  press(INPUTACTION::PUNCH);
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
}

TEST_F(ComboTest, AnAttackStopsTheFighterAndSchedulesItsEnd) {
  hero.combat->PunchCombo[0].duration = 0.3f;
  press(INPUTACTION::PUNCH);
  EXPECT_TRUE(hero.combat->updateVelocity);
  EXPECT_EQ(hero.combat->fixedVelocity, Vec3::zero());
  EXPECT_EQ(hero.combat->lastAttack->inflictor, ObjectRef(hero.root));
  EXPECT_EQ(hero.combat->lastAttackInput, INPUTACTION::PUNCH);
  EXPECT_EQ(hero.combat->lastAttackDirection, DIRECTION::Left);
  // 0.28 s is inside the shortened 0.3 s, and 0.04 s more makes 0.32, just past it.
  seconds(0.28);
  EXPECT_EQ(hero.state(), UNITSTATE::PUNCH);
  seconds(0.04);
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
}

class JumpKickTest : public ComboTest {
 protected:
  // Leaves the fighter clearly in the air. A failed ASSERT ends only this helper, not the test
  // that called it.
  void takeOff() {
    InputManager::CombatInputEvent(INPUTACTION::JUMP);
    ASSERT_EQ(hero.state(), UNITSTATE::JUMPING);
    frames(8);
    ASSERT_FALSE(hero.combat->isGrounded);
  }
};

TEST_F(JumpKickTest, PunchOrKickInTheAirStartsTheJumpKickOnce) {
  for (INPUTACTION a : {INPUTACTION::PUNCH, INPUTACTION::KICK}) {
    takeOff();
    EXPECT_THAT(press(a), ElementsAre("JumpKick"));
    EXPECT_EQ(hero.state(), UNITSTATE::JUMPKICK);
    EXPECT_TRUE(hero.machine->GetBool("JumpKickActive"));
    EXPECT_THAT(press(a), IsEmpty());  // JUMPKICK is not in the attack set
    seconds(1.5);                      // lands, recovers
    EXPECT_EQ(hero.state(), UNITSTATE::IDLE);
    EXPECT_FALSE(hero.machine->GetBool("JumpKickActive"));
  }
}

TEST_F(JumpKickTest, HitsEachObjectOnceDuringTheWholeFlight) {
  Object* tall = makeTarget({0.8f, 1.5f, 0});
  // The box spans y 0 to 3, so the kick can meet it at many heights of the flight; a single record
  // shows that repeats are left out.
  tall->getComponent<BoxCollider>()->size = Vec3{0.6f, 3.0f, 0.6f};
  takeOff();
  press(INPUTACTION::KICK);
  seconds(1.5);
  EXPECT_EQ(tall->getComponent<HitRecorder>()->hits.size(), 1u);
  EXPECT_FALSE(hero.combat->targetHit);  // the jump kick does not count as the hit test
}

TEST_F(JumpKickTest, ItHasNoTimedEndAndLastsUntilTheLanding) {
  // Shorter than the 0.2 s waited below: a timed end would already have come by then.
  hero.combat->JumpKickData.duration = 0.1f;
  takeOff();
  press(INPUTACTION::KICK);
  seconds(0.2);
  ASSERT_FALSE(hero.movement->isGrounded);
  EXPECT_EQ(hero.state(), UNITSTATE::JUMPKICK);
  seconds(1.0);
  EXPECT_EQ(hero.state(), UNITSTATE::IDLE);  // by way of LAND
}

TEST_F(JumpKickTest, WithoutATriggerNothingHappensInTheAir) {
  hero.combat->JumpKickData.animTrigger = "";
  takeOff();
  EXPECT_THAT(press(INPUTACTION::PUNCH), IsEmpty());
  EXPECT_EQ(hero.state(), UNITSTATE::JUMPING);
}

}  // namespace
}  // namespace rs::test
