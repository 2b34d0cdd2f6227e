/*
 * Fills the gaps of a fight scene in one pass at creation: a template is spawned only when its
 * flag is set and the scene has no component of that kind. The order counts, since the screens
 * must exist before the start screen is shown through them. The music follows later through a
 * delayed call.
 */
#include "match/level_init.h"

#include "combat/audio_player.h"
#include "combat/input_manager.h"
#include "match/camera_follow.h"
#include "match/match_flow_links.h"
#include "match/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

Object* LevelInit::create(const std::string& templateName) {
  Object* made = world().spawn(templateName, {0, 0, 0}, Quat::identity());
  // A failed spawn is logged and returned as null, and the set-up carries on with the remaining
  // parts.
  if (!made) logError(object().path() + ": LevelInit cannot create the template " + templateName);
  return made;
}

void LevelInit::onCreate() {
  settings = GameSettings::load(world());
  // Without settings the time scale stays as it was.
  if (settings) world().setTimeScale(settings->timeScale);
  if (!world().findComponent<AudioPlayer>(true) && createAudioPlayer)
    audioplayer = ObjectRef(create("AudioPlayer"));
  if (!world().findComponent<InputManager>(true) && createInputManager) create("InputManager");
  if (!world().findComponent<UIManager>(true) && createUI) create("UI");
  if (!world().findComponent<CameraFollow>(true) && createGameCamera) create("GameCamera");
  // Depends on createAudioPlayer as well, because PlayMusic plays through the library held in
  // audioplayer.
  if (playMusic && createAudioPlayer) callLater("PlayMusic", kMusicDelay);
  if (!showMenuAtStart.empty()) ShowMenuAtStart();
  MatchFlowLinks::fightMusic.call();
}

void LevelInit::PlayMusic() {
  // Resolved when the call runs, as the library may be gone after the delay.
  if (Object* library = audioplayer.get())
    if (auto* player = library->getComponent<AudioPlayer>()) player->playMusic(LevelMusic);
}

void LevelInit::ShowMenuAtStart() {
  if (UIManager* screens = world().findComponent<UIManager>(true))
    screens->ShowMenu(showMenuAtStart);
}

namespace {

void registerLevelInit() {
  registerComponent<LevelInit>("LevelInit")
      .field("LevelMusic", &LevelInit::LevelMusic)
      .field("showMenuAtStart", &LevelInit::showMenuAtStart)
      .field("playMusic", &LevelInit::playMusic)
      .field("createUI", &LevelInit::createUI)
      .field("createInputManager", &LevelInit::createInputManager)
      .field("createAudioPlayer", &LevelInit::createAudioPlayer)
      .field("createGameCamera", &LevelInit::createGameCamera)
      .field("audioplayer", &LevelInit::audioplayer)
      .op("PlayMusic", &LevelInit::PlayMusic)
      .op("ShowMenuAtStart", &LevelInit::ShowMenuAtStart);
}

}  // namespace

RS_REGISTER_TYPES(registerLevelInit);

}  // namespace rs
