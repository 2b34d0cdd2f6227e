// GLSL ES 3.00 sources of the scene passes, without their #version line (ShaderProgram adds it).
#pragma once

namespace rs::shaders {

extern const char* const kMeshVertex;  // toon, unlit, blob; SKINNED and OUTLINE variants
extern const char* const kToonFragment;
extern const char* const kOutlineFinVertex;  // the ink on silhouette edges of rigid meshes
extern const char* const kOutlineFragment;
extern const char* const kBlobFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace rs::shaders
