/*
 * Checks how damage and healing change a fighter's points and what follows from it: a report of
 * the new fraction, the "Death" message, and for the player a revive offer that stops time. The
 * fixture records reports through the shared onHealthChange event and counts deaths with a
 * component on the fighter. Tests call player() first, which runs the starting frame and empties
 * the records, so what they then find comes from their own calls.
 */
#include <gtest/gtest.h>

#include <limits>

#include "combat/health_system.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// Counts the "Death" messages that reach a fighter.
struct DeathCounter : Component {
  int deaths = 0;
  void Death() { ++deaths; }
};

class HealthSystemTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // The message is sent by name, so the counter's method is registered under "Death" to receive
    // it.
    registerComponent<DeathCounter>("DeathCounter").op("Death", &DeathCounter::Death);
    HealthSystem::onHealthChange.subscribe(this, [this](float f, ObjectRef go) {
      fractions.push_back(f);
      reporters.push_back(go);
    });
    menus = screens({"HUD", "TouchScreenControls", "Revive", "PausePanel"});
    // The offer has to start hidden, because reviveOfferShown() takes an active screen as proof
    // that a hit opened it.
    screen(menus, "Revive")->setActive(false);
  }

  HealthSystem* player(int hp, int maxHp = 20, const std::string& tag = "Player") {
    Object* f = makeBareFighter(tag);
    deaths = f->addComponent<DeathCounter>();
    auto* h = f->getComponent<HealthSystem>();
    h->MaxHp = maxHp;
    h->CurrentHp = hp;
    frames(1);  // start: finds the screen manager and reports the starting points
    // The starting report is dropped here, so a test that expects one fraction after a hit counts
    // only that hit's report. The tag decides which side the fighter is on, despite the method's
    // name.
    fractions.clear();
    reporters.clear();
    return h;
  }

  bool reviveOfferShown() { return screen(menus, "Revive")->activeSelf(); }

  UIManager* menus = nullptr;
  DeathCounter* deaths = nullptr;
  std::vector<float> fractions;
  std::vector<ObjectRef> reporters;
};

TEST_F(HealthSystemTest, StartReportsTheStartingFractionAndFindsTheScreenManager) {
  Object* f = makeBareFighter("Player");
  f->getComponent<HealthSystem>()->CurrentHp = 15;
  frames(1);
  ASSERT_EQ(fractions.size(), 1u);
  EXPECT_FLOAT_EQ(fractions[0], 0.75f);
  EXPECT_EQ(reporters[0].get(), f);
  EXPECT_EQ(f->getComponent<HealthSystem>()->ui.get(), menus);
}

struct DamageCase {
  const char* name;
  int hpBefore;
  int damage;
  int hpAfter;
  bool freezes;
  int deaths;
};

class DamageTable : public HealthSystemTest, public ::testing::WithParamInterface<DamageCase> {};

// Every row expects exactly one report, carrying the final points, even when the hit also opens
// the offer or kills.
TEST_P(DamageTable, PointsFreezeAndDeath) {
  const DamageCase& c = GetParam();
  HealthSystem* h = player(c.hpBefore);
  h->SubstractHealth(c.damage);
  EXPECT_EQ(h->CurrentHp, c.hpAfter);
  EXPECT_EQ(reviveOfferShown(), c.freezes);
  EXPECT_EQ(world.timeScale(), c.freezes ? 0.0 : 1.0);
  EXPECT_EQ(deaths->deaths, c.deaths);
  ASSERT_EQ(fractions.size(), 1u);
  EXPECT_FLOAT_EQ(fractions[0], (1.0f / 20) * c.hpAfter);
}

