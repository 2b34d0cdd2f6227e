/*
 * Runs a particle effect on the CPU: emission appends particles, each frame ages and moves them
 * and drops the expired, and collect turns the living ones into instances for the renderer.
 * Emission comes from bursts and from a steady rate while playing. Random values are drawn from
 * one private stream, so the order of the draws is part of what makes a replay match.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/frame_builder.h"

namespace rs {

float ParticleSystem::random01() {
  // A private stream, so effects never shift the game's own random draws. Seeded from what
  // the world's own history decides (name, frame, place), not from process-wide object ids,
  // so the same match replays the same sparks, and effects end on the same frames.
  if (rng_ == 0) {
    uint64_t seed = std::hash<std::string>{}(object().name()) ^
                    (world().clock().frameCount * 0xBF58476D1CE4E5B9ull);
    const Vec3 p = transform().position();
    uint32_t bits[3];
    std::memcpy(bits, &p, sizeof bits);
    seed ^= (uint64_t(bits[0]) << 32 | bits[1]) * 0x94D049BB133111EBull ^ bits[2];
    // Zero means "not seeded yet" and would also stay zero through the shifts below, so the lowest
    // bit is forced on.
    rng_ = seed | 1;
  }
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
  return float(rng_ >> 40) / float(1ull << 24);
}

Vec3 ParticleSystem::randomDirection() {
  // Uniform over the spherical cap of half-angle `spread` around +Y, then turned onto
  // `direction` in world space.
  const float cosMax = std::cos(std::clamp(spread, 0.0f, 180.0f) * kDegToRad);
  // Equal steps in height cut equal areas from a sphere, so an even draw of z spreads directions
  // evenly. A spread of 0 gives z = 1, straight along the axis; 180 covers the whole sphere.
  const float z = 1 - random01() * (1 - cosMax);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  const float a = random01() * 2 * kPi;
  const Vec3 local{r * std::cos(a), z, r * std::sin(a)};
  Vec3 axis = transform().transformDirection(direction).normalized();
  if (axis.lengthSquared() == 0) axis = {0, 1, 0};
  // The cross product with a nearly parallel vector would be close to zero, so a near-vertical
  // axis uses X as helper instead.
  const Vec3 helper = std::abs(axis.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  const Vec3 across = cross(helper, axis).normalized();
  const Vec3 other = cross(axis, across);
  return across * local.x + axis * local.y + other * local.z;
}

// Restarts the timers and emits a burst at once; particles still alive from an earlier run stay.
void ParticleSystem::Play() {
  playing_ = true;
  emitTime_ = 0;
  emitDebt_ = 0;
  Emit(burst);
}

// Ends emission only; simulate keeps moving and ageing the living particles until they expire.
void ParticleSystem::Stop() {
  playing_ = false;
}
void ParticleSystem::Clear() {
  particles_.clear();
}

// Particles beyond maxParticles are dropped, not postponed. Reordering the random draws in the
// loop would change every effect's look.
void ParticleSystem::Emit(int count) {
  const Vec3 origin = transform().position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    const Vec3 dir = randomDirection();
    p.position = origin + dir * (emitRadius * random01());
    // Randomness only slows: with speedRandom at 0.25, speeds lie between 75% and 100% of `speed`.
    p.velocity = dir * (speed * (1 - speedRandom * random01()));
    // The floor keeps the age / life division in collect away from zero.
    p.life = std::max(0.01f, lifetime * (1 - lifetimeRandom * random01()));
    p.rotation = random01() * 2 * kPi;
    p.spinRate = spin * kDegToRad * (random01() < 0.5f ? -1 : 1);
    if (!palette.empty()) {
      p.tint = palette[std::min(palette.size() - 1, size_t(random01() * palette.size()))];
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (playing_) {
    emitTime_ += dt;
    // Carries fractions of a particle between frames. At rate 10 and dt 0.016 each frame adds
    // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += rate * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= due;
    if (due > 0) Emit(due);
    if (emitTime_ >= duration) {
      if (loop) {
        emitTime_ = 0;
        Emit(burst);
      } else {
        playing_ = false;
      }
    }
  }
  const Vec3 fall = world().gravity() * gravity;
  // Exponential decay makes drag independent of frame rate: two half steps slow a particle as much
  // as one full step.
  const float keep = drag > 0 ? std::exp(-drag * dt) : 1;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + fall * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spinRate * dt;
  }
  // Runs after ageing, so expired particles are gone before the frame is collected.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::onStart() {
  if (playOnStart) Play();
}

void ParticleSystem::onFrame() {
  simulate(world().deltaTime());
  // Waits for the last particle to fade. An effect that is not playing and has no particles counts
  // as done even if it never played, so it must be started before this runs.
  if (destroyWhenDone && !playing_ && particles_.empty() && !loop) world().destroy(&object());
}

void ParticleSystem::collect(FrameBuilder& frame) {
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    Color c = lerp(startColor, endColor, t);
    c = {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
    ParticleInstance instance;
    instance.position = p.position;
    instance.size = startSize + (endSize - startSize) * t;
    instance.rotation = p.rotation;
    instance.color = c;
    instance.shape = shape;
    instance.additive = additive;
    frame.addParticle(instance);
  }
}

// Encloses the particle centres; with no particles it returns false and leaves the outputs
// untouched.
bool ParticleSystem::worldBounds(Vec3* min, Vec3* max) const {
  if (particles_.empty()) return false;
  *min = *max = particles_.front().position;
  for (const Particle& p : particles_) {
    *min = {std::min(min->x, p.position.x), std::min(min->y, p.position.y),
            std::min(min->z, p.position.z)};
    *max = {std::max(max->x, p.position.x), std::max(max->y, p.position.y),
            std::max(max->z, p.position.z)};
  }
  return true;
}

}  // namespace rs
