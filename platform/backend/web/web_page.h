// The page around the game: outside addresses open in a new tab, the game pauses while its tab
// is hidden, sound starts with the first touch or key (browsers keep audio silent until then),
// and the page's address query chooses how the game starts.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rs {

class World;

// The opener for the world's outside addresses (already checked by the platform hooks).
void connectWebPage(World& world);

// The page address's query as name/value pairs, decoded, in order ("?scene=Training&seed=3").
std::vector<std::pair<std::string, std::string>> pageQuery();

// Tells the page the first frame is drawn: the loading notice goes, and the time is kept for
// the load measurement (Module.firstFrameMs).
void markFirstFrameDrawn();

}  // namespace rs
