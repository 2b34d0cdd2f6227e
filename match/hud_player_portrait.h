// The HUD portrait of the hero picked on the single-fighter select screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class Image;

class HUDPlayerPortrait : public Component {
 public:
  Ref<Image> playerPortrait;

  void onStart() override;
};

}  // namespace rs
