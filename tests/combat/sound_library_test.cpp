/*
 * Plays sounds by name through the static GlobalAudioPlayer calls, which reach the AudioPlayer
 * created last, and checks what comes out. A flat play gives one-shots on the library's own
 * source, while positioned plays and music give separate objects in the world, each with its own
 * source. The tests inspect those sources, the sound records and the log. Expected volumes are an
 * entry's own volume times the sfx or music volume from the settings. A library has to exist
 * before a play can have an effect. The easing test at the end needs no world.
 */
#include <gtest/gtest.h>

#include "combat/audio_player.h"
#include "combat/global_audio_player.h"
#include "combat/math_utilities.h"
#include "combat/time_to_live.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/records.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class SoundLibraryTest : public CombatTest {
 protected:
  // The AudioSource goes on before the AudioPlayer, whose source is expected to be set without a
  // frame having run. The entries are filled in after both, so registration as the global library
  // doesn't depend on them.
  AudioPlayer* library(std::vector<AudioItem> items) {
    Object* o = world.createObject("AudioPlayer");
    auto* source = o->addComponent<AudioSource>();
    source->outputGroup = "SFX";
    auto* p = o->addComponent<AudioPlayer>();
    p->AudioList = std::move(items);
    return p;
  }

  static AudioItem item(const std::string& name, float volume, float gap = 0, bool loop = false) {
    AudioItem i;
    i.name = name;
    i.volume = volume;
    i.MinTimeBetweenCall = gap;
    i.loop = loop;
    i.clip = {AudioClipRef("sounds/Drop.ogg")};
    return i;
  }

  // Objects that carry an AudioPlayer are skipped, so a library's own source is never counted as a
  // played sound.
  int soundObjects(const std::string& name) {
    int n = 0;
    for (Object* o : world.objects())
      if (o->name() == name && o->getComponent<AudioSource>() && !o->getComponent<AudioPlayer>())
        ++n;
    return n;
  }
};

TEST_F(SoundLibraryTest, CreatedLibrariesRegisterAndTakeTheSettingsVolumes) {
  AudioPlayer* first = library({});
  AudioPlayer* second = library({});
  // The newer library takes over the global slot, but the older one keeps its own source and
  // volumes.
  EXPECT_EQ(GlobalAudioPlayer::audioPlayer.get(), second);
  EXPECT_FLOAT_EQ(first->musicVolume, 0.7f);  // the shipped GameSettings
  EXPECT_FLOAT_EQ(first->sfxVolume, 0.9f);
  EXPECT_NE(first->source.get(), nullptr);
}

TEST_F(SoundLibraryTest, AFlatPlayPlaysEveryMatchAndLeavesTheLastEntrysSettingsOnTheSource) {
  AudioPlayer* p = library({item("Punch", 0.5f), item("Punch", 1.0f, 0, true)});
  // Marks the end of the records so far, so that only those written by the play below are counted.
  const uint64_t before = Records::count();
  GlobalAudioPlayer::PlaySFX("Punch");
  int oneShots = 0;
  for (const Json& r : Records::since(before))
    if (r.value("kind", "") == "sound" && r.value("action", "") == "oneShot") ++oneShots;
  EXPECT_EQ(oneShots, 2);
  // The second entry has the last word: 0.9 * 1.0 and looping. Had the first entry's settings
  // stayed, the volume would be 0.45 and the loop flag false.
  EXPECT_FLOAT_EQ(p->source->volume, 0.9f * 1.0f);
  EXPECT_TRUE(p->source->loop);
}

