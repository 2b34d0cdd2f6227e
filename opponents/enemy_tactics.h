// How far an opponent is from its target, in the classes its decisions switch on, and the
// tactics the registry deals out: engage, hold one of three distances, or stand still.
#pragma once

#include <cstdint>

#include "platform/core/convert.h"

namespace rs {

enum class RANGE : int32_t { ATTACKRANGE = 0, CLOSERANGE = 1, MIDRANGE = 2, FARRANGE = 3 };

enum class ENEMYTACTIC : int32_t {
  ENGAGE = 0,
  KEEPCLOSEDISTANCE = 1,
  KEEPMEDIUMDISTANCE = 2,
  KEEPFARDISTANCE = 3,
  STANDSTILL = 4,
};

}  // namespace rs

RS_ENUM_NAMES(rs::RANGE, {"ATTACKRANGE", 0}, {"CLOSERANGE", 1}, {"MIDRANGE", 2}, {"FARRANGE", 3});
RS_ENUM_NAMES(rs::ENEMYTACTIC, {"ENGAGE", 0}, {"KEEPCLOSEDISTANCE", 1}, {"KEEPMEDIUMDISTANCE", 2},
              {"KEEPFARDISTANCE", 3}, {"STANDSTILL", 4});
