// Reading glTF models: the node tree, meshes with their materials and the clips, from .gltf and
// .glb; and a clear, single error for every kind of broken file.
#include <gtest/gtest.h>

#include "platform/animation/gltf_reader.h"
#include "platform/core/log.h"
#include "tests/platform/animation/animation_fixture.h"

namespace rs::test {
namespace {

class GltfReaderTest : public AnimationTest {
 protected:
  bool read(const std::string& name, ModelData& out, std::string* error) {
    return readModelFile(world_->resources(), name, out, error);
  }
};

// Checks the fixture's model, a chain of Root, Hips and Arm with a box on the arm. The counts are
// asserted before anything is indexed, but a failed ASSERT leaves only this helper, not the test
// that called it.
void expectDummy(const ModelData& m) {
  ASSERT_EQ(m.nodes.size(), 3u);
  EXPECT_EQ(m.nodes[0].name, "Root");
  EXPECT_EQ(m.nodes[0].parent, -1);
  EXPECT_EQ(m.nodes[1].name, "Hips");
  EXPECT_EQ(m.nodes[1].parent, 0);
  EXPECT_FLOAT_EQ(m.nodes[1].translation.y, kHipsHeight);
  EXPECT_EQ(m.nodes[2].name, "Arm");
  EXPECT_EQ(m.nodes[2].parent, 1);
  ASSERT_EQ(m.nodes[2].parts.size(), 1u);
  // A node holds indices into the model's shared list of parts, not the parts themselves.
  const ModelPart& part = m.parts[m.nodes[2].parts[0]];
  // Six faces of two triangles with three corners each.
  EXPECT_EQ(part.mesh->indices.size(), 36u);
  EXPECT_FLOAT_EQ(part.material.baseColor.r, 0.8f);
  EXPECT_FLOAT_EQ(part.material.baseColor.g, 0.1f);
  EXPECT_FLOAT_EQ(part.material.emissive.r, 0.2f);
  Vec3 lo, hi;
  part.mesh->bounds(&lo, &hi);
  // The builder centres a box on its node, so the upper bound in the mesh's own space is the half
  // height.
  EXPECT_NEAR(hi.y, 0.2f, 1e-6f);
  ASSERT_EQ(m.clips.size(), 3u);
  auto walk = m.findClip("Walk");
  ASSERT_TRUE(walk);
  EXPECT_FLOAT_EQ(walk->length, 1.0f);
  ASSERT_EQ(walk->channels.size(), 2u);
  EXPECT_EQ(walk->channels[1].node, "Hips");
  EXPECT_EQ(walk->channels[1].path, ChannelPath::Translation);
  // The channel carries the rest position of the node it was made for, here the same hips height
  // as in the node tree.
  EXPECT_FLOAT_EQ(walk->channels[1].sourceRestTranslation.y, kHipsHeight);
  EXPECT_EQ(m.findClip("Pose")->channels[0].interpolation, Interpolation::Step);
}

TEST_F(GltfReaderTest, ReadsTheSameModelFromEveryContainer) {
  GltfBuilder b = dummyModel();
  writeAsset("models/Binary.glb", b.glb());
  // The buffer name is relative to the model's own folder: "Split.bin" in the JSON is found as
  // models/Split.bin.
  writeAsset("models/Split.gltf", b.gltfWithExternalBuffer("Split.bin"));
  writeAsset("models/Split.bin", b.bin());
  for (const char* name : {"models/Dummy.gltf", "models/Binary.glb", "models/Split.gltf"}) {
    SCOPED_TRACE(name);
    ModelData m;
    std::string error;
    ASSERT_TRUE(read(name, m, &error)) << error;
    EXPECT_EQ(m.file, name);
    expectDummy(m);
  }
}

// The sixteen numbers are stored column by column. The first column, (0, 0, -2), sends x to -z at
// length 2, which gives both the quarter turn and the scale; the last column is the translation.
TEST_F(GltfReaderTest, NodeMatricesBecomeRestPoses) {
  GltfBuilder b;
  b.node("Top");
  // A quarter turn about +Y, scaled by 2, moved to (1, 2, 3).
  b.json()["nodes"][0]["matrix"] = {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1, 2, 3, 1};
  writeAsset("models/Matrix.gltf", b.gltfEmbedded());
  ModelData m;
  std::string error;
  ASSERT_TRUE(read("models/Matrix.gltf", m, &error)) << error;
  EXPECT_EQ(m.nodes[0].translation, (Vec3{1, 2, 3}));
  EXPECT_NEAR(m.nodes[0].scale.x, 2, 1e-6f);
  EXPECT_NEAR(angleBetween(m.nodes[0].rotation, Quat::angleAxis(90, {0, 1, 0})), 0, 0.01f);
}

TEST_F(GltfReaderTest, MissingNormalsAreMadeFlatPerFace) {
  GltfBuilder b = dummyModel();
  // Only the reference to the normals goes; their accessor and bytes stay in the file.
  b.json()["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
  writeAsset("models/NoNormals.gltf", b.gltfEmbedded());
  ModelData m;
  std::string error;
  ASSERT_TRUE(read("models/NoNormals.gltf", m, &error)) << error;
  const MeshData& mesh = *m.parts[0].mesh;
  // The box was written with 24 shared corners. A flat normal per triangle needs corners of its
  // own, so 12 triangles give 36 vertices.
  ASSERT_EQ(mesh.vertices.size(), 36u);
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    Vec3 face = cross(mesh.vertices[mesh.indices[i + 1]].position - a.position,
                      mesh.vertices[mesh.indices[i + 2]].position - a.position)
                    .normalized();
    // The dot product must be 1, not just of length 1, so a normal pointing into the box fails as
    // well.
    EXPECT_NEAR(dot(a.normal, face), 1, 1e-5f);
  }
}

// Each broken file is refused with one message that names the file and what is wrong.
TEST_F(GltfReaderTest, BrokenFilesGiveOneErrorNamingTheFileAndTheFault) {
  GltfBuilder good = dummyModel();
  // Each edit starts from a new copy of the model, so one case's damage does not carry over into
  // the next.
  auto broken = [&](auto&& edit) {
    GltfBuilder b = dummyModel();
    edit(b.json());
    return b.gltfEmbedded();
  };
  const std::string glb = good.glb();
  // The damage is of different kinds. Ten bytes are less than the 12-byte binary header, and the
  // truncated file still states its full length. Child 42 does not exist in a model of three
  // nodes, and making node 0 a child of node 2 closes the loop Root, Hips, Arm, Root. The index
  // and key time cases point to accessors that exist, so a check for a valid number alone would
  // let them through.
  struct Case {
    const char* file;
    std::string bytes;  // empty with writeFile false: not written at all
    bool writeFile;
    const char* expected;
  } cases[] = {
      {"models/Missing.glb", "", false, "no such model file"},
      {"models/Empty.glb", "", true, "the file is empty"},
      {"models/Header.glb", glb.substr(0, 10), true, "not a readable binary glTF file"},
      {"models/Truncated.glb", glb.substr(0, glb.size() - 40), true,
       "not a readable binary glTF file"},
      {"models/Text.gltf", good.gltfEmbedded().substr(0, 200), true, "not a readable glTF file"},
      {"models/Garbage.gltf", "this is not a model", true, "not a readable glTF file"},
      {"models/BadAccessor.gltf",
       broken([](nlohmann::json& j) { j["accessors"][0]["count"] = 100000; }), true, "accessor 0"},
      {"models/BadNode.gltf", broken([](nlohmann::json& j) { j["nodes"][1]["children"] = {42}; }),
       true, "node"},
      {"models/Cycle.gltf", broken([](nlohmann::json& j) { j["nodes"][2]["children"] = {0}; }),
       true, "own ancestor"},
      {"models/BadIndex.gltf",
       broken([](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["indices"] = 1; }), true,
       "primitive 0 of mesh 0"},
      {"models/BadTimes.gltf",
       broken([](nlohmann::json& j) { j["animations"][0]["samplers"][0]["input"] = 0; }), true,
       "animation Swing"},
      {"models/BadPath.gltf", broken([](nlohmann::json& j) {
         j["animations"][0]["channels"][0]["target"]["path"] = "colour";
       }),
       true, "colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The missing file is skipped here, which keeps it apart from the empty one: the two must give
    // different messages.
    if (c.writeFile) writeAsset(c.file, c.bytes);
    ModelData m;
    std::string error;
    EXPECT_FALSE(read(c.file, m, &error));
    // rfind with position 0 can match only at the start, so the message has to begin with the file
    // name and not merely contain it.
    EXPECT_EQ(error.rfind(std::string(c.file) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // A failed read must not leave half a node tree behind in the output.
    EXPECT_TRUE(m.nodes.empty());
  }
}

// Cutting a binary model off anywhere must never crash the reader or pass as a model.
TEST_F(GltfReaderTest, EveryTruncationOfABinaryModelIsRefused) {
  const std::string glb = dummyModel().glb();
  // Steps of 7 keep the test short and still cut at every offset within a four-byte field: 0, 7,
  // 14 and 21 leave 0, 3, 2 and 1. The full length is never reached, so no cut is a whole model.
  // The bytes are passed directly, without writing a file for each cut.
  for (size_t n = 0; n < glb.size(); n += 7) {
    ModelData m;
    std::string error;
    EXPECT_FALSE(readModelBytes(world_->resources(), "models/Cut.glb", glb.substr(0, n), m, &error))
        << n;
  }
}

// A .gltf names its buffers; names that climb out of the asset folders are not followed.
TEST_F(GltfReaderTest, BufferNamesThatLeaveTheAssetFoldersAreRefused) {
  GltfBuilder b = dummyModel();
  // This file holds the right bytes for the model, so following "../secret.bin" from models/ would
  // give a complete model. The refusal below can then not be put down to a missing or damaged
  // buffer.
  writeAsset("secret.bin", b.bin());
  for (const char* uri : {"../secret.bin", "/etc/passwd", "../../../../../etc/passwd"}) {
    SCOPED_TRACE(uri);
    writeAsset("models/Escape.gltf", b.gltfWithExternalBuffer(uri));
    LogCapture log;
    ModelData m;
    std::string error;
    EXPECT_FALSE(read("models/Escape.gltf", m, &error));
    // The error has to name the model that asked for the buffer, which is the file a user would
    // have to correct.
    EXPECT_NE(error.find("models/Escape.gltf: "), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rs::test
