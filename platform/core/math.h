// Small vector maths for the game: vectors, colours, quaternions and 4x4 matrices.
// Units are metres and seconds; angles given in degrees unless a name says radians.
#pragma once

#include <cmath>

namespace rs {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

// Comparison in these types is exact, component by component, with no tolerance for rounding.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  Vec2 normalized() const;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  // Skips the square root, which is enough for comparing lengths; the limit must then be squared
  // too.
  constexpr float lengthSquared() const { return x * x + y * y + z * z; }
  Vec3 normalized() const;  // zero stays zero

  // The axis names fix the convention used throughout: +Y up, +X right, +Z forward, so cross(up,
  // forward) is right. Mat4::lookAt differs, giving a view space that looks along -Z.
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}
constexpr float dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters: swapping a and b flips the sign. Parallel or zero inputs give zero, which
// lookRotation uses to detect a useless `up`.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Multiplies component by component; it is neither dot nor cross.
constexpr Vec3 scale(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// t is not clamped here or in the other lerps: from 0 to 10, t = 1.5 gives 15. Use clamp01 on t
// first where overshoot is unwanted.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
inline float distance(Vec3 a, Vec3 b) {
  return (a - b).length();
}

// Opaque white by default. Components are plain floats and nothing here holds them to 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};
constexpr Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

constexpr float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
constexpr float clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
  return clamp(v, 0.0f, 1.0f);
}

// A rotation as a quaternion, with w as the scalar part and no turn by default. The type does not
// enforce unit length, so repeated products should be normalized now and then to remove rounding
// drift.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  // Rotation about Z, then X, then Y (yaw last), angles in degrees.
  static Quat fromEuler(Vec3 degrees);
  // The axis need not be of unit length, but it must not be zero, since it alone gives the
  // direction of the turn.
  static Quat angleAxis(float degrees, Vec3 axis);
  // Rotation that turns +Z onto `forward` with +Y as close to `up` as it can be.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  Vec3 toEuler() const;                             // degrees, each in [0, 360)
  Quat inverse() const { return {-x, -y, -z, w}; }  // for unit quaternions
  Quat normalized() const;
};
// a * b turns by b first; a parent's rotation therefore goes on the left of its child's.
Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
// Takes the shorter way from a to b. Expects unit quaternions; t is not clamped.
Quat slerp(Quat a, Quat b, float t);
float angleBetween(Quat a, Quat b);  // degrees

// Column-major 4x4 matrix: m[column * 4 + row], as GL expects.
struct Mat4 {
  // Identity by default, which the builder functions rely on when they set only some elements.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 identity() { return {}; }
  static Mat4 translation(Vec3 t);
  static Mat4 rotation(Quat q);
  static Mat4 scaling(Vec3 s);
  // Scales first, then rotates, then moves.
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ,
                           float farZ);
  static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up);
  // Takes row before column although storage runs by column: at(0, 3) is m[12], the X translation.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Vec3 transformPoint(Vec3 p) const;  // with perspective divide
  // Ignores translation, unlike transformPoint, so use it for directions and offsets.
  Vec3 transformDirection(Vec3 d) const;
  // Answers identity when the determinant is almost zero.
  Mat4 inverse() const;
  Mat4 transposed() const;
};
Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace rs
