/*
 * Drives the input manager frame by frame and checks the movement vectors, combat actions and
 * defend state it gives out. The fixture listens to both static events and keeps what arrives;
 * manager() writes a settings file, builds a world on it, runs the start-up frame and then empties
 * the lists, so a test sees just what its own frames raised. Simulated keys, pad buttons and axes
 * hold their value until set again. The tests near the end leave the manager out and parse the
 * platform setting from text, then load the shipped one.
 */
#include <gtest/gtest.h>

#include "combat/input_manager.h"
#include "combat/input_platform_settings.h"
#include "platform/core/log.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class InputManagerTest : public CombatTest {
 protected:
  // Subscribing happens before a test makes its manager, so events of the start-up frame arrive as
  // well. That is why manager() clears the lists before handing over.
  void SetUp() override {
    CombatTest::SetUp();
    InputManager::onInputEvent.subscribe(this, [this](Vec2 d) { moves.push_back(d); });
    InputManager::onCombatInputEvent.subscribe(this,
                                               [this](INPUTACTION a) { actions.push_back(a); });
  }

  // An input manager after its start-up frame; `keep` is the desktop setting.
  InputManager* manager(bool keep) {
    // The key comes from buildPlatform(), so the value applies to the platform the test is built
    // for, for example {"desktop": true}. The file must be there before the first frame, which
    // applies the setting to the Use flags.
    settings.write("settings/input.json", std::string("{\"keepKeyboardAndJoypad\": {\"") +
                                              InputPlatformSettings::buildPlatform() +
                                              "\": " + (keep ? "true" : "false") + "}}");
    makeWorld({settings.root()});
    menus = screens({"HUD", "TouchScreenControls"});
    screen(menus, "TouchScreenControls")->setActive(false);
    auto* m = world.createObject("InputManager")->addComponent<InputManager>();
    frames(1);
    moves.clear();
    actions.clear();
    return m;
  }

  void key(KeyCode k, bool down) { input().setKey(k, down); }

  ScratchAssets settings;
  UIManager* menus = nullptr;
  std::vector<Vec2> moves;
  std::vector<INPUTACTION> actions;
};

TEST_F(InputManagerTest, WithTheSettingOffStartUpForcesTouchOnlyWhateverWasConfigured) {
  settings.write("settings/input.json", std::string("{\"keepKeyboardAndJoypad\": {\"") +
                                            InputPlatformSettings::buildPlatform() + "\": false}}");
  makeWorld({settings.root()});
  auto* m = world.createObject("InputManager")->addComponent<InputManager>();
  // The opposite of touch-only, set before the first frame, so the test passes only if the
  // start-up frame overwrites all three flags.
  m->UseKeyboardInput = m->UseJoypadInput = true;
  m->UseTouchScreenInput = false;
  frames(1);
  EXPECT_FALSE(m->keepKeyboardAndJoypad);
  EXPECT_TRUE(m->UseTouchScreenInput);
  EXPECT_FALSE(m->UseKeyboardInput);
  EXPECT_FALSE(m->UseJoypadInput);
}

TEST_F(InputManagerTest, TheDesktopSettingKeepsKeysAndPadsBesideTouch) {
  InputManager* m = manager(true);
  EXPECT_TRUE(m->UseTouchScreenInput);
  EXPECT_TRUE(m->UseKeyboardInput);
  EXPECT_TRUE(m->UseJoypadInput);
}

// An idle stick still raises an event, and a zero vector stays zero when normalised. The direction
// {3, 4} has length 5, so it goes out as {0.6, 0.8}.
TEST_F(InputManagerTest, TouchOnlyRaisesOneMovementEventPerFrame) {
  InputManager* m = manager(false);
  frames(3);
  ASSERT_EQ(moves.size(), 3u);
  for (Vec2 d : moves) EXPECT_EQ(d, (Vec2{0, 0}));
  m->dir = {3, 4};
  frames(1);
  EXPECT_FLOAT_EQ(moves.back().x, 0.6f);
  EXPECT_FLOAT_EQ(moves.back().y, 0.8f);
}

