// Blink and vanish: after a pause the objects in GFX blink faster and faster, then go out (a
// beaten fighter's body, a broken prop); the object can remove itself at the end.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace rs {

class FlickerEffect : public Component {
 public:
  float pauzeBeforeStart = 1.3f;  // seconds of game time
  float flickerSpeedStart = 15;   // radians of sine phase per second of game time
  float flickerSpeedEnd = 35;
  float Duration = 2.0f;
  bool DestroyOnFinish = false;
  std::vector<ObjectRef> GFX;

  void onStart() override;

 private:
  Routine flicker();
  void showAll(bool shown);
};

}  // namespace rs
