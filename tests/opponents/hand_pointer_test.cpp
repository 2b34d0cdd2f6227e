// The blinking pointer between waves: its delay, its cycle and how deactivation ends it.
#include "opponents/hand_pointer.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class OpponentHandPointerTest : public OpponentTest {
 protected:
  OpponentHandPointerTest() {
    Object* o = world.createObject("Pointer");
    sprite = o->addComponent<Image>();
    pointer = o->addComponent<HandPointer>();
    pointer->sprite = sprite;
    pointer->alphaCurve.keys = {{0, 0}, {0.5f, 1}, {1, 0}};
  }
  bool shown() const { return sprite->enabled(); }
  Image* sprite;
  HandPointer* pointer;
};

TEST_F(OpponentHandPointerTest, HiddenUntilTheDelayAfterActivationHasPassed) {
  pointer->onCreate();  // as when it is created with its sprite already linked
  EXPECT_FALSE(shown());
  frames(10);
  pointer->ActivateHandPointer();
  EXPECT_FLOAT_EQ(pointer->startTime, static_cast<float>(world.time()) + 1.0f);
  seconds(0.98);
  EXPECT_FALSE(shown());
  seconds(0.06);
  frames(1);
  EXPECT_TRUE(shown());
}

TEST_F(OpponentHandPointerTest, RepeatsItsCycleAndAFinishedCycleEndsItAfterDeactivation) {
  pointer->delayBeforeStart = 0;
  pointer->ActivateHandPointer();
  frames(2);
  ASSERT_TRUE(shown());
  // Halfway through a cycle of 1 / 0.8 = 1.25 s the curve is at its peak.
  seconds(0.625 - 0.02);
  EXPECT_NEAR(sprite->color.a, 1.0f, 0.05f);
  seconds(1.25);
  EXPECT_TRUE(shown()) << "the next cycle is running";

  pointer->DeActivateHandPointer();
  seconds(0.4);
  EXPECT_TRUE(shown()) << "the running cycle finishes";
  seconds(1.0);
  EXPECT_FALSE(shown());
  seconds(2.0);
  EXPECT_FALSE(shown()) << "and no new one starts";
}

}  // namespace
}  // namespace rs::test
