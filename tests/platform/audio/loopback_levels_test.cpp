// What actually comes out: the loopback device mixes into memory and the tests measure it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/openal_output.h"
#include "platform/audio/sound_mixer.h"
#include "tests/platform/audio/wav_bytes.h"

namespace rs {
namespace {

using test::makeToneClip;

// Measures the levels that OpenAL's loopback device renders at 48 kHz, not the gains the mixer
// asks for. The fixture gives the output to the mixer and keeps a raw pointer for reading the
// captured samples. playAt() sets up the one channel, starts its clip and returns what measure()
// hears. Tests that divide one measurement by another do not depend on the device's absolute
// level.
constexpr double kFrame = 1.0 / 60;

struct Levels {
  double left = 0, right = 0;
  double both() const { return (left + right) / 2; }
};

class LoopbackLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    auto output = OpenAlOutput::openLoopback(48000, why);
    ASSERT_TRUE(output) << why;
    // Taken before the move below; the mixer then owns the output, so this pointer is good only
    // while the mixer lives.
    loopback = output.get();
    loopback->setCapture(true);
    mixer = std::make_unique<SoundMixer>(std::move(output));
    channel = mixer->createChannel();
    // At 30 s the clip outlasts the measurements made here, so it does not run out even when it is
    // not looping.
    mixer->setClip(channel, makeToneClip(30.0));
  }

  // Plays on for `seconds` and measures the RMS level of the second half, after OpenAL has
  // faded to any new gain.
  Levels measure(double seconds = 0.2) {
    // Throws away samples captured earlier, so that only this window is measured.
    loopback->takeCaptured();
    // The margin keeps rounding in `t` from adding a step: 0.2 s is 12 steps, not 13.
    for (double t = 0; t + 1e-9 < seconds; t += kFrame) mixer->advance(kFrame);
    std::vector<float> samples = loopback->takeCaptured();
    size_t frames = samples.size() / 2;
    Levels levels;
    // Samples are interleaved left and right, so frame i is at 2i and 2i + 1.
    for (size_t i = frames / 2; i < frames; ++i) {
      levels.left += samples[2 * i] * samples[2 * i];
      levels.right += samples[2 * i + 1] * samples[2 * i + 1];
    }
    double n = double(frames - frames / 2);
    return {std::sqrt(levels.left / n), std::sqrt(levels.right / n)};
  }

  Levels playAt(Vec3 position, SoundSettings settings) {
    mixer->setSettings(channel, settings);
    mixer->setPosition(channel, position);
    mixer->play(channel);
    return measure();
  }

  OpenAlOutput* loopback = nullptr;
  std::unique_ptr<SoundMixer> mixer;
  SoundChannelId channel = 0;
};

TEST_F(LoopbackLevels, SpatialSourcesAttenuateBeyondTheMinimumDistance) {
  SoundSettings spatial{.spatialBlend = 1, .minDistance = 4};
  double reference = playAt({0, 0, -1}, spatial).both();
  ASSERT_GT(reference, 0.05);
  struct Case {
    float distance;
    double ratio;
  };
  // The expected ratio is 4 / distance, held at 1 inside the minimum: 8 m gives 4/8 = 0.5 and 16 m
  // gives 4/16 = 0.25. The reference at 1 m is already at full level.
  for (Case c : {Case{2, 1.0}, Case{4, 1.0}, Case{8, 0.5}, Case{16, 0.25}}) {
    SCOPED_TRACE(::testing::Message() << c.distance << " m");
    EXPECT_NEAR(playAt({0, 0, -c.distance}, spatial).both() / reference, c.ratio, 0.01);
  }
}

TEST_F(LoopbackLevels, AFlatSourceIsAsLoudFarAway) {
  double near = playAt({0, 0, -1}, {}).both();
  EXPECT_NEAR(playAt({0, 0, -40}, {}).both() / near, 1.0, 0.01);
}

TEST_F(LoopbackLevels, VolumeAndGroupVolumeScaleTheLevel) {
  double full = playAt({}, {.group = kSfxGroup}).both();
  mixer->setSettings(channel, {.volume = 0.5f, .group = kSfxGroup});
  EXPECT_NEAR(measure().both() / full, 0.5, 0.01) << "a change applies to the sound playing";
  // Multiplies with the source's own volume, which is still 0.5: 0.5 × 0.5 = 0.25.
  mixer->setGroupVolume(kSfxGroup, 0.5f);
  EXPECT_NEAR(measure().both() / full, 0.25, 0.01);
}

TEST_F(LoopbackLevels, APositionedSoundIsLouderOnItsSide) {
  SoundSettings spatial{.spatialBlend = 1, .minDistance = 4};
  Levels right = playAt({3, 0, 0}, spatial);
  EXPECT_GT(right.right, 2 * right.left);
  Levels left = playAt({-3, 0, 0}, spatial);
  EXPECT_GT(left.left, 2 * left.right);
  mixer->setListener({.rotation = Quat::lookRotation({1, 0, 0})});
  Levels ahead = playAt({3, 0, 0}, spatial);
  EXPECT_NEAR(ahead.left / ahead.right, 1.0, 0.01) << "turning the listener turns the pan";
}

TEST_F(LoopbackLevels, FocusLossSilencesTheOutputUntilItReturns) {
  double playing = playAt({}, {.loop = true}).both();
  mixer->setFocused(false);
  EXPECT_LT(measure().both(), playing * 0.001);
  mixer->setFocused(true);
  EXPECT_NEAR(measure().both() / playing, 1.0, 0.01);
}

TEST_F(LoopbackLevels, AOneShotSoundsOverTheClipAndTheClipCarriesOn) {
  // Same square wave in phase: the one-shot at half volume lifts the level by half.
  double clipAlone = playAt({}, {.loop = true}).both();
  mixer->playOneShot(channel, makeToneClip(0.3), 0.5f);
  EXPECT_NEAR(measure().both() / clipAlone, 1.5, 0.05);
  // The one-shot lasts 0.3 s and 0.2 s of it has been measured, so this runs past its end and
  // leaves the clip alone for the next measurement.
  measure(0.3);
  EXPECT_NEAR(measure().both() / clipAlone, 1.0, 0.01);
}

TEST_F(LoopbackLevels, StopIsSilence) {
  playAt({}, {});
  mixer->playOneShot(channel, makeToneClip(1.0));
  mixer->stop(channel);
  EXPECT_LT(measure().both(), 1e-4);
}

}  // namespace
}  // namespace rs
