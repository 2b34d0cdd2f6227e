// Draws one FrameDescription into a render target: sky, toon-lit meshes, their ink outlines,
// blob shadows, then particles. Knows nothing of objects or components.
#pragma once

#include <map>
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

  // Mesh program variants, built on first use: bit 0 skinned, 1 textured, 2 unlit, 3 outline
  // hull, 4 double-sided, 5 outline fins.
  struct Variant {
    ShaderProgram program;
    uint64_t frame = 0;  // the frame whose per-frame uniforms it holds
    bool failed = false;
  };
  Variant* variant(int key, std::string* error = nullptr);
  const ShaderProgram* useVariant(int key, const FrameDescription& frame,
                                  const Mat4& viewProjection);

  std::unique_ptr<Programs> programs_;
  std::map<int, Variant> variants_;
  GlDialect dialect_ = GlDialect::Es300;
  uint64_t frameNumber_ = 0;
  const ShaderProgram* current_ = nullptr;
  unsigned emptyVertexArray_ = 0;
  unsigned jointBuffer_ = 0;
  unsigned particleVertexArray_ = 0, particleCorners_ = 0, particleInstances_ = 0;
  size_t particleCapacity_ = 0;
};

}  // namespace rs
