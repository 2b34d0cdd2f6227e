#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl_api.h"
#include "platform/render/shader_sources.h"

namespace rs {

struct SceneRenderer::Programs {
  ShaderProgram blob, sky, particles;
};

namespace {

constexpr unsigned kJointBinding = 0;
constexpr int kSkinned = 1, kTextured = 2, kUnlit = 4, kOutline = 8, kDoubleSided = 16,
              kOutlineFins = 32;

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

// Below this many pixels (its largest half-extent on screen) a mesh is drawn with its coarse
// triangles: their facets stay within about a pixel of the fine surface there, and a software
// rasteriser's frame time follows the triangle count more than the pixel count.
constexpr float kCoarseBelowPixels = 28;

// Half-extents of the world box around the item's local bounds.
Vec3 worldHalfExtents(const DrawItem& item) {
  const Vec3 half = (item.mesh->boundsMax() - item.mesh->boundsMin()) * 0.5f;
  float out[3];
  for (int row = 0; row < 3; ++row) {
    out[row] = std::abs(item.model.at(row, 0)) * half.x + std::abs(item.model.at(row, 1)) * half.y +
               std::abs(item.model.at(row, 2)) * half.z;
  }
  return {out[0], out[1], out[2]};
}

// Largest half-extent of the item's world box, in pixels at its centre's depth; `depth` is the
// distance along the view direction.
float screenHalfExtent(Vec3 halfExtents, float depth, const Mat4& projection, int heightPixels) {
  const float largest = std::max({halfExtents.x, halfExtents.y, halfExtents.z});
  if (depth <= largest)
    return std::numeric_limits<float>::infinity();  // the eye is at or inside it
  return largest * projection.at(1, 1) * 0.5f * heightPixels / depth;
}

// Whether the item's ink is drawn with fins rather than its hull. A hull's back faces are
// rasterised over about the item's whole area on screen, fins over its silhouette only, but there
// are six fin vertices to shade for each of the mesh's triangles: fins pay off for a big box and
// not for a small, finely cut part. Skinned meshes always take the hull (fins would not bend).
bool inkWithFins(const GpuMesh& mesh, bool coarse, float halfPixels) {
  constexpr float kPixelsPerTriangle = 100;  // of half-extent squared, where the two cost alike
  if (!mesh.hasOutlineFins()) return false;
  return halfPixels * halfPixels > kPixelsPerTriangle * float(mesh.indexCount(coarse) / 3);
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
  dialect_ = dialect;
  auto programs = std::make_unique<Programs>();
  using namespace shaders;
  const bool built =
      programs->blob.build("blob shadow", dialect, "", kMeshVertex, kBlobFragment, error) &&
      programs->sky.build("sky", dialect, "", kSkyVertex, kSkyFragment, error) &&
      programs->particles.build("particles", dialect, "", kParticleVertex, kParticleFragment,
                                error);
  if (!built) return false;
  // The plain toon program up front, so a driver that cannot build it fails here, loudly.
  if (!variant(0, error)) return false;
  programs_ = std::move(programs);

  glGenVertexArrays(1, &emptyVertexArray_);
  glGenBuffers(1, &jointBuffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, jointBuffer_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(Mat4) * kMaxJoints, nullptr, GL_DYNAMIC_DRAW);

  glGenVertexArrays(1, &particleVertexArray_);
  glBindVertexArray(particleVertexArray_);
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                           -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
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

SceneRenderer::Variant* SceneRenderer::variant(int key, std::string* error) {
  Variant& v = variants_[key];
  if (v.failed) return nullptr;
  if (v.program.valid()) return &v;
  std::string defines, name = key & kOutlineFins ? "outline fins"
                              : key & kOutline   ? "outline"
                                                 : "toon";
  if (key & kSkinned) defines += "#define SKINNED\n", name += " skinned";
  if (key & kTextured) defines += "#define TEXTURED\n", name += " textured";
  if (key & kUnlit) defines += "#define UNLIT\n", name += " unlit";
  if (key & kDoubleSided) defines += "#define DOUBLE_SIDED\n", name += " double-sided";
  if (key & kOutline) defines += "#define OUTLINE\n";
  std::string text;
  const char* vertex = key & kOutlineFins ? shaders::kOutlineFinVertex : shaders::kMeshVertex;
  const char* fragment =
      key & (kOutline | kOutlineFins) ? shaders::kOutlineFragment : shaders::kToonFragment;
  if (!v.program.build(name, dialect_, defines, vertex, fragment, &text)) {
    // Logged once; everything drawn with this variant is skipped.
    if (error) {
      *error = text;
    } else {
      logError("renderer: " + text);
    }
    v.failed = true;
    return nullptr;
  }
  const unsigned block = glGetUniformBlockIndex(v.program.id(), "Joints");
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(v.program.id(), block, kJointBinding);
  v.program.use();
  glUniform1i(v.program.uniform("uTexture"), 0);
  current_ = &v.program;
  return &v;
}

const ShaderProgram* SceneRenderer::useVariant(int key, const FrameDescription& frame,
                                               const Mat4& viewProjection) {
  Variant* v = variant(key);
  if (!v) return nullptr;
  const ShaderProgram& p = v->program;
  if (current_ != &p) {
    p.use();
    current_ = &p;
  }
  if (v->frame != frameNumber_) {
    v->frame = frameNumber_;
    glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    setVec3(p, "uCameraPosition", frame.camera.position);
    setVec3(p, "uSunDirection", (-frame.sun.direction).normalized());
    // The sun provides three quarters of a lit surface's light, the ambient the rest.
    setColor3(p, "uSunColor", frame.sun.color, frame.sun.intensity * 0.75f);
    setColor3(p, "uSkyAmbient", frame.sun.skyAmbient);
    setColor3(p, "uGroundAmbient", frame.sun.groundAmbient);
  }
  return &p;
}

RenderStats SceneRenderer::render(const FrameDescription& frame, SurfaceSize size) {
  RenderStats stats;
  if (!programs_) return stats;
  ++frameNumber_;
  current_ = nullptr;
  glViewport(0, 0, size.width, size.height);
  glDepthMask(GL_TRUE);
  glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
  if (frame.drawSky) {
    // The sky fills every pixel the scene leaves: the old colour is only declared stale (free
    // on a software rasteriser, and a tiling GPU then skips loading it).
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const GLenum colour =
        bound == 0 ? GL_COLOR : GL_COLOR_ATTACHMENT0;  // the window's, or a target's
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &colour);
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  const Mat4 viewProjection = frame.camera.projection * frame.camera.view;
  drawMeshes(frame, viewProjection, size, &stats);
  drawParticles(frame, viewProjection, &stats);
  glBindVertexArray(0);
  return stats;
}

void SceneRenderer::drawSky(const FrameDescription& frame, const Mat4& viewProjection) {
  const ShaderProgram& p = programs_->sky;
  p.use();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUniformMatrix4fv(p.uniform("uInverseViewProjection"), 1, GL_FALSE, viewProjection.inverse().m);
  setVec3(p, "uCameraPosition", frame.camera.position);
  setColor3(p, "uZenith", frame.sky.zenith);
  setColor3(p, "uHorizon", frame.sky.horizon);
  setColor3(p, "uGround", frame.sky.ground);
  // Fine rows near the horizon matter most; 8 x 48 quads keep the bands smooth at any pitch.
  constexpr int kColumns = 8, kRows = 48;
  glUniform1i(p.uniform("uColumns"), kColumns);
  glUniform1i(p.uniform("uRows"), kRows);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, kColumns * kRows * 6);
  glDepthMask(GL_TRUE);
  glUseProgram(0);
}

void SceneRenderer::drawMeshes(const FrameDescription& frame, const Mat4& viewProjection,
                               SurfaceSize size, RenderStats* stats) {
  // The eye-space mirror (the camera looks along its +Z, GL's eye along -Z) turns
  // counter-clockwise front faces clockwise on screen.
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);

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
  auto drawable = [](const DrawItem& item) {
    return item.mesh && item.material && (!item.mesh->skinned() || item.jointCount > 0);
  };

