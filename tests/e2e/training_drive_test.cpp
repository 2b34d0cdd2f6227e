// The practice ring through the automation driver, as outside tools play it: load, read and
// write fields by name, and drive the hero with keys, the joypad axis, pointers and taps.
#include <gtest/gtest.h>

#include "platform/core/driver.h"
#include "platform/core/launch_options.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class TrainingDriveTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    launchOptions() = {{"opponents", 0}};  // the hero alone, so nothing interrupts the inputs
    installSceneSystems();
    driver = std::make_unique<Driver>(world, [](World& w) { w.runFrame(kDisplayFrame); });
    ASSERT_TRUE(ask({{"op", "load"}, {"scene", "Training"}})["ok"]);
    ask({{"op", "step"}, {"frames", 30}});
    Json found = ask({{"op", "find"}, {"tag", "Player"}});
    ASSERT_TRUE(found["ok"]) << found.dump();
    hero = found["objects"][0]["id"];
  }

  Json ask(const Json& request) { return Json::parse(driver->handleLine(request.dump())); }

  Json get(const std::string& component, const std::string& field) {
    Json r = ask({{"op", "get"}, {"id", hero}, {"component", component}, {"field", field}});
    EXPECT_TRUE(r["ok"]) << r.dump();
    return r["value"];
  }

  float heroX() { return get("Object", "position")[0].get<float>(); }

  void TearDown() override {
    launchOptions() = Json::object();
    CombatTest::TearDown();
  }

  std::unique_ptr<Driver> driver;
  Json hero;
};

TEST_F(TrainingDriveTest, FieldsReadAndWriteByTheirNames) {
  EXPECT_EQ(get("HealthSystem", "MaxHp"), 18);  // the slim build
  EXPECT_EQ(get("UnitState", "currentState"), "IDLE");
  EXPECT_EQ(get("PlayerCombat", "PunchCombo[2].animTrigger"), "Punch3");
  Json model = ask({{"op", "find"}, {"component", "UnitAnimator"}});
  ASSERT_TRUE(model["ok"]) << model.dump();
  EXPECT_EQ(ask({{"op", "get"},
                 {"id", model["objects"][0]["id"]},
                 {"component", "UnitAnimator"},
                 {"field", "HitEffect"}})["value"],
            "HitEffect");

  Json cam = ask({{"op", "find"}, {"component", "CameraFollow"}});
  ASSERT_TRUE(cam["ok"]) << cam.dump();
  const Json camId = cam["objects"][0]["id"];
  EXPECT_TRUE(ask({{"op", "set"},
                   {"id", camId},
                   {"component", "CameraFollow"},
                   {"field", "DampX"},
                   {"value", 9}})["ok"]);
  EXPECT_EQ(ask({{"op", "get"},
                 {"id", camId},
                 {"component", "CameraFollow"},
                 {"field", "DampX"}})["value"],
            9);
  EXPECT_EQ(
      ask({{"op", "get"}, {"component", "InputManager"}, {"field", "defendKeyDown"}})["value"],
      false);
  Json bad = ask({{"op", "set"},
                  {"id", hero},
                  {"component", "HealthSystem"},
                  {"field", "MaxHp"},
                  {"value", "lots"}});
  EXPECT_FALSE(bad["ok"]);
  EXPECT_NE(bad["error"].get<std::string>().find("MaxHp"), std::string::npos);
}

TEST_F(TrainingDriveTest, KeysAndTheJoypadAxisMoveTheHero) {
  const float start = heroX();
  ask({{"op", "key"}, {"key", "Left"}, {"down", true}});
  ask({{"op", "step"}, {"frames", 30}});
  ask({{"op", "key"}, {"key", "Left"}, {"down", false}});
  const float afterKeys = heroX();
  EXPECT_GT(afterKeys, start + 0.5f);  // screen left is world +x

  ask({{"op", "axis"}, {"name", "Joypad Left-Right"}, {"value", 1}});
  ask({{"op", "step"}, {"frames", 30}});
  ask({{"op", "axis"}, {"name", "Joypad Left-Right"}, {"value", 0}});
  EXPECT_LT(heroX(), afterKeys - 0.5f);
}

TEST_F(TrainingDriveTest, AWalkingHeroReadsWalkAfterEveryFrameAndIdleOnceTheKeyIsUp) {
  ask({{"op", "key"}, {"key", "Left"}, {"down", true}});
  for (int frame = 0; frame < 10; ++frame) {
    ask({{"op", "step"}, {"frames", 1}});
    EXPECT_EQ(get("UnitState", "currentState"), "WALK") << "frame " << frame;
  }
  ask({{"op", "key"}, {"key", "Left"}, {"down", false}});
  ask({{"op", "step"}, {"frames", 1}});
  EXPECT_EQ(get("UnitState", "currentState"), "IDLE");
}

TEST_F(TrainingDriveTest, APunchKeyAndATapOnThePunchButtonBothPunch) {
  ask({{"op", "key"}, {"key", "Z"}, {"down", true}});
  ask({{"op", "step"}, {"frames", 2}});
  EXPECT_EQ(get("UnitState", "currentState"), "PUNCH");
  ask({{"op", "key"}, {"key", "Z"}, {"down", false}});
  ask({{"op", "step"}, {"frames", 90}});
  EXPECT_EQ(get("UnitState", "currentState"), "IDLE");

  Json tap = ask({{"op", "tap"}, {"path", "UI/TouchScreenControls/PunchButton"}});
  ASSERT_TRUE(tap["ok"]) << tap.dump();
  ask({{"op", "step"}, {"frames", 2}});
  EXPECT_EQ(get("UnitState", "currentState"), "PUNCH");
}

