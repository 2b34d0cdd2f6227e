// Root motion: what the model's clips moved it by is handed to the root at the end of the
// frame, so the model stays centred on the root.
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class RootMotionTest : public FighterTest {
 protected:
  RootMotionTest() {
    hero = makeFighter();
    frames(3);
  }
  Fighter hero;
};

TEST_F(RootMotionTest, TheModelsOffsetMovesTheRootAgainstTheFacing) {
  struct Case {
    DIRECTION facing;
    float rootMovesX;
  };
  for (Case c : {Case{DIRECTION::Left, -0.4f}, Case{DIRECTION::Right, 0.4f}}) {
    hero.machine->applyRootMotion = true;
    face(hero, c.facing);
    const float before = hero.position().x;
    hero.model->transform().setLocalPosition({0.4f, 0, 0});
    frames(1);
    EXPECT_EQ(hero.model->transform().localPosition(), Vec3::zero()) << enumName(c.facing);
    EXPECT_NEAR(hero.position().x - before, c.rootMovesX, 1e-3f) << enumName(c.facing);
  }
}

TEST_F(RootMotionTest, WithoutRootMotionTheModelKeepsItsPlace) {
  hero.machine->applyRootMotion = false;
  const float before = hero.position().x;
  hero.model->transform().setLocalPosition({0.4f, 0, 0});
  frames(1);
  EXPECT_EQ(hero.model->transform().localPosition(), (Vec3{0.4f, 0, 0}));
  EXPECT_NEAR(hero.position().x, before, 1e-4f);
}

}  // namespace
}  // namespace rs::test
