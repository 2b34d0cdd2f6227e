// What the player is pressing, frame by frame: keys (held, went down, went up), the two joypad
// axes, and pointers. Devices and the automation driver report changes as they come; once a
// frame beginFrame() fixes what this frame sees, so every reader in a frame agrees and each
// edge is seen in exactly one frame.
#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/input/pointer_change.h"

namespace rs {

inline constexpr const char* kAxisLeftRight = "Joypad Left-Right";
inline constexpr const char* kAxisUpDown = "Joypad Up-Down";

enum class JoypadAxis { LeftRight, UpDown };  // right and up are positive
struct InputEvent;

// Whatever holds a key or moves an axis. Several may at once (two pads, the keyboard and the
// driver); a key is held while any of them holds it.
using InputSourceId = int;
inline constexpr InputSourceId kKeyboardSource = 0;
inline constexpr InputSourceId kDriverSource = 1;
inline constexpr InputSourceId kFirstPadSource = 2;   // pads take ids from here on...
inline constexpr InputSourceId kAutoplaySource = 30;  // ...up to here: the bot's own presses
inline constexpr int kMaxInputSources = 32;

class InputState {
 public:
  // Changes, as they arrive.
  void setKey(KeyCode key, bool down, InputSourceId source = kKeyboardSource);
  // −1…1; the axis reads the source with the largest deflection.
  void setAxis(JoypadAxis axis, float value, InputSourceId source);
  void pointerDown(int pointer, PointerPlace place);
  // A drag while pressed; for the mouse also a hover. A finger that is not down cannot move.
  void pointerMove(int pointer, PointerPlace place);
  void pointerUp(int pointer, PointerPlace place);
  void pointerLeave(int pointer);  // the mouse left the window (released first if pressed)
  // A source went away (pad unplugged): its keys are released and its axes return to 0.
  void releaseSource(InputSourceId source);
  // Focus lost: every device key is released, every axis centred, every pointer lifted. What
  // the driver and the bot hold stays held: they release their keys themselves.
  void releaseDevices();
  // The window lost focus or the app went to the background: the devices are released and
  // the next frame reports it once (lostFocus).
  void focusLost();

  // Told of every pointer change as it happens, before the frame that shows it (the UI takes
  // its pointer input this way).
  void setPointerListener(std::function<void(const PointerChange&)> listener) {
    pointerListener_ = std::move(listener);
  }

  // Told of every change that alters the live state (a key's holder, an axis source's value,
  // a pointer change), for recordings; replay() feeds such a change back.
  void setRecorder(std::function<void(const InputEvent&)> recorder) {
    recorder_ = std::move(recorder);
  }
  void replay(const InputEvent& event);

  // Once per frame, before anything reads.
  void beginFrame();

  bool held(KeyCode key) const { return frameHeld_[size_t(key)]; }
  bool wentDown(KeyCode key) const { return frameDown_[size_t(key)]; }
  bool wentUp(KeyCode key) const { return frameUp_[size_t(key)]; }
  float axis(JoypadAxis axis) const { return frameAxes_[size_t(axis)]; }
  bool lostFocus() const { return frameFocusLost_; }
  // By the names "Joypad Left-Right" and "Joypad Up-Down"; nothing for any other name.
  std::optional<float> axis(std::string_view name) const;

  // This frame's pointer changes, in the order they happened.
  const std::vector<PointerChange>& pointerChanges() const { return framePointerChanges_; }
  // Where a pointer that is pressed is now (screen pixels); nothing once it is up.
  std::optional<Vec2> pointerPosition(int pointer) const;
  std::vector<int> pointersDown() const;

 private:
  struct KeyLive {
    std::bitset<kMaxInputSources> holders;
    bool pressedSinceFrame = false;
    bool releasedSinceFrame = false;
  };
  static bool validSource(InputSourceId source);
  void addPointerChange(const PointerChange& change);
  float liveAxis(JoypadAxis axis) const;

  std::array<KeyLive, kKeyCodeCount> keys_{};
  std::array<std::map<InputSourceId, float>, 2> axisSources_;
  std::map<int, PointerPlace> pressedLive_;
  std::optional<PointerPlace> mouseHover_;
  std::vector<PointerChange> pendingPointerChanges_;
  std::function<void(const PointerChange&)> pointerListener_;
  std::function<void(const InputEvent&)> recorder_;

  std::bitset<kKeyCodeCount> frameHeld_, frameDown_, frameUp_;
  std::array<float, 2> frameAxes_{};
  std::map<int, PointerPlace> framePressed_;
  std::vector<PointerChange> framePointerChanges_;
  bool focusLostSinceFrame_ = false;
  bool frameFocusLost_ = false;
};

}  // namespace rs
