/*
 * Drives AudioSource components in a test world and checks the outcome from three sides: the
 * source's own state, the gains and channels of the mixer, and the sound records. Calls such as
 * play and stop show in the source's state at once, while field changes and moved objects are
 * given a frame before the mixer is read. The checks on timing rest on the fixture's clips: Short
 * lasts 0.5 s, Tone about 0.25 s and Long about 2 s. The last tests feed SDL events in by hand, to
 * show that losing focus mutes the mixer and regaining it undoes that.
 */
#include "platform/audio/audio_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl/audio_focus.h"
#include "platform/backend/sdl/sdl_events.h"
#include "platform/core/registry.h"
#include "tests/platform/audio/audio_world_fixture.h"

namespace rs {
namespace {

using test::AudioWorldTest;

class AudioSourceTest : public AudioWorldTest {};

TEST_F(AudioSourceTest, ClipsLoadByAssetNameWithTheirLength) {
  AudioClipRef wav("sounds/Short.wav");
  AudioClipRef ogg("sounds/Tone.ogg");
  ASSERT_TRUE(wav);
  ASSERT_TRUE(ogg);
  EXPECT_DOUBLE_EQ(wav.length(), 0.5);
  EXPECT_NEAR(ogg.length(), 0.25, 0.001);
  EXPECT_EQ(AudioClipRef("sounds/Short.wav").clip(), wav.clip()) << "decoded once, then shared";
}

TEST_F(AudioSourceTest, AnUnknownOrBrokenFileIsALoggedErrorAndPlaysNothing) {
  struct Case {
    const char* name;
    const char* error;
  };
  const Case cases[] = {
      {"sounds/Missing.ogg", "sounds/Missing.ogg: no such sound file under the asset roots"},
      {"sounds/Broken.ogg",
       "sounds/Broken.ogg: Ogg Vorbis data could not be decoded (broken or not Vorbis)"},
      {"../outside.wav",
       "../outside.wav: not a sound name inside the assets (absolute, or leaves them)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    setLogToStderr(false);
    AudioSource* source = sourceAt("Speaker");
    // Sets the clip through the JSON conversion instead of the constructor, so a name that fails
    // to load must still be stored in the field.
    Convert<AudioClipRef>::fromJson(c.name, source->clip);
    source->play();
    // The same bad name is now used by the field, by play and by a second reference, yet the count
    // below allows a single error line.
    source->playOneShot(AudioClipRef(c.name));
    frames();
    setLogToStderr(true);
    EXPECT_FALSE(source->clip);
    EXPECT_EQ(source->clip.name, c.name) << "the name stays, so nothing written is lost";
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.count(c.error), 1) << "once, not at every play";
    ASSERT_FALSE(log.lines().empty());
    EXPECT_TRUE(log.lines().front().error);
  }
}

TEST_F(AudioSourceTest, AClipFieldOfTheWrongTypeIsRefusedWithWhatWasExpected) {
  AudioSource* source = sourceAt("Speaker");
  const FieldInfo* field = TypeOf<AudioSource>::info->findField("clip");
  ASSERT_NE(field, nullptr);
  try {
    // Setting goes through the reflected field, where a wrong type must throw. If it doesn't, FAIL
    // ends the test before the valid values are tried.
    field->set(static_cast<Component*>(source), 42);
    FAIL() << "a number is not a clip";
  } catch (const ConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("a sound asset name"), std::string::npos) << e.what();
  }
  field->set(static_cast<Component*>(source), "sounds/Short.wav");
  EXPECT_TRUE(source->clip);
  EXPECT_EQ(field->get(static_cast<Component*>(source)), "sounds/Short.wav");
  // Null is a valid value that clears the clip, unlike the number above.
  field->set(static_cast<Component*>(source), nullptr);
  EXPECT_FALSE(source->clip);
}

TEST_F(AudioSourceTest, AOneShotDuringAPlayingLoopDoesNotStopIt) {
  AudioSource* source = sourceAt("Music");
  source->clip = AudioClipRef("sounds/Short.wav");
  source->loop = true;
  source->play();
  seconds(0.2);
  source->playOneShot(AudioClipRef("sounds/Tone.ogg"));
  // The one-shot lasts a quarter second, so by now it has both started and ended. The loop has run
  // 1.2 s, two full passes of 0.5 s plus 0.2 s, and a restart by the one-shot would show as a
  // different time.
  seconds(1.0);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->playbackTime(), 0.2, 0.02) << "1.2 s into a 0.5 s loop";
}

