/*
 * Synthesises every instrument's note into a mono buffer of its own. Each voice sets up its
 * oscillators, filters and envelope as locals, then passes render a lambda that runs once per
 * sample in time order and advances that state by one sample per call. Nothing but the shared Rng
 * carries over between notes: it supplies noise, start phases and detune, so changing the order or
 * number of draws changes the exact samples of whatever follows. Drums and the pluck have fixed
 * lengths; the other voices derive theirs from the held time.
 */
#include "music/instruments.h"

#include <algorithm>
#include <cmath>

#include "envelope.h"
#include "filters.h"
#include "oscillators.h"

namespace rs::soundgen::instruments {

namespace {

// Renders length seconds by calling sample(t) for each sample time.
template <typename F>
Mono render(double length, F&& sample) {
  Mono out = silence(length);
  // The rising order matters: sample carries oscillator phase and filter memory, so a skipped or
  // repeated call would change the sound.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = sample(secondsOf(i));
  return out;
}

// A few cents of random detune and a random start phase per voice, so stacked voices beat
// gently instead of summing into one louder wave.
double detuned(Rng& rng, double hz, double cents) {
  // Cents become a frequency ratio, 1200 to the octave: a draw of 1 with 6 cents turns 440 Hz into
  // about 441.5 Hz.
  return hz * std::pow(2.0, rng.bipolar() * cents / 1200.0);
}

}  // namespace

// Velocity scales the result after saturation, so a soft hit keeps its colour and is only quieter.
Mono kick(const NoteEvent& note, Rng& rng) {
  Phase phase;
  StateVariable clickBand;
  clickBand.set(3200.0, 0.8);
  return render(0.45, [&](double t) {
    // The pitch drops from 165 Hz towards 50 Hz, passing about 92 Hz after 32 ms. Accumulating
    // phase, instead of computing sin(hz * t), keeps the wave continuous while hz moves.
    const double hz = 50.0 + 115.0 * std::exp(-t / 0.032);
    const float body =
        static_cast<float>(std::sin(kTwoPi * phase.advance(hz))) * strike(t, 0.0006, 0.16);
    const float click = clickBand.process(whiteNoise(rng)).band * strike(t, 0.0003, 0.004);
    // Saturation adds the harmonics that let a small speaker suggest the low fundamental.
    return saturate(body * 1.1f + click * 0.9f, 1.6f) * note.velocity;
  });
}

Mono snare(const NoteEvent& note, Rng& rng) {
  Phase low, high;
  Biquad hp = Biquad::highPass(1300.0), lp = Biquad::lowPass(7500.0);
  return render(0.35, [&](double t) {
    // 332 / 185 is about 1.79, not a whole-number ratio, so the two sines do not fuse into one
    // musical note.
    const float tone = static_cast<float>(std::sin(kTwoPi * low.advance(185.0)) * 0.6 +
                                          std::sin(kTwoPi * high.advance(332.0)) * 0.3) *
                       strike(t, 0.0008, 0.07);
    const float rattle = lp.process(hp.process(whiteNoise(rng))) * strike(t, 0.0008, 0.12);
    return (tone * 0.5f + rattle * 0.9f) * note.velocity;
  });
}

Mono clap(const NoteEvent& note, Rng& rng) {
  StateVariable band;
  band.set(1300.0, 0.9);
  return render(0.32, [&](double t) {
    // Several hands a few milliseconds apart, then the room's short tail.
    float env = 0.f;
    // Before a hand lands, t - at is negative, so this needs strike to be silent below zero.
    for (double at : {0.0, 0.011, 0.021}) env += strike(t - at, 0.0005, 0.006);
    env += 0.5f * strike(t - 0.028, 0.002, 0.08);
    return band.process(whiteNoise(rng)).band * env * 1.6f * note.velocity;
  });
}

namespace {
Mono hat(const NoteEvent& note, Rng& rng, double tau, double length) {
  Biquad hp = Biquad::highPass(6800.0), lp = Biquad::lowPass(10500.0);
  // The buffer stops at length whether or not the hit has died away, so a larger tau needs a
  // larger length too.
  return render(length, [&](double t) {
    return lp.process(hp.process(whiteNoise(rng))) * strike(t, 0.0005, tau) * note.velocity;
  });
}
}  // namespace

Mono closedHat(const NoteEvent& note, Rng& rng) {
  return hat(note, rng, 0.03, 0.12);
}
Mono openHat(const NoteEvent& note, Rng& rng) {
  return hat(note, rng, 0.2, 0.5);
}

Mono crash(const NoteEvent& note, Rng& rng) {
  Biquad hp = Biquad::highPass(3500.0), lp = Biquad::lowPass(9500.0);
  PinkNoise pink;
  Phase shimmer;
  return render(2.4, [&](double t) {
    const float noise = lp.process(hp.process(whiteNoise(rng) * 0.6f + pink.next(rng) * 1.5f));
    // Loudness swings between 0.70 and 1.00 seven times a second.
    const float wobble = static_cast<float>(0.85 + 0.15 * std::sin(kTwoPi * shimmer.advance(7.0)));
    return noise * strike(t, 0.002, 0.9) * wobble * note.velocity;
  });
}

Mono tom(const NoteEvent& note, Rng& rng) {
  Phase phase;
  StateVariable skin;
  skin.set(note.hz * 3.0, 1.0);
  return render(0.55, [&](double t) {
    // The pitch starts 60% high and settles on the note: a 100 Hz tom begins at 160 Hz and is near
    // 122 Hz after 40 ms.
    const double hz = note.hz * (1.0 + 0.6 * std::exp(-t / 0.04));
    const float body =
        static_cast<float>(std::sin(kTwoPi * phase.advance(hz))) * strike(t, 0.0008, 0.22);
    const float hit = skin.process(whiteNoise(rng)).band * strike(t, 0.0005, 0.02);
    return saturate(body + hit * 0.4f, 1.3f) * note.velocity;
  });
}

Mono riser(const NoteEvent& note, Rng& rng) {
  StateVariable band;
  PinkNoise pink;
  const double length = note.seconds;
  // The extra 50 ms leaves room for the fade after the held length, so the sweep does not stop
  // dead at its loudest.
  return render(length + 0.05, [&](double t) {
    const double u = std::min(1.0, t / length);
    // Equal times cover equal musical intervals: 300 Hz at the start, about 1342 Hz halfway, 6000
    // Hz at the end. The clamp on u holds it there during the fade.
    band.set(300.0 * std::pow(20.0, u), 2.0);
    const float rise = static_cast<float>(u * u) * (t > length ? decay(t - length, 0.015) : 1.f);
    return band.process(pink.next(rng) * 3.f).band * rise * note.velocity;
  });
}

Mono bass(const NoteEvent& note, Rng& rng) {
  SawOsc saw(rng.uniform());
  SineOsc sub(rng.uniform());
  StateVariable filter;
  const Adsr amp{.attack = 0.004, .decay = 0.18, .sustain = 0.65f, .release = 0.07};
  return render(amp.length(note.seconds), [&](double t) {
    // Velocity lifts the cutoff as well as the level, so hard notes are brighter, not just louder.
    filter.set(450.0 + 2100.0 * decay(t, 0.07) * note.velocity, 1.1);
    // Mostly saw: its harmonics carry the line on small speakers; the sine only adds weight.
    const float raw = saw.next(note.hz) * 0.8f + sub.next(note.hz) * 0.3f;
    return saturate(filter.process(raw).low, 1.5f) * amp.at(t, note.seconds) * note.velocity;
  });
}

Mono pad(const NoteEvent& note, Rng& rng) {
  // Braced lists are evaluated left to right, so the draws have a fixed order and a seed gives the
  // same pad again.
  SawOsc voices[3] = {SawOsc(rng.uniform()), SawOsc(rng.uniform()), SawOsc(rng.uniform())};
  // The third voice stays exactly on pitch, which anchors the two that drift up to 6 cents around
  // it.
  const double hz[3] = {detuned(rng, note.hz, 6.0), detuned(rng, note.hz, 6.0), note.hz};
  StateVariable filter;
  filter.set(1700.0, 0.6);
  const Adsr amp{.attack = 0.35, .decay = 0.6, .sustain = 0.8f, .release = 0.9};
  return render(amp.length(note.seconds), [&](double t) {
    float sum = 0.f;
    for (int v = 0; v < 3; ++v) sum += voices[v].next(hz[v]);
    return filter.process(sum / 3.f).low * amp.at(t, note.seconds) * note.velocity;
  });
}

Mono pluck(const NoteEvent& note, Rng& rng) {
  PulseOsc osc(rng.uniform());
  StateVariable filter;
  // The held time is ignored: the buffer is always 0.5 s, so quick notes overlap.
  return render(0.5, [&](double t) {
    filter.set(700.0 + 3800.0 * decay(t, 0.05), 0.9);
    return filter.process(osc.next(note.hz, 0.3)).low * strike(t, 0.002, 0.16) * note.velocity;
  });
}

Mono lead(const NoteEvent& note, Rng& rng) {
  SawOsc a(rng.uniform()), b(rng.uniform());
  SineOsc vibrato;
  StateVariable filter;
  filter.set(2600.0, 0.8);
  const Adsr amp{.attack = 0.012, .decay = 0.2, .sustain = 0.7f, .release = 0.15};
  return render(amp.length(note.seconds), [&](double t) {
    // Vibrato arrives after the note speaks, as a player would add it.
    const double depth = 0.004 * std::min(1.0, std::max(0.0, t - 0.15) / 0.2);
    const double hz = note.hz * (1.0 + depth * vibrato.next(5.5));
    // The second saw runs 0.5% sharp; at 440 Hz that is 2.2 Hz, a beat about twice a second.
    const float raw = a.next(hz) * 0.55f + b.next(hz * 1.005) * 0.45f;
    return filter.process(raw).low * amp.at(t, note.seconds) * note.velocity;
  });
}

Mono stab(const NoteEvent& note, Rng& rng) {
  SawOsc root(rng.uniform()), fifth(rng.uniform()), octave(rng.uniform());
  StateVariable filter;
  const Adsr amp{.attack = 0.003, .decay = 0.12, .sustain = 0.35f, .release = 0.08};
  return render(amp.length(note.seconds), [&](double t) {
    filter.set(900.0 + 1800.0 * decay(t, 0.06), 0.9);
    // 1.4983 is 2^(7/12), the equal-tempered fifth, so it matches a fifth played by another track.
    const float raw = root.next(note.hz) + fifth.next(note.hz * 1.4983) * 0.8f +
                      octave.next(note.hz * 2.0) * 0.5f;
    // Saturation comes before the filter, the reverse of bass, so the low-pass also trims the
    // harmonics the distortion adds.
    return filter.process(saturate(raw * 0.6f, 2.2f)).low * amp.at(t, note.seconds) * note.velocity;
  });
}

Mono brass(const NoteEvent& note, Rng& rng) {
  SawOsc a(rng.uniform()), b(rng.uniform());
  SineOsc vibrato;
  StateVariable filter;
  const Adsr amp{.attack = 0.03, .decay = 0.25, .sustain = 0.8f, .release = 0.25};
  const double hzA = detuned(rng, note.hz, 5.0), hzB = detuned(rng, note.hz, 5.0);
  return render(amp.length(note.seconds), [&](double t) {
    // The "blat" of a brass attack: the filter opens fast, then settles.
    const double opening = std::min(1.0, t / 0.06);
    // The cutoff starts at 500 Hz and, as decay dies away, settles at 500 + 2600 * 0.6 = 2060 Hz.
    filter.set(500.0 + 2600.0 * opening * (0.6 + 0.4 * decay(t, 0.2)), 0.7);
    const double depth = 0.003 * std::min(1.0, std::max(0.0, t - 0.2) / 0.3);
    // Both saws share one wobble, so the detuning between them stays constant.
    const double wobble = 1.0 + depth * vibrato.next(5.0);
    const float raw = a.next(hzA * wobble) + b.next(hzB * wobble);
    return filter.process(raw * 0.5f).low * amp.at(t, note.seconds) * note.velocity;
  });
}

Mono bell(const NoteEvent& note, Rng& rng) {
  Phase carrier(rng.uniform()), modulator;
  // Short notes ring briefly, so interface chimes do not hang on under the next sound.
  const double ring = 0.25 + 0.5 * std::min(1.0, note.seconds);
  return render(ring * 6.0, [&](double t) {
    // Two-operator FM with a falling index: bright strike, pure sustain.
    const double index = 1.3 * decay(t, 0.2) + 0.08;
    // A modulator at 3.5 times the carrier puts side tones at 2.5 and 4.5 times the pitch, between
    // the harmonics, which gives the metallic edge.
    const double mod = std::sin(kTwoPi * modulator.advance(note.hz * 3.5)) * index;
    const double value = std::sin(kTwoPi * carrier.advance(note.hz) + mod);
    return static_cast<float>(value) * strike(t, 0.001, ring) * note.velocity;
  });
}

}  // namespace rs::soundgen::instruments
