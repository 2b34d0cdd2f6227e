// A world for the front-end tests: the game's own menu scenes with everything they need apart
// from drawing, persistent keys in a scratch folder that survives a "relaunch", stand-ins for
// the selection and match scenes, a scripted ad client, the ad wrapper's consent answers and
// the design events caught as they are sent.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/consent_links.h"
#include "frontend/main_menu.h"
#include "frontend/sound_manager.h"
#include "match/global_game_data_manager.h"
#include "platform/core/process_state.h"
#include "platform/core/records.h"
#include "platform/ui/button.h"
#include "tests/match/match_flow_fixture.h"
#include "tests/support/ring_fixture.h"
#include "tests/support/scripted_ad_client.h"

namespace rs::test {

class FrontendTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    assets.write("scenes/CharSelection.json", R"({"objects":[]})");
    assets.write("scenes/TeamGame.json", R"({"objects":[]})");
    launch();
  }

  void TearDown() override {
    ConsentLinks::initializeAds.withdraw(this);
    Analytics::setClient(nullptr);
    AdMediation::install(nullptr);
    MainMenu::PanelCheck = false;
    GlobalGameDataManager::gameMode = GameMode::tagTeam;
    CombatTest::TearDown();
  }

  // A fresh process over the same data folder, nothing loaded yet.
  void launch() {
    resetProcessState();
    makeWorld({assets.root()}, assets.root() + "/data");
    installSceneSystems();
    ads = &installScriptedAdClient();
    consents.clear();
    ConsentLinks::initializeAds.answer(this, [this](bool c) { consents.push_back(c); });
    events.clear();
    Analytics::setClient(std::make_unique<CaughtEvents>(&events));
  }

  void load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(world.loadSceneNow(scene, &error)) << error;
    frames(1);
  }

  // Runs frames until `seconds` of game time have passed.
  void play(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

  void tapKey(KeyCode key) {
    input().setKey(key, true);
    frames(1);
    input().setKey(key, false);
    frames(1);
  }

  bool shown(const std::string& path) const {
    const Object* o = world.findObject(path);
    return o && o->activeInHierarchy();
  }

  Button* button(const std::string& path) const {
    Object* o = world.findObject(path);
    return o ? o->getComponent<Button>() : nullptr;
  }

  void click(const std::string& path) {
    Button* b = button(path);
    ASSERT_NE(b, nullptr) << path;
    b->Click();
  }

  int key(const char* name) const { return world.prefs().GetInt(name, -1); }

  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (auto& [name, value] : events) names.push_back(name);
    return names;
  }

  // The "sound" records since `from` whose clip is `clip` and whose action is `action`.
  static int soundsOf(uint64_t from, const std::string& clip, const std::string& action) {
    int n = 0;
    for (const auto& r : Records::since(from))
      if (r.value("kind", "") == "sound" && r.value("action", "") == action &&
          r["clip"].is_string() && r["clip"] == clip)
        ++n;
    return n;
  }

  MainMenu* menu() const { return MainMenu::_instance.get(); }

  ScratchAssets assets;
  ScriptedAdClient* ads = nullptr;
  std::vector<bool> consents;
  std::vector<std::pair<std::string, std::optional<float>>> events;
};

}  // namespace rs::test
