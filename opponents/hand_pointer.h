// The blinking pointer that urges the player on to the next area between waves. While active
// it repeats a cycle of 1/speed seconds, its alpha following the curve, with the sound at the
// start of each cycle; deactivating lets the running cycle finish and starts no new one.
#pragma once

#include <string>

#include "combat/float_curve.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class Image;

class HandPointer : public Component {
 public:
  Ref<Image> sprite;
  float speed = 0.8f;             // cycles per second
  float delayBeforeStart = 1.0f;  // seconds from activation to the first blink
  std::string sfx;
  FloatCurve alphaCurve;  // alpha over one cycle, 0 to 1
  bool HandActive = false;
  float t = 0;          // what is left of the running cycle, 1 to 0
  float startTime = 0;  // game time before which nothing shows

  void onCreate() override;
  void onFrame() override;

  void ActivateHandPointer();
  void DeActivateHandPointer() { HandActive = false; }

 private:
  void show(bool shown);
};

}  // namespace rs
