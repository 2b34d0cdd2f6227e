// One named screen of the match: its name and the root object shown and hidden as a whole.
#pragma once

#include <string>

#include "platform/core/handle.h"

namespace rs {

struct UI_Screen {
  std::string UI_Name;
  ObjectRef UI_Object;
};

}  // namespace rs
