// An offscreen colour + depth target. Scenes draw into a multisampled one (when MSAA is on) that
// resolves into a plain one; the plain one is what the UI draws over, the window shows and the
// screenshot reads.
#pragma once

#include <string>

#include "platform/render/pixel_image.h"
#include "platform/render/render_context.h"

namespace rs {

class RenderTarget {
 public:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget();

  // (Re)creates the target when the size or sample count changed. samples 0 = no MSAA; asks the
  // driver for at most its maximum. False with `error` when the framebuffer is incomplete.
  bool ensure(SurfaceSize size, int samples, std::string* error);
  void bind() const;
  // Copies colour into `destination` (resolving MSAA); destination 0 is the window.
  void blitTo(unsigned destinationFramebuffer, SurfaceSize destinationSize) const;
  void blitTo(const RenderTarget& destination) const;
  // Copies colour into `area` of `destination`, stretched to fit.
  void blitTo(unsigned destinationFramebuffer, const SurfaceRect& area) const;
  void clearToBlack() const;
  PixelImage readPixels() const;

  SurfaceSize size() const { return size_; }
  int samples() const { return samples_; }
  unsigned framebuffer() const { return framebuffer_; }

 private:
  void release();
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
  SurfaceSize size_;
  int samples_ = 0;
};

// The colour of a single-sampled framebuffer (0: the window's back buffer), top row first.
PixelImage readFramebuffer(unsigned framebuffer, SurfaceSize size);

}  // namespace rs
