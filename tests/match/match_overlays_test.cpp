// What the match shows over the fight: the banners and the hint for an upright phone.
#include <gtest/gtest.h>

#include "match/match_banners.h"
#include "match/turn_phone_hint.h"
#include "platform/render/camera.h"
#include "tests/match/match_flow_fixture.h"

namespace rs::test {
namespace {

using MatchOverlaysTest = MatchFlowTest;

TEST_F(MatchOverlaysTest, FightOverTheFirstSecondAndKnockOutWhileTheWinnerCelebrates) {
  playMode(GameMode::OneOnOne);
  startMatch();
  Object* hud = screen(manager, "HUD");
  // Both banners are children of the HUD, so hiding the HUD takes them off the screen whatever
  // their own active flags say.
  Object* fight = world.createObject("Fight", hud);
  Object* ko = world.createObject("KO", hud);
  auto* banners = hud->addComponent<MatchBanners>();
  banners->fightBanner = fight;
  banners->koBanner = ko;
  frames(1);
  EXPECT_TRUE(fight->activeSelf());
  EXPECT_FALSE(ko->activeSelf());
  // One frame plus 1.05 s is just past the banner's one second.
  play(1.05);
  EXPECT_FALSE(fight->activeSelf());
  EnemyActions::OnUnitDestroy.raise(ObjectRef(opponent()));
  frames(1);
  EXPECT_TRUE(ko->activeSelf());
  // Just past the three seconds of celebration, after which the result screen replaces the HUD.
  play(3.1);  // the result screen hides the HUD, banners and all
  EXPECT_FALSE(hud->activeInHierarchy());
}

TEST_F(MatchOverlaysTest, AWindowTallerThanWideAsksForThePhoneToBeTurned) {
  Object* hint = world.createObject("Hint");
  world.createObject("Overlay")->addComponent<TurnPhoneHint>()->hint = hint;
  // The square window is the boundary: equal sides do not count as upright, so the hint stays off.
  for (auto [size, shown] :
       {std::pair{SurfaceSize{720, 1280}, true}, std::pair{SurfaceSize{2400, 1080}, false},
        std::pair{SurfaceSize{1080, 1080}, false}}) {
    Camera::setWindowSize(size);
    frames(1);
    EXPECT_EQ(hint->activeSelf(), shown) << size.width << "x" << size.height;
  }
  // The window size is static and would otherwise carry over into later tests.
  Camera::setWindowSize({1280, 720});
}

}  // namespace
}  // namespace rs::test
