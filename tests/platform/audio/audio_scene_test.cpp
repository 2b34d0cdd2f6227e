// Audio sources written in scene files, as the game's scenes will have them.
#include <gtest/gtest.h>

#include "tests/platform/audio/audio_world_fixture.h"

namespace rs {
namespace {

class AudioScene : public test::AudioWorldTest {};

TEST_F(AudioScene, SourcesFromASceneFilePlayAndAMissingClipDoesNotStopTheScene) {
  put("scenes/Menu.json", R"({"objects": [
    {"name": "Main Camera", "position": [0, 1, -10],
     "components": [{"type": "AudioListener"}]},
    {"name": "SoundManager",
     "components": [{"type": "AudioSource", "clip": "sounds/Long.wav", "loop": true,
                     "outputGroup": "Music", "playOnStart": true}]},
    {"name": "Water",
     "components": [{"type": "AudioSource", "clip": "sounds/Missing.ogg", "volume": 0.3}]}
  ]})");
  LogCapture log;
  // The missing clip is an expected error, so it is kept off stderr while the capture still
  // receives it.
  setLogToStderr(false);
  std::string error;
  ASSERT_TRUE(w().loadSceneNow("Menu", &error)) << error;
  // The scene is loaded but playOnStart needs a frame to take effect, so the checks on playing
  // come after this.
  frames();
  setLogToStderr(true);

  auto* music = w().findObject("SoundManager")->getComponent<AudioSource>();
  auto* water = w().findObject("Water")->getComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(water, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->outputGroup, "Music");
  EXPECT_EQ(water->clip.name, "sounds/Missing.ogg");
  EXPECT_FLOAT_EQ(water->volume, 0.3f);
  EXPECT_TRUE(log.contains("sounds/Missing.ogg: no such sound file under the asset roots"));

  auto records = soundRecords();
  // Only SoundManager asks to play on start. Water's missing clip is logged although nothing plays
  // it, and it adds no sound record.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["object"], "SoundManager");
  EXPECT_EQ(records[0]["clip"], "sounds/Long.wav");
}

TEST_F(AudioScene, ASpawnedPositionedSoundIsHeardFromItsPlace) {
  put("templates/Hit.json", R"({"name": "Hit",
    "components": [{"type": "AudioSource", "clip": "sounds/Short.wav", "spatialBlend": 1,
                    "minDistance": 4, "playOnStart": true}]})");
  Object* ears = w().createObject("Main Camera");
  ears->addComponent<AudioListener>();
  // The template has no position, so the place comes from the spawn call; it must be set before
  // the sound starts, as the record below holds it.
  Object* hit = w().spawn("Hit", {0, 0, 16}, Quat::identity());
  ASSERT_NE(hit, nullptr);
  frames();
  auto records = soundRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["position"], (nlohmann::json{0, 0, 16}));
  // The listener is at the origin, 16 units away, and the gain is the minimum distance over the
  // distance: 4 / 16 = 0.25.
  EXPECT_FLOAT_EQ(mixer().audibleGain(1), 0.25f);
  seconds(0.6);
  EXPECT_FALSE(hit->getComponent<AudioSource>()->isPlaying()) << "half a second of sound";
}

}  // namespace
}  // namespace rs
