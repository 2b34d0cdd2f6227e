// One named entry of the sound library: its clips (one is picked at random per play), volume,
// looping and the minimum gap between two positioned plays.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip_ref.h"

namespace rs {

struct AudioItem {
  std::string name;
  float volume = 1.0f;
  float MinTimeBetweenCall = 0;  // seconds of game time between positioned plays
  bool loop = false;
  std::vector<AudioClipRef> clip;
  float lastTimePlayed = 0;  // game time of the last positioned play
};

}  // namespace rs
