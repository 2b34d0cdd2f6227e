// The `ringside` command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs::app {

struct Options {
  bool headless = false;
  bool drive = false;
  bool help = false;
  std::string scene;               // empty: the first scene of the build list
  std::optional<uint64_t> frames;  // how many frames to run before exiting
  uint64_t seed = 1;
  std::string dataDir;
  std::vector<std::string> assetDirs;
  std::string screenshot;        // a PNG of the frame after the last one run
  std::string record;            // a recording of the run's inputs and state hashes is written here
  std::string replay;            // a recording to play back headless
  bool checkInvariants = false;  // check the match after every frame; it must reach its end
  std::string perfLog;           // where to write frame times, start-up and memory figures at exit
  // Choices for the game's own set-up, passed on through rs::launchOptions().
  std::vector<uint64_t> player;       // roster indices of the player's heroes, in pick order
  std::vector<uint64_t> opponent;     // roster indices of the opponents' heroes
  std::optional<uint64_t> opponents;  // how many opponents a practice scene spawns
  std::optional<uint64_t> botLevel;   // 0..3
  bool autoplay = false;
  std::string mode;  // tagTeam, OneOnOne or RoyalRumble
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
// The choices above as the JSON the game reads through rs::launchOptions().
nlohmann::json gameChoices(const Options& options);
std::string usage();

}  // namespace rs::app
