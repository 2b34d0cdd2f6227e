// The menu sound player: one for the whole run, the music restarted by each menu scene, effects
// over the music, the ambient source started once, and the match's calls answered.
#include <gtest/gtest.h>

#include "match/match_flow_links.h"
#include "platform/audio/audio_source.h"
#include "tests/frontend/frontend_fixture.h"

namespace rs::test {
namespace {

using SoundManagerTest = FrontendTest;

const std::string kMenuMusic = "sounds/MenuMusic.ogg";

TEST_F(SoundManagerTest, LoadingTheMenuTwiceKeepsOnePlayerAndRestartsTheMusicOncePerLoad) {
  uint64_t from = Records::count();
  load("MainMenu");
  SoundManager* first = SoundManager::live();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(soundsOf(from, kMenuMusic, "play"), 1);
  // The baseline is taken again so the second load's play is counted on its own. Measured from the
  // first baseline the count would be 2, one per load.
  from = Records::count();
  load("MainMenu");
  EXPECT_EQ(SoundManager::live(), first);
  EXPECT_EQ(soundsOf(from, kMenuMusic, "play"), 1);
  frames(1);  // the reloaded scene's copy goes with the next load
  load("CharSelection");
  EXPECT_EQ(world.findComponents<SoundManager>().size(), 1u);
  EXPECT_EQ(SoundManager::live(), first);
}

TEST_F(SoundManagerTest, AClickIsHeardOverTheMusicWhichKeepsPlaying) {
  load("MainMenu");
  SoundManager* player = SoundManager::live();
  // The pointer is kept from before the effects, so the later check is on the very source that was
  // playing the music.
  AudioSource* music = player->source.get();
  ASSERT_TRUE(music->isPlaying());
  const uint64_t from = Records::count();
  player->playSingleAudio(SoundManager::kClick);
  player->playButtonAudio();
  frames(2);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(soundsOf(from, "sounds/Click.ogg", "oneShot"), 1);
  EXPECT_EQ(soundsOf(from, "sounds/Button.ogg", "oneShot"), 1);
  // A stop followed by a new play would still leave isPlaying() true. Counting the stop records
  // rules out such a restart.
  EXPECT_EQ(soundsOf(from, kMenuMusic, "stop"), 0);
}

TEST_F(SoundManagerTest, TheAmbientSourceStartsOnceAndStops) {
  load("MainMenu");
  SoundManager* player = SoundManager::live();
  AudioSource* ambient = player->waterAudioSource.get();
  ambient->clip = AudioClipRef("sounds/MenuMusic.ogg");
  // The clip set above has the same name as the menu music, so the baseline has to come after the
  // load. Otherwise the menu's own play would be counted with the ambient one and the result would
  // be 2.
  const uint64_t from = Records::count();
  player->playWaterSound();
  player->playWaterSound();
  EXPECT_EQ(soundsOf(from, "sounds/MenuMusic.ogg", "play"), 1);
  player->stopWaterSound();
  EXPECT_FALSE(ambient->isPlaying());
}

TEST_F(SoundManagerTest, TheMatchSwitchesToTheFightMusicAndClicksThroughThePlayer) {
  load("MainMenu");
  const uint64_t from = Records::count();
  // The links are called as the match calls them, without naming the player. The records and the
  // clip checked below show that the calls reached it.
  EXPECT_TRUE(MatchFlowLinks::fightMusic.call());
  EXPECT_TRUE(MatchFlowLinks::menuSound.call(SoundManager::kClick));
  EXPECT_EQ(soundsOf(from, "sounds/FightMusic.ogg", "play"), 1);
  EXPECT_EQ(soundsOf(from, "sounds/Click.ogg", "oneShot"), 1);
  EXPECT_EQ(SoundManager::live()->source->clip.name, "sounds/FightMusic.ogg");
}

TEST_F(SoundManagerTest, AnIndexOutsideTheClipsIsLoggedAndPlaysNothing) {
  load("MainMenu");
  const uint64_t from = Records::count();
  // One index lies past the end and one before the start. A refused index must leave the current
  // music alone, so neither a stop record nor a silent source is accepted.
  SoundManager::live()->playBg(7);
  SoundManager::live()->playSingleAudio(-1);
  EXPECT_EQ(soundsOf(from, kMenuMusic, "stop"), 0);
  EXPECT_TRUE(SoundManager::live()->source->isPlaying());
}

}  // namespace
}  // namespace rs::test
