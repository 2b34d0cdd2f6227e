// The `ringside` command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rs::app {

struct Options {
  bool headless = false;
  bool drive = false;
  bool help = false;
  std::string scene;                // empty: the first scene of the build list
  std::optional<uint64_t> frames;   // how many frames to run before exiting
  uint64_t seed = 1;
  std::string dataDir;
  std::vector<std::string> assetDirs;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace rs::app
