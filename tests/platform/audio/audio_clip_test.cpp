/*
 * Checks that WAV and Ogg Vorbis bytes decode into clips of 16-bit samples, and that unusable
 * input comes back as an exact error text with no clip. WAV input is built in memory from a
 * WavSpec, and the decoded clip is compared with the spec that made it. The Ogg data comes from a
 * fixture read by relative path, so these tests need a working directory where tests/fixtures
 * resolves.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/platform/audio/wav_bytes.h"

namespace rs {
namespace {

using test::WavSpec;

struct WavCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* label;
  WavSpec spec;
};

class WavDecoding : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavDecoding, KeepsRateChannelsLengthAndLevel) {
  const WavSpec& spec = GetParam().spec;
  AudioClipResult result = decodeAudioClip(test::makeWav(spec), "sounds/test.wav");
  ASSERT_TRUE(result) << result.error;
  const AudioClip& clip = *result.clip;
  EXPECT_EQ(clip.name, "sounds/test.wav");
  EXPECT_EQ(clip.channels, spec.channels);
  EXPECT_EQ(clip.sampleRate, int(spec.sampleRate));
  EXPECT_EQ(clip.frameCount(), spec.frames);
  // Frames, not samples, give the length: 2205 frames at 22050 Hz last 0.1 s, whatever the channel
  // count.
  EXPECT_DOUBLE_EQ(clip.length(), double(spec.frames) / spec.sampleRate);
  // First frames are +amplitude, frames 4..7 are -amplitude, on every channel.
  int expected = int(spec.amplitude * 32767);
  for (int c = 0; c < spec.channels; ++c) {
    // Samples are interleaved, so index c is frame 0 of channel c. One step of 8-bit audio is 256
    // on the 16-bit scale, and 260 leaves room for that rounding. With an amplitude of -0.25 the
    // expected value is -8191, which also shows that the sign survives.
    EXPECT_NEAR(clip.samples[c], expected, 260) << "channel " << c;
    EXPECT_NEAR(clip.samples[4 * spec.channels + c], -expected, 260) << "channel " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, WavDecoding,
                         ::testing::Values(WavCase{"pcm8_mono", {1, 1, 8000, 8, 800}},
                                           WavCase{"pcm16_mono", {1, 1, 22050, 16, 2205}},
                                           WavCase{"pcm16_stereo", {1, 2, 44100, 16, 441}},
                                           WavCase{"pcm24_mono", {1, 1, 48000, 24, 480}},
                                           WavCase{"pcm32_stereo", {1, 2, 48000, 32, 96}},
                                           WavCase{"float32_mono", {3, 1, 16000, 32, 160, -0.25}},
                                           WavCase{"odd_frame_count", {1, 1, 8000, 8, 7}}),
                         [](const auto& info) { return std::string(info.param.label); });

// The LIST chunk sits between the format and the data. A decoder that stepped over it by its
// declared 3 bytes would land on the padding byte and misread the header of the data chunk.
TEST(WavDecoding, SkipsUnknownChunksBeforeTheData) {
  WavSpec spec;
  std::vector<uint8_t> list;
  test::putTag(list, "LIST");
  test::putU32(list, 3);  // odd size: padded to 4
  list.insert(list.end(), {'a', 'b', 'c', 0});
  auto bytes = test::riff({test::fmtChunk(spec), list, test::dataChunk(test::wavData(spec))});
  AudioClipResult result = decodeAudioClip(bytes, "sounds/listed.wav");
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->frameCount(), spec.frames);
}

// Gives an empty vector when the file can't be opened. A missing fixture then shows up in the Ogg
// cases as the empty-file error instead of the expected one.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VorbisDecoding, DecodesTheFixtureWithItsLength) {
  AudioClipResult result =
      loadAudioClipFile("tests/fixtures/audio/tone_quarter_second.ogg", "sounds/tone.ogg");
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->channels, 1);
  EXPECT_EQ(result.clip->sampleRate, 22050);
  // A quarter second at 22050 Hz is 5512.5 frames, so no whole number of frames fits exactly; the
  // tolerance is about 22 frames.
  EXPECT_NEAR(result.clip->length(), 0.25, 0.001);
  int16_t peak = 0;
  for (int16_t s : result.clip->samples) peak = std::max<int16_t>(peak, int16_t(std::abs(s)));
  EXPECT_NEAR(peak / 32767.0, 0.5, 0.05);
}

struct BrokenCase {
  const char* label;
  std::vector<uint8_t> bytes;
  const char* expectedError;
};

// Works on its own copy and never lengthens it: resize alone would pad short input with zeros.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t keep) {
  bytes.resize(std::min(keep, bytes.size()));
  return bytes;
}

std::vector<BrokenCase> brokenCases() {
  WavSpec spec;
  WavSpec threeChannels = spec;
  threeChannels.channels = 3;
  WavSpec adpcm = spec;
  adpcm.encoding = 2;
  adpcm.bitsPerSample = 4;
  WavSpec float64 = spec;
  float64.encoding = 3;
  float64.bitsPerSample = 64;
  auto fmtWithBadAlign = test::fmtChunk(spec);
  // The chunk's tag and size take 8 bytes and the block align is at byte 12 of the body. One
  // 16-bit channel needs 2 there.
  fmtWithBadAlign[8 + 12] = 7;  // block align
  auto ogg = readFile("tests/fixtures/audio/tone_quarter_second.ogg");
  auto scrambledOgg = ogg;
  // The first 60 bytes stay intact, so the data still starts like an Ogg file and the failure has
  // to come from the decoder, not from the format check.
  for (size_t i = 60; i < scrambledOgg.size(); ++i) scrambledOgg[i] ^= 0x5a;
  // In the cut_in_data case the headers take 44 bytes, so keeping 200 leaves 156 bytes of samples,
  // while the chunk still declares 800 frames of 2 bytes, which is 1600.
  return {
      {"empty", {}, "sounds/bad.wav: the file is empty"},
      {"text",
       {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
       "sounds/bad.wav: not a WAV or Ogg Vorbis file"},
      {"cut_in_data", cut(test::makeWav(spec), 200),
       "sounds/bad.wav: WAV chunk 'data' is cut short (declares 1600 bytes, the file has 156)"},
      {"no_fmt", test::riff({test::dataChunk(test::wavData(spec))}),
       "sounds/bad.wav: WAV 'fmt ' chunk is missing"},
      {"no_data", test::riff({test::fmtChunk(spec)}),
       "sounds/bad.wav: WAV 'data' chunk is missing"},
      {"three_channels", test::makeWav(threeChannels),
       "sounds/bad.wav: unsupported channel count 3 (expected 1 or 2)"},
      {"adpcm", test::makeWav(adpcm),
       "sounds/bad.wav: unsupported WAV encoding 2 with 4 bits per sample (expected PCM "
       "8/16/24/32-bit or 32-bit float)"},
      {"float64", test::makeWav(float64),
       "sounds/bad.wav: unsupported WAV encoding 3 with 64 bits per sample (expected PCM "
       "8/16/24/32-bit or 32-bit float)"},
      {"bad_block_align", test::riff({fmtWithBadAlign, test::dataChunk(test::wavData(spec))}),
       "sounds/bad.wav: block align 7 does not match 1 channels of 16 bits"},
      {"ogg_cut_in_headers", cut(ogg, 100),
       "sounds/bad.wav: Ogg Vorbis data could not be decoded (broken or not Vorbis)"},
      {"ogg_scrambled", scrambledOgg,
       "sounds/bad.wav: Ogg Vorbis data could not be decoded (broken or not Vorbis)"},
  };
}

TEST(BrokenAudioFiles, EachGivesAnErrorNamingTheFileAndTheFault) {
  for (const BrokenCase& c : brokenCases()) {
    SCOPED_TRACE(c.label);
    // The Ogg cases are passed under a .wav name too, and still expect the Ogg error: the content
    // decides the format, not the extension.
    AudioClipResult result = decodeAudioClip(c.bytes, "sounds/bad.wav");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, c.expectedError);
  }
}

// The asset name and the disk path differ here on purpose: the error must begin with the name and
// also give the path that was tried.
TEST(BrokenAudioFiles, AMissingFileNamesThePath) {
  AudioClipResult result = loadAudioClipFile("/nonexistent/Drop.ogg", "sounds/Drop.ogg");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error, "sounds/Drop.ogg: cannot open /nonexistent/Drop.ogg");
}

}  // namespace
}  // namespace rs
