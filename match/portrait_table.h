// Which HUD portrait shows a fighter: its object name is tested for the heroes' name fragments
// in roster order, and the first fragment it contains picks the picture. The order matters:
// "BatSpider" comes after "SpiderMan" and "BatMan" but contains neither, so it keeps its own.
#pragma once

#include <array>
#include <string_view>

namespace rs {

inline constexpr std::array<std::string_view, 13> kPortraitFragments{
    "Flash",  "SpiderMan", "Hulk",        "IronMan",   "SuperMan", "CaptainAmerica", "Thor",
    "BatMan", "Thanos",    "WonderWomen", "BatSpider", "BatWomen", "Cyborg"};

// The portrait index for a fighter's object name, or -1 when no fragment matches.
int portraitIndex(std::string_view fighterName);

}  // namespace rs
