// A headless world as the app makes it, started on the selection scene "CharSelection" in the
// mode a test chooses, with the design events caught as they are sent and the scenes it may
// leave for ("MainMenu", "TeamGame") stood in by empty ones.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_types.h"
#include "app/world_setup.h"
#include "frontend/character_selection.h"
#include "frontend/main_menu.h"
#include "match/global_game_data_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/backend/headless/headless_loop.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_types.h"
#include "tests/support/fresh_process.h"

namespace rs::test {

// Gives the selection tests a world of their own. The fixture resets the static game state, builds
// the world over a scratch folder placed ahead of the game's assets, and installs a client that
// keeps the names of design events. A test then calls open() with a mode, drives hero and rival,
// and steps frames by hand, since nothing advances between calls. The helpers at the end read back
// the screen, the carousels and the hero copies.
class CaughtDesignEvents final : public AnalyticsClient {
 public:
  explicit CaughtDesignEvents(std::vector<std::string>* out) : out_(out) {}
  void Initialize() override {}
  void NewDesignEvent(const std::string& name, std::optional<float>) override {
    out_->push_back(name);
  }

 private:
  // Not owned. It is the fixture's events list, so the client must be removed before that list
  // dies.
  std::vector<std::string>* out_;
};

// A scratch asset folder searched before the game's own.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string dir = (std::filesystem::temp_directory_path() / "ringside-select-XXXXXX").string();
    // mkdtemp replaces the X's in place, so dir then holds the real name. If it fails, the root
    // stays empty.
    root_ = mkdtemp(dir.data()) ? dir : std::string();
  }
  ~ScratchFolder() { std::filesystem::remove_all(root_); }
  void write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = std::filesystem::path(root_) / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // call returns. An existing file is replaced.
    std::ofstream(path) << text;
  }
  void remove(const std::string& name) const {
    std::filesystem::remove(std::filesystem::path(root_) / name);
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

inline WorldOptions selectionWorld(const ScratchFolder& scratch) {
  WorldOptions o;
  const char* game = std::getenv("RINGSIDE_ASSETS");
  // The first root wins, so a stub scene in the scratch folder hides the shipped one of the same
  // name. Without the environment variable, the assets are looked for relative to the working
  // directory.
  o.assetRoots = {scratch.root(), game ? game : "assets"};
  // Saved data lands inside the scratch folder and is deleted along with it.
  o.dataDir = scratch.root() + "/data";
  return o;
}

// These statics outlive a test when several run in one process, so each fixture sets them back
// before its world exists.
inline void freshSelectionProcess() {
  freshProcessState();
  GlobalGameDataManager::_instance = nullptr;
  GlobalGameDataManager::gameMode = GameMode::tagTeam;
  GlobalGameDataManager::currentPlayerSelected = 0;
  GlobalGameDataManager::opponetPlayerSelected = 0;
  MainMenu::_instance = nullptr;
  MainMenu::PanelCheck = false;
}

class SelectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app::registerGameTypes(); }
  // The comma expression runs the reset first and then yields the options, so no part of the world
  // is built on the previous test's state.
  SelectionTest() : world((freshSelectionProcess(), selectionWorld(scratch))) {
    app::installEngineSystems(world, /*headless=*/true);
    installUi(world);
    // Empty scenes are enough to see that a scene change happened. A test that needs the real
    // match removes the stub first.
    scratch.write("scenes/MainMenu.json", R"({"objects":[]})");
    scratch.write("scenes/TeamGame.json", R"({"objects":[]})");
    Analytics::setClient(std::make_unique<CaughtDesignEvents>(&events));
  }
  // Runs before the members are destroyed, so no event can reach the events list once it is gone.
  ~SelectionTest() override { Analytics::setClient(nullptr); }

  // The selection scene in `mode`, its first frame run.
  void open(GameMode mode) {
    GlobalGameDataManager::gameMode = mode;
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("CharSelection", &error)) << error;
    frames(1);
    // Looked up again on every open, because the pointers from an earlier scene do not carry over.
    hero = side(true);
    rival = side(false);
    ASSERT_TRUE(hero && rival && MainMenu::_instance.get());
  }

  CharacterSelection* side(bool playerSide) {
    for (CharacterSelection* s : world.findComponents<CharacterSelection>(true))
      if (s->characterPlayer == playerSide) return s;
    return nullptr;
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) runHeadlessFrame(world);
  }
  // Counts 60 frames to the second, so 2.1 s is 126 frames. The added half rounds to the nearest
  // frame; a plain cast would lose one whenever the product falls just under a whole number.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  // A key pressed for one frame and released.
  void tap(KeyCode key) {
    InputSystem::of(world).state().setKey(key, true);
    frames(1);
    InputSystem::of(world).state().setKey(key, false);
    frames(1);
  }

  // The names of the shown objects of a carousel list.
  static std::vector<std::string> shown(const std::vector<ObjectRef>& carousel) {
    // Tests each object's own switch and ignores hidden parents, so a carousel can be read while
    // its screen is off.
    std::vector<std::string> out;
    for (const ObjectRef& ref : carousel)
      if (const Object* o = ref.get(); o && o->activeSelf()) out.push_back(o->name());
    return out;
  }

  static std::vector<std::string> namesOf(const std::vector<ObjectRef>& carousel) {
    std::vector<std::string> out;
    // A dead reference gives an empty name instead of being skipped, which keeps positions in line
    // with the carousel.
    for (const ObjectRef& ref : carousel) out.push_back(ref.get() ? ref->name() : "");
    return out;
  }

  std::optional<MainUIName> screen() const {
    // Empty both when there is no menu and when the menu shows none of its screens.
    const ItemUI* row = MainMenu::_instance.get() ? MainMenu::_instance->shownScreen() : nullptr;
    return row ? std::optional<MainUIName>(row->name) : std::nullopt;
  }

  // Copies of picked heroes standing in the scene.
  std::vector<Object*> copies() const {
    // Unlike the carousel check, a copy under a hidden parent does not count here.
    std::vector<Object*> out;
    for (Object* o : world.objects())
      if (o->name().ends_with(World::kCopySuffix) && o->activeInHierarchy()) out.push_back(o);
    return out;
  }

  GlobalGameDataManager& data() { return *GlobalGameDataManager::loaded(); }

  // Declared before the world on purpose: the folder exists when the world's options are built
  // from it, and is deleted after the world is gone.
  ScratchFolder scratch;
  World world;
  std::vector<std::string> events;
  CharacterSelection* hero = nullptr;
  CharacterSelection* rival = nullptr;
};

}  // namespace rs::test
