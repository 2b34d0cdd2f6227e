// What the consent question asks of the ad wrapper, which sits beside the menus rather than
// below them: the run's one wrapper (made first when there is none) initialised with the
// answer. The executable answers it; unanswered, the answer is only stored.
#pragma once

#include "platform/core/hook.h"

namespace rs {

struct ConsentLinks {
  static inline Hook<void(bool consent)> initializeAds;
};

}  // namespace rs
