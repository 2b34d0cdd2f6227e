// The bot's hands reach the fighter only through the scene's InputManager: on its keyboard and
// on its touch controls, a tap is one combat action, the stick is the movement vector and
// holding defend is the held-defend flag.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "autoplay/autoplay_bot.h"
#include "autoplay/bot_input.h"
#include "combat/input_manager.h"
#include "combat/unit_state.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs {
// Names the kind in test output.
inline void PrintTo(BotInput::Kind kind, std::ostream* os) {
  *os << (kind == BotInput::Kind::Keyboard ? "Keyboard" : "Touch");
}
}  // namespace rs

namespace rs::test {
namespace {

using Kind = BotInput::Kind;

// Everything the input manager tells the fighter.
struct Heard {
  std::vector<INPUTACTION> actions;  // NONE left out: nothing acts on it
  std::vector<Vec2> moves;

  // The events are static and outlive this object, and the lambdas capture this. The destructor
  // therefore has to unsubscribe, or a later event would write into a dead listener.
  Heard() {
    InputManager::onCombatInputEvent.subscribe(this, [this](INPUTACTION a) {
      if (a != INPUTACTION::NONE) actions.push_back(a);
    });
    InputManager::onInputEvent.subscribe(this, [this](Vec2 v) { moves.push_back(v); });
  }
  ~Heard() {
    InputManager::onCombatInputEvent.unsubscribeOwner(this);
    InputManager::onInputEvent.unsubscribeOwner(this);
  }
  // Zero also stands for having heard nothing, so a check for a centred stick means most after an
  // earlier non-zero move.
  Vec2 lastMove() const { return moves.empty() ? Vec2{} : moves.back(); }
};

class BotInputTest : public BotWorldTest, public ::testing::WithParamInterface<Kind> {
 protected:
  BotInputTest() {
    // The flag is static and would otherwise carry over from an earlier test.
    InputManager::defendKeyDown = false;
    manager = world.createObject("Input")->addComponent<InputManager>();
    frames(1);
    // Set after the manager's first frame, so this choice has the last word over anything done
    // while starting. The hands are then made for the same kind of control.
    manager->UseKeyboardInput = GetParam() == Kind::Keyboard;
    hands = makeBotInput(GetParam(), *manager);
  }
  // This body runs before the base class takes the world down, so the manager is still there when
  // the controls are let go.
  ~BotInputTest() override { hands->releaseAll(); }

