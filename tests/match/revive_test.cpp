// The revive in the TeamGame match: the offer a nearly beaten player gets, the video asked of
// the ad client, the revive on its completion and 0.5 s of game time later, the decline, and
// the bot that plays a whole match through an offer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "combat/health_bar.h"
#include "combat/player_combat.h"
#include "combat/unit_state.h"
#include "match/revival_handler.h"
#include "match/ui_manager.h"
#include "opponents/enemy_ai.h"
#include "platform/core/records.h"
#include "platform/ui/slider.h"
#include "services/direct_start.h"
#include "tests/match/match_scene_fixture.h"
#include "tests/support/scripted_ad_client.h"

namespace rs::test {
namespace {

constexpr const char* kShown = "RewardedVideo:Mode_Selection_Screen:Revive:VideoShown";
constexpr const char* kCompleted = "RewardedVideo:Mode_Selection_Screen:Revive:VideoCompleted";

// Runs a One on One match against a scripted ad client. The tests choose whether a video is
// available and whether showing it completes at once.
class ReviveTest : public MatchTest {
 protected:
  // The base constructor has already reset the process and built the world. Installing the client
  // here puts it in place before SetUp starts the match, when the handler makes its first request.
  ReviveTest() : ads(installScriptedAdClient()) {}

  void SetUp() override {
    ASSERT_TRUE(startOneOnOne(0, 3));
    frames(2);
    handler = world.findComponent<RevivalHandler>();
    screens = world.findComponent<UIManager>();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(screens, nullptr);
    // Drops the records of the match start, so reviveEvents returns only what the test causes.
    Records::clear();
  }

  Object& fighter() { return *world.findWithTag("Player"); }
  HealthSystem& hp() { return *fighter().getComponent<HealthSystem>(); }
  PlayerCombat& combat() { return *fighter().getComponent<PlayerCombat>(); }
  float playerBar() {
    for (HealthBar* bar : world.findComponents<HealthBar>())
      if (bar->isPlayer && bar->HpSlider) return bar->HpSlider->value;
    // A value no filled bar shows, so a missing player bar fails the comparison.
    return -1;
  }
  // The offer is found by position; the screen tests pin the revive screen to index 2.
  bool offerUp() { return screens->UIMenus[2].UI_Object->activeSelf(); }
  bool shown(const ObjectRef& o) { return o.get() && o.get()->activeSelf(); }

  // A hit on a nearly beaten player: the offer opens and time stops.
  void beatenTo(int hpBefore, int damage) {
    // Sets the points directly, then takes the damage through the normal path. 5 less 2 leaves 3
    // and a living fighter, while 5 less 20 is fatal; both open the offer.
    hp().CurrentHp = hpBefore;
    hp().SubstractHealth(damage);
    ASSERT_EQ(world.timeScale(), 0);
    ASSERT_TRUE(offerUp());
  }

  // The design events of the revive as (name, value).
  std::vector<std::pair<std::string, std::optional<float>>> reviveEvents() {
    std::vector<std::pair<std::string, std::optional<float>>> out;
    for (const auto& r : Records::since(0)) {
      // rfind with position 0 returns 0 only when the name starts with the prefix; any other
      // result is non-zero and skips the record.
      if (r["kind"] != "analytics" || r["event"].get<std::string>().rfind("RewardedVideo:", 0))
        continue;
      // An event without a value becomes nullopt, so it stays distinct from one with the value 0.
      out.emplace_back(r["event"],
                       r.contains("value") ? std::optional<float>(r["value"]) : std::nullopt);
    }
    return out;
  }

