// Shared by the render tests: one EGL surfaceless context for the whole test binary (creating
// one per test costs more than the tests), a scene renderer and a small resolved target.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/primitives.h"
#include "platform/render/render_context.h"
#include "platform/render/render_target.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/view_math.h"

namespace rs::testing {

class GlEnvironment {
 public:
  static GlEnvironment& get() {
    static GlEnvironment environment;
    return environment;
  }
  bool ready() const { return context != nullptr && rendererReady; }
  std::unique_ptr<RenderContext> context;
  SceneRenderer renderer;
  bool rendererReady = false;
  std::string error;

 private:
  GlEnvironment() {
    context = createSurfacelessContext({64, 64}, &error);
    if (context) rendererReady = renderer.init(GlDialect::Es300, &error);
  }
};

class RenderTest : public ::testing::Test {
 protected:
  static constexpr SurfaceSize kSize{96, 64};

  void SetUp() override {
    GlEnvironment& env = GlEnvironment::get();
    ASSERT_TRUE(env.ready()) << env.error;
    std::string error;
    ASSERT_TRUE(target.ensure(kSize, 0, &error)) << error;
  }

  // A camera at the origin looking along +Z, 60 degrees tall.
  static CameraView lookingAlongZ(SurfaceSize size = kSize) {
    CameraView camera;
    camera.position = {0, 0, 0};
    camera.view = viewFromPose(camera.position, Quat::identity());
    camera.projection = Mat4::perspective(60, float(size.width) / size.height, 0.1f, 100);
    return camera;
  }

  FrameDescription frameWithCamera() const {
    FrameDescription frame;
    frame.camera = lookingAlongZ(target.size());
    return frame;
  }

  PixelImage render(const FrameDescription& frame) {
    target.bind();
    lastStats = GlEnvironment::get().renderer.render(frame, target.size());
    return target.readPixels();
  }

  static Material unlit(Color colour) {
    Material m;
    m.shading = Shading::Unlit;
    m.baseColor = colour;
    m.outline = false;
    return m;
  }

  RenderTarget target;
  RenderStats lastStats;
};

}  // namespace rs::testing