TEST_F(AudioSourceTest, PlayRestartsTheClip) {
  AudioSource* source = sourceAt("Music");
  source->clip = AudioClipRef("sounds/Long.wav");
  source->play();
  seconds(1.5);
  source->play();
  EXPECT_EQ(source->playbackTime(), 0);
  // Without the restart the clip would be 3.4 s in and long over. Counted from the second play it
  // is at 1.9 s of about 2 s here, and past its end 0.2 s later.
  seconds(1.9);
  EXPECT_TRUE(source->isPlaying());
  seconds(0.2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, APlayAskedWhileItsClipMayStillDecodeStartsByTheFramesMix) {
  // Clips decode in the background; whether this one is ready yet or not, the outcome is the same.
  AudioSource* source = sourceAt("Music");
  source->clip = AudioClipRef("sounds/Long.wav");
  source->play();
  // A play counts as playing from the call on, before any frame has run and even if the clip is
  // still being decoded.
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  // Gives a start that was still waiting for its clip the chance to happen, which the stop must
  // have prevented.
  frames();
  EXPECT_FALSE(source->isPlaying()) << "a stop before the mix cancels the play";

  source->clip = AudioClipRef("sounds/Tone.ogg");
  source->play();
  frames();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GT(source->playbackTime(), 0.0);
  seconds(0.3);
  EXPECT_FALSE(source->isPlaying()) << "the quarter-second tone has ended";

  // Long music may wait a few frames for the background decoder, never more than half a second.
  putBytes("sounds/Music.wav", test::makeWav({.sampleRate = 8000, .frames = 170000}));
  source->clip = AudioClipRef("sounds/Music.wav");
  // Makes sure the clip really takes the path for long music. At 170000 frames and 8000 Hz it
  // lasts 21.25 s, so it can't have ended within the thirty frames below.
  ASSERT_TRUE(source->clip.large());
  source->play();
  frames(30);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GT(source->playbackTime(), 0.0) << "started by the thirtieth frame at the latest";
}

TEST_F(AudioSourceTest, FieldChangesApplyToTheSoundPlaying) {
  AudioSource* source = sourceAt("Music");
  source->clip = AudioClipRef("sounds/Short.wav");
  source->outputGroup = kMusicGroup;
  source->play();
  source->volume = 0.5f;
  source->loop = true;
  frames();
  audio_->setGroupVolume(kMusicGroup, 0.5f);
  // Source volume and group volume multiply: 0.5 * 0.5 = 0.25. The group volume is set after the
  // last frame, so it must count without another one.
  EXPECT_FLOAT_EQ(mixer().audibleGain(1), 0.25f);
  seconds(2);
  EXPECT_TRUE(source->isPlaying()) << "loop switched on while it played";
  source->loop = false;
  // Switching the loop off lets the current pass run out instead of cutting it. A pass lasts 0.5
  // s, so 0.6 s is enough wherever it stood.
  seconds(0.6);
  EXPECT_FALSE(source->isPlaying());
}

// The gain is the minimum distance over the distance to the listener, and at most 1. At 8 units it
// is 4 / 8 = 0.5; with the camera at 6 the bell is 2 units away, inside the minimum, so it is 1;
// with the bell at 22 it is 4 / 16 = 0.25.
TEST_F(AudioSourceTest, PositionedSourcesAreHeardFromTheListener) {
  Object* camera = w().createObject("Main Camera");
  camera->addComponent<AudioListener>();
  AudioSource* source = sourceAt("Bell", {0, 0, 8});
  source->clip = AudioClipRef("sounds/Long.wav");
  source->spatialBlend = 1;
  source->minDistance = 4;
  source->play();
  frames();
  EXPECT_FLOAT_EQ(mixer().audibleGain(1), 0.5f);
  camera->transform().setPosition({0, 0, 6});
  frames();
  EXPECT_FLOAT_EQ(mixer().audibleGain(1), 1.0f);
  source->object().transform().setPosition({0, 0, 22});
  frames();
  EXPECT_FLOAT_EQ(mixer().audibleGain(1), 0.25f);
}

TEST_F(AudioSourceTest, EveryPlayOneShotAndStopIsASoundRecord) {
  AudioSource* source = sourceAt("Drop", {1, 2, 3});
  source->clip = AudioClipRef("sounds/Short.wav");
  source->volume = 0.8f;
  source->loop = true;
  source->spatialBlend = 1;
  source->outputGroup = kSfxGroup;
  source->play();
  // The one-shot's volume scales the source's, so the record shows 0.8 * 0.5 = 0.4. It also shows
  // no loop, although the source itself loops.
  source->playOneShot(AudioClipRef("sounds/Tone.ogg"), 0.5f);
  source->stop();
  auto records = soundRecords();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["action"], "play");
  EXPECT_EQ(records[0]["clip"], "sounds/Short.wav");
  EXPECT_EQ(records[0]["object"], "Drop");
  EXPECT_EQ(records[0]["objectId"], source->object().id());
  EXPECT_EQ(records[0]["position"], (nlohmann::json{1, 2, 3}));
  EXPECT_FLOAT_EQ(records[0]["volume"].get<float>(), 0.8f);
  EXPECT_EQ(records[0]["loop"], true);
  EXPECT_EQ(records[0]["group"], "SFX");
  EXPECT_EQ(records[1]["action"], "oneShot");
  EXPECT_EQ(records[1]["clip"], "sounds/Tone.ogg");
  EXPECT_FLOAT_EQ(records[1]["volume"].get<float>(), 0.4f);
  EXPECT_EQ(records[1]["loop"], false);
  EXPECT_EQ(records[2]["action"], "stop");
}