  ScriptedAdClient& ads;
  RevivalHandler* handler = nullptr;
  UIManager* screens = nullptr;
};

TEST_F(ReviveTest, TheHandlerAsksForTheReviveVideoWhenTheMatchStarts) {
  // Comparing the whole list also rules out a second request or one for another placement.
  EXPECT_EQ(ads.prepared, std::vector<int>{AdPlacement::onReward});
  EXPECT_EQ(world.timeScale(), 1);
}

TEST_F(ReviveTest, AWatchedVideoRevivesAtOnceAndAgainHalfASecondLater) {
  // Must be set before OnRevive, which shows the video only if one is available.
  ads.available = {AdPlacement::onReward};
  beatenTo(5, 2);
  handler->OnRevive();
  EXPECT_EQ(ads.shown, std::vector<int>{AdPlacement::onReward});
  // The completion came with the show: revived on the spot.
  EXPECT_EQ(hp().CurrentHp, hp().MaxHp);
  EXPECT_EQ(playerBar(), 1.0f) << "the HUD shows the refilled points";
  EXPECT_EQ(world.timeScale(), 1);
  EXPECT_FALSE(offerUp());
  EXPECT_TRUE(shown(handler->Hud));
  EXPECT_TRUE(shown(handler->Controls));
  using Events = std::vector<std::pair<std::string, std::optional<float>>>;
  // Completed comes before shown because the client completes inside the show call, before the
  // handler records the showing.
  EXPECT_EQ(reviveEvents(), (Events{{kCompleted, 0.0f}, {kShown, std::nullopt}}));

  // Health is full after the first revive, so without this the second one would leave no trace in
  // the points.
  hp().CurrentHp = 9;  // hurt again within the half second
  seconds(RevivalHandler::kRewardDelaySeconds + 0.05);
  EXPECT_EQ(hp().CurrentHp, hp().MaxHp) << "the reward routine revives a second time";
  EXPECT_EQ(reviveEvents(),
            (Events{{kCompleted, 0.0f}, {kShown, std::nullopt}, {kCompleted, 0.0f}}));
}

TEST_F(ReviveTest, WithNoVideoReadyTheNoticeShowsAndNothingRevives) {
  beatenTo(5, 2);
  handler->OnRevive();
  // The shown event is recorded even though the client was never asked to show anything, so that
  // event alone does not prove a video ran.
  EXPECT_TRUE(ads.shown.empty());
  EXPECT_TRUE(shown(handler->PanelNotAvailable));
  EXPECT_TRUE(offerUp());
  EXPECT_EQ(world.timeScale(), 0);
  EXPECT_EQ(reviveEvents().size(), 1u);
  EXPECT_EQ(reviveEvents()[0].first, kShown);
  EXPECT_FALSE(reviveEvents()[0].second.has_value());
  seconds(2);
  // 5 less the 2 of the hit: nothing was given back.
  EXPECT_EQ(hp().CurrentHp, 3);
  // The notice's close button leads back to the offer.
  handler->ClosePanelNotAvailable();
  EXPECT_FALSE(shown(handler->PanelNotAvailable));
  EXPECT_TRUE(offerUp());
}

TEST_F(ReviveTest, AVideoClosedEarlyRevivesOnceTimeRunsAgain) {
  ads.available = {AdPlacement::onReward};
  // The video opens but the client sends no completion, which leaves the reward routine as the
  // only source of a revive.
  ads.completeOnShow = false;
  beatenTo(5, 2);
  handler->OnRevive();
  seconds(3);  // the clock stands still: the reward routine waits
  EXPECT_EQ(hp().CurrentHp, 3);
  // Declining sets time running again, and with it the half second the reward routine is waiting
  // for.
  handler->OnDecline();  // not fatal: the fight resumes as OnResume does
  EXPECT_EQ(world.timeScale(), 1);
  EXPECT_TRUE(screens->isShown("TouchScreenControls"));
  EXPECT_TRUE(screens->isShown("HUD"));
  EXPECT_FALSE(offerUp());
  seconds(RevivalHandler::kRewardDelaySeconds + 0.05);
  EXPECT_EQ(hp().CurrentHp, hp().MaxHp);
  // Extra time in which a second completion would show up in the count.
  seconds(2);
  int completions = 0;
  for (const auto& [name, value] : reviveEvents()) completions += name == kCompleted;
  EXPECT_EQ(completions, 1) << "no completion from the client, one from the reward routine";
}

TEST_F(ReviveTest, ARevivedFatalHitLeavesALivingFighterTheNextHitCanHurt) {
  ads.available = {AdPlacement::onReward};
  beatenTo(5, 20);
  ASSERT_TRUE(combat().isDead);
  handler->OnRevive();
  EXPECT_FALSE(combat().isDead);
  EXPECT_EQ(fighter().getComponent<UnitState>()->currentState, UNITSTATE::IDLE);
  EXPECT_EQ(hp().CurrentHp, hp().MaxHp);
  // With the opponents switched off no stray hit can change the points compared below.
  for (EnemyAI* ai : world.findComponents<EnemyAI>()) ai->setEnabled(false);  // a quiet ring
  // Also covers the reward routine's second revive after half a second, which would otherwise
  // refill the points after the blow.
  seconds(5);  // well past the death's 3.3 s: no game over
  EXPECT_FALSE(screens->isShown("GameOver"));
  EXPECT_FALSE(combat().isDead);
  DamageObject blow;
  blow.damage = 4;
  combat().Hit(blow);
  // Losing exactly 4 shows that the revive left neither the dead state nor protection from damage
  // behind.
  EXPECT_EQ(hp().CurrentHp, hp().MaxHp - 4);
}

TEST_F(ReviveTest, DecliningAFatalHitLetsTheLossGoOnItsOwnTiming) {
  beatenTo(5, 20);
  handler->OnDecline();
  EXPECT_EQ(world.timeScale(), 1);
  EXPECT_FALSE(offerUp());
  // The death's two waits count game time, which stood still during the offer, so they run in full
  // from the decline. The checks fall 0.2 s before their sum and 0.2 s after it.
  seconds(PlayerCombat::kFailScreenFirstWait + PlayerCombat::kFailScreenSecondWait - 0.2);
  EXPECT_FALSE(screens->isShown("GameOver"));
  seconds(0.4);
  EXPECT_TRUE(screens->isShown("GameOver"));
  EXPECT_TRUE(combat().isDead);
}

TEST_F(ReviveTest, TheHandlerHearsTheVideoOnlyWhileEnabled) {
  beatenTo(5, 2);
  handler->setEnabled(false);
  // OnRevive is not called in this test: the completion alone revives, and a disabled handler does
  // not react to it.
  ads.complete(AdPlacement::onReward);
  EXPECT_EQ(hp().CurrentHp, 3);
  handler->setEnabled(true);
  ads.complete(AdPlacement::onReward);
  EXPECT_EQ(hp().CurrentHp, hp().MaxHp);
}

// Derives from MatchTest directly, because the set-up of ReviveTest would start a One on One match
// first.
class RumbleReviveTest : public MatchTest {};

TEST_F(RumbleReviveTest, EveryOpponentPresentTargetsThePlayerOnTheReviveFrame) {
  ScriptedAdClient& ads = installScriptedAdClient();
  ads.available = {AdPlacement::onReward};
  ASSERT_TRUE(startRoyalRumble(2));
  seconds(32);  // the first arrival joins at 30 s
  std::vector<EnemyAI*> opponents = world.findComponents<EnemyAI>();
  ASSERT_GE(opponents.size(), 2u);
  // Clears the targets so that any found afterwards come from the revive. No frame runs before the
  // check, so the opponents cannot have chosen the player by themselves.
  for (EnemyAI* ai : opponents) ai->target = ObjectRef();
  world.findComponent<RevivalHandler>()->OnRevive();
  Object* player = world.findWithTag("Player");
  for (EnemyAI* ai : opponents) EXPECT_EQ(ai->target.get(), player) << ai->object().name();
}

class TagTeamReviveTest : public MatchTest {};

TEST_F(TagTeamReviveTest, TheFighterInTheRingIsRevivedAndStaysInIt) {
  ScriptedAdClient& ads = installScriptedAdClient();
  ads.available = {AdPlacement::onReward};
  ASSERT_TRUE(startTagTeam(0, 5, 3, 8));
  frames(2);
  // Taken before the hit and compared after the revive, to show that the partner has not been
  // swapped in.
  Object* inRing = tags().playerInRing();
  ASSERT_NE(inRing, nullptr);
  auto* hp = inRing->getComponent<HealthSystem>();
  hp->CurrentHp = 4;
  // 4 less 10 is fatal, so the revive also has to undo the death.
  hp->SubstractHealth(10);
  world.findComponent<RevivalHandler>()->OnRevive();
  EXPECT_EQ(hp->CurrentHp, hp->MaxHp);
  EXPECT_FALSE(inRing->getComponent<PlayerCombat>()->isDead);
  EXPECT_EQ(tags().playerInRing(), inRing);
  EXPECT_TRUE(inRing->activeInHierarchy());
}

// The whole path as `ringside --headless --scene TeamGame ... --autoplay` runs it, with the
// local ad client on its real-time delays: the player is brought low and the opponent made
// unbeatable until the offer has come and gone.
class ReviveBotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app::registerGameTypes(); }

