// The desktop window: SDL2 with an OpenGL ES 3.0 context (desktop GL 3.3 core only where the
// driver has no ES), resizable, high-DPI aware, vsync, with a fullscreen toggle (F11 or
// Alt+Enter). Under SDL_VIDEODRIVER=offscreen the same window is an EGL pbuffer, so it also
// runs with no display.
#pragma once

#include <memory>
#include <string>

#include "platform/render/render_context.h"

struct SDL_Window;
union SDL_Event;

namespace rs {

struct WindowSettings {
  std::string title = "Ringside";
  int width = 1280;  // window size in screen points; the drawable may be larger on high-DPI
  int height = 720;
  bool fullscreen = false;  // desktop fullscreen, no mode change
  bool vsync = true;
  bool resizable = true;
};

class SdlWindow final : public RenderContext {
 public:
  // Null and `error` with SDL's reason when no window or no GL context can be had.
  static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, std::string* error);
  ~SdlWindow() override;

  SurfaceSize drawableSize() const override;
  void present() override;
  int presentFramebuffer() const override { return 0; }
  GlDialect dialect() const override { return dialect_; }
  std::string description() const override;

  // Pulls every pending event, hands each to the SDL event listeners, then handles quit,
  // the fullscreen keys and resizes. Call once per frame, at the frame's start.
  void pumpEvents();
  bool quitRequested() const { return quitRequested_; }
  void requestQuit() { quitRequested_ = true; }
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  SDL_Window* handle() const { return window_; }

 private:
  SdlWindow() = default;
  void handle(const SDL_Event& event);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlDialect dialect_ = GlDialect::Es300;
  bool fullscreen_ = false;
  bool quitRequested_ = false;
  std::string videoDriver_;
};

// What app/ calls: headless tries EGL surfaceless first and SDL's offscreen driver second;
// windowed opens an SdlWindow. `headlessSize` is the size of the headless image.
std::unique_ptr<RenderContext> openRenderContext(bool headless, const WindowSettings& settings,
                                                 std::string* error);

}  // namespace rs
