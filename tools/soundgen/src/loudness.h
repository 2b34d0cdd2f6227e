#pragma once
// Level measurement and control. Levels are in dBFS, where 0 dB is a full-scale sample.
#include "signal.h"

namespace rs::soundgen {

double toDb(double linear);
double fromDb(double db);

double peakOf(const Mono& signal);
double peakOf(const Stereo& signal);
double rmsOf(const Mono& signal);
double rmsOf(const Stereo& signal);
double meanOf(const Mono& signal);

// The signal as the ear weighs it, after the broadcast-loudness (K) curve: sub-bass counts
// for little, the presence region a little more. Loudness targets are set on this, so a
// sound that is mostly low thump is not judged louder than it sounds.
Mono kWeighted(const Mono& signal);

// RMS of the loudest window of the given length. Short effects are judged by how loud their
// body is, not by their average over a silent tail, so this is the effects' loudness measure.
double loudestWindowRms(const Mono& signal, double windowSeconds);

// Look-ahead peak limiter: no sample leaves above ceiling, and the gain moves smoothly (no
// step within the look-ahead, slow recovery) so transients dull a little instead of crackling.
void limit(Mono& signal, double ceiling);
// The same gain on both channels, so the stereo image does not wander.
void limit(Stereo& signal, double ceiling);

}  // namespace rs::soundgen
