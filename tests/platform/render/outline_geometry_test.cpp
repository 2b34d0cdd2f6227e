#include "platform/render/outline_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/primitives.h"

namespace rs {
namespace {

TEST(OutlineFins, ABoxHasOneFinOnEachOfItsTwelveEdges) {
  // The box's corners are split (a vertex per face), and each face is two triangles whose shared
  // diagonal is flat: matched by position, only the twelve real edges are left.
  const OutlineFins fins = buildOutlineFins(makeBox({2, 1, 1}));
  ASSERT_EQ(fins.indices.size(), 12u * 6);
  ASSERT_EQ(fins.vertices.size(), 12u * 4);
  EXPECT_EQ(fins.fineIndexCount, 72);
  EXPECT_EQ(fins.coarseIndexCount, 0);
  for (size_t f = 0; f < fins.vertices.size(); f += 4) {
    const FinVertex& edge = fins.vertices[f];
    // An edge of a box joins two faces at a right angle.
    EXPECT_NEAR(dot(edge.faceA, edge.faceB), 0, 1e-5f) << "fin " << f / 4;
    EXPECT_NEAR(edge.faceA.length(), 1, 1e-5f);
    for (int v = 0; v < 4; ++v) {
      const FinVertex& corner = fins.vertices[f + v];
      EXPECT_EQ(corner.pushed, v < 2 ? 0.0f : 1.0f);
      EXPECT_NEAR(std::abs(corner.position.x), 1.0f, 1e-6f);
      // The two ends are neighbouring corners: one of x, y, z flips between them.
      const Vec3 step = corner.otherEnd - corner.position;
      const int changed = (step.x != 0) + (step.y != 0) + (step.z != 0);
      EXPECT_EQ(changed, 1) << "fin " << f / 4;
    }
    EXPECT_EQ(fins.vertices[f + 2].position, edge.position) << "the pushed copy starts on it";
  }
}

TEST(OutlineFins, AnOpenFlatSurfaceHasNone) {
  const OutlineFins fins = buildOutlineFins(makePlane());
  EXPECT_TRUE(fins.indices.empty());
}

TEST(OutlineFins, TheCoarseTrianglesGetTheirOwnFinsAfterTheFullOnes) {
  const MeshData sphere = *makePrimitive("sphere");
  ASSERT_FALSE(sphere.coarseIndices.empty());
  const OutlineFins fins = buildOutlineFins(sphere);
  EXPECT_GT(fins.fineIndexCount, fins.coarseIndexCount);
  EXPECT_GT(fins.coarseIndexCount, 0);
  EXPECT_EQ(fins.indices.size(), size_t(fins.fineIndexCount + fins.coarseIndexCount));
  for (uint32_t index : fins.indices) ASSERT_LT(index, fins.vertices.size());
}

TEST(SmoothedNormals, VerticesAtOnePositionShareTheirAveragedNormal) {
  const MeshData box = makeBox();
  const std::vector<Vec3> normals = smoothedNormals(box);
  ASSERT_EQ(normals.size(), box.vertices.size());
  for (size_t i = 0; i < box.vertices.size(); ++i) {
    const Vec3 p = box.vertices[i].position;
    const Vec3 expected = Vec3{p.x, p.y, p.z}.normalized();  // the unit box's corners
    EXPECT_NEAR(dot(normals[i], expected), 1, 1e-5f) << "vertex " << i;
  }
}

}  // namespace
}  // namespace rs