TEST_F(SoundLibraryTest, PositionedPlaysAreSoundObjectsThatRemoveThemselves) {
  AudioPlayer* p = library({item("Drop", 0.5f)});
  GlobalAudioPlayer::PlaySFXAtPosition("Drop", {1, 2, 3});
  ASSERT_EQ(soundObjects("Drop"), 1);
  Object* sound = world.findObject("Drop");
  auto* voice = sound->getComponent<AudioSource>();
  EXPECT_FLOAT_EQ(voice->spatialBlend, 1);
  EXPECT_FLOAT_EQ(voice->minDistance, 4);
  EXPECT_FLOAT_EQ(voice->volume, 0.5f * 0.9f);
  EXPECT_EQ(voice->outputGroup, "SFX");
  EXPECT_EQ(sound->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(sound->transform().parent(), &p->object());  // the library's root
  auto* ttl = sound->getComponent<TimeToLive>();
  ASSERT_NE(ttl, nullptr);
  EXPECT_NEAR(ttl->LifeTime, voice->clip.length(), 1e-6);
  // Runs 0.1 s past the lifetime. The cast drops a fraction of a frame, and the 2 extra frames
  // make up for that and leave room for the removal.
  frames(static_cast<int>((ttl->LifeTime + 0.1) / kDisplayFrame) + 2);
  EXPECT_EQ(soundObjects("Drop"), 0);
}

TEST_F(SoundLibraryTest, ALoopingPositionedSoundStays) {
  library({item("Crowd", 1, 0, true)});
  GlobalAudioPlayer::PlaySFXAtPosition("Crowd", {0, 0, 0});
  // TimeToLive is what ends a positioned sound, so a looping one goes without it.
  EXPECT_EQ(world.findObject("Crowd")->getComponent<TimeToLive>(), nullptr);
}

TEST_F(SoundLibraryTest, ARecentPlayOfOneMatchStopsTheWholePositionedCall) {
  // The gapped entry is placed second so that an entry without a gap has already played by the
  // time the gap stops the call.
  AudioItem gapped = item("Hit", 1, 0.5f);
  library({item("Hit", 1), gapped});
  // lastTimePlayed starts at 0: the gapped entry is silent for the first 0.5 s.
  GlobalAudioPlayer::PlaySFXAtPosition("Hit", {0, 0, 0});
  EXPECT_EQ(soundObjects("Hit"), 1);  // the first entry played, the second stopped the call
  // 0.6 s is past the 0.5 s gap, so now both entries play. The total of 3 is the first call's
  // object plus these two, which relies on the clip lasting longer than the wait.
  frames(static_cast<int>(0.6 / kDisplayFrame));
  GlobalAudioPlayer::PlaySFXAtPosition("Hit", {0, 0, 0});
  EXPECT_EQ(soundObjects("Hit"), 3);
}

TEST_F(SoundLibraryTest, UnknownNamesAreLoggedEmptyNamesAndNoLibraryAreIgnored) {
  LogCapture log;
  // Has to run before library({}) below: without a library even an unknown name leaves the log
  // empty.
  GlobalAudioPlayer::PlaySFX("Punch");  // no library yet
  EXPECT_TRUE(log.lines().empty());
  library({});
  GlobalAudioPlayer::PlaySFX("");
  GlobalAudioPlayer::PlaySFXAtPosition("", {0, 0, 0});
  EXPECT_TRUE(log.lines().empty());
  GlobalAudioPlayer::PlaySFX("Nope");
  GlobalAudioPlayer::PlaySFXAtPosition("Nada", {0, 0, 0});
  EXPECT_TRUE(log.contains("no sfx found with name: Nope"));
  EXPECT_TRUE(log.contains("no sfx found with name: Nada"));
}

TEST_F(SoundLibraryTest, ADestroyedLibraryCountsAsAbsent) {
  AudioPlayer* p = library({item("Drop", 1)});
  // After the destruction the global reference must read as empty, so the play takes the same
  // quiet path as when no library was ever made.
  world.destroy(&p->object());
  frames(1);
  LogCapture log;
  GlobalAudioPlayer::PlaySFX("Drop");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundLibraryTest, MusicLoopsTheFirstClipAtTheMusicVolume) {
  // The entry itself doesn't loop, so the looping seen below comes from PlayMusic. A second clip
  // is added to show that the first one is chosen.
  AudioItem music = item("Music", 0.5f);
  music.clip.push_back(AudioClipRef("sounds/PunchHitLight.ogg"));
  library({music});
  GlobalAudioPlayer::PlayMusic("Music");
  Object* o = world.findObject("Music");
  ASSERT_NE(o, nullptr);
  auto* voice = o->getComponent<AudioSource>();
  EXPECT_TRUE(voice->loop);
  EXPECT_EQ(voice->clip.name, "sounds/Drop.ogg");
  EXPECT_FLOAT_EQ(voice->volume, 0.5f * 0.7f);
}

TEST(Easing, CurvesMeetTheirEndsAndClampTheParameter) {
  struct Case {
    float (*fn)(float, float, float);
    float half;  // value at 0.5 between 0 and 1
  };
  // At 0.5 the sine curve is ahead of a straight line (about 0.707), the cosine curve is behind it
  // (about 0.293), and the combined one meets it at 0.5.
  for (Case c : {Case{&MathUtilities::Sinerp, std::sin(kPi / 4)},
                 Case{&MathUtilities::Coserp, 1 - std::cos(kPi / 4)},
                 Case{&MathUtilities::CoSinLerp, 0.5f}}) {
    // The ends are read between 2 and 4 so that both the start value and the span count. The
    // middle is read between 0 and 1, where the result is the curve's own weight.
    EXPECT_FLOAT_EQ(c.fn(2, 4, 0), 2);
    EXPECT_FLOAT_EQ(c.fn(2, 4, 1), 4);
    EXPECT_NEAR(c.fn(0, 1, 0.5f), c.half, 1e-6);
    EXPECT_LE(c.fn(0, 1, 5), 1.0f);
    EXPECT_GE(c.fn(0, 1, -5), 0.0f);
  }
}

}  // namespace
}  // namespace rs::test
