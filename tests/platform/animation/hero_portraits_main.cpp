// Writes the HUD portraits: assets/ui/portraits/<Hero>.png, the head and shoulders of each
// hero's own model in its fight stance, rendered by the game's own renderer offscreen.
//   animation_hero_portraits [output folder, default assets/ui/portraits]
// Run from the repository root (or with RINGSIDE_ASSETS pointing at assets/).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "tests/platform/animation/roster_stage.h"

using namespace rs;
using namespace rs::test;

namespace {

constexpr SurfaceSize kPortrait{256, 256};

// The athletic build's shoulders and head, in metres above the floor; other builds scale it.
constexpr float kChestHeight = 1.26f;
constexpr float kCrownHeight = 2.04f;
// How much higher a head sits for each unit a build is broader than the athletic one.
constexpr float kHeadRise = 0.10f;

bool portrait(RosterStage& stage, const std::string& hero, const std::string& path) {
  // Broad builds carry their heads higher than their hips alone tell.
  const Vec2 size = stage.buildScale(hero);
  const float scale = size.y + kHeadRise * (size.x - 1);
  const float bottom = kChestHeight * scale, top = kCrownHeight * scale;
  stage.frame((top - bottom) / 2, bottom, top);
  // A quarter turn towards the fight, so the face and the costume both read.
  stage.addHero(hero, {0, 0, 0}, 20, "CarouselIdle", 0.6f);
  std::string error;
  const bool ok = stage.capture(path, &error);
  if (!ok) std::fprintf(stderr, "hero portraits: %s\n", error.c_str());
  stage.clear();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "assets/ui/portraits";
  std::filesystem::create_directories(out);
  const auto scratch = std::filesystem::temp_directory_path() / "ringside-hero-portraits";
  std::filesystem::create_directories(scratch / "data");
  setLogToStderr(true);
  RosterStage stage(kPortrait, scratch, {.labels = false, .floor = false});
  if (!stage.ready()) {
    std::fprintf(stderr, "hero portraits: %s\n", stage.error().c_str());
    return 1;
  }
  bool ok = true;
  for (const std::string& hero : rosterHeroes())
    ok = portrait(stage, hero, out + "/" + hero + ".png") && ok;
  std::filesystem::remove_all(scratch);
  return ok ? 0 : 1;
}
