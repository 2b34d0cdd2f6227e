/*
 * Renders the sounds of weapons, crates, pickups and energy blasts as mono buffers. Most start
 * from an impact and gain character from damped partials, showers of tiny knocks or swept noise,
 * mixed in at offsets in seconds. renderItem chooses the builder, and the larger sounds reuse the
 * smaller ones, as a smashed crate begins with the plain crate knock. Where a builder calls
 * addRoom it does so last, so that all layers ring in one space and the tail is not cut short.
 */
#include "items.h"

#include <cmath>

#include "envelope.h"
#include "filters.h"
#include "impacts.h"
#include "music/instruments.h"
#include "oscillators.h"
#include "reverb.h"

namespace rs::soundgen {

namespace {

// Partials of a wooden bat and of a steel pipe; wood dies fast, metal rings on.
constexpr Mode kWood[] = {
    {415, 0.045, 1.f}, {1080, 0.03, 0.55f}, {1990, 0.018, 0.3f}, {2850, 0.012, 0.18f}};
constexpr Mode kPipe[] = {{523, 0.35, 1.f},
                          {1251, 0.26, 0.55f},
                          {2117, 0.19, 0.4f},
                          {3190, 0.12, 0.25f},
                          {4260, 0.08, 0.12f}};
// A hollow crate: low box resonance and board partials.
constexpr Mode kCrate[] = {{232, 0.08, 1.f}, {612, 0.05, 0.6f}, {1290, 0.03, 0.35f}};

void addRoom(Mono& sound, float amount, double size) {
  // The reverb result is read over the length of its input, so 0.8 s of silence has to be added
  // before processing or the tail would have nowhere to sound.
  sound.resize(sound.size() + samplesFor(0.8), 0.f);
  Room room({.size = size, .damping = 0.6, .width = 0.0});
  const Mono wet = room.process(sound);
  for (std::size_t i = 0; i < sound.size(); ++i) sound[i] += wet[i] * amount;
}

// Fibres giving way: a tight cluster of bright ticks in the first few tens of milliseconds.
Mono splinterCrack(Rng& rng, int ticks, double spread) {
  // The last tick can start just short of spread and lasts 0.03 s, so 0.05 s of margin holds it
  // whole.
  Mono out = silence(spread + 0.05);
  for (int i = 0; i < ticks; ++i) {
    const double hz = rng.range(1600.0, 4200.0);
    const Mode tick[] = {{hz, 0.006, 1.f}, {hz * 1.73, 0.004, 0.5f}};
    // The power of 1.5 crowds the ticks towards the start: a draw of 0.25 becomes 0.125, which at
    // a spread of 0.07 is about 9 ms instead of 17.5. Detune is 0 because hz is already random for
    // each tick.
    mixInto(out, ringModes(tick, 0.03, rng, 0.0), spread * std::pow(rng.uniform(), 1.5),
            static_cast<float>(rng.range(0.4, 1.0)));
  }
  return out;
}

// Pieces falling and bouncing: knocks that thin out and quieten over `duration`.
Mono debris(Rng& rng, int pieces, double start, double duration) {
  // Leaves 0.1 s after the latest possible start, enough for one knock of 0.08 s.
  Mono out = silence(start + duration + 0.1);
  for (int i = 0; i < pieces; ++i) {
    const double u = std::pow(rng.uniform(), 0.8);
    const double hz = rng.range(550.0, 2300.0);
    const Mode knock[] = {{hz, rng.range(0.01, 0.025), 1.f}, {hz * 2.2, 0.008, 0.4f}};
    // The later a piece falls, the quieter it is: the first factor goes from 1 at u = 0 to 0.2 at
    // u = 1. At u = 0.5 it is 0.6, so the level lies between 0.18 and 0.48.
    mixInto(out, ringModes(knock, 0.08, rng, 0.0), start + u * duration,
            static_cast<float>((1.0 - 0.8 * u) * rng.range(0.3, 0.8)));
  }
  return out;
}

// The impact is the same for any weapon; only the partials, their ring time and their level tell
// wood from metal. modes must point to at least count entries.
Mono weaponHit(const Mode* modes, std::size_t count, double ring, float modeLevel, Rng& rng) {
  const ImpactRecipe hit{.length = 0.35,
                         .thumpFromHz = 180,
                         .thumpToHz = 75,
                         .thumpSweep = 0.025,
                         .thumpDecay = 0.07,
                         .thumpLevel = 0.85f,
                         .smackHz = 2300,
                         .smackDecay = 0.009,
                         .smackLevel = 0.7f,
                         .bodyHz = 650,
                         .bodyDecay = 0.04,
                         .bodyLevel = 0.4f,
                         .drive = 2.f,
                         .room = 0.08f,
                         .toneHz = 7500};
  Mono out = renderImpact(hit, rng);
  mixInto(out, ringModes({modes, count}, ring, rng), 0.0, modeLevel);
  return out;
}

Mono weaponBreak(Rng& rng) {
  // blowRecipe hands out a const reference to a shared recipe, so a copy is taken before changing
  // it. Its own room is switched off because addRoom below puts the whole mix into one space.
  ImpactRecipe snap = blowRecipe(Blow::PunchMedium);
  snap.room = 0.f;
  Mono out = renderImpact(snap, rng);
  mixInto(out, splinterCrack(rng, 10, 0.07), 0.0, 0.7f);
  // The pieces start at 0.09 s, while the splinters are still sounding, so the crack runs into the
  // fall without a gap.
  mixInto(out, debris(rng, 12, 0.09, 0.5), 0.0, 0.45f);
  addRoom(out, 0.12f, 0.45);
  return out;
}

Mono propHit(Rng& rng) {
  const ImpactRecipe knock{.length = 0.4,
                           .thumpFromHz = 150,
                           .thumpToHz = 95,
                           .thumpSweep = 0.03,
                           .thumpDecay = 0.09,
                           .thumpLevel = 0.9f,
                           .smackHz = 1500,
                           .smackDecay = 0.01,
                           .smackLevel = 0.5f,
                           .bodyHz = 500,
                           .bodyDecay = 0.05,
                           .bodyLevel = 0.5f,
                           .drive = 1.6f,
                           .room = 0.1f,
                           .toneHz = 6500};
  Mono out = renderImpact(knock, rng);
  mixInto(out, ringModes(kCrate, 0.4, rng), 0.0, 0.45f);
  return out;
}

Mono propBreak(Rng& rng) {
  Mono out = propHit(rng);
  // A heavy kick under the crate knock gives the smash its weight; splinters follow at once and
  // the debris from 0.06 s on, lasting up to about 1 s before the room tail.
  mixInto(out, renderBlow(Blow::KickHeavy, rng), 0.0, 0.6f);
  mixInto(out, splinterCrack(rng, 16, 0.09), 0.0, 0.8f);
  mixInto(out, debris(rng, 26, 0.06, 0.85), 0.0, 0.55f);
  addRoom(out, 0.15f, 0.5);
  return out;
}

Mono pickupItem(Rng& rng) {
  // The grip closing on the handle, then a bright two-note "got it".
  const Mode clack[] = {{1820, 0.02, 1.f}, {2930, 0.012, 0.5f}};
  Mono out = ringModes(clack, 0.1, rng);
  scale(out, 0.6f);
  // The first note starts at 0.03 s, after the clack's attack. The second comes at 0.1 s with a
  // quiet bell on the same pitch to brighten it.
  mixInto(out, instruments::pluck({midiToHz(88), 0.1, 0.9f}, rng), 0.03, 0.9f);  // E6
  mixInto(out, instruments::pluck({midiToHz(95), 0.2, 1.f}, rng), 0.1, 0.9f);    // B6
  mixInto(out, instruments::bell({midiToHz(95), 0.1, 0.5f}, rng), 0.1, 0.25f);
  return out;
}

Mono pickupHealth(Rng& rng) {
  // A rising major arpeggio over a soft chord: warm, unmistakably good news.
  Mono out = silence(1.3);
  const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  // Notes enter 0.07 s apart, at 0, 0.07, 0.14 and 0.21 s, and their velocity climbs from 0.6 to
  // 0.9 so the figure grows towards the top C.
  for (int i = 0; i < 4; ++i)
    mixInto(out, instruments::bell({midiToHz(arpeggio[i]), 0.2, 0.6f + 0.1f * i}, rng), 0.07 * i,
            0.5f);
  for (int n : {60, 64, 67})
    mixInto(out, instruments::pad({midiToHz(n), 0.35, 0.7f}, rng), 0.0, 0.35f);
  return out;
}

Mono projectileLaunch(Rng& rng) {
  Mono out = silence(0.5);
  Phase carrier, modulator;
  StateVariable hiss;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    // The pitch drops from 1430 Hz towards 180 Hz and passes about 640 Hz at 0.09 s. Since it
    // changes with each sample, the phases are accumulated; computing sin(hz * t) directly would
    // bend the sweep.
    const double hz = 180.0 + 1250.0 * std::exp(-t / 0.09);
    // The modulator runs at half the carrier's pitch, which adds partials at odd multiples of that
    // half and roughens the tone. Its depth starts at 1.6 radians and fades, so the zap ends purer
    // than it begins.
    const double fm = std::sin(kTwoPi * modulator.advance(hz * 0.5)) * 1.6 * decay(t, 0.15);
    const float zap =
        static_cast<float>(std::sin(kTwoPi * carrier.advance(hz) + fm)) * strike(t, 0.002, 0.13);
    hiss.set(600.0 + 2600.0 * std::exp(-t / 0.12), 1.2);
    const float air = hiss.process(whiteNoise(rng)).band * strike(t, 0.004, 0.1);
    out[i] = zap * 0.8f + air * 0.8f;
  }
  ImpactRecipe push = blowRecipe(Blow::KickLight);
  // Keeps the kick's low push but nearly removes its slap, which would sound like a body being
  // hit. With the room at 0 too, the launch stays dry.
  push.smackLevel = 0.1f;
  push.room = 0.f;
  mixInto(out, renderImpact(push, rng), 0.0, 0.5f);
  return out;
}

Mono projectileHit(Rng& rng) {
  Mono out = silence(0.8);
  StateVariable burst;
  BrownNoise rumble;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    // The cutoff closes from 4450 Hz towards 250 Hz, about 1795 Hz at 0.07 s. The low-pass output
    // is used here, so the blast darkens into the brown-noise rumble instead of thinning to a
    // band.
    burst.set(250.0 + 4200.0 * std::exp(-t / 0.07), 0.7);
    const float blast = burst.process(whiteNoise(rng) * 0.6f + rumble.next(rng)).low;
    out[i] = blast * strike(t, 0.001, 0.22);
  }
  mixInto(out, renderBlow(Blow::KickHeavy, rng), 0.0, 0.7f);
  mixInto(out, splinterCrack(rng, 8, 0.25), 0.02, 0.25f);
  addRoom(out, 0.14f, 0.55);
  return out;
}

}  // namespace

Mono renderItem(ItemSound sound, Rng& rng) {
  switch (sound) {
    case ItemSound::WeaponHitWood:
      return weaponHit(kWood, std::size(kWood), 0.35, 0.5f, rng);
    case ItemSound::WeaponHitMetal:
      // The pipe's lowest partial takes 0.35 s to fall by 1/e, so it gets 1.1 s to ring, about
      // three such times. The wood's slowest is 0.045 s, so 0.35 s is ample there.
      return weaponHit(kPipe, std::size(kPipe), 1.1, 0.32f, rng);
    case ItemSound::WeaponBreak:
      return weaponBreak(rng);
    case ItemSound::PropHit:
      return propHit(rng);
    case ItemSound::PropBreak:
      return propBreak(rng);
    case ItemSound::PickupItem:
      return pickupItem(rng);
    case ItemSound::PickupHealth:
      return pickupHealth(rng);
    case ItemSound::ProjectileLaunch:
      return projectileLaunch(rng);
    case ItemSound::ProjectileHit:
      return projectileHit(rng);
  }
  return {};
}

}  // namespace rs::soundgen
