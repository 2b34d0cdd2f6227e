/*
 * Creates an OpenGL ES 3.0 context through EGL with no window and no surface, so drawing has to go
 * to framebuffer objects. createSurfacelessContext() takes the EGL steps in order and stops at the
 * first that fails, returning null with the reason in `error`. On success the context is already
 * current on the calling thread, and the returned object owns it until destruction.
 */
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdio>

#include "platform/render/gl_api.h"
#include "platform/render/render_context.h"

namespace rs {
namespace {

// eglGetError reports on the latest EGL call and resets the code, so this must run before any
// other EGL call.
std::string eglErrorText(const char* step) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%s failed (EGL error 0x%04x)", step, eglGetError());
  return buffer;
}

class SurfacelessContext final : public RenderContext {
 public:
  SurfacelessContext(EGLDisplay display, EGLContext context, SurfaceSize size)
      : display_(display), context_(context), size_(size) {}
  ~SurfacelessContext() override {
    // Released first, because EGL puts off destroying a context that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // No eglTerminate: the display is shared by every context of the process.
  }
  SurfaceSize drawableSize() const override { return size_; }
  // There is no surface to swap; flushing just hands the queued commands to the driver.
  void present() override { glFlush(); }
  int presentFramebuffer() const override { return -1; }
  std::string description() const override {
    return std::string("EGL surfaceless, ") +
           reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  }

 private:
  EGLDisplay display_;
  EGLContext context_;
  // Only reported back through drawableSize(); no pixels are allocated from it here.
  SurfaceSize size_;
};

}  // namespace

std::unique_ptr<RenderContext> createSurfacelessContext(SurfaceSize size, std::string* error) {
  auto fail = [&](std::string text) -> std::unique_ptr<RenderContext> {
    if (error) *error = std::move(text);
    return nullptr;
  };
  if (size.width <= 0 || size.height <= 0) {
    return fail("surfaceless context: size must be positive, got " + std::to_string(size.width) +
                "x" + std::to_string(size.height));
  }
  // Plain eglGetDisplay needs an X server; the Mesa surfaceless platform needs nothing.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return fail("EGL has no eglGetPlatformDisplayEXT");
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
  if (display == EGL_NO_DISPLAY) return fail(eglErrorText("eglGetPlatformDisplayEXT(surfaceless)"));
  if (!eglInitialize(display, nullptr, nullptr)) return fail(eglErrorText("eglInitialize"));
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    eglTerminate(display);
    return fail(eglErrorText("eglBindAPI(GL ES)"));
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                      EGL_NONE};
  // No config is chosen, as there is no surface whose format it would have to match.
  EGLContext context =
      eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    // The text is taken before the clean-up, whose own EGL calls would replace the error code.
    std::string text = eglErrorText("eglCreateContext(GL ES 3.0)");
    eglTerminate(display);
    return fail(text);
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    std::string text = eglErrorText("eglMakeCurrent(surfaceless)");
    eglDestroyContext(display, context);
    eglTerminate(display);
    return fail(text);
  }
  return std::make_unique<SurfacelessContext>(display, context, size);
}

}  // namespace rs
