/*
 * Checks a running match after each frame and reports the first broken rule as text, or an empty
 * string. One pass over the objects counts them and gathers the accepted time scales; a second
 * looks at each active object with a HealthSystem: hit points, then position, then how long its
 * state has lasted. The last needs memory between calls, so one MatchInvariants must follow one
 * world through the whole run.
 */
#include "app/match_invariants.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/combat_types.h"
#include "combat/game_settings.h"
#include "combat/health_system.h"
#include "combat/unit_state.h"
#include "match/cam_slow_motion_delay.h"
#include "opponents/enemy_actions.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace rs::app {
namespace {

// Longer than a knockdown's flight, time on the ground and standing up together, and than any
// attack or hit reaction; a fighter in one of these states for longer is stuck.
constexpr double kLongestTimelineSeconds = 10.0;
// Far above what a match builds (about 300 objects with every effect alive).
constexpr size_t kMostObjects = 5000;
// How far a fighter may sink into the floor or lean past a wall's inner face, in metres.
constexpr float kSlack = 0.6f;

// The four states a fighter may stay in without limit are listed; a value not among them, known or
// not, counts as passing and is timed.
bool passing(int state) {
  switch (UNITSTATE(state)) {
    case UNITSTATE::IDLE:
    case UNITSTATE::WALK:
    case UNITSTATE::DEFEND:
    case UNITSTATE::DEATH:
      return false;
    default:
      return true;
  }
}

struct Box {
  // A side whose wall is not found stays infinite, so no finite position can break it.
  float minX = -std::numeric_limits<float>::infinity(), maxX = -minX;
  float minZ = minX, maxZ = maxX;
};

// The inside of the ring, from the walls the scene names.
Box ringOf(World& world) {
  Box box;
  for (Object* o : world.objects()) {
    const std::string& n = o->name();
    const Vec3 p = o->transform().position();
    if (n == "WallLeft") box.maxX = std::min(box.maxX, p.x);
    if (n == "WallRight") box.minX = std::max(box.minX, p.x);
    if (n == "WallFront") box.maxZ = std::min(box.maxZ, p.z);
    if (n == "WallBack") box.minZ = std::max(box.minZ, p.z);
  }
  // The names do not say which way the axes run: with WallLeft at x -5 and WallRight at 5 the loop
  // leaves min 5 and max -5, and the swap restores -5 to 5.
  if (box.minX > box.maxX) std::swap(box.minX, box.maxX);
  if (box.minZ > box.maxZ) std::swap(box.minZ, box.maxZ);
  return box;
}

std::string fighterName(const Object& o) {
  return o.name() + " (id " + std::to_string(o.id()) + ")";
}

}  // namespace

std::string MatchInvariants::check(World& world) {
  size_t live = 0;
  if (!settingsTimeScale_) {
    auto settings = GameSettings::load(world);
    settingsTimeScale_ = settings ? double(settings->timeScale) : 1.0;
  }
  bool timeScaleKnown =
      world.timeScale() == 0 || world.timeScale() == 1 || world.timeScale() == *settingsTimeScale_;
  for (Object* o : world.objects()) {
    if (o->destroyPending()) continue;
    ++live;
    if (auto* slow = o->getComponent<CamSlowMotionDelay>())
      timeScaleKnown = timeScaleKnown || world.timeScale() == double(slow->slowMotionTimeScale);
  }
  // Updated before the limit is tested, so the peak includes a frame that fails.
  mostObjects_ = std::max(mostObjects_, live);
  if (live > kMostObjects) return std::to_string(live) + " objects alive";
  if (!timeScaleKnown) return "time scale " + std::to_string(world.timeScale());

  const Box ring = ringOf(world);
  const double now = world.clock().gameTime;
  for (Object* o : world.objects()) {
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    auto* health = o->getComponent<HealthSystem>();
    if (!health) continue;
    if (health->CurrentHp < 0 || health->CurrentHp > std::max(health->MaxHp, 0))
      return fighterName(*o) + " has " + std::to_string(health->CurrentHp) + " of " +
             std::to_string(health->MaxHp) + " hit points";
    const Vec3 p = o->transform().position();
    // Must come before the range tests: an ordered comparison with NaN is false, so they would let
    // it through.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
      return fighterName(*o) + " is at a position that is not a number";
    if (p.y < -kSlack)
      return fighterName(*o) + " fell through the floor (y " + std::to_string(p.y) + ")";
    if (p.x < ring.minX - kSlack || p.x > ring.maxX + kSlack || p.z < ring.minZ - kSlack ||
        p.z > ring.maxZ + kSlack)
      return fighterName(*o) + " is outside the ring's walls at x " + std::to_string(p.x) + ", z " +
             std::to_string(p.z);
    int state = -1;
    if (auto* unit = o->getComponent<UnitState>()) state = int(unit->currentState);
    // EnemyActions decides when an object has both components.
    if (auto* enemy = o->getComponent<EnemyActions>()) state = int(enemy->enemyState);
    Stay& stay = stays_[o->id()];
    // A new state restarts the clock. One entered at game time 42 passes up to 52 and fails after
    // that; changing to a different passing state in between starts a fresh ten seconds.
    if (state != stay.state) stay = {state, now};
    if (passing(state) && now - stay.since > kLongestTimelineSeconds)
      return fighterName(*o) + " has been in state " + std::to_string(state) + " for " +
             std::to_string(now - stay.since) + " s";
  }
  return "";
}

}  // namespace rs::app
