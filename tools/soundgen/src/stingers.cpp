/*
 * Composes each stinger as a small Song and renders it to mono. A builder sets the tempo, makes
 * one Track per instrument, fills in its notes and then gathers the tracks; renderStinger picks
 * the builder and passes the Song and the caller's random source to renderOneShot. Positions and
 * lengths are in beats, so changing bpm stretches a whole phrase while its parts stay aligned.
 */
#include "stingers.h"

#include "music/arrangement.h"

namespace rs::soundgen {

namespace {

namespace in = instruments;

// Fixes looseness at zero for every stinger track, leaving callers to choose the instrument, gain
// and reverb send.
Track instrumentTrack(Instrument instrument, float gain, float reverb = 0.2f) {
  Track p;
  p.instrument = instrument;
  p.gain = gain;
  p.reverbSend = reverb;
  p.looseness = 0.0;
  return p;
}

// Gives all the named notes the same start, length and velocity, so they sound as one block.
void chord(Track& p, double beat, double beats, std::initializer_list<const char*> names,
           float velocity) {
  for (const char* n : names) p.notes.push_back({beat, beats, noteNumber(n), velocity});
}

Song win() {
  Song s;
  s.bpm = 120.0;
  Track horns = instrumentTrack(in::brass, 0.6f, 0.25f);
  // The three pickup notes add up to one beat (0.33 + 0.33 + 0.34), so the long G5 meets the
  // chord, bells, kick and crash at beat 1. Change these lengths and the others must move too.
  addLine(horns.notes, 0.0, "G4:0.33 C5:0.33 E5:0.34 G5:2.5", 0.85f);
  Track section = instrumentTrack(in::brass, 0.45f, 0.3f);
  chord(section, 1.0, 2.5, {"C4", "E4", "G4"}, 0.8f);
  Track bells = instrumentTrack(in::bell, 0.2f, 0.4f);
  chord(bells, 1.0, 1.0, {"C6", "G6"}, 0.6f);
  Track roll = instrumentTrack(in::snare, 0.35f, 0.15f);
  // Seven steps of a sixth of a beat: the last falls at 6/6, the accent on beat 1.
  addSteps(roll.notes, 0.0, "oooxxxX", 60, 1.0 / 6.0);
  Track kick = instrumentTrack(in::kick, 0.8f, 0.f);
  addSteps(kick.notes, 1.0, "X", 60);
  Track cymbal = instrumentTrack(in::crash, 0.35f, 0.2f);
  addSteps(cymbal.notes, 1.0, "X", 60);
  // The tracks are copied here, so their notes must be complete before this line.
  s.tracks = {horns, section, bells, roll, kick, cymbal};
  return s;
}

Song lose() {
  Song s;
  // A beat lasts 0.75 s here against 0.5 s at 120 bpm, so the four-beat pad holds for 3 s.
  s.bpm = 80.0;
  // The other stingers keep the room that Song starts with.
  s.room = {.size = 0.8, .damping = 0.5, .width = 1.0};
  Track horn = instrumentTrack(in::brass, 0.55f, 0.35f);
  addLine(horn.notes, 0.0, "E4:1 C4:1 A3:2.5", 0.6f);
  Track strings = instrumentTrack(in::pad, 0.5f, 0.4f);
  chord(strings, 0.0, 4.0, {"A3", "C4", "E4"}, 0.55f);
  Track low = instrumentTrack(in::tom, 0.6f, 0.3f);
  low.notes.push_back({0.0, 1.0, noteNumber("D2"), 0.8f});
  low.notes.push_back({2.0, 1.0, noteNumber("A1"), 0.9f});
  Track bell = instrumentTrack(in::bell, 0.15f, 0.5f);
  bell.notes.push_back({2.0, 2.0, noteNumber("A4"), 0.5f});
  s.tracks = {horn, strings, low, bell};
  return s;
}

Song tagTeamStart() {
  Song s;
  s.bpm = 120.0;
  Track horns = instrumentTrack(in::brass, 0.5f, 0.25f);
  // Stops at beat 0.35, leaving a short gap (0.075 s) before the same chord returns louder and
  // longer at 0.5 with the kick and crash.
  chord(horns, 0.0, 0.35, {"D4", "F#4", "A4", "D5"}, 0.75f);
  chord(horns, 0.5, 2.0, {"D4", "F#4", "A4", "D5"}, 0.9f);
  Track drums = instrumentTrack(in::snare, 0.4f, 0.15f);
  addSteps(drums.notes, 0.0, "X-", 60);
  Track kick = instrumentTrack(in::kick, 0.8f, 0.f);
  addSteps(kick.notes, 0.5, "X", 60);
  Track cymbal = instrumentTrack(in::crash, 0.3f, 0.2f);
  addSteps(cymbal.notes, 0.5, "X", 60);
  s.tracks = {horns, drums, kick, cymbal};
  return s;
}

Song restart() {
  Song s;
  s.bpm = 120.0;
  Track sweep = instrumentTrack(in::riser, 0.6f, 0.2f);
  // The riser ends at beat 0.5, exactly where the stab, kick and bells come in.
  sweep.notes.push_back({0.0, 0.5, 60, 0.9f});
  Track hit = instrumentTrack(in::stab, 0.5f, 0.2f);
  hit.notes.push_back({0.5, 0.5, noteNumber("E3"), 1.f});
  hit.notes.push_back({0.5, 0.5, noteNumber("E4"), 0.8f});
  Track kick = instrumentTrack(in::kick, 0.8f, 0.f);
  addSteps(kick.notes, 0.5, "X", 60);
  Track bells = instrumentTrack(in::bell, 0.2f, 0.3f);
  chord(bells, 0.5, 0.5, {"E6", "B6"}, 0.6f);
  s.tracks = {sweep, hit, kick, bells};
  return s;
}

Song revive() {
  Song s;
  s.bpm = 120.0;
  Track arpeggio = instrumentTrack(in::bell, 0.35f, 0.45f);
  // Four quarter-beat notes fill beat 0 to 1, the same span as the riser, and the C#6 then rings
  // for a beat.
  addLine(arpeggio.notes, 0.0, "A4:0.25 C#5:0.25 E5:0.25 A5:0.25 C#6:1", 0.7f);
  Track swellUnder = instrumentTrack(in::pad, 0.45f, 0.4f);
  chord(swellUnder, 0.0, 2.0, {"A3", "C#4", "E4"}, 0.6f);
  Track air = instrumentTrack(in::riser, 0.3f, 0.3f);
  air.notes.push_back({0.0, 1.0, 60, 0.6f});
  s.tracks = {arpeggio, swellUnder, air};
  return s;
}

}  // namespace

Mono renderStinger(Stinger stinger, Rng& rng) {
  switch (stinger) {
    case Stinger::Win:
      return renderOneShot(win(), rng, 1.2);
    case Stinger::Lose:
      return renderOneShot(lose(), rng, 1.5);
    case Stinger::TagTeamStart:
      return renderOneShot(tagTeamStart(), rng, 0.8);
    case Stinger::Restart:
      return renderOneShot(restart(), rng, 0.6);
    case Stinger::Revive:
      return renderOneShot(revive(), rng, 1.0);
  }
  // Reached only if the value matches no enumerator; the result is then an empty buffer.
  return {};
}

}  // namespace rs::soundgen
