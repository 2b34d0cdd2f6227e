#include "platform/render/primitives.h"

#include <cmath>

namespace rs {
namespace {

// A point of a surface of revolution about +Y: radius, height and the outward normal in the
// (radius, height) plane.
struct ProfilePoint {
  float r, y, nr, ny;
};
using Strip = std::vector<ProfilePoint>;  // a smooth run; hard edges separate strips

// Generators only lay out quads; the winding is fixed here against the normals, so every
// primitive faces outwards without each one getting its vertex order right by hand.
void orientByNormals(const std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vertex& a = vertices[indices[t]];
    const Vertex& b = vertices[indices[t + 1]];
    const Vertex& c = vertices[indices[t + 2]];
    Vec3 face = cross(b.position - a.position, c.position - a.position);
    if (dot(face, a.normal + b.normal + c.normal) < 0) std::swap(indices[t + 1], indices[t + 2]);
  }
}

void orientByNormals(MeshData& mesh) {
  orientByNormals(mesh.vertices, mesh.indices);
  orientByNormals(mesh.vertices, mesh.coarseIndices);
}

void addQuad(std::vector<uint32_t>& indices, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  indices.insert(indices.end(), {a, b, c, a, c, d});
}

void addQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  addQuad(mesh.indices, a, b, c, d);
}

// Every other step of 0..last, always ending on last: the coarse grid keeps a strip's ends
// (its hard edges and poles) exactly where the fine one has them.
std::vector<int> everyOther(int last) {
  std::vector<int> steps;
  for (int i = 0; i < last; i += 2) steps.push_back(i);
  steps.push_back(last);
  return steps;
}

MeshData lathe(std::string name, const std::vector<Strip>& strips, int segments) {
  MeshData mesh;
  mesh.name = std::move(name);
  float total = 0;
  for (const Strip& strip : strips) {
    for (size_t i = 1; i < strip.size(); ++i) {
      total += std::hypot(strip[i].r - strip[i - 1].r, strip[i].y - strip[i - 1].y);
    }
  }
  float travelled = 0;
  for (const Strip& strip : strips) {
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (size_t i = 0; i < strip.size(); ++i) {
      if (i > 0) travelled += std::hypot(strip[i].r - strip[i - 1].r, strip[i].y - strip[i - 1].y);
      const ProfilePoint& p = strip[i];
      for (int s = 0; s <= segments; ++s) {
        float angle = 2 * kPi * s / segments;
        float cs = std::cos(angle), sn = std::sin(angle);
        Vertex v;
        v.position = {p.r * cs, p.y, p.r * sn};
        v.normal = Vec3{p.nr * cs, p.ny, p.nr * sn}.normalized();
        v.uv = {float(s) / segments, total > 0 ? 1 - travelled / total : 0};
        mesh.vertices.push_back(v);
      }
    }
    const uint32_t row = segments + 1;
    for (size_t i = 0; i + 1 < strip.size(); ++i) {
      for (int s = 0; s < segments; ++s) {
        uint32_t a = first + i * row + s;
        addQuad(mesh, a, a + 1, a + row + 1, a + row);
      }
    }
    // Half the rings and half the segments over the same vertices, so the outline normals and
    // the shading stay those of the fine mesh.
    const std::vector<int> rows = everyOther(static_cast<int>(strip.size()) - 1);
    const std::vector<int> columns = everyOther(segments);
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
      for (size_t s = 0; s + 1 < columns.size(); ++s) {
        const uint32_t lo = first + rows[i] * row, hi = first + rows[i + 1] * row;
        addQuad(mesh.coarseIndices, lo + columns[s], lo + columns[s + 1], hi + columns[s + 1],
                hi + columns[s]);
      }
    }
  }
  orientByNormals(mesh);
  return mesh;
}

Strip arc(float radius, float centreY, float fromDegrees, float toDegrees, int steps) {
  Strip strip;
  for (int i = 0; i <= steps; ++i) {
    float a = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * kDegToRad;
    float nr = std::cos(a), ny = std::sin(a);
    strip.push_back({radius * nr, centreY + radius * ny, nr, ny});
  }
  return strip;
}

}  // namespace

MeshData makeBox(Vec3 size) {
  MeshData mesh;
  mesh.name = "box";
  const Vec3 h = size * 0.5f;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Two axes spanning the face.
    Vec3 u = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 v = cross(n, u);
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      Vec3 p = n + u * c[0] + v * c[1];
      mesh.vertices.push_back({scale(p, h), n, {(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f}});
    }
    addQuad(mesh, base, base + 1, base + 2, base + 3);
  }
  orientByNormals(mesh);
  return mesh;
}

MeshData makeSphere(float radius, int segments, int rings) {
  MeshData mesh = lathe("sphere", {arc(radius, 0, -90, 90, rings)}, segments);
  return mesh;
}

MeshData makeCapsule(float radius, float height, int segments, int capRings) {
  const float half = std::max(0.0f, height * 0.5f - radius);
  Strip strip = arc(radius, -half, -90, 0, capRings);
  Strip top = arc(radius, half, 0, 90, capRings);
  strip.insert(strip.end(), top.begin(), top.end());
  return lathe("capsule", {strip}, segments);
}

MeshData makeCylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  return lathe("cylinder",
               {{{0, -h, 0, -1}, {radius, -h, 0, -1}},
                {{radius, -h, 1, 0}, {radius, h, 1, 0}},
                {{radius, h, 0, 1}, {0, h, 0, 1}}},
               segments);
}

MeshData makeCone(float radius, float height, int segments) {
  const float h = height * 0.5f;
  // The slant normal leans up by the cone's half-angle.
  const float slant = std::hypot(radius, height);
  const float nr = height / slant, ny = radius / slant;
  return lathe("cone",
               {{{0, h, nr, ny}, {radius, -h, nr, ny}}, {{radius, -h, 0, -1}, {0, -h, 0, -1}}},
               segments);
}

MeshData makePlane(Vec2 size) {
  MeshData mesh;
  mesh.name = "plane";
  const float x = size.x * 0.5f, z = size.y * 0.5f;
  const Vec3 up{0, 1, 0};
  mesh.vertices = {{{-x, 0, -z}, up, {0, 0}},
                   {{x, 0, -z}, up, {1, 0}},
                   {{x, 0, z}, up, {1, 1}},
                   {{-x, 0, z}, up, {0, 1}}};
  addQuad(mesh, 0, 1, 2, 3);
  orientByNormals(mesh);
  return mesh;
}

std::optional<MeshData> makePrimitive(std::string_view name) {
  if (name == "box") return makeBox();
  if (name == "sphere") return makeSphere();
  if (name == "capsule") return makeCapsule();
  if (name == "cylinder") return makeCylinder();
  if (name == "cone") return makeCone();
  if (name == "plane") return makePlane();
  return std::nullopt;
}

}  // namespace rs
