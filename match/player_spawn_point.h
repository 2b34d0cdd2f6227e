// A single fighter's start point: when created (outside Royal Rumble) it puts the hero of
// GlobalPlayerData, or else its own default, at its position.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace rs {

class PlayerSpawnPoint : public Component {
 public:
  std::string defaultPlayerTemplate;

  void onCreate() override;
};

}  // namespace rs
