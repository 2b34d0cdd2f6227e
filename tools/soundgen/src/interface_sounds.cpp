/*
 * Builds each short menu and match cue as one mono buffer, by laying tones, filtered noise,
 * impacts and instrument notes over each other. renderCue picks the builder; a builder renders its
 * first layer, then mixes further ones in at an offset in seconds and a gain. Most tones come from
 * blip, whose length follows from its own envelope. The generator is passed on just to builders
 * that use noise, impacts, swings or instruments, and they share its state, so reordering layers
 * changes how a noisy cue comes out for a given seed.
 */
#include "interface_sounds.h"

#include <cmath>

#include "envelope.h"
#include "filters.h"
#include "impacts.h"
#include "music/instruments.h"
#include "oscillators.h"
#include "whooshes.h"

namespace rs::soundgen {

namespace {

// A pure tone with a little triangle at the octave for presence: a short rise, a hold, then a
// decay. The rise matters even for ticks: a sine that starts at full level carries DC.
Mono blip(double hz, double hold, double tau, float brightness) {
  constexpr double kRise = 0.0015;
  // Six time constants of decay leave about 0.0025 of the level, so the end of the buffer makes no
  // click. The countdown beep, with hold 0.12 and tau 0.02, comes to 0.0015 + 0.12 + 0.12 = 0.2415
  // s.
  Mono out = silence(kRise + hold + tau * 6.0);
  SineOsc sine;
  TriangleOsc edge;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    // A decay of 1e9 seconds makes strike practically flat once it has risen, so one call covers
    // both rise and hold. The real decay then counts from the end of the hold and takes over near
    // full level, without a jump.
    const float env = t < kRise + hold ? strike(t, kRise, 1e9) : decay(t - kRise - hold, tau);
    out[i] = (sine.next(hz) + edge.next(hz * 2.0) * 0.3f * brightness) * env;
  }
  return out;
}

Mono tick(Rng& rng, double hz, double tau) {
  // The 10 ms length is fixed, so tau has to stay well below it; the callers pass 0.0015 and
  // 0.002.
  Mono out = silence(0.01);
  StateVariable band;
  band.set(hz, 1.0);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = band.process(whiteNoise(rng)).band * strike(secondsOf(i), 0.0002, tau);
  return out;
}

Mono click(Rng& rng) {
  Mono out = blip(1500.0, 0.0, 0.007, 0.6f);
  mixInto(out, blip(3000.0, 0.0, 0.003, 0.f), 0.0, 0.3f);
  mixInto(out, tick(rng, 4000.0, 0.0015), 0.0, 0.5f);
  return out;
}

Mono button(Rng& rng) {
  Mono out = blip(880.0, 0.0, 0.018, 0.4f);
  mixInto(out, blip(1760.0, 0.0, 0.008, 0.f), 0.0, 0.35f);
  mixInto(out, tick(rng, 2000.0, 0.002), 0.0, 0.35f);
  return out;
}

// The second note enters at gap seconds, while the first still sounds: with gap 0.07 the first
// note runs on to about 0.30 s.
Mono twoNotes(double first, double second, double gap, float secondLevel) {
  Mono out = blip(first, 0.03, 0.045, 0.5f);
  mixInto(out, blip(second, 0.04, 0.08, 0.5f), gap, secondLevel);
  return out;
}

Mono selection(Rng& rng) {
  // Air rushes in as the roster slides up, then the chord lands.
  Mono out = renderSwing(Swing::Kick, rng);
  scale(out, 0.7f);
  // Bells and pluck share the 0.2 s offset so that they land as one chord; the pluck's note 64
  // lies an octave below the lowest bell.
  for (int n : {76, 83, 88})  // E5 B5 E6
    mixInto(out, instruments::bell({midiToHz(n), 0.3, 0.7f}, rng), 0.2, 0.4f);
  mixInto(out, instruments::pluck({midiToHz(64), 0.3, 0.9f}, rng), 0.2, 0.6f);
  return out;
}

Mono tag(Rng& rng) {
  // Two palms meeting: all slap, little body.
  const ImpactRecipe slap{.length = 0.2,
                          .thumpFromHz = 300,
                          .thumpToHz = 180,
                          .thumpSweep = 0.01,
                          .thumpDecay = 0.025,
                          .thumpLevel = 0.4f,
                          .smackHz = 2200,
                          .smackQ = 0.7,
                          .smackDecay = 0.012,
                          .smackLevel = 1.f,
                          .bodyHz = 1100,
                          .bodyDecay = 0.02,
                          .bodyLevel = 0.5f,
                          .drive = 1.5f,
                          .room = 0.12f,
                          .toneHz = 8000};
  Mono out = renderImpact(slap, rng);
  mixInto(out, renderSwing(Swing::Punch, rng), 0.05, 0.5f);
  mixInto(out, instruments::bell({midiToHz(83), 0.2, 0.8f}, rng), 0.09, 0.35f);  // B5
  mixInto(out, instruments::bell({midiToHz(88), 0.2, 0.8f}, rng), 0.15, 0.3f);   // E6
  return out;
}

// Keeps the countdown beep's 880 Hz underneath and adds the octave and the fifth between them, so
// the last count is heard as the same signal opened up.
Mono countdownGo() {
  Mono out = blip(1760.0, 0.12, 0.16, 0.5f);
  mixInto(out, blip(880.0, 0.12, 0.18, 0.6f), 0.0, 0.8f);
  mixInto(out, blip(1318.5, 0.12, 0.16, 0.3f), 0.0, 0.5f);
  return out;
}

Mono pointerBlink() {
  Mono out = blip(1318.5, 0.0, 0.08, 0.2f);
  mixInto(out, blip(2637.0, 0.0, 0.04, 0.f), 0.0, 0.15f);
  return out;
}

}  // namespace

Mono renderCue(Cue cue, Rng& rng) {
  switch (cue) {
    case Cue::Click:
      return click(rng);
    case Cue::Button:
      return button(rng);
    case Cue::Confirm:
      return twoNotes(1046.5, 1568.0, 0.07, 1.f);  // C6 up to G6
    case Cue::Back:
      return twoNotes(784.0, 523.25, 0.06, 0.85f);  // G5 down to C5
    case Cue::Selection:
      return selection(rng);
    case Cue::Tag:
      return tag(rng);
    case Cue::CountdownBeep:
      return blip(880.0, 0.12, 0.02, 0.5f);
    case Cue::CountdownGo:
      return countdownGo();
    case Cue::PointerBlink:
      return pointerBlink();
  }
  // Reached only by a value outside the enumerators, which gives an empty sound. Leaving out a
  // default case lets the compiler warn when a new Cue has no branch.
  return {};
}

}  // namespace rs::soundgen
