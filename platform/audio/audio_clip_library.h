// Clips by asset name ("sounds/Drop.ogg"), decoded once and shared. Asking for a clip finds its
// file at once and queues the decoding on a worker thread; the clip is waited for where it is
// first used. A name that cannot be found or decoded is one logged error (the first time it is
// found missing or used) and no clip.
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/background_decoder.h"

namespace rs {

class AudioClipLibrary {
 public:
  // Looks the name up under the current world's asset roots and queues its decoding; nullptr
  // when there is no such file.
  static PendingAudioClipPtr request(const std::string& name);
  // The decoded clip (waiting for it if need be); nullptr when it could not be decoded.
  static AudioClipPtr get(const PendingAudioClipPtr& pending);
  static bool ready(const PendingAudioClipPtr& pending);
  static bool large(const PendingAudioClipPtr& pending) { return pending && pending->large(); }
  // Decodes this one next: it is about to play.
  static void prefer(const PendingAudioClipPtr& pending);
  // request, then get.
  static AudioClipPtr load(const std::string& name) { return get(request(name)); }
  // Forgets every decoded clip and every reported error (tests; assets changed on disk).
  static void clear();
};

}  // namespace rs
