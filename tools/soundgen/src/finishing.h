#pragma once
// The last steps every sound goes through: tone, loudness, peak ceiling and clean edges.
#include <functional>

#include "signal.h"

namespace rs::soundgen {

// Effects: loudest 50 ms window at this K-weighted RMS, so a click and a body slam feel
// equally loud before the library's per-sound volume is applied.
inline constexpr double kEffectLoudnessDb = -14.0;
inline constexpr double kEffectWindowSeconds = 0.05;
inline constexpr double kEffectLeadInSeconds = 0.003;
// Music (K-weighted RMS over the loop) sits well under the effects so hits cut through it.
inline constexpr double kMusicLoudnessDb = -22.0;
// Peak ceilings before encoding; the codec may overshoot a few tenths of a dB, and the
// published limit for the decoded files is -1 dBFS.
inline constexpr double kEffectCeilingDb = -2.0;
inline constexpr double kMusicCeilingDb = -3.0;

void finishEffect(Mono& sound);
void finishMusicLoop(Stereo& loop);

// Runs a time-invariant process as if the loop had been playing forever: the process sees three
// copies back to back and the middle one is kept, so reverb tails and look-ahead wrap around.
Stereo processLooped(const Stereo& loop, const std::function<void(Stereo&)>& process);

}  // namespace rs::soundgen