  // `videos` false: an ad client that never has a video ready.
  static std::string play(int botLevel, int* revives, bool videos = true) {
    freshMatchProcess();
    Records::clear();
    const nlohmann::json picks = {{"mode", "OneOnOne"},   {"playerPicks", {0}},
                                  {"opponentPicks", {3}}, {"autoplay", true},
                                  {"headless", true},     {"botLevel", botLevel}};
    launchOptions() = picks;
    const std::string dir = makeDataDir();
    World world(seeded(1, dir));
    app::installEngineSystems(world, /*headless=*/true);
    installUi(world);
    // A scripted client with nothing set as available reports that no video is ready.
    if (!videos) installScriptedAdClient();
    startServicesAsAfterConsent(world);
    EXPECT_EQ(applyMatchChoices(world, picks), "");
    std::string error;
    EXPECT_TRUE(world.loadSceneNow("TeamGame", &error)) << error;
    *revives = 0;
    // The event is static and the callback writes to the caller's counter, so the pointer doubles
    // as the owner key for the unsubscribe after the loop.
    RevivalHandler::onFighterRevived.subscribe(revives, [revives](ObjectRef) { ++*revives; });
    // 300 frames are five seconds of play before the fight is tilted.
    for (int f = 0; f < 300; ++f) runHeadlessFrame(world);
    // Six points put the player within a few hits of an offer, and the unbeatable opponent keeps
    // the bot from winning before it comes.
    world.findWithTag("Player")->getComponent<HealthSystem>()->CurrentHp = 6;
    auto* opponentHp = world.findWithTag("Enemy")->getComponent<HealthSystem>();
    opponentHp->invulnerable = true;
    bool offered = false;
    // At 60 frames a second the cap is 240 s, or 14400 frames; normally the run ends earlier, when
    // the match asks to quit.
    for (int f = 0; f < 60 * 240 && !world.platform().quitRequested(); ++f) {
      runHeadlessFrame(world);
      // Stays true once stopped time has been seen. The opponent becomes beatable only when time
      // runs again after that, so the fight can then end either way.
      offered = offered || world.timeScale() == 0;
      if (offered && world.timeScale() == 1) opponentHp->invulnerable = false;
    }
    RevivalHandler::onFighterRevived.unsubscribeOwner(revives);
    EXPECT_TRUE(offered);
    std::filesystem::remove_all(dir);
    return runSummary();
  }
};

