/*
 * Tests SoundMixer from two sides. MixerTiming runs the same cases on the silent and the loopback
 * output and checks how long sounds count as playing, with run() moving the mixer's clock.
 * MixerVoices puts a FakeSoundOutput underneath and checks which voices the mixer starts, stops
 * and releases, and with what gain, pitch and loop flag. Each test has a fresh mixer, and the fake
 * numbers voices from 1 in the order they start, so voices[1] is the first sound started.
 */
#include "platform/audio/sound_mixer.h"

#include <gtest/gtest.h>

#include "platform/audio/openal_output.h"
#include "platform/audio/silent_output.h"
#include "platform/core/log.h"
#include "tests/platform/audio/fake_sound_output.h"
#include "tests/platform/audio/wav_bytes.h"

namespace rs {
namespace {

using test::FakeSoundOutput;
using test::makeToneClip;

constexpr double kFrame = 1.0 / 60;

void run(SoundMixer& mixer, double seconds) {
  // The last step is cut to what remains, so the steps add up to `seconds`: 0.49 s is 29 full
  // frames and then about 0.0067 s. Cases that check just before or after an end rely on this.
  for (double t = 0; t + 1e-9 < seconds; t += kFrame) mixer.advance(std::min(kFrame, seconds - t));
}

// The playing state must not depend on where the sound goes, so the timing cases run on every
// output there is.
enum class Output { Silent, Loopback };
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter by name.
void PrintTo(Output o, std::ostream* os) {
  *os << (o == Output::Silent ? "silent" : "loopback");
}

std::unique_ptr<SoundOutput> makeOutput(Output kind) {
  if (kind == Output::Silent) return std::make_unique<SilentOutput>();
  std::string why;
  auto loopback = OpenAlOutput::openLoopback(48000, why);
  // ASSERT_TRUE returns without a value and so cannot be used in a function that returns one. If
  // opening fails, the failure is recorded and a null pointer is returned.
  EXPECT_TRUE(loopback) << why;
  return loopback;
}

class MixerTiming : public ::testing::TestWithParam<Output> {
 protected:
  // Must stay declared before `channel`, whose initializer calls it.
  SoundMixer mixer{makeOutput(GetParam())};
  SoundChannelId channel = mixer.createChannel();
};

TEST_P(MixerTiming, AOneShotDuringALoopDoesNotStopTheLoop) {
  mixer.setClip(channel, makeToneClip(1.0));
  mixer.setSettings(channel, {.loop = true});
  mixer.play(channel);
  run(mixer, 0.3);
  mixer.playOneShot(channel, makeToneClip(0.2));
  run(mixer, 0.5);
  EXPECT_TRUE(mixer.isPlaying(channel));
  // 0.3 + 0.5 = 0.8 s, still in the first pass of the 1 s loop. The one-shot ended at 0.5 s
  // without moving the clip's position.
  EXPECT_NEAR(mixer.playbackTime(channel), 0.8, 1e-6);
  run(mixer, 2.0);
  EXPECT_TRUE(mixer.isPlaying(channel)) << "a loop plays on until stopped";
}

TEST_P(MixerTiming, PlayRestartsFromTheStart) {
  mixer.setClip(channel, makeToneClip(2.0));
  mixer.play(channel);
  run(mixer, 0.5);
  mixer.play(channel);
  EXPECT_EQ(mixer.playbackTime(channel), 0.0);
  // This is 2.4 s after the first play, past the end of the 2 s clip had the second play not gone
  // back to the start. Another 0.2 s makes 2.1 s since the restart, which is past the end.
  run(mixer, 1.9);
  EXPECT_TRUE(mixer.isPlaying(channel)) << "the restart gives the clip its full length again";
  run(mixer, 0.2);
  EXPECT_FALSE(mixer.isPlaying(channel));
}

// One row of the table below. A clip that does not loop lasts clipLength / pitch seconds: 1.0 / 2
// = 0.5 s, and 0.5 / 0.5 = 1 s. `checkAt` is the time after play at which the state is read.
struct EndCase {
  const char* label;
  double clipLength;
  float pitch;
  bool loop;
  double checkAt;
  bool expectPlaying;
};

TEST_P(MixerTiming, AClipPlaysForItsLengthAtItsPitch) {
  const EndCase cases[] = {
      {"just before the end", 0.5, 1, false, 0.49, true},
      {"just after the end", 0.5, 1, false, 0.51, false},
      {"double speed ends at half", 1.0, 2, false, 0.51, false},
      {"half speed lasts twice", 0.5, 0.5, false, 0.9, true},
      {"a loop outlives its clip", 0.5, 1, true, 3.0, true},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one channel, and some leave their sound playing, such as the first, checked
    // at 0.49 s of 0.5 s.
    mixer.stop(channel);
    mixer.setClip(channel, makeToneClip(c.clipLength));
    mixer.setSettings(channel, {.loop = c.loop, .pitch = c.pitch});
    mixer.play(channel);
    run(mixer, c.checkAt);
    EXPECT_EQ(mixer.isPlaying(channel), c.expectPlaying);
  }
}

TEST_P(MixerTiming, TurningLoopOffLetsTheCurrentPassFinish) {
  mixer.setClip(channel, makeToneClip(1.0));
  mixer.setSettings(channel, {.loop = true});
  mixer.play(channel);
  // Stops halfway through the third pass, so 0.5 s remains once looping is off: still playing
  // after 0.45 s, finished after 0.55 s.
  run(mixer, 2.5);
  mixer.setSettings(channel, {.loop = false});
  run(mixer, 0.45);
  EXPECT_TRUE(mixer.isPlaying(channel));
  run(mixer, 0.1);
  EXPECT_FALSE(mixer.isPlaying(channel));
}

TEST_P(MixerTiming, StopSilencesTheClipAndEveryOneShot) {
  mixer.setClip(channel, makeToneClip(5.0));
  mixer.play(channel);
  mixer.playOneShot(channel, makeToneClip(5.0));
  mixer.playOneShot(channel, makeToneClip(5.0));
  mixer.stop(channel);
  EXPECT_FALSE(mixer.isPlaying(channel));
  mixer.playOneShot(channel, makeToneClip(0.1));
  EXPECT_TRUE(mixer.isPlaying(channel)) << "a one-shot alone counts as playing";
  // Long enough for the 0.1 s one-shot only. Had either 5 s one-shot survived the stop, the
  // channel would still count as playing.
  run(mixer, 0.2);
  EXPECT_FALSE(mixer.isPlaying(channel));
}

TEST_P(MixerTiming, NothingPlaysWithoutAClipOrOnAnEmptyOne) {
  mixer.play(channel);
  EXPECT_FALSE(mixer.isPlaying(channel));
  mixer.setClip(channel, std::make_shared<AudioClip>());
  mixer.play(channel);
  mixer.playOneShot(channel, std::make_shared<AudioClip>());
  mixer.playOneShot(channel, nullptr);
  EXPECT_FALSE(mixer.isPlaying(channel));
}

// Losing focus mutes the output but does not pause the clock, so the 0.5 s spent out of focus
// counts in full.
TEST_P(MixerTiming, SoundsRunOnWhileOutOfFocus) {
  mixer.setClip(channel, makeToneClip(1.0));
  mixer.play(channel);
  mixer.setFocused(false);
  run(mixer, 0.5);
  mixer.setFocused(true);
  EXPECT_NEAR(mixer.playbackTime(channel), 0.5, 1e-6);
}

// The lambda's text becomes the end of each test's name, as in
// Outputs/MixerTiming.PlayRestartsFromTheStart/Silent, and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Outputs, MixerTiming, ::testing::Values(Output::Silent, Output::Loopback),
                         [](const auto& info) {
                           return info.param == Output::Silent ? "Silent" : "Loopback";
                         });

// What the mixer tells the output, seen through a fake.
class MixerVoices : public ::testing::Test {
 protected:
  // The mixer takes ownership through the unique_ptr below, so this must not be deleted here. It
  // is declared first because the mixer's initializer uses it.
  FakeSoundOutput* out = new FakeSoundOutput;
  SoundMixer mixer{std::unique_ptr<SoundOutput>(out)};
  SoundChannelId channel = mixer.createChannel();
};

TEST_F(MixerVoices, AOneShotGetsItsOwnVoiceAndLeavesTheClipsVoiceAlone) {
  mixer.setClip(channel, makeToneClip(1.0));
  mixer.setSettings(channel, {.loop = true});
  mixer.play(channel);
  mixer.playOneShot(channel, makeToneClip(0.1), 0.5f);
  // Stops the test if a voice is missing; operator[] on the map would otherwise add a default
  // Voice and the checks would read that.
  ASSERT_EQ(out->voices.size(), 2u);
  EXPECT_TRUE(out->voices[1].mix.loop);
  EXPECT_FALSE(out->voices[2].mix.loop) << "one-shots never loop";
  EXPECT_FLOAT_EQ(out->voices[2].mix.gain, 0.5f);
  run(mixer, 0.2);
  // A sound that runs out is released, while one that is cut off is stopped; the loop must show
  // neither.
  EXPECT_TRUE(out->voices[2].released);
  EXPECT_FALSE(out->voices[1].stopped || out->voices[1].released);
}

TEST_F(MixerVoices, PlayCutsOffThePreviousPlay) {
  mixer.setClip(channel, makeToneClip(1.0));
  mixer.play(channel);
  mixer.play(channel);
  EXPECT_TRUE(out->voices[1].stopped);
  EXPECT_FALSE(out->voices[2].stopped);
}

TEST_F(MixerVoices, VolumeAndLoopChangesReachSoundsAlreadyPlaying) {
  mixer.setClip(channel, makeToneClip(1.0));
  mixer.play(channel);
  mixer.playOneShot(channel, makeToneClip(1.0), 0.5f);
  mixer.setSettings(channel, {.volume = 0.4f, .loop = true, .pitch = 1.5f});
  EXPECT_FLOAT_EQ(out->voices[1].mix.gain, 0.4f);
  EXPECT_TRUE(out->voices[1].mix.loop);
  EXPECT_FLOAT_EQ(out->voices[1].mix.pitch, 1.5f);
  // The one-shot's own 0.5 is multiplied by the channel's new volume: 0.5 × 0.4 = 0.2.
  EXPECT_FLOAT_EQ(out->voices[2].mix.gain, 0.2f) << "a one-shot keeps its share of the volume";
  EXPECT_FALSE(out->voices[2].mix.loop);
}

// Pitch is clamped to 0.1 to 4, both when a sound starts and when settings change while it plays:
// 0 becomes 0.1 and 100 becomes 4.
TEST_F(MixerVoices, PitchIsKeptWithinWhatTheOutputCanPlay) {
  mixer.setClip(channel, makeToneClip(1.0));
  mixer.setSettings(channel, {.pitch = 0});
  mixer.play(channel);
  EXPECT_FLOAT_EQ(out->voices[1].mix.pitch, 0.1f);
  mixer.setSettings(channel, {.pitch = 100});
  EXPECT_FLOAT_EQ(out->voices[1].mix.pitch, 4.0f);
}

TEST_F(MixerVoices, GroupVolumesScaleTheirSourcesOnly) {
  SoundChannelId music = channel;
  SoundChannelId sfx = mixer.createChannel();
  SoundChannelId plain = mixer.createChannel();
  mixer.setSettings(music, {.volume = 0.8f, .group = kMusicGroup});
  mixer.setSettings(sfx, {.group = kSfxGroup});
  // The order of play fixes the voice ids: music is 1, sfx is 2 and plain is 3. Their gains end at
  // 0.8 × 0.5 = 0.4, 1 × 0.25 = 0.25 and 1, as plain has no group.
  for (SoundChannelId c : {music, sfx, plain}) {
    mixer.setClip(c, makeToneClip(1.0));
    mixer.play(c);
  }
  EXPECT_TRUE(mixer.setGroupVolume(kMusicGroup, 0.5f));
  EXPECT_TRUE(mixer.setGroupVolume(kSfxGroup, 0.25f));
  EXPECT_FLOAT_EQ(out->voices[1].mix.gain, 0.4f);
  EXPECT_FLOAT_EQ(out->voices[2].mix.gain, 0.25f);
  EXPECT_FLOAT_EQ(out->voices[3].mix.gain, 1.0f);
  EXPECT_FLOAT_EQ(mixer.groupVolume(kMusicGroup), 0.5f);
}

TEST_F(MixerVoices, UnknownGroupsAreLoggedErrors) {
  LogCapture log;
  setLogToStderr(false);
  EXPECT_FALSE(mixer.setGroupVolume("Voices", 0.5f));
  mixer.setSettings(channel, {.group = "Ambience"});
  mixer.setClip(channel, makeToneClip(1.0));
  mixer.play(channel);
  // The second play checks that the error is logged once and not per play; its voice is voices[2],
  // at full gain.
  mixer.play(channel);
  setLogToStderr(true);
  EXPECT_TRUE(log.contains("unknown output group \"Voices\" (expected \"Music\" or \"SFX\")"));
  EXPECT_EQ(log.count("unknown output group \"Ambience\" on an audio source; it plays ungrouped"),
            1);
  EXPECT_FLOAT_EQ(out->voices[2].mix.gain, 1.0f);
}

TEST_F(MixerVoices, FocusLossMutesUntilFocusReturns) {
  // The fake starts at -1, so a 1 here shows that the mixer set the gain itself, before any focus
  // change.
  EXPECT_FLOAT_EQ(out->masterGain, 1.0f);
  mixer.setFocused(false);
  EXPECT_FLOAT_EQ(out->masterGain, 0.0f);
  mixer.setFocused(true);
  EXPECT_FLOAT_EQ(out->masterGain, 1.0f);
}

TEST_F(MixerVoices, DestroyingAChannelSilencesIt) {
  mixer.setClip(channel, makeToneClip(1.0));
  mixer.play(channel);
  mixer.destroyChannel(channel);
  EXPECT_TRUE(out->voices[1].stopped);
  EXPECT_FALSE(mixer.hasChannel(channel));
  mixer.play(channel);  // a stale id is ignored
  EXPECT_EQ(out->voices.size(), 1u);
}

TEST_F(MixerVoices, PositionedSourcesFollowTheListener) {
  mixer.setClip(channel, makeToneClip(1.0));
  mixer.setSettings(channel, {.spatialBlend = 1, .minDistance = 4});
  mixer.setPosition(channel, {0, 0, -8});
  mixer.play(channel);
  // Gain is 4 / distance, at most 1: 8 m gives 0.5. Moving the listener makes it 4 m, so 1; moving
  // the source to z = -20 makes it 16 m, so 0.25. Both moves reach the voice already playing.
  EXPECT_FLOAT_EQ(out->voices[1].mix.gain, 0.5f);
  mixer.setListener({.position = {0, 0, -4}});
  EXPECT_FLOAT_EQ(out->voices[1].mix.gain, 1.0f);
  mixer.setPosition(channel, {0, 0, -20});
  EXPECT_FLOAT_EQ(out->voices[1].mix.gain, 0.25f);
  EXPECT_FLOAT_EQ(mixer.audibleGain(channel), 0.25f);
}

}  // namespace
}  // namespace rs
