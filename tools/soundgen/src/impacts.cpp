/*
 * Builds impact sounds by adding layers: a falling sine thump, two bands of filtered noise, and
 * optional ringing knock and rattle. renderBlow looks up the recipe for a blow and hands it to
 * renderImpact, which mixes the layers, saturates and darkens the sum, fades its end and adds a
 * room tail. All randomness comes from the caller's Rng, so adding, removing or reordering draws
 * changes whatever is rendered later from the same generator.
 */
#include "impacts.h"

#include <cmath>

#include "envelope.h"
#include "filters.h"
#include "oscillators.h"
#include "reverb.h"

namespace rs::soundgen {

namespace {

// The pitch falls exponentially towards thumpToHz, with thumpSweep as the time constant: the light
// punch starts at 230 Hz and is near 145 Hz after 0.022 s. The caller keeps the phase between
// samples, because computing the sine from t and a changing frequency would bend the pitch
// wrongly.
float thumpLayer(const ImpactRecipe& s, double t, Phase& phase) {
  const double hz = s.thumpToHz + (s.thumpFromHz - s.thumpToHz) * std::exp(-t / s.thumpSweep);
  return static_cast<float>(std::sin(kTwoPi * phase.advance(hz))) * strike(t, 0.0008, s.thumpDecay);
}

// Ropes and ring springs buzzing after the canvas takes a body: sparse ticks through a few
// metallic partials, fading over a quarter second.
Mono rattle(Rng& rng) {
  static constexpr Mode kSpring[] = {
      {1750.0, 0.025, 1.f}, {2630.0, 0.02, 0.6f}, {3320.0, 0.015, 0.4f}};
  Mono out = silence(0.45);
  const int ticks = 14;
  for (int i = 0; i < ticks; ++i) {
    // The power above 1 crowds the ticks towards the start: a draw of 0.5 lands at about 0.114 s,
    // not halfway. The latest tick starts near 0.315 s and rings for 0.1 s, so it ends inside the
    // 0.45 s buffer.
    const double at = 0.015 + 0.3 * std::pow(rng.uniform(), 1.6);
    // Dividing by 0.35, a little beyond the latest start, keeps even the last tick's level above
    // zero.
    const float level = static_cast<float>((1.0 - at / 0.35) * rng.range(0.3, 1.0));
    mixInto(out, ringModes(kSpring, 0.1, rng, 0.05), at, level / ticks * 4.f);
  }
  return out;
}

}  // namespace

// Adds one decaying sine per mode, without normalising, so the peak can reach the sum of the
// levels. Each mode is detuned by its own draw, which is taken even when detune is zero; at 0.05 a
// 1750 Hz mode lands between about 1662 and 1838 Hz.
Mono ringModes(std::span<const Mode> modes, double length, Rng& rng, double detune) {
  Mono out = silence(length);
  for (const Mode& m : modes) {
    const double hz = m.hz * (1.0 + detune * rng.bipolar());
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = secondsOf(i);
      out[i] += static_cast<float>(std::sin(kTwoPi * phase.advance(hz))) * m.level *
                strike(t, 0.0003, m.decay);
    }
  }
  return out;
}

// The result is longer than s.length when the recipe has a room: a light punch of 0.25 s comes
// back as 1.15 s.
Mono renderImpact(const ImpactRecipe& s, Rng& rng) {
  Mono dry = silence(s.length);
  Phase thumpPhase;
  StateVariable smackFilter, bodyFilter;
  smackFilter.set(s.smackHz, s.smackQ);
  bodyFilter.set(s.bodyHz, s.bodyQ);
  PinkNoise pink;
  for (std::size_t i = 0; i < dry.size(); ++i) {
    const double t = secondsOf(i);
    // The envelope is applied after the filter, so the filter's own ringing cannot outlast the
    // smack. The noise runs through the filter for the full length, even once the envelope has
    // made it inaudible.
    const float smack = smackFilter.process(whiteNoise(rng)).band * strike(t, 0.0004, s.smackDecay);
    const float body =
        bodyFilter.process(pink.next(rng) * 4.f).band * strike(t, 0.0015, s.bodyDecay);
    dry[i] = thumpLayer(s, t, thumpPhase) * s.thumpLevel + smack * s.smackLevel * 2.f +
             body * s.bodyLevel * 2.f;
  }
  if (s.knockLevel > 0.f) {
    // The second partial is not a whole multiple of the first, so the pair sounds like a struck
    // object rather than a musical note. For the block these are 840 Hz and about 1940 Hz, the
    // upper one dying twice as fast.
    const Mode knock[] = {{s.knockHz, s.knockDecay, 1.f},
                          {s.knockHz * 2.31, s.knockDecay * 0.5, 0.3f}};
    mixInto(dry, ringModes(knock, s.length, rng), 0.0, s.knockLevel);
  }
  // The rattle starts 20 ms late and its buffer lasts 0.45 s, so a recipe that uses it should be
  // at least 0.47 s long; the landing, at 0.5 s, is the shortest that does.
  if (s.rattleLevel > 0.f) mixInto(dry, rattle(rng), 0.02, s.rattleLevel);

  Biquad tone = Biquad::lowPass(s.toneHz);
  // Saturation comes first because it creates new harmonics, which the low-pass then trims.
  // Swapping them would let the harsh ones through.
  for (float& x : dry) x = tone.process(saturate(x, s.drive));
  // The layers are still faintly ringing at `length`; end them smoothly rather than cut.
  fadeOut(dry, 0.05);

  // A dry recipe ends here and gets no extra tail.
  if (s.room <= 0.f) return dry;
  Mono withTail = dry;
  // The added silence gives the reverb time to ring out; without it the tail would be cut at the
  // end of the dry sound.
  withTail.resize(dry.size() + samplesFor(0.9), 0.f);
  Room room({.size = 0.45, .damping = 0.6, .width = 0.0});
  const Mono wet = room.process(withTail);
  for (std::size_t i = 0; i < withTail.size(); ++i) withTail[i] += wet[i] * s.room;
  return withTail;
}

