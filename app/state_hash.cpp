/*
 * Folds the world into one running 64-bit value: the objects in the order the world lists them,
 * each followed by what its components add, then the world-wide values. The order of the adds is
 * part of the result, so hashes recorded before a reordering would no longer match.
 */
#include "app/state_hash.h"

#include <cstdio>
#include <cstring>

#include "combat/health_system.h"
#include "combat/unit_state.h"
#include "opponents/enemy_actions.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"

namespace rs::app {
namespace {

// FNV-1a over the values' bytes: floats by their bits, so -0 and 0 differ as the state does.
class Digest {
 public:
  // Takes the raw bytes, padding included, so structs go in member by member through the overloads
  // below.
  template <class T>
  void add(const T& value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ull;
  }
  void add(Vec3 v) { add(v.x), add(v.y), add(v.z); }
  void add(Quat q) { add(q.x), add(q.y), add(q.z), add(q.w); }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t stateHash(World& world) {
  Digest d;
  uint64_t live = 0;
  for (Object* o : world.objects()) {
    if (o->destroyPending()) continue;
    ++live;
    d.add(o->id());
    d.add(o->activeInHierarchy());
    // An inactive object counts by its id and flag alone; moving it leaves the hash unchanged.
    if (!o->activeInHierarchy()) continue;
    d.add(o->transform().position());
    d.add(o->transform().rotation());
    for (auto& c : o->components()) {
      if (auto* body = dynamic_cast<const RigidBody*>(c.get())) d.add(body->velocity());
      if (auto* health = dynamic_cast<const HealthSystem*>(c.get())) d.add(health->CurrentHp);
      if (auto* state = dynamic_cast<const UnitState*>(c.get())) d.add(state->currentState);
      if (auto* enemy = dynamic_cast<const EnemyActions*>(c.get())) d.add(enemy->enemyState);
    }
  }
  d.add(live);
  d.add(world.timeScale());
  d.add(world.random().seed());
  // Tells apart runs that drew a different number of times, even before any object shows it.
  d.add(world.random().draws());
  return d.value();
}

std::string hashText(uint64_t hash) {
  // Sixteen digits and the closing null; 0x1f becomes 000000000000001f.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace rs::app
