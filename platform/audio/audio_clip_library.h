// Clips by asset name ("sounds/Drop.ogg"), decoded once and shared. A name that cannot be
// found or decoded is one logged error (the first time it is asked for) and no clip.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"

namespace rs {

class AudioClipLibrary {
 public:
  // Looks the name up under the current world's asset roots; nullptr when there is no clip.
  static AudioClipPtr load(const std::string& name);
  // Forgets every decoded clip and every reported error (tests; assets changed on disk).
  static void clear();
};

}  // namespace rs
