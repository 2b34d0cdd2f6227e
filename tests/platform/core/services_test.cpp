/*
 * Checks the services around the game world: the reset of process-wide state, stored preferences,
 * resource lookup, the opening of addresses and random draws. Tests that need files use the
 * Services fixture and write below its root_ directory. There makeWorld acts as a restart, because
 * the new world reads the same directory again. The remaining tests work on local objects and need
 * no world.
 */
#include <fstream>

#include "platform/core/hook.h"
#include "platform/core/log.h"
#include "platform/core/platform_hooks.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "tests/platform/core/core_fixture.h"

namespace rs::test {
namespace {

class Services : public CoreTest {};

// Starts filled, so that finding it empty after the reset shows that the registered function ran.
std::vector<int> leftOver{1, 2, 3};
void resetLeftOver() {
  leftOver.clear();
}
RS_PROCESS_STATE_RESET(resetLeftOver);

TEST(ProcessState, ResetPutsBackOwnersStateAndWithdrawsAllButTheRunsAnswers) {
  Hook<int()> passing, forTheRun;
  const int owner = 0;
  passing.answer(&owner, [] { return 1; });
  forTheRun.answerForProcess(&owner, [] { return 2; });
  // The reset withdraws what was set with answer, so callOr falls back to the 0 it is given. What
  // was set with answerForProcess stays and still yields 2.
  resetProcessState();
  EXPECT_TRUE(leftOver.empty());
  EXPECT_FALSE(passing.answered());
  EXPECT_EQ(passing.callOr(0), 0);
  EXPECT_EQ(forTheRun.callOr(0), 2);
  {
    Hook<void()> gone;  // a hook that no longer exists is no longer reset
    gone.answer(&owner, [] {});
  }
  // Had the hook in the block above stayed on the list of hooks to reset, this call would touch a
  // dead object.
  resetProcessState();
  EXPECT_EQ(forTheRun.callOr(0), 2);
}

TEST_F(Services, PrefsSurviveAReopenAndWritesReplaceTheFileWhole) {
  w().prefs().SetInt("RateUS", 1);
  // A stored 0 differs from a missing key. GetInt gives 0 for both, as "Never" shows, and only
  // HasKey tells them apart.
  w().prefs().SetInt("userConsent", 0);
  EXPECT_TRUE(w().prefs().HasKey("userConsent"));
  EXPECT_EQ(w().prefs().GetInt("Never"), 0);
  auto file = w().prefs().file();
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  makeWorld();
  EXPECT_EQ(w().prefs().GetInt("RateUS"), 1);
  // A deletion must reach the file too: the next world lacks this key but still has userConsent.
  w().prefs().DeleteKey("RateUS");
  EXPECT_FALSE(w().prefs().HasKey("RateUS"));
  makeWorld();
  EXPECT_FALSE(w().prefs().HasKey("RateUS"));
  EXPECT_TRUE(w().prefs().HasKey("userConsent"));
}

TEST_F(Services, ACorruptStoreIsMovedAsideAndTheStoreStartsEmpty) {
  // The texts are JSON that is cut off, valid JSON that is not an object, and an object holding a
  // string where a number is read.
  for (const char* text : {"{\"RateUS\": 1,", "[1, 2]", "{\"RateUS\": \"yes\"}"}) {
    SCOPED_TRACE(text);
    // The old world goes first, so that no live store is using the file while its text is
    // replaced.
    world_.reset();
    std::filesystem::create_directories(root_ / "data");
    std::ofstream(root_ / "data" / "prefs.json") << text;
    LogCapture log;
    makeWorld();
    EXPECT_FALSE(w().prefs().HasKey("RateUS"));
    EXPECT_TRUE(log.containsSubstring("prefs.json.corrupt"));
    // From the second round on, a file of this name is already there, so moving the store aside
    // has to cope with that.
    EXPECT_TRUE(std::filesystem::exists(root_ / "data" / "prefs.json.corrupt"));
    w().prefs().SetInt("RateUS", 2);
    makeWorld();
    EXPECT_EQ(w().prefs().GetInt("RateUS"), 2);
  }
}

TEST_F(Services, ResourceNamesThatLeaveTheirRootAreRefused) {
  put("sounds/Drop.ogg", "x");
  std::ofstream(root_ / "secret.txt") << "no";
  // The link's name stays inside the root while its target does not, so a check of the name alone
  // would let it through.
  std::filesystem::create_symlink(root_ / "secret.txt", root_ / "assets" / "link.txt");
  EXPECT_TRUE(w().resources().exists("sounds/Drop.ogg"));
  // The last name is given its length of 3 because a plain C string would end at the zero byte and
  // leave just "a". Each refusal must write exactly one log line.
  for (const std::string& bad :
       std::vector<std::string>{"../secret.txt", "/etc/passwd", "sounds/../../secret.txt",
                                "link.txt", std::string("a\0b", 3)}) {
    SCOPED_TRACE(bad);
    LogCapture log;
    EXPECT_FALSE(w().resources().find(bad).has_value());
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // Extra roots are searched first.
  std::filesystem::create_directories(root_ / "extra" / "sounds");
  std::ofstream(root_ / "extra" / "sounds" / "Drop.ogg") << "y";
  w().resources().addRootFirst(root_ / "extra");
  EXPECT_EQ(*w().resources().readText("sounds/Drop.ogg"), "y");
}

TEST(PlatformHooksTest, OnlyWebAndStoreAddressesAreOpened) {
  PlatformHooks hooks;
  std::vector<std::string> opened;
  // The opener only records. Its two entries at the end show that the refused addresses never
  // reached it.
  hooks.setOpener([&](const std::string& a) { opened.push_back(a); });
  LogCapture log;
  EXPECT_TRUE(hooks.openURL("https://example.org/privacy"));
  EXPECT_TRUE(hooks.openURL("market://details?id=game"));
  EXPECT_FALSE(hooks.openURL("file:///etc/passwd"));
  EXPECT_FALSE(hooks.openURL("javascript:alert(1)"));
  EXPECT_FALSE(hooks.openURL("https://x.org/a b"));
  EXPECT_FALSE(hooks.openURL("http://"));
  EXPECT_EQ(opened.size(), 2u);
}

TEST(RandomTest, DrawsStayInRangeAndRepeatForTheSameSeed) {
  // Both generators must be called in step, with the same ranges in the same order; an extra draw
  // from one would shift its sequence against the other.
  Random a(42), b(42);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    // The whole-number range leaves out its upper bound, so this gives 0 to 4. The float range
    // below is allowed to reach both ends.
    int r = a.range(0, 5);
    EXPECT_EQ(r, b.range(0, 5));
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 5);
    sawMin |= r == 0;
    sawMaxMinusOne |= r == 4;
    float f = a.range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.range(-1.0f, 1.0f));
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // An empty range gives its lower bound.
  EXPECT_EQ(a.range(3, 3), 3);
}

}  // namespace
}  // namespace rs::test
