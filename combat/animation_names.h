// The animation parameter names the fighting code writes; the fighter controllers
// (assets/controllers) must answer to them. Attack triggers are authored per attack record.
#pragma once

#include <string>

namespace rs::anim {

// Triggers.
inline constexpr const char* kPickup = "Pickup";
inline constexpr const char* kHitPrefix = "Hit";  // followed by 1 or 2
inline constexpr const char* kKnockDownUp = "KnockDown_Up";
inline constexpr const char* kKnockDownDown = "KnockDown_Down";
inline constexpr const char* kKnockDownEnd = "KnockDown_End";
inline constexpr const char* kStandUp = "StandUp";
inline constexpr const char* kJumpUp = "JumpUp";

// Booleans.
inline constexpr const char* kDefend = "Defend";
inline constexpr const char* kDeath = "Death";
inline constexpr const char* kIsGrounded = "isGrounded";
inline constexpr const char* kFalling = "Falling";
inline constexpr const char* kJumpInProgress = "JumpInProgress";
inline constexpr const char* kJumpKickActive = "JumpKickActive";

// Floats and integers.
inline constexpr const char* kMovementSpeed = "MovementSpeed";
inline constexpr const char* kCelebration = "celebration";  // 0 ... 4

// "Hit1" or "Hit2"; any other variant is folded onto those two.
inline std::string hitTrigger(int variant) {
  return std::string(kHitPrefix) + (variant == 2 ? "2" : "1");
}

}  // namespace rs::anim
