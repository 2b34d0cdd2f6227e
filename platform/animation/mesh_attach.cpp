#include "platform/animation/mesh_attach.h"

#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"

namespace rs {

void attachMeshPart(Object& node, const ModelPart& part) {
  auto* renderer = node.addComponent<MeshRenderer>();
  renderer->mesh = part.mesh->name;  // shown by the driver; the data itself is handed over below
  renderer->material = part.material;
  renderer->setMeshData(part.mesh);
}

}  // namespace rs
