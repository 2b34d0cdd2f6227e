// Where the game's own assets are: $RINGSIDE_ASSETS, ./assets, or beside the executable.
#pragma once

#include <string>

namespace rs::app {
std::string findAssetRoot();
}
