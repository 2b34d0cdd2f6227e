// One HUD bar: a slider of a fighter's hit-point fraction and its name. The player-side bar
// follows the "Player" fighter whose points changed last, the opponent-side bar the "Enemy".
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class Text;
class Slider;

class HealthBar : public Component {
 public:
  Ref<Text> nameField;
  Ref<Slider> HpSlider;  // its object is shown and hidden as a whole
  bool isPlayer = false;

  // A defeated opponent's bar stays up this long before it hides.
  static constexpr double kHideDelay = 2.0;

  void onEnable() override;
  void onDisable() override;
  void onStart() override;

  void UpdateHealth(float percentage, ObjectRef go);
  void HideOnDestroy();

 private:
  void showSlider(bool shown);
  void setName(const std::string& name);
};

}  // namespace rs
