// The practice ring's stand-in for the revive offer (screen entry 2, which the health system
// opens and freezes time for): its button puts time back to normal and hides the panel.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class TrainingResume : public Component {
 public:
  ObjectRef panel;  // hidden on resume; the component's own object when unset

  void Resume();
};

}  // namespace rs
