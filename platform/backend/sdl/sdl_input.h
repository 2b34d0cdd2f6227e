// Turns SDL's events into InputState changes: keyboard, game controllers (plugged in and out
// while the game runs), mouse and touch. Hand it every SDL_Event the window receives.
//
// Controllers go through SDL's game-controller layer, so any pad SDL knows reads the same:
//   "Joypad Left-Right" / "Joypad Up-Down"  left stick and d-pad (the d-pad wins while pressed)
//   "joystick button 0"  bottom face button (A)
//   "joystick button 1"  right face button  (B)
//   "joystick button 2"  left face button   (X)
//   "joystick button 3"  top face button    (Y)
#pragma once

#include <SDL.h>

#include <map>

#include "platform/input/input_state.h"

namespace rs {

class SdlInput {
 public:
  explicit SdlInput(InputState& state);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Before SDL_Init: touches must not also arrive as mouse clicks (the mouse is pointer 0 and
  // each finger has its own pointer).
  static void applyHints();
  // Starts SDL's game-controller layer (the window only starts video). Pads already plugged
  // in then arrive as hot-plug events. False, logged, when SDL refuses.
  static bool startControllers();

  void handleEvent(const SDL_Event& event);
  // The size used when an event names no window SDL knows (tests, or a window already
  // gone): points and pixels are then the same.
  void setWindowSize(int width, int height);

  int padCount() const { return int(pads_.size()); }

  // Stick travel treated as centred, so a resting stick reads exactly 0.
  static constexpr float kStickDeadZone = 0.15f;

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    InputSourceId source = 0;
    float stick[2] = {0, 0};  // LeftRight, UpDown after the dead zone
    bool dpadLeft = false, dpadRight = false, dpadUp = false, dpadDown = false;
  };

  void addPad(int deviceIndex);
  void removePad(SDL_JoystickID instance);
  void padAxis(const SDL_ControllerAxisEvent& event);
  void padButton(const SDL_ControllerButtonEvent& event, bool down);
  void updatePadAxes(Pad& pad);
  void mouseButton(const SDL_MouseButtonEvent& event, bool down);
  void finger(const SDL_TouchFingerEvent& event);
  // From window points (origin top-left, y down), or from 0..1 across the window.
  PointerPlace placeFromPoints(Uint32 windowId, float x, float y) const;
  PointerPlace placeFromNormalised(Uint32 windowId, float x, float y) const;
  struct WindowSize {
    int points[2];
    int pixels[2];
  };
  WindowSize windowSize(Uint32 windowId) const;

  InputState& state_;
  std::map<SDL_JoystickID, Pad> pads_;
  std::map<SDL_FingerID, int> fingers_;  // finger -> pointer id
  int windowWidth_ = 1280;
  int windowHeight_ = 720;
};

// The game's key for an SDL key, or KeyCode::None for keys the game does not read.
KeyCode keyFromSdl(SDL_Keycode key);

}  // namespace rs
