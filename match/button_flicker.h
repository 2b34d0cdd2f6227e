// A button label that blinks for a moment when its button is pressed (the restart screen).
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace rs {

class Text;

class ButtonFlicker : public Component {
 public:
  Ref<Text> buttonText;
  float flickerSpeed = 40;    // radians of sine phase per second of game time
  float flickerDuration = 1;  // seconds of game time

  void StartButtonFlicker();
  void onDisable() override;

 private:
  Routine flicker();
  void show(bool shown);
};

}  // namespace rs
