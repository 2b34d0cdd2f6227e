/*
 * GLSL text for toon or flat meshes, their ink outlines, a round blob, the sky and particles. A
 * vertex stage works with a fragment stage whose `in` names and types it also writes, so varyings
 * must be changed on both sides. Variants are picked by #define, which has to come before the
 * text. Attribute locations are a contract with the caller's vertex arrays: the mesh and fin
 * stages share one numbering in which only aPosition is common, while the particle stage has its
 * own.
 */
#include "platform/render/shader_sources.h"

namespace rs::shaders {

// Skinning blends four joint matrices before uModel applies. All four indices are read even at
// weight 0, so each must be below 128, and weights must sum to 1 because world.xyz is used without
// dividing by w. Ambient runs from ground (normal down) to sky (normal up), half of each for a
// level normal. The outline push is multiplied by w to cancel the later perspective divide: an
// offset of 0.004 at w 10 adds 0.04 in clip space, still 0.004 in NDC. A normal with no screen
// direction leaves its vertex where it is.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 5) in vec3 aOutlineNormal;
#ifdef SKINNED
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
layout(std140) uniform Joints { mat4 uJoints[128]; };
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uOutlineOffset;  // NDC units per unit of projected normal, x and y
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec2 vUv;
// Terms that vary slowly across a surface are lit per vertex; only the sun's band edge, the
// part of the look that must stay crisp, is found per pixel. N.L is linear in the normal, so
// interpolating it is the same as interpolating the (unnormalised) normal and taking N.L per
// pixel, for a third of the work.
out float vSunFacing;  // N.L
out vec3 vAmbient;
out float vFacing;   // 1 - N.V: the rim grows towards the silhouette
out float vSpecular; // N.H

void main() {
  vec4 local = vec4(aPosition, 1.0);
#ifdef OUTLINE
  vec3 normal = aOutlineNormal;
#else
  vec3 normal = aNormal;
#endif
#ifdef SKINNED
  mat4 skin = aWeights.x * uJoints[aJoints.x] + aWeights.y * uJoints[aJoints.y] +
              aWeights.z * uJoints[aJoints.z] + aWeights.w * uJoints[aJoints.w];
  local = skin * local;
  normal = mat3(skin) * normal;
#endif
  vec4 world = uModel * local;
  vec3 worldNormal = normalize(uNormalMatrix * normal);
  vUv = aUv;
#ifndef OUTLINE
  vec3 toEye = normalize(uCameraPosition - world.xyz);
  vSunFacing = dot(worldNormal, uSunDirection);
  vAmbient = mix(uGroundAmbient, uSkyAmbient, worldNormal.y * 0.5 + 0.5) * 0.55;
  vFacing = 1.0 - abs(dot(worldNormal, toEye));
  vSpecular = dot(worldNormal, normalize(uSunDirection + toEye));
#endif
  gl_Position = uViewProjection * world;
#ifdef OUTLINE
  // Push the back-face hull out along the screen-space normal by a fixed number of pixels, so
  // the ink line has the same weight near and far.
  vec2 screenNormal = (uViewProjection * vec4(worldNormal, 0.0)).xy;
  float len = length(screenNormal);
  if (len > 1e-5) gl_Position.xy += screenNormal / len * uOutlineOffset * gl_Position.w;
#endif
}
)";

const char* const kToonFragment = R"(
in vec2 vUv;
in float vSunFacing;
in vec3 vAmbient;
in float vFacing;
in float vSpecular;
uniform vec4 uBaseColor;
uniform vec3 uEmissive;
uniform vec4 uRimColor;
uniform float uRimStrength;
uniform float uShadowTone;
uniform float uHighlight;
uniform sampler2D uTexture;
uniform vec3 uSunColor;
out vec4 fragColor;

