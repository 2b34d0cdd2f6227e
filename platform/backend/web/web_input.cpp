#include "platform/backend/web/web_input.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/letterbox.h"

namespace rs {
namespace {

constexpr float kStickDeadZone = 0.15f;  // stick travel read as centred, as on the desktop
constexpr int kMaxPads = kAutoplaySource - kFirstPadSource;

std::string& canvasSelector() {
  static std::string selector = "#canvas";
  return selector;
}

InputState* currentInput() {
  World* world = World::current();
  return world ? &InputSystem::of(*world).state() : nullptr;
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void*) {
  std::optional<KeyCode> key = keyFromBrowserCode(event->code);
  if (!key) return EM_FALSE;  // the browser keeps the keys the game does not read
  if (InputState* input = currentInput(); input && !event->repeat)
    input->setKey(*key, eventType == EMSCRIPTEN_EVENT_KEYDOWN);
  return EM_TRUE;  // no page scroll on arrows and Space
}

// Browser pointer ids are large and change per touch; the game's are the mouse's 0 and, for
// each finger down, the lowest free id from 1 on.
std::map<int, int>& fingerPointers() {
  static std::map<int, int> fingers;
  return fingers;
}

int pointerFor(bool mouse, int browserId, bool down) {
  if (mouse) return kMousePointer;
  auto& fingers = fingerPointers();
  if (auto found = fingers.find(browserId); found != fingers.end()) return found->second;
  if (!down) return -1;
  int pointer = 1;
  while (std::any_of(fingers.begin(), fingers.end(),
                     [&](const auto& entry) { return entry.second == pointer; }))
    ++pointer;
  fingers[browserId] = pointer;
  return pointer;
}

// Every key and finger lets go: the page will not hear their release.
EM_BOOL onFocusLost(int, const EmscriptenFocusEvent*, void*) {
  if (InputState* input = currentInput()) input->releaseDevices();
  fingerPointers().clear();
  return EM_FALSE;
}

// The canvas's pointers, with places as 0..1 across the canvas (origin top-left, y down).
// clang-format off
EM_JS(void, listenToCanvasPointers, (const char* selector), {
  var canvas = document.querySelector(UTF8ToString(selector));
  var phases = {pointerdown : 0, pointermove : 1, pointerup : 2, pointercancel : 2, pointerleave : 3};
  var send = function(event) {
    var rect = canvas.getBoundingClientRect();
    var x = (event.clientX - rect.left) / Math.max(1, rect.width);
    var y = (event.clientY - rect.top) / Math.max(1, rect.height);
    var phase = phases[event.type];
    if (phase === 3 && event.pointerType !== 'mouse') return;
    if (phase === 0) canvas.setPointerCapture(event.pointerId);
    _rs_web_pointer(event.pointerType === 'mouse' ? 1 : 0, event.pointerId, phase, x, y);
    event.preventDefault();
  };
  for (var type in phases) canvas.addEventListener(type, send, {passive : false});
  canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
});
// clang-format on

// Polls the Gamepad API at each frame's start: the standard layout's face buttons, d-pad and
// left stick, read like the desktop's game controllers.
class WebPadSystem final : public EngineSystem {
 public:
  explicit WebPadSystem(World& world) : world_(world) {}
  void onPlatformEvents() override {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    InputState& input = InputSystem::of(world_).state();
    const int count = std::min(emscripten_get_num_gamepads(), kMaxPads);
    for (int index = 0; index < count; ++index) {
      EmscriptenGamepadEvent pad;
      const bool connected =
          emscripten_get_gamepad_status(index, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected;
      const InputSourceId source = kFirstPadSource + index;
      if (!connected) {
        if (connected_[index]) input.releaseSource(source);
        connected_[index] = false;
        continue;
      }
      connected_[index] = true;
      read(input, pad, source);
    }
  }

 private:
  static bool button(const EmscriptenGamepadEvent& pad, int index) {
    return index < pad.numButtons && pad.digitalButton[index];
  }
  static float stick(const EmscriptenGamepadEvent& pad, int index) {
    if (index >= pad.numAxes) return 0;
    const float value = std::clamp(float(pad.axis[index]), -1.0f, 1.0f);
    return std::abs(value) < kStickDeadZone ? 0.0f : value;
  }
  static void read(InputState& input, const EmscriptenGamepadEvent& pad, InputSourceId source) {
    // Standard layout: 0 bottom, 1 right, 2 left, 3 top; 12..15 the d-pad up, down, left, right.
    static constexpr KeyCode kFaces[] = {KeyCode::JoystickButton0, KeyCode::JoystickButton1,
                                         KeyCode::JoystickButton2, KeyCode::JoystickButton3};
    for (int face = 0; face < 4; ++face) input.setKey(kFaces[face], button(pad, face), source);
    const float dpadX = float(button(pad, 15)) - float(button(pad, 14));
    const float dpadY = float(button(pad, 12)) - float(button(pad, 13));
    // The browser's stick is y down; the game's up is positive. The d-pad wins while pressed.
    input.setAxis(JoypadAxis::LeftRight, dpadX != 0 ? dpadX : stick(pad, 0), source);
    input.setAxis(JoypadAxis::UpDown, dpadY != 0 ? dpadY : -stick(pad, 1), source);
  }

  World& world_;
  bool connected_[kMaxPads] = {};
};

}  // namespace

void connectWebInput(World& world, const char* selector) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onFocusLost);
  canvasSelector() = selector;
  listenToCanvasPointers(selector);
  world.addSystem(std::make_unique<WebPadSystem>(world));
}

}  // namespace rs

// Called by the canvas's pointer listener. `phase`: 0 down, 1 move, 2 up, 3 the mouse left.
extern "C" EMSCRIPTEN_KEEPALIVE void rs_web_pointer(int mouse, int browserId, int phase, float x,
                                                    float y) {
  using namespace rs;
  InputState* input = currentInput();
  World* world = World::current();
  if (!input || !world) return;
  const int pointer = pointerFor(mouse != 0, browserId, phase == 0);
  if (pointer < 0) return;  // a finger that moved or lifted without a press the game saw
  int width = 1, height = 1;
  emscripten_get_canvas_element_size(canvasSelector().c_str(), &width, &height);
  // Positions across the game's landscape band, as on the desktop: on an upright canvas's bars
  // they fall outside it and hit nothing.
  const SurfaceSize canvas{width, height};
  const Vec2 inBand = windowToBand({x, y}, canvas);
  const SurfaceSize band = landscapeBand(canvas).size();
  const PointerPlace place{{inBand.x * float(band.width), (1 - inBand.y) * float(band.height)},
                           inBand};
  switch (phase) {
    case 0:
      input->pointerDown(pointer, place);
      break;
    case 1:
      input->pointerMove(pointer, place);
      break;
    case 2:
      input->pointerUp(pointer, place);
      if (pointer != kMousePointer) fingerPointers().erase(browserId);
      break;
    default:
      input->pointerLeave(pointer);
      break;
  }
}
