// The level's small services: kill boxes, the ground shadow, blink-and-vanish, the frame-rate
// readout, the key help panel and the level set-up.
#include <gtest/gtest.h>

#include "combat/audio_player.h"
#include "combat/input_manager.h"
#include "match/level_init.h"
#include "opponents/flicker_effect.h"
#include "opponents/fps_counter.h"
#include "opponents/kill_box.h"
#include "opponents/simple_blob_shadow.h"
#include "opponents/ui_help_text.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// Builds its world on a scratch asset folder, so each test can write the settings and scenes it
// needs and load them at once. The empty Ring scene has to be written before the world loads it.
class LevelServicesTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    assets.write("scenes/Ring.json", R"({"objects":[]})");
    makeWorld({assets.root()}, assets.root() + "/data");
    world.loadSceneNow("Ring");
  }
  ScratchAssets assets;
};

TEST_F(LevelServicesTest, AKillBoxRemovesWhateverFallsInAndRestartsOnlyWhenAsked) {
  struct Case {
    bool onPlayer, onEnemy;
    const char* tag;
    bool restarts;
  };
  // A restart needs the flag that belongs to the victim's tag: an enemy falling in with only the
  // player flag set is removed and nothing more.
  const Case cases[] = {{false, false, "Player", false},
                        {false, false, "Enemy", false},
                        {true, false, "Enemy", false},
                        {true, false, "Player", true},
                        {false, true, "Enemy", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.onPlayer ? " player-flag" : "") +
                 (c.onEnemy ? " enemy-flag" : ""));
    // Loading the scene again clears the box, and any marker left over from the previous case.
    world.loadSceneNow("Ring");
    auto* box = world.createObject("KillBox")->addComponent<KillBox>();
    box->RestartOnPlayerKill = c.onPlayer;
    box->RestartOnEnemyKill = c.onEnemy;
    Object* fallen = makeBareFighter(c.tag);
    ObjectRef ref(fallen);
    // The marker is not part of the scene file, so it disappears only when the scene is reloaded.
    // That tells a restart from a mere removal.
    Object* marker = world.createObject("StillHere");
    ObjectRef markerRef(marker);
    // The trigger is called directly, so the fighter does not have to fall; the frame after it
    // lets the removal take effect.
    box->onTrigger(*fallen->getComponent<CapsuleCollider>());
    frames(1);
    EXPECT_EQ(ref.get(), nullptr);
    // Without a screen fader the restart reloads the scene at once.
    EXPECT_EQ(markerRef.get() == nullptr, c.restarts);
  }
}

TEST_F(LevelServicesTest, TheShadowLiesOnTheGroundAndGrowsWithTheBonesHeight) {
  makeFloor({20, 1, 20});
  Object* bone = world.createObject("Hips");
  bone->transform().setPosition({1, 3, 0});
  Object* blob = world.createObject("Shadow");
  auto* renderer = blob->addComponent<MeshRenderer>();
  auto* shadow = blob->addComponent<SimpleBlobShadow>();
  shadow->FollowBone = bone;
  // The downward ray sees this layer alone, so the floor has to be on it. Where the ray lands sets
  // the shadow's height, while the bone gives its place along x.
  shadow->GroundLayerMask = layerBit(Physics::nameToLayer("Environment"));
  frames(2);
  EXPECT_TRUE(renderer->enabled());
  EXPECT_NEAR(blob->transform().localScale().x, 2.5f, 1e-4f);  // 1 + 3 / 2
  EXPECT_NEAR(blob->transform().position().y, 0, 1e-3f);
  EXPECT_NEAR(blob->transform().position().x, 1, 1e-3f);
  bone->transform().setPosition({1, 12, 0});  // beyond the ray's 10 m
  frames(1);
  EXPECT_FALSE(renderer->enabled());
}

TEST_F(LevelServicesTest, FlickerBlinksAfterItsPauseThenGoesOutAndRemovesItself) {
  Object* host = world.createObject("Body");
  Object* gfx = world.createObject("Mesh", host);
  auto* flicker = host->addComponent<FlickerEffect>();
  flicker->GFX = {gfx};
  flicker->DestroyOnFinish = true;
  ObjectRef hostRef(host);
  frames(70);  // 1.17 s: still waiting
  EXPECT_TRUE(gfx->activeSelf());
  // Counting both states instead of checking a pattern leaves the blink rate free. The pause lasts
  // to about frame 78, so roughly the first 8 of these 100 frames are still steadily visible.
  int hidden = 0, shownFrames = 0;
  for (int i = 0; i < 100; ++i) {
    frames(1);
    (gfx->activeSelf() ? shownFrames : hidden)++;
  }
  EXPECT_GT(hidden, 10);
  EXPECT_GT(shownFrames, 10);
  // 70 + 100 + 40 frames make 3.5 s, past the 3.3 s at which the effect ends and takes its host
  // object with it.
  frames(40);  // past 1.3 + 2 s
  EXPECT_EQ(hostRef.get(), nullptr);
}

