// What a run cost, written as JSON when the game exits (--perf-log PATH): when main began and
// when the first frame ended (monotonic clock, so a launcher can subtract its own start), every
// frame's wall time, the start-up marks and the main thread's processor time up to the first
// frame, every scene switch, resident memory and the heap in use at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace rs::app {

class PerfLog {
 public:
  using Clock = std::chrono::steady_clock;

  // Notes main's start; call first thing.
  void begin();
  // Notes a named moment of the start-up (the window is up, the scene is loaded...).
  void mark(const char* what);
  // Call after every frame with the scene that frame ended in.
  void frameDone(const std::string& sceneName);
  // Writes the log; false (and a message on stderr) when the file cannot be written.
  bool write(const std::string& path, bool windowed) const;

 private:
  struct Mark {
    const char* what;
    Clock::time_point at;
  };
  struct SceneSwitch {
    std::string scene;
    size_t frame = 0;  // the frame whose end swapped it in
  };
  Clock::time_point mainBegan_{};
  Clock::time_point lastFrameEnd_{};
  Clock::time_point firstFrameEnd_{};
  int64_t firstFrameMainCpuNs_ = 0;  // processor time the main thread had spent by then
  std::vector<Mark> marks_;
  std::vector<float> frameSeconds_;
  std::vector<SceneSwitch> switches_;
  std::string scene_;
};

}  // namespace rs::app
