// Generated meshes, centred on the origin, with smooth normals and UVs. Sizes in metres; the
// round ones have their axis along +Y.
#pragma once

#include <optional>
#include <string_view>

#include "platform/render/mesh_data.h"

namespace rs {

MeshData makeBox(Vec3 size = {1, 1, 1});
MeshData makeSphere(float radius = 0.5f, int segments = 20, int rings = 12);
// Total height includes both caps, like a physics capsule.
MeshData makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int capRings = 6);
MeshData makeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 20);
MeshData makeCone(float radius = 0.5f, float height = 1.0f, int segments = 20);
// In the x-z plane, facing +Y.
MeshData makePlane(Vec2 size = {10, 10});

// By name, with the default sizes: "box", "sphere", "capsule", "cylinder", "cone", "plane".
std::optional<MeshData> makePrimitive(std::string_view name);

}  // namespace rs
