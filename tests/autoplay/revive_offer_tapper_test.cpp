// The bot's tap on the revive offer, on the practice ring's own screens.
#include <gtest/gtest.h>

#include "autoplay/revive_offer_tapper.h"
#include "match/ui_manager.h"
#include "platform/core/object.h"
#include "platform/ui/ui_types.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class ReviveOfferTapperTest : public BotWorldTest {
 protected:
  ReviveOfferTapperTest() {
    installUi(world);
    world.spawn("UI", {}, {});
    frames(2);
    screens = world.findComponent<UIManager>();
  }

  // Frames of the stopped clock with the tapper watching, as the bot watches.
  void frozenFrames(int count) {
    for (int i = 0; i < count; ++i) {
      frames(1);
      if (world.timeScale() == 0) tapper.update(world);
    }
  }
  Object* offer() const { return screens->UIMenus[2].UI_Object.get(); }

  UIManager* screens = nullptr;
  ReviveOfferTapper tapper;
};

TEST_F(ReviveOfferTapperTest, TapsTheOffersButtonAfterAMomentOfReading) {
  ASSERT_NE(screens, nullptr);
  ASSERT_NE(offer(), nullptr);
  offer()->setActive(true);  // as the health system opens it
  world.setTimeScale(0);
  frozenFrames(static_cast<int>(ReviveOfferTapper::kReadingSeconds * 60) - 5);
  EXPECT_EQ(world.timeScale(), 0) << "tapped before it could have read the offer";
  frozenFrames(10);
  // The practice ring's offer button resumes the fight and hides the offer.
  EXPECT_EQ(world.timeScale(), 1);
  EXPECT_FALSE(offer()->activeSelf());
}

TEST_F(ReviveOfferTapperTest, TapsNothingWhileAnotherScreenStopsTheClock) {
  world.setTimeScale(0);  // a pause, say: the offer is not up
  frozenFrames(120);
  EXPECT_EQ(world.timeScale(), 0);
}

}  // namespace
}  // namespace rs::test
