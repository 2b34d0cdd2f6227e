// A small particle effect: camera-facing billboards that are emitted in a burst and/or at a
// rate, fly with a speed in a cone around `direction`, fall with gravity, slow with drag, and
// change size and colour over their life. Particles live in world space, so an effect left
// behind by a moving fighter stays where it was spawned. Runs on game time: a paused match
// freezes its sparks.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/frame_description.h"
#include "platform/render/renderer.h"

namespace rs {

class ParticleSystem : public Renderer {
 public:
  bool playOnStart = true;
  bool loop = false;
  float duration = 0.2f;  // seconds of emission per play
  float rate = 0;         // particles per second while emitting
  int burst = 20;         // particles at the start of each play
  int maxParticles = 200;
  float lifetime = 0.5f;        // seconds
  float lifetimeRandom = 0.3f;  // fraction each particle's lifetime may be shorter
  float speed = 4;              // metres per second
  float speedRandom = 0.5f;     // fraction each particle's speed may be lower
  Vec3 direction{0, 1, 0};      // local to the object
  float spread = 180;           // half-angle of the emission cone, degrees (180: all round)
  float emitRadius = 0;         // particles start within this sphere
  float gravity = 0;            // multiple of the world's gravity
  float drag = 0;               // per second
  float startSize = 0.2f, endSize = 0.0f;  // metres
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  std::vector<Color> palette;  // when set, each particle's colour is one of these, tinted
  ParticleShape shape = ParticleShape::SoftDot;
  bool additive = false;
  float spin = 0;               // degrees per second, random sign per particle
  bool destroyWhenDone = true;  // remove the object once emission and particles are over

  void Play();
  void Stop();   // no more emission; live particles finish
  void Clear();  // removes live particles
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Advances the simulation by `dt` seconds (the frame calls it with the frame time).
  void simulate(float dt);

  void onStart() override;
  void onFrame() override;
  void collect(FrameBuilder& frame) override;
  bool worldBounds(Vec3* min, Vec3* max) const override;
  bool cullable() const override { return false; }  // sprites reach past their centres

 private:
  struct Particle {
    Vec3 position, velocity;
    float age = 0, life = 1, rotation = 0, spinRate = 0;
    Color tint{1, 1, 1, 1};
  };
  float random01();
  Vec3 randomDirection();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitTime_ = 0, emitDebt_ = 0;
  uint64_t rng_ = 0;
};

}  // namespace rs