TEST_F(LevelServicesTest, TheFrameRateReadoutShowsOnlyWhenTheSettingsAskForIt) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    // The settings have to be on disk before the scene is loaded and its systems are installed, or
    // the readout would follow the previous round's value.
    assets.write("settings/GameSettings.json",
                 std::string(R"({"showFPSCounter":)") + (on ? "true" : "false") + "}");
    world.loadSceneNow("Ring");
    installSceneSystems();
    Object* readout = world.createObject("FPS");
    readout->addComponent<UiRect>();
    auto* text = readout->addComponent<Text>();
    readout->addComponent<FPSCounter>();
    ObjectRef ref(readout);
    frames(40);
    EXPECT_EQ(ref.get() != nullptr, on);
    // When switched off, the readout has removed its whole object, so the text pointer may be used
    // only in the other case. Frames of a sixtieth of a second give the 60.
    if (on) {
      EXPECT_EQ(text->text, "FPS:60");
    }
  }
}

TEST_F(LevelServicesTest, TheKeyHelpSlidesUpByItsHeightAndGoesAtOnceWithTouchAloneOrAFingerDown) {
  installSceneSystems();
  auto* inputManager = world.createObject("InputManager")->addComponent<InputManager>();
  Object* panel = world.createObject("Help");
  auto* rect = panel->addComponent<UiRect>();
  rect->size = {600, 120};
  rect->anchoredPosition = {0, -200};
  panel->addComponent<UIHelpText>();
  ObjectRef ref(panel);
  frames(1);
  inputManager->UseKeyboardInput = true;  // a desktop: keys beside the touch controls
  // With the frame already run this is 480 frames, or 8 s: the 7 s wait and one second of the
  // slide.
  frames(7 * 60 + 59);                    // 7 s shown, then half the 2 s slide
  ASSERT_NE(ref.get(), nullptr);
  // The slide covers the panel's height, from -200 to -80. An even motion would be near -140 at
  // half time, and the wide band from -180 to -100 leaves room for easing.
  EXPECT_GT(rect->anchoredPosition.y, -200 + 20);
  EXPECT_LT(rect->anchoredPosition.y, -200 + 100);
  // These 70 frames bring the total to about 9.2 s, past the 9 s at which the slide ends and the
  // panel is removed.
  frames(70);
  EXPECT_EQ(ref.get(), nullptr);

  Object* touchPanel = world.createObject("Help2");
  touchPanel->addComponent<UiRect>();
  touchPanel->addComponent<UIHelpText>();
  ObjectRef touchRef(touchPanel);
  inputManager->UseKeyboardInput = false;  // a phone
  frames(2);
  EXPECT_EQ(touchRef.get(), nullptr);

  // Keys and touch both work (a phone's browser): a mouse click leaves the help, a finger
  // on the screen says this player plays by touch.
  Object* browserPanel = world.createObject("Help3");
  browserPanel->addComponent<UiRect>();
  browserPanel->addComponent<UIHelpText>();
  ObjectRef browserRef(browserPanel);
  inputManager->UseKeyboardInput = true;
  input().pointerDown(kMousePointer, PointerPlace{});
  frames(2);
  ASSERT_NE(browserRef.get(), nullptr);
  // The mouse is released first, so the finger, pointer 1, is the only thing down when the panel
  // is expected to go.
  input().pointerUp(kMousePointer, PointerPlace{});
  input().pointerDown(1, PointerPlace{});
  frames(2);
  EXPECT_EQ(browserRef.get(), nullptr);
}

TEST_F(LevelServicesTest, LevelSetUpCreatesOnlyWhatTheSceneLacksAndShowsItsStartScreen) {
  installSceneSystems();
  assets.write("settings/GameSettings.json", R"({"timeScale":0.8})");
  assets.write("scenes/Plain.json", R"({"objects":[{"name":"LevelInit",
      "components":[{"type":"LevelInit"}]}]})");
  // A LevelInit without any create flags still applies the time scale from the settings but brings
  // in no screens.
  world.loadSceneNow("Plain");
  EXPECT_NEAR(world.timeScale(), 0.8, 1e-6);
  EXPECT_EQ(world.findComponent<UIManager>(true), nullptr);

  LogCapture log;
  // The scene has an input manager of its own; the rest comes from the templates.
  auto spec = nlohmann::json::parse(R"({"objects":[
      {"name":"Input","components":[{"type":"InputManager"}]},
      {"name":"LevelInit","components":[{"type":"LevelInit","createUI":true,
        "createInputManager":true,"createAudioPlayer":true,"showMenuAtStart":"Nowhere"}]}]})");
  assets.write("scenes/Level.json", spec.dump());
  world.loadSceneNow("Level");
  // The count stays at one although createInputManager is set, because the scene's own manager is
  // found first.
  EXPECT_EQ(world.findComponents<InputManager>(true).size(), 1u);
  EXPECT_NE(world.findComponent<UIManager>(true), nullptr);
  EXPECT_NE(world.findComponent<AudioPlayer>(true), nullptr);
  // An unknown start screen is only reported; the rest of the set-up still takes place, as the
  // music below shows.
  EXPECT_TRUE(log.contains("no menu found with name: Nowhere"));
  EXPECT_EQ(world.findObject("Music"), nullptr);
  // The time scale of 0.8 still applies: 80 frames are 1.33 s of real time but 1.07 s of game
  // time, and fewer than 75 would not reach the 1 s mark.
  frames(80);  // the level music starts after 1 s of game time
  EXPECT_NE(world.findObject("Music"), nullptr);
}

}  // namespace
}  // namespace rs::test
