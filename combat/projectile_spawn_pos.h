// Marks where, under a fighter's weapon bone, released projectiles appear.
#pragma once

#include "platform/core/component.h"

namespace rs {

class ProjectileSpawnPos : public Component {};

}  // namespace rs
