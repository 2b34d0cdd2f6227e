// Start-up (target, hit mask, defendable states, tag-out threshold, display name), names,
// the closest-fighter rule and the Royal Rumble target search.
#include <set>

#include "combat/match_hooks.h"
#include "combat/text_asset.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// The hit mask is derived from the two flags: without them it holds Player alone, and each flag
// adds its own layer.
TEST_F(OpponentTest, StartUpTakesThePlayerAsTargetAndBuildsItsHitMask) {
  Object* hero = makePlayer({4, 0, 0});
  Opponent plain = makeOpponent({0, 0, 0}, "Plain");
  Opponent rough = makeOpponent({0, 0, 2}, "Rough");
  rough.ai->canHitEnemies = true;
  rough.ai->canHitDestroyableObjects = true;
  rough.ai->canDefendDuringAttack = true;
  rough.ai->HitLayerMask = kAllLayers;  // what the data says is replaced
  // The flags have to be set before this frame, because start-up reads them once to build the mask
  // and the defendable states.
  frames(1);

  EXPECT_EQ(plain.ai->target, ObjectRef(hero));
  EXPECT_EQ(plain.ai->HitLayerMask, Physics::maskOf({"Player"}));
  EXPECT_EQ(plain.ai->defendableStates,
            (StateSet{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND}));
  EXPECT_EQ(rough.ai->HitLayerMask, Physics::maskOf({"Player", "Enemy", "DestroyableObject"}));
  // Only the last entry is compared: defending during an attack appends ATTACK to the list checked
  // in full for the plain opponent.
  EXPECT_EQ(rough.ai->defendableStates.back(), UNITSTATE::ATTACK);
}

TEST_F(OpponentTest, TheTagOutThresholdIsDrawnFromTenToSixtyNine) {
  std::set<int> drawn;
  // If the 60 values are equally likely, 400 draws miss a given one about 0.12% of the time, so
  // both ends should turn up. The set is sorted, which makes its first and last entries the
  // smallest and largest draw.
  for (int i = 0; i < 400; ++i) {
    Opponent e = makeOpponent({0, 0, 0});
    e.ai->OnStart();
    drawn.insert(e.ai->randValue);
    world.destroy(e.root);
  }
  EXPECT_EQ(*drawn.begin(), 10);
  EXPECT_EQ(*drawn.rbegin(), 69);
}

TEST_F(OpponentTest, RandomisedTuningStaysInsideItsFactors) {
  for (int i = 0; i < 50; ++i) {
    Opponent e = makeOpponent({0, 0, 0});
    e.ai->KnockdownTimeout = 1;
    e.ai->SetRandomValues();
    EXPECT_GE(e.ai->walkSpeed, 1.95f * 0.8f - 1e-5f);
    EXPECT_LE(e.ai->walkSpeed, 1.95f * 1.2f + 1e-5f);
    EXPECT_GE(e.ai->attackInterval, 1.2f * 0.7f - 1e-5f);
    EXPECT_LE(e.ai->attackInterval, 1.2f * 1.5f + 1e-5f);
    EXPECT_GE(e.ai->KnockdownTimeout, 0.7f - 1e-5f);
    EXPECT_LE(e.ai->KnockdownTimeout, 1.5f + 1e-5f);
    EXPECT_GE(e.ai->KnockbackForce, 4 * 0.7f - 1e-5f);
    EXPECT_LE(e.ai->KnockbackForce, 4 * 1.5f + 1e-5f);
    world.destroy(e.root);
  }
}

struct NamesCase {
  std::string text;
  std::set<std::string> possible;
};

class OpponentNamesTest : public OpponentTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(OpponentNamesTest, DrawsANonEmptyLine) {
  Opponent e = makeOpponent({0, 0, 0});
  e.ai->enemyNamesList.text = GetParam().text;
  // Marking the text as loaded lets a list written in memory pass for a packaged file.
  e.ai->enemyNamesList.loaded = true;
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(GetParam().possible.count(e.ai->GetRandomName()));
}

// The cases cover LF, CRLF and a lone CR as line ends. Blank lines are drawn again, so the second
// list can yield only Zed, while a list without any name ends in the empty string.
INSTANTIATE_TEST_SUITE_P(Lists, OpponentNamesTest,
                         ::testing::Values(NamesCase{"Ann\nBob", {"Ann", "Bob"}},
                                           NamesCase{"\r\n\r\nZed\r\n", {"Zed"}},
                                           NamesCase{"Ann\rBob\n", {"Ann", "Bob"}},
                                           NamesCase{"", {""}},  // after 100 draws
                                           NamesCase{"\n\n\n", {""}}));

