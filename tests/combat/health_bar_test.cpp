/*
 * Checks how a bar turns health reports into a slider value, a name and visibility. Where fighters
 * are needed, the bars are made first, and one frame then lets the fighters send their starting
 * reports. Later SubstractHealth calls show on the bar at once, with no frame in between. The
 * expected values are fractions of these fighters' 20 points.
 */
#include <gtest/gtest.h>

#include "combat/health_bar.h"
#include "combat/player_movement.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class HealthBarTest : public CombatTest {
 protected:
  HealthBar* bar(bool isPlayer) {
    Object* o = world.createObject(isPlayer ? "PlayerBar" : "EnemyBar");
    auto* b = o->addComponent<HealthBar>();
    b->isPlayer = isPlayer;
    b->HpSlider = world.createObject("Slider", o)->addComponent<Slider>();
    b->nameField = world.createObject("Name", o)->addComponent<Text>();
    return b;
  }

  Object* hero(const std::string& name) {
    Object* f = makeBareFighter("Player");
    f->addComponent<PlayerMovement>()->nameToDisplay = name;
    return f;
  }

  Object* opponent(const std::string& name) {
    Object* f = makeBareFighter("Enemy", {2, 0, 0});
    f->addComponent<EnemyActions>()->enemyName = name;
    return f;
  }

  static bool shown(HealthBar* b) { return b->HpSlider->object().activeSelf(); }
};

TEST_F(HealthBarTest, TheOpponentBarStartsHiddenThePlayerBarShown) {
  HealthBar* mine = bar(true);
  HealthBar* theirs = bar(false);
  frames(1);
  EXPECT_TRUE(shown(mine));
  EXPECT_FALSE(shown(theirs));
}

TEST_F(HealthBarTest, EachBarFollowsOnlyItsOwnSide) {
  HealthBar* mine = bar(true);
  HealthBar* theirs = bar(false);
  Object* h = hero("Flash");
  Object* o = opponent("Brute");
  frames(1);  // both fighters report their starting points

  // 15 of 20 points left gives 0.75, while the other bar keeps the 1.0 of a full fighter.
  h->getComponent<HealthSystem>()->SubstractHealth(5);
  EXPECT_FLOAT_EQ(mine->HpSlider->value, 0.75f);
  EXPECT_EQ(mine->nameField->text, "Flash");
  EXPECT_FLOAT_EQ(theirs->HpSlider->value, 1.0f);

  o->getComponent<HealthSystem>()->SubstractHealth(10);
  EXPECT_FLOAT_EQ(theirs->HpSlider->value, 0.5f);
  EXPECT_EQ(theirs->nameField->text, "Brute");
  EXPECT_TRUE(shown(theirs));
  EXPECT_FLOAT_EQ(mine->HpSlider->value, 0.75f);
}

TEST_F(HealthBarTest, ADefeatedOpponentsBarHidesTwoSecondsLater) {
  HealthBar* theirs = bar(false);
  Object* o = opponent("Brute");
  frames(1);
  o->getComponent<HealthSystem>()->SubstractHealth(100);
  EXPECT_FLOAT_EQ(theirs->HpSlider->value, 0.0f);
  // The two waits straddle the two-second delay: still shown after about 1.9 s, hidden after about
  // 2.1 s. The casts drop part frames, so each wait may fall short by less than one frame.
  frames(static_cast<int>(1.9 / kDisplayFrame));
  EXPECT_TRUE(shown(theirs));
  frames(static_cast<int>(0.2 / kDisplayFrame));
  EXPECT_FALSE(shown(theirs));
  EXPECT_EQ(theirs->nameField->text, "");

  // The next report brings it back.
  Object* next = opponent("Second");
  // The new opponent takes no damage; its starting report alone shows the bar again and fills in
  // the name.
  frames(1);
  EXPECT_TRUE(shown(theirs));
  EXPECT_EQ(theirs->nameField->text, "Second");
  (void)next;
}

TEST_F(HealthBarTest, ADisabledBarNoLongerListens) {
  HealthBar* mine = bar(true);
  Object* h = hero("Thor");
  frames(1);
  mine->setEnabled(false);
  h->getComponent<HealthSystem>()->SubstractHealth(10);
  // Had the bar still listened, losing 10 of 20 points would have left 0.5 here.
  EXPECT_FLOAT_EQ(mine->HpSlider->value, 1.0f);
}

}  // namespace
}  // namespace rs::test
