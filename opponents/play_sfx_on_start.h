// A sound when an object comes into being (an effect, a pickup): played at the object's place
// and parented to it.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace rs {

class PlaySFXOnStart : public Component {
 public:
  std::string sfx;

  void onStart() override;
};

}  // namespace rs
