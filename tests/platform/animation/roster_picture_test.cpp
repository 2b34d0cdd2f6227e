// The roster as a player sees it: every hero, drawn by the game's renderer, stands upright in
// the picture and differs from every other hero at a glance (colours and silhouette).
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "tests/platform/animation/roster_stage.h"

namespace rs::test {
namespace {

constexpr SurfaceSize kSize{96, 160};
constexpr int kCellsX = 8, kCellsY = 16;

// What a hero looks like in a small picture: where it stands out from the sky, and the mean
// colour of each cell of a coarse grid, so both its silhouette and where its colours sit count.
struct Look {
  std::vector<float> coverage;  // per cell, 0..1
  std::vector<Vec3> colour;     // per cell, 0..1 per channel
  int top = kSize.height, bottom = -1;
};

Look lookOf(const PixelImage& image, Rgba8 backdrop) {
  Look look;
  look.coverage.assign(kCellsX * kCellsY, 0);
  look.colour.assign(kCellsX * kCellsY, Vec3{});
  const int cw = image.width / kCellsX, ch = image.height / kCellsY;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      Rgba8 p = image.at(x, y);
      const int cell = std::min(y / ch, kCellsY - 1) * kCellsX + std::min(x / cw, kCellsX - 1);
      look.colour[cell] += Vec3{float(p.r), float(p.g), float(p.b)} / (255.0f * cw * ch);
      int d = std::abs(p.r - backdrop.r) + std::abs(p.g - backdrop.g) + std::abs(p.b - backdrop.b);
      if (d < 40) continue;
      look.coverage[cell] += 1.0f / (cw * ch);
      look.top = std::min(look.top, y), look.bottom = std::max(look.bottom, y);
    }
  return look;
}

// The mean colour difference over the cells either hero covers (0..1 per channel, summed).
float difference(const Look& a, const Look& b) {
  float sum = 0;
  int cells = 0;
  for (size_t i = 0; i < a.colour.size(); ++i) {
    if (a.coverage[i] < 0.25f && b.coverage[i] < 0.25f) continue;
    Vec3 d = a.colour[i] - b.colour[i];
    sum += std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z);
    ++cells;
  }
  return cells ? sum / cells : 0;
}

TEST(RosterPicture, EveryHeroStandsInThePictureAndIsToldApartFromTheOthers) {
  const auto scratch = std::filesystem::temp_directory_path() /
                       ("ringside-roster-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch / "data");
  std::vector<Look> looks;
  for (const std::string& hero : rosterHeroes()) {
    SCOPED_TRACE(hero);
    RosterStage stage(kSize, scratch, {.labels = false, .floor = false});
    ASSERT_TRUE(stage.ready()) << stage.error();
    stage.frame(0.75f, -0.05f, 2.4f);
    ASSERT_NE(stage.addHero(hero, {}, 0, "Idle", 0.3f), nullptr) << stage.error();
    PixelImage image = stage.picture();
    ASSERT_FALSE(image.empty());
    if (const char* keep = std::getenv("RINGSIDE_KEEP_PICTURES")) {
      std::string error;
      writePng(std::string(keep) + "/look-" + hero + ".png", image, &error);
    }
    // The sky's colour straight above the hero's head is the backdrop.
    Look look = lookOf(image, image.at(kSize.width / 2, 0));
    // Standing: from the upper half of the frame down to the feet, not lying or a sliver.
    EXPECT_LT(look.top, kSize.height / 2);
    EXPECT_GT(look.bottom - look.top, kSize.height / 2);
    EXPECT_GT(look.bottom, kSize.height * 9 / 10);
    looks.push_back(std::move(look));
  }
  const auto& heroes = rosterHeroes();
  float closest = 1e9f;
  std::string pair;
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b) {
      float d = difference(looks[a], looks[b]);
      // The roster's closest pair differs by about 0.14; with their colours lost (every hero in
      // one grey) the closest pairs fall to 0.01-0.02.
      EXPECT_GT(d, 0.1f) << heroes[a] << " and " << heroes[b] << " look alike";
      if (d < closest) closest = d, pair = heroes[a] + " / " + heroes[b];
    }
  RecordProperty("closest_pair", pair);
  std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace rs::test
