// The page's canvas as the game's drawing surface: a WebGL 2 context (the same GLSL ES 3.00
// shaders as everywhere else), sized to the canvas's place on the page times the device's pixel
// ratio, capped so a phone's dense screen does not cost more pixels than the game needs.
#pragma once

#include <memory>
#include <string>

#include "platform/render/render_context.h"

namespace rs {

// Phones report 2.5 to 3.5; past this the extra pixels cost frames and show little.
inline constexpr double kMaxCanvasPixelRatio = 1.5;

class WebCanvas final : public RenderContext {
 public:
  // Null and `error` when the browser gives no WebGL 2 context on `selector` ("#canvas").
  static std::unique_ptr<WebCanvas> open(const std::string& selector, std::string* error);
  ~WebCanvas() override;

  SurfaceSize drawableSize() const override;
  // The browser shows the frame when the frame's callback returns.
  void present() override {}
  int presentFramebuffer() const override { return 0; }
  std::string description() const override;

  // Matches the canvas's pixels to its size on the page; call at the frame's start.
  void fitToPage();

 private:
  WebCanvas() = default;
  std::string selector_;
  int context_ = 0;
};

}  // namespace rs