void main() {
  // Variants by #define rather than uniform branches: a software rasteriser runs both sides.
  vec4 base = uBaseColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
#ifdef UNLIT
  fragColor = vec4(base.rgb + uEmissive, base.a);
#else
  float ndl = vSunFacing;
#ifdef DOUBLE_SIDED
  if (!gl_FrontFacing) ndl = -ndl;
#endif
  // Two flat bands with a narrow soft step between them: the comic-book light. Linear ramps
  // rather than smoothstep: as crisp at these widths, and cheaper per pixel.
  float band = mix(uShadowTone, 1.0, clamp(ndl * 16.0, 0.0, 1.0));
  float spec = clamp((vSpecular - 0.955) * 66.0, 0.0, 1.0) * uHighlight;
  float rim = clamp((vFacing - 0.62) * 12.5, 0.0, 1.0) * uRimStrength;
  vec3 colour = base.rgb * (vAmbient + uSunColor * band) + uSunColor * spec +
                uRimColor.rgb * (rim * (0.35 + 0.65 * band));
  fragColor = vec4(colour + uEmissive, base.a);
#endif
}
)";

// An edge is on the silhouette when exactly one of its two faces looks at the eye. Both ends of an
// edge lie in both face planes, so they reach the same verdict and a fin opens or folds as a
// whole. Pushing is done in ink widths, so uOutlineOffset must be non-zero in x and y. Example: at
// the right end of a level edge, e is (1,0) and across (0,1); if outward points up, the push is
// (1,1), one width up and one past the end. With either end at or behind the eye, dividing by w
// would mislead, so only the outward direction is used.
const char* const kOutlineFinVertex = R"(
// A fin on one edge of the mesh: the edge, and a copy pushed out across it on screen by the ink
// width. The copy stays on the edge (the fin folds to nothing) unless the edge is on the
// silhouette. Pushed ends also reach one width past the edge's ends, so the ink of two edges
// closes round the corner where they meet.
layout(location = 0) in vec3 aPosition;
layout(location = 9) in vec3 aOtherEnd;  // the edge's other end
layout(location = 6) in vec3 aFaceA;
layout(location = 7) in vec3 aFaceB;
layout(location = 8) in float aPushed;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uOutlineOffset;  // the ink width in NDC units, x and y
uniform vec3 uCameraPosition;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vec3 toEye = uCameraPosition - world.xyz;
  vec3 faceA = normalize(uNormalMatrix * aFaceA);
  vec3 faceB = normalize(uNormalMatrix * aFaceB);
  bool towardsA = dot(faceA, toEye) > 0.0;
  bool towardsB = dot(faceB, toEye) > 0.0;
  if (aPushed < 0.5 || towardsA == towardsB) return;
  // Out is the side the two faces lean to on screen.
  vec2 outward = (uViewProjection * vec4(faceA + faceB, 0.0)).xy / uOutlineOffset;
  vec4 other = uViewProjection * (uModel * vec4(aOtherEnd, 1.0));
  vec2 push = outward;
  if (gl_Position.w > 1e-4 && other.w > 1e-4) {
    // On screen, in units of the ink width (the same number of pixels across and up).
    vec2 along = (gl_Position.xy / gl_Position.w - other.xy / other.w) / uOutlineOffset;
    float len = length(along);
    if (len > 1e-5) {
      vec2 e = along / len;
      vec2 across = vec2(-e.y, e.x);
      push = (dot(across, outward) < 0.0 ? -across : across) + e;
    }
  } else {
    float len = length(push);
    push = len > 1e-5 ? push / len : vec2(0.0);
  }
  gl_Position.xy += push * uOutlineOffset * gl_Position.w;
}
)";

// Reads no varyings, so it can follow either outline vertex stage, hull or fins.
const char* const kOutlineFragment = R"(
uniform vec4 uOutlineColor;
out vec4 fragColor;
void main() { fragColor = uOutlineColor; }
)";

