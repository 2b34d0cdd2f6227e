/*
 * Plays a song's notes through their instruments and mixes them into sound, either as a seamless
 * stereo loop or as a mono one-shot with a tail. Both paths first fill three buses: the dry notes,
 * the share sent to the echo and the share sent to the reverb. The echo is worked out before the
 * reverb because half of it feeds the room. For a loop, whatever rings past the end is folded back
 * onto the start, while a one-shot is lengthened instead.
 */
#include "music/arrangement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "filters.h"
#include "finishing.h"
#include "oscillators.h"

namespace rs::soundgen {

std::size_t Song::loopSamples() const {
  const double samples = bars * beatsPerBar * beatSeconds() * kSampleRate;
  const double whole = std::round(samples);
  // A loop must end on a sample boundary, or each repeat would drift from the beat. Eight bars of
  // four beats at 0.5 s give 705600 samples at 44.1 kHz; the small tolerance only absorbs
  // floating-point error.
  if (std::fabs(samples - whole) > 1e-6)
    throw std::invalid_argument("tempo " + std::to_string(bpm) +
                                " BPM does not give a whole number of samples per loop");
  return static_cast<std::size_t>(whole);
}

namespace {

struct Buses {
  Stereo dry, delay, reverb;
};

void renderTrack(const Track& track, const Song& song, Rng& rng, Buses& buses) {
  for (const Note& note : track.notes) {
    // Varies loudness slightly from note to note, so repeated notes do not sound mechanical. The
    // clamp keeps accented notes from passing 1.
    const float velocity =
        std::clamp(note.velocity * static_cast<float>(1.0 + 0.06 * rng.bipolar()), 0.f, 1.f);
    const NoteEvent event{midiToHz(note.midi), note.beats * song.beatSeconds(), velocity};
    const Mono sound = track.instrument(event, rng);
    // Looseness is in seconds and shifts the note either way; a note on the first beat could land
    // before time 0, so the start is held there.
    const double at =
        std::max(0.0, note.beat * song.beatSeconds() + track.looseness * rng.bipolar());
    // The sends are scaled by the track's gain too, so turning a track down lowers its echo and
    // reverb in step.
    mixInto(buses.dry, sound, at, track.gain, track.pan);
    if (track.delaySend > 0.f)
      mixInto(buses.delay, sound, at, track.gain * track.delaySend, track.pan);
    if (track.reverbSend > 0.f)
      mixInto(buses.reverb, sound, at, track.gain * track.reverbSend, track.pan);
  }
}

void wrapOnto(Stereo& bus, std::size_t length) {
  // A bus that no track sends to is still empty here and becomes silence of full length, so later
  // steps can rely on equal sizes.
  if (bus.size() < length) bus.resize(length);
  for (std::size_t i = length; i < bus.size(); ++i) {
    // The modulo lets a tail longer than the loop wrap more than once: with a length of 100,
    // sample 250 is added at 50.
    bus.left[i % length] += bus.left[i];
    bus.right[i % length] += bus.right[i];
  }
  bus.left.resize(length);
  bus.right.resize(length);
}

// Ping-pong echo with a darkening feedback path; returns only the echoes.
void echo(Stereo& signal, std::size_t delaySamples, float feedback) {
  Mono bufferL(delaySamples, 0.f), bufferR(delaySamples, 0.f);
  OnePoleLowPass darkL, darkR;
  darkL.set(3500.0);
  darkR.set(3500.0);
  std::size_t index = 0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const float outL = bufferL[index], outR = bufferR[index];
    const float in = (signal.left[i] + signal.right[i]) * 0.5f;
    // Input enters the left line only, and each line feeds the other. A single click returns on
    // the left after one delay, on the right after two and on the left again after three, each
    // pass scaled by feedback and darker. delaySamples must be at least 1.
    bufferL[index] = in + darkR.process(outR) * feedback;
    bufferR[index] = darkL.process(outL) * feedback;
    signal.left[i] = outL;
    signal.right[i] = outR;
    if (++index == delaySamples) index = 0;
  }
}

Buses renderBuses(const Song& song, Rng& rng) {
  Buses buses;
  for (const Track& track : song.tracks) renderTrack(track, song, rng, buses);
  return buses;
}

std::size_t delaySamplesOf(const Song& song) {
  return samplesFor(song.delayBeats * song.beatSeconds());
}

}  // namespace

Stereo renderLoop(const Song& song, Rng& rng) {
  // Taken first so that an unsuitable tempo is rejected before any note is rendered.
  const std::size_t length = song.loopSamples();
  Buses buses = renderBuses(song, rng);
  wrapOnto(buses.dry, length);
  wrapOnto(buses.delay, length);
  wrapOnto(buses.reverb, length);

  const std::size_t delaySamples = delaySamplesOf(song);
  const float feedback = song.delayFeedback;
  const Stereo echoes =
      processLooped(buses.delay, [&](Stereo& s) { echo(s, delaySamples, feedback); });
  // The echoes also feed the room, as they would on a mixing desk.
  mixInto(buses.reverb, echoes, 0.0, 0.5f);
  const Stereo roomSound =
      processLooped(buses.reverb, [&](Stereo& s) { s = Room(song.room).process(s); });

  Stereo mix = buses.dry;
  mixInto(mix, echoes, 0.0, 1.f);
  mixInto(mix, roomSound, 0.0, 1.f);
  return mix;
}

Mono renderOneShot(const Song& song, Rng& rng, double tailSeconds) {
  Buses buses = renderBuses(song, rng);
  // Every note goes to the dry bus, so its length covers the sends too and resizing cuts nothing
  // off. The tail is added before the effects run, to give them room to ring out.
  const std::size_t length = buses.dry.size() + samplesFor(tailSeconds);
  buses.dry.resize(length);
  buses.delay.resize(length);
  buses.reverb.resize(length);
  // Replaces the delay bus with its echoes, so the line below feeds only echoes to the room and
  // the final mix does not repeat the dry notes.
  echo(buses.delay, delaySamplesOf(song), song.delayFeedback);
  mixInto(buses.reverb, buses.delay, 0.0, 0.5f);
  const Stereo roomSound = Room(song.room).process(buses.reverb);
  Mono mono(length);
  for (std::size_t i = 0; i < length; ++i) {
    mono[i] = (buses.dry.left[i] + buses.dry.right[i] + buses.delay.left[i] + buses.delay.right[i] +
               roomSound.left[i] + roomSound.right[i]) *
              0.5f;
  }
  return mono;
}

}  // namespace rs::soundgen
