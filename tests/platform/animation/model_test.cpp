// The Model component: a model file becomes child objects at their rest poses with their mesh
// parts; a broken file is one error and no model, and the game goes on.
#include <gtest/gtest.h>

#include "platform/animation/model.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "tests/platform/animation/animation_fixture.h"

namespace rs::test {
namespace {

using ModelTest = AnimationTest;

TEST_F(ModelTest, NodesBecomeNamedChildObjectsAtTheirRestPoses) {
  makeFighter("models/Dummy.gltf", "");
  Object* arm = model()->transform().find("Root/Hips/Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->transform().localPosition(), (Vec3{0.2f, 0.4f, 0}));
  EXPECT_NEAR(arm->transform().position().y, kHipsHeight + 0.4f, 1e-6f);
  auto* m = model()->getComponent<Model>();
  ASSERT_TRUE(m->loaded());
  EXPECT_EQ(m->findNode("Arm"), arm);
  ASSERT_EQ(m->placedParts().size(), 1u);
  EXPECT_EQ(m->placedParts()[0].node.get(), arm);
  EXPECT_FLOAT_EQ(m->data()->parts[m->placedParts()[0].part].material.baseColor.r, 0.8f);
  // The arm draws its box toon-lit in the file's colours.
  auto* renderer = arm->getComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->material.shading, Shading::Toon);
  EXPECT_EQ(renderer->material.baseColor, (Color{0.8f, 0.1f, 0.1f, 1}));
  EXPECT_EQ(renderer->material.emissive, (Color{0.2f, 0, 0, 1}));
  ASSERT_TRUE(renderer->meshData());
  EXPECT_EQ(renderer->meshData()->indices.size(), 36u);
  EXPECT_EQ(model()->transform().find("Root")->getComponent<MeshRenderer>(), nullptr);
}

TEST_F(ModelTest, ModelsOfTheSameFileShareOneReading) {
  makeFighter("models/Dummy.gltf", "");
  const ModelData* first = model()->getComponent<Model>()->data();
  makeFighter("models/Dummy.gltf", "");
  EXPECT_EQ(model()->getComponent<Model>()->data(), first);
}

// A template may already hold a node's object (with a weapon under "Hand_R", say): the model
// takes it over instead of making a second object of the same name.
TEST_F(ModelTest, AChildWithANodesNameBecomesThatNode) {
  const char* t = R"({"name": "Fighter", "children": [{"name": "Model",
      "components": [{"type": "Model", "file": "models/Dummy.gltf"}],
      "children": [{"name": "Root", "children": [{"name": "Hips", "children": [
        {"name": "Arm", "children": [{"name": "Sword"}]}]}]}]}]})";
  writeAsset("templates/Armed.json", t);
  Object* f = world_->spawn("Armed", {}, Quat{});
  ASSERT_NE(f, nullptr);
  Object* m = f->transform().find("Model");
  EXPECT_EQ(m->transform().childCount(), 1u);
  Object* arm = m->transform().find("Root/Hips/Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->transform().localPosition(), (Vec3{0.2f, 0.4f, 0}));
  EXPECT_NE(arm->transform().find("Sword"), nullptr);
  EXPECT_EQ(m->getComponent<Model>()->findNode("Arm"), arm);
}

TEST_F(ModelTest, ABrokenModelIsOneErrorAndTheObjectGoesOnWithoutIt) {
  writeAsset("models/Broken.glb", "glTF\x02\0\0\0garbage");
  struct Case {
    const char* file;
    const char* fault;
  } cases[] = {{"models/Broken.glb", "not a readable binary glTF file"},
               {"models/Nowhere.glb", "no such model file"},
               {"../outside.glb", "refused"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    LogCapture log;
    makeFighter(c.file, "");
    int errors = 0;
    for (const LogLine& line : log.lines()) {
      if (!line.error) continue;
      ++errors;
      {
        EXPECT_NE(line.text.find(c.file), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(c.fault), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("Fighter"), std::string::npos) << line.text;
      }
    }
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(model()->getComponent<Model>()->loaded());
    EXPECT_EQ(model()->transform().childCount(), 0u);
    runFrames(3);
  }
}

}  // namespace
}  // namespace rs::test
