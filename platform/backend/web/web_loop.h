// The browser owns the loop: the game runs one frame per animation frame the page gives it and
// returns to the browser in between. Until the stored keys are read back nothing runs.
#pragma once

#include <functional>
#include <memory>

namespace rs {

class World;

// Makes the world once the store is in; null when the game cannot start (it said why).
using WebWorldMaker = std::function<std::unique_ptr<World>()>;

// Reads the store, makes the world, then runs it frame by frame. Returns at once to the
// browser; the game goes on in the page's animation frames.
void runInBrowser(WebWorldMaker makeWorld);

}  // namespace rs
