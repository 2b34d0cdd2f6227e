// Keys and game controller for a screen's buttons: while the screen is shown, the arrows, the
// d-pad or the left stick move the choice along `buttons`, and Return, Space or the bottom face
// button press the chosen one. The chosen button is drawn as hovered and shows its "Focus"
// child, if it has one.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class MenuKeyNavigation : public Component {
 public:
  std::vector<ObjectRef> buttons;  // in the order the keys walk them
  int focusIndex = 0;

  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

  void Focus(int index);

 private:
  int stickStep();  // -1, 0 or 1 on the frame the stick or d-pad is pushed
  int lastStickStep_ = 0;
};

}  // namespace rs
