// Game code registers its types from the file that defines them:
//   RS_REGISTER_TYPES(registerPlayerCombatTypes);
// registerAllTypes() then runs every such function once, in the order of their names, and
// links each derived component type to its base wherever that was registered.
#pragma once

namespace rs {

struct TypeRegistration {
  TypeRegistration(void (*fn)(), const char* name);
};

void registerAllTypes();

}  // namespace rs

#define RS_REGISTER_TYPES(fn) static ::rs::TypeRegistration rs_type_registration_##fn(fn, #fn)
