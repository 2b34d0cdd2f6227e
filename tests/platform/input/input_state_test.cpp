/*
 * Checks how InputState turns events that arrive at any time into a steady picture for each frame.
 * Key, axis and pointer calls record what happened, and beginFrame publishes it for the reads that
 * follow. Keys and axes are kept per source, so one source letting go does not undo what another
 * still holds. The tests therefore feed events, begin a frame and only then read.
 */
#include "platform/input/input_state.h"

#include <gtest/gtest.h>

namespace rs {
namespace {

struct Frame {
  bool held, down, up;
};

// Begins count new frames and samples the key in each. Events fed before the call show up in
// element 0, and the input is left in the last of those frames.
std::vector<Frame> framesOf(InputState& input, KeyCode key, int count) {
  std::vector<Frame> frames;
  for (int i = 0; i < count; ++i) {
    input.beginFrame();
    frames.push_back({input.held(key), input.wentDown(key), input.wentUp(key)});
  }
  return frames;
}

void expectFrames(const std::vector<Frame>& actual, const std::vector<Frame>& expected) {
  // Guards the indexing of expected below. A failed ASSERT returns only from this function, so the
  // calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "frame " << i);
    EXPECT_EQ(actual[i].held, expected[i].held);
    EXPECT_EQ(actual[i].down, expected[i].down);
    EXPECT_EQ(actual[i].up, expected[i].up);
  }
}

TEST(KeyEdges, ArePresentForExactlyOneFrame) {
  InputState input;
  input.setKey(KeyCode::Z, true);
  // No further events arrive, so the key stays held, while the down edge belongs to the first
  // frame alone.
  expectFrames(framesOf(input, KeyCode::Z, 3),
               {{true, true, false}, {true, false, false}, {true, false, false}});
  input.setKey(KeyCode::Z, false);
  expectFrames(framesOf(input, KeyCode::Z, 2), {{false, false, true}, {false, false, false}});
}

TEST(KeyEdges, ATapBetweenTwoFramesIsStillSeen) {
  InputState input;
  input.beginFrame();
  // Press and release both fall between two frames. The next frame reports held as false but has
  // both edges, so code that looks only at held would miss the tap.
  input.setKey(KeyCode::Space, true);
  input.setKey(KeyCode::Space, false);
  expectFrames(framesOf(input, KeyCode::Space, 2), {{false, true, true}, {false, false, false}});
}

TEST(KeyEdges, WhatAFrameSeesDoesNotChangeUntilTheNextFrame) {
  InputState input;
  input.beginFrame();
  input.setKey(KeyCode::X, true);
  // The press came after beginFrame, so this frame keeps its old answer, and code that asks twice
  // within one frame gets the same result.
  EXPECT_FALSE(input.held(KeyCode::X));
  EXPECT_FALSE(input.wentDown(KeyCode::X));
  input.beginFrame();
  EXPECT_TRUE(input.wentDown(KeyCode::X));
}

TEST(KeyEdges, AKeyHeldByTwoSourcesIsReleasedWhenBothLetGo) {
  InputState input;
  input.setKey(KeyCode::JoystickButton1, true, kFirstPadSource);
  input.setKey(KeyCode::JoystickButton1, true, kDriverSource);
  input.beginFrame();
  input.setKey(KeyCode::JoystickButton1, false, kFirstPadSource);
  // The pad has let go but the driver has not, so the key stays held and there is no up edge. That
  // edge comes with the last release.
  expectFrames(framesOf(input, KeyCode::JoystickButton1, 1), {{true, false, false}});
  input.setKey(KeyCode::JoystickButton1, false, kDriverSource);
  expectFrames(framesOf(input, KeyCode::JoystickButton1, 1), {{false, false, true}});
}

TEST(KeyEdges, RepeatedDownsWithoutAnUpAreOnePress) {
  InputState input;
  input.setKey(KeyCode::A, true);
  input.beginFrame();
  // The first press was used up by the frame above. A repeat, such as a keyboard sends while a key
  // is held, must not give a second down edge.
  input.setKey(KeyCode::A, true);
  expectFrames(framesOf(input, KeyCode::A, 1), {{true, false, false}});
}

TEST(KeyEdges, LosingFocusReleasesDeviceKeysButNotTheDriversOrTheBots) {
  InputState input;
  input.setKey(KeyCode::Left, true);
  input.setKey(KeyCode::JoystickButton0, true, kFirstPadSource);
  input.setKey(KeyCode::Right, true, kDriverSource);
  input.setKey(KeyCode::X, true, kAutoplaySource);
  input.setAxis(JoypadAxis::UpDown, 1, kAutoplaySource);
  input.beginFrame();
  // Left was set without naming a source and is released along with the pad's button. Like other
  // events, the releases are seen only after the next beginFrame.
  input.releaseDevices();
  input.beginFrame();
  EXPECT_TRUE(input.wentUp(KeyCode::Left));
  EXPECT_TRUE(input.wentUp(KeyCode::JoystickButton0));
  EXPECT_TRUE(input.held(KeyCode::Right));
  EXPECT_TRUE(input.held(KeyCode::X));
  EXPECT_EQ(input.axis(JoypadAxis::UpDown), 1);
}

TEST(JoypadAxes, ReadTheStrongestSourceWithinMinusOneToOne) {
  struct Case {
    const char* label;
    std::vector<std::pair<InputSourceId, float>> inputs;
    float expected;
  };
  // Strength goes by size and the sign is kept, so of 0.4 and -0.7 the answer is -0.7. NaN needs
  // its own case because comparisons with it are false, so an ordinary clamp would pass it on.
  const Case cases[] = {
      {"nothing is centred", {}, 0},
      {"one pad", {{kFirstPadSource, 0.4f}}, 0.4f},
      {"the larger deflection wins",
       {{kFirstPadSource, 0.4f}, {kFirstPadSource + 1, -0.7f}},
       -0.7f},
      {"a later zero does not hide another source",
       {{kDriverSource, 0.5f}, {kFirstPadSource, 0}},
       0.5f},
      {"clamped", {{kDriverSource, 3.0f}}, 1.0f},
      {"not a number reads as centred", {{kDriverSource, std::nanf("")}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    InputState input;
    // Applied in the order listed, which matters where a zero arrives after another source's 0.5.
    for (auto [source, value] : c.inputs) input.setAxis(JoypadAxis::UpDown, value, source);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.axis(JoypadAxis::UpDown), c.expected);
    // Reading by name gives an optional, hence the dereference, and must agree with reading by
    // enum.
    EXPECT_FLOAT_EQ(*input.axis(kAxisUpDown), c.expected);
    EXPECT_FLOAT_EQ(input.axis(JoypadAxis::LeftRight), 0);
  }
}

TEST(JoypadAxes, AreNamedAndUnknownNamesReadNothing) {
  InputState input;
  input.setAxis(JoypadAxis::LeftRight, -1, kDriverSource);
  input.beginFrame();
  EXPECT_EQ(input.axis("Joypad Left-Right"), -1.0f);
  EXPECT_EQ(input.axis("Joypad Up-Down"), 0.0f);
  // A known axis at rest reads 0 while an unknown name gives no value, so a caller can tell the
  // two apart.
  EXPECT_FALSE(input.axis("Horizontal").has_value());
}

TEST(JoypadAxes, CentreWhenTheirSourceGoesAway) {
  InputState input;
  input.setAxis(JoypadAxis::LeftRight, 0.8f, kFirstPadSource);
  input.setKey(KeyCode::JoystickButton2, true, kFirstPadSource);
  input.beginFrame();
  // Drops everything this source held: its axis centres, and its button gives a normal up edge in
  // the next frame.
  input.releaseSource(kFirstPadSource);
  input.beginFrame();
  EXPECT_EQ(input.axis(JoypadAxis::LeftRight), 0);
  EXPECT_TRUE(input.wentUp(KeyCode::JoystickButton2));
}

// Fills in both coordinate forms as for a window of 1000 by 1000, with y flipped in the normalized
// one. For example, (11, 21) becomes (0.011, 0.979).
PointerPlace at(float x, float y) {
  return {{x, y}, {x / 1000, 1 - y / 1000}};
}

TEST(PointerTracking, TwoAreTrackedIndependently) {
  InputState input;
  input.pointerDown(1, at(10, 20));
  input.pointerDown(2, at(300, 40));
  input.beginFrame();
  EXPECT_EQ(input.pointersDown(), (std::vector<int>{1, 2}));

  input.pointerMove(2, at(310, 45));
  input.pointerUp(1, at(11, 21));
  input.beginFrame();
  // A lifted pointer has no position any more; where it was let go can be read only from its Up
  // change below.
  EXPECT_FALSE(input.pointerPosition(1).has_value());
  ASSERT_TRUE(input.pointerPosition(2).has_value());
  EXPECT_EQ(*input.pointerPosition(2), (Vec2{310, 45}));
  // Changes keep their order of arrival across pointers: the move of 2 came before the lift of 1.
  // The two downs belonged to the frame before and are gone.
  const auto& changes = input.pointerChanges();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].pointer, 2);
  EXPECT_EQ(changes[0].phase, PointerPhase::Move);
  EXPECT_TRUE(changes[0].pressed);
  EXPECT_EQ(changes[1].pointer, 1);
  EXPECT_EQ(changes[1].phase, PointerPhase::Up);
  EXPECT_FALSE(changes[1].pressed);
  EXPECT_EQ(changes[1].place.screen, (Vec2{11, 21}));
  EXPECT_EQ(changes[1].place.normalized, (Vec2{0.011f, 0.979f}));
}

