/*
 * Steps particle effects through time and checks how many particles live, where they fly and what
 * gets drawn. Some tests run whole world frames, which start the component and let a finished
 * effect remove its object; others call Play and simulate directly to choose the exact time step.
 * The last test spawns templates by name and reads the renderer's particle count.
 */
#include "platform/render/particle_system.h"

#include "platform/core/template_library.h"
#include "tests/platform/render/render_world_fixture.h"

namespace rs::testing {
namespace {

class ParticleSystemTest : public RenderWorldTest {
 protected:
  ParticleSystem* addEffect() {
    Object* o = world->createObject("Sparks");
    o->transform().setPosition({0, 1, 0});
    auto* p = o->addComponent<ParticleSystem>();
    p->burst = 12;
    p->lifetime = 0.5f;
    // With no random part in the lifetime the whole burst dies together, so the counts can be
    // exact.
    p->lifetimeRandom = 0;
    return p;
  }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenRemovesTheEffect) {
  ParticleSystem* sparks = addEffect();
  ObjectRef effect = &sparks->object();
  world->runFrame(1.0 / 60);  // starts: the burst
  EXPECT_EQ(sparks->particleCount(), 12);
  for (int i = 0; i < 20; ++i) world->runFrame(1.0 / 60);
  EXPECT_EQ(sparks->particleCount(), 12) << "a third of a second in, all still alive";
  // The first 21 frames make 0.35 s; up to 20 more reach about 0.68 s, past the 0.5 s lifetime.
  // The loop stops once the reference reads false.
  for (int i = 0; i < 20 && effect; ++i) world->runFrame(1.0 / 60);
  EXPECT_FALSE(effect) << "the finished effect destroyed its object";
}

TEST_F(ParticleSystemTest, FreezesWhileTimeStandsStill) {
  ParticleSystem* sparks = addEffect();
  world->runFrame(1.0 / 60);
  world->setTimeScale(0);
  // Two seconds of frames, four times the lifetime, would kill the burst if scaled time were
  // ignored.
  for (int i = 0; i < 120; ++i) world->runFrame(1.0 / 60);
  EXPECT_EQ(sparks->particleCount(), 12);
}

TEST_F(ParticleSystemTest, RateEmissionAndTheCap) {
  ParticleSystem* stream = addEffect();
  stream->burst = 0;
  stream->rate = 100;
  stream->duration = 10;
  stream->lifetime = 5;
  stream->maxParticles = 30;
  stream->Play();
  stream->simulate(0.1f);
  EXPECT_EQ(stream->particleCount(), 10);
  // Emission would reach 110 by now, and with a 5 s lifetime none has died, so only the cap
  // explains 30.
  stream->simulate(1.0f);
  EXPECT_EQ(stream->particleCount(), 30) << "never more than maxParticles";
}

TEST_F(ParticleSystemTest, SpeedSpreadAndGravityShapeTheFlight) {
  ParticleSystem* jet = addEffect();
  jet->spread = 0;  // straight along direction
  jet->direction = {1, 0, 0};
  jet->speed = 2;
  jet->speedRandom = 0;
  jet->Play();
  jet->simulate(0.25f);
  Vec3 lo, hi;
  ASSERT_TRUE(jet->worldBounds(&lo, &hi));
  // Speed 2 for 0.25 s is 0.5 along x; without spread or random speed all particles share that
  // point.
  EXPECT_NEAR(lo.x, 0.5f, 1e-3f);
  EXPECT_NEAR(hi.x, 0.5f, 1e-3f);
  EXPECT_NEAR(lo.y, 1, 1e-3f);
  jet->Clear();
  jet->gravity = 1;
  jet->Emit(1);
  jet->simulate(0.25f);
  ASSERT_TRUE(jet->worldBounds(&lo, &hi));
  // The fall is about 0.31, so with 0.2 of slack the particle must be below about 0.89.
  EXPECT_LT(hi.y, 1 - 0.25f * 0.25f * 9.81f * 0.5f + 0.2f) << "falls under the world's gravity";
}

TEST_F(ParticleSystemTest, EffectTemplatesSpawnAndShowParticles) {
  addCamera("Camera", {0, 1, -4});
  for (const char* name : {"effects/HitSpark", "effects/BlockFlash", "effects/DustPuff",
                           "effects/TagFlash", "effects/Confetti"}) {
    Object* effect = world->spawn(name, {0, 1, 0}, Quat::identity());
    ASSERT_NE(effect, nullptr) << name;
    auto* particles = effect->getComponentInChildren<ParticleSystem>();
    ASSERT_NE(particles, nullptr) << name;
    world->runFrame(1.0 / 60);
    EXPECT_GT(particles->particleCount(), 0) << name;
    renderer->renderImage();
    EXPECT_GT(renderer->lastStats().particles, 0) << name;
    world->destroy(effect);
    world->runFrame(1.0 / 60);
  }
}

}  // namespace
}  // namespace rs::testing
