// The one place where a model's mesh parts meet the renderer: a node object gets a mesh
// renderer drawing the part with its toon material.
#pragma once

#include "platform/animation/model_data.h"

namespace rs {

class Object;

void attachMeshPart(Object& node, const ModelPart& part);

}  // namespace rs
