/*
 * Translates SDL events into calls on an InputState. handleEvent sorts them: keys and pad buttons
 * become KeyCodes, the left stick and D-pad become two axes per pad, and mouse and fingers become
 * numbered pointers with a place in the landscape band. pads_ and fingers_ link SDL's ids to the
 * source and pointer numbers the state knows, so an event for an id not in them is ignored. Losing
 * focus clears the fingers but keeps the pads open.
 */
#include "platform/backend/sdl/sdl_input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/letterbox.h"

namespace rs {
namespace {

// Other buttons give None.
KeyCode faceButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::JoystickButton0;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::JoystickButton1;
    case SDL_CONTROLLER_BUTTON_X:
      return KeyCode::JoystickButton2;
    case SDL_CONTROLLER_BUTTON_Y:
      return KeyCode::JoystickButton3;
    default:
      return KeyCode::None;
  }
}

// With a dead zone of 0.2, a raw value at 0.6 of full travel gives (0.6 - 0.2) / 0.8 = 0.5, and
// full travel still gives 1. The clamp is for -32768, which would come out just below -1.
float stickValue(Sint16 raw, float deadZone) {
  float value = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
  float magnitude = std::abs(value);
  if (magnitude <= deadZone) return 0;
  // Rescaled so that leaving the dead zone starts from 0 rather than jumping.
  return std::copysign((magnitude - deadZone) / (1 - deadZone), value);
}

}  // namespace

KeyCode keyFromSdl(SDL_Keycode key) {
  // The ranges rely on both SDL's codes and KeyCode running in unbroken order: SDLK_c is A plus 2.
  if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Digit0) + (key - SDLK_0));
  // SDL puts keypad 0 after keypad 9, so it cannot join this range and has its own case below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    return KeyCode(int(KeyCode::Digit1) + (key - SDLK_KP_1));
  switch (key) {
    case SDLK_KP_0:
      return KeyCode::Digit0;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // the phone's back key
    default:
      return KeyCode::None;
  }
}

SdlInput::SdlInput(InputState& state) : state_(state) {}

SdlInput::~SdlInput() {
  for (auto& [instance, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

// Stops SDL from also sending touches as mouse events, which would press two pointers for one
// finger. The mouse handlers skip such events as well.
void SdlInput::applyHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

bool SdlInput::startControllers() {
  // Repeated calls are harmless: a subsystem that is already running counts as success.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
  logError(std::string("input: game controllers are unavailable: ") + SDL_GetError());
  return false;
}

void SdlInput::setWindowSize(int width, int height) {
  // An empty size is ignored, so windowSize keeps the last usable one to fall back on.
  if (width > 0 && height > 0) {
    windowWidth_ = width;
    windowHeight_ = height;
  }
}

void SdlInput::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key repeats its down event; only the first press and the release are passed on.
      if (event.key.repeat) return;
      state_.setKey(keyFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      return;

    case SDL_CONTROLLERDEVICEADDED:
      // For an added pad, which is a device index; in the removal, axis and button events it is
      // the instance id that keys pads_.
      addPad(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      removePad(event.cdevice.which);
      return;
    case SDL_CONTROLLERAXISMOTION:
      padAxis(event.caxis);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
      padButton(event.cbutton, true);
      return;
    case SDL_CONTROLLERBUTTONUP:
      padButton(event.cbutton, false);
      return;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      state_.pointerMove(
          kMousePointer,
          placeFromPoints(event.motion.windowID, float(event.motion.x), float(event.motion.y)));
      return;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(event.tfinger);
      return;

    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_LEAVE:
          state_.pointerLeave(kMousePointer);
          return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          setWindowSize(event.window.data1, event.window.data2);
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          // Keys let go while the game cannot see them would otherwise stay held.
          state_.focusLost();
          // Later motion or release of these fingers finds no entry and is ignored; a finger
          // counts again from its next touch.
          fingers_.clear();
          return;
        default:
          return;
      }
    case SDL_APP_WILLENTERBACKGROUND:
      state_.focusLost();
      fingers_.clear();
      return;
    default:
      return;
  }
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& event, bool down) {
  // Only the left button acts as a pointer.
  if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
  PointerPlace place = placeFromPoints(event.windowID, float(event.x), float(event.y));
  if (down)
    state_.pointerDown(kMousePointer, place);
  else
    state_.pointerUp(kMousePointer, place);
}

void SdlInput::addPad(int deviceIndex) {
  SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (instance < 0 || pads_.count(instance)) return;  // SDL announces pads once more at start
  InputSourceId source = kFirstPadSource;
  // Finds the lowest source number no open pad is using. With the first and third taken, a new pad
  // gets the second. If all are in use, source stops at kAutoplaySource, which is not for pads.
  for (bool taken = true; taken && source < kAutoplaySource;) {
    taken = std::any_of(pads_.begin(), pads_.end(),
                        [&](const auto& entry) { return entry.second.source == source; });
    if (taken) ++source;
  }
  if (source >= kAutoplaySource) {
    log("input: too many game controllers; ignoring one more");
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    logError(std::string("input: cannot open game controller: ") + SDL_GetError());
    return;
  }
  pads_[instance] = Pad{controller, source};
  log(std::string("input: game controller connected: ") + SDL_GameControllerName(controller));
}

void SdlInput::removePad(SDL_JoystickID instance) {
  auto found = pads_.find(instance);
  if (found == pads_.end()) return;
  // Released before the entry goes, as the source number is kept only there; otherwise buttons
  // held at the moment of unplugging would stay down.
  state_.releaseSource(found->second.source);
  SDL_GameControllerClose(found->second.controller);
  pads_.erase(found);
  log("input: game controller disconnected");
}

void SdlInput::padAxis(const SDL_ControllerAxisEvent& event) {
  auto found = pads_.find(event.which);
  if (found == pads_.end()) return;
  Pad& pad = found->second;
  if (event.axis == SDL_CONTROLLER_AXIS_LEFTX)
    pad.stick[0] = stickValue(event.value, kStickDeadZone);
  else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY)
    pad.stick[1] = -stickValue(event.value, kStickDeadZone);  // SDL's y grows downwards
  else
    return;
  updatePadAxes(pad);
}

void SdlInput::padButton(const SDL_ControllerButtonEvent& event, bool down) {
  auto found = pads_.find(event.which);
  if (found == pads_.end()) return;
  Pad& pad = found->second;
  switch (event.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      pad.dpadLeft = down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      pad.dpadRight = down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      pad.dpadDown = down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      pad.dpadUp = down;
      break;
    default:
      // Buttons carry the pad's source, so the state can tell apart the same button on two pads.
      state_.setKey(faceButton(event.button), down, pad.source);
      return;
  }
  updatePadAxes(pad);
}

// Merges D-pad and stick, so it runs after a change to either. A pressed D-pad direction wins over
// the stick on that axis; opposite directions cancel to 0 and let the stick through. With right
// held and the stick at -0.5, x is 1, and it returns to -0.5 on release.
void SdlInput::updatePadAxes(Pad& pad) {
  float dpad[2] = {float(pad.dpadRight) - float(pad.dpadLeft),
                   float(pad.dpadUp) - float(pad.dpadDown)};
  for (int i = 0; i < 2; ++i)
    state_.setAxis(JoypadAxis(i), dpad[i] != 0 ? dpad[i] : pad.stick[i], pad.source);
}

SdlInput::WindowSize SdlInput::windowSize(Uint32 windowId) const {
  // Points are the units of mouse events, pixels those of the drawable; on a high-density screen
  // they differ. Both start from the remembered size, for events without a known window.
  WindowSize size{{windowWidth_, windowHeight_}, {windowWidth_, windowHeight_}};
  if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
    SDL_GetWindowSize(window, &size.points[0], &size.points[1]);
    SDL_GL_GetDrawableSize(window, &size.pixels[0], &size.pixels[1]);
  }
  for (int i = 0; i < 2; ++i) {
    // Callers divide by the point size, so it must not be zero.
    if (size.points[i] <= 0) size.points[i] = 1;
    if (size.pixels[i] <= 0) size.pixels[i] = size.points[i];
  }
  return size;
}

