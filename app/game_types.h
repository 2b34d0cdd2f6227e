// Registers every component and record type of the engine and the game, once.
#pragma once

namespace rs::app {
void registerGameTypes();
}
