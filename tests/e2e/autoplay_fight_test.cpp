// Whole fights in the practice rings, played headless by the bot as `ringside --headless --scene
// Training --autoplay` plays them.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "app/game_types.h"
#include "app/world_setup.h"
#include "autoplay/fight_summary.h"
#include "combat/input_manager.h"
#include "combat/unit_state.h"
#include "opponents/enemy_actions.h"
#include "opponents/enemy_manager.h"
#include "opponents/enemy_wave_system.h"
#include "platform/backend/headless/headless_loop.h"
#include "platform/core/launch_options.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/ui/ui_types.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

constexpr uint64_t kFightFrames = 60 * 150;  // a fight far longer than any bout should take

struct FightRun {
  std::string summary;
  bool ended = false;  // the summary saw a winner (and asked the run to stop)
};

class AutoplayFightTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app::registerGameTypes(); }

  // One whole headless run of `scene`; `beforeStart` runs in the fresh process state,
  // `eachFrame` looks at the world after every frame.
  FightRun play(
      uint64_t seed, int level, int opponents, uint64_t frameLimit,
      const std::function<void(World&)>& eachFrame,
      const std::function<void()>& beforeStart = [] {}) {
    if (!carryProcessState) resetProcessState();
    LaunchOptionsGuard options(
        {{"autoplay", true}, {"botLevel", level}, {"opponents", opponents}, {"headless", true}});
    beforeStart();
    WorldOptions worldOptions;
    worldOptions.seed = seed;
    World world(worldOptions);
    app::installEngineSystems(world, /*headless=*/true);
    installUi(world);  // as the app's video set-up does, windowed or not
    std::string error;
    EXPECT_TRUE(world.loadSceneNow(scene, &error)) << error;
    for (uint64_t f = 0; f < frameLimit && !world.platform().quitRequested(); ++f) {
      runHeadlessFrame(world);
      eachFrame(world);
    }
    FightRun run;
    run.summary = runSummary();
    auto* summary = world.findComponent<FightSummary>();
    run.ended = summary && summary->over();
    return run;
  }
  FightRun play(uint64_t seed, int level, int opponents) {
    return play(seed, level, opponents, kFightFrames, [](World&) {});
  }

  std::string scene = "Training";
  // Set, a run goes on from whatever the runs before it left in the process.
  bool carryProcessState = false;

  static bool playerWon(const FightRun& run) {
    return run.summary.rfind("fight: winner Player", 0) == 0;
  }
  static bool opponentsWon(const FightRun& run) {
    return run.summary.rfind("fight: winner Enemy", 0) == 0;
  }

  // Plays seeds 1..`seeds` and counts the fights that end as `outcome` says, each summary
  // added to `summaries`.
  int countOverSeeds(uint64_t seeds, int level, int opponents, bool (*outcome)(const FightRun&),
                     std::string& summaries) {
    int count = 0;
    for (uint64_t seed = 1; seed <= seeds; ++seed) {
      const FightRun run = play(seed, level, opponents);
      count += outcome(run);
      summaries += "\n  seed " + std::to_string(seed) + ": " + run.summary;
    }
    return count;
  }
};

TEST_F(AutoplayFightTest, PlaysAWholeFightAndSumsItUpInOneLine) {
  const FightRun run = play(1, 3, 1);
  EXPECT_TRUE(run.ended) << run.summary;
  EXPECT_TRUE(playerWon(run) || opponentsWon(run)) << run.summary;
  EXPECT_NE(run.summary.find(", time "), std::string::npos) << run.summary;
  EXPECT_NE(run.summary.find(" s, hits "), std::string::npos) << run.summary;
  EXPECT_NE(run.summary.find(", knockdowns "), std::string::npos) << run.summary;
}

TEST_F(AutoplayFightTest, TheSameSeedGivesTheSameFightAlsoAfterAnotherInTheSameProcess) {
  for (uint64_t seed : {4u, 9u}) {
    carryProcessState = false;
    const FightRun first = play(seed, 2, 2);
    carryProcessState = true;
    const FightRun second = play(seed, 2, 2);
    EXPECT_TRUE(first.ended) << first.summary;
    EXPECT_EQ(first.summary, second.summary) << "seed " << seed;
  }
}

TEST_F(AutoplayFightTest, AtTheTopLevelItBeatsOneOpponentMostOfTheTime) {
  std::string summaries;
  EXPECT_GE(countOverSeeds(5, 3, 1, playerWon, summaries), 4) << summaries;
}

// Three opponents engage at once and each ends its chain with a kick no block stops; the bot at
// its best breaks those with a punch of its own and so wins some of these fights.
TEST_F(AutoplayFightTest, AtTheTopLevelItBeatsThreeNowAndThen) {
  std::string summaries;
  EXPECT_GE(countOverSeeds(6, 3, 3, playerWon, summaries), 2) << summaries;
}

