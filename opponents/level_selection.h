// Which opponent the first wave of a level uses when that level is chosen.
#pragma once

#include "platform/core/handle.h"

namespace rs {

struct LevelSelection {
  ObjectRef enemy;
};

}  // namespace rs
