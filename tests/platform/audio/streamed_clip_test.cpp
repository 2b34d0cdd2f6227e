// Long clips (music) stay compressed and stream as they play: they must load, last, loop and
// sound exactly as the same file decoded into memory, on the sound card's path and the silent one.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/audio/openal_output.h"
#include "platform/audio/silent_output.h"
#include "platform/audio/sound_mixer.h"
#include "platform/audio/vorbis_decoder.h"

namespace rs {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kFixture = "tests/fixtures/audio/tone_quarter_second.ogg";

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture as a streamed clip (any size streams above a threshold of zero) and decoded.
AudioClipPtr fixture(bool streamed) {
  AudioClipResult result =
      decodeVorbis(readFile(kFixture), "sounds/tone.ogg", streamed ? 0 : kStreamAboveDecodedBytes);
  EXPECT_TRUE(result) << result.error;
  return result.clip;
}

TEST(StreamedClips, KeepTheFileAndDecodeToTheSameLengthAndLayout) {
  AudioClipPtr decoded = fixture(false), streamed = fixture(true);
  ASSERT_TRUE(decoded && streamed);
  EXPECT_FALSE(decoded->streamed());
  EXPECT_TRUE(streamed->streamed());
  EXPECT_TRUE(streamed->samples.empty());
  EXPECT_EQ(streamed->frameCount(), decoded->frameCount());
  EXPECT_EQ(streamed->channels, decoded->channels);
  EXPECT_EQ(streamed->sampleRate, decoded->sampleRate);
}

TEST(StreamedClips, TheGamesMusicStreamsAndItsEffectsDecode) {
  for (const char* music : {"MenuMusic.ogg", "FightMusic.ogg"}) {
    AudioClipResult result = loadAudioClipFile(std::string("assets/sounds/") + music, music);
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(result.clip->streamed()) << music;
    EXPECT_GT(result.clip->length(), 10.0) << music;
  }
  AudioClipResult effect = loadAudioClipFile("assets/sounds/LoseStinger.ogg", "LoseStinger.ogg");
  ASSERT_TRUE(effect) << effect.error;
  EXPECT_FALSE(effect.clip->streamed());
}

// What the loopback device renders for a play of `clip` with the given settings; the loop is
// turned off after `loopOffAfter` seconds when that is given.
struct Rendered {
  std::vector<float> samples;
  bool playingAtEnd = false;
};

Rendered render(const AudioClipPtr& clip, SoundSettings settings, double seconds,
                double loopOffAfter = -1) {
  std::string why;
  auto output = OpenAlOutput::openLoopback(48000, why);
  EXPECT_TRUE(output) << why;
  if (!output) return {};
  OpenAlOutput* loopback = output.get();
  loopback->setCapture(true);
  SoundMixer mixer(std::move(output));
  SoundChannelId channel = mixer.createChannel();
  mixer.setClip(channel, clip);
  mixer.setSettings(channel, settings);
  mixer.play(channel);
  for (double t = 0; t + 1e-9 < seconds; t += kFrame) {
    if (loopOffAfter >= 0 && t >= loopOffAfter) {
      settings.loop = false;
      mixer.setSettings(channel, settings);
      loopOffAfter = -1;
    }
    mixer.advance(kFrame);
  }
  return {loopback->takeCaptured(), mixer.isPlaying(channel)};
}

double rms(const std::vector<float>& samples, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

TEST(StreamedClips, SoundSampleForSampleAsTheDecodedClip) {
  struct Case {
    const char* label;
    SoundSettings settings;
    double seconds;
    double loopOffAfter;
    float tolerance = 1e-3f;
  };
  // Five seconds of a quarter-second loop run through every buffer several times over.
  const Case cases[] = {
      {"once", {}, 0.5, -1},
      {"looping", {.loop = true}, 5.0, -1},
      {"looping at double speed", {.loop = true, .pitch = 2}, 3.0, -1},
      // The pass already queued after it is dropped by restarting the source where it was: the
      // resampler starts afresh there, a difference of under 1 % for a few samples.
      {"loop turned off: the pass playing finishes", {.loop = true}, 2.0, 1.1, 0.02f},
  };
  AudioClipPtr decoded = fixture(false), streamed = fixture(true);
  ASSERT_TRUE(decoded && streamed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Rendered expected = render(decoded, c.settings, c.seconds, c.loopOffAfter);
    Rendered got = render(streamed, c.settings, c.seconds, c.loopOffAfter);
    ASSERT_EQ(got.samples.size(), expected.samples.size());
    ASSERT_GT(rms(expected.samples, 0, expected.samples.size()), 0.05);
    float worst = 0;
    for (size_t i = 0; i < got.samples.size(); ++i)
      worst = std::max(worst, std::abs(got.samples[i] - expected.samples[i]));
    EXPECT_LT(worst, c.tolerance);
    EXPECT_EQ(got.playingAtEnd, expected.playingAtEnd);
  }
}

TEST(StreamedClips, SwitchingTracksStopsTheOldStreamAndStartsTheNew) {
  std::string why;
  auto output = OpenAlOutput::openLoopback(48000, why);
  ASSERT_TRUE(output) << why;
  OpenAlOutput* loopback = output.get();
  loopback->setCapture(true);
  SoundMixer mixer(std::move(output));
  SoundChannelId channel = mixer.createChannel();
  AudioClipPtr first = fixture(true), second = fixture(true);
  mixer.setSettings(channel, {.loop = true});
  for (const AudioClipPtr& track : {first, second, first}) {
    mixer.stop(channel);
    mixer.setClip(channel, track);
    mixer.play(channel);
    for (int frame = 0; frame < 30; ++frame) mixer.advance(kFrame);
    std::vector<float> heard = loopback->takeCaptured();
    EXPECT_GT(rms(heard, heard.size() / 2, heard.size()), 0.05);
  }
  mixer.stop(channel);
  loopback->takeCaptured();
  for (int frame = 0; frame < 10; ++frame) mixer.advance(kFrame);
  std::vector<float> after = loopback->takeCaptured();
  EXPECT_LT(rms(after, 0, after.size()), 1e-4) << "a stopped stream is silent";
}

TEST(StreamedClips, PlayForTheirLengthWithoutASoundDevice) {
  SoundMixer mixer(std::make_unique<SilentOutput>());
  SoundChannelId channel = mixer.createChannel();
  mixer.setClip(channel, fixture(true));
  mixer.play(channel);
  for (int frame = 0; frame < 14; ++frame) mixer.advance(kFrame);  // 0.233 s
  EXPECT_TRUE(mixer.isPlaying(channel));
  for (int frame = 0; frame < 2; ++frame) mixer.advance(kFrame);  // 0.267 s
  EXPECT_FALSE(mixer.isPlaying(channel));
}

}  // namespace
}  // namespace rs
