// The picks of the selection scene reach the match: after OK the real "TeamGame" spawns the
// heroes picked, in each mode, because the carousels list the roster in the spawner's template
// order and the models bear the templates' names.
#include <gtest/gtest.h>

#include "match/game_tag_manager.h"
#include "tests/frontend/selection_scene_fixture.h"

namespace rs::test {
namespace {

class PicksReachMatchTest : public SelectionTest {
 protected:
  PicksReachMatchTest() { scratch.remove("scenes/TeamGame.json"); }

  void startMatch() {
    ASSERT_EQ(screen(), MainUIName::LeaderBoard);
    MainMenu::_instance->PlayGameLeaderBoardOkayClick();
    frames(2);
    ASSERT_EQ(world.sceneName(), "TeamGame");
  }

  static bool named(const ObjectRef& fighter, const std::string& hero) {
    return fighter.get() && fighter->name().starts_with(hero);
  }

  void steps(CharacterSelection* side, void (CharacterSelection::*step)(), int count) {
    for (int i = 0; i < count; ++i) (side->*step)();
  }
};

TEST_F(PicksReachMatchTest, OneOnOneFightsThePickedHeroAgainstThePickedOpponent) {
  open(GameMode::OneOnOne);
  steps(hero, &CharacterSelection::OnNext, 3);  // IronMan
  hero->OnSelectPlayer();
  rival->OnPreviousOpponent();  // Cyborg
  rival->OnSelectOpponent();
  seconds(2.1);
  startMatch();
  GameTagManager* tags = world.findComponent<GameTagManager>();
  ASSERT_TRUE(tags);
  EXPECT_TRUE(named(tags->currentPlayerOneOnOne, "IronMan"));
  const std::vector<Object*> enemies = world.findAllWithTag("Enemy");
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_TRUE(enemies[0]->name().starts_with("Cyborg")) << enemies[0]->name();
}

TEST_F(PicksReachMatchTest, TagTeamFieldsBothPicksOfEachSideInPickOrder) {
  open(GameMode::tagTeam);
  steps(hero, &CharacterSelection::OnNext, 2);  // Hulk
  hero->OnSelectPlayer();
  steps(hero, &CharacterSelection::OnPrevious, 1);  // Cyborg, last of the shortened carousel
  hero->OnSelectPlayer();
  steps(rival, &CharacterSelection::OnNextOpponent, 8);  // Thanos
  rival->OnSelectOpponent();
  rival->OnSelectOpponent();  // Flash
  seconds(2.1);
  startMatch();
  GameTagManager* tags = world.findComponent<GameTagManager>();
  ASSERT_TRUE(tags);
  ASSERT_EQ(tags->player.size(), 2u);
  EXPECT_TRUE(named(tags->player[0], "Hulk"));
  EXPECT_TRUE(named(tags->player[1], "Cyborg"));
  ASSERT_EQ(tags->enemies.size(), 2u);
  EXPECT_TRUE(named(tags->enemies[0], "Thanos"));
  EXPECT_TRUE(named(tags->enemies[1], "Flash"));
}

TEST_F(PicksReachMatchTest, RoyalRumbleFieldsThePickedHero) {
  open(GameMode::RoyalRumble);
  steps(hero, &CharacterSelection::OnNext, 6);  // Thor
  hero->OnSelectPlayer();
  frames(1);
  startMatch();
  GameTagManager* tags = world.findComponent<GameTagManager>();
  ASSERT_TRUE(tags);
  EXPECT_TRUE(named(tags->currentPlayerOneOnOne, "Thor"));
}

}  // namespace
}  // namespace rs::test
