// The title's settings panel: it starts from the settings in force, each change is heard at
// once and kept under its own key for the next launch and the match, and the back key closes
// it without offering the exit dialog.
#include <gtest/gtest.h>

#include "combat/game_settings.h"
#include "frontend/menu_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text.h"
#include "tests/frontend/frontend_fixture.h"

namespace rs::test {
namespace {

// Clicks the buttons of the settings panel in the shipped title scene and follows each change to
// the label, the live sound player and the stored key. Volumes are fractions from 0 to 1 in the
// settings and the player but whole percents in the stored keys, so 0.6 is kept as 60. Tests that
// use the panel call open() first, which loads the scene and finds the component; the out-of-range
// test needs just the preferences.
class MenuSettingsTest : public FrontendTest {
 protected:
  void open() {
    load("MainMenu");
    click("UI/Title/Menu/SettingsButton");
    frames(1);
    settings = world.findObject("UI")->getComponent<MenuSettings>();
  }
  std::string words(const std::string& path) const {
    return world.findObject(path)->getComponent<Text>()->text;
  }
  // Null until open() runs. It points into the scene loaded there, so it must not be used after
  // another load.
  MenuSettings* settings = nullptr;
};

TEST_F(MenuSettingsTest, StartsFromTheSettingsAssetAndStandsInForTheTitle) {
  open();
  const GameSettings asset;  // the shipped asset keeps the record's defaults
  EXPECT_FLOAT_EQ(settings->musicVolume(), asset.MusicVolume);
  EXPECT_FLOAT_EQ(settings->effectsVolume(), asset.SFXVolume);
  EXPECT_TRUE(shown("UI/Settings"));
  EXPECT_FALSE(shown("UI/Title"));
  EXPECT_EQ(words("UI/Settings/Panel/MusicValue"), "70%");
  EXPECT_EQ(words("UI/Settings/Panel/FpsToggle/FpsValue"), "OFF");
}

TEST_F(MenuSettingsTest, ChangesAreHeardAtOnceAndKeptForTheNextLaunch) {
  open();
  // One press moves the volume by ten percent: 70% becomes 60%.
  click("UI/Settings/Panel/MusicDown");
  click("UI/Settings/Panel/EffectsUp");
  click("UI/Settings/Panel/EffectsUp");  // stops at the top
  click("UI/Settings/Panel/FpsToggle");
  SoundManager* player = SoundManager::live();
  EXPECT_FLOAT_EQ(player->source->volume, 0.6f);
  EXPECT_FLOAT_EQ(player->effectsSource->volume, 1.0f);
  EXPECT_EQ(key(GameSettings::kMusicVolumeKey), 60);
  EXPECT_EQ(key(GameSettings::kSFXVolumeKey), 100);
  EXPECT_EQ(key(GameSettings::kShowFPSCounterKey), 1);
  EXPECT_EQ(words("UI/Settings/Panel/FpsToggle/FpsValue"), "ON");

  // Starts over, so the values below have to come from the stored keys and not from the panel's
  // memory.
  launch();
  const GameSettings inForce = GameSettings::load(world).value();
  EXPECT_FLOAT_EQ(inForce.MusicVolume, 0.6f);
  EXPECT_FLOAT_EQ(inForce.SFXVolume, 1.0f);
  EXPECT_TRUE(inForce.showFPSCounter);
  load("MainMenu");
  EXPECT_FLOAT_EQ(SoundManager::live()->source->volume, 0.6f);
}

TEST_F(MenuSettingsTest, StepsDownStopAtSilence) {
  open();
  // Seven presses take 70% down to 0; the other two check that it goes no lower.
  for (int i = 0; i < 9; ++i) click("UI/Settings/Panel/MusicDown");
  EXPECT_EQ(key(GameSettings::kMusicVolumeKey), 0);
  EXPECT_FLOAT_EQ(SoundManager::live()->source->volume, 0.f);
}

TEST_F(MenuSettingsTest, AStoredValueOutOfRangeLeavesTheAssetsValue) {
  // 250 is above the 100 percent limit. It is ignored as a whole, not cut down to 100.
  world.prefs().SetInt(GameSettings::kMusicVolumeKey, 250);
  EXPECT_FLOAT_EQ(GameSettings::load(world)->MusicVolume, GameSettings{}.MusicVolume);
}

TEST_F(MenuSettingsTest, TheBackKeyClosesThePanelWithoutTheExitDialog) {
  open();
  tapKey(KeyCode::Escape);
  EXPECT_FALSE(shown("UI/Settings"));
  EXPECT_TRUE(shown("UI/Title"));
  EXPECT_FALSE(shown("UI/ExitDialog"));
  click("UI/Title/Menu/SettingsButton");
  // The same close with the controller's button, pressed and released in separate frames.
  input().setKey(KeyCode::JoystickButton1, true);
  frames(1);
  input().setKey(KeyCode::JoystickButton1, false);
  frames(1);
  EXPECT_FALSE(shown("UI/Settings"));
  EXPECT_FALSE(shown("UI/ExitDialog"));
}

}  // namespace
}  // namespace rs::test
