// Draws one FrameDescription into a render target: sky, toon-lit meshes, their ink outlines,
// blob shadows, then particles. Knows nothing of objects or components.
#pragma once

#include <memory>
#include <string>

#include "platform/render/frame_description.h"
#include "platform/render/render_target.h"
#include "platform/render/shader_program.h"

namespace rs {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int particles = 0;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the programs. False with `error` naming the program that failed.
  bool init(GlDialect dialect, std::string* error);
  // Draws into whatever framebuffer is bound, of `size` pixels.
  RenderStats render(const FrameDescription& frame, SurfaceSize size);

 private:
  struct Programs;
  void drawSky(const FrameDescription& frame, const Mat4& viewProjection);
  void drawMeshes(const FrameDescription& frame, const Mat4& viewProjection, SurfaceSize size,
                  RenderStats* stats);
  void drawParticles(const FrameDescription& frame, const Mat4& viewProjection, RenderStats* stats);

  std::unique_ptr<Programs> programs_;
  unsigned emptyVertexArray_ = 0;
  unsigned jointBuffer_ = 0;
  unsigned particleVertexArray_ = 0, particleCorners_ = 0, particleInstances_ = 0;
  size_t particleCapacity_ = 0;
};

}  // namespace rs
