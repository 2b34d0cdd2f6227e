// The Gauntlet practice scene played through: three waves in three areas, each cleared area
// turning into the gate to the next, ending on the "LevelComplete" screen.
#include "match/camera_follow.h"
#include "match/ui_manager.h"
#include "opponents/area_collider_trigger.h"
#include "opponents/enemy_manager.h"
#include "opponents/enemy_wave_system.h"
#include "opponents/hand_pointer.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class OpponentGauntletTest : public OpponentTest {
 protected:
  OpponentGauntletTest() {
    std::string error;
    loaded = world.loadSceneNow("Gauntlet", &error);
    EXPECT_TRUE(loaded) << error;
    frames(3);
    waves = world.findComponent<EnemyWaveSystem>();
    hero = world.findWithTag("Player");
  }
  // The opponents in play: active and not beaten (a beaten one lies a while before it goes).
  std::vector<EnemyAI*> active() const {
    std::vector<EnemyAI*> out;
    for (EnemyAI* e : world.findComponents<EnemyAI>())
      if (!e->isDead) out.push_back(e);
    return out;
  }
  void beatWave() {
    for (EnemyAI* e : active()) {
      e->getComponent<HealthSystem>()->CurrentHp = 1;
      DamageObject d = blow(hero, 1);
      d.DefenceOverride = true;  // blockers would otherwise keep the wave alive
      e->Hit(d);
    }
  }
  // Puts the hero inside the area box that has become a gate.
  void walkThrough(const char* area) {
    Object* gate = world.findObject(std::string("Gauntlet/Ring/") + area);
    ASSERT_NE(gate, nullptr) << area;
    hero->transform().setPosition(gate->transform().position() - Vec3{0, 1.5f, 0});
    frames(3);
  }

  bool loaded = false;
  EnemyWaveSystem* waves = nullptr;
  Object* hero = nullptr;
};

TEST_F(OpponentGauntletTest, ThreeWavesAreaByAreaThenTheLevelIsComplete) {
  ASSERT_TRUE(loaded);
  ASSERT_NE(waves, nullptr);
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(waves->EnemyWaves.size(), 3u);
  auto* camera = world.findComponent<CameraFollow>();
  auto* pointer = world.findComponent<HandPointer>();
  ASSERT_NE(pointer, nullptr);

  // Wave 1: the level's one opponent; everyone else hidden.
  ASSERT_EQ(active().size(), 1u);
  EXPECT_EQ(active()[0]->object().name(), "SpiderMan");
  for (const char* area : {"Area2", "Area3"})
    EXPECT_EQ(world.findObject(std::string("Gauntlet/Ring/") + area), nullptr) << "hidden";

  beatWave();
  EXPECT_EQ(waves->currentWave, 1);
  Object* area2 = world.findObject("Gauntlet/Ring/Area2");
  ASSERT_NE(area2, nullptr) << "the next area is shown";
  EXPECT_EQ(camera->CurrentAreaCollider.get(), area2->getComponent<BoxCollider>());
  EXPECT_TRUE(pointer->HandActive);
  ASSERT_NE(world.findObject("Gauntlet/Ring/Area1")->getComponent<AreaColliderTrigger>(), nullptr);
  EXPECT_TRUE(active().empty()) << "the next wave waits for the player";

  walkThrough("Area1");
  EXPECT_EQ(world.findObject("Gauntlet/Ring/Area1"), nullptr) << "the gate is gone";
  EXPECT_FALSE(pointer->HandActive);
  ASSERT_EQ(active().size(), 3u);
  seconds(0.12);
  EXPECT_EQ(EnemyManager::enemyList.size(), 3u);

  beatWave();
  EXPECT_EQ(waves->currentWave, 2);
  walkThrough("Area2");
  ASSERT_EQ(active().size(), 4u);
  seconds(0.12);
  int engaging = 0;
  for (EnemyAI* e : active()) engaging += e->enemyTactic == ENEMYTACTIC::ENGAGE;
  EXPECT_EQ(engaging, 3) << "the scene's limit of three attackers";

  const ObjectRef heroRef(hero);
  beatWave();
  EXPECT_TRUE(waves->allWavesCompleted());
  seconds(1.5 + 1.0 + 2.0 + 0.1);  // slow motion on the last hit, the pause, the fade
  EXPECT_FALSE(heroRef) << "the player leaves the scene";
  auto* screens = world.findComponent<UIManager>();
  ASSERT_NE(screens, nullptr);
  for (const UI_Screen& s : screens->UIMenus)
    EXPECT_EQ(s.UI_Object->activeSelf(), s.UI_Name == "LevelComplete") << s.UI_Name;
}

TEST_F(OpponentGauntletTest, LoadsWithoutErrors) {
  LogCapture log;
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Gauntlet", &error)) << error;
  frames(60);
  for (const LogLine& line : log.lines()) EXPECT_FALSE(line.error) << line.text;
}

}  // namespace
}  // namespace rs::test
