/*
 * Manages an offscreen framebuffer with a colour and a depth-stencil renderbuffer, and copies or
 * reads its colour. ensure() has to succeed before the target is drawn to; it builds the GL
 * objects and leaves the size and sample count that the other methods rely on. bind() then directs
 * drawing here, blitTo() resolves or stretches the result into another framebuffer, and
 * readPixels() hands a single-sampled target to readFramebuffer(). These calls change the current
 * framebuffer binding and do not restore it.
 */
#include "platform/render/render_target.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/render/gl_api.h"

namespace rs {

RenderTarget::~RenderTarget() {
  release();
}

// Zeroing the names makes a second call harmless, and a zero framebuffer_ is what forces ensure()
// to rebuild.
void RenderTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  size_ = {};
}

bool RenderTarget::ensure(SurfaceSize size, int samples, std::string* error) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamped before the comparison below: with a driver maximum of 4, a repeated request for 8
  // compares as 4 and keeps the existing target instead of rebuilding it on each call.
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (framebuffer_ && size == size_ && samples == samples_) return true;
  release();
  if (size.width <= 0 || size.height <= 0) {
    if (error) *error = "render target: empty size";
    return false;
  }
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.width, size.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.width,
                                   size.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // The message uses the parameters, not the members, because release() has already reset size_.
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    release();
    if (error) {
      char text[96];
      std::snprintf(text, sizeof text, "render target %dx%d, %d samples: incomplete (0x%04x)",
                    size.width, size.height, samples, status);
      *error = text;
    }
    return false;
  }
  size_ = size;
  samples_ = samples;
  return true;
}

void RenderTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.width, size_.height);
}

void RenderTarget::blitTo(unsigned destinationFramebuffer, SurfaceSize destinationSize) const {
  blitTo(destinationFramebuffer, SurfaceRect{0, 0, destinationSize.width, destinationSize.height});
}

// Equal sizes use GL_NEAREST for an exact copy, others GL_LINEAR. Afterwards the destination is
// bound for both reading and drawing, but the viewport is untouched.
void RenderTarget::blitTo(unsigned destinationFramebuffer, const SurfaceRect& area) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destinationFramebuffer);
  // A multisampled source must blit at the same size; the window is resized to match first.
  glBlitFramebuffer(0, 0, size_.width, size_.height, area.x, area.y, area.x + area.width,
                    area.y + area.height, GL_COLOR_BUFFER_BIT,
                    size_ == area.size() ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, destinationFramebuffer);
}

void RenderTarget::clearToBlack() const {
  bind();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTarget::blitTo(const RenderTarget& destination) const {
  blitTo(destination.framebuffer_, destination.size_);
}

PixelImage RenderTarget::readPixels() const {
  if (!framebuffer_ || samples_ > 0) return {};  // read from the resolved target only
  return readFramebuffer(framebuffer_, size_);
}

PixelImage readFramebuffer(unsigned framebuffer, SurfaceSize size) {
  PixelImage image;
  image.width = size.width;
  image.height = size.height;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // Rows must be tightly packed to fit the buffer: at width 3 a row is 12 bytes, which an
  // alignment of 8 would pad to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  const size_t row = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> swap(row);
  // GL returns the bottom row first, so rows are swapped in pairs from the outside in. With height
  // 5, rows 0 and 4 then 1 and 3 trade places, and row 2 stays.
  for (int y = 0; y < image.height / 2; ++y) {
    uint8_t* top = &image.rgba[y * row];
    uint8_t* bottom = &image.rgba[(image.height - 1 - y) * row];
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return image;
}

}  // namespace rs
