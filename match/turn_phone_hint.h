// A window taller than wide (a phone held upright): the match is laid out for landscape, so a
// hint asks the player to turn the phone.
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
