#include "platform/animation/mesh_attach.h"

namespace rs {

// The renderer has no mesh-drawing component yet: the parts stay listed on their Model
// (placedParts) until it does, and this is where they will be handed over.
void attachMeshPart(Object& /*node*/, const ModelPart& /*part*/) {}

}  // namespace rs
