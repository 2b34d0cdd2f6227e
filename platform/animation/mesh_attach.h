// The one place where a model's mesh parts meet the renderer: gives a node object what it
// needs to draw a part.
#pragma once

#include "platform/animation/model_data.h"

namespace rs {

class Object;

void attachMeshPart(Object& node, const ModelPart& part);

}  // namespace rs
