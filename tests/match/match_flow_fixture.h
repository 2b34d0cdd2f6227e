// A world for the match-flow tests: the bare ring's world with its persistent keys in a
// scratch folder, a screen manager holding every screen of the match in the shipped order, a
// stand-in "TeamGame" and "MainMenu" to load, the game mode chosen by the test, and the design
// events caught as they are sent.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "combat/match_hooks.h"
#include "match/match_flow_links.h"
#include "match/ui_manager.h"
#include "platform/analytics/analytics.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {

class CaughtEvents final : public AnalyticsClient {
 public:
  explicit CaughtEvents(std::vector<std::pair<std::string, std::optional<float>>>* out)
      : out_(out) {}
  void Initialize() override {}
  void NewDesignEvent(const std::string& name, std::optional<float> value) override {
    out_->emplace_back(name, value);
  }

 private:
  std::vector<std::pair<std::string, std::optional<float>>>* out_;
};

class MatchFlowTest : public CombatTest {
 protected:
  inline static const std::vector<std::string> kScreens{
      "HUD",    "TouchScreenControls", "Revive",         "PausePanel",        "GameOver",
      "RateUs", "LevelComplete",       "LevelSelection", "CharacterSelection"};

  void SetUp() override {
    CombatTest::SetUp();
    assets.write("scenes/TeamGame.json", R"({"objects":[]})");
    assets.write("scenes/MainMenu.json", R"({"objects":[]})");
    restartGame();
    Analytics::setClient(std::make_unique<CaughtEvents>(&events));
  }

  void TearDown() override {
    MatchHooks::gameMode.withdraw(this);
    Analytics::setClient(nullptr);
    CombatTest::TearDown();
  }

  // A fresh process as far as the match can tell: a new world over the same data folder.
  void restartGame() {
    makeWorld({assets.root()}, assets.root() + "/data");
    manager = nullptr;
  }

  void playMode(GameMode mode) {
    MatchHooks::gameMode.answer(this, [mode] { return mode; });
  }

  // The match screens with the manager started (its first frame run).
  UIManager* startMatch() {
    manager = screens(kScreens);
    manager->HUD = screen(manager, "HUD");
    loading = world.createObject("LoadingScreen");
    manager->LoadingScreen = loading;
    loading->setActive(false);
    manager->DisableAllScreens();  // as the template's screens are when the manager is made
    frames(1);
    return manager;
  }

  std::vector<std::string> shown() const {
    std::vector<std::string> names;
    for (auto& s : manager->UIMenus)
      if (Object* o = s.UI_Object.get(); o && o->activeSelf()) names.push_back(s.UI_Name);
    return names;
  }

  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (auto& [name, value] : events) names.push_back(name);
    return names;
  }

  Object* opponent() { return makeBareFighter("Enemy", {2, 0, 0}); }

  // Runs frames until `seconds` of game time have passed.
  void play(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

  using Names = std::vector<std::string>;
  ScratchAssets assets;
  std::vector<std::pair<std::string, std::optional<float>>> events;
  UIManager* manager = nullptr;
  Object* loading = nullptr;
};

}  // namespace rs::test