TEST_F(TrainingDriveTest, APointerOnTheStickWalksTheHeroAndHoldingBlockDefends) {
  const float start = heroX();
  Json stick = ask({{"op", "find"}, {"name", "Stick"}});
  ASSERT_TRUE(stick["ok"]) << stick.dump();
  // The stick sits 300 units in from the canvas's left edge; push it to the screen's right.
  ask({{"op", "pointer"}, {"id", 1}, {"x", 300}, {"y", 290}, {"down", true}});
  ask({{"op", "pointer"}, {"id", 1}, {"x", 400}, {"y", 290}, {"down", true}});
  ask({{"op", "step"}, {"frames", 30}});
  EXPECT_LT(heroX(), start - 0.5f);
  ask({{"op", "pointer"}, {"id", 1}, {"x", 400}, {"y", 290}, {"down", false}, {"gone", true}});
  ask({{"op", "step"}, {"frames", 20}});

  // The block button is 680 units left of and 130 above the bottom-right corner.
  ask({{"op", "pointer"}, {"id", 2}, {"x", 1920 - 680}, {"y", 130}, {"down", true}});
  ask({{"op", "step"}, {"frames", 5}});
  EXPECT_EQ(
      ask({{"op", "get"}, {"component", "InputManager"}, {"field", "defendKeyDown"}})["value"],
      true);
  EXPECT_EQ(get("UnitState", "currentState"), "DEFEND");
  ask({{"op", "pointer"},
       {"id", 2},
       {"x", 1920 - 680},
       {"y", 130},
       {"down", false},
       {"gone", true}});
  ask({{"op", "step"}, {"frames", 5}});
  EXPECT_NE(get("UnitState", "currentState"), "DEFEND");
}

// Input read at the start of a frame is acted on within that frame: by the frame's end (what its
// picture draws) the hero is in the action's state and the model's animation has entered the
// action's clip, for keys and for the on-screen buttons alike: no frame is added in between.
TEST_F(TrainingDriveTest, EachPressShowsItsActionInTheSameFrame) {
  Json model = ask({{"op", "find"}, {"component", "AnimationStateMachine"}});  // the hero's alone
  ASSERT_TRUE(model["ok"]) << model.dump();
  const Json modelId = model["objects"][0]["id"];
  auto animationState = [&] {
    Json r = ask({{"op", "call"},
                  {"id", modelId},
                  {"component", "AnimationStateMachine"},
                  {"method", "CurrentState"}});
    EXPECT_TRUE(r["ok"]) << r.dump();
    return r["value"];
  };
  // The block button is held, so it is pressed with a pointer at its centre, not a tap.
  Json defendAt = ask({{"op", "tap"}, {"path", "UI/TouchScreenControls/DefendButton"}});
  ASSERT_TRUE(defendAt["ok"]) << defendAt.dump();
  ask({{"op", "step"}, {"frames", 30}});
  const Json holdDefend = {
      {"op", "pointer"}, {"id", 4}, {"x", defendAt["x"]}, {"y", defendAt["y"]}, {"down", true}};
  const Json liftDefend = {{"op", "pointer"},    {"id", 4},       {"x", defendAt["x"]},
                           {"y", defendAt["y"]}, {"down", false}, {"gone", true}};
  auto key = [](const char* name, bool down) {
    return Json{{"op", "key"}, {"key", name}, {"down", down}};
  };
  auto tap = [](const char* button) {
    return Json{{"op", "tap"}, {"path", std::string("UI/TouchScreenControls/") + button}};
  };
  struct Case {
    const char* how;
    Json press, release;
    const char* unitState;
    const char* animation;
  };
  const Case cases[] = {
      {"punch key", key("Z", true), key("Z", false), "PUNCH", "Punch1"},
      {"kick key", key("X", true), key("X", false), "KICK", "Kick1"},
      {"jump key", key("Space", true), key("Space", false), "JUMPING", "JumpUp"},
      {"block key", key("C", true), key("C", false), "DEFEND", "Defend"},
      {"punch button", tap("PunchButton"), Json(), "PUNCH", "Punch1"},
      {"kick button", tap("KickButton"), Json(), "KICK", "Kick1"},
      {"jump button", tap("JumpButton"), Json(), "JUMPING", "JumpUp"},
      {"block button", holdDefend, liftDefend, "DEFEND", "Defend"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_EQ(get("UnitState", "currentState"), "IDLE");
    ASSERT_TRUE(ask(c.press)["ok"]);
    ask({{"op", "step"}, {"frames", 1}});
    EXPECT_EQ(get("UnitState", "currentState"), c.unitState);
    EXPECT_EQ(animationState(), c.animation);
    if (!c.release.is_null()) ask(c.release);
    ask({{"op", "step"}, {"frames", 120}});  // the action plays out, the hero lands
  }
}

}  // namespace
}  // namespace rs::test
