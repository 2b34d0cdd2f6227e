#pragma once
// Tracks laid on a tempo grid and mixed to a seamless stereo loop, or to a mono one-shot.
#include <string>
#include <vector>

#include "music/instruments.h"
#include "music/notation.h"
#include "reverb.h"

namespace rs::soundgen {

struct Track {
  std::string name;
  Instrument instrument;
  std::vector<Note> notes;
  float gain = 1.f;
  float pan = 0.f;         // -1 left .. 1 right
  float delaySend = 0.f;   // into the shared echo
  float reverbSend = 0.f;  // into the shared room
  // Random start offset (seconds) and velocity spread, so a drum machine sounds played.
  double looseness = 0.003;
};

struct Song {
  double bpm = 120.0;
  int bars = 16;
  int beatsPerBar = 4;
  std::vector<Track> tracks;
  double delayBeats = 0.75;  // a dotted eighth sits between the beats
  float delayFeedback = 0.35f;
  RoomSettings room{.size = 0.7, .damping = 0.55, .width = 1.0};

  double beatSeconds() const { return 60.0 / bpm; }
  // The loop's exact length. Tempi are chosen so a beat is a whole number of samples.
  std::size_t loopSamples() const;
};

// The whole song as a loop: notes that ring past the end are wrapped onto its start, and the
// echo and room run as if the loop had always been playing, so the last sample flows into the
// first.
Stereo renderLoop(const Song& song, Rng& rng);

// A one-shot (stingers): all tracks to mono, with the room's tail after the last bar.
Mono renderOneShot(const Song& song, Rng& rng, double tailSeconds);

}  // namespace rs::soundgen
