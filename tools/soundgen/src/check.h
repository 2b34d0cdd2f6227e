#pragma once
// Measures the encoded files as the game will decode them, and says what is wrong.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue.h"

namespace rs::soundgen {

struct FileReport {
  const SoundEntry* entry = nullptr;
  bool decoded = false;  // false: the file is missing or broken, and only `problems` is set
  std::uintmax_t bytes = 0;
  int channels = 0;
  int rate = 0;
  double seconds = 0.0;
  double peakDb = 0.0;
  double rmsDb = 0.0;
  double loudnessDb = 0.0;  // loudest 50 ms window, K-weighted
  double dc = 0.0;          // largest channel mean
  // Effects: the larger of the first and last sample. Loops: the jump from the last sample to
  // the first, against a typical step between neighbouring samples (99th percentile).
  double edge = 0.0;
  double typicalStep = 0.0;
  std::vector<std::string> problems;
};

// Published limits for the decoded files.
inline constexpr double kPeakLimitDb = -1.0;
inline constexpr double kDcLimit = 0.001;   // -60 dBFS
inline constexpr double kEdgeLimit = 0.01;  // an effect starts and ends within -40 dBFS
inline constexpr std::uintmax_t kTotalBytesLimit = 3u * 1024u * 1024u;

// Throws DecodeError when the file is missing or broken.
FileReport measureFile(const SoundEntry& entry, const std::filesystem::path& dir);

// Measures every catalogue file in dir, prints a table to out, and returns the reports; a
// missing or broken file becomes a report with a problem rather than an exception.
std::vector<FileReport> measureAll(const std::filesystem::path& dir, std::ostream& out);

// True when no report has a problem and the total size is within the limit.
bool allGood(const std::vector<FileReport>& reports, std::ostream& out);

}  // namespace rs::soundgen
