/*
 * Opens an SDL window with a GL context, trying ES 3.0 first and desktop 3.3 core second, and
 * hands it out as a RenderContext. A frame then pumps the events, draws and presents. Each event
 * goes to the outside listeners before the window checks it for quit and the fullscreen keys. The
 * headless route tries a surfaceless context first and falls back to the same open under another
 * video driver.
 */
#include "platform/backend/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include "platform/backend/sdl/sdl_events.h"

namespace rs {
namespace {

// Touches must not also arrive as mouse clicks; a mouse may stand in for a finger on desktop.
void setInputHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
}

// SDL keeps these attributes globally and reads them when a window and its context are made, so
// this has to run before each try. The reset stops the second try from inheriting the first one's
// values.
void requestContext(bool es) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  // With major 3 above, this asks for 3.0 on ES and 3.3 on desktop.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Without MSAA or a reduced render scale the scene is drawn straight into the window, so it
  // has a depth buffer of its own (with MSAA the scene has its own target and this one idles).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings, std::string* error) {
  setInputHints();
  // The destructor leaves the video subsystem running, so a later open finds it started and skips
  // this.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("window: SDL video init failed: ") + SDL_GetError();
    return nullptr;
  }
  // The constructor is private, out of make_unique's reach. From here an early return frees
  // whatever has been made so far.
  std::unique_ptr<SdlWindow> window(new SdlWindow());
  window->videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::string reason;
  // Each try gets a new window, since the attributes that a window was created with cannot be
  // changed afterwards.
  for (bool es : {true, false}) {
    requestContext(es);
    window->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window->window_) {
      reason = SDL_GetError();
      continue;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_) {
      window->dialect_ = es ? GlDialect::Es300 : GlDialect::Desktop330;
      break;
    }
    // Read before the window is destroyed, as later SDL calls may replace the error text.
    reason = SDL_GetError();
    SDL_DestroyWindow(window->window_);
    // Cleared so that the destructor does not destroy the same window again if the next try fails
    // too.
    window->window_ = nullptr;
  }
  // The reason given is that of the last try, the desktop one; the ES failure has been
  // overwritten.
  if (!window->context_) {
    if (error) *error = "window: no GL ES 3.0 or GL 3.3 context (" + reason + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // Adaptive vsync where the driver has it, plain vsync otherwise.
  if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  // Set outright, because a driver may sync by default.
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  window->fullscreen_ = settings.fullscreen;
  return window;
}

// The context goes before the window it was made for. Either may be null when open gave up
// halfway.
SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

SurfaceSize SdlWindow::drawableSize() const {
  SurfaceSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

void SdlWindow::present() {
  SDL_GL_SwapWindow(window_);
}

std::string SdlWindow::description() const {
  return "SDL " + videoDriver_ + " window, " +
         (dialect_ == GlDialect::Es300 ? "GL ES 3.0" : "GL 3.3 core");
}

void SdlWindow::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    dispatchSdlEvent(event);
    handle(event);
  }
}

void SdlWindow::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) quitRequested_ = true;
  // Repeats are ignored, or holding F11 would flip the window back and forth.
  if (event.type == SDL_KEYDOWN && !event.key.repeat) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
      setFullscreen(!fullscreen_);
    }
  }
}

void SdlWindow::setFullscreen(bool on) {
  // The flag follows only a switch that worked, so the next toggle starts from the window's real
  // state.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullscreen_ = on;
  }
}

std::unique_ptr<RenderContext> openRenderContext(bool headless, const WindowSettings& settings,
                                                 std::string* error) {
  if (!headless) return SdlWindow::open(settings, error);
  std::string surfacelessError;
  auto context = createSurfacelessContext({settings.width, settings.height}, &surfacelessError);
  if (context) return context;
  // Without Mesa's surfaceless platform, SDL's offscreen driver still gives a pbuffer.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  std::string windowError;
  auto window = SdlWindow::open(settings, &windowError);
  if (window) return window;
  // Both attempts failed, so both reasons are reported.
  if (error) *error = "headless rendering: " + surfacelessError + "; " + windowError;
  return nullptr;
}

}  // namespace rs
