// Tag Team swaps: the player's through the tag button, the opponents' own one tag-out each.
#include <gtest/gtest.h>

#include "combat/health_bar.h"
#include "combat/player_combat.h"
#include "combat/player_movement.h"
#include "match/camera_follow.h"
#include "match/tag_button_player.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_ai.h"
#include "platform/input/input_system.h"
#include "platform/ui/text.h"
#include "tests/match/match_scene_fixture.h"

namespace rs::test {
namespace {

class TagTeamTest : public MatchTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startTagTeam(0, 5, 3, 8));
    frames(2);
  }
  Object& player(int i) { return *tags().player[static_cast<size_t>(i)].get(); }
  Object& opponent(int i) { return *tags().enemies[static_cast<size_t>(i)].get(); }
  static Vec3 at(Object& o) { return o.transform().position(); }
  static bool steered(Object& o) {
    return o.getComponent<PlayerMovement>()->enabled() && o.getComponent<PlayerCombat>()->enabled();
  }
  // A blow that cannot be blocked, from the player's fighter in the ring.
  void hit(Object& target, int damage, bool knockDown = false) {
    DamageObject blow;
    blow.damage = damage;
    blow.knockDown = knockDown;
    blow.DefenceOverride = true;
    blow.inflictor = tags().playerInRing()->ref();
    target.getComponent<EnemyAI>()->Hit(blow);
  }
  void weaken(Object& target, int hitPoints, int threshold) {
    target.getComponent<HealthSystem>()->CurrentHp = hitPoints;
    target.getComponent<EnemyAI>()->randValue = threshold;
  }
};

TEST_F(TagTeamTest, ASwapMovesPosesControlCameraAndTheOpponentsAimInOneFrame) {
  const Vec3 ring = at(player(0));
  const Vec3 bench = at(player(1));
  auto* input = world.findComponent<InputManager>();
  input->UseTouchScreenInput = false;  // keys in use
  world.findComponent<TagButtonPlayer>()->ButtonDown();
  // No frame has run since the press.
  EXPECT_EQ(tags().currentPlayer, 1);
  EXPECT_EQ(at(player(1)), ring);
  EXPECT_EQ(at(player(0)), bench);
  EXPECT_TRUE(steered(player(1)));
  EXPECT_FALSE(steered(player(0)));
  EXPECT_EQ(world.findComponent<CameraFollow>()->target.get(), &player(1));
  auto* inRing = opponent(0).getComponent<EnemyAI>();
  EXPECT_EQ(inRing->target.get(), &player(1));
  EXPECT_TRUE(inRing->enableAI);
  EXPECT_TRUE(input->UseTouchScreenInput);
  // Two presses in a row bring the first fighter back.
  world.findComponent<TagButtonPlayer>()->ButtonDown();
  EXPECT_EQ(tags().currentPlayer, 0);
  EXPECT_EQ(at(player(0)), ring);
  EXPECT_EQ(at(player(1)), bench);
  EXPECT_TRUE(steered(player(0)));
  EXPECT_FALSE(steered(player(1)));
  // The waiting partner stays where it was put, and the opponent keeps aiming at the one in
  // the ring, frame after frame.
  frames(30);
  EXPECT_EQ(inRing->target.get(), &player(0));
  EXPECT_FALSE(opponent(1).getComponent<EnemyAI>()->target);
}

TEST_F(TagTeamTest, FromTheStartTheBarsNameTheFightersInTheRing) {
  // The waiting partners report their points as they start too, after the ones in the ring.
  seconds(0.5);
  std::string playerBar, opponentBar;
  for (HealthBar* bar : world.findComponents<HealthBar>(true))
    (bar->isPlayer ? playerBar : opponentBar) = bar->nameField.get()->text;
  EXPECT_EQ(playerBar, player(0).getComponent<PlayerMovement>()->nameToDisplay);
  EXPECT_EQ(opponentBar, opponent(0).getComponent<EnemyActions>()->enemyName);
}

