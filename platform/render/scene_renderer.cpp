#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/gl_api.h"
#include "platform/render/shader_sources.h"

namespace rs {

struct SceneRenderer::Programs {
  ShaderProgram toon, toonSkinned, outline, outlineSkinned, blob, sky, particles;
};

namespace {

constexpr unsigned kJointBinding = 0;

struct ParticleGpu {
  float centreSize[4];
  float color[4];
  float rotShapeAdditive[3];
};

// Rotation-scale part of the inverse transpose, for normals under non-uniform scale.
void normalMatrix(const Mat4& model, float out[9]) {
  Mat4 n = model.inverse().transposed();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.at(r, c);
}

void setColor3(const ShaderProgram& p, const char* name, Color c, float scale = 1) {
  glUniform3f(p.uniform(name), c.r * scale, c.g * scale, c.b * scale);
}

void setVec3(const ShaderProgram& p, const char* name, Vec3 v) {
  glUniform3f(p.uniform(name), v.x, v.y, v.z);
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
  if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
  if (jointBuffer_) glDeleteBuffers(1, &jointBuffer_);
  if (particleVertexArray_) glDeleteVertexArrays(1, &particleVertexArray_);
  if (particleCorners_) glDeleteBuffers(1, &particleCorners_);
  if (particleInstances_) glDeleteBuffers(1, &particleInstances_);
}

bool SceneRenderer::init(GlDialect dialect, std::string* error) {
  auto programs = std::make_unique<Programs>();
  using namespace shaders;
  const bool built =
      programs->toon.build("toon", dialect, "", kMeshVertex, kToonFragment, error) &&
      programs->toonSkinned.build("toon skinned", dialect, "#define SKINNED\n", kMeshVertex,
                                  kToonFragment, error) &&
      programs->outline.build("outline", dialect, "#define OUTLINE\n", kMeshVertex,
                              kOutlineFragment, error) &&
      programs->outlineSkinned.build("outline skinned", dialect,
                                     "#define OUTLINE\n#define SKINNED\n", kMeshVertex,
                                     kOutlineFragment, error) &&
      programs->blob.build("blob shadow", dialect, "", kMeshVertex, kBlobFragment, error) &&
      programs->sky.build("sky", dialect, "", kSkyVertex, kSkyFragment, error) &&
      programs->particles.build("particles", dialect, "", kParticleVertex, kParticleFragment,
                                error);
  if (!built) return false;
  for (ShaderProgram* p : {&programs->toonSkinned, &programs->outlineSkinned}) {
    unsigned block = glGetUniformBlockIndex(p->id(), "Joints");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(p->id(), block, kJointBinding);
  }
  programs->toon.use();
  glUniform1i(programs->toon.uniform("uTexture"), 0);
  programs->toonSkinned.use();
  glUniform1i(programs->toonSkinned.uniform("uTexture"), 0);
  programs_ = std::move(programs);

  glGenVertexArrays(1, &emptyVertexArray_);
  glGenBuffers(1, &jointBuffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, jointBuffer_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(Mat4) * kMaxJoints, nullptr, GL_DYNAMIC_DRAW);

  glGenVertexArrays(1, &particleVertexArray_);
  glBindVertexArray(particleVertexArray_);
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenBuffers(1, &particleCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &particleInstances_);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  const GLsizei stride = sizeof(ParticleGpu);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));
  for (unsigned a = 1; a <= 3; ++a) glVertexAttribDivisor(a, 1);
  glBindVertexArray(0);
  return true;
}

RenderStats SceneRenderer::render(const FrameDescription& frame, SurfaceSize size) {
  RenderStats stats;
  if (!programs_) return stats;
  glViewport(0, 0, size.width, size.height);
  glDepthMask(GL_TRUE);
  glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Mat4 viewProjection = frame.camera.projection * frame.camera.view;
  if (frame.drawSky) drawSky(frame, viewProjection);
  drawMeshes(frame, viewProjection, size, &stats);
  drawParticles(frame, viewProjection, &stats);
  glBindVertexArray(0);
  return stats;
}

