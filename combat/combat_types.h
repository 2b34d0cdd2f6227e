// The words every fighting component shares: fighter states, facing, combat input actions,
// weapon wear, the attack record that travels from attacker to target, the damage-receiver
// contract and the state sets that gate each kind of action.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/handle.h"

namespace rs {

class Object;

RS_ENUM(UNITSTATE, int32_t, IDLE, WALK, JUMPING, LAND, JUMPKICK, PUNCH, KICK, ATTACK, DEFEND, HIT,
        DEATH, THROW, PICKUPITEM, KNOCKDOWN, KNOCKDOWNGROUNDED, GROUNDPUNCH, GROUNDKICK, GROUNDHIT,
        STANDUP, USEWEAPON);

// Used as a signed number along world x in formulas: Right is screen right (world -x).
RS_ENUM(DIRECTION, int32_t, Right = -1, Left = 1, Up = 2, Down = -2);

RS_ENUM(INPUTACTION, int32_t, NONE, PUNCH, MEGAPunch, KICK, JUMP, DEFEND, WEAPONATTACK);

RS_ENUM(DEGENERATETYPE, int32_t, DEGENERATEONUSE, DEGENERATEONHIT);

// The sign of a facing along world x (-1, +1; Up and Down are not facings and give their raw
// value, which no facing code uses).
inline float directionValue(DIRECTION d) {
  return static_cast<float>(static_cast<int32_t>(d));
}

// One attack, authored on fighter templates, weapons and projectiles. Only `inflictor` (and a
// wearing weapon's `hitSFX`) is ever changed by code.
struct DamageObject {
  std::string animTrigger;
  int32_t damage = 0;
  float duration = 1.0f;        // seconds from the attack's start to the attacker's Ready
  float comboResetTime = 0.5f;  // seconds after `duration` in which the chain continues
  std::string hitSFX;
  bool knockDown = false;
  bool slowMotionEffect = false;
  bool DefenceOverride = false;  // cannot be blocked
  bool isGroundAttack = false;   // reaches an opponent lying on the ground
  float CollSize = 0;            // attack box width and height
  float collDistance = 0;        // box centre along world x, times the facing
  float collHeight = 0;          // box centre above the attacker's position
  ObjectRef inflictor;
};

// A component that attacks can reach. Hit tests look for it on each touched collider's object.
template <class T>
class IDamagable {
 public:
  virtual ~IDamagable() = default;
  virtual void Hit(T d) = 0;
};

// The first component of `object` that receives attacks, or nullptr.
IDamagable<DamageObject>* findDamagable(const Object& object);

// A set of fighter states; built once in member order and only tested for membership.
using StateSet = std::vector<UNITSTATE>;

inline bool contains(const StateSet& set, UNITSTATE state) {
  return std::find(set.begin(), set.end(), state) != set.end();
}

}  // namespace rs