TEST(PointerTracking, ChangesBelongToTheFrameAfterThemOnly) {
  InputState input;
  input.pointerDown(kMousePointer, at(5, 5));
  EXPECT_TRUE(input.pointerChanges().empty());
  input.beginFrame();
  EXPECT_EQ(input.pointerChanges().size(), 1u);
  // A frame without new events empties the list of changes but does not end the press.
  input.beginFrame();
  EXPECT_TRUE(input.pointerChanges().empty());
  EXPECT_TRUE(input.pointerPosition(kMousePointer).has_value()) << "still down";
}

TEST(PointerTracking, OnlyTheMouseMovesWithoutBeingPressed) {
  InputState input;
  input.pointerMove(kMousePointer, at(1, 1));
  input.pointerMove(3, at(1, 1));  // a finger that never touched
  input.pointerUp(3, at(1, 1));
  input.beginFrame();
  // Of the three calls only the mouse's move is kept. Pointer 3 never went down, so its move and
  // its up are both dropped.
  ASSERT_EQ(input.pointerChanges().size(), 1u);
  EXPECT_EQ(input.pointerChanges()[0].phase, PointerPhase::Move);
  EXPECT_FALSE(input.pointerChanges()[0].pressed) << "a hover";
  EXPECT_TRUE(input.pointersDown().empty());
}

