// The carousels of the selection scene: stepping with wrap at both ends, Tag Team picks that
// shorten the carousel, the names kept for the match, the markers, the copies on the stand
// points, the portrait panel and the way back to the main menu.
#include <gtest/gtest.h>

#include "frontend/character_item.h"
#include "frontend/shown_hero_name.h"
#include "platform/ui/image.h"
#include "tests/frontend/selection_scene_fixture.h"

namespace rs::test {
namespace {

using Names = std::vector<std::string>;

TEST_F(SelectionTest, NextAndPreviousWrapAtBothEndsShowingOneHeroAtATime) {
  open(GameMode::OneOnOne);
  // The highest valid index, 12 in a carousel of 13; stepping back from 0 must land here.
  const int last = static_cast<int>(hero->tempPlayer.size()) - 1;
  ASSERT_EQ(last, 12);
  EXPECT_EQ(shown(hero->tempPlayer), Names{"Flash"});

  struct Step {
    void (CharacterSelection::*press)();
    int expected;
    const char* shownHero;
  };
  // The steps run in sequence on one carousel, each starting where the one before it stopped, so
  // their order matters: 0, 12, 0, 1, 0.
  const Step steps[] = {
      {&CharacterSelection::OnPrevious, last, "Cyborg"},  // first -> last
      {&CharacterSelection::OnNext, 0, "Flash"},          // last -> first
      {&CharacterSelection::OnNext, 1, "SpiderMan"},
      {&CharacterSelection::OnPrevious, 0, "Flash"},
  };
  for (const Step& step : steps) {
    (hero->*step.press)();
    EXPECT_EQ(hero->currentCharacter, step.expected);
    EXPECT_EQ(shown(hero->tempPlayer), Names{step.shownHero});
  }

  // The opponent carousel keeps its own index and list, so it still starts at 0 after the hero
  // side has moved.
  rival->OnPreviousOpponent();
  EXPECT_EQ(rival->opponentPlayer, last);
  EXPECT_EQ(shown(rival->tempEnemy), Names{"Cyborg"});
  rival->OnNextOpponent();
  EXPECT_EQ(shown(rival->tempEnemy), Names{"Flash"});
}

TEST_F(SelectionTest, TagTeamPicksShortenTheCarouselAndKeepTheNamesInPickOrder) {
  open(GameMode::tagTeam);
  // Leftovers are planted in both team lists so that the second visit has something to clear;
  // lists that were empty anyway would prove nothing.
  data().listTagPlayers = {"Stale", "Names"};
  data().tagEnemies = {"Left", "Over"};
  // Emptied between the two visits, so both opening events expected at the end come from the
  // second one.
  events.clear();
  open(GameMode::tagTeam);  // a second visit clears what the surviving game data holds
  EXPECT_TRUE(data().listTagPlayers.empty());
  EXPECT_TRUE(data().tagEnemies.empty());
  EXPECT_TRUE(hero->Player1->object().activeSelf());
  EXPECT_FALSE(hero->Player2->object().activeSelf());

  hero->OnNext();
  hero->OnNext();  // Hulk
  // The pick takes Hulk out of the carousel, 13 down to 12, sets the index back to 0 and passes
  // the marker from Player1 to Player2.
  hero->OnSelectPlayer();
  EXPECT_EQ(hero->tempPlayer.size(), 12u);
  EXPECT_EQ(hero->sprite.size(), 12u);
  EXPECT_EQ(hero->currentCharacter, 0);
  EXPECT_EQ(shown(hero->tempPlayer), Names{"Flash"});
  EXPECT_FALSE(hero->Player1->object().activeSelf());
  EXPECT_TRUE(hero->Player2->object().activeSelf());
  // Models and portraits are parallel lists, so a pick has to remove the same index from both.
  // Dropping only the model would give every hero after Hulk the portrait of its neighbour.
  for (size_t i = 0; i < hero->tempPlayer.size(); ++i)
    EXPECT_EQ(hero->sprite[i], "ui/portraits/" + hero->tempPlayer[i]->name() + ".png");
  hero->ShowNewPanel();
  EXPECT_EQ(hero->img->sprite, "ui/portraits/Flash.png");
  EXPECT_EQ(screen(), MainUIName::CharacterSelection);

  // Thor is index 6 of the roster, 5 once Hulk has left the carousel.
  for (int i = 0; i < 5; ++i) hero->OnNext();
  EXPECT_EQ(shown(hero->tempPlayer), Names{"Thor"});
  hero->OnSelectPlayer();
  // The stored index counts in the carousel as it stood at the pick, not in the full roster, where
  // Thor is 6.
  EXPECT_EQ(GlobalGameDataManager::currentPlayerSelected, 5);
  EXPECT_EQ(data().listTagPlayers, (Names{"Hulk", "Thor"}));
  EXPECT_EQ(hero->names, (Names{"Hulk", "Thor"}));
  // Hulk's 2 was taken from 13 heroes and Thor's 5 from the remaining 12, so these numbers cannot
  // be looked up in one list; the names identify the picks.
  EXPECT_EQ(hero->players, (std::vector<int>{2, 5}));
  EXPECT_EQ(screen(), MainUIName::OpponentSelection);

  const size_t standing = copies().size();
  EXPECT_EQ(standing, 2u);
  // Both places are filled by now, so the press must add neither a name nor another copy.
  hero->OnSelectPlayer();  // a third press only clicks
  EXPECT_EQ(data().listTagPlayers.size(), 2u);
  EXPECT_EQ(copies().size(), standing);

  // The hero side's picks have not shortened this carousel: Hulk is still in it and can stand in
  // both teams.
  rival->OnSelectOpponent();  // Flash
  EXPECT_EQ(shown(rival->tempEnemy), Names{"SpiderMan"});
  rival->OnNextOpponent();
  rival->OnSelectOpponent();  // Hulk: index 1 once Flash has left
  EXPECT_EQ(data().tagEnemies, (Names{"Flash", "Hulk"}));
  EXPECT_EQ(GlobalGameDataManager::opponetPlayerSelected, 1);
  EXPECT_EQ(screen(), MainUIName::Vs);
  EXPECT_EQ(copies().size(), 4u);

  // The expected list is compared whole and in order, so it also shows that stepping through the
  // carousels and the third press send no event.
  const Names picked{"UI_Navigation:Character_Selection_Screen:Sceen_Opened",
                     "UI_Navigation:Character_Selection_Screen:Sceen_Opened",
                     "UI_Navigation:Character_Selection_Screen:Hulk:CharacterSelected",
                     "UI_Navigation:Character_Selection_Screen:Thor:CharacterSelected",
                     "UI_Navigation:Character_Selection_Screen:Flash:OpponentSelected",
                     "UI_Navigation:Character_Selection_Screen:Hulk:OpponentSelected"};
  EXPECT_EQ(events, picked);
}

TEST_F(SelectionTest, CopiesStandOnTheStandPointsInPickOrder) {
  open(GameMode::tagTeam);
  // Both picks are made at index 0: once Flash leaves, SpiderMan moves up to the front, which
  // gives two different copies without a step.
  hero->OnSelectPlayer();
  hero->OnSelectPlayer();
  const std::vector<Object*> standing = copies();
  ASSERT_EQ(standing.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const Vec3 at = hero->positions[i]->transform().position();
    const Vec3 copy = standing[i]->transform().position();
    // Only the ground position is compared; the copy's height is left open.
    EXPECT_NEAR(copy.x, at.x, 1e-4f);
    EXPECT_NEAR(copy.z, at.z, 1e-4f);
  }
  EXPECT_EQ(standing[0]->name(), std::string("Flash") + World::kCopySuffix);
  EXPECT_EQ(standing[1]->name(), std::string("SpiderMan") + World::kCopySuffix);
}

TEST_F(SelectionTest, AModelThatDriftedWhileShownStandsOnItsSpotWhenShownAgain) {
  open(GameMode::OneOnOne);
  Object& flash = *hero->tempPlayer[0].get();
  const Vec3 spot = flash.transform().position();
  // Stands in for the drift of a shown model, far larger than the tolerance used below.
  flash.transform().setPosition(spot + Vec3{0.7f, 0, -0.4f});
  hero->OnNext();
  hero->OnPrevious();
  const Vec3 back = flash.transform().position();
  EXPECT_NEAR(back.x, spot.x, 1e-5f);
  EXPECT_NEAR(back.z, spot.z, 1e-5f);
  // The item's stored position must still be the original spot; had it taken over the drifted one,
  // the model would return to the wrong place.
  EXPECT_NEAR(flash.getComponent<CharacterItem>()->position.x, spot.x, 1e-5f);
}

TEST_F(SelectionTest, BackButtonAndBackKeyLeaveForTheMainMenu) {
  open(GameMode::OneOnOne);
  hero->OnBackMainMenu();
  // The button only requests the load; the scene changes in the frame that follows.
  EXPECT_TRUE(world.sceneLoadPending());
  frames(1);
  EXPECT_EQ(world.sceneName(), "MainMenu");

  // Escape or the controller's B, on the hero carousel and on the opponent carousel.
  for (KeyCode back : {KeyCode::Escape, KeyCode::JoystickButton1})
    for (bool opponentScreen : {false, true}) {
      // Each round has left for the main menu, so the selection scene is opened afresh for every
      // key and screen.
      open(GameMode::OneOnOne);
      if (opponentScreen) hero->OnSelectPlayer();
      tap(back);
      EXPECT_EQ(world.sceneName(), "MainMenu") << opponentScreen;
    }

  // Not while a modal panel is open, nor from the Vs screen.
  open(GameMode::OneOnOne);
  MainMenu::PanelCheck = true;
  tap(KeyCode::Escape);
  EXPECT_EQ(world.sceneName(), "CharSelection");
  // The flag is static and has to be lowered before the next part. Left up, it would block Escape
  // by itself, and the last check would pass without testing the Vs screen.
  MainMenu::PanelCheck = false;
  hero->OnSelectPlayer();
  rival->OnSelectOpponent();
  tap(KeyCode::Escape);
  EXPECT_EQ(world.sceneName(), "CharSelection");
}

TEST(ShownHeroNameTest, SpacesTheHeroesNamesInCapitals) {
  const std::pair<const char*, const char*> cases[] = {{"CaptainAmerica", "CAPTAIN AMERICA"},
                                                       {"Flash", "FLASH"},
                                                       {"WonderWomen", "WONDER WOMEN"},
                                                       {"BatSpider", "BAT SPIDER"},
                                                       {"IronMan", "IRON MAN"},
                                                       {"", ""}};
  // A space goes before each capital inside the name but not before the first, so a single word
  // gains none and an empty name stays empty.
  for (auto [name, shownName] : cases) EXPECT_EQ(ShownHeroName::displayName(name), shownName);
}

}  // namespace
}  // namespace rs::test
