/*
 * Passes animation parameters from the fighting code to the state machine, and carries animation
 * events back to the fighter root, the parent of this object. The root's tag, read on creation,
 * sends hit checks and ready events either to PlayerCombat or to the opponent hooks. Pushes and
 * the defeat blink run as routines over several frames, so they hold Refs and look their targets
 * up again after each wait. Projectiles get their direction, damage and position here just after
 * they are spawned.
 */
#include "combat/unit_animator.h"

#include <cmath>

#include "combat/global_audio_player.h"
#include "combat/match_hooks.h"
#include "combat/math_utilities.h"
#include "combat/opponent_hooks.h"
#include "combat/player_combat.h"
#include "combat/projectile.h"
#include "combat/projectile_spawn_pos.h"
#include "platform/animation/state_machine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"
#include "platform/core/template_library.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"

namespace rs {
namespace {

constexpr float kPushRate = 8;         // the push eases out over 1/8 s of physics time
constexpr float kBlinkRateStart = 15;  // radians of sine phase per second of game time
constexpr float kBlinkRateEnd = 35;
constexpr float kBlinkClockRate = 0.5f;  // the blink lasts about 2 s

float lerp01(float a, float b, float u) {
  // The clamp keeps the result between a and b: lerp01(15, 35, 0.5) is 25, and any u above 1 gives
  // 35.
  return a + (b - a) * clamp01(u);
}

// The first ProjectileSpawnPos marker at or under `bone`, depth first.
Object* findSpawnMarker(Object& bone) {
  // The bone itself is tested before its children, so a marker on the bone wins over those below
  // it.
  if (bone.getComponent<ProjectileSpawnPos>()) return &bone;
  for (Object* child : bone.transform().children())
    if (Object* found = findSpawnMarker(*child)) return found;
  // The caller falls back to the bone itself when there is no marker.
  return nullptr;
}

}  // namespace

void UnitAnimator::onCreate() {
  // A state machine set in the data wins over the one found on this object.
  if (!animator) animator = getComponent<AnimationStateMachine>();
  Object* parent = root();
  // Decided once, from the parent at creation; a later change of parent or tag is not noticed.
  // Check4Hit and Ready choose their path by this flag.
  isplayer = parent && parent->compareTag("Player");
  currentDirection = DIRECTION::Right;
}

Object* UnitAnimator::root() const {
  return transform().parent();
}

void UnitAnimator::SetAnimatorTrigger(const std::string& name) {
  // Without a state machine the request is dropped silently; the three setters below do the same.
  if (AnimationStateMachine* a = animator.get()) a->SetTrigger(name);
}

void UnitAnimator::SetAnimatorBool(const std::string& name, bool value) {
  if (AnimationStateMachine* a = animator.get()) a->SetBool(name, value);
}

void UnitAnimator::SetAnimatorFloat(const std::string& name, float value) {
  if (AnimationStateMachine* a = animator.get()) a->SetFloat(name, value);
}

void UnitAnimator::SetAnimatorInteger(const std::string& name, int value) {
  if (AnimationStateMachine* a = animator.get()) a->SetInteger(name, value);
}

void UnitAnimator::spawnEffect(const std::string& templateName, float height) {
  if (templateName.empty()) {
    // The four effect fields have no fallback, so an empty one is logged and nothing is spawned.
    logError("UnitAnimator on " + object().name() + ": an effect template field is not set");
    return;
  }
  world().spawn(templateName, transform().position() + Vec3{0, height, 0}, Quat::identity());
}

void UnitAnimator::ShowHitEffect() {
  spawnEffect(HitEffect, kHitEffectHeight);
}
void UnitAnimator::ShowDefendEffect() {
  spawnEffect(DefendEffect, kDefendEffectHeight);
}
void UnitAnimator::ShowDustEffectLand() {
  spawnEffect(DustEffectLand, kDustEffectHeight);
}
void UnitAnimator::ShowDustEffectJump() {
  spawnEffect(DustEffectJump, kDustEffectHeight);
}

void UnitAnimator::AddForce(float force) {
  startRoutine(push(force));
}

Routine UnitAnimator::push(float force) {
  // The facing is read once, so a fighter that turns during the push is still carried the way it
  // faced at the start.
  const float startDir = directionValue(currentDirection);
  Object* parent = root();
  // Kept as a Ref because the body may be destroyed while the routine waits; the push then runs
  // out without moving anything.
  Ref<RigidBody> body = parent ? parent->getComponent<RigidBody>() : nullptr;
  float t = 0;
  co_await NextPhysicsStep{};
  while (true) {
    if (RigidBody* b = body.get()) {
      const float speed = lerp01(force, b->velocity().y, MathUtilities::Sinerp(0, 1, t));
      // Each write replaces the whole velocity, so vertical and depth motion are zeroed as well.
      b->setVelocity({startDir * speed, 0, 0});
    }
    // Counts physics time, not frame time: with a step of 0.02 s, t grows by 0.16, and the push
    // ends after seven writes, when t reaches 1.12.
    t += static_cast<float>(World::physicsStep()) * kPushRate;
    // Waiting for a frame and then for a physics step allows at most one velocity write per frame.
    co_await NextFrame{};
    if (t >= 1) break;
    co_await NextPhysicsStep{};
  }
}

void UnitAnimator::FlickerRoutine(float delayBeforeStart) {
  startRoutine("FlickerRoutine", flicker(delayBeforeStart));
}

Routine UnitAnimator::flicker(float delayBeforeStart) {
  co_await Seconds{delayBeforeStart};
  // Looked up after the delay, as the parent may have changed by then; a model without a root is
  // removed by itself.
  Object* fighter = root() ? root() : &object();
  std::vector<Ref<Renderer>> renderers;
  for (Renderer* r : object().getComponentsInChildren<Renderer>(true)) renderers.emplace_back(r);
  // With nothing to blink, the fighter goes as soon as the delay is over instead of about 2 s
  // later.
  if (renderers.empty()) {
    world().destroy(fighter);
    co_return;
  }
  float t = 0;
  do {
    const float rate = lerp01(kBlinkRateStart, kBlinkRateEnd, MathUtilities::Coserp(0, 1, t));
    // The model shows while the sine is positive. The phase comes from world time, so the blink
    // may begin with the model either shown or hidden.
    const bool shown = std::sin(rate * static_cast<float>(world().time())) > 0;
    for (auto& r : renderers)
      if (Renderer* renderer = r.get()) renderer->setEnabled(shown);
    // At 60 frames per second t gains 1/120 a frame, so the loop runs for about 120 frames.
    t += world().deltaTime() * kBlinkClockRate;
    co_await NextFrame{};
  } while (t < 1);
  // The last pass may have left the model visible, so it is hidden before the fighter is removed.
  for (auto& r : renderers)
    if (Renderer* renderer = r.get()) renderer->setEnabled(false);
  world().destroy(fighter);
}

// A player's hit test goes to its PlayerCombat, any other fighter's to the opponent hook, whose
// result tells whether the test was taken. Each path returns once it is handled, so the log line
// is reached only when nobody took the event.
void UnitAnimator::Check4Hit() {
  Object* parent = root();
  if (isplayer) {
    if (PlayerCombat* combat = parent ? parent->getComponent<PlayerCombat>() : nullptr) {
      combat->CheckForHit();
      return;
    }
  } else if (parent && OpponentHooks::checkForHit.callOr(false, *parent)) {
    return;
  }
  log(std::string("Check4Hit: no ") + (isplayer ? "PlayerCombat" : "EnemyActions") +
      " component found on " + (parent ? parent->name() : object().name()));
}

// Unlike Check4Hit, this stays silent when there is nobody to receive the event.
void UnitAnimator::Ready() {
  Object* parent = root();
  if (!parent) return;
  if (isplayer) {
    if (PlayerCombat* combat = parent->getComponent<PlayerCombat>()) combat->Ready();
  } else {
    OpponentHooks::ready.callOr(false, *parent);
  }
}

void UnitAnimator::PlaySFX(const std::string& name) {
  GlobalAudioPlayer::PlaySFXAtPosition(name, transform().position() + Vec3{0, kSoundHeight, 0});
}

void UnitAnimator::CamShake(float intensity) {
  HitFeedback::shake.call(intensity);
}

void UnitAnimator::SpawnProjectile(const std::string& name) {
  std::string error;
  // The template is fetched first because spawn is given an explicit position and rotation, which
  // must come from the template itself.
  const ObjectSpec* spec = world().templates().get(name, &error);
  if (!spec) {
    logError("SpawnProjectile on " + object().name() + ": " + error);
    return;
  }
  // This position lasts only if the thrower has no PlayerCombat or no weapon bone; otherwise it is
  // replaced below.
  Object* projectile = world().spawn(name, spec->position.value_or(Vec3{0, 0, 0}),
                                     spec->rotation.value_or(Quat::identity()));
  if (!projectile) return;
  Object* parent = root();
  PlayerCombat* combat = parent ? parent->getComponent<PlayerCombat>() : nullptr;
  // Without a PlayerCombat the projectile stays in the world with its template's own direction and
  // damage.
  if (!combat) return;
  if (Projectile* p = projectile->getComponent<Projectile>()) {
    p->direction = currentDirection;
    // The damage is copied, so a later change to the weapon, such as the sound swapped in by
    // onHitSomething, does not alter a projectile already in flight. With no weapon in hand, the
    // template's damage stays.
    if (const Weapon* weapon = combat->GetCurrentWeapon()) p->damage = weapon->damageObject;
  }
  if (Object* bone = combat->weaponBone.get()) {
    Object* marker = findSpawnMarker(*bone);
    // Only the position follows the hand; the rotation remains the template's.
    projectile->transform().setPosition((marker ? marker : bone)->transform().position());
  }
}

namespace {

// Clips call these operations by name, so changing a string here breaks the clips that use it.
void registerUnitAnimator() {
  registerComponent<UnitAnimator>("UnitAnimator")
      .field<&UnitAnimator::currentDirection>()
      .field<&UnitAnimator::DustEffectLand>()
      .field<&UnitAnimator::DustEffectJump>()
      .field<&UnitAnimator::HitEffect>()
      .field<&UnitAnimator::DefendEffect>()
      .field<&UnitAnimator::animator>()
      .field<&UnitAnimator::isplayer>()
      .op("SetAnimatorTrigger", &UnitAnimator::SetAnimatorTrigger)
      .op("SetAnimatorBool", &UnitAnimator::SetAnimatorBool)
      .op("SetAnimatorFloat", &UnitAnimator::SetAnimatorFloat)
      .op("SetAnimatorInteger", &UnitAnimator::SetAnimatorInteger)
      .op("SetDirection", &UnitAnimator::SetDirection)
      .op("ShowHitEffect", &UnitAnimator::ShowHitEffect)
      .op("ShowDefendEffect", &UnitAnimator::ShowDefendEffect)
      .op("ShowDustEffectLand", &UnitAnimator::ShowDustEffectLand)
      .op("ShowDustEffectJump", &UnitAnimator::ShowDustEffectJump)
      .op("AddForce", &UnitAnimator::AddForce)
      .op("FlickerRoutine", &UnitAnimator::FlickerRoutine)
      .op("Check4Hit", &UnitAnimator::Check4Hit)
      .op("Ready", &UnitAnimator::Ready)
      .op("PlaySFX", &UnitAnimator::PlaySFX)
      .op("CamShake", &UnitAnimator::CamShake)
      .op("SpawnProjectile", &UnitAnimator::SpawnProjectile);
}

}  // namespace

RS_REGISTER_TYPES(registerUnitAnimator);

}  // namespace rs