TEST(PointerTracking, ASecondDownWithoutAnUpLiftsTheFirstPress) {
  InputState input;
  input.pointerDown(1, at(1, 1));
  input.pointerDown(1, at(9, 9));
  input.beginFrame();
  const auto& changes = input.pointerChanges();
  // An Up is put in between the two Downs, so that each press a reader sees begin is also seen to
  // end.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[1].phase, PointerPhase::Up);
  EXPECT_EQ(changes[2].phase, PointerPhase::Down);
}

TEST(PointerTracking, TheMouseLeavingTheWindowReleasesItFirst) {
  InputState input;
  input.pointerDown(kMousePointer, at(4, 4));
  input.pointerLeave(kMousePointer);
  input.pointerLeave(kMousePointer);  // once is enough
  input.beginFrame();
  const auto& changes = input.pointerChanges();
  // Leaving while pressed adds an Up ahead of the Leave. The second call adds nothing, or there
  // would be more than three changes.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[1].phase, PointerPhase::Up);
  EXPECT_EQ(changes[2].phase, PointerPhase::Leave);
}

TEST(PointerTracking, LosingFocusLiftsThem) {
  InputState input;
  input.pointerDown(1, at(1, 1));
  input.pointerDown(kMousePointer, at(2, 2));
  input.releaseDevices();
  input.beginFrame();
  EXPECT_TRUE(input.pointersDown().empty());
  // Each of the two pointers has a Down and an Up, which makes four. The fifth is the mouse's
  // Leave, and it comes last.
  ASSERT_EQ(input.pointerChanges().size(), 5u);
  EXPECT_EQ(input.pointerChanges().back().phase, PointerPhase::Leave);
}

}  // namespace
}  // namespace rs