PointerPlace SdlInput::placeFromNormalised(Uint32 windowId, float x, float y) const {
  // The game sees positions across its landscape band: on an upright window's bars they fall
  // outside it and hit nothing.
  WindowSize size = windowSize(windowId);
  const SurfaceSize window{size.pixels[0], size.pixels[1]};
  const Vec2 inBand = windowToBand({x, y}, window);
  const SurfaceSize band = landscapeBand(window).size();
  // The first value is in band pixels with y counted from the bottom, the second is the band
  // fraction as it came. In a band of 1280 by 720, the fraction (0.25, 0.25) gives (320, 540).
  return {{inBand.x * float(band.width), (1 - inBand.y) * float(band.height)}, inBand};
}

PointerPlace SdlInput::placeFromPoints(Uint32 windowId, float x, float y) const {
  WindowSize size = windowSize(windowId);
  // Dividing by points removes the screen's density: x = 400 in a window 1600 points wide is 0.25,
  // whatever its pixel width.
  return placeFromNormalised(windowId, x / float(size.points[0]), y / float(size.points[1]));
}

void SdlInput::finger(const SDL_TouchFingerEvent& event) {
  if (event.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse is already pointer 0
  // SDL already gives finger positions as fractions of the window, so they skip the division by
  // points.
  PointerPlace place = placeFromNormalised(event.windowID, event.x, event.y);
  if (event.type == SDL_FINGERDOWN) {
    // Takes the lowest free number from 1 up. With pointers 1 and 2 down, lifting the first frees
    // 1 for the next finger, while the second keeps 2.
    int pointer = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& entry) { return entry.second == pointer; }))
      ++pointer;
    fingers_[event.fingerId] = pointer;
    state_.pointerDown(pointer, place);
    return;
  }
  auto found = fingers_.find(event.fingerId);
  if (found == fingers_.end()) return;
  if (event.type == SDL_FINGERMOTION) {
    state_.pointerMove(found->second, place);
  } else {
    // The pointer number is read from the entry, so the release comes before the erase.
    state_.pointerUp(found->second, place);
    fingers_.erase(found);
  }
}

}  // namespace rs
