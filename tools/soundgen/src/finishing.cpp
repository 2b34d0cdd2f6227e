#include "finishing.h"

#include <algorithm>

#include "filters.h"
#include "loudness.h"

namespace rs::soundgen {

namespace {

// Removes DC and sub-bass the phone speaker cannot play, and softens the top octave.
void shapeTone(Mono& signal) {
  Biquad dc = Biquad::highPass(30.0);
  Biquad air = Biquad::highShelf(7000.0, -3.0);
  Biquad top = Biquad::lowPass(13000.0);
  for (float& s : signal) s = top.process(air.process(dc.process(s)));
}

// The band's mix bus: less low end, a little presence, so the loops still read on a phone
// speaker and leave the lowest octave to the hits.
void shapeMusicTone(Mono& signal) {
  Biquad lows = Biquad::lowShelf(140.0, -4.0);
  Biquad presence = Biquad::peak(2800.0, 0.9, 3.0);
  for (float& s : signal) s = presence.process(lows.process(s));
  shapeTone(signal);
}

double kWeightedRms(const Stereo& signal) {
  Stereo weighted{kWeighted(signal.left), kWeighted(signal.right)};
  return rmsOf(weighted);
}

// The most a limiter may pull a sound down to reach its loudness; past this the sound stays
// quieter instead, because heavier limiting flattens a punch into a slap.
constexpr double kMaxLimitingDb = 5.0;

}  // namespace

void finishEffect(Mono& sound) {
  shapeTone(sound);
  trimTail(sound, -54.0);
  fadeIn(sound, 0.0004);
  fadeOut(sound, 0.01);
  // A sharp attack on the very first sample makes the codec smear noise onto the file's
  // first samples; a few milliseconds of silence in front keep the decoded start clean.
  sound.insert(sound.begin(), samplesFor(kEffectLeadInSeconds), 0.f);
  const double loudness = loudestWindowRms(kWeighted(sound), kEffectWindowSeconds);
  if (loudness <= 0.0) return;
  const double ceiling = fromDb(kEffectCeilingDb);
  double gain = fromDb(kEffectLoudnessDb) / loudness;
  gain = std::min(gain, ceiling * fromDb(kMaxLimitingDb) / peakOf(sound));
  scale(sound, static_cast<float>(gain));
  limit(sound, ceiling);
}

Stereo processLooped(const Stereo& loop, const std::function<void(Stereo&)>& process) {
  Stereo tripled;
  for (int copy = 0; copy < 3; ++copy) mixInto(tripled, loop, secondsOf(copy * loop.size()), 1.f);
  process(tripled);
  Stereo middle;
  const auto from = static_cast<std::ptrdiff_t>(loop.size());
  const auto to = static_cast<std::ptrdiff_t>(2 * loop.size());
  middle.left.assign(tripled.left.begin() + from, tripled.left.begin() + to);
  middle.right.assign(tripled.right.begin() + from, tripled.right.begin() + to);
  return middle;
}

void finishMusicLoop(Stereo& loop) {
  loop = processLooped(loop, [](Stereo& s) {
    shapeMusicTone(s.left);
    shapeMusicTone(s.right);
  });
  const double rms = kWeightedRms(loop);
  if (rms <= 0.0) return;
  scale(loop, static_cast<float>(fromDb(kMusicLoudnessDb) / rms));
  loop = processLooped(loop, [](Stereo& s) { limit(s, fromDb(kMusicCeilingDb)); });
}

}  // namespace rs::soundgen