TEST_F(ReviveBotTest, TheBotTakesTheOfferWatchesTheVideoAndFightsOn) {
  int revives = 0;
  const std::string line = play(2, &revives);
  EXPECT_GE(revives, 1) << line;
  // The summary line must report the same number of revives as the event delivered.
  EXPECT_NE(line.find(", revives " + std::to_string(revives)), std::string::npos) << line;
  // This text would mean the fight ended without a winner.
  EXPECT_EQ(line.find("none (time up)"), std::string::npos) << line;
}

TEST_F(ReviveBotTest, WithNoVideoReadyTheBotFightsOnInsteadOfWaitingForever) {
  int revives = 0;
  const std::string line = play(2, &revives, /*videos=*/false);
  EXPECT_EQ(revives, 0);
  EXPECT_EQ(line.find("none (time up)"), std::string::npos) << line;
  int refused = 0;  // the offers the bot tried before it fought on
  // The helper clears the records as it begins, so position 0 covers this run alone.
  for (const auto& r : Records::since(0))
    refused +=
        r["kind"] == "ads" && r["call"] == "isRewardedVideoAvailable" && r["result"] == false;
  EXPECT_GE(refused, 1);
}

TEST_F(ReviveBotTest, TheWeakestBotDeclinesEveryOffer) {
  int revives = 0;
  const std::string line = play(0, &revives);
  EXPECT_EQ(revives, 0);
  // With no revive the summary leaves the word out altogether instead of printing a zero.
  EXPECT_EQ(line.find("revives"), std::string::npos) << line;
  EXPECT_NE(line.find("winner Enemy"), std::string::npos) << line;
}

}  // namespace
}  // namespace rs::test