void SceneRenderer::drawSky(const FrameDescription& frame, const Mat4& viewProjection) {
  const ShaderProgram& p = programs_->sky;
  p.use();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUniformMatrix4fv(p.uniform("uInverseViewProjection"), 1, GL_FALSE, viewProjection.inverse().m);
  setVec3(p, "uCameraPosition", frame.camera.position);
  setColor3(p, "uZenith", frame.sky.zenith);
  setColor3(p, "uHorizon", frame.sky.horizon);
  setColor3(p, "uGround", frame.sky.ground);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::drawMeshes(const FrameDescription& frame, const Mat4& viewProjection,
                               SurfaceSize size, RenderStats* stats) {
  // The eye-space mirror (the camera looks along its +Z, GL's eye along -Z) turns
  // counter-clockwise front faces clockwise on screen.
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);

  const Vec3 toSun = (-frame.sun.direction).normalized();
  auto setFrameUniforms = [&](const ShaderProgram& p) {
    p.use();
    glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    setVec3(p, "uCameraPosition", frame.camera.position);
    setVec3(p, "uSunDirection", toSun);
    setColor3(p, "uSunColor", frame.sun.color, frame.sun.intensity);
    setColor3(p, "uSkyAmbient", frame.sun.skyAmbient);
    setColor3(p, "uGroundAmbient", frame.sun.groundAmbient);
  };
  auto setObjectUniforms = [&](const ShaderProgram& p, const DrawItem& item) {
    float normal[9];
    normalMatrix(item.model, normal);
    glUniformMatrix4fv(p.uniform("uModel"), 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(p.uniform("uNormalMatrix"), 1, GL_FALSE, normal);
    if (item.mesh->skinned()) {
      const int count = std::clamp(item.jointCount, 0, kMaxJoints);
      glBindBuffer(GL_UNIFORM_BUFFER, jointBuffer_);
      if (count > 0) glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(Mat4) * count, item.joints);
      glBindBufferBase(GL_UNIFORM_BUFFER, kJointBinding, jointBuffer_);
    }
  };
  auto skinnedOk = [](const DrawItem& item) { return !item.mesh->skinned() || item.jointCount > 0; };

  for (bool skinned : {false, true}) {
    const ShaderProgram& p = skinned ? programs_->toonSkinned : programs_->toon;
    setFrameUniforms(p);
    for (const DrawItem& item : frame.items) {
      const Material& m = *item.material;
      if (item.mesh->skinned() != skinned || !skinnedOk(item)) continue;
      if (m.shading == Shading::BlobShadow) continue;
      if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
      }
      setObjectUniforms(p, item);
      glUniform4f(p.uniform("uBaseColor"), m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a);
      setColor3(p, "uEmissive", m.emissive);
      glUniform4f(p.uniform("uRimColor"), m.rimColor.r, m.rimColor.g, m.rimColor.b, 1);
      glUniform1f(p.uniform("uRimStrength"), m.rimStrength);
      glUniform1f(p.uniform("uShadowTone"), m.shadowTone);
      glUniform1f(p.uniform("uHighlight"), m.highlight);
      glUniform1i(p.uniform("uLit"), m.shading == Shading::Toon);
      const bool textured = item.texture && item.texture->valid();
      glUniform1i(p.uniform("uTextured"), textured);
      if (textured) item.texture->bind(0);
      item.mesh->draw();
      stats->drawCalls++;
      stats->triangles += item.mesh->indexCount() / 3;
    }
  }

  // Ink outlines: the back faces of a slightly fattened hull, drawn after the bodies so they
  // only survive around the silhouette.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  const float pixelsToNdc = 2.0f / 1080.0f;  // outline widths are given for 1080 rows
  const float aspect = size.height > 0 ? float(size.width) / size.height : 1;
  for (bool skinned : {false, true}) {
    const ShaderProgram& p = skinned ? programs_->outlineSkinned : programs_->outline;
    setFrameUniforms(p);
    for (const DrawItem& item : frame.items) {
      const Material& m = *item.material;
      if (item.mesh->skinned() != skinned || !skinnedOk(item)) continue;
      if (m.shading != Shading::Toon || !m.outline || m.outlineWidth <= 0) continue;
      setObjectUniforms(p, item);
      const float width = m.outlineWidth * pixelsToNdc;
      glUniform2f(p.uniform("uOutlineOffset"), width / aspect, width);
      glUniform4f(p.uniform("uOutlineColor"), m.outlineColor.r, m.outlineColor.g, m.outlineColor.b, 1);
      item.mesh->draw();
      stats->drawCalls++;
      stats->triangles += item.mesh->indexCount() / 3;
    }
  }
  glCullFace(GL_BACK);

  // Blob shadows lie on the ground: blended, tested but not written, nudged towards the eye.
  const ShaderProgram& blob = programs_->blob;
  bool blobStarted = false;
  for (const DrawItem& item : frame.items) {
    if (item.material->shading != Shading::BlobShadow || item.mesh->skinned()) continue;
    if (!blobStarted) {
      setFrameUniforms(blob);
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1, -4);
      blobStarted = true;
    }
    setObjectUniforms(blob, item);
    const Color c = item.material->baseColor;
    glUniform4f(blob.uniform("uBaseColor"), c.r, c.g, c.b, c.a);
    item.mesh->draw();
    stats->drawCalls++;
    stats->triangles += item.mesh->indexCount() / 3;
  }
  if (blobStarted) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
}

void SceneRenderer::drawParticles(const FrameDescription& frame, const Mat4& viewProjection,
                                  RenderStats* stats) {
  if (frame.particles.empty()) return;
  // Back to front, so overlapping soft particles blend in the right order.
  const Vec3 eye = frame.camera.position;
  std::vector<const ParticleInstance*> order;
  order.reserve(frame.particles.size());
  for (const ParticleInstance& p : frame.particles) order.push_back(&p);
  std::sort(order.begin(), order.end(), [&](const ParticleInstance* a, const ParticleInstance* b) {
    return (a->position - eye).lengthSquared() > (b->position - eye).lengthSquared();
  });
  std::vector<ParticleGpu> gpu;
  gpu.reserve(order.size());
  for (const ParticleInstance* p : order) {
    gpu.push_back({{p->position.x, p->position.y, p->position.z, p->size},
                   {p->color.r, p->color.g, p->color.b, p->color.a},
                   {p->rotation, float(static_cast<uint8_t>(p->shape)), p->additive ? 1.0f : 0.0f}});
  }
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  if (gpu.size() > particleCapacity_) {
    particleCapacity_ = std::max<size_t>(gpu.size(), 256);
    glBufferData(GL_ARRAY_BUFFER, particleCapacity_ * sizeof(ParticleGpu), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, gpu.size() * sizeof(ParticleGpu), gpu.data());

  // The camera's right and up in world space are the first two rows of the view rotation.
  const Mat4& v = frame.camera.view;
  const ShaderProgram& p = programs_->particles;
  p.use();
  glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
  glUniform3f(p.uniform("uCameraRight"), v.at(0, 0), v.at(0, 1), v.at(0, 2));
  glUniform3f(p.uniform("uCameraUp"), v.at(1, 0), v.at(1, 1), v.at(1, 2));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(particleVertexArray_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(gpu.size()));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  stats->drawCalls++;
  stats->particles += static_cast<int>(gpu.size());
}

}  // namespace rs
