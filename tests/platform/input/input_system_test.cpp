/*
 * Drives a World with key, axis, window and touch input and checks what game code then reads back.
 * Requests travel as JSON text through the Driver, while SDL events go straight to feedInputEvent
 * or through the window's event dispatch. Key presses, releases and axis values are read after at
 * least one frame has run, so the tests step the world between sending and checking. Pointer
 * samples are different: they can be taken from PointerInput with no frame in between. Input and
 * PointerInput are reached through static calls, so they serve whichever world the fixture has set
 * up.
 */
#include "platform/input/input_system.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/sdl/input_connection.h"
#include "platform/backend/sdl/sdl_events.h"
#include "platform/core/convert.h"
#include "platform/core/driver.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_types.h"
#include "platform/input/ui_pointer_feed.h"

namespace rs {
namespace {

using nlohmann::json;

class InputWorld : public ::testing::Test {
 protected:
  // Builds a world on its own directory. Process id plus serial keeps tests apart, even when
  // several processes run at once: the second test in process 4000 gets "ringside-input-4000-2".
  // The project file is complete before the World is built, because the temporary stream closes at
  // the end of its statement.
  void SetUp() override {
    registerInputTypes();
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("ringside-input-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(root_ / "assets");
    std::ofstream(root_ / "assets" / "project.json") << R"({"tags":[],"scenes":[]})";
    WorldOptions options;
    options.assetRoots = {(root_ / "assets").string()};
    options.dataDir = (root_ / "data").string();
    world_ = std::make_unique<World>(options);
    input_ = &InputSystem::install(*world_);
    // A "step" request advances the world through this callback, one sixtieth of a second per
    // frame.
    driver_ = std::make_unique<Driver>(*world_, [](World& w) { w.runFrame(1.0 / 60); });
  }
  // The driver was built on a reference to the world, so it goes first. The directory is deleted
  // last, after the world that was given its paths.
  void TearDown() override {
    driver_.reset();
    world_.reset();
    std::filesystem::remove_all(root_);
  }

  // Goes through text in both directions, so a reply that is not valid JSON throws and fails the
  // test.
  json drive(const json& request) { return json::parse(driver_->handleLine(request.dump())); }
  void step(int frames = 1) { drive({{"op", "step"}, {"frames", frames}}); }

  std::filesystem::path root_;
  std::unique_ptr<World> world_;
  InputSystem* input_ = nullptr;
  std::unique_ptr<Driver> driver_;
};

TEST_F(InputWorld, TheKeyOpHoldsAKeyUntilItIsReleased) {
  json reply = drive({{"op", "key"}, {"key", "z"}, {"down", true}});
  EXPECT_EQ(reply, (json{{"ok", true}, {"key", "Z"}, {"down", true}}));
  step();
  EXPECT_TRUE(Input::wentDown(KeyCode::Z));
  EXPECT_TRUE(Input::held(KeyCode::Z));
  // The edge lasts one frame while the held state lasts until the release, with no need to repeat
  // the request.
  step(10);
  EXPECT_FALSE(Input::wentDown(KeyCode::Z));
  EXPECT_TRUE(Input::held(KeyCode::Z));
  drive({{"op", "key"}, {"key", "Z"}, {"down", false}});
  step();
  EXPECT_TRUE(Input::wentUp(KeyCode::Z));
  EXPECT_FALSE(Input::held(KeyCode::Z));
  step();
  EXPECT_FALSE(Input::wentUp(KeyCode::Z));
}

// An axis value stays set across frames, here three, and the two axes do not disturb each other.
// Whole numbers such as 1 are accepted as well as fractions.
TEST_F(InputWorld, TheAxisOpMovesANamedAxisUntilChanged) {
  drive({{"op", "axis"}, {"name", "Joypad Left-Right"}, {"value", -0.5}});
  drive({{"op", "axis"}, {"name", "Joypad Up-Down"}, {"value", 1}});
  step(3);
  EXPECT_FLOAT_EQ(Input::axis("Joypad Left-Right"), -0.5f);
  EXPECT_FLOAT_EQ(Input::axis("Joypad Up-Down"), 1.0f);
  drive({{"op", "axis"}, {"name", "Joypad Up-Down"}, {"value", 0}});
  step();
  EXPECT_FLOAT_EQ(Input::axis("Joypad Up-Down"), 0.0f);
}

TEST_F(InputWorld, BadKeyAndAxisRequestsAreRefusedWithTheReason) {
  struct Case {
    json request;
    std::string errorStart;
  };
  const Case cases[] = {
      {{{"op", "key"}, {"key", "F1"}, {"down", true}}, "unknown key \"F1\"; the keys are Left, "},
      {{{"op", "key"}, {"key", "None"}, {"down", true}}, "unknown key \"None\""},
      {{{"op", "key"}, {"down", true}}, "missing \"key\""},
      {{{"op", "key"}, {"key", "A"}}, "missing \"down\""},
      {{{"op", "key"}, {"key", "A"}, {"down", "yes"}}, "\"down\" must be true or false"},
      {{{"op", "key"}, {"key", 5}, {"down", true}}, "\"key\" must be a key name"},
      {{{"op", "axis"}, {"name", "Horizontal"}, {"value", 1}},
       "unknown axis \"Horizontal\"; the axes are \"Joypad Left-Right\" and \"Joypad Up-Down\""},
      {{{"op", "axis"}, {"name", "Joypad Up-Down"}, {"value", 2}},
       "\"value\" must be a number from -1 to 1"},
      {{{"op", "axis"}, {"name", "Joypad Up-Down"}, {"value", "up"}},
       "\"value\" must be a number from -1 to 1"},
      {{{"op", "axis"}, {"value", 0}}, "missing \"name\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.dump());
    json reply = drive(c.request);
    EXPECT_EQ(reply["ok"], false);
    // rfind with start position 0 can match only at the very beginning, so 0 means the error
    // starts with the expected text. Long messages can then be checked by their opening words
    // alone.
    EXPECT_EQ(reply["error"].get<std::string>().rfind(c.errorStart, 0), 0u) << reply["error"];
  }
  step();
  // Two of the refused requests name the valid key A, so a request applied before its checks
  // finished would show here after the frame.
  EXPECT_FALSE(Input::held(KeyCode::A)) << "a refused request changes nothing";
}

TEST_F(InputWorld, AnUnknownAxisNameIsALoggedErrorAndReadsZero) {
  LogCapture log;
  // The expected error is kept off the test output while the capture still records it.
  setLogToStderr(false);
  EXPECT_EQ(Input::axis("Mouse X"), 0);
  EXPECT_EQ(Input::axis("Mouse X"), 0);
  setLogToStderr(true);
  // Two reads of the same bad name give one log line, so code that polls an axis every frame does
  // not flood the log.
  EXPECT_EQ(log.count("unknown input axis \"Mouse X\" (the axes are \"Joypad Left-Right\" and "
                      "\"Joypad Up-Down\")"),
            1);
  EXPECT_TRUE(log.lines().front().error);
}

TEST_F(InputWorld, WindowEventsCountFromTheFrameThatFollows) {
  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.sym = SDLK_ESCAPE;
  feedInputEvent(*world_, press);
  // An event fed between frames must not change what the current frame has already seen; it
  // becomes an edge in the next one.
  EXPECT_FALSE(Input::wentDown(KeyCode::Escape));
  world_->runFrame(1.0 / 60);
  EXPECT_TRUE(Input::wentDown(KeyCode::Escape));
  world_->runFrame(1.0 / 60);
  EXPECT_FALSE(Input::wentDown(KeyCode::Escape));
  EXPECT_TRUE(Input::held(KeyCode::Escape));
}

TEST_F(InputWorld, TheWindowsEventsReachTheCurrentWorldsInput) {
  int token = connectInputToWindow();
  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.sym = SDLK_RETURN;
  dispatchSdlEvent(press);
  // The listener goes as soon as the event is dispatched, so it cannot outlive this test. The
  // press has already been handed over and shows in the next frame.
  removeSdlEventListener(token);
  world_->runFrame(1.0 / 60);
  EXPECT_TRUE(Input::wentDown(KeyCode::Return));
}

// Reading ignores case, writing gives the standard spelling, and an unknown name throws.
TEST_F(InputWorld, KeyFieldsReadAndWriteKeyNames) {
  KeyCode key = KeyCode::None;
  Convert<KeyCode>::fromJson("joystick button 2", key);
  EXPECT_EQ(key, KeyCode::JoystickButton2);
  EXPECT_EQ(Convert<KeyCode>::toJson(KeyCode::Space), "Space");
  EXPECT_THROW(Convert<KeyCode>::fromJson("Jump", key), ConvertError);
}

// The sample takes the second, normalized position of the place. Being gone is not the same as not
// being down: a hovering or released mouse is up but still present, while a finger that lifts is
// gone.
TEST(UiPointerSamples, FollowEachPointerChange) {
  struct Case {
    const char* label;
    PointerChange change;
    bool down, gone;
  };
  const PointerPlace place{{100, 50}, {0.25f, 0.75f}};
  const Case cases[] = {
      {"finger down", {1, PointerPhase::Down, place, true}, true, false},
      {"finger drag", {1, PointerPhase::Move, place, true}, true, false},
      {"finger lifts and is gone", {1, PointerPhase::Up, place, false}, false, true},
      {"mouse hover", {kMousePointer, PointerPhase::Move, place, false}, false, false},
      {"mouse released still hovers",
       {kMousePointer, PointerPhase::Up, place, false},
       false,
       false},
      {"mouse leaves the window", {kMousePointer, PointerPhase::Leave, place, false}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PointerSample sample = toPointerSample(c.change);
    EXPECT_EQ(sample.id, c.change.pointer);
    EXPECT_EQ(sample.space, PointerSpace::Normalized);
    EXPECT_EQ(sample.position, (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(sample.down, c.down);
    EXPECT_EQ(sample.gone, c.gone);
  }
}

TEST_F(InputWorld, TouchesReachTheUisPointerInputAsTheyHappen) {
  // PointerInput is static, so samples left by an earlier test would otherwise be counted here.
  PointerInput::clear();
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.touchId = 1;
  touch.tfinger.fingerId = 9;
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.25f;
  feedInputEvent(*world_, touch);
  touch.type = SDL_FINGERUP;
  feedInputEvent(*world_, touch);
  // Both events came with no frame between them, and the quick tap still yields two samples in
  // order.
  std::vector<PointerSample> samples = PointerInput::take();
  ASSERT_EQ(samples.size(), 2u);
  // The sample's id is 1, not the SDL finger id 9.
  EXPECT_EQ(samples[0].id, 1);
  EXPECT_TRUE(samples[0].down);
  EXPECT_EQ(samples[0].position, (Vec2{0.5f, 0.25f}));
  EXPECT_TRUE(samples[1].gone);
}

}  // namespace
}  // namespace rs
