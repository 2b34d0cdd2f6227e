#include "app/game_types.h"

namespace rs::app {

void registerGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
}

}  // namespace rs::app
