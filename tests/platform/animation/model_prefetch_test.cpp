// Clip files decoded ahead on a worker: a world's model library takes them instead of reading
// the file again, each once; anything else it reads itself, as without a prefetch.
#include <gtest/gtest.h>

#include "platform/animation/animation_system.h"
#include "platform/animation/gltf_reader.h"
#include "platform/animation/model_prefetch.h"
#include "tests/platform/animation/animation_fixture.h"

namespace rs::test {
namespace {

class ModelPrefetchTest : public AnimationTest {
 protected:
  ModelPrefetchTest() {
    GltfBuilder lib;
    int root = lib.node("Root");
    int hips = lib.node("Hips", root, {0, 0.8f, 0});
    lib.channel("Crouch", hips, "translation", {0, 1}, {0, 0.8f, 0, 0, 0.6f, 0});
    writeAsset("models/Lib.gltf", lib.gltfEmbedded());
    writeAsset("models/Broken.glb", "glTF\x02\0\0\0garbage");
    writeAsset("controllers/Lib.json", R"({"clips": ["models/Lib.gltf", "models/Broken.glb"],
        "states": [{"name": "Crouch", "clip": "Crouch"}]})");
  }

  std::filesystem::path pathOf(const std::string& name) { return *world_->resources().find(name); }
  bool take(const std::string& name, const std::filesystem::path& path,
            std::string* error = nullptr) {
    std::shared_ptr<const ModelData> model;
    return ModelPrefetch::take(name, path, &model, error);
  }
};

TEST_F(ModelPrefetchTest, TheLibraryTakesTheClipFileAControllerNames) {
  ModelPrefetch prefetch(world_->resources());
  std::string error;
  auto model = AnimationSystem::of(*world_).models().get("models/Lib.gltf", &error);
  ASSERT_TRUE(model) << error;
  EXPECT_NE(model->findClip("Crouch"), nullptr);
  // Handed over once: had the library read the file itself, the decode would still wait here.
  EXPECT_FALSE(take("models/Lib.gltf", pathOf("models/Lib.gltf")));
}

TEST_F(ModelPrefetchTest, ABrokenClipFileHandsOverTheErrorItsReadingGives) {
  std::string direct;
  ModelData ignored;
  ASSERT_FALSE(readModelFile(world_->resources(), "models/Broken.glb", ignored, &direct));
  ModelPrefetch prefetch(world_->resources());
  std::shared_ptr<const ModelData> model;
  std::string error;
  ASSERT_TRUE(
      ModelPrefetch::take("models/Broken.glb", pathOf("models/Broken.glb"), &model, &error));
  EXPECT_EQ(model, nullptr);
  EXPECT_EQ(error, direct);
}

TEST_F(ModelPrefetchTest, WhatItDidNotDecodeIsLeftToTheCaller) {
  {
    ModelPrefetch prefetch(world_->resources());
    // A model no controller names, and a clip file asked for from another file of that name.
    EXPECT_FALSE(take("models/Dummy.gltf", pathOf("models/Dummy.gltf")));
    EXPECT_FALSE(take("models/Lib.gltf", dir_ / "elsewhere" / "Lib.gltf"));
  }
  // With no prefetch running, nothing is handed over and the library reads the file.
  EXPECT_FALSE(take("models/Lib.gltf", pathOf("models/Lib.gltf")));
  std::string error;
  EXPECT_TRUE(AnimationSystem::of(*world_).models().get("models/Lib.gltf", &error)) << error;
}

}  // namespace
}  // namespace rs::test
