// Keys and game controller for a screen's buttons: while the screen is shown, the arrows, the
// d-pad or the left stick move the choice along `buttons`, and Return or the bottom face button
// press the chosen one. The chosen button is drawn as hovered and shows its "Focus" child, if
// it has one. A screen that has just opened takes no press for a moment, so a jump or a punch
// held through the end of a fight does not press the first button.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class MenuKeyNavigation : public Component {
 public:
  std::vector<ObjectRef> buttons;  // in the order the keys walk them
  int focusIndex = 0;
  float armSeconds = 0.4f;  // real time after the screen opens before a press counts

  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

  void Focus(int index);

 private:
  int stickStep();  // -1, 0 or 1 on the frame the stick or d-pad is pushed
  int lastStickStep_ = 0;
  double openedAt_ = 0;  // real time
};

}  // namespace rs
