// Game code registers its types from the file that defines them:
//   RS_REGISTER_TYPES(20, registerPlayerCombatTypes);
// registerAllTypes() then runs every such function once, lowest rank first, so a base type
// (lower rank) is registered before the types derived from it. Ranks in use:
//   10 vocabulary and records, 20 components, 30 components with a registered base,
//   40 anything that needs those.
#pragma once

namespace rs {

struct TypeRegistration {
  TypeRegistration(int rank, void (*fn)(), const char* name);
};

void registerAllTypes();

}  // namespace rs

#define RS_REGISTER_TYPES(rank, fn) \
  static ::rs::TypeRegistration rs_type_registration_##fn(rank, fn, #fn)
