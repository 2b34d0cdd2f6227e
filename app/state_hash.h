// A 64-bit digest of the match as it stands after a frame: every live object's place and
// activity, every body's velocity, every fighter's hit points and state, the time scale, the
// random source's state and the object count. Two runs that agree bit for bit agree on it;
// one float that differs changes it.
#pragma once

#include <cstdint>
#include <string>

namespace rs {
class World;
}

namespace rs::app {

uint64_t stateHash(World& world);
std::string hashText(uint64_t hash);  // 16 hex digits

}  // namespace rs::app
