#pragma once
// The command line.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace rs::soundgen {

inline constexpr std::uint64_t kDefaultSeed = 1;

enum class Command { Generate, Check, List, Help };

struct Options {
  Command command = Command::Generate;
  std::filesystem::path outDir = "assets/sounds";
  std::uint64_t seed = kDefaultSeed;
  std::vector<std::string> only;  // empty: every sound
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError naming the offending argument.
Options parseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace rs::soundgen
