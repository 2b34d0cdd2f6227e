// Loads the system's GL driver libraries on a worker thread while the main thread gets on with
// the start-up (the display connection, the scene's files). Opening the first GL context is
// otherwise the longest wait of a launch: the software driver and the compiler library it
// links are over 100 MB to map and relocate, all on the main thread. The context then finds
// them loaded. Only Mesa's libraries are warmed, and only where the environment names no other
// GL vendor; where a library is missing (another driver, another system) nothing happens.
#pragma once

#include <thread>

namespace rs {

enum class GlDriverKind { Window, Headless };

class GlDriverWarmup {
 public:
  // Starts the worker: `Window` warms the X11 (GLX) driver a window uses, `Headless` the EGL
  // one an offscreen context uses.
  explicit GlDriverWarmup(GlDriverKind kind);
  // Waits for the worker, so the process never exits in the middle of loading a library.
  ~GlDriverWarmup();
  GlDriverWarmup(const GlDriverWarmup&) = delete;
  GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

 private:
  std::thread worker_;
};

}  // namespace rs