// The offer depends on the points before the hit, from 1 to 7, not on those left. So 8 - 5 = 3
// opens nothing, while 3 - 3 = 0 opens the offer and also sends "Death". A hit at 0 points sends
// "Death" again, and 18 + 5 = 23 is cut to 20.
INSTANTIATE_TEST_SUITE_P(
    Hits, DamageTable,
    ::testing::Values(DamageCase{"EightPointsIsOutsideTheOfferRange", 8, 5, 3, false, 0},
                      DamageCase{"ThreePointsOpensTheOffer", 3, 1, 2, true, 0},
                      DamageCase{"OfferAndDeathInOneHit", 3, 3, 0, true, 1},
                      DamageCase{"SevenIsTheTopOfTheRange", 7, 1, 6, true, 0},
                      DamageCase{"OneIsTheBottomOfTheRange", 1, 5, 0, true, 1},
                      DamageCase{"ZeroPointsNoOfferButDeathAgain", 0, 4, 0, false, 1},
                      DamageCase{"NegativeDamageHealsUpToMax", 18, -5, 20, false, 0},
                      DamageCase{"OverkillStopsAtZero", 12, 50, 0, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthSystemTest, TheFreezeComesBeforeThePointsDrop) {
  HealthSystem* h = player(3);
  int pointsWhenShown = -1;
  // The offer's screen learns of itself while the points are still the old ones.
  struct Watch : Component {
    HealthSystem* health = nullptr;
    int* seen = nullptr;
    // The screen is inactive when this component is added, so the hook runs once the hit activates
    // it. With 3 points and 2 damage, reading 3 proves that the offer came first; reading 1 would
    // mean the points had already dropped, and -1 that the screen never opened.
    void onEnable() override {
      if (health) *seen = health->CurrentHp;
    }
  };
  auto* watch = screen(menus, "Revive")->addComponent<Watch>();
  watch->health = h;
  watch->seen = &pointsWhenShown;
  h->SubstractHealth(2);
  EXPECT_EQ(pointsWhenShown, 3);
  EXPECT_EQ(h->CurrentHp, 1);
}

TEST_F(HealthSystemTest, InvulnerableKeepsPointsButStillReports) {
  HealthSystem* h = player(5);
  // 5 points lie inside the offer range, so only this flag keeps the offer shut. The report still
  // carries 5 / 20 = 0.25.
  h->invulnerable = true;
  h->SubstractHealth(100);
  EXPECT_EQ(h->CurrentHp, 5);
  EXPECT_FALSE(reviveOfferShown());
  ASSERT_EQ(fractions.size(), 1u);
  EXPECT_FLOAT_EQ(fractions[0], 0.25f);
}

TEST_F(HealthSystemTest, OtherTagsNeverFreeze) {
  // 4 points would open the offer for a fighter tagged "Player", so the tag alone makes the
  // difference.
  HealthSystem* h = player(4, 20, "Respawn");
  h->SubstractHealth(1);
  EXPECT_FALSE(reviveOfferShown());
  EXPECT_EQ(world.timeScale(), 1.0);
}

TEST_F(HealthSystemTest, OpponentsNeverOpenTheOffer) {
  HealthSystem* h = player(4, 20, "Enemy");
  h->SubstractHealth(1);
  EXPECT_FALSE(reviveOfferShown());
  EXPECT_EQ(world.timeScale(), 1.0);
}

TEST_F(HealthSystemTest, AddHealthClampsBothWays) {
  HealthSystem* h = player(10);
  h->AddHealth(50);
  EXPECT_EQ(h->CurrentHp, 20);
  h->AddHealth(-70);
  EXPECT_EQ(h->CurrentHp, 0);
  EXPECT_EQ(deaths->deaths, 0);  // healing never kills through "Death"
  EXPECT_TRUE(h->isDead());
  EXPECT_EQ(fractions.size(), 2u);
}

// Sums have to be clamped without leaving the 32-bit range: 10 plus the largest integer does not
// fit, and neither does the negated least integer. Only the last call counts as a death, since
// reaching 0 through AddHealth sends no "Death".
TEST_F(HealthSystemTest, ChangesNearTheIntegerLimitsSaturate) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
  HealthSystem* h = player(10, 20, "Enemy");
  h->AddHealth(kMost);  // would wrap to a negative total and kill
  EXPECT_EQ(h->CurrentHp, 20);
  h->SubstractHealth(kLeast);  // minus the least integer is healing, saturated
  EXPECT_EQ(h->CurrentHp, 20);
  h->CurrentHp = 5;
  h->AddHealth(kLeast);
  EXPECT_EQ(h->CurrentHp, 0);
  h->CurrentHp = 5;
  h->SubstractHealth(kMost);
  EXPECT_EQ(h->CurrentHp, 0);
  EXPECT_EQ(deaths->deaths, 1);
}

TEST_F(HealthSystemTest, NoListenerNoWork) {
  HealthSystem::onHealthChange.clear();
  HealthSystem* h = player(10);
  h->SubstractHealth(1);  // raising with nobody listening is fine
  EXPECT_EQ(h->CurrentHp, 9);
}

TEST_F(HealthSystemTest, AMissingReviveScreenIsLoggedNotFatal) {
  // Cuts the list to its first two entries, which leaves no "Revive" screen to find. The hit must
  // still cost its point and stop time.
  menus->UIMenus.resize(2);
  HealthSystem* h = player(3);
  LogCapture log;
  h->SubstractHealth(1);
  EXPECT_EQ(h->CurrentHp, 2);
  EXPECT_EQ(world.timeScale(), 0.0);
  EXPECT_TRUE(log.containsSubstring("no revive offer to show"));
}

}  // namespace
}  // namespace rs::test
