/*
 * Checks that keyName and keyFromName agree for every key in allKeys, and which spellings are
 * accepted or refused.
 */
#include "platform/input/key_code.h"

#include <gtest/gtest.h>

#include <set>

namespace rs {
namespace {

TEST(KeyNames, EveryKeyHasOneNameThatReadsBack) {
  std::set<std::string> seen;
  for (KeyCode key : allKeys()) {
    std::string name(keyName(key));
    EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    EXPECT_EQ(keyFromName(name), key) << name;
  }
  // The groups add up to 47, so a key added to allKeys must be counted here too.
  EXPECT_EQ(allKeys().size(), 4u + 26 + 10 + 3 + 4);
}

// "None" is a readable name here, although the driver's key request refuses it.
TEST(KeyNames, ReadsTheDocumentedNamesInAnyCase) {
  struct Case {
    const char* name;
    KeyCode key;
  };
  const Case cases[] = {
      {"Left", KeyCode::Left},
      {"down", KeyCode::Down},
      {"z", KeyCode::Z},
      {"Z", KeyCode::Z},
      {"0", KeyCode::Digit0},
      {"9", KeyCode::Digit9},
      {"Space", KeyCode::Space},
      {"RETURN", KeyCode::Return},
      {"Escape", KeyCode::Escape},
      {"joystick button 0", KeyCode::JoystickButton0},
      {"Joystick Button 3", KeyCode::JoystickButton3},
      {"None", KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
}

// The whole text must match: no trimming, no prefixes. A refusal is an empty optional, which
// differs from KeyCode::None.
TEST(KeyNames, RefusesAnythingElse) {
  for (const char* name : {"", "LeftArrow", "joystick button 4", "Enter", "10", " A", "F1"})
    EXPECT_FALSE(keyFromName(name).has_value()) << '"' << name << '"';
}

}  // namespace
}  // namespace rs