TEST_F(TagTeamTest, TheTagKeySwapsWhileTheFightRunsOnly) {
  InputState& keys = InputSystem::of(world).state();
  world.setTimeScale(0);  // paused
  keys.setKey(KeyCode::T, true);
  frames(1);
  keys.setKey(KeyCode::T, false);
  frames(1);
  EXPECT_EQ(tags().currentPlayer, 0);
  world.setTimeScale(1);
  keys.setKey(KeyCode::T, true);
  frames(1);
  keys.setKey(KeyCode::T, false);
  frames(1);
  EXPECT_EQ(tags().currentPlayer, 1);
}

TEST_F(TagTeamTest, TheWinCelebratesAndPosesTheFighterInTheRing) {
  tags().TagChangePlayer();
  EXPECT_EQ(MatchFlowLinks::fighterInRing.callOr(nullptr, GameMode::tagTeam), &player(1));
  ASSERT_FALSE(tags().particles.empty());
  for (const ObjectRef& effect : tags().particles) EXPECT_FALSE(effect->activeSelf());
  EXPECT_TRUE(MatchFlowLinks::celebrate.call());
  for (const ObjectRef& effect : tags().particles) EXPECT_TRUE(effect->activeSelf());
}

TEST_F(TagTeamTest, EachOpponentTagsOutOnceWhenWeakened) {
  const Vec3 ring = at(opponent(0));
  const Vec3 bench = at(opponent(1));
  weaken(opponent(0), 12, 10);
  hit(opponent(0), 3);
  seconds(0.6);  // its hit recovery, then the check
  EXPECT_EQ(tags().currentEnemy, 1);
  EXPECT_NEAR((at(opponent(0)) - bench).length(), 0, 0.05f);
  EXPECT_NEAR(at(opponent(1)).x, ring.x, 0.6f);  // where the first stood, give or take its stagger
  EXPECT_GT(at(opponent(1)).z, -3.4f);           // inside the ropes
  frames(2);
  EXPECT_EQ(opponent(1).getComponent<EnemyAI>()->target.get(), &player(0));

  // The partner tags out too and brings the first one back ...
  weaken(opponent(1), 12, 10);
  hit(opponent(1), 3);
  seconds(0.6);
  EXPECT_EQ(tags().currentEnemy, 0);
  // ... who never tags out again.
  weaken(opponent(0), 9, 10);
  hit(opponent(0), 1);
  seconds(0.6);
  EXPECT_EQ(tags().currentEnemy, 0);
}

TEST_F(TagTeamTest, NoTagOutOnADefeatOrAKnockdown) {
  weaken(opponent(0), 12, 10);
  hit(opponent(0), 12);  // from above the threshold straight to 0
  seconds(0.6);
  EXPECT_EQ(tags().currentEnemy, 0);

  weaken(opponent(1), 12, 10);
  tags().TagChangeEnemy();  // the partner comes in by hand
  hit(opponent(1), 3, /*knockDown=*/true);
  seconds(0.6);
  EXPECT_EQ(tags().currentEnemy, 1);
}

TEST_F(MatchTest, OutsideTagTeamThereIsNoPartnerToSwapAndNoTagButton) {
  ASSERT_TRUE(startOneOnOne(0, 3));
  frames(1);
  GameTagManager& manager = tags();
  Object* fighter = manager.currentPlayerOneOnOne.get();
  const Vec3 before = fighter->transform().position();
  manager.TagChangePlayer();
  EXPECT_FALSE(manager.TagChangeEnemy());
  EXPECT_EQ(fighter->transform().position(), before);
  EXPECT_TRUE(fighter->getComponent<PlayerMovement>()->enabled());
  EXPECT_EQ(world.findComponent<TagButtonPlayer>(), nullptr);  // hid itself
}

}  // namespace
}  // namespace rs::test
