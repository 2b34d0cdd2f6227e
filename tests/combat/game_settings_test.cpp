/*
 * Checks that settings are read from JSON field by field, so a bad value costs only its own field,
 * while text that does not parse yields no settings at all. The defaults test uses the fixture's
 * world; the other two go through loadFrom, which rebuilds the world over scratch assets.
 */
#include <gtest/gtest.h>

#include "combat/game_settings.h"
#include "platform/core/log.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class GameSettingsTest : public CombatTest {
 protected:
  std::optional<GameSettings> loadFrom(const std::string& text) {
    assets.write("settings/GameSettings.json", text);
    makeWorld({assets.root()});
    return GameSettings::load(world);
  }
  ScratchAssets assets;
};

TEST_F(GameSettingsTest, TheShippedAssetHoldsTheDefaults) {
  std::optional<GameSettings> s = GameSettings::load(world);
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->timeScale, 1.0f);
  EXPECT_FALSE(s->showFPSCounter);
  EXPECT_FLOAT_EQ(s->MusicVolume, 0.7f);
  EXPECT_FLOAT_EQ(s->SFXVolume, 0.9f);
}

// The word "fast" cannot become a number, so timeScale stays 1; "Volume" matches no field and
// leaves only a log entry.
TEST_F(GameSettingsTest, ABadFieldKeepsItsDefaultAndIsNamedTheOthersStillApply) {
  LogCapture log;
  std::optional<GameSettings> s =
      loadFrom(R"({"timeScale": "fast", "SFXVolume": 0.25, "Volume": 1})");
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->timeScale, 1.0f);
  EXPECT_FLOAT_EQ(s->SFXVolume, 0.25f);
  EXPECT_TRUE(log.containsSubstring("settings/GameSettings.json: field \"timeScale\""));
  EXPECT_TRUE(log.containsSubstring("settings/GameSettings.json: unknown field \"Volume\""));
}

TEST_F(GameSettingsTest, ABrokenFileCountsAsMissing) {
  LogCapture log;
  EXPECT_FALSE(loadFrom("{ not json"));
  EXPECT_TRUE(log.containsSubstring("settings/GameSettings.json"));
}

}  // namespace
}  // namespace rs::test