TEST_F(InputManagerTest, TheTouchScreenIsShownOnceBesideTheOthersAndClosedWhenTurnedOff) {
  InputManager* m = manager(false);
  Object* touch = screen(menus, "TouchScreenControls");
  EXPECT_TRUE(touch->activeSelf());
  EXPECT_TRUE(screen(menus, "HUD")->activeSelf());
  EXPECT_TRUE(m->TouchScreenActive);
  m->UseTouchScreenInput = false;
  frames(1);
  EXPECT_FALSE(touch->activeSelf());
  EXPECT_FALSE(m->TouchScreenActive);
  EXPECT_EQ(moves.size(), 1u);  // the movement event still flows
}

// This world has no screens to open, so TouchScreenActive must stay false. The start-up frame
// counts too, as nothing clears the list after it.
TEST_F(InputManagerTest, WithoutAScreenManagerEventsStillFlow) {
  makeWorld({});
  auto* m = world.createObject("InputManager")->addComponent<InputManager>();
  frames(2);
  EXPECT_FALSE(m->TouchScreenActive);
  EXPECT_EQ(moves.size(), 2u);
}

struct KeyCase {
  const char* name;
  std::vector<KeyCode> held;
  Vec2 raw;  // the keyboard's own event, unnormalised
};

class KeyboardDirections : public InputManagerTest,
                           public ::testing::WithParamInterface<KeyCase> {};

