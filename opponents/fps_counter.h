// The optional frame-rate readout ("FPS:60"), on when the settings ask for it; otherwise it
// removes itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace rs {

class Text;

class FPSCounter : public Component {
 public:
  float frequency = 0.5f;  // seconds of game time between two readings
  int FramesPerSec = 0;
  Text* text = nullptr;  // the text on the same object

  void onStart() override;

 private:
  Routine measure();
};

}  // namespace rs
