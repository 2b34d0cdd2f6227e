// Registers the physics components and their fields with the type registry, and the physics
// system with a world. Call registerPhysicsTypes() once before worlds are made; installPhysics on
// each world at start-up (components also add the system on first use).
#pragma once

namespace rs {

class World;
class PhysicsSystem;

void registerPhysicsTypes();
PhysicsSystem& installPhysics(World& world);

}  // namespace rs