TEST_F(OpponentTest, WithoutANamesListTheNameIsEmptyAndTheGapIsReported) {
  LogCapture log;
  Opponent e = makeOpponent({0, 0, 0});
  e.ai->pickARandomName = true;
  frames(1);
  EXPECT_EQ(e.ai->enemyName, "");
  EXPECT_TRUE(log.contains(
      "no list of names was found, please create 'EnemyNames.txt' that contains a list of "
      "enemy names and put it in the 'Resources' folder."));
}

TEST_F(OpponentTest, TheNamesListIsAPackagedTextNamedInTheData) {
  LogCapture log;
  const TextAsset names = fromJson<TextAsset>("EnemyNames.txt");
  ASSERT_TRUE(names);
  Opponent e = makeOpponent({0, 0, 0});
  e.ai->enemyNamesList = names;
  e.ai->pickARandomName = true;
  frames(1);
  EXPECT_FALSE(e.ai->enemyName.empty());
  // The added newline ties the match to the end of a line, so the last name in the loaded text
  // needs a newline after it as well.
  EXPECT_NE(names.text.find(e.ai->enemyName + "\n"), std::string::npos);

  const TextAsset missing = fromJson<TextAsset>("NoSuchNames.txt");
  EXPECT_FALSE(missing);
  EXPECT_TRUE(log.containsSubstring("NoSuchNames.txt"));
}

TEST_F(OpponentTest, TheClosestFighterWinsAndTheFirstOfEqualsToo) {
  Opponent e = makeOpponent({0, 0, 0});
  Object* a = world.createObject("A");
  Object* b = world.createObject("B");
  Object* c = world.createObject("C");
  a->transform().setPosition({3, 0, 0});
  b->transform().setPosition({0, 0, -2});
  c->transform().setPosition({-2, 0, 0});
  // A is 3 units away, B and C are both 2. Swapping B and C in the list swaps the winner, so only
  // a strictly smaller distance replaces the current choice.
  EXPECT_EQ(e.ai->GetClosestEnemy({a, b, c}), ObjectRef(b));
  EXPECT_EQ(e.ai->GetClosestEnemy({a, c, b}), ObjectRef(c));
  EXPECT_FALSE(e.ai->GetClosestEnemy({}));
}

// The match's game data answers the mode; this binary stands in for it.
class OpponentRoyalRumbleTest : public OpponentTest {
 protected:
  OpponentRoyalRumbleTest() {
    MatchHooks::gameMode.answer(this, [] { return GameMode::RoyalRumble; });
  }
  // The hook is static and outlives the fixture, so an answer left behind would put later tests in
  // Royal Rumble mode.
  ~OpponentRoyalRumbleTest() override { MatchHooks::gameMode.withdraw(this); }
};

TEST_F(OpponentRoyalRumbleTest, AtStartUpTheNearestFighterWithinTenUnitsIsTaken) {
  makePlayer({6, 0, 0});
  Object* near = makePlayer({-3, 0, 0});
  Opponent e = makeOpponent({0, 0, 0});
  // This one stands about 17.5 units from the nearer player, well beyond the search radius.
  Opponent alone = makeOpponent({15, 0, 15}, "Alone");
  frames(1);
  EXPECT_TRUE(e.ai->IsRoyalRumble);
  EXPECT_EQ(e.ai->target, ObjectRef(near));
  EXPECT_FALSE(alone.ai->target) << "nobody within 10 units";
}

TEST_F(OpponentRoyalRumbleTest, WithoutATargetItSearchesEveryFrameButTakesOneOnlyWhenHurt) {
  Opponent e = makeOpponent({0, 0, 0});
  frames(1);
  // The player arrives after the start-up frame, so only the search made in each later frame can
  // find him.
  Object* hero = makePlayer({4, 0, 0});
  LogCapture log;
  frames(2);
  EXPECT_FALSE(e.ai->target) << "an unhurt opponent leaves arrivals alone";
  EXPECT_EQ(e.state(), UNITSTATE::WALK) << "it still turns and walks nowhere";
  EXPECT_TRUE(log.contains("Hitted ObjectsPlayer"));
  EXPECT_TRUE(log.contains("Hitted Player Or Enemy ObjectsPlayer"));
  EXPECT_NEAR(e.position().x, 0, 1e-3);

  e.health->CurrentHp = 19;
  frames(1);
  EXPECT_EQ(e.ai->target, ObjectRef(hero));
}

}  // namespace
}  // namespace rs::test
