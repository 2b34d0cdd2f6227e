/*
 * Checks how JSON settings become layers, ignored layer pairs and gravity. loadPhysicsSettings
 * reads a file by path, while parsePhysicsSettings takes JSON that is already parsed plus a name
 * for its messages. Both return settings together with an error text. After a failure the error
 * names the file, and the settings still hold usable default layers, so a caller can report the
 * problem and carry on.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/physics/physics_settings.h"

namespace rs {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

TEST(PhysicsSettings, TheShippedFileNamesTheGameLayers) {
  // The path is relative, so the test depends on being run from the directory that holds assets.
  const PhysicsSettingsLoad load = loadPhysicsSettings("assets/physics.json");
  ASSERT_TRUE(load.ok()) << load.error;
  const PhysicsLayers& layers = load.settings.layers;
  for (const char* name : {"Default", "Environment", "Player", "Enemy", "DestroyableObject"}) {
    EXPECT_GE(layers.byName(name), 0) << name;
  }
  EXPECT_EQ(layers.byName("Default"), 0);
  EXPECT_FLOAT_EQ(load.settings.gravity.y, -9.81f);
}

TEST(PhysicsSettings, IgnoredPairsStopTouchingBothWays) {
  // A layer's number is its place in the list: Default 0, Environment 1, Player 2. The pair is
  // listed once, yet it must hold in both directions.
  const auto load =
      parsePhysicsSettings(json::parse(R"({"layers": ["Default", "Environment", "Player"],
                      "ignoredPairs": [["Player", "Default"]]})"),
                           "test.json");
  ASSERT_TRUE(load.ok()) << load.error;
  const PhysicsLayers& layers = load.settings.layers;
  EXPECT_FALSE(layers.touch(0, 2));
  EXPECT_FALSE(layers.touch(2, 0));
  EXPECT_TRUE(layers.touch(2, 2));
  EXPECT_TRUE(layers.touch(1, 2));
  EXPECT_FALSE(layers.touchMask(2).contains(0));
  // An unknown name adds no bit and causes no failure, so the mask is 2 + 4 = 6.
  EXPECT_EQ(layers.maskOf({"Player", "Environment", "Nowhere"}), layerBit(1) | layerBit(2));
}

struct BrokenCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* text;
  const char* mentions;
};

class PhysicsSettingsBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(PhysicsSettingsBroken, ErrorNamesTheFileAndFieldAndDefaultsStay) {
  // The case text must be valid JSON, because json::parse throws on a syntax error before the
  // settings code is reached.
  const auto load = parsePhysicsSettings(json::parse(GetParam().text), "assets/physics.json");
  EXPECT_FALSE(load.ok());
  EXPECT_THAT(load.error, HasSubstr("assets/physics.json: "));
  EXPECT_THAT(load.error, HasSubstr(GetParam().mentions));
  // None of the case texts names "Enemy", so a half-read file could not pass this comparison with
  // the defaults.
  EXPECT_EQ(load.settings.layers.byName("Enemy"), defaultPhysicsSettings().layers.byName("Enemy"));
}

// Positions in the messages count from 0: in DuplicateLayer the second "Player" is [2] and repeats
// layer 1. TooManyLayers lists 33 names, one more than allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSettingsBroken,
    ::testing::Values(
        BrokenCase{"NotAnObject", "[1, 2]", "top level"},
        BrokenCase{"NoLayers", R"({"gravity": [0, -9.81, 0]})", "\"layers\": missing"},
        BrokenCase{"LayerNotAString", R"({"layers": ["Default", 5]})",
                   "\"layers\"[1]: expected a string, got 5"},
        BrokenCase{"DuplicateLayer", R"({"layers": ["Default", "Player", "Player"]})",
                   "\"layers\"[2]: the name \"Player\" is already layer 1"},
        BrokenCase{"TooManyLayers", R"({"layers": [
            "a0","a1","a2","a3","a4","a5","a6","a7","a8","a9","b0","b1","b2","b3","b4","b5","b6",
            "b7","b8","b9","c0","c1","c2","c3","c4","c5","c6","c7","c8","c9","d0","d1","d2"]})",
                   "at most 32"},
        BrokenCase{"ShortGravity", R"({"layers": ["Default"], "gravity": [0, -9.81]})",
                   "\"gravity\""},
        BrokenCase{"GravityNotNumber", R"({"layers": ["Default"], "gravity": [0, "down", 0]})",
                   "\"gravity\"[1]: expected a number"},
        BrokenCase{"PairUnknownLayer",
                   R"({"layers": ["Default"], "ignoredPairs": [["Default", "Ghost"]]})",
                   "\"ignoredPairs\"[0][1]: no layer is named \"Ghost\""},
        BrokenCase{"PairNotAPair", R"({"layers": ["Default"], "ignoredPairs": [["Default"]]})",
                   "\"ignoredPairs\"[0]: expected a pair"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSettingsFile, MissingOrInvalidFileNamesThePath) {
  const auto missing = loadPhysicsSettings("no/such/physics.json");
  EXPECT_THAT(missing.error, HasSubstr("no/such/physics.json: cannot open"));

  const std::string path = ::testing::TempDir() + "broken_physics.json";
  // The temporary stream closes at the end of the statement, so the cut-off text is on disk before
  // it is loaded.
  std::ofstream(path) << "{ \"layers\": [ ";
  const auto broken = loadPhysicsSettings(path);
  EXPECT_THAT(broken.error, HasSubstr(path + ": syntax error"));
  // Even a file that cannot be parsed leaves the default layers in the result.
  EXPECT_GE(broken.settings.layers.byName("Player"), 0);
}

}  // namespace
}  // namespace rs
