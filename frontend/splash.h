// The loading screen before the menu: four fight-themed messages, one after another, while the
// scene named by `levelName` loads in the background from the fourth on.
#pragma once

#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace rs {

class Text;

class Splash : public Component {
 public:
  struct Step {
    const char* message;
    double wait;  // seconds of game time the message stays
  };
  // The fourth message is shown as the load begins.
  static constexpr std::array<Step, 4> kSteps{{{"AUDIENCE SETTLING IN", 2},
                                               {"SUPER HEROES GETTING READY", 2},
                                               {"FLEXING MUSCLES", 2},
                                               {"FIGHT !", 1}}};

  std::string levelName;
  Ref<Text> timepassStrings;

  void onStart() override;

 private:
  Routine loadWithMessages(std::string target);
  void showMessage(const char* message);
};

}  // namespace rs