// Expects uv to span 0 to 1 over the quad, which puts r at 0 in the centre and 1 at the middle of
// each side; the corners lie beyond and come out empty. With a base alpha of 0.4, r 0.675 is
// halfway down the fade and gives 0.2.
const char* const kBlobFragment = R"(
in vec2 vUv;
uniform vec4 uBaseColor;
out vec4 fragColor;
void main() {
  float r = length(vUv * 2.0 - 1.0);
  float a = (1.0 - smoothstep(0.35, 1.0, r)) * uBaseColor.a;
  fragColor = vec4(uBaseColor.rgb * a, a);  // premultiplied
}
)";

const char* const kSkyVertex = R"(
// A grid over the screen at the far plane; the gradient is worked out at its vertices and
// interpolated, so each pixel costs next to nothing (the sky is the biggest thing on screen).
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform int uColumns;
uniform int uRows;
out vec3 vColour;
void main() {
  int quad = gl_VertexID / 6, corner = gl_VertexID % 6;
  int cx = quad % uColumns + ((corner == 1 || corner == 2 || corner == 4) ? 1 : 0);
  int cy = quad / uColumns + ((corner == 2 || corner == 4 || corner == 5) ? 1 : 0);
  vec2 p = vec2(float(cx) / float(uColumns), float(cy) / float(uRows)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  float up = normalize(far.xyz - uCameraPosition * far.w).y;
  vec3 sky = mix(uHorizon, uZenith, smoothstep(0.0, 0.55, up));
  vec3 below = mix(uHorizon, uGround, smoothstep(0.0, 0.12, -up));
  vColour = up >= 0.0 ? sky : below;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vColour;
out vec4 fragColor;
void main() { fragColor = vec4(vColour, 1.0); }
)";

// The corner is rotated (in radians) but vUv is not, so the shape turns with its quad. Corners at
// 0.5 make the size a full side length: size 2 reaches 1 unit each way, provided the camera
// vectors are unit length.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;       // -0.5 .. 0.5
layout(location = 1) in vec4 aCentreSize;   // xyz world, w size
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aRotShapeAdd;  // rotation, shape cell, additive 0/1
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
flat out float vShape;
flat out float vAdditive;
void main() {
  float c = cos(aRotShapeAdd.x), s = sin(aRotShapeAdd.x);
  vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
  vec3 world = aCentreSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * aCentreSize.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
  vUv = aCorner + 0.5;
  vColor = aColor;
  vShape = aRotShapeAdd.y;
  vAdditive = aRotShapeAdd.z;
}
)";

// Shape numbers are split at the halves, so 0, 1 and 2 pick the first three and anything higher
// the ring. In the spark, p (0.5, 0) gives star 0.5 and alpha 0.8, while (0.5, 0.5) gives 0, which
// leaves arms along the axes. Under premultiplied blending (one, one minus source alpha),
// vAdditive 1 outputs alpha 0 and purely adds, so both kinds of particle can share a draw.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vShape;
flat in float vAdditive;
out vec4 fragColor;
void main() {
  vec2 p = vUv * 2.0 - 1.0;
  float r = length(p);
  float a;
  if (vShape < 0.5) {          // soft dot
    a = 1.0 - smoothstep(0.2, 1.0, r);
  } else if (vShape < 1.5) {   // four-point spark
    vec2 q = abs(p);
    float star = max(1.0 - (q.x * 5.0 + q.y), 1.0 - (q.y * 5.0 + q.x));
    a = clamp(star * 1.6, 0.0, 1.0) + (1.0 - smoothstep(0.0, 0.35, r));
  } else if (vShape < 2.5) {   // confetti square
    a = 1.0 - step(0.8, max(abs(p.x), abs(p.y)));
  } else {                     // ring
    a = 1.0 - smoothstep(0.0, 0.15, abs(r - 0.75));
  }
  a = clamp(a, 0.0, 1.0) * vColor.a;
  if (a <= 0.003) discard;
  // Premultiplied: an additive particle leaves the destination's coverage alone.
  fragColor = vec4(vColor.rgb * a, a * (1.0 - vAdditive));
}
)";

}  // namespace rs::shaders