// The record notes that the game asked for a sound, even when there is nothing to play; its clip
// is then null.
TEST_F(AudioSourceTest, ASoundWithoutAClipIsStillRecorded) {
  AudioSource* source = sourceAt("Empty");
  source->play();
  auto records = soundRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0]["clip"].is_null());
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundsGoOnWhileTheGameIsPaused) {
  AudioSource* source = sourceAt("Music");
  source->clip = AudioClipRef("sounds/Long.wav");
  source->play();
  // A time scale of zero stops game time, so the playback time below must follow unscaled time.
  w().setTimeScale(0);
  seconds(1);
  EXPECT_NEAR(source->playbackTime(), 1.0, 0.02);
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndDisablingOneStopsIt) {
  AudioSource* source = sourceAt("Speaker");
  source->clip = AudioClipRef("sounds/Long.wav");
  source->play();
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  LogCapture log;
  // Playing while disabled is refused with a log line that names the object, and doesn't wait for
  // the source to be enabled again.
  source->play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.contains("Speaker: cannot play, its audio source is disabled or inactive"));
  source->setEnabled(true);
  source->play();
  // Deactivating the object must silence the source just as disabling the component does.
  source->object().setActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectEndsItsSound) {
  AudioSource* source = sourceAt("Speaker");
  source->clip = AudioClipRef("sounds/Long.wav");
  source->play();
  w().destroy(&source->object());
  frames();
  // Asks the mixer, not the source, because the component goes away with its object and the
  // pointer must not be used after the frame.
  EXPECT_FALSE(mixer().hasChannel(1));
}

TEST_F(AudioSourceTest, PlayOnStartPlaysInTheFirstFrame) {
  AudioSource* source = sourceAt("Ambience");
  source->clip = AudioClipRef("sounds/Long.wav");
  // Set after the component was added but before the first frame, which is early enough because
  // the flag is acted on in that frame.
  source->playOnStart = true;
  EXPECT_FALSE(source->isPlaying());
  frames();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheDriverCanPlayAndStopBySourceOperations) {
  AudioSource* source = sourceAt("Speaker");
  const TypeInfo& type = *TypeOf<AudioSource>::info;
  Component* self = source;
  // Operations are found by name and take their arguments as a JSON array; the volume is left out
  // here. The source has no clip of its own, so the checks show that a one-shot alone counts as
  // playing and that stop ends it too.
  type.findOp("playOneShot")->call(self, nlohmann::json::array({"sounds/Tone.ogg"}));
  EXPECT_EQ(type.findOp("isPlaying")->call(self, nlohmann::json::array()), true);
  type.findOp("stop")->call(self, nlohmann::json::array());
  EXPECT_EQ(type.findOp("isPlaying")->call(self, nlohmann::json::array()), false);
}

// Focus can be lost in two ways, as a window event with its own subtype or as an app event when
// the system moves the program to the background. Each has a counterpart that must bring the sound
// back.
TEST_F(AudioSourceTest, FocusLossMutesTheWorldsSound) {
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_Event back = lost;
  back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;

  applyAudioFocusEvent(*audio_, lost);
  EXPECT_FALSE(mixer().focused());
  applyAudioFocusEvent(*audio_, back);
  EXPECT_TRUE(mixer().focused());
  applyAudioFocusEvent(*audio_, background);
  EXPECT_FALSE(mixer().focused());
  applyAudioFocusEvent(*audio_, foreground);
  EXPECT_TRUE(mixer().focused());
}

TEST_F(AudioSourceTest, TheWindowsFocusEventsReachTheCurrentWorld) {
  // From here on events passed to the dispatcher reach the audio without a direct call. The token
  // must be given back at the end, or the listener would stay registered for later tests; the
  // checks use EXPECT, so a failed one still gets there.
  int token = connectAudioToWindow();
  SDL_Event minimised{};
  minimised.type = SDL_WINDOWEVENT;
  minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
  dispatchSdlEvent(minimised);
  EXPECT_FALSE(mixer().focused());
  SDL_Event restored = minimised;
  restored.window.event = SDL_WINDOWEVENT_RESTORED;
  dispatchSdlEvent(restored);
  EXPECT_TRUE(mixer().focused());
  removeSdlEventListener(token);
}

}  // namespace
}  // namespace rs