  // Nearest first, so the depth test rejects hidden pixels before they are shaded. The key is
  // the far side of each box: a floor or a backdrop reaching far away then comes after what
  // stands on it or in front of it, instead of being shaded first under all of that.
  struct Ordered {
    float farDepth;
    const DrawItem* item;
    bool coarse;
    bool finOutline;
  };
  std::vector<Ordered> order;
  order.reserve(frame.items.size());
  const Mat4& view = frame.camera.view;
  const Vec3 eyeAxis{std::abs(view.at(2, 0)), std::abs(view.at(2, 1)), std::abs(view.at(2, 2))};
  for (const DrawItem& item : frame.items) {
    if (!drawable(item) || item.material->shading == Shading::BlobShadow) continue;
    const Vec3 centre = (item.mesh->boundsMin() + item.mesh->boundsMax()) * 0.5f;
    const float depth = -view.transformPoint(item.model.transformPoint(centre)).z;
    const Vec3 half = worldHalfExtents(item);
    const float halfPixels = screenHalfExtent(half, depth, frame.camera.projection, size.height);
    const bool coarse = item.mesh->hasCoarse() && halfPixels < kCoarseBelowPixels;
    order.push_back(
        {depth + dot(eyeAxis, half), &item, coarse, inkWithFins(*item.mesh, coarse, halfPixels)});
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Ordered& a, const Ordered& b) { return a.farDepth < b.farDepth; });

