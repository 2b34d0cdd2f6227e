/*
 * Checks the built-in meshes for size and outward winding, and the messages validate gives for
 * damaged ones. Each mesh is built by name or by makeBox, validated, then measured or compared
 * with the expected text.
 */
#include "platform/render/mesh_data.h"

#include <gtest/gtest.h>

#include "platform/render/primitives.h"

namespace rs {
namespace {

struct PrimitiveCase {
  // Serves both as the makePrimitive key and as the test's name suffix.
  const char* name;
  Vec3 expectedSize;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsValidSizedAndFacesOutwards) {
  const PrimitiveCase& c = GetParam();
  std::optional<MeshData> mesh = makePrimitive(c.name);
  ASSERT_TRUE(mesh.has_value());
  std::string error;
  ASSERT_TRUE(mesh->validate(&error)) << error;
  Vec3 lo, hi;
  mesh->bounds(&lo, &hi);
  const Vec3 size = hi - lo;
  EXPECT_NEAR(size.x, c.expectedSize.x, 1e-4f);
  EXPECT_NEAR(size.y, c.expectedSize.y, 1e-4f);
  EXPECT_NEAR(size.z, c.expectedSize.z, 1e-4f);
  // Every primitive is convex and centred on the origin: each real triangle winds
  // counter-clockwise seen from outside, i.e. its right-hand normal points away from the centre.
  int facesChecked = 0;
  // Stepping by three stays in range because validate has already rejected stray or out-of-range
  // indices.
  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    Vec3 a = mesh->vertices[mesh->indices[t]].position;
    Vec3 b = mesh->vertices[mesh->indices[t + 1]].position;
    Vec3 cc = mesh->vertices[mesh->indices[t + 2]].position;
    Vec3 face = cross(b - a, cc - a);
    if (face.length() < 1e-7f) continue;  // the poles' collapsed triangles
    Vec3 centroid = (a + b + cc) / 3;
    // The plane's corners all lie at y = 0, so its true centroid is perpendicular to the normal
    // and the dot product would be 0. Straight up stands in as the outward direction.
    if (c.name == std::string("plane")) centroid = {0, 1, 0};
    EXPECT_GT(dot(face, centroid), 0) << c.name << " triangle " << t / 3;
    ++facesChecked;
  }
  // Fails a mesh whose triangles were all skipped, which would otherwise pass unchecked.
  EXPECT_GT(facesChecked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AllPrimitives, PrimitiveTest,
    ::testing::Values(PrimitiveCase{"box", {1, 1, 1}}, PrimitiveCase{"sphere", {1, 1, 1}},
                      PrimitiveCase{"capsule", {1, 2, 1}}, PrimitiveCase{"cylinder", {1, 2, 1}},
                      PrimitiveCase{"cone", {1, 1, 1}}, PrimitiveCase{"plane", {10, 0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Primitives, UnknownNameIsEmpty) {
  EXPECT_FALSE(makePrimitive("teapot").has_value());
}

TEST(MeshDataValidate, NamesTheMeshAndTheFault) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*breakIt)(MeshData&);
    const char* expected;
  };
  const Case cases[] = {
      {"index past the end", [](MeshData& m) { m.indices[4] = 99; },
       "mesh 'box': index 4 = 99 is past the 24 vertices"},
      {"stray index", [](MeshData& m) { m.indices.push_back(0); },
       "mesh 'box': index count 37 is not a multiple of 3"},
      {"short skin", [](MeshData& m) { m.skin.resize(3); },
       "mesh 'box': skin has 3 entries for 24 vertices"},
  };
  for (const Case& c : cases) {
    // A fresh box for each case keeps one fault from hiding the next. It has 24 vertices and 36
    // indices, so one extra index makes 37.
    MeshData mesh = makeBox();
    c.breakIt(mesh);
    std::string error;
    EXPECT_FALSE(mesh.validate(&error)) << c.what;
    EXPECT_EQ(error, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace rs
