#pragma once
// Menu and match-screen cues: short, clean, and pitched so they never clash with each other.
#include "rng.h"
#include "signal.h"

namespace rs::soundgen {

enum class Cue {
  Click,          // every menu button
  Button,         // the softer button tick
  Confirm,        // rising two notes
  Back,           // falling two notes
  Selection,      // the fighter selection opening: a rush into a chord
  Tag,            // partners slapping hands on a tag
  CountdownBeep,  // each count before a fight
  CountdownGo,    // the last count: fight!
  PointerBlink,   // the hint pointer urging the player on
};

Mono renderCue(Cue cue, Rng& rng);

}  // namespace rs::soundgen
