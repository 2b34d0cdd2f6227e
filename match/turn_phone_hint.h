// A window taller than wide (a phone held upright) shows the landscape picture in a band with
// bars above and below; a hint in the bars asks the player to turn the phone.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class TurnPhoneHint : public Component {
 public:
  ObjectRef hint;

  void onFrame() override;
};

}  // namespace rs
