// Writes the roster pictures: docs/roster.png (the thirteen heroes side by side) and
// docs/roster-<Hero>.png (one hero in the key poses of the clip library), rendered by the
// game's own renderer offscreen.
//   animation_roster_pictures [output folder, default docs]
// Run from the repository root (or with RINGSIDE_ASSETS pointing at assets/).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/animation/animation_system.h"
#include "platform/core/log.h"
#include "tests/platform/animation/roster_stage.h"

using namespace rs;
using namespace rs::test;

namespace {

constexpr SurfaceSize kPicture{2600, 560};

// One stage for every picture: the game's fonts keep their glyphs in the first GL context.
void lineup(RosterStage& stage) {
  const auto& heroes = rosterHeroes();
  const float spacing = 1.35f;
  auto spots = RosterStage::row(static_cast<int>(heroes.size()), spacing);
  stage.frame(heroes.size() * spacing / 2, -0.45f, 2.45f);
  for (size_t i = 0; i < heroes.size(); ++i) {
    stage.addHero(heroes[i], spots[i], 18, "CarouselIdle", 0.6f);
    stage.label(heroes[i], spots[i] - Vec3{0, 0.05f, 0});
  }
}

void poses(RosterStage& stage, const std::string& hero) {
  const auto& list = keyPoses();
  const Vec2 size = stage.buildScale(hero);
  const float spacing = 1.45f * std::pow(size.x, 0.8f);
  auto spots = RosterStage::row(static_cast<int>(list.size()), spacing);
  stage.frame(list.size() * spacing / 2, -0.45f * size.y, 2.45f * size.y);
  for (size_t i = 0; i < list.size(); ++i) {
    // Side-on enough that punches and kicks read, front-on enough to see the costume.
    stage.addHero(hero, spots[i], 40, list[i].clip, list[i].time);
    stage.label(list[i].label, spots[i] - Vec3{0, 0.05f, 0});
  }
}

bool write(RosterStage& stage, const std::string& path) {
  std::string error;
  bool ok = stage.capture(path, &error);
  if (!ok) std::fprintf(stderr, "roster pictures: %s\n", error.c_str());
  stage.clear();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "docs";
  std::filesystem::create_directories(out);
  const auto scratch = std::filesystem::temp_directory_path() / "ringside-roster-pictures";
  std::filesystem::create_directories(scratch / "data");
  setLogToStderr(true);
  RosterStage stage(kPicture, scratch, {});
  if (!stage.ready()) {
    std::fprintf(stderr, "roster pictures: %s\n", stage.error().c_str());
    return 1;
  }
  lineup(stage);
  bool ok = write(stage, out + "/roster.png");
  for (const std::string& hero : rosterHeroes()) {
    poses(stage, hero);
    ok = write(stage, out + "/roster-" + hero + ".png") && ok;
  }
  std::filesystem::remove_all(scratch);
  return ok ? 0 : 1;
}
