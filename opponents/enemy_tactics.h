// How far an opponent is from its target, in the classes its decisions switch on, and the
// tactics the registry deals out: engage, hold one of three distances, or stand still.
#pragma once

#include <cstdint>

#include "platform/core/enum_names.h"

namespace rs {

RS_ENUM(RANGE, int32_t, ATTACKRANGE, CLOSERANGE, MIDRANGE, FARRANGE);

RS_ENUM(ENEMYTACTIC, int32_t, ENGAGE, KEEPCLOSEDISTANCE, KEEPMEDIUMDISTANCE, KEEPFARDISTANCE,
        STANDSTILL);

}  // namespace rs