TEST_F(AutoplayFightTest, AtTheBottomLevelItLosesToThree) {
  std::string summaries;
  EXPECT_EQ(countOverSeeds(3, 0, 3, opponentsWon, summaries), 3) << summaries;
}

TEST_F(AutoplayFightTest, PlaysTheGauntletWaveByWaveAndSumsItUpAfterTheLast) {
  scene = "Gauntlet";
  std::string summaries;
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    bool throughTheFirstGate = false;
    bool wonWithWavesLeft = false;
    const FightRun run = play(seed, 3, 1, kFightFrames, [&](World& world) {
      const auto* waves = world.findComponent<EnemyWaveSystem>();
      const auto* summary = world.findComponent<FightSummary>();
      if (!waves || !summary) return;
      // The first area's box goes once the fighter has walked into it as the gate.
      throughTheFirstGate = throughTheFirstGate || !world.findObject("Gauntlet/Ring/Area1");
      wonWithWavesLeft = wonWithWavesLeft || (summary->over() && !waves->allWavesCompleted() &&
                                              playerWon({runSummary(), true}));
    });
    summaries += "\n  seed " + std::to_string(seed) + ": " + run.summary;
    EXPECT_TRUE(run.ended) << summaries;
    EXPECT_TRUE(throughTheFirstGate) << summaries;
    EXPECT_FALSE(wonWithWavesLeft) << summaries;
  }
  // Eight opponents of the match rings' tuning in a row mostly outlast the bot at its best (of
  // seeds 1 to 12 one gets through the last wave), so no seed here is sure to see it beaten.
}

// States the player's fighter reaches only because someone pressed something.
bool pressedInto(UNITSTATE s) {
  switch (s) {
    case UNITSTATE::WALK:
    case UNITSTATE::JUMPING:
    case UNITSTATE::JUMPKICK:
    case UNITSTATE::PUNCH:
    case UNITSTATE::KICK:
    case UNITSTATE::DEFEND:
    case UNITSTATE::PICKUPITEM:
    case UNITSTATE::GROUNDPUNCH:
    case UNITSTATE::GROUNDKICK:
    case UNITSTATE::USEWEAPON:
      return true;
    default:
      return false;
  }
}

UNITSTATE playerState(World& world) {
  Object* hero = world.findWithTag("Player");
  auto* state = hero ? hero->getComponent<UnitState>() : nullptr;
  return state ? state->currentState : UNITSTATE::IDLE;
}

TEST_F(AutoplayFightTest, WithTheInputManagerGoneTheFighterNeverActs) {
  std::set<UNITSTATE> reached;
  const FightRun run = play(3, 3, 1, 60 * 20, [&](World& world) {
    // Whatever puts an input manager into the ring, take it out again at once.
    for (InputManager* im : world.findComponents<InputManager>(true)) world.destroy(im);
    reached.insert(playerState(world));
  });
  for (UNITSTATE s : reached) EXPECT_FALSE(pressedInto(s)) << "reached " << int(s);
  EXPECT_NE(run.summary.find("hits 0-"), std::string::npos) << run.summary;
}

TEST_F(AutoplayFightTest, EveryActionOfTheFighterFollowsAPressOnTheInputManager) {
  int presses = 0, jumps = 0, attacksStarted = 0, jumpsStarted = 0;
  auto counter = [&](INPUTACTION a) {
    presses += a == INPUTACTION::PUNCH || a == INPUTACTION::KICK || a == INPUTACTION::MEGAPunch;
    jumps += a == INPUTACTION::JUMP;
  };
  UNITSTATE last = UNITSTATE::IDLE;
  play(
      5, 3, 1, 60 * 30,
      [&](World& world) {
        const UNITSTATE now = playerState(world);
        auto attacking = [](UNITSTATE s) {
          return pressedInto(s) && s != UNITSTATE::WALK && s != UNITSTATE::DEFEND &&
                 s != UNITSTATE::JUMPING;
        };
        // Walking reads WALK up to the frame the attack starts in.
        if (attacking(now) && !attacking(last)) ++attacksStarted;
        if (now != last && now == UNITSTATE::JUMPING) ++jumpsStarted;
        last = now;
      },
      [&] { InputManager::onCombatInputEvent.subscribe(this, counter); });
  InputManager::onCombatInputEvent.unsubscribeOwner(this);
  EXPECT_GT(attacksStarted, 0) << "the bot never attacked";
  EXPECT_LE(attacksStarted, presses);
  EXPECT_LE(jumpsStarted, jumps);
}

}  // namespace
}  // namespace rs::test
