/*
 * Collects time stamps and frame times in memory during the run and turns them into one JSON
 * object at the end. begin must come before the first frameDone, because each frame is measured
 * from the end of the previous one and the first from begin. frameDone belongs on the main thread,
 * as it reads the calling thread's processor clock.
 */
#include "app/perf_log.h"

#include <malloc.h>
#include <time.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace rs::app {
namespace {

int64_t nanoseconds(PerfLog::Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// A "VmRSS:   1234 kB" line of /proc/self/status, in bytes; 0 where there is none.
uint64_t statusBytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line)) {
    // The colon keeps a longer key from matching. stoull skips the blanks and stops before kB:
    // 1234 kB gives 1234 * 1024 = 1263616 bytes.
    if (line.rfind(prefix, 0) == 0) return std::stoull(line.substr(prefix.size())) * 1024;
  }
  return 0;
}

}  // namespace

void PerfLog::begin() {
  mainBegan_ = Clock::now();
  lastFrameEnd_ = mainBegan_;
}

void PerfLog::mark(const char* what) {
  marks_.push_back({what, Clock::now()});
}

void PerfLog::frameDone(const std::string& sceneName) {
  const Clock::time_point now = Clock::now();
  if (frameSeconds_.empty()) {
    firstFrameEnd_ = now;
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    firstFrameMainCpuNs_ = int64_t{cpu.tv_sec} * 1'000'000'000 + cpu.tv_nsec;
  }
  frameSeconds_.push_back(std::chrono::duration<float>(now - lastFrameEnd_).count());
  lastFrameEnd_ = now;
  if (sceneName != scene_) {
    // The frame was just stored, so size() - 1 is its index from 0; scene_ starts empty, so the
    // opening scene is logged as a switch too.
    switches_.push_back({sceneName, frameSeconds_.size() - 1});
    scene_ = sceneName;
  }
}

bool PerfLog::write(const std::string& path, bool windowed) const {
  nlohmann::json switches = nlohmann::json::array();
  for (const SceneSwitch& s : switches_)
    switches.push_back({{"scene", s.scene}, {"frame", s.frame}});
  nlohmann::json marks = nlohmann::json::array();
  for (const Mark& m : marks_) marks.push_back({{"what", m.what}, {"ns", nanoseconds(m.at)}});
  // Blocks mapped on their own are not part of uordblks, so hblkhd is added to it below.
  const struct mallinfo2 heap = mallinfo2();
  nlohmann::json log = {
      {"windowed", windowed},
      {"mainBeganNs", nanoseconds(mainBegan_)},
      {"startupMarks", marks},
      {"firstFrameEndNs", nanoseconds(firstFrameEnd_)},
      {"firstFrameMainCpuNs", firstFrameMainCpuNs_},
      {"frameSeconds", frameSeconds_},
      {"sceneSwitches", switches},
      {"residentBytes", statusBytes("VmRSS")},
      {"peakResidentBytes", statusBytes("VmHWM")},
      {"heapInUseBytes", heap.uordblks + heap.hblkhd},
  };
  std::ofstream out(path);
  out << log.dump() << "\n";
  if (!out) {
    std::fprintf(stderr, "ringside: cannot write the performance log %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace rs::app
