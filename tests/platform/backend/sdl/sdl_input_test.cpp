/*
 * Feeds SDL events to SdlInput and checks what the InputState behind it reports, first with
 * hand-built events and then with SDL's virtual controllers. Events gather until beginFrame, which
 * makes them readable as held keys, edges, pointer changes and axes, so a test feeds, begins a
 * frame and then reads. Screen positions count up from the bottom in pixels, while normalized
 * places run 0..1 from the top left.
 */
#include "platform/backend/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace rs {
namespace {

SDL_Event keyEvent(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger coordinates are fractions of the window with y downwards, where the mouse helpers take
// whole window units. The default touch device 1 is not SDL_MOUSE_TOUCHID, so these count as real
// touches.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

// The ASSERT leaves just this helper when there is no position, which keeps the next two lines
// from reading an empty optional. The calling test carries on with the failure recorded.
void expectAt(std::optional<Vec2> actual, Vec2 expected) {
  ASSERT_TRUE(actual.has_value());
  EXPECT_NEAR(actual->x, expected.x, 1e-3f);
  EXPECT_NEAR(actual->y, expected.y, 1e-3f);
}

class SdlEvents : public ::testing::Test {
 protected:
  // Declared before sdl, which is constructed from it and writes into it.
  InputState input;
  SdlInput sdl{input};
  void feed(const SDL_Event& e) { sdl.handleEvent(e); }
};

TEST_F(SdlEvents, KeysMapToTheGamesNames) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  // Several SDL keys may share one game key, as the number row and the keypad do. F1 and left
  // Shift have no game key and give None.
  const Case cases[] = {
      {SDLK_LEFT, KeyCode::Left},
      {SDLK_RIGHT, KeyCode::Right},
      {SDLK_UP, KeyCode::Up},
      {SDLK_DOWN, KeyCode::Down},
      {SDLK_a, KeyCode::A},
      {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Digit0},
      {SDLK_9, KeyCode::Digit9},
      {SDLK_KP_5, KeyCode::Digit5},
      {SDLK_KP_0, KeyCode::Digit0},
      {SDLK_SPACE, KeyCode::Space},
      {SDLK_RETURN, KeyCode::Return},
      {SDLK_KP_ENTER, KeyCode::Return},
      {SDLK_ESCAPE, KeyCode::Escape},
      {SDLK_AC_BACK, KeyCode::Escape},  // the phone's back key
      {SDLK_F1, KeyCode::None},
      {SDLK_LSHIFT, KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(keyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST_F(SdlEvents, KeyPressesBecomeEdgesAndRepeatsAreNotNewPresses) {
  feed(keyEvent(SDLK_x, true));
  input.beginFrame();
  EXPECT_TRUE(input.wentDown(KeyCode::X));
  // While a key stays pressed SDL sends more key-down events with repeat set. Counted as presses,
  // they would give a second wentDown.
  feed(keyEvent(SDLK_x, true, /*repeat=*/true));
  input.beginFrame();
  EXPECT_TRUE(input.held(KeyCode::X));
  EXPECT_FALSE(input.wentDown(KeyCode::X));
  feed(keyEvent(SDLK_x, false));
  input.beginFrame();
  EXPECT_TRUE(input.wentUp(KeyCode::X));
}

TEST_F(SdlEvents, TheMouseIsPointerZeroPressedByTheLeftButton) {
  sdl.setWindowSize(640, 480);
  // Six events go in and five changes come out, because the right-button press leaves no change.
  // The size check below stops the test before a wrong count can be indexed.
  feed(mouseMotion(5, 5));
  feed(mouseButton(true, 5, 5, 0, SDL_BUTTON_RIGHT));
  feed(mouseButton(true, 10, 20));
  feed(mouseMotion(16, 24));
  feed(mouseButton(false, 16, 24));
  feed(windowEvent(SDL_WINDOWEVENT_LEAVE));
  input.beginFrame();
  const auto& changes = input.pointerChanges();
  ASSERT_EQ(changes.size(), 5u);
  for (const auto& c : changes) EXPECT_EQ(c.pointer, kMousePointer);
  struct Expected {
    PointerPhase phase;
    bool pressed;
  };
  const Expected expected[] = {{PointerPhase::Move, false},
                               {PointerPhase::Down, true},
                               {PointerPhase::Move, true},
                               {PointerPhase::Up, false},
                               {PointerPhase::Leave, false}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(changes[i].phase, expected[i].phase);
    EXPECT_EQ(changes[i].pressed, expected[i].pressed);
  }
  // 480 - 20 = 460 counts up from the bottom. The next move gives 16 / 640 = 0.025 and 24 / 480 =
  // 0.05, still counted down from the top.
  EXPECT_EQ(changes[1].place.screen, (Vec2{10, 460})) << "y counts up from the bottom";
  EXPECT_EQ(changes[2].place.normalized, (Vec2{0.025f, 0.05f})) << "top-left 0..1";
}

TEST_F(SdlEvents, MouseClicksMadeUpFromTouchesAreIgnored) {
  // SDL can report a touch a second time as a mouse click with this id. Counting it as well would
  // turn one tap into two presses.
  feed(mouseButton(true, 10, 20, SDL_TOUCH_MOUSEID));
  input.beginFrame();
  EXPECT_TRUE(input.pointerChanges().empty());
}

TEST_F(SdlEvents, EachFingerIsItsOwnPointer) {
  sdl.setWindowSize(1000, 500);
  // SDL's finger ids can be any numbers, so pointer ids follow the order of touching: 77 becomes 1
  // and 12 becomes 2.
  feed(fingerEvent(SDL_FINGERDOWN, 77, 0.1f, 0.2f));
  feed(fingerEvent(SDL_FINGERDOWN, 12, 0.9f, 0.8f));
  input.beginFrame();
  EXPECT_EQ(input.pointersDown(), (std::vector<int>{1, 2}));
  // 0.2 down from the top is 0.8 up from the bottom, and 0.8 * 500 = 400.
  expectAt(input.pointerPosition(1), {100, 400});
  expectAt(input.pointerPosition(2), {900, 100});
  EXPECT_EQ(input.pointerChanges()[1].place.normalized, (Vec2{0.9f, 0.8f}));

  feed(fingerEvent(SDL_FINGERMOTION, 12, 0.5f, 0.5f));
  // Finger 12 stays pointer 2 after pointer 1 lifts; renumbering it would break a drag in
  // progress.
  feed(fingerEvent(SDL_FINGERUP, 77, 0.1f, 0.2f));
  input.beginFrame();
  EXPECT_EQ(input.pointersDown(), (std::vector<int>{2}));
  expectAt(input.pointerPosition(2), {500, 250});

  feed(fingerEvent(SDL_FINGERDOWN, 5, 0.0f, 0.0f));
  input.beginFrame();
  EXPECT_EQ(input.pointersDown(), (std::vector<int>{1, 2})) << "a new finger takes the free id";
}

TEST_F(SdlEvents, WindowResizesRescaleTouches) {
  feed(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 200, 100));
  feed(fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  input.beginFrame();
  expectAt(input.pointerPosition(1), {100, 50});
}

TEST_F(SdlEvents, AnUprightWindowPlacesTouchesInItsLandscapeBand) {
  feed(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1080, 2400));  // band: 608 rows from row 896
  feed(fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  feed(fingerEvent(SDL_FINGERDOWN, 2, 0.25f, 0.1f));  // on the top bar
  input.beginFrame();
  // Row 0.5 * 2400 = 1200 lies 304 rows below the band's top at 896, which leaves 608 - 304 = 304
  // above its bottom.
  expectAt(input.pointerPosition(1), {540, 304});
  const std::optional<Vec2> onBar = input.pointerPosition(2);
  ASSERT_TRUE(onBar.has_value());
  EXPECT_NEAR(onBar->x, 270, 1e-3f);
  // Row 240 is 656 rows above the band, so y is about 608 + 656 = 1264 and the normalized y about
  // -656 / 608 = -1.08. Clamping either to the band would let the touch hit something drawn at its
  // edge.
  EXPECT_GT(onBar->y, 608) << "above the band, outside everything the game draws";
  const PointerPlace& bar = input.pointerChanges()[1].place;
  EXPECT_LT(bar.normalized.y, 0) << "band-relative, so the UI finds nothing under it";
}

TEST_F(SdlEvents, TouchesMadeUpFromTheMouseAreIgnored) {
  feed(fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  input.beginFrame();
  EXPECT_TRUE(input.pointersDown().empty());
}

TEST_F(SdlEvents, LosingFocusLetsGoOfEverything) {
  // Once the window loses focus, the key-up may go to another program and leave the key stuck
  // down. The second round presses the same key and finger again, so it also relies on the first
  // having released them.
  for (Uint8 what : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_MINIMIZED)}) {
    feed(keyEvent(SDLK_LEFT, true));
    feed(fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    input.beginFrame();
    feed(windowEvent(what));
    input.beginFrame();
    EXPECT_TRUE(input.wentUp(KeyCode::Left));
    EXPECT_TRUE(input.pointersDown().empty());
    feed(fingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f));  // the lost finger's late lift is harmless
    input.beginFrame();
    EXPECT_TRUE(input.pointerChanges().empty());
  }
}

// With a real (offscreen) window, positions come from that window's size, whatever size the
// input was told.
TEST(SdlWindowEvents, TouchesAndClicksAreScaledToTheWindowTheyHappenIn) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("input test", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no window: " << SDL_GetError();
  }
  int pixels[2];
  // Drawable pixels can outnumber window units on a dense display, so the expected positions use
  // this size and not 320 by 200.
  SDL_GL_GetDrawableSize(window, &pixels[0], &pixels[1]);
  InputState input;
  SdlInput sdl(input);
  // A misleading size: if it were used, the touch would land at (500, 750).
  sdl.setWindowSize(1000, 1000);
  SDL_Event touch = fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
  touch.tfinger.windowID = SDL_GetWindowID(window);
  sdl.handleEvent(touch);
  // Mouse events come in window units: 32 / 320 = 0.1 of the width, and 20 / 200 = 0.1 from the
  // top is 0.9 from the bottom.
  SDL_Event click = mouseButton(true, 32, 20);
  click.button.windowID = SDL_GetWindowID(window);
  sdl.handleEvent(click);
  input.beginFrame();
  expectAt(input.pointerPosition(1), {0.5f * pixels[0], 0.75f * pixels[1]});
  expectAt(input.pointerPosition(kMousePointer), {0.1f * pixels[0], 0.9f * pixels[1]});
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Real controllers through SDL's game-controller layer, as virtual pads that can be plugged in
// and out.
class GameControllers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SDL drops controller events while the program has no focused window, and these tests open
    // none.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    setLogToStderr(false);
    pump();  // drop what earlier tests left
  }
  void TearDown() override {
    for (int index : attached_) SDL_JoystickDetachVirtual(index);
    pump();
    setLogToStderr(true);
  }

  // SDL_JoystickFromInstanceID finds opened joysticks, so pump() must come first: it delivers the
  // event on which SdlInput opens the pad.
  SDL_Joystick* plugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full counts, the tests can use SDL_CONTROLLER_* constants as the virtual pad's own
    // axis and button numbers.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    attached_.push_back(index);
    pump();
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  }

  void unplug(int which) {
    SDL_JoystickDetachVirtual(attached_[which]);
    attached_.erase(attached_.begin() + which);
    pump();
  }

  // One call is one input frame: values set on virtual pads become queued events, sdl takes them,
  // and beginFrame publishes the result. An edge such as wentDown therefore lasts until the next
  // call.
  void pump() {
    SDL_GameControllerUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl.handleEvent(e);
    input.beginFrame();
  }

  InputState input;
  SdlInput sdl{input};
  std::vector<int> attached_;
};

TEST_F(GameControllers, ArePluggedInAndOutWhileTheGameRuns) {
  EXPECT_EQ(sdl.padCount(), 0);
  plugIn();
  EXPECT_EQ(sdl.padCount(), 1);
  plugIn();
  EXPECT_EQ(sdl.padCount(), 2);
  unplug(0);
  EXPECT_EQ(sdl.padCount(), 1);
}

TEST_F(GameControllers, AxisValuesFollowTheLeftStick) {
  SDL_Joystick* pad = plugIn();
  struct Case {
    Sint16 x, y;
    float leftRight, upDown;
  };
  const float d = SdlInput::kStickDeadZone;
  // Beyond the dead zone the remaining travel is stretched to 0..1, so the axis grows from 0 at
  // the edge without a jump. The last two cases need kStickDeadZone to lie between 0.1 and 0.575.
  const Case cases[] = {
      {0, 0, 0, 0},
      {32767, 0, 1, 0},
      {-32768, 0, -1, 0},
      {0, -32768, 0, 1},  // stick pushed up: SDL reads negative, the game reads up as positive
      {0, 32767, 0, -1},
      {Sint16(32767 * 0.1f), 0, 0, 0},  // resting inside the dead zone
      {Sint16(32767 * 0.575f), 0, (0.575f - d) / (1 - d), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x << " y " << c.y);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, c.x);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, c.y);
    pump();
    EXPECT_NEAR(*input.axis(kAxisLeftRight), c.leftRight, 1e-3f);
    EXPECT_NEAR(*input.axis(kAxisUpDown), c.upDown, 1e-3f);
  }
}

