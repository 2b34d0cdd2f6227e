// A stand-alone restart screen: its label pulses through a colour gradient, and a punch or
// kick, a press of the primary pointer or Return restarts the scene behind a fade.
#pragma once

#include "combat/combat_types.h"
#include "match/color_gradient.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace rs {

class Text;
class UIFader;

class GameOverScrn : public Component {
 public:
  Ref<Text> text;
  ColorGradient ColorTransition;
  float speed = 1;
  Ref<UIFader> fader;
  bool restartInProgress = false;

  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

  void OnCombatInput(INPUTACTION action);
  void Restart();

 private:
  Routine restart();
};

}  // namespace rs
