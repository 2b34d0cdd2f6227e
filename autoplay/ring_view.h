// What the bot sees of the ring in one frame: its own fighter, the opponents, the items lying
// about and, in a ring fought wave by wave, the open way to the next wave. Read from the scene
// the way a player reads the screen; nothing here changes anything.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "combat/combat_types.h"
#include "platform/core/math.h"

namespace rs {

class Object;

struct OwnFighterView {
  Vec3 position;
  UNITSTATE state = UNITSTATE::IDLE;
  float health = 1;  // fraction of full hit points
  int facing = 0;    // +1 towards world +x, -1 towards world -x, 0 while turning side-on
  bool dead = false;
  bool airborne = false;  // between take-off and landing of a jump
  bool carriesWeapon = false;
  bool itemInReach = false;  // a weapon pickup has told the fighter it is within reach
  // Where the first blow of its punch chain lands, as x distances from the fighter (metres),
  // and half the depth of its attack boxes.
  float reachNear = 0.2f;
  float reachFar = 1.2f;
  float depthReach = 1.0f;
  float groundReach = 1.5f;  // ground attacks reach a lying opponent nearer than this
};

struct OpponentView {
  uint64_t id = 0;  // the object's id
  Vec3 position;
  UNITSTATE state = UNITSTATE::IDLE;
  float health = 1;
  bool beaten = false;
  bool unblockable = false;  // its attack under way goes through a block (a heavy wind-up)
};

// Items behind the box of a wave area still closed are out of reach and not seen.
struct PickupView {
  uint64_t id = 0;
  Vec3 position;
  bool heals = false;  // a health pickup; otherwise a weapon
};

struct RingView {
  double time = 0;  // game seconds
  OwnFighterView self;
  std::vector<OpponentView> opponents;
  std::vector<PickupView> pickups;
  // The middle of a cleared area's box that lets the next wave in once walked into, while one
  // stands open.
  std::optional<Vec3> gate;
};

// The ring as seen from `fighter` (the bot's player fighter root) at this moment.
RingView lookAtRing(const Object& fighter);

}  // namespace rs
