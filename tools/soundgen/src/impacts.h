#pragma once
// Struck sounds: fists and feet on bodies, guards, feet and bodies on the ring canvas.
#include <span>

#include "rng.h"
#include "signal.h"

namespace rs::soundgen {

// One blow, built from layers a listener hears separately: the low thump of the body taking
// it, the slap of glove or skin, the cloth-and-muscle crunch, an optional ringing knock (a
// forearm guard, a board) and an optional rattle of the ring's ropes and springs.
struct ImpactRecipe {
  double length = 0.3;  // seconds before the room tail
  // Thump: a sine whose pitch falls from thumpFromHz to thumpToHz.
  double thumpFromHz = 180.0, thumpToHz = 70.0, thumpSweep = 0.03, thumpDecay = 0.08;
  float thumpLevel = 1.f;
  // Slap: band-passed white noise, very short.
  double smackHz = 2000.0, smackQ = 0.8, smackDecay = 0.015;
  float smackLevel = 0.8f;
  // Crunch: band-passed pink noise, a little longer.
  double bodyHz = 700.0, bodyQ = 1.0, bodyDecay = 0.05;
  float bodyLevel = 0.5f;
  // Knock: a damped resonance.
  double knockHz = 0.0, knockDecay = 0.05;
  float knockLevel = 0.f;
  float rattleLevel = 0.f;
  float drive = 2.f;  // saturation; more makes a denser, heavier blow
  float room = 0.f;   // arena reverb mixed in
  double toneHz = 8000.0;
};

Mono renderImpact(const ImpactRecipe& recipe, Rng& rng);

// The named blows of the library.
enum class Blow {
  PunchLight,
  PunchMedium,
  PunchHeavy,
  KickLight,
  KickMedium,
  KickHeavy,
  JumpKick,
  GroundPunch,
  Block,
  FootStep,
  Land,
  BodyDrop,
};
const ImpactRecipe& blowRecipe(Blow blow);
Mono renderBlow(Blow blow, Rng& rng);

// A resonant body struck once: a sum of damped partials, each slightly detuned per render so
// repeated sounds never phase identically.
struct Mode {
  double hz;
  double decay;  // seconds to fall by 1/e
  float level;
};
Mono ringModes(std::span<const Mode> modes, double length, Rng& rng, double detune = 0.01);

}  // namespace rs::soundgen
