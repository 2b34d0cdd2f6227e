#pragma once
// The fighters' grunts: a pulse source with breath noise, shaped by moving vocal-tract
// resonances (formants). No words, just effort, pain and defeat.
#include "rng.h"
#include "signal.h"

namespace rs::soundgen {

// Voices follow the roster's body builds: a slimmer fighter sounds higher and brighter, a huge
// one lower, darker and rougher.
enum class Build { Slim, Athletic, Huge };

enum class Vocal {
  Hit,        // a short "uh!" when struck
  Knockdown,  // a longer "oargh" when thrown to the canvas
  Death,      // a falling groan that runs out of breath
  Jump,       // a breathy "hup!" on take-off
  Land,       // a closed-mouth "hmph" on touching down
};

Mono renderVocal(Vocal vocal, Build build, Rng& rng);

// A beaten opponent: a low death groan over a dull body boom.
Mono renderDefeat(Rng& rng);

}  // namespace rs::soundgen