// Returns a reference to a static that lives as long as the program, so callers may keep it.
// Designated initialisers must follow the order of the members in ImpactRecipe, and a field left
// out, such as bodyQ in the light punch, takes its default.
const ImpactRecipe& blowRecipe(Blow blow) {
  // Lighter blows are higher, shorter and drier; heavier ones drop lower, ring longer, push
  // the saturation harder and let the arena answer. One line per layer.
  // clang-format off
  static const ImpactRecipe kPunchLight{.length = 0.25,
      .thumpFromHz = 230, .thumpToHz = 95, .thumpSweep = 0.022, .thumpDecay = 0.05, .thumpLevel = 0.75f,
      .smackHz = 2600, .smackQ = 0.9, .smackDecay = 0.011, .smackLevel = 0.9f,
      .bodyHz = 950, .bodyDecay = 0.03, .bodyLevel = 0.4f,
      .drive = 1.6f, .room = 0.05f, .toneHz = 9000};
  static const ImpactRecipe kPunchMedium{.length = 0.35,
      .thumpFromHz = 190, .thumpToHz = 72, .thumpSweep = 0.03, .thumpDecay = 0.08, .thumpLevel = 0.9f,
      .smackHz = 2050, .smackQ = 0.8, .smackDecay = 0.015, .smackLevel = 0.85f,
      .bodyHz = 720, .bodyDecay = 0.05, .bodyLevel = 0.5f,
      .drive = 2.1f, .room = 0.08f, .toneHz = 8000};
  static const ImpactRecipe kPunchHeavy{.length = 0.55,
      .thumpFromHz = 160, .thumpToHz = 52, .thumpSweep = 0.04, .thumpDecay = 0.14, .thumpLevel = 1.f,
      .smackHz = 1650, .smackQ = 0.7, .smackDecay = 0.021, .smackLevel = 0.8f,
      .bodyHz = 520, .bodyQ = 0.9, .bodyDecay = 0.08, .bodyLevel = 0.6f,
      .drive = 2.6f, .room = 0.14f, .toneHz = 7000};
  // Each kick is longer than the punch of the same weight, and both its thump and its smack start
  // lower: 170 and 1800 Hz here against 230 and 2600 Hz.
  static const ImpactRecipe kKickLight{.length = 0.3,
      .thumpFromHz = 170, .thumpToHz = 72, .thumpSweep = 0.03, .thumpDecay = 0.07, .thumpLevel = 0.9f,
      .smackHz = 1800, .smackQ = 0.8, .smackDecay = 0.013, .smackLevel = 0.7f,
      .bodyHz = 600, .bodyDecay = 0.05, .bodyLevel = 0.55f,
      .drive = 1.8f, .room = 0.05f, .toneHz = 8000};
  static const ImpactRecipe kKickMedium{.length = 0.45,
      .thumpFromHz = 145, .thumpToHz = 56, .thumpSweep = 0.035, .thumpDecay = 0.11, .thumpLevel = 1.f,
      .smackHz = 1500, .smackQ = 0.7, .smackDecay = 0.018, .smackLevel = 0.7f,
      .bodyHz = 460, .bodyQ = 0.9, .bodyDecay = 0.07, .bodyLevel = 0.6f,
      .drive = 2.3f, .room = 0.1f, .toneHz = 7500};
  static const ImpactRecipe kKickHeavy{.length = 0.65,
      .thumpFromHz = 125, .thumpToHz = 43, .thumpSweep = 0.045, .thumpDecay = 0.18, .thumpLevel = 1.f,
      .smackHz = 1250, .smackQ = 0.7, .smackDecay = 0.025, .smackLevel = 0.75f,
      .bodyHz = 380, .bodyQ = 0.8, .bodyDecay = 0.1, .bodyLevel = 0.7f,
      .drive = 2.8f, .room = 0.16f, .toneHz = 6500};
  // Has the widest thump sweep by ratio, 140 down to 40 Hz, and the highest drive of the set. Its
  // tone cutoff stays above the heavy kick's, so it is brighter despite its weight.
  static const ImpactRecipe kJumpKick{.length = 0.8,
      .thumpFromHz = 140, .thumpToHz = 40, .thumpSweep = 0.05, .thumpDecay = 0.22, .thumpLevel = 1.f,
      .smackHz = 1900, .smackQ = 0.6, .smackDecay = 0.03, .smackLevel = 0.85f,
      .bodyHz = 420, .bodyQ = 0.8, .bodyDecay = 0.12, .bodyLevel = 0.7f,
      .drive = 3.f, .room = 0.2f, .toneHz = 7500};
  // A blow to a body lying on the canvas: the mat under it adds low crunch and board knock.
  static const ImpactRecipe kGroundPunch{.length = 0.6,
      .thumpFromHz = 115, .thumpToHz = 46, .thumpSweep = 0.04, .thumpDecay = 0.16, .thumpLevel = 1.f,
      .smackHz = 1350, .smackQ = 0.8, .smackDecay = 0.02, .smackLevel = 0.6f,
      .bodyHz = 300, .bodyQ = 0.8, .bodyDecay = 0.12, .bodyLevel = 0.8f,
      .knockHz = 190, .knockDecay = 0.09, .knockLevel = 0.35f, .rattleLevel = 0.15f,
      .drive = 2.2f, .room = 0.1f, .toneHz = 6000};
  // Blocked: duller and shorter than any hit, with the hollow tock of a forearm guard, so a
  // player hears at once that the blow did nothing.
  static const ImpactRecipe kBlock{.length = 0.3,
      .thumpFromHz = 210, .thumpToHz = 125, .thumpSweep = 0.02, .thumpDecay = 0.05, .thumpLevel = 0.5f,
      .smackHz = 1100, .smackQ = 1.2, .smackDecay = 0.01, .smackLevel = 0.5f,
      .bodyHz = 700, .bodyQ = 1.5, .bodyDecay = 0.03, .bodyLevel = 0.4f,
      .knockHz = 840, .knockDecay = 0.06, .knockLevel = 0.55f,
      .drive = 1.2f, .room = 0.06f, .toneHz = 5000};
  // The shortest recipe, with the weakest smack and the least room, so frequent steps stay in the
  // background.
  static const ImpactRecipe kFootStep{.length = 0.16,
      .thumpFromHz = 115, .thumpToHz = 72, .thumpSweep = 0.02, .thumpDecay = 0.04, .thumpLevel = 0.6f,
      .smackHz = 900, .smackQ = 0.9, .smackDecay = 0.008, .smackLevel = 0.25f,
      .bodyHz = 420, .bodyQ = 0.7, .bodyDecay = 0.035, .bodyLevel = 0.6f,
      .drive = 1.f, .room = 0.03f, .toneHz = 5000};
  static const ImpactRecipe kLand{.length = 0.5,
      .thumpFromHz = 105, .thumpToHz = 50, .thumpSweep = 0.03, .thumpDecay = 0.12, .thumpLevel = 1.f,
      .smackHz = 1000, .smackQ = 0.8, .smackDecay = 0.015, .smackLevel = 0.4f,
      .bodyHz = 350, .bodyQ = 0.8, .bodyDecay = 0.08, .bodyLevel = 0.7f,
      .rattleLevel = 0.2f,
      .drive = 1.8f, .room = 0.1f, .toneHz = 5500};
  // The longest recipe, with the strongest rattle and room; with the tail it lasts 1.9 s.
  static const ImpactRecipe kBodyDrop{.length = 1.0,
      .thumpFromHz = 90, .thumpToHz = 40, .thumpSweep = 0.05, .thumpDecay = 0.25, .thumpLevel = 1.f,
      .smackHz = 900, .smackQ = 0.7, .smackDecay = 0.03, .smackLevel = 0.6f,
      .bodyHz = 260, .bodyQ = 0.8, .bodyDecay = 0.15, .bodyLevel = 0.8f,
      .knockHz = 150, .knockDecay = 0.12, .knockLevel = 0.3f, .rattleLevel = 0.4f,
      .drive = 2.4f, .room = 0.22f, .toneHz = 5500};
  // clang-format on

  switch (blow) {
    case Blow::PunchLight:
      return kPunchLight;
    case Blow::PunchMedium:
      return kPunchMedium;
    case Blow::PunchHeavy:
      return kPunchHeavy;
    case Blow::KickLight:
      return kKickLight;
    case Blow::KickMedium:
      return kKickMedium;
    case Blow::KickHeavy:
      return kKickHeavy;
    case Blow::JumpKick:
      return kJumpKick;
    case Blow::GroundPunch:
      return kGroundPunch;
    case Blow::Block:
      return kBlock;
    case Blow::FootStep:
      return kFootStep;
    case Blow::Land:
      return kLand;
    case Blow::BodyDrop:
      return kBodyDrop;
  }
  // Reached only by a value outside the listed enumerators. Leaving out a default case lets the
  // compiler warn when a new Blow has no recipe.
  return kPunchMedium;
}

// The generator moves on with each call, so rendering the same blow twice in a row gives different
// noise under the same recipe.
Mono renderBlow(Blow blow, Rng& rng) {
  return renderImpact(blowRecipe(blow), rng);
}

}  // namespace rs::soundgen
