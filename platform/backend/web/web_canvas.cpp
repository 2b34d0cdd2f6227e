/*
 * Makes a WebGL 2 context on the canvas that a selector names and keeps the canvas's pixel count
 * in step with its size on the page. The selector is looked up again for each size query, so it
 * must go on naming the same canvas. Opening fits the canvas once; later layout changes are
 * noticed only when fitToPage is called.
 */
#include "platform/backend/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace rs {

std::unique_ptr<WebCanvas> WebCanvas::open(const std::string& selector, std::string* error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // Without alpha the page behind cannot show through where a frame leaves alpha below 1.
  attributes.alpha = false;
  attributes.depth = true;
  attributes.stencil = false;
  attributes.antialias = false;  // the renderer resolves its own MSAA where it has the budget
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  // The screenshot test door reads the canvas back after the frame.
  attributes.preserveDrawingBuffer = true;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(selector.c_str(), &attributes);
  // Failures come back as zero or a negative result code, never as a handle.
  if (context <= 0) {
    if (error) *error = "this browser gives no WebGL 2 context on " + selector;
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<WebCanvas> canvas(new WebCanvas());
  canvas->selector_ = selector;
  canvas->context_ = int(context);
  canvas->fitToPage();
  return canvas;
}

WebCanvas::~WebCanvas() {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

SurfaceSize WebCanvas::drawableSize() const {
  SurfaceSize size;
  emscripten_get_canvas_element_size(selector_.c_str(), &size.width, &size.height);
  return size;
}

std::string WebCanvas::description() const {
  return "WebGL 2 on the page's " + selector_;
}

void WebCanvas::fitToPage() {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight) !=
      EMSCRIPTEN_RESULT_SUCCESS)
    return;
  // A canvas 400 CSS pixels wide on a screen of ratio 3 gets 400 * 1.5 = 600 pixels, not 1200.
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxCanvasPixelRatio);
  // A collapsed canvas measures 0, and the surface must keep at least one pixel each way.
  const int width = std::max(1, int(std::lround(cssWidth * ratio)));
  const int height = std::max(1, int(std::lround(cssHeight * ratio)));
  // Setting a canvas's size clears it even when the numbers are the same, so it is touched only on
  // a change.
  if (drawableSize() != SurfaceSize{width, height})
    emscripten_set_canvas_element_size(selector_.c_str(), width, height);
}

}  // namespace rs