  for (const Ordered& entry : order) {
    const DrawItem& item = *entry.item;
    const Material& m = *item.material;
    const bool textured = item.texture && item.texture->valid();
    const int key = (item.mesh->skinned() ? kSkinned : 0) | (textured ? kTextured : 0) |
                    (m.shading == Shading::Unlit ? kUnlit : 0) | (m.doubleSided ? kDoubleSided : 0);
    const ShaderProgram* p = useVariant(key, frame, viewProjection);
    if (!p) continue;
    if (m.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
    }
    setObjectUniforms(*p, item);
    glUniform4f(p->uniform("uBaseColor"), m.baseColor.r, m.baseColor.g, m.baseColor.b,
                m.baseColor.a);
    setColor3(*p, "uEmissive", m.emissive);
    glUniform4f(p->uniform("uRimColor"), m.rimColor.r, m.rimColor.g, m.rimColor.b, 1);
    glUniform1f(p->uniform("uRimStrength"), m.rimStrength);
    glUniform1f(p->uniform("uShadowTone"), m.shadowTone);
    glUniform1f(p->uniform("uHighlight"), m.highlight);
    if (textured) item.texture->bind(0);
    item.mesh->draw(entry.coarse);
    stats->drawCalls++;
    stats->triangles += item.mesh->indexCount(entry.coarse) / 3;
  }

  // Ink outlines, drawn after the bodies so they only survive around the silhouette: fins on
  // the silhouette edges of big, plain meshes, the back faces of a slightly fattened hull for
  // the rest (see inkWithFins).
  const float pixelsToNdc = 2.0f / 1080.0f;  // outline widths are given for 1080 rows
  const float aspect = size.height > 0 ? float(size.width) / size.height : 1;
  for (const Ordered& entry : order) {
    const DrawItem& item = *entry.item;
    const Material& m = *item.material;
    if (m.shading != Shading::Toon || !m.outline || m.outlineWidth <= 0) continue;
    const bool fins = entry.finOutline;
    const int key = fins ? kOutlineFins : kOutline | (item.mesh->skinned() ? kSkinned : 0);
    const ShaderProgram* p = useVariant(key, frame, viewProjection);
    if (!p) continue;
    if (fins) {
      glDisable(GL_CULL_FACE);  // a fin faces whichever way its edge happens to turn
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
    }
    setObjectUniforms(*p, item);
    const float width = m.outlineWidth * pixelsToNdc;
    glUniform2f(p->uniform("uOutlineOffset"), width / aspect, width);
    glUniform4f(p->uniform("uOutlineColor"), m.outlineColor.r, m.outlineColor.g, m.outlineColor.b,
                1);
    // Both follow the body's triangles, so the ink hugs the silhouette actually drawn.
    if (fins) {
      item.mesh->drawOutlineFins(entry.coarse);
      stats->triangles += item.mesh->outlineFinIndexCount(entry.coarse) / 3;
    } else {
      item.mesh->draw(entry.coarse);
      stats->triangles += item.mesh->indexCount(entry.coarse) / 3;
    }
    stats->drawCalls++;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  // The sky goes in after the solids, at the far plane, so it shades only the pixels they
  // left uncovered (software rasterisers are bound by fill rate).
  if (frame.drawSky) drawSky(frame, viewProjection);
  current_ = nullptr;

  // Blob shadows lie on the ground: blended, tested but not written, nudged towards the eye.
  const ShaderProgram& blob = programs_->blob;
  bool blobStarted = false;
  for (const DrawItem& item : frame.items) {
    if (!drawable(item) || item.material->shading != Shading::BlobShadow || item.mesh->skinned()) {
      continue;
    }
    if (!blobStarted) {
      blob.use();
      glUniformMatrix4fv(blob.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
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
    gpu.push_back(
        {{p->position.x, p->position.y, p->position.z, p->size},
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
