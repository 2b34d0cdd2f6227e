// The bot's levels and the launch options that choose them.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/autoplay_options.h"
#include "autoplay/bot_skill.h"
#include "platform/core/log.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// Pins the bot's skill scale and the reading of the two launch options behind it, in two
// independent halves. The first asks BotSkill::forLevel for levels inside and outside 0 to 3 and
// compares the numbers it returns. The second feeds one option set at a time through a guard into
// autoplayRequested and requestedBotLevel, and watches the log for the complaint a bad value must
// leave.
TEST(BotSkillTest, EachLevelPlaysAtLeastAsWellAsTheOneBelow) {
  for (int level = BotSkill::kLowest + 1; level <= BotSkill::kHighest; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const BotSkill lower = BotSkill::forLevel(level - 1);
    const BotSkill skill = BotSkill::forLevel(level);
    EXPECT_EQ(skill.level, level);
    EXPECT_LT(skill.reactionDelay, lower.reactionDelay);
    EXPECT_GT(skill.blockChance, lower.blockChance);
    EXPECT_GT(skill.comboDiscipline, lower.comboDiscipline);
    EXPECT_LT(skill.spacingError, lower.spacingError);
    // These two may tie between neighbouring levels, while the four above must change at each
    // step.
    EXPECT_LE(skill.idleChance, lower.idleChance);
    EXPECT_GE(skill.groundAttackChance, lower.groundAttackChance);
  }
}

TEST(BotSkillTest, LevelsOutsideTheScaleClampToItsEnds) {
  EXPECT_EQ(BotSkill::forLevel(-4).level, 0);
  EXPECT_EQ(BotSkill::forLevel(9).level, 3);
  // A default-built skill has to match the top level, at least in its block chance.
  EXPECT_EQ(BotSkill::forLevel(3).blockChance, BotSkill{}.blockChance);
}

struct OptionCase {
  const char* name;
  nlohmann::json options;
  bool autoplay;
  int level;
  const char* errorMentions;  // nullptr: no error line
};

class AutoplayOptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(AutoplayOptionsTest, ReadsWhatTheCommandLineAsked) {
  const OptionCase& c = GetParam();
  LaunchOptionsGuard guard(c.options);
  LogCapture log;
  setLogToStderr(false);
  EXPECT_EQ(autoplayRequested(), c.autoplay);
  EXPECT_EQ(requestedBotLevel(), c.level);
  setLogToStderr(true);
  if (c.errorMentions) {
    EXPECT_TRUE(log.containsSubstring(c.errorMentions)) << "no error naming " << c.errorMentions;
  } else {
    // front() on an empty list is not reached: gtest evaluates the streamed message only when the
    // check fails.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  }
}

// A bad level is refused, not clamped: -1 gives 3 here, whereas forLevel(-4) gives level 0. The
// level is read even when autoplay is off.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayOptionsTest,
    ::testing::Values(OptionCase{"nothing", nlohmann::json::object(), false, 3, nullptr},
                      OptionCase{"on", {{"autoplay", true}}, true, 3, nullptr},
                      OptionCase{"off", {{"autoplay", false}, {"botLevel", 0}}, false, 0, nullptr},
                      OptionCase{"level1", {{"autoplay", true}, {"botLevel", 1}}, true, 1, nullptr},
                      OptionCase{"autoplayText", {{"autoplay", "yes"}}, false, 3, "\"yes\""},
                      OptionCase{"levelTooHigh", {{"botLevel", 7}}, false, 3, "not 7"},
                      OptionCase{"levelNegative", {{"botLevel", -1}}, false, 3, "not -1"},
                      OptionCase{"levelFraction", {{"botLevel", 1.5}}, false, 3, "not 1.5"},
                      OptionCase{"levelText", {{"botLevel", "2"}}, false, 3, "not \"2\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rs::test