// With the desktop setting off, the keyboard raises its own event before the shared one, so one
// frame gives two. For Left and Up the first is {-1, 1}, and dir keeps that raw value, so
// normalising must not write back to it.
TEST_P(KeyboardDirections, RightAndDownWinWhenBothAreHeld) {
  InputManager* m = manager(false);
  m->UseKeyboardInput = true;
  for (KeyCode k : GetParam().held) key(k, true);
  frames(1);
  ASSERT_EQ(moves.size(), 2u);  // the keyboard's, then the frame's normalised one
  EXPECT_EQ(moves[0], GetParam().raw);
  EXPECT_EQ(m->dir, GetParam().raw);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardDirections,
    ::testing::Values(KeyCase{"LeftAndRight", {KeyCode::Left, KeyCode::Right}, {1, 0}},
                      KeyCase{"UpAndDown", {KeyCode::Up, KeyCode::Down}, {0, -1}},
                      KeyCase{"Diagonal", {KeyCode::Left, KeyCode::Up}, {-1, 1}},
                      KeyCase{"Nothing", {}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two frames with five keys held give four actions, not eight, as these react to the press. C adds
// none: it drives the defend state, which lasts until release.
TEST_F(InputManagerTest, KeyboardActionsComeOnceInTheirOrderAndDefendFollowsTheKey) {
  InputManager* m = manager(false);
  m->UseKeyboardInput = true;
  for (KeyCode k : {KeyCode::Space, KeyCode::X, KeyCode::A, KeyCode::Z, KeyCode::C}) key(k, true);
  frames(2);  // held on: no repeats
  EXPECT_EQ(actions, (std::vector<INPUTACTION>{INPUTACTION::PUNCH, INPUTACTION::MEGAPunch,
                                               INPUTACTION::KICK, INPUTACTION::JUMP}));
  EXPECT_TRUE(InputManager::isDefendKeyDown());
  key(KeyCode::C, false);
  frames(1);
  EXPECT_FALSE(InputManager::isDefendKeyDown());
}

// Jump is raised in each frame the button is held, punch once per press. Listeners have to cope
// with the repeats; PlayerMovement ignores a jump in the air.
TEST_F(InputManagerTest, JoypadJumpRepeatsWhileHeldPunchAndKickDoNot) {
  InputManager* m = manager(false);
  m->UseJoypadInput = true;
  input().setKey(KeyCode::JoystickButton0, true, kFirstPadSource);
  input().setKey(KeyCode::JoystickButton2, true, kFirstPadSource);
  frames(3);
  int jumps = 0, punches = 0;
  for (INPUTACTION a : actions) {
    jumps += a == INPUTACTION::JUMP;
    punches += a == INPUTACTION::PUNCH;
  }
  EXPECT_EQ(jumps, 3);
  EXPECT_EQ(punches, 1);
}

TEST_F(InputManagerTest, JoypadAxesGiveAUnitDirection) {
  InputManager* m = manager(false);
  m->UseJoypadInput = true;
  input().setAxis(JoypadAxis::LeftRight, 0.5f, kFirstPadSource);
  frames(1);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.front(), (Vec2{1, 0}));
}

TEST_F(InputManagerTest, SharedSourcesDoNotOverwriteEachOther) {
  InputManager* m = manager(true);
  // Keyboard movement survives an idle pad, and a held stick survives an idle keyboard.
  key(KeyCode::Left, true);
  frames(1);
  EXPECT_EQ(moves.back(), (Vec2{-1, 0}));
  key(KeyCode::Left, false);
  frames(1);
  EXPECT_EQ(moves.back(), (Vec2{0, 0}));
  m->dir = {0, 1};  // as the touch stick writes it
  frames(2);
  EXPECT_EQ(moves.back(), (Vec2{0, 1}));
  // One movement event per frame when the sources are shared.
  moves.clear();
  frames(2);
  EXPECT_EQ(moves.size(), 2u);

  // Defend is held while any source holds it.
  key(KeyCode::C, true);
  // Touch lets go while C is down, then the roles swap: the hold is kept per source, so one
  // release must not cancel another's. The last release acts at once, without a frame.
  InputManager::setDefendHeld(InputManager::DefendSource::Touch, false);
  frames(1);
  EXPECT_TRUE(InputManager::isDefendKeyDown());
  key(KeyCode::C, false);
  InputManager::setDefendHeld(InputManager::DefendSource::Touch, true);
  frames(1);
  EXPECT_TRUE(InputManager::isDefendKeyDown());
  InputManager::setDefendHeld(InputManager::DefendSource::Touch, false);
  EXPECT_FALSE(InputManager::isDefendKeyDown());
}

// clear() removes the fixture's own listener as well. The defend calls are static and take effect
// at once, with no manager made by the test.
TEST_F(InputManagerTest, StaticDoorsRaiseOnlyWhenSomeoneListens) {
  InputManager::onCombatInputEvent.clear();
  InputManager::CombatInputEvent(INPUTACTION::PUNCH);  // nobody listens: nothing happens
  InputManager::OnDefendButtonPress(true);
  EXPECT_TRUE(InputManager::isDefendKeyDown());
  InputManager::OnDefendButtonPress(false);
  EXPECT_FALSE(InputManager::isDefendKeyDown());
}

struct SettingCase {
  const char* name;
  const char* text;
  bool keep;
  const char* error;  // part of the logged line, or "" for none
};

class PlatformSettingFile : public ::testing::TestWithParam<SettingCase> {};

// The capture has to exist before parse() runs, or its log line would be missed. Passing "desktop"
// keeps the result independent of the build.
TEST_P(PlatformSettingFile, ReadsThisPlatformsValueAndNamesWhatIsWrong) {
  LogCapture log;
  InputPlatformSettings s = InputPlatformSettings::parse(GetParam().text, "desktop");
  EXPECT_EQ(s.keepKeyboardAndJoypad, GetParam().keep);
  if (*GetParam().error)
    EXPECT_TRUE(log.containsSubstring(GetParam().error)) << GetParam().error;
  else
    EXPECT_TRUE(log.lines().empty());
}

// A faulty file falls back to false and is logged. A file that leaves this platform out is no
// error and gives false in silence.
INSTANTIATE_TEST_SUITE_P(
    Files, PlatformSettingFile,
    ::testing::Values(
        SettingCase{"On", R"({"keepKeyboardAndJoypad": {"desktop": true, "phone": false}})", true,
                    ""},
        SettingCase{"OtherPlatformOnly", R"({"keepKeyboardAndJoypad": {"phone": true}})", false,
                    ""},
        SettingCase{"NotJson", "{oops", false, "settings/input.json: not a JSON object"},
        SettingCase{"WrongShape", R"({"keepKeyboardAndJoypad": true})", false,
                    "field \"keepKeyboardAndJoypad\""},
        SettingCase{"WrongValue", R"({"keepKeyboardAndJoypad": {"desktop": "yes"}})", false,
                    "keepKeyboardAndJoypad/desktop"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedInputSetting, IsOnForThisDesktopBuild) {
  World world;
  EXPECT_EQ(std::string(InputPlatformSettings::buildPlatform()), "desktop");
  EXPECT_TRUE(InputPlatformSettings::load(world).keepKeyboardAndJoypad);
}

}  // namespace
}  // namespace rs::test