  InputManager* manager = nullptr;
  std::unique_ptr<BotInput> hands;
};

TEST_P(BotInputTest, EachTapIsOneCombatActionOfTheInputManager) {
  for (INPUTACTION action :
       {INPUTACTION::PUNCH, INPUTACTION::KICK, INPUTACTION::JUMP, INPUTACTION::MEGAPunch}) {
    // A new listener for each action keeps its list to that action alone. Comparing the whole list
    // catches a tap that is lost as well as one reported again on the second frame.
    Heard heard;
    hands->tap(action);
    frames(2);
    EXPECT_EQ(heard.actions, std::vector<INPUTACTION>{action}) << int(action);
  }
}

TEST_P(BotInputTest, TheStickIsTheMovementVector) {
  Heard heard;
  hands->setStick({1, 0});
  frames(2);
  EXPECT_EQ(heard.lastMove(), (Vec2{1, 0}));
  hands->setStick({-1, 1});
  frames(2);
  // The manager reports a diagonal at unit length: (-1, 1) divided by the square root of 2 is
  // about (-0.7071, 0.7071).
  EXPECT_NEAR(heard.lastMove().x, -0.7071f, 1e-4f);
  EXPECT_NEAR(heard.lastMove().y, 0.7071f, 1e-4f);
  hands->setStick({0, 0});
  frames(2);
  EXPECT_EQ(heard.lastMove(), (Vec2{0, 0}));
  // Moving the stick must not set off a combat action on either kind of control.
  EXPECT_TRUE(heard.actions.empty());
}

TEST_P(BotInputTest, HoldingDefendHoldsTheFlagUntilLetGo) {
  hands->holdDefend(true);
  frames(2);
  EXPECT_TRUE(InputManager::isDefendKeyDown());
  // The bot may ask for defend again while already holding it; the repeat must neither toggle the
  // flag nor let go.
  hands->holdDefend(true);
  frames(1);
  EXPECT_TRUE(InputManager::isDefendKeyDown());
  hands->holdDefend(false);
  frames(2);
  EXPECT_FALSE(InputManager::isDefendKeyDown());
}

TEST_P(BotInputTest, LettingGoOfEverythingReleasesStickAndDefend) {
  Heard heard;
  hands->setStick({0, -1});
  hands->holdDefend(true);
  frames(2);
  hands->releaseAll();
  frames(2);
  // The stick was pulled down before, so the zero here is a reported return to centre.
  EXPECT_EQ(heard.lastMove(), (Vec2{0, 0}));
  EXPECT_FALSE(InputManager::isDefendKeyDown());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BotInputTest, ::testing::Values(Kind::Keyboard, Kind::Touch),
                         [](const auto& info) {
                           return info.param == Kind::Keyboard ? "Keyboard" : "Touch";
                         });

class AutoplayBotControlsTest : public BotWorldTest {
 protected:
  Object* fighter() {
    Object* o = world.createObject("Hero");
    o->setTag("Player");
    o->addComponent<UnitState>();
    return o;
  }
};

TEST_F(AutoplayBotControlsTest, TakesTheKeyboardWhenTheInputManagerPollsOneElseTheTouchControls) {
  auto* manager = world.createObject("Input")->addComponent<InputManager>();
  auto* bot = fighter()->addComponent<AutoplayBot>();
  frames(2);
  // One bot goes through both settings, which shows that it follows the flag while running and
  // does not keep the controls it took first.
  manager->UseKeyboardInput = true;
  frames(1);
  EXPECT_EQ(bot->inputKind(), Kind::Keyboard);
  manager->UseKeyboardInput = false;
  frames(1);
  EXPECT_EQ(bot->inputKind(), Kind::Touch);
}

TEST_F(AutoplayBotControlsTest, WithoutAnInputManagerItSaysSoOnceAndDoesNothing) {
  LogCapture log;
  // The message is expected, so it is kept off stderr while LogCapture still records it.
  setLogToStderr(false);
  auto* bot = fighter()->addComponent<AutoplayBot>();
  frames(5);
  setLogToStderr(true);
  // Five frames pass without an input manager, so a count of 1 rules out a message on every frame.
  EXPECT_EQ(log.count("AutoplayBot on Hero: the scene has no InputManager, so the bot has no "
                      "controls to play with"),
            1);
  EXPECT_FALSE(bot->inputKind().has_value());
}

TEST_F(AutoplayBotControlsTest, ALevelOffTheScaleIsLoggedAndPlaysAtTheTop) {
  LogCapture log;
  setLogToStderr(false);
  auto* bot = fighter()->addComponent<AutoplayBot>();
  bot->level = 8;
  frames(1);
  setLogToStderr(true);
  EXPECT_TRUE(log.containsSubstring("AutoplayBot on Hero: level 8 is not 0 to 3"));
  // The level is brought back into range in the field itself: 8 becomes 3, the top of the scale.
  EXPECT_EQ(bot->level, 3);
}

TEST_F(AutoplayBotControlsTest, TakesItsLevelFromTheLaunchOptions) {
  // The options must be in place before the bot's first frame, by the end of which the level has
  // been taken over.
  launchOptions() = {{"autoplay", true}, {"botLevel", 1}};
  auto* bot = fighter()->addComponent<AutoplayBot>();
  frames(1);
  EXPECT_EQ(bot->level, 1);
}

}  // namespace
}  // namespace rs::test