TEST_F(GameControllers, TheDpadMovesTheSameAxesAndWinsWhilePressed) {
  SDL_Joystick* pad = plugIn();
  // About 0.49 to the right, against the D-pad's left, so the sign shows which one won. Adding the
  // two would not give -1.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 16000);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
  pump();
  EXPECT_EQ(input.axis(JoypadAxis::LeftRight), -1);
  EXPECT_EQ(input.axis(JoypadAxis::UpDown), 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
  pump();
  EXPECT_GT(input.axis(JoypadAxis::LeftRight), 0.3f) << "back to the stick";
  EXPECT_EQ(input.axis(JoypadAxis::UpDown), 0);
}

TEST_F(GameControllers, FaceButtonsAreJoystickButtonsZeroToThree) {
  SDL_Joystick* pad = plugIn();
  struct Case {
    SDL_GameControllerButton button;
    KeyCode key;
  };
  const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::JoystickButton0},
                        {SDL_CONTROLLER_BUTTON_B, KeyCode::JoystickButton1},
                        {SDL_CONTROLLER_BUTTON_X, KeyCode::JoystickButton2},
                        {SDL_CONTROLLER_BUTTON_Y, KeyCode::JoystickButton3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(keyName(c.key));
    SDL_JoystickSetVirtualButton(pad, c.button, 1);
    pump();
    EXPECT_TRUE(input.wentDown(c.key));
    // Nothing changes on the pad in this frame, so the button is still held but its edge has
    // passed.
    pump();
    EXPECT_TRUE(input.held(c.key));
    EXPECT_FALSE(input.wentDown(c.key));
    SDL_JoystickSetVirtualButton(pad, c.button, 0);
    pump();
    EXPECT_TRUE(input.wentUp(c.key));
  }
}

TEST_F(GameControllers, UnpluggingLetsGoOfItsButtonsAndCentresItsAxes) {
  SDL_Joystick* pad = plugIn();
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  pump();
  ASSERT_TRUE(input.held(KeyCode::JoystickButton1));
  // Neither the button nor the stick is let go first, so the release and the centred axis have to
  // come from the removal itself.
  unplug(0);
  EXPECT_TRUE(input.wentUp(KeyCode::JoystickButton1));
  EXPECT_EQ(input.axis(JoypadAxis::LeftRight), 0);
}

TEST_F(GameControllers, TwoPadsHoldTheSameButtonTogether) {
  SDL_Joystick* first = plugIn();
  SDL_Joystick* second = plugIn();
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  // Both pads feed the same game key, so one pad's button-up is no release while the other still
  // holds it.
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 0);
  pump();
  EXPECT_TRUE(input.held(KeyCode::JoystickButton0));
  EXPECT_FALSE(input.wentUp(KeyCode::JoystickButton0));
}

}  // namespace
}  // namespace rs
