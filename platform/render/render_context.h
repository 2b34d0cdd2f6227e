// A current GL ES 3 context and the surface it ends on. The renderer never asks where the context
// came from: a desktop window, SDL's offscreen pbuffer and an EGL surfaceless display all look the
// same from here, which is what lets the tests read back the very pixels a player would see.
#pragma once

#include <memory>
#include <string>

namespace rs {

struct SurfaceSize {
  int width = 0;   // pixels
  int height = 0;  // pixels
  bool operator==(const SurfaceSize&) const = default;
};

// Pixels of a surface, origin bottom-left (GL's convention).
struct SurfaceRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  SurfaceSize size() const { return {width, height}; }
  bool operator==(const SurfaceRect&) const = default;
};

// Which shader dialect the context speaks. ES 3.0 everywhere the game ships; desktop GL 3.3 core
// only where a driver offers no ES.
enum class GlDialect { Es300, Desktop330 };

class RenderContext {
 public:
  virtual ~RenderContext() = default;
  virtual SurfaceSize drawableSize() const = 0;
  // Shows the finished frame. Headless contexts have nothing to show.
  virtual void present() = 0;
  // The framebuffer the finished frame is copied into; 0 for a window, none (-1) headless.
  virtual int presentFramebuffer() const = 0;
  virtual GlDialect dialect() const { return GlDialect::Es300; }
  virtual std::string description() const = 0;
};

// An EGL surfaceless context on Mesa (no X server, no display) with a fixed virtual size.
// Returns null and fills `error` when EGL or GL ES 3 is not available.
std::unique_ptr<RenderContext> createSurfacelessContext(SurfaceSize size, std::string* error);

}  // namespace rs
