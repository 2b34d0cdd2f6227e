// The spawner's set-up per mode, the portraits it keeps, the count-down outside Royal Rumble
// and the item drops.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/player_combat.h"
#include "combat/player_movement.h"
#include "match/player_spawn_point.h"
#include "match/portrait_table.h"
#include "opponents/enemy_ai.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "tests/match/match_scene_fixture.h"

namespace rs::test {
namespace {

class SpawnerTest : public MatchTest {
 protected:
  // The path must name an object in the loaded scene, since the lookup result is dereferenced
  // unchecked.
  Vec3 poseOf(const char* path) { return world.findObject(path)->transform().position(); }
  // Counts a fighter as controlled only when movement and combat are both enabled, so a
  // half-disabled fighter gives false. Both components must be present. For a partner on stand-by
  // the tests check the two flags separately, because a false from here would not show that both
  // are off.
  static bool controlsOn(const Object& fighter) {
    return fighter.getComponent<PlayerMovement>()->enabled() &&
           fighter.getComponent<PlayerCombat>()->enabled();
  }
};

TEST_F(SpawnerTest, OneOnOneSpawnsTheTwoPicksAtTheirPoses) {
  ASSERT_TRUE(startOneOnOne(2, 6));
  frames(1);
  const auto players = tagged("Player");
  const auto opponents = tagged("Enemy");
  ASSERT_EQ(players.size(), 1u);
  ASSERT_EQ(opponents.size(), 1u);
  EXPECT_EQ(players[0]->name(), "Hulk (copy)");
  EXPECT_EQ(opponents[0]->name(), "Thor (copy)");
  EXPECT_EQ(players[0]->transform().position(), poseOf("Match/Poses/PlayerInRing"));
  EXPECT_EQ(opponents[0]->transform().position(), poseOf("Match/Poses/OpponentInRing"));
  EXPECT_EQ(tags().currentPlayerOneOnOne.get(), players[0]);
  EXPECT_EQ(spawner().o.get(), players[0]);
}

TEST_F(SpawnerTest, TagTeamPutsThePartnersOnStandByOutsideTheRopes) {
  // The first two picks form the player's pair and the last two the opponents'; within each pair
  // the first starts in the ring. So 0 and 5 give Flash with CaptainAmerica waiting, and 3 and 8
  // give IronMan with Thanos waiting.
  ASSERT_TRUE(startTagTeam(0, 5, 3, 8));
  ASSERT_EQ(tags().player.size(), 2u);
  ASSERT_EQ(tags().enemies.size(), 2u);
  Object* inRing = tags().player[0].get();
  Object* partner = tags().player[1].get();
  EXPECT_EQ(inRing->name(), "Flash (copy)");
  EXPECT_EQ(partner->name(), "CaptainAmerica (copy)");
  EXPECT_EQ(tags().enemies[0]->name(), "IronMan (copy)");
  EXPECT_EQ(tags().enemies[1]->name(), "Thanos (copy)");
  EXPECT_TRUE(controlsOn(*inRing));
  EXPECT_FALSE(partner->getComponent<PlayerMovement>()->enabled());
  EXPECT_FALSE(partner->getComponent<PlayerCombat>()->enabled());
  EXPECT_EQ(partner->transform().position(), poseOf("Match/Poses/PlayerPartner"));
  EXPECT_EQ(tags().enemies[1]->transform().position(), poseOf("Match/Poses/OpponentPartner"));
  // Only the opponent in the ring is given the player; the waiting one stands by.
  frames(60);
  EXPECT_EQ(tags().enemies[0]->getComponent<EnemyAI>()->target.get(), inRing);
  EXPECT_FALSE(tags().enemies[1]->getComponent<EnemyAI>()->target);
  // Both wait outside the ring's back wall, in sight of the camera.
  EXPECT_LT(partner->transform().position().z, -3.8f);
  EXPECT_LT(tags().enemies[1]->transform().position().z, -3.8f);
}

TEST_F(SpawnerTest, ATagTeamNameThatMatchesNoTemplateLeavesItsSlotEmpty) {
  Object* holder = world.createObject("GameData");
  auto* data = holder->addComponent<GlobalGameDataManager>();
  // The picks are written as names by hand, because an index into the roster could not express one
  // that matches nothing. They have to be in place before the scene loads, which is when the
  // fighters are spawned.
  GlobalGameDataManager::gameMode = GameMode::tagTeam;
  data->listTagPlayers = {"Thor", "Nobody"};
  data->tagEnemies = {"Hulk"};
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("TeamGame", &error)) << error;
  // The unmatched name adds no entry at all: two names in, one fighter out, with no null reference
  // left at index 1.
  ASSERT_EQ(tags().player.size(), 1u);
  EXPECT_EQ(tags().player[0]->name(), "Thor (copy)");
  EXPECT_TRUE(controlsOn(*tags().player[0].get()));  // no partner to put on stand-by
  EXPECT_EQ(tags().enemies.size(), 1u);
}

TEST_F(SpawnerTest, RoyalRumbleOnTheFirstOpponentsHeroStartsWithTheNextOne) {
  ASSERT_TRUE(startRoyalRumble(0));  // Flash, the first opponent template too
  frames(1);
  const auto opponents = tagged("Enemy");
  ASSERT_EQ(opponents.size(), 1u);
  EXPECT_EQ(opponents[0]->name(), "SpiderMan (copy)");
  EXPECT_TRUE(opponents[0]->getComponent<EnemyAI>()->enableAI);
  // The count still reads 30 with the first opponent already in the ring.
  EXPECT_EQ(spawner().count, 30);
}

TEST_F(SpawnerTest, OutsideRoyalRumbleTheCountDownAndTheTagButtonHide) {
  struct Case {
    const char* mode;
    bool tagButtonShown;
  };
  for (const Case c : {Case{"OneOnOne", false}, Case{"tagTeam", true}}) {
    // Both modes run inside one test, so the match state of the first pass has to be reset before
    // the second scene loads.
    freshMatchProcess();
    if (std::string(c.mode) == "OneOnOne")
      ASSERT_TRUE(startOneOnOne(0, 3));
    else
      ASSERT_TRUE(startTagTeam(0, 1, 2, 3));
    // The screens are hidden until the match starts them; the count-down is there all the same.
    Object* countDown = world.findObject("UI")->transform().find("HUD/CountDown");
    ASSERT_NE(countDown, nullptr);
    // The tag element is reached by its child index under the HUD, so inserting or reordering HUD
    // children ahead of it makes this look at a different object.
    Object* tagElement = countDown->transform().parent()->transform().child(5);
    ASSERT_NE(tagElement, nullptr);
    seconds(0.5);
    EXPECT_FALSE(countDown->activeSelf()) << c.mode;
    EXPECT_EQ(tagElement->activeSelf(), c.tagButtonShown) << c.mode;
  }
}

TEST_F(SpawnerTest, ASpawnPointPutsItsHeroAtItsPositionOutsideRoyalRumble) {
  // Builds a spawn point in the order the spawn needs: position first, then the fallback template,
  // then the creation step run by hand once both are set.
  auto place = [&](const std::string& fallback, Vec3 at) {
    Object* point = world.createObject("SpawnPoint");
    point->transform().setPosition(at);
    auto* spawn = point->addComponent<PlayerSpawnPoint>();
    spawn->defaultPlayerTemplate = fallback;
    spawn->onCreate();  // as it runs when its scene loads with the template set
  };
  place("players/Thor", {1, 0, 2});
  frames(1);
  ASSERT_EQ(tagged("Player").size(), 1u);
  EXPECT_EQ(tagged("Player")[0]->name(), "Thor (copy)");
  EXPECT_EQ(tagged("Player")[0]->transform().position(), (Vec3{1, 0, 2}));

  LogCapture log;
  // An empty fallback with no other pick leaves nothing to spawn, which has to be logged under the
  // name of the object holding the point.
  place("", {0, 0, 0});
  EXPECT_TRUE(log.containsSubstring("PlayerSpawnPoint on SpawnPoint: no fighter template"));
  GlobalGameDataManager::gameMode = GameMode::RoyalRumble;
  place("players/Hulk", {0, 0, 0});
  frames(1);
  // The one player counted is still Thor from the first point: neither the point without a
  // template nor the one placed in Royal Rumble added a fighter.
  EXPECT_EQ(tagged("Player").size(), 1u);
}

TEST(PortraitTableTest, TheFirstFragmentANameContainsPicksThePortrait) {
  // The order and length of the fragments matter, as the first match wins. "BatSpider (copy)" has
  // to reach index 10, so no fragment at a lower index, such as those for SpiderMan at 1 and
  // BatMan at 7, may occur inside it. A name without a match, the empty one included, gives -1.
  const std::pair<const char*, int> cases[] = {
      {"Flash (copy)", 0},         {"SpiderMan (copy)", 1},
      {"BatMan (copy)", 7},        {"BatSpider (copy)", 10},
      {"BatWomen (copy)", 11},     {"Cyborg", 12},
      {"Brick Malone (copy)", -1}, {"", -1}};
  for (auto [name, index] : cases) EXPECT_EQ(portraitIndex(name), index) << name;
}

TEST_F(SpawnerTest, PortraitsFollowTheFightersInTheRingAndWaitWhileTimeIsScaled) {
  ASSERT_TRUE(startTagTeam(10, 0, 3, 8));
  SpawnerGame& s = spawner();
  // The portrait list is replaced by file names made from the fragments in table order, so that
  // the sprite name tells which index was chosen. Pick 10 spawns BatSpider, whose name maps to
  // index 10 and so to "BatSpider.png".
  s.Heros.clear();
  for (std::string_view fragment : kPortraitFragments)
    s.Heros.push_back(std::string(fragment) + ".png");
  // A missing portrait is reported with its path and yields an empty string, so the test goes on
  // to its other checks instead of dereferencing null.
  auto sprite = [&](const char* path) {
    Object* portrait = world.findObject("UI")->transform().find(path);
    EXPECT_NE(portrait, nullptr) << path;
    return portrait ? portrait->getComponent<Image>()->sprite : std::string();
  };
  frames(2);
  EXPECT_EQ(sprite("HUD/Portraits/Player_PortraitFrame/Player_Portrait"), "BatSpider.png");
  EXPECT_EQ(sprite("HUD/Portraits/EnemyPotFrame/EnemyPot"), "IronMan.png");
  // Flash and Thanos are now in the ring, but the portrait must keep showing BatSpider until the
  // time scale is back at 1.
  tags().TagChangePlayer();
  tags().TagChangeEnemy();
  world.setTimeScale(0.5);  // slow motion: no refresh
  frames(2);
  EXPECT_EQ(sprite("HUD/Portraits/Player_PortraitFrame/Player_Portrait"), "BatSpider.png");
  world.setTimeScale(1);
  frames(2);
  EXPECT_EQ(sprite("HUD/Portraits/Player_PortraitFrame/Player_Portrait"), "Flash.png");
  EXPECT_EQ(sprite("HUD/Portraits/EnemyPotFrame/EnemyPot"), "Thanos.png");
}

TEST_F(SpawnerTest, ItemsDropEveryTwentyFiveSecondsOutsideRoyalRumble) {
  std::set<uint64_t> dropped;  // every pickup seen, also one taken since
  // Game time, which slow motion stretches; the opponents stand still, so nothing stops it.
  auto watch = [&](double s) {
    // Done again on each call, because a newly loaded scene brings its own opponents.
    for (EnemyAI* ai : world.findComponents<EnemyAI>()) ai->setEnabled(false);
    const double until = world.time() + s;
    // The guard ends the loop after 3600 frames, so a game clock that stops cannot hang the test.
    for (int guard = 0; world.time() < until && guard < 60 * 60; ++guard) {
      frames(1);
      for (Object* o : world.objects())
        if (o->name().find("Pickup (copy)") != std::string::npos) dropped.insert(o->id());
    }
  };
  ASSERT_TRUE(startOneOnOne(0, 3));
  watch(0.1);
  EXPECT_EQ(dropped.size(), 1u);
  // The first item falls at the start. The clock now stands at about 24.9 s, just short of the
  // next drop, and the 0.3 s that follow carry it to about 25.2 s, just past it.
  watch(24.8);
  EXPECT_EQ(dropped.size(), 1u);
  watch(0.3);
  EXPECT_EQ(dropped.size(), 2u);

  freshMatchProcess();
  dropped.clear();
  ASSERT_TRUE(startRoyalRumble(0));
  // Longer than one whole interval, so a drop on the 25 s rhythm would have been seen.
  watch(26);
  EXPECT_TRUE(dropped.empty());
}

}  // namespace
}  // namespace rs::test
