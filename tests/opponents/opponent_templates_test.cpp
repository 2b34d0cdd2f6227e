// The shipped opponent templates: one per hero, named as the player templates, carrying every
// piece the opponent code looks for, with attacks the opponent controller can play.
#include <algorithm>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/template_library.h"
#include "platform/render/blob_shadow.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// One hero of the roster asset: its name and its two templates, at the same roster index.
struct RosterEntry {
  std::string hero, opponent, player;
};

// ValuesIn calls this while GoogleTest registers the tests, before any fixture exists, so a
// missing or malformed asset must not throw. Parsing then yields a discarded value, the is_object
// check catches it and the roster comes back empty, which TheRosterFightsInDifferentWays reports
// as too few styles.
std::vector<RosterEntry> roster() {
  std::ifstream in("assets/settings/FighterTemplates.json");
  const Json j = Json::parse(in, nullptr, /*allow_exceptions=*/false);
  std::vector<RosterEntry> out;
  if (!j.is_object()) return out;
  // PlayerNames sets the length and its index also reads the other two arrays, so both must be at
  // least as long and keep the same hero order.
  for (size_t i = 0; i < j["PlayerNames"].size(); ++i)
    out.push_back({j["PlayerNames"][i].get<std::string>(),
                   j["enemyTemplates"][i].get<std::string>(),
                   j["playerTemplates"][i].get<std::string>()});
  return out;
}

// GoogleTest finds this by argument-dependent lookup and prints a parameter as its hero's name
// instead of a dump of bytes.
void PrintTo(const RosterEntry& e, std::ostream* os) {
  *os << e.hero;
}

// Parses with exceptions on, unlike roster(): this runs inside a test, where a throw fails just
// that test. Parameters of other types are left out, so a bool that shares an attack's name does
// not pass for its trigger.
std::set<std::string> controllerTriggers(const std::string& file) {
  std::ifstream in(file);
  const Json controller = Json::parse(in);
  std::set<std::string> names;
  for (const Json& p : controller["parameters"])
    if (p["type"] == "trigger") names.insert(p["name"].get<std::string>());
  return names;
}

class OpponentTemplateTest : public OpponentTest,
                             public ::testing::WithParamInterface<RosterEntry> {};

TEST_P(OpponentTemplateTest, SpawnsAsACompleteOpponentNamedAsThePlayersHero) {
  const std::string hero = GetParam().hero;
  // Capturing has to begin before the spawn, because the errors of interest are those logged while
  // the template is built.
  LogCapture log;
  Object* o = world.spawn(GetParam().opponent, {0, 0, 0}, Quat::identity());
  ASSERT_NE(o, nullptr) << GetParam().opponent;
  for (const LogLine& line : log.lines()) EXPECT_FALSE(line.error) << line.text;

  std::string error;
  // The player's template is only looked up, not spawned. Its name plus the copy suffix is what
  // the opponent must be called, as in "Hulk (copy)".
  const ObjectSpec* player = world.templates().get(GetParam().player, &error);
  ASSERT_NE(player, nullptr) << error;
  EXPECT_EQ(o->name(), player->name + World::kCopySuffix);
  EXPECT_EQ(o->tag(), "Enemy");
  EXPECT_EQ(o->layer(), Physics::nameToLayer("Enemy"));

  auto* ai = o->getComponent<EnemyAI>();
  ASSERT_NE(ai, nullptr);
  // Compared with the root's own components rather than with null, so a reference to some other
  // object's body or capsule fails too.
  EXPECT_EQ(ai->rb.get(), o->getComponent<RigidBody>());
  EXPECT_EQ(ai->capsule.get(), o->getComponent<CapsuleCollider>());
  ASSERT_NE(ai->animator.get(), nullptr);
  EXPECT_EQ(ai->animator->root(), o);
  EXPECT_NE(o->getComponent<HealthSystem>(), nullptr);
  EXPECT_TRUE(ai->CollisionLayer.contains(Physics::nameToLayer("Environment")));
  EXPECT_TRUE(ai->enemyNamesList) << "the names list is packaged";
  EXPECT_EQ(ai->enemyName, hero);

  ASSERT_GE(ai->AttackList.size(), 3u);
  ASSERT_LE(ai->AttackList.size(), 5u);
  AnimationStateMachine* machine = ai->animator->animator.get();
  ASSERT_NE(machine, nullptr);
  // The machine names its controller relative to the asset folder, so the prefix makes a path that
  // can be opened from the working directory.
  const std::set<std::string> triggers = controllerTriggers("assets/" + machine->controller);
  for (const DamageObject& a : ai->AttackList) {
    EXPECT_TRUE(triggers.count(a.animTrigger)) << a.animTrigger;
    EXPECT_GT(a.damage, 0);
    EXPECT_GT(a.CollSize, 0);
    EXPECT_FALSE(a.hitSFX.empty());
  }
  // Holding block alone never wins a fight.
  EXPECT_TRUE(std::any_of(ai->AttackList.begin(), ai->AttackList.end(),
                          [](const DamageObject& a) { return a.DefenceOverride; }))
      << hero << " has no attack that gets through a block";
  // Needed from every hero's controller whatever its AttackList holds, since no attack record
  // mentions these names.
  for (const char* t : {"Idle", "Hit1", "Hit2", "Defend", "KnockDown_Up", "KnockDown_Down",
                        "KnockDown_End", "StandUp", "GroundHit", "Death"})
    EXPECT_TRUE(triggers.count(t)) << t;
}

