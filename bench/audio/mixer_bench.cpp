// What a frame of sound costs: the mixer moving N positioned, looping sources on (silent output)
// and, with the loopback device, OpenAL mixing them too; and decoding an Ogg clip.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "platform/audio/audio_clip.h"
#include "platform/audio/openal_output.h"
#include "platform/audio/silent_output.h"
#include "platform/audio/sound_mixer.h"

namespace rs {
namespace {

// Twenty samples high, then twenty low: indexes 0 to 19 give 8000, 20 to 39 give -8000. The 48000
// samples hold exactly 1200 such cycles, so the loop joins without a break in the pattern.
AudioClipPtr toneClip() {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "bench/tone.wav";
  clip->sampleRate = 48000;
  clip->samples.resize(48000);
  for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = (i / 20) % 2 ? -8000 : 8000;
  return clip;
}

// Takes over the output and builds one channel per source before the timed loop, so setup is not
// measured. All channels share a single clip.
void runFrames(benchmark::State& state, std::unique_ptr<SoundOutput> output) {
  SoundMixer mixer(std::move(output));
  AudioClipPtr clip = toneClip();
  std::vector<SoundChannelId> channels;
  for (int i = 0; i < state.range(0); ++i) {
    SoundChannelId c = mixer.createChannel();
    mixer.setClip(c, clip);
    SoundSettings s;
    // Looping keeps every source busy however many frames the benchmark runs; a clip played once
    // would end and leave later frames with less to mix.
    s.loop = true;
    s.spatialBlend = 1;
    s.minDistance = 4;
    s.volume = 0.05f;
    mixer.setSettings(c, s);
    mixer.play(c);
    channels.push_back(c);
  }
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    // Adding the index to the phase spreads the sources along x, while all share the same z.
    for (size_t i = 0; i < channels.size(); ++i)
      mixer.setPosition(channels[i], {std::sin(t + float(i)) * 10, 0, std::cos(t) * 10});
    mixer.setListener({{std::sin(t), 1, -10}, Quat::identity()});
    mixer.advance(1.0 / 60);
  }
  state.SetLabel("per 1/60 s frame");
}

void BM_FrameSilent(benchmark::State& state) {
  runFrames(state, std::make_unique<SilentOutput>());
}
BENCHMARK(BM_FrameSilent)->Arg(16)->Arg(64)->Arg(200);

void BM_FrameLoopback(benchmark::State& state) {
  std::string why;
  // Without a loopback device the benchmark is skipped with the reason in why, before runFrames
  // would take the output.
  auto output = OpenAlOutput::openLoopback(48000, why);
  if (!output) {
    state.SkipWithError(why.c_str());
    return;
  }
  runFrames(state, std::move(output));
}
BENCHMARK(BM_FrameLoopback)->Arg(16)->Arg(64)->Arg(200);

void BM_DecodeOgg(benchmark::State& state) {
  std::ifstream in(
      std::string(RINGSIDE_SOURCE_DIR) + "/tests/fixtures/audio/tone_quarter_second.ogg",
      std::ios::binary);
  // The file is read once, outside the timed loop, so only decoding is measured.
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (auto _ : state) benchmark::DoNotOptimize(decodeAudioClip(bytes, "tone.ogg"));
  state.SetLabel("0.25 s mono 22 kHz");
}
BENCHMARK(BM_DecodeOgg);

}  // namespace
}  // namespace rs
