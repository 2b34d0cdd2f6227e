// Recordings of headless runs: `--record FILE` writes what makes the run (the format, the
// options, the seed) and then, frame by frame, every input the game received and the state
// hash after the frame; `--replay FILE` plays the inputs back with no other input (no bot)
// and fails, naming the first frame, when a hash no longer matches.
//   {"recording": 1, "options": {"scene": "Training", "seed": 7, ...}}
//   {"before": [inputs]}                        what arrived before the first frame
//   {"frame": 0, "hash": "0123...", "input": [["key", "Z", true, 30], ...]}
//   {"end": 600, "hash": "89ab..."}
#pragma once

#include <cstdint>
#include <string>

#include "app/options.h"

namespace rs {
class World;
}

namespace rs::app {

// Runs `frames` headless frames (fewer if the game quits) while writing the recording; false
// with `error` when the file cannot be written.
bool recordRun(World& world, const Options& options, uint64_t frames, const std::string& path,
               uint64_t* ran, std::string* error);

// The options a recording was made with, made ready to replay it: headless, with no bot.
bool readRecordingOptions(const std::string& path, Options& out, std::string* error);

// Replays the recording into `world` (set up from readRecordingOptions); prints the final hash.
// 0 when every recorded hash matched, 1 at the first frame that differs (named in `error`).
int replayRun(World& world, const std::string& path, uint64_t* ran, std::string* error);

}  // namespace rs::app