// Covers the whole suite, including the TEST_P further down, because GoogleTest pairs tests with
// parameters only when it registers them.
INSTANTIATE_TEST_SUITE_P(Roster, OpponentTemplateTest, ::testing::ValuesIn(roster()));

TEST_F(OpponentTest, TheRosterFightsInDifferentWays) {
  // The set folds equal tunings into one entry. Two heroes count as different as soon as one of
  // the four values differs, so ten entries mean ten distinct combinations.
  std::set<std::tuple<float, float, float, bool>> styles;
  for (const RosterEntry& entry : roster()) {
    Object* o = world.spawn(entry.opponent, {0, 0, 0}, Quat::identity());
    ASSERT_NE(o, nullptr) << entry.hero;
    auto* ai = o->getComponent<EnemyAI>();
    styles.insert({ai->defendChance, ai->attackInterval, ai->walkSpeed, ai->PickRandomAttack});
  }
  EXPECT_GE(styles.size(), 10u) << "heroes share their tuning";
}

// A beaten opponent blinks for about 2 s before it goes; its ground shadow blinks and goes with it.
TEST_P(OpponentTemplateTest, TheShadowBlinksAndGoesWithTheBeatenBody) {
  Object* o = world.spawn(GetParam().opponent, {0, 0, 0}, Quat::identity());
  ASSERT_NE(o, nullptr);
  // Tests false once the object is destroyed, which the loop and the last check depend on; the raw
  // pointer would dangle there.
  const ObjectRef body(o);
  frames(2);
  const std::vector<BlobShadow*> shadows = o->getComponentsInChildren<BlobShadow>(true);
  ASSERT_EQ(shadows.size(), 1u);
  const Ref<BlobShadow> shadow(shadows.front());
  Renderer* limb = nullptr;
  // Takes the last renderer that is not the shadow to stand for the body.
  for (Renderer* r : o->getComponentsInChildren<Renderer>(true))
    if (r != shadows.front()) limb = r;
  ASSERT_NE(limb, nullptr);

  o->send("Death");
  seconds(2.05);  // the blinking has begun
  int apart = 0, hidden = 0;
  // At most 50 frames of 0.02 s, so about one second of blinking. The body is tested before each
  // pass because the shadow and the limb may be gone with it.
  for (int frame = 0; frame < 50 && body; ++frame) {
    apart += shadow->enabled() != limb->enabled();
    // Counting hidden frames keeps the comparison honest: without it, a body that never blinked
    // would also give zero frames apart.
    hidden += !limb->enabled();
    frames(1);
  }
  EXPECT_GT(hidden, 0) << "the body blinks";
  EXPECT_EQ(apart, 0) << "frames in which the shadow and the body differ";
  seconds(2.5);
  EXPECT_FALSE(body);
}

}  // namespace
}  // namespace rs::test
