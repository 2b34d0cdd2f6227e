// Reloading the practice ring: the opponents of the first load leave the registry with their
// scene, so the second load lines its opponents up exactly as the first did.
#include <vector>

#include "opponents/enemy_ai.h"
#include "opponents/enemy_manager.h"
#include "platform/core/launch_options.h"
#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

TEST_F(OpponentTest, AReloadedRingSpreadsItsOpponentsInDepthAsTheFirstTime) {
  launchOptions() = Json{{"opponents", 3}};
  auto loadAndSpread = [this] {
    std::string error;
    EXPECT_TRUE(world.loadSceneNow("Training", &error)) << error;
    seconds(0.2);  // the depth spread is worked out a decisecond after start-up
    std::vector<float> offsets;
    for (EnemyAI* e : world.findComponents<EnemyAI>()) offsets.push_back(e->ZSpread);
    return offsets;
  };
  const std::vector<float> first = loadAndSpread();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_LT(first.front(), 0) << "centred on the middle of the group";
  EXPECT_GT(first.back(), 0);
  const std::vector<float> again = loadAndSpread();
  EXPECT_EQ(EnemyManager::enemyList.size(), 3u) << "the first load's opponents left with it";
  EXPECT_EQ(again, first);
}

}  // namespace
}  // namespace rs::test
