#include "voices.h"

#include <array>
#include <cmath>
#include <vector>

#include "envelope.h"
#include "filters.h"
#include "impacts.h"
#include "oscillators.h"
#include "reverb.h"

namespace rs::soundgen {

namespace {

struct Vowel {
  std::array<double, 4> hz;
  std::array<double, 4> gain;
};

// Average adult formants; the build scales them.
constexpr Vowel kAh{{730, 1090, 2440, 3400}, {1.0, 0.6, 0.45, 0.3}};    // "father"
constexpr Vowel kUh{{640, 1190, 2390, 3400}, {1.0, 0.6, 0.42, 0.28}};   // "but"
constexpr Vowel kAw{{570, 840, 2410, 3300}, {1.0, 0.7, 0.38, 0.25}};    // "bought"
constexpr Vowel kOo{{300, 870, 2240, 3300}, {1.0, 0.4, 0.2, 0.12}};     // "boot"
constexpr Vowel kEr{{500, 1500, 2500, 3500}, {1.0, 0.5, 0.4, 0.25}};    // a relaxed schwa
constexpr Vowel kHm{{280, 1100, 2300, 3300}, {1.0, 0.15, 0.08, 0.05}};  // lips closed, nasal

constexpr std::array<double, 4> kBandwidths = {90, 110, 170, 220};

struct VoiceBuild {
  double f0;            // speaking pitch, Hz
  double formantScale;  // shorter vocal tracts resonate higher
  float growl;          // subharmonic roughness, 0..1
};

VoiceBuild voiceOf(Build build) {
  switch (build) {
    case Build::Slim:
      return {172.0, 1.12, 0.f};
    case Build::Athletic:
      return {118.0, 1.0, 0.12f};
    case Build::Huge:
      return {84.0, 0.87, 0.45f};
  }
  return {118.0, 1.0, 0.1f};
}

struct Utterance {
  double length;
  Curve pitch;   // multiple of the build's f0, over normalised time 0..1
  Curve voiced;  // level of the pulse source
  Curve breath;  // level of the breath noise
  std::vector<std::pair<double, Vowel>> vowels;
  double tiltHz;  // higher: a pressed, effortful voice; lower: a soft one
  double shake;   // tremolo depth towards the end (a failing voice)
};

Utterance utteranceFor(Vocal vocal) {
  switch (vocal) {
    case Vocal::Hit:
      return {0.3,
              Curve{{0, 1.25}, {0.15, 1.2}, {0.6, 1.0}, {1, 0.85}},
              Curve{{0, 0}, {0.04, 1}, {0.35, 0.8}, {1, 0}},
              Curve{{0, 0.15}, {0.5, 0.25}, {1, 0.3}},
              {{0.0, kUh}, {1.0, kEr}},
              2500.0,
              0.0};
    case Vocal::Knockdown:
      return {0.65,
              Curve{{0, 1.35}, {0.2, 1.3}, {0.6, 1.05}, {1, 0.8}},
              Curve{{0, 0}, {0.05, 1}, {0.5, 0.9}, {0.85, 0.4}, {1, 0}},
              Curve{{0, 0.2}, {0.6, 0.3}, {1, 0.5}},
              {{0.0, kAw}, {0.4, kAh}, {1.0, kUh}},
              3000.0,
              0.0};
    case Vocal::Death:
      return {1.25,
              Curve{{0, 1.2}, {0.15, 1.15}, {0.5, 1.0}, {0.8, 0.8}, {1, 0.65}},
              Curve{{0, 0}, {0.06, 1}, {0.4, 0.85}, {0.75, 0.45}, {1, 0}},
              Curve{{0, 0.15}, {0.5, 0.3}, {0.8, 0.6}, {1, 0.3}},
              {{0.0, kAh}, {0.45, kAw}, {1.0, kOo}},
              1500.0,
              0.35};
    case Vocal::Jump:
      return {0.24,
              Curve{{0, 1.0}, {0.3, 1.05}, {1, 1.3}},
              Curve{{0, 0}, {0.25, 0}, {0.35, 1}, {0.85, 0.9}, {1, 0}},
              Curve{{0, 0}, {0.05, 0.8}, {0.3, 0.5}, {0.4, 0.15}, {1, 0.1}},
              {{0.0, kUh}, {1.0, kUh}},
              2600.0,
              0.0};
    case Vocal::Land:
      return {0.22,
              Curve{{0, 0.95}, {1, 0.8}},
              Curve{{0, 0}, {0.08, 0.9}, {0.5, 0.6}, {1, 0}},
              Curve{{0, 0.6}, {0.15, 0.3}, {1, 0.2}},
              {{0.0, kUh}, {0.5, kHm}, {1.0, kHm}},
              1100.0,
              0.0};
  }
  return utteranceFor(Vocal::Hit);
}

Vowel vowelAt(const std::vector<std::pair<double, Vowel>>& path, double u) {
  if (u <= path.front().first) return path.front().second;
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (u <= path[i].first) {
      const auto& [u0, a] = path[i - 1];
      const auto& [u1, b] = path[i];
      const double w = (u - u0) / std::max(1e-9, u1 - u0);
      Vowel v{};
      for (int f = 0; f < 4; ++f) {
        v.hz[f] = a.hz[f] + (b.hz[f] - a.hz[f]) * w;
        v.gain[f] = a.gain[f] + (b.gain[f] - a.gain[f]) * w;
      }
      return v;
    }
  }
  return path.back().second;
}

Mono speak(const Utterance& say, const VoiceBuild& voice, Rng& rng) {
  Mono out = silence(say.length);
  SawOsc pulse(rng.uniform());
  Phase subharmonic;
  // One pole on the saw's -6 dB/octave gives the -12 dB/octave of a real glottal pulse.
  OnePoleLowPass tilt;
  tilt.set(say.tiltHz);
  std::array<StateVariable, 4> formants;
  double jitter = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    const double u = t / say.length;
    // A slow random wander of pitch: a held synthetic tone without it sounds like a machine.
    jitter += 0.0005 * rng.gaussian() - jitter * 0.002;
    const double f0 = voice.f0 * say.pitch.at(u) * (1.0 + jitter);

    float source = pulse.next(f0);
    if (voice.growl > 0.f) {
      // Every other period weaker: period doubling, heard as a gravelly growl.
      const double sub = std::sin(kPi * subharmonic.advance(f0 / 2.0) * 2.0);
      source *= static_cast<float>(1.0 - voice.growl * 0.5 * (1.0 + sub));
    }
    source = tilt.process(source) * 2.f;
    // Breath is louder while the folds are open, in the first half of each period.
    const float breath = whiteNoise(rng) * (pulse.lastPhase() < 0.5 ? 1.f : 0.55f);
    const float excitation = source * static_cast<float>(say.voiced.at(u)) +
                             breath * static_cast<float>(say.breath.at(u)) * 0.6f;

    if (i % 16 == 0) {
      const Vowel v = vowelAt(say.vowels, u);
      for (int f = 0; f < 4; ++f) {
        const double hz = v.hz[f] * voice.formantScale;
        formants[f].set(hz, hz / (kBandwidths[f] * voice.formantScale));
      }
    }
    const Vowel v = vowelAt(say.vowels, u);
    float shaped = 0.f;
    for (int f = 0; f < 4; ++f)
      shaped += formants[f].process(excitation).band * static_cast<float>(v.gain[f]);

    double level = 1.0;
    if (say.shake > 0.0 && u > 0.5)
      level -= say.shake * (u - 0.5) * 2.0 * (0.5 + 0.5 * std::sin(kTwoPi * 6.0 * t));
    out[i] = saturate(shaped * static_cast<float>(level), 1.3f);
  }
  // The breath may still be flowing at the utterance's end; close it off instead of cutting.
  fadeOut(out, 0.04);
  return out;
}

// A touch of the arena around the voice so it sits with the hits.
void addRoom(Mono& voice, float amount) {
  voice.resize(voice.size() + samplesFor(0.5), 0.f);
  Room room({.size = 0.4, .damping = 0.6, .width = 0.0});
  const Mono wet = room.process(voice);
  for (std::size_t i = 0; i < voice.size(); ++i) voice[i] += wet[i] * amount;
}

}  // namespace

Mono renderVocal(Vocal vocal, Build build, Rng& rng) {
  Mono out = speak(utteranceFor(vocal), voiceOf(build), rng);
  addRoom(out, 0.06f);
  return out;
}

Mono renderDefeat(Rng& rng) {
  const VoiceBuild defeated{100.0, 0.95, 0.25f};
  Mono out = speak(utteranceFor(Vocal::Death), defeated, rng);
  ImpactRecipe boom = blowRecipe(Blow::BodyDrop);
  boom.rattleLevel = 0.f;
  boom.smackLevel = 0.2f;
  boom.room = 0.f;
  mixInto(out, renderImpact(boom, rng), 0.0, 0.35f);
  addRoom(out, 0.1f);
  return out;
}

}  // namespace rs::soundgen
