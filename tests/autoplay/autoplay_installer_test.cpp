// The installer in a fight scene: nothing without autoplay; with it, one bot on the player's
// fighter in the ring, following a tag swap, and the fight summary beside itself.
#include <gtest/gtest.h>

#include "autoplay/autoplay_bot.h"
#include "autoplay/autoplay_installer.h"
#include "autoplay/fight_summary.h"
#include "combat/player_combat.h"
#include "combat/unit_state.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class AutoplayInstallerTest : public BotWorldTest {
 protected:
  AutoplayInstallerTest() { setLogToStderr(false); }  // bare fighters log what they lack
  ~AutoplayInstallerTest() override { setLogToStderr(true); }

  // PlayerCombat is optional because only the tag-swap test needs it: there its enabled flag says
  // who is in the ring. The other tests get by with the tag and a UnitState.
  Object* fighter(const std::string& name, bool withCombat = false) {
    Object* o = world.createObject(name);
    o->setTag("Player");
    o->addComponent<UnitState>();
    if (withCombat) o->addComponent<PlayerCombat>();
    return o;
  }
  AutoplayInstaller* installer() {
    return world.createObject("Autoplay")->addComponent<AutoplayInstaller>();
  }
  std::vector<AutoplayBot*> bots() const { return world.findComponents<AutoplayBot>(true); }
};

TEST_F(AutoplayInstallerTest, WithoutAutoplayItAddsNothing) {
  fighter("Hero");
  AutoplayInstaller* placed = installer();
  frames(3);
  EXPECT_TRUE(bots().empty());
  EXPECT_FALSE(placed->getComponent<FightSummary>());
  // Without the launch option the installer switches itself off, even though a fighter is ready.
  EXPECT_FALSE(placed->enabled());
}

TEST_F(AutoplayInstallerTest, PutsOneBotOnTheFighterEvenWhenItArrivesLater) {
  launchOptions() = {{"autoplay", true}};
  AutoplayInstaller* placed = installer();
  // No fighter exists yet: the summary must already be there while the bot waits, so the installer
  // has to keep looking after its first frames.
  frames(3);
  EXPECT_TRUE(placed->getComponent<FightSummary>());
  EXPECT_TRUE(bots().empty());
  world.createObject("Camera")->setTag("Player");  // tagged, but no fighter
  Object* hero = fighter("Hero");
  frames(5);
  // Exactly one bot after five frames shows that repeated looks do not stack bots.
  ASSERT_EQ(bots().size(), 1u);
  EXPECT_EQ(&bots()[0]->object(), hero);
}

TEST_F(AutoplayInstallerTest, TheBotFollowsTheFighterInTheRingOnATagSwap) {
  launchOptions() = {{"autoplay", true}};
  Object* first = fighter("First", /*withCombat=*/true);
  Object* partner = fighter("Partner", /*withCombat=*/true);
  partner->getComponent<PlayerCombat>()->setEnabled(false);
  installer();
  frames(3);
  ASSERT_EQ(bots().size(), 1u);
  EXPECT_EQ(&bots()[0]->object(), first);

  // The swap is a handover of the enabled flag: First goes off, Partner comes on. The count must
  // stay at one, so a bot left behind on First would fail the test.
  first->getComponent<PlayerCombat>()->setEnabled(false);
  partner->getComponent<PlayerCombat>()->setEnabled(true);
  frames(3);
  ASSERT_EQ(bots().size(), 1u);
  EXPECT_EQ(&bots()[0]->object(), partner);
}

}  // namespace
}  // namespace rs::test
