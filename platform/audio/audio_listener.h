// The ears of the scene, on the main camera: positioned sounds are heard from its pose. With
// several, the last one enabled hears; with none, the listener stays where it last was.
#pragma once

#include "platform/core/component.h"

namespace rs {

class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace rs
