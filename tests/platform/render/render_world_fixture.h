// A world with the render system on an EGL surfaceless context of a small size: each test
// builds its scene with a few objects and reads back the picture.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_types.h"
#include "tests/platform/render/offscreen_renderer.h"

namespace rs::testing {

class RenderWorldTest : public ::testing::Test {
 protected:
  static constexpr SurfaceSize kSize{80, 60};

  void SetUp() override {
    registerRenderTypes();
    world = std::make_unique<World>();
    std::string error;
    renderer = installOffscreenRenderer(*world, kSize, &error);
    ASSERT_TRUE(renderer) << error;
  }

  // A camera at the origin looking along +Z.
  Camera* addCamera(const std::string& name = "Camera", Vec3 at = {}) {
    Object* o = world->createObject(name);
    o->transform().setPosition(at);
    return o->addComponent<Camera>();
  }

  MeshRenderer* addMesh(const std::string& name, const std::string& mesh, Vec3 at, Color colour) {
    Object* o = world->createObject(name);
    o->transform().setPosition(at);
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material.shading = Shading::Unlit;
    r->material.baseColor = colour;
    return r;
  }

  Rgba8 centre(const PixelImage& image) const {
    return image.at(image.width / 2, image.height / 2);
  }

  std::unique_ptr<World> world;
  RenderSystem* renderer = nullptr;
};

}  // namespace rs::testing
