// How a match component answers the fighters' hooks: it takes them over when it is enabled and
// steps down when it is disabled or destroyed, handing them to another enabled component of its
// kind, so the scene keeps an answer for as long as it has one.
#pragma once

#include "platform/core/world.h"

namespace rs {

// `C` has answerHooks() and withdrawHooks(); call this from its onDisable.
template <class C>
void withdrawAndHandOver(C& leaving) {
  leaving.withdrawHooks();
  for (C* other : leaving.world().template findComponents<C>())
    if (other != &leaving && other->enabled()) {
      other->answerHooks();
      return;
    }
}

}  // namespace rs
